#pragma once
// The running program: its title, its folder, the guarded call of event handlers
// and the immediate end of the program.
#include <QString>
#include <functional>
#include <stdexcept>

class QEventLoop;

namespace pf {

// Thrown by End() in test mode; caught by the handler dispatch, which then leaves
// every nested event loop so that nothing after the end runs.
struct ProgramEnded {};

// A runtime error with the description the user is shown ("Err.Description").
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString& description, int number = 5)
        : std::runtime_error(description.toStdString()), number_(number) {}
    QString description() const { return QString::fromStdString(what()); }
    int number() const { return number_; }
private:
    int number_;
};

// Runtime error 91, "object variable not set": what a routine reached through something that
// was never set raises (a step screen or a routine another folder enters at start-up).
[[noreturn]] void RaiseObjectNotSet();

namespace App {
// Title used as default caption of message and input boxes.
QString title();
void setTitle(const QString& t);
// The program folder: beside the programs if writable, else per-user (programfolder.h).
QString path();
void setPath(const QString& p);
// A path below the program folder; backslashes of the original paths become slashes.
QString programFile(const QString& relative);
// Version numbers shown by the version boxes.
int major();
int minor();
int revision();
void setVersion(int major, int minor, int revision);
// The help file of the program, empty when none is set or found.
QString helpFile();
void setHelpFile(const QString& f);

// Ends the program at once: no close handler runs and nothing is asked.
[[noreturn]] void End();
// Test mode: End() throws ProgramEnded instead of stopping the process.
void setTestMode(bool on);
bool testMode();
bool endRequested();
void resetEndRequested();

// Runs an event handler called from the event loop. ProgramEnded stops the
// program (test mode: records it and leaves all nested loops); any other error
// is told to the fault hook (with the action, when the caller names one: "frm5DBf.Command1")
// and shown to the user as its description, and the program goes on.
void dispatch(const std::function<void()>& handler, const QString& action = QString());
// What the program does with a fault the dispatch caught, before its message shows: the
// action named by the innermost dispatch that named one (empty: none did) and the message.
using FaultHook = std::function<void(const QString& action, const QString& message)>;
void setFaultHook(FaultHook hook);
// What runs when the program ends through End() (both modes), before it stops.
void setEndHook(std::function<void()> hook);
// Registers a nested event loop so that End() in test mode can leave it.
void pushLoop(QEventLoop* loop);
void popLoop(QEventLoop* loop);
// Leaves every registered nested loop and forgets them (a program reset).
void leaveLoops();
} // namespace App

} // namespace pf
