#include "graphs/evaluationhost.h"

#include <cassert>

#include "platform/app.h"

namespace evaluationhost {

namespace {

EvaluationEntry& Entry()
{
    static EvaluationEntry entry;
    return entry;
}

template <class F>
const F& Entered(const F& part)
{
    assert(part && "the evaluation screen was not entered for the graphs");
    if (!part)
        pf::RaiseObjectNotSet();
    return part;
}

} // namespace

EnterEvaluation::EnterEvaluation(EvaluationEntry entry) { Entry() = std::move(entry); }

bool IsSet() { return Entry().loaded && Entry().view && Entry().pick; }

bool EvaluationLoaded() { return Entered(Entry().loaded)(); }

EvaluationView Evaluation() { return Entered(Entry().view)(); }

bool Pick(int row, const OldSideRow& oldSideRow) { return Entered(Entry().pick)(row, oldSideRow); }

} // namespace evaluationhost
