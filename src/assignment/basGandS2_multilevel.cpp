// The multi-level entries of basGandS2: the merged layout while the user types and the
// component columns at the analysis build.
#include "assignment/basGandS2.h"

#include "array/basCyk16.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/graphboxview.h"
#include "assignment/levelhelpers.h"
#include "platform/flexgrid.h"

using namespace assignment;

namespace basGandS2 {

namespace {

QString idleMissingText()
{
    return QStringLiteral("遊び列がセットされていません。");
}

// Level digits of a five-character entry at positions 3 and 5, as numbers.
int digitAt(const QString& s, int position)
{
    // Only the plain digits 0 to 9 count; anything else gives -1, which matches none of the digit
    // pairs the callers test. The position must lie inside the text, so callers ask only after
    // finding five characters.
    const QChar c = s.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : -1;
}

// The last character of a level text ("3" of "3", "1" of "B1").
QString lastChar(const QString& s)
{
    // A bare digit and a digit behind a nesting letter read alike, so a level can be taken before
    // or after a letter was put on it. An empty text stays empty.
    return s.right(1);
}

// Where the rules of one box work: columns 1-based, boxes 0-based.
struct Columns {
    int q = 0, c = 0;   // the entry's box and column
    int i = -1, I = 0;  // the idle box and column
    int p = -1, P = 0;  // the parent box and column
    int ic = 0, pc = 0; // interactions with the idle and parent columns
};

// The parent-missing caution of a nesting entry; nothing else changes.
void parentMissing(GraphBoxView& form, int box)
{
    basf2InpAsist::ShowAssistMessage(form, box, 24);
}

// Fills in the entry, its parent and their interaction column. With "aB2C2" in box 1 and "A" in
// box 0, c is 2, P is 1 and pc is 3. On false the caution has been shown and the entry's text
// stands; callers must stop, because P and pc are not set.
bool nestedColumns(GraphBoxView& form, int box, Columns& k)
{
    k.q = box;
    k.c = box + 1;
    k.p = ParentFactorBoxOrNone(form, box);
    if (k.p < 0) {
        parentMissing(form, box);
        return false;
    }
    k.P = k.p + 1;
    k.pc = InteractionColumn(k.c, k.P);
    return true;
}

// Needs k.c already set, since the interaction column is worked out from it. It returns false
// without a message when there is no idle column; telling the user is left to the caller.
bool idleColumns(const GraphBoxView& form, Columns& k)
{
    const int i = FindIdleColumnBox(form);
    if (i == 99) return false;
    k.i = i;
    k.I = i + 1;
    k.ic = InteractionColumn(k.c, k.I);
    return true;
}

// Takes a 1-based column, whereas LevelNumber, LevelText, SetLevel and ClearLevel are given the
// 0-based box. Mixing the two conventions reads or writes the neighbouring column.
double level(const LevelTable& t, int run, int column)
{
    return LevelNumber(t, run, column - 1);
}

void emptyColumn(LevelTable& t, int column)
{
    for (int r = 0; r <= 15; ++r) ClearLevel(t, r, column - 1);
}

} // namespace

// The merge rules rewrite the idle box from "0" to "ア", and the second pass is what finds it again
// on later calls. A box beginning "0" wins over "ア" wherever it stands.
int16_t FindIdleColumnBox(const GraphBoxView& form)
{
    int16_t found = 99;
    for (int b = 0; b <= 14; ++b)
        if (form.Text(b).startsWith(QLatin1Char('0'))) found = int16_t(b);
    if (found != 99) return found;
    for (int b = 0; b <= 14; ++b)
        if (form.Text(b).startsWith(QStringLiteral("ア"))) found = int16_t(b);
    return found;
}

// For "aB2C2" the parent is the box holding exactly "A"; a box holding "3A" does not qualify, so a
// merged three-level factor cannot be a parent here.
int ParentFactorBoxOrNone(const GraphBoxView& form, int box)
{
    const QString first = form.Text(box).left(1);
    if (first.isEmpty() || first[0] < QLatin1Char('a') || first[0] > QLatin1Char('z')) return -1;
    const QString upper = first.toUpper();
    int found = -1;
    for (int b = 0; b <= 14; ++b)
        if (form.Text(b) == upper) found = b;
    return found;
}

QString ParentLetterLowerCase(const GraphBoxView& form, int box)
{
    const QString t = form.Text(box);
    if (t.size() == 1 && t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z')) return t.toLower();
    return QString();
}

// Chooses the merge by the first character, then by the digits at positions 3 and 5: "aB2C3" gives
// 2 and 3, "aZ2X0" gives 2 and 0. The merges work on the table between LoadLevels and StoreLevels.
// A four-character text, or a digit pair not listed, changes no level.
void CheckMultiLevelEntry(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    if (!s.startsWith(QLatin1Char('3')) && !s.startsWith(QLatin1Char('7')) && s.size() < 4) return;
    form.LoadLevels();
    if (s.startsWith(QLatin1Char('3'))) {
        MergeThreeLevelColumn(form, box);
    } else if (s.startsWith(QLatin1Char('7'))) {
        SetUpSevenLevelColumn(form, box);
        form.SetFocus(box);
    } else if (s.size() == 5) {
        const int a = digitAt(s, 3), b = digitAt(s, 5);
        if (a == 2 && b == 2) {
            NestTwoAndTwoLevels(form, box);
        } else if (a == 3 && b == 3) {
            // Three levels in both halves of the parent are refused: the entry is emptied, and the
            // return skips StoreLevels.
            form.Message(QStringLiteral("同一列で２次因子の３水準化は１ケのみ可能です"));
            form.SetText(box, QString());
            form.SetFocus(box);
            return;
        } else if (a == 2 && b == 3) {
            NestTwoAndThreeLevels(form, box);
        } else if (a == 3 && b == 2) {
            NestThreeAndTwoLevels(form, box);
        } else if (a == 2 && b == 0) {
            NestInFirstLevel(form, box);
        } else if (a == 0 && b == 2) {
            NestInSecondLevel(form, box);
        }
    }
    form.StoreLevels();
}

// Builds three levels from two 2-level columns with the idle column's help. For "3A" in box 1 and
// the idle mark in box 0, c is 2 and ic is 3: column 3 gives up its levels and column 2 carries
// all three.
void MergeThreeLevelColumn(GraphBoxView& form, int box)
{
    Columns k;
    k.q = box;
    k.c = box + 1;
    if (!idleColumns(form, k)) {
        form.Message(idleMissingText());
        return;
    }
    form.SetText(k.i, QStringLiteral("ア"));
    // With only "3" typed the factor has no letter yet, so the interaction box is shown again and
    // the table is left alone.
    if (form.Text(box).size() != 2) {
        form.SetVisible(k.ic - 1, true);
        return;
    }
    form.SetVisible(k.ic - 1, false);
    if (form.InputChanged()) return;
    LevelTable& t = form.Levels();
    emptyColumn(t, k.ic);
    // Runs with idle level 1 keep 1 and 2; in those with idle level 2, the 2 becomes 3. Level 1
    // thus occurs in both halves and links the comparisons 1-2 and 1-3 that SplitThreeLevelColumn
    // later separates.
    for (int r = 0; r <= 15; ++r)
        if (level(t, r, k.I) == 2 && level(t, r, k.c) == 2) SetLevel(t, r, k.c - 1, pf::Variant(QStringLiteral("3")));
}

// Checks graph, box and idle column in turn before anything is hidden. A wrong graph or box
// empties the entry; a missing idle column leaves it, so that the user can add the mark and go on.
void SetUpSevenLevelColumn(GraphBoxView& form, int box)
{
    const int graph = form.GraphNumber();
    // Graphs 4 to 6 have no columns for a 7-level factor.
    if (graph >= 4) {
        form.Message(QStringLiteral("７水準化は線点図１か２を使用してください"));
        form.SetText(box, QString());
        return;
    }
    if (box != 1) {
        form.Message(QStringLiteral("２列でのみ７水準化のインプットが可能です。"));
        form.SetText(box, QString());
        return;
    }
    const int idle = FindIdleColumnBox(form);
    if (idle == 99) {
        form.Message(QStringLiteral("遊び列がセットされていません(１ 列に ０ をインプット。"));
        return;
    }
    form.SetText(idle, QStringLiteral("ア"));
    // Box numbers, not columns. The first of each list is the third basic column of the merge, the
    // others are the interactions. With column 1 idle, graphs 1 and 2 join columns 1, 2 and 4 and
    // absorb 3, 5, 6 and 7; graph 3 joins 1, 2 and 8 and absorbs 3, 9, 10 and 11.
    static const int kGraphs12[5] = {3, 2, 4, 5, 6};
    static const int kGraph3[5] = {7, 2, 8, 9, 10};
    const int* absorbed = graph == 3 ? kGraph3 : kGraphs12;
    for (int k = 0; k < 5; ++k) form.SetVisible(absorbed[k], false);
    if (!form.InputChanged()) MergeSevenLevelColumn(form, box, idle, absorbed);
}

void MergeSevenLevelColumn(GraphBoxView& form, int box, int idle, const int absorbed[5])
{
    const QString s = form.Text(box);
    // Only "7" with one more character is merged. For "7" alone the caller has already hidden the
    // absorbed boxes, but the levels stay.
    if (s.size() != 2 || !s.startsWith(QLatin1Char('7'))) return;
    form.LoadLevels();
    LevelTable& t = form.Levels();
    const int third = absorbed[0];
    // Indexed by the eight combinations of three 2-level columns, the idle one being the most
    // significant. Idle level 1 gives 1, 2, 3, 4 and idle level 2 gives 1, 5, 6, 7, so level 1 is
    // shared by both halves. For a = 2, b = 2, c = 1 the index is 4 + 2 + 0 = 6 and the level 6.
    static const int kLevel[8] = {1, 2, 3, 4, 1, 5, 6, 7};
    for (int r = 0; r <= 15; ++r) {
        const int a = TwoLevelOrStandard(t, r, idle), b = TwoLevelOrStandard(t, r, 1),
                  c = TwoLevelOrStandard(t, r, third);
        SetLevel(t, r, 1, pf::Variant(QString::number(kLevel[4 * (a - 1) + 2 * (b - 1) + (c - 1)])));
    }
    // Must follow the merge, because the third basic column is itself among the absorbed ones and
    // the loop above still reads it.
    for (int k = 0; k < 5; ++k)
        for (int r = 0; r <= 15; ++r) ClearLevel(t, r, absorbed[k]);
    form.StoreLevels();
}

namespace {
// Nested 2/2, 2/0 and 0/2: the interaction column with the parent is taken; the
// entry's column gets letter & level digit in the parent's halves.
void nestTwoLevels(GraphBoxView& form, int box, bool first, bool second, bool emptyBox)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    const QString s = form.Text(box);
    // Only the 2/2 entry also wipes the text of the interaction box; the one-sided entries merely
    // hide it.
    if (emptyBox) form.SetText(k.pc - 1, QString());
    form.SetVisible(k.pc - 1, false);
    if (form.InputChanged()) return;
    LevelTable& t = form.Levels();
    emptyColumn(t, k.pc);
    for (int r = 0; r <= 15; ++r) {
        // With "aB2C2", a run at level 2 of this column becomes "B2" under parent level 1 and "C2"
        // under parent level 2. With "aZ2X0" the runs under parent level 2 are blanked instead, as
        // that half has no nested factor.
        const QString v = lastChar(LevelText(t, r, k.q));
        const double parent = level(t, r, k.P);
        if (parent == 1)
            SetLevel(t, r, k.q, pf::Variant(first ? s.mid(1, 1) + v : QString()));
        else if (parent == 2)
            SetLevel(t, r, k.q, pf::Variant(second ? s.mid(3, 1) + v : QString()));
    }
}

// The instruction for the third column of a nested 3-level factor.
void thirdColumnHint(GraphBoxView& form, const Columns& k, const QString& tail)
{
    if (form.Command1Value()) return;
    // The column left over among the combinations of parent, idle and entry. With the idle mark in
    // column 1, "A" in column 4 and "aB2C3" in column 8, ic is 9 and the third column is 13, which
    // is where graph 1's template 6 writes "aZ2X0". Z goes to the parent level whose factor has
    // only two levels.
    const int third = InteractionColumn(k.P, k.ic);
    form.Message(QString::number(third) + QStringLiteral("列") + QStringLiteral("に")
                 + ParentLetterLowerCase(form, k.p) + tail
                 + QStringLiteral("と入力してください。Ｚには因子を割り付けて下さい。又は，誤差ｅをＺに置き換えて下さい。Ｘはブランクです。"));
}

// Nested 2/3 (threeInSecond) and 3/2.
void nestWithThreeLevels(GraphBoxView& form, int box, bool threeInSecond)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    // Unlike a missing parent, a missing idle column empties the entry. Both checks come before
    // any box is hidden or any level cleared.
    if (!idleColumns(form, k)) {
        form.Message(idleMissingText());
        form.SetText(box, QString());
        return;
    }
    const QString s = form.Text(box);
    form.SetText(k.i, QStringLiteral("ア"));
    form.SetVisible(k.pc - 1, false);
    form.SetVisible(k.ic - 1, false);
    if (form.InputChanged()) return;
    LevelTable& t = form.Levels();
    emptyColumn(t, k.pc);
    emptyColumn(t, k.ic);
    const QString L2 = s.mid(1, 1), L4 = s.mid(3, 1);
    for (int r = 0; r <= 15; ++r) {
        int parent, idle;
        QString v;
        if (threeInSecond) {
            // StandardLevel takes a 0-based box, hence p, i and q here; the other branch reads the
            // current table through the 1-based columns P and I.
            parent = basCyk16::StandardLevel(r, k.p);
            idle = basCyk16::StandardLevel(r, k.i);
            v = QString::number(basCyk16::StandardLevel(r, k.q));
        } else {
            parent = int(level(t, r, k.P));
            idle = int(level(t, r, k.I));
            v = lastChar(LevelText(t, r, k.q));
        }
        // The third level arises as in a plain 3-level merge, but only in one half of the parent.
        // For "aB2C3", idle level 2 and own level 2 give "C3" under parent level 2, yet still "B2"
        // under parent level 1.
        const bool three = idle == 2 && v == QLatin1String("2");
        if (parent == 1)
            SetLevel(t, r, k.q, pf::Variant(L2 + (!threeInSecond && three ? QStringLiteral("3") : v)));
        else if (parent == 2)
            SetLevel(t, r, k.q, pf::Variant(L4 + (threeInSecond && three ? QStringLiteral("3") : v)));
    }
    thirdColumnHint(form, k, threeInSecond ? QStringLiteral("Ｚ2Ｘ0") : QStringLiteral("Ｘ0Ｚ2"));
}
} // namespace

