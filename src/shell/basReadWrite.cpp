#include "shell/basReadWrite.h"

#include <QFileInfo>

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

QString CaseStudyFolderText()
{
    return QStringLiteral("「データファイル」フォルダにはプログラム付属のケーススタディのファイルがあるため、"
                          "ここには保存できません。別のフォルダを選んでください。");
}

namespace {

// The file a save of `path` writes: the end of a chain of links (the save writes through
// them), or the name in its folder with that folder's links resolved; empty when its
// folder does not exist (the save fails there anyway).
QString WrittenFile(const QString& path)
{
    QFileInfo file(path);
    for (int hops = 0; hops < 40 && file.isSymLink(); ++hops) file = QFileInfo(file.symLinkTarget());
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file.fileName();
}

bool InCaseStudyFolder(const QString& path)
{
    const QString folder = QFileInfo(pf::App::programFile(QStringLiteral("データファイル"))).canonicalFilePath();
    if (folder.isEmpty()) return false;
    const QString target = WrittenFile(path);
    return !target.isEmpty() && (target == folder || target.startsWith(folder + QLatin1Char('/')));
}

} // namespace

QString SaveRefusal(const QString& path)
{
    if (!pf::IsFileSystemName(path)) return pf::BadFileNameText();
    if (InCaseStudyFolder(path)) return CaseStudyFolderText();
    return {};
}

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
    // A name the program refuses is refused before the dialog asks whether to replace it.
    dlg.SaveRefusal = save ? std::function<QString(const QString&)>(SaveRefusal) : nullptr;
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
    if (!form.Myfile.isEmpty() && SaveRefusal(form.Myfile).isEmpty()) return RunFileOperation(form, true);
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
