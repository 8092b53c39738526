// The half-normal plot of effects against R (tools/sn_dynamic_reference.R: tapply, qnorm,
// median, qt): the two case studies and a 2^4 study with known effects as functions of
// records; the ANOVA screen's item on the welding-strength case (the run means of its sheet)
// and the SN window's button (its η); the refusal of rows of more than two levels; the
// picture copied, saved and printed. And the SN window's interaction plots of the case.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <map>

#include "anova/HalfNormal.h"
#include "anova/frm6BS.h"
#include "anova/frmHalfNormal.h"
#include "datasheet/AnovaPlan.h"
#include "datasheet/PlanState.h"
#include "snratio/SnStudy.h"
#include "snratio/frmSnInteraction.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "snratiotest.h"

using namespace snratiotest;

namespace {

struct Expected {
    std::vector<halfnormal::Column> columns;
    std::array<double, 16> y{};
    double s0 = 0, pse = 0, me = 0;
    std::vector<halfnormal::Point> points;
};

std::map<QString, Expected> Reference()
{
    std::map<QString, Expected> out;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_dynamic_reference.txt")))) {
        if (t[0] == "hny") {
            for (size_t i = 0; i < 16; ++i) out[t[1]].y[i] = t[2 + int(i)].toDouble();
        } else if (t[0] == "hncol") {
            halfnormal::Column c{t[3], {}};
            for (size_t i = 0; i < 16; ++i) c.levels[i] = t[4 + int(i)].toInt();
            out[t[1]].columns.push_back(c);
        } else if (t[0] == "hn") {
            out[t[1]].s0 = t[3].toDouble();
            out[t[1]].pse = t[4].toDouble();
            out[t[1]].me = t[5].toDouble();
        } else if (t[0] == "hnpoint") {
            out[t[1]].points.push_back({t[3], t[4].toDouble(), t[5].toDouble(), t[6] == "1"});
        }
    }
    return out;
}

void ExpectPlot(const halfnormal::Plot& plot, const Expected& e)
{
    ASSERT_EQ(plot.points.size(), e.points.size());
    ASSERT_TRUE(plot.lenth);
    EXPECT_NEAR(plot.lenth->s0, e.s0, 1e-10);
    EXPECT_NEAR(plot.lenth->pse, e.pse, 1e-10);
    EXPECT_NEAR(plot.lenth->me, e.me, 1e-9);
    for (size_t i = 0; i < e.points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        EXPECT_NEAR(plot.points[i].effect, e.points[i].effect, 1e-10);
        EXPECT_NEAR(plot.points[i].quantile, e.points[i].quantile, 1e-10);
        EXPECT_EQ(plot.points[i].beyond, e.points[i].beyond);
        // The label where the effect stands alone (a tie may sort either way by rounding).
        const bool alone = (i == 0 || e.points[i - 1].effect < e.points[i].effect - 1e-9) &&
                           (i + 1 == e.points.size() || e.points[i + 1].effect > e.points[i].effect + 1e-9);
        if (alone) {
            EXPECT_EQ(plot.points[i].label, e.points[i].label);
        }
    }
}

} // namespace

TEST(HalfNormal, EffectsQuantilesAndLenthsMarginAgreeWithR)
{
    const std::map<QString, Expected> ref = Reference();
    ASSERT_EQ(ref.size(), 4u);
    for (const auto& [name, e] : ref) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(e.columns.size(), 15u);
        const halfnormal::PlotOrRefusal p = halfnormal::PlotOf(e.columns, e.y);
        ASSERT_TRUE(p.plot) << p.refusal.toStdString();
        ExpectPlot(*p.plot, e);
    }
    // The known effects stand out, and the noise does not.
    const halfnormal::Plot known = *halfnormal::PlotOf(ref.at("known").columns, ref.at("known").y).plot;
    QStringList beyond;
    for (const halfnormal::Point& p : known.points)
        if (p.beyond) beyond << p.label;
    EXPECT_EQ(beyond.join(' '), "C AB B A");
}

