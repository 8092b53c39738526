#pragma once
// The confirmation screen's file: its inputs only, one quoted text per line in CP932, no
// header:
//   1  the caption of the limit row's outer-level button ("Ｒ選択", or R1, R2 ...)
//   2  the label of the limit row ("新水準", or R1, R2 ...)
//   3  N, the number of confirmation runs, as typed
//   4 .. 3 + m  the actual field values, one per value column, as typed
// m is the number of value columns of the screen's actual-value grid: a reader knows it
// only from its own screen. Records 1 and 2 are a pair the screen of this study writes:
// "Ｒ選択" with "新水準" in any study, or the same R<n> twice in a study with an outer
// factor that has level n. Any other file is refused. N and the values stay texts as
// typed (they are judged at "計算"), so every file the screen writes reads back. A longer
// file gives its first m values; a shorter one is refused and nothing changes. The save
// replaces the file atomically.
#include <QByteArray>
#include <QString>
#include <vector>

namespace ConfirmationFile {

struct Contents {
    QString caption;
    QString label;
    QString runs;
    std::vector<QString> values;
    friend bool operator==(const Contents&, const Contents&) = default;
};

// What the bytes of a file say before a study gives them their meaning: every value's
// text, and whether the file ends inside a quoted text after them.
struct Record {
    std::vector<QString> texts;
    bool cutShort = false;
};

void Write(const QString& path, const Contents& contents);
// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const Contents& contents);

// Whether records 1 and 2 are a pair the screen writes in a study of `outerLevels` outer
// levels (0 without an outer factor).
bool IsPairOfStudy(const QString& caption, const QString& label, int outerLevels);
// The refusal of a file whose records 1 and 2 are no such pair.
QString NotThisStudyText();

// Reads the three records and m values, completely; throws pf::RuntimeError with the
// description of the failure (a missing file, one that ends early, bytes that are no text
// of the program, records 1 and 2 that are no pair of this study: NotThisStudyText).
Contents Read(const QString& path, int m, int outerLevels);
// The two steps of Read, free of screens and files: the bytes to the record (refused
// when they are no text of the program), then the record to the contents of a screen of
// m value columns in a study of `outerLevels` outer levels.
Record Parse(const QByteArray& bytes);
Contents Check(const Record& record, int m, int outerLevels);

} // namespace ConfirmationFile
