// The linear-graph file: 15 boxes with their visibility, then the comment grid.
#include "fuzzsupport.h"
#include "lineargraph/basStzLandSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, [](const QString& path) { basStzLandSave::ReadGraphFile(path, 3); });
    return 0;
}
