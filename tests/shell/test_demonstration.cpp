// The automatic demonstration: the start from the conditions screen, the scripts of the
// step screens played on the pointer one step a second (the driven clock), the pause
// while a case file is read, the hand-over from screen to screen, the stop, and what a
// finished demonstration leaves. The whole road to the confirmation screen runs on the
// case files the program carries; the tests of a pause, a missing file and a stop write
// their case files with the screens' own writers from a plan made as a user makes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "guidance/basCase16.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/flexgridview.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"
#include "array/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/basMenue.h"
#include "shell/bascmdBack.h"
#include "shell/basF4Load.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shellfixtures.h"

namespace {

void Press(pf::CommandButton& b) { b.setValue(true); }

// The scripted screens in the order a demonstration plays them.
std::vector<StepForm*> ScriptedScreens()
{
    return {&frm4RYN.object(),  &frm1SseLect.object(), &frm2Stz2L.object(), &frm3Ck.object(),
            &frm2SujHyoki.object(), &frm5DBf.object(), &frm6BS.object(),  &frm7KandS.object(),
            &frm8Kk.object()};
}

// No script timer on and every step at 0 (on the loaded screens: only they run).
::testing::AssertionResult AllScriptsStopped()
{
    for (pf::Form* f : pf::allForms())
        if (auto* s = dynamic_cast<StepForm*>(f); s && s->isLoaded() && (s->Timer1.Enabled() || s->DemoStep() != 0))
            return ::testing::AssertionFailure() << s->Name().toStdString() << " timer "
                                                 << s->Timer1.Enabled() << " step " << s->DemoStep();
    return ::testing::AssertionSuccess();
}

// The names of the screens whose script timer is on.
std::set<QString> RunningScripts()
{
    std::set<QString> on;
    for (pf::Form* f : pf::allForms())
        if (auto* s = dynamic_cast<StepForm*>(f); s && s->isLoaded() && s->Timer1.Enabled()) on.insert(s->Name());
    return on;
}

// A study for the case files: the levels of R, the symbols of graph 1's boxes.
struct Study {
    int outer = 1;
    std::array<const char*, 15> symbols{};
};
// Case 1 as the ANOVA script expects it: AC on column 5, D on column 3, R at 5 levels.
const Study kCase1{5, {"A", "B", "D", "C", "AC", "e", "e", "E", "e", "e", "e", "e", "e", "e", "F"}};

// One action of the pointer at a tick of the whole run.
struct Act {
    int tick;
    QString action;
    bool shown;
    bool inside;  // the point lies inside the target's rectangle
};

class DemonstrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid());
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
    }
    QString CaseFile(int demoCase, int screen) const
    {
        static const char* names[] = {"サンプリング諸元", "線点図", "因子と水準値詳細", "データ"};
        return program_.filePath(QStringLiteral("データファイル/KS16-%1_%2%3-%4.txt")
                                     .arg(demoCase)
                                     .arg(screen)
                                     .arg(demoCase == 1 ? QStringLiteral("溶接外観") : QStringLiteral("溶接強度"))
                                     .arg(QString::fromUtf8(names[screen - 1])));
    }
    // Writes the four case files of the case with the screens' own writers, from a plan
    // made on the screens, then starts the program afresh in the program folder.
    void WriteCaseFiles(int demoCase, const Study& s)
    {
        QDir().mkpath(program_.filePath(QStringLiteral("データファイル")));
        auto write = [&](pf::Form& f, int screen) {
            f.Myfile = CaseFile(demoCase, screen);
            EXPECT_TRUE(f.FileWrite()) << f.Myfile.toStdString();
            f.Myfile.clear();
        };
        frm0Start->Show();
        Press(frm0Start->Command1);
        frm4RYNForm& c = *frm4RYN;
        c.Text1.setText(demoCase == 1 ? QStringLiteral("溶接外観") : QStringLiteral("溶接強度"));
        c.optTanRyou.setValue(true);
        c.Option2[s.outer > 1 ? 0 : 1].setValue(true);
        if (s.outer > 1) c.Text3.setText(QString::number(s.outer));
        c.Option3[0].setValue(true);
        c.Text4.setText(QStringLiteral("2"));
        c.Option4[0].setValue(true);
        c.Option5[1].setValue(true);
        Press(c.cmdKakutei);
        ASSERT_TRUE(c.Command1.Enabled());
        write(c, 1);
        Press(c.Command1);
        Press(frm1SseLect->cmdKakutei);
        Press(frm1SseLect->Command1);
        GraphForm& g = *frm2Stz2L;
        for (int i = 0; i < 15; ++i) g.Text1[i].setText(QString::fromUtf8(s.symbols[size_t(i)]));
        Press(g.cmdKakutei);
        ASSERT_TRUE(g.Command1.Enabled());
        write(g, 2);
        Press(g.Command1);
        Press(frm3Ck->cmdKakutei);
        Press(frm3Ck->Command1);
        frm2SujHyokiForm& l = *frm2SujHyoki;
        l.SujFlxGrid.setTextMatrix(1, 2, QStringLiteral("溶接電流 150A"));
        write(l, 3);
        basSuj::ProceedToNextStep(l, *frm5DBf);
        pf::FlexGridModel& sheet = frm5DBf->Fgrid;
        for (int r = 2; r < sheet.Rows(); ++r)
            for (int col = 1; col < sheet.Cols(); ++col)
                sheet.setTextMatrix(r, col, QString::number(10 + (r * 7 + col * 13 + r * col) % 11));
        write(*frm5DBf, 4);
        ASSERT_TRUE(pf::DialogScript::records().empty()) << pf::DialogScript::records()[0].prompt.toStdString();
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        pf::DialogScript::clear();
    }
    // The case files the program carries (the build's データファイル) in the program folder.
    void UseShippedCases()
    {
        const QDir shipped(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("データファイル")));
        const QString folder = program_.filePath(QStringLiteral("データファイル"));
        QDir().mkpath(folder);
        for (const QString& name : shipped.entryList(QDir::Files)) {
            QFile::remove(QDir(folder).filePath(name));
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), QDir(folder).filePath(name))) << name.toStdString();
        }
        ASSERT_TRUE(QFileInfo::exists(CaseFile(1, 4)) && QFileInfo::exists(CaseFile(2, 4)));
        pf::App::setPath(program_.path());
    }
    // The conditions screen shown from the start page, as after "計画".
    void OpenConditions()
    {
        frm0Start->Show();
        Press(frm0Start->Command1);
        pf::Pointer::clearLog();
    }
    // Starts the case from its menu item "オート" (the question answered OK).
    void Start(int demoCase)
    {
        (demoCase == 1 ? frm4RYN->Kstudy1Item : frm4RYN->Kstudy2Item)[0].click();
    }
    // Runs the clock a second at a time; after each tick `after(tick)` looks around. The
    // pointer's actions are collected in acts_, each with its tick.
    void Run(int ticks, const std::function<void(int)>& after = {})
    {
        for (int i = 0; i < ticks; ++i) {
            const size_t before = pf::Pointer::log().size();
            pf::Clock::advance(1000);
            ++tick_;
            const auto trail = pf::Pointer::trail();
            for (size_t k = before; k < trail.size(); ++k) {
                const pf::Pointer::Action& a = pf::Pointer::log()[k];
                // A point lies inside its target now; a click (after which the screen may
                // have changed) lands where the pointer was shown on that target.
                bool inside = Inside(a);
                if (a.kind == pf::Pointer::Action::Click)
                    for (size_t j = k; j-- > 0;)
                        if (pf::Pointer::log()[j].target == a.target) {
                            inside = pf::Pointer::log()[j].kind != pf::Pointer::Action::Click &&
                                     pf::Pointer::log()[j].global == a.global;
                            break;
                        }
                acts_.push_back({tick_, trail[k], a.shown, inside});
            }
            if (after) after(tick_);
        }
    }
    // Runs until no script runs (true), at most `limit` ticks.
    bool RunUntilAllStopped(int limit = 240, const std::function<void(int)>& after = {})
    {
        for (int i = 0; i < limit; ++i) {
            Run(1, after);
            if (RunningScripts().empty()) return true;
        }
        return false;
    }
    // Runs until the screen's script has started (its timer on); false after `limit` ticks.
    bool RunUntilStarted(StepForm& f, int limit = 120)
    {
        for (int i = 0; i < limit; ++i) {
            if (f.isLoaded() && f.Timer1.Enabled()) return true;
            Run(1);
        }
        return false;
    }
    // The target's rectangle on the screen now, and whether the action's point is in it.
    static bool Inside(const pf::Pointer::Action& a)
    {
        const QString target = a.target;
        const int dot = target.indexOf('.');
        pf::Form* form = nullptr;
        for (pf::Form* f : pf::allForms())
            if (f->Name() == target.left(dot)) form = f;
        if (!form) return false;
        QString rest = target.mid(dot + 1);
        int row = -1, col = -1;
        if (rest.contains('[')) {
            const QStringList rc = rest.mid(rest.indexOf('[') + 1).chopped(1).split(',');
            row = rc[0].toInt();
            col = rc[1].toInt();
            rest = rest.left(rest.indexOf('['));
        }
        rest = rest.section('.', 0, 0);
        int index = -1;
        if (rest.contains('(')) {
            index = rest.mid(rest.indexOf('(') + 1).chopped(1).toInt();
            rest = rest.left(rest.indexOf('('));
        }
        pf::Control* c = form->control(rest, index);
        if (!c || !c->widget()) return false;
        QRect r = c->widget()->rect();
        if (row >= 0) r = static_cast<pf::MSFlexGrid*>(c)->view()->cellRect(row, col);
        return QRect(c->widget()->mapToGlobal(r.topLeft()), r.size()).contains(a.global);
    }
    // The actions on the screen's controls, by the script's own tick (its first tick 1).
    std::vector<std::pair<int, QString>> ScreenTrail(const QString& screen, int started) const
    {
        std::vector<std::pair<int, QString>> t;
        for (const Act& a : acts_)
            if (a.action.section(' ', 1).startsWith(screen + '.')) t.push_back({a.tick - started, a.action});
        return t;
    }

    QTemporaryDir program_;
    int tick_ = 0;
    std::vector<Act> acts_;
};

} // namespace

