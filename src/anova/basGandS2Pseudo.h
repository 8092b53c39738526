#pragma once
// The pseudo-factor marks of the analysis-of-variance table (column 9): "#" on the row of
// a pseudo factor's parent, the parent's letter with "1" or "2" on the rows of its two
// components; and the list of significant parents for the estimates.
#include <QString>
#include <array>
#include <cstdint>

namespace anova {
struct AnovaContext;
}

namespace basGandS2 {

void MarkPseudoFactorRows(anova::AnovaContext& a);

// The significant pseudo-factor parents collected for the estimates: entries 1..15.
struct PseudoParentList {
    int16_t FactorRowCount = 0;
    std::array<QString, 16> FactorLabelList;
    std::array<int16_t, 16> FactorItemList{};
    void reset();
};
// Appends the parents whose row carries a significance mark and "#". A full list takes
// no further entries.
void CollectSignificantPseudoParents(const anova::AnovaContext& a, PseudoParentList& list);

} // namespace basGandS2
