#include "anova/frm6BSEvaluate.h"

#include "anova/FinvCells.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace frm6BSEvaluate {

using anova::CellDf;
using anova::CellValue;
using anova::Whole;

namespace {

const QString kNoErrorBack = QStringLiteral("誤差が不適切な為に計算不可、前に戻ります");
const QString kNoError = QStringLiteral("誤差が不適切な為に計算不可");

// One error row as shown: variance, variation, degrees of freedom.
struct Err {
    double V = 0, S = 0;
    int32_t f = 0;
};
Err readErr(const pf::FlexGridModel& g, int row) { return {CellValue(g, row, 4), CellValue(g, row, 3), CellDf(g, row)}; }

// A significant against B: VA / VB above F(0.05; fA, fB), strictly. No critical value
// (a degree of freedom below 1) or a zero VB is no significance.
bool significant(const Err& a, const Err& b)
{
    if (b.V == 0) return false;
    const std::optional<double> f5 = FinvCells::Finv5Percent(a.f, b.f);
    return f5 && a.V / b.V > *f5;
}

// Writes "(e)", f, S and S / f into the row; returns the row as it now shows, so that the
// error that tests the rows is the pooled variance the table shows (three decimals), as
// it is for every other error row.
Err poolInto(pf::FlexGridModel& g, int row, int32_t f, double S, const QString& label = QStringLiteral("(e)"))
{
    const double V = f != 0 ? S / f : 0;
    g.setTextMatrix(row, 1, label);
    g.setTextMatrix(row, 2, pf::Format(f, QStringLiteral("###0")));
    g.setTextMatrix(row, 3, pf::Format(S, QStringLiteral("###0.000")));
    g.setTextMatrix(row, 4, pf::Format(V, QStringLiteral("###0.000")));
    return readErr(g, row);
}

void setBoth(anova::ErrorTerms& t, double V, double f)
{
    t.ErrorVariance1 = t.ErrorVariance2 = V;
    t.ErrorDf1 = t.ErrorDf2 = f;
}

void ratioRange(pf::FlexGridModel& g, int first, int last, double ev)
{
    for (int r = first; r <= last && r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 8) == QStringLiteral("○") || g.TextMatrix(r, 4).isEmpty() || ev == 0) {
            g.setTextMatrix(r, 5, QString());
            continue;
        }
        g.setTextMatrix(r, 5, pf::Format(CellValue(g, r, 4) / ev, QStringLiteral("###0.00")));
    }
}

} // namespace

Outcome FinalErrorWithoutR(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.outerChosen()) return {};
    const int base = s.AnovaBaseRow;
    const Err e1 = readErr(g, base + 1), e2 = readErr(g, base + 2);
    if (e2.V == 0) {
        if (e1.V == 0) return {true, kNoErrorBack};
        t.ErrorVariance1 = e1.V;
        t.ErrorDf1 = e1.f;
        return {};
    }
    if (e1.V == 0) {
        const Err p = poolInto(g, base + 3, e2.f, e2.S);
        t.ErrorVariance1 = p.V;
        t.ErrorDf1 = p.f;
        return {};
    }
    if (significant(e1, e2)) {
        t.ErrorVariance1 = e1.V;
        t.ErrorDf1 = e1.f;
    } else {
        const Err p = poolInto(g, base + 3, Whole(double(e1.f) + e2.f), e1.S + e2.S);
        t.ErrorVariance1 = p.V;
        t.ErrorDf1 = p.f;
    }
    return {};
}

void CombineE1E2(pf::FlexGridModel& g, const anova::StepSettings& s)
{
    if (!s.outerChosen()) return;
    const int base = s.AnovaBaseRow, end = s.AnovaEndRow;
    const int32_t f = Whole(CellValue(g, end + 1, 2) + CellValue(g, base + 1, 2));
    const double S = CellValue(g, end + 1, 3) + CellValue(g, base + 1, 3);
    poolInto(g, end + 2, f, S, QString());
}

