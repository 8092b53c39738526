#include "graphs/basFrmEGlf.h"

#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/modulestate.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

namespace basFrmEGlf {

State state;
const pf::RegisteredState registered(state);
bool& OldLevelCompared = state.OldLevelCompared;
bool& FeedbackComputed = state.FeedbackComputed;

namespace {

QString Cell(const pf::FlexGridModel& g, int row, int col)
{
    if (row < 0 || col < 0 || row >= g.Rows() || col >= g.Cols()) return QString();
    return g.TextMatrix(row, col);
}

double Number(const pf::FlexGridModel& g, int row, int col) { return pf::Val(Cell(g, row, col)); }

// A bar of one row of a grid; the label alone when `mayBeEmpty` and its first value is empty.
Bar ReadBar(const QString& label, const pf::FlexGridModel& source, int row, int K, int D, bool mayBeEmpty)
{
    Bar b{label, {}};
    if (mayBeEmpty && Cell(source, row, 1).isEmpty()) return b;
    b.shares = ClassShares(source, row, K, D);
    return b;
}

} // namespace

int ClassCount() { return basKRBnRui::ClassifiedMode == -1 ? basKRBnRui::ClassCount : mdlDeclare::DataKind; }

int DroppedClasses()
{
    if (basKRBnRui::ClassifiedMode == -1)
        return basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    return basDateInput::DroppedClassCount;
}

std::vector<double> ClassShares(const pf::FlexGridModel& source, int row, int K, int D)
{
    if (K < 1) return {};
    std::vector<double> v(size_t(K), 0.0);
    v[0] = Number(source, row, 1);
    for (int k = 2; k <= K - D; ++k) v[size_t(k - 1)] = Number(source, row, k) - Number(source, row, k - 1);
    if (D == 1 && K - D >= 2) v[size_t(K - 1)] = 100 - Number(source, row, K - 1);
    return v;
}

Bars ReadConfirmationBars(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                          const pf::FlexGridModel& suitei)
{
    Bars b;
    b.K = ClassCount();
    b.D = DroppedClasses();
    const bool outer = mdlDeclare::OuterFactorDf > 0;
    const int levels = outer ? mdlDeclare::OuterFactorDf + 1 : 1;
    for (int j = 0; j < levels; ++j) {
        const QString label = outer ? QStringLiteral("R") + QString::number(j + 1) : QStringLiteral("工程平均");
        b.newLevels.push_back(ReadBar(label, grid8, j + 2, b.K, b.D, false));
    }
    if (OldLevelCompared) {
        b.oldLevels = ReadBar(outer ? Cell(grid8, 1, 0) : QStringLiteral("旧"), grid8, 1, b.K, b.D, true);
        b.current = ReadBar(Cell(honto, 1, 0), honto, 1, b.K, b.D, true);
        b.forecast = ReadBar(Cell(suitei, 1, 0), suitei, 1, b.K, b.D, true);
        b.feedbackShown = FeedbackComputed;
    }
    return b;
}

} // namespace basFrmEGlf
