#pragma once
// The study's data in the long form that R's and pandas' own models take: one row an
// observation, with the run, the unit of each stage but the last (a study in stages), each
// control factor's level number and level value, the outer run and each noise factor's level
// (with an outer side), the signal level (a dynamic study), the repetition, the class (a classified characteristic), the characteristic and the value; a
// missing observation an empty value. A classified characteristic's observations are a run's
// amounts in its classes, each under its class's name with the repetition empty. A study of
// several characteristics gives every characteristic's observations, one after another, each
// under its name (the signal empty for a characteristic without one, the class empty for a
// measured one).
#include <QByteArray>

#include "arrays/Study.h"
#include "platform/tableexport.h"

namespace arrays {

// The table: its header row "run", "unit1", .., "A", "A_value", .., "outer_run", "N", ..,
// "signal", "repetition" (not "repeat", a word R keeps for itself), "class" (only where a characteristic is classified), "characteristic", "value",
// then the observations run by run, each run's in the order of the data table; each value in
// the digits that read back to it.
pf::tableexport::Table LongTable(const Study& s);
// The table as a CSV file (tableexport::Csv: UTF-8 with a byte-order mark, header first).
QByteArray LongCsv(const Study& s);

} // namespace arrays