// ---- The start.

TEST_F(DemonstrationTest, StartAsksAndCancelChangesNothing)
{
    OpenConditions();
    frm4RYNForm& c = *frm4RYN;
    pf::DialogScript::answer(pf::vbCancel);
    c.Kstudy1Item[0].click();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, "ケーススタディ１ オートラン　を始めます");
    EXPECT_EQ(pf::DialogScript::records()[0].title, "ケーススタディ");
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKCancel);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_TRUE(AllScriptsStopped());

    c.Kstudy1Item[0].click();  // OK
    EXPECT_EQ(basApi::DemoCase, 1);
    EXPECT_EQ(RunningScripts(), std::set<QString>{"frm4RYN"});
    EXPECT_EQ(c.DemoStep(), 0);

    // The toolbar's "CASE2": case 2's question; Cancel keeps case 1 running as it was.
    Run(1);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbCancel);
    c.Toolbar1.clickButton(QStringLiteral("CASE2"));
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"ケーススタディ２ オートラン　を始めます"});
    EXPECT_EQ(basApi::DemoCase, 1);
    EXPECT_EQ(c.DemoStep(), 1);
    EXPECT_TRUE(c.Timer1.Enabled());
    c.Toolbar1.clickButton(QStringLiteral("CASE2"));
    EXPECT_EQ(basApi::DemoCase, 2);
    EXPECT_EQ(c.DemoStep(), 0);  // a new start begins at the first step
    EXPECT_TRUE(c.Timer1.Enabled());
}

// ---- The whole road of case 1, from the conditions screen to the confirmation screen,
// one tick a second, on the case files the program carries.

namespace {

// The term headings of the new-level picks grid (after its label columns).
QStringList PickTerms()
{
    const pf::FlexGridModel& g = frm7KandS->flxGridS;
    const int first = (mdlDeclare::OuterFactorDf > 0 ? 2 : 1) + (mdlDeclare::DataKind >= 3 ? 1 : 0);
    QStringList t;
    for (int c = first; c < g.Cols() && !g.TextMatrix(0, c).isEmpty(); ++c) t << g.TextMatrix(0, c);
    return t;
}

// The trail of a screen's script by its own ticks, "%1" standing for the screen's name.
using Trail = std::vector<std::pair<int, const char*>>;

} // namespace

