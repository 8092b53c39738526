// The one-point tips windows: one tip per press from a file read once per opening, the
// tip reached kept across openings, the show-at-opening setting, the missing file, and
// the input-assist question after the graph screens' first "入力開始".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/testsupport.h"
#include "guidance/frmTip.h"
#include "guidance/frmTip3c.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/settings.h"
#include "lineargraph/basL16Only.h"

namespace {

const QString kApp = QStringLiteral("dovrane");
const QString kOptions = QStringLiteral("Options");

QStringList lines(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ t%1").arg(i);
    return l;
}

// The two windows, told apart by their file and setting.
struct Window {
    const char* name;
    const char* file;
    const char* key;
    TipsWindowForm& (*open)();
    bool (*unload)();
};
TipsWindowForm& openTip() { frmTip->Show(); return *frmTip; }
TipsWindowForm& openTip3c() { frmTip3c->Show(); return *frmTip3c; }
const Window kWindows[] = {
    {"frmTip", "TIPOFDAY_stz.TXT", "Show Tips at Startup", openTip, [] { return frmTip.unload(); }},
    {"frmTip3c", "TIPOFDAY_3C.TXT", "Show Tips3c at Startup", openTip3c, [] { return frmTip3c.unload(); }},
};

class Tips : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pf::App::setPath(dir_.path());
    }
    void write(const Window& w, const QStringList& l) { pf::writeLinesCp932(dir_.filePath(w.file), l); }
    static void setShow(const Window& w, const char* value)
    {
        pf::SaveSetting(kApp, kOptions, QString::fromLatin1(w.key), QString::fromLatin1(value));
    }
    static QString stored(const Window& w)
    {
        return pf::GetSetting(kApp, kOptions, QString::fromLatin1(w.key), QStringLiteral("<none>"));
    }
    // The tip shown at opening and after each of `presses` presses.
    static QStringList walk(TipsWindowForm& f, int presses)
    {
        QStringList seen{f.lblTipText.Caption()};
        for (int i = 0; i < presses; ++i) {
            f.cmdNextTip.Click();
            seen << f.lblTipText.Caption();
        }
        return seen;
    }
    QTemporaryDir dir_;
};

} // namespace

// Without a window: the list is replaced at each read and each move goes one tip on.
TEST(TipList, ReadReplacesTheListAndEachMoveGoesOneOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tips.txt");
    pf::writeLinesCp932(path, lines(3));
    tipswindow::TipList t;
    QString tip;
    EXPECT_FALSE(tipswindow::CurrentTip(t, tip));
    ASSERT_TRUE(tipswindow::LoadTips(t, path));
    ASSERT_TRUE(tipswindow::LoadTips(t, path));
    EXPECT_EQ(t.TipLines, lines(3));  // not appended
    EXPECT_EQ(t.TipIndex, 2);
    tipswindow::DoNextTip(t);
    tipswindow::DoNextTip(t);
    EXPECT_EQ(t.TipIndex, 1);
    ASSERT_TRUE(tipswindow::CurrentTip(t, tip));
    EXPECT_EQ(tip, lines(3)[0]);
    EXPECT_FALSE(tipswindow::LoadTips(t, QString()));
    EXPECT_FALSE(tipswindow::LoadTips(t, dir.filePath("none.txt")));
    EXPECT_FALSE(tipswindow::LoadTips(t, dir.path()));  // a folder is no tips file
    EXPECT_EQ(t.TipLines, lines(3));

    // A shorter file read later: the index wraps within it.
    pf::writeLinesCp932(path, lines(1));
    ASSERT_TRUE(tipswindow::LoadTips(t, path));
    EXPECT_EQ(t.TipIndex, 1);
    EXPECT_EQ(tipswindow::ReadShowSetting(QStringLiteral("No Such Key"), 1), 1);
}

