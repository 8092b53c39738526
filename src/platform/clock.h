#pragma once
// The clock the program's timers run on. Normally that is the machine's clock (each
// timer has a QTimer). Driven, the timers wait on a clock that only moves when told
// to (advance), so tests step through timed behaviour without waiting and without
// depending on the machine's speed.
#include <QDateTime>
#include <QtGlobal>
#include <functional>

namespace pf::Clock {

// Switches the timers started from now on to the driven clock (or back).
void setDriven(bool on);
bool driven();

// Milliseconds since the driven clock was last reset.
qint64 now();

// Moves the driven clock forward by ms, firing every timer that falls due on the way,
// in the order they fall due (a periodic timer as often as its period fits). A timer
// whose handler still runs is skipped, as a real timer's tick would be. Handlers may
// advance the clock themselves; a handler that opens a modal screen holds the clock
// until the screen closes.
void advance(qint64 ms);

// Back to 0 with nothing scheduled; the driven wall time starts again at the machine's.
void reset();

// The date and time shown to the user (the status bars' panels): the machine's, or on
// the driven clock a time that moves only with it.
QDateTime wallTime();
// Sets the driven wall time to t now (tests).
void setWallTime(const QDateTime& t);

// Scheduling for the timers: starts (or restarts) a periodic entry under a key; a
// running entry with the same period keeps its due time, as a QTimer does.
void schedule(const void* key, int intervalMs, std::function<void()> fire);
void cancel(const void* key);
bool scheduled(const void* key);

} // namespace pf::Clock
