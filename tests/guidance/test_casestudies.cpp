// The two case studies the program carries in データファイル: their files' shapes and
// bytes, both demonstrations played from them through the screens, the analysis each
// leads to (what the guide says it shows, every decision with 15 % to spare), the same
// files opened by hand as the guide names them, on a small and a large screen, and the
// files kept through a finished demonstration and "上書き保存", and the half-normal plot of
// each case's ANOVA. The files are those of the build's program folder, copied into a
// program folder of each test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "anova/AnovaRows.h"
#include "anova/AnovaConstruction.h"
#include "anova/frm6BS.h"
#include "anova/frmHalfNormal.h"
#include "array/frm3Ck.h"
#include "caseanalysis.h"
#include "casedemo.h"
#include "caseestimate.h"
#include "casestudies.h"
#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "processmean/EvaluationRecord.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/graphsight.h"
#include "guidance/basCase16.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "shell/frm0Start.h"
#include "conditions/frm2tHozon.h"
#include "shell/mdlDeclare.h"

namespace {

using casestudy::Case;
using casestudy::CaseFileName;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString StartQuestion(int n) { return n == 1 ? Text("ケーススタディ１ オートラン　を始めます") : Text("ケーススタディ２ オートラン　を始めます"); }

void Press(pf::CommandButton& b) { pf::App::dispatch([&] { b.setValue(true); }); }

QString Prompts()
{
    QStringList all;
    for (const QString& p : pf::DialogScript::prompts()) all << p;
    return all.join(QStringLiteral(" | "));
}

// What each case is and leads to.
struct Expected {
    int number;
    int lines[4];         // conditions, graph, levels, data
    int dataKind, outerFactorDf;
    long long dataPerRun;
};
const Expected kCases[] = {
    {1, {31, 93, 78, 378}, 3, 4, 50},
    {2, {31, 93, 78, 72}, 1, 0, 2},
};

class CaseStudies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid());
        shipped_ = QDir(pf::App::path()).filePath(QStringLiteral("データファイル"));
        QDir().mkpath(folder());
        for (const QString& name : QDir(shipped_).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(shipped_).filePath(name), QDir(folder()).filePath(name)));
    }
    QString folder() const { return program_.filePath(QStringLiteral("データファイル")); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    QString shipped(const QString& name) const { return QDir(shipped_).filePath(name); }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The demonstration to its end, or stopped when the screen `until` shows.
    casestudy::Play play(int n, int guideCase = 0, const QString& until = {})
    {
        return casestudy::PlayDemonstration(n, program_.path(), guideCase, 0, 0, 200, until);
    }

    QTemporaryDir program_;
    QString shipped_;
};

} // namespace

// ---- The files.

TEST_F(CaseStudies, TenFilesOfTheirShapesInTheCodePageWithCrLf)
{
    for (const Expected& e : kCases)
        for (int screen = 1; screen <= 4; ++screen) {
            const QString name = CaseFileName(e.number, screen);
            SCOPED_TRACE(name.toStdString());
            const QByteArray b = bytes(shipped(name));
            ASSERT_FALSE(b.isEmpty());
            EXPECT_EQ(b.count("\r\n"), e.lines[screen - 1]);
            EXPECT_EQ(b.count('\n'), e.lines[screen - 1]);
            EXPECT_TRUE(b.endsWith("\r\n"));
            EXPECT_NO_THROW(pf::decodeCp932(b));
        }
    // The guide's names of case 2 are copies, byte for byte.
    for (int k = 0; k < 2; ++k) {
        const QByteArray copy = bytes(shipped(casestudy::GuideCopyNames()[k]));
        EXPECT_FALSE(copy.isEmpty());
        EXPECT_EQ(copy, bytes(shipped(casestudy::GuideCopySource(k))));
    }
    EXPECT_EQ(QDir(shipped_).entryList(QDir::Files).size(), 10);
}

// The data file holds one draw of the generator, and the plan made on the screens with
// that draw written by the screens' writers gives every file again, byte for byte, twice.
TEST_F(CaseStudies, FilesAreTheGeneratorsWritingOfOneDraw)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const casestudy::Design& d = Case(e.number);
        const std::vector<pf::Variant> cells = pf::QuotedReader::readAll(shipped(CaseFileName(e.number, 4)));
        const int cols = int(cells.size()) / 18, width = d.counts ? d.classes + 1 : d.perRun + 1;
        casestudy::Data shippedData;
        for (int j = 1; j <= d.outerLevels; ++j)
            for (int run = 1; run <= 16; ++run) {
                QStringList values;
                for (int k = 0; k < width - 1; ++k) values << cells[size_t((run + 1) * cols + 1 + (j - 1) * width + k)].toText();
                shippedData.cells.push_back(values);
            }
        EXPECT_EQ(casestudy::CountsProblem(d, shippedData), QString());
        uint64_t seed = 0;
        for (uint64_t s = 1; s <= 100000 && !seed; ++s)
            if (casestudy::Draw(e.number, s).cells == shippedData.cells) seed = s;
        ASSERT_NE(seed, 0u) << "the data are no draw of the generator";
        for (int pass = 1; pass <= 2; ++pass) {
            testsupport::resetForTest();
            ASSERT_EQ(casestudy::PlanOnScreens(d), QString());
            casestudy::TypeData(d, casestudy::Draw(e.number, seed));
            QTemporaryDir out;
            ASSERT_EQ(casestudy::WriteFiles(d, out.path()), QString());
            for (const QString& name : QDir(out.path()).entryList(QDir::Files))
                EXPECT_EQ(bytes(QDir(out.path()).filePath(name)), bytes(shipped(name))) << name.toStdString() << " pass " << pass;
        }
    }
}

