// The plan file: parsed, written and parsed again; the replay calls it up through the
// data screen as well (read, checked, then applied to every planning screen).
#include "datasheet/PlanFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size, [](const QByteArray& bytes) { return PlanFile::Parse(bytes, fuzzsupport::inputName()); }, PlanFile::Image);
}
