// The selector's three screen files against foreign files and a full disk: a refused
// file never becomes the target of the next save, a file with values left over (a data
// file, another screen's file) is refused, and a save on a full or read-only disk says
// so and keeps the previous file.
#include "selectortest.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/quotedfile.h"
#include "selector/selectorscreen.h"

using namespace selectortest;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Screen {
    const char* name;
    std::function<SelectorScreen&(SelectorTest&)> reach;
};

class SelectorFiles : public SelectorTest {
public:
    SelectorScreen& reach(int which)
    {
        if (which == 0) return start();
        if (which == 1) return repetitions(basSelectorRules::TanRyou);
        return arrayScreen();
    }
    void restart()
    {
        TearDown();
        SetUp();
    }
};

const char* const kNames[] = {"specification", "repetitions", "array"};

// A data file of the main program: 18 rows of 5 quoted cells.
QByteArray dataFile()
{
    QStringList cells;
    for (int i = 0; i < 90; ++i) cells << QStringLiteral("\"%1\"").arg(i % 5 == 0 ? QString::number(i / 5) : QStringLiteral("2.5"));
    return pf::encodeCp932(cells.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

TEST_F(SelectorFiles, ARefusedFileIsNeverTheTargetOfTheNextSave)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("data.txt"));
    pf::saveFileAtomically(foreign, dataFile());
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(kNames[which]);
        restart();
        SelectorScreen& s = reach(which);
        const std::vector<pf::Variant> before = s.ScreenValues;
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(foreign);
        s.FileMenuItem(1).click();
        // Refused as the data file reader refuses values left over, worded for this file.
        EXPECT_EQ(shown(), std::vector<QString>{s.TooManyValuesText(foreign)});
        EXPECT_TRUE(s.Myfile.isEmpty());
        EXPECT_EQ(s.ScreenValues.size(), before.size());
        // 保存 asks for a name (cancelled) and the data file keeps its bytes.
        pf::FileDialogScript::cancel();
        s.FileMenuItem(2).click();
        ASSERT_EQ(pf::FileDialogScript::records().size(), 2u);
        EXPECT_TRUE(pf::FileDialogScript::records()[1].save);
        EXPECT_EQ(bytesOf(foreign), dataFile());

        // A save under a new name that fails keeps the name the screen had, and a refused
        // file opened after it does too.
        const QString own = dir.filePath(QStringLiteral("own%1.txt").arg(which));
        pf::FileDialogScript::answer(own);
        s.FileMenuItem(3).click();
        ASSERT_EQ(s.Myfile, own);
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(dir.filePath(QStringLiteral("no-folder/x.txt")));
        s.FileMenuItem(3).click();
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("パスが見つかりません。")});
        EXPECT_EQ(s.Myfile, own);
        pf::FileDialogScript::answer(foreign);
        s.FileMenuItem(1).click();
        EXPECT_EQ(s.Myfile, own);
    }
}

TEST_F(SelectorFiles, AnotherScreensFileIsRefusedByItsLeftOverValues)
{
    QTemporaryDir dir;
    // The specification screen's file (13 values, the kind first) on the array screen
    // (4 values): refused, the screen unchanged.
    const QString specFile = dir.filePath(QStringLiteral("spec.txt"));
    pf::writeLinesCp932(specFile, QStringList{"\"計数分類値\"", "\"3\""} + QStringList(10, QStringLiteral("\"x\"")) + QStringList{""});
    frm1CKSelect_3Form& arr = arrayScreen();
    const std::vector<pf::Variant> before = arr.ScreenValues;
    arr.Myfile = specFile;
    EXPECT_FALSE(arr.ReadScreenFile());
    EXPECT_EQ(shown(), std::vector<QString>{arr.TooManyValuesText(specFile)});
    ASSERT_EQ(arr.ScreenValues.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(arr.ScreenValues[i].toText(), before[i].toText()) << i;
    // The screen's own file with blank lines after it reads.
    pf::DialogScript::clear();
    const QString own = dir.filePath(QStringLiteral("own.txt"));
    arr.Myfile = own;
    ASSERT_TRUE(arr.WriteScreenFile());
    pf::saveFileAtomically(own, pf::loadFileBytes(own) + "\r\n\r\n");
    EXPECT_TRUE(arr.ReadScreenFile());
    EXPECT_TRUE(shown().empty());
}

TEST_F(SelectorFiles, EverySaveOnAFullOrReadOnlyDiskKeepsThePreviousFileAndSaysWhy)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(kNames[which]);
        restart();
        SelectorScreen& s = reach(which);
        disk.unfill();
        const QString path = disk.filePath(QStringLiteral("file.txt"));
        QFile::remove(path);
        s.Myfile = path;
        ASSERT_TRUE(s.WriteScreenFile());
        const QByteArray before = bytesOf(path);

        disk.fill();
        pf::DialogScript::clear();
        s.FileMenuItem(2).click();
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("ディスクの空き容量が不足しています。")});
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("file.txt")});

        disk.unfill();
        ASSERT_TRUE(disk.makeReadOnly());
        pf::DialogScript::clear();
        s.FileMenuItem(2).click();
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("書き込みできません。")});
        EXPECT_EQ(bytesOf(path), before);
        ASSERT_TRUE(disk.makeWritable());
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("file.txt")});
    }
}
