/*
 * Finds the seven boxes taken by the interaction of an "8X" factor with a second factor, then
 * empties and hides them apart from the typed one. CheckEightLevelInteraction clears the flags,
 * lets ResolveEightLevelInteraction build the column list from the partner box and the recorded
 * group boxes, and applies that list. The lookups pass results through state, so the factor must
 * be found before its partner.
 */
#include "assignment/basKogo8suijyun.h"

#include <QString>

#include "assignment/basKogo4suijyun.h"
#include "assignment/graphboxview.h"
#include "assignment/levelhelpers.h"
#include "platform/modulestate.h"

namespace basKogo8suijyun {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

// EightLevelFound is left as it was when nothing matches, so the caller must set it to 0 first or
// an old -1 would pass for a hit.
int16_t FindEightLevelFactor(GraphBoxView& form, int box)
{
    const QString entry = form.Text(box);
    int16_t found = 99;
    if (entry.size() != 2) return found;
    for (int c = 0; c <= 14; ++c) {
        const QString t = form.Text(c);
        if (t.size() == 2 && t[0] == QLatin1Char('8') && (t[1] == entry[0] || t[1] == entry[1])) {
            found = int16_t(c);
            state.EightLevelFound = -1;
        }
    }
    return found;
}

int16_t FindEightLevelPartner(GraphBoxView& form, int box)
{
    const QString entry = form.Text(box);
    const QString eightLetter = form.Text(state.EightLevelBox).mid(1, 1);
    const QString other = eightLetter != entry.mid(1, 1) ? entry.mid(1, 1) : entry.left(1);
    int16_t partner = 99;
    for (int c = 0; c <= 14; ++c)
        if (c != box && form.Text(c) == other) partner = int16_t(c);
    return partner;
}

void ResolveEightLevelInteraction(GraphBoxView& form, int box)
{
    if (form.Text(box).size() != 2) return;
    state.EightLevelBox = FindEightLevelFactor(form, box);
    state.EightLevelInteractionColumns.assign(7, 0);
    if (state.EightLevelFound == 0) return;
    state.EightLevelPartner = FindEightLevelPartner(form, box);
    if (state.EightLevelPartner == 99) {
        state.EightLevelFound = 0;
        state.EightLevelPartner = 0;
        form.Message(basKogo4suijyun::PartnerMissingText());
        form.SetText(box, QString());
        form.SetFocus(box);
        return;
    }
    for (int i = 0; i <= 6; ++i)
        state.EightLevelInteractionColumns[size_t(i)] = int16_t(
            assignment::InteractionColumn(state.EightLevelGroupBoxes[size_t(i)] + 1, state.EightLevelPartner + 1) - 1);
}

void CheckEightLevelInteraction(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    if (s.startsWith(QLatin1Char('3')) || s.startsWith(QLatin1Char('4')) || s.startsWith(QLatin1Char('8'))) return;
    // Two fields are cleared and not the whole state, because reset() would put
    // EightLevelGroupBoxes back to boxes 0 to 6 and lose a recorded group 2.
    state.EightLevelFound = 0;
    state.EightLevelPartner = 0;
    ResolveEightLevelInteraction(form, box);
    if (state.EightLevelFound != 0 && form.Text(box).size() == 2) {
        // Copied because SetText can run change handling again, and a nested check would reassign
        // the member vector during the loop.
        const std::vector<int16_t> columns = state.EightLevelInteractionColumns;
        state.EightLevelFound = 0;
        state.EightLevelPartner = 0;
        for (int16_t b : columns) {
            if (b == box || b < 0 || b > 14) continue;
            form.SetText(b, QString());
            form.SetVisible(b, false);
        }
    }
    state.EightLevelFound = 0;
    state.EightLevelPartner = 0;
}

} // namespace basKogo8suijyun