TEST_F(DemonstrationTest, Case1PlaysEveryScriptInTurnAndHandsOnToTheNextScreen)
{
    UseShippedCases();
    OpenConditions();
    Start(1);
    // When each script started (its timer seen on after a tick) and how many ticks it ran.
    std::map<QString, int> started, ticks;
    started["frm4RYN"] = 0;
    std::vector<QString> handOvers;
    QString marksAfterRD;
    std::set<QString> running = RunningScripts();
    ASSERT_TRUE(RunUntilAllStopped(240, [&](int t) {
        // Every script that was on before this tick ran it.
        for (const QString& name : running) ++ticks[name];
        const std::set<QString> now = RunningScripts();
        for (const QString& name : now)
            if (!running.count(name) && !started.count(name)) started[name] = t;
        running = now;
        // The last click of a script shows the next screen with its script on.
        if (!acts_.empty() && acts_.back().tick == t) {
            const QString& a = acts_.back().action;
            for (auto [click, next] : std::initializer_list<std::pair<const char*, StepForm*>>{
                     {"click frm4RYN.Command1", &frm1SseLect.object()},
                     {"click frm1SseLect.Command1", &frm2Stz2L.object()},
                     {"click frm2Stz2L.Command1", &frm3Ck.object()},
                     {"click frm3Ck.Command1", &frm2SujHyoki.object()},
                     {"click frm2SujHyoki.Command1", &frm5DBf.object()},
                     {"click frm5DBf.Command1", &frm6BS.object()},
                     {"click frm6BS.cmdNext", &frm7KandS.object()},
                     {"click frm7KandS.Command1", &frm8Kk.object()}})
                if (a == QLatin1String(click) && next->Visible() && next->Timer1.Enabled()) handOvers.push_back(a);
            if (a == QLatin1String("click frm6BS.flxGrid[22,8]"))
                for (int r : {6, 22}) marksAfterRD += frm6BS->flxGrid.TextMatrix(r, 1) + frm6BS->flxGrid.TextMatrix(r, 8);
        }
    }));

    // Each script's length in ticks, and each ended with its timer off and its step 0.
    const std::map<QString, int> lengths{{"frm4RYN", 14}, {"frm1SseLect", 9},  {"frm2Stz2L", 14},
                                         {"frm3Ck", 9},   {"frm2SujHyoki", 14}, {"frm5DBf", 11},
                                         {"frm6BS", 26},  {"frm7KandS", 28},   {"frm8Kk", 16}};
    for (auto [name, n] : lengths) EXPECT_EQ(ticks[name], n) << name.toStdString();
    EXPECT_EQ(handOvers.size(), 8u);
    EXPECT_TRUE(AllScriptsStopped());
    EXPECT_EQ(basApi::DemoCase, 1);  // the demonstration is finished, not stopped

    // The trail of each screen by its own ticks: the pointer goes to a control, the
    // press is an idle tick, the click comes at the tick after; the OPEN click pauses
    // the script and the step after it comes at the next tick. Every action showed its
    // target and lay inside it.
    const std::vector<std::pair<const char*, Trail>> expected{
        {"frm4RYN", {{2, "point %1.Toolbar1.Buttons(3)"}, {4, "click %1.Toolbar1.Buttons(3)"}, {5, "point %1.cmdKakutei"},
                     {7, "click %1.cmdKakutei"}, {8, "point %1.Command1"}, {10, "click %1.Command1"}}},
        {"frm1SseLect", {{1, "point %1.cmdKakutei"}, {3, "click %1.cmdKakutei"}, {4, "point %1.Command1"},
                         {6, "click %1.Command1"}}},
        {"frm2Stz2L", {{2, "point %1.Toolbar2.Buttons(1)"}, {4, "click %1.Toolbar2.Buttons(1)"}, {5, "point %1.cmdKakutei"},
                       {7, "click %1.cmdKakutei"}, {8, "point %1.Command1"}, {10, "click %1.Command1"}}},
        {"frm3Ck", {{1, "point %1.cmdKakutei"}, {3, "click %1.cmdKakutei"}, {4, "point %1.Command1"},
                    {6, "click %1.Command1"}}},
        {"frm2SujHyoki", {{2, "point %1.Toolbar2.Buttons(1)"}, {4, "click %1.Toolbar2.Buttons(1)"},
                          {5, "point %1.cmdKakutei"}, {7, "click %1.cmdKakutei"}, {8, "point %1.Command1"},
                          {10, "click %1.Command1"}}},
        {"frm5DBf", {{2, "point %1.Toolbar2.Buttons(1)"}, {4, "click %1.Toolbar2.Buttons(1)"}, {5, "point %1.Command1"},
                     {7, "click %1.Command1"}}},
        {"frm6BS", {{1, "point %1.optMarutuika"}, {3, "click %1.optMarutuika"}, {4, "point %1.flxGrid[6,8]"},
                    {6, "click %1.flxGrid[6,8]"}, {8, "point %1.flxGrid[22,8]"}, {10, "click %1.flxGrid[22,8]"},
                    {11, "point %1.cmdGtougou"}, {13, "click %1.cmdGtougou"},
                    {13, "follow %1.cmdGtougou"},  // the screen grew: the pointer stays on Σe
                    {14, "point %1.cmdFhyouka"},
                    {16, "click %1.cmdFhyouka"}, {17, "point %1.cmdKiyo"}, {19, "click %1.cmdKiyo"},
                    {20, "point %1.cmdNext"}, {22, "click %1.cmdNext"}}},
        {"frm7KandS", {{1, "point %1.Command5"}, {3, "click %1.Command5"}, {5, "point %1.flxGrid[21,7]"},
                       {7, "click %1.flxGrid[21,7]"}, {10, "point %1.flxGrid[5,7]"}, {12, "click %1.flxGrid[5,7]"},
                       {15, "point %1.flxGrid[1,7]"}, {17, "click %1.flxGrid[1,7]"}, {18, "point %1.Command3"},
                       {20, "click %1.Command3"}, {21, "point %1.Command2"}, {23, "click %1.Command2"},
                       {24, "point %1.Command1"}, {26, "click %1.Command1"}}},
        {"frm8Kk", {{1, "point %1.Text1"}, {3, "click %1.Text1"}, {5, "point %1.cmdRsentaku"},
                    {7, "click %1.cmdRsentaku"}, {8, "point %1.Command1"}, {10, "click %1.Command1"}}},
    };
    for (const auto& [screen, steps] : expected) {
        std::vector<std::pair<int, QString>> want;
        for (auto [k, a] : steps) want.push_back({k, QString::fromUtf8(a).arg(QString::fromUtf8(screen))});
        EXPECT_EQ(ScreenTrail(QString::fromUtf8(screen), started[QString::fromUtf8(screen)]), want) << screen;
    }
    for (const Act& a : acts_) {
        EXPECT_TRUE(a.shown) << a.action.toStdString();
        EXPECT_TRUE(a.inside) << a.action.toStdString();
    }
    // The marks landed on AC and RD; the level screen went on without its save question;
    // the only boxes were the start's question and the start of the estimate.
    EXPECT_EQ(marksAfterRD, "AC○RD○");
    EXPECT_EQ(pf::DialogScript::prompts(),
              (std::vector<QString>{"ケーススタディ１ オートラン　を始めます", "Totalの工程平均を求めます"}));
    // The picks are the case's levels on the second cumulative class, the estimate went
    // on to the confirmation screen, which computed one run at R1 and left the focus on
    // "終了".
    EXPECT_EQ(PickTerms().mid(0, 3), (QStringList{"R1C1", "G1H2", "D1"}));
    frm8KkForm& k = *frm8Kk;
    EXPECT_TRUE(k.Visible());
    EXPECT_FALSE(frm7KandS->Visible());
    EXPECT_EQ(k.Text1.Text(), "1");
    EXPECT_EQ(k.cmdRsentaku.Caption(), "R1");
    EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 0), "R1");
    EXPECT_EQ(k.window()->focusWidget(), k.Command3.widget());
}

// ---- Case 2, with graph 3 chosen before the start.

