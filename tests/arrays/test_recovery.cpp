// Recovery copies on the array road: a study typed is on the disk within the delay, written
// off the screen's thread; the next start offers it ("前回、保存されていない作業があります。
// 復元しますか？" with its name and time) and はい puts it back on its tab, changed; いいえ moves
// it to recovered/ (the last five kept) and it is not offered again; a copy cut short or with
// bad bytes is moved aside with words; a save, いいえ at the close and the clean end remove
// it; a run that ended without its clean end is said; a fault the one catch saw is logged.
// What a user's machine does to the folder and its copies: a length past any file's, a
// subfolder that cannot be made, a folder that cannot be written, a newer program's copy, a
// name of any length; each said in words, no copy the user did not give up removed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
#include "arrays/Characteristics.h"
#include "arrays/StudyFile.h"
#include "common/recoveryfolder.h"
#include "common/testsupport.h"
#include "platform/twips.h"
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
    // A run killed over a typed study at the next start: the bytes of its copy, left in the
    // folder under the number of a process that is gone, and the window's study given up.
    QByteArray KilledOverATypedStudy()
    {
        recovery::Start();
        ArraysWindow& w = TypedStudy();
        recovery::Flush();
        const QByteArray bytes = pf::loadFileBytes(recovery::CopyPath(QStringLiteral("arrays")));
        Die();
        ForgetInWindow(w);
        return bytes;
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

// The bytes of a copy with the length of its first part written as `length`, its sum made
// again: a copy whose only fault is that length.
QByteArray WithPartLength(const QByteArray& copy, const QByteArray& length)
{
    const qsizetype part = copy.indexOf("\npart ") + 1;
    const qsizetype end = copy.indexOf('\n', part);
    const qsizetype blank = copy.lastIndexOf(' ', end);
    QByteArray b = copy.left(copy.lastIndexOf("end "));
    b.replace(blank + 1, end - blank - 1, length);
    return b + "end " + QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex() + '\n';
}

// A part's length is read as Encode writes it, decimal digits alone, and compared with the
// bytes left without a sum that could pass the largest number: a length near 2^63 is no crash.
TEST(RecoveryCopy, APartsLengthIsDigitsAloneAndNeverReadPastTheBytes)
{
    const recovery::Copy c{.road = QStringLiteral("arrays"),
                           .name = QStringLiteral("試験"),
                           .screen = QStringLiteral("2"),
                           .path = QString(),
                           .time = QDateTime(QDate(2026, 12, 17), QTime(21, 3, 15, 250)),
                           .parts = {{QStringLiteral("study"), QByteArray("hello")}}};
    const QByteArray whole = recovery::Encode(c);
    ASSERT_EQ(WithPartLength(whole, "5"), whole);
    const QString damaged = QStringLiteral("壊れています。"), cut = QStringLiteral("途中で切れています。");
    const struct {
        QByteArray length;
        QString words;
    } cases[] = {{"9223372036854775807", damaged}, {"4611686018427387904", damaged}, {"18446744073709551615", damaged},
                 {"-1", damaged}, {"+5", damaged}, {"5x", damaged}, {" 5", damaged}, {"05", damaged}, {"", damaged},
                 {"6", damaged}, {"4", damaged}, {"9000000", damaged}, {"1000", cut}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.length.toStdString());
        const recovery::Decoded d = recovery::Decode(WithPartLength(whole, k.length));
        EXPECT_FALSE(d.copy);
        EXPECT_EQ(d.refusal, k.words);
    }
}

// The same lengths in a copy met at a start: moved aside with words, nothing asked.
TEST_F(Recovery, ACopyWithAPartLengthNear2To63IsMovedAsideWithWords)
{
    const QByteArray whole = KilledOverATypedStudy();
    ArraysWindow& w = Window();
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    for (const QByteArray& length : {QByteArray("9223372036854775807"), QByteArray("4611686018427387904"), QByteArray("-1"),
                                    QByteArray("+5"), QByteArray("5x")}) {
        SCOPED_TRACE(length.toStdString());
        const QString prompt = OfferedUnreadable(w, name, WithPartLength(whole, length));
        EXPECT_TRUE(prompt.contains(QStringLiteral("壊れています。"))) << prompt.toStdString();
    }
}

