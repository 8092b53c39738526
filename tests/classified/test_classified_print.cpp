// The printed class sheet on the recording surface: columns per page, the pages of a wide
// sheet, the bands and their headings, the dot screen, the rules of the sample groups and
// outer-level blocks, the offsets and the title on every page; and the sheet of the data
// screen printed and previewed through its own commands.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "datasheet/basKR5DBfPrint.h"
#include "classified/classcase.h"
#include "common/testsupport.h"
#include "datasheet/bas5BfPrt.h"
#include "datasheet/frm5DBf.h"
#include "platform/printsurface.h"
#include "shell/mdlDeclare.h"

using classtest::Kind;

namespace {

struct ClassPrint : ::testing::Test {
    pf::FlexGridModel grid;
    bas5BfPrt::Sheet sheet;
    pf::RecordingTarget page;

    void SetUp() override { page.startRecording(); }

    // The class input grid of the counts given, every column `width` twips wide, a number
    // in every data cell (the class number times 10 plus the run).
    void makeSheet(int classes, int samples, int outer = 1, int width = 900)
    {
        classtest::applyStudy(Kind::MultiCount, classes, true, outer, samples);
        classtest::layOutSheet(grid);
        for (int c = 0; c < grid.Cols(); ++c) grid.setColWidth(c, width);
        for (int c = 1; c < grid.Cols() - 1; ++c)
            for (int run = 1; run <= 16; ++run) grid.setTextMatrix(run + 1, c, QString::number(c * 100 + run));
        sheet = bas5BfPrt::Sheet();
        sheet.grid = &grid;
        sheet.gridLeft = 450;
        sheet.fontSize = 12;
        sheet.title = QStringLiteral("外観不良の改善");
        sheet.outerFactorDf = outer - 1;
        for (int i = 1; i <= outer; ++i) sheet.outerCaptions << QStringLiteral("Ｒ%1").arg(i);
        for (int k = 1; k <= samples; ++k) sheet.sampleCaptions << QStringLiteral("%1回").arg(k);
        sheet.classified = true;
        sheet.classCount = classes;
        sheet.sampleCount = samples;
    }
    std::vector<pf::PrintOp> verticals() const
    {
        std::vector<pf::PrintOp> v;
        for (const auto& op : page.opsOfKind(pf::PrintOp::Line))
            if (std::abs(op.tx - op.tx2) < 1e-6) v.push_back(op);
        return v;
    }
    // The top of the vertical rule at slot `slot` of the page drawn last.
    double ruleTop(int slot) const
    {
        const auto& st = basKR5DBfPrint::state();
        for (const auto& op : verticals())
            if (std::abs(op.tx - (st.ColumnLeft[size_t(slot)] + st.SheetOffsetX)) < 1e-3) return op.ty;
        return -1;
    }
    double RT(int j) const { return basKR5DBfPrint::state().RowTop[size_t(j)]; }
};

} // namespace

TEST_F(ClassPrint, ColumnsPerPageTakeWholeSampleGroupsOrSingleColumns)
{
    // nC = 3, nS = 4, no R, 900-twip columns: the four groups end at 850.5 + 13 x 900.
    makeSheet(3, 4);
    EXPECT_EQ(basKR5DBfPrint::ColumnsPerPage(sheet), 13);
    // Six groups: the sixth would end beyond 15989.4, so column 0 and five groups.
    makeSheet(3, 6);
    EXPECT_EQ(basKR5DBfPrint::ColumnsPerPage(sheet), 16);
    // A first group wider than the page: column by column.
    makeSheet(9, 5, 1, 1800);
    EXPECT_EQ(basKR5DBfPrint::ColumnsPerPage(sheet), 8);
}

