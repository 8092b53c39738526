// The sampling-conditions file of the conditions screen: its 31 lines, the round trip through
// the controls' handlers, the all-or-nothing read, and the case-study files.
#include "conditions_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/quotedfile.h"
#include "array/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/mdlDeclare.h"

using namespace conditionstest;

namespace {

QStringList fileLines(const QString& path)
{
    const QString text = pf::decodeCp932(pf::loadFileBytes(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString());  // every line ends with CR LF
    lines.removeLast();
    return lines;
}

void writeRaw(const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pf::encodeCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The state of every control the file carries.
QStringList snapshot(frm4RYNForm& f)
{
    QStringList s;
    s << f.RichTextBox1.Text();
    for (pf::OptionButton* o : {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou,
                                &f.optTAKSuu, &f.Option2[0], &f.Option2[1], &f.Option3[0], &f.Option3[1],
                                &f.optRuiSeki, &f.optDoSu, &f.Option4[0], &f.Option4[1], &f.Option5[0],
                                &f.Option5[1]})
        s << (o->Value() ? "1" : "0");
    s << QString::number(f.Check2.Value());
    for (pf::TextBox* t : {&f.Text1, &f.TxtBurTi, &f.Text3, &f.Text4, &f.Text5}) s << t->Text();
    return s;
}

} // namespace

TEST(ConditionsFile, EmptyScreenSavesThirtyOneLines)
{
    QTemporaryDir dir;
    frm4RYNForm& f = shownScreen();
    f.Text1.setText(QString());
    f.Myfile = dir.filePath("conditions.txt");
    f.FileWrite();
    EXPECT_TRUE(shown().empty());
    QStringList expected;
    expected << QStringLiteral("\" 実験概要\"");
    for (int i = 1; i <= 10; ++i) expected << "#FALSE#";
    expected << "0";
    for (int i = 12; i <= 16; ++i) expected << "\"\"";
    for (int i = 17; i <= 22; ++i) expected << "#FALSE#";
    for (int i = 23; i <= 30; ++i) expected << "";
    EXPECT_EQ(fileLines(f.Myfile), expected);
}

TEST(ConditionsFile, RoundTripRestoresEveryControlThroughItsHandlers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("conditions.txt");
    QStringList saved;
    {
        frm4RYNForm& f = shownScreen();
        f.RichTextBox1.setText(QStringLiteral("溶接の\"強度\"を見る\r\n二行目"));
        f.optBunKSuu.setValue(true);
        f.TxtBurTi.setText("3");
        f.Option2[0].setValue(true);
        f.Text3.setText("2");
        f.Option3[0].setValue(true);
        f.Text4.setText("5");
        f.optDoSu.setValue(true);
        f.Option4[1].setValue(true);
        f.Option5[0].setValue(true);
        f.Text1.setText(QStringLiteral("溶接 \"A\" 型"));
        saved = snapshot(f);
        f.Myfile = path;
        f.FileWrite();
        EXPECT_TRUE(shown().empty());
        frm4RYN.unload();
    }
    mdlDeclare::DataPerRun = 0;
    mdlDeclare::StudyTitle.clear();
    basBnksDeclare::SplitPlotFlag = 0;
    frm4RYNForm& f = shownScreen();
    f.cmdKakutei.setEnabled(false);
    f.Myfile = path;
    f.Fileread();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(snapshot(f), saved);
    // The handlers ran as for the user's edits.
    EXPECT_EQ(mdlDeclare::DataPerRun, 5);
    EXPECT_EQ(mdlDeclare::StudyTitle, QStringLiteral("溶接 \"A\" 型"));
    EXPECT_EQ(mdlDeclare::CompareOldLevels, -1);
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    EXPECT_TRUE(f.TxtBurTi.Visible());
    EXPECT_TRUE(f.Text3.Visible());
    EXPECT_TRUE(f.cmdKakutei.Enabled());
}

TEST(ConditionsFile, ShortOrMalformedFileChangesNothing)
{
    QTemporaryDir dir;
    frm4RYNForm& f = shownScreen();
    f.optTanRyou.setValue(true);
    f.Option2[1].setValue(true);
    f.Text1.setText(QStringLiteral("元の名前"));
    const QStringList before = snapshot(f);

    // A file written by the program, cut to its 23 values.
    f.Myfile = dir.filePath("full.txt");
    f.FileWrite();
    QStringList lines = fileLines(f.Myfile);
    const QString shortFile = dir.filePath("short.txt");
    writeRaw(shortFile, lines.mid(0, 23));
    // A value of the wrong kind at index 11, the rest well formed.
    lines[0] = QStringLiteral("\"別のメモ\"");
    lines[1] = "#FALSE#";
    lines[11] = "\"abc\"";
    const QString badFile = dir.filePath("bad.txt");
    writeRaw(badFile, lines);
    // A check box state out of range.
    lines[11] = "7";
    const QString rangeFile = dir.filePath("range.txt");
    writeRaw(rangeFile, lines);

    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {shortFile, pf::OtherScreensFileText(shortFile, QStringLiteral("サンプリング諸元"))},
        {badFile, pf::OtherScreensFileText(badFile, QStringLiteral("サンプリング諸元"))},
        {rangeFile, QStringLiteral("プロパティの値が不正です。")},
        {dir.filePath("missing.txt"), QStringLiteral("ファイルが見つかりません。\n") + dir.filePath("missing.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        pf::DialogScript::clear();
        f.Myfile = c.path;
        f.Fileread();
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], c.message);
        EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
        EXPECT_EQ(snapshot(f), before);
    }
}

TEST(ConditionsFile, AllFalseGroupEndsWithNoOption)
{
    QTemporaryDir dir;
    frm4RYNForm& f = shownScreen();
    f.Myfile = dir.filePath("empty.txt");
    f.FileWrite();
    f.optTARyou.setValue(true);
    f.Option4[1].setValue(true);
    f.Fileread();
    EXPECT_FALSE(f.optTARyou.Value());
    EXPECT_FALSE(f.Option4[1].Value());
    EXPECT_FALSE(f.Option4[0].Value());
}

TEST(ConditionsFile, SaveWithoutFileAsksForAName)
{
    QTemporaryDir dir;
    frm4RYNForm& f = shownScreen();
    pf::FileDialogScript::cancel();
    f.Toolbar1.clickButton("SAVE");
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_TRUE(f.Myfile.isEmpty());
    const QString path = dir.filePath("named.txt");
    pf::FileDialogScript::answer(path);
    f.FileMenuItem(3).click();
    EXPECT_EQ(f.Myfile, path);
    EXPECT_TRUE(QFile::exists(path));
    // Now "上書き" writes to it without a dialog.
    f.FileMenuItem(2).click();
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
}

// The case file is read from the program folder during a demonstration, never adopted
// as the save target, and a missing one is reported with its path.
TEST(ConditionsFile, CaseStudyFileIsReadButNeverOverwritten)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("データファイル"));
    const QString caseFile = QDir(dir.path()).filePath(QStringLiteral("データファイル/KS16-1_1溶接外観-サンプリング諸元.txt"));
    ASSERT_TRUE(QFile::copy(testsupport::fixture(QStringLiteral("conditions/KS16-1_1溶接外観-サンプリング諸元.txt")), caseFile));
    const QByteArray original = pf::loadFileBytes(caseFile);
    pf::App::setPath(dir.path());

    frm4RYNForm& f = shownScreen();
    basApi::DemoCase = 1;
    f.Toolbar1.clickButton("OPEN");
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_TRUE(f.optBunKSuu.Value());
    EXPECT_EQ(f.TxtBurTi.Text(), QStringLiteral("3"));
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("溶接外観"));
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_TRUE(f.Myfile.isEmpty());

    pf::FileDialogScript::cancel();
    f.Toolbar1.clickButton("SAVE");
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_EQ(pf::loadFileBytes(caseFile), original);

    // Case 2 has no file here: the error names the file with its full path and the
    // demonstration ends; the screen keeps what it shows.
    f.Timer1.setEnabled(false);
    basApi::DemoCase = 2;
    f.FileMenuItem(1).click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], QStringLiteral("ファイルが見つかりません。\n")
                              + QDir(dir.path()).filePath(QStringLiteral("データファイル/KS16-2_1溶接強度-サンプリング諸元.txt")));
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_TRUE(f.optBunKSuu.Value());
}

// A study name longer than the 実験名 box shows from its first character when the box does
// not have the focus: after a file is read, and after the user typed to its end and left.
TEST(ConditionsFile, ALongNameShowsFromItsFirstCharacter)
{
    QTemporaryDir dir;
    frm4RYNForm& f = shownScreen();
    const QString name = QStringLiteral("溶接電流と電極形状による溶接部外観の改善実験その二");
    f.Text1.setText(name);
    f.Myfile = dir.filePath("long.txt");
    f.FileWrite();
    f.Text1.setText(QStringLiteral("別"));
    ASSERT_TRUE(f.Fileread());
    auto* box = qobject_cast<QLineEdit*>(f.Text1.widget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text(), name);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(name), box->width());  // longer than the box
    const auto startShown = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->fontMetrics().averageCharWidth() * 2; };
    EXPECT_TRUE(startShown()) << box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    // Typed to its end with the focus, then the focus leaves it.
    QApplication::setActiveWindow(f.window());
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_FALSE(startShown());
    box->clearFocus();
    ASSERT_FALSE(box->hasFocus());
    testsupport::settle();
    EXPECT_TRUE(startShown()) << box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}
