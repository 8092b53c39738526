// The close box of a step screen (a real close event to its window, as the window manager's
// close button sends it) does what its back button does; the main window's close box ends
// the program only after the screens with unsaved work have asked, as the start page's does,
// and no route leaves the program with no window shown.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "array/frm3Ck.h"
#include "common/closeways.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/basL16Only.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "shell/basApi.h"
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
            testsupport::settle();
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
        testsupport::settle();
        EXPECT_EQ(pf::DialogScript::prompts(),
                  answer ? std::vector<QString>{QStringLiteral("データをセーブしますか？")} : std::vector<QString>{});
        EXPECT_EQ(pf::App::endRequested(), answer != pf::vbCancel);
        if (answer == pf::vbCancel) { EXPECT_EQ(Screens(), before); }
        EXPECT_TRUE(frm0Bgr.loaded());
    }
}

// At start-up, the start page waiting modally over the main window: the close box and "終了"
// of the start page and the main window's close box end the program without a question;
// Escape leaves the start page waiting. The help viewer opened from the start page takes
// input beside it and goes by its close box and Escape, the start page still waiting.
TEST(CloseBoxes, TheStartPageAtStartUpAndTheMainWindowBehindIt)
{
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void()> own;  // none: the window has no close of its own
        bool ends;
    };
    const Window windows[] = {
        {"start page", [] { return frm0Start->window(); }, [] { frm0Start->SyuRyou.click(); }, true},
        {"main window", [] { return frm0Bgr->window(); }, nullptr, true},
        {"help viewer",
         [] {
             frm0Start->mnuHelpSearchForHelpOn.click();
             return pf::CurrentHelpWindow();
         },
         nullptr, false},
    };
    for (const Window& w : windows) {
        for (testsupport::CloseWay way : {testsupport::CloseBox, testsupport::Escape, testsupport::OwnWay}) {
            if (way == testsupport::OwnWay && !w.own) continue;
            SCOPED_TRACE(std::string(w.name) + " / way " + std::to_string(way));
            testsupport::resetForTest();
            bool acted = false, stillWaiting = false, gone = false;
            testsupport::onceWhen([] { return frm0Start.loaded() && frm0Start->isModal(); }, [&] {
                acted = true;
                QPointer<QWidget> opened = w.open();
                ASSERT_NE(opened, nullptr);
                EXPECT_TRUE(opened->isVisible());
                // The main window waits behind the start page; every other window takes input.
                if (opened != frm0Bgr->window()) {
                    EXPECT_TRUE(opened->isEnabled());
                    EXPECT_FALSE(pf::Pointer::blockedByModal(opened));
                }
                testsupport::closeBy(opened, way, w.own);
                gone = !opened || !opened->isVisible();
                stillWaiting = frm0Start.loaded() && frm0Start->Visible() && frm0Start->isModal();
                if (stillWaiting) frm0Start->Hide();
            });
            basMain::Main();
            pf::Clock::advance(3000);
            ASSERT_TRUE(acted);
            const bool closes = way != testsupport::Escape || !w.ends;
            EXPECT_EQ(pf::App::endRequested(), closes && w.ends);
            if (!(closes && w.ends)) {
                EXPECT_EQ(gone, closes);
                EXPECT_TRUE(stillWaiting);
            }
            EXPECT_TRUE(pf::DialogScript::records().empty());
        }
    }
}
