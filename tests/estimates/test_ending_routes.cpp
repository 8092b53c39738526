// "終了" and "トップへ" from every screen of the analysis, the windows viewed from another
// screen included: each loaded screen with unsaved work asks, the latest step first and in
// front; Cancel leaves every screen as it was; "トップへ" then closes every screen and shows
// the start page, with no question more; nothing asks in a demonstration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "shell/frm0Start.h"

namespace {

const QString kAsk = QStringLiteral("データをセーブしますか？");
const QString kSaved = QStringLiteral("データをセーブしました");

using evaltest::RowLabelled;

// Which screens hold unsaved work.
enum Work { None = 0, Data = 1, Evaluation = 2, Confirmation = 4 };

// The study up to the evaluation screen (A1 picked), on to the confirmation screen when
// asked; then each screen's work saved or left unsaved as `work` says. Every screen has a
// file of its own in `dir`, so that a Yes writes there.
void Study(const QTemporaryDir& dir, bool toConfirmation, int work)
{
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "B", "R"});
    mdlDeclare::CompareOldLevels = 0;
    a.cmdNext.Click();
    frm7KandSForm& f = *frm7KandS;
    f.Command5.Click();
    f.flxGrid.setRow(RowLabelled(f.flxGrid, QStringLiteral("A1")));
    f.flxGrid.setCol(1);
    f.flxGrid.Click();
    f.Myfile = dir.filePath(QStringLiteral("picks.txt"));
    if (toConfirmation) {
        f.Command3.Click();
        f.Command2.Click();
        f.Command1.Click();
        frm8KkForm& c = *frm8Kk;
        c.Myfile = dir.filePath(QStringLiteral("kakunin.txt"));
        c.Text1.setText(QStringLiteral("3"));
        if (!(work & Confirmation)) c.MarkWorkSaved();
    }
    if (!(work & Evaluation)) f.MarkWorkSaved();
    frm5DBfForm& d = frm5DBf.object();
    d.Myfile = dir.filePath(QStringLiteral("data.txt"));
    d.setDataChangeCount(work & Data ? 1 : 0);
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
}

// The screen whose menu the route chooses from, reached as the user reaches it; `choose`
// runs there (inside the viewed window's wait when it is modal), and the viewed window is
// put away afterwards if it is still waiting.
struct Route {
    const char* name;
    bool confirmation;  // the study reaches the confirmation screen
    std::function<void(const std::function<void(StepForm&)>&)> run;
};

void ChooseInModal(StepForm& modal, const std::function<void(StepForm&)>& choose)
{
    testsupport::onceWhen([&modal] { return modal.isLoaded() && modal.isModal(); },
                          [&modal, choose] {
                              choose(modal);
                              if (modal.isLoaded() && modal.isModal()) modal.Hide();
                          });
}

std::vector<Route> Routes()
{
    return {
        {"evaluation", false, [](const std::function<void(StepForm&)>& choose) { choose(*frm7KandS); }},
        {"ANOVA viewed from the evaluation", false,
         [](const std::function<void(StepForm&)>& choose) {
             frm7KandS->formVewItem[0].click();
             ASSERT_TRUE(frm6BS->Visible());
             choose(*frm6BS);
         }},
        {"confirmation", true, [](const std::function<void(StepForm&)>& choose) { choose(*frm8Kk); }},
        {"ANOVA viewed from the confirmation", true,
         [](const std::function<void(StepForm&)>& choose) {
             ChooseInModal(frm6BS.object(), choose);
             frm8Kk->formVewItem[0].click();
         }},
        {"evaluation viewed from the confirmation", true,
         [](const std::function<void(StepForm&)>& choose) {
             ChooseInModal(frm7KandS.object(), choose);
             frm8Kk->formVewItem[1].click();
         }},
    };
}

// Loaded and shown, per step screen of the analysis.
std::map<QString, std::pair<bool, bool>> ScreenStates()
{
    std::map<QString, std::pair<bool, bool>> s;
    for (pf::Form* f : {(pf::Form*)&frm5DBf.object(), (pf::Form*)&frm6BS.object(), (pf::Form*)&frm7KandS.object(),
                        (pf::Form*)&frm8Kk.object()})
        s[f->Name()] = {f->isLoaded(), f->Visible()};
    return s;
}

