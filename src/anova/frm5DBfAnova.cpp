// The rows of the analysis-of-variance table computed from the data.
#include "anova/AnovaBuild.h"
#include "anova/AnovaRows.h"
#include "anova/PlanDesign.h"
#include "anova/AnovaSteps.h"
#include "anova/basGandS2Pseudo.h"
#include "anova/frm5DBfAnova.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <vector>

#include "anova/basMltiR16.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "assignment/mdlKogo.h"
#include "datasheet/basKRBnRuiSums.h"
#include "datasheet/frm5DBfSums.h"
#include "datasheet/mdlKogoDf.h"
#include "platform/app.h"
#include "platform/fieldtext.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "platform/modulestate.h"

namespace frm5DBfAnova {

namespace fs = frm5DBfSums;

QString FormatFixed(double value, int decimals)
{
    // An infinity or NaN has no digits: an empty cell, as the display format gives.
    if (!std::isfinite(value)) return QString();
    // A whole number of fewer than 16 digits (degrees of freedom): its digits as they are.
    if (decimals == 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) return QString::number(int64_t(value));
    return pf::FixedText(value, decimals);
}

QString OverflowText()
{
    return QStringLiteral("オーバーフローしました。データの値が大きすぎるため、変動や分散が数の範囲を超えます。");
}

QString TableCell(double value, int decimals)
{
    if (!std::isfinite(value)) throw pf::RuntimeError(OverflowText(), 6);
    return FormatFixed(value, decimals);
}

QString VarianceCell(double value, int decimals)
{
    const double v = std::fabs(value);
    if (v > 0 && v < 1 && std::isfinite(v)) decimals = std::max(decimals, 3 - int(std::floor(std::log10(v))));
    return TableCell(value, decimals);
}

using basDateInput::Stat;

namespace {

// Writes the degrees of freedom and the variation of a row.
void writeRow(pf::FlexGridModel& g, int row, const std::optional<int64_t>& df, Stat ss)
{
    if (ss && std::isfinite(*ss)) ss = VariationOfSums(*ss, state.SumsScale);
    anova::WriteDfAndVariation(g, row, df ? std::optional<double>(double(*df)) : std::nullopt, ss);
}

void emptyAndHide(pf::FlexGridModel& g, int row, std::vector<QString>& symbols)
{
    symbols[size_t(row)].clear();
    for (int c = 0; c <= 9; ++c) g.setTextMatrix(row, c, QString());
    anova::SetNumbers(g, row, {});
    g.setRowHeight(row, 0);
}

// The numbers and the symbol emptied; the name and the height stay.
void blankRow(pf::FlexGridModel& g, int row)
{
    anova::EmptyNumbers(g, row);
    g.setTextMatrix(row, 1, QString());
}

// The sum of the rows' degrees of freedom, rounded to a whole number after each row.
int64_t dfSum(const pf::FlexGridModel& g, int first, int last)
{
    double f = 0;
    for (int r = first; r <= last; ++r) f = std::nearbyint(f + anova::DfOf(g, r));
    return int64_t(f);
}

// The sum of the rows' variations, unrounded.
double ssSum(const pf::FlexGridModel& g, int first, int last)
{
    double q = 0;
    for (int r = first; r <= last; ++r) q += anova::VariationOf(g, r);
    return q;
}

int outerLevels(const anova::AnovaContext& a)
{
    return int(a.study().outerLevels());
}

// Classified data: every sample of a cell is one datum of the cumulative classes.
const basDateInput::ClassCube& classCube(const anova::AnovaContext& a)
{
    if (!a.sums.cumClassData) throw pf::RuntimeError(QStringLiteral("分類値データがありません。"), 5);
    return *a.sums.cumClassData;
}

// The squares of the totals of blocks of `size` consecutive runs (over R and the samples),
// each over its count, as the first and the split-plot errors take them; `term` names the
// error in the message of a zero count.
double blockSquares(const anova::AnovaContext& a, int size, const QString& term)
{
    const basDateInput::SumsContext& ctx = a.sums;
    const basDateInput::Study& s = a.study();
    const int nR = outerLevels(a);
    const double ns = s.RepetitionsBox;
    double result = 0;
    if (s.ClassifiedMode == -1) {
        const basDateInput::ClassCube& q = classCube(a);
        const int64_t n = int64_t(size) * nR * s.SampleCount;
        if (n == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプル数が 0 のため、") + term + QStringLiteral("を計算できません。"));
        for (int c = 1; c <= basKRBnRui::ClassRangeEnd(s); ++c) {
            double bc = 0;
            for (int b = 0; b < 16 / size; ++b) {
                double t = 0;
                for (int smp = 1; smp <= s.SampleCount; ++smp)
                    for (int run = b * size + 1; run <= (b + 1) * size; ++run)
                        for (int r = 1; r <= nR; ++r) t += q.at(r, smp, c, run);
                bc += t * t / double(n);
            }
            result += fs::W(ctx, c) * bc;
        }
    } else if (s.DataKind == 1) {
        for (int b = 0; b < 16 / size; ++b) {
            double t = 0;
            int64_t n = 0;
            for (int run = b * size + 1; run <= (b + 1) * size; ++run)
                for (int r = 1; r <= nR; ++r) basDateInput::AddRepetitions(ctx, r, run, t, n);
            if (n == 0) basDateInput::ZeroDivisor(QStringLiteral("データ数が 0 のため、") + term + QStringLiteral("を計算できません。"));
            result += t * t / double(n);
        }
    } else if (s.DataKind >= 2) {
        if (ns == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプル数が 0 のため、") + term + QStringLiteral("を計算できません。"));
        const int classes = s.DataKind == 2 ? 1 : s.DataKind - s.DroppedClassCount;
        for (int c = 1; c <= classes; ++c) {
            double bc = 0;
            for (int b = 0; b < 16 / size; ++b) {
                double t = 0;
                for (int run = b * size + 1; run <= (b + 1) * size; ++run)
                    for (int r = 1; r <= nR; ++r) t += s.DataKind == 2 ? ctx.data.at(r, run, 1) : ctx.cum.at(r, run, c);
                bc += t * t / (double(size) * nR * ns);
            }
            result += s.DataKind == 2 ? bc : fs::W(ctx, c) * bc;
        }
    }
    return result;
}

// The squares of the (R level, run) cell totals, each over its count, as the outer errors
// take them; `term` names the error in the message of a zero count.
double cellSquares(const anova::AnovaContext& a, const QString& term)
{
    const basDateInput::SumsContext& ctx = a.sums;
    const basDateInput::Study& s = a.study();
    const int nR = outerLevels(a);
    const double ns = s.RepetitionsBox;
    const QString cannot = QStringLiteral("を計算できません。");
    double result = 0;
    if (s.ClassifiedMode == -1) {
        const basDateInput::ClassCube& q = classCube(a);
        if (s.SampleCount == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプル数が 0 のため、") + term + cannot);
        for (int c = 1; c <= basKRBnRui::ClassRangeEnd(s); ++c) {
            double bc = 0;
            for (int r = 1; r <= nR; ++r)
                for (int run = 1; run <= 16; ++run) {
                    double t = 0;
                    for (int smp = 1; smp <= s.SampleCount; ++smp) t += q.at(r, smp, c, run);
                    bc += t * t / double(s.SampleCount);
                }
            result += fs::W(ctx, c) * bc;
        }
    } else if (s.DataKind == 1) {
        if (s.RepetitionCount == 0) basDateInput::ZeroDivisor(QStringLiteral("データ数が 0 のため、") + term + cannot);
        for (int r = 1; r <= nR; ++r)
            for (int run = 1; run <= 16; ++run) {
                double t = 0;
                for (int64_t c = 1; c <= s.RepetitionCount; ++c) t += ctx.data.at(r, run, int(c));
                result += t * t / double(s.RepetitionCount);
            }
    } else if (s.DataKind >= 2) {
        if (ns == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプル数が 0 のため、") + term + cannot);
        const int classes = s.DataKind == 2 ? 1 : s.DataKind - s.DroppedClassCount;
        for (int c = 1; c <= classes; ++c) {
            double bc = 0;
            for (int r = 1; r <= nR; ++r)
                for (int run = 1; run <= 16; ++run) {
                    const double t = s.DataKind == 2 ? ctx.data.at(r, run, 1) : ctx.cum.at(r, run, c);
                    bc += t * t / ns;
                }
            result += s.DataKind == 2 ? bc : fs::W(ctx, c) * bc;
        }
    }
    return result;
}

} // namespace

// ---- Factor rows ----

void LoadWriteFactorRows(anova::AnovaContext& a)
{
    pf::FlexGridModel& g = a.grid;
    // The row searches read the symbols kept here; only the emptying of a row changes them.
    std::vector<QString> symbols(size_t(g.Rows()));
    for (int r = 0; r < g.Rows(); ++r) symbols[size_t(r)] = g.TextMatrix(r, 1);
    basBnksDeclare::AnovaLookup lookup = a.lookup();
    lookup.rowSymbols = &symbols;
    const basDateInput::SumsContext& ctx = a.sums;
    const basDateInput::Study& s = a.study();
    writeRow(g, 1, fs::SmF_A(ctx), fs::Sm_A(ctx));

    int factorEnd = 0, rRow = 0, outerFirst = 0, outerLast = 0;
    if (a.plan.SplitPlotFlag == 0) {
        factorEnd = basBSto7::FactorRowsEnd(a) - 1;
        mdlITensha::state.LastTranscribedRow = a.plan.AnovaBaseRow + 2;
        rRow = a.plan.AnovaBaseRow + 2;
        outerFirst = a.plan.AnovaBaseRow + 3;
        outerLast = a.plan.AnovaEndRow + 3;
        mdlITensha::state.OuterBlockEndRow = int16_t(a.plan.AnovaEndRow + 4);
    } else {
        factorEnd = mdlITensha::state.SplitBlockEndRow - 1;
        rRow = int(mdlITensha::state.LastTranscribedRow);
        outerFirst = rRow + 1;
        outerLast = mdlITensha::state.OuterBlockEndRow - 1;
    }

    for (int r = 2; r <= factorEnd; ++r) {
        const QString sym = g.TextMatrix(r, 1);
        if (sym.size() == 1 || sym.size() == 3) {
            const int16_t used = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, r);
            const int levels = int(basDateInput::value0(basDatIpt2::LevelCountOfRow(lookup, ctx, r)));
            const int col = basBnksDeclare::ColumnOfAnovaRow(lookup, r);
            writeRow(g, r, fs::SxF_A(ctx, used), fs::Sx_A(ctx, col, levels));
            if (used == 1) emptyAndHide(g, r, symbols);
        } else if (sym.size() == 2 && !sym.startsWith(QLatin1Char('e'))) {
            mdlKogo::FindInteractionColumns(lookup, r);
            writeRow(g, r, mdlKogo::InteractionDegreesOfFreedom(lookup, ctx),
                     fs::PairTableVariation(ctx, lookup, mdlKogo::InteractionColumnA, mdlKogo::InteractionColumnB));
        }
    }

    if (s.OuterFactorDf <= 0) return;
    writeRow(g, rRow, fs::OuterDf(ctx, outerLevels(a)), fs::OuterVariation(ctx));
    for (int r = outerFirst; r <= outerLast && r < g.Rows(); ++r) {
        const QString sym = g.TextMatrix(r, 1);
        if (sym.startsWith(QLatin1Char('e'))) continue;
        if (sym.size() == 2 || sym.size() == 4) {
            const int16_t used = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, r);
            const int levels = int(basDateInput::value0(basDatIpt2::LevelCountOfRow(lookup, ctx, r)));
            const int col = basBnksDeclare::ColumnOfAnovaRow(lookup, r);
            writeRow(g, r, fs::OuterByColumnDf(ctx, used, outerLevels(a)), fs::OuterByColumnVariation(ctx, col, levels));
            if (used == 1) emptyAndHide(g, r, symbols);
        } else if (sym.size() == 3) {
            mdlKogo::FindInteractionColumns(lookup, r);
            const std::optional<int64_t> df = mdlKogo::InteractionDegreesOfFreedom(lookup, ctx);
            writeRow(g, r, df ? std::optional<int64_t>(int64_t(s.OuterFactorDf) * *df) : std::nullopt,
                     fs::PairTableVariationR(ctx, lookup, mdlKogo::InteractionColumnA, mdlKogo::InteractionColumnB));
        }
    }
}

// ---- Errors ----

double FirstErrorVariation(const anova::AnovaContext& a)
{
    return blockSquares(a, 1, QStringLiteral("e1 ")) - ssSum(a.grid, 1, basBSto7::FactorRowsEnd(a) - 1);
}

std::optional<int64_t> FirstErrorDf(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    const int64_t f = dfSum(a.grid, 1, 16);
    if (s.ClassifiedMode == -1) {
        if (s.IsClassifiedMeasured == -1) return 16 * (int64_t(s.ClassCount) - 1) - f;
        if (s.IsMultiMeasured == -1 || s.IsMultiCount == -1) return 16 * int64_t(s.ClassCount) - f;
        return std::nullopt;
    }
    if (s.DataKind == 1 || s.DataKind == 2) return 16 - f;
    if (s.DataKind >= 3) return 16 * (int64_t(s.DataKind) - 1) - f;
    return std::nullopt;
}

double OuterErrorVariation(const anova::AnovaContext& a)
{
    return cellSquares(a, QStringLiteral("e2 ")) - ssSum(a.grid, 1, a.plan.AnovaEndRow - 1);
}

std::optional<int64_t> OuterErrorDf(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    const int64_t f = dfSum(a.grid, 1, a.plan.AnovaEndRow - 1);
    const int64_t nR = s.outerLevels();
    if (s.ClassifiedMode == -1) {
        if (s.IsClassifiedMeasured == -1) return 16 * (int64_t(s.ClassCount) - 1) * nR - f;
        if (s.IsMultiMeasured == -1 || s.IsMultiCount == -1) return 16 * int64_t(s.ClassCount) * nR - f;
        return std::nullopt;
    }
    if (s.DataKind >= 3) return 16 * (int64_t(s.DataKind) - 1) * nR - f;
    return 16 * nR - f;
}

void LoadWriteDatE1(anova::AnovaContext& a)
{
    pf::FlexGridModel& g = a.grid;
    for (int r = 2; r <= basBSto7::FactorRowsEnd(a) - 1; ++r) {
        const QString sym = g.TextMatrix(r, 1);
        if (sym.startsWith(QLatin1Char('e')) || sym.endsWith(QLatin1Char('e'))) blankRow(g, r);
    }
    const int row = a.plan.AnovaBaseRow;
    g.setTextMatrix(row, 1, QStringLiteral("e1"));
    writeRow(g, row, FirstErrorDf(a), FirstErrorVariation(a));
}

void LoadWriteDatE2(anova::AnovaContext& a)
{
    if (a.study().OuterFactorDf <= 0) return;
    pf::FlexGridModel& g = a.grid;
    for (int r = 1; r <= a.plan.AnovaEndRow - 1; ++r) {
        const QString sym = g.TextMatrix(r, 1);
        if (sym.startsWith(QLatin1String("Re")) || sym.endsWith(QLatin1Char('e'))) blankRow(g, r);
    }
    const int row = a.plan.AnovaEndRow;
    g.setTextMatrix(row, 1, QStringLiteral("e2"));
    writeRow(g, row, OuterErrorDf(a), OuterErrorVariation(a));
}

// ---- A plain study: the rows by the analysis engine ----

namespace {

// A plain study's design and its table by the engine (analysis::AnovaOf; of counts or
// percentages in ordered classes analysis::AccumulationAnovaOf), nothing pooled: none for a
// study that is not plain, or whose sums the engine refuses (data near the largest double,
// a cumulative class of none or all the items: the table's own sums then stop the build
// with their message), or where it leaves out a class empty in every run (the table's own
// sums then take every class, as its weights, level tables and estimates count them).
struct PlainTable {
    anova::PlanDesign design;
    analysis::Anova table;
};
std::optional<PlainTable> plainTableOf(const anova::AnovaContext& a)
{
    if (std::optional<anova::PlanDesign> d = anova::PlanDesignOf(a)) {
        d->design.pooled.clear();
        analysis::Anova t = analysis::AnovaOf(d->design, anova::PlanResponsesOf(a.sums));
        if (!t.ok()) return std::nullopt;
        return PlainTable{std::move(*d), std::move(t)};
    }
    // Counts or percentages in ordered classes: the engine's accumulation analysis.
    std::optional<anova::PlanDesign> d = anova::PlanClassDesignOf(a);
    const std::optional<analysis::ClassifiedRuns> runs = d ? anova::ClassifiedRunsOf(a.sums) : std::nullopt;
    if (!runs) return std::nullopt;
    d->design.pooled.clear();
    analysis::AccumulationAnova t = analysis::AccumulationAnovaOf(d->design, *runs);
    if (!t.ok() || !t.leftOut.empty()) return std::nullopt;
    return PlainTable{std::move(*d), std::move(t.anova)};
}

// The engine's row of a label; none where the table has none (e2 of one value a run).
const analysis::AnovaRow* engineRow(const PlainTable& p, const QString& label) { return p.table.row(label); }

// The mean's row and each factor and interaction row (rows 2 .. last) with the engine's φ
// and S; a column that uses one level only emptied and hidden, as the table shows it.
void writeEngineFactorRows(anova::AnovaContext& a, const anova::PlanDesign& design,
                           const std::function<const analysis::AnovaRow*(const QString&)>& rowOf, int last)
{
    pf::FlexGridModel& g = a.grid;
    std::vector<QString> symbols(size_t(g.Rows()));
    for (int r = 0; r < g.Rows(); ++r) symbols[size_t(r)] = g.TextMatrix(r, 1);
    basBnksDeclare::AnovaLookup lookup = a.lookup();
    lookup.rowSymbols = &symbols;
    writeRow(g, 1, fs::SmF_A(a.sums), fs::Sm_A(a.sums));
    for (int r = 2; r <= last; ++r) {
        const QString term = design.termOfRow(r);
        if (const analysis::AnovaRow* row = term.isEmpty() ? nullptr : rowOf(term)) {
            writeRow(g, r, row->df, row->S);
            continue;
        }
        const QString sym = symbols[size_t(r)];
        if ((sym.size() == 1 || sym.size() == 3) && basDatIpt2::UsedLevelCountOfRow(lookup, a.sums, r) == 1)
            emptyAndHide(g, r, symbols);
    }
}

void writePlainFactorRows(anova::AnovaContext& a, const PlainTable& p)
{
    writeEngineFactorRows(a, p.design, [&p](const QString& term) { return engineRow(p, term); }, a.plan.AnovaBaseRow - 1);
}

// "e1": the engine's error of the runs' differences, the empty columns' rows blanked.
void writePlainFirstError(anova::AnovaContext& a, const PlainTable& p)
{
    pf::FlexGridModel& g = a.grid;
    for (int r = 2; r <= a.plan.AnovaBaseRow - 1; ++r) {
        const QString sym = g.TextMatrix(r, 1);
        if (sym.startsWith(QLatin1Char('e')) || sym.endsWith(QLatin1Char('e'))) blankRow(g, r);
    }
    const analysis::AnovaRow& e = *engineRow(p, QStringLiteral("e"));
    g.setTextMatrix(a.plan.AnovaBaseRow, 1, QStringLiteral("e1"));
    writeRow(g, a.plan.AnovaBaseRow, e.df, e.S);
}

// "e2", within the runs (φ 0 and S 0 with one value a run), and "St": the engine's.
void writePlainTotalAndWithin(anova::AnovaContext& a, const PlainTable& p)
{
    pf::FlexGridModel& g = a.grid;
    const int e = a.plan.AnovaBaseRow + 2;
    const analysis::AnovaRow& st = *engineRow(p, QStringLiteral("St"));
    g.setTextMatrix(e + 2, 1, QStringLiteral("St"));
    writeRow(g, e + 2, st.df, st.S);
    const analysis::AnovaRow* within = engineRow(p, QStringLiteral("e2"));
    g.setTextMatrix(e, 1, QStringLiteral("e2"));
    writeRow(g, e, within ? within->df : 0, within ? within->S : 0.0);
}

// ---- A plain study in stages: the rows by the engine's split-plot analysis ----

// Its design and table (analysis::SplitAnovaOf), nothing pooled: none for a study that is
// not one, or that the engine refuses (a stage whose error has no degree of freedom and no
// repetitions; data near the largest double): the table's own sums then build it.
struct SplitTable {
    anova::PlanSplitDesign design;
    analysis::SplitAnova table;
};
std::optional<SplitTable> splitTableOf(const anova::AnovaContext& a)
{
    std::optional<anova::PlanSplitDesign> d = anova::PlanSplitDesignOf(a);
    if (!d) return std::nullopt;
    d->design.pooled.clear();
    analysis::SplitAnova t = analysis::SplitAnovaOf(d->split(), anova::PlanResponsesOf(a.sums));
    if (!t.ok()) return std::nullopt;
    return SplitTable{std::move(*d), std::move(t)};
}

const analysis::AnovaRow* splitRow(const SplitTable& p, const QString& label) { return p.table.row(label); }

// Each stage's error "ek" in its row, the empty columns' rows above it blanked.
void writeStageErrors(anova::AnovaContext& a, const SplitTable& p)
{
    pf::FlexGridModel& g = a.grid;
    const int K = int(p.design.stages.size());
    for (int k = 1; k <= K; ++k) {
        state.StageIndex = int16_t(k - 1);
        const int row = mdlITensha::state.SplitStageRows[size_t(k)];
        for (int r = 1; r < row; ++r)
            if (g.cellText(r, 1) == QLatin1String("e")) blankRow(g, r);
        const analysis::AnovaRow& e = p.table.rows[size_t(p.table.stageRows[size_t(k - 1)])];
        g.setTextMatrix(row, 1, analysis::StageErrorLabel(k));
        writeRow(g, row, e.df, e.S);
    }
}

// The repetitions' error below the stages (φ 0 and S 0 with one value a run) and "St".
void writeSplitTotal(anova::AnovaContext& a, const SplitTable& p)
{
    pf::FlexGridModel& g = a.grid;
    const int l = mdlITensha::LastErrorRow(g);
    const analysis::AnovaRow& st = *splitRow(p, QStringLiteral("St"));
    g.setTextMatrix(l + 3, 1, QStringLiteral("St"));
    writeRow(g, l + 3, st.df, st.S);
    const int rep = p.table.repetitionRow;
    writeRow(g, l, rep >= 0 ? p.table.rows[size_t(rep)].df : 0, rep >= 0 ? p.table.rows[size_t(rep)].S : 0.0);
}

} // namespace

// ---- Total and within-run error ----

double TotalVariation(const anova::AnovaContext& a)
{
    const basDateInput::SumsContext& ctx = a.sums;
    const basDateInput::Study& s = a.study();
    const double sm = basDateInput::value0(fs::Sm_A(ctx));
    if (s.ClassifiedMode == -1) {
        const basDateInput::ClassCube& q = classCube(a);
        double total = 0;
        for (int c = 1; c <= basKRBnRui::ClassRangeEnd(s); ++c) {
            double sq = 0;
            for (int r = 1; r <= s.outerLevels(); ++r)
                for (int smp = 1; smp <= s.SampleCount; ++smp)
                    for (int run = 1; run <= 16; ++run) sq += std::pow(q.at(r, smp, c, run), 2);
            total += fs::W(ctx, c) * sq;
        }
        return total - sm;
    }
    if (s.DataKind == 1) {
        double q = 0;
        for (int r = 1; r <= s.outerLevels(); ++r)
            for (int run = 1; run <= 16; ++run)
                for (int64_t k = 1; k <= s.RepetitionCount; ++k) q += std::pow(ctx.data.at(r, run, int(k)), 2);
        return q - sm;
    }
    if (s.DataKind == 2) return fs::DateGokei(ctx) - sm;
    if (s.DataKind >= 3) {
        double q = 0;
        for (int c = 1; c <= s.DataKind - s.DroppedClassCount; ++c) q += fs::W(ctx, c) * fs::CumulativeClassTotal(ctx, c);
        return q - sm;
    }
    return -sm;
}

namespace {

void writeTotal(anova::AnovaContext& a, int stRow, int errorRow, int sumFirst, int sumLast, const QString& errorSymbol)
{
    pf::FlexGridModel& g = a.grid;
    const int64_t stf = fs::StF_A(a.sums);
    const double st = TotalVariation(a);
    g.setTextMatrix(stRow, 1, QStringLiteral("St"));
    writeRow(g, stRow, stf, st);
    const int64_t f = dfSum(g, sumFirst, sumLast);
    const double q = ssSum(g, sumFirst, sumLast);
    if (!errorSymbol.isEmpty()) g.setTextMatrix(errorRow, 1, errorSymbol);
    writeRow(g, errorRow, stf - f, st - q);
}

} // namespace

void WriteTotalAndWithinRows(anova::AnovaContext& a)
{
    if (a.plan.RepetitionsVary == 1) return;
    const bool outer = a.study().OuterFactorDf != 0;
    const int e = outer ? a.plan.AnovaEndRow + 3 : a.plan.AnovaBaseRow + 2;
    writeTotal(a, e + 2, e, 2, a.plan.AnovaEndRow, outer ? QStringLiteral("e3") : QStringLiteral("e2"));
}

void WriteTotalAndWithinRowsSplit(anova::AnovaContext& a)
{
    if (a.plan.RepetitionsVary == 1) return;
    const int l = mdlITensha::LastErrorRow(a.grid);
    writeTotal(a, l + 3, l, 2, l - 3, QString());
}

// ---- Variances ----

int StL(const pf::FlexGridModel& grid)
{
    int row = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.cellText(r, 1) == QLatin1String("St")) row = r;
    return row;
}

namespace {

// The engine's row written on a row of a plain study's table: a factor's or an
// interaction's, "e1" (the engine's e) or "e2".
const analysis::AnovaRow* plainRowAt(const anova::AnovaContext& a, const PlainTable& p, int row)
{
    if (row == a.plan.AnovaBaseRow) return engineRow(p, QStringLiteral("e"));
    if (row == a.plan.AnovaBaseRow + 2) return engineRow(p, QStringLiteral("e2"));
    const QString term = p.design.termOfRow(row);
    return term.isEmpty() ? nullptr : engineRow(p, term);
}

// V of the rows above St: a plain study's engine rows their V, every other row (the mean's,
// a special design's) S / φ of its own numbers.
void writeVariances(anova::AnovaContext& a, const PlainTable* plain)
{
    pf::FlexGridModel& g = a.grid;
    const int decimals = a.plan.RepetitionsVary == 1 ? 4 : 2;
    const int st = StL(g);
    for (int i = 1; i <= st - 1; ++i) {
        const anova::RowNumbers n = anova::NumbersOf(g, i);
        // No variance for a row without degrees of freedom (none is ever negative).
        if (!n.df || *n.df <= 0) {
            anova::WriteVariance(g, i, std::nullopt, decimals);
            continue;
        }
        const analysis::AnovaRow* row = plain ? plainRowAt(a, *plain, i) : nullptr;
        anova::WriteVariance(g, i, row ? row->V : n.S.value_or(0) / *n.df, decimals);
    }
}

} // namespace

void WriteVariances(anova::AnovaContext& a) { writeVariances(a, nullptr); }

void RefuseNegativeRows(const pf::FlexGridModel& grid)
{
    const int st = StL(grid);
    for (int r = 1; r <= st; ++r) {
        const anova::RowNumbers n = anova::NumbersOf(grid, r);
        if (n.df && *n.df < 0)
            throw pf::RuntimeError(NegativeRowText(grid.TextMatrix(r, 1), QStringLiteral("自由度"), grid.TextMatrix(r, 2)), 5);
        if (n.V && *n.V < 0)
            throw pf::RuntimeError(NegativeRowText(grid.TextMatrix(r, 1), QStringLiteral("分散"), grid.TextMatrix(r, 4)), 5);
    }
}

QString NegativeRowText(const QString& symbol, const QString& column, const QString& value)
{
    return QStringLiteral("「%1」の%2が負の値（%3）になるため、この割り付けでは分散分析表を作れません。")
        .arg(symbol, column, value);
}

// ---- Candidates ----

namespace {

void numberRows(pf::FlexGridModel& g)
{
    for (int r = 1; r <= 49 && r < g.Rows(); ++r) g.setTextMatrix(r, 10, QString::number(r));
}

// The grid's generic ascending order of cell texts: empty texts first, then numbers by
// value, then other texts without regard to case.
struct SortKey {
    int cls = 0;
    double value = 0;
    QString text;
};

// A plain decimal text as the table writes them ("-12.345", "3"): read directly.
bool plainDecimal(const QString& t, double& value)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 60) return false;
    char buf[64];
    bool digit = false, point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') digit = true;
        else if (c == u'.' && !point) point = true;
        else if (!(c == u'-' && i == 0)) return false;
        buf[i] = char(c);
    }
    if (!digit) return false;
    const auto res = std::from_chars(buf, buf + n, value);
    return res.ec == std::errc() && res.ptr == buf + n;
}

