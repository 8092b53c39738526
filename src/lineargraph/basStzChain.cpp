/*
 * Keeps the fifteen boxes of a linear-graph screen in step with the array screen and the comment
 * grid, from typing to confirmation. A change enters through BoxChanged and runs the rule chain; a
 * box written by a template or a reset runs its own chain inside that, so the routines nest. Boxes
 * count from 0 and columns from 1, so box b stands for column b + 1 wherever an interaction is
 * worked out. ConfirmGraph acts on the pending flags in graphrules::state(): it writes the merged
 * level columns through LoadLevels, Levels and StoreLevels, then checks the symbols.
 */
#include "lineargraph/basStzChain.h"

#include "array/basCyk16.h"
#include "lineargraph/GraphColumnTable.h"
#include "lineargraph/graphrules.h"
#include "lineargraph/graphscreenview.h"
#include "platform/flexgrid.h"

namespace basStz {

namespace {

bool beginsWith(const QString& t, char c) { return !t.isEmpty() && t[0] == QLatin1Char(c); }
// Exactly two characters marks a complete entry such as "4A"; a lone "4" is still being typed and
// does not count.
bool twoCharEntry(const QString& t, char c) { return t.size() == 2 && t[0] == QLatin1Char(c); }
// A leading level digit: "2" to "9".
bool levelDigit(const QString& t) { return t.size() >= 1 && t[0] >= QLatin1Char('2') && t[0] <= QLatin1Char('9'); }
bool lowerFirst(const QString& t) { return !t.isEmpty() && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z'); }

// The column (1..15) that carries the interaction of two columns (1..15).
int interactionColumn(int a, int b) { return a ^ b; }

QString level(int n) { return QString::number(n); }

} // namespace

int EightLevelGroupOf(int graph) { return graph == 3 ? 2 : 1; }

// Box 2 itself is left out because it carries the factor. With it, each group is closed under
// interactionColumn: columns 1 to 7 for group 1, columns 1, 2, 3, 8, 9, 10, 11 for group 2 (1 ^ 8
// = 9, 2 ^ 8 = 10, 3 ^ 8 = 11). Changing one box alone would break that.
std::vector<int> EightLevelGroupBoxes(int group)
{
    if (group == 1) return {0, 1, 3, 4, 5, 6};
    if (group == 2) return {0, 1, 7, 8, 9, 10};
    return {};
}

// ---- Change handling ----

void BoxChanged(GraphScreenView& s, int box)
{
    if (s.AssistOn()) graphrules::InputCaution(s, box);
    ApplyCellRules(s, box);
}

// The column goes back to its standard levels before the rules look at the new text, so nothing of
// the previous entry lingers in it. The headers are transferred after the rules, so they show the
// texts the rules leave behind.
void ApplyCellRules(GraphScreenView& s, int i)
{
    const int g = s.GraphNumber();
    s.RestoreStandardColumn(i);
    FillGridSymbols(s);
    graphrules::HandleFourLevelEntry(s, i);
    graphrules::CheckEightLevelGroup(s, i, EightLevelGroupOf(g));
    if (g >= 1 && g <= 3) {
        graphrules::CheckInteractionPosition(s, i);
        graphrules::CheckEightLevelInteraction(s, i);
    }
    graphrules::CheckMultiLevelEntry(s, i);
    TransferSymbolsToArray(s);
    s.ArmConfirmButton();
}

// ---- Key routines ----

void BoxKeyDown(GraphScreenView& s, int box, int group)
{
    ShowFourLevelEnds(s, box);
    ShowEightLevelGroup(s, box, group);
    ResetNestingInteractionBox(s, box);
}

// Works on the text as it stood before the key, so deleting the "A" of "4A" still finds the "4".
// The ends are shown only when both are hidden.
void ShowFourLevelEnds(GraphScreenView& s, int box)
{
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), box);
    if (!line || !beginsWith(s.Text(box), '4')) return;
    if (!s.Visible(line->endA) && !s.Visible(line->endB)) {
        s.SetVisible(line->endA, true);
        s.SetVisible(line->endB, true);
    }
}

