// The program's modal dialogs, all run by one helper (platform/modaldialog.h): a dialog on the
// heap over its window, waited for in a loop the program's end leaves. A window that goes
// while its dialog waits (as every window goes when the program ends) takes the dialog along
// once, and the wait answers nothing; the program's end leaves the wait; an answer comes back
// as given. The message box, the input box and the file dialog of the program each answer as
// a cancel when their window goes under them, and no dialog of the tree is made on the stack
// or run by a wait of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPointer>
#include <QRegularExpression>

#include "common/sourcetree.h"
#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/longwork.h"
#include "platform/modaldialog.h"
#include "platform/msgbox.h"

using namespace pf;

namespace {

// Runs `act` once the program shows a modal dialog.
void WhenADialogWaits(std::function<void()> act)
{
    testsupport::onceWhen([] { return QApplication::activeModalWidget() != nullptr; }, std::move(act));
}

} // namespace

TEST(ModalDialogs, AnAnswerAWindowThatGoesAndTheProgramsEnd)
{
    // Answered: the answer, the dialog hidden and still there to be read.
    {
        QWidget window;
        window.show();
        ModalDialog<QDialog> d(&window);
        WhenADialogWaits([&] { d->accept(); });
        EXPECT_EQ(d.exec(), std::optional<int>(QDialog::Accepted));
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->isVisible());
        WhenADialogWaits([&] { d->close(); });
        EXPECT_EQ(d.exec(), std::optional<int>(QDialog::Rejected));
    }
    // Its window goes while it waits: taken along, once; nothing answered.
    {
        auto* window = new QWidget;
        window->show();
        ModalDialog<QDialog> d(window);
        WhenADialogWaits([window] { delete window; });
        EXPECT_EQ(d.exec(), std::nullopt);
        EXPECT_FALSE(d);
    }
    // The program ends while it waits: the wait is left, nothing answered; the dialog goes
    // with its holder.
    {
        QWidget window;
        window.show();
        QPointer<QDialog> seen;
        std::optional<int> answer = 0;
        {
            ModalDialog<QDialog> d(&window);
            seen = d.get();
            WhenADialogWaits([] { App::dispatch([] { App::End(); }); });
            App::dispatch([&] { answer = d.exec(); });
        }
        EXPECT_EQ(answer, std::nullopt);
        EXPECT_TRUE(seen.isNull());
        EXPECT_TRUE(window.findChildren<QDialog*>().isEmpty());
        App::resetEndRequested();
    }
}

// Each of the program's own dialogs over a window that goes while it waits: no second free,
// the answer a cancel (OK on a box of OK alone), no dialog left.
TEST(ModalDialogs, TheProgramsBoxesAnswerACancelWhenTheirWindowGoes)
{
    DialogScript::activate(false);
    FileDialogScript::activate(false);
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"message box", [] { EXPECT_EQ(MsgBox(QStringLiteral("保存しますか"), vbYesNoCancel), vbCancel); }},
        {"message box of OK", [] { EXPECT_EQ(MsgBox(QStringLiteral("保存しました。"), vbOKOnly), vbOK); }},
        {"input box", [] { EXPECT_EQ(InputBox(QStringLiteral("名前"), QString(), QStringLiteral("既定")), QString()); }},
        {"file dialog", [] {
             CommonDialog d;
             d.Filter = QStringLiteral("テキスト(*.txt)|*.txt");
             EXPECT_FALSE(d.ShowSave());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new QWidget;
        window->show();
        const QPointer<QWidget> kept(window);
        {
            const FrontWindowFor over(window);
            WhenADialogWaits([window] { delete window; });
            c.ask();
        }
        EXPECT_TRUE(kept.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    DialogScript::activate(true);
    FileDialogScript::activate(true);
}

// A long work's progress dialog over a window that goes while the work runs: taken with it,
// and the work goes on to its end.
TEST(ModalDialogs, ALongWorksDialogGoesWithItsWindowAndTheWorkGoesOn)
{
    LongWorkScript::setShowAtOnce(true);
    auto* window = new QWidget;
    window->show();
    {
        const FrontWindowFor over(window);
        LongWork work(QStringLiteral("読み込んでいます..."));
        EXPECT_TRUE(work.step(1, 4));
        ASSERT_NE(work.dialog(), nullptr);
        EXPECT_EQ(work.dialog()->parentWidget(), window);
        delete window;
        EXPECT_EQ(work.dialog(), nullptr);
        EXPECT_TRUE(work.step(2, 4));
        EXPECT_TRUE(work.step(4, 4));
    }
    LongWorkScript::clear();
}

// No dialog or popup menu of the program made on the stack, nor one of Qt's ready-made boxes and dialogs
// (which wait in loops of their own): every one is made and run by the helper.
TEST(ModalDialogs, EveryDialogOfTheTreeRunsThroughTheHelper)
{
    static const QRegularExpression onStack(
        QStringLiteral("\\b(QDialog|QMessageBox|QFileDialog|QInputDialog|QColorDialog|QFontDialog|QPrintDialog|"
                       "QPageSetupDialog|QProgressDialog|QWizard|QMenu)\\s+[A-Za-z_]\\w*\\s*[({;]"));
    static const QRegularExpression readyMade(
        QStringLiteral("\\b(QInputDialog::get\\w+|QFileDialog::get\\w+|QColorDialog::getColor|QFontDialog::getFont|"
                       "QMessageBox::(information|warning|critical|question|about))\\s*\\("));
    static const QRegularExpression ownWait(QStringLiteral("\\b[A-Za-z_]\\w*(\\.|->)exec\\s*\\(\\s*\\)"));
    QStringList found;
    for (const sourcetree::SourceFile& f : sourcetree::ReadSources()) {
        for (const QRegularExpression* re : {&onStack, &readyMade}) {
            auto it = re->globalMatch(f.text);
            while (it.hasNext()) found << f.path() + QStringLiteral(": ") + it.next().captured(0);
        }
        // A dialog's own exec(): only the helper's wait (a menu's exec with its place aside).
        auto it = ownWait.globalMatch(f.text);
        while (it.hasNext()) {
            const QString m = it.next().captured(0);
            if (!m.startsWith(QLatin1String("owner.exec")) && !m.startsWith(QLatin1String("loop.exec"))) found << f.path() + QStringLiteral(": ") + m;
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