// The questions expected: one per screen with work, the latest step first.
std::vector<QString> Askers(int work)
{
    std::vector<QString> names;
    if (work & Confirmation) names.push_back(QStringLiteral("frm8Kk"));
    if (work & Evaluation) names.push_back(QStringLiteral("frm7KandS"));
    if (work & Data) names.push_back(QStringLiteral("frm5DBf"));
    return names;
}

// The step screen whose window is active (the window system's answer read first).
QString ScreenOf(const QWidget* w)
{
    for (pf::Form* f : pf::allForms())
        if (w && f->window() == w) return f->Name();
    return QString();
}

QString ActiveScreen()
{
    QApplication::processEvents();
    return ScreenOf(QApplication::activeWindow());
}

bool EveryStudyScreenClosed()
{
    for (pf::Form* f : pf::allForms())
        if (f != &frm0Start.object() && f->Name() != QLatin1String("frm0Bgr") && f->isLoaded()) return false;
    return frm0Start->Visible();
}

// Each route a test of its own (and each of "終了" and "トップへ" from it): one test's cases end
// well within ctest's limit on a loaded machine.
const char* const kRouteNames[] = {"evaluation", "anovaFromTheEvaluation", "confirmation", "anovaFromTheConfirmation",
                                   "evaluationFromTheConfirmation"};

class EndingRoute : public ::testing::TestWithParam<int> {};
class EndingRouteMove : public ::testing::TestWithParam<std::tuple<int, int>> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Routes, EndingRoute, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRouteNames[info.param]); });
INSTANTIATE_TEST_SUITE_P(Routes, EndingRouteMove, ::testing::Combine(::testing::Range(0, 5), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(kRouteNames[std::get<0>(info.param)]) +
                                    (std::get<1>(info.param) == 0 ? "_end" : "_top");
                         });

TEST_P(EndingRouteMove, EveryRouteAsksEachScreenWithWorkLatestFirstAndCancelStays)
{
    const int works[] = {None, Data, Evaluation, Data | Evaluation, Confirmation, Confirmation | Evaluation,
                         Confirmation | Evaluation | Data};
    {
        const Route route = Routes()[size_t(std::get<0>(GetParam()))];
        for (int work : works) {
            if ((work & Confirmation) && !route.confirmation) continue;
            {
                const char* move = std::get<1>(GetParam()) == 0 ? "終了" : "トップへ";
                const bool end = move == std::string("終了");
                for (int answer : {pf::vbNo, pf::vbCancel, pf::vbYes}) {
                    if (work == None && answer != pf::vbNo) continue;
                    SCOPED_TRACE(std::string(route.name) + " / work " + std::to_string(work) + " / " + move +
                                 " / answer " + std::to_string(answer));
                    testsupport::resetForTest();
                    QTemporaryDir dir;
                    Study(dir, route.confirmation, work);
                    // Which screen is in front at each question, and which one the box
                    // names as the window it blocks when it opens: a window manager
                    // activates a screen brought forward a moment later, and keeps the box
                    // with the window it names.
                    std::vector<QString> asked, owners;
                    pf::DialogScript::setHook([&asked, &owners](const pf::DialogRecord& r) {
                        if (r.prompt != kAsk) return;
                        owners.push_back(ScreenOf(r.over));
                        asked.push_back(ActiveScreen());
                    });
                    for (size_t i = 0; i < Askers(work).size(); ++i) {
                        pf::DialogScript::answer(answer);
                        if (answer == pf::vbYes) pf::DialogScript::answer(pf::vbOK);
                    }
                    std::map<QString, std::pair<bool, bool>> before, during;
                    bool stayed = false;
                    route.run([&](StepForm& screen) {
                        // The user's click on the menu puts its window in front.
                        screen.window()->activateWindow();
                        EXPECT_EQ(ActiveScreen(), screen.Name());
                        before = ScreenStates();
                        pf::App::dispatch([&] { screen.FileItems[end ? 7 : 5].click(); });
                        if (answer == pf::vbCancel) {
                            during = ScreenStates();
                            stayed = screen.Visible() && ActiveScreen() == screen.Name();
                        }
                    });
                    pf::DialogScript::setHook({});
                    const std::vector<QString> askers = Askers(work);
                    if (answer == pf::vbCancel) {
                        // The first question cancelled: nothing else asked, nothing closed.
                        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kAsk});
                        EXPECT_EQ(asked, std::vector<QString>{askers[0]});
                        EXPECT_EQ(owners, std::vector<QString>{askers[0]});
                        EXPECT_EQ(during, before);
                        EXPECT_TRUE(stayed);
                        EXPECT_FALSE(pf::App::endRequested());
                        continue;
                    }
                    EXPECT_EQ(asked, askers);
                    EXPECT_EQ(owners, askers);
                    std::vector<QString> said;
                    for (size_t i = 0; i < askers.size(); ++i) {
                        said.push_back(kAsk);
                        if (answer == pf::vbYes) said.push_back(kSaved);
                    }
                    EXPECT_EQ(pf::DialogScript::prompts(), said);
                    if (end) {
                        EXPECT_TRUE(pf::App::endRequested());
                    } else {
                        EXPECT_FALSE(pf::App::endRequested());
                        EXPECT_TRUE(EveryStudyScreenClosed());
                    }
                    // Yes wrote each screen's work into its own file.
                    const auto written = [&dir](const char* name) { return QFile::exists(dir.filePath(name)); };
                    EXPECT_EQ(written("data.txt"), answer == pf::vbYes && (work & Data));
                    EXPECT_EQ(written("picks.txt"), answer == pf::vbYes && (work & Evaluation));
                    EXPECT_EQ(written("kakunin.txt"), answer == pf::vbYes && (work & Confirmation));
                }
            }
        }
    }
}

