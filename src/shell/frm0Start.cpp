#include "shell/frm0Start.h"

#include "conditions/frm4RYN.h"
#include "platform/app.h"

void frm0StartForm::InitializeComponent()
{
    setCaption("計画 or 解析 ");
    MinButton = MaxButton = false;
    Command1.setCaption("計画");
    Command1.Move(2000, 1500, 1425, 1215);
    Command1.setBackColor(pf::RGB(255, 141, 241));
    cmdJikkou.setCaption("解析");
    cmdJikkou.Move(6000, 1500, 1425, 1215);
    cmdJikkou.setBackColor(pf::RGB(230, 230, 255));
    file.setCaption("ファイル(&F)");
    SyuRyou.setCaption("終了(&X)");
    file.add(SyuRyou);
    setMenuBar({&file});
}

void frm0StartForm::Form_Load()
{
    Move((pf::screenWidth() - 10000) / 2, (pf::screenHeight() - 6255) / 2, 10000, 6255);
    Command1.Click = [this] {
        Hide();
        frm4RYN->Show();
    };
    SyuRyou.Click = [] { pf::App::End(); };
}

void frm0StartForm::Form_Unload(int&) { pf::App::End(); }