// The number in a copy's name is read as a process number only within a process number's
// range: one that is this run's number past 32 bits names no run that lives, and the copy is
// offered as one a gone run left, not passed over at every start.
TEST_F(Recovery, ACopyNamedByANumberPastAProcessNumbersRangeIsOffered)
{
    const QByteArray whole = KilledOverATypedStudy();
    ArraysWindow& w = Window();
    for (const QString& f : Files()) QFile::remove(Folder() + QLatin1Char('/') + f);
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(qint64(::getpid()) + (qint64(1) << 32));
    pf::saveFileAtomically(Folder() + QLatin1Char('/') + name, whole);
    recovery::Start();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(kQuestion));
    EXPECT_TRUE(w.changed());
    EXPECT_FALSE(QFileInfo::exists(Folder() + QLatin1Char('/') + name));
}

// Where recovered/ or unreadable/ cannot be made (a file of that name), a copy is never
// removed: いいえ leaves it in the folder under a name no start offers again, an unreadable
// one the same, and the words say where.
TEST_F(Recovery, ACopyWhoseSubfolderCannotBeMadeStaysInTheFolderAndTheWordsSayWhere)
{
    const QByteArray whole = KilledOverATypedStudy();
    ArraysWindow& w = Window();
    for (const QString& sub : {QStringLiteral("recovered"), QStringLiteral("unreadable")}) {
        QFile f(Folder() + QLatin1Char('/') + sub);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    const struct {
        QByteArray bytes;
        QString kept;  // the name's ending in the folder
        QString words;
    } cases[] = {{whole, QStringLiteral(".declined"), QStringLiteral("復元しなかった作業のコピーを「")},
                 {whole.left(whole.size() - 10), QStringLiteral(".unreadable"), QStringLiteral("は読み込めません（途中で切れています。）")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        {
            QFile f(Folder() + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        recovery::Start();
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        recovery::Offer();
        const std::vector<QString> said = pf::DialogScript::prompts();
        ASSERT_FALSE(said.empty());
        EXPECT_TRUE(said.back().contains(c.words)) << said.back().toStdString();
        EXPECT_FALSE(said.back().contains(QStringLiteral("削除"))) << said.back().toStdString();
        const QStringList kept = Files().filter(c.kept);
        ASSERT_EQ(kept.size(), 1) << Files().join(u' ').toStdString();
        EXPECT_TRUE(said.back().contains(QStringLiteral("「%1」に残しました。").arg(Folder() + QLatin1Char('/') + kept[0])))
            << said.back().toStdString();
        EXPECT_EQ(pf::loadFileBytes(Folder() + QLatin1Char('/') + kept[0]), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(Folder() + QLatin1Char('/') + name));
        // Not offered again.
        recovery::Abandon();
        recovery::Start();
        pf::DialogScript::clear();
        recovery::Offer();
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        recovery::Abandon();
    }
    EXPECT_FALSE(w.changed());
}

// A folder the copies cannot be written to is said, once a run, with the folder: a file or
// a link to a file in its place (said when the start page shows), a disk full at a copy's
// write (said when it fails); later copies that fail say nothing more.
TEST_F(Recovery, AFolderWhereCopiesCannotBeWrittenIsSaidOnceARun)
{
    const QString said = QStringLiteral("作業の復元用コピーを「%1」に保存できません").arg(Folder());
    const auto typeTwice = [](ArraysWindow& w) {
        w.dataGrid->item(2, 0)->setText(QStringLiteral("3"));
        recovery::Flush();
        w.dataGrid->item(4, 0)->setText(QStringLiteral("4"));
        recovery::Flush();
        QApplication::processEvents();
    };
    QDir(Folder()).removeRecursively();
    const QString file = state_.filePath(QStringLiteral("a file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a file" : "a file");
        ASSERT_TRUE(link ? QFile::link(file, Folder()) : QFile::copy(file, Folder()));
        recovery::Start();
        pf::DialogScript::clear();
        recovery::Offer();
        ArraysWindow& w = TypedStudy();
        typeTwice(w);
        const std::vector<QString> prompts = pf::DialogScript::prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].startsWith(said)) << prompts[0].toStdString();
        recovery::Abandon();
        ForgetInWindow(w);
        ASSERT_TRUE(QFile::remove(Folder()));
    }

    SCOPED_TRACE("a full disk");
    recovery::Start();
    pf::DialogScript::clear();
    recovery::Offer();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    pf::detail::beforeSaveLink = [] { throw pf::RuntimeError(QStringLiteral("ディスクの空き領域が不足しています。"), 61); };
    ArraysWindow& w = TypedStudy();
    recovery::Flush();
    const bool told = WaitFor([] { return !pf::DialogScript::prompts().empty(); });
    typeTwice(w);
    pf::detail::beforeSaveLink = nullptr;
    ASSERT_TRUE(told);
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].startsWith(said + QStringLiteral("（ディスクの空き領域が不足しています。）"))) << prompts[0].toStdString();
}

