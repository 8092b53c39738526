// The band-graph screen: design, load, the fill from the level table, the picks by the
// set names, scrolling, closing, and the page on the printer.
#include "graphs/frm7GlfB.h"

#include <optional>

#include "anova/frm6BS.h"
#include "classified/basKRBnRui.h"
#include "classified/basKRKoteiHei.h"
#include "graphs/evaluationhost.h"
#include "graphs/frm7GlfAPrint.h"
#include "graphs/graphpictures.h"
#include "graphs/graphaccessible.h"
#include "graphs/graphplace.h"
#include "graphs/mdlF7GtoGsGr_Glf.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/pagetitle.h"

namespace {
// The title's size where the study's name has room.
constexpr double kTitlePoints = 11.25;
} // namespace

frm7GlfBForm::frm7GlfBForm() : Form("frm7GlfB")
{
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    Picture2.MouseDown = [this](int, int, double x, double y) { Picture2_MouseDown(x, y); };
    Picture2.MouseUp = [this](int, int, double x, double y) { Picture2_MouseUp(x, y); };
    Picture2.Click = [this] { Picture2_Click(); };
}

// ---------------------------------------------------------------- design and load

QString frm7GlfBForm::WindowTitle() { return QStringLiteral("帯グラフ"); }

void frm7GlfBForm::InitializeComponent()
{
    setCaption(WindowTitle());
    Move(0, 0, 7000, 6000);
    setBackColor(pf::vbButtonFace);
    Frame1.BorderStyle = 0;
    Frame1.setCaption(QString());
    Frame1.Move(0, 0, 7395, 5625);
    Frame2.setContainer(&Frame1);
    Frame2.BorderStyle = 0;
    Frame2.setCaption(QString());
    Frame2.Move(0, 0, 1725, 345);
    Command1.setContainer(&Frame2);
    Command1.setCaption(QStringLiteral("印刷"));
    Command1.Move(0, 0, 855, 315);
    Command2.setContainer(&Frame2);
    Command2.setCaption(QStringLiteral("閉じる"));
    Command2.Move(840, 0, 855, 315);
    for (pf::PictureBox* p : {&picAverage, &Picture1, &Picture2}) {
        p->setContainer(&Frame1);
        p->BorderStyle = 0;
    }
    picAverage.Move(frm7GlfBGraph::kNameColumnLeft, frm7GlfBGraph::kAverageTop, frm7GlfBGraph::kPlotLeft + frm7GlfBGraph::kPlotWidth -
                                                             frm7GlfBGraph::kNameColumnLeft,
                    frm7GlfBGraph::kBandHeight);
    for (pf::Label* l : {&Label1_0, &Label1_1, &Label5}) {
        l->setContainer(&Frame1);
        l->setAutoSize(true);
    }
    Label1_0.setCaption(QStringLiteral("100%"));
    Label1_1.setCaption(QStringLiteral("50%"));
    Label5.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    Label5.setFontSize(kTitlePoints);
    Label5.setFontBold(true);
    VScroll1.setContainer(&Frame1);
    VScroll1.setMin(0);
    VScroll1.setMax(100);
    VScroll1.SmallChange = 1;
    VScroll1.LargeChange = 10;
    VScroll1.Move(500, 800, 255, 4200);
    VScroll1.setVisible(false);
    graph = frm7GlfBGraph::Elements();
}

