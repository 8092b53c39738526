#pragma once
// The line-graph window's parts that the screen (frm7GlfA) and its page (frm7GlfAPrint)
// both work on: the controls, the drawing records of this load, the geometry kept at load,
// the page size and the screen colour kept while the window is laid out as the page, and
// the painting of the records on the three boxes.
#include "graphs/frm7GlfAGraph.h"
#include "platform/form.h"

class frm7GlfAWindow : public pf::Form {
public:
    frm7GlfAWindow();

    // ---- Controls.
    pf::Frame Frame1{this, "Frame1"};               // the button row
    pf::CommandButton Command1{this, "Command1"};   // "印刷"
    pf::CommandButton cmdPreView{this, "cmdPreView"};  // "プレビュウ"
    pf::CommandButton Command2{this, "Command2"};   // "閉じる"
    pf::CommandButton Command3{this, "Command3"};   // "Ｘ軸目盛り変更"
    pf::CommandButton Command4{this, "Command4"};   // "グラフ拡大"
    pf::CommandButton Command5{this, "Command5"};   // "グラフ縮小"
    pf::Frame Frame2{this, "Frame2"};               // the graph
    pf::PictureBox Picture1{this, "Picture1"};      // plot box
    pf::PictureBox Picture2{this, "Picture2"};      // level-label strip
    pf::PictureBox Picture3{this, "Picture3"};      // Y-scale strip
    pf::TextBox Text1{this, "Text1"};               // unit box
    pf::Label Label3{this, "Label3"};               // title
    pf::Label Label4{this, "Label4"};               // "因子記号"
    pf::ScrollBar HScroll1{this, "HScroll1", -1, false};
    pf::CommandButton cmdHide{this, "cmdHide"};     // "閉じる" of the preview

    // ---- The drawing records of this load (element 0 of each array the template).
    frm7GlfAGraph::Elements graph;

    // ---- Form-level values: they keep their values when the screen is unloaded.
    // The geometry at load, for the page layout and its undoing.
    struct Layout {
        double scale = 1;  // of the design
        double width = 0, height = 0;
        double frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
        struct Box {
            double width = 0, height = 0, left = 0, top = 0;
        } picture1, picture2, picture3;
        struct Text {
            double fontSize = 0, height = 0, width = 0, top = 0, left = 0;
        } label3, label4, text1;
    } LoadedLayout;
    // The geometry of the window as designed, which the page and the preview take.
    Layout PageLayout;
    double PageWidth = 0, PageHeight = 0;
    pf::OleColor SavedBackColor = 0;
    // Where the window stood before it first took the page's size (which may move it to the
    // top), while it has the page's layout.
    double SavedLeft = 0, SavedTop = 0;
    bool PlaceSaved = false;
    // The twips the page and the picture widen the plot box and the strip by (and the frame
    // with them), so that every slot shows whole; 0 while the strip fits, and on the screen.
    double PageExtra = 0;

    // Paints the records on the three boxes again: drawn at the ratio for boxes of the
    // design at that ratio, they show scaled to the boxes as laid out (a window opened
    // smaller), their text as the window's own (frm7GlfAForm::kSmallestPoints at the least).
    void Repaint();
    // The records' twips per twip of the boxes as laid out (1 as designed, more in a
    // window opened smaller).
    double RecordsPerBoxTwip() const;
};
