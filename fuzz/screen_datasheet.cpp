// The replay's read of the file through the screen that reads it.
#include "datasheet/frm5DBf.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm5DBf->Myfile = path;
    frm5DBf->Fileread();
}
