#include "processmean/EvaluationRecord.h"

#include <algorithm>
#include <cmath>

#include "anova/mdlHykFnction.h"
#include "platform/app.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlOmega.h"

namespace evaluationrecord {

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

bool HoldsMean(const Cells& means)
{
    for (int r = 1; r < means.rows; ++r)
        if (!means.at(r, 0).isEmpty()) return true;
    return false;
}

bool OldPicksHidden(const EvaluationRecord& r)
{
    return !r.oldGridsShown || (r.inWork == 0 && !HoldsEstimate(r.oldSide.means));
}

bool SideOpen(const EvaluationRecord& r, bool old) { return old ? !OldPicksHidden(r) : r.step != kStartStep; }

bool SelectionFinished(const EvaluationRecord& r, bool old)
{
    const Side& side = old ? r.oldSide : r.newSide;
    return !Labels(side.picks).isEmpty() && (side.finished || !SideOpen(r, old));
}

bool MeansStand(const EvaluationRecord& r)
{
    const bool oldInWork = r.inWork == 1;
    if (r.step != kTotalStep) return HoldsMean(oldInWork ? r.oldSide.means : r.newSide.means);
    // A click on the new levels' process mean takes them into work and folds the old picks
    // grid, but the old levels stay compared while they hold picks.
    const bool compared =
        r.compared && (oldInWork || !OldPicksHidden(r) || !Labels(r.oldSide.picks).isEmpty());
    return HoldsMean(r.newSide.means) && (!compared || HoldsMean(r.oldSide.means));
}

LitButtons Lit(const EvaluationRecord& r)
{
    LitButtons lit;
    lit.finishNew = SideOpen(r, false) && !r.newSide.finished;
    lit.finishOld = SideOpen(r, true) && !r.oldSide.finished;
    const bool old = r.inWork == 1;
    lit.mean = SideOpen(r, old) && SelectionFinished(r, old) && !HoldsEstimate((old ? r.oldSide : r.newSide).means);
    lit.next = r.step != kStartStep && !r.nextHeld && MeansStand(r);
    lit.start = r.step != kTotalStep;
    lit.compare = r.compareOpen && r.step == kTotalStep && r.inWork == 0;
    lit.chooseOuter = r.outerFactor && r.compared && !r.oldSide.finished;
    return lit;
}

double StarredDf(const StudyRecord& study, const QStringList& stars, bool outerRows)
{
    double sum = 0;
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
    const double sum = StarredDf(study, stars, false) + study.classTerm;
    if (study.dataCount <= 0 || sum <= 0) return 0;
    return double(study.dataCount) / sum;
}

std::optional<double> EffectiveReplicationR(const StudyRecord& study, const QStringList& stars)
{
    if (study.outerLevels <= 1) return std::nullopt;
    const double sum = StarredDf(study, stars, true);
    if (sum == 0) return -1.0;
    if (study.dataCount <= 0) return 0.0;
    return double(study.dataCount) / sum;
}

namespace {

// The last column a selection's terms may take.
constexpr int kLastPickColumn = 50;

using gridtext::Number;

// The number after a multiplier's "*" ("2*45.6" gives 45.6).
double AfterStar(const QString& cell) { return Number(cell.mid(cell.indexOf(QLatin1Char('*')) + 1, 15)); }

bool OnOmegaScale(const StudyRecord& s) { return s.dataKind >= 2 || s.percent; }

std::optional<double> F(double df) { return mdlHykFnction::FCritical(df); }

std::optional<double> Root(double s)
{
    if (std::isnan(s) || s < 0) return std::nullopt;
    return std::sqrt(s);
}

// p (1 - p) at p = m / 2, times m: the term of an estimate of 0 % or 100 %.
double ExtremeTerm(double m) { return m * (m / 2) * (1 - m / 2); }

// The replications of an estimate: ne, and neR while a row of the outer factor is starred.
struct Replications {
    double ne = 0;
    std::optional<double> neR;
};

Replications ReplicationsOf(const StudyRecord& study, const QStringList& stars)
{
    Replications r{EffectiveReplication(study, stars), std::nullopt};
    const std::optional<double> neR = EffectiveReplicationR(study, stars);
    if (neR && *neR != -1) r.neR = neR;
    return r;
}

// The sum of F x Ve / ne over the error terms that enter; no value when one has no F or no
// replication.
std::optional<double> VarianceSum(const StudyRecord& study, const Replications& r)
{
    const auto F1 = F(study.error1.df);
    if (!F1 || !(r.ne > 0)) return std::nullopt;
    double V = *F1 * study.error1.variance / r.ne;
    if (r.neR && study.error2) {
        const auto F2 = F(study.error2->df);
        if (!F2 || !(*r.neR > 0)) return std::nullopt;
        V += *F2 * study.error2->variance / *r.neR;
    }
    return V;
}

std::optional<double> ExtremeHalfWidth(const StudyRecord& study, const Replications& r)
{
    const auto F1 = F(study.error1.df);
    if (!F1 || !(r.ne > 0)) return std::nullopt;
    const double Ve1 = study.error1.variance;
    if (!r.neR || !study.error2) return Root(*F1 * Ve1 * ExtremeTerm(1 / r.ne));
    const auto F2 = F(study.error2->df);
    if (!F2 || !(*r.neR > 0)) return std::nullopt;
    const double Ve2 = study.error2->variance;
    // Errors pooled into one: one term over both replications.
    if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTerm(1 / r.ne + 1 / *r.neR));
    return Root(*F1 * Ve1 * ExtremeTerm(1 / r.ne) + *F2 * Ve2 * ExtremeTerm(1 / *r.neR));
}

std::optional<double> Scaled(const std::optional<double>& h, double scale)
{
    if (!h || !std::isfinite(scale * *h)) return std::nullopt;
    return scale * *h;
}

} // namespace

