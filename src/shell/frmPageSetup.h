#pragma once
// The page setup of a printer, opened by "設定" of the print dialog: the paper, the
// orientation and the four margins in millimetres, each beside the smallest margin the
// printer can print within. It opens with what the printer's documents start with (each
// margin the one in force); "OK" makes what it shows the start of the printer's next
// documents, a margin under the printer's minimum raised to it with a word; "キャンセル"
// changes nothing.
#include "platform/form.h"
#include "platform/printsurface.h"

class frmPageSetupForm : public pf::Form {
public:
    frmPageSetupForm();
    pf::Label lblPrinter{this, "lblPrinter"};
    pf::Label Label1{this, "Label1"};
    pf::ComboBox Combo1{this, "Combo1"};  // the papers
    pf::Frame Frame1{this, "Frame1"};      // 向き
    pf::OptionButton optPortrait{this, "optPortrait"};
    pf::OptionButton optLandscape{this, "optLandscape"};
    pf::Frame Frame2{this, "Frame2"};      // 余白
    // The margins: top, bottom, left, right; their names and their minimums beside them.
    pf::ControlArray<pf::Label> lblSide{this, "lblSide"};
    pf::ControlArray<pf::TextBox> txtMargin{this, "txtMargin"};
    pf::ControlArray<pf::Label> lblMinimum{this, "lblMinimum"};
    pf::CommandButton cmdOK{this, "cmdOK"};
    pf::CommandButton cmdCancel{this, "cmdCancel"};

    // Shows the page setup of the printer of that name modally over `over`'s window.
    void Open(const QString& deviceName, pf::Form* over);
    // The printer it sets up.
    QString deviceName() const { return deviceName_; }

    void Combo1_Click();
    void Orientation_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void InitializeComponent() override;

private:
    // The paper and orientation chosen; the minimums shown follow them.
    void ShowMinimums();
    QString deviceName_;
    QList<QPageSize> papers_;
    pf::PageSetup setup_;
};

inline pf::Screen<frmPageSetupForm> frmPageSetup;
