#include "anova/frm6BSEvaluate.h"

#include "analysis/Analysis.h"
#include "analysis/Split.h"
#include "anova/AnovaRows.h"
#include "anova/frm6BSPool.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "platform/fieldtext.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace frm6BSEvaluate {

using anova::DfOf;
using anova::VarianceOf;
using anova::VariationOf;
using anova::Whole;

namespace {

const QString kNoErrorBack = QStringLiteral("誤差が不適切な為に計算不可、前に戻ります");
const QString kNoError = QStringLiteral("誤差が不適切な為に計算不可");

// One error row: its variance as the table shows it to its decimals (three for a pooled
// row, whose label is in brackets or none; the tests of errors, the half-widths and the
// contribution ratios take it so), and its variation and degrees of freedom unrounded
// (its unrounded variance S / f).
struct Err {
    double V = 0, S = 0;
    int32_t f = 0;
    double unrounded() const { return f > 0 ? S / f : 0; }
};
Err readErr(const pf::FlexGridModel& g, int row, int rawDecimals)
{
    const QString label = g.TextMatrix(row, 1);
    const int decimals = label.isEmpty() || label.startsWith(QLatin1Char('(')) ? 3 : rawDecimals;
    const int32_t f = Whole(DfOf(g, row));
    const double S = VariationOf(g, row);
    return {f > 0 ? pf::AsShown(S / f, decimals) : 0, S, f};
}

// A significant against B: VA / VB above F(0.05; fA, fB), strictly. No critical value
// (a degree of freedom below 1) or a zero VB is no significance.
bool significant(const Err& a, const Err& b)
{
    if (b.V == 0) return false;
    return analysis::SignificantAgainst(a.V, b.V, analysis::UpperPoint(0.05, a.f, b.f));
}

// Writes "(e)", f, S and V into the row; returns the row as it now stands, so that the
// error the estimates take is the pooled variance as the table shows it, as it is for
// every other error row, and the ratios divide by its variation over f.
Err poolInto(pf::FlexGridModel& g, int row, int32_t f, const Err& sum, const QString& label = QStringLiteral("(e)"))
{
    frm6BSPool::WritePooledRow(g, row, analysis::ErrorRow(label, analysis::RowKind::PooledError, sum.S, f));
    return readErr(g, row, 3);
}

// Empties a row of the table: its texts and its numbers.
void clearRow(pf::FlexGridModel& g, int row)
{
    if (row < 0 || row >= g.Rows()) return;
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(row, c, QString());
    g.setRowData(row, std::any());
}

// Two errors pooled: their variations and degrees of freedom added (analysis::PooledRow).
Err sumOf(const Err& a, const Err& b)
{
    const analysis::AnovaRow ra = analysis::ErrorRow(QString(), analysis::RowKind::Error, a.S, a.f);
    const analysis::AnovaRow rb = analysis::ErrorRow(QString(), analysis::RowKind::Error, b.S, b.f);
    const analysis::AnovaRow pooled = analysis::PooledRow(QString(), analysis::RowKind::PooledError, {&ra, &rb});
    return {0, pooled.S, pooled.df};
}

void takeFirst(anova::ErrorTerms& t, const Err& e)
{
    t.ErrorVariance1 = e.V;
    t.ErrorDf1 = e.f;
    t.UnroundedVariance1 = e.unrounded();
}

void takeSecond(anova::ErrorTerms& t, const Err& e)
{
    t.ErrorVariance2 = e.V;
    t.ErrorDf2 = e.f;
    t.UnroundedVariance2 = e.unrounded();
}

void setBoth(anova::ErrorTerms& t, const Err& e)
{
    takeFirst(t, e);
    takeSecond(t, e);
}

// The ratio of a row that takes part: its unrounded variance over the error's.
double ratioOf(const pf::FlexGridModel& g, int row, double errorVariance) { return VarianceOf(g, row) / errorVariance; }

bool hasVariance(const pf::FlexGridModel& g, int row) { return anova::NumbersOf(g, row).V.has_value(); }

void ratioRange(pf::FlexGridModel& g, int first, int last, double ev)
{
    for (int r = first; r <= last && r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 8) == QStringLiteral("○") || !hasVariance(g, r) || ev == 0) {
            anova::WriteRatio(g, r, std::nullopt);
            continue;
        }
        anova::WriteRatio(g, r, ratioOf(g, r, ev));
    }
}

} // namespace

