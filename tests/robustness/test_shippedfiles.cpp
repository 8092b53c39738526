// The case-study files shipped in the program folder's "データファイル" stay as shipped: a
// file opened from there by hand is no target of "上書き保存" (it asks for a name, as after
// a demonstration), a name chosen there is refused with a message, and so is a name the
// file system cannot hold as chosen, which would be written under another name; so are
// the other files the program keeps (the tips files, the help folders), each by its name.
// Every screen with a file of its own, and the data screen's plan.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/quotedfile.h"
#include "processmean/frm8Kk.h"
#include "lineargraph/basL16Only.h"
#include "family/keptfiles.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/frmPrint.h"
#include "shell/stepform.h"

namespace {

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file's identity: a save replaces the file (a new inode) even with the same bytes.
ino_t InodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct Screen {
    const char* name;
    std::function<StepForm&()> show;
};

std::vector<Screen> Screens()
{
    return {
        {"conditions", [] () -> StepForm& { frm4RYN->Show(); return *frm4RYN; }},
        {"graph choice", [] () -> StepForm& { frm1SseLect->Show(); return *frm1SseLect; }},
        {"linear graph",
         [] () -> StepForm& {
             frm1SseLect->Option1[0].setValue(true);
             basL16Only::CurrentGraphForm = &frm2Stz2L.object();
             frm2Stz2L->Show();
             return *frm2Stz2L;
         }},
        {"array", [] () -> StepForm& { frm3Ck->Show(); return *frm3Ck; }},
        {"level values",
         [] () -> StepForm& {
             frm4RYN->optTanRyou.setValue(true);
             basSuj::BuildLevelGrid();
             frm2SujHyoki->Show();
             return *frm2SujHyoki;
         }},
        {"data sheet", [] () -> StepForm& { frm5DBf->Show(); return *frm5DBf; }},
        {"ANOVA", [] () -> StepForm& { frm6BS->Show(); return *frm6BS; }},
        {"evaluation",
         [] () -> StepForm& {
             evaltest::EvaluatedTable({"A", "B", "R"}).cmdNext.Click();
             return *frm7KandS;
         }},
        {"confirmation",
         [] () -> StepForm& {
             evaltest::EvaluatedTable({"A", "B", "R"}).cmdNext.Click();
             frm8Kk->Text1.setText(QStringLiteral("2"));
             frm8Kk->Show();
             return *frm8Kk;
         }},
    };
}

} // namespace

