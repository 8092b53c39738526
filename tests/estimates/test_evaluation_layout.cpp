// The evaluation screen shows what it holds: for each kind of study, on a 1280 x 1024 and
// a 1024 x 768 screen, with and without the old levels compared, the picks and process-mean
// grids show the rows of up to three outer levels without scrolling, and no label is drawn
// over another label or a control (the prompt clear of a 30-character study name, which
// shows whole), before and after the screen is printed.
#include <gtest/gtest.h>

#include "classified/basKRBnRui.h"
#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "datasheet/basDateInput.h"
#include "estimates/frm7KandS.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/mdlDeclare.h"

namespace {

const QString kLongTitle = QStringLiteral("薄板重ね隅肉溶接のビード外観改善と溶接速度およびワイヤ送給の最適化");

struct Kind {
    const char* name;
    int dataKind, dropped, outerLevels;
    int classes;  // rows of one outer level in the picks grids
};
const Kind kKinds[] = {
    {"measured", 1, 0, 1, 1},
    {"measured with R at 3", 1, 0, 3, 1},
    {"two classes with R at 2", 2, 0, 2, 1},
    {"3 ordered classes", 3, 1, 1, 2},
    {"3 ordered classes with R at 5 (case 1)", 3, 1, 5, 2},
    {"4 ordered classes with R at 3", 4, 1, 3, 3},
    {"4 unordered classes with R at 3", 4, 0, 3, 4},
};

struct ScreenSize {
    const char* name;
    double width, height;
};
const ScreenSize kScreens[] = {{"1280x1024", 19200, 15360}, {"1024x768", 15360, 11520}};

struct ScreenOverride {
    explicit ScreenOverride(const ScreenSize& s) { pf::setScreenSizeOverride(s.width, s.height); }
    ~ScreenOverride() { pf::setScreenSizeOverride(0, 0); }
};

frm7KandSForm& Load(const Kind& k)
{
    mdlDeclare::DataKind = int16_t(k.dataKind);
    basDateInput::DroppedClassCount = int16_t(k.dropped);
    mdlDeclare::OuterFactorDf = int16_t(k.outerLevels - 1);
    mdlDeclare::StudyTitle = kLongTitle;
    basKRBnRui::ClassifiedMode = 0;
    frm7KandSForm& f = *frm7KandS;
    f.LayOutNewStudy();
    f.Show();
    testsupport::settle();
    return f;
}

// What falls short on the screen as it stands: the picks rows out of sight, labels drawn
// over others, the title cut.
void ExpectAllShown(frm7KandSForm& f, const Kind& k)
{
    const int newRows = k.classes * std::min(k.outerLevels, 3);
    EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridS, newRows)) << "new picks";
    EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridKs, newRows)) << "new process means";
    if (f.flxGridR.Visible() && f.flxGridR.Height() > 0) {
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridR, k.classes)) << "old picks";
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridKr, k.classes)) << "old process means";
    }
    EXPECT_EQ(layoutcheck::LabelsOverOthers(f).join(", "), QString());
    EXPECT_TRUE(layoutcheck::CaptionFits(f.LabelJmei));
}

} // namespace

TEST(EvaluationLayout, PicksRowsAndLabelsShowForEachKindOfStudyOnBothScreens)
{
    for (const ScreenSize& s : kScreens) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(s.name) + ", " + k.name);
            testsupport::resetForTest();
            ScreenOverride screen(s);
            frm7KandSForm& f = Load(k);
            // The prompt to pick shows, as after "始めます".
            f.Label2.setVisible(true);
            {
                SCOPED_TRACE("new levels");
                ExpectAllShown(f, k);
            }
            // The old levels compared: their picks grid takes its room.
            f.Check1.setValue(1);
            if (k.outerLevels > 1) f.cmdRsentaku.Click();
            f.Label2.setVisible(true);
            testsupport::settle();
            {
                SCOPED_TRACE("old levels compared");
                EXPECT_TRUE(f.flxGridR.Visible());
                ExpectAllShown(f, k);
            }
            // Printed: the screen as it was and where it stood, the title off the prompt.
            const double left = f.Left(), top = f.Top();
            pf::PrinterTest::nullOutput();
            pf::Printer().startRecording();
            f.Smartprint();
            pf::PrinterTest::reset();
            testsupport::settle();
            EXPECT_DOUBLE_EQ(f.Left(), left);
            EXPECT_DOUBLE_EQ(f.Top(), top);
            {
                SCOPED_TRACE("after printing");
                ExpectAllShown(f, k);
            }
        }
    }
}

