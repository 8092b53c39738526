/*
 * Applies the rules of the linear-graph input screens: what an entry in one of the 15 boxes does
 * to other boxes, the comment grid and the array headers. A change runs through BoxChanged, a key
 * press through BoxKeyDown and the confirmation through ConfirmGraph. The screen is reached only
 * through the view passed in, and the toggles keep their click counts in its ToggleState. Boxes
 * are numbered 0 to 14 and stand for columns 1 to 15, so column arithmetic has to add or subtract
 * one.
 */
#include "lineargraph/basStz.h"

#include "assignment/basGandS2.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/basKogo8suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/graphcautions.h"
#include "assignment/GraphColumnTable.h"
#include "lineargraph/graphscreenview.h"
#include "platform/flexgrid.h"
#include "shell/basMenue.h"

namespace basStz {

namespace {

bool beginsWith(const QString& t, char c) { return !t.isEmpty() && t[0] == QLatin1Char(c); }
// Matches only a complete entry such as "4A"; "4" alone or a longer text does not count.
bool twoCharEntry(const QString& t, char c) { return t.size() == 2 && t[0] == QLatin1Char(c); }
// A leading level digit: "2" to "9".
bool levelDigit(const QString& t) { return t.size() >= 1 && t[0] >= QLatin1Char('2') && t[0] <= QLatin1Char('9'); }
bool lowerFirst(const QString& t) { return !t.isEmpty() && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z'); }

// The column (1..15) that carries the interaction of two columns (1..15).
int interactionColumn(int a, int b) { return a ^ b; }

} // namespace

int EightLevelGroupOf(int graph) { return graph == 3 ? 2 : 1; }

// Group 1 is columns 1, 2, 4, 5, 6, 7 and group 2 is columns 1, 2, 8, 9, 10, 11; box 2 (column 3)
// is in neither. Another group gives an empty list, so loops over it do nothing.
std::vector<int> EightLevelGroupBoxes(int group)
{
    if (group == 1) return {0, 1, 3, 4, 5, 6};
    if (group == 2) return {0, 1, 7, 8, 9, 10};
    return {};
}

// ---- The comment grid ----

void LayoutCommentGrid(pf::FlexGridModel& grid, double width, int outerFactorDf)
{
    grid.setCols(3);
    grid.setRows(kCommentGridRows);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setColWidth(0, 700);
    grid.setColWidth(1, 850);
    // The name column ends at the grid's inner edge: with no horizontal bar under them,
    // the rows down to the outer factor's show whole.
    grid.setColWidth(2, int(width - 700 - 850 - 2 * grid.borderTwipsX()));
    // All columns are centred first; the body of column 2 then goes back to general alignment
    // while its fixed cells stay centred.
    for (int c = 0; c <= 2; ++c) grid.setColAlignment(c, pf::flexAlignCenterCenter);
    grid.setColAlignment(2, pf::flexAlignGeneral);
    grid.setFixedAlignment(2, pf::flexAlignCenterCenter);
    grid.setAllowUserResizing(pf::flexResizeBoth);
    grid.setBackColorFixed(pf::RGB(230, 230, 60));
    grid.setTextMatrix(0, 0, QStringLiteral("列番号"));
    grid.setTextMatrix(0, 1, QStringLiteral("因子記号"));
    grid.setTextMatrix(0, 2, QStringLiteral("因子名"));
    for (int r = 1; r <= 15; ++r) grid.setTextMatrix(r, 0, QString::number(r));
    const bool outer = outerFactorDf >= 1;
    // Without an outer factor the labels are written as empty texts, so a grid laid out again
    // keeps no old "R".
    grid.setTextMatrix(16, 0, outer ? QStringLiteral("外側因子") : QString());
    grid.setTextMatrix(16, 1, outer ? QStringLiteral("R") : QString());
}

// ---- Change handling ----

void BoxChanged(GraphScreenView& s, int box)
{
    // The caution sees the entry before the cell rules have run on it.
    if (s.AssistOn()) graphcautions::InputCyuiBeta(s, box);
    ApplyCellRules(s, box);
}

// The order matters: the column's standard state is restored before the checks run, and the array
// headers are written after them, so the headers take the texts as the checks leave them. The
// interaction checks run for graphs 1 to 3 only.
void ApplyCellRules(GraphScreenView& s, int i)
{
    const int g = s.GraphNumber();
    s.RestoreStandardColumn(i);
    FillGridSymbols(s);
    basMenue::HandleFourLevelEntry(s, i);
    if (EightLevelGroupOf(g) == 2) basStz4an8S::CheckEightLevelGroup2(s, i);
    else basStz4an8S::CheckEightLevelGroup1(s, i);
    if (g >= 1 && g <= 3) {
        basKogo4suijyun::CheckInteractionPosition(s, i);
        basKogo8suijyun::CheckEightLevelInteraction(s, i);
    }
    basGandS2::CheckMultiLevelEntry(s, i);
    TransferSymbolsToArray(s);
    s.ArmConfirmButton();
}

// ---- Key routines ----

void BoxKeyDown(GraphScreenView& s, int box, int group)
{
    // Works on the text the box holds at the call: a leading 4 or 8 brings hidden boxes back, and
    // a four-character entry with a lower-case first letter resets its interaction box.
    ShowFourLevelEnds(s, box);
    ShowEightLevelGroup(s, box, group);
    ResetNestingInteractionBox(s, box);
}

void ShowFourLevelEnds(GraphScreenView& s, int box)
{
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), box);
    if (!line || !beginsWith(s.Text(box), '4')) return;
    // Acts only when both ends are hidden; if one is visible, the other is left as it is.
    if (!s.Visible(line->endA) && !s.Visible(line->endB)) {
        s.SetVisible(line->endA, true);
        s.SetVisible(line->endB, true);
    }
}

