// The shared open/save dialogs, the File-menu protocol, the print dialog with its
// dispatch, the preview shaping and the guide messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>

#include "array/frm3Ck.h"
#include "lineargraph/basL16Only.h"
#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "guidance/basCase16.h"
#include "guidance/frmTip3c.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"
#include "family/keptfiles.h"
#include "shell/basReadWrite.h"
#include "shell/frmPageSetup.h"
#include "shell/frmPrint.h"

namespace {

// A screen that keeps its contents in a file of its own.
class frmFileForm : public pf::Form {
public:
    frmFileForm() : Form("frmFile") {}
    int writes = 0, reads = 0;
    QString failWith;
    // An error is raised (and shown by the dialog routine), or the failure was shown
    // by the screen itself and reported as false.
    bool reportsFailure = false;
    bool FileWrite() override
    {
        ++writes;
        if (reportsFailure) return false;
        if (!failWith.isEmpty())
            throw pf::RuntimeError(failWith, 70);
        return true;
    }
    bool Fileread() override
    {
        ++reads;
        if (reportsFailure) return false;
        if (!failWith.isEmpty())
            throw pf::RuntimeError(failWith, 62);
        return true;
    }

protected:
    void InitializeComponent() override { setCaption(QStringLiteral("見本 ")); }
};

const QString kFilter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");

} // namespace

TEST(FileDialogs, CancelIsSilentAndChangesNothing)
{
    frmFileForm f;
    f.Load();
    f.Myfile = QStringLiteral("/tmp/old.txt");
    pf::FileDialogScript::cancel();
    basReadWrite::SaveAsDialog(f);
    EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/old.txt"));
    EXPECT_EQ(f.writes, 0);
    EXPECT_TRUE(pf::DialogScript::records().empty());
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    const auto& r = pf::FileDialogScript::records()[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.filter, kFilter);
    EXPECT_EQ(r.flags, pf::cdlOFNOverwritePrompt);
    EXPECT_EQ(f.CommonDialog1.FilterIndex, 1);
    EXPECT_TRUE(f.CommonDialog1.CancelError);
}

TEST(FileDialogs, ChosenNameBecomesMyfileAndTheScreenWritesOrReads)
{
    frmFileForm f;
    f.Load();
    pf::FileDialogScript::answer(QStringLiteral("/tmp/a.txt"));
    basReadWrite::SaveAsDialog(f);
    EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(f.writes, 1);
    pf::FileDialogScript::answer(QStringLiteral("/tmp/b.txt"));
    basReadWrite::OpenDialog(f);
    EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/b.txt"));
    EXPECT_EQ(f.reads, 1);
    ASSERT_EQ(pf::FileDialogScript::records().size(), 2u);
    EXPECT_FALSE(pf::FileDialogScript::records()[1].save);
    EXPECT_EQ(pf::FileDialogScript::records()[1].flags, pf::cdlOFNFileMustExist);
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

TEST(FileDialogs, AnErrorOfTheScreensFileIsShownAndTheNameStaysAsItWas)
{
    frmFileForm f;
    f.Load();
    f.Myfile = QStringLiteral("/tmp/before.txt");
    f.failWith = QStringLiteral("書き込みできません。");
    pf::FileDialogScript::answer(QStringLiteral("/tmp/c.txt"));
    basReadWrite::SaveAsDialog(f);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("書き込みできません。"));
    // A name that could not be written or read never becomes the screen's file.
    EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/before.txt"));
    f.failWith = QStringLiteral("ファイルの終わりを超えて読み込もうとしました。");
    pf::FileDialogScript::answer(QStringLiteral("/tmp/d.txt"));
    basReadWrite::OpenDialog(f);
    ASSERT_EQ(pf::DialogScript::records().size(), 2u);
    EXPECT_EQ(pf::DialogScript::records()[1].prompt, f.failWith);
    EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/before.txt"));
    // A failure the screen reported itself: the same.
    f.failWith.clear();
    f.reportsFailure = true;
    for (bool save : {true, false}) {
        pf::FileDialogScript::answer(QStringLiteral("/tmp/e.txt"));
        if (save) basReadWrite::SaveAsDialog(f);
        else basReadWrite::OpenDialog(f);
        EXPECT_EQ(f.Myfile, QStringLiteral("/tmp/before.txt"));
    }
    // The overwrite of a screen whose save raised an error shows it too.
    f.reportsFailure = false;
    f.failWith = QStringLiteral("書き込みできません。");
    basReadWrite::FileMenu(f, 2, 4);
    EXPECT_EQ(pf::DialogScript::records().back().prompt, QStringLiteral("書き込みできません。"));
}

