#include "platform/commondialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <deque>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/modaldialog.h"
#include "platform/msgbox.h"

namespace pf {

namespace {
bool g_active = false;
std::function<QString(const QString&)> g_programRefusal;
std::function<bool(const QString&)> g_readOnlyFolder;
struct Answer {
    std::optional<QString> path;
    int filterIndex = 0;  // 0: the filter the dialog opens with
};
std::deque<Answer> g_answers;
std::vector<FileDialogScript::Record> g_records;

// "テキスト(*.txt)|*.txt|すべて(*.*)|*.*" -> Qt name filters, in order.
QStringList qtFilters(const QString& filter)
{
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A label that already ends with its patterns is shown as it is: "テキスト(*.txt)".
        const QString label = parts[i];
        if (label.endsWith(u'(' + patterns + u')') || label.endsWith(u'(' + parts[i + 1] + u')'))
            out << label;
        else
            out << label + " (" + patterns + ")";
    }
    return out;
}

// The real dialog; the chosen path, or nothing when cancelled. The overwrite question is
// not the dialog's own: it is asked by run() after the program's own check of the name.
std::optional<QString> runReal(CommonDialog& d, bool save, QWidget* parent, const QString& start)
{
    ModalDialog<QFileDialog> owner(parent ? parent : frontWindow());
    QFileDialog& dlg = *owner;
    // The toolkit's own dialog on every desktop, so that the program's rules hold in it.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile
                         : ((d.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile));
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!d.DialogTitle.isEmpty()) dlg.setWindowTitle(d.DialogTitle);
    QStringList filters = qtFilters(d.Filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int idx = std::clamp(d.FilterIndex - 1, 0, int(filters.size()) - 1);
        dlg.selectNameFilter(filters[idx]);
    }
    // The program folder and the folders it keeps are shown read-only: the dialog's rename,
    // delete, drag and new folder leave the program's files as they are.
    const auto guard = [&dlg](const QString& folder) {
        dlg.setOption(QFileDialog::ReadOnly, CommonDialog::ReadOnlyFolder(folder));
    };
    QObject::connect(&dlg, &QFileDialog::directoryEntered, &dlg, guard);
    // The program folder, as long as the screen has chosen no file of its own.
    dlg.setDirectory(d.InitDir.isEmpty() ? App::path() : d.InitDir);
    if (!start.isEmpty()) dlg.selectFile(start);
    guard(dlg.directory().absolutePath());
    // Every way into a folder (a double click, a typed path, the side bar) moves the
    // dialog's model to it.
    if (auto* model = dlg.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::rootPathChanged, &dlg, guard);
    // A dialog its window took while it waited answers as a cancel.
    if (owner.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    QString chosen = dlg.selectedFiles().first();
    const int idx = int(filters.indexOf(dlg.selectedNameFilter()));
    if (idx >= 0) d.FilterIndex = idx + 1;
    // A save under a filter of one kind of file gets its ending when the user left it out:
    // ".txt" under "テキスト(*.txt)", ".csv" under "CSV(*.csv)"; nothing under "すべて(*.*)".
    if (save && idx >= 0 && QFileInfo(chosen).suffix().isEmpty()) {
        const QString pattern = d.Filter.split('|').value(2 * idx + 1);
        static const QRegularExpression oneKind(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
        const QRegularExpressionMatch m = oneKind.match(pattern);
        if (m.hasMatch()) chosen += u'.' + m.captured(1);
    }
    return chosen;
}

bool run(CommonDialog& d, bool save, QWidget* parent)
{
    // The refusal and the replace question are owned by the window the dialog answers.
    const FrontWindowFor over(parent ? parent->window() : frontWindow());
    std::optional<QString> chosen;
    QString start = d.FileName;
    for (;;) {
        if (g_active) {
            g_records.push_back({save, d.Filter, d.Flags, d.DialogTitle});
            if (!g_answers.empty()) {
                chosen = g_answers.front().path;
                if (chosen && g_answers.front().filterIndex > 0) d.FilterIndex = g_answers.front().filterIndex;
                g_answers.pop_front();
            }
        } else {
            chosen = runReal(d, save, parent, start);
        }
        if (chosen && save && d.NameAsWritten) chosen = d.NameAsWritten(*chosen, d.FilterIndex);
        if (chosen && save) {
            const QString refusal = d.SaveRefusal ? d.SaveRefusal(*chosen) : CommonDialog::ProgramRefusal(*chosen);
            if (!refusal.isEmpty()) {
                MsgBox(refusal, vbOKOnly);
                chosen.reset();
            }
        }
        // The overwrite question of the real dialog, on the name as it will be written;
        // "いいえ" goes back to the dialog.
        if (chosen && save && !g_active && (d.Flags & cdlOFNOverwritePrompt) && QFileInfo::exists(*chosen)) {
            const QString title = d.DialogTitle.isEmpty() ? QStringLiteral("名前を付けて保存") : d.DialogTitle;
            const int answer = MsgBox(QStringLiteral("%1 は既に存在します。\n置き換えますか?").arg(QFileInfo(*chosen).fileName()),
                                      vbYesNo | vbExclamation | vbDefaultButton2, title);
            if (answer != vbYes) {
                start = *chosen;
                chosen.reset();
                continue;
            }
        }
        break;
    }
    if (!chosen) {
        if (d.CancelError) throw RuntimeError(QStringLiteral("[キャンセル] が選択されました。"), cdlCancel);
        return false;
    }
    d.FileName = *chosen;
    return true;
}
} // namespace

bool CommonDialog::ShowOpen(QWidget* parent) { return run(*this, false, parent); }

void CommonDialog::setProgramRules(std::function<QString(const QString&)> saveRefusal,
                                   std::function<bool(const QString&)> readOnlyFolder)
{
    g_programRefusal = std::move(saveRefusal);
    g_readOnlyFolder = std::move(readOnlyFolder);
}

QString CommonDialog::ProgramRefusal(const QString& path) { return g_programRefusal ? g_programRefusal(path) : QString(); }

bool CommonDialog::ReadOnlyFolder(const QString& folder) { return g_readOnlyFolder && g_readOnlyFolder(folder); }
bool CommonDialog::ShowSave(QWidget* parent) { return run(*this, true, parent); }

namespace FileDialogScript {
void activate(bool on) { g_active = on; }
bool active() { return g_active; }
void answer(const QString& path) { g_answers.push_back({path, 0}); }
void answer(const QString& path, int filterIndex) { g_answers.push_back({path, filterIndex}); }
void cancel() { g_answers.push_back({std::nullopt, 0}); }
void clear()
{
    g_answers.clear();
    g_records.clear();
}
const std::vector<Record>& records() { return g_records; }
} // namespace FileDialogScript

} // namespace pf