SortKey sortKey(const QString& t)
{
    SortKey k;
    k.text = t;
    if (plainDecimal(t, k.value)) {
        k.cls = std::isfinite(k.value) ? 1 : 2;
        return k;
    }
    const QString s = t.trimmed();
    if (s.isEmpty()) return k;
    bool ok = false;
    k.value = s.toDouble(&ok);
    k.cls = ok && std::isfinite(k.value) ? 1 : 2;
    return k;
}

bool keyLess(const SortKey& a, const SortKey& b)
{
    if (a.cls != b.cls) return a.cls < b.cls;
    if (a.cls == 1) return a.value < b.value;
    if (a.cls == 0) return false;
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
}

// Rows first..last in the grid's stable generic ascending order of column col.
std::vector<int> orderedRows(const pf::FlexGridModel& g, int first, int last, int col)
{
    std::vector<int> rows;
    std::vector<SortKey> keys(size_t(last - first + 1));
    for (int r = first; r <= last; ++r) {
        rows.push_back(r);
        keys[size_t(r - first)] = sortKey(g.cellText(r, col));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return keyLess(keys[size_t(a - first)], keys[size_t(b - first)]); });
    return rows;
}

// Rows first..last in ascending order of their variances, unrounded (stable; rows without
// one first, as the empty cells sort).
std::vector<int> rowsByVariance(const pf::FlexGridModel& g, int first, int last)
{
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) rows.push_back(r);
    std::vector<std::optional<double>> v;
    for (int r = first; r <= last; ++r) v.push_back(anova::NumbersOf(g, r).V);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const std::optional<double>& x = v[size_t(a - first)];
        const std::optional<double>& y = v[size_t(b - first)];
        if (!x || !y) return !x && y;
        return *x < *y;
    });
    return rows;
}