TEST(ShippedFiles, NoScreenWritesIntoTheCaseStudyFolder)
{
    QTemporaryDir program, work;
    for (const char* kept : {"データファイル", "help", "pikarro-help"}) ASSERT_TRUE(QDir(program.path()).mkdir(QString::fromUtf8(kept)));
    const QString folder = program.filePath(QStringLiteral("データファイル"));
    const QString shipped = folder + QStringLiteral("/KS16-2_ケース.txt");
    const QString fresh = folder + QStringLiteral("/新しいファイル.txt");
    // A link elsewhere that leads into the folder: the save would write through it.
    const QString link = work.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(shipped, link));
    const QString badName = work.filePath(QStringLiteral("x") + QChar(0xD800) + QStringLiteral(".txt"));
    for (const Screen& s : Screens()) {
        SCOPED_TRACE(s.name);
        testsupport::resetForTest();
        pf::App::setPath(program.path());
        StepForm& form = s.show();
        // The screen's own file, placed in the folder as a shipped file.
        const QString own = work.filePath(QStringLiteral("own.txt"));
        QFile::remove(own);
        pf::FileDialogScript::answer(own);
        pf::App::dispatch([&] { form.FileItems_Click(3); });
        ASSERT_TRUE(QFile::exists(own)) << pf::DialogScript::prompts().size();
        QFile::remove(shipped);
        ASSERT_TRUE(QFile::copy(own, shipped));
        const QByteArray bytes = BytesOf(shipped);
        const ino_t inode = InodeOf(shipped);

        // Opened by hand: read, and the screen's file name.
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(shipped);
        pf::App::dispatch([&] { form.FileItems_Click(1); });
        EXPECT_TRUE(pf::DialogScript::records().empty()) << pf::DialogScript::prompts()[0].toStdString();
        EXPECT_EQ(form.Myfile, shipped);

        // 上書き保存 asks for a name (cancelled here); the shipped file is not touched.
        pf::FileDialogScript::cancel();
        pf::App::dispatch([&] { form.FileItems_Click(2); });
        EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
        EXPECT_TRUE(pf::FileDialogScript::records().back().save);
        EXPECT_EQ(BytesOf(shipped), bytes);
        EXPECT_EQ(InodeOf(shipped), inode);

        // 名前を付けて保存 into the folder (the shipped file, a new name, a link into it) and
        // under a name the file system cannot hold: refused with a message, nothing written.
        const std::pair<QString, QString> refused[] = {{shipped, keptfiles::CaseStudyFolderText()},
                                                       {fresh, keptfiles::CaseStudyFolderText()},
                                                       {link, keptfiles::CaseStudyFolderText()},
                                                       {badName, pf::BadFileNameText()}};
        for (const auto& [name, message] : refused) {
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(name);
            pf::App::dispatch([&] { form.FileItems_Click(3); });
            EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{message}) << name.toStdString();
            EXPECT_EQ(form.Myfile, shipped);
        }
        // The program's other kept files: the tips files (there or not) and the help
        // folders, each refused by its name.
        for (const QString& name : {QStringLiteral("TIPOFDAY_3C.TXT"), QStringLiteral("TIPOFDAY_stz.TXT"),
                                    QStringLiteral("help/index.html"), QStringLiteral("pikarro-help/tan.html")}) {
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(program.filePath(name));
            pf::App::dispatch([&] { form.FileItems_Click(3); });
            ASSERT_EQ(pf::DialogScript::prompts().size(), 1u) << name.toStdString();
            EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("「") + name.section('/', 0, 0) + QStringLiteral("」")))
                << pf::DialogScript::prompts()[0].toStdString();
            EXPECT_FALSE(QFile::exists(program.filePath(name))) << name.toStdString();
            EXPECT_EQ(form.Myfile, shipped);
        }
        EXPECT_EQ(BytesOf(shipped), bytes);
        EXPECT_EQ(InodeOf(shipped), inode);
        EXPECT_FALSE(QFile::exists(fresh));
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"link.txt", "own.txt"}));

        // Elsewhere the save goes on as before, and the new name is the screen's file.
        const QString copy = work.filePath(QStringLiteral("copy.txt"));
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(copy);
        pf::App::dispatch([&] { form.FileItems_Click(3); });
        EXPECT_TRUE(pf::DialogScript::records().empty());
        EXPECT_EQ(form.Myfile, copy);
        QFile::remove(copy);
    }
    EXPECT_FALSE(pf::App::endRequested());
}

// The data screen's plan: a plan opened from the case-study folder is saved under a new
// name, and the folder is refused in the plan's own save dialog.
TEST(ShippedFiles, ThePlanIsNotSavedIntoTheCaseStudyFolder)
{
    QTemporaryDir program, work;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("データファイル")));
    pf::App::setPath(program.path());
    const QString shipped = program.filePath(QStringLiteral("データファイル/計画.txt"));
    frm4RYN->optTanRyou.setValue(true);
    frm5DBfForm& d = *frm5DBf;
    d.Show();
    const QString own = work.filePath(QStringLiteral("plan.txt"));
    pf::FileDialogScript::answer(own);
    ASSERT_TRUE(d.cmdKeikakuSave_Click());
    ASSERT_TRUE(QFile::copy(own, shipped));
    const QByteArray bytes = BytesOf(shipped);

    // Called up from the folder, then saved: the save dialog, and the folder refused in it.
    pf::FileDialogScript::answer(shipped);
    d.cmdYobidashi_Click();
    frm5DBfForm& e = *frm5DBf;
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(shipped);
    EXPECT_FALSE(e.cmdKeikakuSave_Click());
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{keptfiles::CaseStudyFolderText()});
    EXPECT_EQ(BytesOf(shipped), bytes);
}

