// The array printout: geometry in centimetres, tint, rules, texts, the group band, the
// page unit, and one real PDF page.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

#include "array/mdlTxtPrtOK.h"
#include "arraytest.h"
#include "platform/printsurface.h"
#include "platform/program.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"
#include "array/basPrtPreViewArray.h"

using namespace arraytest;

namespace {

class ArrayPrintTest : public ArrayScreenTest {
protected:
    void SetUp() override
    {
        ArrayScreenTest::SetUp();
        page.startRecording();
    }
    void print(double ratio = 1.0)
    {
        page.clearOps();
        frm3CkForm& f = *frm3Ck;
        mdlTxtPrtOK::PrintArrayScreen(f, f.Label3, f.Text1[0], 16, 18, page, ratio);
    }
    double X(int i) const { return mdlTxtPrtOK::ColumnEdges[size_t(i)]; }
    double Y(int i) const { return mdlTxtPrtOK::RowEdges[size_t(i)]; }
    std::vector<pf::PrintOp> texts(const QString& t) const
    {
        std::vector<pf::PrintOp> v;
        for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
            if (op.text == t) v.push_back(op);
        return v;
    }
    pf::RecordingTarget page;
};

} // namespace

TEST_F(ArrayPrintTest, TableIsCentredOnThePageInCentimetres)
{
    print();
    EXPECT_EQ(page.ScaleMode(), pf::vbCentimeters);
    EXPECT_NEAR(X(16) - X(0), 9840.0 / 567, 1e-9);
    EXPECT_NEAR(X(0), (21.0 - 9840.0 / 567) / 2, 1e-9);
    EXPECT_NEAR(X(0), 1.82, 0.005);
    EXPECT_NEAR(X(1) - X(0), 615.0 / 567, 1e-9);
    EXPECT_NEAR(Y(18) - Y(0), 18 * 375.0 / 567, 1e-9);
    // At offset 0 the study name (Top 150) would start 0.13 cm above the paper: the
    // drawing goes down until it starts at the edge, the table with it.
    EXPECT_NEAR(Y(0), (690.0 - 150.0) / 567, 1e-9);
    EXPECT_EQ(frm3Ck->Text2.Text(), QStringLiteral("1.0cm"));
    frm3Ck->JyouGe = 1;
    print();
    EXPECT_NEAR(Y(0), 690.0 / 567 + 1 - 0.4, 1e-9);
    EXPECT_EQ(frm3Ck->Text2.Text(), QStringLiteral("1.8cm"));
    frm3Ck->JyouGe = 0;

    frm3Ck->YosiMuki = 2;
    print();
    EXPECT_EQ(page.Orientation(), pf::vbPRORLandscape);
    EXPECT_NEAR(X(0), 6.17, 0.005);
    frm3Ck->JyouGe = 2;
    print();
    EXPECT_EQ(frm3Ck->Text2.Text(), QStringLiteral("2.8cm"));
}

TEST_F(ArrayPrintTest, TextsStandInTheirCells)
{
    frm3CkForm& f = *frm3Ck;
    f.Text1[4].setText(QStringLiteral("AB"));
    f.LabelJmei.setCaption(QStringLiteral("溶接強度"));
    print();
    // The symbol of column 5, centred in its cell of the first row.
    const auto ab = texts(QStringLiteral("AB"));
    ASSERT_EQ(ab.size(), 1u);
    EXPECT_NEAR(ab[0].x + ab[0].textWidth / 2, X(5) + 615.0 / 567 / 2, 1e-6);
    EXPECT_NEAR(ab[0].y + ab[0].textHeight / 2, Y(0) + 375.0 / 567 / 2, 1e-6);
    // Run number 16 in the first column of the last row.
    const auto sixteen = texts(QStringLiteral("16"));
    ASSERT_EQ(sixteen.size(), 1u);
    EXPECT_NEAR(sixteen[0].y + sixteen[0].textHeight / 2, Y(17) + 375.0 / 567 / 2, 1e-6);
    EXPECT_NEAR(sixteen[0].x + sixteen[0].textWidth / 2, X(0) + 615.0 / 567 / 2, 1e-6);
    // 240 levels, 15 column numbers among them the texts "1" .. "15".
    int levels = 0;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
        if (op.y > Y(2) - 1e-9 && op.x > X(1) - 1e-9) ++levels;
    EXPECT_EQ(levels, 240);
    // Title and study name centred on the page, font sizes from the controls.
    const auto title = texts(QStringLiteral("Ｌ１６"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].x + title[0].textWidth / 2, 10.5, 0.01);
    EXPECT_EQ(title[0].fontSize, f.Label5.Font().size);
    // The study name above it starts at the paper's edge.
    EXPECT_NEAR(title[0].y, (f.Label5.Top() - f.LabelJmei.Top()) / 567, 1e-9);
    ASSERT_EQ(texts(QStringLiteral("溶接強度")).size(), 1u);
    const auto legend = texts(QStringLiteral("実験ＮＯ"));
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_NEAR(legend[0].x, X(0) - 240.0 / 567 + f.Label6[2].Left() / 567, 1e-9);
    ASSERT_EQ(texts(QStringLiteral("因子記号と列番号")).size(), 1u);
}