// Puts rows first..last in ascending order of column col as the grid's sort does; rows
// already in that order stay where they are.
void orderBlock(pf::FlexGridModel& g, int first, int last, int col)
{
    if (first >= last) return;
    const std::vector<int> order = orderedRows(g, first, last, col);
    bool inOrder = true;
    for (int i = 0; i < int(order.size()); ++i)
        if (order[size_t(i)] != first + i) inOrder = false;
    if (!inOrder) {
        g.sortRows(first, last, col, pf::flexSortGenericAscending);
        return;
    }
    // The current cell and the selection as the sort leaves them.
    g.setRow(first);
    g.setCol(col);
    g.setRowSel(last);
}

// Marks the rows with the smallest variances among first..last until their degrees of
// freedom reach half the block's less those of the block's error row. The rows are taken
// in the order of their variance without being moved, which leaves the same marks as
// ordering the block and putting it back by its order numbers.
// subtractLast: the subtracted row is the one standing last once ordered (split-plot).
void markBlock(pf::FlexGridModel& g, int first, int last, int sumFirst, int sumLast, int subtractRow,
               bool subtractLast, bool skipErrors)
{
    if (first > last) return;
    const std::vector<int> order = rowsByVariance(g, first, last);
    if (subtractLast) subtractRow = order.back();
    const double d = double(dfSum(g, sumFirst, sumLast));
    const double h = std::nearbyint(d / 2);
    const double m = std::nearbyint(h - anova::DfOf(g, subtractRow));
    double o = 0;
    for (int r : order) {
        if (o >= m) break;
        o += anova::DfOf(g, r);
        const QString sym = g.TextMatrix(r, 1);
        if (!sym.isEmpty() && !(skipErrors && sym.startsWith(QLatin1Char('e')))) g.setTextMatrix(r, 8, QStringLiteral("○"));
    }
}

} // namespace

