#include "platform/quotedfile.h"

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <iconv.h>

namespace pf {

namespace {

const char* const kEof = "ファイルの終わりを超えて読み込もうとしました。";

[[noreturn]] void fail(const char* description, int number)
{
    throw RuntimeError(QString::fromUtf8(description), number);
}

[[noreturn]] void typeMismatch() { fail("型が一致しません。", 13); }

// An iconv conversion, open while it lives.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == iconv_t(-1)) fail("文字コードの変換を開始できません。", 5);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `size` bytes at `in` into the `room` bytes at `out`, which must hold the
    // whole result; returns the bytes written, or on failure nothing and the offset from
    // `in` where it stopped.
    std::optional<size_t> operator()(const char* in, size_t size, char* out, size_t room, qsizetype& failedAt)
    {
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = size;
        char* outPtr = out;
        size_t outLeft = room;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            failedAt = inPtr - in;
            return std::nullopt;
        }
        return room - outLeft;
    }

private:
    iconv_t cd_;
};

// The UTF-16 of this machine's byte order: a QString's own.
const char* const kUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

void checkName(const QString& path)
{
    if (path.isEmpty()) fail("ファイル名または番号が不正です。", 52);
    // A name the file system cannot hold as it is (a NUL cuts it short, a lone surrogate
    // becomes U+FFFD) would be read or written under another name.
    if (!IsFileSystemName(path)) throw RuntimeError(BadFileNameText(), 52);
}

} // namespace

bool IsFileSystemName(const QString& path)
{
    return !path.contains(QChar(0)) && QFile::decodeName(QFile::encodeName(path)) == path;
}

QString BadFileNameText()
{
    return QStringLiteral("ファイル名に、ファイル名として使えない文字が含まれています。別の名前を指定してください。");
}

QByteArray encodeCp932(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size() * 3 + 16, Qt::Uninitialized);
    qsizetype at = 0;
    if (const std::optional<size_t> written =
            Converter("CP932", "UTF-8")(utf8.constData(), size_t(utf8.size()), out.data(), size_t(out.size()), at)) {
        out.resize(qsizetype(*written));
        return out;
    }
    const QString rest = QString::fromUtf8(utf8.mid(at));
    const QString ch = rest.left(rest.size() > 1 && rest[0].isHighSurrogate() ? 2 : 1);
    const char32_t code = ch.size() == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
    throw RuntimeError(QStringLiteral("文字「%1」(U+%2) は CP932 で表せないため、ファイルに書き込めません。")
                           .arg(ch, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0')),
                       5);
}

namespace {

// The first byte from `p` that is not ASCII (eight bytes at a time); `end` when there is none.
const char* FirstNonAscii(const char* p, const char* const end)
{
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080u) break;
        p += 8;
    }
    while (p != end && uchar(*p) < 0x80) ++p;
    return p;
}

} // namespace

QString decodeCp932(const QByteArray& bytes)
{
    // An ASCII byte after an ASCII byte is a character of its own in CP932 (no second byte
    // of a pair), and a line feed is never part of a pair: the runs of ASCII are widened
    // by the library, the rest line by line by the conversion, straight into the text
    // (every character, of one byte or two, is one UTF-16 unit). The text is the one the
    // conversion of all the bytes at once gives, and a byte that is not CP932 is found at
    // the same place.
    Converter convert(kUtf16, "CP932");
    QString text(bytes.size(), Qt::Uninitialized);
    text.resize(0);
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p != end;) {
        const char* const other = FirstNonAscii(p, end);
        if (other != p) text.append(QLatin1String(p, other - p));
        if (other == end) break;
        const void* const feed = std::memchr(other, '\n', size_t(end - other));
        const char* const lineEnd = feed ? static_cast<const char*>(feed) + 1 : end;
        const qsizetype at = text.size();
        text.resize(at + (lineEnd - other));
        qsizetype failedAt = 0;
        const std::optional<size_t> written =
            convert(other, size_t(lineEnd - other), reinterpret_cast<char*>(text.data() + at),
                    size_t(lineEnd - other) * sizeof(QChar), failedAt);
        if (!written)
            throw RuntimeError(QStringLiteral("ファイルの内容を読み取れません。%1 バイト目に CP932 の文字として"
                                              "正しくないバイトがあります。")
                                   .arg((other - begin) + failedAt + 1),
                               5);
        text.resize(at + qsizetype(*written / sizeof(QChar)));
        p = lineEnd;
    }
    return text;
}

