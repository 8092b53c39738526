#pragma once
// The selector's background: a blue window over the whole screen that stays behind
// the three screens, with the title, the current step and a notice line. Its timer
// shows the first screen once, 1500 ms after start.
#include "platform/form.h"

class F0BackGForm : public pf::Form {
public:
    F0BackGForm() : Form("F0BackG") {}
    pf::Label LblMeishou{this, "LblMeishou"};
    pf::Label LblSentaku{this, "LblSentaku"};
    pf::Label LblNotice{this, "LblNotice"};
    pf::Timer Timer1{this, "Timer1"};

    // The height ratio of the layout: screen height / 11520 (single precision).
    float HeightRatio = 1;

    void Timer1_Timer();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // The notice keeps to the lower right corner of the size the window got.
    void Form_Resize() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

inline pf::Screen<F0BackGForm> F0BackG;

namespace basMain {
// The entry procedure: shows the background window; the first screen comes from its timer.
void Main();
// The program's title, version and help file.
void InitProgram();
// Unloads every screen and resets the selector's state (a fresh start within one process).
void ResetProgram();
// The notice line of the background window.
QString NoticeText();
} // namespace basMain

namespace F0lblMei {
// The step caption of the background window: 1, 2 or 3; other values change nothing.
void SetStepCaption(int step);
QString StepCaption(int step);
} // namespace F0lblMei
