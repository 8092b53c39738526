// The graphs' level picks: the row of the clicked label handed to the evaluation screen's
// own picks.
#include "graphs/mdlF7GtoGsGr_Glf.h"

#include <QRegularExpression>

#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace mdlF7GtoGsGr_Glf {

namespace {

QString LabelOf(const pf::FlexGridModel& levels, int row)
{
    // Row 0 counts as out of range, like a negative row or one past the end; the empty label then
    // makes OldSideRow return the row unchanged.
    if (row < 1 || row >= levels.Rows() || levels.Cols() < 1) return QString();
    return levels.cellText(row, 0);
}

} // namespace

int RowOfSetName(const pf::FlexGridModel& levels, const QString& name)
{
    int found = 0;
    // The scan runs on after a match, so among duplicate labels the lowest row in the table wins.
    for (int i = 1; i < levels.Rows(); ++i)
        if (levels.Cols() > 0 && levels.cellText(i, 0) == name) found = i;
    return found;
}

bool PassPickGates(const QString& startCaption)
{
    if (startCaption == QStringLiteral("始めます")) {
        pf::MsgBox(QStringLiteral("最初に，評価と工程平均」の画面でボタン(始めます)をクリックしてください"));
        return false;
    }
    if (startCaption == QStringLiteral("旧水準")) {
        pf::MsgBox(QStringLiteral("先に,評価と工程平均」の画面でボタン(旧水準)をクリックしてください"));
        return false;
    }
    return true;
}

int OldSideRow(const pf::FlexGridModel& levels, int row, const QString& outerCaption)
{
    const QString label = LabelOf(levels, row);
    // A label such as "A1", or a bare "R1", is not split by the outer factor and keeps its own
    // row.
    if (!label.startsWith(QLatin1Char('R')) || label.size() <= 2) return row;
    static const QRegularExpression level(QStringLiteral("^R[0-9]+$"));
    if (!level.match(outerCaption).hasMatch()) return 0;
    // With label "R1A1B2" and outer caption "R2", mid(2) leaves "A1B2" and the search is for
    // "R2A1B2". Dropping two characters presumes a one-digit level in the label.
    return RowOfSetName(levels, outerCaption + label.mid(2));
}

} // namespace mdlF7GtoGsGr_Glf
