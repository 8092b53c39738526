#include "platform/flexgridview.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <deque>
#include <cmath>

#include "platform/app.h"
#include "platform/flexgridaccessible.h"
#include "platform/gridpaint.h"
#include "platform/keys.h"

namespace pf {

namespace {

constexpr int kResizeGrip = 3;  // pixels either side of a border that start a resize

int borderPixels(const FlexGridModel& m) { return m.BorderStyle() ? 2 : 0; }

int alignFlags(int a)
{
    int h = Qt::AlignLeft, v = Qt::AlignVCenter;
    switch (a) {
    case flexAlignLeftTop: v = Qt::AlignTop; break;
    case flexAlignLeftCenter: break;
    case flexAlignLeftBottom: v = Qt::AlignBottom; break;
    case flexAlignCenterTop: h = Qt::AlignHCenter; v = Qt::AlignTop; break;
    case flexAlignCenterCenter: h = Qt::AlignHCenter; break;
    case flexAlignCenterBottom: h = Qt::AlignHCenter; v = Qt::AlignBottom; break;
    case flexAlignRightTop: h = Qt::AlignRight; v = Qt::AlignTop; break;
    case flexAlignRightCenter: h = Qt::AlignRight; break;
    case flexAlignRightBottom: h = Qt::AlignRight; v = Qt::AlignBottom; break;
    default: break;
    }
    return h | v;
}

// One row or column of the drawn area: index and inner-area position in twips.
struct Band {
    int index;
    double from, to;
};

std::vector<Band> visibleRows(const FlexGridModel& m, double limit)
{
    std::vector<Band> out;
    double pos = 0;
    for (int r = 0; r < m.FixedRows() && r < m.Rows(); ++r) {
        const int h = m.RowHeight(r);
        if (h > 0 && pos < limit) out.push_back({r, pos, pos + h});
        pos += h;
    }
    for (int r = m.TopRow(); r < m.Rows() && pos < limit; ++r) {
        const int h = m.RowHeight(r);
        if (h > 0) out.push_back({r, pos, pos + h});
        pos += h;
    }
    return out;
}

std::vector<Band> visibleCols(const FlexGridModel& m, double limit)
{
    std::vector<Band> out;
    double pos = 0;
    for (int c = 0; c < m.FixedCols() && c < m.Cols(); ++c) {
        const int w = m.ColWidth(c);
        if (w > 0 && pos < limit) out.push_back({c, pos, pos + w});
        pos += w;
    }
    for (int c = m.LeftCol(); c < m.Cols() && pos < limit; ++c) {
        const int w = m.ColWidth(c);
        if (w > 0) out.push_back({c, pos, pos + w});
        pos += w;
    }
    return out;
}

} // namespace

// ======================================================================== view

FlexGridView::FlexGridView(FlexGridModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
    model_.setListener([this](FlexGridModel::Notice n) { onNotice(n); });
    noteShown();
    FlexGridAccessibility::install();
}

FlexGridView::~FlexGridView() { model_.setListener({}); }

void FlexGridView::forgetInteraction()
{
    pressed_ = false;
    doubleClicked_ = false;
    resizingCol_ = resizingRow_ = -1;
    preedit_.clear();
    syncScrollBars();
    update();
}

void FlexGridView::setCellColors(OleColor back, OleColor fore)
{
    cellBack_ = back;
    cellFore_ = fore;
    update();
}

void FlexGridView::setExtentFollowsWidget(bool on)
{
    extentFollows_ = on;
    if (on) model_.setExtent(toTwipsX(width()), toTwipsY(height()));
}

QSize FlexGridView::sizeHint() const { return QSize(240, 160); }

int FlexGridView::px(double twips) const
{
    return borderPixels(model_) + int(std::lround(twips / twipsPerPixelX()));
}

int FlexGridView::py(double twips) const
{
    return borderPixels(model_) + int(std::lround(twips / twipsPerPixelY()));
}

double FlexGridView::innerX(int pixelX) const { return (pixelX - borderPixels(model_)) * twipsPerPixelX(); }
double FlexGridView::innerY(int pixelY) const { return (pixelY - borderPixels(model_)) * twipsPerPixelY(); }

QRect FlexGridView::cellRect(int row, int col) const
{
    if (row < 0 || col < 0 || row >= model_.Rows() || col >= model_.Cols()) return {};
    const FlexGridModel::Area a = model_.innerArea();
    for (const Band& rb : visibleRows(model_, a.height)) {
        if (rb.index != row) continue;
        for (const Band& cb : visibleCols(model_, a.width)) {
            if (cb.index != col) continue;
            // Only the part inside the inner area counts; the rest lies under the scroll
            // bars or beyond the border. A row or column cut by a scroll bar is left blank
            // (cellsArea), and a click there reaches it and scrolls it whole into view.
            const QRect inner(px(0), py(0), int(std::lround(a.width / twipsPerPixelX())),
                              int(std::lround(a.height / twipsPerPixelY())));
            return QRect(QPoint(px(cb.from), py(rb.from)), QPoint(px(cb.to) - 1, py(rb.to) - 1)) & inner;
        }
    }
    return {};
}

bool FlexGridView::paintedRow(int row) const
{
    return std::find(paintedRows_.begin(), paintedRows_.end(), row) != paintedRows_.end();
}

void FlexGridView::ensureScrollBars()
{
    if (hBar_) return;
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    vBar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* b : {hBar_, vBar_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    QObject::connect(vBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncing_) return;
        callUser([&] { model_.setTopRow(v); });
    });
    QObject::connect(hBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncing_) return;
        callUser([&] { model_.setLeftCol(v); });
    });
}