void NestTwoAndTwoLevels(GraphBoxView& form, int box)
{
    nestTwoLevels(form, box, true, true, true);
}

void NestInFirstLevel(GraphBoxView& form, int box)
{
    nestTwoLevels(form, box, true, false, false);
}

void NestInSecondLevel(GraphBoxView& form, int box)
{
    nestTwoLevels(form, box, false, true, false);
}

void NestTwoAndThreeLevels(GraphBoxView& form, int box)
{
    nestWithThreeLevels(form, box, true);
}

void NestThreeAndTwoLevels(GraphBoxView& form, int box)
{
    nestWithThreeLevels(form, box, false);
}

// ---- Headings ----

void SetArrayScreenHeader(GraphBoxView& form, int box)
{
    // mid() past the end of a text yields an empty string, so a shorter entry gives a shorter
    // heading and no failure.
    const QString s = form.Text(box);
    form.SetArrayHeader(box, s.mid(1, 1) + s.mid(3, 1));
}

namespace {
// Grid rows equal column numbers. With "aB2C2" in box 1 and "A" in box 0, "B" goes to row 2 and
// "C" to row 3. Without a parent only the first label is written, since the second one's row
// cannot be worked out.
void writeNestedLabels(const GraphBoxView& form, int box, pf::FlexGridModel& grid, int column)
{
    const QString s = form.Text(box);
    grid.setTextMatrix(box + 1, column, s.mid(1, 1));
    const int p = ParentFactorBoxOrNone(form, box);
    if (p < 0) return;
    grid.setTextMatrix(InteractionColumn(box + 1, p + 1), column, s.mid(3, 1));
}
} // namespace

