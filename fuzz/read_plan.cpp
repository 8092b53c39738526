// The plan file, called up by the data screen (read, checked, then applied to every
// planning screen).
#include "datasheet/frm5DBf.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm5DBf->setPlanFileName(path);
    frm5DBf->ReadPlanFile();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    return 0;
}
