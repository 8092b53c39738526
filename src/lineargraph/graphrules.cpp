/*
 * Applies the entry rules for multi-level factors to the boxes of a graph screen and empties
 * level-table columns at confirmation. Entry checks read a box's text, then either refuse it with
 * a message or set a pending mark in the shared state and hide the boxes the factor uses up. The
 * clearing routines share one helper and differ only in which boxes they pick.
 */
#include "lineargraph/graphrules.h"

#include "lineargraph/GraphColumnTable.h"
#include "lineargraph/basStzChain.h"
#include "lineargraph/graphscreenview.h"

namespace graphrules {

namespace {

// Plain A to Z only; full-width letters do not count.
bool isCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// Empties the level-table column of every box that `take` picks, for all 16 runs.
template <class Pick>
void clearColumns(GraphScreenView& s, Pick take)
{
    // Loaded first because the whole table is stored again below: the columns not picked must go
    // back with their current levels.
    s.LoadLevels();
    for (int c = 0; c <= 14; ++c)
        if (take(c))
            for (int r = 0; r <= 15; ++r) s.Levels()[size_t(r)][size_t(c)] = QString();
    s.StoreLevels();
}

} // namespace

State& state()
{
    static State st;
    return st;
}

void InputCaution(GraphScreenView&, int) {}

void HandleFourLevelEntry(GraphScreenView& s, int box)
{
    const QString t = s.Text(box);
    // "4A" passes; a lone "4", still being typed, and "4AB" are ignored.
    if (t.size() != 2 || t[0] != QLatin1Char('4')) return;
    state().fourLevelPending = true;
    // taiou4Suijyun: only a line of this graph has ends to take.
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), box);
    // A box that is a point of the graph has no line entry, so nothing is hidden for it.
    if (line) MarkFourLevelLine(s, line->endA, line->endB, box);
}

void MarkFourLevelLine(GraphScreenView& s, int endA, int endB, int line)
{
    const QString t = s.Text(line);
    if (t.size() != 2 || t[0] != QLatin1Char('4')) return;
    if (!s.InputChanged()) {
        // An end is taken when it holds text or is already hidden. This is tested only while
        // InputChanged is off; otherwise the ends are hidden whatever they hold.
        const bool taken = !s.Visible(endA) || !s.Visible(endB) || !s.Text(endA).isEmpty() ||
                           !s.Text(endB).isEmpty();
        if (taken) {
            s.Message(QStringLiteral("因子が既に使用されています。ここでは４水準にできません。"), pf::vbOKOnly,
                      QStringLiteral("注意"));
            // Setting the text can run the change handling again at once; the empty text then
            // fails the length test above, which ends the nesting.
            s.SetText(line, QString());
            return;
        }
    }
    s.SetVisible(endA, false);
    s.SetVisible(endB, false);
}

void CheckEightLevelGroup(GraphScreenView& s, int box, int group)
{
    const QString t = s.Text(box);
    if (!t.startsWith(QLatin1Char('8'))) return;
    // Box 2 is column 3, as boxes count from 0. Elsewhere the first "8" is refused without waiting
    // for a second character.
    if (box != 2) {
        s.Message(QStringLiteral("３列でのみ８水準化のインプットが可能です　８Ａ　のように "));
        s.SetText(box, QString());
        return;
    }
    if (t.size() != 2) return;
    state().eightLevelPending = true;
    basStz::HideEightLevelGroup(s, group);
}

void CheckInteractionPosition(GraphScreenView&, int) {}
void CheckEightLevelInteraction(GraphScreenView&, int) {}
void CheckMultiLevelEntry(GraphScreenView&, int) {}

void ClearHiddenColumns(GraphScreenView& s)
{
    clearColumns(s, [&](int c) { return !s.Visible(c); });
}

void ClearInteractionColumns(GraphScreenView& s)
{
    clearColumns(s, [&](int c) {
        const QString t = s.Text(c);
        // "AB" is cleared; "A", "Ab" and "ABC" stay.
        return t.size() == 2 && isCapital(t[0]) && isCapital(t[1]);
    });
}

void ClearErrorColumns(GraphScreenView& s)
{
    clearColumns(s, [&](int c) { return s.Text(c) == QLatin1String("e"); });
}

int FindParentFactorBox(const GraphBoxView& s, int box)
{
    const QString t = s.Text(box);
    if (t.isEmpty() || t[0] < QLatin1Char('a') || t[0] > QLatin1Char('z')) return GraphColumnTable::kNone;
    const QString parent = t.left(1).toUpper();
    int found = GraphColumnTable::kNone;
    // For "b2" the text sought is exactly "B", so "B1" does not match. With "B" in boxes 3 and 7
    // the later one wins and 7 is returned.
    for (int b = 0; b <= 14; ++b)
        if (s.Text(b) == parent) found = b;
    return found;
}

} // namespace graphrules
