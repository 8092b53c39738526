/*
 * Asks the user a question in a modal box and returns the answer, or, while the script is active,
 * records the question and answers it without showing a box. MsgBox and InputBox test the same
 * flag and share one queue of replies, one list of records and one hook. In script mode a box is
 * recorded first, then the hook runs, then a reply is taken. In live mode Build fills a message
 * box, PlaceBeside may choose its starting point, and BoxPlacement corrects size and position once
 * it is on the screen.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/modaldialog.h"
#include "platform/twips.h"
#include "platform/x11window.h"

namespace pf {

namespace {
// A queued reply; isText tells whether text or result holds it.
struct Answer {
    bool isText = false;
    int result = 0;
    QString text;
};
bool g_active = false;
std::deque<Answer> g_answers;
std::vector<DialogRecord> g_records;
std::function<void(const DialogRecord&)> g_hook;

// The low three bits of the style choose a row, the default-button bits a place in it, cut to the
// row's end. vbYesNo with vbDefaultButton2 gives place 1, vbNo; vbOKCancel with vbDefaultButton3
// asks for place 2 of two entries and gets vbCancel.
int defaultButton(int style)
{
    const int buttons = style & 7;
    const int which = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    static const std::vector<std::vector<int>> table = {
        {vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}, {vbCancel, vbTryAgain, vbContinue}};
    const auto& row = table[size_t(std::min(buttons, 6))];
    return row[size_t(std::min<int>(which, int(row.size()) - 1))];
}
} // namespace

namespace {

// The box's buttons with the answers they give.
struct Buttons {
    // The two lists run in step: results[i] is the answer for pushed[i].
    std::vector<int> results;
    std::vector<QPushButton*> pushed;
};

Buttons Build(QMessageBox& box, const QString& prompt, int style, const QString& title)
{
    box.setWindowTitle(title);
    box.setText(prompt);
    // Compared whole under the mask, since vbExclamation (48) is vbCritical (16) plus vbQuestion
    // (32) and single bit tests would mix them up.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { int result; const char* text; QMessageBox::ButtonRole role; };
    std::vector<B> bs;
    switch (style & 7) {
    case vbOKCancel: bs = {{vbOK, "OK", QMessageBox::AcceptRole}, {vbCancel, "キャンセル", QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore: bs = {{vbAbort, "中止(&A)", QMessageBox::RejectRole}, {vbRetry, "再試行(&R)", QMessageBox::AcceptRole}, {vbIgnore, "無視(&I)", QMessageBox::AcceptRole}}; break;
    case vbYesNoCancel: bs = {{vbYes, "はい(&Y)", QMessageBox::YesRole}, {vbNo, "いいえ(&N)", QMessageBox::NoRole}, {vbCancel, "キャンセル", QMessageBox::RejectRole}}; break;
    case vbYesNo: bs = {{vbYes, "はい(&Y)", QMessageBox::YesRole}, {vbNo, "いいえ(&N)", QMessageBox::NoRole}}; break;
    case vbRetryCancel: bs = {{vbRetry, "再試行(&R)", QMessageBox::AcceptRole}, {vbCancel, "キャンセル", QMessageBox::RejectRole}}; break;
    case vbCancelTryContinue: bs = {{vbCancel, "キャンセル", QMessageBox::RejectRole}, {vbTryAgain, "再試行(&T)", QMessageBox::AcceptRole}, {vbContinue, "続行(&C)", QMessageBox::AcceptRole}}; break;
    default: bs = {{vbOK, "OK", QMessageBox::AcceptRole}}; break;
    }
    Buttons out;
    // The same function gives the script its fallback, so an unscripted box answers with the
    // button marked here.
    const int def = defaultButton(style);
    for (const auto& b : bs) {
        QPushButton* p = box.addButton(QString::fromUtf8(b.text), b.role);
        out.results.push_back(b.result);
        out.pushed.push_back(p);
        if (b.result == def) box.setDefaultButton(p);
    }
    // The window's close button answers Cancel where there is one, else the only button.
    for (size_t i = 0; i < bs.size(); ++i)
        if (bs[i].result == vbCancel || bs.size() == 1) box.setEscapeButton(out.pushed[i]);
    return out;
}

// Where the box's window (its frame as the active window's) opens beside `beside`: right of
// it, else left, else below, else above, each level with the rectangle where the display
// leaves room, moved along it onto the display; empty when no side has room.
QRect PlaceBeside(QMessageBox& box, const QRect& beside)
{
    box.adjustSize();
    QSize size = box.size();
    // The box has no frame before it is shown, so the active window's frame stands in as an
    // estimate.
    if (const QWidget* w = frontWindow(); w && w->isVisible())
        size += w->frameGeometry().size() - w->geometry().size();
    const QRect display(0, 0, toPixelsX(screenWidth()), toPixelsY(screenHeight()));
    const int gap = 4;
    // Pulls a span back to end by `to`, but not to start before `from`: a box 300 high, level with
    // 900 on a display 1080 high, starts at min(900, 780) = 780. A span longer than the room
    // starts at `from` and fails the contains() test below.
    auto along = [](int at, int length, int from, int to) { return std::max(from, std::min(at, to - length)); };
    // QRect::right() is the last pixel inside, hence the + 1: a rectangle at 100, 200 wide, ends
    // at 299 and the box starts at 304, leaving four pixels free.
    const QPoint tries[] = {
        {beside.right() + 1 + gap, along(beside.top(), size.height(), display.top(), display.bottom() + 1)},
        {beside.left() - gap - size.width(), along(beside.top(), size.height(), display.top(), display.bottom() + 1)},
        {along(beside.left(), size.width(), display.left(), display.right() + 1), beside.bottom() + 1 + gap},
        {along(beside.left(), size.width(), display.left(), display.right() + 1), beside.top() - gap - size.height()},
    };
    for (const QPoint& at : tries) {
        const QRect r(at, size);
        if (display.contains(r) && !r.intersects(beside)) return r;
    }
    return {};
}

// A shown box kept within the display's area for windows (the one placement rule, twips.h)
// once it has its size (a box takes it as it shows), and again once the window manager has
// framed it: one wider than the area is made as narrow as the area, its text wrapped anew.
class BoxPlacement : public QObject {
public:
    // Having the box as parent ends this object and its timer with the box, so box_ stays valid in
    // the callbacks.
    explicit BoxPlacement(QMessageBox& box) : QObject(&box), box_(box)
    {
        box.installEventFilter(this);
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] {
            const QWindow* w = box_.windowHandle();
            // Gives up on the fortieth tick, about two seconds after the show; a window that gets
            // no frame would otherwise be polled while it stays open.
            if (!box_.isVisible() || --polls_ <= 0 || !w) poll_.stop();
            else if (!w->frameMargins().isNull()) {
                poll_.stop();
                place();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &box_ && event->type() == QEvent::Show) {
            // Put off to the next turn of the event loop, when the show has given the box its
            // size.
            QTimer::singleShot(0, this, [this] { place(); });
            polls_ = 40;
            poll_.start();
        }
        return false;
    }

private:
    void place()
    {
        const QRect area = availableArea();
        if (area.isEmpty() || !box_.isVisible()) return;
        const int extraW = box_.frameGeometry().width() - box_.width();
        if (box_.frameGeometry().width() > area.width()) {
            // With an area 800 wide and a frame 10 wider than its content, the content gets 790.
            // The height is then asked of the layout for that width, as text wrapped anew grows
            // taller.
            const int width = std::max(1, area.width() - extraW);
            const QLayout* l = box_.layout();
            const int height = l && l->hasHeightForWidth() ? l->totalHeightForWidth(width) : box_.height();
            box_.setFixedSize(width, height);
        }
        keepWithinAvailableArea(&box_);
    }

    QMessageBox& box_;
    QTimer poll_;
    int polls_ = 0;
};

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title) { return MsgBox(prompt, style, title, QRect()); }

int MsgBox(const QString& prompt, int style, const QString& title, const QRect& beside)
{
    const QString t = title.isEmpty() ? App::title() : title;
    if (g_active) {
        DialogRecord rec{DialogRecord::Message, prompt, t, style, {}, {}, frontWindow()};
        if (!beside.isEmpty()) {
            // Built to be measured, not shown, so the record tells where the live box would open.
            ModalDialog<QMessageBox> box(frontWindow());
            Build(*box, prompt, style, t);
            rec.beside = beside;
            rec.placed = PlaceBeside(*box, beside);
        }
        g_records.push_back(rec);
        // Runs before the reply is taken, so a hook can still queue the answer to this very box.
        // It gets the local record, which stays put if nested boxes make g_records grow.
        if (g_hook) g_hook(rec);
        // A text reply at the front stays queued, and this box falls back to its default button.
        if (!g_answers.empty() && !g_answers.front().isText) {
            int r = g_answers.front().result;
            g_answers.pop_front();
            return r;
        }
        return defaultButton(style);
    }
    ModalDialog<QMessageBox> owner(frontWindow());
    QMessageBox& box = *owner;
    const Buttons buttons = Build(box, prompt, style, t);
    if (!beside.isEmpty())
        if (const QRect at = PlaceBeside(box, beside); !at.isEmpty()) box.move(at.topLeft());
    new BoxPlacement(box);
    requestX11FrameExtents(&box);
    // Stands for a box that ended without one of its buttons. It is vbCancel for sets without a
    // Cancel button too, so callers must allow for that value.
    const int unanswered = (style & 7) == vbOKOnly ? vbOK : vbCancel;
    // A box its window took while it waited answers as one closed unanswered.
    if (!owner.exec()) return unanswered;
    for (size_t i = 0; i < buttons.pushed.size(); ++i)
        if (box.clickedButton() == buttons.pushed[i]) return buttons.results[i];
    return unanswered;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString t = title.isEmpty() ? App::title() : title;
    if (g_active) {
        DialogRecord rec{DialogRecord::Input, prompt, t, 0, {}, {}, frontWindow()};
        g_records.push_back(rec);
        if (g_hook) g_hook(rec);
        // As in MsgBox, a reply of the other kind is left in the queue, here in favour of the
        // default text.
        if (!g_answers.empty() && g_answers.front().isText) {
            QString r = g_answers.front().text;
            g_answers.pop_front();
            return r;
        }
        return defaultText;
    }
    ModalDialog<QInputDialog> owner(frontWindow());
    QInputDialog& box = *owner;
    box.setWindowTitle(t);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextEchoMode(QLineEdit::Normal);
    box.setTextValue(defaultText);
    // Cancelling and accepting an empty field both give a text that isEmpty(), so callers can't
    // tell them apart by that test.
    return owner.exec() == QDialog::Accepted ? box.textValue() : QString();
}

namespace DialogScript {
// Switching the script leaves replies, records and hook as they are; clear() drops those and
// leaves the switch alone.
void activate(bool on) { g_active = on; }
bool active() { return g_active; }
void answer(int result) { g_answers.push_back(Answer{false, result, {}}); }
void answerText(const QString& text) { g_answers.push_back(Answer{true, 0, text}); }
void clear()
{
    g_answers.clear();
    g_records.clear();
    g_hook = nullptr;
}
// The live list, not a copy: a further box can reallocate it, so references to its elements must
// not be held across one.
const std::vector<DialogRecord>& records() { return g_records; }
std::vector<QString> prompts()
{
    std::vector<QString> v;
    for (auto& r : g_records) v.push_back(r.prompt);
    return v;
}
void setHook(std::function<void(const DialogRecord&)> hook) { g_hook = std::move(hook); }
} // namespace DialogScript

} // namespace pf
