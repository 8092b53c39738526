#include "routes/routes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

#include "platform/app.h"
#include "platform/msgbox.h"

namespace routes {

// ---------------------------------------------------------------- text of a route

namespace {
QString joinInts(const std::vector<int>& v)
{
    QStringList s;
    for (int x : v) s << QString::number(x);
    return s.join(',');
}

bool splitInts(const QString& text, std::vector<int>& out)
{
    out.clear();
    if (text.isEmpty()) return true;
    for (const QString& part : text.split(',')) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok) return false;
        out.push_back(v);
    }
    return true;
}
} // namespace

QString format(const Action& a)
{
    QString s = a.kind;
    if (!a.args.empty()) s += ':' + joinInts(a.args);
    if (!a.answers.empty()) s += '/' + joinInts(a.answers);
    return s;
}

QString format(const Route& r)
{
    QStringList parts;
    for (const Action& a : r) parts << format(a);
    return parts.join(' ');
}

std::optional<Route> parse(const QString& text, QString* error)
{
    static const QRegularExpression token(QStringLiteral("^([A-Za-z][A-Za-z0-9_.]*)(?::([-0-9,]*))?(?:/([-0-9,]*))?$"));
    Route r;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = token.match(word);
        Action a;
        if (!m.hasMatch() || !splitInts(m.captured(2), a.args) || !splitInts(m.captured(3), a.answers)) {
            if (error) *error = QStringLiteral("not an action: %1").arg(word);
            return std::nullopt;
        }
        a.kind = m.captured(1);
        r.push_back(std::move(a));
    }
    return r;
}

// ---------------------------------------------------------------- generator

int Generator::below(int n)
{
    if (n <= 0) return 0;
    // Rejection keeps it exact and the same on every library.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % std::uint64_t(n);
    std::uint64_t v;
    do v = rng_();
    while (v >= limit);
    return int(v % std::uint64_t(n));
}

std::vector<int> Generator::answers()
{
    std::vector<int> a(size_t(1 + below(3)));
    for (int& x : a) x = below(3);
    return a;
}

int answerFor(int style, int index)
{
    using namespace pf;
    switch (style & 7) {
    case vbOKCancel: return index % 2 == 0 ? vbOK : vbCancel;
    case vbAbortRetryIgnore: return std::array<int, 3>{vbAbort, vbRetry, vbIgnore}[size_t(index % 3)];
    case vbYesNoCancel: return std::array<int, 3>{vbYes, vbNo, vbCancel}[size_t(index % 3)];
    case vbYesNo: return index % 2 == 0 ? vbYes : vbNo;
    case vbRetryCancel: return index % 2 == 0 ? vbRetry : vbCancel;
    case vbCancelTryContinue: return std::array<int, 3>{vbCancel, vbTryAgain, vbContinue}[size_t(index % 3)];
    default: return vbOK;
    }
}

// ---------------------------------------------------------------- runner

namespace {
std::vector<Answered> g_answered;
} // namespace

const std::vector<Answered>& answered() { return g_answered; }

