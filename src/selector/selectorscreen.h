#pragma once
// What the selector's three screens share: the File menu (open, save, save as, the
// hand-back item and the end item), the toolbar with OPEN and SAVE and the places of
// the BACK and next buttons, the Help menu, What's This on a right click, and the
// screen's own file of N quoted values.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/variant.h"

class SelectorScreen : public pf::Form {
public:
    SelectorScreen(const QString& name, int valueCount, bool helpSeparator);

    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};

    pf::MenuItem mnuFile{this, "mnuFile"};
    pf::MenuItem mnuHelp{this, "mnuHelp"};
    pf::MenuItem mnuHelpSearchForHelpOn{this, "mnuHelpSearchForHelpOn"};
    pf::MenuItem mnuHelpBar{this, "mnuHelpBar"};
    pf::MenuItem mnuHelpAbout{this, "mnuHelpAbout"};
    // File items by index: 1 open, 2 save, 3 save as, 5 top / "－－－", 6 -, 7 end / "閉じる".
    pf::MenuItem& FileMenuItem(int index);

    // The values of the screen's file, elements 1..N (element 0 is not used).
    std::vector<pf::Variant> ScreenValues;
    int ValueCount() const { return valueCount_; }

    void FileMenuItem_Click(int index);
    void Toolbar1_ButtonClick(const QString& key);
    void ShowSaveDialog();
    void ShowOpenDialog();
    bool WriteScreenFile();
    bool ReadScreenFile();
    // The refusal of the file at `path` with values left over after the screen's own,
    // named as this screen's other refusals name it.
    QString TooManyValuesText(const QString& path) const;
    // What the screen's refusals call its file: 「caption」の画面.
    QString FileKind() const;
    void mnuHelpAbout_Click();
    void mnuHelpSearchForHelpOn_Click();
    // The What's This help of a control: its topic on a right click.
    void WhatsThis(int button, int topic);

    bool FileWrite() override { return WriteScreenFile(); }
    bool Fileread() override { return ReadScreenFile(); }

    // The size every step screen opens at, centred on the screen, and its top there (twips).
    static constexpr double kWidth = 10000, kHeight = 6255;
    static double CentredTop();
    // The text the version box shows.
    static QString VersionText();
    static QString NoHelpMessage();

protected:
    // Design of the shared parts; placeholders are laid out in this order.
    void DesignCommon(const std::vector<QString>& placeholderKeys);
    // The start of every load: no file, the values empty, the screen centred at 10000 x 6255.
    void StartLoad();
    // The end of a selection screen's load: the end items' captions, the status text and
    // the status bar docked.
    void EndLoad(const QString& statusText);
    // The first activation after a load puts the focus in the box.
    void FocusOnFirstActivate(pf::Control& box);
    // The captions of items 5 and 7 from the start signal.
    void SetEndItemCaptions();
    // Lays a command button over a toolbar placeholder (width 1400).
    void OverlayButton(pf::CommandButton& button, const QString& key);
    // The status bar at the foot of the inner area.
    void DockStatusBar();
    // The status bar's single text in place of its panels, or its panels again.
    void SetStatusSimple(bool simple, const QString& text = QString());
    void SetStatusPanels(const QString& text);

    // The screen's values into ScreenValues before a save.
    virtual void FillScreenValues() {}
    // Checks values 1..N read completely from the file (at 0..N-1); throws
    // pf::RuntimeError with the text the screen shows to refuse them.
    virtual void CheckScreenValues(const std::vector<pf::Variant>& values) {}
    // Shows ScreenValues in the controls after a successful read.
    virtual void ApplyScreenValues() {}

    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    int valueCount_;
    bool helpSeparator_;
    bool statusSimple_ = false;
    bool firstActivate_ = true;
    QString statusText_;
    std::array<std::unique_ptr<pf::MenuItem>, 8> fileItems_;
};
