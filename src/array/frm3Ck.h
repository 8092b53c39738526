#pragma once
// The orthogonal-array screen: the L16 array as the linear graph has shaped it. Its
// level labels are the master copy of the working array.
#include <memory>
#include <vector>

#include "platform/form.h"

class frm3CkForm : public pf::Form {
public:
    frm3CkForm();

    // lblSjnA .. lblSjnO: one label array per L16 column, element r = run r.
    std::vector<std::unique_ptr<pf::ControlArray<pf::Label>>> lblSjn;
    pf::ControlArray<pf::Label> Label2{this, "Label2"};  // run numbers
    pf::ControlArray<pf::Label> Label1{this, "Label1"};  // column numbers
    pf::ControlArray<pf::TextBox> Text1{this, "Text1"};  // factor symbols
    pf::Label Label3{this, "Label3"};
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton cmdBack{this, "cmdBack"};

    // The level label of run r (0..15) in column c (0..14).
    pf::Label& LevelLabel(int r, int c) { return (*lblSjn[size_t(c)])[r]; }

    int16_t BuN = 0;
    int16_t YosiMuki = 1;
    int16_t Hidari = 0;
    int16_t JyouGe = 0;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frm3CkForm> frm3Ck;
