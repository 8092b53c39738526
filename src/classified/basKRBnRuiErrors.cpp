// The error rows of the classified analysis of variance. The weighted block and cell
// squares are the classified branch of the construction's own block and cell squares,
// so that one routine serves each shape; the errors are their residuals after the rows
// already written above the error row.
#include "anova/AnovaBuild.h"
#include "anova/frm5DBfAnova.h"
#include "classified/basKRBnRui.h"

namespace basKRBnRui {

using basDateInput::Stat;

namespace {

bool classified(const anova::AnovaContext& a)
{
    return a.study().ClassifiedMode == -1;
}

} // namespace

Stat PrimaryErrorSum(const anova::AnovaContext& a)
{
    if (!classified(a)) return std::nullopt;
    return frm5DBfAnova::FirstErrorVariation(a);
}

Stat SecondaryErrorSum(const anova::AnovaContext& a)
{
    if (!classified(a)) return std::nullopt;
    return frm5DBfAnova::OuterErrorVariation(a);
}

Stat SeriesPartSquares(const anova::AnovaContext& a, int part)
{
    if (!classified(a)) return std::nullopt;
    return frm5DBfAnova::BlockSquares(a, part);
}

Stat SeriesPartErrorSum(const anova::AnovaContext& a, int startL, int endL)
{
    if (!classified(a)) return std::nullopt;
    return frm5DBfAnova::StageErrorVariation(a, startL, endL);
}

Stat OuterErrorSum(const anova::AnovaContext& a, int startL, int endL)
{
    if (!classified(a)) return std::nullopt;
    return frm5DBfAnova::OuterStageErrorVariation(a, startL, endL);
}

} // namespace basKRBnRui