// The confirmation screen's "終了" button and the start page's end ask in the same way; in a
// demonstration nothing asks.
TEST(EndingRoutes, TheOtherEndsAskTheSameAndADemonstrationNothing)
{
    struct End {
        const char* name;
        std::function<void()> act;
    };
    const End ends[] = {
        {"終了 button", [] { frm8Kk->Command3.Click(); }},
        {"start page 終了", [] { frm0Start->SyuRyou.click(); }},
        {"start page close box", [] { frm0Start->userClose(); testsupport::settle(); }},
    };
    const int all = Confirmation | Evaluation | Data;
    for (const End& e : ends) {
        for (int answer : {pf::vbCancel, pf::vbNo}) {
            SCOPED_TRACE(std::string(e.name) + " / answer " + std::to_string(answer));
            testsupport::resetForTest();
            QTemporaryDir dir;
            Study(dir, true, all);
            if (e.name != std::string("終了 button")) frm0Start->Show();
            for (int i = 0; i < 3; ++i) pf::DialogScript::answer(answer);
            pf::App::dispatch(e.act);
            EXPECT_EQ(pf::DialogScript::prompts(),
                      answer == pf::vbCancel ? std::vector<QString>{kAsk} : std::vector<QString>(3, kAsk));
            EXPECT_EQ(pf::App::endRequested(), answer == pf::vbNo);
            EXPECT_TRUE(frm8Kk.loaded());
        }
    }
    for (const char* move : {"終了", "トップへ"}) {
        SCOPED_TRACE(move);
        testsupport::resetForTest();
        QTemporaryDir dir;
        Study(dir, true, all);
        basApi::DemoCase = 1;
        frm8Kk->Timer1.setEnabled(true);  // its script runs
        const bool end = move == std::string("終了");
        pf::App::dispatch([end] { frm8Kk->FileItems[end ? 7 : 5].click(); });
        EXPECT_TRUE(pf::DialogScript::records().empty());
        EXPECT_EQ(pf::App::endRequested(), end);
        if (!end) { EXPECT_TRUE(EveryStudyScreenClosed()); }
        EXPECT_EQ(basApi::DemoCase, 0);
    }
}

