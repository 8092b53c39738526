// The actions of bench/step_bench.py's round trip taken in-process, for a profile of what a
// step window costs between the click and its last paint: the study called up as a user
// does ("解析", "呼出" with the plan file, the toolbar's open with the data file), then
// ROUNDS round trips; each action is the button's click followed by the events and the
// paints it brings (the event loop run until it is idle). Prints per action the median
// milliseconds of the click's handler and of the whole (handler, layout and paint), and the
// notes it met in the last round. Each action must reach its screen: a round trip that a
// note stopped on the way ends the run.
//
//   step_profile PLAN DATA [rounds] [action]
//
// Run under callgrind with the action's name, only that action is counted:
//   valgrind --tool=callgrind --collect-atstart=no step_profile plan.txt data.txt 3 分散分析表へ
// and the named action is framed by the lines "step_profile: begin" and "step_profile: end"
// on stderr, for strace -tt or perf. With the action "each", every action of the last round
// is counted apart: callgrind writes one dump per action, named by the action (the counts of
// bench/step_instructions.py). STEP_PROFILE_PAUSE=S waits S seconds (the event loop idle,
// its timers not run) before each action of the last round: the counts must not move with
// the time that passes between actions, which on a loaded machine is anything. The
// program's own timers (the status bars' clock) run on the driven clock (pf::Clock), moved
// on before each action by the time that passed since the last: what came due fires
// between the actions, never inside one (how many ticks fell inside an action would
// depend on the machine's speed, and a tick is no action's cost).
// On Qt's offscreen platform by default; QT_QPA_PLATFORM=xcb under Xvfb paints to X.
// With STEP_PROFILE_RECOVERY=1 the recovery copies run as in the program (into a folder of
// their own, removed at the end), each change copied at once rather than within two seconds,
// so that every action that changes the study takes its copy (the road's images made on the
// screen's thread, the write handed to the writer's thread) within its events; without it no
// copy is made.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include <valgrind/callgrind.h>

#include "anova/frm6BS.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/style.h"
#include "platform/translations.h"
#include "processmean/frm8Kk.h"
#include "shell/frm0Start.h"
#include "shell/recovery.h"

