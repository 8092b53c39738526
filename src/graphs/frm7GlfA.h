#pragma once
// The line graph "折れ線グラフ": the evaluation screen's level-mean table drawn as a line
// graph (a slot per level on the strip under the plot, a series and legend per outer level,
// the grand-mean line, a Y axis chosen from the means), with the X pitch, the vertical zoom,
// horizontal scrolling, the print preview and printing. A click on a level label picks that
// level on the evaluation screen as a click on its table row does.
//
// The graph is a set of drawing records (frm7GlfAGraph); the screen fills them from the
// table and paints them on its three boxes (frm7GlfAWindow, which holds the controls), on
// the preview at half scale and on the printed page (frm7GlfAPrint). The visible slots are
// published to assistive technology as buttons named by their captions.
#include <QSizeF>
#include <cstdint>
#include <functional>

#include "graphs/frm7GlfAWindow.h"

class frm7GlfAForm : public frm7GlfAWindow {
public:
    frm7GlfAForm();

    // ---- Form-level values: they keep their values when the screen is unloaded.
    // 1 after "グラフ拡大", -1 after "グラフ縮小", 0 after "閉じる" or the close box;
    // kZoomKept once the load has applied a step (the next load keeps the zoom).
    static constexpr int16_t kZoomKept = 2;
    int16_t ZoomRequest = 0;
    // -1 while "Ｘ軸目盛り変更" reloads the screen (the load asks for the pitch).
    int16_t AskXPitch = 0;
    frm7GlfAGraph::Values values;

    // The window's title, "折れ線グラフ" with nothing before it: the window manager centres
    // it and a task bar shows it whole.
    static QString WindowTitle();

    // ---- Operations.
    // Redraws the graph from the evaluation screen's level-mean table at ratio r of the
    // layout in force: 1 on the screen (at the scale the window opened at, its text no
    // smaller than kSmallestPoints) and on the page, 0.5 in the preview.
    void GlfHyouji(double ratio);
    // The print dialog's "印刷" for code 71: the window laid out as the page and drawn
    // on the printer (frm7GlfAPrint::PrintPage).
    void Smartprint() override;
    // The rows of the table the graph gives a slot (frm7GlfAGraph::CountGraphRows on the
    // evaluation screen's level-mean table).
    int CountGraphRows();
    // Runs `draw` with the graph whole for a page or a picture: the strip and the plot's
    // contents at their start, PageExtra the twips the boxes widen by to show every slot;
    // the scroll and PageExtra put back after.
    void WithWholeStrip(const std::function<void()>& draw);

    // ---- Handlers.
    void Command1_Click();
    void cmdPreView_Click();
    void cmdHide_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Label1_Click(int index);
    void Label1_MouseDown(int index);
    void Label1_MouseUp(int index);
    void HScroll1_Change();
    void Text1_KeyPress(int& keyAscii);
    // The strip's mouse: the slot under the point gets the press, the release and the click.
    void Picture2_MouseDown(int button, double x, double y);
    void Picture2_MouseUp(int button, double x, double y);
    void Picture2_Click();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // Step 2 of the load: the zoom step asked for (ZoomRequest), applied once.
    void ApplyZoomRequest();
    // Step 4: the X pitch in mm, the question after "Ｘ軸目盛り変更" (AskXPitch -1); 10 when
    // not asked or when the text typed is not a positive number.
    double XPitchAsked();
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    // The evaluation screen goes back where it stood once no graph that moved it is open.
    void Form_Unload(int& cancel) override;

public:
    // The window as designed, its button row and the scroll bar under the graph's frame,
    // which keep their size at every scale; the smallest scale the window opens at where the
    // designed one would hide the evaluation screen's buttons or values (its strip scrolling
    // inside), the smallest it is made to leave mere labels in sight, and the smallest text
    // of the graph on the screen.
    static constexpr double kDesignWidth = 10065, kDesignHeight = 8760;
    static constexpr double kButtonRowWidth = 5955, kButtonRowHeight = 375, kScrollBarHeight = 255;
    static constexpr double kSmallestScale = 0.7, kReadableScale = 0.7;
    static constexpr double kSmallestPoints = frm7GlfAGraph::kSmallestPoints;
    // The window's inside at a scale: the graph's frame and the room under it scaled, the
    // button row as designed.
    static QSizeF WindowSizeAt(double scale);

private:
    // Lays the window out at the scale (steps 6 to 14 of the load: the frame, the boxes, the
    // button row, the captions, the scroll bar; every text of the graph at its scaled size,
    // yet no smaller than kSmallestPoints where it is not so designed) and keeps the
    // geometry.
    void LayOutWindow(double scale, Layout& kept);
    // Unload, show again without waiting, draw at ratio 1.
    void Reload();
    // The strip's point (twips of the box as laid out) in the records' coordinates (origin
    // at its bottom line).
    double StripY(double y) const;
    int pressed_ = 0;   // the slot under the last press of the strip
    int released_ = 0;  // the slot under the last release
};

inline pf::Screen<frm7GlfAForm> frm7GlfA;