namespace {
const QEvent::Type kPlaceScrollBars = QEvent::Type(QEvent::registerEventType());
} // namespace

void FlexGridView::scrollBarsDue()
{
    if (barsDue_) return;
    barsDue_ = true;
    // Ahead of the window's paint, which is posted at low priority.
    QCoreApplication::postEvent(this, new QEvent(kPlaceScrollBars), Qt::HighEventPriority);
}

bool FlexGridView::event(QEvent* e)
{
    if (e->type() == kPlaceScrollBars) {
        if (barsDue_) syncScrollBars();
        return true;
    }
    return QWidget::event(e);
}

void FlexGridView::syncScrollBars()
{
    barsDue_ = false;
    ensureScrollBars();
    const FlexGridModel::Area a = model_.innerArea();
    const int b = borderPixels(model_);
    const int iw = int(std::lround(a.width / twipsPerPixelX()));
    const int ih = int(std::lround(a.height / twipsPerPixelY()));
    const int sbw = int(std::lround(model_.scrollBarTwipsX() / twipsPerPixelX()));
    const int sbh = int(std::lround(model_.scrollBarTwipsY() / twipsPerPixelY()));
    syncing_ = true;
    if (a.vBar) {
        vBar_->setGeometry(b + iw, b, sbw, ih);
        vBar_->setRange(model_.FixedRows(), model_.maxTopRow());
        vBar_->setPageStep(std::max(1, int(visibleRows(model_, a.height).size()) - model_.FixedRows()));
        vBar_->setValue(model_.TopRow());
        vBar_->show();
    } else {
        vBar_->hide();
    }
    if (a.hBar) {
        hBar_->setGeometry(b, b + ih, iw, sbh);
        hBar_->setRange(model_.FixedCols(), model_.maxLeftCol());
        hBar_->setPageStep(std::max(1, int(visibleCols(model_, a.width).size()) - model_.FixedCols()));
        hBar_->setValue(model_.LeftCol());
        hBar_->show();
    } else {
        hBar_->hide();
    }
    syncing_ = false;
}

void FlexGridView::onNotice(FlexGridModel::Notice n)
{
    using N = FlexGridModel::Notice;
    // While the grid does not redraw, assistive technology hears nothing of its texts or
    // shape either: the Layout notice that turns redrawing on again tells it of all the
    // changes at once (a sheet filled from a file is one announcement, not one per cell).
    if ((n == N::Changed || n == N::Moved) && model_.Redraw()) FlexGridAccessibility::contentsChanged(this);
    else if (n == N::Layout && model_.Redraw()) FlexGridAccessibility::layoutChanged(this);
    else if (n == N::RowColChange) FlexGridAccessibility::currentCellMoved(this);
    if (n == N::Changed || n == N::Layout) {
        if (model_.Redraw()) {
            if (n == N::Layout) scrollBarsDue();
            update();
            noteShown();
        }
        return;
    }
    if (n == N::Moved) {
        if (model_.Redraw()) updateMoved();
        return;
    }
    const std::function<void()>* h = nullptr;
    switch (n) {
    case N::LeaveCell: h = &LeaveCell; break;
    case N::EnterCell: h = &EnterCell; break;
    case N::RowColChange: h = &RowColChange; break;
    case N::SelChange: h = &SelChange; break;
    case N::Scroll:
        if (model_.Redraw()) syncScrollBars();
        h = &Scroll;
        break;
    default: break;
    }
    if (h && *h) {
        auto handler = *h;  // the view may go away inside the handler
        handler();
    }
}