TEST_F(DemonstrationTest, Case2GoesThroughGraph1WhateverGraphWasChosenAndMarksNothing)
{
    UseShippedCases();
    OpenConditions();
    // Graph 3 chosen on the way there and back.
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    frm1SseLect->Option1[2].setValue(true);
    Press(frm1SseLect->cmdBack);
    ASSERT_TRUE(frm4RYN->Visible());
    pf::Pointer::clearLog();
    Start(2);
    ASSERT_TRUE(RunUntilStarted(*frm1SseLect));
    const int graphChoice = tick_;
    ASSERT_TRUE(RunUntilStarted(*frm6BS));
    const int anova = tick_;
    // The candidates "○" the table was built with, and as they stand before the pooling.
    auto marks = [] {
        QString m;
        for (int r = 1; r < frm6BS->flxGrid.Rows(); ++r)
            if (frm6BS->flxGrid.TextMatrix(r, 8) == QStringLiteral("○")) m += frm6BS->flxGrid.TextMatrix(r, 1) + ' ';
        return m;
    };
    const QString built = marks();
    QString beforePooling;
    int anovaTicks = 0;
    std::map<QString, int> started, stopped;
    ASSERT_TRUE(RunUntilAllStopped(120, [&](int t) {
        if (frm6BS->DemoStep() == 2) beforePooling = marks();
        if (frm6BS->DemoStep() != 0) anovaTicks = frm6BS->DemoStep();
        for (StepForm* f : std::initializer_list<StepForm*>{&frm7KandS.object(), &frm8Kk.object()}) {
            if (f->isLoaded() && f->Timer1.Enabled() && !started.count(f->Name())) started[f->Name()] = t;
            if (started.count(f->Name()) && !f->Timer1.Enabled() && !stopped.count(f->Name())) stopped[f->Name()] = t;
        }
    }));
    EXPECT_EQ(beforePooling, built);  // the script marked nothing
    EXPECT_EQ(anovaTicks, 15);  // the last step seen before the 16th tick ended the script
    // The graph-choice script clicked graph 1's option first, then went on at its ticks.
    EXPECT_EQ(ScreenTrail("frm1SseLect", graphChoice),
              (std::vector<std::pair<int, QString>>{{1, "click frm1SseLect.Option1(0)"},
                                                    {2, "point frm1SseLect.cmdKakutei"},
                                                    {3, "click frm1SseLect.cmdKakutei"},
                                                    {4, "point frm1SseLect.Command1"},
                                                    {6, "click frm1SseLect.Command1"}}));
    EXPECT_TRUE(frm1SseLect->Option1[0].Value());
    EXPECT_FALSE(ScreenTrail("frm2Stz2L", 0).empty());
    EXPECT_EQ(ScreenTrail("frm6BS", anova),
              (std::vector<std::pair<int, QString>>{{1, "point frm6BS.cmdGtougou"}, {3, "click frm6BS.cmdGtougou"},
                                                    {3, "follow frm6BS.cmdGtougou"},  // the screen grew
                                                    {4, "point frm6BS.cmdFhyouka"}, {6, "click frm6BS.cmdFhyouka"},
                                                    {6, "follow frm6BS.cmdFhyouka"},  // and widened
                                                    {7, "point frm6BS.cmdKiyo"}, {9, "click frm6BS.cmdKiyo"},
                                                    {10, "point frm6BS.cmdNext"}, {12, "click frm6BS.cmdNext"}}));
    // The estimate: five cells of column 1, then selection done, process mean and next;
    // the confirmation without "Ｒ選択". 39 and 11 ticks.
    const std::vector<std::pair<int, QString>> estimates{
        {1, "point frm7KandS.Command5"},        {3, "click frm7KandS.Command5"},
        {5, "point frm7KandS.flxGrid[7,1]"},    {7, "click frm7KandS.flxGrid[7,1]"},
        {10, "point frm7KandS.flxGrid[20,1]"},  {12, "click frm7KandS.flxGrid[20,1]"},
        {15, "point frm7KandS.flxGrid[15,1]"},  {17, "click frm7KandS.flxGrid[15,1]"},
        {20, "point frm7KandS.flxGrid[12,1]"},  {22, "click frm7KandS.flxGrid[12,1]"},
        {25, "point frm7KandS.flxGrid[10,1]"},  {27, "click frm7KandS.flxGrid[10,1]"},
        {28, "point frm7KandS.Command3"},       {30, "click frm7KandS.Command3"},
        {31, "point frm7KandS.Command2"},       {33, "click frm7KandS.Command2"},
        {34, "point frm7KandS.Command1"},       {36, "click frm7KandS.Command1"}};
    EXPECT_EQ(ScreenTrail("frm7KandS", started["frm7KandS"]), estimates);
    EXPECT_EQ(ScreenTrail("frm8Kk", started["frm8Kk"]),
              (std::vector<std::pair<int, QString>>{{1, "point frm8Kk.Text1"}, {3, "click frm8Kk.Text1"},
                                                    {5, "point frm8Kk.Command1"}, {7, "click frm8Kk.Command1"}}));
    EXPECT_EQ(stopped["frm7KandS"] - started["frm7KandS"], 39);
    EXPECT_EQ(stopped["frm8Kk"] - started["frm8Kk"], 11);
    EXPECT_EQ(started["frm8Kk"] - started["frm7KandS"], 36);  // handed on at the next button's click
    EXPECT_EQ(PickTerms().mid(0, 5), (QStringList{"A2H2", "A2C1", "I1", "F1", "B2"}));
    EXPECT_TRUE(frm8Kk->Visible());
    EXPECT_EQ(frm8Kk->Text1.Text(), "1");
    EXPECT_FALSE(frm8Kk->cmdRsentaku.Visible());
    EXPECT_EQ(frm8Kk->window()->focusWidget(), frm8Kk->Command3.widget());
    EXPECT_TRUE(AllScriptsStopped());
    EXPECT_EQ(basApi::DemoCase, 2);
    for (const Act& a : acts_) EXPECT_TRUE(a.shown && a.inside) << a.action.toStdString();
}

// ---- The pause while a case file is read.

