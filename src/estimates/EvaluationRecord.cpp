/*
 * Reads stored evaluation grids and works out the effective number of replications. Labels takes
 * the non-empty heads of row 0, and PlainPicks keeps those IsTerm rejects. StarredDf adds the
 * degrees of freedom of the starred levels, for labels beginning with R or for the others, and the
 * two replication functions divide the data count by such a sum.
 */
#include "estimates/EvaluationRecord.h"

#include <algorithm>

#include "platform/runtime.h"

namespace evaluationrecord {

QString Cells::at(int r, int c) const
{
    if (r < 0 || c < 0 || r >= rows || c >= cols) return QString();
    return text[size_t(r) * size_t(cols) + size_t(c)];
}

void Cells::set(int r, int c, const QString& value)
{
    if (r < 0 || c < 0 || r >= rows || c >= cols) return;
    text[size_t(r) * size_t(cols) + size_t(c)] = value;
}

bool IsTerm(const QString& label) { return label.startsWith(QLatin1Char('-')) || (!label.isEmpty() && label[0].isDigit()); }

QStringList Labels(const Cells& picks)
{
    QStringList labels;
    for (int c = std::max(0, picks.fixedCols); c < picks.cols; ++c)
        if (!picks.at(0, c).isEmpty()) labels << picks.at(0, c);
    return labels;
}

QStringList PlainPicks(const Cells& picks)
{
    QStringList plain;
    for (const QString& label : Labels(picks))
        if (!IsTerm(label)) plain << label;
    return plain;
}

bool HoldsEstimate(const Cells& means)
{
    for (int r = 1; r < means.rows; ++r)
        for (int c = 0; c < means.cols; ++c)
            if (!means.at(r, c).isEmpty()) return true;
    return false;
}

double StarredDf(const StudyRecord& study, const QStringList& stars, bool outerRows)
{
    double sum = 0;
    // The shorter list sets the bound, so a star without a level or a level without a star adds
    // nothing.
    const int rows = std::min(int(stars.size()), int(study.levels.size()));
    for (int i = 0; i < rows; ++i) {
        if (stars[i] != QLatin1String("*")) continue;
        if (study.levels[size_t(i)].label.startsWith(QLatin1Char('R')) != outerRows) continue;
        sum += pf::Val(study.levels[size_t(i)].df);
    }
    return sum;
}

double EffectiveReplication(const StudyRecord& study, const QStringList& stars)
{
    // With 16 data, starred degrees of freedom adding to 2 and a classTerm of 1, the result is 16
    // / 3 = 5.33.
    const double sum = StarredDf(study, stars, false) + study.classTerm;
    if (study.dataCount <= 0 || sum <= 0) return 0;
    return double(study.dataCount) / sum;
}

std::optional<double> EffectiveReplicationR(const StudyRecord& study, const QStringList& stars)
{
    if (study.outerLevels <= 1) return std::nullopt;
    const double sum = StarredDf(study, stars, true);
    // -1 tells a zero sum of the starred R levels from 0 for no data.
    if (sum == 0) return -1.0;
    if (study.dataCount <= 0) return 0.0;
    return double(study.dataCount) / sum;
}

} // namespace evaluationrecord
