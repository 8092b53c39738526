#pragma once
// The sampling-conditions file of the conditions screen as a record: 31 values, one a
// line in the quoted write form, CP932, CR LF:
//   0 the memo (text); 1..10 and 17..22 the option buttons (#TRUE#/#FALSE#); 11 the check
//   box (0 clear, 1 ticked, 2 grayed); 12..16 the name, the outer factor's name and the
//   three counts as typed (texts); 23..30 empty.
// Parse reads bytes alone (no screen, no file); the screen applies the record.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace ConditionsFile {

constexpr int kValues = 31;
// The file indexes of the option buttons, in file order.
constexpr std::array<int, 16> kOptionIndexes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21, 22};

struct Record {
    QString memo;
    std::array<bool, 23> options{};  // by file index (kOptionIndexes); the others unused
    int16_t check = 0;
    std::array<QString, 5> texts;    // file indexes 12..16
    friend bool operator==(const Record&, const Record&) = default;
};

// What the file of `name` says, or pf::RuntimeError with the text the screen shows: a
// file with fewer values or values of another kind is another screen's (named by
// `name`), one with values left over too.
Record Parse(const QByteArray& bytes, const QString& name);
// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const Record& record);

} // namespace ConditionsFile
