#pragma once
// The classic "Write #" / "Input #" text files, in CP932 with CR LF line ends.
//
// Form of a value: a text in double quotes (a '"' inside is doubled; a text may
// span lines), a Boolean as #TRUE# / #FALSE#, a number bare (its CStr text), Empty as
// nothing. Values on one line are separated by commas; each line ends with CR LF.
//
// Every failure throws pf::RuntimeError with a Japanese description:
//   52 "ファイル名または番号が不正です。"  no file name
//   52 a name the file system cannot hold as it is (BadFileNameText)
//   53 "ファイルが見つかりません。"          reading a missing file
//   62 "ファイルの終わりを超えて読み込もうとしました。"  reading past the end, or a
//                                              quoted text that the file cuts short
//   70 "書き込みできません。"                 no permission / a read-only file
//   75 "パス名が無効です。"                   the path is a folder or cannot be opened
//   76 "パスが見つかりません。"               the folder does not exist
//   61 "ディスクの空き容量が不足しています。" the disk is full
//   57 "デバイス I/O エラーです。"            any other failure while writing
//   13 "型が一致しません。"                   a typed read of a value of another kind
//   5  a character that CP932 cannot hold, or bytes that are not CP932 (the
//      description names the character or the position).
//   75 a device, pipe or socket in place of a file (NotRegularFileText)
//   7  a file larger than any file of the program (FileTooLargeText)
#include "platform/variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QWidget;

namespace pf {

// CP932 ("the ANSI code page (Japanese)") through iconv. encodeCp932 throws when a
// character cannot be encoded; decodeCp932 throws on bytes that are not CP932.
QByteArray encodeCp932(const QString& text);
QString decodeCp932(const QByteArray& bytes);

// No file of this program comes near this size; a larger one is refused unread.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
QString FileTooLargeText();
QString NotRegularFileText();
// A name is the file system's when it reaches the system unchanged: no NUL, nothing
// (a lone surrogate) that its encoding replaces. Another name is refused with
// BadFileNameText, never read or written under the name it would become.
bool IsFileSystemName(const QString& path);
QString BadFileNameText();

// A file that holds values of another kind than a screen's file, or fewer of them, stops
// its reader with a type mismatch (13) or a read past its end (62). The screen refuses it
// by name as a file of another screen: OtherScreensFileText(path, "直交表") reads
// "「name」は直交表のファイルではないため、読み込めません。別の画面か別の計画のファイルでは
// ありませんか。". OwnFileError gives that refusal for those two errors and `e` itself for
// any other.
QString OtherScreensFileText(const QString& path, const QString& kind);
// A file with more values than a screen's file holds is refused by name in the same form:
// TooManyValuesText(path, "直交表") reads "「name」は値の数が直交表のファイルより多いため、
// 読み込めません。別の画面か別の計画のファイルではありませんか。".
QString TooManyValuesText(const QString& path, const QString& kind);
class RuntimeError;
RuntimeError OwnFileError(const RuntimeError& e, const QString& path, const QString& kind);

// Whole-file access. loadFileBytes reads a regular file of at most maxBytes.
// saveFileAtomically writes the new text to a file without a name in the target's
// folder (O_TMPFILE; where the file system has none, a hidden
// ".name.<program>-tmp-<pid>-XXXXXX" beside it, <program> the running program's own name)
// and gives it the target's name only when it is complete: a failed or killed save
// leaves the previous file as it was. A hidden file that a killed save of this program
// left is removed at the next save of that name once its process is gone; no other file
// is touched. A symbolic link is followed:
// its target is written and the link stays.
QByteArray loadFileBytes(const QString& path, qint64 maxBytes = kMaxFileBytes);
// The text of a file's bytes: refused when larger than any file of the program (7) or
// not CP932 (5).
QString decodeFileBytes(const QByteArray& bytes);
void saveFileAtomically(const QString& path, const QByteArray& bytes);

// The one way the programs write a file the user chose (a save, a print to PDF, a CSV, a
// picture): the program's refusal of the name first (CommonDialog::ProgramRefusal, a file
// the program keeps; error 75 with its text), then saveFileAtomically, so that the old
// file is replaced only by the complete new one. writeUserFile throws RuntimeError with
// the refusal or the failure's description ("ディスクの空き容量が不足しています。",
// "書き込みできません。", "パスが見つかりません。", a name longer than the file system
// holds "ファイル名が長すぎます。短い名前を指定してください。", ...). WriteFile tells it instead, in a
// message box over `asker` (the window of the screen that writes; none: the window in
// front), and answers whether the file was written.
void writeUserFile(const QString& path, const QByteArray& bytes);
bool WriteFile(const QString& path, const QByteArray& bytes, QWidget* asker);

namespace detail {
// For tests: called when the new text is on the disk, before it takes the target's
// name; and a switch that makes every save take the hidden-name way.
using SaveHook = void (*)();
extern SaveHook beforeSaveLink;
extern bool namedTemporaryOnly;
// For fuzzing: off, a save is not forced to the disk before it takes the target's name
// (the file and its contents are the same; only a crash of the machine could lose it).
extern bool syncToDisk;
} // namespace detail

// Collects values and writes the file at commit(); nothing is written without it. One
// made without a path only collects: bytes() is the file's image.
class QuotedWriter {
public:
    QuotedWriter() = default;
    explicit QuotedWriter(const QString& path);
    // One value as one line.
    void write(const Variant& value);
    // One text as one line: write(text) without a Variant made of it.
    void writeText(const QString& text);
    // Several values on one line, separated by commas.
    void writeLine(std::initializer_list<Variant> values);
    void writeLine(const std::vector<Variant>& values);
    // Encodes and replaces the file atomically; throws on failure.
    void commit();
    // The text collected so far (before encoding).
    const QString& text() const { return text_; }
    // The bytes of the file (the text encoded); throws error 5 on a character CP932 lacks.
    QByteArray bytes() const;