TEST_F(ClassPrint, PagesCutColumnByColumnDrawTheSampleGroupEdgesHigh)
{
    // nC = 9, 8 columns a page: pages 2..6 show 7 further columns each; the edge of a
    // sample group (grid column 9 s + 1) reaches band 1, as do slots 0 and 1.
    makeSheet(9, 5, 1, 1800);
    const bas5BfPrt::PagePlan plan = bas5BfPrt::PlanPages(sheet);
    ASSERT_EQ(plan.fit, bas5BfPrt::Fit::Pages);
    EXPECT_EQ(plan.firstCount, 8);
    ASSERT_EQ(plan.pageCount(), 7);
    EXPECT_EQ(plan.following[0], std::make_pair(8, 15));
    EXPECT_EQ(plan.following[4], std::make_pair(36, 43));
    EXPECT_EQ(plan.following[5], std::make_pair(43, 46));  // the unused last column stays off
    bas5BfPrt::DrawPage(sheet, plan, 1, page, 1.0);
    const std::map<int, int> groupSlot = {{2, 3}, {3, 5}, {4, 7}, {6, 2}, {7, 4}};
    for (int p = 2; p <= 7; ++p) {
        SCOPED_TRACE(p);
        page.clearOps();
        bas5BfPrt::DrawPage(sheet, plan, p, page, 1.0);
        const auto [from, to] = plan.following[size_t(p - 2)];
        for (int slot = 0; slot <= to - from + 1; ++slot) {
            const bool high = slot <= 1 || (groupSlot.count(p) && groupSlot.at(p) == slot);
            EXPECT_DOUBLE_EQ(ruleTop(slot), high ? RT(1) : RT(2)) << slot;
        }
        // Column 0, then grid columns from..to-1.
        EXPECT_NE(page.findText(QString::number(from * 100 + 1)), nullptr);
        EXPECT_NE(page.findText(QString::number((to - 1) * 100 + 16)), nullptr);
        EXPECT_EQ(page.findText(QString::number(to * 100 + 1)), nullptr);
        EXPECT_NE(page.findText(QStringLiteral("実験ＮＯ")), nullptr);
    }
    // Page 6 holds the middle column of group 5 (grid column 41): its heading, centred.
    page.clearOps();
    bas5BfPrt::DrawPage(sheet, plan, 6, page, 1.0);
    const pf::PrintOp* h = page.findText(QStringLiteral("5回"));
    ASSERT_NE(h, nullptr);
    const auto& st = basKR5DBfPrint::state();
    EXPECT_NEAR(h->tx, st.SheetOffsetX + st.ColumnLeft[41 - 36 + 1] + (1800 - h->textWidth) / 2, 1e-3);
    EXPECT_NEAR(h->ty + h->textHeight, RT(2), 1e-6);
}

// The heading "実験ＮＯ" stands within its cell, clear of both rules, smaller where the
// first column is narrow (not below 6 pt).
TEST_F(ClassPrint, TheRunHeadingFitsItsCell)
{
    for (const int width : {1400, 900, 700}) {
        SCOPED_TRACE(width);
        makeSheet(3, 2);
        grid.setColWidth(0, width);
        page.clearOps();
        const bas5BfPrt::PagePlan plan = bas5BfPrt::PlanPages(sheet);
        bas5BfPrt::DrawPage(sheet, plan, 1, page, 1.0);
        const pf::PrintOp* h = page.findText(QStringLiteral("実験ＮＯ"));
        ASSERT_NE(h, nullptr);
        const auto& st = basKR5DBfPrint::state();
        const double left = st.SheetOffsetX + st.ColumnLeft[0];
        EXPECT_GE(h->tx, left + 38 - 1e-6);
        EXPECT_LE(h->tx + h->textWidth, left + width - 38 + 1e-6);
        EXPECT_GE(h->fontSize, 6);
        EXPECT_EQ(h->fontSize < sheet.fontSize, width < 1400);
    }
}