void MarkFactorCandidates(anova::AnovaContext& a)
{
    numberRows(a.grid);
    const int base = a.plan.AnovaBaseRow;
    markBlock(a.grid, 2, base - 1, 2, base, base, false, false);
}

void seLecttoE2R(anova::AnovaContext& a)
{
    if (a.plan.outerFactorAbsentOption) return;
    const int base = a.plan.AnovaBaseRow, end = a.plan.AnovaEndRow;
    markBlock(a.grid, base + 2, end - 1, base + 2, end, end, false, false);
}

void MarkFactorCandidatesSplit(anova::AnovaContext& a)
{
    numberRows(a.grid);
    const int last = mdlITensha::state.SplitBlockEndRow - 3;
    markBlock(a.grid, 2, last, 2, last, last, true, true);
}

void seLecttoE2RBnks(anova::AnovaContext& a)
{
    if (a.plan.outerFactorAbsentOption) return;
    const int first = int(mdlITensha::state.LastTranscribedRow);
    const int last = mdlITensha::state.OuterBlockEndRow - 3;
    markBlock(a.grid, first, last, first, last, last, true, true);
}

void RestoreRowOrder(anova::AnovaContext& a)
{
    orderBlock(a.grid, 2, a.plan.AnovaBaseRow - 1, 10);
    if (a.study().OuterFactorDf != 0) orderBlock(a.grid, a.plan.AnovaBaseRow + 2, a.plan.AnovaEndRow - 1, 10);
}

