/*
 * Turns "4X" and "8X" entries into hidden boxes while the user types and into level-table columns
 * at confirm. HandleFourLevelEntry and the CheckEightLevelGroup functions set a pending flag and
 * have the boxes hidden that the factor takes up; ApplyFourLevelColumns and the
 * WriteEightLevelGroup functions work just while that flag is set, and clear it. An accepted
 * 8-level group also leaves its seven boxes in basKogo8suijyun's state, where the interaction
 * check reads them.
 */
#include "assignment/basStz4an8S.h"

#include "assignment/basKogo8suijyun.h"
#include "assignment/graphboxview.h"
#include "assignment/graphshapes.h"
#include "assignment/levelhelpers.h"
#include "shell/basMenue.h"
#include "platform/modulestate.h"

using namespace assignment;

namespace basStz4an8S {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

QString FourLevelTakenText()
{
    return QStringLiteral("因子が既に使用されています。ここでは４水準にできません。");
}

QString EightLevelBoxText()
{
    return QStringLiteral("３列でのみ８水準化のインプットが可能です　８Ａ　のように ");
}

namespace {
bool isTwoCharEntry(const QString& s, QChar lead)
{
    return s.size() == 2 && s[0] == lead;
}
} // namespace

void MarkFourLevelLine(GraphBoxView& form, int endA, int endB, int line)
{
    if (!isTwoCharEntry(form.Text(line), QLatin1Char('4'))) return;
    if (form.InputChanged()) {
        form.SetVisible(endA, false);
        form.SetVisible(endB, false);
        return;
    }
    // A hidden end counts as taken, even if this same line hid it earlier; the InputChanged()
    // branch above is the path that skips this test.
    if (!form.Visible(endA) || !form.Visible(endB) || !form.Text(endA).isEmpty() || !form.Text(endB).isEmpty()) {
        form.Message(FourLevelTakenText(), pf::vbOKOnly, QStringLiteral("注意"));
        form.SetText(line, QString());
        return;
    }
    form.SetVisible(endA, false);
    form.SetVisible(endB, false);
}

void MarkFourLevelEntry(GraphBoxView& form, int box)
{
    int a = 0, b = 0;
    if (form.Text(box).startsWith(QLatin1Char('4')) && graphshapes::LineEnds(form.GraphNumber(), box, a, b))
        MarkFourLevelLine(form, a, b, box);
}

void ApplyFourLevelColumns(GraphBoxView& form)
{
    if (state.FourLevelPending == 0) return;
    for (int i = 0; i <= 14; ++i) {
        int a = 0, b = 0;
        if (form.Text(i).startsWith(QLatin1Char('4')) && graphshapes::LineEnds(form.GraphNumber(), i, a, b))
            WriteFourLevelColumn(form, a, b, i);
    }
    state.FourLevelPending = 0;
}

void ComputeFourLevelValues(GraphBoxView& form, int endA, int endB, int line)
{
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        const int a = TwoLevelOrStandard(t, r, endA), b = TwoLevelOrStandard(t, r, endB);
        // Ends at levels 1 or 2 yield 1 to 4: (1,1) gives 1, (1,2) gives 2, (2,1) gives 2 * 1 + 1
        // = 3 and (2,2) gives 4.
        SetLevel(t, r, line, pf::Variant(2 * (a - 1) + b));
    }
}

// The line's levels are computed from the end columns, so those are cleared afterwards, and the
// table is stored a second time to keep the clearing.
void WriteFourLevelColumn(GraphBoxView& form, int endA, int endB, int line)
{
    form.LoadLevels();
    ComputeFourLevelValues(form, endA, endB, line);
    form.StoreLevels();
    form.SetVisible(endA, false);
    form.SetVisible(endB, false);
    LevelTable& t = form.Levels();
    for (int r = 0; r <= 15; ++r) {
        ClearLevel(t, r, endA);
        ClearLevel(t, r, endB);
    }
    form.StoreLevels();
}