namespace {

// Takes the actions `supply` gives, each from the event loop. The next step is armed
// before an action runs: when the action opens a modal screen, the step runs inside that
// screen's loop; otherwise it runs after the action has returned.
Outcome drive(World& world, const std::function<std::optional<Action>()>& supply, Route* made)
{
    Outcome out;
    QElapsedTimer all;
    all.start();
    const auto timed = [](double& into, const auto& f) {
        QElapsedTimer t;
        t.start();
        f();
        into += double(t.nsecsElapsed()) / 1e9;
    };
    pf::DialogScript::clear();
    pf::App::resetEndRequested();
    timed(out.seconds.start, [&] { world.start(); });
    bool over = false;
    bool finished = false;
    int pending = -1;        // the action whose checks are due
    int performing = 0;      // actions running (nested while a modal loop runs)
    int performLevel = 0;    // the loop level at which the running action started
    std::vector<int> answers;
    size_t answered = 0;
    auto hook = [&](const pf::DialogRecord& rec) {
        if (rec.kind != pf::DialogRecord::Message) return;
        // Beyond the action's answers each box takes its first button.
        const int given = answerFor(rec.style, answered < answers.size() ? answers[answered] : 0);
        pf::DialogScript::answer(given);
        g_answered.push_back({rec.prompt, rec.style, given});
        ++answered;
    };
    auto stop = [&] {
        over = true;
        if (!finished) {
            finished = true;
            timed(out.seconds.end, [&] { world.finish(); });
            pf::App::leaveLoops();
        }
    };
    auto step = std::make_shared<std::function<void()>>();
    *step = [&, step] {
        if (over) return;
        // An action still running outside a loop of its own (it spins the events): wait.
        if (performing > 0 && QThread::currentThread()->loopLevel() <= performLevel) {
            QTimer::singleShot(0, qApp, [step] { (*step)(); });
            return;
        }
        QCoreApplication::sendPostedEvents();
        if (pending >= 0) {
            QString m;
            timed(out.seconds.checks, [&] {
                try {
                    m = world.check();
                } catch (const std::exception& e) {
                    m = QStringLiteral("the checks threw: %1").arg(QString::fromUtf8(e.what()));
                }
            });
            if (!m.isEmpty()) {
                out.failedAt = pending;
                out.message = m;
                stop();
                return;
            }
            pending = -1;
        }
        const std::optional<Action> a = supply();
        if (!a) {
            stop();
            return;
        }
        if (made) made->push_back(*a);
        pending = out.done++;
        pf::DialogScript::clear();
        pf::DialogScript::setHook(hook);
        answers = a->answers;
        answered = 0;
        g_answered.clear();
        QTimer::singleShot(0, qApp, [step] { (*step)(); });
        ++performing;
        const int saved = performLevel;
        performLevel = QThread::currentThread()->loopLevel();
        try {
            world.perform(*a);
        } catch (const pf::ProgramEnded&) {
            // The world's checks see pf::App::endRequested().
        } catch (const std::exception& e) {
            if (!over) {
                out.failedAt = pending;
                out.message = QStringLiteral("the action threw: %1").arg(QString::fromUtf8(e.what()));
                stop();
            }
        }
        performLevel = saved;
        --performing;
    };
    QTimer::singleShot(0, qApp, [step] { (*step)(); });
    while (!over) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Whatever was still queued belongs to this route.
    QCoreApplication::processEvents();
    std::pair<int, QString> late{-1, QString()};
    timed(out.seconds.end, [&] {
        if (!finished) world.finish();
        pf::DialogScript::clear();
        late = world.verify();
    });
    if (late.first >= 0 && (!out.failed() || late.first < out.failedAt)) {
        out.failedAt = late.first;
        out.message = late.second;
    }
    *step = nullptr;
    out.seconds.all = double(all.nsecsElapsed()) / 1e9;
    return out;
}

} // namespace

Outcome run(World& world, const Route& route)
{
    size_t i = 0;
    return drive(world, [&]() -> std::optional<Action> {
        if (i >= route.size()) return std::nullopt;
        return route[i++];
    }, nullptr);
}

Outcome runRandom(World& world, std::uint64_t seed, int length, Route* made)
{
    Generator g(seed);
    int i = 0;
    return drive(world, [&]() -> std::optional<Action> {
        if (i++ >= length) return std::nullopt;
        return world.next(g);
    }, made);
}

QString checkOf(const QString& message)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QString line = message.section('\n', 0, 0);
    line.remove(quoted);
    QStringList words;
    for (const QString& w : line.split(' ', Qt::SkipEmptyParts)) {
        const bool value = std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }) ||
                           w.contains(QStringLiteral("±")) || w.startsWith(QStringLiteral("(none)"));
        if (!value) words << w;
    }
    return words.join(' ');
}

