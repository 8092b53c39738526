// Recovery copies on the array road: a study typed is on the disk within the delay, written
// off the screen's thread; the next start offers it ("前回、保存されていない作業があります。
// 復元しますか？" with its name and time) and はい puts it back on its tab, changed; いいえ moves
// it to recovered/ (the last five kept) and it is not offered again; a copy cut short or with
// bad bytes is moved aside with words; a save, いいえ at the close and the clean end remove
// it; a run that ended without its clean end is said; a fault the one catch saw is logged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>
#include <unistd.h>

#include "arrays/ArraysWindow.h"
#include "arrays/StudyFile.h"
#include "common/recoveryfolder.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/basMenue.h"
#include "shell/frm0Start.h"
#include "shell/recovery.h"

using namespace arrays;

namespace {

bool NoData(const Study& s)
{
    for (const auto& run : s.data)
        for (const auto& y : run)
            if (y) return false;
    return true;
}

const QString kQuestion = QStringLiteral("前回、保存されていない作業があります。復元しますか？");

// Each test's own state and settings folders; the run ended (cleanly or not) at its end.
class Recovery : public recoveryfolder::Test {
protected:
    // The window's study typed as a user types it, on its data tab.
    static ArraysWindow& TypedStudy()
    {
        frm0Start->Show();
        frm0Start->cmdArrays.Click();
        ArraysWindow& w = Window();
        w.tabs->setCurrentIndex(2);
        w.dataGrid->item(1, 0)->setText(QStringLiteral("12.5"));
        w.dataGrid->item(3, 0)->setText(QStringLiteral("-7.25"));
        return w;
    }
    // The study given up in the window (a new one, いいえ to its question): what a next start sees.
    static void ForgetInWindow(ArraysWindow& w)
    {
        pf::DialogScript::answer(pf::vbNo);
        w.NewStudy();
        ASSERT_FALSE(w.changed());
    }
    // The copy `bytes` left as `name` by a run that ended uncleanly, met at the next start: one
    // message that it cannot be read (returned for the test's own words), the copy moved away,
    // nothing asked and the window's study untouched.
    QString OfferedUnreadable(ArraysWindow& w, const QString& name, const QByteArray& bytes)
    {
        recovery::Abandon();
        QFile f(Folder() + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << f.fileName().toStdString();
            return {};
        }
        f.write(bytes);
        f.close();
        recovery::Start();
        pf::DialogScript::clear();
        recovery::Offer();
        const std::vector<QString> prompts = pf::DialogScript::prompts();
        EXPECT_EQ(prompts.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(f.fileName()));
        EXPECT_FALSE(w.changed());
        EXPECT_TRUE(NoData(w.study()));
        if (prompts.size() != 1) return {};
        EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("前回の作業の復元用コピー「%1」は読み込めません（").arg(name)))
            << prompts[0].left(300).toStdString();
        EXPECT_FALSE(prompts[0].contains(kQuestion));
        return prompts[0];
    }
};

TEST(RecoveryCopy, ACopyReadsBackAsWrittenAndEveryCutOrFlippedByteIsRefused)
{
    recovery::Copy c{.road = QStringLiteral("arrays"),
                     .name = QStringLiteral("直交表による計画と解析　L8(2^7)　実験 1.txt"),
                     .screen = QStringLiteral("2"),
                     .path = QStringLiteral("/tmp/a b/実験 1.txt"),
                     .time = QDateTime(QDate(2026, 12, 17), QTime(21, 3, 15, 250)),
                     .parts = {{QStringLiteral("study"), QByteArray("line 1\r\n\"x\"\r\n\nend 00\n", 21)},
                               {QStringLiteral("empty"), QByteArray()}}};
    const QByteArray bytes = recovery::Encode(c);
    const recovery::Decoded d = recovery::Decode(bytes);
    ASSERT_TRUE(d.copy) << d.refusal.toStdString();
    EXPECT_EQ(*d.copy, c);
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const recovery::Decoded cut = recovery::Decode(bytes.left(n));
        EXPECT_FALSE(cut.copy) << n;
        EXPECT_FALSE(cut.refusal.isEmpty()) << n;
        QByteArray flipped = bytes;
        flipped[n] = char(flipped[n] ^ 0x20);
        EXPECT_FALSE(recovery::Decode(flipped).copy) << n;
    }
    EXPECT_EQ(recovery::Decode(bytes.left(bytes.size() / 2)).refusal, QStringLiteral("途中で切れています。"));
}

