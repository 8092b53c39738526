#pragma once
// What the route tests share about the screens: whether a window takes input as a user
// would reach it, a menu item chosen as a user chooses it, the bytes of a folder, the
// text of a grid.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pf {
class Form;
class MenuItem;
class FlexGridModel;
} // namespace pf
class QWidget;

namespace routes {

// A modal window is up that keeps input from w's window.
bool blockedByModal(const QWidget* w);
// The form is loaded, shown and not blocked by a modal window.
bool reachable(pf::Form& form);
// The menu item chosen: only on a reachable form and while the item is enabled and shown.
// False when nothing was chosen.
bool menuClick(pf::Form& form, pf::MenuItem& item);
// The names and bytes of every file below the folder, in name order.
QByteArray folderBytes(const QString& folder);
// The program's sample data folder (data/データファイル), empty when none is there.
QString sampleDataFolder();
// The cells of rows [firstRow, rows) and of every column, a row a line, cells by '|'.
QString gridText(const pf::FlexGridModel& g, int firstRow = 0);
// The cell texts of one column, rows from `firstRow` on.
QStringList columnText(const pf::FlexGridModel& g, int col, int firstRow = 1);
// The first line in which two texts differ, as "line N: \"shown\" where \"wanted\"".
QString firstDifference(const QString& shown, const QString& wanted);

} // namespace routes