namespace {

// The last column of the level grid that holds values: "信頼限界" of measured data, the
// half-width of the last cumulative class with classes.
int LastValueColumn(const Kind& k)
{
    if (k.dataKind < 3) return 3;
    const int S = 2 * k.dataKind + 3 - k.dropped;
    return S + k.dataKind - k.dropped;
}

// The grid shows columns 0 .. last without scrolling.
bool ColumnsShow(const pf::MSFlexGrid& g, int last)
{
    return g.LeftCol() == g.FixedCols() && g.ColPos(last) + g.ColWidth(last) <= g.innerArea().width;
}

} // namespace

// Where the display has room, the level grid grows to show every column of values (four
// unordered classes: the half-widths up to 累積4組), the screen with it and on the display;
// where everything fits, the designed width stays.
TEST(EvaluationLayout, TheLevelGridShowsEveryColumnOfValuesWhereTheDisplayHasRoom)
{
    const Kind kinds[] = {kKinds[0], kKinds[4], kKinds[5], kKinds[6]};
    for (const ScreenSize& s : kScreens)
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(s.name) + ", " + k.name);
            testsupport::resetForTest();
            ScreenOverride screen(s);
            frm7KandSForm& f = Load(k);
            EXPECT_TRUE(ColumnsShow(f.flxGrid, LastValueColumn(k)));
            EXPECT_GE(f.Left(), 0);
            EXPECT_LE(f.Left() + f.Width(), s.width);
            // The process means stay right of the picks, inside the screen.
            EXPECT_DOUBLE_EQ(f.flxGridKs.Left(), f.flxGridS.Left() + f.flxGridS.Width() - 15);
            EXPECT_LE(f.flxGridKs.Left() + f.flxGridKs.Width(), f.flxGrid.Left() + f.flxGrid.Width());
            // The process mean and its half-width both whole, scrolled or not.
            EXPECT_TRUE(f.flxGridKs.innerArea().width >= f.flxGridKs.ColWidth(0) + f.flxGridKs.ColWidth(1));
            if (k.dataKind < 3) { EXPECT_NEAR(f.Width(), 10000, 15); }
        }
}

// The printed page holds every column of values of the level grid and of the picks, even
// where the screen scrolled to them: the screen widens for the page and its picture is
// scaled to the page; afterwards it is as it was.
TEST(EvaluationLayout, ThePrintedPageHoldsEveryColumnOfValues)
{
    testsupport::resetForTest();
    ScreenOverride screen(kScreens[1]);
    const Kind& k = kKinds[6];  // four unordered classes with R at 3
    frm7KandSForm& f = Load(k);
    f.Check1.setValue(1);
    f.cmdRsentaku.Click();
    testsupport::settle();
    // Picks of five sources and their terms in both pick grids.
    const QStringList terms{"R1C1", "G1H2", "D1", "A2", "B1", "-1*C1", "-1*H2", "-1*G1", "-1*A2", "-1*B1"};
    for (pf::MSFlexGrid* g : {&f.flxGridS, &f.flxGridR})
        for (int i = 0; i < terms.size(); ++i) {
            g->setTextMatrix(0, 3 + i, terms[i]);
            g->setTextMatrix(1, 3 + i, QStringLiteral("12.34"));
        }
    const int lastPick = 3 + int(terms.size()) - 1;
    ASSERT_FALSE(ColumnsShow(f.flxGridS, lastPick)) << "the screen must scroll to the last term";
    const double width = f.Width(), levelWidth = f.flxGrid.Width(), meansLeft = f.flxGridKs.Left();
    for (int orientation : {pf::vbPRORPortrait, pf::vbPRORLandscape}) {
        SCOPED_TRACE(orientation);
        f.HideForPrint();
        f.PageSetup(orientation);
        f.ShiftForPrint();
        EXPECT_TRUE(ColumnsShow(f.flxGrid, LastValueColumn(k)));
        EXPECT_TRUE(ColumnsShow(f.flxGridS, lastPick));
        EXPECT_TRUE(ColumnsShow(f.flxGridR, lastPick));
        EXPECT_LE(f.flxGridKs.Left() + f.flxGridKs.Width(), f.Width());
        f.ShiftBackAfterPrint();
        f.RestoreAfterPrint();
        f.ShowAfterPrint();
        EXPECT_DOUBLE_EQ(f.Width(), width);
        EXPECT_DOUBLE_EQ(f.flxGrid.Width(), levelWidth);
        EXPECT_DOUBLE_EQ(f.flxGridKs.Left(), meansLeft);

        EXPECT_EQ(layoutcheck::PrintedPictureOffPage(f, orientation), QString());
        EXPECT_DOUBLE_EQ(f.Width(), width);
    }
}
