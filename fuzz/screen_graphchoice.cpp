// The replay's read of the file through the screen that reads it.
#include "fuzzsupport.h"
#include "lineargraph/frm1SseLect.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm1SseLect->Myfile = path;
    frm1SseLect->Fileread();
}