TEST(HalfNormal, MediansLenthAndTheRefusalOfOtherLevels)
{
    EXPECT_DOUBLE_EQ(halfnormal::Median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(halfnormal::Median({4, 1, 3, 2}), 2.5);
    EXPECT_NEAR(halfnormal::Quantile(1, 1), 0.6744897501960817, 1e-14);  // qnorm(0.75)
    // More than half the effects 0: PSE has nothing to rest on, no margin is drawn.
    EXPECT_FALSE(halfnormal::LenthOf({0, 0, 0, 1, 2}));
    // A column of three levels (a 3-level factor's row) refuses the plot.
    std::vector<halfnormal::Column> columns(15);
    for (size_t c = 0; c < 15; ++c)
        for (size_t run = 0; run < 16; ++run) columns[c].levels[run] = 1 + int((run >> (c % 4)) & 1);
    EXPECT_TRUE(halfnormal::PlotOf(columns, {}).plot);
    columns[4].levels[7] = 3;
    const halfnormal::PlotOrRefusal p = halfnormal::PlotOf(columns, {});
    EXPECT_FALSE(p.plot);
    EXPECT_EQ(p.refusal, "効果の半正規プロットは、２水準の列だけの計画で描けます。");
    // Runs' responses from their cells: measured (fixed and varying counts), two-class, classes.
    using halfnormal::Cell;
    const Cell none;
    struct Case {
        int kind, repetitions;
        bool varying;
        std::vector<std::vector<Cell>> blocks;
        std::optional<double> value;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {1, 2, false, {{1, 3, none}, {5, 7, none}}, 4, {}},
        {1, 3, true, {{1, 3, none, 2}, {5, none, none, 1}}, 3, {}},
        {2, 0, false, {{3, 10}, {1, 10}}, 0.2, {}},
        {3, 0, false, {{6, 3, 1, 10}}, 1.5, {}},
        // An empty or text cell among those read is refused by its place in the run.
        {1, 2, false, {{1, 3, none}, {5, none, none}}, std::nullopt,
         "実験ＮＯ6 の 4 番目のデータが空欄か数値でないため、効果の半正規プロットを描けません。"},
        {3, 0, false, {{6, 3, none, 10}}, std::nullopt,
         "実験ＮＯ6 の 3 番目のデータが空欄か数値でないため、効果の半正規プロットを描けません。"},
        {1, 2, true, {{1, 3, 0}}, std::nullopt, "サンプリング数の入力が必要です（１以上）"},
        {2, 0, false, {{0, 0}}, std::nullopt, "実験ＮＯ6 にデータがないため、効果の半正規プロットを描けません。"},
    };
    for (const Case& c : cases) {
        const halfnormal::ResponseOrRefusal r = halfnormal::RunResponse(c.kind, c.repetitions, c.varying, c.blocks, 6);
        EXPECT_EQ(r.value, c.value) << c.refusal.toStdString();
        EXPECT_EQ(r.refusal, c.refusal);
    }
    EXPECT_EQ(halfnormal::CellOf(QStringLiteral(" 12.5 ")), Cell(12.5));
    for (const char* t : {"", "12abc", "１２", "abc", "1e999"}) EXPECT_FALSE(halfnormal::CellOf(QString::fromUtf8(t))) << t;
}

TEST(HalfNormal, TheAnovaScreensItemPlotsTheRunMeansOfTheCase)
{
    PlanCase2();
    frm5DBfForm& d = *frm5DBf;
    pf::DialogScript::answer(pf::vbNo);
    d.Command1_Click();
    ASSERT_TRUE(frm6BS->Visible());
    pf::MenuItem* item = nullptr;
    for (pf::MenuItem* m : frm6BS->formVew.children())
        if (m->Caption() == "効果の半正規プロット(&H)") item = m;
    ASSERT_TRUE(item);
    EXPECT_EQ(frm6BS->formVew.children().back()->Caption(), "閉じる(&S)");
    item->click();
    ASSERT_TRUE(frmHalfNormal.loaded() && frmHalfNormal->Visible());
    ASSERT_TRUE(frmHalfNormal->Plot());
    ExpectPlot(*frmHalfNormal->Plot(), Reference().at("case2"));
    EXPECT_EQ(frmHalfNormal->Response(), "平均");
    // The points are drawn, those beyond the margin filled.
    EXPECT_GT(testsupport::countColour(frmHalfNormal->picPlot.picture(), qRgb(0, 0, 192), 30).near, 100);
    EXPECT_GT(testsupport::countColour(frmHalfNormal->picPlot.picture(), qRgb(192, 0, 0), 30).near, 50);
    pf::DialogScript::clear();
    // A cell emptied on the sheet since is no 0: the plot is refused by the cell's place.
    frmHalfNormal.unload();
    d.Fgrid.setTextMatrix(4, 2, QString());
    item->click();
    EXPECT_FALSE(frmHalfNormal.loaded());
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "実験ＮＯ3 の 2 番目のデータが空欄か数値でないため、効果の半正規プロットを描けません。");
    pf::DialogScript::clear();
}

