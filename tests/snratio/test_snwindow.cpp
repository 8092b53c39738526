// The window "ＳＮ比と感度" on the data screen and the SN study it makes, driven through the
// screens: the welding-strength case study (two samples a run, no outer factor) planned on
// the planning screens and its data typed; its SN ratios of the larger-the-better
// characteristic against R (tools/sn_reference.R), the ANOVA of the SN study against R's
// aov of the same η, the save questions, and the study's files byte for byte.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "anova/AnovaRows.h"
#include "anova/anovacase.h"
#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "snratio/SnRatio.h"
#include "snratio/frmSnRatio.h"
#include "snratio/snstudymake.h"
#include "snratiotest.h"

using namespace snratiotest;

TEST(SnWindow, TheDataScreenOffersItForPlainDataAndRefusesOtherKinds)
{
    PlanCase2();
    frm5DBfForm& d = *frm5DBf;
    EXPECT_EQ(d.menuAnalysis.Caption(), "解析(&A)");
    ASSERT_EQ(d.menuAnalysis.children().size(), 1u);
    EXPECT_EQ(d.menuAnalysis.children()[0]->Caption(), "ＳＮ比と感度(&N)");
    EXPECT_TRUE(d.menuSnRatio.Enabled());
    // Reached for an analysis alone, the sheet holds no study until a plan is called up.
    frm0StartForm::KeikakuOpenOnly(d, 0);
    EXPECT_FALSE(d.menuSnRatio.Enabled());
    frm0StartForm::KeikakuOpenOnly(d, -1);
    EXPECT_TRUE(d.menuSnRatio.Enabled());
    // A percentage is no datum an SN ratio is taken of.
    mdlDeclare::IsPercentData = 1;
    d.menuSnRatio.click();
    EXPECT_FALSE(frmSnRatio.loaded());
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u) << pf::DialogScript::prompts()[0].toStdString();
    EXPECT_EQ(pf::DialogScript::prompts()[0], "ＳＮ比は、百分率でない単純計量値と単純計数値のデータで求められます。");
    mdlDeclare::IsPercentData = 0;
    pf::DialogScript::clear();
    OpenWindow();
    ASSERT_TRUE(frmSnRatio.loaded() && frmSnRatio->Visible());
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    // Once the data screen has gone, the window reads nothing and closes.
    d.Hide();
    frmSnRatio->Option1[0].setValue(true);
    EXPECT_FALSE(frmSnRatio.loaded());
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
}

