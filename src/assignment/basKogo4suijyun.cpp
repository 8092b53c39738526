/*
 * Checks a two-letter interaction typed beside 4-level factors, hides the other columns it takes,
 * and empties level-table columns at confirm. CheckInteractionPosition drives the check:
 * ResolveFourLevelInteraction collects the matching "4X" boxes and fills the shared state with the
 * interaction's boxes, which the caller copies out and compares with the typed box before it hides
 * or refuses. The helpers read what earlier steps left in state, so candidates must be collected
 * before their lines or the partner are looked up.
 */
#include "assignment/basKogo4suijyun.h"

#include "assignment/basKogo8suijyun.h"
#include "assignment/graphboxview.h"
#include "assignment/graphshapes.h"
#include "assignment/levelhelpers.h"
#include "platform/modulestate.h"

using namespace assignment;

namespace basKogo4suijyun {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

QString MisplacedText()
{
    return QStringLiteral("交互作用の位置が適切ではありません。");
}

QString PartnerMissingText()
{
    return QStringLiteral("交互作用の因子記号が見つかりません");
}

namespace {
bool excluded(const QString& s)
{
    return s.startsWith(QLatin1Char('3')) || s.startsWith(QLatin1Char('4')) || s.startsWith(QLatin1Char('8'));
}

// The box that carries the interaction of boxes x and y.
int16_t interactionBox(int x, int y)
{
    // Boxes count from 0 and InteractionColumn from 1, hence the shift both ways: boxes 0 and 1 go
    // in as columns 1 and 2, and a result of column 3 comes back as box 2.
    return int16_t(InteractionColumn(x + 1, y + 1) - 1);
}

void refuse(GraphBoxView& form, int box, const QString& text)
{
    form.Message(text);
    form.SetText(box, QString());
    form.SetFocus(box);
}
} // namespace

// For entry "AB" the boxes "4A" and "4B" qualify and "4C" does not. Slots are filled from 1, so
// element 0 stays unused. FourLevelFound is set on a match but not cleared here; the caller has to
// reset state beforehand.
void CollectFourLevelCandidates(GraphBoxView& form, int box)
{
    const QString entry = form.Text(box);
    state.FourLevelCount = 0;
    state.FourLevelCandidates = {};
    if (entry.size() != 2) return;
    for (int c = 0; c <= 14; ++c) {
        const QString t = form.Text(c);
        if (t.size() != 2 || t[0] != QLatin1Char('4')) continue;
        if (t[1] != entry[0] && t[1] != entry[1]) continue;
        // The table holds two factors; a third (only possible with the assist off) is
        // passed over.
        if (state.FourLevelCount >= 2) continue;
        ++state.FourLevelCount;
        state.FourLevelCandidates[size_t(state.FourLevelCount)] = int16_t(c);
        state.FourLevelFound = -1;
    }
}

void Serch4SuijyunLandR(GraphBoxView& form, int l)
{
    const int line = state.FourLevelCandidates[size_t(l)];
    state.FourLevelLine[size_t(l)] = int16_t(line);
    int a = 0, b = 0;
    if (graphshapes::LineEnds(form.GraphNumber(), line, a, b)) {
        state.FourLevelEndA[size_t(l)] = int16_t(a);
        state.FourLevelEndB[size_t(l)] = int16_t(b);
    }
}

// Serves the case of a single candidate, as it takes the 4-level letter from slot 1. For entry
// "AB", "4A" in that slot makes B the other letter, and "4B" makes it A. If several boxes hold
// that letter alone, the highest-numbered one wins.
int16_t FindInteractionPartner(GraphBoxView& form, int box)
{
    const QString entry = form.Text(box);
    const QString fourLetter = form.Text(state.FourLevelCandidates[1]).mid(1, 1);
    const QString other = fourLetter != entry.mid(1, 1) ? entry.mid(1, 1) : entry.left(1);
    int16_t partner = 99;
    for (int c = 0; c <= 14; ++c)
        if (c != box && form.Text(c) == other) partner = int16_t(c);
    return partner;
}

void ResolveFourLevelInteraction(GraphBoxView& form, int box)
{
    if (form.Text(box).size() != 2) return;
    CollectFourLevelCandidates(form, box);
    if (state.FourLevelCount == 1) {
        Serch4SuijyunLandR(form, 1);
        state.InteractionPartner = FindInteractionPartner(form, box);
        if (state.InteractionPartner == 99) {
            // This also puts FourLevelFound back to 0, which tells CheckInteractionPosition that
            // nothing is left to place.
            state.reset();
            refuse(form, box, PartnerMissingText());
            return;
        }
        const int p = state.InteractionPartner;
        state.InteractionColumns1[1] = interactionBox(p, state.FourLevelLine[1]);
        state.InteractionColumns1[2] = interactionBox(p, state.FourLevelEndA[1]);
        state.InteractionColumns1[3] = interactionBox(p, state.FourLevelEndB[1]);
    } else if (state.FourLevelCount == 2) {
        Serch4SuijyunLandR(form, 1);
        Serch4SuijyunLandR(form, 2);
        // Two 4-level factors cover three columns apiece, so their interaction has 3 x 3 = 9
        // boxes: own[k] against the other line goes to set 1, against its two ends to sets 2 and
        // 3.
        const int own[3] = {state.FourLevelLine[1], state.FourLevelEndA[1], state.FourLevelEndB[1]};
        const int other[3] = {state.FourLevelLine[2], state.FourLevelEndA[2], state.FourLevelEndB[2]};
        for (int k = 0; k < 3; ++k) {
            state.InteractionColumns1[size_t(k + 1)] = interactionBox(own[k], other[0]);
            state.InteractionColumns2[size_t(k + 1)] = interactionBox(own[k], other[1]);
            state.InteractionColumns3[size_t(k + 1)] = interactionBox(own[k], other[2]);
        }
    }
}

void CheckInteractionPosition(GraphBoxView& form, int box)
{
    if (excluded(form.Text(box))) return;
    state.reset();
    ResolveFourLevelInteraction(form, box);
    if (state.FourLevelFound == 0 || form.Text(box).size() != 2) {
        state.reset();
        return;
    }
    const int sets = state.FourLevelCount == 1 ? 1 : 3;
    std::vector<int> boxes;
    for (int k = 1; k <= 3; ++k) {
        boxes.push_back(state.InteractionColumns1[size_t(k)]);
        if (sets == 3) {
            boxes.push_back(state.InteractionColumns2[size_t(k)]);
            boxes.push_back(state.InteractionColumns3[size_t(k)]);
        }
    }
    bool placed = false;
    for (int b : boxes)
        if (b == box) placed = true;
    // The boxes are now in the local vector, so state can be cleared before the SetText calls
    // below, which can run change handling again and overwrite it.
    state.reset();
    if (!placed) {
        basKogo8suijyun::state.EightLevelFound = 0;
        refuse(form, box, MisplacedText());
        return;
    }
    for (int b : boxes) {
        if (b == box || b < 0 || b > 14) continue;
        form.SetText(b, QString());
        form.SetVisible(b, false);
    }
}

namespace {
template <class Pred>
void clearColumns(GraphBoxView& form, Pred pred)
{
    form.LoadLevels();
    LevelTable& t = form.Levels();
    for (int box = 0; box <= 14; ++box)
        if (pred(box))
            for (int r = 0; r <= 15; ++r) ClearLevel(t, r, box);
    form.StoreLevels();
}

// Tells an interaction such as "AB" from "3A", "4A" or "8A", whose columns must survive
// ClearInteractionColumns.
bool twoCapitals(const QString& s)
{
    return s.size() == 2 && s[0] >= QLatin1Char('A') && s[0] <= QLatin1Char('Z') && s[1] >= QLatin1Char('A')
           && s[1] <= QLatin1Char('Z');
}
} // namespace

void ClearHiddenColumns(GraphBoxView& form)
{
    clearColumns(form, [&](int box) { return !form.Visible(box); });
}

void ClearInteractionColumns(GraphBoxView& form)
{
    clearColumns(form, [&](int box) { return twoCapitals(form.Text(box)); });
}

// The match is on the exact lower-case "e"; a factor named "E" keeps its column.
void ClearErrorColumns(GraphBoxView& form)
{
    clearColumns(form, [&](int box) { return form.Text(box) == QLatin1String("e"); });
}

} // namespace basKogo4suijyun
