#include "guidance/frm45Spt.h"

frm45SptForm::frm45SptForm() : Form("frm45Spt")
{
    Command1.Click = [this] { Hide(); };
}

void frm45SptForm::InitializeComponent()
{
    setCaption(QStringLiteral("サポート ５"));
    BorderStyle = 4;
    MinButton = MaxButton = false;
    Move((pf::screenWidth() - 4800) / 2, (pf::screenHeight() - 2400) / 2, 4800, 2400);
    Label1.Move(240, 240, 4200, 1200);
    Label1.setWordWrap(true);
    Command1.setCaption(QStringLiteral("閉じる"));
    Command1.Move(3240, 1560, 1200, 375);
}
