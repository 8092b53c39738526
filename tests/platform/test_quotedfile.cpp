// The quoted CP932 files: exact bytes, reading back, failures that lose nothing.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/quotedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pf;

namespace pf {
static void PrintTo(const Variant& v, std::ostream* os)
{
    static const char* kinds[] = {"Empty", "Number", "Text", "Boolean"};
    *os << kinds[v.kind()] << "(" << v.toText().toStdString() << ")";
}
} // namespace pf

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs f, which must raise a RuntimeError; returns it.
template <typename F>
RuntimeError errorOf(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return RuntimeError(QString(), 0);
}

const QString kEof = QStringLiteral("ファイルの終わりを超えて読み込もうとしました。");

} // namespace

TEST(QuotedFile, WritesExactCp932BytesAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.txt"));
    QuotedWriter w(path);
    w.write(QStringLiteral("①"));
    w.write(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    w.write(QStringLiteral("2.5㎝"));
    w.write(true);
    w.write(-12.5);
    w.write(QStringLiteral("say \"hi\""));
    w.write(Variant());
    w.writeLine({3, QStringLiteral("水準"), false, Variant()});
    w.write(QStringLiteral("～−"));
    w.commit();

    // Expected bytes written out by hand from the CP932 table.
    const QByteArray expected =
        "\"\x87\x40\"\r\n"                           // ① (NEC row 13)
        "\"\xCA\xDE\xB0\xBC\xDE\xAE\xDD\"\r\n"       // half-width katakana, one byte each
        "\"2.5\x87\x70\"\r\n"                        // ㎝
        "#TRUE#\r\n"
        "-12.5\r\n"
        "\"say \"\"hi\"\"\"\r\n"                     // a quote inside is doubled
        "\r\n"                                       // Empty
        "3,\"\x90\x85\x8F\x80\",#FALSE#,\r\n"        // several values on one line
        "\"\x81\x60\x81\x7C\"\r\n";                  // FULLWIDTH TILDE, MINUS SIGN
    EXPECT_EQ(bytesOf(path), expected);

    QuotedReader r(path);
    EXPECT_EQ(r.next(), Variant(QStringLiteral("①")));
    EXPECT_EQ(r.nextText(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    EXPECT_EQ(r.next(), Variant(QStringLiteral("2.5㎝")));
    EXPECT_EQ(r.next(), Variant(true));
    EXPECT_EQ(r.next(), Variant(-12.5));
    EXPECT_EQ(r.next(), Variant(QStringLiteral("say \"hi\"")));
    EXPECT_EQ(r.next(), Variant());
    EXPECT_EQ(r.nextNumber(), 3);
    EXPECT_EQ(r.nextText(), QStringLiteral("水準"));
    EXPECT_FALSE(r.nextBool());
    EXPECT_EQ(r.next(), Variant());
    EXPECT_FALSE(r.atEnd());
    // 81 7C reads as FULLWIDTH HYPHEN-MINUS, as on the original platform.
    EXPECT_EQ(r.next(), Variant(QStringLiteral("\uFF5E\uFF0D")));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.valuesRead(), 12);

    const RuntimeError e = errorOf([&] { r.next(); });
    EXPECT_EQ(e.number(), 62);
    EXPECT_EQ(e.description(), kEof);
}

TEST(QuotedFile, WaveDashIsWrittenBestFit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.txt"));
    QuotedWriter::writeAll(path, {QStringLiteral("\u301C")});
    EXPECT_EQ(bytesOf(path), QByteArray("\"\x81\x60\"\r\n"));
}

TEST(QuotedFile, MemoSpanningLinesAndOldForms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.txt"));
    const QString memo = QStringLiteral("一行目\r\n二行目, \"引用\"\r\n\r\n");
    QuotedWriter w(path);
    w.write(memo);
    w.write(7);
    w.commit();
    EXPECT_EQ(QuotedReader::readAll(path), (std::vector<Variant>{memo, 7}));

    // Files of the classic writer: no quotes inside texts, unquoted values with
    // blanks, LF-only line ends, numbers in exponent form.
    const QByteArray old = "\"abc\" , 12 ,#true#\n 1E+15,\"\"\r\nplain text \r\n\r\n007\r\n\"x\"junk,5";
    putBytes(path, old);
    QuotedReader r(path);
    EXPECT_EQ(r.next(), Variant(QStringLiteral("abc")));
    EXPECT_EQ(r.next(), Variant(12));
    EXPECT_EQ(r.next(), Variant(true));
    EXPECT_EQ(r.next(), Variant(1e15));
    EXPECT_EQ(r.next(), Variant(QString()));   // "" is an empty text, not Empty
    EXPECT_EQ(r.next(), Variant(QStringLiteral("plain text")));
    EXPECT_EQ(r.next(), Variant());
    EXPECT_EQ(r.nextText(), QStringLiteral("007"));
    EXPECT_EQ(r.next(), Variant(QStringLiteral("x")));
    EXPECT_EQ(r.nextNumber(), 5);
    EXPECT_TRUE(r.atEnd());
}

TEST(QuotedFile, TypedReadsRefuseValuesOfAnotherKind)
{
    QuotedReader r = QuotedReader::fromText(QStringLiteral("\"abc\"\r\n\"3.5\"\r\n\r\nxyz\r\n\"True\"\r\n2\r\n"));
    const RuntimeError e = errorOf([&] { r.nextNumber(); });
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), QStringLiteral("型が一致しません。"));
    EXPECT_EQ(r.nextNumber(), 3.5);
    EXPECT_EQ(r.nextNumber(), 0);   // Empty
    EXPECT_EQ(errorOf([&] { r.nextBool(); }).number(), 13);
    EXPECT_TRUE(r.nextBool());
    EXPECT_TRUE(r.nextBool());
    // A number beyond a Double (bare, or a text read as a number) is a value of another
    // kind, which a screen refuses by the file's name, not an overflow.
    QuotedReader big = QuotedReader::fromText(QStringLiteral("1e400\r\n\"-1e999\"\r\n1e300\r\n"));
    EXPECT_EQ(errorOf([&] { big.next(); }).number(), 13);
    EXPECT_EQ(errorOf([&] { big.nextNumber(); }).number(), 13);
    EXPECT_EQ(big.nextNumber(), 1e300);
}

