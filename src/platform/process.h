#pragma once
// Starting another program by the path of its executable, without a shell: the program
// runs on its own (the caller does not wait for it).
#include <QString>
#include <QStringList>

namespace pf {

// Starts the program at path with the arguments, in its own working folder (the
// program's folder). Returns false when it cannot be started (missing, not executable,
// refused by the system); error then holds the reason in words for the user.
bool StartProgram(const QString& path, const QStringList& arguments = {}, QString* error = nullptr);

} // namespace pf
