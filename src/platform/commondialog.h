#pragma once
// The common open/save dialog: filter "text|pattern|text|pattern", filter index,
// flags (2 = ask before overwriting, 4096 = the file must exist), file name, and a
// cancel that is either a result or, with CancelError, an error.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace pf {

constexpr int cdlOFNOverwritePrompt = 2;
constexpr int cdlOFNFileMustExist = 4096;
constexpr int cdlCancel = 32755;

class CommonDialog {
public:
    QString Filter;
    int FilterIndex = 1;
    int Flags = 0;
    QString FileName;
    QString DialogTitle;
    QString InitDir;
    bool CancelError = false;
    // A save's check of the chosen name: a text refuses it. The refusal is shown before
    // anything else is asked about that name (the overwrite question included), and the
    // dialog ends as if cancelled. Unset, the program's own refusal applies.
    std::function<QString(const QString&)> SaveRefusal;
    // A save's name as it will be written, from the name chosen and the number of the
    // filter chosen: applied before the refusal and the replace question, so that both
    // are about the file written. Unset: the name as chosen (the real dialog has given a
    // name without an ending the ending of a filter of one kind of file).
    std::function<QString(const QString& name, int filterIndex)> NameAsWritten;

    // Show the dialog. Returns false on cancel; with CancelError a cancel raises
    // RuntimeError number 32755 instead. FileName holds the chosen path. The dialog, its
    // refusal and its replace question are owned by `parent`'s window (by the window in
    // front without one).
    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);

    // The program's own rules for every file dialog and every file it writes, set once by
    // each program at start-up: the refusal of a name a save may not write (every save
    // dialog applies it unless its screen sets SaveRefusal), and the folders whose entries
    // the dialogs show read-only (nothing there can be renamed, deleted or moved, and no
    // folder made). A program reset keeps them.
    static void setProgramRules(std::function<QString(const QString& path)> saveRefusal,
                                std::function<bool(const QString& folder)> readOnlyFolder);
    // The program's refusal of `path`; empty when it may be written (or no rule is set).
    static QString ProgramRefusal(const QString& path);
    // Whether the dialogs show `folder` read-only.
    static bool ReadOnlyFolder(const QString& folder);
};

// Test script for the file dialogs: each shown dialog takes the next answer
// (a path, or std::nullopt for cancel); with no answer left it cancels. An answer may
// choose a filter too (its number), as a user does under "すべて(*.*)".
namespace FileDialogScript {
void activate(bool on);
bool active();
void answer(const QString& path);
void answer(const QString& path, int filterIndex);
void cancel();
void clear();
struct Record { bool save; QString filter; int flags; QString title; };
const std::vector<Record>& records();
} // namespace FileDialogScript

} // namespace pf
