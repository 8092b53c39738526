#pragma once
// The grids of the array road's side windows (総合評価, 許容差設計): a table of texts shown in
// a grid whose header is the table's heading, some of its columns typed in; a number typed
// into a cell.
#include <QString>
#include <functional>
#include <optional>

#include "platform/tableexport.h"

class QTableWidget;
class QWidget;

namespace arrays {

// A grid of the window, named for the accessibility bus, no row headings, not typed in.
QTableWidget* ResultGrid(QWidget* parent, const QString& name);
// The table's heading as the grid's header, its rows as cells; `editable` cells typed in.
void FillGrid(QTableWidget* g, const pf::tableexport::Table& t, const std::function<bool(int row, int column)>& editable = {});
// A number typed into a cell: empty for none; a text that is not wholly a number refused
// (the refusal set, none returned).
std::optional<std::optional<double>> TypedNumber(const QString& text, QString& refusal);

} // namespace arrays
