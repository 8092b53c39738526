// The array file: 261 values in the quoted form, a staged all-or-nothing read, and the
// split-plot pattern laid out again when split-plot is on.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "arraytest.h"
#include "platform/quotedfile.h"

using namespace arraytest;

namespace {

// Round-trips the screen's array through files in a temporary directory that each test gets fresh.
// The helpers set the form's Myfile and then call its own write or read, so the tests go through
// the same code as the screen, and they compare either the raw lines on disk or the form, the
// split-plot globals and the scripted dialogs afterwards. A file holds 240 levels (15 columns of
// 16 runs), 15 factor names and 6 settings that start at index 255. Form, globals and dialog
// records are shared by the whole process, so a test that reads back what it saved resets them in
// between, or else the values could be left over from the save.
class ArrayFileTest : public ArrayScreenTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList lines(const QString& file) const
    {
        // Splitting after the final line break leaves one empty piece at the end; it is dropped so
        // that the size is the number of values written.
        QStringList l = pf::decodeCp932(pf::loadFileBytes(file)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
        return l;
    }
    void save(const QString& file)
    {
        // Myfile keeps this path after the call, until a later save or load replaces it or
        // ResetArrayState clears it.
        frm3Ck->Myfile = file;
        frm3Ck->FileWrite();
    }
    void load(const QString& file)
    {
        frm3Ck->Myfile = file;
        frm3Ck->Fileread();
    }
    // The whole screen state that a read may change.
    QStringList snapshot() const
    {
        frm3CkForm& f = *frm3Ck;
        // Two snapshots taken around a refused read must be equal. The group sizes and the band
        // labels are not in here, so a test that cares about those has to compare them itself.
        QStringList s;
        for (int c = 0; c < 15; ++c) s << ColumnText(c) << f.Text1[c].Text();
        s << QString::number(f.BuN) << f.Command3.Caption() << QString::number(f.Command3.BackColor())
          << QString::number(f.Command3.Enabled()) << QString::number(f.Frame2.Visible())
          << QString::number(basBnksDeclare::SplitPlotFlag);
        return s;
    }
};

} // namespace

TEST_F(ArrayFileTest, StandardArrayWrites261LinesInColumnOrder)
{
    frm3CkForm& f = *frm3Ck;
    f.Text1[0].setText(QStringLiteral("A"));
    f.Text1[1].setText(QStringLiteral("ア"));
    f.Text1[2].setText(QString());
    // Sixteen dots make empty captions, so indices 80 to 95 of the file must be quoted empty
    // strings rather than be left out, which would shift every later value.
    SetColumn(5, QStringLiteral("................"));
    save(path("std.txt"));
    const QStringList l = lines(path("std.txt"));
    ASSERT_EQ(l.size(), 261);
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 16; ++r) {
            // Column c begins at index 16c: run 16 of column 15 is 16 × 14 + 15 = 239, and the
            // names follow from 240.
            const QString want = c == 5 ? QString() : QString::number(basCyk16::StandardLevel(r, c));
            ASSERT_EQ(l[16 * c + r], "\"" + want + "\"") << c << " " << r;
        }
    EXPECT_EQ(l[0], QStringLiteral("\"1\""));
    EXPECT_EQ(l[239], QStringLiteral("\"1\""));
    EXPECT_EQ(l[240], QStringLiteral("\"A\""));
    EXPECT_EQ(l[241], QStringLiteral("\"ア\""));
    EXPECT_EQ(l[242], QStringLiteral("\"\""));
    EXPECT_EQ(l[243], QStringLiteral("\"D\""));
    EXPECT_EQ(l.mid(255), (QStringList{"0", "\"分割パターン\"", QString::number(f.BackColor()), "#FALSE#",
                                       "#FALSE#", "#FALSE#"}));
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

