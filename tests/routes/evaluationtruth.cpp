#include "routes/evaluationtruth.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>

namespace evaltruth {

std::optional<double> F(double f)
{
    if (!(f >= 1)) return std::nullopt;
    return boost::math::quantile(boost::math::complement(boost::math::fisher_f_distribution<double>(1, f), 0.05));
}

double StarredDf(const Marks& m, bool outerRows)
{
    double sum = 0;
    for (int i = 0; i < m.stars.size() && i < m.labels.size() && i < m.df.size(); ++i)
        if (m.stars[i] == "*" && m.labels[i].startsWith('R') == outerRows) sum += m.df[i].toDouble();
    return sum;
}

std::optional<double> ProcessMeanHalfWidth(const Errors& e, const Marks& m, double N)
{
    const auto F1 = F(e.first.f);
    if (!F1 || N <= 0) return std::nullopt;
    const double ne = N / (StarredDf(m, false) + 1);
    double V = *F1 * e.first.V / ne;
    const double sR = StarredDf(m, true);
    if (e.second && sR != 0) {
        const auto F2 = F(e.second->f);
        if (!F2) return std::nullopt;
        V += *F2 * e.second->V / (N / sR);
    }
    return std::sqrt(V);
}

std::optional<double> ConfirmationHalfWidth(const Errors& e, const Marks& m, double N, double Nc)
{
    const auto F1 = F(e.first.f);
    if (!F1 || N <= 0 || Nc <= 0) return std::nullopt;
    const double s1 = StarredDf(m, false), sR = StarredDf(m, true);
    const double ne = N / (s1 + 1);
    if (!e.second || sR == 0) return std::sqrt((1 / ne + 1 / Nc) * *F1 * e.first.V);
    const auto F2 = F(e.second->f);
    if (!F2) return std::nullopt;
    const double S = s1 + sR;
    const double share1 = S != 0 ? s1 / S : 1, share2 = S != 0 ? sR / S : 0;
    return std::sqrt((1 / ne + share1 / Nc) * *F1 * e.first.V + (sR / N + share2 / Nc) * *F2 * e.second->V);
}

bool SameHalfWidth(const QString& shown, double truth)
{
    QString t = shown;
    if (t.startsWith(QStringLiteral("±"))) t = t.mid(1);
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok && std::fabs(v - truth) <= 0.011;
}

} // namespace evaltruth