TEST_F(ArrayPrintTest, OddRunsAndTheSymbolRowAreTinted)
{
    print();
    std::array<int, 18> dots{};
    for (const auto& op : page.opsOfKind(pf::PrintOp::Point)) {
        ASSERT_EQ(op.color, pf::RGB(0, 255, 255));
        int row = -1;
        for (int k = 0; k < 18; ++k)
            if (op.y > Y(k) && op.y < Y(k + 1)) row = k;
        ASSERT_GE(row, 0) << op.y;
        if (row == 0) {
            ASSERT_GT(op.x, X(1)) << "the corner cell is not tinted";
        }
        ++dots[size_t(row)];
    }
    EXPECT_GT(dots[0], 0);
    EXPECT_EQ(dots[1], 0);  // column numbers
    for (int run = 1; run <= 16; ++run)
        EXPECT_EQ(dots[size_t(run + 1)] > 0, run % 2 == 1) << "run " << run;
}

TEST_F(ArrayPrintTest, RulesCloseEveryCellButSplitTheCornerCellOnlyOnce)
{
    print();
    int horizontal = 0, vertical = 0;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Line)) {
        EXPECT_EQ(op.color, pf::RGB(0, 0, 0));
        if (std::abs(op.y - op.y2) < 1e-9 && std::abs(op.x2 - X(16)) < 1e-9) {
            ++horizontal;
            if (std::abs(op.y - Y(1)) < 1e-9) EXPECT_NEAR(op.x, X(1), 1e-9);
            else EXPECT_NEAR(op.x, X(0), 1e-9);
        }
        if (std::abs(op.x - op.x2) < 1e-9 && std::abs(op.y - Y(0)) < 1e-9 && std::abs(op.y2 - Y(18)) < 1e-9)
            ++vertical;
    }
    EXPECT_EQ(horizontal, 19);
    EXPECT_EQ(vertical, 17);
}

TEST_F(ArrayPrintTest, OffsetsMoveEveryItemByWholeCentimetres)
{
    frm3Ck->JyouGe = 2;
    print();
    const std::vector<pf::PrintOp> base = page.ops();
    frm3Ck->Hidari = 1;
    frm3Ck->JyouGe = 1;
    print();
    const std::vector<pf::PrintOp>& moved = page.ops();
    ASSERT_EQ(moved.size(), base.size());
    for (size_t i = 0; i < base.size(); ++i) {
        ASSERT_NEAR(moved[i].x - base[i].x, 1, 1e-9) << i;
        ASSERT_NEAR(moved[i].y - base[i].y, -1, 1e-9) << i;
    }
}

