// The replay's read of the file through the array window's "CSVから読み込み..." over a study of
// L8 with three observations a run, put back before each file (the study a file changed
// would give the next its shape).
#include <QPushButton>

#include "arrays/ArraysWindow.h"
#include "arrays/StudyFile.h"
#include "fuzzsupport.h"
#include "platform/commondialog.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    recovery::Copy study;
    study.road = QStringLiteral("arrays");
    study.screen = QStringLiteral("2");
    study.parts.emplace_back(QStringLiteral("study"), arrays::StudyImage(arrays::NewStudy(arrays::ArrayId::L8, 3)));
    arrays::ArraysWindow& w = arrays::Window();
    w.RestoreCopy(study);
    pf::FileDialogScript::answer(path);
    w.csvButton->click();
}
