#include "guidance/supportpopup.h"

SupportPopupForm::SupportPopupForm(const QString& name, const QString& caption)
    : Form(name), caption_(caption)
{
    Command1.Click = [this] { Hide(); };
}

void SupportPopupForm::InitializeComponent()
{
    setCaption(caption_);
    BorderStyle = 4;
    MinButton = MaxButton = false;
    Move((pf::screenWidth() - 4800) / 2, (pf::screenHeight() - 2400) / 2, 4800, 2400);
    Label1.Move(240, 240, 4200, 1200);
    Label1.setWordWrap(true);
    Command1.setCaption(QStringLiteral("閉じる"));
    Command1.Move(3240, 1560, 1200, 375);
}
