// A window that a modal window blocks never keeps the input: activated (as a window manager
// does when the user clicks it), it hands the activation to the modal window over it.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

#include "common/testsupport.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"

using namespace pf;
using testsupport::onceWhen;
using testsupport::settle;

namespace {

class PlainForm : public Form {
public:
    PlainForm(const char* name, const char* caption, double left, double top)
        : Form(name), caption_(caption), left_(left), top_(top)
    {
    }

protected:
    void InitializeComponent() override
    {
        setCaption(QString::fromUtf8(caption_));
        Move(left_, top_, 6000, 4000);
    }

private:
    const char* caption_;
    double left_, top_;
};

// What the window manager's activation of `clicked` left active.
QWidget* activeAfterActivating(QWidget* clicked)
{
    clicked->activateWindow();
    settle();
    return QApplication::activeWindow();
}

struct Seen {
    QWidget* modal = nullptr;
    QWidget* active = nullptr;
};

} // namespace

TEST(ModalFront, ActivatingABlockedScreenActivatesTheModalWindowOverIt)
{
    PlainForm screen("frmScreen", "画面 ", 0, 0);
    PlainForm over("frmOver", "上の画面 ", 1500, 1500);
    screen.Show();
    // Each kind of modal window shown over the screen; `probe` runs while it is up and
    // closes it.
    const struct {
        const char* kind;
        std::function<void(std::function<void(QWidget*)>)> show;
    } kinds[] = {
        {"message box",
         [](auto probe) {
             DialogScript::activate(false);
             onceWhen([] { return QApplication::activeModalWidget() != nullptr; },
                      [probe] {
                          QWidget* box = QApplication::activeModalWidget();
                          probe(box);
                          box->close();
                      });
             MsgBox(QStringLiteral("入力してください"), vbOKOnly | vbExclamation, QStringLiteral("注意"));
             DialogScript::activate(true);
         }},
        {"file dialog",
         [](auto probe) {
             FileDialogScript::activate(false);
             onceWhen([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
                      [probe] {
                          auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                          probe(dlg);
                          dlg->reject();
                      });
             CommonDialog d;
             d.Filter = QStringLiteral("テキスト(*.txt)|*.txt");
             d.ShowOpen();
             FileDialogScript::activate(true);
         }},
        {"screen modal over the screen",
         [&over, &screen](auto probe) {
             onceWhen([&over] { return over.isModal(); },
                      [&over, probe] {
                          probe(over.window());
                          over.Hide();
                      });
             over.Show(1, &screen);
         }},
        {"screen modal over every window",
         [&over](auto probe) {
             onceWhen([&over] { return over.isModal(); },
                      [&over, probe] {
                          probe(over.window());
                          over.Hide();
                      });
             over.Show(1);
         }},
        {"message box over a screen modal over the screen",
         [&over, &screen](auto probe) {
             DialogScript::activate(false);
             onceWhen([&over] { return over.isModal(); },
                      [&over, probe] {
                          onceWhen([] { return QApplication::activeModalWidget() != nullptr; },
                                   [probe] {
                                       QWidget* box = QApplication::activeModalWidget();
                                       probe(box);
                                       box->close();
                                   });
                          MsgBox(QStringLiteral("入力してください"), vbOKOnly, QStringLiteral("注意"));
                          over.Hide();
                      });
             over.Show(1, &screen);
             DialogScript::activate(true);
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        Seen seen;
        k.show([&](QWidget* modal) {
            seen.modal = modal;
            seen.active = activeAfterActivating(screen.window());
        });
        ASSERT_NE(seen.modal, nullptr);
        EXPECT_EQ(seen.active, seen.modal) << (seen.active ? seen.active->windowTitle().toStdString() : "none");
        // Once closed, the screen takes the input again.
        EXPECT_EQ(activeAfterActivating(screen.window()), screen.window());
    }
    screen.Unload();
    over.Unload();
}

// A window of its own beside a screen modal over another one (the help viewer beside the
// start page) is not blocked: activated, it stays the active window and takes input.
TEST(ModalFront, AWindowTheModalScreenDoesNotBlockStaysActive)
{
    PlainForm screen("frmScreen", "画面 ", 0, 0);
    PlainForm over("frmOver", "上の画面 ", 1500, 1500);
    QWidget beside(nullptr, Qt::Window);
    beside.setWindowTitle(QStringLiteral("ヘルプ"));
    beside.setGeometry(500, 500, 300, 200);
    screen.Show();
    beside.show();
    QWidget* active = nullptr;
    onceWhen([&over] { return over.isModal(); },
             [&] {
                 active = activeAfterActivating(&beside);
                 over.Hide();
             });
    over.Show(1, &screen);
    EXPECT_EQ(active, &beside) << (active ? active->windowTitle().toStdString() : "none");
    screen.Unload();
    over.Unload();
}

// The program bringing a blocked screen to the front itself (to ask about its work) keeps
// it there: the modal window over it does not take the activation back.
TEST(ModalFront, AScreenTheProgramBringsForwardStaysActiveUnderItsModalWindow)
{
    PlainForm screen("frmScreen", "画面 ", 0, 0);
    PlainForm over("frmOver", "上の画面 ", 1500, 1500);
    screen.Show();
    QWidget* active = nullptr;
    onceWhen([&over] { return over.isModal(); },
             [&] {
                 bringToFront(screen.window());
                 settle();
                 active = QApplication::activeWindow();
                 over.Hide();
             });
    over.Show(1, &screen);
    EXPECT_EQ(active, screen.window()) << (active ? active->windowTitle().toStdString() : "none");
    screen.Unload();
    over.Unload();
}