void FlexGridView::activateCell(int row, int col)
{
    if (row < 0 || col < 0 || row >= model_.Rows() || col >= model_.Cols()) return;
    if (model_.RowHeight(row) == 0 || model_.ColWidth(col) == 0) return;
    model_.ensureVisible(row, col);
    const QRect r = cellRect(row, col);
    if (r.isEmpty()) return;
    setFocus(Qt::OtherFocusReason);
    QPointer<FlexGridView> self(this);
    const QPointF at = r.center();
    const QPointF global = mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
    if (!self) return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(this, &release);
}

void FlexGridView::callUser(const std::function<void()>& handler) { App::dispatch(handler); }

void FlexGridView::resizeEvent(QResizeEvent*)
{
    if (extentFollows_) model_.setExtent(toTwipsX(width()), toTwipsY(height()));
    syncScrollBars();
}

namespace {

// The grid lines of the cells painted, by pen: the first pen of each cell, then the second
// (the raised and sunken lines of a cell overlap at two corners). Each cell's lines lie
// inside the cell, so only their order within a cell counts.
class LineBatches {
public:
    void add(int order, const QColor& colour, const QLine& a, const QLine& b) { batch(order, colour) << a << b; }
    void draw(QPainter& p)
    {
        for (int order : {0, 1})
            for (Batch& b : batches_)
                if (b.order == order && !b.lines.isEmpty()) {
                    drawGridLines(p, b.colour, b.lines);
                    b.lines.clear();
                }
    }

private:
    struct Batch {
        int order;
        QColor colour;
        QList<QLine> lines;
    };
    QList<QLine>& batch(int order, const QColor& colour)
    {
        for (Batch& b : batches_)
            if (b.order == order && b.colour == colour) return b.lines;
        batches_.push_back({order, colour, {}});
        return batches_.back().lines;
    }
    std::vector<Batch> batches_;
};

// The lines on the edges of a cell by the grid's line style: 1 flat on the right and bottom
// edges in the grid colour, 2 raised, 3 sunken.
void addCellLines(LineBatches& batches, const CellLook& look, const QRect& cr)
{
    const int lines = look.lines;
    if (lines == 1) {
        batches.add(0, QColor::fromRgba(look.lineColour), QLine(cr.topRight(), cr.bottomRight()),
                    QLine(cr.bottomLeft(), cr.bottomRight()));
    } else if (lines == 2 || lines == 3) {
        const QColor light(255, 255, 255), dark(128, 128, 128);
        batches.add(0, lines == 2 ? light : dark, QLine(cr.topLeft(), cr.topRight()),
                    QLine(cr.topLeft(), cr.bottomLeft()));
        batches.add(1, lines == 2 ? dark : light, QLine(cr.topRight(), cr.bottomRight()),
                    QLine(cr.bottomLeft(), cr.bottomRight()));
    }
}

// The narrowest a cell's text is drawn to fit its cell, in percent of its face's width.
constexpr int kMinTextWidth = 80;

// The fonts of a paint's cells: the grid's font, bold or not, at a cell's own size. Each is
// made once a paint, so that the cells of one font draw with one font object.
class CellFonts {
public:
    explicit CellFonts(const QFont& base) : base_(base) {}
    const QFont& of(bool bold, double size)
    {
        for (const Made& m : made_)
            if (m.bold == bold && m.size == size) return m.font;
        QFont f = base_;
        f.setBold(bold);
        if (size > 0) f.setPointSizeF(size);
        made_.push_back({bold, size, f});
        return made_.back().font;
    }

private:
    struct Made {
        bool bold;
        double size;
        QFont font;
    };
    QFont base_;
    std::deque<Made> made_;  // a font handed out stays where it is
};

// A cell's text in its font, clipped to the cell; the clip is given back as `inner`.
void drawCellText(QPainter& p, const CellLook& look, const QRect& cr, const QRect& inner, const QFont& f)
{
    const QString& text = look.text;
    if (text.isEmpty()) return;
    const QRect box = cr.adjusted(2, 1, -3, -1);
    p.setFont(f);
    p.setPen(QColor::fromRgba(look.fore));
    p.setClipRect(cr.intersected(inner));
    const int flags = look.flags;
    // A value a little wider than its cell (a datum of seven characters in a column laid
    // out for the narrower digits of the original faces) is drawn narrower to fit whole,
    // not cut at its first digit; a text far too wide is clipped as drawn.
    const int wide = cellTextAdvance(f, text);
    if (wide > box.width() && box.width() > 0 && wide * kMinTextWidth <= box.width() * 100) {
        // The transform is set back by hand: a restored painter state would restore the
        // clip too, which a recording of this painting plays back in the wrong place.
        const QTransform was = p.transform();
        p.translate(box.left(), 0);
        p.scale(double(box.width()) / wide, 1);
        p.drawText(QRect(0, box.top(), wide, box.height()), flags, text);
        p.setTransform(was);
    } else {
        paintCellText(p, box, flags, text, f);
    }
    p.setClipRect(inner);
}

// A whole cell: its background, its text and the lines on its edges (added to `batches`).
void drawCell(QPainter& p, const CellLook& look, const QRect& cr, const QRect& inner, const QFont& f,
              LineBatches& batches)
{
    p.fillRect(cr, QColor::fromRgba(look.back));
    drawCellText(p, look, cr, inner, f);
    addCellLines(batches, look, cr);
}

// The focus rectangle of the current cell: 1 dotted, 2 heavy.
void drawFocusRect(QPainter& p, int style, const QRect& cr)
{
    QPen pen(Qt::black);
    if (style == 1) {
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(cr.adjusted(0, 0, -1, -1));
    } else {
        pen.setWidth(2);
        p.setPen(pen);
        p.drawRect(cr.adjusted(1, 1, -1, -1));
    }
}

// The sunken border around the whole grid.
void drawSunkenBorder(QPainter& p, const QRect& r)
{
    const QRect in = r.adjusted(1, 1, -1, -1);
    if (!paintsPixels(p)) {
        // A recording (a screen printed) keeps the lines one by one.
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(QColor(64, 64, 64));
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
        p.setPen(toQColor(vbButtonFace));
        p.drawLine(in.bottomLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomRight());
        return;
    }
    drawGridLines(p, QColor(128, 128, 128), {QLine(r.topLeft(), r.topRight()), QLine(r.topLeft(), r.bottomLeft())});
    drawGridLines(p, QColor(255, 255, 255),
                  {QLine(r.bottomLeft(), r.bottomRight()), QLine(r.topRight(), r.bottomRight())});
    drawGridLines(p, QColor(64, 64, 64), {QLine(in.topLeft(), in.topRight()), QLine(in.topLeft(), in.bottomLeft())});
    drawGridLines(p, toQColor(vbButtonFace),
                  {QLine(in.bottomLeft(), in.bottomRight()), QLine(in.topRight(), in.bottomRight())});
}

} // namespace

