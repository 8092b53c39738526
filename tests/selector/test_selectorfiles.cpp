// The selector's three screen files against foreign files and a full disk: a refused
// file never becomes the target of the next save, a file with values left over (a data
// file, another screen's file) is refused, and a save on a full or read-only disk says
// so and keeps the previous file.
#include "selectortest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "family/keptfiles.h"
#include "platform/quotedfile.h"
#include "selector/SelectorFile.h"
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

// What each of the three screens saves, as it starts, reads back as the screen reads it
// and writes the same bytes.
TEST_F(SelectorFiles, WhatEachScreenSavesParsesAndWritesToTheSameBytes)
{
    QTemporaryDir dir;
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(kNames[which]);
        restart();
        SelectorScreen& s = reach(which);
        s.Myfile = dir.filePath(QString::fromUtf8(kNames[which]) + QStringLiteral(".txt"));
        ASSERT_TRUE(s.WriteScreenFile());
        const QByteArray bytes = bytesOf(s.Myfile);
        try {
            EXPECT_EQ(SelectorFile::Image(SelectorFile::Parse(bytes, s.Myfile, s.ValueCount(), s.FileKind())), bytes)
                << pf::decodeCp932(bytes).toStdString();
        } catch (const pf::RuntimeError& e) {
            ADD_FAILURE() << "refused: " << e.description().toStdString();
        }
    }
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

// The files the programs keep as shipped (the case-study folder, the tips files, the help
// folders) are refused by every save of every screen, with the main program's message,
// and a kept file the screen has as its own asks for a name at 保存.
TEST_F(SelectorFiles, NoSaveWritesOverTheFilesTheProgramsKeep)
{
    QTemporaryDir program, work;
    QDir folder(program.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("データファイル")) && folder.mkdir(QStringLiteral("pikarro-help")));
    const QString shipped = program.filePath(QStringLiteral("データファイル/KS16-1_4溶接外観-データ.txt"));
    const QString tips3c = program.filePath(QStringLiteral("TIPOFDAY_3C.TXT"));
    const QString tipsStz = program.filePath(QStringLiteral("TIPOFDAY_stz.TXT"));
    const QString helpPage = program.filePath(QStringLiteral("pikarro-help/index.html"));
    for (const QString& f : {shipped, tips3c, helpPage}) pf::saveFileAtomically(f, "kept\r\n");
    const struct {
        QString path;
        QString mark;  // what the refusal names
    } kept[] = {{shipped, QStringLiteral("「データファイル」")},
                {program.filePath(QStringLiteral("データファイル/新しい.txt")), QStringLiteral("「データファイル」")},
                {tips3c, QStringLiteral("「TIPOFDAY_3C.TXT」")},
                {tipsStz, QStringLiteral("「TIPOFDAY_stz.TXT」")},
                {helpPage, QStringLiteral("「pikarro-help」")}};
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(kNames[which]);
        restart();
        SelectorScreen& s = reach(which);
        pf::App::setPath(program.path());
        for (const auto& k : kept) {
            SCOPED_TRACE(k.path.toStdString());
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(k.path);
            s.FileMenuItem(3).click();
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_TRUE(shown()[0].contains(k.mark)) << shown()[0].toStdString();
            EXPECT_TRUE(shown()[0].contains(QStringLiteral("保存できません"))) << shown()[0].toStdString();
            // The case-study folder's refusal is the main program's own message.
            if (k.mark == QStringLiteral("「データファイル」")) { EXPECT_EQ(shown()[0], keptfiles::CaseStudyFolderText()); }
            EXPECT_TRUE(s.Myfile.isEmpty());
        }
        // A kept file as the screen's own (a screen file put there by hand): 保存 asks for a
        // name (cancelled here) and writes nothing.
        s.Myfile = shipped;
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::FileDialogScript::cancel();
        s.FileMenuItem(2).click();
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
        EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
        for (const QString& f : {shipped, tips3c, helpPage}) EXPECT_EQ(bytesOf(f), QByteArray("kept\r\n")) << f.toStdString();
        EXPECT_FALSE(QFile::exists(tipsStz));
        EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("データファイル/新しい.txt"))));
        // Beside them the save goes on as before.
        const QString own = work.filePath(QStringLiteral("own%1.txt").arg(which));
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(own);
        s.FileMenuItem(3).click();
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(s.Myfile, own);
    }
}
