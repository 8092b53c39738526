// The replay's read of the evaluation file through the evaluation screen of one study
// (measured data with R at 2 levels through the ANOVA screen, B, AB, R and RA marked, new
// and old levels picked and estimated): read, checked against the study's level tables,
// applied.
//
// DOVRANE_EVALUATION_SEEDS=<folder> writes the seed corpus through the screen's own save
// as the study is built: the screen as loaded, after the new levels' "工程平均", after the
// old levels' at R2, and three files made from the last (one value short, grand means of
// 1e308 that are not this study's, a pick of another data set).
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "processmean/basGandS2StepMean.h"
#include "shell/mdlDeclare.h"
#include "fuzzsupport.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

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

} // namespace

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm7KandSForm& f = Study();
    f.Myfile = path;
    f.Fileread();
}
