// Pseudo-factor marks and the run counts at a level.

#include <vector>

#include "anova/AnovaBuild.h"
#include "anova/basGandS2Pseudo.h"
#include "anova/basSecond16Anova.h"
#include "anova/mdlFnctn.h"
#include "anova/mdlITensha.h"
#include "datasheet/frm5DatIptB.h"
#include "platform/flexgrid.h"

namespace basGandS2 {

namespace {

struct Entry {
    QString p, f, g;
};

std::vector<Entry> pseudoEntries(const anova::AnovaPlan& plan)
{
    std::vector<Entry> entries;
    for (const QString& box : plan.graphBoxes) {
        if (box.size() < 3) continue;
        const QChar first = box.at(0);
        if (first < QLatin1Char('a') || first > QLatin1Char('z')) continue;
        entries.push_back({QString(first.toUpper()), box.mid(1, 1), box.mid(3, 1)});
    }
    return entries;
}

} // namespace

void MarkPseudoFactorRows(anova::AnovaContext& a)
{
    pf::FlexGridModel& g = a.grid;
    const std::vector<Entry> entries = pseudoEntries(a.plan);
    for (const Entry& e : entries) {
        for (int r = 2; r <= basBSto7::FactorRowsEnd(a) - 1; ++r) {
            const QString s = g.TextMatrix(r, 1);
            if (s == e.p) g.setTextMatrix(r, 9, QStringLiteral("#"));
            else if (!e.f.isEmpty() && s.left(1) == e.f) g.setTextMatrix(r, 9, e.p + QLatin1Char('1'));
            else if (!e.g.isEmpty() && s.left(1) == e.g) g.setTextMatrix(r, 9, e.p + QLatin1Char('2'));
        }
        if (a.study().OuterFactorDf == 0) continue;
        for (int r = int(mdlITensha::state.LastTranscribedRow); r <= mdlITensha::state.OuterBlockEndRow - 4; ++r) {
            const QString s = g.TextMatrix(r, 1);
            if (s == QLatin1Char('R') + e.p) g.setTextMatrix(r, 9, QStringLiteral("#"));
            else if (!e.f.isEmpty() && s.left(2) == QLatin1Char('R') + e.f) g.setTextMatrix(r, 9, QLatin1Char('R') + e.p + QLatin1Char('1'));
            else if (!e.g.isEmpty() && s.left(2) == QLatin1Char('R') + e.g) g.setTextMatrix(r, 9, QLatin1Char('R') + e.p + QLatin1Char('2'));
        }
    }
}

void PseudoParentList::reset()
{
    FactorRowCount = 0;
    FactorLabelList.fill(QString());
    FactorItemList.fill(0);
}

void CollectSignificantPseudoParents(const anova::AnovaContext& a, PseudoParentList& list)
{
    const pf::FlexGridModel& g = a.grid;
    auto add = [&](const QString& symbol, int digitsAt) {
        if (list.FactorRowCount >= 15) return;
        ++list.FactorRowCount;
        list.FactorLabelList[size_t(list.FactorRowCount)] = symbol;
        const QString two = symbol.mid(digitsAt, 2);
        list.FactorItemList[size_t(list.FactorRowCount)] = (two == QLatin1String("12") || two == QLatin1String("13")) ? 3 : 2;
    };
    auto qualifies = [&](int r) { return !g.TextMatrix(r, 6).isEmpty() && g.TextMatrix(r, 9) == QLatin1String("#"); };
    if (a.study().OuterFactorDf >= 1) {
        for (int r = mdlITensha::state.OuterBlockEndRow - 4; r >= 2; --r) {
            if (!qualifies(r)) continue;
            const QString s = g.TextMatrix(r, 1);
            // A parent whose outer-crossed row is marked is stepped through that row.
            if (!basSecond16::IsOuterRowMarked(g, s, a.plan.AnovaEndRow)) add(s, 2);
        }
    } else {
        for (int r = 2; r <= basBSto7::FactorRowsEnd(a) - 1; ++r)
            if (qualifies(r)) add(g.TextMatrix(r, 1), 1);
    }
}

} // namespace basGandS2

namespace mdlFnctn {

int CountRunsAtLevel(const basBnksDeclare::AnovaLookup& lookup, basDateInput::LevelTable& levels, int row, double level)
{
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    frm5DatIptB::ArrayLevelsToNumbers(levels);
    int n = 0;
    for (int j = 0; j <= 15; ++j)
        if (levels[size_t(j)][size_t(c)].toNumber() == level) ++n;
    return n;
}

int CountRunsAtLevelPair(const basBnksDeclare::AnovaLookup& lookup, basDateInput::LevelTable& levels, int rowA, int rowB,
                         double levelA, double levelB)
{
    const int ca = basBnksDeclare::ColumnOfAnovaRow(lookup, rowA);
    const int cb = basBnksDeclare::ColumnOfAnovaRow(lookup, rowB);
    frm5DatIptB::ArrayLevelsToNumbers(levels);
    int n = 0;
    for (int j = 0; j <= 15; ++j)
        if (levels[size_t(j)][size_t(ca)].toNumber() == levelA && levels[size_t(j)][size_t(cb)].toNumber() == levelB) ++n;
    return n;
}

} // namespace mdlFnctn
