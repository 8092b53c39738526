// Every writer of the program meets a full disk and a read-only folder: the save
// fails with a message that says so, and the previous file keeps its bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "screenwriters.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "classified/basKRBnRui.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/frm1SseLect.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frmPrint.h"
#include "shell/mdlDeclare.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

using robustness::Writer;
using robustness::writers;

TEST(FullDisk, EverySaveKeepsThePreviousFileAndSaysWhy)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    robustness::PrepareScreens();

    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        disk.unfill();
        const QString path = disk.filePath(QStringLiteral("file.txt"));
        QFile::remove(path);
        w.change();
        w.save(path);
        const QByteArray before = bytesOf(path);
        ASSERT_NE(before, "<missing>");

        // The disk is full: the save fails, says so, and the old bytes stay.
        w.change();
        disk.fill();
        const QString full = w.save(path);
        EXPECT_TRUE(full.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << full.toStdString();
        EXPECT_FALSE(full.contains(QStringLiteral("しました"))) << full.toStdString();
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("file.txt")});

        // The folder cannot be written: said as such, the old bytes stay.
        disk.unfill();
        ASSERT_TRUE(disk.makeReadOnly());
        const QString readOnly = w.save(path);
        EXPECT_TRUE(readOnly.contains(QStringLiteral("書き込みできません。"))) << readOnly.toStdString();
        EXPECT_EQ(bytesOf(path), before);
        // A new file in that folder cannot be written either.
        const QString fresh = w.save(disk.filePath(QStringLiteral("new.txt")));
        EXPECT_TRUE(fresh.contains(QStringLiteral("書き込みできません。"))) << fresh.toStdString();
        ASSERT_TRUE(disk.makeWritable());
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("file.txt")});
    }
}

// A print to a PDF file writes it as a save writes its file: on a full disk, in a folder
// that cannot be written and in one that is gone it says why, the file it would replace
// (a data file of 484 bytes) keeps every byte and a new name leaves nothing behind; with
// room it replaces the file with the whole PDF. A page and the memo, a document of its own.
TEST(FullDisk, APrintToPdfKeepsTheFileItWouldReplaceAndSaysWhy)
{
    testsupport::SmallDisk disk(2048);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    frm3Ck->Show();
    frm4RYN->Show();
    frm4RYN->RichTextBox1.setText(QStringLiteral("溶接外観のメモ"));
    const QByteArray data = QByteArray("\"A1\",\"B2\"\r\n").repeated(44);
    ASSERT_EQ(data.size(), 484);
    const QString old = disk.filePath(QStringLiteral("data.txt"));
    for (const int16_t code : {int16_t(3), int16_t(41)}) {
        SCOPED_TRACE(code);
        const auto print = [code](const QString& path) {
            basPrterDiaLog::ShowPrintDialog(code);
            frmPrint->Combo1.setListIndex(frmPrint->Combo1.ListCount() - 1);  // the PDF file printer
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(path);
            pf::App::dispatch([] { frmPrint->Command2.Click(); });
            return pf::DialogScript::prompts();
        };
        const auto said = [](const char* text) { return std::vector<QString>{QString::fromUtf8(text)}; };
        disk.unfill();
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(data), data.size());
        }
        disk.fill();
        for (const char* name : {"data.txt", "new.pdf"})
            EXPECT_EQ(print(disk.filePath(QString::fromUtf8(name))), said("ディスクの空き容量が不足しています。")) << name;
        EXPECT_EQ(bytesOf(old), data);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("data.txt")});
        disk.unfill();

        ASSERT_TRUE(disk.makeReadOnly());
        for (const char* name : {"data.txt", "new.pdf"})
            EXPECT_EQ(print(disk.filePath(QString::fromUtf8(name))), said("書き込みできません。")) << name;
        ASSERT_TRUE(disk.makeWritable());
        EXPECT_EQ(bytesOf(old), data);
        EXPECT_EQ(print(disk.filePath(QStringLiteral("gone/new.pdf"))), said("パスが見つかりません。"));
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("data.txt")});

        // With room, the whole PDF takes the file's place.
        EXPECT_TRUE(print(old).empty());
        const QByteArray pdf = bytesOf(old);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.right(32).contains("%%EOF"));
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("data.txt")});
        frmPrint->Command3.Click();
    }
}

} // namespace
