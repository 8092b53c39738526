// The confirmation screen's grids: layouts, the process means carried over, the limit row.
#include "processmean/frm8KkGrids.h"

#include <algorithm>

#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "processmean/gridtext.h"
#include "shell/mdlDeclare.h"

namespace frm8KkGrids {

namespace {

constexpr int kNarrow = 1000;
constexpr int kWide = 1400;
// The tint of the cells the user types into.
const pf::OleColor kInputTint = pf::RGB(230, 230, 130);

bool HasOuterFactor() { return mdlDeclare::OuterFactorDf > 0; }

int ValueWidth(const TableClassRange& t) { return t.wide() ? kWide : kNarrow; }

// One fixed row and column, rows x cols.
void Shape(pf::FlexGridModel& g, int rows, int cols)
{
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setFixedCols(1);
}

// The one-row grids of section 3: heading "工程平均", or i & "組 工程平均" per class.
bool LayoutFieldGrid(pf::FlexGridModel& g, bool tint, bool oldCompared)
{
    if (!oldCompared) return false;
    const TableClassRange t = SetTableClassRange();
    Shape(g, 2, 2);
    g.setTextMatrix(0, 1, QStringLiteral("工程平均"));
    if (t.wide()) {
        const int n = t.valueColumns();
        g.setCols(n + 1);
        for (int i = 1; i <= n; ++i) g.setTextMatrix(0, i, QString::number(i) + QStringLiteral("組 工程平均"));
    }
    for (int i = 1; i < g.Cols(); ++i) {
        g.setColWidth(i, ValueWidth(t));
        g.setFixedAlignment(i, pf::flexAlignCenterBottom);
    }
    if (tint) {
        const int row = g.Row(), col = g.Col();
        for (int i = 1; i < g.Cols(); ++i) {
            g.setRow(1);
            g.setCol(i);
            g.setCellBackColor(kInputTint);
        }
        g.setRow(row);
        g.setCol(std::min(col, g.Cols() - 1));
    }
    return true;
}

} // namespace

bool TableClassRange::wide() const
{
    return TableClassCount > 2 || basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1;
}

int TableClassRange::valueColumns() const
{
    if (!wide()) return 1;
    return std::max(1, TableClassCount - TableDroppedClasses);
}

TableClassRange SetTableClassRange()
{
    TableClassRange t;
    if (basKRBnRui::ClassifiedMode == -1) {
        t.TableClassCount = basKRBnRui::ClassCount;
        t.TableDroppedClasses = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    } else {
        t.TableClassCount = mdlDeclare::DataKind;
        t.TableDroppedClasses = basDateInput::DroppedClassCount;
    }
    return t;
}

int OuterLevels() { return HasOuterFactor() ? mdlDeclare::OuterFactorDf + 1 : 1; }

void LayoutMeanGrid(pf::FlexGridModel& grid8, const QString& outerCaption, bool oldCompared)
{
    const TableClassRange t = SetTableClassRange();
    Shape(grid8, std::max(3, mdlDeclare::OuterFactorDf + 3), 2);
    for (int c = 0; c < grid8.Cols(); ++c) grid8.setColWidth(c, kNarrow);
    if (t.wide()) {
        const int n = t.valueColumns();
        grid8.setCols(n + 1);
        for (int i = 1; i <= n; ++i) {
            grid8.setTextMatrix(0, i, QString::number(i) + QStringLiteral("組"));
            grid8.setColWidth(i, kWide);
            grid8.setFixedAlignment(i, pf::flexAlignCenterCenter);
        }
    } else {
        grid8.setTextMatrix(0, 1, QStringLiteral("データ"));
    }
    if (HasOuterFactor()) {
        for (int i = 1; i <= OuterLevels(); ++i) grid8.setTextMatrix(i + 1, 0, QStringLiteral("R") + QString::number(i));
    } else {
        grid8.setTextMatrix(2, 0, QStringLiteral("新水準"));
    }
    if (oldCompared) {
        grid8.setTextMatrix(1, 0, HasOuterFactor() ? outerCaption + QStringLiteral("旧水準") : QStringLiteral("旧水準"));
    } else {
        grid8.setRowHeight(1, 0);
    }
}

void LayoutLimitGrid(pf::FlexGridModel& shinRai)
{
    const TableClassRange t = SetTableClassRange();
    Shape(shinRai, 2, 3);
    shinRai.setTextMatrix(0, 1, QStringLiteral("工程平均"));
    shinRai.setTextMatrix(0, 2, QStringLiteral("信頼限界"));
    shinRai.setTextMatrix(1, 0, QStringLiteral("新水準"));
    if (t.wide()) {
        const int n = t.valueColumns();
        shinRai.setCols(2 * n + 2);
        for (int i = 1; i <= n; ++i) {
            shinRai.setTextMatrix(0, 2 * i - 1, QString::number(i) + QStringLiteral("組 工程平均"));
            shinRai.setTextMatrix(0, 2 * i, QString::number(i) + QStringLiteral("組 信頼限界"));
        }
    }
    for (int c = 1; c < shinRai.Cols(); ++c) {
        shinRai.setColAlignment(c, pf::flexAlignRightCenter);
        shinRai.setFixedAlignment(c, pf::flexAlignCenterBottom);
        shinRai.setColWidth(c, ValueWidth(t));
    }
    shinRai.setColAlignment(0, pf::flexAlignCenterBottom);
}

bool LayoutActualGrid(pf::FlexGridModel& honto, bool oldCompared) { return LayoutFieldGrid(honto, true, oldCompared); }

bool LayoutEstimateGrid(pf::FlexGridModel& suitei, bool oldCompared)
{
    return LayoutFieldGrid(suitei, false, oldCompared);
}

evaluationrecord::ConfirmationShape Shape(bool oldCompared)
{
    return {SetTableClassRange().valueColumns(), OuterLevels(), oldCompared};
}

int LimitValues()
{
    if (basKRBnRui::ClassifiedMode == -1)
        return basKRBnRui::ClassCount - (basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0);
    return mdlDeclare::DataKind >= 3 ? mdlDeclare::DataKind - basDateInput::DroppedClassCount : 1;
}

QString FieldValueRefusedText(const pf::FlexGridModel& honto, int col)
{
    return QStringLiteral("現場工程平均（旧）の「%1」の値「%2」は数値ではありません。数値を入力してください。")
        .arg(gridtext::Cell(honto, 0, col), gridtext::Cell(honto, 1, col));
}

QString FeedbackOverflowText(const pf::FlexGridModel& honto, int col)
{
    const QString typed = gridtext::Cell(honto, 1, col);
    if (col < 1 || typed.isEmpty() || gridtext::ShowsToTheHundredths(gridtext::Number(typed)))
        return QStringLiteral("オーバーフローしました。");
    return QStringLiteral("現場工程平均（旧）の「%1」の値「%2」は大きすぎて数として扱えません。値を確かめてください。")
        .arg(gridtext::Cell(honto, 0, col), typed);
}

} // namespace frm8KkGrids