TEST(QuotedFile, FileCutShortRaisesEndOfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.txt"));
    putBytes(path, "1\r\n2\r\n");
    QuotedReader r(path);
    r.next();
    r.next();
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.next(); }).description(), kEof);

    // A quoted text that the file cuts short is no value either.
    putBytes(path, "1\r\n\"an unfinished memo\r\n");
    EXPECT_EQ(errorOf([&] { QuotedReader::readAll(path); }).number(), 62);

    EXPECT_TRUE(QuotedReader::fromText(QString()).atEnd());
}

TEST(QuotedFile, OpenFailuresAreDescribed)
{
    QTemporaryDir dir;
    const struct { QString path; int number; const char* text; } cases[] = {
        {dir.filePath(QStringLiteral("none.txt")), 53, "ファイルが見つかりません。"},
        {dir.filePath(QStringLiteral("nofolder/none.txt")), 76, "パスが見つかりません。"},
        {QString(), 52, "ファイル名または番号が不正です。"},
        {dir.path(), 75, "パス名が無効です。"},
    };
    for (const auto& c : cases) {
        const RuntimeError e = errorOf([&] { QuotedReader r(c.path); });
        EXPECT_EQ(e.number(), c.number) << c.path.toStdString();
        EXPECT_EQ(e.description(), QString::fromUtf8(c.text));
    }
    // Bytes that are not CP932 (a lead byte without its trail byte).
    putBytes(dir.filePath(QStringLiteral("bad.txt")), "\"ab\x82\"\r\n");
    const RuntimeError e = errorOf([&] { QuotedReader r(dir.filePath(QStringLiteral("bad.txt"))); });
    EXPECT_TRUE(e.description().contains(QStringLiteral("CP932"))) << e.what();
}