// The folder of the copies: $XDG_STATE_HOME/dovrane, ~/.local/state/dovrane where it is unset,
// empty or not an absolute path; a run's marker goes there.
TEST_F(Recovery, TheCopiesGoUnderTheStateFolderOrTheHomesLocalStateWhereItIsUnset)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // HOME and the state folder as they were, however the test ends.
    struct Restore {
        QByteArray home = qgetenv("HOME");
        QByteArray state = qgetenv("XDG_STATE_HOME");
        ~Restore()
        {
            qputenv("HOME", home);
            qputenv("XDG_STATE_HOME", state);
        }
    } restore;
    qputenv("HOME", home.path().toLocal8Bit());
    const QString fallback = home.filePath(QStringLiteral(".local/state/dovrane"));
    const struct {
        std::optional<QString> state;
        QString folder;
    } cases[] = {{std::nullopt, fallback},
                 {QString(), fallback},
                 {QStringLiteral("relative/state"), fallback},
                 {state_.filePath(QStringLiteral("elsewhere")), state_.filePath(QStringLiteral("elsewhere/dovrane"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state ? c.state->toStdString() : std::string("(unset)"));
        if (c.state) qputenv("XDG_STATE_HOME", c.state->toLocal8Bit());
        else qunsetenv("XDG_STATE_HOME");
        recovery::Start();
        EXPECT_EQ(recovery::Folder(), c.folder);
        EXPECT_TRUE(QFileInfo::exists(c.folder + QStringLiteral("/running-%1").arg(::getpid())));
        recovery::CleanEnd();
        EXPECT_FALSE(QFileInfo::exists(c.folder + QStringLiteral("/running-%1").arg(::getpid())));
    }
}

TEST_F(Recovery, AStudyTypedIsCopiedOffTheScreensThreadWithinTheDelayAsItsFileImage)
{
    recovery::Start();
    static std::atomic<bool> offThread{false};
    static std::thread::id screenThread;
    screenThread = std::this_thread::get_id();
    offThread = false;
    pf::detail::beforeSaveLink = [] { offThread = std::this_thread::get_id() != screenThread; };
    ArraysWindow& w = TypedStudy();
    const QString copy = recovery::CopyPath(QStringLiteral("arrays"));
    // The change itself writes nothing: the timer does, on the writer's thread.
    EXPECT_FALSE(QFileInfo::exists(copy));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(copy); }));
    pf::detail::beforeSaveLink = nullptr;
    EXPECT_TRUE(offThread.load());
    const recovery::Decoded d = recovery::Decode(pf::loadFileBytes(copy));
    ASSERT_TRUE(d.copy) << d.refusal.toStdString();
    EXPECT_EQ(d.copy->road, QStringLiteral("arrays"));
    EXPECT_EQ(d.copy->screen, QStringLiteral("2"));
    ASSERT_TRUE(d.copy->part(QStringLiteral("study")));
    EXPECT_EQ(*d.copy->part(QStringLiteral("study")), StudyImage(w.study()));
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/running-%1").arg(::getpid())));
}