TEST_F(ArrayFileTest, PatternThreeRoundTripsOntoAScreenWithSplitPlotOff)
{
    basBnksDeclare::SwitchSplitPlotOn();
    // Each click moves the button on one pattern, so three clicks from the reset screen end at
    // pattern 3.
    for (int i = 0; i < 3; ++i) frm3Ck->Command3_Click();
    SetColumn(0, kFourLevels);
    frm3Ck->Text1[0].setText(QStringLiteral("A"));
    save(path("p3.txt"));
    const QStringList l = lines(path("p3.txt"));
    ASSERT_EQ(l.size(), 261);
    // 13171450 is the button's colour as one number, 250 + 250 × 256 + 200 × 65536, the same
    // RGB(250, 250, 200) that is checked after the read.
    EXPECT_EQ(l.mid(255), (QStringList{"3", "\"分割パターン3\"", "13171450", "#TRUE#", "#TRUE#", "#TRUE#"}));

    // From here the screen is back at its start with split-plot off, so all that is checked below
    // must come from the file, the flag included.
    ResetArrayState();
    basBnksDeclare::SwitchSplitPlotOff();
    load(path("p3.txt"));
    frm3CkForm& f = *frm3Ck;
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(ColumnText(0), kFourLevels);
    EXPECT_EQ(f.Text1[0].Text(), QStringLiteral("A"));
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    EXPECT_EQ(f.BuN, 3);
    EXPECT_EQ(f.Command3.Caption(), QStringLiteral("分割パターン3"));
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_EQ(f.Command3.BackColor(), pf::RGB(250, 250, 200));
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_TRUE(f.LblBunkatu.Visible());
    EXPECT_EQ(basBnksDeclare::GroupSize[1], 3);
    EXPECT_EQ(basBnksDeclare::GroupSize[2], 12);
    // Pattern 3 has groups of 3 and 12 columns; 7200 for the second band is 600 for each of its 12
    // columns.
    EXPECT_EQ(f.LblBnks[2].Width(), 7200);
    EXPECT_EQ(f.LblBnks[2].Caption(), QStringLiteral("2群"));
}

TEST_F(ArrayFileTest, FlagOffRestoresTheButtonAsStoredWithoutLayingAPattern)
{
    QStringList l;
    for (int i = 0; i < 240; ++i) l << "\"2\"";
    for (int i = 0; i < 15; ++i) l << "\"S\"";
    // Button number, caption, colour and enabled state are stored apart from the split-plot
    // settings. With the last two values false, the button takes what the file says while no band
    // is laid.
    l << "2" << "\"分割パターン2\"" << "255" << "#TRUE#" << "#FALSE#" << "#FALSE#";
    pf::writeLinesCp932(path("off.txt"), l);
    load(path("off.txt"));
    frm3CkForm& f = *frm3Ck;
    EXPECT_EQ(ColumnText(9), QStringLiteral("2222222222222222"));
    EXPECT_EQ(f.Text1[14].Text(), QStringLiteral("S"));
    EXPECT_EQ(f.BuN, 2);
    EXPECT_EQ(f.Command3.Caption(), QStringLiteral("分割パターン2"));
    EXPECT_EQ(f.Command3.BackColor(), 255u);
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
    // The group size is still the 0 of the reset and the first band label was not created, so
    // pattern 2 was restored as a number only.
    EXPECT_FALSE(f.LblBnks.exists(1));
    EXPECT_EQ(basBnksDeclare::GroupSize[1], 0);
}

TEST_F(ArrayFileTest, ShortOrMalformedFileChangesNothingAndSaysWhy)
{
    basBnksDeclare::SwitchSplitPlotOn();
    frm3Ck->Command3_Click();
    SetColumn(2, kFourLevels);
    save(path("good.txt"));
    QStringList l = lines(path("good.txt"));
    // 250 lines hold all the levels and 10 of the 15 names, so a read that applied values as it
    // went would already have changed the screen before it ran out.
    const QStringList cut = l.mid(0, 250);
    pf::writeLinesCp932(path("cut.txt"), cut);
    // Level 8 stands nowhere on the reset screen, so even one level applied from the damaged file
    // shows up in the snapshot.
    for (int i = 0; i < 240; ++i) l[i] = "\"8\"";
    QStringList bad = l;
    bad[255] = "\"three\"";  // the pattern number is no number
    pf::writeLinesCp932(path("bad.txt"), bad);

    ResetArrayState();
    const QStringList before = snapshot();
    load(path("cut.txt"));
    // The records are not cleared between the three loads, so the count rises by one for each
    // refusal.
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, pf::OtherScreensFileText(path("cut.txt"), QStringLiteral("直交表")));
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
    EXPECT_EQ(snapshot(), before);
    load(path("bad.txt"));
    EXPECT_EQ(pf::DialogScript::records().size(), 2u);
    EXPECT_EQ(snapshot(), before);
    load(path("missing.txt"));
    EXPECT_EQ(pf::DialogScript::records().size(), 3u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ArrayFileTest, FailedSaveKeepsThePreviousFileAndSaysWhy)
{
    save(path("keep.txt"));
    const QByteArray old = pf::loadFileBytes(path("keep.txt"));
    // The save must fail while encoding, and the bytes read just before show that the existing
    // file was neither truncated nor partly overwritten.
    frm3Ck->Text1[3].setText(QStringLiteral("😀"));  // no such character in the file's code page
    save(path("keep.txt"));
    EXPECT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::loadFileBytes(path("keep.txt")), old);
}