void frm7GlfBForm::Form_Load()
{
    using namespace frm7GlfBGraph;
    // 1. The screen's colour, kept; the frame takes it.
    const pf::OleColor screen = BackColor();
    SavedBackColor = QString::number(screen);
    Frame1.setBackColor(screen);
    // 2-5. The plot area, white, its y = 0 on its bottom line (painted so); the name column
    // left of it, 30 lower; the scroll bar left of the names (laid out with the scale).
    Picture1.setBackColor(pf::vbWhite);
    Picture2.setBackColor(screen);
    picAverage.setBackColor(screen);
    // 6-8. The axis labels under the middle and the right edge (laid out with the scale).
    // 9. The window at the top left corner; where it would hide the evaluation screen's
    // buttons or its columns of values, at a place that leaves them in sight, the
    // evaluation screen moving aside when it must, the window smaller where only that
    // serves (down to its smallest), and where even that does not, beside the evaluation
    // screen made narrower or lower.
    setCaption(WindowTitle());
    Move(0, 0);
    LayOut(1);
    if (evaluationhost::EvaluationLoaded()) {
        pf::Form& k = evaluationhost::Evaluation().screen;
        std::vector<QPointF> places{QPointF(k.Left(), k.Top())};
        for (const QPointF& at : graphplace::CornerPlaces(k.Width(), k.Height())) places.push_back(at);
        const graphplace::Place p = graphplace::PlaceScaled(graphplace::ScreenBox(), graphplace::EvaluationScreen(),
                                                            places, WindowSizeAt, kSmallestScale, kReadableScale);
        if (p.scale < 1) LayOut(p.scale);
        Move(p.graph.left, p.graph.top);
        graphplace::MoveAside(Name(), k, p);
    }
    // 10, 11. The labels in the screen's colour (the title placed with the scale).
    Label1_0.setBackColor(screen);
    Label1_1.setBackColor(screen);
    Label5.setBackColor(screen);
    // 12. Twips per unit of value (laid out with the scale).
    // The names for assistive technology.
    graphaccessible::publish(
        Picture2.widget(),
        [this] {
            std::vector<graphaccessible::Spot> spots;
            const double bottom = frm7GlfBGraph::kPlotHeight - 30, s = scale_;
            for (size_t n = 1; n < graph.names.size(); ++n) {
                const frm7GlfBGraph::LabelRecord& name = graph.names[n];
                if (!name.Visible || name.Caption.isEmpty() || name.Top + name.Height <= -kPlotHeight || name.Top >= 0)
                    continue;
                spots.push_back({int(n), name.Caption,
                                 QRectF(name.Left * s, (name.Top + bottom) * s, name.Width * s, name.Height * s)});
            }
            return spots;
        },
        [this](int n) { lblName_Click(n); });
    graphpictures::AttachMenu(*this, [this] { return PagePicture(); });
    Repaint();
}

namespace {

// A place of the design below the button strip at a scale (the strip keeps its height).
double Down(double y, double scale)
{
    return frm7GlfBForm::kButtonsHeight + (y - frm7GlfBForm::kButtonsHeight) * scale;
}

} // namespace

QSizeF frm7GlfBForm::WindowSizeAt(double scale)
{
    return {kDesignWidth * scale, Down(kDesignHeight, scale)};
}

void frm7GlfBForm::LayOut(double scale)
{
    using namespace frm7GlfBGraph;
    const double s = scale;
    scale_ = s;
    const QSizeF size = WindowSizeAt(s);
    setWidth(size.width());
    setHeight(size.height());
    Frame1.Move(0, 0, std::max(7395 * s, size.width()), Down(5625, s));
    // The plot area, the name column 30 lower, the average row's strip above them.
    Picture1.Move(kPlotLeft * s, Down(kPlotTop, s), kPlotWidth * s, kPlotHeight * s);
    Picture2.Move((kPlotLeft - kNameColumnWidth) * s, Down(kPlotTop + 30, s), kNameColumnWidth * s, kPlotHeight * s);
    picAverage.Move(kNameColumnLeft * s, Down(kAverageTop, s), (kPlotLeft + kPlotWidth - kNameColumnLeft) * s,
                    kBandHeight * s);
    // The scroll bar left of the names, clear of them: its right edge on the column's left
    // edge, where the names begin.
    VScroll1.Move(Picture2.Left() - 255, Picture1.Top(), 255, Picture1.Height());
    // The axis labels under the middle and the right edge.
    for (pf::Label* l : {&Label1_0, &Label1_1}) l->setFontSize(frm7GlfAGraph::ScaledPoints(9, s));
    PlaceAxisLabels();
    // The title centred over the plot area, yet starting after "閉じる" and ending at the
    // window's edge: a long name is made smaller there, down to 6 pt, and then shortened
    // with "…" rather than run over the buttons or cut within a character.
    const double firstLeft = Frame2.Left() + Frame2.Width() + 60;
    pagetitle::FitLabel(Label5, mdlDeclare::StudyTitle, ScaleWidth() - 60 - firstLeft,
                        frm7GlfAGraph::ScaledPoints(kTitlePoints, s));
    const double titleLeft = std::max((Picture1.Width() - Label5.Width()) / 2 + Picture1.Left(), firstLeft);
    Label5.Move(titleLeft, 0, std::max(0.0, std::min(Label5.Width(), ScaleWidth() - 60 - titleLeft)), Label5.Height());
    // The records stand in the design's units whatever the scale.
    values.UnitWidth = double(int64_t(kPlotWidth) / 100);
    values.PlotWidth = kPlotWidth;
}

