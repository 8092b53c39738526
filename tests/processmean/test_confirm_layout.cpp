// The confirmation screen shows what it holds: for each kind of study, on a 1280 x 1024 and
// a 1024 x 768 screen, every row and column of its grids lies inside the grid's visible
// area, no label is drawn over another label or a control (the note on classes clear of a
// 30-character study name, which shows whole), and the printed page holds the whole
// screen with the back button beside the frame.
#include <gtest/gtest.h>

#include <QWidget>

#include "classified/basKRBnRui.h"
#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "datasheet/basDateInput.h"
#include "estimates/frm7KandS.h"
#include "graphs/basFrmEGlf.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

namespace {

// 30 characters.
const QString kLongTitle = QStringLiteral("薄板重ね隅肉溶接のビード外観改善と溶接速度およびワイヤ送給の最適化");

struct Kind {
    const char* name;
    int dataKind;      // 1 measured, 2 two classes, 3.. counted classes
    int outerLevels;   // 1: no outer factor
    bool compared;     // old levels compared on the evaluation screen
    int dropped;       // classes left out of the cumulative columns
    int classified;    // classes of the classified analysis (0: not classified)
};

const Kind kKinds[] = {
    {"measured", 1, 1, false, 0, 0},
    {"measured with R at 3, compared", 1, 3, true, 0, 0},
    {"two classes with R at 3, compared", 2, 3, true, 0, 0},
    {"3 classes with R at 2, compared", 3, 2, true, 1, 0},
    {"3 ordered classes with R at 5 (case 1)", 3, 5, false, 1, 0},
    {"3 ordered classes with R at 5, compared", 3, 5, true, 1, 0},
    {"4 ordered classes with R at 3, compared", 4, 3, true, 1, 0},
    {"classified, 4 ordered classes with R at 3, compared", 1, 3, true, 1, 4},
};

struct ScreenSize {
    const char* name;
    double width, height;  // twips at 96 dpi
};
const ScreenSize kScreens[] = {{"1280x1024", 19200, 15360}, {"1024x768", 15360, 11520}};

void Study(const Kind& k, const QString& title)
{
    mdlDeclare::DataKind = int16_t(k.dataKind);
    mdlDeclare::OuterFactorDf = int16_t(k.outerLevels - 1);
    basDateInput::DroppedClassCount = int16_t(k.dropped);
    mdlDeclare::IsPercentData = 0;
    mdlDeclare::StudyTitle = title;
    evaluationrecord::EvaluationRecord r = frm7KandS->Current();
    r.compared = k.compared;
    frm7KandS->ShowRecord(r);
    if (k.classified) {
        basKRBnRui::ClassifiedMode = -1;
        basKRBnRui::ClassCount = int16_t(k.classified);
        basKRBnRui::IsClassifiedMeasured = -1;
    }
    frm7KandS->SetOuterLevel(k.outerLevels > 1 ? QStringLiteral("R2") : QStringLiteral("Ｒ選択"));
}

struct ScreenOverride {
    explicit ScreenOverride(const ScreenSize& s) { pf::setScreenSizeOverride(s.width, s.height); }
    ~ScreenOverride() { pf::setScreenSizeOverride(0, 0); }
};

frm8KkForm& Shown()
{
    frm8KkForm& f = *frm8Kk;
    f.Show();
    testsupport::settle();
    return f;
}

} // namespace