void RestoreRowOrderSplit(anova::AnovaContext& a)
{
    orderBlock(a.grid, 2, mdlITensha::state.SplitBlockEndRow - 1, 10);
    if (a.study().OuterFactorDf != 0)
        orderBlock(a.grid, int(mdlITensha::state.LastTranscribedRow), mdlITensha::state.OuterBlockEndRow - 1, 10);
}

// ---- Split-plot stage errors ----

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

void State::reset()
{
    StageIndex = 0;
    SumsScale = 0;
}

double VariationOfSums(double S, double scale)
{
    return std::fabs(S) <= 1e-12 * std::fabs(scale) ? 0.0 : S;
}

void LoadWriteDateBnks(anova::AnovaContext& a)
{
    for (int k = 1; k <= 6 && a.plan.GroupSize[size_t(k)] != 0; ++k) {
        state.StageIndex = int16_t(k - 1);
        const int row = mdlITensha::state.SplitStageRows[size_t(k)];
        LoadWriteDatEseriesPart(a, 1, row - 1, k, row, k - 1);
    }
}

void LoadWriteDatEseriesPart(anova::AnovaContext& a, int startL, int endL, int eNO, int eNOLRow, int insuHse)
{
    if (a.plan.SplitPlotFlag == 0) return;
    pf::FlexGridModel& g = a.grid;
    for (int r = startL; r <= endL; ++r)
        if (g.cellText(r, 1) == QLatin1String("e")) blankRow(g, r);
    const int n = (endL - startL + 1) - 3 * insuHse;
    g.setTextMatrix(eNOLRow, 1, QStringLiteral("e") + QString::number(eNO));
    writeRow(g, eNOLRow, StageErrorDf(a, startL, endL, n), StageErrorVariation(a, startL, endL));
}

