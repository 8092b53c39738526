#pragma once
// The input assist of the linear-graph screens: the catalogue of numbered cautions,
// the enabling of the column boxes, the layout of the assist buttons, the question
// whether to use the assist, and small lookups over the boxes.
#include <QString>
#include <cstdint>

class GraphBoxView;

namespace basf2InpAsist {

// Title and style of every catalogue message: warning icon with Cancel, Try Again and
// Continue; the answer changes nothing.
inline constexpr int kAssistStyle = 54;
QString AssistTitle();

// The text of caution `code` (0..27); the empty text for any other code.
QString AssistMessageText(int code);
// Shows caution `code` titled "注意", style 54; a code outside 0..27 shows nothing.
// The first argument (the callers' box index) is not used.
void ShowAssistMessage(GraphBoxView& form, int box, int code);

// mode 0 disables the fifteen boxes, mode 1 enables them, any other mode does nothing.
void SetBoxesEnabled(GraphBoxView& form, int mode);

// Where the assist toolbar and its three buttons go, in twips.
struct AssistLayout {
    double toolbarWidth = 4825;
    double toolbarLeft = 0;
    double toolbarTop = 0;
    // Widths of the placeholders keyed "cmd5", "cmd4", "cmd3".
    double cmd5Width = 1415, cmd4Width = 1215, cmd3Width = 1215;
};
// The toolbar centred under the drawing: across Frame2, whose left edge lies at frameLeft
// in the toolbar's container (so it opens clear of the comment grid left of the drawing),
// and 200 twips below Frame2's height minus its own.
AssistLayout ComputeAssistLayout(double frameLeft, double frameWidth, double frameHeight, double toolbarHeight);

// Lays Toolbar1 and Command5/4/3 of a graph screen over the placeholders keyed "cmd5",
// "cmd4", "cmd3" (any form with those members).
template <class Form>
void LayoutAssistControls(Form& form)
{
    // Frame2's left edge in the toolbar's container (Frame1 on graph 1, else the screen).
    double frameLeft = form.Frame2.Left();
    for (const auto* c = form.Frame2.Container(); c && c != form.Toolbar1.Container(); c = c->Container())
        frameLeft += c->Left();
    const AssistLayout l =
        ComputeAssistLayout(frameLeft, form.Frame2.Width(), form.Frame2.Height(), form.Toolbar1.Height());
    form.Toolbar1.setWidth(l.toolbarWidth);
    form.Toolbar1.setLeft(l.toolbarLeft);
    form.Toolbar1.setTop(l.toolbarTop);
    auto place = [&](auto& button, const QString& key, double width) {
        if (!form.Toolbar1.hasButton(key)) return;
        auto& holder = form.Toolbar1.Buttons(key);
        holder.Width = width;
        form.Toolbar1.refreshButtons();
        const auto& laid = form.Toolbar1.Buttons(key);
        button.setWidth(laid.WidthOut);
        button.setTop(laid.Top);
        button.setLeft(laid.Left);
        button.setHeight(laid.Height);
        button.ZOrder(0);
    };
    place(form.Command5, QStringLiteral("cmd5"), l.cmd5Width);
    place(form.Command4, QStringLiteral("cmd4"), l.cmd4Width);
    place(form.Command3, QStringLiteral("cmd3"), l.cmd3Width);
}

// "入力アシストを使いますか？…": Yes with the assist off presses the assist button; the
// mouse-move hint follows in every case.
void AskUseAssist(GraphBoxView& form);

// The last box whose whole text is the capital of the first character of box `box`
// when that is a..z; 100 when none.
int16_t ParentBoxOfLowerCase(const GraphBoxView& form, int box);
// 1 when the character at `position` (1-based) of box `box` equals the 1st, 2nd or 4th
// character of more than one box (the box itself counts), else 0.
int16_t LetterUsedElsewhere(const GraphBoxView& form, int box, int position);
// The last box whose whole text is "0" or "ア"; 100 when none.
int16_t FindIdleBox(const GraphBoxView& form);
// The idle-box lookup under the name the graph screens' cautions use.
inline int16_t FindIdleColumnBox(const GraphBoxView& form, int /*box*/) { return FindIdleBox(form); }

} // namespace basf2InpAsist