TEST(ConfirmLayout, EveryValueAndLabelShowsForEachKindOfStudyOnBothScreens)
{
    for (const ScreenSize& s : kScreens) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(s.name) + ", " + k.name);
            testsupport::resetForTest();
            ScreenOverride screen(s);
            Study(k, kLongTitle);
            frm8KkForm& f = Shown();
            for (const pf::MSFlexGrid* g : {&f.flxGrid8, &f.flxGridShinRai, &f.flxGridHonto, &f.flxGridSuitei})
                if (g->Visible()) { EXPECT_EQ(layoutcheck::GridShowsAll(*g), QString()); }
            EXPECT_EQ(layoutcheck::LabelsOverOthers(f).join(", "), QString());
            EXPECT_TRUE(layoutcheck::CaptionFits(f.LabelJmei)) << f.LabelJmei.Caption().toStdString();
            // The frame's controls inside the frame, the frame inside the screen, the
            // screen on the display.
            const QRect frame = layoutcheck::ShownRect(f.Frame1);
            for (const pf::Control* c : f.controls())
                if (c->Container() == &f.Frame1 && !layoutcheck::ShownRect(*c).isEmpty()) {
                    EXPECT_TRUE(frame.contains(layoutcheck::ShownRect(*c))) << c->Name().toStdString();
                }
            EXPECT_TRUE(f.client()->rect().contains(frame));
            EXPECT_GE(f.Left(), 0);
            EXPECT_GE(f.Top(), 0);
            EXPECT_LE(f.Left() + f.Width(), s.width);
            EXPECT_LE(f.Top() + f.Height(), s.height);
            // The status bar spans the window's width along its bottom edge.
            const QRect bar = layoutcheck::ShownRect(f.StatusBar1);
            const QSize window = f.StatusBar1.widget()->window()->size();
            EXPECT_EQ(bar.left(), 0);
            EXPECT_NEAR(bar.right(), window.width() - 1, 1);
            EXPECT_NEAR(bar.bottom(), window.height() - 1, 1);
            // The limits of every class: the grid's own columns all shown, each as wide
            // as the design gives it.
            const int wide = k.dataKind > 2 || k.classified ? 1400 : 1000;
            for (int c = 1; c < f.flxGridShinRai.Cols(); ++c) EXPECT_EQ(f.flxGridShinRai.ColWidth(c), wide);
        }
    }
}

// Without a class to show, the screen keeps its designed size and places.
TEST(ConfirmLayout, AMeasuredStudyKeepsTheDesignedPlaces)
{
    Study(kKinds[0], QStringLiteral("溶接強度の改善"));
    frm8KkForm& f = Shown();
    EXPECT_NEAR(f.Width(), 10000, 15);
    EXPECT_NEAR(f.Height(), 6250, 15);
    EXPECT_DOUBLE_EQ(f.flxGrid8.Top(), 360);
    EXPECT_DOUBLE_EQ(f.flxGrid8.Height(), 975);
    EXPECT_DOUBLE_EQ(f.flxGridShinRai.Top(), 1650);
    EXPECT_DOUBLE_EQ(f.flxGridShinRai.Width(), 6435);
    EXPECT_DOUBLE_EQ(f.Label7[4].Top(), 1410);
}

// The page of a screen grown wider than the page holds it whole, scaled to the page; the
// back button keeps its place beside the frame.
TEST(ConfirmLayout, ThePrintedPageHoldsTheWholeScreenWithTheBackButtonBesideTheFrame)
{
    ScreenOverride screen(kScreens[1]);
    Study(kKinds[7], kLongTitle);
    frm8KkForm& f = Shown();
    ASSERT_GT(f.Width(), 12077.1);  // wider than a portrait page
    const double backFromFrameX = f.cmdBack.Left() - f.Frame1.Left();
    const double backFromFrameY = f.cmdBack.Top() - f.Frame1.Top();
    const double left = f.cmdBack.Left(), top = f.cmdBack.Top();
    for (int orientation : {pf::vbPRORPortrait, pf::vbPRORLandscape}) {
        SCOPED_TRACE(orientation);
        f.PrepareForPrint(orientation);
        EXPECT_DOUBLE_EQ(f.cmdBack.Left() - f.Frame1.Left(), backFromFrameX);
        EXPECT_DOUBLE_EQ(f.cmdBack.Top() - f.Frame1.Top(), backFromFrameY);
        EXPECT_TRUE(f.cmdBack.Visible());
        f.RestoreAfterPrint();
        EXPECT_DOUBLE_EQ(f.cmdBack.Left(), left);
        EXPECT_DOUBLE_EQ(f.cmdBack.Top(), top);

        EXPECT_EQ(layoutcheck::PrintedPictureOffPage(f, orientation), QString());
    }
}

// Four classes unordered need more than a 1024-pixel display: the screen stays on the
// display, and the limit grid scrolls to its last columns.
TEST(ConfirmLayout, LimitsWiderThanTheDisplayStayOnIt)
{
    ScreenOverride screen(kScreens[1]);
    Study({"4 unordered classes with R at 3", 4, 3, false, 0, 0}, kLongTitle);
    frm8KkForm& f = Shown();
    EXPECT_GE(f.Left(), 0);
    EXPECT_LE(f.Left() + f.Width(), kScreens[1].width + 15);
    const QRect frame = layoutcheck::ShownRect(f.Frame1);
    EXPECT_TRUE(frame.contains(layoutcheck::ShownRect(f.flxGridShinRai)));
    EXPECT_EQ(layoutcheck::GridShowsAll(f.flxGrid8), QString());
    EXPECT_EQ(layoutcheck::LabelsOverOthers(f).join(", "), QString());
}
