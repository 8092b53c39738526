/*
 * Supplies the text of the old-level comparison pop-up to SupportPopupForm, anchored to the memo
 * box RichTextBox1 rather than to a frame.
 */
#include "guidance/frm45Spt.h"

frm45SptForm::frm45SptForm()
    : SupportPopupForm({"frm45Spt", QStringLiteral("旧水準との比較設定について"), 5550,
                        {QStringLiteral("ベンチテストの結果で実際の生産現場のシミュレートができます。"),
                         QStringLiteral("その手段として、比較の為に現行の水準値を試験時の水準値の一つに設定するのです。"),
                         QStringLiteral("自動ケーススタケィ（Ｃ１）を参照下さい。")},
                        [](const popuphost::ConditionsView& f) -> pf::Control& { return f.RichTextBox1; }})
{
}
