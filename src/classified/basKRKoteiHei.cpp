#include "classified/basKRKoteiHei.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "classified/basKRBnRui.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/gridtext.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlOmega.h"
#include "shell/mdlDeclare.h"

namespace basKRKoteiHei {

double ClassMean(const basDateInput::SumsContext& ctx, int r, int c, int mode)
{
    const double nS = ctx.study.SampleCount, nR = double(ctx.study.outerLevels());
    if (mode == 0) {
        const double n = 16 * nS * nR;
        return n > 0 ? basKRBnRui::CumClassTotal(ctx, c) / n : 0;
    }
    if (mode == 1) {
        if (r < 1 || r > nR) return 0;
        const double n = 16 * nS;
        return n > 0 ? basKRBnRui::CumClassTotalAtOuterLevel(ctx, r, c) / n : 0;
    }
    return 0;
}

double ClassMean(int r, int c, int mode)
{
    const basDateInput::Study study = basDateInput::CurrentStudy(0);
    basDateInput::LevelTable levels{};
    const basDateInput::SumsContext ctx{study, basDateInput::DataCube, basDateInput::CumulativeCube, levels, {},
                                        &basKRBnRui::ClassData, &basKRBnRui::CumClassData};
    return ClassMean(ctx, r, c, mode);
}

namespace {

using gridtext::Number;

const QString kTotal = QStringLiteral("Total");

int OuterLevels() { return mdlDeclare::OuterFactorDf + 1; }
// The analysed cumulative classes: C - T.
int Analysed() { return basKRBnRui::ClassCount - basKRBnRui::DroppedInTables(); }

// The mean of class i behind a base term: the step's level row while the step caption is
// not "Total" (in per cent, as the level grid shows it), else the class mean; mode 0
// overall, 1 at outer level j. Rounded through the mask and read back.
QString BaseMean(const pf::FlexGridModel& levels, const QString& caption, int j, int i, int mode, const QString& mask)
{
    const double v = caption != kTotal ? 100 * basGandS2::LevelMeanFromFactorTable(levels, caption, j, i, mode)
                                       : ClassMean(j, i, mode);
    return pf::CStr(Number(pf::Format(v, mask)));
}

// A column m*name with the value of each listed class row; nothing when m is 0 or the grid
// has no free column from `first` on.
void AddBaseColumn(pf::FlexGridModel& picks, int first, int m, const QString& name,
                   const std::vector<std::pair<int, QString>>& rows)
{
    if (m == 0) return;
    const int col = mdlF7GtoGsGr::CountFilledHeaderCells(first, picks);
    if (col >= picks.Cols()) return;
    const QString prefix = pf::CStr(m) + QLatin1Char('*');
    gridtext::SetCell(picks, 0, col, prefix + name);
    for (const auto& [row, value] : rows) gridtext::SetCell(picks, row, col, prefix + value);
}

// The outer-level and overall base columns of the outer levels `levelsOf` written one
// block after the other from row 1.
void AddOuterBaseColumns(pf::FlexGridModel& picks, const pf::FlexGridModel& levels, const QString& caption,
                         const std::vector<int>& outerLevels, const QString& mask)
{
    const int first = 3, n = Analysed();
    const int fR = 1 - CountOuterTerms(picks, first, 1);
    const int fN = -CountNonOuterTerms(picks, first, 1);
    auto rows = [&](int mode) {
        std::vector<std::pair<int, QString>> v;
        for (int i = 1; i <= n; ++i)
            for (size_t b = 0; b < outerLevels.size(); ++b)
                v.emplace_back(i + n * int(b), BaseMean(levels, caption, outerLevels[b], i, mode, mask));
        return v;
    };
    if (fR != 0) AddBaseColumn(picks, first, fR, QStringLiteral("RHeikin"), rows(1));
    if (fN != 0) AddBaseColumn(picks, first, fN, QStringLiteral("Heikin"), rows(0));
}

} // namespace

int CountNonOuterTerms(const pf::FlexGridModel& grid, int firstColumn, int slot)
{
    return mdlKoteiHei::CountTerms(grid, firstColumn, slot);
}

int CountOuterTerms(const pf::FlexGridModel& grid, int firstColumn, int slot)
{
    return mdlKoteiHei::CountOuterTerms(grid, firstColumn, slot);
}

void AddGrandMeanColumn(pf::FlexGridModel& grid, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    const int f = 1 - CountNonOuterTerms(grid, 2, 1);
    std::vector<std::pair<int, QString>> rows;
    for (int i = 1; i <= Analysed(); ++i)
        rows.emplace_back(i, BaseMean(levels, stepCaption, 1, i, 0, QStringLiteral("###0.00")));
    AddBaseColumn(grid, 2, f, QStringLiteral("Heikin"), rows);
}

void AddNewOuterMeanColumns(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    std::vector<int> outer;
    for (int j = 1; j <= OuterLevels(); ++j) outer.push_back(j);
    AddOuterBaseColumns(picksNew, levels, stepCaption, outer, QStringLiteral("###0.00"));
}

void AddOldOuterMeanColumns(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel)
{
    const int k = outerLevel;
    if (k < 1 || k > OuterLevels()) return;
    AddOuterBaseColumns(picksOld, levels, stepCaption, {k}, QStringLiteral("###0.0"));
}

void NewLevelProcessMeans(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption)
{
    if (mdlDeclare::OuterFactorDf == 0) AddGrandMeanColumn(picksNew, levels, stepCaption);
    else if (mdlDeclare::OuterFactorDf > 0) AddNewOuterMeanColumns(picksNew, levels, stepCaption);
}

void OldLevelProcessMeans(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel)
{
    if (mdlDeclare::OuterFactorDf == 0) AddGrandMeanColumn(picksOld, levels, stepCaption);
    else if (mdlDeclare::OuterFactorDf > 0) AddOldOuterMeanColumns(picksOld, levels, stepCaption, outerLevel);
}

} // namespace basKRKoteiHei