// A name that would reach the file system changed (a NUL cuts it short, a lone surrogate
// becomes U+FFFD) is refused, for reading and writing: never another file under it.
TEST(QuotedFile, NamesTheFileSystemCannotHoldAreRefused)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("x") + QChar(0xFFFD) + QStringLiteral("y.txt"));
    QuotedWriter::writeAll(other, {QStringLiteral("another file")});
    const QString names[] = {dir.filePath(QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y.txt")),
                             dir.filePath(QStringLiteral("x")) + QChar(0) + QStringLiteral("y.txt")};
    for (const QString& name : names) {
        EXPECT_FALSE(IsFileSystemName(name));
        const RuntimeError read = errorOf([&] { QuotedReader r(name); });
        EXPECT_EQ(read.number(), 52);
        EXPECT_EQ(read.description(), BadFileNameText());
        const RuntimeError written = errorOf([&] { QuotedWriter::writeAll(name, {QStringLiteral("new")}); });
        EXPECT_EQ(written.description(), BadFileNameText());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(other).fileName()});
    EXPECT_EQ(bytesOf(other), QByteArray("\"another file\"\r\n"));
    EXPECT_TRUE(IsFileSystemName(dir.filePath(QStringLiteral("溶接強度-データ.txt"))));
}

// A name longer than the file system holds (255 bytes) is told as too long, by both ways
// of the save (the unnamed file and the hidden name), a new file and over an old one
// whose name is as long as a name may be; nothing is left beside. 255 bytes are written.
TEST(QuotedFile, ANameTooLongIsToldAsTooLong)
{
    const QString tooLong = QStringLiteral("ファイル名が長すぎます。短い名前を指定してください。");
    for (bool hiddenOnly : {false, true}) {
        SCOPED_TRACE(hiddenOnly ? "hidden name" : "unnamed file");
        QTemporaryDir dir;
        detail::namedTemporaryOnly = hiddenOnly;
        // 85 three-byte characters are 255 bytes: the longest name; one more is too long.
        const QString longest = QString(85, QChar(0x3042));
        const QString longestPath = dir.filePath(longest);
        ASSERT_EQ(QFile::encodeName(longest).size(), 255);
        EXPECT_NO_THROW(writeUserFile(longestPath, "first"));
        EXPECT_NO_THROW(writeUserFile(longestPath, "second"));
        EXPECT_EQ(bytesOf(longestPath), QByteArray("second"));
        for (const QString& name : {longest + QStringLiteral("x"), QString(300, QLatin1Char('a')) + QStringLiteral(".txt"),
                                    QString(100, QChar(0x3042)) + QStringLiteral(".csv")}) {
            const RuntimeError e = errorOf([&] { writeUserFile(dir.filePath(name), "bytes"); });
            EXPECT_EQ(e.description(), tooLong) << name.size();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{longest});
        detail::namedTemporaryOnly = false;
    }
}

