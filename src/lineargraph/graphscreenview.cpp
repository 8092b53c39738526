/*
 * Gives the default behaviour of a graph screen for views that do not override it: resetting level
 * columns to the standard array and checking the factor symbols before confirmation. Resets go
 * through the level table, loaded before and stored after the change.
 */
#include "lineargraph/graphscreenview.h"

#include <QStringList>

#include "array/basCyk16.h"
#include "assignment/interactionplaces.h"

void GraphScreenView::RestoreStandardColumn(int col)
{
    if (col < 0 || col > 14) return;
    LoadLevels();
    for (int r = 0; r <= 15; ++r) Levels()[size_t(r)][size_t(col)] = QString::number(basCyk16::StandardLevel(r, col));
    StoreLevels();
}

void GraphScreenView::RestoreStandardArray()
{
    LoadLevels();
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) Levels()[size_t(r)][size_t(c)] = QString::number(basCyk16::StandardLevel(r, c));
    StoreLevels();
}

int GraphScreenView::CheckFactorSymbols()
{
    QStringList empty;
    // Hidden boxes may be empty. With boxes 0 and 4 empty the message begins "1,5", as columns
    // count from 1.
    for (int i = 0; i <= 14; ++i)
        if (Visible(i) && Text(i).isEmpty()) empty << QString::number(i + 1);
    if (!empty.isEmpty()) {
        Message(empty.join(QLatin1Char(',')) + QStringLiteral(" が空欄です。因子記号を入力してください。"),
                pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
        return 1;
    }
    // Reached only when no visible box is empty, so at most one message appears per check.
    const QString misplaced = interactionplaces::MisplacedInteractionsText(*this);
    if (misplaced.isEmpty()) return 0;
    Message(misplaced, pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
    return 1;
}
