// The evaluation screen's file, read by the screen of one study (measured data with R at 2
// levels through the ANOVA screen, B, AB, R and RA marked, new and old levels picked and
// estimated) and, through the file module, checked against that screen's level tables
// into grids of its own. What is read there is written and read again to the same
// contents, and its process means and half-widths are computed.
//
// DOVRANE_EVALUATION_SEEDS=<folder> writes the seed corpus through the screen's own save
// as the study is built: the screen as loaded, after the new levels' "工程平均", after the
// old levels' at R2, and three files made from the last (one value short, grand means of
// 1e308 that are not this study's, a pick of another data set).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "conditions/frm4RYN.h"
#include "estimates/EvaluationFile.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "fuzzsupport.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlShinraiGen.h"

namespace {

// The seed folder asked for; empty: none.
QString SeedFolder() { return QFile::decodeName(qgetenv("DOVRANE_EVALUATION_SEEDS")); }

void SaveSeed(frm7KandSForm& f, const QString& name)
{
    const QString folder = SeedFolder();
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    f.Myfile = QDir(folder).filePath(name);
    if (!f.FileWrite()) std::abort();
}

// A seed made from another: line `line` (0-based) replaced by `text`, or removed when
// `text` is null.
void DerivedSeed(const QString& from, const QString& name, const std::vector<std::pair<int, QString>>& changes)
{
    const QString folder = SeedFolder();
    if (folder.isEmpty()) return;
    QFile in(QDir(folder).filePath(from));
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    QList<QByteArray> lines = in.readAll().split('\n');
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (it->second.isNull()) lines.removeAt(it->first);
        else lines[it->first] = pf::encodeCp932(QStringLiteral("\"%1\"\r").arg(it->second));
    }
    QFile out(QDir(folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly)) std::abort();
    out.write(lines.join('\n'));
}

// The study on the screen, built once.
frm7KandSForm& Study()
{
    static frm7KandSForm* screen = [] {
        frm6BSForm& a = evaltest::EvaluatedTable({"B", "AB", "R", "RA"});
        mdlDeclare::CompareOldLevels = -1;
        a.cmdNext.Click();
        frm7KandSForm& f = *frm7KandS;
        SaveSeed(f, QStringLiteral("loaded.txt"));
        auto pick = [&](const char* label) {
            f.flxGrid.setRow(basGandS2::LastRowLabelled(f.flxGrid, QString::fromUtf8(label)));
            f.flxGrid.Click();
        };
        f.Command5.Click();
        pick("A1B2");
        pick("R1A1");
        f.Command3.Click();
        f.Command2.Click();
        SaveSeed(f, QStringLiteral("new.txt"));
        f.Check1.setValue(1);
        f.cmdRsentaku.Click();
        f.cmdRsentaku.Click();
        pick("R2A2");
        pick("A2B1");
        f.Command4.Click();
        f.Command2.Click();
        SaveSeed(f, QStringLiteral("new-old.txt"));
        // Lines of the new picks grid (3 rows of 50): row r, column c at 50 r + c.
        DerivedSeed(QStringLiteral("new-old.txt"), QStringLiteral("short.txt"), {{2299, QString()}});
        DerivedSeed(QStringLiteral("new-old.txt"), QStringLiteral("overflow.txt"),
                    {{55, QStringLiteral("1*1e308")}, {6, QStringLiteral("1*RHeikin")}, {56, QStringLiteral("1*1e308")}});
        DerivedSeed(QStringLiteral("new-old.txt"), QStringLiteral("other-data.txt"), {{52, QStringLiteral("52.85")}});
        f.Myfile.clear();
        pf::DialogScript::clear();
        return &f;
    }();
    return *screen;
}

// Grids of the module's own, laid out as the screen's are (their headings and the
// effective degrees of freedom of its mark grid), and the process-mean grids.
struct Own {
    pf::FlexGridModel picksNew, picksOld, marks, meansNew, meansOld;
    explicit Own(const frm7KandSForm& f)
    {
        const std::pair<const pf::FlexGridModel*, pf::FlexGridModel*> pairs[] = {
            {&f.flxGridS, &picksNew}, {&f.flxGridR, &picksOld}, {&f.flxGridKomeH, &marks},
            {&f.flxGridKs, &meansNew}, {&f.flxGridKr, &meansOld}};
        for (const auto& [from, to] : pairs) {
            to->setRows(from->Rows());
            to->setCols(from->Cols());
            to->setFixedCols(std::min(from->FixedCols(), from->Cols() - 1));
            for (int r = 0; r < from->Rows(); ++r)
                for (int c = 0; c < from->Cols(); ++c) to->setTextMatrix(r, c, from->cellText(r, c));
        }
    }
    EvaluationFile::Grids grids() { return {&picksNew, &picksOld, &marks}; }
    EvaluationFile::ConstGrids shapes() const { return {&picksNew, &picksOld, &marks}; }
};

// What the screen checks a file against (its level tables, grand means and back data).
EvaluationFile::Study StudyOf(frm7KandSForm& f) { return f.FileStudy(); }

bool Same(const EvaluationFile::Contents& a, const EvaluationFile::Contents& b) { return a.blocks == b.blocks; }

} // namespace

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm7KandSForm& f = Study();
    f.Myfile = path;
    f.Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::start();
    frm7KandSForm& f = Study();
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [&](const QString& path) {
        static Own own(f);
        const EvaluationFile::Study study = StudyOf(f);
        EvaluationFile::Contents c;
        try {
            c = EvaluationFile::Read(path, own.shapes());
            EvaluationFile::Check(c, own.shapes(), study);
        } catch (const pf::RuntimeError&) {
            return;
        }
        EvaluationFile::Apply(own.grids(), c);
        const EvaluationFile::Contents held = EvaluationFile::FromGrids(own.shapes());
        static QTemporaryDir dir;
        const QString again = dir.filePath(QStringLiteral("again.txt"));
        EvaluationFile::Write(again, held);
        const EvaluationFile::Contents back = EvaluationFile::Read(again, own.shapes());
        EvaluationFile::Check(back, own.shapes(), study);
        if (!Same(back, held)) std::abort();
        // The estimates of what was read, on both sides.
        const double samples = pf::Val(frm4RYN->Text4.Text());
        mdlKoteiHei::ProcessMeanNew(own.picksNew, own.meansNew);
        mdlShinraiGen::FillConfidenceLimits(own.meansNew, {f.flxGrid, own.marks, 1, samples, study.anova},
                                            QStringLiteral("Total"));
        mdlKoteiHei::ProcessMeanOld(own.picksOld, own.meansOld);
        mdlShinraiGen::FillConfidenceLimits(own.meansOld, {f.flxGrid, own.marks, 2, samples, study.anova},
                                            QStringLiteral("Total"));
    });
    return 0;
}