// The list of kept files is every file and folder the program folder is shipped with.
TEST(ShippedFiles, EveryShippedFileIsOnTheListOfKeptFiles)
{
    const QDir data(QStringLiteral(TEST_SOURCE_DIR "/../data"));
    const QStringList shipped = data.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString& name : shipped) {
        const QString kept = QFileInfo(data.filePath(name)).isDir() ? name + QLatin1Char('/') : name;
        EXPECT_TRUE(keptfiles::KeptNames().contains(kept)) << kept.toStdString();
    }
}

// A print to a PDF file refuses what the saves refuse, with the save's message: a case file
// the program keeps, a new name in the case-study folder, a tips file, a help page; where
// the print dialog asks for the file and where the printer asks for it itself. Nothing is
// written.
TEST(ShippedFiles, NoPrintToPdfWritesAKeptFile)
{
    QTemporaryDir program;
    for (const char* kept : {"データファイル", "help"}) ASSERT_TRUE(QDir(program.path()).mkdir(QString::fromUtf8(kept)));
    pf::App::setPath(program.path());
    const QString caseFile = program.filePath(QStringLiteral("データファイル/KS16-1_3溶接外観-因子と水準値詳細.txt"));
    const QString tips = program.filePath(QStringLiteral("TIPOFDAY_3C.TXT"));
    const QString help = program.filePath(QStringLiteral("help/index.html"));
    for (const QString& path : {caseFile, tips, help}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("shipped");
    }
    const QString fresh = program.filePath(QStringLiteral("データファイル/新しい印刷.pdf"));
    frm3Ck->Show();
    const std::function<void()> ways[] = {
        // The print dialog's 印刷 with the PDF printer: its own file dialog.
        [] {
            basPrterDiaLog::ShowPrintDialog(3);
            frmPrint->Combo1.setListIndex(frmPrint->Combo1.ListCount() - 1);
            frmPrint->Command2.Click();
        },
        // A print that starts without a file: the printer asks.
        [] { basPrterDiaLog::PrintByCode(3); },
    };
    for (const QString& path : {caseFile, fresh, tips, help}) {
        for (const auto& print : ways) {
            SCOPED_TRACE(path.toStdString());
            pf::DialogScript::clear();
            pf::FileDialogScript::clear();
            pf::FileDialogScript::answer(path);
            pf::App::dispatch(print);
            EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
            EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{keptfiles::SaveRefusal(path)});
            EXPECT_FALSE(keptfiles::SaveRefusal(path).isEmpty());
            EXPECT_FALSE(pf::Printer().writtenFiles().contains(path));
        }
    }
    for (const QString& path : {caseFile, tips, help}) EXPECT_EQ(BytesOf(path), "shipped") << path.toStdString();
    EXPECT_FALSE(QFile::exists(fresh));
}

