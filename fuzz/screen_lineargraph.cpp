// The replay's read of the file through the screen that reads it.
#include "fuzzsupport.h"
#include "lineargraph/frm2Stz2L.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm2Stz2L->Myfile = path;
    frm2Stz2L->Fileread();
}
