// The linear-graph file, read by the first graph screen and, through the file module,
// for a comment grid of three columns.
#include "fuzzsupport.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/frm2Stz2L.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm2Stz2L->Myfile = path;
    frm2Stz2L->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [](const QString& path) { basStzLandSave::ReadGraphFile(path, 3); });
    return 0;
}
