#pragma once
// The six linear-graph input screens, one per L16 linear graph. Box i of Text1 holds
// the factor symbol of L16 column i + 1.
#include "platform/form.h"

class GraphForm : public pf::Form {
public:
    GraphForm(const QString& name, int graphNumber) : Form(name), graphNumber_(graphNumber) {}
    int GraphNumber() const { return graphNumber_; }
    pf::ControlArray<pf::TextBox> Text1{this, "Text1"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::Toolbar Toolbar2{this, "Toolbar2"};

protected:
    void InitializeComponent() override
    {
        setCaption(QString("線点図 %1").arg(graphNumber_));
        Move(0, 0, 10000, 6250);
        for (int i = 0; i < 15; ++i) Text1[i].Move(300 + 600 * i, 1200, 550, 375);
        cmdKakutei.setCaption("確定");
    }

private:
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
