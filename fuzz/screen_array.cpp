// The replay's read of the file through the screen that reads it.
#include "array/frm3Ck.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm3Ck->Myfile = path;
    frm3Ck->Fileread();
}