// The OPEN click switches the script off; only the reader switches it on again, and the
// step after the click comes at the next tick. Here the OPEN button is hidden when the
// click comes, so nothing reads until the user's own open.
TEST_F(DemonstrationTest, OpenClickPausesTheScriptUntilTheReaderResumesIt)
{
    WriteCaseFiles(1, kCase1);
    // The screens by name: each reset of the program makes their objects afresh.
    struct Paused {
        StepForm& (*screen)();
        const char* next;  // what the script points at after the read
    };
    for (Paused p : {Paused{[]() -> StepForm& { return frm4RYN.object(); }, "point frm4RYN.cmdKakutei"},
                     Paused{[]() -> StepForm& { return frm2Stz2L.object(); }, "point frm2Stz2L.cmdKakutei"},
                     Paused{[]() -> StepForm& { return frm2SujHyoki.object(); }, "point frm2SujHyoki.cmdKakutei"},
                     Paused{[]() -> StepForm& { return frm5DBf.object(); }, "point frm5DBf.Command1"}}) {
        SCOPED_TRACE(p.next);
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        acts_.clear();
        OpenConditions();
        Start(1);
        StepForm& s = p.screen();
        ASSERT_TRUE(RunUntilStarted(s));
        const int started = tick_;
        s.StepToolbar.Buttons(QStringLiteral("OPEN")).Visible = false;
        s.StepToolbar.refreshButtons();
        Run(4);
        EXPECT_FALSE(s.Timer1.Enabled());
        EXPECT_EQ(s.DemoStep(), 4);
        ASSERT_FALSE(acts_.empty());
        EXPECT_EQ(acts_.back().tick - started, 4);
        EXPECT_TRUE(acts_.back().action.startsWith(QStringLiteral("click ") + s.Name() + ".Toolbar"));
        EXPECT_FALSE(acts_.back().shown);
        const size_t before = acts_.size();
        Run(3);
        EXPECT_EQ(acts_.size(), before);
        EXPECT_EQ(s.DemoStep(), 4);
        // The user's open reads the case file; the script goes on at the next tick.
        s.StepToolbar.Buttons(QStringLiteral("OPEN")).Visible = true;
        s.StepToolbar.refreshButtons();
        s.FileItems_Click(1);
        EXPECT_TRUE(s.Timer1.Enabled());
        EXPECT_TRUE(pf::FileDialogScript::records().empty());
        Run(1);
        EXPECT_EQ(s.DemoStep(), 5);
        ASSERT_EQ(acts_.size(), before + 1);
        EXPECT_EQ(acts_.back().action, QString::fromUtf8(p.next));
    }
}

// A case file that cannot be read: the reader's message names it, and the
// demonstration ends there.
TEST_F(DemonstrationTest, MissingCaseFileIsNamedAndEndsTheDemonstration)
{
    WriteCaseFiles(1, kCase1);
    const char* screens[] = {"frm4RYN", "frm2Stz2L", "frm2SujHyoki", "frm5DBf"};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        acts_.clear();
        const QString file = CaseFile(1, k);
        ASSERT_TRUE(QFile::rename(file, file + ".away"));
        OpenConditions();
        Start(1);
        Run(70);
        ASSERT_TRUE(QFile::rename(file + ".away", file));
        const std::vector<QString> prompts = pf::DialogScript::prompts();
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_TRUE(prompts[1].endsWith(QStringLiteral("\n") + file)) << prompts[1].toStdString();
        EXPECT_EQ(basApi::DemoCase, 0);
        EXPECT_TRUE(AllScriptsStopped());
        ASSERT_FALSE(acts_.empty());
        EXPECT_EQ(acts_.back().action.section('.', 0, 0), QStringLiteral("click ") + screens[k - 1]);
        EXPECT_TRUE(acts_.back().action.endsWith(".Buttons(1)") || acts_.back().action.endsWith(".Buttons(3)"));
    }
}

// ---- Stopping.

TEST_F(DemonstrationTest, BackOnTheArrayScreenStopsEveryScriptAndANewStartRunsOnlyTheFirst)
{
    WriteCaseFiles(1, kCase1);
    OpenConditions();
    Start(1);
    ASSERT_TRUE(RunUntilStarted(*frm3Ck));
    Run(2);
    ASSERT_EQ(frm3Ck->DemoStep(), 2);
    Press(frm3Ck->cmdBack);  // "◀"
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_TRUE(AllScriptsStopped());
    // Back to the conditions and a new start within the same second.
    Press(frm2Stz2L->cmdBack);
    Press(frm1SseLect->cmdBack);
    ASSERT_TRUE(frm4RYN->Visible());
    Start(1);
    EXPECT_EQ(RunningScripts(), std::set<QString>{"frm4RYN"});
    const size_t before = acts_.size();
    Run(2);
    ASSERT_EQ(acts_.size(), before + 1);
    EXPECT_EQ(acts_.back().action, "point frm4RYN.Toolbar1.Buttons(3)");
    EXPECT_EQ(RunningScripts(), std::set<QString>{"frm4RYN"});
}

