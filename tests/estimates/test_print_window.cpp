// The print window "印刷設定" belongs to the screen whose print command opened it: it closes
// when that screen goes (back, next, hidden or unloaded), so its "印刷" never prints a screen
// that has gone, nor loads one afresh to print it.
#include <gtest/gtest.h>

#include <functional>

#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frmPrint.h"

namespace {

struct Route {
    const char* name;
    // Reaches the screen to print; returns it.
    std::function<StepForm&()> reach;
    // What the user does on that screen with the print window open.
    std::function<void(StepForm&)> leave;
    // The screen printed is gone from view afterwards (unloaded, or hidden under the next).
    std::function<bool()> gone;
};

frm7KandSForm& Evaluation()
{
    evaltest::EvaluatedTable({"A", "B", "R"}).cmdNext.Click();
    frm7KandSForm& f = *frm7KandS;
    f.Command5.Click();
    for (int r = 1; r < f.flxGrid.Rows(); ++r)
        if (f.flxGrid.TextMatrix(r, 0) == QStringLiteral("A1")) f.flxGrid.setRow(r);
    f.flxGrid.setCol(1);
    f.flxGrid.Click();
    return f;
}

std::vector<Route> Routes()
{
    return {
        {"ANOVA, next", []() -> StepForm& { return evaltest::EvaluatedTable({"A", "B", "R"}); },
         [](StepForm&) { frm6BS->cmdNext.Click(); },
         [] { return !frm6BS->Visible() && frm7KandS->Visible(); }},
        {"evaluation, back (no save)", []() -> StepForm& { return Evaluation(); },
         [](StepForm& f) {
             pf::DialogScript::answer(pf::vbNo);
             f.cmdBack.Click();
         },
         [] { return !frm7KandS.loaded() && frm6BS->Visible(); }},
        {"evaluation, next", []() -> StepForm& {
             frm7KandSForm& f = Evaluation();
             f.Command3.Click();
             f.Command2.Click();
             return f;
         },
         [](StepForm& f) { static_cast<frm7KandSForm&>(f).Command1.Click(); },
         [] { return !frm7KandS->Visible() && frm8Kk->Visible(); }},
        {"confirmation, back", []() -> StepForm& {
             frm7KandSForm& f = Evaluation();
             f.Command3.Click();
             f.Command2.Click();
             f.Command1.Click();
             return *frm8Kk;
         },
         [](StepForm& f) { f.cmdBack.Click(); }, [] { return !frm8Kk.loaded() && frm7KandS->Visible(); }},
    };
}

} // namespace

TEST(PrintWindow, ClosesWithTheScreenItWasOpenedFor)
{
    for (const Route& route : Routes()) {
        SCOPED_TRACE(route.name);
        testsupport::resetForTest();
        pf::PrinterTest::nullOutput();
        pf::Printer().startRecording();
        StepForm& screen = route.reach();
        pf::DialogScript::clear();
        screen.FileItems[4].click();
        ASSERT_TRUE(frmPrint.loaded() && frmPrint->Visible());
        // While its screen is there, it prints that screen and stays open.
        frmPrint->Command2.Click();
        EXPECT_FALSE(pf::Printer().ops().empty());
        EXPECT_TRUE(frmPrint.loaded());
        pf::Printer().clearOps();
        route.leave(screen);
        ASSERT_TRUE(route.gone());
        EXPECT_FALSE(frmPrint.loaded());
        pf::PrinterTest::reset();
    }
}

// A window left over from a print command of a screen that has gone (shown again for a
// screen that is hidden now, as code may do) prints nothing and loads nothing: it closes.
TEST(PrintWindow, NeverLoadsAScreenToPrintIt)
{
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    frm7KandSForm& f = Evaluation();
    f.FileItems[4].click();
    ASSERT_TRUE(frmPrint.loaded());
    frm7KandS.object().forceUnload();
    EXPECT_FALSE(frmPrint.loaded());
    basPrterDiaLog::ShowPrintDialog(7, &frm7KandS.object());
    frmPrint->Command2.Click();
    EXPECT_FALSE(frm7KandS.loaded());
    EXPECT_FALSE(frmPrint.loaded());
    EXPECT_TRUE(pf::Printer().ops().empty());
    pf::PrinterTest::reset();
}