// The programs are kept files too: the two programs beside the running one and every file
// marked executable in the program folder, by their names and through links, are refused
// by every writer with the words a tips file gets, and stay as they were; a file of the
// user's that is not marked executable there, and an executable elsewhere, may be written.
TEST(ShippedFiles, TheProgramsAreKeptFiles)
{
    QTemporaryDir programs, program, work;
    const auto make = [](const QString& path, bool executable) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x7f" "ELF program");
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    };
    pf::App::setExecutableFolder(programs.path());
    pf::App::setPath(program.path());
    const QString dovrane = programs.filePath(QStringLiteral("dovrane"));
    const QString pikarro = programs.filePath(QStringLiteral("pikarro"));
    const QString tool = program.filePath(QStringLiteral("helper-tool"));
    for (const QString& p : {dovrane, pikarro, tool}) make(p, true);
    const QString linkToDovrane = work.filePath(QStringLiteral("report.csv"));
    const QString linkToPikarro = work.filePath(QStringLiteral("plan"));
    ASSERT_TRUE(QFile::link(dovrane, linkToDovrane));
    ASSERT_TRUE(QFile::link(pikarro, linkToPikarro));
    // A link to the programs' folder: the programs through it.
    const QString folderLink = work.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QFile::link(programs.path(), folderLink));
    const QString viaFolder = folderLink + QStringLiteral("/pikarro");
    const auto refusalOf = [](const QString& name) {
        return QStringLiteral("「%1」はプログラム付属のファイルのため、この名前では保存できません。"
                              "別の名前かフォルダを選んでください。")
            .arg(name);
    };
    const std::pair<QString, QString> kept[] = {{dovrane, "dovrane"},       {pikarro, "pikarro"},
                                                {tool, "helper-tool"},      {linkToDovrane, "dovrane"},
                                                {linkToPikarro, "pikarro"}, {viaFolder, "pikarro"}};
    for (const auto& [path, name] : kept) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(keptfiles::SaveRefusal(path), refusalOf(name));
        // The one writer of every save, CSV, picture and print to PDF.
        try {
            pf::writeUserFile(path, "text");
            ADD_FAILURE() << "written";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), refusalOf(name));
        }
        // A print to a PDF file under "すべて(*.*)": a name with an ending is refused, one
        // without is written with ".pdf" added, beside the program.
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(path, 2);
        frm3Ck->Show();
        pf::App::dispatch([] { basPrterDiaLog::PrintByCode(3); });
        if (QFileInfo(path).suffix().isEmpty()) {
            EXPECT_TRUE(pf::DialogScript::prompts().empty());
            EXPECT_TRUE(BytesOf(path + QStringLiteral(".pdf")).startsWith("%PDF-"));
        } else {
            EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{refusalOf(name)});
        }
    }
    for (const QString& p : {dovrane, pikarro, tool}) EXPECT_EQ(BytesOf(p), QByteArray("\x7f" "ELF program"));
    EXPECT_TRUE(QFileInfo(linkToDovrane).isSymLink());

    // Not a program: a plain file of the program folder, an executable of the user's folder.
    const QString plain = program.filePath(QStringLiteral("notes"));
    const QString userTool = work.filePath(QStringLiteral("my-script"));
    make(plain, false);
    make(userTool, true);
    for (const QString& p : {plain, userTool}) {
        EXPECT_TRUE(keptfiles::SaveRefusal(p).isEmpty()) << p.toStdString();
        EXPECT_NO_THROW(pf::writeUserFile(p, "text"));
        EXPECT_EQ(BytesOf(p), QByteArray("text"));
    }
}

namespace {

// A file dialog's list: the entry of `path` selected and focused once the dialog's model
// has read its folder; false when it never shows.
// The view of the folder the dialog shows (its list or its detailed list).
QAbstractItemView* ShownView(QFileDialog& dlg)
{
    for (const char* name : {"listView", "treeView"})
        if (auto* v = dlg.findChild<QAbstractItemView*>(QString::fromLatin1(name)); v && v->isVisible()) return v;
    return nullptr;
}

bool SelectEntry(QFileDialog& dlg, const QString& path)
{
    QAbstractItemView* view = ShownView(dlg);
    auto* model = dlg.findChild<QFileSystemModel*>();
    if (!view || !model) return false;
    QModelIndex shown;
    const bool found = QTest::qWaitFor([&] {
        const QModelIndex index = model->index(path);
        if (!index.isValid()) return false;
        auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
        shown = proxy ? proxy->mapFromSource(index) : index;
        return shown.isValid() && shown.parent().data(QFileSystemModel::FilePathRole) ==
                                      view->rootIndex().data(QFileSystemModel::FilePathRole);
    }, 20000);
    if (!found) return false;
    view->setFocus();
    view->setCurrentIndex(shown);
    return true;
}

// What a user does to an entry with the keys and the context menu: F2 and a new name, Delete,
// the menu's rename and delete (each answered as the user who means it).
void TryToRenameAndDelete(QFileDialog& dlg, const QString& path)
{
    QAbstractItemView* view = ShownView(dlg);
    const auto renameIfAsked = [view] {
        QPointer<QLineEdit> editor = view->findChild<QLineEdit*>();
        if (!editor || !editor->isVisible()) return;
        editor->setText(QStringLiteral(" "));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the new name once the editor closes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 20000));
    };
    if (!SelectEntry(dlg, path)) return;
    QTest::keyClick(view, Qt::Key_F2);
    renameIfAsked();
    if (!SelectEntry(dlg, path)) return;
    QTest::keyClick(view, Qt::Key_Delete);
    for (const char* action : {"qt_rename_action", "qt_delete_action"}) {
        if (!SelectEntry(dlg, path)) return;
        if (auto* a = dlg.findChild<QAction*>(QString::fromLatin1(action))) a->trigger();
        renameIfAsked();
    }
}

} // namespace