    // Writes every value as one line, then commits.
    static void writeAll(const QString& path, const std::vector<Variant>& values);
    // The bytes of a file of every value as one line.
    static QByteArray imageOf(const std::vector<Variant>& values);
    // The file form of one value: "text" with doubled quotes, #TRUE#, 2.5, or "".
    static QString field(const Variant& value);

private:
    QString path_;
    QString text_;
};

// One value of a quoted file as it stands: quoted or bare, its text without the quotes.
struct QuotedField {
    bool quoted = false;
    QString text;
    // As QuotedReader::next and nextText read it.
    Variant value() const;
    QString asText() const;
    // A bare value of nothing: Empty as next reads it.
    bool isEmpty() const { return !quoted && text.isEmpty(); }
    friend bool operator==(const QuotedField&, const QuotedField&) = default;
};
// Every value of a file in order, and whether the file ends inside a quoted text after
// them (a read of the next value would fail with error 62).
struct QuotedFields {
    std::vector<QuotedField> fields;
    bool cutShort = false;
};

// Reads and decodes the whole file in the constructor, then hands out the values
// in order. An unquoted value is a number when it is one plain number ("2.5",
// "-1", "1E+15"), Empty when it is empty, a Boolean for #TRUE# / #FALSE#, and
// otherwise a text; a quoted value is always a text (also "").
class QuotedReader {
public:
    explicit QuotedReader(const QString& path);
    // Reads from text already decoded (no file).
    static QuotedReader fromText(const QString& text);
    // Reads from the bytes of a file: refused as a file is when larger than any file of
    // the program (7) or not CP932 (5).
    static QuotedReader fromBytes(const QByteArray& bytes);

    Variant next();
    // The value's text as it stands in the file (quotes removed); #TRUE# -> "True".
    QString nextText();
    // Empty -> 0; a number, also a quoted one; #TRUE# -> -1. Else error 13.
    double nextNumber();
    // #TRUE# / #FALSE#, "True" / "False", a number (not 0 is True), Empty -> False.
    bool nextBool();
    bool atEnd() const { return pos_ >= text_.size(); }
    // Refuses values left over after the last one a reader takes (blank lines may
    // follow): throws error 5 with the text, which names the file's kind.
    void requireEnd(const QString& leftOverText);
    int valuesRead() const { return count_; }

    // Every value of the file, in order: read completely before anything is applied.
    static std::vector<Variant> readAll(const QString& path);
    // Every value of the bytes of a file, in order.
    static std::vector<Variant> parseAll(const QByteArray& bytes);
    // Every value of the bytes as it stands, up to a quoted text the bytes cut short.
    static QuotedFields scanAll(const QByteArray& bytes);
    // The same, telling `going` every few thousand values how far it is (characters of the
    // decoded text scanned, of all); nothing when `going` answers false (the scan stops).
    static std::optional<QuotedFields> scanAll(const QByteArray& bytes,
                                               const std::function<bool(qint64 done, qint64 total)>& going);

private:
    friend struct QuotedField;
    QuotedReader() = default;
    using Field = QuotedField;
    Field scan();
    static Variant toVariant(const Field& f);

    QString text_;
    qsizetype pos_ = 0;
    int count_ = 0;
};

// Plain lines (one tip per line): CP932, CR LF (a lone LF or CR also ends a line
// when reading); a line break at the end of the file adds no empty line.
QStringList readLinesCp932(const QString& path);
void writeLinesCp932(const QString& path, const QStringList& lines);

} // namespace pf