// The guard of the generator: counts of case 1 that do not add up to the beads per run
// are refused with the cell named.
TEST(CaseStudyData, CountsThatDoNotAddUpAreRefused)
{
    casestudy::Data data = casestudy::Draw(1, 7);
    ASSERT_EQ(data.cells.size(), 80u);
    EXPECT_EQ(casestudy::CountsProblem(Case(1), data), QString());
    for (const QStringList& c : data.cells) EXPECT_EQ(c[0].toInt() + c[1].toInt() + c[2].toInt(), 10);
    data.cells[37][2] = QString::number(data.cells[37][2].toInt() + 1);
    EXPECT_EQ(casestudy::CountsProblem(Case(1), data).left(10), QStringLiteral("R3 run 6: "));
    data.cells[37][2] = QStringLiteral("x");
    EXPECT_FALSE(casestudy::CountsProblem(Case(1), data).isEmpty());
    data = casestudy::Draw(1, 7);
    data.cells.pop_back();
    EXPECT_FALSE(casestudy::CountsProblem(Case(1), data).isEmpty());
    // Measured values have no counts to add up.
    EXPECT_EQ(casestudy::CountsProblem(Case(2), casestudy::Draw(2, 7)), QString());
    // The same seed, the same data.
    EXPECT_EQ(casestudy::Draw(2, 7).cells, casestudy::Draw(2, 7).cells);
    EXPECT_NE(casestudy::Draw(2, 7).cells, casestudy::Draw(2, 8).cells);
}

// ---- The demonstrations.

// Each case from "オート" to the confirmation screen: every file read by its screen without
// a word (the only boxes are the start question and the start of the estimate), the
// settings of the study, the ANOVA table of the screens equal to the modules', and what
// the guide says the table shows, every decision at least 15 % from its threshold.
TEST_F(CaseStudies, EachDemonstrationReadsItsFilesSilentlyAndShowsWhatTheGuideSays)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const casestudy::Design& d = Case(e.number);
        const casestudy::Play p = play(e.number);
        EXPECT_TRUE(p.finished);
        EXPECT_EQ(p.prompts, (QStringList{StartQuestion(e.number), Text("Totalの工程平均を求めます")}));
        EXPECT_EQ(p.screens.join(' '),
                  QStringLiteral("frm4RYN frm1SseLect frm2Stz2L frm3Ck frm2SujHyoki frm5DBf frm6BS frm7KandS frm8Kk"));
        EXPECT_EQ(p.dataKind, e.dataKind);
        EXPECT_FALSE(p.classifiedMode);
        EXPECT_EQ(p.outerFactorDf, e.outerFactorDf);
        EXPECT_EQ(p.dataPerRun, e.dataPerRun);
        EXPECT_EQ(frm4RYN->Text1.Text(), d.title);
        EXPECT_EQ(frm2SujHyoki->SujFlxGrid.TextMatrix(1, 1), d.columns[0].name);
        ASSERT_TRUE(p.anova);

        // The same analysis on the modules from the data the screens read.
        const casestudy::Analysis a = casestudy::Analyse(d);
        EXPECT_EQ(casestudy::TableDifferences(*a.handedOver, *p.anova), QStringList());
        EXPECT_EQ(casestudy::Problems(d, a, 0.15), QStringList()) << casestudy::Report(d, a).join('\n').toStdString();
        EXPECT_EQ(casestudy::BestLevelProblems(d), QStringList());
        // The decisions counted: two cuts (one), the error tests, two thresholds per F test.
        EXPECT_GE(a.decisions.size(), e.number == 1 ? 4u + 2 * 14 : 2u + 2 * 7);
    }
}

// With the guide of the case on, the demonstration shows its messages as it goes, and
// each says what the screen shows: ○ on AC and RD (7, by a right click), the pooled
// (e1), (e2) (8), the (e) row (9), the ratios (10).
TEST_F(CaseStudies, GuideMessagesOfTheAnovaScreenMatchTheTable)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const casestudy::Play p = play(e.number, e.number, QStringLiteral("frm7KandS"));
        const QString five = basCase16::StepText(5, e.number);
        EXPECT_EQ(p.prompts, (QStringList{five, StartQuestion(e.number), five, basCase16::StepText(8, e.number),
                                          basCase16::StepText(9, e.number), basCase16::StepText(10, e.number)}));
        ASSERT_TRUE(p.anova);
        const pf::FlexGridModel& g = *p.anova;
        auto symbolRow = [&](const char* s) {
            for (int r = 1; r < g.Rows(); ++r)
                if (g.TextMatrix(r, 1) == QLatin1String(s)) return r;
            return 0;
        };
        if (e.number == 1) {
            EXPECT_EQ(g.TextMatrix(symbolRow("AC"), 8), "○");
            EXPECT_EQ(g.TextMatrix(symbolRow("RD"), 8), "○");
            EXPECT_EQ(g.TextMatrix(18, 1), "(e1)");
            EXPECT_EQ(g.TextMatrix(36, 1), "(e2)");
            EXPECT_EQ(g.TextMatrix(37, 1), "(e)");
            EXPECT_EQ(g.TextMatrix(39, 1), "");
        } else {
            EXPECT_EQ(g.TextMatrix(18, 1), "(e1)");
            EXPECT_EQ(g.TextMatrix(20, 1), "");  // (e1) stands as the error
        }
        // Guide 10: the contribution ratios of the marked rows are shown.
        for (const char* s : {e.number == 1 ? "D" : "A", e.number == 1 ? "GH" : "AH"}) EXPECT_FALSE(g.TextMatrix(symbolRow(s), 7).isEmpty()) << s;
    }
}

