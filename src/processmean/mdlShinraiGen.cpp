// Effective replication and confidence limits of the process mean.
#include "processmean/mdlShinraiGen.h"

#include <cmath>
#include <functional>
#include <vector>

#include "anova/AnovaBuild.h"
#include "anova/basMltiR16.h"
#include "anova/mdlHykFnction.h"
#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "assignment/basGandS2.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/app.h"
#include "platform/modulestate.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/starredrows.h"
#include "shell/mdlDeclare.h"

namespace mdlShinraiGen {

namespace {

using gridtext::Cell;
using gridtext::Number;

bool HasOuterFactor() { return mdlDeclare::OuterFactorDf > 0; }

// A quotient of the data count by a df sum; 0 when either is not positive.
double Replication(int64_t N, double sum)
{
    if (N <= 0 || !(sum > 0)) return 0;
    return double(N) / sum;
}

// The split-plot stages in use: 1..K, the first empty group ending the list (at most six).
int StageCount()
{
    int K = 0;
    while (K < 6 && basBnksDeclare::GroupSize[size_t(K + 1)] != 0) ++K;
    return K;
}

bool InStage(int w, int stage)
{
    auto& rows = mdlITensha::state.SplitStageRows;
    if (stage < 1 || stage >= int(rows.size())) return false;
    rows[0] = 1;  // stage 1 begins right after the mean row
    return rows[size_t(stage - 1)] < w && w < rows[size_t(stage)];
}

double StageSum(const Marks& m, int stage)
{
    double sum = 0;
    for (int i = 1; i < m.marks.Rows(); ++i) {
        const QString label = Cell(m.levels, i, 0);
        if (label.isEmpty() || label.startsWith(QLatin1Char('R')) || label == QStringLiteral("平均")) continue;
        if (!starredrows::IsStarred(m, i)) continue;
        const int w = m.anova ? AnovaRowOfLevelLabel(*m.anova, label) : 0;
        if (!InStage(w, stage)) continue;
        sum += Number(Cell(m.marks, i, 0));
    }
    return sum;
}

} // namespace

// ---- Effective replication ----

int ClassTerm()
{
    int k, b;
    if (basKRBnRui::ClassifiedMode == -1) {
        k = basKRBnRui::ClassCount;
        b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    } else {
        k = mdlDeclare::DataKind;
        b = basDateInput::DroppedClassCount;
    }
    if (k >= 3 || basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1) return k - b;
    return 1;
}

int64_t DataCount(double samples)
{
    int64_t n;
    if (basKRBnRui::ClassifiedMode == -1) {
        n = basKRBnRui::SampleCount;
    } else {
        if (!std::isfinite(samples) || std::fabs(samples) > 1e12) return 0;
        n = int64_t(std::nearbyint(samples));
    }
    const int64_t L = HasOuterFactor() ? int64_t(mdlDeclare::OuterFactorDf) + 1 : 1;
    const int64_t e = ClassTerm();
    if (mdlDeclare::RepetitionsVary == 0) return n * 16 * L * e;
    if (mdlDeclare::RepetitionsVary == 1) return 16 * L * e;
    return 0;
}

std::optional<double> SumStarredRDf(const Marks& m)
{
    if (!HasOuterFactor()) return std::nullopt;
    return starredrows::Sum(m, true);
}

double EffectiveReplication(const Marks& m) { return Replication(DataCount(m.samples), mdlPrt::SumStarredDf(m)); }

std::optional<double> EffectiveReplicationR(const Marks& m)
{
    const std::optional<double> sum = SumStarredRDf(m);
    if (!sum) return std::nullopt;
    if (*sum == 0) return -1.0;
    return Replication(DataCount(m.samples), *sum);
}

// ---- Split-plot stages ----

int AnovaRowOfLevelLabel(const pf::FlexGridModel& anova, const QString& label)
{
    if (label.isEmpty()) return 0;
    QString symbol;
    for (int i = 0; i < label.size() && i <= 4; i += 2) symbol += label.at(i);
    int row = 0;
    for (int i = 1; i < anova.Rows(); ++i)
        if (Cell(anova, i, 1) == symbol) row = i;
    if (row != 0) return row;
    for (int i = 1; i < anova.Rows(); ++i) {
        const QString s = Cell(anova, i, 1);
        if (s.size() == 3 && s.at(0) == label.at(0)) row = i;
    }
    return row;
}

double SumStarredStageDf(const Marks& m, int stage) { return StageSum(m, stage) + (stage == 1 ? ClassTerm() : 0); }

double SumStarredStageFactorDf(const Marks& m, int stage) { return StageSum(m, stage); }

double EffectiveReplicationStage(const Marks& m, int stage)
{
    const double sum = SumStarredStageDf(m, stage);
    if (sum == 0) return -1;
    return Replication(DataCount(m.samples), sum);
}

double SumStarredSplitDf(const Marks& m)
{
    double sum = 0;
    const int K = StageCount();
    for (int k = 1; k <= K; ++k)
        if (SumStarredStageDf(m, k) != 0) sum += SumStarredStageFactorDf(m, k);
    if (HasOuterFactor()) sum += SumStarredRDf(m).value_or(0);
    return sum;
}

// ---- Confidence limits of a confirmation experiment ----

std::optional<double> RunSizeFactor(double samples)
{
    if (mdlDeclare::RepetitionsVary != 1) return 1.0;
    try {
        pf::FlexGridModel table;
        basDateInput::SumsContext sums{basDateInput::CurrentStudy(samples), basDateInput::DataCube,
                                       basDateInput::CumulativeCube, basCyk16::ArrayLevels, {}};
        anova::AnovaPlan plan;
        plan.RepetitionsVary = mdlDeclare::RepetitionsVary;
        const anova::AnovaContext a{table, sums, plan};
        const std::optional<double> r = basMltiR16::BuildRunTotals(a);
        if (r && std::isfinite(*r) && *r > 0) return r;
    } catch (const pf::RuntimeError&) {
    }
    return std::nullopt;
}

ConfirmationRunCount JudgeConfirmationRuns(const QString& nText)
{
    ConfirmationRunCount c;
    if (nText.isEmpty()) return c;
    c.verdict = ConfirmationRunCount::NotACount;
    if (!pf::IsNumberText(nText)) return c;
    try {
        const double v = pf::Val(nText);
        // A count of runs is whole: 2.5 is no count (and not taken as 2).
        if (v != std::floor(v)) return c;
        const int32_t N = pf::CLng(v);
        if (N < 1) return c;
        c.verdict = ConfirmationRunCount::Count;
        c.N = N;
    } catch (const pf::RuntimeError&) {
        // Beyond a Double or a 32-bit count; a large negative number is no count either.
        if (!nText.trimmed().startsWith(QLatin1Char('-'))) c.verdict = ConfirmationRunCount::TooLarge;
    }
    return c;
}

QString RunsRefusedText() { return QStringLiteral("Ｎは1以上の整数を入力してください。"); }

QString RunsTooLargeText(const QString& nText)
{
    return QStringLiteral("Ｎ「%1」は大きすぎて数として扱えません。値を確かめてください。").arg(nText);
}

} // namespace mdlShinraiGen
