// The printout of the level-value table: one landscape page, centred, the columns
// scaled to the page when wider, long texts wrapped, the fixed cells tinted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/frmPrint.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

class LevelPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlDeclare::OuterFactorDf = 0;
        mdlDeclare::StudyTitle = QStringLiteral("溶接強度の改善");
        GraphForm& g = ChooseGraph(1);
        FillAllFactors(g);
    }
    void TearDown() override { pf::PrinterTest::reset(); }
    void record()
    {
        pf::PrinterTest::nullOutput();
        pf::PrinterTest::wholeSheet();  // the page as laid out on the sheet
        pf::Printer().startRecording();
    }
    pf::MSFlexGrid& grid() { return frm2SujHyoki->SujFlxGrid; }
    std::vector<pf::PrintOp> ops(pf::PrintOp::Kind kind) { return pf::Printer().opsOfKind(kind); }
};

} // namespace

TEST_F(LevelPrintTest, ATableThatFitsPrintsWithItsOwnWidthsCentredOnALandscapePage)
{
    basSuj::BuildLevelGrid();
    grid().setTextMatrix(1, 2, QStringLiteral("100A"));
    record();
    frm2SujHyoki->Smartprint();

    const auto lines = ops(pf::PrintOp::Line);
    ASSERT_EQ(lines.size(), 20u + 6u);  // 19 rows, 5 columns
    for (const auto& l : lines) {
        EXPECT_EQ(l.orientation, pf::vbPRORLandscape);
        EXPECT_EQ(l.color, pf::vbBlack);
    }
    // 850 + 4 x 2835 = 12190 wide, 19 x 270 = 5130 high, centred on 29.7 x 21.2 cm.
    const double left = (16839.9 - 12190) / 2, top = (12020.4 - 5130) / 2;
    EXPECT_NEAR(lines[0].tx, left, 0.01);
    EXPECT_NEAR(lines[0].ty, top, 0.01);
    EXPECT_NEAR(lines[0].tx2, left + 12190, 0.01);
    EXPECT_NEAR(lines[19].ty, top + 5130, 0.01);
    EXPECT_NEAR(lines[20].tx, left, 0.01);
    EXPECT_NEAR(lines[21].tx, left + 850, 0.01);
    EXPECT_NEAR(lines[25].ty2, top + 5130, 0.01);
    EXPECT_EQ(grid().ColWidth(2), 2835);  // not changed

    // A cell text centred across its cell, its bottom on the cell's bottom line.
    const pf::PrintOp* t = pf::Printer().findText("100A");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, left + 850 + 2835 + (2835 - t->textWidth) / 2, 0.01);
    EXPECT_NEAR(t->y, top + 270 + 270 - t->textHeight, 0.01);
    // The study title centred on the page, right above the table.
    const pf::PrintOp* title = pf::Printer().findText("溶接強度の改善");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, double(int(std::lround(16839.9 - title->textWidth)) / 2));
    EXPECT_NEAR(title->y, top - title->textHeight, 0.01);

    // Light-cyan dots over the symbol and name columns and the header row, drawn last.
    const auto dots = ops(pf::PrintOp::Point);
    ASSERT_GT(dots.size(), 129u * 180u);
    for (const auto& d : dots) EXPECT_EQ(d.color, pf::RGB(0, 255, 255));
    EXPECT_NEAR(dots.front().x, left + 28.35, 0.01);
    EXPECT_NEAR(dots.front().y, top + 28.35, 0.01);
    double maxX = 0, maxYHeader = 0;
    for (const auto& d : dots) {
        maxX = std::max(maxX, d.x);
        if (d.x > left + 850 + 2835) maxYHeader = std::max(maxYHeader, d.y);
    }
    EXPECT_LE(maxX, left + 12190);
    EXPECT_GT(maxX, left + 12190 - 28.36);
    EXPECT_LE(maxYHeader, top + 270);
    EXPECT_EQ(pf::Printer().ops().back().kind, pf::PrintOp::EndDoc);
}

