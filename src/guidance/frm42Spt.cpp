#include "guidance/frm42Spt.h"

frm42SptForm::frm42SptForm() : SupportPopupForm("frm42Spt", QStringLiteral("サポート ２")) {}