TEST_F(Recovery, TheNextStartOffersTheCopyAndYesPutsItBackOnItsTabChanged)
{
    recovery::Start();
    ArraysWindow& w = TypedStudy();
    const Study typed = w.study();
    recovery::Flush();
    Die();
    ForgetInWindow(w);
    w.tabs->setCurrentIndex(0);
    w.close();

    recovery::Start();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_EQ(prompts.size(), 1u);
    const QStringList lines = prompts[0].split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("前回、プログラムは正しく終了しませんでした。"));
    EXPECT_EQ(lines[1], kQuestion);
    EXPECT_TRUE(lines[3].contains(QStringLiteral("（名前なし）"))) << lines[3].toStdString();
    EXPECT_TRUE(QDateTime::fromString(lines[4], QStringLiteral("yyyy/MM/dd HH:mm:ss")).isValid()) << lines[4].toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tabs->currentIndex(), 2);
    EXPECT_EQ(w.study(), typed);
    EXPECT_EQ(w.dataGrid->item(3, 0)->text(), QStringLiteral("-7.25"));
    EXPECT_TRUE(w.changed());
    // The copy is this run's now: a kill before its next write keeps it.
    EXPECT_EQ(Files(), QStringList({QFileInfo(recovery::CopyPath(QStringLiteral("arrays"))).fileName(),
                                    QStringLiteral("running-%1").arg(::getpid())}));

    // 閉じる asks, as over any changed study; いいえ keeps the study in the window, changed,
    // and so its copy, for the program's end asks again. The clean end takes the copy away.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.close();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("データをセーブしますか？")});
    recovery::Flush();
    EXPECT_TRUE(w.changed());
    EXPECT_TRUE(QFileInfo::exists(recovery::CopyPath(QStringLiteral("arrays"))));
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    EXPECT_TRUE(basMenue::AskUnsavedWork());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("データをセーブしますか？")});
    pf::App::setTestMode(true);
    EXPECT_THROW(pf::App::End(), pf::ProgramEnded);
    pf::App::resetEndRequested();
    EXPECT_FALSE(QFileInfo::exists(recovery::CopyPath(QStringLiteral("arrays"))));
}

TEST_F(Recovery, NoMovesTheCopyToRecoveredWhichKeepsTheLastFiveAndItIsNotOfferedAgain)
{
    for (int i = 0; i < 7; ++i) {
        recovery::Start();
        ArraysWindow& w = TypedStudy();
        w.dataGrid->item(2, 0)->setText(QString::number(i));
        recovery::Flush();
        Die();
        ForgetInWindow(w);
        recovery::Start();
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        recovery::Offer();
        ASSERT_EQ(pf::DialogScript::prompts().size(), 1u) << i;
        EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(kQuestion));
        EXPECT_FALSE(w.changed());
        recovery::Abandon();
        pf::DialogScript::clear();
        recovery::Start();
        recovery::Offer();
        EXPECT_TRUE(pf::DialogScript::prompts().empty()) << i;
        recovery::CleanEnd();
    }
    const QStringList kept = Files(QStringLiteral("recovered"));
    ASSERT_EQ(kept.size(), 5);
    // The newest five: the last one declined among them, whole.
    QString last;
    for (const QString& f : kept) {
        const recovery::Decoded d = recovery::Decode(pf::loadFileBytes(Folder() + QStringLiteral("/recovered/") + f));
        ASSERT_TRUE(d.copy);
        const std::optional<Study> s = ParseStudy(*d.copy->part(QStringLiteral("study")), f).study;
        ASSERT_TRUE(s);
        EXPECT_GE(*s->data[1][0], 2.0) << f.toStdString();
    }
}

// Two runs killed together (a logout) leave a copy each of the one array window's study: the
// first put back is not replaced unasked by the second, which is left as it is for the next
// start and offered there.
TEST_F(Recovery, TwoCopiesOfTheOneWindowAreOfferedAtTwoStartsAndNeitherIsLost)
{
    recovery::Start();
    ArraysWindow& w = TypedStudy();
    recovery::Flush();
    const QByteArray first = pf::loadFileBytes(recovery::CopyPath(QStringLiteral("arrays")));
    Die();
    ForgetInWindow(w);
    // The other run's copy: the same study with 33.5 where this one has 12.5.
    recovery::Copy other = *recovery::Decode(first).copy;
    other.parts = {{QStringLiteral("study"), QByteArray(*other.part(QStringLiteral("study"))).replace("12.5", "33.5")}};
    qint64 otherPid = DeadPid() - 1;
    while (otherPid > 1000 && !(::kill(pid_t(otherPid), 0) != 0 && errno == ESRCH)) --otherPid;
    const QString otherName = QStringLiteral("arrays-%1.dvrec").arg(otherPid);
    {
        QFile f(Folder() + QLatin1Char('/') + otherName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(recovery::Encode(other));
    }
    const auto observed = [&] { return w.dataGrid->item(1, 0)->text(); };

    recovery::Start();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(kQuestion));
    const QString restored = observed();
    ASSERT_TRUE(restored == QStringLiteral("12.5") || restored == QStringLiteral("33.5")) << restored.toStdString();
    EXPECT_TRUE(w.changed());
    // The copy not offered is in the folder as it was left.
    const QStringList left = Files().filter(QStringLiteral(".dvrec"));
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    recovery::Flush();
    recovery::CleanEnd();

    pf::DialogScript::clear();  // the second はい, not asked for
    ForgetInWindow(w);
    recovery::Start();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(observed(), restored == QStringLiteral("12.5") ? QStringLiteral("33.5") : QStringLiteral("12.5"));
    EXPECT_TRUE(w.changed());
}