TEST(QuotedFile, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QuotedWriter::writeAll(path, {QStringLiteral("old"), 1});
    const QByteArray before = bytesOf(path);

    // A character that CP932 cannot hold: named in the description, nothing written.
    {
        QuotedWriter w(path);
        w.write(QStringLiteral("new"));
        w.write(QStringLiteral("한글"));
        const RuntimeError e = errorOf([&] { w.commit(); });
        EXPECT_EQ(e.description(),
                  QStringLiteral("文字「한」(U+D55C) は CP932 で表せないため、ファイルに書き込めません。"));
    }
    EXPECT_EQ(bytesOf(path), before);

    // The disk fills up while writing (a file size limit stands in for it).
    {
        QuotedWriter w(path);
        for (int i = 0; i < 2000; ++i) w.write(QStringLiteral("a long line of text %1").arg(i));
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const RuntimeError e = errorOf([&] { w.commit(); });
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(e.number() == 57 || e.number() == 61) << e.what();
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")});

    // A folder without write permission (root may write anywhere, so only as a user).
    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const RuntimeError e = errorOf([&] { QuotedWriter::writeAll(path, {QStringLiteral("new")}); });
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(e.description(), QStringLiteral("書き込みできません。"));
        EXPECT_EQ(bytesOf(path), before);
    }
    // A folder on a read-only file system (also for root): the file and a new one.
    testsupport::SmallDisk disk;
    if (disk.mounted()) {
        const QString kept = disk.filePath(QStringLiteral("keep.txt"));
        QuotedWriter::writeAll(kept, {QStringLiteral("old")});
        const QByteArray old = bytesOf(kept);
        ASSERT_TRUE(disk.makeReadOnly());
        for (const QString& target : {kept, disk.filePath(QStringLiteral("new.txt"))}) {
            const RuntimeError e = errorOf([&] { QuotedWriter::writeAll(target, {QStringLiteral("new")}); });
            EXPECT_EQ(e.number(), 70);
            EXPECT_EQ(e.description(), QStringLiteral("書き込みできません。"));
        }
        EXPECT_EQ(bytesOf(kept), old);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("keep.txt")});
    } else {
        std::printf("note: read-only folder not tried: %s\n", qPrintable(disk.whyNot()));
    }

    // A folder that does not exist.
    const RuntimeError e = errorOf([&] {
        QuotedWriter::writeAll(dir.filePath(QStringLiteral("missing/x.txt")), {1});
    });
    EXPECT_EQ(e.number(), 76);
    EXPECT_EQ(e.description(), QStringLiteral("パスが見つかりません。"));
}

TEST(QuotedFile, PlainLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tips.txt"));
    writeLinesCp932(path, {QStringLiteral("一つ目のヒント"), QString(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ \"3\"")});
    EXPECT_EQ(bytesOf(path), QByteArray("\x88\xEA\x82\xC2\x96\xDA\x82\xCC\x83\x71\x83\x93\x83\x67\r\n"
                                        "\r\n"
                                        "\xDC\xDD\xCE\xDF\xB2\xDD\xC4 \"3\"\r\n"));
    EXPECT_EQ(readLinesCp932(path),
              (QStringList{QStringLiteral("一つ目のヒント"), QString(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ \"3\"")}));
    putBytes(path, "a\nb\r\nc");
    EXPECT_EQ(readLinesCp932(path), (QStringList{"a", "b", "c"}));
    putBytes(path, "");
    EXPECT_TRUE(readLinesCp932(path).isEmpty());
}

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs a save in a child process that is killed (exits at once, nothing cleaned up)
// when the new text is on the disk but not yet named.
void saveKilledHalfway(const QString& path, bool namedOnly)
{
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        detail::namedTemporaryOnly = namedOnly;
        detail::beforeSaveLink = [] { ::_exit(9); };
        try {
            saveFileAtomically(path, QByteArray(100000, 'n'));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
}

} // namespace