void FlexGridView::paintEvent(QPaintEvent* e)
{
    if (!model_.Redraw()) return;
    if (barsDue_) syncScrollBars();  // painted before the events ran (grab, render)
    QPainter p(this);
    const FlexGridModel::Area a = model_.innerArea();
    const int b = borderPixels(model_);
    const QRect inner(b, b, int(std::lround(a.width / twipsPerPixelX())), int(std::lround(a.height / twipsPerPixelY())));
    // The cells end where the last whole row and column end.
    const FlexGridModel::Area cells = model_.cellsArea();
    const QRect cellsRect(b, b, int(std::lround(cells.width / twipsPerPixelX())),
                          int(std::lround(cells.height / twipsPerPixelY())));

    p.fillRect(rect(), toQColor(model_.BackColorBkg()));
    paintCells(p, cellsRect, e->region());
    paintPreedit(p, cellsRect);
    // The corner between the two scroll bars.
    if (a.hBar && a.vBar) {
        const int sbw = int(std::lround(model_.scrollBarTwipsX() / twipsPerPixelX()));
        const int sbh = int(std::lround(model_.scrollBarTwipsY() / twipsPerPixelY()));
        p.fillRect(QRect(inner.x() + inner.width(), inner.y() + inner.height(), sbw, sbh), toQColor(vbButtonFace));
    }
    if (b > 0) drawSunkenBorder(p, rect());
}

