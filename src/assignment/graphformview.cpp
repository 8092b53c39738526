#include "assignment/graphformview.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "lineargraph/frm2Stz2L.h"

int GraphFormView::GraphNumber() const
{
    return form_.GraphNumber();
}

QString GraphFormView::Text(int box) const
{
    return form_.Text1[box].Text();
}

void GraphFormView::SetText(int box, const QString& text)
{
    form_.Text1[box].setText(text);
}

bool GraphFormView::Visible(int box) const
{
    return form_.Text1[box].Visible();
}

void GraphFormView::SetVisible(int box, bool visible)
{
    form_.Text1[box].setVisible(visible);
}

bool GraphFormView::Enabled(int box) const
{
    return form_.Text1[box].Enabled();
}

void GraphFormView::SetEnabled(int box, bool enabled)
{
    form_.Text1[box].setEnabled(enabled);
}

QString GraphFormView::ToolTip(int box) const
{
    return form_.Text1[box].ToolTipText();
}

void GraphFormView::SetToolTip(int box, const QString& text)
{
    form_.Text1[box].setToolTipText(text);
}

void GraphFormView::SetFocus(int box)
{
    if (form_.isLoaded() && form_.Text1[box].Visible() && form_.Text1[box].Enabled()) form_.Text1[box].SetFocus();
}

pf::FlexGridModel& GraphFormView::CommentGrid()
{
    return form_.Fgrid;
}

assignment::LevelTable& GraphFormView::Levels()
{
    return basCyk16::ArrayLevels;
}

void GraphFormView::LoadLevels()
{
    basCyk16::ReadArrayScreen();
}

void GraphFormView::StoreLevels()
{
    basCyk16::WriteArrayScreen();
}

void GraphFormView::SetArrayHeader(int box, const QString& text)
{
    frm3Ck->Text1[box].setText(text);
}
