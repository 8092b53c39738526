#pragma once
// The analysis of a case study as its demonstration plays it, on the calculation modules:
// the ANOVA table built from the data sheet with its construction candidates, the
// demonstration's own marks (case 1: "AC" and "RD"), the pooling, the evaluation and the
// contribution ratios; every decision on the way with its threshold; and the checks that
// the story of the guide holds with a margin.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "casestudies.h"
#include "platform/flexgrid.h"

namespace casestudy {

// One decision of the analysis: a value held against its threshold.
struct Decision {
    QString what;
    double value = 0;
    double threshold = 0;
    // The distance from the threshold as a share of it.
    double margin() const;
};

struct Analysis {
    QString failure;                        // the build or the evaluation failed: why
    std::shared_ptr<pf::FlexGridModel> built;  // the table as "分散分析表へ" built it
    std::shared_ptr<pf::FlexGridModel> table;  // the table after the contribution ratios
    // The same as the next button hands it on: both blocks back in the order of the layout.
    std::shared_ptr<pf::FlexGridModel> handedOver;
    QStringList factorCandidates, outerCandidates;  // "○" of the construction, by symbol
    QStringList marked;                     // rows with "*" or "**", by symbol, table order
    QString row37;                          // case 1: the symbol of row 37 after the evaluation
    bool e1OverE2 = false;                  // (e1) significant against the second error
    double errorVariance1 = 0, errorDf1 = 0, errorVariance2 = 0, errorDf2 = 0;
    std::vector<Decision> decisions;        // the candidate cuts, the error tests, the F tests
};

// The script's marks of a case: the symbols whose rows case 1 marks "○" before pooling.
QStringList ScriptMarks(int number);

// Pools, evaluates and computes the contribution ratios of a built table as the ANOVA
// script does after its marks (`table` is the screen's grid or a copy of it).
Analysis Evaluate(const Design& d, const pf::FlexGridModel& built);

// The whole analysis from the data sheet on the data screen (the plan on the planning
// screens): the build of "分散分析表へ", then Evaluate.
Analysis Analyse(const Design& d);

// What the data must show (empty when all holds):
// case 1: candidates 3 of A B C F I and 3 of RA RB RAC RGH RG RF RI RH; after the marks
// of AC and RD exactly D GH G H R RC marked; (e1) not significant against (e2); row 37 "(e)";
// case 2: candidates 3 of H C D G; exactly A AH B F I AC marked; (e1) significant against e2
// with 8 df; for both every decision at least `margin` from its threshold.
QStringList Problems(const Design& d, const Analysis& a, double margin = 0.15);

// The class means of the data cube behind the table (frm5DatIptB): case 1 on the
// cumulative class 2 (1組 and 2組) D1 > D2, G1H2 the best G x H cell, R1C1 > R1C2; case 2
// A2H2 and A2C1 the best cells, B2 > B1, F1 > F2, I1 > I2. Empty when all holds.
QStringList BestLevelProblems(const Design& d);

// The report lines of an analysis: candidates, every decision with its value, threshold
// and margin.
QStringList Report(const Design& d, const Analysis& a);

} // namespace casestudy
