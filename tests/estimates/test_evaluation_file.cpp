// The evaluation screen's file (the picks and the marks, cell by cell), its size before
// the first display, and its printing as a page.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "estimates/EvaluationFile.h"
#include "estimates/frm7KandS.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/twips.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"

namespace {

frm7KandSForm& Screen(int k, int R)
{
    mdlDeclare::DataKind = int16_t(k);
    mdlDeclare::OuterFactorDf = int16_t(R);
    basDateInput::DroppedClassCount = 1;
    basKRBnRui::ClassifiedMode = 0;
    frm7KandSForm& f = *frm7KandS;
    f.Show();
    return f;
}

// A file of n values "v1", "v2" ...
void WriteValues(const QString& path, int n)
{
    std::vector<pf::Variant> values;
    for (int i = 1; i <= n; ++i) values.push_back(pf::Variant(QStringLiteral("v%1").arg(i)));
    pf::QuotedWriter::writeAll(path, values);
}

QStringList Cells(const pf::FlexGridModel& g)
{
    QStringList all;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) all << g.TextMatrix(r, c);
    return all;
}

} // namespace

TEST(EvaluationFile, PicksAndMarksRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picks.txt");
    frm7KandSForm& f = Screen(1, 0);
    f.flxGrid.setTextMatrix(1, 0, QStringLiteral("A1"));
    f.flxGrid.setTextMatrix(1, 1, QStringLiteral("10.00"));
    f.flxGridS.setTextMatrix(0, 1, QStringLiteral("A1"));
    f.flxGridS.setTextMatrix(1, 1, QStringLiteral("10.00"));
    f.flxGridS.setTextMatrix(1, 2, QStringLiteral("say \"x\""));
    f.flxGridR.setTextMatrix(0, 1, QStringLiteral("A2"));
    f.flxGridKomeH.setTextMatrix(1, 0, QStringLiteral("1"));
    f.flxGridKomeH.setTextMatrix(1, 1, QStringLiteral("*"));
    // "上書き保存(&S)" without a file yet: the save dialog.
    pf::FileDialogScript::answer(path);
    f.FileItems[2].click();
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(pf::FileDialogScript::records()[0].filter, "テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
    EXPECT_EQ(f.Myfile, path);
    // 3 x 50 + 3 x 50 + 400 x 5 values, one a line.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 2300);
    EXPECT_TRUE(bytes.startsWith(pf::encodeCp932(QStringLiteral("\"新旧の別\"\r\n\"A1\"\r\n\"\"\r\n"))));
    const QStringList picks = Cells(f.flxGridS), old = Cells(f.flxGridR), marks = Cells(f.flxGridKomeH);
    // Changed picks and buttons come back as saved; the level grid and the buttons stay.
    f.flxGridS.setTextMatrix(1, 1, QString());
    f.flxGridR.setTextMatrix(0, 1, QStringLiteral("B1"));
    f.flxGridKomeH.setTextMatrix(1, 1, QString());
    f.flxGrid.setTextMatrix(1, 1, QStringLiteral("11.00"));
    f.Command5.setEnabled(false);
    pf::FileDialogScript::answer(path);
    f.FileItems[1].click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(Cells(f.flxGridS), picks);
    EXPECT_EQ(Cells(f.flxGridR), old);
    EXPECT_EQ(Cells(f.flxGridKomeH), marks);
    EXPECT_EQ(f.flxGrid.TextMatrix(1, 1), "11.00");
    EXPECT_FALSE(f.Command5.Enabled());
    // The overwrite now writes straight to the file.
    f.FileItems[2].click();
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
}

TEST(EvaluationFile, AFileOfAnotherShapeChangesNothing)
{
    QTemporaryDir dir;
    frm7KandSForm& f = Screen(1, 0);
    f.Myfile = dir.filePath("mine.txt");
    f.flxGridS.setTextMatrix(0, 1, QStringLiteral("A1"));
    const QStringList picks = Cells(f.flxGridS), marks = Cells(f.flxGridKomeH);
    struct Case {
        int values;
        QString message;
    } cases[] = {{2299, QStringLiteral("ファイルの終わりを超えて読み込もうとしました。")},
                 {2301, EvaluationFile::TooManyValuesText()},
                 {2600, EvaluationFile::TooManyValuesText()}};  // a study with R at 2 levels
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("other%1.txt").arg(c.values));
        WriteValues(path, c.values);
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(path);
        f.FileItems[1].click();
        EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{c.message})) << c.values;
        EXPECT_EQ(Cells(f.flxGridS), picks);
        EXPECT_EQ(Cells(f.flxGridKomeH), marks);
        EXPECT_EQ(f.Myfile, dir.filePath("mine.txt"));
    }
    // Blank lines after the last value are no values.
    const QString path = dir.filePath("blank.txt");
    WriteValues(path, 2300);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\n\r\n");
    file.close();
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(path);
    f.FileItems[1].click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(f.flxGridS.TextMatrix(0, 1), "v2");
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(399, 4), "v2300");
}

