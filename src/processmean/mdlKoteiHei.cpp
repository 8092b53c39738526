// The grand mean and the outer-level means of the data cube.
#include "processmean/mdlKoteiHei.h"

#include "datasheet/basDateInput.h"
#include "shell/mdlDeclare.h"

namespace mdlKoteiHei {

namespace {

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

} // namespace mdlKoteiHei
