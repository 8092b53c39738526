/*
 * Moves a plan between the screens and the plain values of a plan file, by way of state arrays
 * that other modules own. Collect has the screens saved into those arrays and copies them out;
 * Apply fills the arrays through StorePlan and then brings the screens up to date in a fixed
 * order. CaptureAssignment takes a snapshot of the assignment on the screens, and
 * AssignmentInForce answers from it while there is one, otherwise from the arrays. Storing a plan
 * drops the snapshot.
 */
#include "datasheet/PlanState.h"

#include <algorithm>

#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/CountLimits.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/frm2Stz2L.h"
#include "array/basAllArray.h"
#include "conditions/basAllConditions.h"
#include "lineargraph/basAllGraphs.h"
#include "lineargraph/basL16Only.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlProTect.h"
#include "conditions/mdlDeclareConditions.h"

namespace PlanState {

PlanFile::PlanValues Collect()
{
    // The save calls come first: the copies below read the state arrays and not the controls, so a
    // copy made earlier would miss what is on the screens now.
    basAll::SaveConditions();
    basAll::SaveGraphChoice(basAll::kGraphCount);
    basAll::SaveSplitPlot();
    basCyk16::ReadArrayScreen();
    basSuj::SaveLevelCells(frm2SujHyoki->SujFlxGrid);
    basSuj::TakeTable(frm2SujHyoki->SujFlxGrid);
    PlanFile::PlanValues p;
    // The state arrays are used from slot 1 and the plan's from 0, so slot k goes to k - 1 here
    // and in the loops below.
    for (int k = 1; k <= PlanFile::kConditions; ++k) p.conditions[size_t(k - 1)] = basAll::ConditionsState[k];
    for (int k = 1; k <= PlanFile::kFileGraphs; ++k) p.graphs[size_t(k - 1)] = basAll::GraphChoiceState[k];
    for (int k = 1; k <= PlanFile::kGrid; ++k) p.grid[size_t(k - 1)] = basAll::GraphGridState[k];
    for (int k = 1; k <= PlanFile::kSplit; ++k) p.split[size_t(k - 1)] = basAll::SplitPlotState[k];
    // The indices swap: the program keeps [run][column], the plan [column][run].
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            p.savedLevels[size_t(c)][size_t(r)] = bascmdBack::ArrayLevels[r][c];
            p.currentLevels[size_t(c)][size_t(r)] = basCyk16::ArrayLevels[r][c];
        }
    // The same limits the reader enforces, so a collected plan can be read back; at least 2
    // columns also keeps cols - 2 from going negative.
    p.rows = std::clamp<int>(basSuj::LevelGridRows, 0, PlanFile::kMaxLevelCells);
    p.cols = std::clamp<int>(basSuj::LevelGridCols, 2, PlanFile::kMaxLevelCells);
    // Row by row from column 2, the order PlanValues::cell computes: with 4 columns, cell(1, 3) is
    // index 1 * 2 + 1 = 3.
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) p.cells.push_back(basSuj::SavedLevelCells[h][i]);
    for (int k = 1; k <= PlanFile::kHeaders; ++k) p.headers[size_t(k - 1)] = basAll::ArrayHeaderState[k];
    // Graphs 1 and 2 thus go into the plan twice, in their own block and in the optional one,
    // which holds all six.
    for (int k = 1; k <= PlanFile::kAllGraphs; ++k) p.allGraphs[size_t(k - 1)] = basAll::GraphChoiceState[k].toBool();
    p.firstColumnName = basAll::GraphGridState[basAll::kFirstColumnNameSlot];
    return p;
}

namespace {

// The values read go into the plan-state arrays.
void StorePlan(const PlanFile::PlanValues& p)
{
    for (int k = 1; k <= PlanFile::kConditions; ++k) basAll::ConditionsState[k] = p.conditions[size_t(k - 1)];
    // Without the optional block only the first two graphs are known; the others are emptied so
    // that no choice of the previous study survives.
    for (int k = 1; k <= basAll::kGraphCount; ++k)
        basAll::GraphChoiceState[k] = p.hasAllGraphs ? pf::Variant(p.allGraphs[size_t(k - 1)])
                                      : k <= PlanFile::kFileGraphs ? p.graphs[size_t(k - 1)]
                                                                   : pf::Variant();
    for (int k = 1; k <= PlanFile::kGrid; ++k) basAll::GraphGridState[k] = p.grid[size_t(k - 1)];
    basAll::GraphGridState[basAll::kFirstColumnNameSlot] = p.hasAllGraphs ? p.firstColumnName : pf::Variant();
    for (int k = 1; k <= PlanFile::kSplit; ++k) basAll::SplitPlotState[k] = p.split[size_t(k - 1)];
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            bascmdBack::ArrayLevels[r][c] = p.savedLevels[size_t(c)][size_t(r)];
            basCyk16::ArrayLevels[r][c] = p.currentLevels[size_t(c)][size_t(r)];
        }
    basSuj::LevelGridRows = int16_t(p.rows);
    basSuj::LevelGridCols = int16_t(p.cols);
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) basSuj::SavedLevelCells[h][i] = p.cell(h, i);
    for (int k = 1; k <= PlanFile::kHeaders; ++k) basAll::ArrayHeaderState[k] = p.headers[size_t(k - 1)];
    // Drops the snapshot of the former study; until the next CaptureAssignment, AssignmentInForce
    // answers from the arrays just filled.
    basAll::AnalysisAssignmentState = {};
}