TEST(AtomicSave, AKilledSaveLeavesTheOldFileAndNoStrayFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.txt"));
    saveFileAtomically(path, "old\r\n");
    // The unnamed way leaves nothing at all.
    saveKilledHalfway(path, false);
    EXPECT_EQ(bytesOf(path), "old\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("plan.txt")});
    // Where the file system has no unnamed files: a hidden file named after the target.
    saveKilledHalfway(path, true);
    EXPECT_EQ(bytesOf(path), "old\r\n");
    const QStringList left = entries(dir.path());
    ASSERT_EQ(left.size(), 2);
    // Named with this program's own tag and the saving process's id.
    static const QRegularExpression tagged(QStringLiteral("^\\.plan\\.txt\\.%1-tmp-[0-9]+-[A-Za-z0-9]{6}$")
                                               .arg(QCoreApplication::applicationName()));
    EXPECT_TRUE(tagged.match(left[0]).hasMatch()) << left[0].toStdString();
    // Both ways write a whole new file and keep its permissions.
    for (bool named : {false, true}) {
        detail::namedTemporaryOnly = named;
        QFile::remove(dir.filePath(left[0]));
        ::chmod(QFile::encodeName(path).constData(), 0640);
        saveFileAtomically(path, "new\r\n");
        EXPECT_EQ(bytesOf(path), "new\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        saveFileAtomically(dir.filePath(QStringLiteral("fresh.txt")), "x");
        EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("fresh.txt"), QStringLiteral("plan.txt")}));
        QFile::remove(dir.filePath(QStringLiteral("fresh.txt")));
    }
    detail::namedTemporaryOnly = false;
}

TEST(AtomicSave, ASaveThroughALinkWritesItsTarget)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("real"));
    const QString target = dir.filePath(QStringLiteral("real/data.txt"));
    saveFileAtomically(target, "old");
    struct Case { const char* name; QString link; QString pointsTo; };
    const Case cases[] = {
        {"absolute", dir.filePath(QStringLiteral("abs.txt")), target},
        {"relative", dir.filePath(QStringLiteral("rel.txt")), QStringLiteral("real/data.txt")},
        {"link to a link", dir.filePath(QStringLiteral("twice.txt")), dir.filePath(QStringLiteral("abs.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::link(c.pointsTo, c.link));
        for (bool named : {false, true}) {
            detail::namedTemporaryOnly = named;
            const QByteArray text = QByteArray(c.name) + (named ? " named" : " unnamed");
            saveFileAtomically(c.link, text);
            EXPECT_TRUE(QFileInfo(c.link).isSymLink());
            EXPECT_EQ(bytesOf(target), text);
            EXPECT_EQ(bytesOf(c.link), text);
        }
    }
    detail::namedTemporaryOnly = false;
    // A link to a file that does not exist yet creates that file; the link stays.
    const QString dangling = dir.filePath(QStringLiteral("later.txt"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real/later.txt")), dangling));
    saveFileAtomically(dangling, "made");
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("real/later.txt"))), "made");
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("real"))), (QStringList{QStringLiteral("data.txt"), QStringLiteral("later.txt")}));
    // A loop of links is refused and creates nothing.
    const QString a = dir.filePath(QStringLiteral("loopA")), b = dir.filePath(QStringLiteral("loopB"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    EXPECT_EQ(errorOf([&] { saveFileAtomically(a, "x"); }).number(), 75);
}

TEST(FileLimits, ReadersRefuseDevicesPipesAndHugeFiles)
{
    QTemporaryDir dir;
    // A device: refused before a byte is read (/dev/zero would never end).
    const RuntimeError device = errorOf([] { QuotedReader r(QStringLiteral("/dev/zero")); });
    EXPECT_EQ(device.description(), NotRegularFileText());
    // A named pipe: refused without waiting for a writer.
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(errorOf([&] { QuotedReader::readAll(fifo); }).description(), NotRegularFileText());
    // A file beyond the limit (sparse: no disk used), and one exactly at it.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxFileBytes + 1));
    }
    const RuntimeError big = errorOf([&] { readLinesCp932(huge); });
    EXPECT_EQ(big.description(), FileTooLargeText());
    EXPECT_TRUE(big.description().contains(QStringLiteral("8 MB"))) << big.what();
    EXPECT_EQ(errorOf([&] { loadFileBytes(huge, 100); }).description(), FileTooLargeText());
    QFile::resize(huge, 100);
    EXPECT_EQ(loadFileBytes(huge, 100).size(), 100);
    // A link to a regular file reads as the file.
    ASSERT_TRUE(QFile::link(huge, dir.filePath(QStringLiteral("link.txt"))));
    EXPECT_EQ(loadFileBytes(dir.filePath(QStringLiteral("link.txt"))).size(), 100);
}