void SetLevelSheetInteractionLabel(GraphBoxView& form, int box, pf::FlexGridModel& levelSheet)
{
    writeNestedLabels(form, box, levelSheet, 0);
}

void SetInteractionHeader(GraphBoxView& form, int box)
{
    writeNestedLabels(form, box, form.CommentGrid(), 1);
}

// ---- Component columns ----

void ApplyMultiLevelEntries(GraphBoxView& form)
{
    for (int q = 0; q <= 14; ++q) ApplyMultiLevelEntry(form, q);
}

// Undoes the merged layout of one box, using the same tests in the same order as
// CheckMultiLevelEntry, so each entry is split by the counterpart of the rule that merged it. A
// new kind of entry has to be added in both places.
void ApplyMultiLevelEntry(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    if (s.startsWith(QLatin1Char('3')) || s.startsWith(QLatin1Char('7')) || s.size() >= 4) {
        form.LoadLevels();
        if (s.startsWith(QLatin1Char('3'))) {
            SplitThreeLevelColumn(form, box);
        } else if (s.startsWith(QLatin1Char('7'))) {
            SplitSevenLevelColumn(form, box);
        } else if (s.size() == 5) {
            // Set for every five-character entry that reaches this branch, before its digits are
            // examined, and not put back to 0 by the split functions.
            PseudoFactorUsed = -1;
            const int a = digitAt(s, 3), b = digitAt(s, 5);
            if (a == 2 && b == 2)
                SplitNestedTwoAndTwo(form, box);
            else if (a == 2 && b == 3)
                SplitNestedTwoAndThree(form, box);
            else if (a == 3 && b == 2)
                SplitNestedThreeAndTwo(form, box);
            else if (a == 2 && b == 0)
                SplitNestedInFirstLevel(form, box);
            else if (a == 0 && b == 2)
                SplitNestedInSecondLevel(form, box);
        }
    }
    form.StoreLevels();
}