// The case opened by hand as the guide says (case 2 under the guide's own names of the
// graph and level files), on a screen of 1024 x 768 and one of 1920 x 1200: every open
// reads without a word, and the table built, marked as guide 7 says, pooled, evaluated
// and handed on equals the demonstration's.
TEST_F(CaseStudies, ByHandWithTheGuideOnSmallAndLargeScreens)
{
    const struct {
        double w, h;
    } sizes[] = {{15360, 11520}, {19200, 15360}, {28800, 18000}};
    for (const Expected& e : kCases)
        for (const auto& size : sizes) {
            SCOPED_TRACE(QStringLiteral("case %1 on %2 twips").arg(e.number).arg(size.w).toStdString());
            const casestudy::Play demo = play(e.number);
            ASSERT_TRUE(demo.anova);

            testsupport::resetForTest();
            pf::App::setPath(program_.path());
            pf::setScreenSizeOverride(size.w, size.h);
            frm0Start->Show();
            Press(frm0Start->Command1);
            (e.number == 1 ? frm4RYN->Kstudy1Item : frm4RYN->Kstudy2Item)[1].click();  // "コメントつき"
            const QString graphFile = e.number == 2 ? casestudy::GuideCopyNames()[0] : CaseFileName(1, 2);
            const QString levelFile = e.number == 2 ? casestudy::GuideCopyNames()[1] : CaseFileName(1, 3);
            auto open = [&](StepForm& s, const QString& name) {
                pf::FileDialogScript::answer(file(name));
                s.FileItems_Click(1);
            };
            open(*frm4RYN, CaseFileName(e.number, 1));
            Press(frm4RYN->cmdKakutei);
            Press(frm4RYN->Command1);
            frm1SseLect->userMouseDown(pf::vbRightButton, 0, 100, 100);
            Press(frm1SseLect->cmdKakutei);
            Press(frm1SseLect->Command1);
            ASSERT_TRUE(frm2Stz2L->Visible());
            frm2Stz2L->userMouseDown(pf::vbRightButton, 0, 100, 100);
            open(*frm2Stz2L, graphFile);
            Press(frm2Stz2L->cmdKakutei);
            Press(frm2Stz2L->Command1);
            Press(frm3Ck->cmdKakutei);
            Press(frm3Ck->Command1);
            ASSERT_TRUE(frm2SujHyoki->Visible());
            frm2SujHyoki->userMouseDown(pf::vbRightButton, 0, 100, 100);
            open(*frm2SujHyoki, levelFile);
            Press(frm2SujHyoki->cmdKakutei);
            Press(frm2SujHyoki->Command1);
            // The plan is not saved: on to the data screen.
            ASSERT_TRUE(frm2tHozon.loaded());
            frm2tHozon->Option1[1].setValue(true);
            frm2tHozon->Option2[1].setValue(true);
            Press(frm2tHozon->Command1);
            ASSERT_TRUE(frm5DBf->Visible()) << Prompts().toStdString();
            frm5DBf->userMouseDown(pf::vbRightButton, 0, 100, 100);
            open(*frm5DBf, CaseFileName(e.number, 4));
            Press(frm5DBf->Command1);
            ASSERT_TRUE(frm6BS->Visible());
            frm6BSForm& a = *frm6BS;
            a.userMouseDown(pf::vbRightButton, 0, 100, 100);
            // Guide 7 of case 1: ○ added on AC and RD with the mark editor.
            for (const QString& sym : casestudy::ScriptMarks(e.number))
                for (int r = 1; r < a.flxGrid.Rows(); ++r)
                    if (a.flxGrid.TextMatrix(r, 1) == sym) {
                        a.optMarutuika.setValue(true);
                        a.flxGrid.setRow(r);
                        a.flxGrid.setCol(8);
                        a.flxGrid_Click();
                    }
            Press(a.cmdGtougou);
            Press(a.cmdFhyouka);
            Press(a.cmdKiyo);
            Press(a.cmdNext);
            EXPECT_TRUE(frm7KandS->Visible());
            EXPECT_EQ(casestudy::TableDifferences(*demo.anova, a.flxGrid), QStringList());

            // The guide's messages in the order the user meets them; the plan question;
            // nothing else: every file was read without a word.
            std::vector<QString> want{basCase16::StepText(5, e.number)};
            for (int step : {1, 2, 3}) want.push_back(basCase16::StepText(step, e.number));
            std::vector<QString> got = pf::DialogScript::prompts();
            ASSERT_GE(got.size(), 9u);
            EXPECT_EQ(std::vector<QString>(got.begin(), got.begin() + 4), want);
            std::vector<QString> tail{basCase16::StepText(6, e.number), basCase16::StepText(7, e.number),
                                      basCase16::StepText(8, e.number), basCase16::StepText(9, e.number),
                                      basCase16::StepText(10, e.number)};
            EXPECT_EQ(std::vector<QString>(got.end() - 5, got.end()), tail);
            EXPECT_EQ(got.size(), 10u) << got[4].toStdString();
            // A message of the ANOVA screen about its rows (the candidates of case 1, and
            // every message from the error terms on: the errors, the ratios and marks to
            // read) opens beside them, on the display.
            const QRect display(0, 0, pf::toPixelsX(size.w), pf::toPixelsY(size.h));
            for (const pf::DialogRecord& rec : pf::DialogScript::records())
                for (int step = 7; step <= 10; ++step) {
                    if (rec.prompt != basCase16::StepText(step, e.number) || (step == 7 && e.number == 2)) continue;
                    SCOPED_TRACE(step);
                    ASSERT_FALSE(rec.beside.isEmpty());
                    ASSERT_FALSE(rec.placed.isEmpty());
                    EXPECT_TRUE(display.contains(rec.placed));
                    EXPECT_FALSE(rec.placed.intersects(rec.beside));
                }
            pf::setScreenSizeOverride(0, 0);
        }
}