TEST(SnWindow, TheCaseStudysRatiosAgreeWithRAndARunWithoutARatioIsNamed)
{
    PlanCase2();
    frmSnRatioForm& w = OpenWindow();
    EXPECT_EQ(w.Caption(), "ＳＮ比と感度");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.Option1[i].Value());
    EXPECT_FALSE(w.cmdSnStudy.Enabled());
    const Case2 ref = Case2Reference();

    w.Option1[1].setValue(true);  // 望大特性
    ASSERT_TRUE(w.Values());
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    ASSERT_EQ(w.flxRuns.Rows(), 17);
    EXPECT_EQ(w.flxRuns.TextMatrix(0, 3), "標準偏差");
    EXPECT_EQ(w.flxRuns.TextMatrix(0, 4), "ＳＮ比 η(db)");
    EXPECT_EQ(w.flxRuns.Cols(), 5);
    for (int run = 1; run <= 16; ++run) {
        EXPECT_EQ(w.flxRuns.TextMatrix(run, 1), "2");
        EXPECT_EQ(w.flxRuns.TextMatrix(run, 4), QString::number(ref.eta[size_t(run - 1)].toDouble(), 'f', 2))
            << "run " << run;
    }
    // The factors of the case, each with its two level means, width and rank: η alone at
    // first, under two heading rows.
    QStringList symbols;
    for (int r = 2; r < w.flxEffects.Rows(); ++r) symbols << w.flxEffects.TextMatrix(r, 0);
    EXPECT_EQ(symbols.join(' '), "A H B F I D C G");
    EXPECT_EQ(w.flxEffects.FixedRows(), 2);
    EXPECT_EQ(w.flxEffects.TextMatrix(0, 1), "ＳＮ比 η");
    EXPECT_EQ(w.flxEffects.TextMatrix(1, 3), "効果の幅");
    EXPECT_EQ(w.flxEffects.Cols(), 5);
    EXPECT_TRUE(w.cmdSnStudy.Enabled());
    EXPECT_FALSE(w.cmdSensStudy.Enabled());
    // The graph is drawn, with the grand mean across it.
    const QImage& pic = w.picGraph.picture();
    EXPECT_GT(testsupport::countColour(pic, qRgb(0, 0, 192), 30).near, 50);
    EXPECT_GT(testsupport::countColour(pic, qRgb(192, 0, 0), 30).near, 100);
    // The response table takes the height down to the graph: its nine rows shown whole,
    // and no band of the window left empty below the buttons.
    double rowsHeight = 0;
    for (int r = 0; r < w.flxEffects.Rows(); ++r) rowsHeight += w.flxEffects.RowHeight(r);
    EXPECT_LE(rowsHeight, w.flxEffects.Height());
    EXPECT_LT(w.ScaleHeight() - (w.cmdClose.Top() + w.cmdClose.Height()), 450);

    w.Option1[2].setValue(true);  // 望目特性
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "実験ＮＯ12 はデータのばらつきが 0 のため、望目特性のＳＮ比を求められません。");
    pf::DialogScript::clear();
    SpreadRun12();
    w.Option1[3].setValue(true);
    w.Option1[2].setValue(true);
    ASSERT_TRUE(w.Values());
    EXPECT_EQ(w.flxRuns.TextMatrix(0, 5), "感度 S(db)");
    EXPECT_TRUE(w.cmdSensStudy.Enabled());
    EXPECT_TRUE(w.chkResponse[2].Enabled());
    EXPECT_FALSE(w.chkResponse[3].Enabled());  // β: the dynamic characteristics only
    w.chkResponse[2].setValue(1);
    EXPECT_EQ(w.flxEffects.TextMatrix(0, 5), "感度 S");

    // A value of 0 or below refuses the larger-the-better ratio by its run; the tables empty.
    frm5DBf->Fgrid.setTextMatrix(4, 2, QStringLiteral("-1"));
    w.Option1[1].setValue(true);
    EXPECT_FALSE(w.Values());
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "実験ＮＯ3 に 0 以下の値「-1」があるため、望大特性のＳＮ比を求められません。");
    EXPECT_EQ(w.flxRuns.TextMatrix(1, 0), "");
    EXPECT_FALSE(w.cmdSnStudy.Enabled());
    EXPECT_FALSE(w.cmdCopy.Enabled());

    // An empty or text cell is no observation: every characteristic refuses its run, where
    // the cell entered the ratio as 0.
    for (const char* text : {"", "abc", "４５"}) {
        frm5DBf->Fgrid.setTextMatrix(4, 2, QString::fromUtf8(text));
        for (int i : {0, 3}) {
            pf::DialogScript::clear();
            w.Option1[i].setValue(true);
            EXPECT_FALSE(w.Values()) << text;
            ASSERT_EQ(pf::DialogScript::prompts().size(), 1u) << text;
            EXPECT_EQ(pf::DialogScript::prompts()[0], "実験ＮＯ3 の 2 番目のデータが空欄か数値でないため、ＳＮ比を求められません。");
        }
    }
}

