#include "shell/basF4Load.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "shell/byname.h"
#include "shell/mdlColor.h"

namespace basF4Load {

using byname::Member;

void ArmConfirmButton(pf::Form& form)
{
    auto& confirm = Member<pf::CommandButton>(form, "cmdKakutei");
    auto& next = Member<pf::CommandButton>(form, "Command1");
    if (confirm.Enabled())
        return;
    confirm.setEnabled(true);
    confirm.setBackColor(mdlColor::PinkNext);
    next.setEnabled(false);
    next.setBackColor(form.BackColor());
}

void ArmNextButton(pf::Form& form)
{
    auto& confirm = Member<pf::CommandButton>(form, "cmdKakutei");
    auto& next = Member<pf::CommandButton>(form, "Command1");
    confirm.setEnabled(false);
    confirm.setBackColor(form.BackColor());
    next.setEnabled(true);
    next.setBackColor(mdlColor::PinkNext);
}

void SetupStepButtons(pf::Form& form, pf::Toolbar& toolbar, const QString& kind)
{
    QStringList keys{QStringLiteral("cmdback")};
    if (kind == QLatin1String("1"))
        keys << QStringLiteral("command3");
    keys << QStringLiteral("cmdKakutei") << QStringLiteral("command1");
    for (const QString& key : keys) {
        pf::ToolbarButton& place = toolbar.Buttons(key);
        place.Width = key == QLatin1String("cmdKakutei") ? 750 : 1400;
        toolbar.refreshButtons();
        const pf::ToolbarButton& laid = toolbar.Buttons(key);
        // The control's name is the key (names are not case-sensitive).
        pf::Control& c = Member(form, key);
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

void PlaceConditionOptions(pf::Form& form)
{
    struct Place { const char* name; int index; double left; };
    const Place places[] = {
        {"Option2", 1, 570}, {"Option2", 0, 3780},
        {"Option4", 0, 570}, {"Option4", 1, 3780},
        {"Option3", 0, 570}, {"Option3", 1, 3780},
        {"Option5", 1, 570}, {"Option5", 0, 3780},
    };
    for (const Place& p : places) {
        pf::Control& o = Member(form, QString::fromLatin1(p.name), p.index);
        o.setHeight(255);
        o.setTop(240);
        o.setLeft(p.left);
    }
}

void SizeConditionTexts(pf::Form& form)
{
    Member(form, "TxtBurTi").Move(7740, 450);
    Member(form, "Text3").Move(7740, 180);
    Member(form, "Text5").Move(7740, 180);
}

} // namespace basF4Load