void frm7GlfBForm::PlaceAxisLabels()
{
    const double axisTop = Picture1.Height() + Picture1.Top() + 56.7 * scale_;
    Label1_1.Move((Picture1.Width() - Label1_1.Width()) / 2 + Picture1.Left(), axisTop);
    Label1_0.Move(Picture1.Width() + Picture1.Left() - Label1_0.Width() / 2, axisTop);
}

// ---------------------------------------------------------------- the fill

frm7GlfBGraph::Kind frm7GlfBForm::StudyKind()
{
    frm7GlfBGraph::Kind k;
    k.classified = basKRBnRui::ClassifiedMode == -1;
    k.classes = k.classified ? basKRBnRui::ClassCount : mdlDeclare::DataKind;
    k.multi = basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1;
    k.unordered = basKRBnRui::UnorderedClasses == -1;
    k.classCount = basKRBnRui::ClassCount;
    return k;
}

bool frm7GlfBForm::StudyDrawsBands()
{
    return basKRBnRui::ClassifiedMode == -1 || mdlDeclare::DataKind > 2;
}

std::vector<double> frm7GlfBForm::AverageCumulative(const frm7GlfBGraph::Kind& kind)
{
    // In per cent, or the class means of classified data.
    std::vector<double> cum;
    if (kind.classified)
        for (int D = 1; D <= kind.classes; ++D) cum.push_back(basKRKoteiHei::ClassMean(0, D, 0));
    else
        for (int D = 1; D < kind.classes; ++D) cum.push_back(mdlKoteiHei::LevelMean(0, D, 0) * 100);
    return cum;
}

double frm7GlfBForm::OneperSet()
{
    frm7GlfBGraph::OneperSet(values, evaluationhost::Evaluation().flxGrid, StudyKind());
    return values.WidthScale;
}

void frm7GlfBForm::flxtoGlf()
{
    const frm7GlfBGraph::Kind kind = StudyKind();
    frm7GlfBGraph::Fill(graph, values, evaluationhost::Evaluation().flxGrid, kind, AverageCumulative(kind));
    Label1_0.setCaption(values.AxisRight);
    Label1_1.setCaption(values.AxisMiddle);
    PlaceAxisLabels();
    if (VScroll1.Value() != 0) VScroll1.setValue(0);
    VScroll1.setVisible(frm7GlfBGraph::ScrollOverflow(values.SetCount) > 0);
    Repaint();
    graphaccessible::changed(Picture2.widget());
}

// ---------------------------------------------------------------- painting

void frm7GlfBForm::Repaint()
{
    if (!isLoaded()) return;
    using namespace frm7GlfBGraph;
    struct Area {
        pf::PictureBox& box;
        double left, top;  // the box's corner in the records' coordinates
        void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
    };
    // The records stand in the design's units: on the boxes as laid out, scaled with a
    // window opened smaller, their text with it. The names stand 30 lower than the plot
    // area; their y = 0 is level with its bottom. The average row is in the frame's.
    const double k = 1 / scale_;
    const Elements shown = WithScaledText(graph, scale_);
    for (const Area& a : {Area{Picture1, 0, -kPlotHeight, PaintPlot}, Area{Picture2, 0, -(kPlotHeight - 30), PaintNames},
                          Area{picAverage, kNameColumnLeft, kAverageTop, PaintAverageRow}}) {
        pf::PictureTarget& s = a.box.surface();
        s.setBackColor(a.box.BackColor());
        s.Cls();
        const double w = s.Width() * k, h = s.Height() * k;
        s.Scale(a.left, a.top, a.left + w, a.top + h);
        a.paint(shown, s, {a.left, a.top, w, h});
        s.Scale();
        s.flush();
    }
}

