#include "shell/basApi.h"

#include "platform/app.h"
#include "platform/form.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/modulestate.h"
#include "shell/stepform.h"

namespace basApi {

State state;
const pf::RegisteredState registered(state);
int16_t& DemoCase = state.DemoCase;

void StopDemonstration()
{
    DemoCase = 0;
    for (pf::Form* f : pf::allForms())
        if (auto* step = dynamic_cast<StepForm*>(f)) step->StopDemoScript();
}

QString NoHelpMessage()
{
    return QStringLiteral("ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。");
}

QString VersionText()
{
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QString::number(pf::App::major()) + QStringLiteral(".") +
           QString::number(pf::App::minor()) + QStringLiteral(".") + QString::number(pf::App::revision());
}

namespace {
// The help viewer with the command; without a help file (one that is set but gone
// counts as none) the information message titled with the screen's caption.
void OpenHelp(pf::Form& form, int command, int topic)
{
    if (!pf::HelpFileExists(pf::App::helpFile())) {
        pf::MsgBox(NoHelpMessage(), pf::vbInformation, form.Caption());
        return;
    }
    try {
        pf::WinHelp(form.window(), pf::App::helpFile(), command, QString(), topic);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
}
} // namespace

void SearchHelp(pf::Form& form) { OpenHelp(form, pf::HELP_PARTIALKEY, 0); }

void ShowHelpTopic(pf::Form& form, int topic) { OpenHelp(form, pf::HELP_CONTEXT, topic); }

void ShowVersion() { pf::MsgBox(VersionText(), pf::vbOKOnly); }

void HelpMenu(int16_t index, pf::Form& form)
{
    if (index == 2)
        SearchHelp(form);
    else if (index == 4)
        ShowVersion();
}

void InitHelpFile()
{
    if (pf::App::helpFile().isEmpty())
        pf::App::setHelpFile(pf::DefaultHelpFile());
}

} // namespace basApi