namespace {
void checkEightLevelGroup(GraphBoxView& form, int box, int group)
{
    const QString s = form.Text(box);
    if (!s.startsWith(QLatin1Char('8'))) return;
    if (box != 2) {
        form.Message(EightLevelBoxText());
        form.SetText(box, QString());
        return;
    }
    // A lone "8" in box 2 is left standing so that the letter can follow; the group is taken once
    // the second character is there.
    if (s.size() == 2) {
        state.EightLevelPending = -1;
        HideEightLevelGroup(form, group);
    }
}

const int kGroup1[7] = {0, 1, 2, 3, 4, 5, 6};
const int kGroup2[7] = {0, 1, 2, 7, 8, 9, 10};
} // namespace

void CheckEightLevelGroup1(GraphBoxView& form, int box)
{
    checkEightLevelGroup(form, box, 1);
}

void CheckEightLevelGroup2(GraphBoxView& form, int box)
{
    checkEightLevelGroup(form, box, 2);
}

void HideEightLevelGroup(GraphBoxView& form, int group)
{
    if (!isTwoCharEntry(form.Text(2), QLatin1Char('8'))) return;
    const int* boxes = group == 2 ? kGroup2 : kGroup1;
    for (int k = 0; k < 7; ++k) {
        if (boxes[k] == 2) continue;
        form.SetText(boxes[k], QString());
        form.SetVisible(boxes[k], false);
    }
    for (int k = 0; k < 7; ++k) basKogo8suijyun::state.EightLevelGroupBoxes[size_t(k)] = int16_t(boxes[k]);
}

void WriteEightLevelGroup1(GraphBoxView& form)
{
    if (state.EightLevelPending == 0) return;
    form.LoadLevels();
    if (isTwoCharEntry(form.Text(2), QLatin1Char('8'))) {
        LevelTable& t = form.Levels();
        for (int r = 0; r <= 15; ++r)
            for (int c = 0; c <= 6; ++c) ClearLevel(t, r, c);
        // Runs go in pairs: 0 and 1 get level 1, 2 and 3 get level 2, up to 14 and 15 with 15 / 2
        // + 1 = 8. The level depends on the run number alone, so the columns can be cleared first.
        for (int r = 0; r <= 15; ++r) SetLevel(t, r, 2, pf::Variant(r / 2 + 1));
        form.StoreLevels();
    }
    // Cleared even if box 2 no longer holds an "8X", so an entry deleted before confirm leaves
    // nothing pending.
    state.EightLevelPending = 0;
}

void WriteEightLevelGroup2(GraphBoxView& form)
{
    if (state.EightLevelPending == 0) return;
    if (isTwoCharEntry(form.Text(2), QLatin1Char('8'))) {
        form.LoadLevels();
        LevelTable& t = form.Levels();
        for (int r = 0; r <= 15; ++r) {
            const int a = TwoLevelOrStandard(t, r, 0), b = TwoLevelOrStandard(t, r, 1),
                      i = TwoLevelOrStandard(t, r, 8);
            // Reads three two-level columns like binary digits: a = 2, b = 1, i = 2 gives 4 + 0 +
            // 1 + 1 = 6, within 1 to 8. Columns 0, 1 and 8 are the sources, so clearing has to
            // wait until this loop is done.
            SetLevel(t, r, 2, pf::Variant(4 * (a - 1) + 2 * (b - 1) + (i - 1) + 1));
        }
        for (int r = 0; r <= 15; ++r)
            for (int c : {0, 1, 7, 8, 9, 10}) ClearLevel(t, r, c);
        form.StoreLevels();
    }
    state.EightLevelPending = 0;
}

} // namespace basStz4an8S

namespace basMenue {

void HandleFourLevelEntry(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    if (s.size() == 2 && s[0] == QLatin1Char('4')) {
        // The flag stays set even if the entry is refused; ApplyFourLevelColumns goes by the box
        // texts, and a refused box has been emptied.
        basStz4an8S::state.FourLevelPending = -1;
        basStz4an8S::MarkFourLevelEntry(form, box);
    }
}

} // namespace basMenue
