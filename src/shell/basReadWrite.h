#pragma once
// The open and save dialogs of the screens that keep their contents in a file of their
// own (a CommonDialog1, a public Myfile, FileWrite and Fileread), and the File menu by
// index that those screens share.
#include <QString>
#include <cstdint>
#include <functional>

namespace pf {
class Form;
}

namespace basReadWrite {

// "テキスト(*.txt)|*.txt|すべて(*.*)|*.*"
QString TextFilter();

// The save dialog of the screen (asks before overwriting); FileWrite writes the chosen
// name, which stays the screen's Myfile only when the file was written. A cancel
// changes nothing and says nothing; a name keptfiles::SaveRefusal refuses is refused with its
// message and nothing is written; an error of FileWrite is shown with its description.
// True when the file was written.
bool SaveAsDialog(pf::Form& form);
// "上書き保存": FileWrite to the screen's own file when it has one that may be written,
// else the save dialog (a file opened from the case-study folder asks for a name, as
// after a demonstration). True when the file was written.
bool Overwrite(pf::Form& form);
// The question before a screen's unsaved work would be lost: "データをセーブしますか？"
// (Yes/No/Cancel, title "セーブの確認"). Yes runs `save` and, when it wrote, says
// "データをセーブしました"; Cancel runs `onCancel`. True when the caller may go on (No, or
// the work saved); false on Cancel and on a save that was cancelled or failed.
bool AskSaveData(const std::function<bool()>& save, const std::function<void()>& onCancel = {});
// The open dialog (the file must exist); Fileread reads the chosen file, which becomes
// Myfile only when it was read: a refused file leaves Myfile (and the screen) as it was.
// A cancel is silent; an error of Fileread is shown with its description.
void OpenDialog(pf::Form& form);

// The File menu by index: 1 open, 2 overwrite (Overwrite), 3 save as, 4 print (stores printCode and shows the print dialog; a
// negative printCode: nothing), 5 "トップへ" (basBnksDeclare::GoToTop), 7 the end of the program after the
// questions of the screens with unsaved work (basMenue::EndAfterAsking).
void FileMenu(pf::Form& form, int16_t index, int16_t printCode);

} // namespace basReadWrite
