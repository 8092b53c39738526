#pragma once
// The explanation pop-ups of the conditions screen's support buttons: a text and a
// button that hides the pop-up. (Their contents come with the guidance pop-ups.)
#include "platform/form.h"

class SupportPopupForm : public pf::Form {
public:
    SupportPopupForm(const QString& name, const QString& caption);
    pf::Label Label1{this, "Label1"};
    pf::CommandButton Command1{this, "Command1"};

protected:
    void InitializeComponent() override;

private:
    QString caption_;
};
