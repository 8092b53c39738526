#pragma once
// What the factor-assignment rules see of a linear-graph input screen: its fifteen
// column boxes (box i = L16 column i + 1), its comment grid, its graph number, the
// input-assist switch, the level table behind the orthogonal-array screen and the
// message service. The rule modules of this folder work only through this view, so a
// test can run them on plain box texts, and each graph screen implements it over its
// own controls and calls the rules from its box events.
//
// The contract a screen keeps:
// - SetText fires the box's change handling (caution while the assist is on, then the
//   screen's rule chain) synchronously, and only when the text really changes; a rule
//   that writes a box therefore runs the whole chain for that box inside the running
//   one, as the classic Change event did.
// - A hidden box keeps its text; hiding or showing fires nothing.
// - Levels() is one working table; LoadLevels copies the array screen's level labels
//   into it, StoreLevels writes it back onto the labels. The rules call them where the
//   original read and wrote the array screen.
#include <QString>
#include <array>

#include "platform/msgbox.h"
#include "platform/variant.h"

namespace pf {
class FlexGridModel;
}

namespace assignment {
// Runs 0..16 x columns 0..15, as basCyk16::ArrayLevels (run 16 and column 15 spare).
using LevelTable = std::array<std::array<pf::Variant, 16>, 17>;
} // namespace assignment

class GraphBoxView {
public:
    virtual ~GraphBoxView() = default;

    // ---- The graph ----
    // 1..6 (the last character of the screen's caption).
    virtual int GraphNumber() const = 0;

    // ---- The fifteen column boxes ----
    virtual QString Text(int box) const = 0;
    virtual void SetText(int box, const QString& text) = 0;
    virtual bool Visible(int box) const = 0;
    virtual void SetVisible(int box, bool visible) = 0;
    virtual bool Enabled(int box) const = 0;
    virtual void SetEnabled(int box, bool enabled) = 0;
    virtual QString ToolTip(int box) const = 0;
    virtual void SetToolTip(int box, const QString& text) = 0;
    // Gives the box the focus; a failure (hidden or disabled box) is ignored.
    virtual void SetFocus(int /*box*/) {}

    // ---- The screen's controls and switches ----
    // The comment grid Fgrid (row n = L16 column n; column 1 the factor symbol).
    virtual pf::FlexGridModel& CommentGrid() = 0;
    // NyuRyokuAsist = -1: the input assist is on.
    virtual bool AssistOn() const = 0;
    // Presses the "入力アシスト" toggle (Command3.Value = True).
    virtual void PressAssistButton() {}
    // The Value of the button to the array screen (Command1), read by the nested
    // 3-level rules.
    virtual bool Command1Value() const { return false; }
    // mdlProTect.InputChanged = -1: the program is replaying box texts (undo, restored
    // plan); the multi-level rules then change boxes only, never the level table.
    virtual bool InputChanged() const { return false; }

    // ---- The level table behind the orthogonal-array screen ----
    virtual assignment::LevelTable& Levels() = 0;
    virtual void LoadLevels() = 0;   // ReadArrayScreen
    virtual void StoreLevels() = 0;  // WriteArrayScreen
    // The factor box above array column box + 1 (frm3Ck.Text1(box)).
    virtual void SetArrayHeader(int box, const QString& text) = 0;

    // ---- The message service ----
    // A message box; the empty title means the program's default title.
    virtual int Message(const QString& prompt, int style = pf::vbOKOnly, const QString& title = QString())
    {
        return pf::MsgBox(prompt, style, title);
    }
};