void FlexGridView::paintCells(QPainter& p, const QRect& inner, const QRegion& due)
{
    const FlexGridModel& m = model_;
    const FlexGridModel::Area a = m.cellsArea();
    paintedCells_ = 0;
    paintedRows_.clear();
    const bool showSel = m.HighLight() == 1 || (m.HighLight() == 2 && hasFocus());
    const bool singleCell = m.selTop() == m.selBottom() && m.selLeft() == m.selRight();
    const bool whole = due.rectCount() == 1 && due.boundingRect().contains(inner);
    CellFonts fonts(font());
    LineBatches batches;
    const bool kept = keepsCellPictures(p);
    // The clip is set and replaced, never saved and restored: a screen printed as displayed
    // records this painting and plays it onto the page, and a restored clip plays back in
    // the wrong place there (the cells after the first text would vanish).
    p.setClipRect(inner);
    const std::vector<Band> cols = visibleCols(m, a.width);
    for (const Band& rb : visibleRows(m, a.height)) {
        paintedRows_.push_back(rb.index);
        for (const Band& cb : cols) {
            const int r = rb.index, c = cb.index;
            const QRect cr(QPoint(px(cb.from), py(rb.from)), QPoint(px(cb.to) - 1, py(rb.to) - 1));
            if (cr.width() <= 0 || cr.height() <= 0) continue;
            // A cell draws within its rectangle, the heavy focus rectangle up to two pixels
            // beyond it: a cell that far from the area being painted changes none of its pixels.
            if (!whole && !due.intersects(cr.adjusted(-2, -2, 2, 2))) continue;
            ++paintedCells_;
            const bool fixed = r < m.FixedRows() || c < m.FixedCols();
            const bool current = r == m.Row() && c == m.Col();
            const bool selected = !fixed && showSel && !singleCell && !current && m.isSelected(r, c);
            OleColor back = fixed ? m.BackColorFixed() : cellBack_;
            OleColor fore = fixed ? m.ForeColorFixed() : cellFore_;
            if (m.cellBackColorAt(r, c)) back = m.cellBackColorAt(r, c);
            if (m.cellForeColorAt(r, c)) fore = m.cellForeColorAt(r, c);
            if (selected) {
                back = m.BackColorSel();
                fore = m.ForeColorSel();
            }
            CellLook look;
            look.size = cr.size();
            look.back = toQColor(back).rgba();
            look.text = m.TextMatrix(r, c);
            const double size = look.text.isEmpty() ? 0 : m.cellFontSizeAt(r, c);
            const QFont& f = look.text.isEmpty() ? fonts.of(false, 0) : fonts.of(m.cellFontBoldAt(r, c), size > 0 ? size : 0);
            if (!look.text.isEmpty()) {
                look.fore = toQColor(fore).rgba();
                look.flags = alignFlags(m.effectiveAlignment(r, c)) | Qt::TextSingleLine;
            }
            look.lines = fixed ? m.GridLinesFixed() : m.GridLines();
            if (look.lines == 1) look.lineColour = toQColor(fixed ? m.GridColorFixed() : m.GridColor()).rgba();
            const auto drawn = [&](QPainter& picture, const QRect& all) {
                LineBatches own;
                drawCell(picture, look, all, all, f, own);
                own.draw(picture);
            };
            if (!kept || !paintKeptCell(p, cr, inner, look, f, drawn)) drawCell(p, look, cr, inner, f, batches);
            if (current && hasFocus() && m.FocusRect() != 0 && !fixed) {
                batches.draw(p);  // the heavy rectangle reaches into the next cells
                drawFocusRect(p, m.FocusRect(), cr);
            }
        }
    }
    batches.draw(p);
    p.setClipping(false);
}

