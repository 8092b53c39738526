/*
 * Supplies the name, caption, width, text and anchor of the outer-factor pop-up; SupportPopupForm
 * does the layout and handles the button.
 */
#include "guidance/frm42Spt.h"

frm42SptForm::frm42SptForm()
    : SupportPopupForm({"frm42Spt", QStringLiteral("外側因子設定に関するサポート"), 6210,
                        {QStringLiteral("普通の実験ブロックの外側に因子を配置する場合"),
                         QStringLiteral("これが外側因子となります。このプログラムでは外側"),
                         QStringLiteral("因子記号をＲとしています。"),
                         QStringLiteral("自動ケーススタディ（Ｃ１）を参照下さい")},
                        [](const popuphost::ConditionsView& f) -> pf::Control& { return f.Frame4; }})
{
}