Outcome FinalErrorWithoutR(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.outerChosen()) return {};
    const int base = s.AnovaBaseRow;
    const Err e1 = readErr(g, base + 1, s.VarianceDecimals), e2 = readErr(g, base + 2, s.VarianceDecimals);
    if (e2.V == 0 && e1.V == 0) return {true, kNoErrorBack};
    // The pooled row is this test's alone: a "(e)" a table read back from its file brought
    // goes when the errors now stand apart.
    clearRow(g, base + 3);
    if (e2.V == 0) {
        takeFirst(t, e1);
        return {};
    }
    if (e1.V == 0) {
        takeFirst(t, poolInto(g, base + 3, e2.f, e2));
        return {};
    }
    if (significant(e1, e2)) takeFirst(t, e1);
    else takeFirst(t, poolInto(g, base + 3, Whole(double(e1.f) + e2.f), sumOf(e1, e2)));
    return {};
}

void CombineE1E2(pf::FlexGridModel& g, const anova::StepSettings& s)
{
    if (!s.outerChosen()) return;
    const int base = s.AnovaBaseRow, end = s.AnovaEndRow;
    const Err sum = sumOf(readErr(g, end + 1, s.VarianceDecimals), readErr(g, base + 1, s.VarianceDecimals));
    poolInto(g, end + 2, Whole(DfOf(g, end + 1) + DfOf(g, base + 1)), sum, QString());
}

Outcome FinalErrorsWithR(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.OuterFactorDf == 0) return {};
    const int base = s.AnovaBaseRow, end = s.AnovaEndRow;
    const int rowE1 = base + 1, rowE2 = end + 1, rowA = end + 2, rowE3 = end + 3, rowP = end + 4;
    const int d = s.VarianceDecimals;
    const Err e1 = readErr(g, rowE1, d), e2 = readErr(g, rowE2, d), e3 = readErr(g, rowE3, d);
    anova::ErrorTerms n = t;
    const auto pooled = [&](const Err& a, const Err& b) { return poolInto(g, rowP, Whole(double(a.f) + b.f), sumOf(a, b)); };
    if (e1.V != 0 && e2.V != 0) {
        if (significant(e1, e2)) {
            takeFirst(n, e1);
            takeSecond(n, e3.V == 0 || significant(e2, e3) ? e2 : pooled(e2, e3));
        } else {
            CombineE1E2(g, s);
            const Err a = readErr(g, rowA, s.VarianceDecimals);
            if (e3.V == 0 || significant(a, e3)) {
                g.setTextMatrix(rowA, 1, QStringLiteral("(e)"));
                setBoth(n, a);
            } else {
                setBoth(n, pooled(a, e3));
            }
        }
    } else if (e1.V != 0 && e3.V != 0) {
        // TestE1AgainstE3
        if (significant(e1, e3)) {
            takeFirst(n, e1);
            takeSecond(n, e3);
        } else {
            setBoth(n, pooled(e1, e3));
        }
    } else if (e1.V == 0 && e2.V != 0 && e3.V != 0) {
        // TestE2AgainstE3
        setBoth(n, significant(e2, e3) ? e2 : pooled(e2, e3));
    } else if (e1.V == 0 && e2.V != 0) {
        setBoth(n, e2);
    } else {
        // No usable error: the step ends as without R (the screen goes back to pooling
        // and the error terms keep their values).
        return {true, kNoError};
    }
    mdlKurankankei::ClearBlankRows(g);
    t = n;
    return {};
}

void TestRows(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    const std::optional<double> Ve =
        t.UnroundedVariance1 != 0 ? std::optional<double>(t.UnroundedVariance1) : std::nullopt;
    for (int r = 1; r <= s.AnovaBaseRow - 1 && r < g.Rows(); ++r) {
        analysis::AnovaRow row = frm6BSPool::RecordOf(g, r);
        row.pooled = g.TextMatrix(r, 8) == QStringLiteral("○") || !hasVariance(g, r);
        analysis::TestRow(row, Ve, Whole(t.ErrorDf1));
        anova::WriteRatio(g, r, row.F);
        if (g.TextMatrix(r, 6) != row.mark) g.setTextMatrix(r, 6, row.mark);
    }
}

