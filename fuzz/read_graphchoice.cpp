// The graph-choice file: read by the graph selection screen and by its file module.
#include "fuzzsupport.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/frm1SseLect.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm1SseLect->Myfile = path;
    frm1SseLect->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [](const QString& path) { GraphSelectionFile::Read(path); });
    return 0;
}