TEST(HalfNormal, TheSnWindowsButtonPlotsEtaAndThePictureIsCopiedSavedAndPrinted)
{
    PlanCase2();
    frmSnRatioForm& w = OpenWindow();
    EXPECT_FALSE(w.cmdHalfNormal.Enabled());
    w.Option1[1].setValue(true);
    ASSERT_TRUE(w.cmdHalfNormal.Enabled());
    Press(w.cmdHalfNormal);
    ASSERT_TRUE(frmHalfNormal.loaded() && frmHalfNormal->Plot()) << (pf::DialogScript::prompts().empty() ? std::string() : pf::DialogScript::prompts().back().toStdString());
    ExpectPlot(*frmHalfNormal->Plot(), Reference().at("case2eta"));
    EXPECT_EQ(frmHalfNormal->Response(), "ＳＮ比 η(db)");

    frmHalfNormalForm& h = *frmHalfNormal;
    const pf::MenuItem& file = *h.menus().front();
    ASSERT_EQ(file.children().size(), 3u);
    EXPECT_EQ(file.children()[0]->Caption(), "画像をコピー(&C)");
    EXPECT_EQ(file.children()[1]->Caption(), "画像として保存(&I)");
    EXPECT_EQ(file.children()[2]->Caption(), "印刷(&P)");
    QGuiApplication::clipboard()->clear();
    file.children()[0]->click();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    QTemporaryDir dir;
    const QString png = dir.filePath("plot.png");
    pf::FileDialogScript::answer(png);
    file.children()[1]->click();
    EXPECT_FALSE(QImage(png).isNull());

    pf::PrinterTest::nullOutput();
    pf::PrinterTest::realPrinterMargins();
    pf::PrinterTarget& printer = pf::Printer();
    printer.startRecording();
    basPrterDiaLog::PrintByCode(halfnormalview::kPrintCode);
    const QRectF area = printer.PrintableArea();
    int labels = 0;
    for (const pf::PrintOp& op : printer.ops()) {
        EXPECT_EQ(op.page, 1);
        if (op.kind == pf::PrintOp::Text && op.text == "AC") ++labels;
        if (op.kind != pf::PrintOp::Text && op.kind != pf::PrintOp::Line && op.kind != pf::PrintOp::BoxFill) continue;
        EXPECT_LE(std::max(op.tx, op.tx2) + op.ox, area.right() + 1) << op.text.toStdString();
        EXPECT_LE(std::max(op.ty, op.ty2) + op.oy, area.bottom() + 1) << op.text.toStdString();
    }
    EXPECT_EQ(labels, 1);
    pf::PrinterTest::reset();
    pf::DialogScript::clear();
}