Route shorten(World& world, const Route& failing, Outcome* outcome, int budget, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    const auto timeLeft = [&] { return seconds <= 0 || clock.elapsed() < seconds * 1000; };
    // Only the actions up to the failure matter.
    Outcome best = run(world, failing);
    --budget;
    Route r = failing;
    if (!best.failed()) {
        if (outcome) *outcome = best;
        return r;
    }
    r.resize(size_t(best.failedAt) + 1);
    const QString check = checkOf(best.message);
    int n = 2;
    while (r.size() >= 2 && budget > 0 && timeLeft()) {
        const size_t chunk = (r.size() + size_t(n) - 1) / size_t(n);
        bool reduced = false;
        for (size_t start = 0; start < r.size() && budget > 0 && timeLeft(); start += chunk) {
            Route candidate(r.begin(), r.begin() + long(start));
            candidate.insert(candidate.end(), r.begin() + long(std::min(r.size(), start + chunk)), r.end());
            if (candidate.empty()) continue;
            const Outcome o = run(world, candidate);
            --budget;
            if (o.failed() && checkOf(o.message) == check) {
                candidate.resize(size_t(o.failedAt) + 1);
                r = candidate;
                best = o;
                n = std::max(n - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunk <= 1) break;
            n = std::min(int(r.size()), n * 2);
        }
    }
    if (outcome) *outcome = best;
    return r;
}

// ---------------------------------------------------------------- plans

Plan planFor(const QString& testName, const std::vector<std::uint64_t>& fixedSeeds, bool fresh)
{
    Plan p;
    const QString replay = qEnvironmentVariable("DOVRANE_ROUTE_REPLAY");
    if (!replay.isEmpty()) {
        const int colon = replay.indexOf(QStringLiteral(": "));
        const QString name = colon < 0 ? QString() : replay.left(colon).trimmed();
        if (name == testName) {
            QString error;
            p.replay = parse(replay.mid(colon + 2), &error);
            if (!p.replay) ADD_FAILURE() << "DOVRANE_ROUTE_REPLAY: " << error.toStdString();
            else return p;
        }
    }
    p.count = qEnvironmentVariableIntValue("DOVRANE_ROUTES");
    p.seconds = qEnvironmentVariable("DOVRANE_ROUTES_SECONDS").toDouble();
    if (p.count <= 0 && p.seconds <= 0) {
        p.count = 0;
        p.seconds = 0;
        p.seeds = fixedSeeds;
        return p;
    }
    if (!fresh) {
        p.none = true;
        return p;
    }
    bool ok = false;
    p.first = qEnvironmentVariable("DOVRANE_ROUTE_SEED").toULongLong(&ok);
    // By default from the clock, apart for each test (tests started together walk apart).
    if (!ok)
        p.first = (std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) +
                   std::uint64_t(qHash(testName)) * 7919ULL) % 1000000007ULL;
    return p;
}

Seconds& Seconds::operator+=(const Seconds& o)
{
    start += o.start;
    checks += o.checks;
    end += o.end;
    all += o.all;
    return *this;
}

QString tallyLine(const QString& testName, const Tally& t)
{
    const Seconds& s = t.seconds;
    const double perSecond = s.all > 0 ? double(t.actions) / s.all : 0;
    const auto share = [&](double x) { return s.all > 0 ? qRound(100 * x / s.all) : 0; };
    return QStringLiteral("[ routes ] %1: %2 routes, %3 actions, %4 failing, %5 known, %6 s: %7 actions a second "
                          "(start %8 %, actions %9 %, checks %10 %, end %11 %)")
        .arg(testName)
        .arg(t.routes)
        .arg(t.actions)
        .arg(t.failures)
        .arg(t.known)
        .arg(s.all, 0, 'f', 1)
        .arg(perSecond, 0, 'f', 1)
        .arg(share(s.start))
        .arg(share(s.actions()))
        .arg(share(s.checks))
        .arg(share(s.end));
}

