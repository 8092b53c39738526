#pragma once
// Shared set-up of the array tests: a freshly loaded array screen with split-plot off,
// no multi-level marks and no scripted answers left over.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basJKD2.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"

#include <QWidget>

namespace arraytest {

inline void ResetArrayState()
{
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
    frm3Ck.unload();
    frm3Ck.object().Myfile.clear();
    basBnksDeclare::SplitPlotFlag = 0;
    basBnksDeclare::GroupSize.fill(0);
    basJKD2::MultiLevelColumnMarks.fill(0);
    frm3Ck->Show();
}

// The levels a column shows, top to bottom, as one text ("1122..."); "." for an empty one.
inline QString ColumnText(int c)
{
    QString s;
    for (int r = 0; r < 16; ++r) {
        const QString t = frm3Ck->LevelLabel(r, c).Caption();
        s += t.isEmpty() ? QStringLiteral(".") : t;
    }
    return s;
}

// Writes 16 level texts into column c of the screen ("." = empty).
inline void SetColumn(int c, const QString& levels)
{
    for (int r = 0; r < 16; ++r) {
        const QString t = levels.mid(r, 1);
        frm3Ck->LevelLabel(r, c).setCaption(t == QLatin1String(".") ? QString() : t);
    }
}

// The 4-level factor made of L16 columns 1 and 2 (their interaction, column 3, blanked),
// laid into column index 0: runs 1-4 level 1, 5-8 level 2, 9-12 level 3, 13-16 level 4.
inline const QString kFourLevels = QStringLiteral("1111222233334444");
// The 8-level factor of columns 1, 2 and 4: two runs per level.
inline const QString kEightLevels = QStringLiteral("1122334455667788");

// Where the tests leave pictures and pages to be looked at: $DOVRANE_SHOTS when set, else a
// folder of this run's own, so that two runs side by side never write over each other.
inline QString OutputFolder()
{
    const QString asked = qEnvironmentVariable("DOVRANE_SHOTS");
    if (!asked.isEmpty()) {
        QDir().mkpath(asked);
        return asked;
    }
    static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/dovrane-array-XXXXXX"));
    return own.path();
}

class ArrayScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ResetArrayState(); }
};

} // namespace arraytest