int SerchPartsX(const anova::AnovaContext& a)
{
    const int k = state.StageIndex + 1;
    switch (mdlITensha::state.SplitStageColumns[size_t(std::clamp(k, 0, 6))]) {
    case 1: return 1;
    case 3: return 2;
    case 7: return 3;
    case 15: return 4;
    default: return 0;
    }
}

namespace {

// The class factor d of the degrees of freedom.
int64_t classMultiplier(const basDateInput::Study& s)
{
    if (s.ClassifiedMode == -1) return s.IsClassifiedMeasured == -1 ? int64_t(s.ClassCount) - 1 : int64_t(s.ClassCount);
    return s.DataKind >= 3 ? int64_t(s.DataKind) - 1 : 1;
}

} // namespace

int64_t StageErrorDf(const anova::AnovaContext& a, int startL, int endL, int n)
{
    return int64_t(n) * classMultiplier(a.study()) - dfSum(a.grid, startL, endL);
}

double StageErrorVariation(const anova::AnovaContext& a, int startL, int endL)
{
    if (a.plan.SplitPlotFlag == 0) return 0;
    return BlockSquares(a, SerchPartsX(a)) - ssSum(a.grid, startL, endL);
}

double BlockSquares(const anova::AnovaContext& a, int part)
{
    if (part < 1 || part > 4) return 0;
    return blockSquares(a, 16 >> part, QStringLiteral("分割法の誤差"));  // runs per block: 8, 4, 2, 1
}

