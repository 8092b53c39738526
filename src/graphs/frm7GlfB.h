#pragma once
// The band graph "帯グラフ": each level row of the evaluation screen's level-mean table as a
// bar of class shares (a set: one band per class) under the average row of all the data,
// with the set names beside them; more sets than fit scroll vertically. A click on a set's
// name picks that level on the evaluation screen as a click on its table row does. The
// window prints itself as the page through the print dialog (code 72).
//
// The graph is a set of drawing records (frm7GlfBGraph); the screen fills them from the
// table and paints them on its areas and on the printed page. The names are published to
// assistive technology as buttons named by their captions.
#include <QSizeF>
#include <functional>
#include <vector>

#include "graphs/frm7GlfBGraph.h"
#include "platform/form.h"
#include "platform/picturefile.h"

class frm7GlfBForm : public pf::Form {
public:
    frm7GlfBForm();

    // ---- Controls.
    pf::Frame Frame1{this, "Frame1"};               // holds everything
    pf::Frame Frame2{this, "Frame2"};               // the two buttons
    pf::CommandButton Command1{this, "Command1"};   // "印刷"
    pf::CommandButton Command2{this, "Command2"};   // "閉じる"
    pf::PictureBox picAverage{this, "picAverage"};  // the strip of the average row
    pf::PictureBox Picture1{this, "Picture1"};      // plot area of the bands
    pf::PictureBox Picture2{this, "Picture2"};      // name column
    pf::Label Label1_0{this, "Label1", 0};          // "100%" under the right edge
    pf::Label Label1_1{this, "Label1", 1};          // "50%" under the middle
    pf::Label Label5{this, "Label5"};               // title
    pf::ScrollBar VScroll1{this, "VScroll1", -1, true};

    // The designed window and its strip of buttons, which keeps its height at every scale;
    // the smallest scale the window opens at where the designed one would hide the
    // evaluation screen's buttons or values (its text no smaller than 8 points, its sets
    // scrolling inside), and the smallest it is made to leave mere labels in sight.
    static constexpr double kDesignWidth = 7000, kDesignHeight = 6000, kButtonsHeight = 345;
    static constexpr double kSmallestScale = 0.5, kReadableScale = 0.7;
    // The window's inside at a scale: the strip of buttons as designed, the rest scaled.
    static QSizeF WindowSizeAt(double scale);

    // ---- The drawing records and the values of the last fill.
    frm7GlfBGraph::Elements graph;
    frm7GlfBGraph::Values values;
    // The screen's colour as decimal text, kept at load.
    QString SavedBackColor;

    // The window's title, "帯グラフ" with nothing before it: the window manager centres it
    // and a task bar shows it whole.
    static QString WindowTitle();

    // ---- Operations.
    // Fills the graph afresh from the evaluation screen's level-mean table.
    void flxtoGlf();
    // The width scale: 1, or 100 / M for the multi-valued kinds.
    double OneperSet();
    // The print dialog's "印刷" for code 72: the window laid out as the page and drawn on
    // the printer; "フォームの印刷ができません。" when that fails, and the window comes back.
    void Smartprint() override;
    // The window as the page on a print target in twips (the client's corner on the
    // page's corner).
    void PaintPage(pf::PrintTarget& target) const;
    // The frame as the page draws it, as a picture (graphpictures.cpp), every set in sight
    // however the bands are scrolled, on white.
    pf::picturefile::Picture PagePicture();
    void Repaint();
    // How the study's data are read (classes, classified, multi-valued, unordered).
    static frm7GlfBGraph::Kind StudyKind();
    // Whether the study's evaluation draws its level means as bands (classified data, or
    // data of more than two kinds) rather than as the line graph.
    static bool StudyDrawsBands();
    // The overall cumulative classes of the study's data, the average row's
    // (frm7GlfBGraph::AverageShares).
    static std::vector<double> AverageCumulative(const frm7GlfBGraph::Kind& kind);

    // ---- Handlers.
    void Command1_Click();
    void Command2_Click();
    void lblName_Click(int index);
    void lblName_MouseDown(int index);
    void lblName_MouseUp(int index);
    void VScroll1_Change();
    // The name column's mouse: the name under the point gets the press, release and click.
    void Picture2_MouseDown(double x, double y);
    void Picture2_MouseUp(double x, double y);
    void Picture2_Click();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // The evaluation screen goes back where it stood once no graph that moved it is open.
    void Form_Unload(int& cancel) override;

private:
    // The window, its frame, the plot area, the average row's strip, the axis labels, the
    // title and the twips per unit of value laid out at the scale (the records stay in the
    // design's units and are painted scaled to the boxes).
    void LayOut(double scale);
    // The axis labels under the plot area's middle and right edge.
    void PlaceAxisLabels();
    // The name column's y (twips of the box as laid out) in the names' coordinates (y = 0
    // level with the plot's bottom).
    double NameY(double y) const;
    // Runs `draw` (a page or a picture, the window laid out as designed) with every set in
    // sight: the bands and names at their start, the plot area, the name column and the
    // frame taller by what the sets overrun the plot area; put back after.
    void WithEverySet(const std::function<void()>& draw);
    int pressed_ = 0, released_ = 0;
    double scale_ = 1;  // the scale the window is laid out at
};

inline pf::Screen<frm7GlfBForm> frm7GlfB;
