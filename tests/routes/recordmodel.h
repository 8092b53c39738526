#pragma once
// The evaluation's record as the user's actions make it, worked out from the actions alone:
// the step, the side the picks go into ("旧水準と比較"), each side's plain picks (which
// clicks a pick takes, which it refuses and with which text), whether each side's
// selection is finished and its process mean stands, the outer level chosen for the old
// levels, the comparison offered and switched on, the means gone on to the confirmation,
// the seven buttons this lights and the undo history (each recorded action keeps the
// record before it; the history keeps the last 50). It reads nothing of the program: its
// inputs are the level table's labels (from the model of the study), the study's design
// (the outer factor's levels, the comparison with old levels chosen, the picks grid's fixed
// columns) and the actions.
//
// The rules are those of the evaluation screen's workflow, with the project's settled
// departures: a refused pick records no undo step; a pick on a finished selection is
// refused; a click on a picks grid takes the selection's finishing terms and process mean
// with the picks it clears, and the selection is unfinished again; a click on a
// process-mean grid moves the side in work without switching the comparison; ticking the
// comparison opens the old selection again as its plain picks; "Ｒ選択" takes away old picks
// of another outer level; the next button lights only while the means it carries stand.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace recordmodel {

// The signed whole number a multiplied label or value begins with, before its "*"
// ("-2*R1A1", "-1* R1A1", "-1*51.6"); none for one without ("A1", "-A1B2").
std::optional<int> Multiplier(const std::string& text);

// What the record stands on.
struct Design {
    // The level grid's labels from row 1: each level's label, "平均" after each block.
    std::vector<std::string> rows;
    int outerLevels = 1;      // R + 1
    bool compareOld = true;   // the conditions chose the comparison with the old levels
    int fixedCols = 1;        // the picks grids' heading columns before the first pick
    // The steps of a pseudo factor, each level of its parent ("A1", "A2"), before "Total";
    // empty without one.
    std::vector<std::string> steps;
    // The ANOVA table's rows as it names them ("A", "AB", "RA", "e1"), each with whether it
    // carries a mark, in the table's order: what a finishing and a file read look up.
    std::vector<std::pair<std::string, bool>> anova;
};

struct Side {
    std::vector<std::string> picks;  // the plain picks, in the order picked
    bool terms = false;              // the finishing's terms stand beside them
    bool finished = false;           // "選択完了" done
    bool mean = false;               // its process mean stands
    // The labels of the terms the finishing wrote beside the picks, in order ("-1*B2",
    // "-1*Heikin"); empty where it wrote none (or none stand).
    std::vector<std::string> written;
    bool operator==(const Side&) const = default;
};

struct Record {
    std::string step = "始めます";
    int check = 0;              // "旧水準と比較": 0 the new levels in work, 1 the old
    bool compared = false;      // the comparison switched on in this visit
    bool compareOpen = false;   // the comparison offered
    bool oldShown = false;      // the old grids shown
    bool nextHeld = false;      // the means went on to the confirmation screen
    Side side[2];
    std::string outer = "Ｒ選択";  // "Ｒ選択"'s caption: the old levels' outer level
    int oldOuter = 0;           // the outer level chosen last ("Ｒ選択" goes on from it)
    // The steps' write-backs, in order: each the step and the new picks whose process mean
    // the next button wrote into the step's level.
    std::vector<std::pair<std::string, std::vector<std::string>>> writes;
    bool operator==(const Record&) const = default;
};

struct Lit {
    bool next = false, mean = false, finishNew = false, finishOld = false, start = false, compare = false, chooseOuter = false;
    bool operator==(const Lit&) const = default;
};

class Evaluation {
public:
    explicit Evaluation(Design d) : design_(std::move(d)), current_{design_.fixedCols, design_.fixedCols} {}
    const Design& design() const { return design_; }
    const Record& record() const { return r_; }
    Lit lit() const;
    // The rows the side's picks star: each pick and the parts of it the table holds.
    std::set<std::string> stars(bool old) const;
    // The side's picks grid shows the selection off the screen (the old one folded or not
    // shown): a click there reaches nothing.
    bool oldPicksHidden() const;
    size_t depth() const { return history_.size(); }

