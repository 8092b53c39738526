#pragma once
// The explanation pop-ups of the conditions screen's support buttons ("サポート ２", "３",
// "５", and the never shown one of "サポート ４"): one design. A title label that gets
// the explanation, a frame with two options (hidden), and "完了", which hides the window.
// Each lies under its row of the conditions screen, as wide as that screen.
#include <QStringList>

#include "guidance/popuphost.h"
#include "platform/form.h"

class SupportPopupForm : public pf::Form {
public:
    // What tells the pop-ups apart.
    struct Design {
        const char* name;
        QString caption;
        double clientWidth;  // replaced by the conditions screen's width at load
        // The explanation, joined without separators.
        QStringList texts;
        // The control of the conditions screen the window lies under.
        pf::Control& (*anchor)(const popuphost::ConditionsView&);
    };
    explicit SupportPopupForm(const Design& design);

    pf::Label lblDaimei{this, "lblDaimei"};
    pf::Frame Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::CommandButton Command1{this, "Command1"};

    // The explanation as the window shows it.
    QString Explanation() const { return design_.texts.join(QString()); }

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    Design design_;
};
