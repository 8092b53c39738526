#pragma once
// Shared helpers of the test programs.
#include <QString>

namespace testsupport {
// Scripted message boxes and file dialogs, test mode for the program's end.
void installTestHooks();
// Runs the event loop for about `ms` milliseconds.
void spin(int ms);
// A fixture file below tests/fixtures.
QString fixture(const QString& name);
} // namespace testsupport

#include <ostream>
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
