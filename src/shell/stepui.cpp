#include "shell/stepui.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace stepui {

void AddStatusPanels(pf::StatusBar& bar, const QString& text)
{
    pf::StatusPanel p;
    p.Text = text;
    p.Width = 6000;
    p.AutoSize = 1;
    bar.addPanel(p);
    pf::StatusPanel date;
    date.Width = 1500;
    date.Style = 6;
    bar.addPanel(date);
    pf::StatusPanel time;
    time.Width = 1100;
    time.Style = 5;
    bar.addPanel(time);
}

void DockStatusBar(pf::Form& form, pf::StatusBar& bar)
{
    bar.Move(0, form.ScaleHeight() - bar.Height(), form.ScaleWidth(), bar.Height());
    bar.refreshPanels();
}

void AddFileButtons(pf::Toolbar& bar, bool withPrint)
{
    bar.Move(0, 0, 10000, 420);
    bar.ButtonWidth = 600;
    bar.addButton({"OPEN", QStringLiteral("開く"), QStringLiteral("ファイルを開きます")});
    bar.addButton({"SAVE", QStringLiteral("保存"), QStringLiteral("保存します")});
    if (withPrint) bar.addButton({"PRINT", QStringLiteral("印刷"), QStringLiteral("印刷します")});
}

void BuildFileMenu(pf::MenuItem& menu, const MenuIndex& item, const QString& overwrite, const QString& print)
{
    menu.setCaption(QStringLiteral("ファイル(&F)"));
    const QString captions[] = {QString(), QStringLiteral("開く(&O)"), overwrite, QStringLiteral("名前を付けて保存(&N)"),
                                print, QStringLiteral("トップへ(&T)"), QStringLiteral("-"), QStringLiteral("終了(&X)")};
    for (int i = 1; i <= 7; ++i) {
        if (i == 4 && print.isEmpty()) continue;
        item(i).setCaption(captions[i]);
        menu.add(item(i));
    }
}

void BuildHelpMenu(pf::MenuItem& menu, const MenuIndex& item)
{
    menu.setCaption(QStringLiteral("ヘルプ(&H)"));
    const QString captions[] = {QString(), QString(), QStringLiteral("トピックの検索(&S)"), QStringLiteral("-"),
                                QStringLiteral("バージョン情報(&A)")};
    for (int i = 2; i <= 4; ++i) {
        item(i).setCaption(captions[i]);
        menu.add(item(i));
    }
}

} // namespace stepui