// A finished demonstration never saves into its case files: "上書き保存" asks for a name
// on each screen that read one, and the files keep their bytes (case 2's graph and level
// files and their guide copies among them).
TEST_F(CaseStudies, FinishedDemonstrationAndOverwriteSaveKeepTheFiles)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        std::map<QString, QByteArray> before;
        for (const QString& name : QDir(folder()).entryList(QDir::Files)) before[name] = bytes(file(name));
        const casestudy::Play p = play(e.number);
        ASSERT_TRUE(p.finished);
        for (StepForm* s : std::initializer_list<StepForm*>{&frm4RYN.object(), &frm2Stz2L.object(), &frm2SujHyoki.object(),
                                                            &frm5DBf.object()}) {
            pf::FileDialogScript::clear();
            pf::FileDialogScript::cancel();
            s->FileItems_Click(2);
            ASSERT_EQ(pf::FileDialogScript::records().size(), 1u) << s->Name().toStdString();
            EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
        }
        for (const auto& [name, b] : before) EXPECT_EQ(bytes(file(name)), b) << name.toStdString();
    }
}

// ---- Against R (tools/case_studies_reference.R read the shipped files).

namespace {

struct Reference {
    std::map<QString, std::pair<int, double>> rows;  // symbol -> df, variation
    std::map<QString, std::vector<double>> means;    // level label -> its values
    double fit = 0, leverage = 0, qt = 0;            // case 2's process mean
    int df = 0;
    // Case 1's estimate at the guide's picks: the rows pooled into each error, the final
    // errors, and by R's level and cumulative class (in the process-mean grid's order) the
    // process mean in percent to three decimals, its half-width and R's logistic fit at
    // the same levels; the one-run confirmation limits at R1 by class.
    QStringList pool1, pool2;
    double Ve1 = 0, Ve2 = 0;
    int df1 = 0, df2 = 0;
    std::vector<double> percents, halfWidths, fits, confirm;
};

std::map<int, Reference> ReadReference()
{
    std::map<int, Reference> all;
    QFile file(testsupport::fixture(QStringLiteral("casestudy/reference.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Reference* cur = nullptr;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList w = QString::fromUtf8(raw).split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0].startsWith('#') || w[0] == "end") continue;
        if (w[0] == "case") cur = &all[w[1].toInt()];
        else if (w[0] == "row") cur->rows[w[1]] = {w[2].toInt(), w[3].toDouble()};
        else if (w[0] == "mean")
            for (int i = 2; i < w.size(); ++i) cur->means[w[1]].push_back(w[i].toDouble());
        else if (w[0] == "pmean") {
            cur->fit = w[1].toDouble();
            cur->leverage = w[2].toDouble();
            cur->df = w[3].toInt();
            cur->qt = w[4].toDouble();
        } else if (w[0] == "pool1") cur->pool1 = w.mid(1);
        else if (w[0] == "pool2") cur->pool2 = w.mid(1);
        else if (w[0] == "errors") {
            cur->Ve1 = w[1].toDouble();
            cur->df1 = w[2].toInt();
            cur->Ve2 = w[3].toDouble();
            cur->df2 = w[4].toInt();
        } else if (w[0] == "omega") cur->percents.push_back(w[4].toDouble());
        else if (w[0] == "limit") cur->halfWidths.push_back(w[3].toDouble());
        else if (w[0] == "glm") cur->fits.push_back(w[3].toDouble());
        else if (w[0] == "confirm") cur->confirm.push_back(w[4].toDouble());
    }
    return all;
}

int RowOf(const pf::FlexGridModel& g, const QString& symbol, int column = 1)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, column) == symbol) return r;
    return 0;
}

// A value shown with two decimals against the reference: its own rounding, or either
// neighbour within a hair of a tie.
void ExpectShown(const QString& shown, double ref)
{
    const double frac = ref * 100 - std::floor(ref * 100);
    if (std::fabs(frac - 0.5) < 1e-7) EXPECT_LE(std::fabs(shown.toDouble() - ref), 0.005 + 1e-9) << shown.toStdString();
    else EXPECT_EQ(shown, pf::Format(ref, QStringLiteral("###0.00"))) << ref;
}

} // namespace

// Both tables as "分散分析表へ" built them from the files the demonstration read: every row's
// degrees of freedom exactly and its variation to the digits kept against aov (case 2) and the weighted
// sums of the cumulative classes (case 1); the level table the ANOVA screen's next button
// wrote: every level row's means (case 1: the three classes and both cumulative classes)
// equal tapply's, and the rows the estimates script clicks hold the guide's picks.
TEST_F(CaseStudies, TablesAndLevelMeansEqualR)
{
    const std::map<int, Reference> ref = ReadReference();
    ASSERT_EQ(ref.size(), 2u);
    const std::map<int, std::vector<std::pair<int, const char*>>> picks{
        {1, {{21, "R1C1"}, {5, "G1H2"}, {1, "D1"}}},
        {2, {{7, "A2H2"}, {20, "A2C1"}, {15, "I1"}, {12, "F1"}, {10, "B2"}}}};
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const Reference& r = ref.at(e.number);
        const casestudy::Play p = play(e.number);
        ASSERT_TRUE(p.anova);
        const casestudy::Analysis a = casestudy::Analyse(Case(e.number));
        ASSERT_TRUE(a.built);
        const pf::FlexGridModel& t = *a.built;
        EXPECT_EQ(r.rows.size(), e.number == 1 ? 26u : 14u);
        for (const auto& [symbol, row] : r.rows) {
            SCOPED_TRACE(symbol.toStdString());
            const int at = RowOf(t, symbol);
            ASSERT_GT(at, 0);
            EXPECT_EQ(t.TextMatrix(at, 2), QString::number(row.first));
            EXPECT_NEAR(anova::VariationOf(t, at), row.second, 1e-5);
        }

        const pf::FlexGridModel& levels = frm7KandS->flxGrid;
        int seen = 0;
        for (const auto& [label, values] : r.means) {
            SCOPED_TRACE(label.toStdString());
            const int at = RowOf(levels, label, 0);
            ASSERT_GT(at, 0);
            // Measured values in column 1; the classes in columns 3 to 5, the cumulative
            // classes in 6 and 7.
            for (size_t k = 0; k < values.size(); ++k)
                ExpectShown(levels.TextMatrix(at, e.number == 1 ? 3 + int(k) : 1), values[k]);
            ++seen;
        }
        EXPECT_EQ(seen, e.number == 1 ? 25 : 16);
        for (const auto& [row, label] : picks.at(e.number)) EXPECT_EQ(levels.TextMatrix(row, 0), Text(label)) << row;
    }
}