TEST(SnWindow, CopyAndPrintGiveTheTablesAndTheGraph)
{
    PlanCase2();
    SpreadRun12();
    frmSnRatioForm& w = OpenWindow();
    w.Option1[2].setValue(true);
    ASSERT_TRUE(w.Values());
    w.cmdCopy.Click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains("実験ＮＯ\tｎ\t平均\t標準偏差\tＳＮ比 η(db)\t感度 S(db)\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("要因効果表")) << text.toStdString();
    EXPECT_TRUE(text.contains("\tＳＮ比 η\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nA\t")) << text.toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());

    pf::PrinterTest::nullOutput();
    pf::PrinterTest::realPrinterMargins();
    pf::PrinterTarget& printer = pf::Printer();
    printer.startRecording();
    basPrterDiaLog::PrintByCode(9);
    const QRectF area = printer.PrintableArea();
    int texts = 0;
    for (const pf::PrintOp& op : printer.ops()) {
        EXPECT_EQ(op.page, 1);
        if (op.kind != pf::PrintOp::Text && op.kind != pf::PrintOp::Line && op.kind != pf::PrintOp::BoxFill) continue;
        if (op.kind == pf::PrintOp::Text) ++texts;
        EXPECT_GE(op.tx + op.ox, area.left() - 1);
        EXPECT_LE(std::max(op.tx, op.tx2) + op.ox, area.right() + 1) << op.text.toStdString();
        EXPECT_LE(std::max(op.ty, op.ty2) + op.oy, area.bottom() + 1) << op.text.toStdString();
    }
    EXPECT_GT(texts, 16 * 5);
    pf::PrinterTest::reset();
}

TEST(SnStudy, TheStudyOfEtaIsAnalysedAsAPlainStudyAndTheStudysFilesStayAsTheyWere)
{
    QTemporaryDir dir;
    PlanCase2();
    const QString plan = dir.filePath(QStringLiteral("plan.txt")), data = dir.filePath(QStringLiteral("data.txt"));
    SaveStudy(plan, data);
    const QByteArray planBytes = Bytes(plan), dataBytes = Bytes(data);

    frmSnRatioForm& w = OpenWindow();
    w.Option1[1].setValue(true);
    Press(w.cmdSnStudy);
    // Plan and data saved: nothing is asked.
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_FALSE(frmSnRatio.loaded());
    frm5DBfForm& d = *frm5DBf;
    ASSERT_TRUE(d.Visible());
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度（ＳＮ比　望大特性）");
    EXPECT_EQ(d.LabelJmei.Caption(), mdlDeclare::StudyTitle);
    EXPECT_TRUE(d.PlanFileName().isEmpty());
    EXPECT_TRUE(frm4RYN->optTanRyou.Value());
    EXPECT_TRUE(frm4RYN->Option2[1].Value());
    EXPECT_EQ(frm4RYN->Text4.Text(), "1");
    EXPECT_TRUE(frm4RYN->Option5[0].Value());
    EXPECT_EQ(mdlDeclare::CompareOldLevels, -1);
    ASSERT_EQ(d.Layout().repetitionCount, 1);
    const Case2 ref = Case2Reference();
    for (int run = 1; run <= 16; ++run) EXPECT_EQ(d.Fgrid.TextMatrix(run + 1, 1), ref.eta[size_t(run - 1)]);
    EXPECT_GT(d.DataChangeCount(), 0);

    // Its ANOVA is R's aov of the same η (its data not saved yet).
    pf::DialogScript::answer(pf::vbNo);
    d.Command1_Click();
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(a.Visible()) << pf::DialogScript::prompts().front().toStdString();
    for (const auto& [symbol, dfss] : ref.ss) {
        if (symbol == "e" || symbol == "T") continue;
        SCOPED_TRACE(symbol.toStdString());
        const int row = anovatest::rowOf(a.flxGrid, symbol);
        ASSERT_GT(row, 0);
        EXPECT_EQ(a.flxGrid.TextMatrix(row, 2), QString::number(dfss.first));
        EXPECT_NEAR(anova::VariationOf(a.flxGrid, row), dfss.second, 1e-9 * (1 + std::fabs(dfss.second)));
    }
    EXPECT_EQ(Bytes(plan), planBytes);
    EXPECT_EQ(Bytes(data), dataBytes);

    // Saved and read back with the ordinary files, it is the same SN study.
    a.cmdBack.Click();
    pf::DialogScript::clear();
    ASSERT_TRUE(d.Visible());
    const QString snPlan = dir.filePath(QStringLiteral("snplan.txt")), snData = dir.filePath(QStringLiteral("sndata.txt"));
    SaveStudy(snPlan, snData);
    EXPECT_EQ(Bytes(plan), planBytes);
    EXPECT_EQ(Bytes(data), dataBytes);
    d.setPlanFileName(plan);
    ASSERT_TRUE(d.ReadPlanFile());
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度");
    EXPECT_EQ(mdlDeclare::CompareOldLevels, -1);
    // 呼出 of the SN study's plan and a read of its data: the same study, the same ANOVA.
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(snPlan);
    d.cmdYobidashi_Click();
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度（ＳＮ比　望大特性）");
    EXPECT_EQ(d.LabelJmei.Caption(), mdlDeclare::StudyTitle);
    EXPECT_EQ(snratio::KindOfTitle(mdlDeclare::StudyTitle), (snratio::StudyKind{false, snratio::Characteristic::Larger}));
    pf::FileDialogScript::answer(snData);
    d.FileItems_Click(1);
    for (int run = 1; run <= 16; ++run) EXPECT_EQ(d.Fgrid.TextMatrix(run + 1, 1), ref.eta[size_t(run - 1)]);
    pf::DialogScript::clear();
    d.Command1_Click();
    ASSERT_TRUE(frm6BS->Visible()) << pf::DialogScript::prompts().size();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    for (const auto& [symbol, dfss] : ref.ss) {
        if (symbol == "e" || symbol == "T") continue;
        const int row = anovatest::rowOf(frm6BS->flxGrid, symbol);
        ASSERT_GT(row, 0) << symbol.toStdString();
        EXPECT_NEAR(anova::VariationOf(frm6BS->flxGrid, row), dfss.second, 1e-9 * (1 + std::fabs(dfss.second))) << symbol.toStdString();
    }
    EXPECT_EQ(Bytes(plan), planBytes);
    EXPECT_EQ(Bytes(data), dataBytes);
}

