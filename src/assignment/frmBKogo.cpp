#include "assignment/frmBKogo.h"

frmBKogoForm::frmBKogoForm() : Form("frmBKogo")
{
    for (int n = 1; n <= 15; ++n)
        arrays_.push_back(std::make_unique<pf::ControlArray<pf::TextBox>>(this, QString("Text%1").arg(n)));
}

void frmBKogoForm::InitializeComponent()
{
    setCaption("frmBKogo");
    for (int n = 1; n <= 15; ++n)
        for (int m = 0; m <= 14; ++m) {
            pf::TextBox& box = Box(n, m);
            box.Move(100 + (n - 1) * 400, 100 + m * 300, 380, 280);
            if (m == 0) box.setText(QString::number(n));
            else if (m < n) box.setText(QString::number(m ^ n));
            else box.setText(QString());
        }
}
