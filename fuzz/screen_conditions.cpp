// The replay's read of the file through the screen that reads it.
#include "conditions/frm4RYN.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm4RYN->Myfile = path;
    frm4RYN->Fileread();
}
