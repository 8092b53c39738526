/*
 * Supplies the wording of the split-plot pop-up, placed under Frame3 by SupportPopupForm.
 */
#include "guidance/frm43Spt.h"

// The strings are joined with nothing between them, so any space wanted between sentences must
// stand inside a string; list entries do not become lines.
frm43SptForm::frm43SptForm()
    : SupportPopupForm({"frm43Spt", QStringLiteral("分割法の設定について"), 5370,
                        {QStringLiteral("分割法とは　実験の精度を下げずに実験に掛かる費用や時間を削減する方法です。"),
                         QStringLiteral("実験計画法では実験の順序をランダムに実施します。 一例として、"),
                         QStringLiteral("温度に依存する因子が有る場合、実験毎に温度を上下させる必要があり、多くの時間と"),
                         QStringLiteral("労力が必要です。これらの不都合をカバーする為にこの実験法があります。"),
                         QStringLiteral("具体的には実験誤差の取り扱い方をそれに合わせることで実験順序のランダム化を"),
                         QStringLiteral("不要としています。　分割法の選択で直行表に分割が表示されます。")},
                        [](const popuphost::ConditionsView& f) -> pf::Control& { return f.Frame3; }})
{
}
