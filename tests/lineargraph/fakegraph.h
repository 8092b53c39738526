/*
 * Gives the basStz routines a graph screen made of plain arrays that a test fills and reads
 * directly. Edits enter through SetText, or key by key through type, and the change handling may
 * call back into the same object before SetText returns. Results show in the grid, the headers,
 * the hidden boxes and the level labels, while counters and flags record which calls the rules
 * made. The rule modules keep their state outside the object, so graphs created in one test share
 * it until ResetGraphModules runs.
 */
#pragma once
// A linear-graph screen without a window: fifteen boxes, a comment grid, the level
// table of the array screen and the array's symbol boxes, with the change handling of
// the real screens (a real change of a box runs basStz::BoxChanged at once, nested).
#include <array>

#include "array/basCyk16.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basKogo8suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/graphcandidates.h"
#include "assignment/levelhelpers.h"
#include "lineargraph/graphscreenview.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

class FakeGraph : public GraphScreenUi {
public:
    explicit FakeGraph(int graph) : graph_(graph)
    {
        // Box b has grid row b + 1, so boxes 0 to 14 take rows 1 to 15, with row 0 above them and
        // row 16 below.
        grid.setRows(17);
        grid.setCols(3);
        grid.setFixedCols(2);
        // Both arrays start out false; without the fill every box would count as hidden and
        // hidden() would list all fifteen.
        visible.fill(true);
        enabled.fill(true);
        for (int r = 0; r <= 15; ++r)
            for (int c = 0; c <= 14; ++c) labels[size_t(r)][size_t(c)] = QString::number(basCyk16::StandardLevel(r, c));
    }

    int GraphNumber() const override { return graph_; }
    QString Text(int b) const override { return texts[size_t(b)]; }
    void SetText(int b, const QString& t) override
    {
        // An equal text ends here, uncounted, which also stops nested handling that writes back
        // what a box already holds.
        if (texts[size_t(b)] == t) return;
        // The text is stored before BoxChanged runs, because that call gets only the box number
        // and has to read the new symbol through Text.
        texts[size_t(b)] = t;
        ++changes;
        if (assist) ++changesWithAssist;
        basStz::BoxChanged(*this, b);
    }
    bool Visible(int b) const override { return visible[size_t(b)]; }
    void SetVisible(int b, bool v) override { visible[size_t(b)] = v; }
    bool Enabled(int b) const override { return enabled[size_t(b)]; }
    void SetEnabled(int b, bool e) override { enabled[size_t(b)] = e; }
    QString ToolTip(int b) const override { return tips[size_t(b)]; }
    void SetToolTip(int b, const QString& t) override { tips[size_t(b)] = t; }
    pf::FlexGridModel& CommentGrid() override { return grid; }
    bool AssistOn() const override { return assist; }
    bool InputChanged() const override { return inputChanged; }
    assignment::LevelTable& Levels() override { return table; }
    void LoadLevels() override
    {
        // labels is what the array screen shows and table the working copy, so a value a test
        // writes straight into labels reaches table only with the next load.
        for (int r = 0; r <= 15; ++r)
            for (int c = 0; c <= 14; ++c) table[size_t(r)][size_t(c)] = labels[size_t(r)][size_t(c)];
    }
    void StoreLevels() override
    {
        for (int r = 0; r <= 15; ++r)
            for (int c = 0; c <= 14; ++c) labels[size_t(r)][size_t(c)] = table[size_t(r)][size_t(c)].toText();
    }
    void SetArrayHeader(int b, const QString& t) override { headers[size_t(b)] = t; }
    void SetAssistOn(bool on) override { assist = on; }
    void SetInputChanged(bool on) override { inputChanged = on; }
    // Both flags start false and each arming clears the other, so at most one step is open at a
    // time.
    void ArmConfirmButton() override { confirmArmed = true; nextArmed = false; }
    void ArmNextButton() override { confirmArmed = false; nextArmed = true; }
    void SaveGraphFormState() override { ++snapshots; }
    Toggles& ToggleState() override { return toggles; }
    pf::OleColor FormBackColor() const override { return pf::vbButtonFace; }
    void SetAssistButton(const QString& c, pf::OleColor b) override { assistCaption = c; assistBack = b; }
    void SetInputButton(const QString& c, pf::OleColor b) override { inputCaption = c; inputBack = b; }
    void PressInputButton() override { basStz::InputToggle(*this); }
    void PressAssistButton() override { basStz::AssistToggle(*this); }
    void ShowTips() override { ++tipsShown; }
    Toggles toggles;
    QString assistCaption, inputCaption;
    pf::OleColor assistBack = 0, inputBack = 0;
    int tipsShown = 0;

    // Types a text key by key as the screens' box events do: key down (undo depth and
    // key-down routines), the text, key up (snapshot and key-up routines).
    void type(int b, const QString& keys)
    {
        for (QChar k : keys) {
            basStzLandSave::CountKey(k.unicode());
            basStz::BoxKeyDown(*this, b, basStz::EightLevelGroupOf(graph_));
            // Backspace, character 8, cuts the last character; any other key is appended, as there
            // is no caret. Each key builds on what the handling left: if "8" was emptied, a
            // following "A" gives "A" and not "8A".
            SetText(b, k == QChar(8) ? texts[size_t(b)].chopped(1) : texts[size_t(b)] + k);
            basStzLandSave::SnapshotBoxes(*this);
            // Key down brings hidden boxes back into sight, so the hide calls must follow the new
            // text; without them the boxes would stay shown after the last key.
            basStz::HideFourLevelEnds(*this, b);
            if (graph_ <= 3) basStz::RehideEightLevelGroup(*this, b, basStz::EightLevelGroupOf(graph_));
        }
    }
    // The level column c (0..14) as shown on the array screen, runs 1..16.
    QStringList column(int c) const
    {
        QStringList l;
        for (int r = 0; r <= 15; ++r) l << labels[size_t(r)][size_t(c)];
        return l;
    }
    std::vector<int> hidden() const
    {
        std::vector<int> h;
        for (int b = 0; b <= 14; ++b)
            if (!visible[size_t(b)]) h.push_back(b);
        return h;
    }

    std::array<QString, 15> texts, tips, headers;
    std::array<bool, 15> visible{}, enabled{};
    std::array<std::array<QString, 15>, 16> labels;
    assignment::LevelTable table;
    pf::FlexGridModel grid;
    bool assist = false, inputChanged = false, confirmArmed = false, nextArmed = false;
    int changes = 0, changesWithAssist = 0, snapshots = 0;

private:
    int graph_;
};

// Every test starts from fresh module state and an empty message log.
inline void ResetGraphModules()
{
    assignment::ResetRuleModules();
    basStzLandSave::state().reset();
    pf::DialogScript::clear();
}
