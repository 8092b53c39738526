#pragma once
// Where the program folder lies: beside the programs when that folder is writable (a build
// tree, a copy the user owns), otherwise a per-user folder filled from the installed files.
#include <QString>

namespace pf {

// The per-user program folder: $XDG_DATA_HOME/dovrane, or ~/.local/share/dovrane when
// XDG_DATA_HOME is unset, empty or not an absolute path.
QString PerUserProgramFolder();
// True when a file can be made in `folder`: what its permissions, a read-only mount and
// the rights of the user (root's too) together allow.
bool FolderIsWritable(const QString& folder);
// Copies into `to` every file below `from` (subfolders too) that `to` lacks, and makes the
// folders they need; replaces none, and copies no program (no file marked executable).
// False when a file could not be copied.
bool AddMissingFiles(const QString& from, const QString& to);
// The program folder of programs that lie in `executableFolder`: that folder when it is
// writable; otherwise the per-user folder, with the files it lacks added from there. The
// executable folder again when the per-user folder cannot be made.
QString ChooseProgramFolder(const QString& executableFolder);
// The same choice with the executable folder's writability given.
QString ProgramFolderFor(const QString& executableFolder, bool writable);

namespace App {
// The folder of the running executable, where both programs lie.
QString executableFolder();
void setExecutableFolder(const QString& folder);
} // namespace App

} // namespace pf