// ---- The feedback estimate of the confirmation screen.

namespace basKRKoteiHei {

mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int outerRow,
                                               const pf::FlexGridModel& honto, pf::FlexGridModel& suitei)
{
    using mdlKoteiHei::FeedbackOutcome;
    mdlKoteiHei::ClearFeedbackEstimates(suitei);
    if (const int bad = mdlKoteiHei::FirstFieldValueNotANumber(honto)) return {FeedbackOutcome::NotANumber, bad};
    const int row = mdlDeclare::OuterFactorDf >= 1 ? outerRow : 2;
    if (row == 0) return {};
    const bool shares = basKRBnRui::IsClassifiedMeasured == -1;
    const int classes = basKRBnRui::ClassCount - (shares ? basDateInput::DroppedClassCount : 0);
    for (int i = 1; i <= classes; ++i)
        for (const QString& cell :
             {gridtext::Cell(grid8, row, i), gridtext::Cell(honto, 1, i), gridtext::Cell(grid8, 1, i)})
            if (cell.isEmpty()) return {};
    std::vector<QString> texts;
    for (int i = 1; i <= classes; ++i) {
        const double nw = gridtext::Number(gridtext::Cell(grid8, row, i));
        const double act = gridtext::Number(gridtext::Cell(honto, 1, i));
        const double old = gridtext::Number(gridtext::Cell(grid8, 1, i));
        QString text;
        if (shares) {
            const double e = mdlOmega::PercentToOmega(act) - mdlOmega::PercentToOmega(old) + mdlOmega::PercentToOmega(nw);
            if (!std::isfinite(e)) return {FeedbackOutcome::Overflow, i};
            text = pf::Format(pf::Val(mdlOmega::OmegaToPercent(e)), QStringLiteral("##0.00"));
        } else if (old != 0 && nw != 0) {
            const double e = act / (old / nw);
            if (!gridtext::ShowsToTheHundredths(e)) return {FeedbackOutcome::Overflow, i};
            text = pf::Format(e, QStringLiteral("##0.00"));
        }
        texts.push_back(text);
    }
    for (size_t i = 0; i < texts.size(); ++i) gridtext::SetCell(suitei, 1, int(i + 1), texts[i]);
    return {FeedbackOutcome::Written, 0};
}

} // namespace basKRKoteiHei