// A copy a newer program wrote (a later edition of the copies, or a road this program does
// not have) is said so and left where it is for that program, not called damaged.
TEST_F(Recovery, ACopyOfANewerProgramIsSaidAndLeftWhereItIs)
{
    const QByteArray whole = KilledOverATypedStudy();
    ArraysWindow& w = Window();
    recovery::Copy future = *recovery::Decode(whole).copy;
    future.road = QStringLiteral("future");
    const QByteArray cases[] = {QByteArray(whole).replace("dovrane recovery 1\n", "dovrane recovery 2\n"),
                                QByteArray("dovrane recovery 17\nwhatever comes next\n"), recovery::Encode(future)};
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        pf::saveFileAtomically(Folder() + QLatin1Char('/') + name, bytes);
        recovery::Start();
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbYes);
        recovery::Offer();
        const std::vector<QString> prompts = pf::DialogScript::prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].contains(QStringLiteral("新しい版のプログラムが作ったもの"))) << prompts[0].toStdString();
        EXPECT_FALSE(prompts[0].contains(QStringLiteral("壊れています")));
        EXPECT_TRUE(prompts[0].contains(QStringLiteral("「%1」にそのまま残しました。").arg(Folder() + QLatin1Char('/') + name)));
        EXPECT_EQ(pf::loadFileBytes(Folder() + QLatin1Char('/') + name), bytes);
        EXPECT_TRUE(Files(QStringLiteral("unreadable")).isEmpty());
        EXPECT_FALSE(w.changed());
        recovery::Abandon();
    }
}