// The open and save dialogs show the program folder and the folders it keeps read-only:
// F2, Delete and the context menu's rename and delete leave each kept name whole there, and
// no folder is made there; in a folder of the user's a new folder is made as before.
TEST(ShippedFiles, TheFileDialogsLeaveTheKeptNamesWhole)
{
    QTemporaryDir program, work;
    const QDir root(program.path());
    for (const char* folder : {"データファイル", "データファイル/古い版", "help", "pikarro-help"})
        ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
    const QStringList files{QStringLiteral("TIPOFDAY_3C.TXT"), QStringLiteral("TIPOFDAY_stz.TXT"),
                            QStringLiteral("データファイル/KS16-1_1溶接外観-サンプリング諸元.txt"),
                            QStringLiteral("help/index.html"), QStringLiteral("mine.txt")};
    for (const QString& name : files) {
        QFile f(name == QStringLiteral("mine.txt") ? QDir(work.path()).filePath(name) : root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    pf::App::setPath(program.path());
    const struct {
        QString folder;
        QStringList entries;
        bool readOnly;
    } visits[] = {
        {root.path(), {"help", "pikarro-help", "データファイル", "TIPOFDAY_3C.TXT", "TIPOFDAY_stz.TXT"}, true},
        {root.filePath("データファイル"), {"KS16-1_1溶接外観-サンプリング諸元.txt", "古い版"}, true},
        {root.filePath("データファイル/古い版"), {}, true},
        {root.filePath("help"), {"index.html"}, true},
        {work.path(), {}, false},
    };
    // Whatever the toolkit asks on the way ("削除しますか?") is answered yes, as a user who
    // means it would.
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* b = box->button(QMessageBox::Yes)) b->click();
    });
    yes.start(10);
    pf::FileDialogScript::activate(false);
    std::vector<bool> newFolderLit;
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ++shown;
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* newFolder = dlg->findChild<QAbstractButton*>(QStringLiteral("newFolderButton"));
        ASSERT_TRUE(name && newFolder);
        for (const auto& v : visits) {
            SCOPED_TRACE(v.folder.toStdString());
            // Into the folder as a user types it (nothing of the last folder chosen).
            if (QAbstractItemView* shownView = ShownView(*dlg)) shownView->selectionModel()->clear();
            name->setFocus();
            name->setText(v.folder);
            QTest::keyClick(name, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->directory().canonicalPath() == QDir(v.folder).canonicalPath(); }, 20000));
            newFolderLit.push_back(newFolder->isEnabled());
            for (const QString& entry : v.entries) TryToRenameAndDelete(*dlg, QDir(v.folder).filePath(entry));
            if (!v.readOnly) newFolder->click();
            // The kept folder's own new folder button, pressed as well.
            else if (newFolder->isEnabled()) newFolder->click();
        }
        dlg->reject();
    });
    pf::CommonDialog d;
    d.Filter = basReadWrite::TextFilter();
    d.Flags = pf::cdlOFNOverwritePrompt;
    EXPECT_FALSE(d.ShowSave());
    pf::FileDialogScript::activate(true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(newFolderLit, (std::vector<bool>{false, false, false, false, true}));
    for (const QString& name : files) {
        if (name == QStringLiteral("mine.txt")) continue;
        EXPECT_EQ(BytesOf(root.filePath(name)), "kept") << name.toStdString();
    }
    QStringList left = root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"TIPOFDAY_3C.TXT", "TIPOFDAY_stz.TXT", "help", "pikarro-help", "データファイル"}));
    EXPECT_EQ(QDir(root.filePath("データファイル")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
