#pragma once
// Random routes through the screens: a seeded generator of user actions, a runner that
// takes each action from the event loop (so that an action which opens a modal screen
// lets the next action run inside that screen's loop), the checks after every action,
// the shortening of a failing route to the fewest actions that still fail, and the
// printing of a failing route in the form the environment replays.
//
// Environment:
//   DOVRANE_ROUTES=N            N routes per set instead of the set's fixed seeds
//   DOVRANE_ROUTES_SECONDS=S    routes per set for about S seconds (with or without N)
//   DOVRANE_ROUTE_SEED=X        the first seed of those routes (then X+1, ...); by default
//                               one taken from the clock and printed
//   DOVRANE_ROUTE_REPLAY="Test.Name: actions"  replays one printed route in the test named
//                               (the other tests of the program run as usual)
//
// A set of fixed seeds is walked as tests of its own, a block of its seeds each, in order
// ("Suite.Set/1", "Suite.Set/2", ...; registerSet): every run walks every fixed seed to its
// end, whatever the load of the machine, and a block is small enough to end within a quarter
// of ctest's 120 s on two loaded cores. The routes the environment asks for run in the first
// test of a set, the others walk none then. The shortening of a failing route stops where it
// stands kShortenSeconds after its test began (at least kShortenMinimum seconds after it
// started): a failure is reported with a longer replay line rather than lost to a timeout.
// Each test prints its routes, actions and seconds, and where the seconds went.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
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

// Where a route's seconds went: the world's start, the checks after the actions, the end
// (finish and the checks that wait for it); the actions are the rest (with the event loop
// that runs them).
struct Seconds {
    double start = 0;
    double checks = 0;
    double end = 0;
    double all = 0;
    double actions() const { return all - start - checks - end; }
    Seconds& operator+=(const Seconds& o);
};

struct Outcome {
    int failedAt = -1;  // the index of the action after which a check failed; -1 none
    QString message;
    int done = 0;       // actions done
    Seconds seconds;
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
inline constexpr double kShortenSeconds = 75;
inline constexpr double kShortenMinimum = 5;

struct Plan {
    std::vector<std::uint64_t> seeds;  // empty with `seconds` or `count`: seeds from `first` on
    std::uint64_t first = 0;
    double seconds = 0;
    int count = 0;
    bool none = false;  // routes from the environment, which another test of the set runs
    std::optional<Route> replay;
};
// With `fresh` false the test leaves the routes from the environment to another (`none`).
Plan planFor(const QString& testName, const std::vector<std::uint64_t>& fixedSeeds, bool fresh = true);

// Runs the plan on the world: random routes of `minLength`..`maxLength` actions (the
// length from the seed), or the replay. A failing route is shortened and reported as a
// test failure with its seed and the line that replays it. Returns the number of routes
// and actions run and their seconds, which it prints.
struct Tally {
    int routes = 0;
    long long actions = 0;
    int failures = 0;
    int known = 0;  // failures with a fault another change owns (World::knownFault)
    Seconds seconds;
};
Tally runPlan(World& world, const QString& testName, const std::vector<std::uint64_t>& fixedSeeds,
              int minLength = 30, int maxLength = 60, bool fresh = true);

// The line a test prints of its tally: routes, actions, actions a second and where the
// seconds went.
QString tallyLine(const QString& testName, const Tally& t);

// A set of fixed seeds and the world it walks, registered as tests "suite.name/1" ..
// "suite.name/k", each walking `block` of the seeds (the last the rest) in order on a world
// made afresh. Registered before the tests run (at static initialisation); returns k.
struct Set {
    const char* suite = "";
    const char* name = "";
    std::vector<std::uint64_t> seeds;
    int block = 8;
    std::function<std::unique_ptr<World>()> world;
    int minLength = 30;
    int maxLength = 60;
};
int registerSet(const Set& set, const char* file, int line);
// `count` seeds from `first`, `step` apart: a set's fixed seeds.
std::vector<std::uint64_t> seeds(std::uint64_t first, int count, std::uint64_t step = 7919);
// The seeds of each test of a set, in order.
std::vector<std::vector<std::uint64_t>> blocks(const std::vector<std::uint64_t>& seeds, int block);

} // namespace routes