TEST_F(ClassPrint, BandsDotsTextsAndTitleWithoutOuterFactor)
{
    makeSheet(3, 2);
    grid.setTextMatrix(4, 7, QStringLiteral("999"));  // the unused last column
    bas5BfPrt::state().PrintTarget = 2;
    const bas5BfPrt::PagePlan plan = bas5BfPrt::PlanPages(sheet);
    EXPECT_EQ(plan.fit, bas5BfPrt::Fit::Portrait);
    EXPECT_EQ(plan.firstCount, 7);  // every column but the unused last one
    bas5BfPrt::DrawPage(sheet, plan, 1, page, 1.0);
    const auto& st = basKR5DBfPrint::state();
    EXPECT_NEAR(RT(0), 567, 1e-9);
    EXPECT_NEAR(RT(19), 567 + 19 * 360, 1e-9);
    // Band 0 stays empty; the dots start in band 1.
    double minDot = 1e9;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Point)) {
        minDot = std::min(minDot, op.ty);
        EXPECT_EQ(op.color, pf::RGB(0, 255, 255));
    }
    EXPECT_NEAR(minDot, RT(1) + 28.35, 1e-6);
    for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
        if (op.text != sheet.title) { EXPECT_GE(op.ty, RT(1) - 1e-6) << op.text.toStdString(); }
    // The sample headings over their groups in band 1, the class headings in band 2.
    const pf::PrintOp* s2 = page.findText(QStringLiteral("2回"));
    ASSERT_NE(s2, nullptr);
    EXPECT_NEAR(s2->tx, st.SheetOffsetX + st.ColumnLeft[4] + (2700 - s2->textWidth) / 2, 1e-3);
    EXPECT_NEAR(s2->ty + s2->textHeight, RT(2), 1e-6);
    // Numbers right-aligned 38 twips inside their cell, on the bottom of their band.
    const pf::PrintOp* v = page.findText(QStringLiteral("503"));
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->tx + v->textWidth, st.SheetOffsetX + st.ColumnLeft[6] - 38, 1e-3);
    EXPECT_NEAR(v->ty + v->textHeight, RT(6), 1e-6);
    EXPECT_NE(page.findText(QStringLiteral("603")), nullptr);
    EXPECT_EQ(page.findText(QStringLiteral("999")), nullptr);
    // The rules: 19 across from band 1; group edges (columns 1, 4, 7) and column 0 from
    // band 1, the others from band 2.
    for (int slot = 0; slot <= 7; ++slot)
        EXPECT_DOUBLE_EQ(ruleTop(slot), (slot == 0 || slot == 1 || slot == 4 || slot == 7) ? RT(1) : RT(2)) << slot;
    EXPECT_EQ(page.opsOfKind(pf::PrintOp::Line).size(), 19u + 8u);
    // The title centred across the paper above band 0; the sheet centred.
    const pf::PrintOp* title = page.findText(sheet.title);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->ty + title->textHeight, RT(0) - 113.4, 1e-6);
    EXPECT_NEAR(title->tx + title->textWidth / 2, 11907.0 / 2, 0.5);
    EXPECT_NEAR(st.ColumnLeft[0] + st.SheetOffsetX, (11907 - 7 * 900) / 2.0, 0.01);
    EXPECT_NEAR(bas5BfPrt::state().PageWidth, (11907 - 7 * 900) / 2.0, 0.01);

    // "3㎝": the shift is 3 cm less the centring offset; "4㎝" down moves every band.
    sheet.SheetShift = 3 - bas5BfPrt::state().PageWidth / 567;
    sheet.JyouGe = 3;
    page.clearOps();
    bas5BfPrt::DrawPage(sheet, plan, 1, page, 1.0);
    double left = 1e9;
    for (const auto& op : verticals()) left = std::min(left, op.tx);
    EXPECT_NEAR(left, 1701, 0.01);
    EXPECT_NEAR(RT(0), 4 * 567, 1e-9);
    EXPECT_NEAR(bas5BfPrt::state().RowTopCm0, 4, 1e-12);
}

