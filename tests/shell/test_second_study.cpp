// A second study in the same run never writes over the first study's files: a study ends
// at "トップへ"; a new one begins with the conditions screen loaded afresh ("計画",
// "解析", a plan called up), and every screen's first save then asks for a name. A data
// file read makes the later steps forget theirs; the conditions screen's back button and
// "計画" again go on with the same study.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/basL16Only.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "shell/basF4Load.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

void Press(pf::CommandButton& b) { b.setValue(true); }

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One save of a screen: "上書き保存", the save dialog answered with `path` when it shows.
// True when the dialog showed.
bool Save(pf::Form& screen, const std::function<void()>& overwrite, const QString& path)
{
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(path);
    overwrite();
    const bool asked = !pf::FileDialogScript::records().empty();
    pf::FileDialogScript::clear();
    EXPECT_TRUE(QFile::exists(path)) << screen.Name().toStdString();
    return asked;
}

// A study from "計画" to the confirmation screen, each screen saved on the way into `dir`
// (values shifted by `study`); then "トップへ". Returns, per screen, whether its save asked
// for a name.
std::map<QString, bool> WalkStudy(const QDir& dir, int study)
{
    std::map<QString, bool> asked;
    const auto save = [&](pf::Form& f, const char* file, const std::function<void()>& overwrite) {
        asked[QString::fromLatin1(file)] = Save(f, overwrite, dir.filePath(QString::fromLatin1(file)));
    };
    frm0Start->Show();
    Press(frm0Start->Command1);  // "計画"
    frm4RYN->Text1.setText(QStringLiteral("検討%1").arg(study));
    save(*frm4RYN, "conditions.txt", [] { frm4RYN->FileItems[2].click(); });
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    save(*frm1SseLect, "selection.txt", [] { frm1SseLect->FileItems[2].click(); });
    Press(frm1SseLect->Command1);
    GraphForm& graph = *basL16Only::CurrentGraphForm;
    for (int i = 0; i < 15; ++i) graph.Text1[i].setText(QString(QChar('A' + (i + study) % 15)));
    save(graph, "graph.txt", [&graph] { graph.FileItems[2].click(); });
    Press(graph.cmdKakutei);
    Press(graph.Command1);
    save(*frm3Ck, "array.txt", [] { frm3Ck->FileItems[2].click(); });
    basF4Load::ArmNextButton(*frm3Ck);
    Press(frm3Ck->Command1);
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
    // A level value of this study, so that its file holds the study.
    pf::MSFlexGrid& levels = frm2SujHyoki->SujFlxGrid;
    if (levels.Rows() < 2) levels.setRows(2);
    if (levels.Cols() < 3) levels.setCols(3);
    levels.setTextMatrix(1, 2, QString::number(100 + study));
    save(*frm2SujHyoki, "levels.txt", [] { frm2SujHyoki->FileItems[2].click(); });
    // The plan save of the save-plan dialog, then on to the data screen.
    save(frm5DBf.object(), "plan.txt", [] { frm5DBf.object().cmdKeikakuSave_Click(); });
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    frm5DBfForm& d = *frm5DBf;
    for (int r = 2; r <= 17; ++r)
        for (int c = 1; c < d.Fgrid.Cols(); ++c)
            d.Fgrid.setTextMatrix(r, c, QString::number(10 + study + (r * 7 + c * 13 + r * c) % 11));
    d.setDataChangeCount(1);
    save(d, "data.txt", [&d] { d.FileItems[2].click(); });
    Press(d.Command1);
    frm6BSForm& a = *frm6BS;
    Press(a.cmdGtougou);
    Press(a.cmdFhyouka);
    Press(a.cmdKiyo);
    save(a, "anova.txt", [&a] { a.FileItems[2].click(); });
    Press(a.cmdNext);
    pf::DialogScript::clear();
    Press(frm7KandS->Command5);
    Press(frm7KandS->Command3);
    Press(frm7KandS->Command2);
    save(*frm7KandS, "picks.txt", [] { frm7KandS->FileItems[2].click(); });
    Press(frm7KandS->Command1);
    frm8Kk->Text1.setText(QString::number(2 + study));
    save(*frm8Kk, "kakunin.txt", [] { frm8Kk->FileItems[2].click(); });
    frm8Kk->FileItems[5].click();  // "トップへ"
    EXPECT_TRUE(frm0Start->Visible());
    return asked;
}

} // namespace

