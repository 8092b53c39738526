#include "conditions/frm4RYN.h"

frm4RYNForm::frm4RYNForm() : Form("frm4RYN") {}

void frm4RYNForm::InitializeComponent()
{
    setCaption("スペック検討 ");
    Move(0, 0, 10000, 6250);
    Frame1.setCaption("特性値");
    Frame1.setVisible(false);
    for (int i = 0; i < 4; ++i) Option1[i].setContainer(&Frame1);
    Option1[3].setCaption("　４分類値以上");
    Text2.setContainer(&Frame1);
    Check1.setContainer(&Frame1);
    Check1.setCaption("０～100の％値の場合はチェックして下さい　　　　（収率は〇、伸び率は100%を超える場合有り×）");
    FrameOuter.Move(120, 2000, 4000, 1000);
    Option2[0].setContainer(&FrameOuter);
    Option2[0].setCaption("外側因子有り");
    Option2[1].setContainer(&FrameOuter);
    Option2[1].setCaption("外側因子無し");
    Text3.setContainer(&FrameOuter);
}