Outcome FinalErrorsWithR(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.OuterFactorDf == 0) return {};
    const int base = s.AnovaBaseRow, end = s.AnovaEndRow;
    const int rowE1 = base + 1, rowE2 = end + 1, rowA = end + 2, rowE3 = end + 3, rowP = end + 4;
    const Err e1 = readErr(g, rowE1), e2 = readErr(g, rowE2), e3 = readErr(g, rowE3);
    anova::ErrorTerms n = t;
    if (e1.V != 0 && e2.V != 0) {
        if (significant(e1, e2)) {
            n.ErrorVariance1 = e1.V;
            n.ErrorDf1 = e1.f;
            if (e3.V == 0 || significant(e2, e3)) {
                n.ErrorVariance2 = e2.V;
                n.ErrorDf2 = e2.f;
            } else {
                const Err p = poolInto(g, rowP, Whole(double(e2.f) + e3.f), e2.S + e3.S);
                n.ErrorVariance2 = p.V;
                n.ErrorDf2 = p.f;
            }
        } else {
            CombineE1E2(g, s);
            const Err a = readErr(g, rowA);
            if (e3.V == 0 || significant(a, e3)) {
                g.setTextMatrix(rowA, 1, QStringLiteral("(e)"));
                setBoth(n, a.V, a.f);
            } else {
                const Err p = poolInto(g, rowP, Whole(double(a.f) + e3.f), a.S + e3.S);
                setBoth(n, p.V, p.f);
            }
        }
    } else if (e1.V != 0 && e3.V != 0) {
        // TestE1AgainstE3
        if (significant(e1, e3)) {
            n.ErrorVariance1 = e1.V;
            n.ErrorDf1 = e1.f;
            n.ErrorVariance2 = e3.V;
            n.ErrorDf2 = e3.f;
        } else {
            const Err p = poolInto(g, rowP, Whole(double(e1.f) + e3.f), e1.S + e3.S);
            setBoth(n, p.V, p.f);
        }
    } else if (e1.V == 0 && e2.V != 0 && e3.V != 0) {
        // TestE2AgainstE3
        if (significant(e2, e3)) {
            setBoth(n, e2.V, e2.f);
        } else {
            const Err p = poolInto(g, rowP, Whole(double(e2.f) + e3.f), e2.S + e3.S);
            setBoth(n, p.V, p.f);
        }
    } else if (e1.V == 0 && e2.V != 0) {
        setBoth(n, e2.V, e2.f);
    } else {
        // No usable error: the step ends as without R (the screen goes back to pooling
        // and the error terms keep their values).
        return {true, kNoError};
    }
    mdlKurankankei::ClearBlankRows(g);
    t = n;
    return {};
}

void WriteRatios(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    ratioRange(g, 1, s.AnovaBaseRow - 1, t.ErrorVariance1);
}

void WriteRatiosR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (!s.outerChosen()) return;
    ratioRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.ErrorVariance2);
}

void MarkRange(pf::FlexGridModel& g, int first, int last, double errorDf)
{
    for (int r = std::max(first, 1); r <= last && r < g.Rows(); ++r) {
        const double F = CellValue(g, r, 5);
        const int32_t f = CellDf(g, r);
        if (F == 0 || f == 0) continue;
        const std::optional<double> f5 = FinvCells::Finv5Percent(f, errorDf);
        const std::optional<double> f1 = FinvCells::Finv1Percent(f, errorDf);
        if (!f5 || !f1) continue;
        if (F > *f5 && F < *f1) g.setTextMatrix(r, 6, QStringLiteral("*"));
        if (F > *f1) g.setTextMatrix(r, 6, QStringLiteral("**"));
    }
}

void MarkRows(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    MarkRange(g, 1, s.AnovaBaseRow - 1, t.ErrorDf1);
}

void MarkRowsR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.OuterFactorDf < 1) return;
    MarkRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.ErrorDf2);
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
    std::array<Err, 11> st{};
    for (int k = 1; k <= G; ++k) st[size_t(k)] = readErr(g, rows[size_t(k)] + 1);
    const Err eL = readErr(g, L);
    std::array<bool, 11> sig{};
    if (eL.V != 0) {
        for (int k = 1; k <= K; ++k) {
            const Err& e = st[size_t(k)];
            if (e.f == 0 || e.V == 0) continue;
            const std::optional<double> f5 = FinvCells::Finv5Percent(e.f, eL.f);
            sig[size_t(k)] = f5 && e.V / eL.V > *f5;
        }
    } else {
        const Err& eK = st[size_t(K)];
        for (int k = 1; k <= K - 1; ++k) {
            const Err& e = st[size_t(k)];
            if (e.f == 0 || eK.f == 0 || eK.V == 0 || e.V == 0) continue;
            const std::optional<double> f5 = FinvCells::Finv5Percent(e.f, eK.f);
            sig[size_t(k)] = f5 && e.V / eK.V > *f5;
        }
    }
    // The pooled error rows of the stages, read again as they stand, added up from stage
    // `from` to stage `to`.
    auto sumStages = [&](int from, int to) {
        Err sum{};
        for (int k = from; k <= to; ++k) {
            const Err e = readErr(g, rows[size_t(k)] + 1);
            sum.f = Whole(double(sum.f) + e.f);
            sum.S += e.S;
        }
        return sum;
    };
    // Stages `from` to `to` test against the error that now stands in `row`.
    auto takeError = [&](int from, int to, int row) {
        const double V = CellValue(g, row, 4), df = CellValue(g, row, 2);
        for (int k = from; k <= to; ++k) {
            t.SplitErrorVariance[size_t(k)] = V;
            t.SplitErrorDf[size_t(k)] = df;
        }
    };
    int prev = 0;
    for (int c = 1; c <= K; ++c) {
        if (!sig[size_t(c)]) continue;
        const Err sum = sumStages(prev + 1, c);
        const int row = rows[size_t(c)] + 2;
        if (sum.f != 0) poolInto(g, row, sum.f, sum.S);
        takeError(prev + 1, c, row);
        prev = c;
    }
    Err rest = sumStages(prev + 1, K);
    if (eL.V != 0) {
        rest.f = Whole(double(rest.f) + eL.f);
        rest.S += eL.S;
        if (rest.f != 0) poolInto(g, L + 1, rest.f, rest.S);
        takeError(prev + 1, K + 1, L + 1);
    } else {
        if (rest.f != 0) poolInto(g, L - 1, rest.f, rest.S);
        takeError(prev + 1, K, L - 1);
    }
}