std::optional<double> ProcessMean(const StudyRecord& study, const Cells& picks, int row)
{
    if (study.classified) return std::nullopt;
    const int first = (study.outerLevels > 1 ? 2 : 1) + (study.dataKind >= 3 ? 1 : 0);
    const int last = std::min(picks.cols - 1, kLastPickColumn);
    const bool omega = OnOmegaScale(study);
    double sum = 0;
    for (int c = first; c <= last; ++c) {
        const QString label = picks.at(0, c);
        if (label.isEmpty()) continue;
        const QString cell = picks.at(row, c);
        const double m = Number(label);
        if (!omega) {
            sum += m == 0 ? Number(cell) : m * AfterStar(cell);
        } else if (m == 0) {
            // A negated term's cell holds the negated mean: it takes away the mean's omega.
            const double s = label.startsWith(QLatin1Char('-')) ? -1 : 1;
            sum += s * mdlOmega::PercentToOmega(s * Number(cell));
        } else {
            sum += m * mdlOmega::PercentToOmega(AfterStar(cell));
        }
    }
    const double x = omega ? Number(mdlOmega::OmegaToPercent(sum)) : sum;
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<double> HalfWidth(const StudyRecord& study, const QStringList& stars, double estimate)
{
    if (study.splitPlot || study.classified || study.dataKind < 1) return std::nullopt;
    const Replications r = ReplicationsOf(study, stars);
    const std::optional<double> V = VarianceSum(study, r);
    const double p = estimate / 100;
    if (study.dataKind == 1 && !study.percent) return V ? Root(*V) : std::nullopt;
    if (study.dataKind <= 2) {
        // Percentages and counts: the binomial weight of the grand mean P (a fraction).
        const double P = study.dataKind == 1 ? study.grandMean / 100 : study.grandMean;
        if (!V || !(P > 0 && P < 1)) return std::nullopt;
        const double w = 1 / ((1 - P) * P);
        return Scaled(Root(*V * (1 - p) * p * w), study.dataKind == 2 ? 100 : 1);
    }
    if (p == 0 || p == 1) return Scaled(ExtremeHalfWidth(study, r), 100);
    return V ? Scaled(Root(*V * (1 - p) * p), 100) : std::nullopt;
}

QString Shown(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value)) return QString();
    return pf::Format(*value, QStringLiteral("###0.00"));
}

Cells ConfirmationMeans(const EvaluationRecord& r, const ConfirmationShape& shape)
{
    const int n = std::max(1, shape.valueColumns);
    const int L = std::max(1, shape.outerLevels);
    Cells shown(L + 2, n + 1, 1);
    for (int c = 1; c <= n; ++c) {
        if (shape.oldViewed) shown.set(1, c, r.oldSide.means.at(c, 0));
        for (int level = 1; level <= L; ++level) shown.set(level + 1, c, r.newSide.means.at((level - 1) * n + c, 0));
    }
    return shown;
}

int LimitMeansRow(const ConfirmationShape& shape, const QString& limitLabel)
{
    if (shape.outerLevels <= 1) return 2;
    for (int level = 1; level <= shape.outerLevels; ++level)
        if (limitLabel == QStringLiteral("R") + QString::number(level)) return level + 1;
    return 0;
}

