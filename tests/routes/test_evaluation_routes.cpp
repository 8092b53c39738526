// Random routes over the evaluation and confirmation screens, one test per kind of study;
// every process mean, half-width and star shown is checked after every action against the
// same picks made on a freshly loaded screen.
#include <gtest/gtest.h>

#include <optional>

#include "routes/evaluationworld.h"

namespace {

std::vector<std::uint64_t> Seeds(std::uint64_t first, int count)
{
    std::vector<std::uint64_t> s;
    for (int i = 0; i < count; ++i) s.push_back(first + std::uint64_t(i) * 7919);
    return s;
}

// Each kind of study runs two sets of seeds, each set a ctest test of its own.
void Walk(const evalroutes::StudyKind& kind, const char* name, std::uint64_t first)
{
    evalroutes::EvaluationWorld w(kind);
    routes::runPlan(w, QString::fromUtf8(name), Seeds(first, 12));
}

struct Case {
    const char* what;
    const char* route;
};

// Routes that once failed, each replayed on a study of the kind.
template <size_t N>
void Replay(const evalroutes::StudyKind& kind, const Case (&cases)[N])
{
    evalroutes::EvaluationWorld w(kind);
    for (const Case& c : cases) {
        const std::optional<routes::Route> r = routes::parse(QString::fromUtf8(c.route));
        ASSERT_TRUE(r) << c.route;
        const routes::Outcome o = routes::run(w, *r);
        EXPECT_FALSE(o.failed()) << c.what << ": after action " << (o.failedAt + 1) << " of " << c.route << ": "
                                 << o.message.toStdString();
    }
}

} // namespace

TEST(EvaluationRoutes, PlainStudyWithPooling)
{
    Walk(evalroutes::PlainWithPooling(), "EvaluationRoutes.PlainStudyWithPooling", 1001);
}

TEST(EvaluationRoutes, PlainStudyWithPoolingMore)
{
    Walk(evalroutes::PlainWithPooling(), "EvaluationRoutes.PlainStudyWithPoolingMore", 1001 + 12 * 7919);
}

TEST(EvaluationRoutes, OuterFactorAtThreeLevelsWithOldLevels)
{
    Walk(evalroutes::OuterAtThreeLevels(), "EvaluationRoutes.OuterFactorAtThreeLevelsWithOldLevels", 2001);
}

TEST(EvaluationRoutes, OuterFactorAtThreeLevelsWithOldLevelsMore)
{
    Walk(evalroutes::OuterAtThreeLevels(), "EvaluationRoutes.OuterFactorAtThreeLevelsWithOldLevelsMore", 2001 + 12 * 7919);
}

// Routes that once left a number beside picks it no longer belonged to, each replayed on
// its study. The plain study's level table, rows from 1: A1 A2 平均 B1 B2 平均 A1B1 A1B2
// A2B1 A2B2 平均 C1 C2 平均; its pool: 0 its own picks, 1 another study's, 2 a star taken
// out, 3 one factor twice, 4 a multiplier unlike its label's, 5 the sample data file, 6
// and 7 the route's own saves.
TEST(EvaluationRoutes, RoutesThatOnceFailed)
{
    const Case cases[] = {
        {"a click on a 平均 row after the process mean", "bt:0 lv:7 lv:12 bt:1 bt:3 lv:11"},
        {"a click on a 平均 row before finishing", "bt:0 lv:7 lv:3"},
        {"the picks cleared beside a process mean", "bt:0 lv:7 lv:12 bt:1 bt:3 ps:0,2 lv:7 bt:1 bt:3"},
        {"a later pick cleared beside a process mean", "bt:0 lv:7 lv:12 bt:1 bt:3 ps:0,3"},
        {"a file with a star taken out", "open:2 bt:3"},
        {"a file read after another pooling", "bt:0 lv:7 lv:12 bt:1 bt:3 save:0 anova:2 open:6 bt:3"},
        {"a file read after pooling the interaction", "bt:0 lv:7 lv:12 bt:1 bt:3 save:0 anova:3 open:6 bt:3"},
        {"a file naming a factor twice", "open:3 bt:3"},
        {"a file with a multiplier unlike its label's", "open:4 bt:3"},
        {"a click on the process-mean grid with no picks", "ks:1"},
        {"a click on the process-mean grid before finishing", "bt:0 lv:7 ks:1"},
        {"a click on the process-mean grid after a read selection was cut", "open:2 ps:2,4 ks:2"},
        {"an undo after a read whose old picks are unfinished", "open:2/1 bt:0/2,1,1 bt:3/1,0 bt:5/1,0 undo/1,1"},
        {"a pick saved alone read after its interaction was marked", "anova:3/1,0,2 bt:0/2,2,0 lv:1/2 save:1/0 anova:2/1 open:7/0,1"},
    };
    Replay(evalroutes::PlainWithPooling(), cases);
}

// The same for the study with R at three levels.
TEST(EvaluationRoutes, OuterRoutesThatOnceFailed)
{
    const Case cases[] = {
        {"an undo of the comparison after a read and the new levels' mean",
         "bt:0/1,1,2 open:2/2 bt:3/1,0,0 bt:5/1 undo/0,1,2"},
    };
    Replay(evalroutes::OuterAtThreeLevels(), cases);
}

// The same for the classified study with R.
TEST(EvaluationRoutes, ClassifiedRoutesThatOnceFailed)
{
    const Case cases[] = {
        {"another outer level chosen beside old picks finished for the one before",
         "open:2/0 bt:0/1,0,0 bt:3/0 bt:5/0,1 bt:4/1"},
    };
    Replay(evalroutes::ClassifiedWithOuter(), cases);
}

TEST(EvaluationRoutes, ClassifiedStudyWithOuterFactor)
{
    Walk(evalroutes::ClassifiedWithOuter(), "EvaluationRoutes.ClassifiedStudyWithOuterFactor", 3001);
}

TEST(EvaluationRoutes, ClassifiedStudyWithOuterFactorMore)
{
    Walk(evalroutes::ClassifiedWithOuter(), "EvaluationRoutes.ClassifiedStudyWithOuterFactorMore", 3001 + 12 * 7919);
}

// The same for the pseudo-factor study. Its level table, rows from 1: A1 A2 平均 B1 B2 平均
// C1 C2 C3 平均 D1 D2 平均; the steps A1, A2, then "Total".
TEST(EvaluationRoutes, PseudoFactorRoutesThatOnceFailed)
{
    const Case cases[] = {
        {"the next step with the step before's process mean", "bt:0/1,2,0 bt:1/1,0,1 bt:3/1,0,2 bt:0/2,1"},
        {"the next step after a finished selection, new picks estimated unfinished",
         "bt:0/0,2 bt:1/1,1 bt:0/2,1 lv:2/1 lv:12/1 bt:3/0,0"},
    };
    Replay(evalroutes::PseudoFactorAtThreeLevels(), cases);
}

TEST(EvaluationRoutes, PseudoFactorStudy)
{
    Walk(evalroutes::PseudoFactorAtThreeLevels(), "EvaluationRoutes.PseudoFactorStudy", 4001);
}

TEST(EvaluationRoutes, PseudoFactorStudyMore)
{
    Walk(evalroutes::PseudoFactorAtThreeLevels(), "EvaluationRoutes.PseudoFactorStudyMore", 4001 + 12 * 7919);
}