TEST_F(Tips, OneTipPerPressFromTheFirst)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        setShow(w, "1");
        write(w, lines(5));
        TipsWindowForm& f = w.open();
        EXPECT_EQ(f.Caption(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
        EXPECT_EQ(f.chkLoadTipsAtStartup.Value(), 1);
        EXPECT_EQ(walk(f, 5), (QStringList{lines(5)[0], lines(5)[1], lines(5)[2], lines(5)[3], lines(5)[4], lines(5)[0]}));
        // Reopened: the tip after the one reached (t1), then on from there; the file
        // is read afresh at the opening, so a changed file shows.
        f.cmdOK.Click();
        EXPECT_FALSE(f.isLoaded());
        write(w, lines(4));
        TipsWindowForm& g = w.open();
        EXPECT_EQ(walk(g, 4), (QStringList{lines(4)[1], lines(4)[2], lines(4)[3], lines(4)[0], lines(4)[1]}));
        g.cmdOK.Click();
        // One line: every press shows it.
        write(w, lines(1));
        TipsWindowForm& h = w.open();
        EXPECT_EQ(walk(h, 3), QStringList(4, lines(1)[0]));
        h.cmdOK.Click();
    }
}

TEST_F(Tips, SettingZeroOpensEmptyAndTheFirstPressGivesTheFirstTip)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        setShow(w, "0");
        write(w, lines(3));
        TipsWindowForm& f = w.open();
        EXPECT_EQ(f.chkLoadTipsAtStartup.Value(), 0);
        EXPECT_EQ(walk(f, 3), (QStringList{QString(), lines(3)[0], lines(3)[1], lines(3)[2]}));
        f.cmdOK.Click();
        // Reopened with the setting 0: still empty; the first press goes on from the tip reached.
        TipsWindowForm& g = w.open();
        EXPECT_EQ(walk(g, 1), (QStringList{QString(), lines(3)[0]}));
        g.cmdOK.Click();
    }
}

TEST_F(Tips, MissingAndEmptyFiles)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        const QString f = QString::fromLatin1(w.file);
        const QString missing = QStringLiteral("ﾌｧｲﾙ ") + f + QStringLiteral(" が見つかりませんでした。 \r\n\r\n") +
                                QStringLiteral("「メモ帳」を使用して、1 行に 1 つのﾜﾝﾎﾟｲﾝﾄという形式でﾃｷｽﾄ ﾌｧｲﾙを作成し、") + f +
                                QStringLiteral(" という名前で保存してください。 その後、そのﾌｧｲﾙをｱﾌﾟﾘｹｰｼｮﾝと同じﾌｫﾙﾀﾞに保存してください。");
        setShow(w, "1");
        TipsWindowForm& a = w.open();
        EXPECT_EQ(walk(a, 2), QStringList(3, missing));
        // The file appears: the next press reads it.
        write(w, lines(2));
        a.cmdNextTip.Click();
        EXPECT_EQ(a.lblTipText.Caption(), lines(2)[0]);
        a.cmdOK.Click();

        setShow(w, "0");
        QFile::remove(dir_.filePath(w.file));
        TipsWindowForm& b = w.open();
        EXPECT_EQ(walk(b, 2), (QStringList{QString(), missing, missing}));
        // An empty file: the label keeps what it showed.
        write(w, {});
        b.cmdNextTip.Click();
        EXPECT_EQ(b.lblTipText.Caption(), missing);
        b.cmdOK.Click();
    }
    EXPECT_EQ(frmTip3cForm::MissingFileText(QStringLiteral("X.TXT")).count(QStringLiteral("\r\n")), 2);
}

// The box shows the stored setting; a click writes it, the unload writes it again.
TEST_F(Tips, TheCheckBoxKeepsTheSetting)
{
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        write(w, lines(2));
        setShow(w, "0");
        TipsWindowForm& f = w.open();
        EXPECT_EQ(f.chkLoadTipsAtStartup.Value(), 0);
        f.chkLoadTipsAtStartup.setValue(1);
        EXPECT_EQ(stored(w), QStringLiteral("1"));
        pf::DeleteSetting(kApp, kOptions, QString::fromLatin1(w.key));
        f.cmdOK.Click();
        EXPECT_EQ(stored(w), QStringLiteral("1"));  // written again at the unload
        TipsWindowForm& g = w.open();
        EXPECT_EQ(g.chkLoadTipsAtStartup.Value(), 1);
        EXPECT_EQ(g.lblTipText.Caption(), lines(2)[0]);
        g.chkLoadTipsAtStartup.setValue(0);
        EXPECT_EQ(stored(w), QStringLiteral("0"));
        EXPECT_TRUE(w.unload());  // closed by its window: the same unload
        EXPECT_EQ(stored(w), QStringLiteral("0"));
        TipsWindowForm& h = w.open();
        EXPECT_EQ(h.chkLoadTipsAtStartup.Value(), 0);
        EXPECT_EQ(h.lblTipText.Caption(), QString());
        h.cmdOK.Click();
    }
}

