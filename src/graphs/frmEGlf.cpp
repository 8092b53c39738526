// The process-mean bar graph's window: its load from the confirmation screen's grids, the
// scroll bar of the new levels, the toolbar, and the printed page.
#include "graphs/frmEGlf.h"

#include <algorithm>

#include "classified/basKRBnRui.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"

frmEGlfForm::frmEGlfForm() : Form("frmEGlf")
{
    Toolbar2.ButtonClick = [this](const QString& key) { Toolbar2_ButtonClick(key); };
    VScroll1.Change = [this] { VScroll1_Change(); };
}

void frmEGlfForm::InitializeComponent()
{
    setCaption(QStringLiteral("工程平均のグラフ"));
    setBackColor(pf::vbButtonFace);
    Toolbar2.addButton({"PRINT", QStringLiteral("印刷"), QStringLiteral("印刷します")});
    Toolbar2.addButton({"UNLOAD", QStringLiteral("閉じる"), QStringLiteral("閉じます")});
    Picture1.BorderStyle = 0;
    VScroll1.setVisible(false);
    VScroll1.setMin(0);
    graph = basFrmEGlf::Graph();
}

void frmEGlfForm::Form_Load()
{
    // The bars from the confirmation screen's grids as they stand.
    static pf::FlexGridModel none;
    const bool confirm = frm8Kk.loaded();
    const pf::FlexGridModel& grid8 = confirm ? frm8Kk->flxGrid8 : none;
    const pf::FlexGridModel& honto = confirm ? frm8Kk->flxGridHonto : none;
    const pf::FlexGridModel& suitei = confirm ? frm8Kk->flxGridSuitei : none;
    const basFrmEGlf::Bars bars = basFrmEGlf::ReadConfirmationBars(grid8, honto, suitei);
    const bool multi = basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1;
    const double M = multi ? basFrmEGlf::ScaleMaximum(grid8, honto, suitei, bars.K, basKRBnRui::UnorderedClasses == -1)
                           : 0;
    graph = basFrmEGlf::LayOutGraph(bars, pf::screenWidth(), pf::screenHeight(), multi, M);
    setCaption(mdlDeclare::StudyTitle + QStringLiteral("工程平均のグラフ"));
    Move(graph.left, graph.top, graph.width, graph.height);
    Picture1.Move(0, 0, graph.width, graph.height);
    Picture1.setBackColor(BackColor());
    Toolbar2.Move(0, 0, graph.width, 420);
    Toolbar2.ZOrder(0);
    const basFrmEGlf::FrameBox& s = graph.scrollBar;
    VScroll1.Move(graph.frame1.left + s.left, graph.frame1.top + s.top, s.width, std::max(0.0, s.height));
    VScroll1.setMin(0);
    VScroll1.setMax(graph.scrollMax);
    VScroll1.SmallChange = graph.scrollSmall;
    VScroll1.LargeChange = graph.scrollLarge;
    VScroll1.setVisible(graph.scrollVisible);
    VScroll1.ZOrder(0);
    Repaint();
}

void frmEGlfForm::Repaint()
{
    if (!isLoaded()) return;
    pf::PictureTarget& s = Picture1.surface();
    s.setBackColor(Picture1.BackColor());
    s.Cls();
    basFrmEGlf::PaintGraph(graph, s);
    s.flush();
}

void frmEGlfForm::Toolbar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("PRINT")) basPrterDiaLog::ShowPrintDialog(81);
    else if (key == QLatin1String("UNLOAD")) Unload();
}

void frmEGlfForm::VScroll1_Change()
{
    basFrmEGlf::ScrollNewBars(graph, VScroll1.Value());
    Repaint();
}

void frmEGlfForm::PrintForm()
{
    try {
        pf::PrinterTarget& printer = pf::Printer();
        printer.setScaleMode(pf::vbTwips);
        // The window's inside from the paper's corner, smaller when it does not fit.
        const double s = std::min({1.0, printer.Width() / graph.width, printer.Height() / graph.height});
        basFrmEGlf::PaintGraph(graph, printer, 0, 0, s);
        printer.EndDoc();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        try {
            pf::Printer().EndDoc();
        } catch (const pf::RuntimeError&) {
        }
        pf::MsgBox(QStringLiteral("フォームの印刷ができません。"), pf::vbOKOnly);
    }
}