namespace {

// The description of a failed write by its cause.
[[noreturn]] void failWrite(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: fail("ディスクの空き容量が不足しています。", 61);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: fail("書き込みできません。", 70);
    case ENAMETOOLONG: fail("ファイル名が長すぎます。短い名前を指定してください。", 52);
    default: fail("デバイス I/O エラーです。", 57);
    }
}

} // namespace

QString FileTooLargeText()
{
    return QStringLiteral("ファイルが大きすぎるため読み込めません。このプログラムのファイルは %1 MB を超えません。")
        .arg(kMaxFileBytes / (1024 * 1024));
}

QString OtherScreensFileText(const QString& path, const QString& kind)
{
    return QStringLiteral("「%1」は%2のファイルではないため、読み込めません。別の画面か別の計画のファイルではありませんか。")
        .arg(QFileInfo(path).fileName(), kind);
}

QString TooManyValuesText(const QString& path, const QString& kind)
{
    return QStringLiteral("「%1」は値の数が%2のファイルより多いため、読み込めません。別の画面か別の計画のファイルではありませんか。")
        .arg(QFileInfo(path).fileName(), kind);
}

RuntimeError OwnFileError(const RuntimeError& e, const QString& path, const QString& kind)
{
    if (e.number() == 13 || e.number() == 62) return RuntimeError(OtherScreensFileText(path, kind), 13);
    return e;
}

QString NotRegularFileText()
{
    return QStringLiteral("通常のファイルではない（フォルダ、デバイス、パイプなど）ため読み込めません。");
}

QByteArray loadFileBytes(const QString& path, qint64 maxBytes)
{
    checkName(path);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) fail("パスが見つかりません。", 76);
    if (!info.exists()) fail("ファイルが見つかりません。", 53);
    if (info.isDir()) fail("パス名が無効です。", 75);
    // A device, a pipe or a socket is no file of this program (reading one could wait
    // for ever or never end); the size is checked before anything is read.
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) fail("パス名が無効です。", 75);
    if (!S_ISREG(st.st_mode)) throw RuntimeError(NotRegularFileText(), 75);
    if (st.st_size > maxBytes) throw RuntimeError(FileTooLargeText(), 7);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail("パス名が無効です。", 75);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        throw RuntimeError(NotRegularFileText(), 75);
    }
    // Read at most one byte past the limit: a file that grows meanwhile is refused too.
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(opened.st_size, maxBytes) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(got) * 2, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            fail("パス名が無効です。", 75);
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    if (got > maxBytes) throw RuntimeError(FileTooLargeText(), 7);
    bytes.resize(got);
    return bytes;
}

QString decodeFileBytes(const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileBytes) throw RuntimeError(FileTooLargeText(), 7);
    return decodeCp932(bytes);
}

namespace detail {
SaveHook beforeSaveLink = nullptr;
bool namedTemporaryOnly = false;
bool syncToDisk = true;
} // namespace detail

namespace {

// A file being written, unnamed (O_TMPFILE) or under a hidden name beside the target;
// a named one is removed unless it was renamed over the target.
struct TempFile {
    QByteArray name;
    int fd = -1;
    bool keep = false;
    ~TempFile()
    {
        if (fd >= 0) ::close(fd);
        if (!keep && !name.isEmpty()) ::unlink(name.constData());
    }
};

// The file a save writes: a symbolic link is followed to the file it names (also when
// that file does not exist yet), so the link stays and its target takes the new text.
QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n <= 0) return path;
        target.resize(n);
        if (!target.startsWith('/')) target = path.left(path.lastIndexOf('/') + 1) + target;
        path = target;
    }
    fail("パス名が無効です。", 75);  // a loop of links
}

