#pragma once
// The base of every step screen. What the step screens share lives here once, under the
// names of the original screens: the back button `cmdBack`, the step toolbar with its
// file buttons and the placeholders the step buttons lie over, the status bar
// `StatusBar1`, the File menu (items 1..7) and the Help menu (items 2..4) as indexed
// menu arrays, the demonstration timer `Timer1` with its table of (step, action), and
// the one routing of the file buttons and File items to Fileread, FileWrite, print,
// "トップへ" and the end of the program.
//
// The screens with the confirm/next pair (the planning steps) derive from
// ConfirmStepForm, which adds `cmdKakutei` and `Command1`. The analysis screens name
// their forward button differently (`cmdNext`, or a `Command1` of their own with another
// role) and keep it as their own member.
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/menuarray.h"

class StepForm : public pf::Form {
public:
    // The names the screen's design gives the shared parts, and its codes.
    struct Design {
        const char* toolbar = "Toolbar2";         // the step toolbar
        const char* fileMenu = "menuFile";        // "ファイル(&F)"
        const char* fileItems = "menuFileIndex";  // its items 1..7
        const char* helpMenu = "mnuHelp";         // "ヘルプ(&H)"
        const char* helpItems = "mnuHelpIndex";   // its items 2..4
        int16_t stepCode = 0;                     // the step's code
        int16_t printCode = -1;                   // the print dialog's code; -1 no print
    };
    StepForm(const QString& name, const Design& design);

private:
    const Design design_;
    int demoStep_ = 0;

public:
    // ---- The shared controls.
    // The step toolbar: file buttons "OPEN", "SAVE", "PRINT" and the step buttons' places.
    pf::Toolbar StepToolbar{this, design_.toolbar};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::Timer Timer1{this, "Timer1"};
    // ---- Menus.
    pf::MenuItem FileMenu{this, design_.fileMenu};
    pf::MenuArray FileItems{this, design_.fileItems, {1, 2, 3, 4, 5, 6, 7}};
    pf::MenuItem HelpMenu{this, design_.helpMenu};
    pf::MenuArray HelpItems{this, design_.helpItems, {2, 3, 4}};

    int16_t StepCode() const { return design_.stepCode; }
    int16_t PrintCode() const { return design_.printCode; }

    // ---- The one routing of the file commands.
    // A button of the step toolbar: "OPEN" is File item 1, "SAVE" item 2, "PRINT" the
    // print command; any other key goes to OtherToolbarButton.
    void StepToolbar_ButtonClick(const QString& key);
    // The File items: 1 open, 2 overwrite, 3 save as, 4 the print command (unless it is a
    // submenu), 5 "トップへ", 7 the end of the program.
    virtual void FileItems_Click(int index);
    // The print command: the print dialog for the screen's print code.
    virtual void PrintCommand();
    // The Help items: 2 the help search, 4 the version box.
    virtual void HelpItems_Click(int index);
    virtual void OtherToolbarButton(const QString& key) {}

    // ---- The close box (the window manager's close button, Alt+F4).
    // It does what the screen's own way back does, asking the same questions: the
    // window goes only by that way (a code unload passes).
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    // The screen's way back for its close box: the back button's click when the button
    // is enabled (nothing while it is not); a screen viewed from another closes as its
    // view menu's "閉じる" does.
    virtual void CloseBox();

    // ---- Unsaved work.
    // True when the screen holds work that its file does not: the screens whose work a
    // back move, "トップへ" or the end of the program would lose say so.
    virtual bool HasUnsavedWork() { return false; }
    // The screen's work as it stands counts as saved (nothing for a screen without work
    // of its own): what a demonstration's script did when it ends is not the user's.
    virtual void MarkWorkSaved() {}
    // Before such a move: with unsaved work and no demonstration script running
    // (stepscreens::ScriptRunning), the save question (basReadWrite::AskSaveData); Yes
    // saves as "上書き保存" does. True when the move may go on.
    virtual bool AskSaveWork();

    // ---- The demonstration: one action per tick of Timer1, by step number.
    // A screen's table lists (step, action) pairs; tick n runs the action of step n
    // (steps without one are idle ticks), and the script ends with the tick of the
    // table's last step, which switches the timer off and sets the step back to 0.
    struct DemoAction {
        int step;
        std::function<void()> action;
    };
    // One tick: the action of the next step. Without a demonstration the timer goes off
    // and the step back to 0; while a modal window opened outside the script is up (a
    // dialog the user opened) the tick waits and the step stays.
    void RunDemoStep();
    // The step the last tick ran (0 before the first tick and after the last).
    int DemoStep() const { return demoStep_; }
    void ResetDemo() { demoStep_ = 0; }
    // The script of this screen stops: the timer off, the step back at 0.
    void StopDemoScript();
    // Ends the running demonstration (basApi::StopDemonstration): a case file that
    // cannot be read leaves nothing for the next steps to show.
    void EndDemonstration();
    // Shows a message that holds this screen's script: the timer is off while the
    // message is open and, while a demonstration runs, on again once it is answered.
    void HoldScriptFor(const std::function<void()>& message);

