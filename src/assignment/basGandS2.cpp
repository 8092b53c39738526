#include "assignment/basGandS2.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "assignment/frmBKogo.h"
#include "conditions/frm2SujHyoki.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/runtime.h"

namespace basGandS2 {

std::array<std::array<int16_t, 16>, 16> InteractionColumnTable{};
int16_t PseudoFactorUsed = 0;

void ApplyMultiLevelEntries(GraphForm& form)
{
    basCyk16::WriteArrayScreen();
}

void MarkOneColumnsIdle(GraphForm& form)
{
    for (int b = 0; b <= 14; ++b)
        if (form.Text1[b].Text() == QLatin1String("1")) frm3Ck->Text1[b].setText(QStringLiteral("ア1"));
}

void SetArrayScreenHeader(GraphForm& form, int box)
{
    const QString entry = form.Text1[box].Text();
    frm3Ck->Text1[box].setText(entry.mid(3, 1));
    frm3Ck->Text1[box].setText(entry.mid(1, 1));
    PseudoFactorUsed = -1;
}

void SetLevelSheetInteractionLabel(GraphForm& form, int box)
{
    basMltiR16::LoadInteractionTable();
    const QString entry = form.Text1[box].Text();
    int parent = -1;
    for (int b = 0; b <= 14; ++b)
        if (b != box && form.Text1[b].Text() == entry.left(1)) parent = b;
    auto& grid = frm2SujHyoki->SujFlxGrid;
    grid.setTextMatrix(box + 1, 0, entry.mid(1, 1));
    if (parent >= 0) {
        const int column = InteractionColumnTable[size_t(box + 1)][size_t(parent + 1)];
        if (column > 0) grid.setTextMatrix(column, 0, entry.mid(3, 1));
    }
}

} // namespace basGandS2

namespace basMltiR16 {

void LoadInteractionTable()
{
    auto& t = basGandS2::InteractionColumnTable;
    for (int m = 1; m <= 14; ++m)
        for (int n = 2; n <= 15; ++n) t[m][n] = pf::CInt(pf::Val(frmBKogo->Box(n, m).Text()));
    for (int i = 1; i <= 15; ++i)
        for (int j = 1; j <= 15; ++j)
            if (j < i) t[i][j] = t[j][i];
}

} // namespace basMltiR16
