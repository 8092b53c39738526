// The replay's read of the file through the screen that reads it.
#include "fuzzsupport.h"
#include "estimates/frm7KandS.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    static const bool loaded = [] {
        mdlDeclare::DataKind = 1;
        mdlDeclare::OuterFactorDf = 2;
        // The evaluation compared the old levels: the screen shows every section.
        evaluationrecord::EvaluationRecord compared = frm7KandS->Current();
        compared.compared = true;
        frm7KandS->ShowRecord(compared);
        frm8Kk->Show();
        return true;
    }();
    (void)loaded;
    frm8Kk->Myfile = path;
    frm8Kk->Fileread();
}
