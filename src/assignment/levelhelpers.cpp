#include "assignment/levelhelpers.h"

#include "array/basCyk16.h"
#include "assignment/basGandS2.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basKogo8suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/graphcandidates.h"

namespace assignment {

double LevelNumber(const LevelTable& t, int run, int box)
{
    return t[size_t(run)][size_t(box)].toNumber();
}

int TwoLevelOrStandard(const LevelTable& t, int run, int box)
{
    const double v = LevelNumber(t, run, box);
    if (v == 1 || v == 2) return int(v);
    return basCyk16::StandardLevel(run, box);
}

QString LevelText(const LevelTable& t, int run, int box)
{
    return t[size_t(run)][size_t(box)].toText();
}

void SetLevel(LevelTable& t, int run, int box, const pf::Variant& v)
{
    t[size_t(run)][size_t(box)] = v;
}

void ResetRuleModules()
{
    basStz4an8S::state.reset();
    basKogo4suijyun::state.reset();
    basKogo8suijyun::state.reset();
    graphcandidates::state.reset();
    basGandS2::PseudoFactorUsed = 0;
}

} // namespace assignment
