// The sampling-conditions file: parsed, written and parsed again; the replay reads it
// through the conditions screen as well.
#include "conditions/ConditionsFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size, [](const QByteArray& bytes) { return ConditionsFile::Parse(bytes, fuzzsupport::inputName()); }, ConditionsFile::Image);
}
