// The layouts of the evaluation screen's six grids: the level grid (laid out by
// steplayout, as the back-data viewer's), the mark grid beside it, the pick grids and the
// process-mean grids below it, and the vertical placement of them all.
#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "estimates/basBSto7.h"
#include "estimates/frm7KandS.h"
#include "shell/gridfit.h"
#include "shell/mdlDeclare.h"
#include "shell/steplayout.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCentre = pf::flexAlignCenterCenter;

using steplayout::AllRowsHigh;
using steplayout::CentreHeadings;

QString Number(int n) { return QString::number(n); }

bool Classified() { return basKRBnRui::ClassifiedMode == -1; }

// The classes of one outer level in the pick grids: the analysed classes of classified
// data, k - d with three or more classes, one value row otherwise.
int PickClasses()
{
    if (Classified()) return basKRBnRui::ClassCount - basKRBnRui::DroppedInTables();
    const int k = mdlDeclare::DataKind;
    return k >= 3 ? k - basDateInput::DroppedClassCount : 1;
}

} // namespace

// ---------------------------------------------------------------- the level grid

int frm7KandSForm::NextFreeRow() const { return basBSto7::NextFreeRow(flxGrid); }

void frm7KandSForm::flxGrid_Scroll()
{
    if (Classified()) basKRBnRui::PlaceResultGroupLabels(basKRBnRui::ResultGridOf(*this));
    else if (mdlDeclare::DataKind > 2)
        steplayout::lblNamaePos(steplayout::PartsOf(*this), mdlDeclare::DataKind, basDateInput::DroppedClassCount);
}

// ---------------------------------------------------------------- the side grids

void frm7KandSForm::SizeNewPickGrids()
{
    const int R = mdlDeclare::OuterFactorDf;
    flxGridS.setCols(50);
    flxGridS.setRows(PickClasses() * (R + 1) + R + 2);
    flxGridKs.setRows(flxGridS.Rows());
}

void frm7KandSForm::SizeOldPickGrids()
{
    const int R = mdlDeclare::OuterFactorDf;
    flxGridR.setCols(50);
    flxGridR.setRows(PickClasses() + R + 2);
    flxGridKr.setRows(flxGridR.Rows());
}

void frm7KandSForm::NewMeanGridSpec()
{
    AllRowsHigh(flxGridKs, 300);
    flxGridKs.setColWidth(1, 1100);
    flxGridKs.setFixedAlignment(0, kCentre);
    flxGridKs.setFixedAlignment(1, kCentre);
    flxGridKs.setTextMatrix(0, 0, QStringLiteral("工程平均"));
    flxGridKs.setTextMatrix(0, 1, QStringLiteral("信頼限界(±)"));
}

void frm7KandSForm::OldMeanGridSpec()
{
    AllRowsHigh(flxGridKr, 300);
    flxGridKr.setColWidth(1, 1100);
    flxGridKr.setFixedAlignment(0, kCentre);
    flxGridKr.setFixedAlignment(1, kCentre);
    flxGridKr.setTextMatrix(0, 0, QStringLiteral("工程平均"));
    flxGridKr.setTextMatrix(0, 1, QStringLiteral("信頼限界(±)"));
}

void frm7KandSForm::SideGridSpec()
{
    pickGridsGiven_ = 0;
    NewMeanGridSpec();
    OldMeanGridSpec();
    setHeight(6250);
    // Classified data have class rows whatever their number of classes.
    const int k = mdlDeclare::DataKind, R = mdlDeclare::OuterFactorDf;
    const bool classes = Classified() || k >= 3;
    if (classes && R >= 1) PickGridSpecClassesOuter();
    else if (classes && R == 0) PickGridSpecClasses();
    else if ((k == 1 || k == 2) && R >= 1) PickGridSpecOuter();
    else if ((k == 1 || k == 2) && R == 0) PickGridSpecPlain();
}

void frm7KandSForm::PickGridSpecClassesOuter()
{
    const int R = mdlDeclare::OuterFactorDf, c = PickClasses();
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR}) {
        g->setFixedCols(3);
        AllRowsHigh(*g, 300);
        g->setColWidth(0, 800);
        g->setColWidth(1, 800);
        g->setColWidth(2, 1200);
        for (int col = 0; col <= 2; ++col) g->setColAlignment(col, kCentre);
        CentreHeadings(*g);
        g->setTextMatrix(0, 0, QStringLiteral("新旧の別"));
        g->setTextMatrix(0, 1, QStringLiteral("Ｒ"));
        g->setTextMatrix(0, 2, QStringLiteral("組"));
    }
    flxGridS.setTextMatrix(1, 0, QStringLiteral("新水準"));
    for (int j = 1; j <= R + 1; ++j) {
        flxGridS.setTextMatrix((j - 1) * c + 1, 1, QStringLiteral("Ｒ") + Number(j));
        for (int l = 1; l <= c; ++l) flxGridS.setTextMatrix(l + (j - 1) * c, 2, Number(l) + QStringLiteral("組"));
    }
    flxGridR.setTextMatrix(1, 0, QStringLiteral("旧水準"));
    for (int l = 1; l <= c; ++l) flxGridR.setTextMatrix(l, 2, Number(l) + QStringLiteral("組"));
}

