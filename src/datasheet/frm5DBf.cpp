#include "datasheet/frm5DBf.h"

frm5DBfForm::frm5DBfForm() : Form("frm5DBf")
{
    for (int i = 0; i <= 7; ++i)
        menuFileIndex.push_back(std::make_unique<pf::MenuItem>(this, "menuFileIndex", i));
    for (int i = 0; i <= 1; ++i)
        menuFileIndex2.push_back(std::make_unique<pf::MenuItem>(this, "menuFileIndex2", i));
}

void frm5DBfForm::InitializeComponent()
{
    setCaption("データインプット ");
    Move(0, 0, 10000, 6250);
    menuFile.setCaption("ファイル(&F)");
    const char* items[] = {"", "開く(&O)", "上書き保存(&S)", "名前を付けて保存(&N)", "印刷(&P)", "トップへ(&T)", "-", "終了(&X)"};
    for (int i = 1; i <= 7; ++i) {
        FileItem(i).setCaption(QString::fromUtf8(items[i]));
        if (i != 4) menuFile.add(FileItem(i));
        else {
            menuFile.add(FileItem(4));
            PrintItem(0).setCaption("印刷(&P)");
            PrintItem(1).setCaption("印刷位置調整(&V)");
            FileItem(4).add(PrintItem(0));
            FileItem(4).add(PrintItem(1));
        }
    }
    setMenuBar({&menuFile});
    const char* keys[] = {"OPEN", "SAVE", "PRINT", "sep", "CUT", "COPY", "PASTE", "KEIKAKU"};
    for (int i = 0; i < 8; ++i) {
        pf::ToolbarButton b;
        b.Key = keys[i];
        b.Caption = keys[i];
        if (i == 3) b.Style = 3;
        Toolbar2.addButton(b);
    }
    Timer1.setEnabled(false);
}

void frm5DBfForm::Form_Load() {}
