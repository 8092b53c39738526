// The array file: parsed, written and parsed again; the replay reads it through the
// array screen as well.
#include "array/ArrayFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size, [](const QByteArray& bytes) { return ArrayFile::Parse(bytes, fuzzsupport::inputName()); }, ArrayFile::Image);
}