// Every way a demonstration stops goes through one routine: every scripted screen's timer
// off and its step back at 0 at once, the case cleared.
TEST_F(DemonstrationTest, EveryStopPathStopsEveryScript)
{
    struct Path {
        const char* name;
        std::function<void()> stop;
    };
    const std::vector<Path> paths{
        {"back, screen hidden", [] { bascmdBack::HideAndShow(*frm2SujHyoki, *frm3Ck); }},
        {"back, screen unloaded", [] { bascmdBack::UnloadAndShow(*frm6BS, *frm5DBf); }},
        {"トップへ", [] { basBnksDeclare::GoToTop(); }},
        {"hand-back to the top", [] { basMenue::ReturnToTop(); }},
        {"end of the family", [] { basMenue::EndFamily(); }},
        {"end", [] { basMenue::EndProgram(); }},
        {"end at once", [] { basMenue::EndNow(); }},
        {"unreadable case file", [] { frm5DBf->EndDemonstration(); }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        testsupport::resetForTest();
        OpenConditions();
        basApi::DemoCase = 1;
        // Scripts part-way through on several screens at once.
        for (StepForm* f : ScriptedScreens()) {
            if (!f->isLoaded()) f->Load();
            f->Timer1.setEnabled(true);
        }
        frm3Ck->Timer1.tick();
        frm2SujHyoki->Timer1.tick();
        ASSERT_EQ(frm3Ck->DemoStep(), 1);
        try {
            p.stop();
        } catch (const pf::ProgramEnded&) {  // the end routines end the program
        }
        EXPECT_EQ(basApi::DemoCase, 0);
        EXPECT_TRUE(AllScriptsStopped());
        for (StepForm* f : ScriptedScreens()) EXPECT_FALSE(f->Timer1.Enabled()) << f->Name().toStdString();
        pf::App::resetEndRequested();
    }
}

// The ANOVA script on a grid too short for row 22: the row is scrolled into view at its
// step and the mark lands on RD. With the case gone, the next tick does nothing.
TEST_F(DemonstrationTest, AnovaScriptScrollsToRDOnAShortGridAndStopsWithTheCase)
{
    WriteCaseFiles(1, kCase1);
    OpenConditions();
    Start(1);
    ASSERT_TRUE(RunUntilStarted(*frm6BS));
    frm6BSForm& a = *frm6BS;
    a.flxGrid.setHeight(2000);
    ASSERT_FALSE(a.flxGrid.RowIsVisible(22));
    std::map<int, int> topRow;
    const int started = tick_;
    Run(10, [&](int t) { topRow[t - started] = a.flxGrid.TopRow(); });
    EXPECT_LT(topRow[6], 19);
    EXPECT_EQ(topRow[7], 19);  // step 7 scrolls: RD three rows below the top
    EXPECT_EQ(a.flxGrid.TextMatrix(6, 8), "○");
    EXPECT_EQ(a.flxGrid.TextMatrix(22, 8), "○");
    for (const Act& act : acts_) EXPECT_TRUE(act.shown && act.inside) << act.action.toStdString();
    // The demonstration stops by another way than this screen: no action at the next tick.
    basApi::DemoCase = 0;
    const size_t before = acts_.size();
    Run(2);
    EXPECT_EQ(acts_.size(), before);
    EXPECT_FALSE(a.Timer1.Enabled());
    EXPECT_EQ(a.DemoStep(), 0);
}

// ---- The estimates script on a level table six rows high: every pick still lands on
// its cell, the scroll steps of the script acting between them; the "始めます" message
// holds the script until it is answered.

TEST_F(DemonstrationTest, EstimatePicksLandOnASixRowGridAndTheStartMessageHoldsTheScript)
{
    UseShippedCases();
    struct Case {
        int number;
        std::vector<QString> picks;
        std::map<int, int> topRows;  // the top row after the script's own tick
    };
    const Case cases[] = {
        {1, {"R1C1", "G1H2", "D1"}, {{4, 18}, {8, 1}, {13, 1}, {14, 5}}},
        {2, {"A2H2", "A2C1", "I1", "F1", "B2"}, {{4, 5}, {8, 1}, {9, 18}, {13, 1}, {14, 13}, {18, 1}, {19, 10}, {23, 1}, {24, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        acts_.clear();
        OpenConditions();
        Start(c.number);
        ASSERT_TRUE(RunUntilStarted(frm7KandS.object()));
        frm7KandSForm& e = *frm7KandS;
        e.flxGrid.setHeight(6 * e.flxGrid.RowHeight(1) + 60);
        ASSERT_FALSE(e.flxGrid.RowIsVisible(7));
        const int started = tick_;
        // While "始めます" is answered three seconds pass: the script stays where it is.
        bool held = false;
        pf::DialogScript::setHook([&](const pf::DialogRecord& r) {
            if (r.prompt != QStringLiteral("Totalの工程平均を求めます")) return;
            const size_t actions = pf::Pointer::log().size();
            const int step = e.DemoStep();
            const bool off = !e.Timer1.Enabled();
            pf::Clock::advance(3000);
            held = off && pf::Pointer::log().size() == actions && e.DemoStep() == step && !e.Timer1.Enabled();
        });
        std::map<int, int> topRows;
        for (int i = 0; i < 60 && !(frm8Kk.loaded() && frm8Kk->Timer1.Enabled()); ++i)
            Run(1, [&](int t) { topRows[t - started] = e.flxGrid.TopRow(); });
        pf::DialogScript::setHook({});
        EXPECT_TRUE(held);
        ASSERT_TRUE(frm8Kk->Visible());
        for (auto [tick, top] : c.topRows) EXPECT_EQ(topRows[tick], top) << "tick " << tick;
        EXPECT_EQ(PickTerms().mid(0, int(c.picks.size())), QStringList(c.picks.begin(), c.picks.end()));
        int picks = 0;
        for (const Act& a : acts_)
            if (a.action.section(' ', 1).startsWith(QStringLiteral("frm7KandS."))) {
                EXPECT_TRUE(a.shown && a.inside) << a.action.toStdString() << " at " << a.tick - started;
                picks += a.action.startsWith(QStringLiteral("click frm7KandS.flxGrid[")) ? 1 : 0;
            }
        EXPECT_EQ(picks, int(c.picks.size()));
    }
}

// With the case gone while the estimates script runs (set to 0 by another way than a
// stop routine), its next tick does nothing and ends the script.
TEST_F(DemonstrationTest, EstimatesScriptDoesNothingOnceTheCaseIsGone)
{
    UseShippedCases();
    OpenConditions();
    Start(2);
    ASSERT_TRUE(RunUntilStarted(frm7KandS.object()));
    Run(5);
    ASSERT_EQ(frm7KandS->DemoStep(), 5);
    basApi::DemoCase = 0;
    const size_t before = acts_.size();
    Run(2);
    EXPECT_EQ(acts_.size(), before);
    EXPECT_FALSE(frm7KandS->Timer1.Enabled());
    EXPECT_EQ(frm7KandS->DemoStep(), 0);
    EXPECT_TRUE(AllScriptsStopped());
}

// ---- A guided case played automatically: each guide message holds the script.

TEST_F(DemonstrationTest, GuideMessagesHoldTheScriptUntilAnswered)
{
    UseShippedCases();
    OpenConditions();
    frm4RYN->Kstudy1Item[1].click();  // "コメントつき"
    ASSERT_EQ(basCase16::GuideCase, 1);
    pf::DialogScript::clear();
    // While a message after the start question is open three seconds pass: the pointer
    // does not move and the script whose click raised it keeps its step (a screen
    // that handed on may run its idle ticks meanwhile).
    std::vector<QString> held;
    pf::DialogScript::setHook([&](const pf::DialogRecord& r) {
        if (r.style == pf::vbOKCancel) return;  // the start question
        const std::vector<pf::Pointer::Action>& log = pf::Pointer::log();
        const size_t actions = log.size();
        const QString owner = log.empty() ? QStringLiteral("frm4RYN") : log.back().target.section('.', 0, 0);
        StepForm* holder = nullptr;
        for (StepForm* f : ScriptedScreens())
            if (f->Name() == owner) holder = f;
        const int step = holder->DemoStep();
        pf::Clock::advance(3000);
        if (log.size() == actions && holder->DemoStep() == step) held.push_back(r.prompt);
    });
    Start(1);
    ASSERT_TRUE(RunUntilAllStopped());
    pf::DialogScript::setHook({});
    // The start's guide; pooling, evaluation and ratios on the ANOVA screen; the start,
    // the selection done and the process mean of the estimate, with the start's own
    // message. Every one held its script.
    std::vector<QString> want{basCase16::StepText(5, 1), basCase16::StepText(8, 1), basCase16::StepText(9, 1),
                              basCase16::StepText(10, 1), basCase16::StepText(12, 1),
                              QStringLiteral("Totalの工程平均を求めます"), basCase16::StepText(13, 1),
                              basCase16::StepText(14, 1)};
    std::vector<QString> got = pf::DialogScript::prompts();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), QStringLiteral("ケーススタディ１ オートラン　を始めます"));
    got.erase(got.begin());
    EXPECT_EQ(got, want);
    EXPECT_EQ(held, want);
    EXPECT_TRUE(frm8Kk->Visible());
    EXPECT_EQ(frm8Kk->flxGridShinRai.TextMatrix(1, 0), "R1");
}

// ---- The pointer on the ANOVA screen's buttons: the screen grows (and widens) after Σe
// and after Cal, moving the button that was clicked; the pointer is on the button at its
// click and at the guide message the click brings, and stays there after it.

TEST_F(DemonstrationTest, ThePointerStaysOnTheAnovaButtonAtItsClickAndItsGuideMessage)
{
    UseShippedCases();
    auto onScreen = [](const pf::Control& c) {
        const QWidget* w = c.widget();
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (int demoCase : {1, 2}) {
        SCOPED_TRACE(demoCase);
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        acts_.clear();
        OpenConditions();
        (demoCase == 1 ? frm4RYN->Kstudy1Item : frm4RYN->Kstudy2Item)[1].click();  // "コメントつき"
        pf::DialogScript::clear();
        struct Seen {
            QPoint pointer, clicked;
            QRect button;
        };
        std::map<int, Seen> atMessage;  // by guide step: 8 after Σe, 9 after Cal
        pf::DialogScript::setHook([&](const pf::DialogRecord& r) {
            for (int step : {8, 9})
                if (r.prompt == basCase16::StepText(step, demoCase)) {
                    const pf::Control& b = step == 8 ? frm6BS->cmdGtougou : frm6BS->cmdFhyouka;
                    const auto& log = pf::Pointer::log();
                    QPoint clicked;
                    for (const pf::Pointer::Action& a : log)
                        if (a.kind == pf::Pointer::Action::Click && a.target.endsWith(b.Name())) clicked = a.global;
                    atMessage[step] = {QCursor::pos(), clicked, onScreen(b)};
                }
        });
        Start(demoCase);
        ASSERT_TRUE(RunUntilStarted(frm7KandS.object(), 200));
        pf::DialogScript::setHook({});
        for (int step : {8, 9}) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(atMessage.count(step));
            const Seen& s = atMessage[step];
            EXPECT_TRUE(s.button.contains(s.pointer)) << s.pointer.x() << "," << s.pointer.y();
        }
        // The screen did move a clicked button between its click and its message.
        EXPECT_TRUE(!atMessage[8].button.contains(atMessage[8].clicked) ||
                    !atMessage[9].button.contains(atMessage[9].clicked));
        for (const Act& a : acts_) {
            if (!a.action.startsWith(QStringLiteral("follow "))) continue;
            EXPECT_TRUE(a.inside) << a.action.toStdString();
        }
    }
}

// ---- What a finished demonstration leaves.

TEST_F(DemonstrationTest, FinishedDemonstrationKeepsTheCaseAndNeverSavesIntoItsFiles)
{
    UseShippedCases();
    std::map<int, QByteArray> bytes;
    for (int k = 1; k <= 4; ++k) {
        QFile f(CaseFile(1, k));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes[k] = f.readAll();
    }
    OpenConditions();
    Start(1);
    ASSERT_TRUE(RunUntilAllStopped());
    // The confirmation script was the last: the case stays until a back move, the top or
    // the end.
    ASSERT_TRUE(frm8Kk->Visible());
    EXPECT_EQ(basApi::DemoCase, 1);
    const QString title = frm4RYN->Text1.Text();
    ASSERT_FALSE(title.isEmpty());

    // "上書き保存" asks for a name on each screen that read a case file.
    for (StepForm* s : std::initializer_list<StepForm*>{&frm4RYN.object(), &frm2Stz2L.object(),
                                                        &frm2SujHyoki.object(), &frm5DBf.object()}) {
        pf::FileDialogScript::clear();
        pf::FileDialogScript::cancel();
        s->FileItems_Click(2);
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u) << s->Name().toStdString();
        EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    }
    for (int k = 1; k <= 4; ++k) {
        QFile f(CaseFile(1, k));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes[k]) << k;
    }

    // OPEN on the conditions screen reads the case file again, without a dialog, and
    // its script starts again from its first step.
    pf::FileDialogScript::clear();
    frm4RYN->Text1.setText(QStringLiteral("別の名前"));
    static_cast<StepForm&>(*frm4RYN).FileItems_Click(1);  // "開く"
    EXPECT_EQ(frm4RYN->Text1.Text(), title);
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_TRUE(frm4RYN->Timer1.Enabled());
    EXPECT_EQ(frm4RYN->DemoStep(), 0);
    const size_t before = acts_.size();
    Run(2);
    ASSERT_EQ(acts_.size(), before + 1);
    EXPECT_EQ(acts_.back().action, "point frm4RYN.Toolbar1.Buttons(3)");
}