TEST_F(Recovery, ACopyCutShortOrWithBadBytesIsMovedAsideWithWordsAndNothingIsAsked)
{
    recovery::Start();
    ArraysWindow& w = TypedStudy();
    recovery::Flush();
    const QByteArray whole = pf::loadFileBytes(recovery::CopyPath(QStringLiteral("arrays")));
    Die();
    ForgetInWindow(w);
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    QByteArray flipped = whole;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x01);
    // A copy whose frame is whole but whose study is no study.
    recovery::Copy noStudy = *recovery::Decode(whole).copy;
    noStudy.parts = {{QStringLiteral("study"), QByteArray("\"not a study\"\r\n")}};
    const struct {
        QByteArray bytes;
        QString words;
    } cases[] = {{whole.left(whole.size() - 10), QStringLiteral("途中で切れています。")},
                 {whole.left(5), QStringLiteral("途中で切れています。")},
                 {QByteArray(), QStringLiteral("途中で切れています。")},
                 {flipped, QStringLiteral("壊れています。")},
                 {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), QStringLiteral("壊れています。")},
                 {recovery::Encode(noStudy), QString()}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(++n);
        const QString prompt = OfferedUnreadable(w, name, c.bytes);
        EXPECT_TRUE(prompt.contains(c.words)) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(Folder() + QStringLiteral("/unreadable/"))) << prompt.toStdString();
    }
    EXPECT_EQ(Files(QStringLiteral("unreadable")).size(), 5);
}

// What a copy's reader meets at its edges: a number past the largest double, a NUL byte, a
// line of 3 MB, in the study or in the copy's own heading, each written as a whole copy with its
// checksum: moved aside with words, never a crash, nothing restored.
TEST_F(Recovery, ACopyWithAHugeNumberANulByteOrAVeryLongLineIsMovedAsideWithWords)
{
    recovery::Start();
    ArraysWindow& w = TypedStudy();
    recovery::Flush();
    const recovery::Copy whole = *recovery::Decode(pf::loadFileBytes(recovery::CopyPath(QStringLiteral("arrays")))).copy;
    const QByteArray study = *whole.part(QStringLiteral("study"));
    ASSERT_TRUE(study.contains("12.5"));
    Die();
    ForgetInWindow(w);
    const QByteArray longLine(3 * 1024 * 1024, 'x');
    const auto withStudy = [&](const QByteArray& bytes) {
        recovery::Copy c = whole;
        c.parts = {{QStringLiteral("study"), bytes}};
        return recovery::Encode(c);
    };
    const auto withName = [&](const QByteArray& name) {
        recovery::Copy c = whole;
        c.name = QString::fromLatin1(name);
        return recovery::Encode(c);
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"1E+309 observed", withStudy(QByteArray(study).replace("12.5", "1E+309"))},
        {"-1E+309 observed", withStudy(QByteArray(study).replace("12.5", "-1E+309"))},
        {"a NUL in an observation", withStudy(QByteArray(study).replace("12.5", QByteArray("12\0" "5", 4)))},
        {"a NUL in the study", withStudy(QByteArray(study).insert(study.indexOf('\n') + 1, QByteArray("\0\r\n", 3)))},
        {"a 3 MB line in the study", withStudy(QByteArray(study).insert(study.indexOf('\n') + 1, longLine + "\r\n"))},
        {"a 3 MB observation", withStudy(QByteArray(study).replace("12.5", QByteArray(3 * 1024 * 1024, '7')))},
        {"a 3 MB name", withName(longLine)},
        {"a NUL in the name", withName(QByteArray("a\0b", 3))},
    };
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(OfferedUnreadable(w, name, c.bytes).size(), 2000);
    }
}

