#include "anova/PlanDesign.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "anova/basGandS2Pseudo.h"
#include "anova/frm6BSPool.h"
#include "anova/mdlITensha.h"
#include "platform/flexgrid.h"

namespace anova {

QString PlanDesign::termOfRow(int row) const
{
    for (const auto& [term, r] : rowOfTerm)
        if (r == row) return term;
    return {};
}

bool PlainSettings(const AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    return a.plan.SplitPlotFlag == 0 && a.plan.RepetitionsVary != 1 && s.OuterFactorDf == 0 &&
           s.ClassifiedMode != -1 && s.DataKind == 1 && s.RepetitionCount >= 1 && s.DataPerRun == s.RepetitionCount &&
           s.RepetitionsBox == double(s.RepetitionCount);
}

namespace {

bool isFactorSymbol(const QString& symbol) { return symbol.size() == 1 && symbol != QLatin1String("e"); }

// A factor's column read from the level table: its level at each run, or none when a run
// has no whole level 1..8 or a level between 1 and the largest is unused. `skip`: the
// column uses one level only (the table has no row for it).
std::optional<analysis::DesignFactor> factorOf(const QString& symbol, int col, const basDateInput::LevelTable& levels,
                                               bool& skip)
{
    analysis::DesignFactor f{symbol, 0, {}};
    std::set<int> used;
    for (int run = 0; run <= 15; ++run) {
        const double v = basDateInput::LevelValue(levels[size_t(run)][size_t(col)]);
        if (!(v >= 1 && v <= 8 && v == std::floor(v))) return std::nullopt;
        f.runLevels.push_back(int(v));
        used.insert(int(v));
        f.levels = std::max(f.levels, int(v));
    }
    skip = used.size() == 1;
    if (!skip && int(used.size()) != f.levels) return std::nullopt;
    return f;
}

} // namespace

std::optional<PlanDesign> PlanDesignOf(const AnovaContext& a)
{
    if (!PlainSettings(a)) return std::nullopt;
    a.sums.reload();
    const pf::FlexGridModel& g = a.grid;
    const basBnksDeclare::AnovaLookup lookup = a.lookup();
    const int end = basBSto7::FactorRowsEnd(a);
    PlanDesign out;
    std::set<QString> seen;
    std::vector<std::pair<int, QString>> pairs;
    for (int r = 2; r < end && r < g.Rows(); ++r) {
        const QString symbol = g.TextMatrix(r, 1);
        if (symbol.isEmpty() || symbol.startsWith(QLatin1Char('e')) || symbol.endsWith(QLatin1Char('e'))) continue;
        if (basGandS2::PseudoMarkOf(a.plan, symbol, false)) return std::nullopt;
        if (!seen.insert(symbol).second) return std::nullopt;
        if (symbol.size() == 2) {
            pairs.emplace_back(r, symbol);
            continue;
        }
        if (!isFactorSymbol(symbol)) return std::nullopt;
        bool skip = false;
        const std::optional<analysis::DesignFactor> f =
            factorOf(symbol, basBnksDeclare::ColumnOfAnovaRow(lookup, r), a.sums.levels, skip);
        if (!f) return std::nullopt;
        if (skip) continue;
        out.design.factors.push_back(*f);
        out.rowOfTerm[symbol] = r;
    }
    for (const auto& [r, symbol] : pairs) {
        const analysis::DesignInteraction i{symbol.left(1), symbol.mid(1, 1)};
        if (!out.design.factor(i.first) || !out.design.factor(i.second) || i.first == i.second) return std::nullopt;
        out.design.interactions.push_back(i);
        out.rowOfTerm[i.label()] = r;
    }
    for (const auto& [term, r] : out.rowOfTerm)
        if (!g.TextMatrix(r, 8).isEmpty() && frm6BSPool::TakesCandidateMark(g.TextMatrix(r, 1)))
            out.design.pooled.insert(term);
    return out;
}

analysis::Responses PlanResponsesOf(const basDateInput::SumsContext& ctx)
{
    analysis::Responses out;
    const int n = int(std::max<int64_t>(ctx.study.RepetitionCount, 1));
    out.perRun = n;
    for (int run = 1; run <= 16; ++run) {
        double total = 0;
        for (int k = 1; k <= n; ++k) {
            const double y = ctx.data.at(1, run, k);
            out.values.push_back(y);
            total += y;
        }
        out.runTotals.push_back(total);
        out.runs.push_back({run, total / n, total / n});
    }
    return out;
}

} // namespace anova