// The guide's picks clicked on the evaluation screen at the rows the estimates script
// clicks, "新水準選択完了" and "工程平均": no pick refused, the only message the one of
// "始めます"; the unmarked sources the picks contain corrected by their back data; case 2's process mean is lm's prediction at A2H2, A2C1, I1, F1, B2 (to the rounding
// of its nine terms, each taken from a cell of two decimals) with the half-width
// qt(0.975, 8) sqrt(7/32) sqrt(Ve) = 1.0785 sqrt(Ve), Ve the (e1) variance of 8 df pooled
// from e1 and the candidates; the confirmation of one run on the confirmation screen has
// 2.5458 sqrt(Ve). Case 1 (counts in three classes: the plain routines on the omega scale)
// pools B C F and AC into the first error and RB RG RH and RD into R's, both of one
// variance of 90 df; its process means at R1 .. R5 on both cumulative classes, their
// half-widths and the limits of one confirmation run at R1 ("Ｒ選択" once) are R's, worked
// from the shares the way the screens work them: the omega values of the shares at
// R<j>C1, G1H2 and D1 less those of C1 (its correction from the back data) and of the
// mean, added. That is the screens' rule and not a fit: R's logistic fit of the same
// terms (glm, binomial, on the cumulative class) gives 94.31 % at R1 on class 1 where the
// rule gives 92.27 %, and 62.31 % against 57.02 % at R5, so the screen is held to the rule.
TEST_F(CaseStudies, EstimatesAtTheGuidesPicks)
{
    const std::map<int, Reference> ref = ReadReference();
    const std::map<int, QString> terms{{1, "R1C1 G1H2 D1 -1*C1 -1*Heikin"},
                                       {2, "A2H2 A2C1 I1 F1 B2 -1*H2 -1*C1 -1*A2 -1*Heikin"}};
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const casestudy::Play p = play(e.number, 0, QStringLiteral("frm7KandS"));
        ASSERT_TRUE(p.anova);
        const casestudy::Estimate est = casestudy::EstimateOnScreen(e.number);
        EXPECT_EQ(est.prompts, QStringList{Text("Totalの工程平均を求めます")});
        EXPECT_EQ(est.terms.join(' '), terms.at(e.number));
        ASSERT_EQ(est.means.size(), e.number == 1 ? 10 : 1);  // R1 .. R5, each cumulative class
        ASSERT_EQ(est.halfWidths.size(), est.means.size());
        const double Ve1 = mdlDeclare::ErrorVariance1;

        // On to the confirmation screen with the process means; one run, "計算".
        ASSERT_EQ(frm7KandS->Command5.Caption(), QStringLiteral("Total"));
        pf::DialogScript::clear();
        Press(frm7KandS->Command1);
        frm8KkForm& k = *frm8Kk;
        ASSERT_TRUE(k.Visible());
        k.Text1.setText(QStringLiteral("1"));
        if (e.number == 1) Press(k.cmdRsentaku);
        Press(k.Command1);
        EXPECT_EQ(Prompts(), QString());
        const pf::FlexGridModel& limits = k.flxGridShinRai;

        if (e.number == 2) {
            const Reference& r = ref.at(2);
            const casestudy::Analysis a = casestudy::Analyse(Case(2));
            double ss = r.rows.at(QStringLiteral("e1")).second;
            int df = r.rows.at(QStringLiteral("e1")).first;
            for (const QString& c : a.factorCandidates) {
                ss += r.rows.at(c).second;
                df += r.rows.at(c).first;
            }
            ASSERT_EQ(df, r.df);
            EXPECT_NEAR(Ve1, ss / df, 0.0005);  // the variance as its cell shows it
            EXPECT_EQ(mdlDeclare::ErrorDf1, 8);
            EXPECT_LE(std::fabs(est.means[0].toDouble() - r.fit), 9 * 0.005 + 1e-9) << est.means[0].toStdString();
            EXPECT_NEAR(r.qt * std::sqrt(r.leverage), 1.0785, 5e-5);
            EXPECT_NEAR(r.qt * std::sqrt(r.leverage + 1), 2.5458, 5e-5);
            ExpectShown(est.halfWidths[0], r.qt * std::sqrt(r.leverage) * std::sqrt(ss / df));
            EXPECT_EQ(limits.TextMatrix(1, 1), est.means[0]);
            EXPECT_EQ(limits.TextMatrix(1, 2).left(1), QStringLiteral("±"));
            ExpectShown(limits.TextMatrix(1, 2).mid(1), r.qt * std::sqrt(r.leverage + 1) * std::sqrt(ss / df));
        } else {
            const Reference& r = ref.at(1);
            const casestudy::Analysis a = casestudy::Analyse(Case(1));
            EXPECT_EQ(a.factorCandidates + QStringList{QStringLiteral("AC")}, r.pool1);
            EXPECT_EQ(a.outerCandidates + QStringList{QStringLiteral("RD")}, r.pool2);
            EXPECT_NEAR(Ve1, r.Ve1, 0.0005);
            EXPECT_EQ(mdlDeclare::ErrorDf1, r.df1);
            EXPECT_NEAR(mdlDeclare::ErrorVariance2, r.Ve2, 0.0005);
            EXPECT_EQ(mdlDeclare::ErrorDf2, r.df2);
            ASSERT_EQ(r.percents.size(), 10u);
            ASSERT_EQ(r.halfWidths.size(), 10u);
            ASSERT_EQ(r.fits.size(), 10u);
            for (size_t i = 0; i < 10; ++i) {
                SCOPED_TRACE(QStringLiteral("R%1, cumulative class %2").arg(i / 2 + 1).arg(i % 2 + 1).toStdString());
                ExpectShown(est.means[int(i)], r.percents[i]);
                ExpectShown(est.halfWidths[int(i)], r.halfWidths[i]);
            }
            // Not the fit (its values run R1 .. R5 of class 1, then of class 2).
            EXPECT_GT(r.fits[0] - est.means[0].toDouble(), 2);
            EXPECT_GT(r.fits[4] - est.means[8].toDouble(), 5);
            EXPECT_EQ(limits.TextMatrix(1, 0), QStringLiteral("R1"));
            EXPECT_EQ(limits.TextMatrix(1, 1), est.means[0]);
            EXPECT_EQ(limits.TextMatrix(1, 3), est.means[1]);
            ASSERT_EQ(r.confirm.size(), 2u);
            for (int c : {1, 2}) {
                const QString shown = limits.TextMatrix(1, 2 * c);
                EXPECT_EQ(shown.left(1), QStringLiteral("±")) << c;
                ExpectShown(shown.mid(1), r.confirm[size_t(c - 1)]);
            }
        }
    }
}

