// The plan file of the data screen: everything settled before the data step (the
// conditions, the linear graph with its symbols and names, the split-plot state, the
// level captions of the array and the level-value table), one value per line in the
// quoted form:
//   1  24 values   the conditions             (basAll::ConditionsState 1..24)
//   2   2 values   graphs 1 and 2 chosen      (basAll::GraphChoiceState 1..2)
//   3  33 values   boxes and comment grid     (basAll::GraphGridState 1..33)
//   4  20 values   array symbols, split plot  (basAll::SplitPlotState 1..20)
//   5 480 values   for column 0..14, run 0..15: saved caption, current caption
//   6   2 values   rows R and columns C of the level-value table
//   7 R(C-2)       the level-value cells, row by row, columns 2..C-1
//   8  15 values   the array symbols as last captured (basAll::ArrayHeaderState)
//   9   7 values   optional (absent in older files): graphs 1..6 chosen, then the
//                  factor name of L16 column 1
// The file is written atomically, and read completely and checked before any of it is
// applied: a short or malformed file changes nothing.
#include <QString>
#include <vector>

#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basSuj.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "shell/basAll.h"
#include "shell/bascmdBack.h"
#include "shell/frm2tHozon.h"
#include "shell/mdlDeclare.h"

namespace {

constexpr int kConditionSlots = 24;
constexpr int kFileGraphSlots = 2;
constexpr int kGridSlots = 33;
constexpr int kSplitSlots = 20;
constexpr int kHeaderSlots = 15;

// True when the last write of the plan file succeeded.
bool g_planWritten = false;

pf::RuntimeError TypeMismatch() { return pf::RuntimeError(QStringLiteral("型が一致しません。"), 13); }
pf::RuntimeError OutOfRange() { return pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9); }

// A value that must read as a Boolean (#TRUE#, #FALSE#, a number, "True"/"False", empty).
pf::Variant AsBool(const pf::Variant& v)
{
    if (v.isEmpty() || v.isBool()) return v;
    return pf::Variant(v.toBool());  // raises the type mismatch for any other text
}

// A value that must read as a number (empty counts as 0).
double AsNumber(const pf::Variant& v)
{
    if (v.isText() && !pf::IsNumberText(v.toText())) throw TypeMismatch();
    return v.toNumber();
}

// Everything the file holds, read before anything is applied.
struct PlanValues {
    std::vector<pf::Variant> conditions, graphs, grid, split, headers;
    std::vector<pf::Variant> savedLevels, currentLevels;  // column-major: c * 16 + r
    int rows = 0, cols = 0;
    std::vector<pf::Variant> cells;  // row-major over columns 2..cols-1
    bool hasTail = false;
    std::vector<pf::Variant> allGraphs;  // graphs 1..6
    pf::Variant firstColumnName;
};

PlanValues ReadPlanValues(const QString& path)
{
    pf::QuotedReader r(path);
    auto next = [&r]() -> pf::Variant {
        if (r.atEnd()) throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        return r.next();
    };
    PlanValues p;
    for (int k = 1; k <= kConditionSlots; ++k) {
        pf::Variant v = next();
        if ((k >= 3 && k <= 16) || k >= 22) v = AsBool(v);
        else if (k == 17) pf::CInt(AsNumber(v));
        p.conditions.push_back(v);
    }
    for (int k = 1; k <= kFileGraphSlots; ++k) p.graphs.push_back(AsBool(next()));
    for (int k = 1; k <= kGridSlots; ++k) p.grid.push_back(next());
    for (int k = 1; k <= kSplitSlots; ++k) {
        pf::Variant v = next();
        if (k == 16 || k == 17) v = AsBool(v);
        else if (k == 18) pf::CLng(AsNumber(v));
        else if (k == 20) pf::CInt(AsNumber(v));
        p.split.push_back(v);
    }
    for (int c = 0; c <= 14; ++c)
        for (int r2 = 0; r2 <= 15; ++r2) {
            p.savedLevels.push_back(next());
            p.currentLevels.push_back(next());
        }
    const double rows = AsNumber(next());
    const double cols = AsNumber(next());
    if (rows < 0 || cols < 2 || rows > basSuj::kSavedCells || cols > basSuj::kSavedCells) throw OutOfRange();
    p.rows = pf::CInt(rows);
    p.cols = pf::CInt(cols);
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) p.cells.push_back(next());
    for (int k = 1; k <= kHeaderSlots; ++k) p.headers.push_back(next());

    // The optional last block: taken only when it is complete and well formed; anything
    // else after block 8 is ignored as older files did.
    try {
        std::vector<pf::Variant> graphs;
        for (int k = 1; k <= basAll::kGraphCount; ++k) graphs.push_back(AsBool(next()));
        pf::Variant name = next();
        if (name.isBool()) throw TypeMismatch();
        p.allGraphs = graphs;
        p.firstColumnName = name.isEmpty() ? name : pf::Variant(name.toText());
        p.hasTail = true;
    } catch (const pf::RuntimeError&) {
        p.hasTail = false;
    }
    return p;
}

