#include "routes/evaluationtruth.h"

#include "routes/evaluationmodel.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <QRegularExpression>
#include <algorithm>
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

namespace {

// The terms of a class's half-width: F1 Ve1 and 1 / ne1, and F2 Ve2 and 1 / ne2 while an R
// row is starred (none when an F is not defined).
struct ClassTerms {
    double first = 0, perRun1 = 0;
    std::optional<std::pair<double, double>> second;
};

std::optional<ClassTerms> ClassTermsOf(const Errors& e, const Marks& m, const Classes& c)
{
    const auto F1 = F(e.first.f);
    const double s1 = StarredDf(m, false) + c.e, sR = StarredDf(m, true);
    if (!F1 || c.N <= 0 || s1 <= 0) return std::nullopt;
    ClassTerms t;
    t.first = *F1 * e.first.V;
    t.perRun1 = s1 / c.N;
    if (e.second && sR != 0) {
        const auto F2 = F(e.second->f);
        if (!F2) return std::nullopt;
        t.second = std::make_pair(*F2 * e.second->V, sR / c.N);
    }
    return t;
}

} // namespace

std::optional<double> ClassMeanHalfWidth(const Errors& e, const Marks& m, const Classes& c, double mean)
{
    const auto t = ClassTermsOf(e, m, c);
    if (!t || mean < 0) return std::nullopt;
    double V = t->first * t->perRun1;
    if (t->second) V += t->second->first * t->second->second;
    return std::sqrt(mean * V);
}

std::optional<double> ClassConfirmationHalfWidth(const Errors& e, const Marks& m, const Classes& c, double mean, double Nc)
{
    const auto t = ClassTermsOf(e, m, c);
    if (!t || mean < 0 || Nc <= 0) return std::nullopt;
    if (!t->second) return std::sqrt((1 / Nc + t->perRun1) * t->first * mean);
    const double w = 1 / (2 * c.samples);
    return std::sqrt(((w / Nc + t->perRun1) * t->first + ((1 - w) / Nc + t->second->second) * t->second->first) * mean);
}

Errors Moved(const Errors& e, int sign)
{
    Errors m = e;
    m.first.V += sign * m.first.dV;
    if (m.second) m.second->V += sign * m.second->dV;
    return m;
}

double Slack(const Errors& e, const std::function<std::optional<double>(const Errors&)>& of)
{
    const std::optional<double> at = of(e), up = of(Moved(e, 1)), down = of(Moved(e, -1));
    double slack = 0;
    if (at && up) slack = std::max(slack, std::fabs(*up - *at));
    if (at && down) slack = std::max(slack, std::fabs(*down - *at));
    return slack;
}

bool SameHalfWidth(const QString& shown, double truth, double slack)
{
    QString t = shown.trimmed();
    if (t.startsWith(QStringLiteral("±"))) t = t.mid(1);
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(truth)) return false;
    const int places = t.contains('.') ? int(t.size() - t.indexOf('.') - 1) : 0;
    // The truth's own floating error, and what its inputs leave open.
    const double open = slack + 1e-9 * std::max(1.0, std::fabs(truth));
    return v >= routemodel::Shown(truth - open, places) && v <= routemodel::Shown(truth + open, places);
}

std::optional<double> LeastSquaresMean(const std::vector<Datum>& data, const QStringList& picks)
{
    // The model's columns: each a set of factors whose effect-coded levels (+1 at level 1,
    // -1 at level 2) multiply; the empty set is the mean.
    std::vector<QString> terms{QString()};
    std::map<QChar, int> at;
    const auto add = [&](const QString& t) {
        if (std::find(terms.begin(), terms.end(), t) == terms.end()) terms.push_back(t);
    };
    static const QRegularExpression level(QStringLiteral("([A-Z])([12])"));
    for (const QString& p : picks) {
        QString factors;
        for (auto it = level.globalMatch(p); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QChar f = m.captured(1)[0];
            if (at.count(f) && at[f] != m.captured(2).toInt()) return std::nullopt;
            at[f] = m.captured(2).toInt();
            factors += f;
            add(QString(f));
        }
        if (factors.size() != p.size() / 2) return std::nullopt;
        if (factors.size() == 2) add(factors);
    }
    const size_t k = terms.size();
    const auto row = [&](const std::map<QChar, int>& levels, std::vector<double>& x) {
        x.assign(k, 1);
        for (size_t j = 0; j < k; ++j)
            for (QChar f : terms[j]) {
                const auto it = levels.find(f);
                if (it == levels.end()) return false;
                x[j] *= it->second == 1 ? 1 : -1;
            }
        return true;
    };
    // The normal equations X'X b = X'y, solved by elimination with pivoting.
    std::vector<std::vector<double>> A(k, std::vector<double>(k + 1, 0));
    std::vector<double> x;
    for (const Datum& d : data) {
        if (!row(d.level, x)) return std::nullopt;
        for (size_t i = 0; i < k; ++i) {
            for (size_t j = 0; j < k; ++j) A[i][j] += x[i] * x[j];
            A[i][k] += x[i] * d.y;
        }
    }
    for (size_t c = 0; c < k; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < k; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        if (std::fabs(A[p][c]) < 1e-9) return std::nullopt;
        std::swap(A[c], A[p]);
        for (size_t r = 0; r < k; ++r) {
            if (r == c) continue;
            const double q = A[r][c] / A[c][c];
            for (size_t j = c; j <= k; ++j) A[r][j] -= q * A[c][j];
        }
    }
    if (!row(at, x)) return std::nullopt;
    double mean = 0;
    for (size_t j = 0; j < k; ++j) mean += x[j] * A[j][k] / A[j][j];
    return mean;
}

} // namespace evaltruth