namespace {

// The share of the confirmation runs that goes with an error: its starred df over all of
// them; with none starred the whole share goes to the first error.
double Share(double part, double whole, bool first) { return whole != 0 ? part / whole : (first ? 1.0 : 0.0); }

// (m + a) p (1 - p) at p = m / 2: the term of an estimate of 0 % or 100 % whose confirmation
// runs add a to the replication's inverse m.
double ExtremeTermPlus(double m, double a) { return (m + a) * (m / 2) * (1 - m / 2); }

// T: the variance sum of a confirmation of N runs; no value when a term that enters has no
// F or no replication.
std::optional<double> ConfirmationVarianceSum(const StudyRecord& study, const QStringList& stars, double N)
{
    if (!study.runSize) return std::nullopt;
    const double rN = *study.runSize / N;
    const double S1 = StarredDf(study, stars, false);
    const double S2 = study.outerLevels > 1 ? StarredDf(study, stars, true) : 0;
    const double ne = EffectiveReplication(study, stars);
    const double neR = EffectiveReplicationR(study, stars).value_or(0);
    const auto F1 = F(study.error1.df);
    if (!F1 || !(ne > 0)) return std::nullopt;
    const double Ve1 = study.error1.variance;
    if (neR == -1 || study.outerLevels <= 1) return (1 / ne + rN) * *F1 * Ve1;
    if (!study.error2) return std::nullopt;
    const auto F2 = F(study.error2->df);
    if (!F2 || !(neR > 0)) return std::nullopt;
    const double S = S1 + S2;
    return (1 / ne + Share(S1, S, true) * rN) * *F1 * Ve1 +
           (1 / neR + Share(S2, S, false) * rN) * *F2 * study.error2->variance;
}

// The half-width of the confirmation of a class estimate of 0 % or 100 % (a fraction).
std::optional<double> ConfirmationExtremeHalfWidth(const StudyRecord& study, const QStringList& stars, double N)
{
    const Replications r = ReplicationsOf(study, stars);
    const auto F1 = F(study.error1.df);
    if (!F1 || !(r.ne > 0)) return std::nullopt;
    const double Ve1 = study.error1.variance;
    const double q = 1 / (2 * r.ne);
    if (!r.neR || study.outerLevels <= 1) return Root((1 / N + 1 / r.ne) * *F1 * Ve1 * q * (1 - q));
    if (!study.error2) return std::nullopt;
    const auto F2 = F(study.error2->df);
    if (!F2 || !(*r.neR > 0)) return std::nullopt;
    const double Ve2 = study.error2->variance;
    // Errors pooled into one: one term over both replications.
    if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTermPlus(1 / r.ne + 1 / *r.neR, 1 / N));
    const double sDf = StarredDf(study, stars, false) + study.classTerm;
    const double sR = StarredDf(study, stars, true);
    const double SA = sDf + sR;
    if (SA == 0) return std::nullopt;
    const double qR = 1 / (2 * *r.neR);
    return Root(Ve1 * *F1 * (1 / r.ne + sDf / (N * SA)) * q * (1 - q) +
                Ve2 * *F2 * (1 / *r.neR + sR / (N * SA)) * qR * (1 - qR));
}

} // namespace

std::optional<double> ConfirmationHalfWidth(const StudyRecord& study, const QStringList& stars, double estimate,
                                            long long runs)
{
    if (study.splitPlot || study.classified || study.dataKind < 1 || runs < 1) return std::nullopt;
    const double N = double(runs);
    const std::optional<double> T = ConfirmationVarianceSum(study, stars, N);
    if (!T) return std::nullopt;
    const double p = estimate / 100;
    if (study.dataKind >= 3) {
        if (p == 0 || p == 1) return Scaled(ConfirmationExtremeHalfWidth(study, stars, N), 100);
        return Scaled(Root((1 - p) * p * *T), 100);
    }
    if (study.dataKind == 1 && !study.percent) return Root(*T);
    // Percentages and counts: the binomial weight of the data's grand mean (a fraction).
    const double P = study.dataKind == 1 ? study.dataMean / 100 : study.dataMean;
    if (!(P > 0 && P < 1)) return std::nullopt;
    const double w = 1 / ((1 - P) * P);
    return Scaled(Root(p * (1 - p) * w * *T), study.dataKind == 2 ? 100 : 1);
}

} // namespace evaluationrecord