void WriteRatiosR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (!s.outerChosen()) return;
    ratioRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.UnroundedVariance2);
}

namespace {
// The mark of a row's test: its unrounded ratio against the critical points; none for a row
// without a ratio (a pooled row, a row without a variance) or without critical points.
QString markOf(const pf::FlexGridModel& g, int r, double errorVariance, double errorDf)
{
    if (errorVariance == 0 || !anova::NumbersOf(g, r).F) return {};
    const double F = ratioOf(g, r, errorVariance);
    const int32_t f = Whole(DfOf(g, r)), fe = Whole(errorDf);
    if (F == 0 || f == 0) return {};
    return analysis::MarkOf(F, analysis::UpperPoint(0.05, f, fe), analysis::UpperPoint(0.01, f, fe));
}
} // namespace

void MarkRange(pf::FlexGridModel& g, int first, int last, double errorVariance, double errorDf)
{
    // Each row tested gets the mark of its own test now: a mark the table carried from an
    // earlier pooling (a table read back from its file) does not stay on a row pooled now or
    // no longer significant.
    for (int r = std::max(first, 1); r <= last && r < g.Rows(); ++r) {
        const QString mark = markOf(g, r, errorVariance, errorDf);
        if (g.TextMatrix(r, 6) != mark) g.setTextMatrix(r, 6, mark);
    }
}

void MarkRowsR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.OuterFactorDf < 1) return;
    MarkRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.UnroundedVariance2, t.ErrorDf2);
}

// ---- Split-plot

void FinalErrorsSplit(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    const int G = s.splitGroups();
    const int K = s.OuterFactorDf != 0 ? G + 1 : G;
    t.SplitStageCount = int16_t(K);
    if (K < 1 || K > 9) return;
    const auto& rows = s.SplitStageRows;
    const int L = s.OuterFactorDf != 0 ? s.OuterBlockEndRow : s.SplitBlockEndRow;
    // The stages pool by the engine's rule on the errors' variances as the table shows them.
    std::vector<analysis::StageVariance> stages;
    for (int k = 1; k <= K; ++k) {
        const Err e = k <= G ? readErr(g, rows[size_t(k)] + 1, s.VarianceDecimals) : Err{};
        stages.push_back({e.V, e.f});
    }
    const Err eL = readErr(g, L, s.VarianceDecimals);
    // The pooled error rows of the stages, read again as they stand, added up from stage
    // `from` to stage `to`.
    auto sumStages = [&](int from, int to) {
        Err sum{};
        for (int k = from; k <= to; ++k) sum = sumOf(sum, readErr(g, rows[size_t(k)] + 1, s.VarianceDecimals));
        return sum;
    };
    // Stages `from` to `to` test against the error that now stands in `row`.
    auto takeError = [&](int from, int to, int row) {
        const Err e = readErr(g, row, s.VarianceDecimals);
        const double V = e.V, df = DfOf(g, row), unrounded = VarianceOf(g, row);
        for (int k = from; k <= to; ++k) {
            t.SplitErrorVariance[size_t(k)] = V;
            t.SplitErrorDf[size_t(k)] = df;
            t.SplitUnroundedVariance[size_t(k)] = unrounded;
        }
    };
    const std::vector<analysis::StageRun> runs = analysis::StageRunsOf(stages, analysis::StageVariance{eL.V, eL.f});
    for (size_t i = 0; i < runs.size(); ++i) {
        const analysis::StageRun& run = runs[i];
        if (run.withRepetition) {
            // The stages after the last significant one with the repetitions.
            const Err rest = sumOf(sumStages(run.from, run.to), eL);
            if (rest.f != 0) poolInto(g, L + 1, rest.f, rest);
            takeError(run.from, K + 1, L + 1);
        } else if (eL.V == 0 && i + 1 == runs.size()) {
            // Without repetitions, the stages after the last significant one by themselves.
            const Err rest = sumStages(run.from, run.to);
            if (rest.f != 0) poolInto(g, L - 1, rest.f, rest);
            takeError(run.from, K, L - 1);
        } else {
            // A significant stage with the stages before it that were not.
            const Err sum = sumStages(run.from, run.to);
            const int row = rows[size_t(run.to)] + 2;
            if (sum.f != 0) poolInto(g, row, sum.f, sum);
            takeError(run.from, run.to, row);
        }
    }
}

