// The estimate of a case study on the evaluation screen, its buttons pressed and its level
// table clicked as the estimates script does.
#include "caseestimate.h"

#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

namespace casestudy {

// The list order is the click order. The label is there for callers to compare with the grid;
// EstimateOnScreen clicks by row alone and does not check it.
std::vector<std::pair<int, QString>> ScriptPicks(int number)
{
    if (number == 1) return {{21, QStringLiteral("R1C1")}, {5, QStringLiteral("G1H2")}, {1, QStringLiteral("D1")}};
    return {{7, QStringLiteral("A2H2")},
            {20, QStringLiteral("A2C1")},
            {15, QStringLiteral("I1")},
            {12, QStringLiteral("F1")},
            {10, QStringLiteral("B2")}};
}

int ScriptPickColumn(int number) { return number == 1 ? 7 : 1; }

Estimate EstimateOnScreen(int number)
{
    frm7KandSForm& s = *frm7KandS;
    auto press = [](pf::CommandButton& b) { pf::App::dispatch([&] { b.setValue(true); }); };
    // Drops earlier messages, so that the prompts collected below belong to this estimate only.
    pf::DialogScript::clear();
    press(s.Command5);  // "始めます"
    for (const auto& [row, label] : ScriptPicks(number)) {
        // The click handler takes no cell as argument, so row and column must be set before it is
        // called.
        s.flxGrid.setRow(row);
        s.flxGrid.setCol(ScriptPickColumn(number));
        pf::App::dispatch([&] { s.flxGrid_Click(); });
    }
    press(s.Command3);  // "新水準選択完了"
    press(s.Command2);  // "工程平均"
    // Reads the grids only; the prompts are added here, so EstimateShown called by itself leaves
    // them empty.
    Estimate e = EstimateShown();
    for (const QString& p : pf::DialogScript::prompts()) e.prompts << p;
    return e;
}

Estimate EstimateShown()
{
    Estimate e;
    const frm7KandSForm& s = *frm7KandS;
    const bool classes = mdlDeclare::DataKind >= 3;
    // Skips the leading label columns: one, plus one with an outer factor, plus one for classified
    // data. OuterFactorDf 4 with DataKind 3 starts at column 3; OuterFactorDf 0 with DataKind 1
    // starts at column 1.
    const int first = (mdlDeclare::OuterFactorDf > 0 ? 2 : 1) + (classes ? 1 : 0);
    for (int c = first; c < s.flxGridS.Cols() && !s.flxGridS.TextMatrix(0, c).isEmpty(); ++c)
        e.terms << s.flxGridS.TextMatrix(0, c);
    // Row 0 is the heading. The first empty mean ends the list, so means and halfWidths always
    // have equal length.
    for (int r = 1; r < s.flxGridKs.Rows() && !s.flxGridKs.TextMatrix(r, 0).isEmpty(); ++r) {
        e.means << s.flxGridKs.TextMatrix(r, 0);
        e.halfWidths << s.flxGridKs.TextMatrix(r, 1);
    }
    return e;
}

QStringList ConfirmationShown()
{
    QStringList row;
    const pf::FlexGridModel& g = frm8Kk->flxGridShinRai;
    // A grid with nothing but its heading row gives an empty list. Empty cells between filled ones
    // are kept, so an index still equals the column number.
    for (int c = 0; c < g.Cols() && g.Rows() > 1; ++c) row << g.TextMatrix(1, c);
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
    return row;
}

} // namespace casestudy
