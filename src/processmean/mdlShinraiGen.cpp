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