// One visible box is enough to leave the whole group as it is; only a fully hidden group is shown.
void ShowEightLevelGroup(GraphScreenView& s, int box, int group)
{
    const std::vector<int> boxes = EightLevelGroupBoxes(group);
    if (boxes.empty() || !beginsWith(s.Text(box), '8')) return;
    for (int b : boxes)
        if (s.Visible(b)) return;
    for (int b : boxes) s.SetVisible(b, true);
}

// Example: "aB2C" in box 2 (column 3) with its parent in box 0 (column 1) gives column 3 ^ 1 = 2,
// so box 1 is emptied, shown and put back to its standard column.
void ResetNestingInteractionBox(GraphScreenView& s, int box)
{
    const QString t = s.Text(box);
    if (t.size() != 4 || !lowerFirst(t)) return;
    // Without a parent there is no interaction column to reset.
    const int p = graphrules::FindParentFactorBox(s, box);
    if (p == GraphColumnTable::kNone) return;
    const int k = interactionColumn(box + 1, p + 1);
    if (k < 1 || k > 15) return;
    s.SetText(k - 1, QString());
    s.SetVisible(k - 1, true);
    s.RestoreStandardColumn(k - 1);
}

// Needs the full two characters, unlike the key-down side: once "4A" has been cut to "4", the ends
// stay visible for new entries.
void HideFourLevelEnds(GraphScreenView& s, int box)
{
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), box);
    if (!line || !twoCharEntry(s.Text(box), '4')) return;
    s.SetVisible(line->endA, false);
    s.SetVisible(line->endB, false);
}

void RehideEightLevelGroup(GraphScreenView& s, int box, int group)
{
    if (!twoCharEntry(s.Text(box), '8')) return;
    for (int b : EightLevelGroupBoxes(group)) s.SetVisible(b, false);
}

// ---- Templates ----

void SetInshiInside(GraphScreenView& s, int number)
{
    for (const GraphColumnTable::TemplateWrite& w : GraphColumnTable::TemplateWrites(s.GraphNumber(), number))
        s.SetText(w.box, w.fromA >= 0 ? s.Text(w.fromA) + s.Text(w.fromB) : w.text);
}

void DispatchTemplate(GraphScreenView& s, int number)
{
    SetInshiInside(s, number);

    // The letters the visible boxes use now.
    std::vector<QChar> used;
    // The letter sits last in a one- or two-character entry ("A", "3A"), and at the odd positions
    // of a nesting entry: "aB2C2" uses B and C.
    for (int b = 0; b <= 14; ++b) {
        if (!s.Visible(b)) continue;
        const QString t = s.Text(b);
        if (t.size() == 1 || t.size() == 2) used.push_back(t.back());
        else if (t.size() == 5) used.insert(used.end(), {t[1], t[3]});
        else if (t.size() == 7) used.insert(used.end(), {t[1], t[3], t[5]});
    }
    // The second loop also looks at hidden boxes, but only at those whose whole text is the
    // letter. The box being filled is skipped because the candidate already stands in it. When no
    // visible box had a letter at the start, nothing is refused.
    auto refused = [&](int box, QChar c) {
        if (used.empty()) return false;
        for (QChar u : used)
            if (u == c) return true;
        for (int b = 0; b <= 14; ++b)
            if (b != box && !s.Text(b).isEmpty() && s.Text(b) == QString(c)) return true;
        return false;
    };

    // A free letter for every visible empty box, in box order; E and R are never given,
    // and the fill ends after "Z".
    char counter = 'A';
    // Visibility and text are read afresh for each box, since the chain of an earlier write may
    // have changed them. The counter only moves forward, so the fill never gives a letter twice,
    // although `used` is not extended.
    for (int b = 0; b <= 14; ++b) {
        if (!s.Visible(b) || !s.Text(b).isEmpty()) continue;
        for (;;) {
            if (counter > 'Z') return;
            char candidate = counter++;
            // Skipping takes the following letter at once: E gives F, R gives S.
            if (candidate == 'E' || candidate == 'R') {
                candidate = counter++;
            }
            const QChar c = QLatin1Char(candidate);
            // The letter is written before it is tested, so a refused one runs the box's chain
            // twice, once for the letter and once for the emptying.
            s.SetText(b, QString(c));
            if (!refused(b, c)) break;
            s.SetText(b, QString());
        }
    }
}

