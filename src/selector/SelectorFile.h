#pragma once
// The file of a selector screen as a record: the screen's N values in order, one a line
// in the quoted write form, CP932, CR LF. The kind-of-data screen's file holds the kind's
// caption first ("" for none) and the class count as typed; the repetitions screen's the
// two costs and R (values 1, 2 and 5); the array screen's the two costs and the advice.
// Values a screen does not show are kept as read and written back.
// Parse reads bytes alone (no screen, no file); the screen applies the record.
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/variant.h"

namespace SelectorFile {

using Values = std::vector<pf::Variant>;  // values 1..N at 0..N-1

// The `count` values of the file of `name` for a screen whose file is called `kind`
// (「caption」の画面), or pf::RuntimeError with the text the screen shows: fewer values
// or a value cut short are another screen's file, values left over too.
Values Parse(const QByteArray& bytes, const QString& name, int count, const QString& kind);
// The kind-of-data screen's own check: a kind it does not know makes the file another
// screen's (the same refusal).
void CheckKind(const Values& values, const QString& name, const QString& kind);
// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const Values& values);

} // namespace SelectorFile