// Nothing stored: the graph screens' window opens empty and unticked, the array's ticked
// at its first tip; the array's setting is read before anything is written.
TEST_F(Tips, DefaultsWithNothingStored)
{
    write(kWindows[0], lines(3));
    write(kWindows[1], lines(3));
    TipsWindowForm& tip = *frmTip;
    EXPECT_EQ(stored(kWindows[0]), QStringLiteral("<none>"));
    EXPECT_EQ(tip.chkLoadTipsAtStartup.Value(), 0);
    EXPECT_EQ(tip.lblTipText.Caption(), QString());
    TipsWindowForm& tip3c = *frmTip3c;
    EXPECT_EQ(tip3c.chkLoadTipsAtStartup.Value(), 1);
    EXPECT_EQ(tip3c.lblTipText.Caption(), lines(3)[0]);
    EXPECT_EQ(stored(kWindows[1]), QStringLiteral("1"));
}

// OK of the graph screens' window asks about the input assist after it closed, when the
// first "入力開始" opened it; from the menu it asks nothing; the array's window never asks.
TEST_F(Tips, OkAsksAboutTheAssistOnlyAfterTheFirstInputStart)
{
    write(kWindows[0], lines(2));
    frm1SseLect->Show();
    frm1SseLect->Option1[0].setValue(true);
    frm1SseLect->cmdKakutei.Click();
    frm1SseLect->Command1.Click();
    ASSERT_NE(basL16Only::CurrentGraphForm, nullptr);
    GraphForm& g = *basL16Only::CurrentGraphForm;
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    g.Command4.Click();
    ASSERT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("先ずはメニューからワンポイントを軽く一読しましょう")});
    ASSERT_TRUE(frmTip.loaded());
    ASSERT_TRUE(frmTip->Visible());
    pf::DialogScript::clear();
    pf::DialogScript::setHook([](const pf::DialogRecord&) { EXPECT_FALSE(frmTip.loaded()); });
    pf::DialogScript::answer(pf::vbNo);
    frmTip->cmdOK.Click();
    pf::DialogScript::setHook({});
    ASSERT_FALSE(pf::DialogScript::records().empty());
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("入力アシストを使いますか？入力エラーを防ぎます"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("入力アシスト"));

    // From the menu: nothing asked.
    g.KomentHyouji.click();
    ASSERT_TRUE(frmTip->Visible());
    pf::DialogScript::clear();
    frmTip->cmdOK.Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_FALSE(frmTip.loaded());

    // The array's window never asks.
    frmTip3c->Show();
    frmTip3c->cmdOK.Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

// The shipped tips files: CP932 with CR LF, one tip per line, no empty tip.
TEST(TipsFiles, ShippedFilesReadBackAsTheyAreWritten)
{
    for (const char* name : {"TIPOFDAY_stz.TXT", "TIPOFDAY_3C.TXT"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
        const QByteArray bytes = pf::loadFileBytes(path);
        ASSERT_FALSE(bytes.isEmpty());
        const QStringList tips = pf::readLinesCp932(path);
        EXPECT_EQ(pf::encodeCp932(tips.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), bytes);
        EXPECT_EQ(bytes.count("\r\n"), tips.size());
        EXPECT_GE(tips.size(), 8);
        EXPECT_LE(tips.size(), 12);
        for (const QString& t : tips) EXPECT_FALSE(t.trimmed().isEmpty());
    }
}
