/*
 * Works out one effect for each column of a two-level array and returns them as a half-normal
 * plot, or a text saying why there is none; the array and factors are checked before the
 * responses.
 */
#include <cmath>

#include "arrays/StudyAnalysis.h"
#include "snratio/SnTables.h"

namespace arrays {

halfnormal::PlotOrRefusal HalfNormalOf(const Study& s, const Responses& r)
{
    const OrthogonalArray& array = ArrayOf(s.array);
    // The sums and counts below hold two levels, so every column must have exactly two before a
    // level serves as an index.
    for (int c = 1; c <= array.columns; ++c)
        if (array.levelsOf(c) != 2) return {std::nullopt, halfnormal::NotTwoLevelText()};
    for (const Factor& f : s.factors)
        if (f.levels != 2) return {std::nullopt, halfnormal::NotTwoLevelText()};
    if (!r.ok()) return {std::nullopt, r.refusal};
    std::vector<halfnormal::Point> points;
    for (int c = 1; c <= array.columns; ++c) {
        double sum[2] = {0, 0};
        int n[2] = {0, 0};
        for (const RunResponse& run : r.runs) {
            const int l = array.level(run.run, c);
            sum[l - 1] += run.response;
            ++n[l - 1];
        }
        const QString owner = ColumnOwner(s, c);
        // The mean at level 2 less the mean at level 1, sign kept: means of 10 and 12 give 2.
        const double effect = sum[1] / n[1] - sum[0] / n[0];
        if (!std::isfinite(effect)) {
            // Responses whose sums go beyond a double: the run of the largest named, as the
            // analysis of variance names it.
            const RunResponse* far = &r.runs.front();
            for (const RunResponse& run : r.runs)
                if (!(std::abs(run.response) <= std::abs(far->response))) far = &run;
            return {std::nullopt, TooLargeText(far->run)};
        }
        // A column without an owner is still a point, under the name "e".
        points.push_back({owner.isEmpty() ? QStringLiteral("e") : owner, effect, 0, false});
    }
    return {halfnormal::PlotOfEffects(std::move(points)), {}};
}

QString HalfNormalResponseName(Response r)
{
    // Percentages share the mean's axis name; whatever is not named here takes that of η.
    if (r == Response::Mean || r == Response::Percent) return snratio::ResponseAxisName(snratio::Response::Mean);
    if (r == Response::Sensitivity) return snratio::ResponseAxisName(snratio::Response::Sensitivity);
    return snratio::ResponseAxisName(snratio::Response::Eta);
}

} // namespace arrays