TEST_F(Recovery, TheCopyGoesWhenTheStudyIsSavedGivenUpOrTheProgramEndsCleanly)
{
    QTemporaryDir dir;
    recovery::Start();
    const QString copy = recovery::CopyPath(QStringLiteral("arrays"));
    ArraysWindow& w = TypedStudy();
    recovery::Flush();
    ASSERT_TRUE(QFileInfo::exists(copy));
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("saved.txt")));
    w.saveAction->trigger();
    recovery::Flush();
    EXPECT_FALSE(QFileInfo::exists(copy));

    w.dataGrid->item(2, 0)->setText(QStringLiteral("4"));
    recovery::Flush();
    ASSERT_TRUE(QFileInfo::exists(copy));
    // いいえ on 閉じる keeps the study in the window, changed: its copy stays.
    pf::DialogScript::answer(pf::vbNo);
    w.close();
    recovery::Flush();
    EXPECT_TRUE(QFileInfo::exists(copy));

    frm0Start->cmdArrays.Click();
    w.dataGrid->item(4, 0)->setText(QStringLiteral("5"));
    recovery::Flush();
    ASSERT_TRUE(QFileInfo::exists(copy));
    pf::App::setTestMode(true);
    EXPECT_THROW(pf::App::End(), pf::ProgramEnded);
    pf::App::resetEndRequested();
    EXPECT_FALSE(recovery::Running());
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(Recovery, AFaultTheOneCatchSawIsLoggedWithItsTimeActionAndMessageAndStillShown)
{
    recovery::Start();
    pf::App::dispatch([] { throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13); }, QStringLiteral("frm5DBf.Command1"));
    pf::App::dispatch([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{QStringLiteral("型が一致しません。"), QStringLiteral("boom")}));
    QFile log(Folder() + QStringLiteral("/faults.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList first = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 3);
    EXPECT_TRUE(QDateTime::fromString(first[0], Qt::ISODateWithMs).isValid());
    EXPECT_EQ(first[1], QStringLiteral("frm5DBf.Command1"));
    EXPECT_EQ(first[2], QStringLiteral("型が一致しません。"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tboom")));
}

// A restore that fails with a fault of the program rather than a refusal of the copy: the
// copy is moved aside, never taken as this run's and removed by its clean end, and the fault
// reaches the one catch.
TEST_F(Recovery, ARestoreThatFailsWithAFaultKeepsTheCopyAside)
{
    recovery::Enter({QStringLiteral("faulty"), [] { return false; }, [] { return recovery::Copy{}; },
                     [](const recovery::Copy&) { return QString(); },
                     [](const recovery::Copy&) { throw std::logic_error("restore fault"); }});
    recovery::Copy c;
    c.road = QStringLiteral("faulty");
    c.name = QStringLiteral("試験");
    c.time = QDateTime::currentDateTime();
    c.parts = {{QStringLiteral("study"), QByteArray("typed")}};
    recovery::Start();
    QFile f(Folder() + QStringLiteral("/faulty-%1.dvrec").arg(DeadPid()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(recovery::Encode(c));
    f.close();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::App::dispatch([] { recovery::Offer(); });
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts.back(), QStringLiteral("restore fault"));
    recovery::CleanEnd();
    QStringList kept;
    for (const QFileInfo& i : QDir(Folder() + QStringLiteral("/unreadable")).entryInfoList(QDir::Files)) {
        const std::optional<recovery::Copy> back = recovery::Decode(pf::loadFileBytes(i.filePath())).copy;
        if (back && back->road == QLatin1String("faulty")) kept << i.fileName();
    }
    EXPECT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
}

} // namespace
