#include "shell/basReadWrite.h"

#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/basBnksDeclare_top.h"
#include "shell/basMenue.h"
#include "shell/basPrterDiaLog.h"

namespace basReadWrite {

QString TextFilter() { return QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*"); }

namespace {

// Runs the screen's own write or read; an error it leaves unhandled is shown. True when
// the file was written or read.
bool RunFileOperation(pf::Form& form, bool save)
{
    try {
        return save ? form.FileWrite() : form.Fileread();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    } catch (const std::exception& e) {
        pf::MsgBox(QString::fromLocal8Bit(e.what()), pf::vbOKOnly);
    }
    return false;
}

// True when the chosen file was written or read.
bool RunDialog(pf::Form& form, bool save)
{
    pf::CommonDialog& dlg = form.CommonDialog1;
    dlg.Filter = TextFilter();
    dlg.FilterIndex = 1;
    dlg.Flags = save ? pf::cdlOFNOverwritePrompt : pf::cdlOFNFileMustExist;
    dlg.CancelError = true;
    // A name the program refuses (its own refusal, keptfiles::SaveRefusal) is refused
    // before the dialog asks whether to replace it.
    try {
        if (save)
            dlg.ShowSave(form.window());
        else
            dlg.ShowOpen(form.window());
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (const pf::RuntimeError& e) {
        // A cancelled dialog is no failure; any other error is reported.
        if (e.number() != pf::cdlCancel) pf::MsgBox(e.description(), pf::vbOKOnly);
        return false;
    }
    if (dlg.FileName.isEmpty()) return false;
    // The chosen name becomes the screen's file only when the file was written or read:
    // a refused file never becomes the target of the next overwrite.
    const QString previous = form.Myfile;
    form.Myfile = dlg.FileName;
    bool done = false;
    try {
        done = RunFileOperation(form, save);
    } catch (...) {
        form.Myfile = previous;
        throw;
    }
    if (!done) form.Myfile = previous;
    return done;
}

} // namespace

bool SaveAsDialog(pf::Form& form) { return RunDialog(form, true); }
void OpenDialog(pf::Form& form) { RunDialog(form, false); }

bool Overwrite(pf::Form& form)
{
    if (!form.Myfile.isEmpty() && keptfiles::SaveRefusal(form.Myfile).isEmpty()) return RunFileOperation(form, true);
    return SaveAsDialog(form);
}

bool AskSaveData(const std::function<bool()>& save, const std::function<void()>& onCancel)
{
    const int answer = pf::MsgBox(QStringLiteral("データをセーブしますか？"), pf::vbYesNoCancel,
                                  QStringLiteral("セーブの確認"));
    if (answer == pf::vbCancel) {
        if (onCancel) onCancel();
        return false;
    }
    if (answer == pf::vbYes) {
        // A save that was cancelled or failed keeps the screen and its work.
        if (!save()) return false;
        pf::MsgBox(QStringLiteral("データをセーブしました"));
    }
    return true;
}

void FileMenu(pf::Form& form, int16_t index, int16_t printCode)
{
    switch (index) {
    case 1:
        OpenDialog(form);
        break;
    case 2:
        Overwrite(form);
        break;
    case 3:
        SaveAsDialog(form);
        break;
    case 4:
        if (printCode >= 0)
            basPrterDiaLog::ShowPrintDialog(printCode, &form);
        break;
    case 5:
        basBnksDeclare::GoToTop();
        break;
    case 7:
        basMenue::EndAfterAsking();
        break;
    default:
        break;
    }
}

} // namespace basReadWrite