TEST(EvaluationFrame, TwelveLevelRowsSizeTheScreenToRowNineteen)
{
    frm7KandSForm& f = Screen(1, 0);
    for (int r = 1; r <= 12; ++r) f.flxGrid.setTextMatrix(r, 0, QStringLiteral("L%1").arg(r));
    ASSERT_EQ(f.NextFreeRow(), 13);
    f.SpreadGamen();
    EXPECT_LT(f.Height(), pf::screenHeight() - 567);
    // The level grid now ends where row 19 begins, and the screen is centred.
    EXPECT_NEAR(f.flxGrid.innerArea().height, f.flxGrid.RowPos(19), pf::twipsPerPixelY());
    EXPECT_NEAR(f.Top(), (pf::screenHeight() - f.Height()) / 2, 1);
    EXPECT_NEAR(f.Left(), (pf::screenWidth() - f.Width()) / 2, 1);
    // A table that needs the whole display keeps it.
    for (int r = 13; r <= 120; ++r) f.flxGrid.setTextMatrix(r, 0, QStringLiteral("L%1").arg(r));
    f.SpreadGamen();
    EXPECT_NEAR(f.Height(), pf::screenHeight() - 567, 1);
}

TEST(EvaluationPrint, ALandscapePageWithTheLevelGridCentred)
{
    frm7KandSForm& f = Screen(1, 0);
    f.frm7Height = 5000;
    f.setHeight(5000);
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    pf::Printer().setDefaultOrientation(pf::vbPRORLandscape);
    bool seen = false;
    double width = 0, gridLeft = 0;
    bool hidden = false;
    // The screen as it is printed, seen from the printer's end of the document.
    pf::Printer().clearOps();
    basPrterDiaLog::registerPrintRoutine(7, [&] {
        f.Smartprint();
        seen = true;
    });
    f.Label2.setVisible(false);
    f.HideForPrint();
    f.PageSetup(pf::vbPRORLandscape);
    f.ShiftForPrint();
    width = f.Width();
    gridLeft = f.flxGrid.Left();
    hidden = !f.Command2.Visible() && !f.StatusBar1.Visible() && !f.Toolbar2.Visible();
    f.ShiftBackAfterPrint();
    f.RestoreAfterPrint();
    f.ShowAfterPrint();
    EXPECT_NEAR(width, 16839.9, 1);
    EXPECT_NEAR(gridLeft, (width - f.flxGrid.Width()) / 2, 1);
    EXPECT_TRUE(hidden);
    basPrterDiaLog::PrintByCode(7);
    basPrterDiaLog::registerPrintRoutine(7, {});
    ASSERT_TRUE(seen);
    const auto pictures = pf::Printer().opsOfKind(pf::PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].orientation, pf::vbPRORLandscape);
    EXPECT_NEAR(pictures[0].x2, 16839.9, 300);  // the client area of a page-wide screen
    // Afterwards: the height as before, the grid back in place, the controls shown, the
    // prompt label too.
    EXPECT_NEAR(f.Height(), 5000, 20);
    EXPECT_NEAR(f.Width(), 10000, 20);
    EXPECT_DOUBLE_EQ(f.flxGrid.Left(), 300);
    EXPECT_DOUBLE_EQ(f.LabelJmei.Left(), 300);
    EXPECT_TRUE(f.Label2.Visible());
    EXPECT_TRUE(f.Command1.Visible());
    EXPECT_TRUE(f.cmdBack.Visible());
    EXPECT_TRUE(f.Command2.Visible());
    EXPECT_FALSE(f.Image1.Visible());
    pf::Printer().setDefaultOrientation(pf::vbPRORPortrait);
    pf::PrinterTest::reset();
}

TEST(EvaluationPrint, ThePageOfAPdf)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("evaluation.pdf");
    Screen(1, 0);
    pf::PrinterTest::sendToPdf(pdf);
    pf::Printer().setDefaultOrientation(pf::vbPRORLandscape);
    basPrterDiaLog::PrintByCode(7);
    pf::Printer().setDefaultOrientation(pf::vbPRORPortrait);
    pf::PrinterTest::reset();
    QProcess p;
    p.start("pdfinfo", {pdf});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString info = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
}
