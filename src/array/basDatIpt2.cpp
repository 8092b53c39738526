// Row and column lookups between the analysis-of-variance table and the L16 array.
#include "array/basDatIpt2.h"

#include <algorithm>
#include <vector>

#include "anova/frm6BS.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace basBnksDeclare {

int16_t ColumnOfAnovaRow(int32_t row)
{
    QString s = frm6BS->flxGrid.TextMatrix(row, 1);
    if (s.isEmpty())
        return 0;
    if (s.startsWith(QLatin1Char('R')))
        s = s.mid(1);
    int16_t result = 0;
    // The loop has no break, so of two boxes with the same symbol the higher column wins. A result
    // of 0 may mean column 0 or no match.
    for (int i = 0; i <= 14; ++i)
        if (frm3Ck->Text1[i].Text() == s) result = int16_t(i);
    return result;
}

int16_t AnovaRowOfColumn(int16_t col)
{
    // A column outside the control array raises error 340 here, whereas the AnovaLookup version
    // returns 0.
    if (col < 0 || col > 14)
        throw pf::RuntimeError(QStringLiteral("コントロール配列の要素が存在しません。"), 340);
    const QString s = frm3Ck->Text1[col].Text();
    if (s.isEmpty())
        return 0;
    const pf::FlexGridModel& grid = frm6BS->flxGrid;
    int16_t result = 0;
    for (int i = 0; i <= grid.Rows() - 1; ++i)
        if (grid.TextMatrix(i, 1) == s) result = int16_t(i);
    return result;
}

} // namespace basBnksDeclare

namespace basDatIpt2 {

pf::Variant LevelCountOfRow(int32_t row)
{
    if (row < 2)
        return pf::Variant();
    const int c = basBnksDeclare::ColumnOfAnovaRow(row);
    // The screen is read into ArrayLevels before the column is scanned, so a label changed since
    // the last call is counted.
    basCyk16::ReadArrayScreen();
    int16_t m = 0;
    for (int r = 0; r <= 15; ++r) {
        const int16_t level = pf::CInt(pf::Val(basCyk16::ArrayLevels[r][c].toText()));
        if (level > m) m = level;
    }
    if (m == 0) m = 1;
    return pf::Variant(m);
}

int16_t UsedLevelCountOfRow(int32_t row)
{
    int levels = int(LevelCountOfRow(row).toNumber());
    // Index j counts level j; slot 0 stays unused, hence the one extra element.
    std::vector<int> tally(size_t(std::max(levels, 0)) + 1, 0);
    const int c = basBnksDeclare::ColumnOfAnovaRow(row);
    basCyk16::ReadArrayScreen();
    for (int r = 0; r <= 15; ++r) {
        // The count is taken again for every run, as the screen may be read anew.
        levels = int(LevelCountOfRow(row).toNumber());
        // LevelCountOfRow has just read the screen again and may return a larger count; without
        // growing the vector, tally[j] below would run past its end.
        if (size_t(levels) + 1 > tally.size()) tally.resize(size_t(levels) + 1, 0);
        const double value = pf::Val(basCyk16::ArrayLevels[r][c].toText());
        for (int j = 1; j <= levels; ++j)
            if (value == j) ++tally[size_t(j)];
    }
    int16_t used = 0;
    // In a column holding just the levels 1 and 4, levels is 4 but slots 2 and 3 stay zero, so
    // used becomes 2.
    for (int j = 1; j <= levels; ++j)
        if (tally[size_t(j)] != 0) ++used;
    return used == 0 ? int16_t(1) : used;
}

} // namespace basDatIpt2
