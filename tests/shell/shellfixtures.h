#pragma once
// Small screens and helpers for the shell tests.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include "platform/form.h"
#include "shell/stepform.h"

namespace shelltest {

// A planning screen with the button pair, the back button, the pattern button and a
// layout toolbar with the four placeholders.
class frmPairForm : public ConfirmStepForm {
public:
    frmPairForm() : ConfirmStepForm("frmPair", {}) {}
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::CommandButton Command3{this, "Command3"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};

protected:
    void InitializeComponent() override
    {
        setCaption(QStringLiteral("見本 "));
        setBackColor(pf::RGB(10, 20, 30));
        Move(0, 0, 10000, 6250);
        Toolbar2.Move(0, 0, 10000, 420);
        Toolbar2.addButton({"OPEN", "開く", "ファイルを開きます"});
        Toolbar2.addButton({"sep", "", "", 3});
        Toolbar2.addButton({"cmdback", "", "", 4, true, true, 0, 300});
        Toolbar2.addButton({"command3", "", "", 4, true, true, 0, 300});
        Toolbar2.addButton({"cmdKakutei", "", "", 4, true, true, 0, 300});
        Toolbar2.addButton({"command1", "", "", 4, true, true, 0, 300});
        Toolbar1.Align = 0;
        Toolbar1.Move(3000, 2000, 2000, 420);
        cmdKakutei.setCaption(QStringLiteral("確定"));
    }
};

// Records the order in which the windows of screens are hidden.
class HideRecorder : public QObject {
public:
    HideRecorder() { qApp->installEventFilter(this); }
    ~HideRecorder() override { qApp->removeEventFilter(this); }
    QStringList hidden;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            for (pf::Form* f : pf::allForms())
                if (f->window() && f->window() == o && !hidden.contains(f->Name()))
                    hidden << f->Name();
        return false;
    }
};

} // namespace shelltest
