// The sampling-conditions file, read by the conditions screen.
#include "conditions/frm4RYN.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm4RYN->Myfile = path;
    frm4RYN->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    return 0;
}