void frm7GlfBForm::PaintPage(pf::PrintTarget& target) const
{
    using namespace frm7GlfBGraph;
    const double fx = Frame1.Left(), fy = Frame1.Top();
    const double pw = target.Width(), ph = target.Height();
    const Clip page{0, 0, pw, ph};
    target.Line(fx, fy, fx + Frame1.Width(), fy + Frame1.Height(), Frame1.BackColor(), pf::LineBox::BoxFill);
    for (const pf::PictureBox* p : {&Picture1, &Picture2})
        target.Line(fx + p->Left(), fy + p->Top(), fx + p->Left() + p->Width(), fy + p->Top() + p->Height(),
                    p->BackColor(), pf::LineBox::BoxFill);
    // The study's name whole on the page (the screen cuts it at the window's edge): centred
    // over the plot area within the frame, smaller or shortened by the line graph's rule
    // where it is wider.
    LabelRecord title = frm7GlfAGraph::ControlRecord(Label5, mdlDeclare::StudyTitle, 0, true);
    title.FontSize = kTitlePoints;
    title.Left = Picture1.Left();
    title.Width = Picture1.Width();
    title = frm7GlfAPrint::WholeTitle(title, target, 60, Frame1.Width() - 60);
    for (LabelRecord r : {title, frm7GlfAGraph::ControlRecord(Label1_0, Label1_0.Caption(), 0, true),
                          frm7GlfAGraph::ControlRecord(Label1_1, Label1_1.Caption(), 0, true)}) {
        r.Left += fx;
        r.Top += fy;
        frm7GlfAGraph::PaintLabel(r, target, page);
    }
    // The average row in the frame's coordinates, the bands and names in their areas'.
    target.Scale(-fx, -fy, -fx + pw, -fy + ph);
    PaintAverageRow(graph, target, {picAverage.Left(), picAverage.Top(), picAverage.Width(), picAverage.Height()});
    target.Scale();
    const double namesTop = -(kPlotHeight - (Picture2.Top() - Picture1.Top()));
    struct Area {
        const pf::PictureBox& box;
        double top;
        void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
    };
    for (const Area& a : {Area{Picture1, -kPlotHeight, PaintPlot}, Area{Picture2, namesTop, PaintNames}}) {
        const double bx = fx + a.box.Left(), by = fy + a.box.Top();
        target.Scale(-bx, a.top - by, -bx + pw, a.top - by + ph);
        a.paint(graph, target, {0, a.top, a.box.Width(), a.box.Height()});
        target.Scale();
    }
}

// ---------------------------------------------------------------- buttons and printing

void frm7GlfBForm::Command1_Click() { basPrterDiaLog::ShowPrintDialog(72, this); }

void frm7GlfBForm::Command2_Click() { Unload(); }

void frm7GlfBForm::Form_Unload(int&) { graphplace::GraphClosed(Name()); }

void frm7GlfBForm::Smartprint()
{
    // 1. The screen's layout kept; a window opened smaller prints the designed one.
    const double left = Left(), top = Top(), width = Width(), height = Height();
    const double scale = scale_;
    if (scale != 1) LayOut(1);
    const double frameLeft = Frame1.Left(), frameTop = Frame1.Top();
    bool failed = false;
    WithEverySet([this, &failed] { failed = !frm7GlfAPrint::PrintOnPrinter([this] {
        // 2, 3. The window as the page of the printer's orientation, the frame centred (a
        // frame of every set taller than the paper on a page as tall as it, printed shrunk).
        const int orientation = pf::Printer().Orientation();
        const bool landscape = orientation == pf::vbPRORLandscape;
        const double paperHeight = landscape ? 12077.1 : 16839.9;
        setWidth(landscape ? 16839.9 : 12077.1);
        setHeight(std::max(paperHeight, Frame1.Height() + 1134));
        Frame1.Move((Width() - Frame1.Width()) / 2, (Height() - Frame1.Height()) / 2);
        // 4. No buttons, a white page.
        Frame2.setVisible(false);
        setBackColor(pf::vbWhite);
        // 5. The page.
        pf::PrinterTarget& printer = pf::Printer();
        printer.setScaleMode(pf::vbTwips);
        PaintPage(printer);
    }); });
    // 6. The screen's layout back, its own size and place: a page taller than the display
    // moved it to the top.
    Frame1.Move(frameLeft, frameTop);
    Frame2.setVisible(true);
    setBackColor(pf::OleColor(SavedBackColor.toLongLong()));
    if (scale != 1) LayOut(scale);
    Move(left, top, width, height);
    Repaint();
    if (failed) pf::MsgBox(frm7GlfAPrint::PrintFailedText(), pf::vbOKOnly);
}

// ---------------------------------------------------------------- the picks

