#pragma once
// Finishing the selection of the new levels ("新水準選択完了"): correction terms for the
// lower-order effects the picked levels contain, then the grand-mean terms.
//
// A picked level of a higher-order table contains lower-order effects: A1B2 the levels A1
// and B2, R1A1 the level A1, R1A1B2 the levels A1B2, R1A1, R1B2, A1 and B2. A contained
// source without a significance mark in the ANOVA table is taken out again, its mean read
// from the back-data table built for it ("-A1B2", "-1*R1A1", "-1*B2"); a significant one
// contained more or fewer times than once is brought back to one ("-1* R1A1" with a blank,
// "-1*A1", "1*A1"). Each term is a new column of the picks grid: row 0 its label, the
// value rows (one per outer level and/or class) the value as text. A grid without a free
// column takes no further term.
//
// The old levels have the twin module mdlKTHKoGoChoSe_K, with state of its own.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace mdlKTHKoGoChoSe {

// Appends the back-data table of an ANOVA row to the back-data grid
// (mdl6to7toBack::BuildBackData); row 0 is never asked for.
using BackDataRequest = std::function<void(int anovaRow)>;

// What finishing a selection reads and writes.
struct Selection {
    pf::FlexGridModel& picks;         // flxGridS (new levels) or flxGridR (old levels)
    const pf::FlexGridModel& levels;  // the level-mean table, frm7KandS.flxGrid
    const pf::FlexGridModel& back;    // the back-data table, frm7Back.flxGrid
    const pf::FlexGridModel& anova;   // the ANOVA table, frm6BS.flxGrid
    BackDataRequest backData;
    QString stepCaption;   // the step button's caption ("Total", or a pseudo level)
    QString outerCaption;  // the caption of "Ｒ選択" (old levels: R1, R2 ...)
    // Classified data: the classes of the level and back-data tables (class c in column
    // c + 2, cumulative class c in column count + 2 + c) and the analysed cumulative
    // classes of the value rows; none, the kind of data in force. With them a negated
    // interaction whose mean is not found gets empty cells (no value) instead of 0.
    struct Classes {
        int count = 0;
        int analysed = 0;
    };
    std::optional<Classes> classes = std::nullopt;
    // The grand-mean terms that end the finishing; none, mdlKoteiHei's for the side.
    std::function<void()> grandMeans = nullptr;
};

// The column lists of one run, empty before and after it.
struct SelectionLists {
    std::vector<int> SixCharColumns;       // labels of six characters
    int SixCharFlag = 0;
    std::vector<int> OuterSixCharColumns;  // labels of six characters beginning with "R"
    int OuterSixCharFlag = 0;
    std::vector<int> InteractionColumns;   // A1B2, R1A1B2
    std::vector<int> OuterColumns;         // R1A1
    std::vector<int> NegativeOuterColumns;  // -1*R1A1, -1* R1A1
    std::vector<int> NegativePairColumns;  // -A1B2
};

struct State {
    SelectionLists lists;
    void reset() { *this = State(); }
};
extern State state;

// The whole finishing of the new levels: the corrections below in order, the grand-mean
// terms (mdlKoteiHei::AddGrandMeanTermsNew), then the state cleared. The value rows are
// one per outer level (and class): row (k - D)(o - 1) + class for three or more classes.
void FinishNewSelection(const Selection& s);
// "-A1B2" for a picked R1A1B2 whose pair AB has no significance mark.
void CorrectInteractionTerms(const Selection& s);
// The parts R1A1, R1B2 of the picked R1A1B2 …: "-(n+1)*R1A1" from the back data when RA
// has no mark, "-n* R1A1" from the level table when it has one and occurs n + 1 times.
void CorrectOuterTerms(const Selection& s);
// The main-effect levels counted over the picks and the terms above: (-M)*A1 from the
// back data when A has no mark, (1-M)*A1 from the level table when it has one and M != 1.
void CorrectMainEffectTerms(const Selection& s);

// ---- Look-ups in the ANOVA table and the level tables, shared with the classified path.
// 1 when the last row of the symbol carries a significance mark (column 6), 0 when it
// does not; no value when no row has the symbol.
std::optional<int> FactorSignificance(const pf::FlexGridModel& anova, const QString& symbol);
// The last row of the symbol without a significance mark; 0 when none.
int InsignificantFactorRow(const pf::FlexGridModel& anova, const QString& symbol);
// The number in the last row of the level table labelled `label`: column 1 for one or two
// classes, the cumulative column K + k + 2 of class K for three or more; no value when
// no row has the label.
std::optional<double> TableLevelValue(const QString& label, const pf::FlexGridModel& table, int K);
// The same in a table of `classes` classes: the cumulative column classes + 2 + K.
std::optional<double> TableLevelValue(const QString& label, const pf::FlexGridModel& table, int K, int classes);

} // namespace mdlKTHKoGoChoSe
