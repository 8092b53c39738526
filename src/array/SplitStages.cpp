#include "array/SplitStages.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <set>

#include "platform/runtime.h"

namespace SplitStages {

namespace {

constexpr int kColumns = 15;

// The standard L16 array: run n (0..15) at level 1 or 2 of column k (1..15), by the bits of
// n - 1 and k (the array screen's table).
int StandardLevel(int run, int column)
{
    const int b3 = (run >> 3) & 1, b2 = (run >> 2) & 1, b1 = (run >> 1) & 1, b0 = run & 1;
    const int k0 = column & 1, k1 = (column >> 1) & 1, k2 = (column >> 2) & 1, k3 = (column >> 3) & 1;
    return 1 + ((k0 * b3 + k1 * b2 + k2 * b1 + k3 * b0) % 2);
}

// A level as a whole number of 1 and more; 0 for an empty or other text.
int WholeLevel(const QString& text)
{
    if (!pf::IsNumberText(text)) return 0;
    const double v = pf::Val(text);
    return v >= 1 && v <= 64 && v == double(int(v)) ? int(v) : 0;
}

// Digits in the full-width form the program writes counts with ("８水準").
QString Wide(int n)
{
    QString s = QString::number(n);
    for (QChar& c : s)
        if (c.isDigit()) c = QChar(0xFF10 + c.digitValue());
    return s;
}

QString Columns(const Spread& s)
{
    QStringList c;
    for (int col : s.columns) c << QString::number(col);
    return c.join(QStringLiteral("、"));
}

// "1群と2群", "1群、2群と3群".
QString Groups(const Spread& s)
{
    QStringList g;
    for (int group : s.groups) g << QString::number(group) + QStringLiteral("群");
    if (g.size() <= 1) return g.join(QString());
    const QString last = g.takeLast();
    return g.join(QStringLiteral("、")) + QStringLiteral("と") + last;
}

} // namespace

bool PatternSizes(int n, std::array<int16_t, 7>& sizes)
{
    static const int16_t table[5][5] = {
        {1, 2, 4, 8, 0}, {3, 4, 8, 0, 0}, {3, 12, 0, 0, 0}, {1, 2, 12, 0, 0}, {3, 28, 0, 0, 0}};
    if (n < 1 || n > 5) return false;
    // Pattern 1 writes sizes 1..4 only; element 5 is 0 in every pattern anyway.
    const int last = n == 1 ? 4 : 5;
    int used = 0;
    for (int k = 1; k <= last; ++k) {
        int size = table[n - 1][k - 1];
        // No group runs past the last column of the array.
        if (used + size > kColumns) size = kColumns - used;
        sizes[size_t(k)] = int16_t(size);
        used += size;
    }
    return true;
}

int GroupOf(int column, const std::array<int16_t, 7>& sizes)
{
    int end = 0;
    for (int k = 1; k <= 5 && sizes[size_t(k)] > 0; ++k) {
        end += sizes[size_t(k)];
        if (column <= end) return k;
    }
    return 0;
}

std::optional<Spread> SpreadFactor(const std::function<QString(int run, int column)>& level,
                                   const std::array<QString, 15>& symbols, const std::array<int16_t, 7>& sizes)
{
    for (int c = 0; c < kColumns; ++c) {
        std::array<int, 16> levels{};
        std::set<int> values;
        bool whole = true;
        for (int r = 0; r < 16 && whole; ++r) {
            levels[size_t(r)] = WholeLevel(level(r, c));
            whole = levels[size_t(r)] > 0;
            values.insert(levels[size_t(r)]);
        }
        if (!whole || values.size() < 3 || values.size() > 8) continue;
        // The runs' shifts (a run number's bits flipped) that keep every run at its level,
        // and the columns those shifts keep at theirs: the factor's columns.
        std::vector<int> keep;
        for (int k = 1; k < 16; ++k) {
            bool kept = true;
            for (int r = 0; r < 16 && kept; ++r) kept = levels[size_t(r)] == levels[size_t(r ^ k)];
            if (kept) keep.push_back(k);
        }
        // A factor of another count of levels is one made from a 4- or 8-level factor's
        // columns (a level given twice): it keeps its runs together as that factor does.
        if (keep.empty() && values.size() != 4 && values.size() != 8) continue;
        Spread s;
        s.levels = int(values.size());
        s.symbol = symbols[size_t(c)];
        std::set<int> groups;
        for (int column = 1; column <= kColumns; ++column) {
            bool constant = true;
            for (int k : keep)
                for (int r = 0; r < 16 && constant; ++r) constant = StandardLevel(r, column) == StandardLevel(r ^ k, column);
            if (!constant) continue;
            s.columns.push_back(column);
            groups.insert(GroupOf(column, sizes));
        }
        if (groups.size() < 2) continue;
        s.groups.assign(groups.begin(), groups.end());
        return s;
    }
    return std::nullopt;
}

QString ConfirmText(const Spread& s)
{
    // The seven columns of an 8-level factor (or of one of fewer levels made from it) fit in
    // no group of any pattern.
    if (s.levels == 8 || s.columns.size() == 7)
        return QStringLiteral("%1水準の因子「%2」は、どの分割パターンでも一つの群に入らないため、分割法では使えません。")
            .arg(Wide(s.levels), s.symbol);
    return QStringLiteral("%1水準の因子「%2」の列（%3）が %4 にまたがっています。分割法では、多水準の因子の列を一つの群に入れてください。")
        .arg(Wide(s.levels), s.symbol, Columns(s), Groups(s));
}

QString FileText(const QString& path, const Spread& s)
{
    return QStringLiteral("「%1」は%2水準の因子「%3」の列が %4 にまたがっているため、読み込めません。")
        .arg(QFileInfo(path).fileName(), Wide(s.levels), s.symbol, Groups(s));
}

} // namespace SplitStages
