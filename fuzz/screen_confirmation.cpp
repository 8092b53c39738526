// The replay's read of the file through the screen that reads it.
#include "fuzzsupport.h"
#include "graphs/basFrmEGlf.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    static const bool loaded = [] {
        mdlDeclare::DataKind = 1;
        mdlDeclare::OuterFactorDf = 2;
        mdlDeclare::OldLevelView = 1;
        basFrmEGlf::OldLevelCompared = true;
        frm8Kk->Show();
        return true;
    }();
    (void)loaded;
    frm8Kk->Myfile = path;
    frm8Kk->Fileread();
}
