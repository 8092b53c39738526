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

} // namespace