void StageRatios(pf::FlexGridModel& g, int first, int errorRow, double ev)
{
    for (int r = std::max(first, 1); r < errorRow && r < g.Rows(); ++r) {
        const bool takesPart = g.TextMatrix(r, 8) != QStringLiteral("○") && !g.TextMatrix(r, 4).isEmpty() &&
                               !g.TextMatrix(r, 1).startsWith(QLatin1Char('e'));
        if (!takesPart) {
            g.setTextMatrix(r, 5, QString());
            continue;
        }
        if (ev == 0) {
            g.setTextMatrix(r, 5, QString());
            break;
        }
        g.setTextMatrix(r, 5, pf::Format(CellValue(g, r, 4) / ev, QStringLiteral("###0.00")));
    }
}

void SplitRatios(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -2;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        StageRatios(g, rows[size_t(k - 1)] + 3, rows[size_t(k)], t.SplitErrorVariance[size_t(k)]);
}

void StageMarks(pf::FlexGridModel& g, int first, int errorRow, double errorDf)
{
    MarkRange(g, first, errorRow - 1, errorDf);
}

void SplitMarks(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -2;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        StageMarks(g, rows[size_t(k - 1)] + 3, rows[size_t(k)], t.SplitErrorDf[size_t(k)]);
}

void CopySplitErrorTerms(anova::ErrorTerms& t)
{
    t.ErrorVariance1 = t.SplitErrorVariance[1];
    t.ErrorDf1 = Whole(t.SplitErrorDf[1]);
    t.ErrorVariance2 = t.SplitErrorVariance[2];
    t.ErrorDf2 = Whole(t.SplitErrorDf[2]);
}

Outcome Evaluate(pf::FlexGridModel& g, const anova::StepSettings& s, anova::ErrorTerms& t)
{
    if (s.SplitPlotFlag == 0) {
        anova::ErrorTerms n = t;
        Outcome o = FinalErrorWithoutR(g, s, n);
        if (o.failed) return o;
        o = FinalErrorsWithR(g, s, n);
        if (o.failed) return o;
        t = n;
        WriteRatios(g, s, t);
        WriteRatiosR(g, s, t);
        MarkRows(g, s, t);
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

using anova::CellDf;
using anova::CellValue;

void ContributionRange(pf::FlexGridModel& g, int first, int last, double ev, double St)
{
    if (St == 0) return;
    for (int r = std::max(first, 1); r <= last && r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 6).isEmpty()) continue;
        const double pure = CellValue(g, r, 3) - CellDf(g, r) * ev;
        g.setTextMatrix(r, 7, pf::Format(pure / St * 100, QStringLiteral("#0.00")));
    }
}

void ContributionWithoutR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.outerChosen()) return;
    const double St = CellValue(g, s.AnovaEndRow + 2, 3);
    ContributionRange(g, 2, s.AnovaBaseRow - 1, t.ErrorVariance1, St);
}

void ContributionWithR(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.noOuterChosen() || s.OuterFactorDf == 0) return;
    const double St = CellValue(g, s.AnovaEndRow + 5, 3);
    ContributionRange(g, 2, s.AnovaBaseRow - 1, t.ErrorVariance1, St);
    ContributionRange(g, s.AnovaBaseRow + 2, s.AnovaEndRow - 1, t.ErrorVariance2, St);
}

void SplitContribution(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    const double St = CellValue(g, mdlKurankankei::StRow(g), 3);
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = -1;
    for (int k = 1; k <= t.SplitStageCount && k <= 10; ++k)
        ContributionRange(g, rows[size_t(k - 1)] + 3, rows[size_t(k)] - 1, t.SplitErrorVariance[size_t(k)], St);
}

void Contribute(pf::FlexGridModel& g, const anova::StepSettings& s, const anova::ErrorTerms& t)
{
    if (s.SplitPlotFlag == 0) {
        ContributionWithoutR(g, s, t);
        ContributionWithR(g, s, t);
    } else {
        SplitContribution(g, s, t);
    }
}

} // namespace frm6BSKiyo