// The process means and half-widths of the guide's picks, computed from the evaluation as
// a record (the study it stands on, the new levels' picks and stars), are the texts the
// screen shows: case 2's one mean, case 1's ten (R1 .. R5, both cumulative classes, on the
// omega scale with R's error besides the first).
TEST_F(CaseStudies, TheRecordsEstimatesAreTheScreens)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        ASSERT_TRUE(play(e.number, 0, QStringLiteral("frm7KandS")).anova);
        const casestudy::Estimate shown = casestudy::EstimateOnScreen(e.number);
        ASSERT_EQ(shown.means.size(), e.number == 1 ? 10 : 1);
        const evaluationrecord::StudyRecord study = frm7KandS->StudyShown();
        const evaluationrecord::Side side = frm7KandS->SideShown(false);
        EXPECT_EQ(study.error2.has_value(), e.number == 1);
        for (int r = 1; r <= int(shown.means.size()); ++r) {
            SCOPED_TRACE(r);
            const std::optional<double> mean = evaluationrecord::ProcessMean(study, side.picks, r);
            EXPECT_EQ(evaluationrecord::Shown(mean), shown.means[r - 1]);
            ASSERT_TRUE(mean);
            EXPECT_EQ(evaluationrecord::Shown(evaluationrecord::HalfWidth(study, evaluationrecord::Stars(frm7KandS->Current(), false), pf::Val(shown.means[r - 1]))),
                      shown.halfWidths[r - 1]);
        }
    }
}

// Played to its end, each demonstration leaves the estimate made by hand above on the
// evaluation screen (the terms, every process mean and half-width) and the same limits of
// one confirmation run (at R1 for case 1) on the confirmation screen.
TEST_F(CaseStudies, TheDemonstrationsEndWithTheEstimateMadeByHand)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const casestudy::Play p = play(e.number);
        ASSERT_TRUE(p.finished);
        ASSERT_EQ(p.screens.last(), QStringLiteral("frm8Kk"));
        const casestudy::Estimate shown = casestudy::EstimateShown();
        const QStringList limits = casestudy::ConfirmationShown();
        EXPECT_EQ(limits.size(), e.number == 1 ? 5 : 3) << limits.join(' ').toStdString();
        EXPECT_EQ(limits.value(0), e.number == 1 ? QStringLiteral("R1") : Text("新水準"));

        play(e.number, 0, QStringLiteral("frm7KandS"));
        const casestudy::Estimate byHand = casestudy::EstimateOnScreen(e.number);
        EXPECT_EQ(shown.terms, byHand.terms);
        EXPECT_EQ(shown.means, byHand.means);
        EXPECT_EQ(shown.halfWidths, byHand.halfWidths);
        Press(frm7KandS->Command1);
        frm8Kk->Text1.setText(QStringLiteral("1"));
        if (e.number == 1) Press(frm8Kk->cmdRsentaku);
        Press(frm8Kk->Command1);
        EXPECT_EQ(casestudy::ConfirmationShown(), limits);
    }
}

// On a 1280 x 1024 display the evaluation screen of each case shows the new process means
// of every outer level (case 1: R1 to R5, two classes each) and every filled row of the
// level table, in the screen's own height: the picks take the rows the level table leaves
// empty.
TEST_F(CaseStudies, TheEvaluationScreenShowsEveryOuterLevelOnALargeDisplay)
{
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        play(e.number, 0, QStringLiteral("frm7KandS"));
        frm7KandSForm& f = *frm7KandS;
        ASSERT_TRUE(f.Visible());
        // The screen sized for its tables on the large display, as the ANOVA screen's next
        // button sizes it.
        pf::setScreenSizeOverride(19200, 15360);
        f.LayOutNewStudy();
        testsupport::settle();
        const int classes = e.dataKind >= 3 ? e.dataKind - 1 : 1;
        const int lastRow = classes * (e.outerFactorDf + 1);
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridS, lastRow)) << f.flxGridS.Height();
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridKs, lastRow)) << f.flxGridKs.Height();
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGrid, f.NextFreeRow() - 1));
        EXPECT_EQ(f.flxGridKs.Top() + f.flxGridKs.Height(), f.flxGridS.Top() + f.flxGridS.Height());
        EXPECT_LE(f.Top() + f.Height(), 15360);
        pf::setScreenSizeOverride(0, 0);
    }
}