// The tag of this program's temporary files: its own name (letters, digits, "_" kept).
QByteArray programTag()
{
    QByteArray tag;
    if (QCoreApplication::instance()) {
        for (const QChar c : QCoreApplication::applicationName()) {
            if (c.isLetterOrNumber() && c.unicode() < 128) tag += char(c.unicode());
            else if (c == QLatin1Char('_')) tag += '_';
        }
    }
    return tag.isEmpty() ? QByteArray("dovrane") : tag;
}

// The start of this program's temporary names beside the target in its folder:
// ".name.<program>-tmp-"; the process id, "-" and six random characters follow. A name too
// long for the file system keeps the start of the target's name.
QByteArray hiddenStart(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.mid(slash + 1);
    const QByteArray tag = '.' + programTag() + "-tmp-";
    const qsizetype room = NAME_MAX - (1 + tag.size() + 20 + 7);
    if (name.size() > room) name.truncate(std::max<qsizetype>(1, room));
    return '.' + name + tag;
}

// A hidden name beside the target: ".name.<program>-tmp-<pid>-XXXXXX" (X random).
QByteArray hiddenSibling(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + hiddenStart(target) + QByteArray::number(qlonglong(::getpid())) + "-XXXXXX";
}

// The temporary files of saves of `target` by this program whose process has ended (a
// save killed halfway): removed. Another program's, a running process's and any other
// hidden file (a user's ".data.txt.backup") are left as they are.
void removeStaleSiblings(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray start = hiddenStart(target);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!entry.startsWith(start)) continue;
        // Exactly <pid>-XXXXXX after the start.
        const QByteArray rest = entry.mid(start.size());
        const qsizetype dash = rest.indexOf('-');
        if (dash <= 0 || dash > 10 || rest.size() - dash - 1 != 6) continue;
        bool exact = true;
        for (qsizetype i = 0; i < dash; ++i) exact = exact && rest[i] >= '0' && rest[i] <= '9';
        for (qsizetype i = dash + 1; i < rest.size(); ++i) exact = exact && std::isalnum(uchar(rest[i]));
        if (!exact) continue;
        const long long pid = rest.left(dash).toLongLong();
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // running, or not ours to ask
        ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

void randomSuffix(QByteArray& name)
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (qsizetype i = name.size() - 6; i < name.size(); ++i)
        name[i] = chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))];
}

void writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            failWrite(errno);
        }
        if (n == 0) failWrite(ENOSPC);
        data += n;
        left -= n;
    }
}

// Writes, syncs and closes the temporary file; any failure leaves the target as it was.
void fill(TempFile& tmp, mode_t mode, const QByteArray& bytes)
{
    if (::fchmod(tmp.fd, mode) != 0) failWrite(errno);
    writeAll(tmp.fd, bytes);
    if (detail::syncToDisk && ::fsync(tmp.fd) != 0) failWrite(errno);
}

// The unnamed way: the file has no name until it is complete, so a save killed halfway
// leaves nothing behind. False when the file system has no unnamed files (or /proc is
// missing): the caller then writes under a hidden name.
bool saveUnnamed(const QByteArray& folder, const QByteArray& target, mode_t mode, const QByteArray& bytes)
{
    if (detail::namedTemporaryOnly) return false;
    TempFile tmp;
    tmp.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (tmp.fd < 0) {
        const int err = errno;
        if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOENT) return false;
        failWrite(err);
    }
    fill(tmp, mode, bytes);
    if (detail::beforeSaveLink) detail::beforeSaveLink();
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(tmp.fd);
    // A new file takes its name at once; an old one is replaced by a rename from a hidden
    // name (the name exists only between the link and the rename).
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0 && errno == ENOENT) {
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) {
            if (errno == ENOENT) return false;
            failWrite(errno);
        }
    }
    QByteArray name = hiddenSibling(target);
    for (int attempt = 0;; ++attempt) {
        randomSuffix(name);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) break;
        if (errno == ENOENT) return false;
        if (errno != EEXIST || attempt > 100) failWrite(errno);
    }
    TempFile linked;
    linked.name = name;
    if (::rename(name.constData(), target.constData()) != 0) failWrite(errno);
    linked.keep = true;
    return true;
}

