#pragma once
// Where the program folder lies: beside the programs when that folder is writable (a build
// tree, a copy the user owns), otherwise a per-user folder filled from the installed files.
#include <QString>
#include <QStringList>
#include <vector>

namespace pf {

// The per-user program folder: $XDG_DATA_HOME/dovrane, or ~/.local/share/dovrane when
// XDG_DATA_HOME is unset, empty or not an absolute path.
QString PerUserProgramFolder();
// True when a file can be made in `folder`: what its permissions, a read-only mount and
// the rights of the user (root's too) together allow.
bool FolderIsWritable(const QString& folder);
// What a start did to the per-user folder beyond what it copied without a word: the
// program files the user had changed, whose newer copy was put beside them, and the files
// it could not write (each as the save's description of the failure and the file's path).
struct FolderUpdate {
    struct Beside {
        QString name;     // the user's file, its path in the folder ("help/index.html")
        QString newName;  // the newer copy beside it ("help/index.new.html")
    };
    std::vector<Beside> beside;
    QStringList failures;
};
// The name of the newer copy of a program file the user changed: `<name>.new<ext>`
// ("TIPOFDAY_3C.TXT" -> "TIPOFDAY_3C.new.TXT", "README" -> "README.new").
QString NewCopyName(const QString& name);
// Brings the per-user folder `to` up to the installed program folder `from` (its
// subfolders too; no program: no file marked executable). The folder keeps the list of the
// files it copied with each copy's SHA-256 hash (kCopiesListName): a file it lacks is
// copied; a copy whose hash is still the listed one is replaced by the installed file when
// that differs; a file the user changed (or one the list does not name, as in a folder an
// older version filled) is left as it is, and an installed file that differs from it is put
// beside it under NewCopyName, once; a file the user made that the install does not hold
// is never looked at. Every file is written as a save writes it (complete, or not at all).
FolderUpdate UpdatePerUserFolder(const QString& from, const QString& to);
// The list of the copies in the per-user folder.
inline constexpr const char* kCopiesListName = ".dovrane-copies";
// What the start says of each newer copy put beside a changed file.
QString NewCopyText(const FolderUpdate::Beside& b);
// The program folder of programs that lie in `executableFolder`: that folder when it is
// writable; otherwise the per-user folder, brought up to the installed files there
// (UpdatePerUserFolder; what the update has to say is kept for SayProgramFolderNews). The
// executable folder again when the per-user folder cannot be made.
QString ChooseProgramFolder(const QString& executableFolder);
// The same choice with the executable folder's writability given.
QString ProgramFolderFor(const QString& executableFolder, bool writable);
// Chooses the program folder (App::path) if that is not done yet, and says, in one message
// box, what the per-user folder's update has to say: each newer copy put beside a file the
// user changed (NewCopyText), each file that could not be written. Once: a later call says
// nothing. Both programs call it as they start.
void SayProgramFolderNews();

namespace App {
// The folder of the running executable, where both programs lie.
QString executableFolder();
void setExecutableFolder(const QString& folder);
} // namespace App

} // namespace pf
