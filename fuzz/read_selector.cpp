// The screen files of the selector's three screens; every input goes through each.
#include "fuzzsupport.h"
#include "selector/frm0Syogen_3.h"
#include "selector/frm1CKSelect_0.h"
#include "selector/frm1CKSelect_3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto through = [&](SelectorScreen& screen) {
        fuzzsupport::feed(data, size, [&](const QString& path) {
            screen.Myfile = path;
            screen.Fileread();
        });
    };
    fuzzsupport::start();
    through(*frm0Syogen_3);
    through(*frm1CKSelect_0);
    through(*frm1CKSelect_3);
    return 0;
}
