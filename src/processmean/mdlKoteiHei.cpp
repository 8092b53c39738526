// The means of the data, the grand-mean terms of a finished selection and the field estimate.
#include "processmean/mdlKoteiHei.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/Analysis.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/gridtext.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/mdlOmega.h"
#include "shell/mdlDeclare.h"

namespace mdlKoteiHei {

namespace {

using gridtext::Cell;
using gridtext::Number;

// The total of data column c over every outer level and run.
double ColumnTotal(int c)
{
    double t = 0;
    for (int j = 1; j <= mdlDeclare::OuterFactorDf + 1; ++j)
        for (int i = 1; i <= 16; ++i) t += basDateInput::DataCube.at(j, i, c);
    return t;
}

double Quotient(double total, double count) { return count == 0 ? 0.0 : total / count; }

} // namespace

// ---- Means of the data ----

double OuterLevelTotal(int p, int q)
{
    const int k = mdlDeclare::DataKind;
    double t = 0;
    for (int i = 1; i <= 16; ++i) {
        if (k == 1) {
            for (int c = 1; c <= basDateInput::RepetitionCount; ++c) t += basDateInput::DataCube.at(p, i, c);
        } else if (k == 2) {
            t += basDateInput::DataCube.at(p, i, 1);
        } else if (k >= 3) {
            t += basDateInput::CumulativeCube.at(p, i, q);
        }
    }
    return t;
}

double LevelMean(int p, int q, int r)
{
    const int k = mdlDeclare::DataKind;
    const int64_t L = int64_t(mdlDeclare::OuterFactorDf) + 1;
    // All data of the array: 16 runs of P data each (P over every outer level).
    const int64_t all = 16 * int64_t(mdlDeclare::DataPerRun);
    if (r == 0) {
        if (k == 1) {
            double t = 0;
            for (int c = 1; c <= basDateInput::RepetitionCount; ++c) t += ColumnTotal(c);
            return Quotient(t, double(all));
        }
        if (k == 2) return Quotient(ColumnTotal(1), double(all));
        if (k >= 3) {
            double counted = 0;
            for (int c = 1; c <= k; ++c) counted += ColumnTotal(c);
            return Quotient(basDateInput::CumulativeClassTotal(q, mdlDeclare::OuterFactorDf), counted);
        }
        return 0;
    }
    if (r == 1) {
        if (L < 1) return 0;
        return Quotient(OuterLevelTotal(p, q), double(all) / double(L));
    }
    return 0;
}

// ---- Grand-mean terms ----

namespace {

using evaluationrecord::Cells;
using evaluationrecord::StudyRecord;

// The mean behind a grand-mean term in the row of outer level p and class q, in the unit
// the terms show it: at "Total" the data's (outer level p's with `atOuter`), else that of
// the step's rows of the level tables (their fractions in percent).
double TermMean(const StudyRecord& s, const Cells& levels, const QString& step, int p, int q, bool atOuter)
{
    if (step == evaluationrecord::kTotalStep) {
        const std::vector<double>* means = &s.meansOfData;
        if (atOuter) {
            if (p < 1 || p > int(s.meansOfOuterLevels.size())) return 0;
            means = &s.meansOfOuterLevels[size_t(p - 1)];
        }
        return q >= 1 && q <= int(means->size()) ? (*means)[size_t(q - 1)] : 0;
    }
    const double v = basGandS2::LevelMeanFromFactorTable(s, levels, step, p, q, atOuter ? 1 : 0);
    if (s.classified || s.dataKind >= 2) return 100 * v;
    // The level table gives the grand mean of percentage data as a fraction.
    return !atOuter && s.percent ? v * 100 : v;
}

// One grand-mean term: its multiplier and name, and the means of its value rows.
struct Term {
    int multiplier = 0;
    QString name;
    std::vector<std::pair<int, double>> rows;
};

// Appends the term as a column m*name (its cells m*mean, the mean as shown to `decimals`
// places and written as a plain number: 45.60 as 45.6) in the next free column counted
// from `start`; nothing for a multiplier of 0 or picks without a free column.
void Append(Cells& picks, int start, const Term& term, int decimals)
{
    if (term.multiplier == 0) return;
    const int c = mdlF7GtoGsGr::CountFilledHeaderCells(start, picks);
    if (c >= picks.cols) return;
    const QString prefix = QString::number(term.multiplier) + QLatin1Char('*');
    picks.put(0, c, prefix + term.name, double(term.multiplier));
    for (const auto& [row, mean] : term.rows) {
        const double shown = gridtext::AsShown(mean, decimals);
        picks.show(row, c, shown, evaluationrecord::TermRule(term.multiplier));
    }
}

// The grand-mean terms of a side whose rows stand at the outer levels `outer` (none
// without an outer factor), a block of the analysed classes for each.
Cells WithTerms(const StudyRecord& s, const Cells& picks, const Cells& levels, const QString& step,
                const std::vector<int>& outer, bool old)
{
    Cells next = picks;
    if (!s.classified && s.dataKind < 1) return next;
    const bool classRows = s.classified || s.dataKind >= 3;
    // The rows of one outer level: one for each analysed class, or one.
    const int n = classRows ? s.valueClasses : 1;
    auto rows = [&](bool atOuter) {
        std::vector<std::pair<int, double>> v;
        const std::vector<int> blocks = outer.empty() ? std::vector<int>{1} : outer;
        for (int q = 1; q <= n; ++q)
            for (size_t b = 0; b < blocks.size(); ++b)
                v.emplace_back(int(b) * n + q, TermMean(s, levels, step, blocks[b], q, atOuter));
        return v;
    };
    constexpr int hundredths = 2;
    if (outer.empty()) {
        const int first = classRows ? 2 : 1;
        Append(next, first, {1 - CountTerms(next, first), QStringLiteral("Heikin"), rows(false)}, hundredths);
        return next;
    }
    // Both multipliers are counted before either column is written.
    const int first = classRows ? 3 : 2;
    const Term outerTerm{1 - CountOuterTerms(next, first), QStringLiteral("RHeikin"), rows(true)};
    const Term grandTerm{-CountTerms(next, first), QStringLiteral("Heikin"), rows(false)};
    // Classes of the plain kinds take a tenth with an outer factor, classified data on the
    // old side; measured values and counts count their free column from column 1.
    const bool tenths = s.classified ? old : classRows;
    const int decimals = tenths ? 1 : hundredths;
    const int start = classRows ? 3 : 1;
    Append(next, start, outerTerm, decimals);
    Append(next, start, grandTerm, decimals);
    return next;
}

} // namespace

Cells AddGrandMeanTermsNew(const StudyRecord& study, const Cells& picks, const Cells& levels, const QString& step)
{
    if (study.outerLevels < 1) return picks;
    std::vector<int> outer;
    for (int p = 1; study.outerLevels > 1 && p <= study.outerLevels; ++p) outer.push_back(p);
    return WithTerms(study, picks, levels, step, outer, false);
}

Cells AddGrandMeanTermsOld(const StudyRecord& study, const Cells& picks, const Cells& levels, const QString& step,
                           int outerLevel)
{
    if (study.outerLevels < 1) return picks;
    if (study.outerLevels == 1) return WithTerms(study, picks, levels, step, {}, true);
    if (outerLevel < 1 || outerLevel > study.outerLevels) return picks;
    return WithTerms(study, picks, levels, step, {outerLevel}, true);
}

// ---- Field estimate of the confirmation screen ----

std::optional<double> FieldValueNumber(const QString& typed)
{
    if (typed.isEmpty() || !pf::IsNumberText(typed)) return std::nullopt;
    return Number(typed);
}

Feedback FeedbackEstimate(const evaluationrecord::Values& means, int row, const std::vector<QString>& fieldValues,
                          const FeedbackKind& kind)
{
    Feedback out{{FeedbackOutcome::NotComputed, 0}, std::vector<evaluationrecord::Figure>(fieldValues.size())};
    for (size_t c = 0; c < fieldValues.size(); ++c) {
        const QString& text = fieldValues[c];
        if (!text.isEmpty() && !pf::IsNumberText(text)) {
            out.outcome = {FeedbackOutcome::NotANumber, int(c + 1)};
            return out;
        }
    }
    const int k = kind.dataKind;
    const int nrow = kind.outer ? row : 2;
    // No process mean of that outer level: nothing to estimate from.
    if (nrow == 0) return out;
    auto field = [&](int c) -> std::optional<double> {
        return c >= 1 && size_t(c) <= fieldValues.size() ? FieldValueNumber(fieldValues[size_t(c - 1)])
                                                          : std::nullopt;
    };
    // The estimates of the value columns, written only when every one is computed.
    std::vector<double> E;
    auto fromOmega = [](double e) { return std::isfinite(e) ? mdlOmega::PercentOfOmega(e) : e; };
    if (k >= 3) {
        for (int c = 1; c <= kind.classes; ++c) {
            const std::optional<double> fresh = means.at(nrow, c), actual = field(c), old = means.at(1, c);
            if (!fresh || !actual || !old) return out;
            const double e = analysis::FieldEstimateOf(mdlOmega::PercentToOmega(*actual), mdlOmega::PercentToOmega(*fresh),
                                                       mdlOmega::PercentToOmega(*old));
            E.push_back(fromOmega(e));
        }
    } else {
        if (k < 1 || (k == 1 && kind.percent != 0 && kind.percent != 1)) return out;
        // Without the old levels' process mean there is no gain to carry over (with an outer
        // factor too); the new level's missing mean reads 0 only without one.
        const std::optional<double> old = means.at(1, 1), actual = field(1);
        std::optional<double> fresh = means.at(nrow, 1);
        if (!old) return out;
        if (kind.outer && !fresh) return out;
        if (!actual) return out;
        if (!fresh) fresh = 0.0;
        if (k == 1 && kind.percent == 0) {
            E.push_back(analysis::FieldEstimateOf(*actual, *fresh, *old));
        } else {
            E.push_back(fromOmega(analysis::FieldEstimateOf(mdlOmega::PercentToOmega(*actual),
                                                            mdlOmega::PercentToOmega(*fresh),
                                                            mdlOmega::PercentToOmega(*old))));
        }
    }
    for (size_t c = 0; c < E.size(); ++c)
        if (!gridtext::ShowsToTheHundredths(E[c])) {
            out.outcome = {FeedbackOutcome::Overflow, int(c + 1)};
            return out;
        }
    for (size_t c = 0; c < E.size() && c < out.estimates.size(); ++c)
        out.estimates[c] = {E[c], evaluationrecord::kHundredths};
    out.outcome = {FeedbackOutcome::Written, 0};
    return out;
}

} // namespace mdlKoteiHei