void MarkOneColumnsIdle(GraphBoxView& form)
{
    for (int b = 0; b <= 14; ++b)
        if (form.Text(b) == QLatin1String("1")) form.SetArrayHeader(b, QStringLiteral("ア1"));
}

namespace {
// Moves run r's level v of column `from` to column `to` (both 1-based).
void moveLevel(LevelTable& t, int r, int from, int to)
{
    // The level is read before its cell is cleared, and the two columns must differ, otherwise the
    // value just written would be wiped. Clearing the source keeps a run from counting in both
    // components.
    const QString v = lastChar(LevelText(t, r, from - 1));
    SetLevel(t, r, to - 1, pf::Variant(v));
    ClearLevel(t, r, from - 1);
}

// v stays in column c: the letter of a nested level is dropped.
void keepLevel(LevelTable& t, int r, int c)
{
    SetLevel(t, r, c - 1, pf::Variant(lastChar(LevelText(t, r, c - 1))));
}

// The idle column for a split; missing: message, the graph box is emptied.
bool splitIdle(GraphBoxView& form, int box, Columns& k)
{
    if (idleColumns(form, k)) return true;
    form.Message(idleMissingText());
    form.SetText(box, QString());
    return false;
}
} // namespace

// Separates "3A" into two 2-level comparisons: runs with idle level 1 keep 1 and 2 in the entry's
// column, headed "A12", and runs with idle level 2 move 1 and 3 to the interaction column, headed
// "A13". Each column is blank where the other holds a level.
void SplitThreeLevelColumn(GraphBoxView& form, int box)
{
    Columns k;
    k.q = box;
    k.c = box + 1;
    if (!splitIdle(form, box, k)) return;
    const QString x = form.Text(box).right(1);
    form.SetArrayHeader(k.c - 1, x + QStringLiteral("12"));
    form.SetArrayHeader(k.ic - 1, x + QStringLiteral("13"));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        if (level(t, r, k.I) == 1) {
            keepLevel(t, r, k.c);
            ClearLevel(t, r, k.ic - 1);
        } else if (level(t, r, k.I) == 2) {
            moveLevel(t, r, k.c, k.ic);
        }
    }
}

