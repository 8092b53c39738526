// Only the current step's screen is in the task bar: after a demonstration the planning
// screens it leaves shown under the analysis (the linear graph, the array, the level
// values) are kept out of it, as is every other step screen, so that a
// task bar never brings an earlier step over the current one; going back makes the screen
// gone back to the one in the task bar. (On X11 the window manager is told at once:
// tests/platform/test_x11window.cpp.)
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "casedemo.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"

namespace {

using stepscreens::Step;

// The loaded step screens in the task bar, and those shown but kept out of it.
struct TaskBar {
    QStringList in, shownOut;
};
TaskBar Read()
{
    TaskBar t;
    for (Step s : stepscreens::kLatestFirst)
        if (StepForm* f = stepscreens::Loaded(s)) {
            if (f->ShowInTaskbar) t.in << f->Name();
            else if (f->Visible()) t.shownOut << f->Name();
        }
    return t;
}

} // namespace

TEST(StepTaskBar, AfterADemonstrationOnlyTheCurrentStep)
{
    QTemporaryDir program;
    const QString shipped = QDir(pf::App::path()).filePath(QStringLiteral("データファイル"));
    const QString folder = QDir(program.path()).filePath(QStringLiteral("データファイル"));
    QDir().mkpath(folder);
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(shipped).filePath(name), QDir(folder).filePath(name)));
    const casestudy::Play p = casestudy::PlayDemonstration(1, program.path());
    ASSERT_TRUE(p.finished);
    ASSERT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());

    // The planning screens stay shown under the confirmation screen, out of the task bar.
    const TaskBar after = Read();
    EXPECT_EQ(after.in, QStringList{frm8Kk->Name()});
    for (Step s : {Step::Graph, Step::Array, Step::LevelValues}) {
        const StepForm* f = stepscreens::Loaded(s);
        ASSERT_TRUE(f && f->Visible()) << int(s);
        EXPECT_TRUE(after.shownOut.contains(f->Name())) << f->Name().toStdString();
    }

    // Back from the confirmation screen: the evaluation screen is the current step.
    pf::DialogScript::clear();
    for (int i = 0; i < 4; ++i) pf::DialogScript::answer(pf::vbNo);
    frm8Kk->cmdBack.Click();
    ASSERT_FALSE(frm8Kk.loaded() && frm8Kk->Visible());
    const StepForm* evaluation = stepscreens::Loaded(Step::Evaluation);
    ASSERT_TRUE(evaluation && evaluation->Visible());
    EXPECT_EQ(Read().in, QStringList{evaluation->Name()});
    EXPECT_EQ(stepscreens::CurrentStep(), evaluation);
}