namespace {

// A screen whole within the display's area under a window manager's title bar as the
// platform pretends it: its frame from the area's top, its inside down to the area's
// bottom with every control and its status bar in it.
::testing::AssertionResult WholeInTheArea(const StepForm& f)
{
    const QRect area = pf::availableArea();
    const int top = pf::toPixelsY(f.Top()), bottom = top + pf::toPixelsY(pf::frameHeightTwips() + f.Height());
    const double status = f.StatusBar1.Top() + f.StatusBar1.Height();
    if (top >= area.top() && bottom <= area.bottom() + 1 && status <= f.ScaleHeight() + 15)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.Name().toStdString() << " from " << top << " to " << bottom
                                         << " in the area " << area.top() << ".." << area.bottom() + 1
                                         << ", its status bar ending at " << status << " of " << f.ScaleHeight();
}

} // namespace

// The panels of a desktop at 1024 x 768: 28 pixels on top, or 40 pixels below.
const std::pair<const char*, QRect> kPanels[] = {{"top", QRect(0, 28, 1024, 740)}, {"bottom", QRect(0, 0, 1024, 728)}};

namespace {

// Case n played from the program folder `program` at 1024 x 768 up to the evaluation
// screen, on a desktop that gives windows `area` and a title bar of 25 pixels; the display
// stays as it was played on.
void PlayToTheEvaluationOnADesktop(int n, const QString& program, const QRect& area)
{
    pf::setAvailableAreaOverride(area);
    pf::setFrameHeightOverride(25);
    casestudy::PlayDemonstration(n, program, 0, 15360, 11520, 200, QStringLiteral("frm7KandS"));
    pf::setScreenSizeOverride(15360, 11520);
}

} // namespace

// Both cases at 1024 x 768 with a desktop's panel on top and below, under a window
// manager's title bar of 25 pixels: the ANOVA screen as its steps left it and the
// evaluation screen lie whole within the rest of the display, their status bars with them
// (a grid gives up height and scrolls).
TEST_F(CaseStudies, BothCasesScreensLieWholeWithinADesktopsArea)
{
    for (const auto& [panel, area] : kPanels)
        for (int n : {2, 1}) {
            SCOPED_TRACE(std::string("case ") + std::to_string(n) + ", panel " + panel);
            PlayToTheEvaluationOnADesktop(n, program_.path(), area);
            EXPECT_TRUE(WholeInTheArea(*frm6BS));
            casestudy::EstimateOnScreen(n);
            EXPECT_TRUE(WholeInTheArea(*frm7KandS));
        }
    pf::setAvailableAreaOverride(QRect());
    pf::setFrameHeightOverride(0);
    pf::setScreenSizeOverride(0, 0);
}

// Case 2's line graph and case 1's band graph opened from their evaluation screens with the
// guide's picks made, at 1024 x 768 under each panel and a title bar of 25 pixels: each
// leaves the evaluation screen's buttons and columns of values in sight, smaller where only
// that serves, the screen making room where even that does not (graphs/graphsight.h). Before, the line graph stood over "Ｒ選択",
// "旧水準選択完了" and "工程平均", and the band graph over the class columns of every row.
TEST_F(CaseStudies, BothCasesGraphsLeaveTheEvaluationScreensButtonsAndValuesInSight)
{
    for (const auto& [panel, area] : kPanels)
        for (int n : {2, 1}) {
            SCOPED_TRACE(std::string("case ") + std::to_string(n) + ", panel " + panel);
            PlayToTheEvaluationOnADesktop(n, program_.path(), area);
            casestudy::EstimateOnScreen(n);
            frm7KandSForm& k = *frm7KandS;
            k.formVewItem[4].click();
            pf::Form& g = n == 2 ? static_cast<pf::Form&>(*frm7GlfA) : static_cast<pf::Form&>(*frm7GlfB);
            ASSERT_TRUE(g.isLoaded() && g.Visible());
            EXPECT_TRUE(graphsight::PlacedByTheRule(g, n == 2 ? frm7GlfAForm::kDesignWidth : frm7GlfBForm::kDesignWidth, k));
            g.Unload();
        }
    pf::setAvailableAreaOverride(QRect());
    pf::setFrameHeightOverride(0);
    pf::setScreenSizeOverride(0, 0);
}

namespace {

// The texts the line graph paints on each of its boxes (its plot, its level labels, its
// scale), each with its extent on that box.
std::vector<std::vector<std::pair<QString, QRectF>>> PaintedTexts(frm7GlfAForm& a)
{
    std::vector<std::vector<std::pair<QString, QRectF>>> out;
    for (pf::PictureBox* box : {&a.Picture1, &a.Picture2, &a.Picture3}) {
        pf::PictureTarget& t = box->surface();
        t.startRecording();
        a.Repaint();
        std::vector<std::pair<QString, QRectF>> texts;
        for (const pf::PrintOp& op : t.ops()) {
            if (op.kind == pf::PrintOp::Cls) texts.clear();
            if (op.kind == pf::PrintOp::Text && !op.text.trimmed().isEmpty())
                texts.push_back({op.text, QRectF(QPointF(op.tx, op.ty), QPointF(op.tx2, op.ty2))});
        }
        t.stopRecording();
        t.clearOps();
        out.push_back(texts);
    }
    return out;
}

} // namespace