// Columns 2 and 3 are fixed because a 7-level entry is accepted only in box 1. Levels 1 to 4 stay
// in column 2, headed for instance "A14"; levels 1, 5, 6 and 7 go to column 3, headed "A17".
void SplitSevenLevelColumn(GraphBoxView& form, int box)
{
    Columns k;
    k.q = box;
    k.c = box + 1;
    if (!splitIdle(form, box, k)) return;
    const QString x = form.Text(box).right(1);
    form.SetArrayHeader(1, x + QStringLiteral("14"));
    form.SetArrayHeader(2, x + QStringLiteral("17"));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        if (level(t, r, k.I) == 1) {
            // The two 2s differ in meaning: keepLevel takes column 2, while ClearLevel takes box
            // 2, which is column 3.
            keepLevel(t, r, 2);
            ClearLevel(t, r, 2);
        } else if (level(t, r, k.I) == 2) {
            moveLevel(t, r, 2, 3);
        }
    }
}

// Gives each nested factor a column of its own. For "aB2C2", the runs under parent level 1 keep
// B's digit in the entry's column, and those under parent level 2 carry C's digit over to the
// interaction column with the parent.
void SplitNestedTwoAndTwo(GraphBoxView& form, int box)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    const QString s = form.Text(box);
    form.SetArrayHeader(k.c - 1, s.mid(1, 1));
    form.SetArrayHeader(k.pc - 1, s.mid(3, 1));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        const double parent = level(t, r, k.P);
        if (parent == 1) {
            keepLevel(t, r, k.c);
            ClearLevel(t, r, k.pc - 1);
        } else if (parent == 2) {
            moveLevel(t, r, k.c, k.pc);
        }
    }
}