void ApplyPlanValues(const PlanValues& p)
{
    for (int k = 1; k <= kConditionSlots; ++k) basAll::ConditionsState[k] = p.conditions[k - 1];
    for (int k = 1; k <= basAll::kGraphCount; ++k)
        basAll::GraphChoiceState[k] = p.hasTail ? p.allGraphs[k - 1]
                                      : k <= kFileGraphSlots ? p.graphs[k - 1]
                                                             : pf::Variant();
    for (int k = 1; k <= kGridSlots; ++k) basAll::GraphGridState[k] = p.grid[k - 1];
    basAll::GraphGridState[basAll::kFirstColumnNameSlot] = p.hasTail ? p.firstColumnName : pf::Variant();
    for (int k = 1; k <= kSplitSlots; ++k) basAll::SplitPlotState[k] = p.split[k - 1];
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            bascmdBack::ArrayLevels[r][c] = p.savedLevels[size_t(c * 16 + r)].toText();
            basCyk16::ArrayLevels[r][c] = p.currentLevels[size_t(c * 16 + r)];
        }
    basSuj::LevelGridRows = int16_t(p.rows);
    basSuj::LevelGridCols = int16_t(p.cols);
    size_t n = 0;
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) basSuj::SavedLevelCells[h][i] = p.cells[n++];
    for (int k = 1; k <= kHeaderSlots; ++k) basAll::ArrayHeaderState[k] = p.headers[k - 1];
}

// Local adapter: the plan file's own dialog, the data screen's CommonDialog2, until the
// data screen has that control.
pf::CommonDialog g_commonDialog2;

} // namespace

// The plan file of the study is the data screen's Myfile (it survives the screen's unload).

void frm5DBfForm::WritePlanFile()
{
    g_planWritten = false;
    basAll::SaveConditions();
    basAll::SaveGraphChoice(basAll::kGraphCount);
    basAll::SaveSplitPlot();
    basCyk16::ReadArrayScreen();
    basSuj::SaveLevelCells();
    try {
        pf::QuotedWriter w(Myfile);
        for (int k = 1; k <= kConditionSlots; ++k) w.write(basAll::ConditionsState[k]);
        for (int k = 1; k <= kFileGraphSlots; ++k) w.write(basAll::GraphChoiceState[k]);
        for (int k = 1; k <= kGridSlots; ++k) w.write(basAll::GraphGridState[k]);
        for (int k = 1; k <= kSplitSlots; ++k) w.write(basAll::SplitPlotState[k]);
        for (int c = 0; c <= 14; ++c)
            for (int r = 0; r <= 15; ++r) {
                // A caption never saved is an empty line.
                const QString saved = bascmdBack::ArrayLevels[r][c];
                w.write(saved.isEmpty() ? pf::Variant() : pf::Variant(saved));
                w.write(basCyk16::ArrayLevels[r][c]);
            }
        const int rows = basSuj::LevelGridRows, cols = basSuj::LevelGridCols;
        w.write(pf::Variant(rows));
        w.write(pf::Variant(cols));
        for (int h = 0; h < rows && h < basSuj::kSavedCells; ++h)
            for (int i = 2; i < cols && i < basSuj::kSavedCells; ++i) w.write(basSuj::SavedLevelCells[h][i]);
        for (int k = 1; k <= kHeaderSlots; ++k) w.write(basAll::ArrayHeaderState[k]);
        for (int k = 1; k <= basAll::kGraphCount; ++k) w.write(pf::Variant(basAll::GraphChoiceState[k].toBool()));
        w.write(basAll::GraphGridState[basAll::kFirstColumnNameSlot]);
        w.commit();
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return;
    }
    g_planWritten = true;
    pf::MsgBox(S == 1 ? QStringLiteral("計画を保存しました") : QStringLiteral("計画を上書きしました"));
}

void frm5DBfForm::ReadPlanFile()
{
    PlanValues p;
    try {
        p = ReadPlanValues(Myfile);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return;
    }
    ApplyPlanValues(p);
    try {
        basAll::RestoreConditions();
        basAll::RestoreGraphChoice(basAll::kGraphCount);
        basAll::RestoreSplitPlot();
        frm4RYN->frm4ValueSituation();
        frm4RYN->Opt3Situation();
        basCyk16::WriteArrayScreen();
        mdlDeclare::ReadExperimentSettings();
        mdlDeclare::SetAnovaRowBounds();
        frm4RYN->R_settei();
        basSuj::BuildLevelGrid();
        basSuj::RestoreLevelCells();
        if (basBnksDeclare::SplitPlotFlag == -1) {
            basBnksDeclare::RepaintSplitPattern(*frm3Ck);
            basBnksDeclare::SelectSplitPattern(frm3Ck->BuN);
            basBnksDeclare::LayOutGroupLabels(*frm3Ck);
        }
        LabelJmei.setCaption(mdlDeclare::StudyTitle);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
    }
}

void frm5DBfForm::cmdKeikakuSave_Click()
{
    g_planWritten = false;
    if (Myfile.isEmpty()) {
        S = 1;
        menuSave();
    } else {
        S = 0;
        WritePlanFile();
    }
    // The save prompt goes on only when the plan was really written.
    if (g_planWritten) frm2tHozon.object().PP = 1;
}

void frm5DBfForm::menuSave()
{
    g_planWritten = false;
    pf::CommonDialog& d = g_commonDialog2;
    d.Filter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
    d.FilterIndex = 1;
    d.Flags = pf::cdlOFNOverwritePrompt;
    d.CancelError = true;
    try {
        d.ShowSave();
        if (!d.FileName.isEmpty()) {
            Myfile = d.FileName;
            WritePlanFile();
        }
    } catch (const pf::RuntimeError& e) {
        // A cancel is silent; any other failure is shown.
        if (e.number() != pf::cdlCancel) pf::MsgBox(e.description());
    }
}