TEST(SnStudy, ItAsksToSaveAnUnsavedPlanAndDataFirstAndACancelChangesNothing)
{
    QTemporaryDir dir;
    PlanCase2();
    SpreadRun12();
    frmSnRatioForm& w = OpenWindow();
    w.Option1[2].setValue(true);
    pf::DialogScript::answer(pf::vbCancel);
    Press(w.cmdSensStudy);
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], snstudy::SavePlanQuestion());
    EXPECT_EQ(pf::DialogScript::records()[0].title, "計画の保存");
    EXPECT_TRUE(frmSnRatio.loaded());
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度");
    EXPECT_EQ(frm5DBf->Layout().repetitionCount, 2);

    // Yes saves the plan through its dialog; the data typed are asked for next (No).
    pf::DialogScript::clear();
    const QString plan = dir.filePath(QStringLiteral("plan.txt"));
    pf::DialogScript::answer(pf::vbYes);
    pf::FileDialogScript::answer(plan);
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbNo);
    Press(w.cmdSensStudy);
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_GE(prompts.size(), 3u);
    EXPECT_EQ(prompts[0], snstudy::SavePlanQuestion());
    EXPECT_EQ(prompts[1], "計画を保存しました");
    EXPECT_EQ(prompts[2], "データをセーブしますか？");
    EXPECT_TRUE(QFile::exists(plan));
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度（感度）");
    EXPECT_EQ(frm5DBf->Layout().repetitionCount, 1);
}