int SymbolNumber(const QString& symbol)
{
    const QChar last = symbol.isEmpty() ? QChar() : symbol.back();
    return last >= QLatin1Char('0') && last <= QLatin1Char('9') ? last.unicode() - '0' : 0;
}

int OuterStageNumber(const anova::AnovaContext& a)
{
    const int row = mdlITensha::state.OuterBlockEndRow;
    return SymbolNumber(a.grid.cellText(row, 1)) - 1;
}

void LoadWriteOuterStage(anova::AnovaContext& a)
{
    if (a.study().OuterFactorDf <= 0 || a.plan.SplitPlotFlag == 0) return;
    const int k = OuterStageNumber(a);
    const int row = mdlITensha::state.OuterBlockEndRow - 3;
    if (k >= 0 && k <= 10) mdlITensha::state.SplitStageRows[size_t(k)] = int16_t(row);
    LoadWriteOuterStageError(a, 1, row - 1, row);
}

void LoadWriteOuterStageError(anova::AnovaContext& a, int startL, int endL, int row)
{
    if (a.study().OuterFactorDf <= 0 || a.plan.SplitPlotFlag == 0) return;
    pf::FlexGridModel& g = a.grid;
    for (int r = startL; r <= endL; ++r)
        if (g.cellText(r, 1) == QLatin1String("Re")) blankRow(g, r);
    writeRow(g, row, OuterStageErrorDf(a, startL, endL), OuterStageErrorVariation(a, startL, endL));
}