void ShowEightLevelGroup(GraphScreenView& s, int box, int group)
{
    const std::vector<int> boxes = EightLevelGroupBoxes(group);
    if (boxes.empty() || !beginsWith(s.Text(box), '8')) return;
    // One visible box is enough to treat the group as not hidden, and nothing changes.
    for (int b : boxes)
        if (s.Visible(b)) return;
    for (int b : boxes) s.SetVisible(b, true);
}

void ResetNestingInteractionBox(GraphScreenView& s, int box)
{
    const QString t = s.Text(box);
    if (t.size() != 4 || !lowerFirst(t)) return;
    // Without a parent there is no interaction column to reset.
    const int p = basGandS2::ParentFactorBoxOrNone(s, box);
    if (p < 0) return;
    // The exclusive or works on column numbers, not box indices: box 3 with parent box 0 gives 4 ^
    // 1 = 5, so box 4 is reset. A box that is its own parent would give 0, which the range test
    // drops.
    const int k = interactionColumn(box + 1, p + 1);
    if (k < 1 || k > 15) return;
    s.SetText(k - 1, QString());
    s.SetVisible(k - 1, true);
    s.RestoreStandardColumn(k - 1);
}

// Works from the texts alone, without a screen. A box can appear twice in the result, for instance
// when two entries hide the same group.
std::vector<int> BoxesHiddenBySymbols(int graph, const std::array<QString, 15>& texts)
{
    std::vector<int> hidden;
    for (int box = 0; box < 15; ++box) {
        const GraphColumnTable::Line* line = GraphColumnTable::LineOf(graph, box);
        if (line && twoCharEntry(texts[size_t(box)], '4')) {
            hidden.push_back(line->endA);
            hidden.push_back(line->endB);
        }
        if (twoCharEntry(texts[size_t(box)], '8'))
            for (int b : EightLevelGroupBoxes(EightLevelGroupOf(graph))) hidden.push_back(b);
    }
    return hidden;
}

void HideFourLevelEnds(GraphScreenView& s, int box)
{
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(s.GraphNumber(), box);
    // Hiding needs the complete two-character entry, while ShowFourLevelEnds brings the ends back
    // for any text that begins with 4.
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
    // A write with fromA set joins the texts two boxes hold at that moment, such as "A" and "B" to
    // "AB". The writes run in table order, so an earlier one can supply a later one.
    for (const GraphColumnTable::TemplateWrite& w : GraphColumnTable::TemplateWrites(s.GraphNumber(), number))
        s.SetText(w.box, w.fromA >= 0 ? s.Text(w.fromA) + s.Text(w.fromB) : w.text);
}

