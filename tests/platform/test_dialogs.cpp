// Message boxes, input boxes and file dialogs as the screens use them, with the test script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QScreen>

#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

using namespace pf;

TEST(Dialogs, ScriptRecordsTitleTextAndStyleAndAnswers)
{
    DialogScript::answer(vbNo);
    EXPECT_EQ(MsgBox("分割法を続けますか？", vbYesNo + vbQuestion, "分割法の確認"), vbNo);
    // No answer left: the default button answers.
    EXPECT_EQ(MsgBox("注意です", vbCritical), vbOK);
    EXPECT_EQ(MsgBox("保存しますか", vbYesNoCancel + vbDefaultButton2), vbNo);
    DialogScript::answerText("実験A");
    EXPECT_EQ(InputBox("実験名", "実験名", "x"), "実験A");
    EXPECT_EQ(InputBox("実験名", "", "x"), "x");
    const auto& r = DialogScript::records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].title, "分割法の確認");
    EXPECT_EQ(r[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(r[1].title, App::title());  // the program's default title
    EXPECT_EQ(r[3].kind, DialogRecord::Input);
    EXPECT_EQ(r[4].title, App::title());
}

TEST(Dialogs, FileDialogAnswersOrCancels)
{
    CommonDialog d;
    d.Filter = "テキスト(*.txt)|*.txt|すべて(*.*)|*.*";
    d.Flags = cdlOFNOverwritePrompt;
    FileDialogScript::answer("/tmp/a.txt");
    EXPECT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, "/tmp/a.txt");
    EXPECT_FALSE(d.ShowOpen());  // nothing scripted: a cancel
    EXPECT_EQ(d.FileName, "/tmp/a.txt");
    d.CancelError = true;
    try {
        d.ShowOpen();
        FAIL() << "a cancel with CancelError raises";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), cdlCancel);
    }
    ASSERT_EQ(FileDialogScript::records().size(), 3u);
    EXPECT_TRUE(FileDialogScript::records()[0].save);
    EXPECT_EQ(FileDialogScript::records()[0].filter, d.Filter);
}

TEST(Dialogs, DispatchShowsAnUnhandledErrorAndGoesOn)
{
    App::dispatch([] { throw RuntimeError("パスが見つかりません。", 76); });
    ASSERT_EQ(DialogScript::prompts().size(), 1u);
    EXPECT_EQ(DialogScript::prompts()[0], "パスが見つかりません。");
    EXPECT_FALSE(App::endRequested());
    App::dispatch([] { App::End(); });
    EXPECT_TRUE(App::endRequested());
}

// The real open and save dialogs speak Japanese (Qt's own translations) and list each
// filter's label once: "テキスト(*.txt)", "すべて(*.*)".
TEST(Dialogs, RealFileDialogsAreJapaneseWithEachFilterOnce)
{
    const QString saveAs = QCoreApplication::translate("QFileDialog", "Save As");
    const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    EXPECT_NE(saveAs, QStringLiteral("Save As"));
    EXPECT_NE(replace, QStringLiteral("%1 already exists.\nDo you want to replace it?"));
    FileDialogScript::activate(false);
    struct Seen {
        QString title;
        QStringList filters;
        QStringList labels;
    };
    std::vector<Seen> seen;
    for (bool save : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            Seen s{dlg->windowTitle(), dlg->nameFilters(), {}};
            for (QLabel* l : dlg->findChildren<QLabel*>()) s.labels << l->text();
            seen.push_back(s);
            dlg->reject();
        });
        CommonDialog d;
        d.Filter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
        d.Flags = save ? cdlOFNOverwritePrompt : cdlOFNFileMustExist;
        EXPECT_FALSE(save ? d.ShowSave() : d.ShowOpen());
    }
    FileDialogScript::activate(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, saveAs);
    EXPECT_EQ(seen[1].title, QCoreApplication::translate("QFileDialog", "Open"));
    EXPECT_NE(seen[1].title, QStringLiteral("Open"));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.filters, (QStringList{QStringLiteral("テキスト(*.txt)"), QStringLiteral("すべて(*.*)")}));
        EXPECT_FALSE(s.labels.join(u'|').contains(QStringLiteral("File name"))) << s.labels.join(u'|').toStdString();
    }
}