TEST(FileMenu, OverwriteAsksForANameUntilThereIsOne)
{
    frmFileForm f;
    f.Load();
    pf::FileDialogScript::cancel();
    basReadWrite::FileMenu(f, 2, 4);
    pf::FileDialogScript::cancel();
    basReadWrite::FileMenu(f, 2, 4);
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
    EXPECT_EQ(f.writes, 0);
    f.Myfile = QStringLiteral("/tmp/e.txt");
    basReadWrite::FileMenu(f, 2, 4);
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
    EXPECT_EQ(f.writes, 1);
    basReadWrite::FileMenu(f, 3, 4);
    EXPECT_EQ(pf::FileDialogScript::records().size(), 3u);
    basReadWrite::FileMenu(f, 4, 8);
    EXPECT_EQ(basPrterDiaLog::PrintSource, 8);
    EXPECT_TRUE(frmPrint.loaded() && frmPrint->Visible());
}

namespace {
// Drives the real file dialog: each time it is up, chooses `path` in it; a message box of
// the toolkit's own (not the program's) is recorded and answered yes.
struct RealSaveDialog {
    QString path;
    // The filter chosen before the name is typed (its label's start); empty: the one it
    // opens with.
    QString filter;
    QStringList toolkitBoxes;
    int shown = 0;
    QTimer poll;
    QFileDialog* accepting = nullptr;
    explicit RealSaveDialog(const QString& p, const QString& f = {}) : path(p), filter(f)
    {
        pf::FileDialogScript::activate(false);
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QMessageBox* box = nullptr;
            QFileDialog* dlg = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* b = qobject_cast<QMessageBox*>(w)) box = b;
                if (auto* d = qobject_cast<QFileDialog*>(w)) dlg = d;
            }
            if (box) {
                toolkitBoxes << box->text();
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
                else box->done(0);
            } else if (dlg && dlg != accepting) {
                ++shown;
                accepting = dlg;
                for (const QString& f : dlg->nameFilters())
                    if (!filter.isEmpty() && f.startsWith(filter)) dlg->selectNameFilter(f);
                // Typed into the name box, as a user does; accepted outside this call, so that
                // a box the dialog opens meets the next poll.
                if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
                QTimer::singleShot(0, dlg, [this, dlg] {
                    static_cast<QDialog*>(dlg)->accept();
                    accepting = nullptr;
                });
            }
        });
        poll.start();
    }
    ~RealSaveDialog() { pf::FileDialogScript::activate(true); }
};
} // namespace

// A save into the case-study folder is refused before anything asks whether to replace the
// file there; elsewhere the question comes, on the name as written, and "いいえ" goes back to
// the dialog.
TEST(FileDialogs, TheRefusalComesBeforeTheReplaceQuestion)
{
    QTemporaryDir program, work;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("データファイル")));
    pf::App::setPath(program.path());
    const QString shipped = program.filePath(QStringLiteral("データファイル/case.txt"));
    const QString own = work.filePath(QStringLiteral("own.txt"));
    for (const QString& path : {shipped, own}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    frmFileForm f;
    f.Load();
    {
        RealSaveDialog dialog(shipped);
        basReadWrite::SaveAsDialog(f);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_TRUE(dialog.toolkitBoxes.isEmpty()) << dialog.toolkitBoxes.join(' ').toStdString();
    }
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{keptfiles::CaseStudyFolderText()});
    EXPECT_EQ(f.writes, 0);
    EXPECT_TRUE(f.Myfile.isEmpty());

    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbYes);
    {
        RealSaveDialog dialog(work.filePath(QStringLiteral("own")));
        basReadWrite::SaveAsDialog(f);
        EXPECT_EQ(dialog.shown, 2);
        EXPECT_TRUE(dialog.toolkitBoxes.isEmpty());
    }
    const QString replace = QStringLiteral("own.txt は既に存在します。\n置き換えますか?");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{replace, replace}));
    EXPECT_EQ(f.writes, 1);
    EXPECT_EQ(f.Myfile, own);
}

