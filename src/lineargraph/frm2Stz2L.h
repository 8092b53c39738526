#pragma once
// The six linear-graph input screens "線点図 n", one per L16 linear graph: the drawing
// of the graph with a column box on every point and line (box i of Text1 holds the
// factor symbol of L16 column i + 1), the comment grid naming the factors, the floating
// toolbar with the Spec view, the input and assist toggles, step back and clear, the
// templates, and the confirm/next pair that hands the assignment to the array screen.
// The work behind the boxes is basStz's (rule chain, key routines, templates,
// confirmation) and basStzLandSave's (undo, file), on the screen's view.
#include <memory>

#include "lineargraph/graphformview.h"
#include "platform/grideditor.h"
#include "platform/msflexgrid.h"
#include "shell/stepform.h"

class GraphForm : public ConfirmStepForm {
public:
    GraphForm(const QString& name, int graphNumber);
    int GraphNumber() const { return graphNumber_; }
    // The screen's 8-level group: 2 on graph 3, 1 on the others.
    int EightLevelGroup() const { return graphNumber_ == 3 ? 2 : 1; }
    // What the shared routines work on.
    GraphFormView<GraphForm>& View() { return view_; }

    // ---- Controls.
    // The file and step toolbar of these screens is Toolbar2.
    pf::Toolbar& Toolbar2 = StepToolbar;
    // Frame1: the sheet under the toolbar (comment grid, graph, study name).
    pf::Frame Frame1{this, "Frame1"};
    pf::MSFlexGrid Fgrid{this, "Fgrid"};           // the comment grid
    pf::TextBox txtForEdit{this, "txtForEdit"};    // its in-place editor
    pf::Frame Frame2{this, "Frame2"};              // the drawing of the graph
    pf::ControlArray<pf::LineShape> Line1{this, "Line1"};  // one per line column
    pf::ControlArray<pf::TextBox> Text1{this, "Text1"};    // the column boxes
    pf::ControlArray<pf::Label> Label1{this, "Label1"};    // their column numbers
    pf::ControlArray<pf::Label> Label2{this, "Label2"};    // the point symbols
    pf::Label LabelJmei{this, "LabelJmei"};        // the study name
    // The floating toolbar (the user drags it): Spec view, input, assist, BS, AC.
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::CommandButton Command5{this, "Command5"};  // "Spec画面参照"
    pf::CommandButton Command4{this, "Command4"};  // "入力開始"
    pf::CommandButton Command3{this, "Command3"};  // "入力アシスト"
    pf::ControlArray<pf::Label> Label9{this, "Label9"};  // help anchors, topics 210..260
    // ---- Menus (the File and Help menus are the step screen's).
    pf::MenuItem menuSentenzHelp{this, "menuSentenzHelp"};
    pf::MenuArray menuSentenzHelpIndex;
    pf::MenuItem Tenplate{this, "Tenplate"};
    pf::MenuItem AllInshi{this, "AllInshi"};
    pf::MenuItem GosaTwo{this, "GosaTwo"};
    pf::MenuItem Kougo{this, "Kougo"};
    pf::MenuItem ThreeSuijyun{this, "ThreeSuijyun"};
    pf::MenuItem FourSuijyun{this, "FourSuijyun"};
    pf::MenuItem EightSuijyun{this, "EightSuijyun"};
    pf::MenuItem GiDouble;
    pf::MenuItem GiThreeandDouble;
    pf::MenuItem Koment{this, "Koment"};
    pf::MenuItem KomentHyouji{this, "KomentHyouji"};

    // ---- Public members.
    bool NyuRyokuAsist = false;  // the input assist is on
    GraphScreenUi::Toggles Toggle;  // the toggles' counts and Yondahe
    // The comment grid's in-place editor (txtForEdit over the current cell).
    pf::GridEditor CellEditor{Fgrid, txtForEdit};

    // The case study's linear-graph file (graph 1, during a demonstration).
    void Case1Path();
    bool FileWrite() override;
    bool Fileread() override;
    void FileItems_Click(int index) override;
    void PrintCommand() override;

    // ---- Events.
    void Text1_Change(int index);
    void Text1_KeyDown(int index, int& keyCode, int shift);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_KeyUp(int index, int& keyCode, int shift);
    void Text1_LostFocus(int index);
    void Text1_MouseMove(int index);
    void cmdKakutei_Click();
    void Command1_Click();
    void cmdBack_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Frame2_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void TemplateItem_Click(int number);
    void menuSentenzHelpIndex_Click(int index);
    void KomentHyouji_Click();
    // Opens the one-point tips with a tip shown, where they leave the column boxes in
    // sight: beside this window where the display allows, else over a part with no box.
    void OpenTips();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    // The demonstration (graph 1 only): OPEN reads the case's graph, confirm, next;
    // 14 ticks. The other graphs have no script.
    std::vector<DemoAction> DemoTable() override;

private:
    void DesignToolbars();
    void DesignSheet();
    void DesignMenus();
    int graphNumber_;
    GraphFormView<GraphForm> view_{*this};
};

#define DOVRANE_GRAPH_FORM(cls, name, n)                         \
    class cls : public GraphForm {                               \
    public:                                                      \
        cls() : GraphForm(name, n) {}                            \
    };
DOVRANE_GRAPH_FORM(frm2Stz2LForm, "frm2Stz2L", 1)
DOVRANE_GRAPH_FORM(frm2Stz2L_2Form, "frm2Stz2L_2", 2)
DOVRANE_GRAPH_FORM(frm2Stz2L_3Form, "frm2Stz2L_3", 3)
DOVRANE_GRAPH_FORM(frm2Stz2L_4Form, "frm2Stz2L_4", 4)
DOVRANE_GRAPH_FORM(frm2Stz2L_5Form, "frm2Stz2L_5", 5)
DOVRANE_GRAPH_FORM(frm2Stz2L_6Form, "frm2Stz2L_6", 6)
#undef DOVRANE_GRAPH_FORM

inline pf::Screen<frm2Stz2LForm> frm2Stz2L;
inline pf::Screen<frm2Stz2L_2Form> frm2Stz2L_2;
inline pf::Screen<frm2Stz2L_3Form> frm2Stz2L_3;
inline pf::Screen<frm2Stz2L_4Form> frm2Stz2L_4;
inline pf::Screen<frm2Stz2L_5Form> frm2Stz2L_5;
inline pf::Screen<frm2Stz2L_6Form> frm2Stz2L_6;

// The screen object of linear graph n (1..6), created when needed, not loaded.
GraphForm& GraphFormObject(int n);