void StageRatios(pf::FlexGridModel& g, int first, int errorRow, double ev)
{
    for (int r = std::max(first, 1); r < errorRow && r < g.Rows(); ++r) {
        const bool takesPart = g.TextMatrix(r, 8) != QStringLiteral("○") && hasVariance(g, r) &&
                               !g.TextMatrix(r, 1).startsWith(QLatin1Char('e'));
        if (!takesPart) {
            anova::WriteRatio(g, r, std::nullopt);
            continue;
        }
        if (ev == 0) {
            anova::WriteRatio(g, r, std::nullopt);
            break;
        }
        anova::WriteRatio(g, r, ratioOf(g, r, ev));
    }
}

void SplitRatios(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -2;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        StageRatios(g, rows[size_t(k - 1)] + 3, rows[size_t(k)], t.SplitUnroundedVariance[size_t(k)]);
}

void StageMarks(pf::FlexGridModel& g, int first, int errorRow, double errorVariance, double errorDf)
{
    MarkRange(g, first, errorRow - 1, errorVariance, errorDf);
}

void SplitMarks(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -2;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        StageMarks(g, rows[size_t(k - 1)] + 3, rows[size_t(k)], t.SplitUnroundedVariance[size_t(k)],
                   t.SplitErrorDf[size_t(k)]);
}

void CopySplitErrorTerms(anova::ErrorTerms& t)
{
    t.ErrorVariance1 = t.SplitErrorVariance[1];
    t.ErrorDf1 = Whole(t.SplitErrorDf[1]);
    t.ErrorVariance2 = t.SplitErrorVariance[2];
    t.ErrorDf2 = Whole(t.SplitErrorDf[2]);
    t.UnroundedVariance1 = t.SplitUnroundedVariance[1];
    t.UnroundedVariance2 = t.SplitUnroundedVariance[2];
}

Outcome Evaluate(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.SplitPlotFlag == 0) {
        anova::ErrorTerms n = t;
        // Terms the table does not set again divide as they stand.
        n.UnroundedVariance1 = n.ErrorVariance1;
        n.UnroundedVariance2 = n.ErrorVariance2;
        Outcome o = FinalErrorWithoutR(g, s, n);
        if (o.failed) return o;
        o = FinalErrorsWithR(g, s, n);
        if (o.failed) return o;
        t = n;
        TestRows(g, s, t);
        WriteRatiosR(g, s, t);
        MarkRowsR(g, s, t);
        return {};
    }
    FinalErrorsSplit(g, s, t);
    SplitRatios(g, s, t);
    SplitMarks(g, s, t);
    CopySplitErrorTerms(t);
    return {};
}

} // namespace frm6BSEvaluate

// ---- Contribution ratios

namespace frm6BSKiyo {

void ContributionRange(pf::FlexGridModel& g, int first, int last, double ev, double St)
{
    if (St == 0) return;
    for (int r = std::max(first, 1); r <= last && r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 6).isEmpty()) continue;
        anova::WriteContribution(
            g, r, analysis::ContributionOf(anova::VariationOf(g, r), anova::Whole(anova::DfOf(g, r)), ev, St));
    }
}

void ContributionWithR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.noOuterChosen() || s.OuterFactorDf == 0) return;
    const double St = anova::VariationOf(g, s.AnovaEndRow + 5);
    ContributionRange(g, 2, s.AnovaBaseRow - 1, t.ErrorVariance1, St);
    ContributionRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.ErrorVariance2, St);
}

void SplitContribution(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    const double St = anova::VariationOf(g, mdlKurankankei::StRow(g));
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -1;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        ContributionRange(g, rows[size_t(k - 1)] + 3, rows[size_t(k)] - 1, t.SplitErrorVariance[size_t(k)], St);
}

void Contribute(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.SplitPlotFlag == 0) {
        if (!s.outerChosen())
            ContributionRange(g, 2, s.AnovaBaseRow - 1, t.ErrorVariance1, anova::VariationOf(g, s.AnovaEndRow + 2));
        ContributionWithR(g, s, t);
    } else {
        SplitContribution(g, s, t);
    }
}

} // namespace frm6BSKiyo
