// The close box of a step screen (a real close event to its window, as the window manager's
// close button sends it) does what its back button does; the main window's close box ends
// the program only after the screens with unsaved work have asked, and no route leaves the
// program with no window shown.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <map>

#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/basL16Only.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Bgr.h"
#include "shell/frm0Start.h"

namespace {

// The planning steps in order, as far as the screen of the step, every earlier one loaded
// and hidden behind it.
std::vector<StepForm*> PlanningSteps()
{
    return {&frm4RYN.object(), &frm1SseLect.object(), &frm2Stz2L.object(), &frm3Ck.object(),
            &frm2SujHyoki.object(), &frm5DBf.object()};
}

void StudyAt(size_t step)
{
    bascmdBack::PlanMode = -1;
    bascmdBack::AnalysisOnly = 0;
    basL16Only::CurrentGraphForm = &frm2Stz2L.object();
    const std::vector<StepForm*> steps = PlanningSteps();
    for (size_t i = 0; i <= step; ++i) {
        steps[i]->Show();
        if (i < step) steps[i]->Hide();
    }
}

// Loaded and shown, per screen of the program.
std::map<QString, std::pair<bool, bool>> Screens()
{
    std::map<QString, std::pair<bool, bool>> s;
    for (pf::Form* f : pf::allForms()) s[f->Name()] = {f->isLoaded(), f->Visible()};
    return s;
}

bool SomeStudyWindowShown()
{
    for (pf::Form* f : pf::allForms())
        if (f->Name() != QLatin1String("frm0Bgr") && f->Visible()) return true;
    return false;
}

} // namespace

// On every planning step screen the close box leaves the program as the back button does: the
// same screens loaded, the same one shown, the same questions.
TEST(CloseBoxes, EveryPlanningScreensCloseBoxIsItsBackButton)
{
    const size_t count = PlanningSteps().size();
    for (size_t step = 0; step < count; ++step) {
        SCOPED_TRACE(step);
        std::map<QString, std::pair<bool, bool>> after[2];
        std::vector<QString> asked[2];
        for (int closeBox : {0, 1}) {
            testsupport::resetForTest();
            frm0Bgr->Show();
            StudyAt(step);
            StepForm& screen = *PlanningSteps()[step];
            ASSERT_TRUE(screen.Visible());
            if (closeBox) screen.window()->close();
            else screen.cmdBack.Click();
            testsupport::spin(5);
            after[closeBox] = Screens();
            asked[closeBox] = pf::DialogScript::prompts();
            EXPECT_FALSE(pf::App::endRequested());
            EXPECT_TRUE(SomeStudyWindowShown());
        }
        EXPECT_EQ(after[1], after[0]);
        EXPECT_EQ(asked[1], asked[0]);
    }
}

// The main window's close box with unsaved work on the data screen: the question comes, キャンセル
// keeps everything, いいえ ends the program; with none it ends at once.
TEST(CloseBoxes, TheMainWindowsCloseBoxEndsOnlyAfterAsking)
{
    for (int answer : {int(pf::vbCancel), int(pf::vbNo), 0}) {
        SCOPED_TRACE(answer);
        testsupport::resetForTest();
        frm0Bgr->Show();
        StudyAt(PlanningSteps().size() - 1);
        frm5DBf->setDataChangeCount(answer ? 1 : 0);
        if (answer) pf::DialogScript::answer(answer);
        const auto before = Screens();
        frm0Bgr->window()->close();
        testsupport::spin(5);
        EXPECT_EQ(pf::DialogScript::prompts(),
                  answer ? std::vector<QString>{QStringLiteral("データをセーブしますか？")} : std::vector<QString>{});
        EXPECT_EQ(pf::App::endRequested(), answer != pf::vbCancel);
        if (answer == pf::vbCancel) EXPECT_EQ(Screens(), before);
        EXPECT_TRUE(frm0Bgr.loaded());
    }
}
