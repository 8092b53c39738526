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
    testsupport::spin(5);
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
            testsupport::spin(5);
            {
                SCOPED_TRACE("old levels compared");
                EXPECT_TRUE(f.flxGridR.Visible());
                ExpectAllShown(f, k);
            }
            // Printed: the screen as it was, the title off the prompt.
            pf::PrinterTest::nullOutput();
            pf::Printer().startRecording();
            f.Smartprint();
            pf::PrinterTest::reset();
            testsupport::spin(5);
            {
                SCOPED_TRACE("after printing");
                ExpectAllShown(f, k);
            }
        }
    }
}