// Text being composed by the input method, over the current cell.
void FlexGridView::paintPreedit(QPainter& p, const QRect& inner)
{
    if (preedit_.isEmpty()) return;
    const QRect cr = cellRect(model_.Row(), model_.Col());
    if (!cr.isValid()) return;
    p.setClipRect(inner);
    p.fillRect(cr, Qt::white);
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(cr.adjusted(2, 1, -3, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, preedit_);
    p.setClipping(false);
}

int FlexGridView::mouseButtonsOf(Qt::MouseButtons bs) const
{
    int button = 0;
    if (bs & Qt::LeftButton) button |= vbLeftButton;
    if (bs & Qt::RightButton) button |= vbRightButton;
    if (bs & Qt::MiddleButton) button |= vbMiddleButton;
    return button;
}

int FlexGridView::resizeColAt(const QPoint& pt) const
{
    if (!(model_.AllowUserResizing() & flexResizeColumns)) return -1;
    const FlexGridModel::Area a = model_.innerArea();
    if (innerY(pt.y()) < 0 || innerY(pt.y()) >= std::min<double>(model_.fixedRowsHeight(), a.height))
        return -1;
    for (const Band& cb : visibleCols(model_, a.width))
        if (std::abs(pt.x() - px(cb.to)) <= kResizeGrip) return cb.index;
    return -1;
}

int FlexGridView::resizeRowAt(const QPoint& pt) const
{
    if (!(model_.AllowUserResizing() & flexResizeRows)) return -1;
    const FlexGridModel::Area a = model_.innerArea();
    if (innerX(pt.x()) < 0 || innerX(pt.x()) >= std::min<double>(model_.fixedColsWidth(), a.width))
        return -1;
    for (const Band& rb : visibleRows(model_, a.height))
        if (std::abs(pt.y() - py(rb.to)) <= kResizeGrip) return rb.index;
    return -1;
}

void FlexGridView::mousePressEvent(QMouseEvent* e)
{
    QPointer<FlexGridView> self(this);
    const QPoint pt = e->position().toPoint();
    const int shift = (e->modifiers() & Qt::ShiftModifier ? vbShiftMask : 0) |
                      (e->modifiers() & Qt::ControlModifier ? vbCtrlMask : 0) |
                      (e->modifiers() & Qt::AltModifier ? vbAltMask : 0);
    doubleClicked_ = false;
    if (e->button() == Qt::LeftButton) {
        const int rc = resizeColAt(pt), rr = rc < 0 ? resizeRowAt(pt) : -1;
        if (rc >= 0 || rr >= 0) {
            resizingCol_ = rc;
            resizingRow_ = rr;
            resizeOrigin_ = rc >= 0 ? pt.x() : pt.y();
            resizeStartSize_ = rc >= 0 ? model_.ColWidth(rc) : model_.RowHeight(rr);
            return;
        }
    }
    const int r = model_.rowAt(innerY(pt.y()));
    const int c = model_.colAt(innerX(pt.x()));
    model_.setMouseCell(r, c);
    if (MouseDown) {
        auto h = MouseDown;
        const int button = mouseButtonsOf(e->button());
        const double x = toTwipsX(pt.x()), y = toTwipsY(pt.y());
        callUser([&] { h(button, shift, x, y); });
        if (!self) return;
    }
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    pressAt_ = pt;
    if (r >= 0 && c >= 0) callUser([&] { model_.userClick(r, c, shift & vbShiftMask); });
}

void FlexGridView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (resizingCol_ >= 0 || resizingRow_ >= 0) {
        const int delta = (resizingCol_ >= 0 ? pt.x() : pt.y()) - resizeOrigin_;
        const double tpp = resizingCol_ >= 0 ? twipsPerPixelX() : twipsPerPixelY();
        const int size = std::max(0, resizeStartSize_ + int(std::lround(delta * tpp)));
        callUser([&] {
            if (resizingCol_ >= 0) model_.setColWidth(resizingCol_, size);
            else model_.setRowHeight(resizingRow_, size);
        });
        return;
    }
    if (!(e->buttons() & Qt::LeftButton)) {
        setCursor(resizeColAt(pt) >= 0 ? Qt::SplitHCursor
                                       : (resizeRowAt(pt) >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor));
        return;
    }
    if (!pressed_) return;
    // A click on a cell cut by the edge scrolls it into view, so the point under a
    // pointer that has hardly moved now lies on another cell: that is no drag.
    if ((pt - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
    const int r = model_.rowAt(innerY(pt.y())), c = model_.colAt(innerX(pt.x()));
    if (r >= 0 && c >= 0) callUser([&] { model_.userDragTo(r, c); });
}

void FlexGridView::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<FlexGridView> self(this);
    const QPoint pt = e->position().toPoint();
    if (resizingCol_ >= 0 || resizingRow_ >= 0) {
        resizingCol_ = resizingRow_ = -1;
        return;
    }
    if (MouseUp) {
        auto h = MouseUp;
        const int shift = (e->modifiers() & Qt::ShiftModifier ? vbShiftMask : 0) |
                          (e->modifiers() & Qt::ControlModifier ? vbCtrlMask : 0) |
                          (e->modifiers() & Qt::AltModifier ? vbAltMask : 0);
        const int button = mouseButtonsOf(e->button());
        const double x = toTwipsX(pt.x()), y = toTwipsY(pt.y());
        callUser([&] { h(button, shift, x, y); });
        if (!self) return;
    }
    if (e->button() != Qt::LeftButton) return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (doubleClicked_) {
        doubleClicked_ = false;
        return;
    }
    if (wasPressed && Click) {
        auto h = Click;
        callUser(h);
    }
}

void FlexGridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // The second press of a double click is where the pointer is: a key that moved the
    // current cell after the first press (Return after a value typed) leaves it elsewhere,
    // and the press takes the cell under the pointer again, as the first one did.
    const QPoint pt = e->position().toPoint();
    const int r = model_.rowAt(innerY(pt.y())), c = model_.colAt(innerX(pt.x()));
    if (r >= model_.FixedRows() && c >= model_.FixedCols() && (r != model_.Row() || c != model_.Col())) {
        QPointer<FlexGridView> self(this);
        model_.setMouseCell(r, c);
        callUser([&] { model_.userClick(r, c, false); });
        if (!self) return;
    }
    doubleClicked_ = true;
    pressed_ = false;
    if (DblClick) {
        auto h = DblClick;
        callUser(h);
    }
}

