// The screen files of the selector's three screens; every input goes through each.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::start();
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    return 0;
}
