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
    // dialog ends as if cancelled.
    std::function<QString(const QString&)> SaveRefusal;

    // Show the dialog. Returns false on cancel; with CancelError a cancel raises
    // RuntimeError number 32755 instead. FileName holds the chosen path.
    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);
};

// Test script for the file dialogs: each shown dialog takes the next answer
// (a path, or std::nullopt for cancel); with no answer left it cancels.
namespace FileDialogScript {
void activate(bool on);
bool active();
void answer(const QString& path);
void cancel();
void clear();
struct Record { bool save; QString filter; int flags; QString title; };
const std::vector<Record>& records();
} // namespace FileDialogScript

} // namespace pf
