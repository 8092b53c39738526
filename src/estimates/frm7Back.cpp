/*
 * Shows back data in a grid with group labels above it. The study's mode and kind of data choose
 * the column layout, on loading and again when the evaluation screen opens a new study. Scrolling
 * places the labels anew from the same shared settings, so these must still match the layout in
 * the grid.
 */
#include "estimates/frm7Back.h"

#include "classified/basKRBnRui.h"
#include "estimates/evaluationreport.h"
#include "datasheet/basDateInput.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"
#include "shell/steplayout.h"

frm7BackForm::frm7BackForm() : Form("frm7Back")
{
    Command1.Click = [this] { Command1_Click(); };
    flxGrid.Scroll = [this] { flxGrid_Scroll(); };
}

void frm7BackForm::InitializeComponent()
{
    setCaption(QStringLiteral("Form1"));
    Move(0, 0, 10635, 8115);
    pf::MenuItem& file = ownMenuItem(QStringLiteral("menuFile"));
    file.setCaption(QStringLiteral("ファイル(&F)"));
    reportmenu::AddTableItems(*this, file, nullptr, [this] { return evaluationreport::BackDataTables(*this); });
    setMenuBar({&file});
    Command1.setCaption(QStringLiteral("閉じる"));
    Command1.Move(240, 180, 675, 435);
    // Each label overlaps the next by 15 twips, so their borders meet: the first ends at 1215, the
    // second starts at 1200.
    const double left[5] = {0, 1200, 4680, 5160, 7560};
    const double width[5] = {1215, 3495, 495, 2415, 495};
    const char* caption[5] = {"", "データ", "", "累積データ", ""};
    FramelblNamae.BorderStyle = 0;
    FramelblNamae.Move(300, 840, 9255, 285);
    for (int i = 0; i <= 4; ++i) {
        pf::Label& l = lblNamae[i];
        // The container comes first because the positions below count from the frame's corner.
        l.setContainer(&FramelblNamae);
        l.Move(left[i], 0, width[i], 285);
        l.setCaption(QString::fromUtf8(caption[i]));
        l.setAlignment(2);
        l.setBorderStyle(1);
    }
    flxGrid.Move(300, 1200, 9255, 4035);
}

void frm7BackForm::Form_Load()
{
    mdlFrmLocation::CenterStepForm(*this);
    LayOutForStudy();
}

void frm7BackForm::LayOutForStudy()
{
    flxGrid.resetGrid();
    // Classified mode is tested first and overrides DataKind; otherwise 2 takes the _Z layout and
    // 3 the one with class columns.
    if (basKRBnRui::ClassifiedMode == -1) basKRBnRui::LayoutResultGrid(basKRBnRui::ResultGridOf(*this));
    else if (mdlDeclare::DataKind < 3)
        steplayout::KandSFlxSpec_Z(steplayout::PartsOf(*this));
    else
        steplayout::KandSFlxSpec(steplayout::PartsOf(*this), mdlDeclare::DataKind, basDateInput::DroppedClassCount);
    // Done after the layout, so the frame's bottom meets the grid's final top: a grid at 1200 puts
    // a frame 285 high at 915.
    FramelblNamae.Move(flxGrid.Left(), flxGrid.Top() - FramelblNamae.Height(), flxGrid.Width(), FramelblNamae.Height());
}

void frm7BackForm::Command1_Click() { Hide(); }

void frm7BackForm::flxGrid_Scroll()
{
    if (basKRBnRui::ClassifiedMode == -1) basKRBnRui::PlaceResultGroupLabels(basKRBnRui::ResultGridOf(*this));
    else steplayout::lblNamaePos(steplayout::PartsOf(*this), mdlDeclare::DataKind, basDateInput::DroppedClassCount);
}
