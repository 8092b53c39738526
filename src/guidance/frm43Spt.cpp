#include "guidance/frm43Spt.h"

frm43SptForm::frm43SptForm() : SupportPopupForm("frm43Spt", QStringLiteral("サポート ３")) {}
