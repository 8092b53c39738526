#pragma once
// Grid fixtures of the estimate tests: picks grids, level and mark grids filled by hand.
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/flexgrid.h"

namespace pmtest {

// A grid of the given shape, row 0 and the other rows filled from the lists (a list
// shorter than the grid leaves the rest empty).
inline std::unique_ptr<pf::FlexGridModel> Grid(int rows, int cols, std::vector<std::vector<QString>> cells = {})
{
    auto g = std::make_unique<pf::FlexGridModel>();
    g->setRows(rows);
    g->setCols(cols);
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) g->setTextMatrix(int(r), int(c), cells[r][c]);
    return g;
}

// The labels and values of a picks grid from its first term column on: row 0 the labels,
// values[i] the values of row i + 1.
inline void Terms(pf::FlexGridModel& picks, int first, std::vector<QString> labels,
                  std::vector<std::vector<QString>> values = {})
{
    for (size_t c = 0; c < labels.size(); ++c) picks.setTextMatrix(0, first + int(c), labels[c]);
    for (size_t r = 0; r < values.size(); ++r)
        for (size_t c = 0; c < values[r].size(); ++c) picks.setTextMatrix(int(r) + 1, first + int(c), values[r][c]);
}

// Row `row` of the level and mark grids: a label, its effective df and the stars.
inline void Row(pf::FlexGridModel& levels, pf::FlexGridModel& marks, int row, const QString& label, const QString& df,
                bool newStar, bool oldStar = false)
{
    levels.setTextMatrix(row, 0, label);
    marks.setTextMatrix(row, 0, df);
    marks.setTextMatrix(row, 1, newStar ? QStringLiteral("*") : QString());
    marks.setTextMatrix(row, 2, oldStar ? QStringLiteral("*") : QString());
}

} // namespace pmtest
