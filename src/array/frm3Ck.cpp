#include "array/frm3Ck.h"

#include "array/basCyk16.h"

frm3CkForm::frm3CkForm() : Form("frm3Ck")
{
    for (int c = 0; c < 15; ++c)
        lblSjn.push_back(std::make_unique<pf::ControlArray<pf::Label>>(this, QString("lblSjn") + QChar('A' + c)));
}

void frm3CkForm::InitializeComponent()
{
    setCaption("直交表 ");
    Move(0, 0, 10000, 6250);
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 16; ++r) {
            pf::Label& l = LevelLabel(r, c);
            l.Move(840 + 600 * c, 1410 + 360 * r, 615, 375);
            l.setCaption(QString::number(basCyk16::StandardLevel(r, c)));
            l.setAlignment(2);
            l.setBackColor(r % 2 == 0 ? pf::RGB(224, 224, 224) : pf::vbWindowBackground);
        }
    for (int r = 0; r < 16; ++r) {
        Label2[r].Move(240, 1410 + 360 * r, 615, 375);
        Label2[r].setCaption(QString::number(r + 1));
        Label2[r].setAlignment(2);
        Label2[r].setBackColor(r % 2 == 0 ? pf::RGB(224, 224, 224) : pf::vbWindowBackground);
    }
    for (int c = 0; c < 15; ++c) {
        Label1[c].Move(840 + 600 * c, 1050, 615, 375);
        Label1[c].setCaption(QString::number(c + 1));
        Label1[c].setAlignment(2);
        Text1[c].Move(840 + 600 * c, 690, 615, 375);
        Text1[c].setText(QString(QChar('A' + c)));
        Text1[c].setBackColor(pf::RGB(224, 224, 224));
    }
    Label3.Move(240, 690, 615, 735);
    Label3.setCaption(QString());
    cmdKakutei.setCaption("確定");
    cmdBack.setCaption("戻る");
    Command1.setToolTipText("水準値入力画面へ");
}

void frm3CkForm::Form_Load() {}