namespace {

struct Action {
    const char* name;
    std::function<void()> click;
    // True once the click has taken the study where it leads (empty: no other screen).
    std::function<bool()> reached = {};
};

template <class S>
bool shown(S& screen)
{
    return screen.loaded() && screen->Visible();
}

void settle()
{
    // Until nothing is left: the posted events, the deferred deletions and the paints.
    for (int i = 0; i < 4; ++i) {
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The paint events of the widgets during the named action, by class and object name.
class PaintCount : public QObject {
public:
    bool on = false;
    std::map<QString, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (on && e->type() == QEvent::Paint && o->isWidgetType()) {
            const QWidget* w = static_cast<QWidget*>(o);
            ++paints[QString::fromLatin1(o->metaObject()->className()) + ' ' + w->window()->windowTitle() + ' ' +
                     QString::number(w->width()) + 'x' + QString::number(w->height())];
        }
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: step_profile PLAN DATA [rounds] [action]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pf::Clock::setDriven(true);  // before any screen starts a timer
    pf::installProgramStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    pf::installFontSubstitutions();
    pf::installDefaultFont();
    pf::installQtTranslations();
    pf::App::setTitle("dovrane");
    pf::App::setTestMode(true);
    // The notes answered as bench/step_bench.py answers them: "いいえ" where a note has it (a
    // save question declined: the step goes on without a file), else the default button.
    pf::DialogScript::activate(true);
    const auto answerNotes = [] {
        pf::DialogScript::clear();
        pf::DialogScript::setHook([](const pf::DialogRecord& note) {
            const int buttons = note.style & 7;
            if (note.kind == pf::DialogRecord::Message && (buttons == pf::vbYesNo || buttons == pf::vbYesNoCancel))
                pf::DialogScript::answer(pf::vbNo);
        });
    };
    answerNotes();
    pf::FileDialogScript::activate(true);
    QTemporaryDir state;
    const bool copies = qEnvironmentVariableIntValue("STEP_PROFILE_RECOVERY") == 1;
    if (copies) {
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        recovery::setDelay(0);
        recovery::Start();
    }
    const QString plan = QString::fromLocal8Bit(argv[1]), data = QString::fromLocal8Bit(argv[2]);
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 6;
    const QString profiled = argc > 4 ? QString::fromUtf8(argv[4]) : QString();

    frm0Start->Show();
    settle();
    frm0Start->cmdJikkou.setValue(true);  // "解析"
    settle();
    frm5DBfForm& d = *frm5DBf;
    pf::FileDialogScript::answer(plan);
    d.cmdYobidashi.setValue(true);  // "呼出"
    settle();
    pf::FileDialogScript::answer(data);
    d.Toolbar2.clickButton(QStringLiteral("OPEN"));
    settle();
    if (!d.Visible()) {
        std::fprintf(stderr, "step_profile: the data sheet is not shown after the call-up\n");
        return 1;
    }

    const auto back = [] { return &frm6BS->cmdBack; };
    const std::vector<Action> round = {
        {"分散分析表へ", [&] { d.Command1.setValue(true); }, [] { return shown(frm6BS); }},
        {"ANOVA step 1", [] { frm6BS->cmdGtougou.setValue(true); }},
        {"ANOVA step 2", [] { frm6BS->cmdFhyouka.setValue(true); }},
        {"ANOVA step 3", [] { frm6BS->cmdKiyo.setValue(true); }},
        {"next to the evaluation", [] { frm6BS->cmdNext.setValue(true); }, [] { return shown(frm7KandS); }},
        {"始めます", [] { frm7KandS->Command5.setValue(true); }},
        {"新水準選択完了", [] { frm7KandS->Command3.setValue(true); }},
        {"工程平均", [] { frm7KandS->Command2.setValue(true); }},
        {"line graph", [] { frm7KandS->Toolbar2.clickButton(QStringLiteral("GLF")); }},
        {"next to the confirmation", [] { frm7KandS->Command1.setValue(true); }, [] { return shown(frm8Kk); }},
        {"◀ from the confirmation", [] { frm8Kk->cmdBack.setValue(true); },
         [] { return !shown(frm8Kk) && shown(frm7KandS); }},
        {"◀ from the evaluation", [] { frm7KandS->cmdBack.setValue(true); },
         [] { return !shown(frm7KandS) && shown(frm6BS); }},
        {"◀ from ANOVA step 3", [&] { back()->setValue(true); }},
        {"◀ from ANOVA step 2", [&] { back()->setValue(true); }},
        {"◀ from ANOVA step 1", [&] { back()->setValue(true); }},
        {"◀ from the ANOVA table", [&] { back()->setValue(true); }, [&] { return d.Visible() && !shown(frm6BS); }},
    };
    std::map<QString, std::vector<double>> handler, whole;
    std::map<QString, std::vector<QString>> notes;  // the notes each action met, last round
    PaintCount paints;
    app.installEventFilter(&paints);
    QElapsedTimer clock, passed;
    passed.start();
    const bool each = profiled == QStringLiteral("each");
    const double pause = qEnvironmentVariableIsSet("STEP_PROFILE_PAUSE") ? qEnvironmentVariable("STEP_PROFILE_PAUSE").toDouble() : 0;
    for (int r = 0; r < rounds; ++r) {
        for (const Action& a : round) {
            answerNotes();  // the notes of this action alone
            if (pause > 0 && r == rounds - 1) QThread::msleep(static_cast<unsigned long>(pause * 1000));
            // What came due meanwhile (timers, posted events) runs before the action, as it
            // runs on an idle program, not inside its count.
            pf::Clock::advance(passed.restart());
            settle();
            if (each && r == rounds - 1) CALLGRIND_TOGGLE_COLLECT;
            const bool counted = profiled == QString::fromUtf8(a.name);
            if (counted) {
                CALLGRIND_TOGGLE_COLLECT;
                std::fputs("step_profile: begin\n", stderr);  // a mark for strace or perf
                paints.on = true;
            }
            clock.start();
            a.click();
            const double h = clock.nsecsElapsed() / 1e6;
            settle();
            const double w = clock.nsecsElapsed() / 1e6;
            if (counted) {
                CALLGRIND_TOGGLE_COLLECT;
                std::fputs("step_profile: end\n", stderr);
                paints.on = false;
            }
            if (each && r == rounds - 1) {
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS_AT(a.name);
            }
            if (a.reached && !a.reached()) {
                // A study the ANOVA table cannot be built from, or a note that kept the screen,
                // would count the note instead of the step.
                std::fprintf(stderr, "step_profile: %s did not reach its screen (round %d)\n", a.name, r + 1);
                for (const QString& p : pf::DialogScript::prompts()) std::fprintf(stderr, "  %s\n", qPrintable(p));
                return 1;
            }
            if (r == rounds - 1) notes[QString::fromUtf8(a.name)] = pf::DialogScript::prompts();
            handler[QString::fromUtf8(a.name)].push_back(h);
            whole[QString::fromUtf8(a.name)].push_back(w);
        }
        if (!d.Visible()) {
            std::fprintf(stderr, "step_profile: round %d did not end on the data sheet\n", r + 1);
            return 1;
        }
    }
    std::printf("%d rounds on %s, recovery copies %s, median ms: the click's handler / with the events and paints\n",
                rounds, qPrintable(QGuiApplication::platformName()), copies ? "on (each change copied at once)" : "off");
    for (const Action& a : round) {
        const QString n = QString::fromUtf8(a.name);
        std::printf("  %-28s %7.2f  %7.2f\n", a.name, median(handler[n]), median(whole[n]));
        for (const QString& note : notes[n]) std::printf("      note: %s\n", qPrintable(note));
    }
    if (!paints.paints.empty()) {
        std::printf("paint events of %s over the rounds:\n", qPrintable(profiled));
        for (const auto& [what, n] : paints.paints) std::printf("  %5d  %s\n", n, qPrintable(what));
    }
    std::fflush(stdout);
    recovery::CleanEnd();
    state.remove();
    std::_Exit(0);  // as the program ends: at once
}
