#pragma once
// The rules of the picks grids' labels that stand on the labels alone: the kind of a level
// label, which picked heading covers it, which larger block of the level table holds it,
// the coefficients of the terms and a level's number in a level or back table. Free of the
// study's settings, so that a file's check against a study record uses them as the picks do.
// (Declared in levelpick.h, mdlF7GtoGsGr.h, mdlKoteiHei.h and selectionterms.h beside the
// routines that use them; the kind of a label, which only the picks use, here.)
#include <QString>
#include <QStringList>

#include "processmean/levelpick.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/selectionterms.h"

namespace levelpick {

enum class Kind { Level, OuterLevel, Pair, OuterPair, None };

// The kind of a row by its label: a level only in a level table's label forms (A1, R1A1,
// A1B2, R1A1B2); "平均", a heading or any other text is none.
Kind KindOf(const QString& x);
// A heading of a picked column covers x.
bool Covered(Kind kind, const QString& x, const QString& h);
// A label of the table names a larger block that contains x.
bool InLargerBlock(Kind kind, const QString& x, const QString& l);
// InLargerBlockOf over the level table's row labels (its column 0 from row 1 on).
bool InLargerBlockOf(const QString& label, const QStringList& rowLabels);

} // namespace levelpick

namespace mdlKoteiHei {

// The last column of a picks grid that is read.
int LastColumn(const pf::FlexGridModel& picks);

} // namespace mdlKoteiHei
