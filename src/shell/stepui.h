#pragma once
// Small design helpers shared by the step screens.
#include <QString>
#include <functional>

namespace pf {
class Form;
class MenuItem;
class StatusBar;
class Toolbar;
}

namespace stepui {

// The three panels of a step screen's status bar: the text, the date, the time.
void AddStatusPanels(pf::StatusBar& bar, const QString& text);
// The status bar along the bottom edge of the screen's inner area.
void DockStatusBar(pf::Form& form, pf::StatusBar& bar);

// The button bar along the top of a step screen with its file buttons: "OPEN" and
// "SAVE", and "PRINT" unless withPrint is false.
void AddFileButtons(pf::Toolbar& bar, bool withPrint = true);

// A step screen's menu item by its index.
using MenuIndex = std::function<pf::MenuItem&(int)>;

// The File menu of the step screens: "ファイル(&F)" with the items 1 "開く(&O)", 2 the
// overwrite item, 3 "名前を付けて保存(&N)", 4 the print item (left out when empty),
// 5 "トップへ(&T)", 6 a separator, 7 "終了(&X)".
void BuildFileMenu(pf::MenuItem& menu, const MenuIndex& item,
                   const QString& overwrite = QStringLiteral("上書き保存(&S)"),
                   const QString& print = QStringLiteral("印刷(&P)"));
// The Help menu of the step screens: "ヘルプ(&H)" with 2 "トピックの検索(&S)", 3 a
// separator, 4 "バージョン情報(&A)".
void BuildHelpMenu(pf::MenuItem& menu, const MenuIndex& item);

} // namespace stepui