TEST(QuotedFile, RequireEndAcceptsBlankLinesOnly)
{
    const QString leftOver = QStringLiteral("多すぎます");
    for (const char* tail : {"", "\r\n", "\r\n\r\n", ",\r\n"}) {
        QuotedReader r = QuotedReader::fromText(QStringLiteral("1\r\n2\r\n") + QString::fromLatin1(tail));
        r.next();
        r.next();
        EXPECT_NO_THROW(r.requireEnd(leftOver)) << tail;
    }
    for (const char* tail : {"3\r\n", "\r\n\"\"\r\n", "\r\n#FALSE#\r\n"}) {
        QuotedReader r = QuotedReader::fromText(QStringLiteral("1\r\n2\r\n") + QString::fromLatin1(tail));
        r.next();
        r.next();
        const RuntimeError e = errorOf([&] { r.requireEnd(leftOver); });
        EXPECT_EQ(e.description(), leftOver) << tail;
        EXPECT_EQ(e.number(), 5);
    }
}

// A save killed halfway leaves a hidden file tagged with the program and its process; the
// next save of that name removes it once that process is gone. Nothing else is touched:
// a user's hidden files, another program's, a running process's, another name's.
TEST(AtomicSave, TheNextSaveRemovesOnlyItsOwnStrayFilesOfEndedProcesses)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    saveFileAtomically(path, "old\r\n");
    saveKilledHalfway(path, true);
    QStringList stray = entries(dir.path());
    stray.removeAll(QStringLiteral("data.txt"));
    ASSERT_EQ(stray.size(), 1);
    // A process that has ended: the child that was killed above.
    const QString ended = stray[0].section(QLatin1Char('-'), -2, -2);
    const QString tag = QCoreApplication::applicationName();
    const QStringList kept = {
        QStringLiteral(".data.txt.backup"),
        QStringLiteral(".data.txt.Ab12Cd"),                                         // an untagged one
        QStringLiteral(".data.txt.another_program-tmp-%1-Ab12Cd").arg(ended),        // another program's
        QStringLiteral(".data.txt.%1-tmp-%2-Ab12Cd").arg(tag).arg(::getppid()),    // a running process's
        QStringLiteral(".data.txt.%1-tmp-%2-Ab12Cd.old").arg(tag, ended),          // not exactly the form
        QStringLiteral(".data.txt.%1-tmp-%2-Ab12").arg(tag, ended),
        QStringLiteral(".plan.txt.%1-tmp-%2-Ab12Cd").arg(tag, ended),              // another name's
    };
    for (const QString& name : kept) putBytes(dir.filePath(name), "mine");
    saveFileAtomically(path, "new\r\n");
    EXPECT_EQ(bytesOf(path), "new\r\n");
    QStringList expected = kept;
    expected << QStringLiteral("data.txt");
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    for (const QString& name : kept) EXPECT_EQ(bytesOf(dir.filePath(name)), "mine") << name.toStdString();
}

// A scan told along the way: the same values as a scan at once, its progress rising to
// the whole text, and nothing once the caller stops it.
TEST(QuotedFile, AScanReportsItsProgressAndStopsWhenTold)
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) bytes += "\"" + QByteArray::number(i) + "\"\r\n";
    bytes += "\"cut";
    std::vector<qint64> seen;
    qint64 whole = 0;
    const auto told = QuotedReader::scanAll(bytes, [&](qint64 done, qint64 total) {
        seen.push_back(done);
        whole = total;
        return true;
    });
    ASSERT_TRUE(told.has_value());
    const QuotedFields at = QuotedReader::scanAll(bytes);
    EXPECT_EQ(told->fields, at.fields);
    EXPECT_TRUE(told->cutShort);
    EXPECT_EQ(whole, bytes.size());
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), whole);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen[1], seen[2]);

    int asked = 0;
    EXPECT_FALSE(QuotedReader::scanAll(bytes, [&](qint64, qint64) { return ++asked < 2; }).has_value());
    EXPECT_EQ(asked, 2);
}

