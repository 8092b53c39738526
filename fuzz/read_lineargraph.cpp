// The linear-graph file, parsed for the comment grid of the graph screens (three
// columns), written and parsed again; the replay reads it through the first graph
// screen as well.
#include "fuzzsupport.h"
#include "lineargraph/LinearGraphFile.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size, [](const QByteArray& bytes) { return LinearGraphFile::Parse(bytes, fuzzsupport::inputName(), 3); },
        LinearGraphFile::Image);
}