    // ---- Design helpers.
    // The three panels of a step screen's status bar: the text, the date, the time.
    void AddStatusPanels(const QString& text, double textWidth = 6000, double dateWidth = 1500,
                         double timeWidth = 1100);
    // The same with a fixed text before the springing one.
    void AddStatusPanels(const QString& fixedText, double fixedWidth, const QString& text, double textWidth,
                         double dateWidth, double timeWidth);
    // The status bar along the bottom edge of the screen's inner area.
    void DockStatusBar();
    // The step toolbar along the top with its file buttons "OPEN", "SAVE" and, unless
    // withPrint is false, "PRINT".
    void AddFileButtons(bool withPrint = true);
    // A placeholder of the step toolbar for a step button.
    void AddPlace(const char* key, double width);
    void AddSeparator(const char* key = "sep");
    // A separator and then the placeholders of the step buttons: (key, width) pairs.
    void AddStepPlaces(std::initializer_list<std::pair<const char*, double>> places);
    // Controls laid on a floating button bar (a print preview's): each at its left and
    // width, 30 twips down, 345 high; a command button gets its caption.
    struct BarPlace {
        pf::Control* control;
        double left, width;
        const char* caption;
    };
    static void LayOnBar(pf::Toolbar& bar, std::initializer_list<BarPlace> places);
    // The button bar of a print preview, hidden until the preview is asked for: floating
    // at the top left, `width` twips wide, the button "印刷" and then a placeholder of
    // `placeWidth` under the controls laid on it.
    static void DesignPreviewBar(pf::Toolbar& bar, double width, double placeWidth,
                                 std::initializer_list<BarPlace> places);
    // The paper button of a print preview's bar: orientation 1 (portrait) becomes 2
    // (landscape) and back, the preview picture taking the page's shape (its short and
    // long side in twips). False, and nothing changes, for any other orientation.
    static bool TurnPreviewPaper(int16_t& orientation, pf::PictureBox& picture, double shortSide, double longSide);
    // The File menu with the items 1 "開く(&O)", 2 the overwrite item, 3 "名前を付けて
    // 保存(&N)", 4 the print item (left out when empty), 5 "トップへ(&T)", 6 a separator,
    // 7 "終了(&X)"; and the Help menu with 2 "トピックの検索(&S)", 3 a separator,
    // 4 "バージョン情報(&A)".
    void BuildFileMenu(const QString& overwrite = QStringLiteral("上書き保存(&S)"),
                       const QString& print = QStringLiteral("印刷(&P)"));
    void BuildHelpMenu();
    // The step buttons lie over their places on the step toolbar: (key, control) pairs.
    void LayButtonsOnPlaces(pf::Toolbar& toolbar, std::initializer_list<std::pair<const char*, pf::Control*>> laid);
    // TabIndex 0, 1, 2, ... of the controls in that order (design).
    static void SetTabOrder(const std::vector<pf::Control*>& order);
    // The screen's tab order: controls by TabIndex; a control with TabStop false is
    // skipped by the tab key (a click still focuses it). Run once the screen is loaded.
    void ApplyTabOrder();
    // The shared controls are created after the screen's own ones (the screens whose
    // design lays its sheet first and the bars over it): cmdBack, the given step
    // buttons, the step toolbar, the status bar. Called at the end of the constructor.
    void PutStepControlsLast(std::initializer_list<pf::Control*> stepButtons = {});

protected:
    // The demonstration table of the screen (empty: the screen has no demonstration).
    virtual std::vector<DemoAction> DemoTable() { return {}; }
    // The first steps of a screen whose demonstration opens the case's file: step 2
    // points at the step toolbar's button "OPEN", step 4 pauses the script and clicks
    // it; the screen's reader switches the timer on again once it has read.
    std::vector<DemoAction> OpenCaseFileSteps();
    // Step `step` points at the control, step + 2 clicks it (the tick between is the
    // press, idle here: the click is one press and release).
    static void AddPointAndClick(std::vector<DemoAction>& table, int step, pf::Control& control);
    // The script's last tick, idle: `step` = the number of ticks of the script.
    static void EndScriptAt(std::vector<DemoAction>& table, int step) { table.push_back({step, {}}); }
};

// A planning step: the confirm/next pair "確定" and the next step.
class ConfirmStepForm : public StepForm {
public:
    using StepForm::StepForm;
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    // cmdBack, cmdKakutei, Command1, the step toolbar and the status bar after the sheet.
    void PutStepControlsLast() { StepForm::PutStepControlsLast({&cmdKakutei, &Command1}); }
};