TEST(SnStudy, AStudyWithAnOuterFactorGivesAStudyWithoutOne)
{
    PlanCase2(3);
    ASSERT_EQ(mdlDeclare::OuterFactorDf, 2);
    frmSnRatioForm& w = OpenWindow();
    w.Option1[0].setValue(true);  // 望小特性, over the six values of a run
    ASSERT_TRUE(w.Values());
    EXPECT_EQ(w.flxRuns.TextMatrix(1, 1), "6");
    const QString first = snratio::SheetValue(w.Values()->ratios.runs[0].eta);
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbNo);
    Press(w.cmdSnStudy);
    frm5DBfForm& d = *frm5DBf;
    ASSERT_TRUE(d.Visible());
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度（ＳＮ比　望小特性）");
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 0);
    EXPECT_FALSE(d.Layout().outer);
    EXPECT_EQ(d.Fgrid.TextMatrix(2, 1), first);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    d.Command1_Click();
    ASSERT_TRUE(frm6BS->Visible()) << pf::DialogScript::prompts().back().toStdString();
    EXPECT_EQ(anovatest::rowOf(frm6BS->flxGrid, QStringLiteral("R")), 0);
    EXPECT_GT(anovatest::rowOf(frm6BS->flxGrid, QStringLiteral("G")), 0);
}