// The symbol column of the restored graph's comment grid, as its confirm fills it: the
// level-value table takes its factor rows from there.
void FillRestoredGraphSymbols()
{
    GraphForm* g = basL16Only::CurrentGraphForm;
    bool chosen = false;
    for (int i = 1; i <= basAll::kGraphCount; ++i) chosen = chosen || basAll::GraphChoiceState[i].toBool();
    if (!g || !chosen) return;
    if (!g->isLoaded()) g->Load();
    // Box i belongs to grid row i + 1, below the heading row; the bounds keep a smaller grid from
    // being written outside its cells.
    for (int i = 0; i <= 14 && i + 1 < g->Fgrid.Rows() && g->Fgrid.Cols() > 1; ++i) {
        const QString t = g->Text1[i].Text();
        // A leading digit 2 to 9 is dropped: "4A" gives "A". A text of five characters also gives
        // its second one, while "A" or a three-character text stays whole.
        const bool levelDigit = t.size() >= 2 && t[0] >= QLatin1Char('2') && t[0] <= QLatin1Char('9');
        g->Fgrid.setTextMatrix(i + 1, 1, levelDigit || t.size() == 5 ? t.mid(1, 1) : t);
    }
}

} // namespace

QString Apply(const PlanFile::PlanValues& p)
{
    mdlProTect::InputChanged = -1;
    // The conditions screen is loaded before the title is restored: its first load puts
    // the name prompt into the study-name box, which would overwrite the title.
    frm4RYNForm& conditions = *frm4RYN;
    // The plan argument is not used after this line: the steps below work from the state arrays,
    // so they must be filled first.
    StorePlan(p);
    basAll::RestoreConditions();
    const QString title = basAll::ConditionsState[1].toText();
    // An empty title leaves the box and its font as they are.
    if (!title.isEmpty()) {
        conditions.Text1.setFontBold(true);
        conditions.Text1.setText(title);
    }
    mdlDeclare::StudyTitle = title;
    basAll::RestoreGraphChoice(basAll::kGraphCount);
    // Has to run before BuildLevelGrid, which needs the symbols it writes for the factor rows.
    FillRestoredGraphSymbols();
    basAll::RestoreSplitPlot();
    conditions.frm4ValueSituation();
    conditions.Opt3Situation();
    // The comparison with the old levels as the plan answers it: a new study put the flag
    // back, and an option the screen already showed answered does not click again.
    if (conditions.Option5[0].Value()) mdlDeclare::CompareOldLevels = -1;
    else if (conditions.Option5[1].Value()) mdlDeclare::CompareOldLevels = 0;
    basCyk16::WriteArrayScreen();
    mdlDeclare::ReadExperimentSettings();
    mdlDeclare::SetAnovaRowBounds();
    conditions.R_settei();
    // Shape, fill, take: the cells need a grid already built for this plan, and TakeTable must be
    // given the filled one.
    basSuj::BuildLevelGrid();
    basSuj::RestoreLevelCells(frm2SujHyoki->SujFlxGrid);
    basSuj::TakeTable(frm2SujHyoki->SujFlxGrid);
    // The flag is -1 when set, so the test is against that value; without a split plot there is no
    // pattern to redraw.
    if (basBnksDeclare::SplitPlotFlag == -1) {
        basBnksDeclare::RepaintSplitPattern(*frm3Ck);
        basBnksDeclare::SelectSplitPattern(frm3Ck->BuN);
        basBnksDeclare::LayOutGroupLabels(*frm3Ck);
    }
    // Set a second time so that the plan's title stands whatever the screen steps above did to it.
    mdlDeclare::StudyTitle = title;
    return title;
}

void CaptureAssignment()
{
    basAll::AnalysisAssignment& a = basAll::AnalysisAssignmentState;
    // Cleared first, so without a current graph form the names and boxes are empty and not those
    // of an earlier capture.
    a = {};
    for (int c = 0; c < 15; ++c) a.symbols[size_t(c)] = frm3Ck->Text1[c].Text();
    if (GraphForm* g = basL16Only::CurrentGraphForm) {
        for (int c = 0; c < 15; ++c) {
            // Grid row 0 is the heading, so array column c is row c + 1; the names stand in grid
            // column 2.
            a.factorNames[size_t(c)] = g->Fgrid.TextMatrix(c + 1, 2);
            a.graphBoxes[size_t(c)] = g->Text1[c].Text();
        }
    }
    // Set even when there was no graph form: AssignmentInForce then returns the empty names and
    // does not turn to the arrays.
    a.captured = true;
}

Assignment AssignmentInForce()
{
    Assignment out;
    const basAll::AnalysisAssignment& a = basAll::AnalysisAssignmentState;
    // The snapshot is taken whole or not at all; its empty entries are never filled from the
    // arrays.
    if (a.captured) {
        out.symbols = a.symbols;
        out.factorNames = a.factorNames;
        out.graphBoxes = a.graphBoxes;
        return out;
    }
    const auto& grid = basAll::GraphGridState;
    // Boxes come from slots 1 to 15 and names from 16 to 29 for c = 1 to 14: c = 1 reads slot 16.
    for (int c = 0; c < 15; ++c) {
        out.symbols[size_t(c)] = basAll::ArrayHeaderState[size_t(c + 1)].toText();
        out.graphBoxes[size_t(c)] = grid[size_t(c + 1)].toText();
        // Column 1's name in its own slot; columns 2..15 in the grid's rows 2..15.
        out.factorNames[size_t(c)] = (c == 0 ? grid[basAll::kFirstColumnNameSlot] : grid[size_t(15 + c)]).toText();
    }
    return out;
}

std::optional<double> SamplesPerRun()
{
    // Slot 20 is the plan's conditions[19], the samples text. An empty slot gives no value, which
    // the caller can tell apart from a count of 0.
    const pf::Variant& count = basAll::ConditionsState[20];
    if (count.isEmpty()) return std::nullopt;
    return double(countlimits::WholeCount(count.toText()));
}

} // namespace PlanState
