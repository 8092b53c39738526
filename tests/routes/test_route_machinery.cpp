// The route machinery on a small world of its own: the text of a route and its reading,
// the generator's repeatability, the runner inside nested modal loops with the answers an
// action carries, and the shortening of a failing route.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/msgbox.h"
#include "routes/routes.h"

using routes::Action;
using routes::Route;

namespace {

// A world whose fault shows when "b" follows an "a" with at least two "x" between
// (anything else between does not matter); "modal" opens a nested loop that "close"
// ends; "ask" asks yes or no and keeps the answer. A second fault: "w" after an "a" with
// no "z" before it.
class ToyWorld : public routes::World {
public:
    void start() override
    {
        as = 0;
        xs = 0;
        zs = 0;
        fault = false;
        other.clear();
        answersSeen.clear();
        depthsSeen.clear();
        started++;
    }
    void perform(const Action& a) override
    {
        depthsSeen.push_back(int(loops.size()));
        if (a.kind == "a") {
            as = 1;
            xs = 0;
        } else if (a.kind == "x") {
            xs += as;
        } else if (a.kind == "b") {
            fault = fault || (as && xs >= 2);
        } else if (a.kind == "z") {
            zs = 1;
        } else if (a.kind == "w") {
            if (as && !zs && other.isEmpty()) other = QStringLiteral("another fault beside %1 x").arg(xs);
        } else if (a.kind == "modal") {
            QEventLoop loop;
            loops.push_back(&loop);
            loop.exec();
            loops.pop_back();
        } else if (a.kind == "close") {
            if (!loops.empty()) loops.back()->exit(0);
        } else if (a.kind == "ask") {
            answersSeen.push_back(pf::MsgBox(QStringLiteral("?"), pf::vbYesNo));
            answersSeen.push_back(pf::MsgBox(QStringLiteral("?"), pf::vbYesNoCancel));
        }
    }
    QString check() override { return !other.isEmpty() ? other : fault ? QStringLiteral("fault") : QString(); }
    void finish() override
    {
        for (QEventLoop* l : loops) l->exit(0);
        finished++;
    }
    Action next(routes::Generator& g) override
    {
        static const std::vector<QString> kinds{"a", "x", "b", "y", "z", "modal", "close", "ask"};
        return Action{g.pick(kinds), {g.below(5)}, g.answers()};
    }

    int as = 0, xs = 0, zs = 0;
    bool fault = false;
    QString other;
    int started = 0, finished = 0;
    std::vector<int> answersSeen, depthsSeen;
    std::vector<QEventLoop*> loops;
};

Route Kinds(const QStringList& kinds)
{
    Route r;
    for (const QString& k : kinds) r.push_back(Action{k, {}, {}});
    return r;
}

} // namespace

