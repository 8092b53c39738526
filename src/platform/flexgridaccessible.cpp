#include "platform/flexgridaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/flexgrid.h"
#include "platform/flexgridview.h"

namespace pf {

namespace {

class GridAccessible;

// One cell of the grid (row and column of the whole grid, fixed cells included).
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    CellAccessible(FlexGridView* view, int row, int col) : view_(view), row_(row), col_(col) {}

    // QAccessibleInterface
    bool isValid() const override
    {
        return view_ && row_ < model().Rows() && col_ < model().Cols();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        if (!view_) return nullptr;
        QWidget* w = view_->window();
        return w ? w->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return QString();
        if (t == QAccessible::Name || t == QAccessible::Value) return model().TextMatrix(row_, col_);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !view_->isVisible()) return QRect();
        const QRect r = view_->cellRect(row_, col_);
        if (r.isEmpty()) return QRect();
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        if (isValid() && row_ < model().FixedRows()) return QAccessible::ColumnHeader;
        if (isValid() && col_ < model().FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const FlexGridModel& m = model();
        const bool hidden = m.RowHeight(row_) == 0 || m.ColWidth(col_) == 0;
        if (hidden) s.invisible = true;
        if (hidden || rect().isEmpty()) s.offscreen = true;
        const bool fixed = row_ < m.FixedRows() || col_ < m.FixedCols();
        if (!fixed) {
            s.selectable = true;
            s.focusable = true;
            s.selected = isSelected();
            s.focused = isCurrent() && view_->hasFocus();
            s.active = isCurrent();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        if (!isValid()) return false;
        const FlexGridModel& m = model();
        if (row_ < m.FixedRows() || col_ < m.FixedCols()) return false;
        const int r0 = std::min(m.Row(), m.RowSel()), r1 = std::max(m.Row(), m.RowSel());
        const int c0 = std::min(m.Col(), m.ColSel()), c1 = std::max(m.Col(), m.ColSel());
        return row_ >= r0 && row_ <= r1 && col_ >= c0 && col_ <= c1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return isValid() ? std::max(0, row_ - model().FixedRows()) : row_; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid()) return;
        if (name == pressAction() || name == setFocusAction()) view_->activateCell(row_, col_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isCurrent() const { return isValid() && model().Row() == row_ && model().Col() == col_; }
    int row() const { return row_; }
    int col() const { return col_; }
    // The name the assistive technology was last told.
    QString lastName;

private:
    const FlexGridModel& model() const { return view_->model(); }
    QPointer<FlexGridView> view_;
    int row_, col_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(FlexGridView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~GridAccessible() override { dropCells(); }

    FlexGridView* view() const { return static_cast<FlexGridView*>(widget()); }
    const FlexGridModel& model() const { return view()->model(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Children: every cell of the grid, row by row, the fixed rows first.
    int childCount() const override { return model().Rows() * model().Cols(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = model().Cols();
        if (index < 0 || cols <= 0 || index >= childCount()) return nullptr;
        return cell(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        auto* c = dynamic_cast<const CellAccessible*>(child);
        if (!c || c->parent() != this) return -1;
        return c->row() * model().Cols() + c->col();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = view()->mapFromGlobal(QPoint(x, y));
        for (int r = 0; r < model().Rows(); ++r) {
            if (model().RowHeight(r) == 0) continue;
            for (int c = 0; c < model().Cols(); ++c)
                if (view()->cellRect(r, c).contains(p)) return cell(r, c);
        }
        return nullptr;
    }

    // The interface of a cell, made once and kept while the grid keeps its shape.
    CellAccessible* cell(int row, int col) const
    {
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(col);
        auto it = cells_.constFind(key);
        if (it != cells_.constEnd()) return static_cast<CellAccessible*>(QAccessible::accessibleInterface(*it));
        auto* c = new CellAccessible(view(), row, col);
        c->lastName = c->text(QAccessible::Name);
        cells_.insert(key, QAccessible::registerAccessibleInterface(c));
        return c;
    }
    CellAccessible* knownCell(int row, int col) const
    {
        auto it = cells_.constFind((quint64(quint32(row)) << 32) | quint32(col));
        return it == cells_.constEnd() ? nullptr : static_cast<CellAccessible*>(QAccessible::accessibleInterface(*it));
    }
    const QHash<quint64, QAccessible::Id>& knownCells() const { return cells_; }
    void dropCells()
    {
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }
    int shapeRows = -1, shapeCols = -1, shapeFixedRows = -1;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return std::max(0, model().Rows() - model().FixedRows()); }
    int columnCount() const override { return model().Cols(); }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const int r = row + model().FixedRows();
        if (row < 0 || column < 0 || r >= model().Rows() || column >= model().Cols()) return nullptr;
        return cell(r, column);
    }
    QString columnDescription(int column) const override
    {
        return FlexGridAccessibility::columnHeading(model(), column);
    }
    QString rowDescription(int row) const override
    {
        return FlexGridAccessibility::rowHeading(model(), row + model().FixedRows());
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> out;
        const FlexGridModel& m = model();
        if (m.Row() < m.FixedRows() || m.Col() < m.FixedCols()) return out;
        const int r0 = std::min(m.Row(), m.RowSel()), r1 = std::max(m.Row(), m.RowSel());
        const int c0 = std::min(m.Col(), m.ColSel()), c1 = std::max(m.Col(), m.ColSel());
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) out.push_back(cell(r, c));
        return out;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

private:
    mutable QHash<quint64, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    QList<QAccessibleInterface*> out;
    auto* t = static_cast<GridAccessible*>(parent());
    if (!t || !isValid()) return out;
    // A fixed row's cell is headed by the fixed rows above it, any other by all of them.
    const int below = std::min(row_, model().FixedRows());
    for (int r : FlexGridAccessibility::headingRows(model(), col_, below)) out.push_back(t->cell(r, col_));
    return out;
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const
{
    QList<QAccessibleInterface*> out;
    auto* t = static_cast<GridAccessible*>(parent());
    if (!t || !isValid() || row_ < model().FixedRows()) return out;
    // A fixed column's cell is headed by the fixed columns up to itself (the run number
    // heads its own row), any other by all of them.
    const int upTo = std::min(col_ + 1, model().FixedCols());
    for (int c : FlexGridAccessibility::headingCols(model(), row_, upTo)) out.push_back(t->cell(row_, c));
    return out;
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* v = dynamic_cast<FlexGridView*>(object)) return new GridAccessible(v);
    return nullptr;
}

void (*g_observer)(QAccessibleEvent*) = nullptr;

// The table of a view when assistive technology is listening, else nullptr.
GridAccessible* tableOf(FlexGridView* view)
{
    if (!view || !(QAccessible::isActive() || g_observer)) return nullptr;
    return dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(view));
}

void send(QAccessibleEvent& ev)
{
    if (g_observer) g_observer(&ev);
    QAccessible::updateAccessibility(&ev);
}

void send(QAccessibleInterface* iface, QAccessible::Event e)
{
    QAccessibleEvent ev(iface, e);
    send(ev);
}

// A change of shape (rows, columns, fixed rows) makes every cell interface new.
bool reshape(GridAccessible* t)
{
    const FlexGridModel& m = t->model();
    if (t->shapeRows == m.Rows() && t->shapeCols == m.Cols() && t->shapeFixedRows == m.FixedRows()) return false;
    const bool first = t->shapeRows < 0;
    t->shapeRows = m.Rows();
    t->shapeCols = m.Cols();
    t->shapeFixedRows = m.FixedRows();
    if (first) return false;
    QAccessibleTableModelChangeEvent ev(t->view(), QAccessibleTableModelChangeEvent::ModelReset);
    send(ev);
    t->dropCells();
    return true;
}

} // namespace

namespace FlexGridAccessibility {

std::vector<int> headingRows(const FlexGridModel& m, int col, int below)
{
    std::vector<int> out;
    if (col < 0 || col >= m.Cols()) return out;
    for (int r = std::min(below, m.FixedRows()) - 1; r >= 0; --r)
        if (m.RowHeight(r) != 0 && !m.TextMatrix(r, col).trimmed().isEmpty()) out.push_back(r);
    return out;
}

std::vector<int> headingCols(const FlexGridModel& m, int row, int upTo)
{
    std::vector<int> out;
    if (row < 0 || row >= m.Rows()) return out;
    for (int c = 0; c < std::min(upTo, m.FixedCols()); ++c)
        if (m.ColWidth(c) != 0 && !m.TextMatrix(row, c).trimmed().isEmpty()) out.push_back(c);
    return out;
}

QString columnHeading(const FlexGridModel& m, int col)
{
    const std::vector<int> rows = headingRows(m, col, m.FixedRows());
    return rows.empty() ? QString() : m.TextMatrix(rows.front(), col).trimmed();
}

QString rowHeading(const FlexGridModel& m, int row)
{
    if (row < m.FixedRows()) return QString();
    const std::vector<int> cols = headingCols(m, row, m.FixedCols());
    return cols.empty() ? QString() : m.TextMatrix(row, cols.front()).trimmed();
}

void setObserver(void (*observer)(QAccessibleEvent*)) { g_observer = observer; }

void install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

void currentCellMoved(FlexGridView* view)
{
    GridAccessible* t = tableOf(view);
    if (!t) return;
    reshape(t);
    const FlexGridModel& m = view->model();
    if (m.Row() >= m.Rows() || m.Col() >= m.Cols()) return;
    CellAccessible* c = t->cell(m.Row(), m.Col());
    if (view->hasFocus()) send(c, QAccessible::Focus);
    send(c, QAccessible::Selection);
}

void focusGained(FlexGridView* view)
{
    GridAccessible* t = tableOf(view);
    if (!t) return;
    reshape(t);
    const FlexGridModel& m = view->model();
    if (m.Row() >= m.Rows() || m.Col() >= m.Cols()) return;
    send(t->cell(m.Row(), m.Col()), QAccessible::Focus);
}

void contentsChanged(FlexGridView* view)
{
    GridAccessible* t = tableOf(view);
    if (!t || reshape(t)) return;
    // Only the cells the assistive technology has asked for can have changed for it.
    const auto known = t->knownCells();
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        auto* c = static_cast<CellAccessible*>(QAccessible::accessibleInterface(it.value()));
        if (!c || !c->isValid()) continue;
        const QString now = c->text(QAccessible::Name);
        if (now == c->lastName) continue;
        c->lastName = now;
        send(c, QAccessible::NameChanged);
    }
}

void layoutChanged(FlexGridView* view)
{
    GridAccessible* t = tableOf(view);
    if (!t) return;
    if (!reshape(t)) contentsChanged(view);
}

} // namespace FlexGridAccessibility

} // namespace pf