TEST(SnInteractionWindow, TheCasesInteractionsArePlottedCopiedSavedAndPrinted)
{
    PlanCase2();
    frmSnRatioForm& w = OpenWindow();
    EXPECT_EQ(w.cmdInteraction.Caption(), "交互作用図");
    EXPECT_FALSE(w.cmdInteraction.Enabled());
    w.Option1[1].setValue(true);
    ASSERT_TRUE(w.cmdInteraction.Enabled());
    Press(w.cmdInteraction);
    ASSERT_TRUE(frmSnInteraction.loaded() && frmSnInteraction->Visible());
    frmSnInteractionForm& ia = *frmSnInteraction;
    ASSERT_EQ(ia.EtaPlots().size(), 2u);
    ASSERT_EQ(ia.MeanPlots().size(), 2u);
    EXPECT_EQ(ia.EtaPlots()[0].first + ia.EtaPlots()[0].second, "AH");
    EXPECT_EQ(ia.EtaPlots()[1].first + ia.EtaPlots()[1].second, "AC");
    // The points against R's η of the case (4 decimals), averaged over the runs of each pair
    // of levels of the standard array's columns 1 (A), 2 (H) and 8 (C): column j's level is
    // 1 + the parity of the run's bits under j's four bits reversed (tools/anova_cases.R).
    const Case2 ref = Case2Reference();
    const auto level = [](int run, int column) {
        int mask = 0;
        for (int bit = 0; bit < 4; ++bit)
            if (column & (1 << bit)) mask |= 8 >> bit;
        return 1 + (__builtin_popcount(unsigned(run & mask)) % 2);
    };
    const int columnOf[2][2] = {{1, 2}, {1, 8}};
    for (size_t k = 0; k < 2; ++k)
        for (int a = 1; a <= 2; ++a)
            for (int b = 1; b <= 2; ++b) {
                double sum = 0;
                int n = 0;
                for (int run = 0; run < 16; ++run)
                    if (level(run, columnOf[k][0]) == a && level(run, columnOf[k][1]) == b) {
                        sum += ref.eta[size_t(run)].toDouble();
                        ++n;
                    }
                ASSERT_TRUE(ia.EtaPlots()[k].means[size_t(b - 1)][size_t(a - 1)]);
                EXPECT_NEAR(*ia.EtaPlots()[k].means[size_t(b - 1)][size_t(a - 1)], sum / n, 1e-4);
            }
    EXPECT_GT(testsupport::countColour(ia.picPlots.picture(), qRgb(192, 0, 0), 30).near, 50);
    // Two rows fill the box: no scroll bar.
    EXPECT_FALSE(ia.vsbPlots.Visible());

    const pf::MenuItem& file = *ia.menus().front();
    ASSERT_EQ(file.children().size(), 3u);
    QTemporaryDir dir;
    const QString svg = dir.filePath("interaction.svg");
    pf::FileDialogScript::answer(svg);
    file.children()[1]->click();
    EXPECT_TRUE(Bytes(svg).contains("<svg"));
    EXPECT_TRUE(QString::fromUtf8(Bytes(svg)).contains("交互作用図 A×C"));

    pf::PrinterTest::nullOutput();
    pf::PrinterTarget& printer = pf::Printer();
    printer.startRecording();
    basPrterDiaLog::PrintByCode(interactionview::kPrintCode);
    int titles = 0;
    for (const pf::PrintOp& op : printer.ops())
        if (op.kind == pf::PrintOp::Text && op.text.startsWith("交互作用図 ")) ++titles;
    EXPECT_EQ(titles, 4);
    pf::PrinterTest::reset();
    pf::DialogScript::clear();

    // The SN study made of the window: the plots of the study before close with it.
    Press(w.cmdHalfNormal);
    ASSERT_TRUE(frmHalfNormal.loaded());
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbNo);
    Press(w.cmdSnStudy);
    EXPECT_FALSE(frmSnRatio.loaded());
    EXPECT_FALSE(frmSnInteraction.loaded());
    EXPECT_FALSE(frmHalfNormal.loaded());
    pf::DialogScript::clear();
}

// The |効果| axis labels its marks with the decimals of their step: a step of 2.5 reads
// "2.5", "7.5", "12.5", one of 0.25 "0.25", "0.75" (never "3", "8", "13"); Lenth's margin
// shows a decimal more (at least three).
TEST(HalfNormal, TheAxisLabelsShowTheirStepsDecimals)
{
    struct Case {
        double largest;
        QStringList labels;
    };
    // 1.1 × the largest effect over five marks: a step of 2.5 up to 12.5, of 0.25 up to 1.25.
    const Case cases[] = {
        {10.0, {"0.0", "2.5", "5.0", "7.5", "10.0", "12.5"}},
        {1.0, {"0.00", "0.25", "0.50", "0.75", "1.00", "1.25"}},
        {40.0, {"0", "10", "20", "30", "40", "50"}},
        {0.001, {"0.00000", "0.00025", "0.00050", "0.00075", "0.00100", "0.00125"}},
    };
    for (const Case& c : cases) {
        std::vector<halfnormal::Point> points;
        for (int i = 1; i <= 7; ++i) points.push_back({QStringLiteral("c%1").arg(i), c.largest * i / 7, 0, false});
        halfnormal::Plot plot = halfnormal::PlotOfEffects(points);
        // Lenth's margin (beyond the largest effect here, so the axis runs further) with a
        // decimal more than its axis, at least three: never "0.003" for 0.0032.
        ASSERT_TRUE(plot.lenth);
        pf::RecordingTarget page;
        page.startRecording();
        halfnormal::Draw(page, QRectF(0, 0, 9000, 6000), plot, QStringLiteral("平均"));
        const pf::PrintOp* me = nullptr;
        for (const pf::PrintOp& op : page.ops())
            if (op.kind == pf::PrintOp::Text && op.text.startsWith(QLatin1String("ME = "))) me = &op;
        ASSERT_TRUE(me);
        const QString digits = me->text.mid(5);
        EXPECT_GE(digits.size() - digits.indexOf(QLatin1Char('.')) - 1, 3) << me->text.toStdString();
        EXPECT_NEAR(digits.toDouble(), plot.lenth->me, plot.lenth->me * 0.05) << me->text.toStdString();
        plot.lenth.reset();  // only the marks of the effects
        page.clearOps();
        page.startRecording();
        halfnormal::Draw(page, QRectF(0, 0, 9000, 6000), plot, QStringLiteral("平均"));
        QStringList drawn;
        for (const pf::PrintOp& op : page.ops())
            if (op.kind == pf::PrintOp::Text) drawn << op.text;
        for (const QString& label : c.labels) EXPECT_TRUE(drawn.contains(label)) << label.toStdString() << " of " << c.largest;
        for (const char* wrong : {"3", "8", "13"}) EXPECT_FALSE(drawn.contains(QString::fromLatin1(wrong))) << wrong;
    }
}

