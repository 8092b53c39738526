/*
 * Builds the triangle of interaction columns as box texts and later turns those texts into a full
 * symmetric number table.
 */
#include "assignment/frmBKogo.h"

#include "assignment/basGandS2.h"
#include "platform/runtime.h"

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
            // The interaction of two columns is the XOR of their numbers: n = 3, m = 1 gives
            // column 2.
            if (m == 0) box.setText(QString::number(n));
            else if (m < n) box.setText(QString::number(m ^ n));
            else box.setText(QString());
        }
}

// The interaction table of the analysis is read from this screen's design texts.
namespace basMltiR16 {

void LoadInteractionTable()
{
    auto& t = basGandS2::InteractionColumnTable;
    for (int m = 1; m <= 14; ++m)
        for (int n = 2; n <= 15; ++n) t[m][n] = pf::CInt(pf::Val(frmBKogo->Box(n, m).Text()));
    // This must run second, because the first loop also writes cells below the diagonal from the
    // empty boxes. Mirroring replaces them: t[3][1] takes the 2 from t[1][3].
    for (int i = 1; i <= 15; ++i)
        for (int j = 1; j <= 15; ++j)
            if (j < i) t[i][j] = t[j][i];
}

} // namespace basMltiR16
