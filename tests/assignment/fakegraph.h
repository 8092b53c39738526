#pragma once
// A linear-graph screen without a window: fifteen boxes, a comment grid, the assist
// switch and a level table with its "array screen" copy. Setting a box's text runs the
// change handling the screens run (caution while the assist is on, then the rule chain
// of the assignment rules), synchronously and nested, only when the text changes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "array/basCyk16.h"
#include "assignment/basGandS2.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basKogo8suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/basf2MouseMove.h"
#include "assignment/graphboxview.h"
#include "assignment/graphcandidates.h"
#include "assignment/graphcautions.h"
#include "assignment/levelhelpers.h"
#include "common/testsupport.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "shell/basMenue.h"

namespace assigntest {

class FakeGraph : public GraphBoxView {
public:
    explicit FakeGraph(int graph, bool assist = true) : assist(assist), graph_(graph)
    {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 15; ++c) screen[size_t(r)][size_t(c)] = pf::Variant(QString::number(basCyk16::StandardLevel(r, c)));
        grid_.setRows(17);
        grid_.setCols(3);
    }

    int GraphNumber() const override { return graph_; }
    QString Text(int box) const override { return text_[size_t(box)]; }
    void SetText(int box, const QString& t) override
    {
        if (text_[size_t(box)] == t) return;
        text_[size_t(box)] = t;
        ++changes;
        Change(box);
    }
    bool Visible(int box) const override { return visible_[size_t(box)]; }
    void SetVisible(int box, bool v) override { visible_[size_t(box)] = v; }
    bool Enabled(int box) const override { return enabled_[size_t(box)]; }
    void SetEnabled(int box, bool e) override { enabled_[size_t(box)] = e; }
    QString ToolTip(int box) const override { return tips_[size_t(box)]; }
    void SetToolTip(int box, const QString& t) override { tips_[size_t(box)] = t; }
    void SetFocus(int box) override { focus = box; }
    pf::FlexGridModel& CommentGrid() override { return grid_; }
    bool AssistOn() const override { return assist; }
    void PressAssistButton() override { assist = true; ++assistPresses; }
    bool Command1Value() const override { return command1; }
    bool InputChanged() const override { return inputChanged; }
    assignment::LevelTable& Levels() override { return work; }
    void LoadLevels() override { work = screen; }
    void StoreLevels() override { screen = work; }
    void SetArrayHeader(int box, const QString& t) override { headers[size_t(box)] = t; }

    // The change handling of a box, as the screens run it.
    void Change(int box)
    {
        if (assist) graphcautions::InputCyuiBeta(*this, box);
        if (!chain) return;
        for (int r = 0; r < 16; ++r)
            screen[size_t(r)][size_t(box)] = pf::Variant(QString::number(basCyk16::StandardLevel(r, box)));
        basMenue::HandleFourLevelEntry(*this, box);
        if (graph_ == 3)
            basStz4an8S::CheckEightLevelGroup2(*this, box);
        else
            basStz4an8S::CheckEightLevelGroup1(*this, box);
        if (graph_ <= 3) {
            basKogo4suijyun::CheckInteractionPosition(*this, box);
            basKogo8suijyun::CheckEightLevelInteraction(*this, box);
        }
        basGandS2::CheckMultiLevelEntry(*this, box);
    }

    // Types a text key by key at the end of the box: key filter, then the edit.
    void Type(int box, const QString& keys)
    {
        for (QChar ch : keys) {
            int code = ch.unicode() < 256 ? ch.unicode() : 0x3042;
            basf2MouseMove::FilterSymbolKey(*this, box, code);
            const QString t = Text(box);
            if (code == 8)
                SetText(box, t.left(t.size() - 1));
            else
                SetText(box, t + ch);
        }
    }
    // Fills boxes without any rule running (the state a test starts from).
    void Fill(std::initializer_list<std::pair<int, QString>> boxes)
    {
        for (const auto& [b, t] : boxes) text_[size_t(b)] = t;
    }

    // The column's levels over the 16 runs of the "array screen", "." for an empty cell.
    QString Column(int box) const
    {
        QStringList parts;
        for (int r = 0; r < 16; ++r) {
            const QString t = screen[size_t(r)][size_t(box)].toText();
            parts << (t.isEmpty() ? QStringLiteral(".") : t);
        }
        return parts.join(QLatin1Char(','));
    }

    bool assist;
    bool chain = true;
    bool command1 = false;
    bool inputChanged = false;
    int focus = -1;
    int changes = 0;
    int assistPresses = 0;
    assignment::LevelTable work{}, screen{};
    std::array<QString, 15> headers{};

private:
    int graph_;
    std::array<QString, 15> text_{};
    std::array<bool, 15> visible_{true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    std::array<bool, 15> enabled_{true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    std::array<QString, 15> tips_{};
    pf::FlexGridModel grid_;
};

// Every test starts with clean rule state and no recorded boxes.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::DialogScript::clear();
        assignment::ResetRuleModules();
    }
    void TearDown() override { pf::DialogScript::clear(); }
    // The prompts shown since the last call.
    std::vector<QString> Shown()
    {
        std::vector<QString> p = pf::DialogScript::prompts();
        pf::DialogScript::clear();
        return p;
    }
};

} // namespace assigntest