TEST_F(ArrayPrintTest, GroupBandHalfACentimetreBelowTheTable)
{
    auto below = [&] {
        int n = 0;
        for (const auto& op : page.ops())
            if (op.y > Y(18) + 1e-6 || op.y2 > Y(18) + 1e-6) ++n;
        return n;
    };
    print();
    EXPECT_EQ(below(), 0);
    basBnksDeclare::SwitchSplitPlotOn();  // on, but no pattern chosen
    print();
    EXPECT_EQ(below(), 0);

    frm3Ck->Command3_Click();  // pattern 1, 2, 4, 8
    print();
    const double top = Y(18) + 0.5, bottom = top + 281.25 / 567;
    EXPECT_NEAR(Y(19), top, 1e-9);
    EXPECT_NEAR(Y(20), bottom, 1e-9);
    std::vector<double> separators;
    int boxLines = 0;
    for (const auto& op : page.opsOfKind(pf::PrintOp::Line)) {
        if (op.y < Y(18) + 1e-6) continue;
        if (std::abs(op.x - op.x2) < 1e-9) separators.push_back(op.x);
        else {
            EXPECT_NEAR(op.x, X(1), 1e-9);
            EXPECT_NEAR(op.x2, X(16), 1e-9);
            ++boxLines;
        }
    }
    EXPECT_EQ(boxLines, 2);
    // The box's two ends, then the separators after columns 1, 3, 7 and 15.
    const std::vector<double> want{X(1), X(16), X(2), X(4), X(8), X(16)};
    ASSERT_EQ(separators.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(separators[i], want[i], 1e-9) << i;
    const double starts[] = {X(1), X(2), X(4), X(8)};
    const double widths[] = {600, 1200, 2400, 4800};
    for (int k = 1; k <= 4; ++k) {
        const auto label = texts(QString::number(k) + QStringLiteral("群"));
        ASSERT_EQ(label.size(), 1u) << k;
        EXPECT_NEAR(label[0].x + label[0].textWidth / 2, starts[k - 1] + widths[k - 1] / 567 / 2, 1e-6);
        EXPECT_GT(label[0].y, top);
        EXPECT_EQ(label[0].fontSize, 12);
    }
}

TEST_F(ArrayPrintTest, FontSizesFollowTheRatio)
{
    print(0.5);
    EXPECT_EQ(texts(QStringLiteral("Ｌ１６"))[0].fontSize, frm3Ck->Label5.Font().size * 0.5);
    EXPECT_EQ(texts(QStringLiteral("16"))[0].fontSize, frm3Ck->Label2[15].Font().size * 0.5);
}

// Printed through the print dialog's code: the page is in centimetres while the array
// is drawn and back in twips when the document has ended, so the next print (the ANOVA
// table counts in twips) starts from its own unit.
TEST_F(ArrayPrintTest, PrinterUnitIsTheArraysOwnAndDoesNotOutliveThePage)
{
    pf::PrinterTarget& printer = pf::Printer();
    pf::PrinterTest::nullOutput();
    printer.startRecording();
    printer.setScaleMode(pf::vbTwips);
    frm3Ck->YosiMuki = 2;
    basPrterDiaLog::PrintByCode(3);
    const auto lines = printer.opsOfKind(pf::PrintOp::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().scaleMode, pf::vbCentimeters);
    EXPECT_EQ(lines.front().orientation, pf::vbPRORLandscape);
    EXPECT_EQ(printer.ScaleMode(), pf::vbTwips);
    EXPECT_FALSE(printer.hasContent());
    // The ANOVA table printed next lies on a portrait page in twips.
    printer.clearOps();
    basPrterDiaLog::PrintByCode(6);
    const auto rules = printer.opsOfKind(pf::PrintOp::Line);
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules.front().scaleMode, pf::vbTwips);
    EXPECT_EQ(rules.front().orientation, pf::vbPRORPortrait);
    pf::PrinterTest::reset();
}

