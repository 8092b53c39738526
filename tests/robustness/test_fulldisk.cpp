// Every writer of the program meets a full disk and a read-only folder: the save
// fails with a message that says so, and the previous file keeps its bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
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
#include "shell/mdlDeclare.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One writer: `save` writes the file at the path (through the screen where there is
// one), `change` alters what the next save would write. Returns the message the
// user saw (or the error's description for a writer without a screen).
struct Writer {
    const char* name;
    std::function<void()> change;
    std::function<QString(const QString&)> save;
};

QString shown()
{
    const auto prompts = pf::DialogScript::prompts();
    QString all;
    for (const QString& p : prompts) all += p + u'|';
    return all;
}

QString throughScreen(const std::function<void()>& save)
{
    pf::DialogScript::clear();
    pf::App::dispatch(save);
    return shown();
}

QString direct(const std::function<void()>& save)
{
    try {
        save();
    } catch (const pf::RuntimeError& e) {
        return e.description();
    }
    return QString();
}

std::vector<Writer> writers()
{
    return {
        {"conditions", [] { frm4RYN->RichTextBox1.setText(frm4RYN->RichTextBox1.Text() + "1"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm4RYN->Myfile = p;
                 frm4RYN->FileWrite();
             });
         }},
        {"level values",
         [] {
             frm2SujHyoki->SujFlxGrid.setTextMatrix(1, 2, frm2SujHyoki->SujFlxGrid.TextMatrix(1, 2) + "1");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm2SujHyoki->Myfile = p;
                 frm2SujHyoki->FileWrite();
             });
         }},
        {"array", [] { frm3Ck->Text1[0].setText(frm3Ck->Text1[0].Text() + "A"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm3Ck->Myfile = p;
                 frm3Ck->FileWrite();
             });
         }},
        {"plan", [] { frm4RYN->RichTextBox1.setText(frm4RYN->RichTextBox1.Text() + "2"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm5DBf->setPlanFileName(p);
                 frm5DBf->WritePlanFile();
             });
         }},
        {"graph choice (screen)", [] { frm1SseLect->Option1[frm1SseLect->Option1[0].Value() ? 1 : 0].setValue(true); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm1SseLect->Myfile = p;
                 frm1SseLect->menuFileIndex[2].click();
             });
         }},
        {"graph choice (module)", [] {},
         [](const QString& p) {
             return direct([&] { GraphSelectionFile::Write(p, {true, false, false, false, false, false}); });
         }},
        {"data sheet",
         [] {
             pf::MSFlexGrid& g = frm5DBf->Fgrid;
             g.setTextMatrix(0, 0, g.TextMatrix(0, 0) + "9");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm5DBf->Myfile = p;
                 frm5DBf->FileWrite();
             });
         }},
        {"ANOVA",
         [] {
             pf::MSFlexGrid& g = frm6BS->flxGrid;
             g.setTextMatrix(2, 0, g.TextMatrix(2, 0) + "A");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm6BS->Myfile = p;
                 frm6BS->FileWrite();
             });
         }},
        {"evaluation",
         [] {
             if (!frm7KandS.object().isLoaded()) {
                 mdlDeclare::DataKind = 1;
                 mdlDeclare::OuterFactorDf = 0;
                 basKRBnRui::ClassifiedMode = 0;
                 frm7KandS->Show();
             }
             pf::MSFlexGrid& g = frm7KandS->flxGridKomeH;
             g.setTextMatrix(1, 1, g.TextMatrix(1, 1).isEmpty() ? QStringLiteral("*") : QString());
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm7KandS->Myfile = p;
                 frm7KandS->FileWrite();
             });
         }},
        {"linear graph", [] { frm2Stz2L->Text1[0].setText(frm2Stz2L->Text1[0].Text() == "A" ? "B" : "A"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm2Stz2L->Myfile = p;
                 frm2Stz2L->FileWrite();
             });
         }},
        {"confirmation", [] { frm8Kk->Text1.setText(frm8Kk->Text1.Text() + "1"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm8Kk->Myfile = p;
                 frm8Kk->FileWrite();
             });
         }},
    };
}

TEST(FullDisk, EverySaveKeepsThePreviousFileAndSaysWhy)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    frm1SseLect->Option1[0].setValue(true);
    frm4RYN->optTanRyou.setValue(true);
    basSuj::BuildLevelGrid();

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

} // namespace
