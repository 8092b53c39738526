#pragma once
// The six linear-graph input screens "線点図 n", one per L16 linear graph. Box i of
// Text1 holds the factor symbol of L16 column i + 1. (The least screens that the steps
// around them need: boxes, comment grid, step buttons, floating toolbar, menus; the
// drawings, templates and input rules come with the linear-graph screens.)
#include <memory>
#include <vector>

#include "platform/flexgridview.h"
#include "shell/stepform.h"

class GraphForm : public ConfirmStepForm {
public:
    GraphForm(const QString& name, int graphNumber);
    int GraphNumber() const { return graphNumber_; }
    // The file and step toolbar of these screens is Toolbar2.
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::ControlArray<pf::TextBox> Text1{this, "Text1"};
    pf::ControlArray<pf::Label> Label1{this, "Label1"};
    // Frame1: the sheet under the toolbar; Frame2: the row of the fifteen column boxes.
    pf::Frame Frame1{this, "Frame1"};
    pf::Frame Frame2{this, "Frame2"};
    pf::MSFlexGrid Fgrid{this, "Fgrid"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // The floating toolbar (the user drags it): "戻" and "消".
    pf::Toolbar Toolbar1{this, "Toolbar1"};

    void Text1_Change(int index);
    void cmdKakutei_Click();
    void Command1_Click();
    void cmdBack_Click();
    void Toolbar1_ButtonClick(const QString& key);

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    void DesignToolbars();
    void DesignSheet();
    void DesignMenus();
    int graphNumber_;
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

namespace basL16Only {
// The linear-graph input screen in use; none before a graph is chosen.
extern GraphForm* CurrentGraphForm;
} // namespace basL16Only
