/*
 * Sets up TipsWindowForm with its own tip file and setting, tips off by default and AfterOk
 * allowed.
 */
#include "guidance/frmTip.h"

frmTipForm::frmTipForm()
    : TipsWindowForm({"frmTip", "TIPOFDAY_stz.TXT", "Show Tips at Startup", 0, true})
{
}