TEST_F(ArrayFileTest, OverwriteAsksForANameOnlyTheFirstTime)
{
    frm3CkForm& f = *frm3Ck;
    // The answer has to be queued before the click, because the file dialog takes it from the
    // script while the click is being handled.
    pf::FileDialogScript::answer(path("menu.txt"));
    f.FileItem(2).click();
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(f.Myfile, path("menu.txt"));
    EXPECT_TRUE(QFile::exists(path("menu.txt")));
    f.Text1[0].setText(QStringLiteral("Z"));
    f.Toolbar2.clickButton("SAVE");
    // Still one record: Myfile was set by the first save, so the toolbar button writes there
    // without asking.
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_EQ(lines(path("menu.txt"))[240], QStringLiteral("\"Z\""));
    // Y is never saved; reading Z back shows that the name came from the disk and not from the
    // screen.
    f.Text1[0].setText(QStringLiteral("Y"));
    pf::FileDialogScript::answer(path("menu.txt"));
    f.Toolbar2.clickButton("OPEN");
    EXPECT_EQ(f.Text1[0].Text(), QStringLiteral("Z"));
}

TEST_F(ArrayFileTest, StoredPatternFiveWithSplitPlotOnAsksAtConfirm)
{
    QStringList l;
    for (int i = 0; i < 240; ++i) l << "\"1\"";
    for (int i = 0; i < 15; ++i) l << "\"\"";
    l << "5" << "\"分割パターン\"" << "13171450" << "#TRUE#" << "#TRUE#" << "#TRUE#";
    pf::writeLinesCp932(path("p5.txt"), l);
    load(path("p5.txt"));
    // Pattern 5 with split-plot on is laid out with the same groups as pattern 3, 3 and 12
    // columns.
    EXPECT_EQ(basBnksDeclare::GroupSize[1], 3);
    EXPECT_EQ(basBnksDeclare::GroupSize[2], 12);
    EXPECT_EQ(frm3Ck->LblBnks[2].Width(), 7200);
    pf::DialogScript::answer(pf::vbNo);
    frm3Ck->cmdKakutei_Click();
    // Being the first prompt of the test, the question also shows that the load raised none;
    // answering No turns split-plot off.
    EXPECT_EQ(pf::DialogScript::prompts().front(), QStringLiteral("分割法を続けますか？"));
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
}