// A print to a PDF file under "すべて(*.*)": a name without an ending gets ".pdf" before the
// question whether to replace a file, so the question is about the file written; where the
// print dialog asks for the file and where the printer asks for it itself.
TEST(FileDialogs, APdfNameGetsItsEndingBeforeTheReplaceQuestion)
{
    QTemporaryDir work;
    const QString report = work.filePath(QStringLiteral("report.pdf"));
    const QString notes = work.filePath(QStringLiteral("notes"));
    pf::PrinterTest::reset();
    frm3Ck->Show();
    const std::function<void()> ways[] = {
        [] {
            basPrterDiaLog::ShowPrintDialog(3);
            frmPrint->Combo1.setListIndex(frmPrint->Combo1.ListCount() - 1);
            frmPrint->Command2.Click();
        },
        [] { basPrterDiaLog::PrintByCode(3); },
    };
    for (const auto& print : ways) {
        for (const QString& path : {report, notes}) {
            QFile::remove(path + QStringLiteral(".pdf"));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbYes);
        {
            RealSaveDialog dialog(work.filePath(QStringLiteral("report")), QStringLiteral("すべて"));
            pf::App::dispatch(print);
            EXPECT_EQ(dialog.shown, 1);
        }
        EXPECT_EQ(pf::DialogScript::prompts(),
                  std::vector<QString>{QStringLiteral("report.pdf は既に存在します。\n置き換えますか?")});
        QFile written(report);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
        EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("report"))));

        pf::DialogScript::clear();
        {
            RealSaveDialog dialog(notes, QStringLiteral("すべて"));
            pf::App::dispatch(print);
            EXPECT_EQ(dialog.shown, 1);
        }
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        QFile old(notes);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        QFile pdf(notes + QStringLiteral(".pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    }
}

// ---- the print dialog
// ---- the print dialog

namespace {
struct PrintFixture : ::testing::Test {
    void SetUp() override
    {
        pf::PrinterTest::reset();
        pf::PrinterTest::nullOutput();
        pf::Printer().startRecording();
    }
    void TearDown() override
    {
        pf::PrinterTest::reset();
        // The routines a test entered for a code (some on its own variables) go with it:
        // the screens' own prints serve the next test.
        for (int16_t code : {0, 4, 6, 41}) basPrterDiaLog::registerPrintRoutine(code, {});
    }
    static std::vector<pf::PrintOp> Ops() { return pf::Printer().ops(); }
    static void PrintCode(int16_t code)
    {
        pf::Printer().clearOps();
        basPrterDiaLog::ShowPrintDialog(code);
        frmPrint->Command2.Click();
    }
};
using PrintDialog = PrintFixture;
} // namespace

TEST_F(PrintDialog, ListsThePrintersWithTheCurrentOne)
{
    basPrterDiaLog::ShowPrintDialog(6);
    frmPrintForm& p = *frmPrint;
    EXPECT_EQ(p.Caption(), QStringLiteral("印刷設定"));
    EXPECT_EQ(p.Label1.Caption(), QStringLiteral("プリンター"));
    EXPECT_EQ(p.Command1.Caption(), QStringLiteral("設定"));
    EXPECT_EQ(p.Command2.Caption(), QStringLiteral("印刷"));
    EXPECT_EQ(p.Command3.Caption(), QStringLiteral("キャンセル"));
    const QStringList printers = pf::Printers();
    ASSERT_EQ(p.Combo1.ListCount(), printers.size());
    for (int i = 0; i < printers.size(); ++i)
        EXPECT_EQ(p.Combo1.List(i), printers[i]);
    EXPECT_EQ(p.Combo1.Text(), pf::CurrentPrinterName());
    EXPECT_TRUE(printers.contains(pf::PdfPrinterName()));
    // "設定": the page setup of the printer in the list, over the dialog.
    QString setUp;
    testsupport::onceWhen([] { return frmPageSetup.loaded() && frmPageSetup->isModal(); }, [&] {
        setUp = frmPageSetup->deviceName();
        frmPageSetup->cmdCancel.Click();
    });
    p.Command1.Click();
    EXPECT_EQ(setUp, p.Combo1.Text());
    // Showing it again does not rebuild the list.
    p.Combo1.AddItem(QStringLiteral("見本"));
    basPrterDiaLog::ShowPrintDialog(3);
    EXPECT_EQ(p.Combo1.ListCount(), printers.size() + 1);
    EXPECT_EQ(basPrterDiaLog::PrintSource, 3);
}

// "設定" opens the program's own page setup: paper, orientation and the four margins, each
// starting at the margin in force beside the printer's minimum. On a printer that cannot
// print within 12 mm of the edge, 20/5/0/0 typed (left, top, right, bottom) become 20/12/12/12
// with a word, and the next print starts 20 mm from the left and 12 mm from the top; a value
// that is no margin is refused and the page setup stays; キャンセル changes nothing. No
// page-setup dialog of the toolkit is ever made.
TEST_F(PrintDialog, ThePageSetupShowsTheMarginsInForceAndTheNextPrintUsesWhatItShowed)
{
    const double mm = 1440 / 25.4;
    pf::PrinterTest::deviceMinimum(QMarginsF(12 * mm, 12 * mm, 12 * mm, 12 * mm));
    QPointF corner;  // where the print's first text lands on the sheet, in twips
    basPrterDiaLog::registerPrintRoutine(4, [&corner] {
        pf::PrinterTarget& p = pf::Printer();
        p.setCurrentX(0);
        p.setCurrentY(0);
        p.Print(QStringLiteral("見本"));
        const pf::PrintOp& op = p.ops().back();
        corner = QPointF(op.tx + op.ox, op.ty + op.oy);
        p.EndDoc();
    });
    basPrterDiaLog::ShowPrintDialog(4);
    frmPrintForm& dialog = *frmPrint;
    struct Seen {
        QStringList margins, minimums;
        QString paper;
        bool portrait = false;
        bool toolkitPageSetup = false;
    };
    // Opens the page setup, looks at it, types `typed` (top, bottom, left, right) and
    // presses `press`; the prompts of the boxes it showed.
    const auto setUp = [&](const QStringList& typed, bool ok, Seen& seen) {
        pf::DialogScript::clear();
        testsupport::onceWhen([] { return frmPageSetup.loaded() && frmPageSetup->isModal(); }, [&] {
            frmPageSetupForm& f = *frmPageSetup;
            for (int i = 0; i < 4; ++i) {
                seen.margins << f.txtMargin[i].Text();
                seen.minimums << f.lblMinimum[i].Caption();
            }
            seen.paper = f.Combo1.Text();
            seen.portrait = f.optPortrait.Value();
            for (QWidget* w : QApplication::topLevelWidgets())
                seen.toolkitPageSetup = seen.toolkitPageSetup || w->inherits("QPageSetupDialog");
            for (int i = 0; i < typed.size(); ++i) f.txtMargin[i].setText(typed[i]);
            (ok ? f.cmdOK : f.cmdCancel).Click();
            // A refused value keeps the page setup open: it is left with キャンセル.
            if (frmPageSetup.loaded()) frmPageSetup->cmdCancel.Click();
        });
        dialog.Command1.Click();
        EXPECT_FALSE(frmPageSetup.loaded());
        return pf::DialogScript::prompts();
    };
    const QStringList twelve{"12", "12", "12", "12"};
    Seen first;
    EXPECT_EQ(setUp({"5", "0", "20", "0"}, true, first),
              std::vector<QString>{QStringLiteral("このプリンターは用紙の端から 12 mm までは印刷できないため、"
                                                  "上・下・右の余白を 12 mm にしました。")});
    EXPECT_EQ(first.margins, twelve);
    EXPECT_EQ(first.minimums, QStringList(4, QStringLiteral("最小 12 mm")));
    EXPECT_EQ(first.paper, QStringLiteral("A4"));
    EXPECT_TRUE(first.portrait);
    EXPECT_FALSE(first.toolkitPageSetup);
    dialog.Command2.Click();
    EXPECT_NEAR(corner.x(), 20 * mm, 0.01);
    EXPECT_NEAR(corner.y(), 12 * mm, 0.01);
    // Opened again, it shows what the print used; what is no margin is refused.
    Seen again;
    const std::vector<std::pair<QString, QString>> refused = {
        {QStringLiteral("十"), QStringLiteral("上の余白には 0 以上の数を mm で入力してください。")},
        {QStringLiteral("-1"), QStringLiteral("上の余白には 0 以上の数を mm で入力してください。")},
        {QStringLiteral("80"), QStringLiteral("上の余白は 74.2 mm までにしてください。")}};
    for (const auto& [typed, said] : refused) {
        SCOPED_TRACE(typed.toStdString());
        Seen seen;
        EXPECT_EQ(setUp({typed}, true, seen), std::vector<QString>{said});
        EXPECT_EQ(seen.margins, (QStringList{"12", "12", "20", "12"}));
    }
    // キャンセル keeps the margins; full-width digits and "mm" are taken as typed.
    Seen cancelled, typedWide;
    EXPECT_TRUE(setUp({"30", "30", "30", "30"}, false, cancelled).empty());
    EXPECT_TRUE(setUp({QStringLiteral("１５"), QStringLiteral("12.5mm"), QStringLiteral("20"), QStringLiteral("12")},
                      true, typedWide).empty());
    dialog.Command2.Click();
    EXPECT_NEAR(corner.x(), 20 * mm, 0.01);
    EXPECT_NEAR(corner.y(), 15 * mm, 0.01);
    const pf::PageSetup kept = pf::PageSetupOf(pf::PdfPrinterName());
    EXPECT_EQ(kept.margins, QMarginsF(20, 15, 12, 12.5));
}

// On a printer with unequal margins that are no whole tenths of a millimetre, each margin
// shows rounded as its minimum is (up where the nearest tenth would lie under it), so that
// OK without typing raises nothing and says nothing, and the page setup opened again shows
// the same.
TEST_F(PrintDialog, TheMarginsShownAndTheirMinimumAreRoundedAlike)
{
    const double mm = 1440 / 25.4;
    // Left, top, right, bottom of the portrait sheet.
    pf::PrinterTest::deviceMinimum(QMarginsF(4.233 * mm, 20.04 * mm, 13.96 * mm, 12.0015 * mm));
    basPrterDiaLog::registerPrintRoutine(4, [] {});
    basPrterDiaLog::ShowPrintDialog(4);
    frmPrintForm& dialog = *frmPrint;
    dialog.Combo1.setListIndex(dialog.Combo1.ListCount() - 1);
    const QStringList margins{"20.1", "12", "12", "14"};
    const QStringList minimums{QStringLiteral("最小 20.1 mm"), QStringLiteral("最小 12 mm"), QStringLiteral("最小 4.3 mm"),
                               QStringLiteral("最小 14 mm")};
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        QStringList shownMargins, shownMinimums;
        pf::DialogScript::clear();
        testsupport::onceWhen([] { return frmPageSetup.loaded() && frmPageSetup->isModal(); }, [&] {
            frmPageSetupForm& f = *frmPageSetup;
            for (int i = 0; i < 4; ++i) {
                shownMargins << f.txtMargin[i].Text();
                shownMinimums << f.lblMinimum[i].Caption();
            }
            f.cmdOK.Click();
            if (frmPageSetup.loaded()) frmPageSetup->cmdCancel.Click();
        });
        dialog.Command1.Click();
        EXPECT_EQ(shownMargins, margins);
        EXPECT_EQ(shownMinimums, minimums);
        EXPECT_TRUE(pf::DialogScript::prompts().empty()) << pf::DialogScript::prompts().front().toStdString();
    }
}

