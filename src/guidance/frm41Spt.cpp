#include "guidance/frm41Spt.h"

frm41SptForm::frm41SptForm() : SupportPopupForm("frm41Spt", QStringLiteral("サポート １")) {}
