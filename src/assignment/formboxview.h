#pragma once
// The rules' view of a linear-graph screen object (GraphForm): its boxes and comment
// grid, the level table behind the array screen and the array screen's factor boxes.
#include "assignment/graphboxview.h"

class GraphForm;

class FormBoxView : public GraphBoxView {
public:
    explicit FormBoxView(GraphForm& form) : form_(form) {}

    int GraphNumber() const override;
    QString Text(int box) const override;
    void SetText(int box, const QString& text) override;
    bool Visible(int box) const override;
    void SetVisible(int box, bool visible) override;
    bool Enabled(int box) const override;
    void SetEnabled(int box, bool enabled) override;
    QString ToolTip(int box) const override;
    void SetToolTip(int box, const QString& text) override;
    void SetFocus(int box) override;
    pf::FlexGridModel& CommentGrid() override;
    bool AssistOn() const override { return false; }
    bool Command1Value() const override { return false; }
    assignment::LevelTable& Levels() override;
    void LoadLevels() override;
    void StoreLevels() override;
    void SetArrayHeader(int box, const QString& text) override;

private:
    GraphForm& form_;
};