TEST_F(ClassPrint, OuterLevelBlocksWithTheirHeadings)
{
    // Two outer levels of two samples of three classes: 14 columns, the heading bands 0
    // and 1 and the block edges from band 0.
    makeSheet(3, 2, 2);
    sheet.outerCaptions[1] = QStringLiteral("高温");  // the box's own text
    bas5BfPrt::state().PrintTarget = 2;
    const bas5BfPrt::PagePlan plan = bas5BfPrt::PlanPages(sheet);
    EXPECT_EQ(plan.fit, bas5BfPrt::Fit::Landscape);
    sheet.YosiMuki = 2;
    bas5BfPrt::DrawPage(sheet, plan, 1, page, 1.0);
    const auto& st = basKR5DBfPrint::state();
    const pf::PrintOp* r2 = page.findText(QStringLiteral("高温"));
    ASSERT_NE(r2, nullptr);
    EXPECT_NEAR(r2->tx, st.SheetOffsetX + st.ColumnLeft[7] + (5400 - r2->textWidth) / 2, 1e-3);
    EXPECT_NEAR(r2->ty + r2->textHeight, RT(1), 1e-6);
    ASSERT_NE(page.findText(QStringLiteral("Ｒ1")), nullptr);
    int samples = 0;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
        if (op.text.endsWith(QStringLiteral("回"))) {
            ++samples;
            EXPECT_NEAR(op.ty + op.textHeight, RT(2), 1e-6);
        }
    EXPECT_EQ(samples, 4);
    // Dots from band 0; rules: blocks from band 0, groups from band 1, classes from band 2.
    double minDot = 1e9;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Point)) minDot = std::min(minDot, op.ty);
    EXPECT_NEAR(minDot, RT(0) + 28.35, 1e-6);
    for (int slot = 0; slot <= 13; ++slot) {
        const double top = (slot <= 1 || slot == 7 || slot == 13) ? RT(0) : (slot == 4 || slot == 10) ? RT(1) : RT(2);
        EXPECT_DOUBLE_EQ(ruleTop(slot), top) << slot;
    }
    // The rule under band 0 leaves column 0 open (its heading spans bands 0 and 1).
    for (const auto& op : page.opsOfKind(pf::PrintOp::Line))
        if (std::abs(op.ty - op.ty2) < 1e-6 && std::abs(op.ty - RT(1)) < 1e-6) {
            EXPECT_NEAR(op.tx, st.ColumnLeft[1] + st.SheetOffsetX, 1e-3);
        }
}

TEST_F(ClassPrint, TheTitleStandsOnEveryPage)
{
    makeSheet(4, 6);  // 26 columns: too wide for one page
    bas5BfPrt::state().PrintTarget = 1;
    page.setOrientation(1);
    bas5BfPrt::PrintSheet(sheet, page, 1.0);
    EXPECT_EQ(sheet.YosiMuki, 2);
    int pages = 0;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Text)) {
        pages = std::max(pages, op.page);
        EXPECT_EQ(op.orientation, 2);
    }
    ASSERT_EQ(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        int titles = 0;
        for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
            if (op.page == p && op.text == sheet.title) ++titles;
        EXPECT_EQ(titles, 1) << p;
    }
    // Page 1: column 0 and three groups of four (13 columns); page 2 the rest but the
    // unused last column.
    auto onPage = [&](const QString& t) {
        for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
            if (op.text == t) return op.page;
        return 0;
    };
    EXPECT_EQ(onPage("1201"), 1);
    EXPECT_EQ(onPage("1301"), 2);
    EXPECT_EQ(onPage("2416"), 2);
}

// The data screen prints its class sheet with the texts of its own heading boxes, the
// outer-level blocks and the study title, on landscape pages as its width asks.
TEST(ClassSheetOnTheDataScreen, PrintsToPdfWithItsHeadingBoxes)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) FAIL() << "pdftotext (poppler-utils) is not installed (bash tools/deps.sh installs it)";
    classtest::applyStudy(Kind::MultiCount, 3, true, 2, 2);
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    mdlDeclare::StudyTitle = QStringLiteral("外観不良の改善");
    frm5DBfForm& d = *frm5DBf;
    ASSERT_EQ(d.Fgrid.Cols(), 14);
    for (int r = 2; r <= 17; ++r)
        for (int c = 1; c <= 12; ++c) d.Fgrid.setTextMatrix(r, c, QString::number(c * 100 + r - 1));
    ASSERT_TRUE(d.txtKuRi.exists(4));
    EXPECT_EQ(d.txtKuRi[2].Text(), QStringLiteral("2回"));
    EXPECT_EQ(d.txtHyoji[1].Text(), QStringLiteral("Ｒ2"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("classsheet.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    d.Smartprint(pf::Printer(), 1.0);
    pf::PrinterTest::reset();
    EXPECT_EQ(d.YosiMuki, 2);  // 13 columns of 900 twips: landscape
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("外観不良の改善"), QStringLiteral("Ｒ1"), QStringLiteral("Ｒ2"),
                             QStringLiteral("1回"), QStringLiteral("2回"), QStringLiteral("実験ＮＯ"),
                             QStringLiteral("3組"), QStringLiteral("1216")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("1回")), 2);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(testsupport::kDeadlineMs));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+1\\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains("842 x 595 pts")) << out.toStdString();
    if (const char* keep = getenv("DOVRANE_KEEP_PDF")) QFile::copy(pdf, QString::fromLocal8Bit(keep));
}
