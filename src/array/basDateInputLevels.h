#pragma once
// The level table of the array as the sums over the data and the lookups of the ANOVA rows
// read it, and the computed statistic they hand back (part of basDateInput, whose data
// cubes are in src/datasheet/basDateInput.h).
#include <QString>
#include <array>
#include <optional>

#include "platform/variant.h"

namespace basDateInput {

// The level table of the array: (run 0..16, column 0..15); runs 0..15 and columns 0..14
// used. A cell holds a level text ("1".."8"), the empty text where the column holds no
// level in that run, or a number once the table was turned numeric.
using LevelTable = std::array<std::array<pf::Variant, 16>, 17>;

// The numeric value of a level cell (the leading-number scan of its text); a one-digit
// text, the common case, is read directly.
inline double LevelValue(const pf::Variant& cell)
{
    if (cell.isText()) {
        const QString& t = cell.text();
        if (t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')) return t.at(0).unicode() - '0';
    }
    return cell.toNumber();
}

// A computed statistic: a number, or empty (nothing to compute); empty counts as 0.
using Stat = std::optional<double>;
inline double value0(const Stat& s) { return s.value_or(0.0); }

} // namespace basDateInput