TEST_F(PrintDialog, EachCodeReachesItsRoutineAndTheDialogStaysOpen)
{
    basL16Only::CurrentGraphForm = &frm2Stz2L_3.object();
    frm2Stz2L_3->Show();
    frm6BS->Show();
    frm7KandS->Show();
    frm8Kk->Show();
    frm7GlfA->Show();
    frm7GlfB->Show();
    frmEGlf->Show();
    // Screens that print as displayed: one picture on one page.
    for (int16_t code : {2, 7, 8}) {
        PrintCode(code);
        const auto pics = pf::Printer().opsOfKind(pf::PrintOp::Picture);
        EXPECT_EQ(pics.size(), 1u) << code;
        EXPECT_TRUE(frmPrint.loaded() && frmPrint->Visible()) << code;
    }
    // The graphs: each page drawn as shapes and texts, one document.
    for (int16_t code : {71, 72, 81}) {
        PrintCode(code);
        EXPECT_TRUE(pf::Printer().opsOfKind(pf::PrintOp::Picture).empty()) << code;
        EXPECT_FALSE(pf::Printer().opsOfKind(pf::PrintOp::BoxFill).empty()) << code;
        EXPECT_EQ(pf::Printer().opsOfKind(pf::PrintOp::EndDoc).size(), 1u) << code;
        EXPECT_TRUE(frmPrint.loaded() && frmPrint->Visible()) << code;
    }
    // The ANOVA table: a ruled table, no picture (its own routine, whatever an earlier
    // test registered for the code).
    basPrterDiaLog::registerPrintRoutine(6, {});
    PrintCode(6);
    EXPECT_TRUE(pf::Printer().opsOfKind(pf::PrintOp::Picture).empty());
    EXPECT_FALSE(pf::Printer().opsOfKind(pf::PrintOp::Line).empty());
    // The data sheet: through its Smartprint in twips, then the end of the document.
    PrintCode(5);
    ASSERT_FALSE(pf::Printer().opsOfKind(pf::PrintOp::Text).empty());
    EXPECT_EQ(pf::Printer().opsOfKind(pf::PrintOp::Text)[0].scaleMode, pf::vbTwips);
    EXPECT_EQ(Ops().back().kind, pf::PrintOp::EndDoc);
    // The routines the other screens provide.
    std::vector<int> called;
    for (int16_t code : {0, 4, 41}) {
        basPrterDiaLog::registerPrintRoutine(code, [&called, code] { called.push_back(code); });
        PrintCode(code);
    }
    EXPECT_EQ(called, (std::vector<int>{0, 4, 41}));
    // Unlisted codes do nothing.
    for (int16_t code : {1, 9, 40, 42, 70, 73, 80, 82, -1}) {
        PrintCode(code);
        EXPECT_TRUE(Ops().empty()) << code;
    }
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    frmPrint->Command3.Click();
    EXPECT_FALSE(frmPrint.loaded());
}

