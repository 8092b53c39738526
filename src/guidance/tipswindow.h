#pragma once
// The one-point tips window "ﾜﾝﾎﾟｲﾝﾄ": one tip at a time from a plain text file in the
// program folder (one tip per line), a check box that stores whether the window shows a
// tip when it opens, "次を表示(&N)" and "OK". The linear-graph screens and the array
// screen each have an instance (frmTip, frmTip3c) with its own file and setting.
// The list of tips, the cycling and the setting are functions of their own here; the
// window only shows them.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/form.h"

namespace tipswindow {

// The tips of a window and the tip reached. The index survives the window's unload, so
// a later opening goes on from the tip reached.
struct TipList {
    QStringList TipLines;
    int TipIndex = 0;  // 1-based; 0 before the first tip
    // True once the file was read in the current opening of the window.
    bool ReadThisOpening = false;
};

// Reads the tips file (the list replaced) and moves one tip on. False when the name is
// empty or the file cannot be found or read; the list is then unchanged.
bool LoadTips(TipList& t, const QString& sFile);
// One tip on: the index goes up by one and wraps to 1 past the last tip.
void DoNextTip(TipList& t);
// The tip at the index; nothing (false) when the list holds no tip.
bool CurrentTip(const TipList& t, QString& tip);

// The text shown when the tips file F is missing.
QString MissingFileText(const QString& fileName);

// The show-at-opening setting: application "dovrane", section "Options". The stored
// text is read as a number; def when the key is missing.
int ReadShowSetting(const QString& key, int def);
void SaveShowSetting(const QString& key, int value);

} // namespace tipswindow

class TipsWindowForm : public pf::Form {
public:
    // What tells the two windows apart.
    struct Kind {
        const char* name;     // the screen's name
        const char* file;     // the tips file in the program folder
        const char* key;      // its setting under "Options"
        int defaultShow;      // the setting when none is stored
        bool asksAssist;      // OK then asks about the input assist (graph screens)
    };
    explicit TipsWindowForm(const Kind& kind);

    pf::PictureBox Picture1{this, "Picture1"};
    pf::Label Label1{this, "Label1"};
    pf::Label lblTipText{this, "lblTipText"};
    pf::CheckBox chkLoadTipsAtStartup{this, "chkLoadTipsAtStartup"};
    pf::CommandButton cmdNextTip{this, "cmdNextTip"};
    pf::CommandButton cmdOK{this, "cmdOK"};

    // The tips read and the tip reached (kept while the window is unloaded).
    tipswindow::TipList Tips;
    // What OK runs after the window closed, for a window that asks about the input
    // assist: the screen that opens the window sets it.
    std::function<void()> AfterOk;

    // Reads sFile and shows the next tip; false when it is missing.
    bool LoadTips(const QString& sFile);
    // Shows a tip at once in a window opened without one (the user asked to read them).
    void ShowFirstTip();
    void DisplayCurrentTip();
    void cmdNextTip_Click();
    void chkLoadTipsAtStartup_Click();
    void cmdOK_Click();

    // The tips file of this window and its full path.
    QString TipsFileName() const;
    QString TipsFilePath() const;
    QString SettingKey() const;
    static QString MissingFileText(const QString& fileName) { return tipswindow::MissingFileText(fileName); }

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void DoNextTip();
    void ShowMissingFile();
    Kind kind_;
};
