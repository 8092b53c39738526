// The graph-choice file: parsed, written and parsed again; the replay reads it through
// the graph selection screen as well.
#include "fuzzsupport.h"
#include "lineargraph/GraphSelectionFile.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size, [](const QByteArray& bytes) { return GraphSelectionFile::Parse(bytes, fuzzsupport::inputName()); }, GraphSelectionFile::Image);
}