// Esc presses the cancel button "キャンセル", as a click on it does; with that button
// disabled Esc does nothing.
TEST_F(PrintDialog, EscapeCancelsTheDialog)
{
    for (const bool enabled : {false, true}) {
        basPrterDiaLog::ShowPrintDialog(3);
        frmPrintForm& p = *frmPrint;
        p.Command3.setEnabled(enabled);
        QWidget* focus = p.Combo1.widget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(frmPrint.loaded(), !enabled);
    }
    EXPECT_TRUE(Ops().empty());
}

TEST_F(PrintDialog, ArrayCodePrintsInCentimetresThenEndsTheDocument)
{
    frm3Ck->Show();
    PrintCode(3);
    ASSERT_GT(Ops().size(), 2u);
    EXPECT_EQ(Ops().front().scaleMode, pf::vbCentimeters);
    EXPECT_EQ(Ops().back().kind, pf::PrintOp::EndDoc);
    // The page is the array screen in use: its first column symbol is on it.
    int symbols = 0;
    for (const auto& op : Ops()) symbols += op.kind == pf::PrintOp::Text && op.text == frm3Ck->Text1[0].Text();
    EXPECT_GE(symbols, 1);
}

TEST_F(PrintDialog, NoPrintDependsOnWhatTheLastOneLeft)
{
    // A routine that leaves centimetres, landscape and an open document behind ...
    basPrterDiaLog::registerPrintRoutine(0, [] {
        pf::Printer().setScaleMode(pf::vbCentimeters);
        pf::Printer().setOrientation(pf::vbPRORLandscape);
        pf::Printer().setFontSize(30);
        pf::Printer().Line(1, 1, 2, 2);
    });
    int unit = -1, orientation = -1;
    double font = 0;
    bool openDoc = true;
    basPrterDiaLog::registerPrintRoutine(6, [&] {
        unit = pf::Printer().ScaleMode();
        orientation = pf::Printer().Orientation();
        font = pf::Printer().FontSize();
        openDoc = pf::Printer().hasContent();
    });
    PrintCode(0);
    PrintCode(6);
    EXPECT_EQ(unit, pf::vbTwips);
    EXPECT_EQ(orientation, pf::vbPRORPortrait);
    EXPECT_EQ(font, pf::PrintTarget::defaultFontSize());
    EXPECT_FALSE(openDoc);
    // ... and the data sheet prints in the orientation its screen asks for.
    frm5DBf->YosiMuki = 1;
    PrintCode(0);
    PrintCode(5);
    const auto texts = pf::Printer().opsOfKind(pf::PrintOp::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].orientation, pf::vbPRORPortrait);
}

