// The means of the data, the grand-mean terms of the picks grids and the process means.
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlKoteiHei.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/labelrules.h"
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

// The classes the estimates analyse: 1..k - D.
int AnalysedClasses() { return mdlDeclare::DataKind - basDateInput::DroppedClassCount; }

// A mean as the value cells of the grand-mean terms hold it: rounded through the mask and
// written as a plain number (45.60 as 45.6).
QString Rounded(double v, const QString& mask) { return pf::CStr(Number(pf::Format(v, mask))); }

// One term column: the label multiplier*name, and value texts by row.
void WriteTerm(pf::FlexGridModel& picks, int col, int multiplier, const QString& name)
{
    gridtext::SetCell(picks, 0, col, QString::number(multiplier) + QLatin1Char('*') + name);
}
void WriteValue(pf::FlexGridModel& picks, int row, int col, int multiplier, const QString& mean)
{
    gridtext::SetCell(picks, row, col, QString::number(multiplier) + QLatin1Char('*') + mean);
}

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

double EstimateMean(const pf::FlexGridModel& levels, const QString& stepCaption, int p, int q, int r)
{
    if (stepCaption == QLatin1String("Total")) return LevelMean(p, q, r);
    const double v = basGandS2::LevelMeanFromFactorTable(levels, stepCaption, p, q, r);
    // The level table gives the mean of percentage data as a fraction; the estimates take
    // it in percent, as the data's own grand mean is.
    if (r == 0 && mdlDeclare::DataKind == 1 && mdlDeclare::IsPercentData == 1) return v * 100;
    return v;
}

// ---- Grand-mean terms ----

namespace {

// The next free term column, or -1 when the grid has none.
int FreeColumn(const pf::FlexGridModel& picks, int start)
{
    const int c = mdlF7GtoGsGr::CountFilledHeaderCells(start, picks);
    return c < picks.Cols() ? c : -1;
}

// The "RHeikin" and "Heikin" columns of a grid with an outer factor, over the outer levels
// `levelsFrom`..`levelsTo` written one after the other from row 1.
void AddOuterTerms(pf::FlexGridModel& picks, const pf::FlexGridModel& levels, const QString& caption, int levelsFrom,
                   int levelsTo)
{
    const int k = mdlDeclare::DataKind;
    if (k < 1) return;
    const bool classes = k >= 3;
    const int first = classes ? 3 : 2;
    const int e = 1 - CountOuterTerms(picks, first, 1);
    const int h = -CountTerms(picks, first, 1);
    const QString mask = classes ? QStringLiteral("###0.0") : QStringLiteral("###0.00");
    const double scale = k >= 2 ? 100 : 1;
    const int classCount = classes ? AnalysedClasses() : 1;
    auto write = [&](int multiplier, const QString& name, int r) {
        if (multiplier == 0) return;
        const int c = FreeColumn(picks, classes ? 3 : 1);
        if (c < 0) return;
        WriteTerm(picks, c, multiplier, name);
        for (int j = 1; j <= classCount; ++j)
            for (int i = levelsFrom; i <= levelsTo; ++i) {
                const int row = (i - levelsFrom) * classCount + j;
                WriteValue(picks, row, c, multiplier, Rounded(scale * EstimateMean(levels, caption, i, j, r), mask));
            }
    };
    write(e, QStringLiteral("RHeikin"), 1);
    write(h, QStringLiteral("Heikin"), 0);
}

} // namespace

void AddGrandMeanTerm(pf::FlexGridModel& picks, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    const int k = mdlDeclare::DataKind;
    if (k < 1) return;
    const int first = k >= 3 ? 2 : 1;
    const int d = 1 - CountTerms(picks, first, 1);
    if (d == 0) return;
    const int c = FreeColumn(picks, first);
    if (c < 0) return;
    WriteTerm(picks, c, d, QStringLiteral("Heikin"));
    const QString mask = QStringLiteral("###0.00");
    if (k <= 2) {
        const double g = EstimateMean(levels, stepCaption, 1, 1, 0) * (k == 2 ? 100 : 1);
        WriteValue(picks, 1, c, d, Rounded(g, mask));
        return;
    }
    for (int j = 1; j <= AnalysedClasses(); ++j)
        WriteValue(picks, j, c, d, Rounded(100 * EstimateMean(levels, stepCaption, 1, j, 0), mask));
}

void AddGrandMeanTermsNewR(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    AddOuterTerms(picksNew, levels, stepCaption, 1, mdlDeclare::OuterFactorDf + 1);
}

