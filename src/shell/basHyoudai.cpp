#include "shell/basHyoudai.h"

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/modulestate.h"

namespace basHyoudai {

State state;
const pf::RegisteredState registered(state);
std::array<QString, 16>& StepNames = state.StepNames;

void FillStepNames()
{
    StepNames[0] = QStringLiteral("計画 or 解析");
    StepNames[1] = QStringLiteral("スペック検討");
    StepNames[2] = QStringLiteral("線点図選択");
    StepNames[3] = QStringLiteral("線点図");
    StepNames[4] = QStringLiteral("直交表");
    StepNames[5] = QStringLiteral("スペックまとめ");
    StepNames[6] = QStringLiteral("データインプット");
    StepNames[7] = QStringLiteral("分散分析");
    StepNames[8] = QStringLiteral("工程平均");
    StepNames[9] = QStringLiteral("まとめ");
}

void SetStepCaption(pf::Form& form, int index, const QString& suffix)
{
    FillStepNames();
    if (index < 0 || index > 15)
        throw pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);
    form.setCaption(StepNames[size_t(index)] + QStringLiteral(" ") + suffix);
}

} // namespace basHyoudai