void frm7KandSForm::PickGridSpecClasses()
{
    const int c = PickClasses();
    const QString side[2] = {QStringLiteral("新水準"), QStringLiteral("旧水準")};
    int i = 0;
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR}) {
        g->setFixedCols(2);
        AllRowsHigh(*g, 300);
        g->setColWidth(0, 1200);
        g->setColWidth(1, 1200);
        g->setColAlignment(0, kCentre);
        g->setColAlignment(1, kCentre);
        CentreHeadings(*g);
        g->setTextMatrix(0, 0, QStringLiteral("新旧の別"));
        g->setTextMatrix(1, 0, side[i++]);
        g->setTextMatrix(0, 1, QStringLiteral("組"));
        for (int l = 1; l <= c; ++l) g->setTextMatrix(l, 1, Number(l) + QStringLiteral("組"));
    }
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR, &flxGridKs, &flxGridKr}) g->setHeight(1335);
}

void frm7KandSForm::PickGridSpecOuter()
{
    const int R = mdlDeclare::OuterFactorDf;
    flxGridS.setRows(R + 2);
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR}) {
        g->setFixedCols(2);
        AllRowsHigh(*g, 300);
        g->setColWidth(0, 1200);
        g->setColWidth(1, 1200);
        g->setColAlignment(0, kCentre);
        g->setColAlignment(1, kCentre);
        CentreHeadings(*g);
        g->setTextMatrix(0, 0, QStringLiteral("新旧の別"));
        g->setTextMatrix(0, 1, QStringLiteral("Ｒ"));
    }
    flxGridS.setTextMatrix(1, 0, QStringLiteral("新水準"));
    for (int j = 1; j <= R + 1; ++j) flxGridS.setTextMatrix(j, 1, QStringLiteral("Ｒ") + Number(j));
    flxGridR.setTextMatrix(1, 0, QStringLiteral("旧水準"));
    flxGridR.setTextMatrix(1, 1, QStringLiteral("Ｒ１"));
    flxGridS.setHeight(1335);
    flxGridR.setHeight(1095);
    flxGridKs.setHeight(1335);
    flxGridKr.setHeight(1095);
    flxGridKs.setRows(flxGridS.Rows());
    flxGridKr.setRows(flxGridR.Rows());
    AllRowsHigh(flxGridKs, 300);
    AllRowsHigh(flxGridKr, 300);
}

void frm7KandSForm::PickGridSpecPlain()
{
    const QString side[2] = {QStringLiteral("新水準"), QStringLiteral("旧水準")};
    int i = 0;
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR}) {
        g->setFixedCols(1);
        AllRowsHigh(*g, 300);
        g->setColWidth(0, 1200);
        g->setColAlignment(0, kCentre);
        CentreHeadings(*g);
        g->setTextMatrix(0, 0, QStringLiteral("新旧の別"));
        g->setTextMatrix(1, 0, side[i++]);
    }
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR, &flxGridKs, &flxGridKr}) g->setHeight(1095);
}

void frm7KandSForm::PickMarkGridSpec()
{
    pf::MSFlexGrid& m = flxGridKomeH;
    m.setCols(5);
    m.setRows(flxGrid.Rows());
    AllRowsHigh(m, flxGrid.RowHeight(0));
    m.setLeft(flxGrid.Left() + flxGrid.Width() + 1134);
    CentreHeadings(m);
    m.setTextMatrix(0, 0, QStringLiteral("実効自由度"));
    m.setTextMatrix(0, 1, QStringLiteral("Ｓ＊印"));
    m.setTextMatrix(0, 2, QStringLiteral("Ｒ＊印"));
}

// ---------------------------------------------------------------- widths

