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

namespace {

// Measured data at one outer level, constant repetitions that the settings agree on.
bool plainData(const AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    return a.plan.RepetitionsVary != 1 && s.OuterFactorDf == 0 && s.ClassifiedMode != -1 && s.DataKind == 1 &&
           s.RepetitionCount >= 1 && s.DataPerRun == s.RepetitionCount && s.RepetitionsBox == double(s.RepetitionCount);
}

} // namespace

bool PlainSettings(const AnovaContext& a) { return a.plan.SplitPlotFlag == 0 && plainData(a); }

bool PlainSplitSettings(const AnovaContext& a) { return a.plan.SplitPlotFlag == -1 && plainData(a); }

bool PlainClassSettings(const AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    if (a.plan.SplitPlotFlag != 0 || a.plan.RepetitionsVary == 1 || s.OuterFactorDf != 0 || s.DroppedClassCount != 1)
        return false;
    if (s.ClassifiedMode == -1)
        return s.IsClassifiedMeasured == -1 && s.ClassCount >= 2 && s.ClassCount <= analysis::kMostClasses &&
               s.SampleCount >= 1;
    return s.DataKind >= 3 && s.DataKind <= analysis::kMostClasses && s.RepetitionsBox >= 1;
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

// The design of the table's factor rows (2 .. the row before FactorRowsEnd).
std::optional<PlanDesign> designOfRows(const AnovaContext& a)
{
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

} // namespace

std::optional<PlanDesign> PlanDesignOf(const AnovaContext& a)
{
    if (!PlainSettings(a)) return std::nullopt;
    return designOfRows(a);
}

std::optional<PlanDesign> PlanClassDesignOf(const AnovaContext& a)
{
    if (!PlainClassSettings(a)) return std::nullopt;
    return designOfRows(a);
}

std::optional<analysis::ClassifiedRuns> ClassifiedRunsOf(const basDateInput::SumsContext& ctx)
{
    analysis::ClassifiedRuns out;
    if (ctx.study.ClassifiedMode == -1) {
        // Percentages of each sample: the class values as read, outer level 1.
        const basDateInput::ClassCube* q = ctx.classData;
        if (!q || ctx.study.IsClassifiedMeasured != -1 || q->levels() < 1 || q->samples() != ctx.study.SampleCount ||
            q->classes() != ctx.study.ClassCount)
            return std::nullopt;
        out.classes = ctx.study.ClassCount;
        out.percent = true;
        for (int run = 1; run <= 16; ++run) {
            std::vector<std::vector<double>> samples;
            for (int smp = 1; smp <= ctx.study.SampleCount; ++smp) {
                std::vector<double> shares;
                for (int c = 1; c <= out.classes; ++c) shares.push_back(q->at(1, smp, c, run));
                samples.push_back(std::move(shares));
            }
            out.samples.push_back(std::move(samples));
        }
        return out;
    }
    out.classes = ctx.study.DataKind;
    for (int run = 1; run <= 16; ++run) {
        std::vector<double> counts;
        double items = 0;
        for (int c = 1; c <= out.classes; ++c) {
            counts.push_back(ctx.data.at(1, run, c));
            items += counts.back();
        }
        if (items != ctx.study.RepetitionsBox) return std::nullopt;
        out.amounts.push_back(std::move(counts));
    }
    return out;
}

std::optional<PlanSplitDesign> PlanSplitDesignOf(const AnovaContext& a)
{
    if (!PlainSplitSettings(a)) return std::nullopt;
    std::optional<PlanDesign> rows = designOfRows(a);
    if (!rows) return std::nullopt;
    PlanSplitDesign out;
    static_cast<PlanDesign&>(out) = std::move(*rows);
    const auto& stageRows = mdlITensha::state.SplitStageRows;
    for (int k = 1; k <= 6 && a.plan.GroupSize[size_t(k)] != 0; ++k) {
        analysis::SplitStage stage;
        const int columns = mdlITensha::state.SplitStageColumns[size_t(k)];
        if (columns < 1 || 16 % (columns + 1) != 0) return std::nullopt;
        const int size = 16 / (columns + 1);
        for (int run = 1; run <= 16; ++run) stage.unitOfRun.push_back((run - 1) / size + 1);
        const int first = k == 1 ? 2 : stageRows[size_t(k - 1)] + 1;
        for (const QString& term : out.design.terms()) {
            const int row = out.rowOfTerm.at(term);
            if (row >= first && row < stageRows[size_t(k)]) stage.terms.push_back(term);
        }
        out.stages.push_back(std::move(stage));
    }
    size_t placed = 0;
    for (const analysis::SplitStage& stage : out.stages) placed += stage.terms.size();
    if (out.stages.size() < 2 || placed != out.rowOfTerm.size()) return std::nullopt;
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
