#pragma once
// Random routes through the screens: a seeded generator of user actions, a runner that
// takes each action from the event loop (so that an action which opens a modal screen
// lets the next action run inside that screen's loop), the checks after every action,
// the shortening of a failing route to the fewest actions that still fail, and the
// printing of a failing route in the form the environment replays.
//
// Environment:
//   DOVRANE_ROUTES=N            N routes per test instead of the test's fixed seeds
//   DOVRANE_ROUTES_SECONDS=S    routes per test for about S seconds (with or without N)
//   DOVRANE_ROUTE_SEED=X        the first seed of those routes (then X+1, ...); by default
//                               one taken from the clock and printed
//   DOVRANE_ROUTE_REPLAY="Test.Name: actions"  replays one printed route in the test named
//                               (the other tests of the program run as usual)
//   DOVRANE_ROUTES_DEADLINE=S   the deadline of a test's fixed seeds (below); 0 for none
//
// A test's fixed seeds run in order. The first kMinimumRoutes always run, whatever the time
// they take: every run walks at least those same routes and finds what they find. Past them
// the test stops cleanly, saying so, once kDeadlineSeconds have passed, and the shortening
// of a failing route stops where it stands at kShortenSeconds: on a slow or loaded machine
// the test ends well within ctest's 120 s, with fewer routes and a longer replay line rather
// than a timeout that reports nothing. A quiet machine runs every seed.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace routes {

// One user action as a value: its kind, its arguments and the answers to the message
// boxes it raises (each an index into the buttons of the box, taken in order; a box
// beyond the list takes the box's default). A route replays the same from these alone.
struct Action {
    QString kind;
    std::vector<int> args;
    std::vector<int> answers;
    bool operator==(const Action&) const = default;
};
using Route = std::vector<Action>;

// "kind:1,2/0,1" (arguments after ':', answers after '/'), actions joined by spaces.
QString format(const Action& a);
QString format(const Route& r);
// The route a printed text names; nullopt (and `error` set) when the text is not one.
std::optional<Route> parse(const QString& text, QString* error = nullptr);

// The seeded generator: the same seed gives the same numbers on every machine.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}
    // A number in [0, n); 0 when n <= 0.
    int below(int n);
    // True with probability percent / 100.
    bool chance(int percent) { return below(100) < percent; }
    // Answers for the boxes an action may raise: up to three indices into a box's
    // buttons.
    std::vector<int> answers();
    template <class T>
    const T& pick(const std::vector<T>& from) { return from[size_t(below(int(from.size())))]; }

private:
    std::mt19937_64 rng_;
};

// What a route test drives: the program loaded afresh at start, one action done, the
// checks after it (empty when all hold), and the end (every screen closed, nested loops
// ended).
class World {
public:
    virtual ~World() = default;
    virtual void start() = 0;
    virtual void perform(const Action& action) = 0;
    virtual QString check() = 0;
    virtual void finish() = 0;
    // The next action of a random route, from what is on the screen now.
    virtual Action next(Generator& g) = 0;
    // The checks that wait for the end of the route (after finish): the index of the
    // first action after which one failed and what failed, or -1.
    virtual std::pair<int, QString> verify() { return {-1, QString()}; }
    // A fault that another change owns and mends, told by the shortened route and its
    // message: its name, or empty. A random route that fails with it is reported and not
    // counted as a failure.
    virtual QString knownFault(const Route& shortened, const QString& message) const
    {
        (void)shortened;
        (void)message;
        return QString();
    }
};

struct Outcome {
    int failedAt = -1;  // the index of the action after which a check failed; -1 none
    QString message;
    int done = 0;       // actions done
    bool failed() const { return failedAt >= 0; }
};

// The answer a box of `style` (pf::MsgBoxStyle) gives for answer index `index`.
int answerFor(int style, int index);

// The message boxes the action being run (or last run) raised, with the answers given.
struct Answered {
    QString prompt;
    int style = 0;
    int answer = 0;
};
const std::vector<Answered>& answered();

// Runs a route from the start: the world started, each action taken from the event loop
// with its answers given to the boxes it raises, the checks after each; stops at the
// first failure. The world is finished in every case.
Outcome run(World& world, const Route& route);
// A random route of `length` actions from `seed`, run as it is made.
Outcome runRandom(World& world, std::uint64_t seed, int length, Route* made);
// The check a failure message names: its first line without the values it shows
// (numbers, labels with digits, quoted texts, lists of picks).
QString checkOf(const QString& message);
// The route shortened (delta debugging): actions dropped while the route still fails the
// same check (checkOf), at most `budget` runs and, with `seconds`, no new run after that
// many seconds. Returns the shortest failing route found and its outcome.
Route shorten(World& world, const Route& failing, Outcome* outcome, int budget = 300, double seconds = 0);

// The routes a test runs: its fixed seeds, or as the environment asks (see above).
inline constexpr int kMinimumRoutes = 12;
inline constexpr double kDeadlineSeconds = 60;
inline constexpr double kShortenSeconds = 90;

struct Plan {
    std::vector<std::uint64_t> seeds;  // empty with `seconds`: seeds from `first` on
    double deadline = 0;               // with fixed seeds: seconds after which the minimum ends them
    std::uint64_t first = 0;
    double seconds = 0;
    int count = 0;
    std::optional<Route> replay;
};
Plan planFor(const QString& testName, const std::vector<std::uint64_t>& fixedSeeds);

// Runs the plan on the world: random routes of `minLength`..`maxLength` actions (the
// length from the seed), or the replay. A failing route is shortened and reported as a
// test failure with its seed and the line that replays it. Returns the number of routes
// and actions run, for the log of long runs.
struct Tally {
    int routes = 0;
    long long actions = 0;
    int failures = 0;
    int known = 0;  // failures with a fault another change owns (World::knownFault)
};
Tally runPlan(World& world, const QString& testName, const std::vector<std::uint64_t>& fixedSeeds,
              int minLength = 30, int maxLength = 60);

} // namespace routes