void FlexGridView::wheelEvent(QWheelEvent* e)
{
    const int steps = e->angleDelta().y() / 40;  // three rows per notch
    if (steps == 0) return;
    callUser([&] { model_.setTopRow(model_.TopRow() - steps); });
    e->accept();
}

bool FlexGridView::deliverChar(int code)
{
    if (code == 0 || !KeyPress) return true;
    QPointer<FlexGridView> self(this);
    auto h = KeyPress;
    int k = code;
    callUser([&] { h(k); });
    return !self.isNull();
}

void FlexGridView::deliverText(const QString& text)
{
    QPointer<FlexGridView> self(this);
    for (int i = 0; i < text.size();) {
        // When a handler moved the focus (an editor opened over the cell), the rest of
        // the typed text goes to the widget that has the focus now.
        if (i > 0) {
            QWidget* f = QApplication::focusWidget();
            if (f && f != this) {
                QInputMethodEvent ime;
                ime.setCommitString(text.mid(i));
                QApplication::sendEvent(f, &ime);
                return;
            }
        }
        // One character at a time: a surrogate pair is one character.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t ch = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        i += pair ? 2 : 1;
        const int code = ch < 0x20 ? int(ch) : keyCodeOfCharacter(ch);
        if (!deliverChar(code) || !self) return;
    }
}

void FlexGridView::keyPressEvent(QKeyEvent* e)
{
    QPointer<FlexGridView> self(this);
    const int code = keyCodeOf(e);
    const int shift = shiftOf(e);
    e->accept();
    if (code != 0) {
        int k = code;
        if (KeyDown) {
            auto h = KeyDown;
            callUser([&] { h(k, shift); });
            if (!self) return;
        }
        if (k != 0 && hasFocus()) callUser([&] { model_.userKey(k, shift); });
        if (!self) return;
    }
    // The typed character: Return, Backspace, Escape and Tab give their codes, other keys
    // their text (Ctrl+letter its control code).
    // A typed text is delivered character by character, a character the code page does
    // not hold included (keyAsciiOf gives it no code).
    const int ascii = keyAsciiOf(e);
    const QString text = e->text();
    const bool typed = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !text.isEmpty() &&
                       text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f;
    if (typed && (text.size() > 1 || ascii == 0))
        deliverText(text);
    else if (ascii != 0)
        deliverChar(ascii);
}

