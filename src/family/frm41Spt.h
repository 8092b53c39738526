#pragma once
// "サンプリングデータに関するサポート": two questions whose answers choose one of the six
// kinds of sampled data on the screen that shows them. Built into both programs: dovrane
// shows it under its conditions screen, pikarro under its kind-of-data screen. Each
// program derives its own window from this class and names the screen, the anchor
// control and the six kind options; nothing here knows either program's screens.
#include <QString>

#include "platform/form.h"

// The answers and what they choose, without a window.
namespace KindQuestions {

// The pattern (1..6) of the two answers: first 0 or 1, second 0, 1 or 2 (-1 when the
// question is unanswered); 0 when they form none.
int AnswerPattern(int first, int second);
// The kind option a pattern selects: 0 単純計量値, 1 単純計数値, 2 計量分類値,
// 3 計数分類値, 4 多計量値, 5 多計数値; -1 for no pattern.
int PatternKind(int pattern);
// The note of a pattern; empty for none.
QString PatternNote(int pattern);
// Said when a question is unanswered.
QString UnansweredText();
// The title of the boxes.
QString Title();

} // namespace KindQuestions

class frm41SptForm : public pf::Form {
public:
    // The design values that differ between the programs.
    struct Design {
        double clientWidth;
        double clientHeight;
        bool boldTitle;
    };
    explicit frm41SptForm(const Design& design);

    pf::Label lblDaimei{this, "lblDaimei"};
    pf::ControlArray<pf::Frame> Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::ControlArray<pf::OptionButton> Option2{this, "Option2"};
    pf::CommandButton Command1{this, "Command1"};

    // "完了": selects the kind of the answers on the host screen and asks to confirm it.
    void Command1_Click();
    // The pattern of the answers shown (1..6), 0 when they form none.
    int AnswerPattern();
    static QString PatternNote(int pattern) { return KindQuestions::PatternNote(pattern); }

protected:
    // The screen the answers go to, the top of the control the window lies under (in
    // the host screen's coordinates as designed), and its six kind options in the order
    // of KindQuestions::PatternKind.
    virtual pf::Form& HostScreen() = 0;
    virtual double AnchorTop() = 0;
    virtual pf::OptionButton& KindOption(int kind) = 0;

    void InitializeComponent() override;
    void Form_Load() override;

private:
    Design design_;
};
