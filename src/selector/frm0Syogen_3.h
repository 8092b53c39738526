#pragma once
// The kind-of-data screen "特性値の選択": the kind of data the experiment will give and,
// for the classified kinds, the number of classes. The next button sets the data-kind
// flags and goes on to the repetitions screen; BACK hands back to the family's top.
#include "selector/basSelectorRules.h"
#include "selector/selectorscreen.h"

class frm0Syogen_3Form : public SelectorScreen {
public:
    frm0Syogen_3Form();

    pf::CommandButton Command1{this, "Command1"};
    pf::Frame Frame1{this, "Frame1"};
    pf::Frame Frame2{this, "Frame2"};
    pf::OptionButton optTanRyou{this, "optTanRyou"};
    pf::OptionButton optTanKSuu{this, "optTanKSuu"};
    pf::OptionButton optBunRyou{this, "optBunRyou"};
    pf::OptionButton optBunKSuu{this, "optBunKSuu"};
    pf::OptionButton optTARyou{this, "optTARyou"};
    pf::OptionButton optTAKSuu{this, "optTAKSuu"};
    pf::CheckBox Check2{this, "Check2"};
    pf::Frame framBun{this, "framBun"};
    pf::Label lblBurKoment{this, "lblBurKoment"};
    pf::TextBox TxtBurTi{this, "TxtBurTi"};
    pf::Label lblSetuMei{this, "lblSetuMei"};
    pf::CommandButton cmdSupport{this, "cmdSupport"};
    // The outer-factor question: never shown.
    pf::Frame Frame3{this, "Frame3"};
    pf::OptionButton optYes{this, "optYes"};
    pf::OptionButton optNo{this, "optNo"};
    pf::TextBox txtOuterLevels{this, "txtOuterLevels"};

    // Results of the next button's two checks.
    bool KindChosen = false;
    bool InputValid = false;

    // The option of a kind, and the kind chosen now.
    pf::OptionButton& OptionOf(basSelectorRules::SampleKind kind);
    basSelectorRules::SampleKind ChosenKind() const;

    void Command1_Click();
    void cmdBack_Click();
    void cmdSupport_Click();
    void KindOption_Click(basSelectorRules::SampleKind kind);
    void UpdateKindControls();
    void UpdateClassBox();
    void UpdateCheckHint();
    void HasDataKind();
    void ValidateSpecInput();
    void ClearDataKindFlags();
    void SetDataKindFlags();
    void CenterKindFrame();

    static int WhatsThisTopic(basSelectorRules::SampleKind kind);

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void FillScreenValues() override;
    void CheckScreenValues(const std::vector<pf::Variant>& values) override;
    void ApplyScreenValues() override;
};

inline pf::Screen<frm0Syogen_3Form> frm0Syogen_3;
