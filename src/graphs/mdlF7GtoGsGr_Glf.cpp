// The graphs' level picks: the row of the clicked label handed to the evaluation screen's
// own picks.
#include "graphs/mdlF7GtoGsGr_Glf.h"

#include <QRegularExpression>

#include "platform/flexgrid.h"
#include "processmean/mdlDeclarePicks.h"

namespace mdlF7GtoGsGr_Glf {

namespace {

QString LabelOf(const pf::FlexGridModel& levels, int row)
{
    if (row < 1 || row >= levels.Rows() || levels.Cols() < 1) return QString();
    return levels.cellText(row, 0);
}

} // namespace

int RowOfLabel(const pf::FlexGridModel& levels, const QString& label)
{
    int found = 0;
    for (int i = 1; i < levels.Rows(); ++i)
        if (levels.cellText(i, 0) == label) found = i;
    return found;
}

int OldSideRow(const pf::FlexGridModel& levels, int row, const QString& outerCaption)
{
    const QString label = LabelOf(levels, row);
    if (!label.startsWith(QLatin1Char('R')) || label.size() <= 2) return row;
    static const QRegularExpression level(QStringLiteral("^R[0-9]+$"));
    if (!level.match(outerCaption).hasMatch()) return 0;
    return RowOfLabel(levels, outerCaption + label.mid(2));
}

void PickGraphFactorA(int row, const mdlF7GtoGsGr::PickGrids& g) { mdlDeclare::PickNewLevelFactor(row, g); }

void PickGraphFactorAOld(int row, const mdlF7GtoGsGr::PickGrids& g, const QString& outerCaption)
{
    const int target = OldSideRow(g.levels, row, outerCaption);
    if (target > 0) mdlDeclare::PickOldLevelFactor(target, g, outerCaption);
}

void PickGraphFactorB(int row, const mdlF7GtoGsGr::PickGrids& g) { mdlF7GtoGsGr::PickNewLevelFactorMulti(row, g); }

void PickGraphFactorBOld(int row, const mdlF7GtoGsGr::PickGrids& g, const QString& outerCaption)
{
    mdlF7GtoGsGr::PickOldLevelFactorMulti(row, g, outerCaption);
}

void PromptGraphFactorChoice(const pf::FlexGridModel& levels, int row)
{
    mdlF7GtoGsGr::PromptFactorChoice(levels, row);
}

} // namespace mdlF7GtoGsGr_Glf
