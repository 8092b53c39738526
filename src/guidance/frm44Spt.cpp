/*
 * Starts the array selector from the program folder and reports a failed start; the pop-up part
 * merely hands its text and anchor to SupportPopupForm.
 */
#include "guidance/frm44Spt.h"

#include <QDir>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "shell/basMenue.h"

frm44SptForm::frm44SptForm()
    : SupportPopupForm({"frm44Spt", QStringLiteral("繰り返し数の設定について"), 5535,
                        {QStringLiteral("トップページから直交表選定ボタンをクリックして下さい。")},
                        [](const popuphost::ConditionsView& f) -> pf::Control& { return f.Frame8; }})
{
}

QString frm44SptForm::SelectorPath()
{
#ifdef Q_OS_WIN
    return QDir(pf::App::executableFolder()).filePath(QStringLiteral("pikarro.exe"));
#else
    return QDir(pf::App::executableFolder()).filePath(QStringLiteral("pikarro"));
#endif
}

void frm44SptForm::Rsenteigo()
{
    const QString path = SelectorPath();
    QString why;
    // A successful start returns at once and leaves the "Kend2" setting in place for the selector.
    if (pf::StartProgram(path, {}, &why)) return;
    // The selector will not read the signal: take it back.
    pf::DeleteSetting(basMenue::FamilyApp(), QStringLiteral("Kend2"));
    // The two-argument arg() fills both places in one pass, so a "%2" inside the reason or a
    // percent sign in the path is not taken for a placeholder.
    pf::MsgBox(QStringLiteral("直交表選択プログラム pikarro を起動できません。\n%1\n%2").arg(why, QDir::toNativeSeparators(path)),
               pf::vbExclamation | pf::vbOKOnly);
}