Tally runPlan(World& world, const QString& testName, const std::vector<std::uint64_t>& fixedSeeds, int minLength,
              int maxLength, bool fresh)
{
    Tally t;
    const Plan p = planFor(testName, fixedSeeds, fresh);
    QElapsedTimer clock;
    clock.start();
    const auto print = [&](const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    };
    const bool fixed = !p.seeds.empty();
    auto report = [&](const Route& route, const Outcome& o, const QString& origin) {
        Outcome shortOutcome;
        // Fixed seeds shorten within the test's time; routes asked for by count or time as far
        // as the shortening goes.
        const double left = fixed ? std::max(kShortenMinimum, kShortenSeconds - clock.elapsed() / 1000.0) : 0;
        const Route shortRoute = shorten(world, route, &shortOutcome, 300, left);
        if (const QString known = world.knownFault(shortRoute, shortOutcome.message); !known.isEmpty()) {
            ++t.known;
            print(QStringLiteral("[ routes ] %1: %2: known fault (%3), replay with:\nDOVRANE_ROUTE_REPLAY='%1: %4'")
                      .arg(testName, origin, known, format(shortRoute)));
            return;
        }
        ++t.failures;
        ADD_FAILURE() << origin.toStdString() << ": after action " << (o.failedAt + 1) << " ("
                      << format(route[size_t(o.failedAt)]).toStdString() << "): " << o.message.toStdString()
                      << "\nshortened to " << shortRoute.size() << " actions, failing with: "
                      << shortOutcome.message.toStdString() << "\nreplay with:\nDOVRANE_ROUTE_REPLAY='"
                      << testName.toStdString() << ": " << format(shortRoute).toStdString() << "'";
    };
    if (p.replay) {
        const Outcome o = run(world, *p.replay);
        ++t.routes;
        t.actions += o.done;
        t.seconds += o.seconds;
        if (o.failed())
            ADD_FAILURE() << "replayed route: after action " << (o.failedAt + 1) << " ("
                          << format((*p.replay)[size_t(o.failedAt)]).toStdString() << "): " << o.message.toStdString();
        return t;
    }
    if (p.none) {
        print(QStringLiteral("[ routes ] %1: the routes DOVRANE_ROUTES or DOVRANE_ROUTES_SECONDS asks for run in the set's first test")
                  .arg(testName));
        return t;
    }
    if (!fixed)
        print(QStringLiteral("[ routes ] %1: seeds from %2 on (DOVRANE_ROUTE_SEED)").arg(testName).arg(p.first));
    for (size_t i = 0;; ++i) {
        if (fixed && i >= p.seeds.size()) break;
        if (!fixed) {
            const bool countDone = p.count > 0 && int(i) >= p.count;
            const bool timeDone = p.seconds > 0 && clock.elapsed() >= p.seconds * 1000;
            if (p.count > 0 && p.seconds > 0 ? (countDone && timeDone) : (countDone || timeDone)) break;
        }
        const std::uint64_t seed = fixed ? p.seeds[i] : p.first + i;
        // The length comes from the seed, apart from the actions' own numbers.
        const int length = minLength + int(seed * 2654435761ULL % std::uint64_t(maxLength - minLength + 1));
        Route made;
        const Outcome o = runRandom(world, seed, length, &made);
        ++t.routes;
        t.actions += o.done;
        t.seconds += o.seconds;
        if (!fixed && t.routes % 100 == 0) print(tallyLine(testName, t));
        if (o.failed()) {
            report(made, o, QStringLiteral("seed %1").arg(seed));
            if (t.failures >= 3) break;
        }
    }
    print(tallyLine(testName, t));
    return t;
}

std::vector<std::uint64_t> seeds(std::uint64_t first, int count, std::uint64_t step)
{
    std::vector<std::uint64_t> s;
    for (int i = 0; i < count; ++i) s.push_back(first + std::uint64_t(i) * step);
    return s;
}

std::vector<std::vector<std::uint64_t>> blocks(const std::vector<std::uint64_t>& seeds, int block)
{
    std::vector<std::vector<std::uint64_t>> out;
    const size_t n = size_t(std::max(1, block));
    for (size_t i = 0; i < seeds.size(); i += n)
        out.emplace_back(seeds.begin() + long(i), seeds.begin() + long(std::min(seeds.size(), i + n)));
    return out;
}

namespace {

// One block of a set's seeds as a test.
class BlockTest : public ::testing::Test {
public:
    BlockTest(std::shared_ptr<const Set> set, std::vector<std::uint64_t> seeds, QString name, bool first)
        : set_(std::move(set)), seeds_(std::move(seeds)), name_(std::move(name)), first_(first)
    {
    }
    void TestBody() override
    {
        const std::unique_ptr<World> world = set_->world();
        runPlan(*world, name_, seeds_, set_->minLength, set_->maxLength, first_);
    }

private:
    std::shared_ptr<const Set> set_;
    std::vector<std::uint64_t> seeds_;
    QString name_;
    bool first_;
};

} // namespace

int registerSet(const Set& set, const char* file, int line)
{
    const auto shared = std::make_shared<const Set>(set);
    const std::vector<std::vector<std::uint64_t>> parts = blocks(set.seeds, set.block);
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string test = std::string(set.name) + '/' + std::to_string(k + 1);
        const QString name = QString::fromUtf8(set.suite) + '.' + QString::fromStdString(test);
        const std::vector<std::uint64_t> seeds = parts[k];
        const bool first = k == 0;
        // The factory's type is the framework's own test, as TEST's: the set's tests share a
        // suite with the tests written out.
        ::testing::RegisterTest(set.suite, test.c_str(), nullptr, nullptr, file, line,
                                [shared, seeds, name, first]() -> ::testing::Test* { return new BlockTest(shared, seeds, name, first); });
    }
    return int(parts.size());
}

} // namespace routes
