#pragma once
// The half-widths of the evaluation and confirmation screens written again from what they
// stand on: the error terms as the ANOVA table shows them, the effective degrees of freedom
// and the stars of the mark grid, the number of data typed into the sheet; F from Boost.
// Measured data on the plain scale only.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace evaltruth {

struct ErrorTerm {
    double V = 0;
    double f = 0;
    // How far V is known: half a unit of the last place the ANOVA table shows it to (0:
    // the model's own, exact).
    double dV = 0;
};
// The first error and, with the outer factor, the second.
struct Errors {
    ErrorTerm first;
    std::optional<ErrorTerm> second;
};

// F(0.05; 1, f): none for f below 1.
std::optional<double> F(double f);

// A side's marks: the level table's labels (rows 1 ..), the effective df of each row and
// the side's star column, aligned.
struct Marks {
    QStringList labels;
    QStringList df;
    QStringList stars;
};
// The df of the starred rows of the outer factor R (labels from "R") or of the others.
double StarredDf(const Marks& m, bool outerRows);

// The 95 % half-width of a process mean: F1 Ve1 / ne, plus F2 Ve2 / neR while an R row is
// starred, ne = N / (the starred factor df + 1), neR = N / the starred R df.
std::optional<double> ProcessMeanHalfWidth(const Errors& e, const Marks& m, double N);
// The half-width of the confirmation of Nc runs: each error's 1 / ne plus its share of
// 1 / Nc by the starred df it carries (all of it with the first error while no R row is
// starred).
std::optional<double> ConfirmationHalfWidth(const Errors& e, const Marks& m, double N, double Nc);

// A classified study of counts in several classes: all its data N (16 runs, the samples of
// a run, the outer levels, the classes estimated), the classes estimated e and the samples of
// a run nS. A class's process mean m has its own half-width: ne1 = N / (the starred factor
// df + e), ne2 = N / the starred R df, the second error only while an R row is starred.
struct Classes {
    double N = 0;
    double e = 1;
    double samples = 1;
};
// sqrt(m (F1 Ve1 / ne1 + F2 Ve2 / ne2)).
std::optional<double> ClassMeanHalfWidth(const Errors& e, const Marks& m, const Classes& c, double mean);
// The same for Nc confirmation runs, whose share 1 / Nc is split between the errors as
// w = 1 / (2 nS) and 1 - w: sqrt(m ((w / Nc + 1 / ne1) F1 Ve1 + ((1 - w) / Nc + 1 / ne2) F2 Ve2)),
// all of 1 / Nc with the first error while no R row is starred.
std::optional<double> ClassConfirmationHalfWidth(const Errors& e, const Marks& m, const Classes& c, double mean, double Nc);

// Errors with every variance moved by `sign` (+1 or -1) times how far it is known.
Errors Moved(const Errors& e, int sign);
// How far a half-width `of` the errors can lie from its value at the errors as given, their
// variances known only as far as each one's dV: the larger move of the two ends.
double Slack(const Errors& e, const std::function<std::optional<double>(const Errors&)>& of);

// A shown half-width ("0.80", "±0.80") against the truth: the text is the truth rounded as
// the screen rounds it (to the places shown, halves away from zero), exactly. Where the
// truth is known only within `slack` (inputs the model takes rounded, stated by the caller)
// and a rounding tie lies within it, either rounding is taken: that value alone may differ
// by one in the last digit.
bool SameHalfWidth(const QString& shown, double truth, double slack = 0);

// One datum of a two-level study: each factor's level (1 or 2) by its letter, the value.
struct Datum {
    std::map<QChar, int> level;
    double y = 0;
};
// The process mean of picks ("A1B2", "C1") as a least-squares fit gives it: the model of a
// mean, each factor the picks name and each picked interaction, fitted to the data, at the
// picked levels. None when the picks name a level or factor the data lack.
std::optional<double> LeastSquaresMean(const std::vector<Datum>& data, const QStringList& picks);

} // namespace evaltruth