// No second column is needed: the one nested factor stays where it is, loses its letter and is
// blank under parent level 2.
void SplitNestedInFirstLevel(GraphBoxView& form, int box)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    form.SetArrayHeader(k.c - 1, form.Text(box).mid(1, 1));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        const double parent = level(t, r, k.P);
        if (parent == 1)
            keepLevel(t, r, k.c);
        else if (parent == 2)
            ClearLevel(t, r, k.c - 1);
    }
}

// The mirror case: the heading comes from the fourth character, and the runs under parent level 1
// are blanked.
void SplitNestedInSecondLevel(GraphBoxView& form, int box)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    form.SetArrayHeader(k.c - 1, form.Text(box).mid(3, 1));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        const double parent = level(t, r, k.P);
        if (parent == 1)
            ClearLevel(t, r, k.c - 1);
        else if (parent == 2)
            keepLevel(t, r, k.c);
    }
}

// Spreads "aB2C3" over three columns: B in the entry's column, "C12" in the interaction with the
// parent, "C13" in the interaction with the idle column. Both partner columns are looked up before
// the first heading is written, so a refused entry changes no heading or level.
void SplitNestedTwoAndThree(GraphBoxView& form, int box)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    if (!splitIdle(form, box, k)) return;
    const QString s = form.Text(box);
    const QString L2 = s.mid(1, 1), L4 = s.mid(3, 1);
    form.SetArrayHeader(k.c - 1, L2);
    form.SetArrayHeader(k.pc - 1, L4 + QStringLiteral("12"));
    form.SetArrayHeader(k.ic - 1, L4 + QStringLiteral("13"));
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        // Parent and idle levels come from the standard array, not the edited table, matching the
        // merge. A run holding "C3" has parent 2 and idle 2, so its 3 lands in the column headed
        // "C13".
        const int parent = basCyk16::StandardLevel(r, k.p), idle = basCyk16::StandardLevel(r, k.i);
        if (parent == 1)
            keepLevel(t, r, k.c);
        else if (idle == 1)
            moveLevel(t, r, k.c, k.pc);
        else
            moveLevel(t, r, k.c, k.ic);
    }
    form.StoreLevels();
    form.LoadLevels();
}

// Here the first factor has the three levels, so the columns serve differently from the 2/3 case:
// "B12" stays in the entry's column, "B13" takes the interaction with the parent, and C takes the
// interaction with the idle column.
void SplitNestedThreeAndTwo(GraphBoxView& form, int box)
{
    Columns k;
    if (!nestedColumns(form, box, k)) return;
    if (!splitIdle(form, box, k)) return;
    const QString s = form.Text(box);
    const QString L2 = s.mid(1, 1), L4 = s.mid(3, 1);
    form.SetArrayHeader(k.c - 1, L2 + QStringLiteral("12"));
    form.SetArrayHeader(k.pc - 1, L2 + QStringLiteral("13"));
    form.SetArrayHeader(k.ic - 1, L4);
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        const double parent = level(t, r, k.P);
        if (parent == 1) {
            const double v = lastChar(LevelText(t, r, k.q)).toDouble();
            // A blank or non-numeric level converts to 0 and is skipped, so such a run is neither
            // kept nor moved.
            if (v != 1 && v != 2 && v != 3) continue;
            if (level(t, r, k.I) == 1)
                keepLevel(t, r, k.c);
            else if (level(t, r, k.I) == 2)
                moveLevel(t, r, k.c, k.pc);
        } else if (parent == 2) {
            moveLevel(t, r, k.c, k.ic);
        }
    }
}

} // namespace basGandS2
