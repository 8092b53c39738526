#pragma once
// The files of the program folder that both programs must keep as shipped: the
// case-study folder "データファイル", the two help folders and the two tips files; and the
// programs themselves (every file marked executable in the program folder or beside the
// programs). No save of either program writes over them or adds a file into the kept
// folders.
#include <QString>
#include <QStringList>

namespace keptfiles {

// The kept names, relative to the program folder; a folder's name ends in "/".
const QStringList& KeptNames();

// The refusal of the case-study folder.
QString CaseStudyFolderText();

// Why `path` is no file a save may write, or empty when it may be written: a kept file
// or a file in a kept folder of the program folder, or a program (a link followed to
// where the save would write; a program refused as a tips file is, by its name), or a name the file system cannot hold as it was chosen (it would be
// written under another name).
QString SaveRefusal(const QString& path);

// Whether the file dialogs show `folder` read-only: the program folder itself (the kept
// names stand in it) and a kept folder or any folder inside one.
bool KeepsEntries(const QString& folder);

// Each program's start-up: every file dialog and every file the program writes keep to
// these rules (pf::CommonDialog::setProgramRules).
void GuardProgramFiles();

} // namespace keptfiles