// The demonstration's own work (its picks, its N) is not the user's: "トップへ" after it asks
// only about what the user changed since, whether the finished case is still kept or a
// back move has let it go; with nothing changed it asks nothing.
TEST_F(DemonstrationTest, AfterADemonstrationOnlyTheUsersOwnChangesAreAskedAbout)
{
    const QString ask = QStringLiteral("データをセーブしますか？");
    const auto top = [] {
        pf::DialogScript::clear();
        for (int i = 0; i < 3; ++i) pf::DialogScript::answer(pf::vbNo);
        static_cast<StepForm&>(*frm8Kk).FileItems_Click(5);  // "トップへ"
        return pf::DialogScript::prompts();
    };
    const auto newRuns = [] {
        frm8Kk->Text1.setText(QStringLiteral("5"));
        frm8Kk->Command1.Click();  // "計算"
    };
    UseShippedCases();
    for (int route = 0; route < 3; ++route) {
        SCOPED_TRACE(route);
        testsupport::resetForTest();
        pf::App::setPath(program_.path());
        OpenConditions();
        Start(2);
        ASSERT_TRUE(RunUntilAllStopped());
        ASSERT_TRUE(frm8Kk->Visible());
        if (route == 0) {
            // The case kept, nothing changed.
            EXPECT_EQ(top(), std::vector<QString>{});
        } else if (route == 1) {
            // The case kept, N changed by the user.
            newRuns();
            EXPECT_EQ(top(), std::vector<QString>{ask});
        } else {
            // Back to the evaluation screen and on again (the case let go), N typed.
            pf::DialogScript::clear();
            frm8Kk->cmdBack.Click();
            ASSERT_TRUE(pf::DialogScript::prompts().empty());
            ASSERT_EQ(basApi::DemoCase, 0);
            frm7KandS->Command1.Click();
            newRuns();
            EXPECT_EQ(top(), std::vector<QString>{ask});
        }
        EXPECT_TRUE(frm0Start->Visible());
        EXPECT_FALSE(frm8Kk.object().isLoaded());
        EXPECT_FALSE(frm7KandS.object().isLoaded());
    }
}

// ---- The pointer acts only on what shows.