TEST(RouteText, PrintedRoutesReadBackAndOtherTextIsRefused)
{
    const Route r{{"level", {12, 0}, {1, 2}}, {"undo", {}, {}}, {"open", {3}, {}}, {"answer", {}, {0}}};
    const QString text = routes::format(r);
    EXPECT_EQ(text, "level:12,0/1,2 undo open:3 answer/0");
    EXPECT_EQ(routes::parse(text), r);
    EXPECT_EQ(routes::parse("  undo   open:-1  "), (Route{{"undo", {}, {}}, {"open", {-1}, {}}}));
    for (const char* bad : {"level:1;2", "9level", "level:x", "undo/1/2"}) {
        QString error;
        EXPECT_FALSE(routes::parse(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RouteGenerator, TheSameSeedMakesTheSameRoute)
{
    ToyWorld w;
    Route one, two, three;
    routes::runRandom(w, 42, 40, &one);
    routes::runRandom(w, 42, 40, &two);
    routes::runRandom(w, 43, 40, &three);
    EXPECT_GE(one.size(), 1u);
    EXPECT_EQ(one, two);
    EXPECT_NE(one, three);
    // Numbers below n stay below n, and every value comes.
    routes::Generator g(7);
    std::vector<int> seen(5);
    for (int i = 0; i < 500; ++i) {
        const int v = g.below(5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen[size_t(v)]++;
    }
    for (int n : seen) EXPECT_GT(n, 50);
}

TEST(RouteRunner, ActionsRunInsideTheModalLoopsTheyOpenAndCarryTheirAnswers)
{
    ToyWorld w;
    const Route r{{"modal", {}, {}}, {"ask", {}, {1, 2}}, {"modal", {}, {}}, {"ask", {}, {}}, {"close", {}, {}},
                  {"close", {}, {}}, {"ask", {}, {0, 1}}};
    const routes::Outcome o = routes::run(w, r);
    EXPECT_FALSE(o.failed());
    EXPECT_EQ(o.done, 7);
    EXPECT_EQ(w.depthsSeen, (std::vector<int>{0, 1, 1, 2, 2, 1, 0}));
    // Given answers first, then each box's default.
    EXPECT_EQ(w.answersSeen, (std::vector<int>{pf::vbNo, pf::vbCancel, pf::vbYes, pf::vbYes, pf::vbYes, pf::vbNo}));
    EXPECT_EQ(w.started, 1);
    EXPECT_EQ(w.finished, 1);
    // A route that stops inside a modal loop leaves it at the end.
    const routes::Outcome open = routes::run(w, Kinds({"modal", "modal", "x"}));
    EXPECT_EQ(open.done, 3);
    EXPECT_TRUE(w.loops.empty());
}

TEST(RouteRunner, TheFirstFailingActionIsNamed)
{
    ToyWorld w;
    const routes::Outcome o = routes::run(w, Kinds({"a", "x", "modal", "x", "b", "x", "b"}));
    EXPECT_EQ(o.failedAt, 4);
    EXPECT_EQ(o.message, "fault");
    EXPECT_EQ(o.done, 5);
    EXPECT_FALSE(routes::run(w, Kinds({"a", "x", "b", "a", "x", "b"})).failed());
}

TEST(RouteShortening, DropsEveryActionTheFailureDoesNotNeed)
{
    ToyWorld w;
    const Route long_ = Kinds({"y", "a", "z", "x", "modal", "y", "x", "ask", "close", "x", "z", "b", "y", "x", "b"});
    routes::Outcome o;
    const Route r = routes::shorten(w, long_, &o);
    EXPECT_TRUE(o.failed());
    EXPECT_EQ(routes::format(r), "a x x b");
    // A route that passes is left as it is.
    const Route fine = Kinds({"a", "x", "b"});
    EXPECT_EQ(routes::shorten(w, fine, &o), fine);
    EXPECT_FALSE(o.failed());
}

// A shorter route that fails another check is no shortening of this failure: the
// values a message shows do not make it another check.
TEST(RouteShortening, KeepsOnlyRoutesThatFailTheSameCheck)
{
    ToyWorld w;
    routes::Outcome o;
    const Route r = routes::shorten(w, Kinds({"z", "a", "x", "w", "x", "y", "b"}), &o);
    EXPECT_EQ(routes::format(r), "a x x b");
    EXPECT_EQ(o.message, "fault");
    const Route other = routes::shorten(w, Kinds({"y", "a", "x", "x", "w"}), &o);
    EXPECT_EQ(routes::format(other), "a w");
    EXPECT_EQ(routes::checkOf(o.message), routes::checkOf("another fault beside 2 x"));
    EXPECT_EQ(routes::checkOf("the limit row of R2 stands on the process mean 51.40, section 1 shows \"52.10\"\nmore"),
              routes::checkOf("the limit row of R1 stands on the process mean 49.03, section 1 shows \"(none)\""));
    EXPECT_NE(routes::checkOf("the old levels' process mean 51.40 has ±0.42, the formula ±0.80"),
              routes::checkOf("the confirmation's limit of 51.40 at N = \"3\" reads ±1.2, the formula 1.3"));
}

TEST(RouteShortening, RandomFailingRoutesShortenToRoutesThatStillFail)
{
    ToyWorld w;
    int failing = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Route made;
        const routes::Outcome o = routes::runRandom(w, seed, 40, &made);
        if (!o.failed()) continue;
        ++failing;
        routes::Outcome shortOutcome;
        const Route r = routes::shorten(w, made, &shortOutcome);
        EXPECT_TRUE(shortOutcome.failed()) << seed;
        EXPECT_TRUE(routes::run(w, r).failed()) << seed;
        // a, two x, b: the answers and arguments of the actions kept ride along.
        QStringList kinds;
        for (const Action& a : r) kinds << a.kind;
        EXPECT_EQ(kinds.join(' '), "a x x b") << routes::format(made).toStdString();
    }
    EXPECT_GT(failing, 3);
}

TEST(RoutePlan, TheEnvironmentChoosesReplayCountOrTime)
{
    struct Env {
        const char* name;
        QByteArray value;
    };
    const auto with = [](std::vector<Env> env, const std::function<void()>& f) {
        for (const Env& e : env) qputenv(e.name, e.value);
        f();
        for (const Env& e : env) qunsetenv(e.name);
    };
    const std::vector<std::uint64_t> fixed{5, 6};
    EXPECT_EQ(routes::planFor("T.A", fixed).seeds, fixed);
    with({{"DOVRANE_ROUTE_REPLAY", "T.A: a x:1 b/2"}}, [&] {
        const routes::Plan p = routes::planFor("T.A", fixed);
        ASSERT_TRUE(p.replay);
        EXPECT_EQ(routes::format(*p.replay), "a x:1 b/2");
        // Another test runs its own seeds.
        EXPECT_FALSE(routes::planFor("T.B", fixed).replay);
        EXPECT_EQ(routes::planFor("T.B", fixed).seeds, fixed);
    });
    with({{"DOVRANE_ROUTES", "25"}, {"DOVRANE_ROUTE_SEED", "1000"}}, [&] {
        const routes::Plan p = routes::planFor("T.A", fixed);
        EXPECT_TRUE(p.seeds.empty());
        EXPECT_EQ(p.count, 25);
        EXPECT_EQ(p.first, 1000u);
    });
    with({{"DOVRANE_ROUTES_SECONDS", "2.5"}}, [&] { EXPECT_EQ(routes::planFor("T.A", fixed).seconds, 2.5); });
    // A test that leaves the routes from the environment to the first of its set walks none;
    // without them it walks its fixed seeds.
    with({{"DOVRANE_ROUTES", "25"}}, [&] {
        const routes::Plan p = routes::planFor("T.A/2", fixed, false);
        EXPECT_TRUE(p.none);
        EXPECT_TRUE(p.seeds.empty());
    });
    EXPECT_EQ(routes::planFor("T.A/2", fixed, false).seeds, fixed);
    // A run of the plan: the routes counted by actions done.
    ToyWorld w;
    with({{"DOVRANE_ROUTE_REPLAY", "T.A: a y z"}}, [&] {
        const routes::Tally t = routes::runPlan(w, "T.A", fixed);
        EXPECT_EQ(t.routes, 1);
        EXPECT_EQ(t.actions, 3);
    });
    with({{"DOVRANE_ROUTES", "4"}}, [&] {
        EXPECT_EQ(routes::runPlan(w, "T.A/1", fixed, 2, 3, true).routes, 4);
        EXPECT_EQ(routes::runPlan(w, "T.A/2", fixed, 2, 3, false).routes, 0);
    });
}

// Every fixed seed is walked, whatever the time the routes take; the seconds each took are
// told apart (the world's start, the checks, the end, the actions the rest).
TEST(RoutePlan, FixedSeedsAllRunAndTheirSecondsAreToldApart)
{
    class SlowWorld : public ToyWorld {
    public:
        void start() override
        {
            ToyWorld::start();
            spin(2);
        }
        QString check() override
        {
            spin(1);
            return ToyWorld::check();
        }
        void finish() override
        {
            ToyWorld::finish();
            spin(3);
        }
        static void spin(int ms)
        {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
            }
        }
    } w;
    std::vector<std::uint64_t> many;
    for (std::uint64_t s = 1; s <= 30; ++s) many.push_back(s);
    const routes::Tally t = routes::runPlan(w, "T.A", many, 2, 3);
    EXPECT_EQ(t.routes, 30);
    EXPECT_EQ(w.started, 30);
    EXPECT_GE(t.actions, 60);
    const routes::Seconds& s = t.seconds;
    EXPECT_GE(s.start, 30 * 0.002);
    EXPECT_GE(s.checks, double(t.actions) * 0.001);
    EXPECT_GE(s.end, 30 * 0.003);
    EXPECT_GE(s.actions(), 0);
    EXPECT_LE(s.start + s.checks + s.end, s.all);
    const QString line = routes::tallyLine("T.A", t);
    EXPECT_TRUE(line.startsWith(QStringLiteral("[ routes ] T.A: 30 routes, %1 actions, 0 failing").arg(t.actions))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("actions a second"))) << line.toStdString();
}

// A set's seeds in blocks, in order, the last block the rest.
TEST(RouteSets, SeedsAreSplitIntoBlocksInOrder)
{
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = 100; s < 117; ++s) seeds.push_back(s);
    const struct {
        int block;
        std::vector<size_t> sizes;
    } cases[] = {{8, {8, 8, 1}}, {17, {17}}, {40, {17}}, {1, std::vector<size_t>(17, 1)}, {0, std::vector<size_t>(17, 1)}};
    for (const auto& c : cases) {
        const auto parts = routes::blocks(seeds, c.block);
        std::vector<size_t> sizes;
        std::vector<std::uint64_t> again;
        for (const auto& p : parts) {
            sizes.push_back(p.size());
            again.insert(again.end(), p.begin(), p.end());
        }
        EXPECT_EQ(sizes, c.sizes) << c.block;
        EXPECT_EQ(again, seeds) << c.block;
    }
    EXPECT_TRUE(routes::blocks({}, 8).empty());
}

// A registered set is a test per block of its seeds, each walking its block on a world of
// its own.
[[maybe_unused]] const int kToyTests =
    routes::registerSet({"RouteSets", "Toy", {1, 2, 3, 4, 5}, 2, [] { return std::make_unique<ToyWorld>(); }, 2, 3}, __FILE__,
                        __LINE__);

TEST(RouteSets, ASetIsATestPerBlockOfItsSeeds)
{
    EXPECT_EQ(kToyTests, 3);
    std::vector<std::string> names;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        if (std::string(suite.name()) != "RouteSets") continue;
        for (int j = 0; j < suite.total_test_count(); ++j)
            if (std::string(suite.GetTestInfo(j)->name()).rfind("Toy/", 0) == 0) names.push_back(suite.GetTestInfo(j)->name());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Toy/1", "Toy/2", "Toy/3"}));
}