namespace {
QString PdfInfo(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(testsupport::kDeadlineMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(PrintToPdf, AsksForTheFileAndPrintsThePageAsSet)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        FAIL() << "pdfinfo is not installed (bash tools/deps.sh installs it)";
    pf::PrinterTest::reset();
    QTemporaryDir dir;
    basPrterDiaLog::ShowPrintDialog(5);
    frmPrintForm& p = *frmPrint;
    p.Combo1.setListIndex(p.Combo1.ListCount() - 1);  // the PDF file printer, last in the list
    ASSERT_EQ(pf::CurrentPrinterName(), pf::PdfPrinterName());
    // The data sheet, landscape; the name without ending gets ".pdf".
    frm5DBf->YosiMuki = 2;
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("データ")));
    p.Command2.Click();
    const QString sheet = dir.filePath(QStringLiteral("データ.pdf"));
    ASSERT_TRUE(QFile::exists(sheet));
    const QString info = PdfInfo(sheet);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(pf::FileDialogScript::records()[0].flags, pf::cdlOFNOverwritePrompt);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].filter.contains(QStringLiteral("*.pdf")));
    // Portrait, and the next print asks again.
    frm5DBf->YosiMuki = 1;
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("portrait.pdf")));
    p.Command2.Click();
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
    const QString info2 = PdfInfo(dir.filePath(QStringLiteral("portrait.pdf")));
    EXPECT_TRUE(info2.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"))))
        << info2.toStdString();
    // A cancelled file dialog prints nothing.
    pf::FileDialogScript::cancel();
    p.Command2.Click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    // A linear-graph screen prints on a page of the printer's orientation (portrait).
    basL16Only::CurrentGraphForm = &frm2Stz2L.object();
    frm2Stz2L->Text1[0].setText(QStringLiteral("A"));
    frm2Stz2L->Show();
    basPrterDiaLog::ShowPrintDialog(2);
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("graph.pdf")));
    p.Command2.Click();
    const QString info3 = PdfInfo(dir.filePath(QStringLiteral("graph.pdf")));
    EXPECT_TRUE(info3.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"))))
        << info3.toStdString();
    if (qEnvironmentVariableIsSet("DOVRANE_KEEP_PDF")) {
        QFile::copy(sheet, qEnvironmentVariable("DOVRANE_KEEP_PDF") + QStringLiteral("-sheet.pdf"));
        QFile::copy(dir.filePath(QStringLiteral("graph.pdf")), qEnvironmentVariable("DOVRANE_KEEP_PDF") + QStringLiteral("-graph.pdf"));
    }
}