void FlexGridView::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    if (e->isAutoRepeat()) return;
    const int code = keyCodeOf(e);
    if (code == 0 || !KeyUp) return;
    auto h = KeyUp;
    int k = code;
    const int shift = shiftOf(e);
    callUser([&] { h(k, shift); });
}

void FlexGridView::inputMethodEvent(QInputMethodEvent* e)
{
    e->accept();
    preedit_ = e->preeditString();
    update();
    if (!e->commitString().isEmpty()) deliverText(e->commitString());
}

QVariant FlexGridView::inputMethodQuery(Qt::InputMethodQuery q) const
{
    switch (q) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return cellRect(model_.Row(), model_.Col());
    default:
        return QWidget::inputMethodQuery(q);
    }
}

void FlexGridView::updateFocusShown()
{
    // The focus shows in the current cell's focus rectangle, and in the selected cells
    // where the selection shows only while the grid has the focus.
    const FlexGridModel& m = model_;
    const bool singleCell = m.selTop() == m.selBottom() && m.selLeft() == m.selRight();
    if (m.HighLight() == 2 && !singleCell) return update();
    if (m.FocusRect() == 0) return;
    const QRect cr = cellRect(m.Row(), m.Col());
    if (cr.isValid()) update(cr.adjusted(-2, -2, 2, 2));
}

void FlexGridView::noteShown()
{
    const FlexGridModel& m = model_;
    shown_ = {m.Row(), m.Col(), m.selTop(), m.selBottom(), m.selLeft(), m.selRight()};
}

QRect FlexGridView::blockRect(int top, int bottom, int left, int right) const
{
    const FlexGridModel::Area a = model_.innerArea();
    int y0 = INT_MAX, y1 = INT_MIN, x0 = INT_MAX, x1 = INT_MIN;
    for (const Band& rb : visibleRows(model_, a.height))
        if (rb.index >= top && rb.index <= bottom) {
            y0 = std::min(y0, py(rb.from));
            y1 = std::max(y1, py(rb.to) - 1);
        }
    for (const Band& cb : visibleCols(model_, a.width))
        if (cb.index >= left && cb.index <= right) {
            x0 = std::min(x0, px(cb.from));
            x1 = std::max(x1, px(cb.to) - 1);
        }
    if (y0 > y1 || x0 > x1) return {};
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

void FlexGridView::updateMoved()
{
    const Shown was = shown_;
    noteShown();
    const Shown now = shown_;
    const FlexGridModel& m = model_;
    // The text being composed shows over the current cell.
    if (!preedit_.isEmpty()) return update();
    QRegion due;
    // The heavy focus rectangle reaches two pixels beyond its cell.
    const auto add = [&](int top, int bottom, int left, int right) {
        const QRect r = blockRect(top, bottom, left, right);
        if (!r.isEmpty()) due += r.adjusted(-2, -2, 2, 2);
    };
    if (hasFocus() && m.FocusRect() != 0 && (was.row != now.row || was.col != now.col)) {
        add(was.row, was.row, was.col, was.col);
        add(now.row, now.row, now.col, now.col);
    }
    // A selection of more than one cell shows its cells but the current one.
    const bool selectionShows = m.HighLight() == 1 || (m.HighLight() == 2 && hasFocus());
    const auto range = [](const Shown& s) { return s.top != s.bottom || s.left != s.right; };
    if (selectionShows && (range(was) || range(now))) {
        add(was.top, was.bottom, was.left, was.right);
        add(now.top, now.bottom, now.left, now.right);
    }
    if (!due.isEmpty()) update(due);
}

void FlexGridView::focusInEvent(QFocusEvent*)
{
    // Not QWidget's own, which repaints the whole grid (and what lies under it).
    updateFocusShown();
    FlexGridAccessibility::focusGained(this);
    if (GotFocus) {
        auto h = GotFocus;
        callUser(h);
    }
}

void FlexGridView::focusOutEvent(QFocusEvent*)
{
    // QWidget's own repaints the whole grid; of the rest it does, the input panel is hidden.
    updateFocusShown();
    if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled)) QGuiApplication::inputMethod()->hide();
    if (LostFocus) {
        auto h = LostFocus;
        callUser(h);
    }
}

} // namespace pf
