/*
 * Sets up TipsWindowForm with tips on by default and no AfterOk call.
 */
#include "guidance/frmTip3c.h"

frmTip3cForm::frmTip3cForm()
    : TipsWindowForm({"frmTip3c", "TIPOFDAY_3C.TXT", "Show Tips3c at Startup", 1, false})
{
}