namespace {

// The study screens shown, by name (the main window and the start page left out).
std::vector<QString> ShownScreens()
{
    QApplication::processEvents();
    std::vector<QString> shown;
    for (pf::Form* f : pf::allForms())
        if (f->Visible() && f->Name() != QLatin1String("frm0Bgr")) shown.push_back(f->Name());
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Every file below a folder with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile f(dir.filePath(name));
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return files;
}

// The three ways a user closes a window: its close box (a real close event, as the window
// manager's close button sends it), Escape, and its own way back or close.
enum Way { CloseBox, Escape, OwnWay };

} // namespace

// Each screen of the analysis, the windows viewed from another included, closed by its close
// box, by Escape and by its own way back or "閉じる", with unsaved work on no screen, on one and
// on every screen: the window shown after, the questions in their order (each answered いいえ),
// and no file written.
TEST_P(EndingRoute, CloseBoxEscapeAndOwnWayOfEveryScreen)
{
    struct Expect {
        const char* route;
        std::vector<QString> shown;  // after the close box or the own way
        QString asker;               // the screen whose own question may come
        std::function<void(StepForm&)> own;
    };
    const auto back = [](StepForm& s) { s.cmdBack.Click(); };
    const auto closeAnova = [](StepForm&) { frm6BS->formVewItem[4].click(); };
    const Expect expects[] = {
        {"evaluation", {"frm6BS"}, "frm7KandS", back},
        {"ANOVA viewed from the evaluation", {"frm7KandS"}, {}, closeAnova},
        {"confirmation", {"frm7KandS"}, "frm8Kk", back},
        {"ANOVA viewed from the confirmation", {"frm8Kk"}, {}, closeAnova},
        {"evaluation viewed from the confirmation", {"frm8Kk"}, {}, [](StepForm&) { frm7KandS->formVewItem[5].click(); }},
    };
    const QString cases = pf::App::path() + QStringLiteral("/データファイル");
    const std::map<QString, QByteArray> shipped = FilesBelow(cases);
    {
        const Route route = Routes()[size_t(GetParam())];
        const auto e = std::find_if(std::begin(expects), std::end(expects),
                                    [&route](const Expect& x) { return route.name == std::string(x.route); });
        ASSERT_NE(e, std::end(expects)) << route.name;
        const int works[] = {None, Data, route.confirmation ? Confirmation | Evaluation | Data : Evaluation | Data};
        for (int work : works) {
            for (Way way : {CloseBox, Escape, OwnWay}) {
                SCOPED_TRACE(std::string(route.name) + " / work " + std::to_string(work) + " / way " +
                             std::to_string(way));
                testsupport::resetForTest();
                QTemporaryDir dir;
                Study(dir, route.confirmation, work);
                std::vector<QString> asked;
                pf::DialogScript::setHook([&asked](const pf::DialogRecord& r) {
                    if (r.prompt == kAsk) asked.push_back(ActiveScreen());
                });
                for (int i = 0; i < 3; ++i) pf::DialogScript::answer(pf::vbNo);
                std::vector<QString> before, after;
                route.run([&](StepForm& screen) {
                    screen.window()->activateWindow();
                    before = ShownScreens();
                    if (way == CloseBox) {
                        screen.window()->close();
                    } else if (way == Escape) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(screen.window(), &press);
                    } else {
                        e->own(screen);
                    }
                    testsupport::settle();
                    after = ShownScreens();
                });
                pf::DialogScript::setHook({});
                EXPECT_FALSE(pf::App::endRequested());
                if (way == Escape) {
                    // No screen of the analysis has a cancel button: Escape leaves all as it was.
                    EXPECT_EQ(after, before);
                    EXPECT_TRUE(asked.empty());
                } else {
                    EXPECT_EQ(after, e->shown);
                    const bool asks = !e->asker.isEmpty() &&
                                      (work & (e->asker == QLatin1String("frm8Kk") ? Confirmation : Evaluation));
                    EXPECT_EQ(asked, asks ? std::vector<QString>{e->asker} : std::vector<QString>{});
                }
                EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>(asked.size(), kAsk));
                EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
                EXPECT_EQ(FilesBelow(cases), shipped);
            }
        }
    }
}