// The interactions the plot offers are those of the array as confirmed (the plan state),
// not of what the array screen's symbol boxes hold since: boxes emptied after the
// confirmation change nothing.
TEST(SnInteractionWindow, TheInteractionsComeFromThePlanNotTheArrayScreensBoxes)
{
    PlanCase2();
    frmSnRatioForm& w = OpenWindow();
    const std::vector<snratio::Factor> factors = snstudy::FactorsInForce();
    const std::vector<snratio::InteractionPair> before = interactionview::InteractionsInForce(factors);
    ASSERT_EQ(before.size(), 2u);
    for (int c = 0; c < 15; ++c) frm3Ck->Text1[c].setText(QString());
    EXPECT_EQ(interactionview::InteractionsInForce(factors), before);
    w.Hide();
    pf::DialogScript::clear();
}

// Once "分散分析表へ" has built the table, the analysis takes the plan from the plan state:
// the array's symbols, the linear graph's names and boxes, the conditions' outer option and
// the graph choice read the same whatever the planning screens show since, or with those
// screens closed.
TEST(HalfNormal, TheAnalysisReadsThePlanStateNotThePlanningScreens)
{
    PlanCase2();
    pf::DialogScript::answer(pf::vbNo);
    frm5DBf->Command1_Click();
    ASSERT_TRUE(frm6BS->Visible());
    pf::DialogScript::clear();
    const auto labels = [] {
        std::vector<QString> out;
        for (const halfnormal::Column& c : halfnormalview::ColumnsInForce()) out.push_back(c.label);
        return out;
    };
    const auto levels = [] {
        std::vector<std::array<int, 16>> out;
        for (const halfnormal::Column& c : halfnormalview::ColumnsInForce()) out.push_back(c.levels);
        return out;
    };
    const anova::AnovaPlan plan = frm5DBfForm::AnovaInputs().plan;
    const std::vector<QString> before = labels();
    const std::vector<std::array<int, 16>> levelsBefore = levels();
    const int16_t outer = frm6BS->Settings().OuterOption;
    const auto graphs = PlanState::Collect().graphs;
    ASSERT_EQ(before[0], QString::fromUtf8(kCase2Symbols[0]));
    ASSERT_EQ(plan.arraySymbols[0], QString::fromUtf8(kCase2Symbols[0]));
    ASSERT_EQ(outer, 1);
    ASSERT_TRUE(graphs[0].toBool());
    const auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const anova::AnovaPlan now = frm5DBfForm::AnovaInputs().plan;
        EXPECT_EQ(now.arraySymbols, plan.arraySymbols);
        EXPECT_EQ(now.factorNames, plan.factorNames);
        EXPECT_EQ(now.graphBoxes, plan.graphBoxes);
        EXPECT_EQ(now.outerFactorAbsentOption, plan.outerFactorAbsentOption);
        EXPECT_EQ(labels(), before);
        EXPECT_EQ(levels(), levelsBefore);
        EXPECT_EQ(frm6BS->Settings().OuterOption, outer);
    };
    // The screens changed, nothing confirmed.
    GraphForm& g = *frm2Stz2L;
    for (int c = 0; c < 15; ++c) {
        frm3Ck->Text1[c].setText(QStringLiteral("Z"));
        g.Text1[c].setText(QStringLiteral("Z"));
        if (c + 1 < g.Fgrid.Rows()) g.Fgrid.setTextMatrix(c + 1, 2, QStringLiteral("名"));
    }
    frm4RYN->Option2[0].setValue(true);
    frm1SseLect->Option1[2].setValue(true);
    same("screens changed");
    // The screens closed.
    frm1SseLect->Option1[0].setValue(true);
    frm3Ck.unload();
    frm1SseLect.unload();
    same("screens closed");
    // A plan saved now holds the graph choice confirmed.
    const auto saved = PlanState::Collect().graphs;
    for (size_t k = 0; k < graphs.size(); ++k) EXPECT_EQ(saved[k].toBool(), graphs[k].toBool()) << k;
}