TEST(SecondStudy, EveryFirstSaveAsksAndTheFirstStudysFilesKeepTheirBytes)
{
    QTemporaryDir one, two;
    const std::map<QString, bool> first = WalkStudy(QDir(one.path()), 1);
    ASSERT_EQ(first.size(), 10u);
    std::map<QString, QByteArray> kept;
    for (const auto& [file, askedForName] : first) {
        EXPECT_TRUE(askedForName) << file.toStdString();
        kept[file] = BytesOf(QDir(one.path()).filePath(file));
        EXPECT_FALSE(kept[file].isEmpty()) << file.toStdString();
    }
    pf::DialogScript::clear();
    const std::map<QString, bool> second = WalkStudy(QDir(two.path()), 2);
    for (const auto& [file, askedForName] : second) EXPECT_TRUE(askedForName) << file.toStdString();
    for (const auto& [file, bytes] : kept) EXPECT_EQ(BytesOf(QDir(one.path()).filePath(file)), bytes) << file.toStdString();
    // No message speaks of writing over a file of this study.
    for (const QString& p : pf::DialogScript::prompts()) EXPECT_FALSE(p.contains(QStringLiteral("上書き"))) << p.toStdString();
}

// Which screens forget their files on each way into a study.
TEST(SecondStudy, WhoForgetsWhatOnEachWayIn)
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.txt"));
    // A plan file to call up.
    frm5DBf.object().setPlanFileName(plan);
    frm5DBf.object().S = 0;
    ASSERT_TRUE(frm5DBf.object().WritePlanFile());
    std::vector<pf::Form*> steps{&frm4RYN.object(), &frm1SseLect.object(), &frm2Stz2L.object(), &frm3Ck.object(),
                                 &frm2SujHyoki.object(), &frm5DBf.object(), &frm6BS.object(), &frm7KandS.object(),
                                 &frm8Kk.object()};
    const auto give = [&] {
        for (pf::Form* f : steps) f->Myfile = QStringLiteral("/kept/") + f->Name();
        frm5DBf.object().setPlanFileName(QStringLiteral("/kept/plan"));
    };
    // The steps (by index in `steps`) whose file is kept after the way in.
    struct Way {
        const char* name;
        std::function<void()> act;
        std::vector<size_t> kept;
        QString planAfter;
    };
    const std::vector<Way> ways{
        {"計画 with the conditions screen not loaded",
         [] { Press(frm0Start->Command1); },
         {},
         QString()},
        {"計画 again after the conditions screen's back button",
         [] {
             frm4RYN->cmdBack.Click();
             Press(frm0Start->Command1);
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         QStringLiteral("/kept/plan")},
        {"解析", [] { Press(frm0Start->cmdJikkou); }, {}, QString()},
        {"a plan called up",
         [plan] {
             pf::FileDialogScript::answer(plan);
             frm5DBf->cmdYobidashi_Click();
         },
         {},
         plan},
        {"a data file read on the data screen",
         [&dir] {
             frm5DBfForm& d = *frm5DBf;
             const QString data = dir.filePath(QStringLiteral("data.txt"));
             const QString before = d.Myfile;
             d.Myfile = data;
             ASSERT_TRUE(d.FileWrite());
             d.Myfile = before;
             pf::FileDialogScript::answer(data);
             d.FileItems[1].click();
             EXPECT_EQ(d.Myfile, data);
         },
         {0, 1, 2, 3, 4, 5},
         QStringLiteral("/kept/plan")},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        testsupport::resetForTest();
        basL16Only::CurrentGraphForm = &frm2Stz2L.object();
        steps = {&frm4RYN.object(), &frm1SseLect.object(), &frm2Stz2L.object(), &frm3Ck.object(),
                 &frm2SujHyoki.object(), &frm5DBf.object(), &frm6BS.object(), &frm7KandS.object(), &frm8Kk.object()};
        bascmdBack::PlanMode = -1;
        if (w.name == std::string("計画 again after the conditions screen's back button")) frm4RYN->Show();
        if (w.name == std::string("a data file read on the data screen")) {
            frm5DBf.object().setPlanFileName(plan);
            frm5DBf->Show();
        }
        frm0Start->Show();
        give();
        w.act();
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool kept = std::find(w.kept.begin(), w.kept.end(), i) != w.kept.end();
            EXPECT_EQ(steps[i]->Myfile.isEmpty(), !kept) << steps[i]->Name().toStdString();
        }
        EXPECT_EQ(frm5DBf.object().PlanFileName(), w.planAfter);
    }
}