namespace {

// The outer width at which the grid shows its columns up to the last that holds a heading
// or a value, with the vertical bar while its rows scroll.
double WidthShowingValueColumns(const pf::MSFlexGrid& g)
{
    int last = -1;
    for (int c = g.Cols() - 1; c >= 0 && last < 0; --c) {
        if (g.ColWidth(c) <= 0) continue;
        for (int r = 0; r < g.Rows() && last < 0; ++r)
            if (!g.TextMatrix(r, c).isEmpty()) last = c;
    }
    double w = 0;
    for (int c = 0; c <= last; ++c) w += g.ColWidth(c);
    const bool vBar = g.innerArea().vBar;
    return w + 2 * g.borderTwipsX() + (vBar ? g.scrollBarTwipsX() : 0) + pf::twipsPerPixelX();
}

} // namespace

double frm7KandSForm::LevelGridShortfall() const
{
    return std::ceil(WidthShowingValueColumns(flxGrid)) - (flxGrid.Width() - Widened);
}

double frm7KandSForm::PickGridShortfall() const
{
    return std::max(std::ceil(WidthShowingValueColumns(flxGridS)) - (flxGridS.Width() - Widened),
                    std::ceil(WidthShowingValueColumns(flxGridR)) - (flxGridR.Width() - Widened));
}

void frm7KandSForm::FitWidthToValueColumns(bool inPlace)
{
    // As far as the display allows beside the designed width; a screen in use grows only
    // into the room right of it, so that nothing under the user's pointer moves.
    const double room = inPlace ? Widened + std::max(0.0, pf::screenWidth() - (Left() + Width()) - 120)
                                : std::max(0.0, pf::screenWidth() - (Width() - Widened) - 120);
    const double growth = std::clamp(std::max(LevelGridShortfall(), PickGridShortfall()), 0.0, room);
    if (growth <= Widened) return;
    WidenGrids(growth);
}

void frm7KandSForm::FitMeanGridsToTheirColumns()
{
    // Each process-mean grid shows its mean and its half-width whole: it ends under the
    // level grid's right edge and takes from its picks what it needs beyond its own width.
    const double right = flxGrid.Left() + flxGrid.Width();
    const std::pair<pf::MSFlexGrid*, pf::MSFlexGrid*> pairs[] = {{&flxGridS, &flxGridKs}, {&flxGridR, &flxGridKr}};
    for (const auto& [picks, means] : pairs) {
        const double width = std::max(2325.0, std::ceil(WidthShowingValueColumns(*means)));
        means->setLeft(right - width);
        means->setWidth(width);
        picks->setWidth(means->Left() + 15 - picks->Left());
    }
}

void frm7KandSForm::WidenGrids(double growth)
{
    const double by = growth - Widened;
    if (by == 0) return;
    Widened = growth;
    for (pf::Control* c : std::initializer_list<pf::Control*>{&flxGrid, &FramelblNamae, &flxGridS, &flxGridR})
        c->setWidth(c->Width() + by);
    for (pf::Control* c : std::initializer_list<pf::Control*>{&flxGridKs, &flxGridKr, &flxGridKomeH})
        c->setLeft(c->Left() + by);
    setWidth(Width() + by);
}

// ---------------------------------------------------------------- placement

void frm7KandSForm::PlaceTitleLabels()
{
    LabelJmei.setTop(Command5.Top() + Command5.Height() + 28.35);
    LabelJmei.setHeight(180);
    // The prompt shows on its own line under the title (on the title's line it was drawn
    // over the study's name).
    Label2.setTop(LabelJmei.Top() + LabelJmei.Height());
    Label2.setHeight(255);
}

void frm7KandSForm::PlaceGroupFrame()
{
    FramelblNamae.setTop(flxGrid.Top() - FramelblNamae.Height());
    FramelblNamae.setLeft(flxGrid.Left());
    FramelblNamae.setWidth(flxGrid.Width());
}

void frm7KandSForm::FitPickGridsToRows()
{
    // New levels: the classes of up to three outer levels; old levels: the classes of the
    // one chosen. Beyond, the grids scroll.
    const int c = PickClasses(), levels = std::min(mdlDeclare::OuterFactorDf + 1, 3);
    gridfit::GrowToRows(flxGridS, std::min(flxGridS.Rows() - 1, c * levels));
    if (flxGridR.Height() > 0) gridfit::GrowToRows(flxGridR, std::min(flxGridR.Rows() - 1, c));
}