TEST(SnWindow, TheReportMenuCopiesAndSavesTheTablesAsShown)
{
    PlanCase2();
    frmSnRatioForm& w = OpenWindow();
    ASSERT_EQ(w.menus().size(), 1u);
    const pf::MenuItem& file = *w.menus().front();
    EXPECT_EQ(file.Caption(), "ファイル(&F)");
    ASSERT_EQ(file.children().size(), 4u);
    EXPECT_EQ(file.children()[0]->Caption(), "表をコピー(&C)");
    EXPECT_EQ(file.children()[0]->Shortcut(), "Ctrl+C");
    EXPECT_EQ(file.children()[1]->Caption(), "CSVで保存(&V)");
    EXPECT_EQ(file.children()[2]->Caption(), "ブック（.xlsx）で保存(&B)");
    EXPECT_EQ(file.children()[3]->Caption(), "報告書として保存(&R)");

    w.Option1[1].setValue(true);
    ASSERT_TRUE(w.Values());
    w.chkResponse[0].setValue(1);  // 平均 beside η
    w.chkResponse[4].setValue(1);  // and 標準偏差
    QGuiApplication::clipboard()->clear();
    w.FileMenu.children()[0]->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains("\t平均\t\t\t\tＳＮ比 η\t\t\t\t標準偏差\t\t\t\n因子\t第1水準\t第2水準\t効果の幅\t順位\t"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n") + w.flxRuns.TextMatrix(1, 0) + "\t" + w.flxRuns.TextMatrix(1, 1)));

    QTemporaryDir dir;
    const QString csv = dir.filePath("sn.csv");
    pf::FileDialogScript::answer(csv);
    w.FileMenu.children()[1]->click();
    // A file a table, each beginning with its header row.
    const QString runs = QString::fromUtf8(Bytes(dir.filePath("sn_ＳＮ比と感度.csv")));
    EXPECT_TRUE(runs.startsWith("\xEF\xBB\xBF実験ＮＯ,ｎ,平均,標準偏差,ＳＮ比 η(db)\r\n")) << runs.toStdString();
    const QString effects = QString::fromUtf8(Bytes(dir.filePath("sn_要因効果表.csv")));
    // Each column's header names its response, as R and pandas read it.
    EXPECT_TRUE(effects.startsWith("\xEF\xBB\xBF因子,平均 第1水準,平均 第2水準,平均 効果の幅,平均 順位,"
                                   "ＳＮ比 η 第1水準,ＳＮ比 η 第2水準,ＳＮ比 η 効果の幅,ＳＮ比 η 順位,"
                                   "標準偏差 第1水準,標準偏差 第2水準,標準偏差 効果の幅,標準偏差 順位\r\n"))
        << effects.toStdString();
    pf::DialogScript::clear();
}

TEST(SnWindow, ADynamicCharacteristicTakesRsLevelValuesAsItsSignal)
{
    PlanCase2(2);
    pf::MSFlexGrid& levels = frm2SujHyoki->SujFlxGrid;
    ASSERT_EQ(levels.TextMatrix(16, 0), "R");
    frmSnRatioForm& w = OpenWindow();
    EXPECT_EQ(w.Option1[4].Caption(), "動特性（ゼロ点比例）");
    EXPECT_EQ(w.Option1[5].Caption(), "動特性（基準点比例）");
    // No level values typed for R yet.
    w.Option1[4].setValue(true);
    EXPECT_FALSE(w.Values());
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "信号因子（外側因子Ｒ）の水準値が数値でないため、動特性のＳＮ比を求められません。");
    pf::DialogScript::clear();
    levels.setTextMatrix(16, 2, QStringLiteral("1"));
    levels.setTextMatrix(16, 3, QStringLiteral("3"));
    w.Option1[5].setValue(true);
    w.Option1[4].setValue(true);
    ASSERT_TRUE(w.Values());
    EXPECT_EQ(w.flxRuns.TextMatrix(0, 6), "β");
    // Run 1: its two samples at M = 1, the same plus 5 at M = 3 (the formula written again).
    const std::array<QStringList, 16> data = Case2Data();
    const double y[4] = {pf::Val(data[0][0]), pf::Val(data[0][1]), pf::Val(data[0][0]) + 5, pf::Val(data[0][1]) + 5};
    const double M[4] = {1, 1, 3, 3};
    double r = 0, L = 0, ST = 0;
    for (int i = 0; i < 4; ++i) {
        r += M[i] * M[i];
        L += M[i] * y[i];
        ST += y[i] * y[i];
    }
    const double Ve = (ST - L * L / r) / 3;
    const double eta = 10 * std::log10((L * L / r - Ve) / r / Ve);
    EXPECT_NEAR(w.Values()->ratios.runs[0].eta, eta, 1e-9);
    EXPECT_EQ(w.flxRuns.TextMatrix(1, 4), QString::number(eta, 'f', 2));
    EXPECT_EQ(w.flxRuns.TextMatrix(1, 6), QString::number(L / r, 'f', 4));
    EXPECT_TRUE(w.chkResponse[3].Enabled());
    EXPECT_TRUE(w.cmdSensStudy.Enabled());
    // One panel row fills the graph's box without a scroll bar; five keep the box's height
    // each, the four beyond the box scrolled into it.
    EXPECT_FALSE(w.vsbGraph.Visible());
    const double box = w.picGraph.Height();
    for (int i = 0; i < 5; ++i) w.chkResponse[i].setValue(1);
    EXPECT_EQ(w.picGraph.Height(), box);
    EXPECT_TRUE(w.vsbGraph.Visible());
    EXPECT_NEAR(w.vsbGraph.Max(), 4 * w.picGraph.ScaleHeightTwips(), 1);
    // On paper the five tables and panels run on over pages, each inside the printable area.
    pf::PrinterTest::nullOutput();
    pf::PrinterTest::realPrinterMargins();
    pf::PrinterTarget& printer = pf::Printer();
    printer.startRecording();
    basPrterDiaLog::PrintByCode(9);
    const QRectF area = printer.PrintableArea();
    QStringList texts;
    int lastPage = 0;
    for (const pf::PrintOp& op : printer.ops()) {
        lastPage = std::max(lastPage, op.page);
        if (op.kind == pf::PrintOp::Text) texts << op.text;
        if (op.kind != pf::PrintOp::Text && op.kind != pf::PrintOp::Line && op.kind != pf::PrintOp::BoxFill) continue;
        EXPECT_LE(std::max(op.tx, op.tx2) + op.ox, area.right() + 1) << op.text.toStdString();
        EXPECT_LE(std::max(op.ty, op.ty2) + op.oy, area.bottom() + 1) << op.text.toStdString();
    }
    EXPECT_GE(lastPage, 2);
    for (const char* name : {"平均", "ＳＮ比 η", "感度 S", "β", "標準偏差", "ＳＮ比 η(db)", "感度 S(db)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(name))) << name;
    pf::PrinterTest::reset();

    // The SN study of the dynamic characteristic.
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbNo);
    Press(w.cmdSnStudy);
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接強度（ＳＮ比　動特性ゼロ点比例）");
    EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(2, 1), snratio::SheetValue(eta));
    pf::DialogScript::clear();
}