// One real page, kept in $DOVRANE_SHOTS (when set) to be looked at.
TEST_F(ArrayPrintTest, PrintsOnePdfPage)
{
    const QString folder = OutputFolder();
    const QString pdf = QDir(folder).filePath(QStringLiteral("array-page.pdf"));
    QFile::remove(pdf);
    frm3CkForm& f = *frm3Ck;
    f.LabelJmei.setCaption(QStringLiteral("溶接外観の改善"));
    for (int c = 0; c < 15; ++c) f.Text1[c].setText(QString(QChar('A' + c)));
    f.Text1[2].setText(QStringLiteral("AB"));
    SetColumn(3, kFourLevels);
    basBnksDeclare::SwitchSplitPlotOn();
    f.Command3_Click();
    pf::PrinterTest::sendToPdf(pdf);
    pf::Printer().startRecording();
    basPrterDiaLog::PrintByCode(3);
    // The study name and the title are printed whole on the page.
    std::vector<pf::PrintOp> titles;
    for (const auto& op : pf::Printer().opsOfKind(pf::PrintOp::Text))
        if (op.text == QStringLiteral("溶接外観の改善") || op.text == QStringLiteral("Ｌ１６")) titles.push_back(op);
    pf::PrinterTest::reset();
    ASSERT_EQ(titles.size(), 2u);
    for (const auto& op : titles) {
        EXPECT_EQ(op.scaleMode, pf::vbCentimeters);
        EXPECT_GE(op.y, 0) << op.text.toStdString();
        EXPECT_LE(op.y + op.textHeight, 29.7) << op.text.toStdString();
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_GT(file.size(), 1000);

    // The page itself: every word's box starts below the top edge of the paper.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) FAIL() << "pdftotext (poppler-utils) is not installed (bash tools/deps.sh installs it)";
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[-0-9.]+\" yMin=\"([-0-9.]+)\"[^>]*>([^<]*)</word>"));
    bool sawTitle = false;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        EXPECT_GE(m.captured(1).toDouble(), 0) << m.captured(2).toStdString();
        if (m.captured(2) == QStringLiteral("溶接外観の改善")) sawTitle = true;
    }
    EXPECT_TRUE(sawTitle);
}

// The page is drawn from the screen it is given: a screen made again after a reset
// prints its own study name, and the print dialog prints the array screen in use.
TEST_F(ArrayPrintTest, PagePrintsTheScreenItIsGiven)
{
    pf::resetProgram();
    frm3Ck->Show();
    frm3Ck->LabelJmei.setCaption(QStringLiteral("溶接外観の改善"));
    basPrtPreView::PrintArrayPage(*frm3Ck, page, 1.0);
    EXPECT_EQ(texts(QStringLiteral("溶接外観の改善")).size(), 1u);

    pf::PrinterTarget& printer = pf::Printer();
    pf::PrinterTest::nullOutput();
    printer.startRecording();
    basPrterDiaLog::PrintByCode(3);
    int names = 0;
    for (const auto& op : printer.opsOfKind(pf::PrintOp::Text))
        names += op.text == QStringLiteral("溶接外観の改善");
    EXPECT_EQ(names, 1);
    ASSERT_FALSE(printer.ops().empty());
    EXPECT_EQ(printer.ops().back().kind, pf::PrintOp::EndDoc);
    pf::PrinterTest::reset();
}

// However far up the offset goes, nothing is drawn above the paper's edge: the topmost
// item (the study name) starts there and the rest keeps its place below it.
TEST_F(ArrayPrintTest, NothingStartsAboveThePage)
{
    frm3CkForm& f = *frm3Ck;
    f.LabelJmei.setCaption(QStringLiteral("溶接外観の改善"));
    f.JyouGe = 1;
    print();
    const std::vector<pf::PrintOp> low = page.ops();
    const double drop = 1 - 0.4 + 150.0 / 567;  // how far offset 1 lies below the edge
    for (int offset : {0, -1, -3}) {
        f.JyouGe = int16_t(offset);
        print();
        const std::vector<pf::PrintOp>& ops = page.ops();
        ASSERT_EQ(ops.size(), low.size());
        for (size_t i = 0; i < ops.size(); ++i) {
            ASSERT_GE(std::min(ops[i].y, ops[i].kind == pf::PrintOp::Line ? ops[i].y2 : ops[i].y), -1e-9)
                << offset << " " << i;
            ASSERT_NEAR(ops[i].y, low[i].y - drop, 1e-9) << offset << " " << i;
        }
        ASSERT_EQ(texts(QStringLiteral("溶接外観の改善")).size(), 1u);
        EXPECT_NEAR(texts(QStringLiteral("溶接外観の改善"))[0].y, 0, 1e-9);
    }
}
