// The replay's read of the file through the window that reads it, that of an SN study of
// 望小特性 (its file's characteristic).
#include "fuzzsupport.h"
#include "shell/mdlDeclare.h"
#include "snratio/SnRatio.h"
#include "snratio/frmSnGain.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    mdlDeclare::StudyTitle = snratio::SnTitle(QStringLiteral("実験"), snratio::StudyKind{});
    frmSnGain->Myfile = path;
    frmSnGain->Fileread();
}
