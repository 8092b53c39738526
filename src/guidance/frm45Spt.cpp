#include "guidance/frm45Spt.h"

frm45SptForm::frm45SptForm() : SupportPopupForm("frm45Spt", QStringLiteral("サポート ５")) {}
