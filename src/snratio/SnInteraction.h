#pragma once
// The interaction plots "交互作用図" of the SN window: for each two-factor interaction the
// array assigns (a column whose symbol is the two letters of its factors, "AB"), of factors
// of 2 or 3 levels, the mean of the runs' values (η, or the runs' means) at each pair of
// levels; drawn with the levels of the first factor across and one line per level of the
// second. Free functions of plain values, and the drawing on any print surface.
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "snratio/SnRatio.h"

namespace pf {
class PrintTarget;
}

namespace snratio {

// An interaction: the indexes of its two factors in the factor list.
struct InteractionPair {
    size_t first = 0, second = 0;
    bool operator==(const InteractionPair&) const = default;
};
// The interactions the columns' symbols assign, each once ("BA" is "AB"), in the order of
// their first column, its letters' order kept: two capital letters (not R) naming two
// factors of the list, each of 2 or 3 levels.
std::vector<InteractionPair> InteractionsOfArray(const std::array<QString, 15>& symbols,
                                                 const std::vector<Factor>& factors);

struct InteractionPlot {
    QString first, second;
    // means[b][a]: the mean over the runs at level a + 1 of the first factor and b + 1 of the
    // second (none where no run has both).
    std::vector<std::vector<std::optional<double>>> means;
};
InteractionPlot InteractionOf(const Factor& first, const Factor& second, const std::array<double, 16>& values);

// The plot in `area` (twips of the target), its title "交互作用図 A×B（name）".
void DrawInteraction(pf::PrintTarget& target, const QRectF& area, const InteractionPlot& plot, const QString& name);

} // namespace snratio
