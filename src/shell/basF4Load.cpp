#include "shell/basF4Load.h"

#include "platform/controls.h"
#include "shell/mdlColor.h"
#include "shell/stepform.h"

namespace basF4Load {

void ArmConfirmButton(ConfirmStepForm& form)
{
    pf::CommandButton& confirm = form.cmdKakutei;
    pf::CommandButton& next = form.Command1;
    if (confirm.Enabled())
        return;
    confirm.setEnabled(true);
    confirm.setBackColor(mdlColor::PinkNext);
    next.setEnabled(false);
    next.setBackColor(form.BackColor());
}

void ArmNextButton(ConfirmStepForm& form)
{
    pf::CommandButton& confirm = form.cmdKakutei;
    pf::CommandButton& next = form.Command1;
    confirm.setEnabled(false);
    confirm.setBackColor(form.BackColor());
    next.setEnabled(true);
    next.setBackColor(mdlColor::PinkNext);
}

void SetupStepButtons(ConfirmStepForm& form, pf::CommandButton* command3)
{
    pf::Toolbar& toolbar = form.StepToolbar;
    std::vector<std::pair<QString, pf::CommandButton*>> keys{{QStringLiteral("cmdback"), &form.cmdBack}};
    if (command3)
        keys.push_back({QStringLiteral("command3"), command3});
    keys.push_back({QStringLiteral("cmdKakutei"), &form.cmdKakutei});
    keys.push_back({QStringLiteral("command1"), &form.Command1});
    for (const auto& [key, button] : keys) {
        pf::ToolbarButton& place = toolbar.Buttons(key);
        place.Width = key == QLatin1String("cmdKakutei") ? 750 : 1400;
        toolbar.refreshButtons();
        const pf::ToolbarButton& laid = toolbar.Buttons(key);
        pf::Control& c = *button;
        c.setWidth(laid.WidthOut);
        c.setTop(laid.Top);
        c.setLeft(laid.Left);
        c.setHeight(laid.Height);
        c.ZOrder(0);
        if (key == QLatin1String("cmdback")) {
            c.setBackColor(mdlColor::PaleLavender);
        } else if (key == QLatin1String("command3")) {
            c.setToolTipText(QStringLiteral("このボタンを押す毎にパターンが変化します。"));
        } else if (key == QLatin1String("cmdKakutei")) {
            c.setBackColor(mdlColor::PinkNext);
        } else {
            c.setEnabled(false);
            c.setBackColor(form.BackColor());
        }
    }
}

} // namespace basF4Load