// The question shown as a box on the screen: a copy's name of any length (a heading line
// holds up to 64 KB) leaves the box within the display's area and its buttons on it.
TEST_F(Recovery, TheQuestionKeepsItsButtonsOnTheScreenWhateverTheCopysName)
{
    recovery::Copy named = *recovery::Decode(KilledOverATypedStudy()).copy;
    ArraysWindow& w = Window();
    const QRect area = pf::availableArea();
    ASSERT_FALSE(area.isEmpty());
    const QString name = QStringLiteral("arrays-%1.dvrec").arg(DeadPid());
    for (const QString& long_ : {QString(60000, QLatin1Char('x')), QString(3000, QChar(0x3042)),
                                 QStringLiteral("直交表による計画と解析　") + QString(200, QLatin1Char('W')) + QStringLiteral(".txt")}) {
        SCOPED_TRACE(long_.size());
        named.name = long_;
        pf::saveFileAtomically(Folder() + QLatin1Char('/') + name, recovery::Encode(named));
        recovery::Start();
        pf::DialogScript::activate(false);
        std::vector<QRect> buttons;
        QRect box;
        testsupport::onceWhen([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const auto placed = [&] {
                box = shown->frameGeometry();
                buttons.clear();
                for (const QAbstractButton* b : shown->buttons()) buttons.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
                return area.contains(box) && std::all_of(buttons.begin(), buttons.end(), [&](const QRect& b) {
                           return area.contains(b) && shown->geometry().contains(b);
                       });
            };
            (void)testsupport::waitUntil(placed, 5000);
            QAbstractButton* no = nullptr;
            for (QAbstractButton* b : shown->buttons())
                if (b->text().startsWith(QStringLiteral("いいえ"))) no = b;
            if (no) no->click();
            else shown->reject();
        });
        recovery::Offer();
        pf::DialogScript::activate(true);
        EXPECT_EQ(buttons.size(), 2u);
        EXPECT_TRUE(area.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        for (const QRect& b : buttons)
            EXPECT_TRUE(area.contains(b) && box.contains(b)) << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
        EXPECT_FALSE(w.changed());
        recovery::Abandon();
    }
}

// A study of several characteristics comes back showing the characteristic that was shown,
// with what was typed in each.
TEST_F(Recovery, AStudyOfSeveralCharacteristicsComesBackShowingTheOneShown)
{
    recovery::Start();
    ArraysWindow& w = TypedStudy();
    w.addCharacteristicButton->click();
    w.addCharacteristicButton->click();
    w.characteristicBox->setCurrentIndex(1);
    w.dataGrid->item(2, 0)->setText(QStringLiteral("8.5"));
    ASSERT_EQ(w.study().characteristics.shown, 1);
    const Study typed = w.study();
    recovery::Flush();
    Die();
    ForgetInWindow(w);
    recovery::Start();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(StudyImage(w.study()), StudyImage(typed));
    EXPECT_EQ(w.study().characteristics.shown, 1);
    EXPECT_EQ(w.characteristicBox->currentIndex(), 1);
    EXPECT_EQ(w.dataGrid->item(2, 0)->text(), QStringLiteral("8.5"));
    EXPECT_EQ(StudyImage(CharacteristicStudy(w.study(), 0)), StudyImage(CharacteristicStudy(typed, 0)));
    EXPECT_TRUE(w.changed());
}

// The promise: a change is on the disk within two seconds, whatever typing follows it (the
// timer is not put off by later changes), at the program's own delay. Measured from the
// change to the copy file's own time, less how late the event loop ran a timer of the same
// delay started with the change: a loaded machine's lateness, not the program's.
TEST_F(Recovery, AChangeIsOnTheDiskWithinTwoSecondsWhileTypingGoesOn)
{
    recovery::setDelay(1500);
    recovery::Start();
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    w.tabs->setCurrentIndex(2);
    recovery::Flush();  // what the window's opening made due, done
    const QString copy = recovery::CopyPath(QStringLiteral("arrays"));
    ASSERT_FALSE(QFileInfo::exists(copy));

    QElapsedTimer since;
    qint64 referenceFired = -1;
    QTimer reference;
    reference.setSingleShot(true);
    QObject::connect(&reference, &QTimer::timeout, [&] { referenceFired = since.elapsed(); });
    const QDateTime changed = QDateTime::currentDateTime();
    since.start();
    reference.start(1500);
    w.dataGrid->item(1, 0)->setText(QStringLiteral("12.5"));
    ASSERT_TRUE(WaitFor([&] { return since.elapsed() >= 1000; }, testsupport::kDeadlineMs));
    w.dataGrid->item(3, 0)->setText(QStringLiteral("-7.25"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(copy) && referenceFired >= 0; }, testsupport::kDeadlineMs));
    const qint64 written = changed.msecsTo(QFileInfo(copy).lastModified());
    const qint64 late = std::max<qint64>(0, referenceFired - 1500);
    EXPECT_LE(written, 2000 + late) << "the timer of the same delay ran " << late << " ms late";
    const recovery::Decoded d = recovery::Decode(pf::loadFileBytes(copy));
    ASSERT_TRUE(d.copy);
    // The first change in it, which the second did not put off.
    EXPECT_TRUE(d.copy->part(QStringLiteral("study"))->contains("12.5"));
}

} // namespace