// ---- the preview shaped like the page

namespace {
class frmPreviewForm : public pf::Form {
public:
    frmPreviewForm() : Form("frmPreview") {}
    pf::PictureBox Picture1{this, "Picture1"};
    int16_t YosiMuki = 1;

protected:
    void InitializeComponent() override
    {
        Move(0, 0, 12000, 12000);
        Picture1.BorderStyle = 0;
    }
};
} // namespace

TEST(Preview, TakesThePagesProportions)
{
    pf::PrinterTest::reset();
    pf::PrinterTest::wholeSheet();
    // A4 as the devices lay it out: 595 pt wide (the sheet is 595.28 pt).
    const double W = QPageSize(QPageSize::A4).sizePoints().width() * 20.0, H = pf::kA4HeightTwips;
    struct Case { double w, h; bool keepsHeight; };
    const Case cases[] = {{4000, 4000, true}, {4000, 8000, false}, {W / 4, H / 4, false}};
    for (const Case& c : cases) {
        frmPreviewForm f;
        f.Load();
        f.Picture1.Move(0, 0, c.w, c.h);
        auto surface = basPrtPreView::PreviewSurface(f.Picture1);
        const double ratio = basPrtPreView::SizePreviewToPaper(f.Picture1, *surface, f);
        if (c.keepsHeight) {
            EXPECT_EQ(f.Picture1.Height(), c.h);
            EXPECT_DOUBLE_EQ(ratio, c.h / H);
            EXPECT_NEAR(f.Picture1.Width(), W * ratio, 1e-6);
        } else {
            EXPECT_EQ(f.Picture1.Width(), c.w);
            EXPECT_DOUBLE_EQ(ratio, c.w / W);
            EXPECT_NEAR(f.Picture1.Height(), H * ratio, 1e-6);
        }
        EXPECT_EQ(surface->ScaleMode(), pf::vbUser);
        EXPECT_DOUBLE_EQ(surface->ScaleWidth(), W);
        EXPECT_DOUBLE_EQ(surface->ScaleHeight(), H);
        EXPECT_DOUBLE_EQ(surface->FontSize(), pf::Printer().FontSize() * ratio);
    }
    // Landscape and centimetres.
    frmPreviewForm f;
    f.Load();
    f.YosiMuki = 2;
    f.Picture1.Move(0, 0, 6000, 6000);
    auto surface = basPrtPreView::PreviewSurface(f.Picture1);
    basPrtPreView::SizePreviewToPaper2(f.Picture1, *surface, f);
    EXPECT_EQ(pf::Printer().Orientation(), pf::vbPRORLandscape);
    EXPECT_DOUBLE_EQ(surface->ScaleWidth(), H / 567);
    EXPECT_DOUBLE_EQ(surface->ScaleHeight(), W / 567);
    EXPECT_LT(f.Picture1.Height(), 6000);
}

