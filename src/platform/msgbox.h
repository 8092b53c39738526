#pragma once
// Message boxes and input boxes, as one service. In tests a script answers them
// and records title, text and style.
#include <QPointer>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace pf {

enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
                          vbTryAgain = 10, vbContinue = 11 };
// Button set 6 of the style: Cancel, Try Again, Continue.
inline constexpr int vbCancelTryContinue = 6;

// Shows a message box; the title defaults to the program title. Returns the button pressed.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// The same box opened beside `beside` (a rectangle of the display, in pixels) where the
// display leaves room: right of it, else left, below, above; where none has room, as above.
int MsgBox(const QString& prompt, int style, const QString& title, const QRect& beside);
// Shows an input box; returns the typed text, or the empty text when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// One shown box, as recorded by the script.
struct DialogRecord {
    enum Kind { Message, Input } kind = Message;
    QString prompt;
    QString title;
    int style = 0;
    // A box asked to open beside a rectangle: that rectangle, and where its window would
    // open (empty where the display left no room beside it).
    QRect beside, placed;
    // The window the box names as the one it blocks (its owner for the window manager).
    QPointer<QWidget> over;
};

// The test script: while active, boxes are not shown; each takes the next answer
// (an int for message boxes, a text for input boxes); with no answer left a message
// box answers its default button and an input box its default text.
namespace DialogScript {
void activate(bool on);
bool active();
void answer(int result);
void answerText(const QString& text);
void clear();
const std::vector<DialogRecord>& records();
// The prompts of all recorded boxes, in order.
std::vector<QString> prompts();
// Called before each box is answered (e.g. to act while a modal box "is open").
void setHook(std::function<void(const DialogRecord&)> hook);
} // namespace DialogScript

} // namespace pf