// Case 2's line graph at 1024 x 768 with panels at the top (24 pixels) and the bottom (40):
// it opens at 70 % at the least (the evaluation screen under it making room where no place
// is clear at that size), no two of its axis labels' boxes meet, and the evaluation screen
// keeps five rows of its level table in view, above its status bar (the screen made lower
// starts the table under its buttons). Before, the graph opened at 61 % with its labels over
// each other, and the screen showed one row of its table; then four rows and a part of a
// fifth under the status bar.
TEST_F(CaseStudies, Case2sLineGraphOpensAt70PercentUnderPanelsAtTheTopAndTheBottom)
{
    PlayToTheEvaluationOnADesktop(2, program_.path(), QRect(0, 24, 1024, 704));
    casestudy::EstimateOnScreen(2);
    frm7KandSForm& k = *frm7KandS;
    k.formVewItem[4].click();
    ASSERT_TRUE(frm7GlfA.loaded() && frm7GlfA->Visible());
    frm7GlfAForm& a = *frm7GlfA;
    const double scale = a.window()->width() / double(pf::toPixelsX(frm7GlfAForm::kDesignWidth));
    EXPECT_GE(scale, 0.7 - 0.005);
    const QRect framed = graphsight::Framed(a);
    EXPECT_TRUE(pf::availableArea().contains(framed));
    EXPECT_EQ(graphsight::Covered(framed, graphsight::Buttons(k)).join(QStringLiteral(", ")), QString());
    EXPECT_EQ(graphsight::Covered(framed, graphsight::Values(k)).join(QStringLiteral(", ")), QString());
    // No two labels meet (a pixel's touch allowed).
    size_t painted = 0;
    for (const auto& texts : PaintedTexts(a)) {
        painted += texts.size();
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.adjusted(8, 8, -8, -8).intersects(texts[j].second))
                    << texts[i].first.toStdString() << " meets " << texts[j].first.toStdString();
    }
    EXPECT_GE(painted, 4u);
    // Five rows of the level table under its headings, within the screen's window and clear
    // of the graph.
    const pf::MSFlexGrid& g = k.flxGrid;
    const QRect grid = graphsight::OnScreen(g.widget()).intersected(graphsight::OnScreen(k.client()));
    const int top = grid.y() + pf::toPixelsY(g.borderTwipsY());
    // Above the status bar docked at the screen's bottom.
    const QRect bar = graphsight::OnScreen(k.StatusBar1.widget());
    ASSERT_FALSE(bar.isEmpty());
    int shown = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (r < g.TopRow() || g.RowHeight(r) <= 0) continue;
        const int bottom = top + pf::toPixelsY(g.RowPos(r) + g.RowHeight(r));
        if (bottom <= grid.bottom() + 1 && bottom <= bar.top() + 1 && !framed.intersects(QRect(grid.x(), bottom - 2, grid.width(), 1)))
            ++shown;
    }
    EXPECT_GE(shown, 5);
    a.Unload();
    pf::setAvailableAreaOverride(QRect());
    pf::setFrameHeightOverride(0);
    pf::setScreenSizeOverride(0, 0);
}

// The ANOVA screen's half-normal plot of both cases against R (tools/sn_dynamic_reference.R):
// case 1's mean class number of each run over R's five levels, case 2's run means.
TEST_F(CaseStudies, TheHalfNormalPlotOfEachCaseEqualsR)
{
    std::map<QString, std::vector<QStringList>> points;
    std::map<QString, double> me;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_dynamic_reference.txt")))) {
        if (t[0] == "hnpoint") points[t[1]].push_back(t);
        if (t[0] == "hn") me[t[1]] = t[5].toDouble();
    }
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.number);
        const QString name = QStringLiteral("case") + QString::number(e.number);
        const casestudy::Play p = play(e.number, 0, QStringLiteral("frm7KandS"));
        ASSERT_TRUE(p.anova);
        pf::DialogScript::clear();
        frm6BS->ownMenuItem(QStringLiteral("mnuHalfNormal")).click();
        ASSERT_TRUE(frmHalfNormal.loaded() && frmHalfNormal->Plot()) << Prompts().toStdString();
        const halfnormal::Plot& plot = *frmHalfNormal->Plot();
        ASSERT_EQ(plot.points.size(), points[name].size());
        ASSERT_TRUE(plot.lenth);
        EXPECT_NEAR(plot.lenth->me, me[name], 1e-9);
        for (size_t i = 0; i < plot.points.size(); ++i) {
            EXPECT_NEAR(plot.points[i].effect, points[name][i][4].toDouble(), 1e-9) << i;
            EXPECT_EQ(plot.points[i].beyond, points[name][i][6] == "1") << i;
        }
        frmHalfNormal.unload();
    }
}

// With panels at the top (24 pixels) and the bottom (40 pixels), where no place leaves the
// evaluation screen's values clear of the graph at 70 %: the graph covers no button and no
// value of the screen at all, the screen's window and the graph's apart or the graph smaller
// (down to 50 %); the screen goes back to its place and size when the graph closes. Before,
// case 2's line graph opened at 70 % in the lower left corner over the level table's columns.
TEST_F(CaseStudies, BothCasesGraphsCoverNoValueUnderPanelsAtTheTopAndTheBottom)
{
    for (int n : {2, 1}) {
        SCOPED_TRACE(std::string("case ") + std::to_string(n));
        PlayToTheEvaluationOnADesktop(n, program_.path(), QRect(0, 24, 1024, 704));
        casestudy::EstimateOnScreen(n);
        frm7KandSForm& k = *frm7KandS;
        const QRect before = k.window()->geometry();
        k.formVewItem[4].click();
        pf::Form& g = n == 2 ? static_cast<pf::Form&>(*frm7GlfA) : static_cast<pf::Form&>(*frm7GlfB);
        ASSERT_TRUE(g.isLoaded() && g.Visible());
        const QRect framed = graphsight::Framed(g);
        EXPECT_TRUE(pf::availableArea().contains(framed));
        EXPECT_EQ(graphsight::Covered(framed, graphsight::Buttons(k)).join(QStringLiteral(", ")), QString());
        EXPECT_EQ(graphsight::Covered(framed, graphsight::Values(k)).join(QStringLiteral(", ")), QString());
        const double scale = g.window()->width() / double(pf::toPixelsX(n == 2 ? frm7GlfAForm::kDesignWidth
                                                                                 : frm7GlfBForm::kDesignWidth));
        EXPECT_GE(scale, 0.49);
        g.Unload();
        EXPECT_EQ(k.window()->geometry(), before);
    }
    pf::setAvailableAreaOverride(QRect());
    pf::setFrameHeightOverride(0);
    pf::setScreenSizeOverride(0, 0);
}