// Each form a value takes in a file, scanned at once: empty texts alone on their lines (the
// cells of a grid), texts with doubled quotes and line ends inside, anything after a
// closing quote, blanks around bare values, and a text the file cuts short.
TEST(QuotedFile, AScanReadsEveryFormOfValue)
{
    const QuotedField e{true, QString()};
    const auto q = [](const char* text) { return QuotedField{true, QString::fromUtf8(text)}; };
    const auto b = [](const char* text) { return QuotedField{false, QString::fromUtf8(text)}; };
    const struct {
        const char* bytes;
        std::vector<QuotedField> fields;
        bool cutShort;
    } cases[] = {
        {"\"\"\r\n\"\"\r\n\"x\"\r\n\"\"\r\n", {e, e, q("x"), e}, false},
        {"\"\"", {e}, false},
        {"\"\"\r", {e}, false},
        {"\"\"\n\"\"", {e, e}, false},
        {"\"\",\"\"\r\n", {e, e}, false},
        {"\"\"x\r\n\"\"", {e, e}, false},
        {"\"a\"\"b\"\r\n", {q("a\"b")}, false},
        {"\"\"\"\"\r\n", {q("\"")}, false},
        {"\"x\"\"\"\"y\"", {q("x\"\"y")}, false},
        {"\"x\"junk,5", {q("x"), b("5")}, false},
        {"  \"a\" ,b\r\n", {q("a"), b("b")}, false},
        {"1,\"two\r\nlines\"\r\n", {b("1"), q("two\r\nlines")}, false},
        {" 12 \t\r\n\r\n\r\n", {b("12"), b(""), b("")}, false},
        {"\"\"\r\n\"abc", {e}, true},
        {"\"\"\"\r\n\"\"\r\n", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QuotedFields all = QuotedReader::scanAll(QByteArray(c.bytes));
        ASSERT_EQ(all.fields.size(), c.fields.size());
        for (size_t i = 0; i < all.fields.size(); ++i) {
            EXPECT_EQ(all.fields[i].quoted, c.fields[i].quoted) << i;
            EXPECT_EQ(all.fields[i].text, c.fields[i].text) << i;
        }
        EXPECT_EQ(all.cutShort, c.cutShort);
    }
}

// The text of a file's bytes, and the place of the first byte that is not CP932, wherever
// it stands: after runs of ASCII of every length, on the line of other characters, or
// after them.
TEST(QuotedFile, DecodingNamesTheFirstByteThatIsNotCp932)
{
    for (int n = 0; n < 10; ++n) {
        const QByteArray ascii(n, 'a');
        SCOPED_TRACE(n);
        EXPECT_EQ(decodeCp932(ascii + "\x90\x85\x8F\x80\r\n\"\\~\"\r\n\x87\x40"),
                  QString::fromLatin1(ascii) + QStringLiteral("水準\r\n\"\\~\"\r\n①"));
        const struct {
            QByteArray bytes;
            qsizetype at;  // 1-based
        } bad[] = {
            {ascii + "\xFF", n + 1},
            {ascii + "\x90\x85\x81\x0A", n + 3},
            {ascii + "\x90\x85\nab\x80\r\n", n + 6},
            {ascii + "\x90\x85\r\nabcdefghij\xA0", n + 15},
            {ascii + "\x81", n + 1},
        };
        for (const auto& c : bad) {
            const RuntimeError e = errorOf([&] { decodeCp932(c.bytes); });
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(e.description(), QStringLiteral("ファイルの内容を読み取れません。%1 バイト目に CP932 の文字として"
                                                      "正しくないバイトがあります。")
                                           .arg(c.at))
                << c.bytes.toHex().toStdString();
        }
    }
    EXPECT_FALSE(decodeCp932(QByteArray()).isNull());
}
