// The array file, read by the array screen.
#include "array/frm3Ck.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, [](const QString& path) {
        frm3Ck->Myfile = path;
        frm3Ck->Fileread();
    });
    return 0;
}
