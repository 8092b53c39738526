// Row and column lookups over the ANOVA grid model and the array screen's symbols.
#include "array/basBnksDeclare.h"

#include <algorithm>

#include "platform/flexgrid.h"

namespace basBnksDeclare {

// The row is not range-checked here, so callers must pass one below rows().
QString AnovaLookup::rowSymbol(int row) const
{
    if (rowSymbols) return (*rowSymbols)[size_t(row)];
    return anovaGrid.TextMatrix(row, 1);
}

int AnovaLookup::rows() const
{
    // A grid narrower than two columns has no symbol column 1, so it counts as zero rows. Taking
    // the smaller of list and grid keeps an index below rows() valid in both.
    if (anovaGrid.Cols() < 2) return 0;
    return rowSymbols ? std::min(int(rowSymbols->size()), anovaGrid.Rows()) : anovaGrid.Rows();
}

int16_t ColumnOfAnovaRow(const AnovaLookup& lookup, int32_t row)
{
    if (row < 0 || row >= lookup.rows()) return 0;
    const QString symbol = lookup.rowSymbol(row);
    // s is a view into symbol, which must therefore outlive it; mid(1) drops the R without copying
    // the text.
    QStringView s(symbol);
    if (s.isEmpty()) return 0;
    if (s.startsWith(QLatin1Char('R'))) s = s.mid(1);
    int16_t result = 0;
    for (int i = 0; i <= 14; ++i)
        if (QStringView(lookup.symbols[size_t(i)]) == s) result = int16_t(i);
    return result;
}

int16_t AnovaRowOfColumn(const AnovaLookup& lookup, int16_t col)
{
    if (col < 0 || col > 14) return 0;
    const QString& s = lookup.symbols[size_t(col)];
    if (s.isEmpty()) return 0;
    if (lookup.rowSymbols) {
        for (int i = lookup.rows() - 1; i >= 0; --i) {
            const QString& x = (*lookup.rowSymbols)[size_t(i)];
            // s is not empty here, so once the sizes agree front() is valid on both strings.
            if (x.size() == s.size() && x.front() == s.front() && x == s) return int16_t(i);
        }
        return 0;
    }
    for (int i = lookup.rows() - 1; i >= 0; --i)
        if (lookup.rowSymbol(i) == s) return int16_t(i);
    return 0;
}

} // namespace basBnksDeclare