    // A fresh visit from the ANOVA screen: the record as built, no history. The outer level
    // chosen last stays with the screen.
    void startVisit(Design d);
    // The actions. Each returns the text of the message it shows ("" for none); a button
    // not lit does nothing.
    std::string start();
    std::string click(int row);   // a row of the level grid (from 1)
    std::string finish(bool old);
    std::string mean();
    std::string compare();
    std::string chooseOuter();
    // At "Total" the means go on to the confirmation screen; at a step of a pseudo factor the
    // step's process mean is written into its level, and the next step begins.
    std::string next();
    void clickMeans(bool old);     // a click on a process-mean grid
    // A click on a cell of a picks grid: it clears the grid from its current column, which
    // a click on a column of picks makes that column, a click on the heading column of a row
    // the first column of picks, and a click on the top left cell leaves as it was.
    void clickPicks(bool old, int row, int column);
    // Left (-1) or Right (+1) in a picks grid: its current column moves one, within the
    // grid's columns of picks (it has 50 columns).
    void keyPicks(bool old, int step);
    bool undo();                   // false when there is nothing to take back
    // The labels of the terms a finishing of these plain picks writes under this design, in
    // the order it writes them: the corrections of the picked levels (a pair without a mark
    // taken off each R x pair pick, R x a factor taken off or brought back to once, each
    // main effect brought to once where it has a mark and taken off where it has none, a
    // source the ANOVA table lacks left as it is), then the grand-mean terms that make the
    // coefficients add up to 1 (with R those of R's levels and of the grand mean). Old picks
    // with R before an outer level is chosen get none.
    std::vector<std::string> finishingTerms(const std::vector<std::string>& picks, bool old) const;
    // The text a read refuses a file whose picks grid of one side heads its columns with
    // `labels` (in order), for the first label the tables in force do not take: a pick of a
    // source the ANOVA pools or leaves unmarked, a pick of a level the screen would take
    // from a larger block, a term of no level row, unmarked source, "Heikin" or "RHeikin".
    // Empty when each is taken.
    std::string labelRefusal(bool old, const std::vector<std::string>& labels) const;
    // The refusal of a read of the file saved from `file` (of any pooling) under the tables
    // in force: the new side's columns first, then the old side's; empty when it reads.
    std::string readRefusal(const Record& file) const;
    // A read of an evaluation file saved from the record `file` (of any pooling, which
    // readRefusal takes): both sides' picks, a finished side with the terms a finishing of its
    // picks writes under this design (with pseudo-factor steps those the file holds), and the old
    // levels' outer level its picks name (the one chosen here stays where they name none); the
    // process means go and the next button waits no more. A side is finished where its picks
    // hold terms or finishing them again (under this design) adds nothing; the old side only
    // where its picks show (else it stays as it was). The read records no undo step.
    void read(const Record& file);
    // Finishing these plain picks adds no term: one pick (of R with the outer factor), and
    // every source it contains (the factors of a pair, the pair and R with each factor of a
    // three-factor level) marked, i.e. with its levels in the table.
    bool finishingAddsNothing(const std::vector<std::string>& picks) const;
    // The two records show the same grids: the same picks, the same terms written beside
    // them (a finishing that added none shows none) and the same process means; with a
    // pseudo factor the same step and write-backs. Whether a selection is finished shows in
    // the buttons alone.
    bool sameGrids(const Record& a, const Record& b) const;
    // Back from the confirmation screen: the next button waits no more.
    void back() { r_.nextHeld = false; }

private:
    bool sideOpen(bool old) const;
    bool selectionFinished(bool old) const;
    bool labels(bool old) const;
    bool meansStand() const;
    std::string refusal(const std::string& x, bool old) const;
    // The level table holds a larger block that contains level x (a click on x prompts to
    // pick from it instead).
    bool inLargerBlock(const std::string& x) const;
    // Whether the ANOVA table's last row of `symbol` carries a mark; none without such a row.
    std::optional<bool> marked(const std::string& symbol) const;
    std::string promptText(const std::string& x, bool old) const;
    void push();
    // The start button's press: the next step (the new picks of the step before cleared), or
    // "Total" after the last.
    std::string advance();

    Design design_;
    Record r_;
    // Each picks grid's current column (not part of the record: an undo leaves it).
    int current_[2] = {0, 0};
    std::vector<Record> history_;
};

// ch(s, n): the n-th character of s counted from its end, the first when s is shorter.
char Ch(const std::string& s, size_t n);

} // namespace recordmodel
