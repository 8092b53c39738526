// Random routes over the evaluation and confirmation screens of a study whose finishings write
// terms of every kind: counts in classes with R x A x B marked and R x A and R x B not, so that
// a finishing of a pick of R x A x B takes off R x A and R x B and brings A and B back by terms
// of either sign, and the grand-mean terms count twice. Each process mean and its half-width
// against the model of the counts, as the other route tests do. A route of this study takes
// some three seconds on a quiet core: each set walks six.
#include <gtest/gtest.h>

#include "routes/evaluationworld.h"

namespace {

std::vector<std::uint64_t> Seeds(std::uint64_t first, int count)
{
    std::vector<std::uint64_t> s;
    for (int i = 0; i < count; ++i) s.push_back(first + std::uint64_t(i) * 7919);
    return s;
}

void Walk(const char* name, std::uint64_t first, bool fromConfirmation = false)
{
    evalroutes::EvaluationWorld w(evalroutes::ClassifiedInteractingWithAB(), fromConfirmation);
    routes::runPlan(w, QString::fromUtf8(name), Seeds(first, 6));
}

} // namespace

TEST(TermRoutes, ClassifiedStudyInteractingWithAB)
{
    Walk("TermRoutes.ClassifiedStudyInteractingWithAB", 12001);
}

TEST(TermRoutes, ClassifiedStudyInteractingWithABMore)
{
    Walk("TermRoutes.ClassifiedStudyInteractingWithABMore", 12001 + 6 * 7919);
}

TEST(TermRoutes, ClassifiedStudyInteractingWithABFromTheConfirmation)
{
    Walk("TermRoutes.ClassifiedStudyInteractingWithABFromTheConfirmation", 12003, true);
}