TEST_F(LevelPrintTest, AWiderTableIsScaledToThePageAndLongTextsWrap)
{
    SetColumnLevels(0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
    basSuj::BuildLevelGrid();  // L = 4: 850 + 6 x 2835 = 17860
    const QString longText = QStringLiteral("溶接電流を段階的に上げながら外観を確認する条件設定");
    grid().setTextMatrix(2, 3, longText);
    record();
    frm2SujHyoki->Smartprint();

    // Each column after the first gets (15138.9 - 850) x 2835 / (17860 - 850), rounded.
    for (int c = 1; c < 7; ++c) EXPECT_EQ(grid().ColWidth(c), 2381) << c;
    EXPECT_EQ(grid().ColWidth(0), 850);
    const double tw = pf::Printer().TextWidth(longText);
    ASSERT_GT(tw, 2381);
    const int lineCount = int(std::lround(tw)) / 2381 + 1;
    EXPECT_EQ(grid().RowHeight(2), 270 * lineCount);  // taller on screen too
    EXPECT_EQ(grid().RowHeight(1), 270);

    const auto lines = ops(pf::PrintOp::Line);
    const double width = 850 + 6 * 2381;
    EXPECT_NEAR(lines[0].tx2 - lines[0].tx, width, 0.01);
    EXPECT_NEAR(lines[0].tx, (16839.9 - width) / 2, 0.01);

    // The long text in lines of equal character count, spaced by the header row height.
    const double column3 = lines[lines.size() - 8 + 3].tx;  // the vertical lines come last
    std::vector<pf::PrintOp> parts;
    for (const auto& t : ops(pf::PrintOp::Text))
        if (std::abs(t.x - column3) < 0.01 && !t.text.isEmpty()) parts.push_back(t);
    ASSERT_EQ(int(parts.size()), lineCount);
    QString joined;
    for (const auto& p : parts) joined += p.text;
    EXPECT_EQ(joined, longText);
    const int n = basSuj::CharsThatFit(frm2SujHyoki->SujFlxGrid, 2, 3);
    EXPECT_EQ(parts[0].text.size(), n);
    EXPECT_LT(pf::Printer().TextWidth(parts[0].text), 2381);
    EXPECT_LE(parts.back().text.size(), n);
    EXPECT_NEAR(parts[1].y - parts[0].y, 270, 0.01);
}

TEST_F(LevelPrintTest, ThePrintDialogPrintsTheTable)
{
    basSuj::BuildLevelGrid();
    record();
    frm2SujHyoki->FileItem(4).click();
    ASSERT_TRUE(frmPrint.loaded());
    frmPrint->Command2_Click();
    EXPECT_EQ(ops(pf::PrintOp::Line).size(), 26u);
    EXPECT_NE(pf::Printer().findText("溶接強度の改善"), nullptr);
}

TEST_F(LevelPrintTest, ThePageAsPdf)
{
    SetColumnLevels(0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
    basSuj::BuildLevelGrid();
    pf::MSFlexGrid& g = grid();
    g.setTextMatrix(1, 2, QStringLiteral("100A"));
    g.setTextMatrix(1, 3, QStringLiteral("150A"));
    g.setTextMatrix(1, 4, QStringLiteral("200A"));
    g.setTextMatrix(1, 5, QStringLiteral("250A"));
    g.setTextMatrix(1, 6, QStringLiteral("電流"));
    g.setTextMatrix(2, 2, QStringLiteral("溶接電流を段階的に上げながら外観を確認する条件設定"));
    const QString pdf = QDir(TempDir()).filePath("levels.pdf");
    pf::PrinterTest::sendToPdf(pdf);
    frm2SujHyoki->Smartprint();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(testsupport::kDeadlineMs));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+1\\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains("842 x 595 pts")) << out.toStdString();  // A4 landscape
    if (const char* keep = getenv("DOVRANE_KEEP_PDF")) QFile::copy(pdf, QString::fromLocal8Bit(keep));
}

TEST_F(LevelPrintTest, AColumnOfNoWidthPrintsNothingInsteadOfFailing)
{
    basSuj::BuildLevelGrid();
    grid().setTextMatrix(1, 3, QStringLiteral("隠れた列の長い記入"));
    grid().setColWidth(3, 0);
    record();
    frm2SujHyoki->Smartprint();
    EXPECT_EQ(pf::Printer().findText(QStringLiteral("隠れた列の長い記入")), nullptr);
    EXPECT_EQ(ops(pf::PrintOp::Line).size(), 26u);
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

// On paper the symbol and name columns and the header row carry separate light-cyan
// dots on white, not a solid fill.
TEST_F(LevelPrintTest, TheFixedCellsCarrySeparateCyanDotsOnWhite)
{
    basSuj::BuildLevelGrid();
    testsupport::expectSeparateDots([] { frm2SujHyoki->Smartprint(); });
}