// A message box's close box (the × of its frame, or the close a window manager asks for)
// answers キャンセル where the box has it, and OK on a box with OK alone.
TEST(Dialogs, AMessageBoxsCloseBoxAnswersCancel)
{
    const struct {
        int style;
        int answer;
    } cases[] = {
        {vbOKCancel, vbCancel},          {vbYesNoCancel | vbDefaultButton2, vbCancel},
        {vbRetryCancel, vbCancel},       {vbCancelTryContinue | vbDefaultButton3, vbCancel},
        {vbOKOnly | vbExclamation, vbOK},
    };
    DialogScript::activate(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shown = true;
            box->close();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("保存しますか"), c.style), c.answer);
        EXPECT_TRUE(shown);
    }
    DialogScript::activate(true);
}

// A message box opens within the display's area for windows whatever its width: one made
// wide by a value of 2,000 digits, over a window at the area's top left corner of a display
// with panels at the top and the bottom, and a short one over the same window.
TEST(Dialogs, AMessageBoxOpensWithinTheAreaWhateverItsWidth)
{
    const QRect area = QGuiApplication::primaryScreen()->geometry().adjusted(0, 40, 0, -40);
    setAvailableAreaOverride(area);
    QWidget owner;
    owner.setGeometry(area.left(), area.top(), 200, 120);
    owner.show();
    QApplication::setActiveWindow(&owner);
    DialogScript::activate(false);
    for (const QString& text : {QStringLiteral("値 ") + QString(2000, QLatin1Char('7')) + QStringLiteral(" は大きすぎます。"),
                                QStringLiteral("保存しますか")}) {
        SCOPED_TRACE(text.size());
        QRect placed;
        testsupport::onceWhen([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // Placed once it has its size.
            (void)QTest::qWaitFor([&] { return area.contains(box->frameGeometry()); }, 2000);
            placed = box->frameGeometry();
            box->close();
        });
        MsgBox(text, vbOKOnly);
        EXPECT_FALSE(placed.isEmpty());
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
    }
    DialogScript::activate(true);
    setAvailableAreaOverride(QRect());
}

// A real file dialog opens in the program folder (the per-user one of an installed program
// too) until its screen has a file of its own: then in that file's folder.
TEST(Dialogs, RealFileDialogsOpenInTheProgramFolderOrTheScreensFile)
{
    QTemporaryDir program, elsewhere;
    App::setPath(program.path());
    FileDialogScript::activate(false);
    QStringList opened;
    for (const QString& file : {QString(), elsewhere.filePath(QStringLiteral("plan.txt"))}) {
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            opened << dlg->directory().canonicalPath();
            dlg->reject();
        });
        CommonDialog d;
        d.Filter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
        d.FileName = file;
        EXPECT_FALSE(d.ShowSave());
    }
    FileDialogScript::activate(true);
    EXPECT_EQ(opened, (QStringList{QDir(program.path()).canonicalPath(), QDir(elsewhere.path()).canonicalPath()}));
}

// A long work's dialog: its text, title and bar follow the steps; its キャンセル stops the
// work at the next step, and the work stays stopped.
TEST(Dialogs, ALongWorksDialogShowsItsProgressAndItsCancelStopsTheWork)
{
    LongWorkScript::setShowAtOnce(true);
    {
        LongWork work(QStringLiteral("データファイルを読み込んでいます。"));
        EXPECT_TRUE(work.step(0, 400));
        QProgressDialog* d = work.dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->labelText(), "データファイルを読み込んでいます。");
        EXPECT_EQ(d->windowTitle(), App::title());
        EXPECT_TRUE(work.step(100, 400));
        EXPECT_EQ(d->value() - d->minimum(), (d->maximum() - d->minimum()) / 4);
        QPushButton* cancel = d->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "キャンセル");
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_FALSE(work.step(200, 400));
        EXPECT_TRUE(work.cancelled());
        EXPECT_FALSE(work.step(300, 400));
    }
    LongWorkScript::clear();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Under the script no dialog opens; its hook cancels where it answers true.
    std::vector<qint64> seen;
    LongWorkScript::setHook([&](LongWork&, qint64 done, qint64) {
        seen.push_back(done);
        return done >= 20;
    });
    LongWork work(QStringLiteral("x"));
    EXPECT_TRUE(work.step(10, 40));
    EXPECT_EQ(work.dialog(), nullptr);
    EXPECT_FALSE(work.step(20, 40));
    EXPECT_FALSE(work.step(30, 40));
    EXPECT_EQ(seen, (std::vector<qint64>{10, 20}));
    LongWorkScript::clear();
}
