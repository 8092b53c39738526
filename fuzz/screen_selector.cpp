// The replay's read of the file through the screen that reads it.
#include "fuzzsupport.h"
#include "selector/frm0Syogen_3.h"
#include "selector/frm1CKSelect_0.h"
#include "selector/frm1CKSelect_3.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    for (SelectorScreen* screen : {static_cast<SelectorScreen*>(&*frm0Syogen_3),
                                   static_cast<SelectorScreen*>(&*frm1CKSelect_0),
                                   static_cast<SelectorScreen*>(&*frm1CKSelect_3)}) {
        screen->Myfile = path;
        screen->Fileread();
    }
}
