#pragma once
// The flexible grid on the screen: FlexGridView paints a FlexGridModel (fixed cells
// grey, grid lines, alignment, colours, scroll bars, the focus rectangle; rows of
// height 0 and columns of width 0 are not drawn) and turns the user's mouse and keys
// into the model's actions and the grid's events. The grid control of a screen,
// MSFlexGrid, is declared in msflexgrid.h (without the widget headers).
//
// Events come in the classic order: KeyDown, KeyPress (a handler may change the code or
// swallow it with 0; a double-byte character arrives as its negative CP932 code), KeyUp;
// a click fires LeaveCell, EnterCell, RowColChange and SelChange when the current cell
// moves, then Click on the release. Scrolling by the user or by code fires Scroll.
// Events started by the user run through App::dispatch; events caused by code (setting
// Row, TopRow ...) run at once inside that code. Assistive technology sees the grid as a
// table of its cells (flexgridaccessible.h).
#include <QRegion>
#include <QWidget>
#include <functional>

#include "platform/flexgrid.h"
#include "platform/msflexgrid.h"

class QPainter;
class QScrollBar;

namespace pf {

class FlexGridView : public QWidget {
public:
    explicit FlexGridView(FlexGridModel& model, QWidget* parent = nullptr);
    ~FlexGridView() override;

    FlexGridModel& model() const { return model_; }
    // The colours of the ordinary cells (BackColor / ForeColor of the control).
    void setCellColors(OleColor back, OleColor fore);
    // When true (the default for a view on its own), the model's outer size follows
    // the widget's size; a control sets the model's size in twips itself.
    void setExtentFollowsWidget(bool on);

    // The rectangle of a cell in widget pixels as it is drawn now; empty when hidden.
    QRect cellRect(int row, int col) const;
    // Makes a cell the current cell exactly as a left click on it does (the grid first
    // scrolls so that it shows); a hidden cell (row or column of size 0) is not reached.
    void activateCell(int row, int col);
    // Number of cells painted by the last paint (for tests).
    int paintedCells() const { return paintedCells_; }
    // Forgets a press, a double click, a column or row being resized and the input
    // method's text, and shows the model's place: the view of a screen loaded again
    // starts as a new one.
    void forgetInteraction();
    bool paintedRow(int row) const;

    std::function<void()> Click, DblClick, EnterCell, LeaveCell, RowColChange, SelChange, Scroll;
    std::function<void(int&, int)> KeyDown, KeyUp;
    std::function<void(int&)> KeyPress;
    // Mouse events: button, shift, x, y (twips from the grid's outer top-left corner).
    std::function<void(int, int, double, double)> MouseDown, MouseUp;
    std::function<void()> GotFocus, LostFocus;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void onNotice(FlexGridModel::Notice n);
    void syncScrollBars();
    // The bars placed once after the changes of a handler (a table sized row by row
    // changes its layout hundreds of times), before the next paint.
    void scrollBarsDue();
    void ensureScrollBars();
    // Delivers the KeyPress of one character; returns false when the view went away.
    bool deliverChar(int code);
    void deliverText(const QString& text);
    // Pixel position of an inner-area twips coordinate.
    int px(double twips) const;
    int py(double twips) const;
    double innerX(int pixelX) const;
    double innerY(int pixelY) const;
    int mouseButtonsOf(Qt::MouseButtons b) const;
    // Column (row) whose right (bottom) border lies at the point, for resizing; -1 none.
    int resizeColAt(const QPoint& p) const;
    int resizeRowAt(const QPoint& p) const;
    void callUser(const std::function<void()>& handler);
    // The cells of the rows and columns in view, with their texts, grid lines and the focus
    // rectangle, inside `inner` (the grid less its border and scroll bars); the cells that
    // reach no pixel of `due` (the area being painted) are passed over.
    void paintCells(QPainter& p, const QRect& inner, const QRegion& due);
    // Repaints what the focus coming or going changes: the current cell, or the whole grid
    // where the selection shows only with the focus.
    void updateFocusShown();
    // Repaints what a move of the current cell or of the selection changes: the cells the
    // focus rectangle leaves and reaches, the cells of the selection before and after where
    // it shows; nothing where neither shows.
    void updateMoved();
    // The rectangle in pixels of the cells in view from row `top` to `bottom` and column
    // `left` to `right`; empty where none of them is in view.
    QRect blockRect(int top, int bottom, int left, int right) const;
    // What the view shows of the current cell and the selection, as last repainted for.
    void noteShown();
    void paintPreedit(QPainter& p, const QRect& inner);

    FlexGridModel& model_;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
    bool syncing_ = false;
    bool barsDue_ = false;
    bool extentFollows_ = true;
    OleColor cellBack_ = vbWindowBackground;
    OleColor cellFore_ = vbWindowText;
    bool pressed_ = false;       // a left press began in the cells
    QPoint pressAt_;             // where it began
    bool doubleClicked_ = false; // the press that follows is the second of a double click
    int resizingCol_ = -1, resizingRow_ = -1;
    int resizeOrigin_ = 0, resizeStartSize_ = 0;
    int paintedCells_ = 0;
    std::vector<int> paintedRows_;
    QString preedit_;  // the input method's text being composed, shown in the current cell
    struct Shown {
        int row = 0, col = 0, top = 0, bottom = 0, left = 0, right = 0;
    } shown_;
};

} // namespace pf