void RunTemplateItem(GraphScreenView& s, int number)
{
    if (number == 2) {  // "１３因子＋２誤差(&R)" keeps the cautions on
        DispatchTemplate(s, number);
        return;
    }
    // The assist is switched back on only if it was on before, so a template never turns it on for
    // a user who had it off.
    const bool assist = s.AssistOn();
    if (assist) s.SetAssistOn(false);
    DispatchTemplate(s, number);
    if (assist) s.SetAssistOn(true);
    if (number == 0 && s.GraphNumber() != 1) DispatchTemplate(s, 1);
}

// ---- Eight-level groups ----

void HideEightLevelGroup(GraphScreenView& s, int group)
{
    if (!twoCharEntry(s.Text(2), '8')) return;
    for (int b : EightLevelGroupBoxes(group)) {
        s.SetText(b, QString());
        s.SetVisible(b, false);
    }
    // The record holds seven boxes: the six hidden ones and box 2, which carries the factor.
    auto& rec = graphrules::state().eightLevelGroupBoxes;
    rec = group == 2 ? std::array<int, 7>{0, 1, 2, 7, 8, 9, 10} : std::array<int, 7>{0, 1, 2, 3, 4, 5, 6};
}

void HideEightLevelGroup1(GraphScreenView& s) { HideEightLevelGroup(s, 1); }
void HideEightLevelGroup2(GraphScreenView& s) { HideEightLevelGroup(s, 2); }

void WriteEightLevelGroup1(GraphScreenView& s)
{
    s.LoadLevels();
    if (!twoCharEntry(s.Text(2), '8')) return;
    auto& lv = s.Levels();
    for (int r = 0; r <= 15; ++r) {
        // Column index 2 is emptied here too and gets its merged level just below, so the order of
        // the two writes matters.
        for (int c = 0; c <= 6; ++c) lv[size_t(r)][size_t(c)] = QString();
        // Columns 1, 2 and 4 span the eight levels: runs 2k + 1 and 2k + 2 take level k + 1.
        lv[size_t(r)][2] = level(r / 2 + 1);
    }
    s.StoreLevels();
}

void WriteEightLevelGroup2(GraphScreenView& s)
{
    if (!twoCharEntry(s.Text(2), '8')) return;
    s.LoadLevels();
    auto& lv = s.Levels();
    for (int r = 0; r <= 15; ++r) {
        // From the standard levels of columns 1, 2 and 9, so that a second confirmation
        // after the entry was typed again finds its base columns intact.
        const int a = basCyk16::StandardLevel(r, 0), b = basCyk16::StandardLevel(r, 1),
                  i = basCyk16::StandardLevel(r, 8);
        // The three two-level columns act as binary digits: levels 2, 1, 2 give 4 + 0 + 1 + 1 = 6,
        // and 2, 2, 2 give 8.
        lv[size_t(r)][2] = level(4 * (a - 1) + 2 * (b - 1) + (i - 1) + 1);
        for (int c : {0, 1, 7, 8, 9, 10}) lv[size_t(r)][size_t(c)] = QString();
    }
    s.StoreLevels();
}

// ---- Transfer ----

QString ArraySymbol(const QString& entry)
{
    // Tested before the level digit, so five characters always yield two symbols.
    if (entry.size() == 5) return QString(entry[1]) + entry[3];
    if (levelDigit(entry) && entry.size() >= 2) return entry.mid(1, 1);
    // A digit with no letter yet gives an empty header rather than showing the digit as a symbol.
    // "1" is not a level digit and passes through unchanged.
    if (levelDigit(entry)) return QString();
    return entry;
}

void TransferSymbolsToArray(GraphScreenView& s)
{
    for (int i = 0; i <= 14; ++i) s.SetArrayHeader(i, ArraySymbol(s.Text(i)));
}