// ---- guidance

TEST(Guide, TipsWindowWithoutItsFile)
{
    pf::App::setPath(QDir::tempPath() + QStringLiteral("/no-such-folder"));
    frmTip3c->Show();
    EXPECT_EQ(frmTip3c->Caption(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    frmTip3c->cmdNextTip.Click();
    EXPECT_TRUE(frmTip3c->lblTipText.Caption().startsWith(QStringLiteral("ﾌｧｲﾙ TIPOFDAY_3C.TXT が見つかりませんでした。 \r\n\r\n")));
    frmTip3c->cmdOK.Click();
    EXPECT_FALSE(frmTip3c.loaded());
}

// The paper button of the array and data screens' previews turns the page to landscape
// and back, the preview taking the page's shape; an orientation that is neither stays.
TEST(PreviewPaper, ThePaperButtonTurnsThePageBothWays)
{
    struct Case {
        int16_t& orientation;
        pf::PictureBox& picture;
        pf::CommandButton& button;
    };
    frm3CkForm& array = *frm3Ck;
    frm5DBfForm& data = *frm5DBf;
    for (const Case& c : {Case{array.YosiMuki, array.Picture1, array.CmdMuki},
                          Case{data.YosiMuki, data.Picture1, data.Command5}}) {
        SCOPED_TRACE(c.button.Name().toStdString());
        c.orientation = 1;
        c.button.Click();
        EXPECT_EQ(c.orientation, 2);
        EXPECT_GT(c.picture.Width(), c.picture.Height());
        c.button.Click();
        EXPECT_EQ(c.orientation, 1);
        EXPECT_LT(c.picture.Width(), c.picture.Height());
        c.orientation = 3;
        c.button.Click();
        EXPECT_EQ(c.orientation, 3);
        EXPECT_LT(c.picture.Width(), c.picture.Height());
    }
}
