// The replay's read of the file through the screen that reads it.
#include "anova/frm6BS.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm6BS->Myfile = path;
    frm6BS->Fileread();
}