void FillGridSymbols(GraphScreenView& s)
{
    pf::FlexGridModel& grid = s.CommentGrid();
    auto put = [&](int row, const QString& t) {
        if (row >= 1 && row < grid.Rows() && grid.Cols() > 1) grid.setTextMatrix(row, 1, t);
    };
    for (int i = 0; i <= 14; ++i) {
        const QString t = s.Text(i);
        put(i + 1, levelDigit(t) ? t.mid(1, 1) : t);
    }
    // A second pass, because an interaction row may lie below the nesting entry's own row. With
    // the entry in box 0 and its parent in column 2, the target is row 3, which a single pass
    // would overwrite with the text of box 2.
    for (int i = 0; i <= 14; ++i) {
        const QString t = s.Text(i);
        if (t.size() != 5) continue;
        // A nesting entry: its 2nd letter in its own row, its 4th in the row of the column
        // that carries the interaction with its parent; without a parent nothing is
        // written.
        const int p = graphrules::FindParentFactorBox(s, i);
        if (p == GraphColumnTable::kNone) continue;
        put(i + 1, t.mid(1, 1));
        put(interactionColumn(i + 1, p + 1), t.mid(3, 1));
    }
}

// ---- Confirmation ----

void WriteFourLevelColumn(GraphScreenView& s, int endA, int endB, int line)
{
    s.LoadLevels();
    auto& lv = s.Levels();
    for (int r = 0; r <= 15; ++r) {
        // The ends' levels from the standard array: after a first confirmation the end
        // columns are empty in the table.
        const int a = basCyk16::StandardLevel(r, endA), b = basCyk16::StandardLevel(r, endB);
        // Two two-level columns make four levels: (1,1) gives 1, (1,2) gives 2, (2,1) gives 3 and
        // (2,2) gives 4.
        lv[size_t(r)][size_t(line)] = level(2 * (a - 1) + (b - 1) + 1);
    }
    s.StoreLevels();
    s.SetVisible(endA, false);
    s.SetVisible(endB, false);
    // The ends are emptied only after the merged column is stored, and the table is stored again
    // so that the array gets the emptied columns too.
    for (int r = 0; r <= 15; ++r) {
        lv[size_t(r)][size_t(endA)] = QString();
        lv[size_t(r)][size_t(endB)] = QString();
    }
    s.StoreLevels();
}

void WriteFourLevelColumns(GraphScreenView& s)
{
    for (int i = 0; i <= 14; ++i) {
        const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), i);
        if (line && beginsWith(s.Text(i), '4')) WriteFourLevelColumn(s, line->endA, line->endB, i);
    }
}

int CheckPlanSymbols(GraphScreenView& s)
{
    s.EnterPlanningMode();
    // The result is taken before the clearing and returned at the end, so the clearing, the
    // transfer and the level search run even when a symbol is missing. The form state is saved
    // only when none is.
    const int result = s.CheckFactorSymbols();
    graphrules::ClearHiddenColumns(s);
    graphrules::ClearInteractionColumns(s);
    graphrules::ClearErrorColumns(s);
    TransferSymbolsToArray(s);
    s.SearchLevelNumbers();
    if (result < 1) s.SaveGraphFormState();
    return result;
}

bool ConfirmGraph(GraphScreenView& s, int group)
{
    graphrules::State& st = graphrules::state();
    // Each flag is lowered once its columns are written, so confirming again after filling an
    // empty symbol does not write them a second time unless the flag was raised anew.
    if (st.fourLevelPending) {
        WriteFourLevelColumns(s);
        st.fourLevelPending = false;
    }
    if (st.eightLevelPending && (group == 1 || group == 2)) {
        if (group == 1) WriteEightLevelGroup1(s);
        else WriteEightLevelGroup2(s);
        st.eightLevelPending = false;
    }
    s.MarkMultiLevelColumns();
    // An empty symbol keeps the confirmation pending: the user fills it and confirms again.
    if (CheckPlanSymbols(s) != 0) return false;
    s.ArmNextButton();
    return true;
}

} // namespace basStz
