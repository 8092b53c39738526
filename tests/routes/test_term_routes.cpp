// Random routes over the evaluation and confirmation screens of a study whose finishings write
// terms of every kind: counts in classes with R x A x B marked and R x A and R x B not, so that
// a finishing of a pick of R x A x B takes off R x A and R x B and brings A and B back by terms
// of either sign, and the grand-mean terms count twice; with A x B pooled it takes A x B off
// too and brings A and B back twice, the grand mean three times. Each process mean and its
// half-width against the model of the counts, as the other route tests do.
#include <gtest/gtest.h>

#include <memory>

#include "routes/evaluationworld.h"

namespace {

// A route of this study takes some three seconds of a quiet core: one route a test.
constexpr int kBlock = 1;

void Walks(const char* name, evalroutes::StudyKind (*kind)(), std::uint64_t first, int count, bool fromConfirmation = false)
{
    routes::registerSet({"TermRoutes", name, routes::seeds(first, count), kBlock,
                         [=] { return std::make_unique<evalroutes::EvaluationWorld>(kind(), fromConfirmation); }},
                        __FILE__, __LINE__);
}

[[maybe_unused]] const bool kWalks = [] {
    Walks("ClassifiedStudyInteractingWithAB", evalroutes::ClassifiedInteractingWithAB, 12001, 12);
    Walks("ClassifiedStudyInteractingWithABFromTheConfirmation", evalroutes::ClassifiedInteractingWithAB, 12003, 6, true);
    // A x B pooled from the start.
    Walks("ClassifiedStudyWithABPooled", evalroutes::ClassifiedInteractingWithABPooledFirst, 12101, 9);
    Walks("ClassifiedStudyWithABPooledFromTheConfirmation", evalroutes::ClassifiedInteractingWithABPooledFirst, 12103, 6,
          true);
    return true;
}();

} // namespace
