// The boxes of a picture's save from the response graph and from the interaction plots'
// window, on a real X server under openbox, as the window manager reads them: the refusal of a
// kept name, the replace question and a write that fails are each transient for the window
// the plot is in (WM_TRANSIENT_FOR), so that the manager keeps them over it. The save dialog
// is the real one, chosen in as a user does. Run by ctest under Xvfb and openbox
// (x11.BoxOwners); skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <iostream>
#include <unistd.h>

#include "arrays/ArraysWindow.h"
#include "arrays/InteractionPlots.h"
#include "arrays/ResponseGraph.h"
#include "arrays/StudyFile.h"
#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "robustreference.h"
#include "shell/frm0Start.h"

using namespace arrays;

namespace {

QString Xprop(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    p.waitForFinished(testsupport::kDeadlineMs);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window `w` is transient for, as the window manager reads it ("0x..."), or empty.
QString TransientFor(QWidget* w)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)"))
            .match(Xprop({QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_TRANSIENT_FOR")}));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString IdOf(QWidget* w) { return QStringLiteral("0x") + QString::number(w->winId(), 16); }

bool Exposed(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

template <class T>
T* ShownModal()
{
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return Exposed(w) ? w : nullptr;
}

} // namespace

TEST(X11BoxOwners, EveryBoxOfAPictureSaveIsTransientForThePlotsWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb and openbox)";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) FAIL() << "xprop not installed (bash tools/deps.sh installs it)";
    ASSERT_TRUE(Xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(QStringLiteral("window id")))
        << "no window manager on the screen (x11.BoxOwners starts openbox: tools/with-openbox.sh)";
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    const QString studyPath = dir.filePath(QStringLiteral("study.txt"));
    {
        QFile f(studyPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StudyImage(c.study));
    }
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(studyPath);
    w.openAction->trigger();
    ASSERT_EQ(w.study(), c.study);
    w.tabs->setCurrentIndex(3);
    w.interactionPlotButton->click();
    ASSERT_NE(w.interactionPlots, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return Exposed(&w) && Exposed(w.interactionPlots->window()); }));

    // The names chosen: one the program keeps, one that exists, one whose write fails (a full
    // disk, or a folder that cannot be written).
    const QString kept = QDir(pf::App::path()).filePath(QStringLiteral("データファイル/picture.png"));
    const QString existing = dir.filePath(QStringLiteral("there.png"));
    QFile(existing).open(QIODevice::WriteOnly);
    testsupport::SmallDisk disk(256);
    QTemporaryDir locked;
    QString failing;
    if (disk.mounted()) {
        disk.fill();
        failing = disk.filePath(QStringLiteral("picture.png"));
    } else if (::geteuid() != 0) {
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        failing = QDir(locked.path()).filePath(QStringLiteral("picture.png"));
    }
    QStringList names = {kept, existing};
    if (!failing.isEmpty()) names << failing;
    else std::cout << "no failing write here (root without a mount): that box is not looked at\n";

    pf::DialogScript::activate(false);
    pf::FileDialogScript::activate(false);
    for (QWidget* plot : {static_cast<QWidget*>(w.graph), static_cast<QWidget*>(w.interactionPlots)}) {
        const QString owner = IdOf(plot->window());
        for (const QString& name : names) {
            SCOPED_TRACE((plot->window()->windowTitle() + QStringLiteral(" ") + QFileInfo(name).fileName()).toStdString());
            QString transient;
            QString prompt;
            int dialogs = 0;
            // The dialog: the name chosen in it the first time, cancelled the next (after the
            // replace question's いいえ).
            std::function<void()> dialog;
            dialog = [&] {
                QFileDialog* d = ShownModal<QFileDialog>();
                if (++dialogs > 1) return d->reject();
                testsupport::onceWhen([] { return ShownModal<QMessageBox>() != nullptr; }, [&] {
                    QMessageBox* box = ShownModal<QMessageBox>();
                    transient = TransientFor(box);
                    prompt = box->text();
                    QAbstractButton* answer = box->buttons().value(0);
                    for (QAbstractButton* b : box->buttons())
                        if (b->text().startsWith(QStringLiteral("いいえ"))) answer = b;
                    if (prompt.contains(QStringLiteral("置き換えますか")))
                        testsupport::onceWhen([] { return ShownModal<QFileDialog>() != nullptr; }, dialog);
                    answer->click();
                });
                // The name typed into its file name box, as a user types it, and 保存.
                auto* typed = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!typed) return ADD_FAILURE() << "the save dialog has no file name box";
                typed->setText(name);
                static_cast<QDialog*>(d)->accept();
            };
            testsupport::onceWhen([] { return ShownModal<QFileDialog>() != nullptr; }, dialog);
            if (auto* g = dynamic_cast<ResponseGraph*>(plot)) g->SavePicture();
            else static_cast<InteractionPlots*>(plot)->SavePicture();
            EXPECT_FALSE(prompt.isEmpty());
            EXPECT_EQ(transient, owner) << prompt.toStdString();
        }
    }
    pf::DialogScript::activate(true);
    pf::FileDialogScript::activate(true);
    if (disk.mounted()) disk.unfill();
}