TEST_F(DemonstrationTest, HiddenCoveredOrBlockedTargetsAreNotClicked)
{
    OpenConditions();
    frm4RYNForm& c = *frm4RYN;
    int clicks = 0;
    c.cmdKakutei.Click = [&] { ++clicks; };
    ASSERT_TRUE(pf::clickAt(c.cmdKakutei));
    EXPECT_EQ(clicks, 1);

    // Another window over it.
    {
        QWidget cover;
        cover.setGeometry(c.window()->geometry());
        cover.show();
        EXPECT_FALSE(pf::pointAt(c.cmdKakutei));
        EXPECT_FALSE(pf::clickAt(c.cmdKakutei));
        EXPECT_FALSE(pf::clickAt(c.Toolbar1, 3));
    }
    ASSERT_TRUE(pf::clickAt(c.cmdKakutei));
    EXPECT_EQ(clicks, 2);
    // A modal window elsewhere blocks the screen.
    {
        QDialog modal;
        modal.setGeometry(0, 0, 50, 50);
        modal.setModal(true);
        modal.show();
        EXPECT_FALSE(pf::clickAt(c.cmdKakutei));
    }
    // The screen hidden.
    c.Hide();
    EXPECT_FALSE(pf::clickAt(c.cmdKakutei));
    EXPECT_EQ(clicks, 2);
    size_t refused = 0;
    for (const pf::Pointer::Action& a : pf::Pointer::log()) refused += a.shown ? 0 : 1;
    EXPECT_EQ(refused, 5u);
}

// ---- The hold around a message ("始めます" of the estimates screen).

TEST_F(DemonstrationTest, HoldScriptForKeepsTheTimerOffWhileTheMessageIsOpen)
{
    frm7KandSForm& e = *frm7KandS;
    for (int demoCase : {1, 0}) {
        basApi::DemoCase = int16_t(demoCase);
        e.Timer1.setEnabled(true);
        bool onDuring = true;
        e.HoldScriptFor([&] { onDuring = e.Timer1.Enabled(); });
        EXPECT_FALSE(onDuring);
        EXPECT_EQ(e.Timer1.Enabled(), demoCase != 0) << demoCase;
    }
}

// ---- Without a demonstration a tick only switches the timer off.

TEST_F(DemonstrationTest, NoCaseNoSteps)
{
    for (StepForm* f : ScriptedScreens()) {
        if (!f->isLoaded()) f->Load();
        f->Timer1.setEnabled(true);
        f->Timer1.tick();
        EXPECT_FALSE(f->Timer1.Enabled()) << f->Name().toStdString();
        EXPECT_EQ(f->DemoStep(), 0);
    }
    EXPECT_TRUE(pf::Pointer::trail().empty());
}

// ---- The level-value and data screens' scripts on their own.

namespace {

// The plan of the end-to-end road up to the level-value screen: fifteen two-level
// factors, measured data twice per run.
void PlanUpToTheLevelScreen()
{
    frm0Start->Show();
    Press(frm0Start->Command1);
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    Press(frm3Ck->cmdKakutei);  // the array confirmed: the level-value table is built
    Press(frm3Ck->Command1);
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
}

// Ticks the screen's demonstration timer once and returns the step that ran.
int Tick(StepForm& f)
{
    f.Timer1.tick();
    return f.DemoStep();
}

class SingleScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid());
        QDir().mkpath(program_.filePath(QStringLiteral("データファイル")));
        PlanUpToTheLevelScreen();
        pf::Pointer::clearLog();
    }
    // The case file `name` in the program folder's case-study folder, written by the
    // screen's own writer from what the screen holds now.
    void WriteCaseFile(pf::Form& screen, const QString& name)
    {
        screen.Myfile = program_.filePath(QStringLiteral("データファイル/") + name);
        screen.FileWrite();
        screen.Myfile.clear();
        pf::App::setPath(program_.path());
    }
    QTemporaryDir program_;
};

} // namespace

TEST_F(SingleScriptTest, LevelScreenOpensTheCaseFileConfirmsAndGoesOnToTheDataScreen)
{
    frm2SujHyokiForm& f = *frm2SujHyoki;
    ASSERT_TRUE(f.Visible());
    f.SujFlxGrid.setTextMatrix(1, 2, QStringLiteral("溶接電流 150A"));
    WriteCaseFile(f, QStringLiteral("KS16-1_3溶接外観-因子と水準値詳細.txt"));
    f.SujFlxGrid.setTextMatrix(1, 2, QString());
    basApi::DemoCase = 1;
    f.Timer1.setEnabled(true);

    // Steps 1 to 3: the pointer goes to OPEN; nothing is read yet.
    for (int step = 1; step <= 3; ++step) EXPECT_EQ(Tick(f), step);
    EXPECT_EQ(f.SujFlxGrid.TextMatrix(1, 2), "");
    // Step 4 clicks OPEN: the case's file is read without a dialog, and the reader
    // switches the paused timer on again.
    Tick(f);
    EXPECT_EQ(f.SujFlxGrid.TextMatrix(1, 2), "溶接電流 150A");
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    // Steps 5 to 7 confirm, 8 to 10 go on to the data screen without the save question.
    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_TRUE(f.Command1.Enabled());
    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_TRUE(frm5DBf->Visible());
    EXPECT_TRUE(frm5DBf->Timer1.Enabled());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    // Idle steps up to 14, then the script stops.
    for (int i = 0; i < 4; ++i) Tick(f);
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.DemoStep(), 0);

    EXPECT_EQ(pf::Pointer::trail(),
              (std::vector<QString>{"point frm2SujHyoki.Toolbar2.Buttons(1)", "click frm2SujHyoki.Toolbar2.Buttons(1)",
                                    "point frm2SujHyoki.cmdKakutei", "click frm2SujHyoki.cmdKakutei",
                                    "point frm2SujHyoki.Command1", "click frm2SujHyoki.Command1"}));
    for (const pf::Pointer::Action& a : pf::Pointer::log()) EXPECT_TRUE(a.shown) << a.target.toStdString();
    frm5DBf->Timer1.setEnabled(false);
}

TEST_F(SingleScriptTest, DataScreenOpensTheCaseDataAndBuildsTheAnovaTable)
{
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    frm5DBfForm& f = *frm5DBf;
    pf::FlexGridModel& sheet = f.Fgrid;
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c)
            sheet.setTextMatrix(r, c, QString::number(10 + (r * 7 + c * 13 + r * c) % 11));
    const QString first = sheet.TextMatrix(2, 1);
    WriteCaseFile(f, QStringLiteral("KS16-1_4溶接外観-データ.txt"));
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c) sheet.setTextMatrix(r, c, QString());
    basApi::DemoCase = 1;
    f.Timer1.setEnabled(true);

    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_EQ(sheet.TextMatrix(2, 1), "");
    Tick(f);  // OPEN: the case's data; the reader resumes the script
    EXPECT_EQ(sheet.TextMatrix(2, 1), first);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
    for (int i = 0; i < 3; ++i) Tick(f);  // steps 5 to 7: the next button
    EXPECT_TRUE(frm6BS->Visible());
    EXPECT_TRUE(frm6BS->Timer1.Enabled());
    for (int i = 0; i < 4; ++i) Tick(f);
    EXPECT_FALSE(f.Timer1.Enabled());

    EXPECT_EQ(pf::Pointer::trail(),
              (std::vector<QString>{"point frm5DBf.Toolbar2.Buttons(1)", "click frm5DBf.Toolbar2.Buttons(1)",
                                    "point frm5DBf.Command1", "click frm5DBf.Command1"}));
    frm6BS->Timer1.setEnabled(false);
}
