#pragma once
// The main window: a full-screen background that stays behind every step screen. At
// start-up it shows the title, prepares the L16 array and the worksheet, and its timer
// opens the start page once.
#include "platform/form.h"

class frm0BgrForm : public pf::Form {
public:
    frm0BgrForm() : Form("frm0Bgr") {}
    pf::Label Label1{this, "Label1"};
    pf::Label Label3{this, "Label3"};
    pf::Label Label2{this, "Label2"};
    pf::Timer Timer1{this, "Timer1"};

    void Timer1_Timer();
    // The height of a title label of the given font size, in twips.
    static double LabelHeight(double points) { return 1440.18 / 72 * points + 113.4; }

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // A window the display held smaller lays its titles out again for its size.
    void Form_Resize() override;
    // The close box ends the program as "終了" does: every screen with unsaved work asks
    // first, and the window stays when a question is cancelled.
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;

private:
    void LayoutTitles();
    void LayoutNoticeLabel();
    void RetitleAfterStart();
};

inline pf::Screen<frm0BgrForm> frm0Bgr;

namespace basMain {
// The entry procedure: shows the main window; errors of that step are ignored.
void Main();
void ShowMainWindow();
// The notice line of the main window.
extern const char* const NoticeText;
} // namespace basMain
