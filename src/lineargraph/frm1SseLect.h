#pragma once
// The linear-graph selection screen "線点図選択 ": the six standard linear graphs of
// L16 side by side, each under its option button; the chosen one becomes the graph
// screen in use. The choice is saved to and read from the graph-choice file.
#include "shell/stepform.h"

class frm1SseLectForm : public ConfirmStepForm {
public:
    frm1SseLectForm();
    // The step toolbar of this screen is Toolbar1; File items are "menuFileIndex".
    pf::Toolbar& Toolbar1 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    // Option i = linear graph i + 1.
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    // Frame2: the sheet under the toolbar; Frame1: the row of the six options.
    pf::Frame Frame2{this, "Frame2"};
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // Label2: "線点図を選択して下さい".
    pf::Label Label2{this, "Label2"};
    // The drawings of the six graphs in Frame1: their lines and their points.
    pf::ControlArray<pf::LineShape> Line1{this, "Line1"};
    pf::ControlArray<pf::Label> Label3{this, "Label3"};

    void Option1_Click(int index);
    void cmdKakutei_Click();
    void Command1_Click();
    void cmdBack_Click();

    // The graph-choice file: the six option values.
    bool FileWrite() override;
    bool Fileread() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // The demonstration: graph 1 chosen (its option clicked when another graph is),
    // confirm, next; 9 ticks.
    std::vector<DemoAction> DemoTable() override;
    // A right click on the screen or on Frame1: the case-study guide of this step.
    void Form_MouseDown(int button, int shift, double x, double y) override;

private:
    // The script clicked graph 1's option at its first tick.
    bool demoChoseGraph1_ = false;
    void DesignToolbar();
    void DesignSheet();
    void DesignMenus();
};

inline pf::Screen<frm1SseLectForm> frm1SseLect;
