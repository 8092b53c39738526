// The replay's read of the file as the window of studies on any array reads it.
#include "arrays/StudyFileIo.h"
#include "fuzzsupport.h"

void fuzzentry::ReadThroughScreen(const QString& path) { (void)arrays::ReadStudyFile(path); }
