#pragma once
// The evaluation screen walked as a user walks it, for the tests that follow a study from
// its data to the confirmation screen. Header-only: the test programs that use it link
// the program's library.
#include <QString>
#include <QStringList>

#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/controls.h"

namespace evaluationwalk {

// A button pressed as a click presses it, from the event loop.
inline void Press(pf::CommandButton& b) { pf::App::dispatch([&] { b.setValue(true); }); }

// The last row of the level table whose label is `label`; 0 when none is.
inline int LevelRow(const pf::FlexGridModel& levels, const QString& label)
{
    int found = 0;
    for (int i = 1; i < levels.Rows(); ++i)
        if (levels.TextMatrix(i, 0) == label) found = i;
    return found;
}

// "始めます", a click on the mean of each labelled level, "新水準選択完了" and "工程平均": the
// labels the level table does not hold, none when it holds them all.
inline QStringList PickNewLevels(frm7KandSForm& k, const QStringList& labels)
{
    QStringList missing;
    Press(k.Command5);
    for (const QString& label : labels) {
        const int r = LevelRow(k.flxGrid, label);
        if (r == 0) {
            missing << label;
            continue;
        }
        k.flxGrid.setRow(r);
        k.flxGrid.setCol(1);
        pf::App::dispatch([&] { k.flxGrid_Click(); });
    }
    Press(k.Command3);
    Press(k.Command2);
    return missing;
}

} // namespace evaluationwalk
