// The data file of the data sheet, read whole for a sheet of 18 rows and 8 columns
// (16 runs) and then applied to it.
#include "datasheet/DataSheetFile.h"
#include "fuzzsupport.h"
#include "platform/flexgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, [](const QString& path) {
        static pf::FlexGridModel sheet;
        sheet.setRows(18);
        sheet.setCols(8);
        DataSheetFile::Apply(sheet, DataSheetFile::Read(path, sheet.Rows(), sheet.Cols()));
    });
    return 0;
}
