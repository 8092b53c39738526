/*
 * Connects the assignment rules to a real graph screen by forwarding box calls to the Text1
 * controls of the GraphForm it refers to. The form is held by reference and must outlive the view.
 * The level table and the array screen's factor boxes are not part of that form: they are global,
 * so all views share them.
 */
#include "assignment/formboxview.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "lineargraph/frm2Stz2L.h"

int FormBoxView::GraphNumber() const
{
    return form_.GraphNumber();
}

QString FormBoxView::Text(int box) const
{
    return form_.Text1[box].Text();
}

void FormBoxView::SetText(int box, const QString& text)
{
    form_.Text1[box].setText(text);
}

bool FormBoxView::Visible(int box) const
{
    return form_.Text1[box].Visible();
}

void FormBoxView::SetVisible(int box, bool visible)
{
    form_.Text1[box].setVisible(visible);
}

bool FormBoxView::Enabled(int box) const
{
    return form_.Text1[box].Enabled();
}

void FormBoxView::SetEnabled(int box, bool enabled)
{
    form_.Text1[box].setEnabled(enabled);
}

QString FormBoxView::ToolTip(int box) const
{
    return form_.Text1[box].ToolTipText();
}

void FormBoxView::SetToolTip(int box, const QString& text)
{
    form_.Text1[box].setToolTipText(text);
}

void FormBoxView::SetFocus(int box)
{
    // Focus is requested only on a loaded form with a visible, enabled box; otherwise the call
    // does nothing, as the interface promises.
    if (form_.isLoaded() && form_.Text1[box].Visible() && form_.Text1[box].Enabled()) form_.Text1[box].SetFocus();
}

pf::FlexGridModel& FormBoxView::CommentGrid()
{
    return form_.Fgrid;
}

assignment::LevelTable& FormBoxView::Levels()
{
    // This is a reference to the shared table, so a rule's edits take effect in it at once;
    // StoreLevels then carries them to the array screen.
    return basCyk16::ArrayLevels;
}

void FormBoxView::LoadLevels()
{
    basCyk16::ReadArrayScreen();
}

void FormBoxView::StoreLevels()
{
    basCyk16::WriteArrayScreen();
}

void FormBoxView::SetArrayHeader(int box, const QString& text)
{
    frm3Ck->Text1[box].setText(text);
}