void AddGrandMeanTermsOldR(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel)
{
    const int s = outerLevel;
    if (s < 1 || s > mdlDeclare::OuterFactorDf + 1) return;
    AddOuterTerms(picksOld, levels, stepCaption, s, s);
}

void AddGrandMeanTermsNew(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    if (mdlDeclare::OuterFactorDf == 0) AddGrandMeanTerm(picksNew, levels, stepCaption);
    else if (mdlDeclare::OuterFactorDf > 0) AddGrandMeanTermsNewR(picksNew, levels, stepCaption);
}

void AddGrandMeanTermsOld(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel)
{
    if (mdlDeclare::OuterFactorDf == 0) AddGrandMeanTerm(picksOld, levels, stepCaption);
    else if (mdlDeclare::OuterFactorDf > 0) AddGrandMeanTermsOldR(picksOld, levels, stepCaption, outerLevel);
}

// ---- Field estimate of the confirmation screen ----

int FirstFieldValueNotANumber(const pf::FlexGridModel& honto)
{
    for (int c = 1; c < honto.Cols(); ++c) {
        const QString text = Cell(honto, 1, c);
        if (!text.isEmpty() && !pf::IsNumberText(text)) return c;
    }
    return 0;
}

void ClearFeedbackEstimates(pf::FlexGridModel& suitei)
{
    for (int c = 1; c < suitei.Cols(); ++c) gridtext::SetCell(suitei, 1, c, QString());
}

FeedbackOutcome FeedbackEstimate(const pf::FlexGridModel& grid8, int row, const pf::FlexGridModel& honto,
                                   pf::FlexGridModel& suitei)
{
    ClearFeedbackEstimates(suitei);
    if (const int bad = FirstFieldValueNotANumber(honto)) return {FeedbackOutcome::NotANumber, bad};
    const FeedbackOutcome notComputed{FeedbackOutcome::NotComputed, 0};
    const int k = mdlDeclare::DataKind;
    const int percent = mdlDeclare::IsPercentData;
    int nrow = 2;
    if (mdlDeclare::OuterFactorDf > 0) {
        nrow = row;
        // No process mean of that outer level: nothing to estimate from.
        if (nrow == 0) return notComputed;
    }
    auto empty = [](const pf::FlexGridModel& g, int r, int c) { return Cell(g, r, c).isEmpty(); };
    // The estimates of the value columns, written only when every one is a number.
    std::vector<double> E;
    QString mask = QStringLiteral("##0.00");
    if (k >= 3) {
        const int n = AnalysedClasses();
        for (int c = 1; c <= n; ++c) {
            if (empty(grid8, nrow, c) || empty(honto, 1, c) || empty(grid8, 1, c)) return notComputed;
            const double omegaOld = mdlOmega::PercentToOmega(Cell(grid8, 1, c));
            const double omegaNew = mdlOmega::PercentToOmega(Cell(grid8, nrow, c));
            const double e = mdlOmega::PercentToOmega(Cell(honto, 1, c)) - (omegaOld - omegaNew);
            E.push_back(std::isfinite(e) ? Number(mdlOmega::OmegaToPercent(e)) : e);
        }
    } else {
        if (k < 1 || (k == 1 && percent != 0 && percent != 1)) return notComputed;
        // Without the old levels' process mean there is no gain to carry over (with an outer
        // factor too); the new level's empty mean reads 0 only without one.
        if (empty(grid8, 1, 1)) return notComputed;
        if (mdlDeclare::OuterFactorDf > 0 && empty(grid8, nrow, 1)) return notComputed;
        if (empty(honto, 1, 1)) return notComputed;
        if (k == 1 && percent == 0) {
            E.push_back(Number(Cell(honto, 1, 1)) - (Number(Cell(grid8, 1, 1)) - Number(Cell(grid8, nrow, 1))));
            mask = QStringLiteral("####0.00");
        } else {
            const double e = mdlOmega::PercentToOmega(Cell(honto, 1, 1)) -
                             (mdlOmega::PercentToOmega(Cell(grid8, 1, 1)) -
                              mdlOmega::PercentToOmega(Cell(grid8, nrow, 1)));
            E.push_back(std::isfinite(e) ? Number(mdlOmega::OmegaToPercent(e)) : e);
        }
    }
    for (size_t c = 0; c < E.size(); ++c)
        if (!gridtext::ShowsToTheHundredths(E[c])) return {FeedbackOutcome::Overflow, int(c + 1)};
    for (size_t c = 0; c < E.size(); ++c) gridtext::SetCell(suitei, 1, int(c + 1), pf::Format(E[c], mask));
    return {FeedbackOutcome::Written, 0};
}

} // namespace mdlKoteiHei
