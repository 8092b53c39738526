#include "arrays/ResultGrids.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/fieldtext.h"

namespace arrays {

QTableWidget* ResultGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(parent);
    g->setAccessibleName(name);
    g->verticalHeader()->setVisible(false);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

void FillGrid(QTableWidget* g, const pf::tableexport::Table& t, const std::function<bool(int row, int column)>& editable)
{
    const int columns = t.rows.empty() ? 0 : int(t.rows.front().size());
    const int rows = std::max(0, int(t.rows.size()) - 1);
    g->setColumnCount(columns);
    g->setRowCount(rows);
    if (columns > 0) g->setHorizontalHeaderLabels(t.rows.front());
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = t.rows[size_t(r)].value(c);
            QTableWidgetItem* item = g->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                g->setItem(r - 1, c, item);
            }
            if (item->text() != text) item->setText(text);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable && editable(r - 1, c)) flags |= Qt::ItemIsEditable;
            if (item->flags() != flags) item->setFlags(flags);
        }
    g->resizeColumnsToContents();
}

std::optional<std::optional<double>> TypedNumber(const QString& text, QString& refusal)
{
    if (text.trimmed().isEmpty()) return std::optional<double>();
    bool beyond = false;
    const std::optional<double> v = pf::FiniteNumberOf(text, &beyond);
    if (!v) {
        refusal = pf::NotANumberText(text, beyond);
        return std::nullopt;
    }
    return v;
}

} // namespace arrays