// The named way: a hidden file beside the target, renamed over it when complete.
void saveNamed(const QByteArray& target, mode_t mode, const QByteArray& bytes)
{
    TempFile tmp;
    tmp.name = hiddenSibling(target);
    tmp.fd = ::mkstemp(tmp.name.data());
    if (tmp.fd < 0) {
        const int err = errno;
        tmp.name.clear();
        failWrite(err);
    }
    fill(tmp, mode, bytes);
    if (detail::beforeSaveLink) detail::beforeSaveLink();
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0) failWrite(errno);
    if (::rename(tmp.name.constData(), target.constData()) != 0) failWrite(errno);
    tmp.keep = true;
}

} // namespace

void saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    checkName(path);
    const QByteArray target = followLinks(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    const QFileInfo info(QFile::decodeName(target));
    if (!info.absoluteDir().exists()) fail("パスが見つかりません。", 76);
    if (info.isDir()) fail("パス名が無効です。", 75);
    if (info.exists() && !info.isWritable()) fail("書き込みできません。", 70);

    // The new file gets the old one's permissions, or those of a new file.
    struct stat old {};
    mode_t mode;
    if (::stat(target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Every step is checked before the new file replaces the old one: each write, the
    // sync to the disk and the close. Any failure leaves the old file as it was.
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    removeStaleSiblings(target);
    if (!saveUnnamed(folder, target, mode, bytes)) saveNamed(target, mode, bytes);
    // The folder's entry is made durable as well (a failure here changes nothing).
    const int dir = detail::syncToDisk ? ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void writeUserFile(const QString& path, const QByteArray& bytes)
{
    const QString refusal = CommonDialog::ProgramRefusal(path);
    if (!refusal.isEmpty()) throw RuntimeError(refusal, 75);
    saveFileAtomically(path, bytes);
}

bool WriteFile(const QString& path, const QByteArray& bytes, QWidget* asker)
{
    try {
        writeUserFile(path, bytes);
    } catch (const RuntimeError& e) {
        const FrontWindowFor over(asker ? asker : frontWindow());
        MsgBox(e.description(), vbOKOnly);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- writer

QuotedWriter::QuotedWriter(const QString& path) : path_(path) {}

QString QuotedWriter::field(const Variant& value)
{
    switch (value.kind()) {
    case Variant::Empty: return {};
    case Variant::Boolean: return value.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case Variant::Number: return value.toText();
    case Variant::Text: {
        QString t = value.toText();
        t.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    }
    return {};
}

void QuotedWriter::write(const Variant& value)
{
    if (value.isText()) {
        writeText(value.text());
        return;
    }
    text_ += field(value);
    text_ += QLatin1String("\r\n");
}

namespace {

// A text with a quote inside, its quotes doubled, onto the file's text.
Q_NEVER_INLINE void AppendDoubled(QString& out, const QString& t)
{
    out += QString(t).replace(QLatin1Char('"'), QLatin1String("\"\""));
}

} // namespace

void QuotedWriter::writeText(const QString& t)
{
    // A text goes straight onto the file's text: a file of thousands of values makes no
    // string per value, and an empty text (most cells of a grid) is one step.
    if (t.isEmpty()) {
        text_ += QLatin1String("\"\"\r\n");
        return;
    }
    text_ += QLatin1Char('"');
    if (t.contains(QLatin1Char('"'))) AppendDoubled(text_, t);
    else text_ += t;
    text_ += QLatin1String("\"\r\n");
}

void QuotedWriter::writeLine(std::initializer_list<Variant> values)
{
    writeLine(std::vector<Variant>(values));
}

void QuotedWriter::writeLine(const std::vector<Variant>& values)
{
    QStringList fields;
    for (const Variant& v : values) fields << field(v);
    text_ += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QByteArray QuotedWriter::bytes() const { return encodeCp932(text_); }

void QuotedWriter::commit() { writeUserFile(path_, bytes()); }

QByteArray QuotedWriter::imageOf(const std::vector<Variant>& values)
{
    QuotedWriter w;
    for (const Variant& v : values) w.write(v);
    return w.bytes();
}

void QuotedWriter::writeAll(const QString& path, const std::vector<Variant>& values)
{
    QuotedWriter w(path);
    for (const Variant& v : values) w.write(v);
    w.commit();
}

// ---------------------------------------------------------------- reader

QuotedReader::QuotedReader(const QString& path) : text_(decodeCp932(loadFileBytes(path))) {}

QuotedReader QuotedReader::fromBytes(const QByteArray& bytes) { return fromText(decodeFileBytes(bytes)); }

void QuotedReader::requireEnd(const QString& leftOverText)
{
    // Only blank lines may follow the last value.
    while (!atEnd())
        if (!next().isEmpty()) throw RuntimeError(leftOverText, 5);
}

QuotedReader QuotedReader::fromText(const QString& text)
{
    QuotedReader r;
    r.text_ = text;
    return r;
}

namespace {

// The four characters of a line that holds an empty text ("" and CR LF), as one 64-bit
// word: most values of a grid's file are empty cells.
const std::uint64_t kEmptyTextLine = [] {
    const char16_t line[4] = {u'"', u'"', u'\r', u'\n'};
    std::uint64_t word;
    std::memcpy(&word, line, sizeof word);
    return word;
}();

// Reads the value at `p` (before `end`) into `f` (empty) and returns the position after
// it and its separator; a quoted text that the text cuts short sets `cut` and returns the
// position its search stopped at. Walked by pointer over the text, read only (no copy of
// it is ever detached); a quoted text's end is found by the library's search, which a
// file of thousands of short values reaches once per value.
const QChar* ScanValue(const QChar* p, const QChar* const end, QuotedField& f, bool& cut)
{
    // A line of an empty text is taken at once, by one comparison of its four characters.
    static_assert(sizeof(QChar) == sizeof(char16_t));
    if (end - p >= 4) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word == kEmptyTextLine) {
            f.quoted = true;
            return p + 4;
        }
    }
    auto isEnd = [](const QChar c) { return c.unicode() <= u',' && (c == u',' || c == u'\r' || c == u'\n'); };
    while (p != end && (*p == u' ' || *p == u'\t')) ++p;
    if (p != end && *p == u'"') {
        f.quoted = true;
        const QChar* const start = ++p;
        // The closing quote first, past every doubled quote (one quote of the text); the
        // text is then made at once.
        bool doubled = false;
        for (;;) {
            const qsizetype quote = QStringView(p, end).indexOf(QLatin1String("\""));
            if (quote < 0) {   // the file ends inside the text
                cut = true;
                return p;
            }
            p += quote + 1;
            if (p != end && *p == u'"') {
                doubled = true;
                ++p;
                continue;
            }
            break;
        }
        if (p - 1 != start) {
            f.text.setUnicode(start, p - 1 - start);
            if (doubled) f.text.replace(QLatin1String("\"\""), QLatin1String("\""));
        }
        while (p != end && !isEnd(*p)) ++p;   // anything up to the separator
    } else {
        const QChar* const start = p;
        while (p != end && !isEnd(*p)) ++p;
        const QChar* last = p;
        while (last != start && (last[-1] == u' ' || last[-1] == u'\t')) --last;
        if (last != start) f.text.setUnicode(start, last - start);
    }
    if (p != end) {
        if (*p == u',') ++p;
        else if (*p == u'\r') { ++p; if (p != end && *p == u'\n') ++p; }
        else if (*p == u'\n') ++p;
    }
    return p;
}

} // namespace

namespace {

// The number of a value written as one: a number beyond a Double is no value of a file of
// the program, and reads as a value of another kind (which a screen refuses by the file's
// name), not as an overflow.
double NumberOf(const QString& text)
{
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        typeMismatch();
    }
}

} // namespace

QuotedReader::Field QuotedReader::scan()
{
    if (atEnd()) fail(kEof, 62);
    const QChar* const begin = text_.constData();
    Field f;
    bool cut = false;
    pos_ = ScanValue(begin + pos_, begin + text_.size(), f, cut) - begin;
    if (cut) fail(kEof, 62);
    ++count_;
    return f;
}

Variant QuotedReader::toVariant(const Field& f)
{
    if (f.quoted) return Variant(f.text);
    if (f.text.isEmpty()) return Variant();
    if (f.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) return Variant(true);
    if (f.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) return Variant(false);
    if (IsNumberText(f.text)) return Variant(NumberOf(f.text));
    return Variant(f.text);
}

Variant QuotedReader::next() { return toVariant(scan()); }

Variant QuotedField::value() const { return QuotedReader::toVariant(*this); }

QString QuotedField::asText() const
{
    // Only a bare #TRUE# / #FALSE# reads as another text than its own.
    if (!quoted && text.size() == 6 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#'))) {
        const Variant v = value();
        if (v.isBool()) return v.toText();
    }
    return text;
}

QString QuotedReader::nextText() { return scan().asText(); }

double QuotedReader::nextNumber()
{
    const Field f = scan();
    const Variant v = toVariant(f);
    if (v.isText()) {
        if (f.text.isEmpty()) return 0;
        if (!IsNumberText(f.text)) typeMismatch();
        return NumberOf(f.text);
    }
    return v.toNumber();
}

bool QuotedReader::nextBool()
{
    const Variant v = next();
    if (v.isText() && v.toText().isEmpty()) return false;
    return v.toBool();
}

std::vector<Variant> QuotedReader::readAll(const QString& path) { return parseAll(loadFileBytes(path)); }

QuotedFields QuotedReader::scanAll(const QByteArray& bytes)
{
    return *scanAll(bytes, [](qint64, qint64) { return true; });
}

std::optional<QuotedFields> QuotedReader::scanAll(const QByteArray& bytes,
                                                  const std::function<bool(qint64, qint64)>& going)
{
    constexpr size_t kValuesAStep = 2048;
    const QString text = decodeFileBytes(bytes);
    const qint64 total = text.size();
    QuotedFields all;
    all.fields.reserve(size_t(text.count(u'\n')) + 1);
    if (!going(0, total)) return std::nullopt;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + total;
    size_t report = kValuesAStep;
    for (const QChar* p = begin; p != end;) {
        if (all.fields.size() == report) {
            report += kValuesAStep;
            if (!going(p - begin, total)) return std::nullopt;
        }
        // Read in place; the only failure of a scan is a quoted text cut short.
        bool cut = false;
        p = ScanValue(p, end, all.fields.emplace_back(), cut);
        if (cut) {
            all.fields.pop_back();
            all.cutShort = true;
            break;
        }
    }
    if (!going(total, total)) return std::nullopt;
    return all;
}

std::vector<Variant> QuotedReader::parseAll(const QByteArray& bytes)
{
    QuotedReader r = fromBytes(bytes);
    std::vector<Variant> values;
    values.reserve(size_t(r.text_.count(u'\n')) + 1);
    while (!r.atEnd()) values.push_back(r.next());
    return values;
}

// ---------------------------------------------------------------- plain lines

QStringList readLinesCp932(const QString& path)
{
    const QString text = decodeCp932(loadFileBytes(path));
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

void writeLinesCp932(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QLatin1String("\r\n");
    saveFileAtomically(path, encodeCp932(text));
}

} // namespace pf