void frm7GlfBForm::lblName_Click(int index)
{
    const QString name = index >= 1 && size_t(index) < graph.names.size() ? graph.names[size_t(index)].Caption
                                                                            : QString();
    const bool evaluation = evaluationhost::EvaluationLoaded();
    const int row = evaluation ? mdlF7GtoGsGr_Glf::RowOfSetName(evaluationhost::Evaluation().flxGrid, name) : 0;
    if (!mdlF7GtoGsGr_Glf::PassPickGates(evaluation ? evaluationhost::Evaluation().step() : QStringLiteral("始めます")))
        return;
    evaluationhost::Pick(row);
}

void frm7GlfBForm::lblName_MouseDown(int index)
{
    if (index < 1 || size_t(index) >= graph.names.size()) return;
    graph.names[size_t(index)].BorderStyle = 1;
    Repaint();
}

void frm7GlfBForm::lblName_MouseUp(int index)
{
    if (index < 1 || size_t(index) >= graph.names.size()) return;
    graph.names[size_t(index)].BorderStyle = 0;
    Repaint();
}

double frm7GlfBForm::NameY(double y) const { return y / scale_ - (frm7GlfBGraph::kPlotHeight - 30); }

void frm7GlfBForm::Picture2_MouseDown(double x, double y)
{
    pressed_ = frm7GlfBGraph::NameAt(graph, x / scale_, NameY(y));
    released_ = 0;
    if (pressed_) lblName_MouseDown(pressed_);
}

void frm7GlfBForm::Picture2_MouseUp(double x, double y)
{
    released_ = frm7GlfBGraph::NameAt(graph, x / scale_, NameY(y));
    if (pressed_) lblName_MouseUp(pressed_);
}

void frm7GlfBForm::Picture2_Click()
{
    const int index = pressed_ == released_ ? pressed_ : 0;
    pressed_ = 0;
    released_ = 0;
    if (index) lblName_Click(index);
}

// ---------------------------------------------------------------- scrolling

void frm7GlfBForm::VScroll1_Change()
{
    frm7GlfBGraph::ScrollTo(graph, values, VScroll1.Value());
    Repaint();
    graphaccessible::changed(Picture2.widget());
}

void frm7GlfBForm::WithEverySet(const std::function<void()>& draw)
{
    const double overflow = VScroll1.Visible() ? std::max(0.0, frm7GlfBGraph::ScrollOverflow(values.SetCount)) : 0;
    if (overflow <= 0) {
        draw();
        return;
    }
    const double plotHeight = Picture1.Height(), namesHeight = Picture2.Height(), frameHeight = Frame1.Height();
    // The 50 % tick stands on the plot area's bottom edge, which moves down with it.
    const frm7GlfAGraph::LineRecord tick = graph.tick;
    auto putBack = [&] {
        graph.tick = tick;
        Picture1.setHeight(plotHeight);
        Picture2.setHeight(namesHeight);
        Frame1.setHeight(frameHeight);
        PlaceAxisLabels();
        frm7GlfBGraph::ScrollTo(graph, values, VScroll1.Value());
    };
    frm7GlfBGraph::ScrollTo(graph, values, 0);
    graph.tick.Y1 += overflow;
    graph.tick.Y2 += overflow;
    Picture1.setHeight(plotHeight + overflow);
    Picture2.setHeight(namesHeight + overflow);
    Frame1.setHeight(frameHeight + overflow);
    PlaceAxisLabels();
    try {
        draw();
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
}

pf::picturefile::Picture frm7GlfBForm::PagePicture()
{
    // As the print: a window opened smaller draws its designed one, and comes back.
    const double left = Left(), top = Top(), width = Width(), height = Height();
    const double scale = scale_;
    if (scale != 1) LayOut(1);
    pf::picturefile::Picture picture;
    WithEverySet([this, &picture] {
        const QRectF frame(Frame1.Left(), Frame1.Top(), Frame1.Width(), Frame1.Height());
        const graphpictures::OnWhite white(*this, {&Frame1, &Picture1, &Picture2, &picAverage, &Label5, &Label1_0, &Label1_1});
        picture = pf::picturefile::Render(
            graphpictures::FrameDrawing(*this, frame, [this](pf::PrintTarget& t) { PaintPage(t); }),
            reportmenu::PictureTitle(QStringLiteral("帯グラフ")));
    });
    if (scale != 1) {
        LayOut(scale);
        Move(left, top, width, height);
    }
    Repaint();
    return picture;
}