void frm7KandSForm::GivePickGridsTheLevelGridsSpareRows()
{
    if (!pickGridsTakeSpareRows_) return;
    // The height the level grid shows below its last filled row goes to the new picks and
    // their process means, until every outer level's classes show.
    const int R = mdlDeclare::OuterFactorDf;
    const int lastPickRow = std::min(flxGridS.Rows() - 1, PickClasses() * (R + 1));
    const double want = std::ceil(gridfit::HeightShowingRows(flxGridS, lastPickRow)) - flxGridS.Height();
    const int lastUsed = std::clamp(NextFreeRow() - 1, 0, flxGrid.Rows() - 1);
    const double spare = flxGrid.Height() - std::ceil(gridfit::HeightShowingRows(flxGrid, lastUsed));
    const double give = std::min(want, spare);
    if (give <= 0) return;
    flxGrid.setHeight(flxGrid.Height() - give);
    flxGridS.setHeight(flxGridS.Height() + give);
    pickGridsGiven_ = give;
}

void frm7KandSForm::LayoutGrids()
{
    // The old picks grid takes its room while the box is checked, and while the old
    // estimate stands after the program unchecked the box on its way on.
    flxGridR.setHeight(record_.inWork == 0 && !OldEstimateShown() ? 0 : 915);
    // The new picks start from their own height at every layout.
    flxGridS.setHeight(flxGridS.Height() - pickGridsGiven_);
    pickGridsGiven_ = 0;
    FitPickGridsToRows();
    // The level grid starts under the prompt's line: what it starts lower than under the
    // title alone comes off its height, so the grids below keep their places.
    const double underPrompt = Label2.Top() + Label2.Height();
    double lower = 0;
    if (Classified() || mdlDeclare::DataKind > 2) {
        const double top = std::max(1440.0, underPrompt + FramelblNamae.Height());
        lower = top - 1440;
        flxGrid.setTop(top);
        FramelblNamae.setTop(top - FramelblNamae.Height());
    } else {
        flxGrid.setTop(underPrompt + 28.35);
        lower = underPrompt - (LabelJmei.Top() + LabelJmei.Height());
        FramelblNamae.setHeight(0);
        // A screen too low to show the table's headings and first five rows there above its
        // status bar (made lower beside a graph) starts the table right under its buttons,
        // over its title and prompt, the grids below placed from it as ever.
        if (flxGrid.Rows() > flxGrid.FixedRows()) {
            int rows = 0, last = flxGrid.FixedRows();
            for (int r = flxGrid.FixedRows(); r < flxGrid.Rows() && rows < 5; ++r)
                if (flxGrid.RowHeight(r) > 0) {
                    last = r;
                    ++rows;
                }
            const double five = flxGrid.borderTwipsY() + flxGrid.RowPos(last) + flxGrid.RowHeight(last);
            const double underButtons = Command5.Top() + Command5.Height() + 28.35;
            if (ScaleHeight() - StatusBar1.Height() - flxGrid.Top() < five && underButtons < flxGrid.Top()) {
                lower -= flxGrid.Top() - underButtons;
                flxGrid.setTop(underButtons);
                // The title and the prompt behind the table.
                LabelJmei.ZOrder(1);
                Label2.ZOrder(1);
            }
        }
    }
    // 963.9 = 1.7 cm of margin at the bottom. A screen too low for the grid keeps the
    // grid's height, and the grids below are placed from it.
    const double h = Height() - (LabelJmei.Top() + LabelJmei.Height() + lblNamae[0].Height() + flxGridS.Height() +
                                 flxGridR.Height() + StatusBar1.Height() + 963.9) - lower;
    if (h >= 0) flxGrid.setHeight(h);
    GivePickGridsTheLevelGridsSpareRows();
    flxGridS.setTop(flxGrid.Top() + flxGrid.Height());
    flxGridKs.setTop(flxGridS.Top());
    flxGridKs.setHeight(flxGridS.Height());
    flxGridR.setTop(flxGridS.Top() + flxGridS.Height());
    flxGridKr.setTop(flxGridR.Top());
    flxGridKr.setHeight(flxGridR.Height());
    flxGridKomeH.setTop(flxGrid.Top());
    flxGridKomeH.setHeight(flxGrid.Height());
    FitMeanGridsToTheirColumns();
}

// ---------------------------------------------------------------- classified data

namespace basKRBnRui {

void SetUpEstimateScreen(frm7KandSForm& form)
{
    LayoutResultGrid(ResultGridOf(form));
    SizeNewLevelGrids(form);
    SizeOldLevelGrids(form);
    HeadLevelGrids(form);
}

void SizeNewLevelGrids(frm7KandSForm& form) { form.SizeNewPickGrids(); }

void SizeOldLevelGrids(frm7KandSForm& form) { form.SizeOldPickGrids(); }

void HeadLevelGrids(frm7KandSForm& form) { form.SideGridSpec(); }

} // namespace basKRBnRui
