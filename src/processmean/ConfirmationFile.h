#pragma once
// The confirmation screen's file: its inputs only, one quoted text per line in CP932, no
// header:
//   1  the caption of the limit row's outer-level button ("Ｒ選択", or R1, R2 ...)
//   2  the label of the limit row ("新水準", or R1, R2 ...)
//   3  N, the number of confirmation runs, as typed
//   4 .. 3 + m  the actual field values, one per value column, as typed
// m is the number of value columns of the screen's actual-value grid: a reader knows it
// only from its own screen. A longer file gives its first m values; a shorter one is
// refused and nothing changes. The save replaces the file atomically.
#include <QString>
#include <vector>

namespace ConfirmationFile {

struct Contents {
    QString caption;
    QString label;
    QString runs;
    std::vector<QString> values;
};

void Write(const QString& path, const Contents& contents);
// Reads the three records and m values, completely; throws pf::RuntimeError with the
// description of the failure (a missing file, one that ends early, bytes that are no text
// of the program).
Contents Read(const QString& path, int m);

} // namespace ConfirmationFile
