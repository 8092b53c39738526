#pragma once
// The tables of the window on printed pages: the study's title line, then each table under
// its title, columns as wide as their widest text, a new page where the next row would pass
// the page's printable height.
#include <QString>
#include <vector>

#include "platform/tableexport.h"

namespace pf {
class PrintTarget;
}

namespace arrays {

// Answers where the next line would print (twips from the page's top).
double PrintTables(pf::PrintTarget& page, const QString& title, const std::vector<pf::tableexport::Table>& tables);

} // namespace arrays
