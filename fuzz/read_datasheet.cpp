// The data file, read by the data screen into its sheet (the sheet of the plan at hand)
// and, through the file module, for a sheet of 18 rows and 8 columns.
#include "datasheet/DataSheetFile.h"
#include "datasheet/frm5DBf.h"
#include "fuzzsupport.h"
#include "platform/flexgrid.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm5DBf->Myfile = path;
    frm5DBf->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [](const QString& path) {
        static pf::FlexGridModel sheet;
        sheet.setRows(18);
        sheet.setCols(8);
        DataSheetFile::Apply(sheet, DataSheetFile::Read(path, sheet.Rows(), sheet.Cols()));
    });
    return 0;
}
