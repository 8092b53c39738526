// The array file, read by the array screen.
#include "array/frm3Ck.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm3Ck->Myfile = path;
    frm3Ck->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    return 0;
}