void DispatchTemplate(GraphScreenView& s, int number)
{
    SetInshiInside(s, number);

    // The letters the visible boxes use now.
    std::vector<QChar> used;
    // Letters are picked by entry length: "A" gives A, "4B" gives B, and five or seven characters
    // give those at the odd positions. Other lengths add nothing. The list is taken once, after
    // the template's own writes and before the fill.
    for (int b = 0; b <= 14; ++b) {
        if (!s.Visible(b)) continue;
        const QString t = s.Text(b);
        if (t.size() == 1 || t.size() == 2) used.push_back(t.back());
        else if (t.size() == 5) used.insert(used.end(), {t[1], t[3]});
        else if (t.size() == 7) used.insert(used.end(), {t[1], t[3], t[5]});
    }
    // A letter is refused when it is in that list or when another box, hidden or not, holds
    // exactly that letter. If the list is empty, nothing is refused.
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
    for (int b = 0; b <= 14; ++b) {
        if (!s.Visible(b) || !s.Text(b).isEmpty()) continue;
        for (;;) {
            if (counter > 'Z') return;
            // The counter runs on across boxes, so no letter is tried twice. E gives way to F and
            // R to S, and one step is enough because neither of those is barred.
            char candidate = counter++;
            if (candidate == 'E' || candidate == 'R') {
                candidate = counter++;
            }
            const QChar c = QLatin1Char(candidate);
            // The letter is written before it is tested, which is why the test leaves out its own
            // box; a refused letter is cleared again. With A in use, the first empty box gets A,
            // loses it and keeps B.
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
    // BoxChanged gives cautions only while the assist is on, so it is off during the template's
    // writes and comes back only if it was on before.
    const bool assist = s.AssistOn();
    if (assist) s.SetAssistOn(false);
    DispatchTemplate(s, number);
    if (assist) s.SetAssistOn(true);
    // Item 0 also runs item 1 on graphs other than 1, with the assist already back in its former
    // state.
    if (number == 0 && s.GraphNumber() != 1) DispatchTemplate(s, 1);
}

// ---- Eight-level groups ----

void HideEightLevelGroup(GraphScreenView& s, int group) { basStz4an8S::HideEightLevelGroup(s, group); }

// ---- Transfer ----

QString ArraySymbol(const QString& entry)
{
    // "aBcDe" gives "BD", "4A" gives "A", and a lone "4" gives an empty header. Other texts pass
    // unchanged.
    if (entry.size() == 5) return QString(entry[1]) + entry[3];
    if (levelDigit(entry) && entry.size() >= 2) return entry.mid(1, 1);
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
    // Rows the grid does not have are skipped, so a smaller grid is filled as far as it goes.
    auto put = [&](int row, const QString& t) {
        if (row >= 1 && row < grid.Rows() && grid.Cols() > 1) grid.setTextMatrix(row, 1, t);
    };
    for (int i = 0; i <= 14; ++i) {
        const QString t = s.Text(i);
        put(i + 1, levelDigit(t) ? t.mid(1, 1) : t);
    }
    // A second pass is needed because a nesting entry also writes into another column's row; in a
    // single pass, that column's own text could overwrite it later.
    for (int i = 0; i <= 14; ++i) {
        const QString t = s.Text(i);
        // A nesting entry: its 2nd letter in its own row, its 4th in the row of the column
        // that carries the interaction with its parent (none without a parent).
        if (t.size() == 5) basGandS2::SetInteractionHeader(s, i);
    }
}

// ---- Confirmation ----

int CheckPlanSymbols(GraphScreenView& s)
{
    // The result is taken before the clearing steps, which run whatever it is. The headers are
    // transferred after the clearing and before the level search, and the form state is saved only
    // for a result below 1.
    s.EnterPlanningMode();
    const int result = s.CheckFactorSymbols();
    basKogo4suijyun::ClearHiddenColumns(s);
    basKogo4suijyun::ClearInteractionColumns(s);
    basKogo4suijyun::ClearErrorColumns(s);
    TransferSymbolsToArray(s);
    s.SearchLevelNumbers();
    if (result < 1) s.SaveGraphFormState();
    return result;
}

bool ConfirmGraph(GraphScreenView& s, int group)
{
    // The multi-level columns are written before the symbols are checked, so they stay written
    // when the check returns false. A group other than 1 or 2 writes no eight-level columns.
    basStz4an8S::ApplyFourLevelColumns(s);
    if (group == 1) basStz4an8S::WriteEightLevelGroup1(s);
    else if (group == 2) basStz4an8S::WriteEightLevelGroup2(s);
    s.MarkMultiLevelColumns();
    // An empty symbol keeps the confirmation pending: the user fills it and confirms again.
    if (CheckPlanSymbols(s) != 0) return false;
    s.ArmNextButton();
    return true;
}

} // namespace basStz

// ---- Toggles ----

namespace basStz {

namespace {
constexpr pf::OleColor kOnColor = pf::RGB(240, 240, 0);
}

// The click count is the state: odd means on, even means off. The advice appears at count 1 only,
// so switching on again at count 3 is silent.
void AssistToggle(GraphScreenUi& s)
{
    GraphScreenUi::Toggles& t = s.ToggleState();
    ++t.assistToggleCount;
    if (t.assistToggleCount % 2 == 0) {
        s.SetAssistOn(false);
        s.SetAssistButton(QStringLiteral("アシストＯＦＦ"), s.FormBackColor());
        return;
    }
    s.SetAssistButton(QStringLiteral("アシストＯＮ"), kOnColor);
    s.SetAssistOn(true);
    if (t.assistToggleCount == 1)
        s.Message(QStringLiteral("テンプレートの使用と併せてお使いください"), pf::vbExclamation | pf::vbOKOnly,
                  QStringLiteral("線点図の入力で次の直行表が形成されます"));
}

// Works by odd and even counts like AssistToggle. It also raises inputStartClicks, so
// StartInputOnFirstClick no longer announces the start once this has run.
void InputToggle(GraphScreenUi& s)
{
    GraphScreenUi::Toggles& t = s.ToggleState();
    ++t.inputToggleCount;
    ++t.inputStartClicks;
    if (t.inputToggleCount % 2 == 0) {
        basf2InpAsist::SetBoxesEnabled(s, 0);
        s.SetInputButton(QStringLiteral("入力ＯＦＦ"), s.FormBackColor());
        return;
    }
    basf2InpAsist::SetBoxesEnabled(s, 1);
    s.SetInputButton(QStringLiteral("入力ＯＮ"), kOnColor);
    // The questions below belong to the first switch-on only; later ones just enable the boxes.
    if (t.inputToggleCount != 1) return;
    t.yondahe = true;
    const int answer = s.Message(QStringLiteral("先ずはメニューからワンポイントを軽く一読しましょう"),
                                 pf::vbInformation | pf::vbYesNo, QStringLiteral("入力が可能になりました"));
    // Yes leaves before the assist question, which a tips window can ask after its OK. After No it
    // is asked here, except on graph 1.
    if (answer == pf::vbYes) {
        s.ShowTips();
        return;
    }
    s.Message(QStringLiteral("入力前にはお読みください"));
    if (s.GraphNumber() != 1) basf2InpAsist::AskUseAssist(s);
}

// The count goes up before the message, so a further call while the message is open returns at
// once.
void StartInputOnFirstClick(GraphScreenUi& s)
{
    GraphScreenUi::Toggles& t = s.ToggleState();
    ++t.inputStartClicks;
    if (t.inputStartClicks > 1) return;
    s.Message(QStringLiteral("インプットを開始します"));
    s.PressInputButton();
}

void ShowAssistOff(GraphScreenUi& s)
{
    s.SetAssistOn(false);
    GraphScreenUi::Toggles& t = s.ToggleState();
    // An odd count is raised to even so that the next AssistToggle switches on: 1 becomes 2, and
    // the next click makes it 3. Without this step that click would only switch off again.
    if (t.assistToggleCount % 2 == 1) {
        ++t.assistToggleCount;
        s.SetAssistButton(QStringLiteral("アシストＯＦＦ"), s.FormBackColor());
    }
}

} // namespace basStz
