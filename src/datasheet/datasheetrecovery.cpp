// The data sheet's part of the L16 road's recovery copy: the sheet's plan and cells, as the
// plan file and the data file hold them; and a copy put back on the sheet as the start
// page's "解析" and the plan's call-up put a plan there. The road itself (what it holds of the
// later screens, when it is due) is entered by estimates/l16recovery.cpp.
#include <QFileInfo>

#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanFile.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/quotedfile.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shell/recovery.h"
#include "shell/stepscreens.h"

namespace {

const QString kRoad = QStringLiteral("l16");

QString PathPart(const recovery::Copy& c, const QString& name)
{
    const QByteArray* p = c.part(name);
    return p ? QString::fromUtf8(*p) : QString();
}

QString ShownName(const recovery::Copy& c)
{
    const QString data = PathPart(c, QStringLiteral("data-path"));
    return data.isEmpty() ? QStringLiteral("データ") : QFileInfo(data).fileName();
}

struct Parts {
    PlanFile::PlanValues plan;
    DataSheetFile::Record data;
};

// The copy's plan and cells read as their files are; throws pf::RuntimeError.
Parts Read(const recovery::Copy& c)
{
    const QByteArray* plan = c.part(QStringLiteral("plan"));
    const QByteArray* data = c.part(QStringLiteral("data"));
    if (!plan || !data) throw pf::RuntimeError(QStringLiteral("計画かデータがありません。"));
    const QString planName = PathPart(c, QStringLiteral("plan-path"));
    return {PlanFile::Parse(*plan, planName.isEmpty() ? QStringLiteral("計画") : QFileInfo(planName).fileName()),
            DataSheetFile::Parse(*data)};
}

} // namespace

recovery::Copy frm5DBfForm::RecoveryCopy()
{
    recovery::Copy c;
    c.road = kRoad;
    const QString file = dataFile_.isEmpty() ? QStringLiteral("（名前なし）") : QFileInfo(dataFile_).fileName();
    c.name = QStringLiteral("データシート　") + mdlDeclare::StudyTitle + QStringLiteral("　") + file;
    c.screen = QStringLiteral("data");
    c.path = dataFile_;
    c.parts.emplace_back(QStringLiteral("plan"), PlanFile::Image(PlanState::Collect()));
    c.parts.emplace_back(QStringLiteral("data"), DataSheetFile::Image(DataSheetFile::Cells(Fgrid)));
    c.parts.emplace_back(QStringLiteral("plan-path"), planFileName_.toUtf8());
    c.parts.emplace_back(QStringLiteral("data-path"), dataFile_.toUtf8());
    return c;
}

QString frm5DBfForm::CopyRefusal(const recovery::Copy& copy)
{
    try {
        Read(copy);
    } catch (const pf::RuntimeError& e) {
        return e.description();
    }
    return QString();
}

void frm5DBfForm::RestoreCopy(const recovery::Copy& copy)
{
    const Parts parts = Read(copy);
    // As "解析" and the plan's call-up: a new study with the plan in force, the sheet laid
    // out for it.
    stepscreens::BeginStudy();
    frm5DBfForm& d = frm5DBf.object();
    d.planFileName_ = PathPart(copy, QStringLiteral("plan-path"));
    d.ApplyPlan(parts.plan);
    bascmdBack::AnalysisOnly = -1;
    bascmdBack::PlanCalled = -1;
    if (d.isLoaded()) {
        d.quietUnload_ = true;
        d.Unload();
        d.quietUnload_ = false;
    }
    frm0Start->Hide();
    d.Show();
    frm0StartForm::KeikakuOpenOnly(d, -1);
    const std::vector<QString> cells = DataSheetFile::Fit(parts.data, d.Fgrid.Rows(), d.Fgrid.Cols(), ShownName(copy));
    DataSheetFile::RequireSameHeadings(d.Fgrid, cells);
    DataSheetFile::Apply(d.Fgrid, cells);
    d.PlaceHeadingBoxes();
    d.Myfile = d.dataFile_ = PathPart(copy, QStringLiteral("data-path"));
    // Typed, not saved: a save or the end asks.
    d.dataChangeCount_ = 1;
}