int64_t OuterStageErrorDf(const anova::AnovaContext& a, int startL, int endL)
{
    return 16 * a.study().outerLevels() * classMultiplier(a.study()) - dfSum(a.grid, startL, endL);
}

double OuterStageErrorVariation(const anova::AnovaContext& a, int startL, int endL)
{
    return CellSquares(a) - ssSum(a.grid, startL, endL);
}

double CellSquares(const anova::AnovaContext& a)
{
    return cellSquares(a, QStringLiteral("外側因子の誤差"));
}

namespace {

// While the rows are computed the level table and the cubes stay as they are (nothing
// else runs meanwhile): the levels are read once, and the sums asked for again and
// again are remembered until the variances are written.
struct MemoScope {
    basDateInput::SumsContext& sums;
    basDateInput::SumsMemo memo;
    std::function<void(basDateInput::LevelTable&)> reload;
    explicit MemoScope(basDateInput::SumsContext& s) : sums(s)
    {
        sums.reload();
        memo.readLevels(sums.levels);
        reload = std::move(sums.reloadLevels);
        sums.reloadLevels = {};
        sums.memo = &memo;
    }
    void end()
    {
        if (sums.memo != &memo) return;
        sums.memo = nullptr;
        sums.reloadLevels = std::move(reload);
    }
    ~MemoScope() { end(); }
};

// The rounding a row's variation is cleaned of: the table's own sums round to their
// uncorrected sum of squares (|Sm| + |St|), the engine's, taken about the mean, to St.
double SumsScaleOf(anova::AnovaContext& a, const std::optional<PlainTable>& plain, const std::optional<SplitTable>& stages)
{
    if (plain) return std::fabs(engineRow(*plain, QStringLiteral("St"))->S);
    if (stages) return std::fabs(splitRow(*stages, QStringLiteral("St"))->S);
    const double sm = basDateInput::value0(fs::Sm_A(a.sums));
    double st = 0;
    if (a.plan.RepetitionsVary != 1) st = TotalVariation(a);
    return std::fabs(sm) + std::fabs(st);
}

// The special designs' rows of the table's own sums: the factors, the errors and St.
void WriteOwnRows(anova::AnovaContext& a, bool split, const std::function<void()>& step)
{
    LoadWriteFactorRows(a);
    step();
    if (!split) {
        LoadWriteDatE1(a);
        step();
        LoadWriteDatE2(a);
        step();
        WriteTotalAndWithinRows(a);
        step();
        basMltiR16::WriteStAndWithinError(a);
    } else {
        LoadWriteDateBnks(a);
        step();
        LoadWriteOuterStage(a);
        step();
        WriteTotalAndWithinRowsSplit(a);
        step();
        basMltiR16::WriteStTransferred(a);
    }
}

// Every row's φ and S: a plain study's and one in stages the engine's, the special designs'
// the table's own.
void WriteRows(anova::AnovaContext& a, const std::optional<PlainTable>& plain, const std::optional<SplitTable>& stages,
               bool split, const std::function<void()>& step)
{
    if (plain) {
        writePlainFactorRows(a, *plain);
        step();
        writePlainFirstError(a, *plain);
        step();
        step();
        writePlainTotalAndWithin(a, *plain);
        step();
    } else if (stages) {
        writeEngineFactorRows(
            a, stages->design, [&](const QString& term) { return splitRow(*stages, term); },
            mdlITensha::state.SplitBlockEndRow - 1);
        step();
        writeStageErrors(a, *stages);
        step();
        step();
        writeSplitTotal(a, *stages);
        step();
    } else {
        WriteOwnRows(a, split, step);
    }
}

// The rows that may be pooled marked, the errors chosen, the rows put back in their order
// and the blank ones hidden.
void MarkAndOrderRows(anova::AnovaContext& a, bool split, const std::function<void()>& step)
{
    if (!split) {
        MarkFactorCandidates(a);
        step();
        seLecttoE2R(a);
        RestoreRowOrder(a);
    } else {
        MarkFactorCandidatesSplit(a);
        step();
        seLecttoE2RBnks(a);
        step();
        RestoreRowOrderSplit(a);
    }
    mdlKurankankei::HideBlankRows(a.grid);
    step();
    basGandS2::MarkPseudoFactorRows(a);
    step();
}

} // namespace

// ---- The construction ----

void BuildAnovaTable(anova::AnovaContext& a)
{
    BuildAnovaTable(a, {});
}

void BuildAnovaTable(anova::AnovaContext& a, const std::function<void()>& raise)
{
    const std::function<void()> step = [&raise] {
        if (raise) raise();
    };
    if (a.plan.RepetitionsVary == 1 && basMltiR16::state.RawRunData.columns() == 0)
        throw pf::RuntimeError(QStringLiteral("サンプリング数が一定でないデータが実験ごとの値にまとめられていません。"), 5);
    const bool split = a.plan.SplitPlotFlag != 0;
    MemoScope memo(a.sums);
    step();
    mdlITensha::TranscribeRows(a);
    // A plain study's rows are the analysis engine's; the special designs' the table's own sums.
    const std::optional<PlainTable> plain = plainTableOf(a);
    const std::optional<SplitTable> stages = split ? splitTableOf(a) : std::nullopt;
    state.SumsScale = SumsScaleOf(a, plain, stages);
    step();
    WriteRows(a, plain, stages, split, step);
    step();
    writeVariances(a, plain ? &*plain : nullptr);
    memo.end();
    step();
    MarkAndOrderRows(a, split, step);
}

} // namespace frm5DBfAnova