// A pattern number the pattern button can never leave is damage: the file is refused
// whole, whatever group sizes happen to be set.
TEST_F(ArrayFileTest, PatternNumberOutsideZeroToFiveRefusesTheFile)
{
    basBnksDeclare::SwitchSplitPlotOn();
    frm3Ck->Command3_Click();
    save(path("good.txt"));
    const QStringList good = lines(path("good.txt"));
    const QStringList before = snapshot();
    // The snapshot leaves the group sizes out, so they are copied here to show that a refused file
    // does not touch them either.
    const std::array<int16_t, 7> sizes = basBnksDeclare::GroupSize;
    struct Case { const char* pattern; bool refused; };
    // -1 and 6 lie just outside the accepted range, 0 and 5 are its two ends.
    const Case cases[] = {{"-1", true}, {"6", true}, {"99", true}, {"0", false}, {"5", false}};
    for (const Case& c : cases) {
        QStringList l = good;
        // Sevens tell the outcomes apart: an accepted file fills the first column with them, a
        // refused one leaves the screen as it was.
        for (int i = 0; i < 240; ++i) l[i] = "\"7\"";
        l[255] = QString::fromLatin1(c.pattern);
        pf::writeLinesCp932(path("p.txt"), l);
        load(path("p.txt"));
        if (c.refused) {
            ASSERT_EQ(pf::DialogScript::records().size(), 1u) << c.pattern;
            EXPECT_EQ(pf::DialogScript::records()[0].prompt,
                      QStringLiteral("ファイルが壊れています。分割パターンの番号が0～5ではありません。"));
            EXPECT_EQ(snapshot(), before) << c.pattern;
            EXPECT_EQ(basBnksDeclare::GroupSize, sizes) << c.pattern;
        } else {
            EXPECT_TRUE(pf::DialogScript::records().empty()) << c.pattern;
            EXPECT_EQ(ColumnText(0), QStringLiteral("7777777777777777")) << c.pattern;
            EXPECT_EQ(frm3Ck->BuN, QString::fromLatin1(c.pattern).toInt());
        }
        pf::DialogScript::clear();
        // An accepted case changes the screen, so pattern 1 is set up again for the next one;
        // otherwise the snapshot and sizes taken before the loop would no longer describe its
        // starting state.
        ResetArrayState();
        basBnksDeclare::SwitchSplitPlotOn();
        frm3Ck->Command3_Click();
    }
}

// The note under the band never stays on screen without its band.
TEST_F(ArrayFileTest, ReadingAFileWithSplitPlotOffTakesTheNoteAway)
{
    save(path("off.txt"));
    basBnksDeclare::SwitchSplitPlotOn();
    frm3Ck->Command3_Click();
    frm3CkForm& f = *frm3Ck;
    // Without the note on screen first, the checks after the load would pass even if the read did
    // nothing.
    ASSERT_EQ(f.LblBunkatu.Caption(), QStringLiteral("上の分割は基本パターンです"));
    ASSERT_TRUE(f.LblBunkatu.Visible());
    load(path("off.txt"));
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_FALSE(f.LblBunkatu.Visible());
    EXPECT_EQ(f.LblBunkatu.Caption(), QString());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
}

// A file whose split-plot pattern spreads a 4- or 8-level factor over more than one group
// is refused by name and changes nothing; the same array with a pattern that holds the
// factor in one group, or without split-plot, reads.
TEST_F(ArrayFileTest, AFactorSpreadOverSplitPlotGroupsRefusesTheFile)
{
    frm3CkForm& f = *frm3Ck;
    // The factor takes up columns 1 to 3 but shows its levels and name in column 3 only, so the
    // check has to count the two blank columns as part of it.
    SetColumn(0, QStringLiteral("................"));
    SetColumn(1, QStringLiteral("................"));
    SetColumn(2, kFourLevels);
    f.Text1[0].setText(QString());
    f.Text1[1].setText(QString());
    f.Text1[2].setText(QStringLiteral("A"));
    basBnksDeclare::SwitchSplitPlotOn();
    // Pattern 1 puts column 1 in group 1 and columns 2 and 3 in group 2, which splits the factor;
    // pattern 2 keeps all three in group 1.
    frm3Ck->Command3_Click();  // pattern 1: columns 1 | 2-3 | 4-7 | 8-15
    save(path("spread.txt"));
    frm3Ck->Command3_Click();  // pattern 2: columns 1-3 | 4-7 | 8-15
    save(path("held.txt"));
    for (int i = 0; i < 4; ++i) frm3Ck->Command3_Click();  // 3, 4, off, pattern 1 again
    // then split-plot off on the conditions screen
    basBnksDeclare::SwitchSplitPlotOff();
    // The button was last on the pattern that splits the factor, but with split-plot off the
    // groups do not count and the file must read.
    save(path("off.txt"));
    ResetArrayState();
    const QStringList before = snapshot();
    load(path("spread.txt"));
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("「spread.txt」は４水準の因子「A」の列が 1群と2群 にまたがっているため、読み込めません。")});
    EXPECT_EQ(snapshot(), before);
    for (const char* name : {"held.txt", "off.txt"}) {
        // The refusal above left a record, which would fail the check for no dialogs.
        pf::DialogScript::clear();
        load(path(QString::fromLatin1(name)));
        EXPECT_TRUE(pf::DialogScript::records().empty()) << name;
        EXPECT_EQ(ColumnText(2), kFourLevels) << name;
    }
}
