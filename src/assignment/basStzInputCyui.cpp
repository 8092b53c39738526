/*
 * Screens the text of point and line boxes and, on a refusal, shows a caution and shortens,
 * rewrites or empties the box. CheckPointEntry and CheckLineEntry run their checks in a fixed
 * order, and the checks work through the box text, which each reads afresh because an earlier one
 * may have cut it. The duplicate and interaction checks for lines stand apart from CheckLineEntry,
 * since they also need the two end boxes.
 */
#include "assignment/basStzInputCyui.h"

#include <QString>

#include "assignment/basf2InpAsist.h"
#include "assignment/graphboxview.h"
#include "assignment/graphcautions.h"

namespace basStzInputCyui {

namespace {

// The ASCII code of a one-character text, -1 for any other text or a non-ASCII character.
int singleCode(const QString& s)
{
    // The ranges used below start at 1, so -1 fits none of them, and empty or longer texts pass
    // the single-character checks untouched.
    if (s.size() != 1) return -1;
    const int u = s[0].unicode();
    return u <= 127 ? u : -1;
}

bool inRanges(int c, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& [lo, hi] : ranges)
        if (c >= lo && c <= hi) return true;
    return false;
}

QString charAt(const QString& s, int position)
{
    return position >= 1 && position <= s.size() ? s.mid(position - 1, 1) : QString();
}

void message(GraphBoxView& form, int box, int code)
{
    basf2InpAsist::ShowAssistMessage(form, box, code);
}

// The position the duplicate checks test and how much of the text they keep, by length.
bool duplicatePosition(int length, int& position, int& keep)
{
    // The tested position is the last character. Lengths 3 and 5 are left out; there
    // CheckNestingDigits deals with the level digit.
    switch (length) {
        case 1: position = 1; keep = 0; return true;
        case 2: position = 2; keep = 1; return true;
        case 4: position = 4; keep = 3; return true;
        default: return false;
    }
}

} // namespace

int16_t CharClassAt(const GraphBoxView& form, int box, int position)
{
    const int c = singleCode(charAt(form.Text(box), position));
    if (c >= 65 && c <= 90) return 1;
    if (c >= 97 && c <= 122) return 2;
    if (c >= 48 && c <= 57) return 3;
    return 0;
}

void CheckPointEntry(GraphBoxView& form, int box)
{
    CheckPointSingleChar(form, box);
    CheckPointDigits(form, box);
    CheckDuplicateSymbol(form, box);
    graphcautions::CyuiCyouten3Suji(form, box);
    graphcautions::CyuiCyoutenKomoji(form, box);
    CheckNestingDigits(form, box);
    RefuseTwoLettersAtPoint(form, box);
}

void CheckLineEntry(GraphBoxView& form, int box)
{
    RefuseLowerCaseOnLine(form, box);
    CheckLineSingleChar(form, box);
}

void CheckPointSingleChar(GraphBoxView& form, int box)
{
    const int c = singleCode(form.Text(box));
    // 52 is "4", which belongs on a line. The ranges let space, "0", "3" and letters through, but
    // 82, "R", is then refused with a caution of its own.
    if (c == 52) {
        form.Message(QStringLiteral("４水準にするには線分中央に　４Ａ　のように入力してください"));
        form.SetText(box, QString());
    } else if (inRanges(c, {{1, 31}, {33, 47}, {49, 50}, {53, 64}, {91, 96}, {123, 127}})) {
        message(form, box, 2);
        form.SetText(box, QString());
    } else if (c == 82) {
        message(form, box, 8);
        form.SetText(box, QString());
    }
}

void CheckPointDigits(GraphBoxView& form, int box)
{
    QString s = form.Text(box);
    int n = int(s.size());
    QString f = s.left(1), g = s.mid(1, 1);
    // Of two characters that include a 0, "0" alone remains: "A0" and "0A" both become "0". Of
    // three, a leading 3 keeps the first two, "3AB" to "3A", and a 3 in second place keeps the
    // last two, "A3B" to "3B".
    if (f == QLatin1String("0") || g == QLatin1String("0")) {
        if (n == 2) {
            message(form, box, 2);
            form.SetText(box, QStringLiteral("0"));
        }
    } else if ((f == QLatin1String("3") || g == QLatin1String("3")) && n == 3) {
        message(form, box, 2);
        form.SetText(box, f == QLatin1String("3") ? s.left(2) : s.mid(1, 2));
    }
    // Read again, because the cut above may just have produced the two-character "3X" tested next.
    s = form.Text(box);
    n = int(s.size());
    f = s.left(1);
    g = s.mid(1, 1);
    if (f == QLatin1String("3") && n == 2) {
        const int c = singleCode(g);
        // After a leading 3 a capital other than R passes; "3a" and "35" fall back to "3", while
        // "3R" is emptied.
        if (inRanges(c, {{1, 31}, {33, 47}, {49, 50}, {52, 64}, {91, 127}})) {
            message(form, box, 21);
            form.SetText(box, QStringLiteral("3"));
        } else if (c == 82) {
            message(form, box, 8);
            form.SetText(box, QString());
        }
    }
}

void CheckDuplicateSymbol(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    int p = 0, keep = 0;
    if (s.isEmpty() || !duplicatePosition(int(s.size()), p, keep)) return;
    if (basf2InpAsist::LetterUsedElsewhere(form, box, p) != 1) return;
    const int cls = CharClassAt(form, box, p);
    // Lower-case letters and digits may repeat. A capital already in use is cut off, so "3A"
    // becomes "3".
    if (cls == 2 || cls == 3) return;
    message(form, box, 9);
    form.SetText(box, s.left(keep));
}

void CheckNestingDigits(GraphBoxView& form, int box)
{
    const QString s = form.Text(box);
    const int n = int(s.size());
    // Position 3 or 5 must hold the level digit "2" while the assist is on; the
    // caution for this rewrite is the one about an auxiliary character.
    auto forceTwo = [&](int position) {
        const int cls = CharClassAt(form, box, position);
        if (cls == 1 || cls == 2 || (cls == 3 && charAt(s, position) != QLatin1String("2"))) {
            message(form, box, 21);
            form.SetText(box, s.left(position - 1) + QStringLiteral("2"));
        }
    };
    // Capitals and signs pass here; a digit or lower-case letter is dropped, so "a5" becomes "a".
    auto refuseLetterOrDigit = [&](int position) {
        const int cls = CharClassAt(form, box, position);
        if (cls == 2 || cls == 3) {
            message(form, box, 21);
            form.SetText(box, s.left(position - 1));
        }
    };
    switch (n) {
        case 2: refuseLetterOrDigit(2); break;
        case 3: forceTwo(3); break;
        case 4: refuseLetterOrDigit(4); break;
        case 5: forceTwo(5); break;
        default: break;
    }
}

void RefuseTwoLettersAtPoint(GraphBoxView& form, int box)
{
    // Tests the class of the first character alone, so "AB" is emptied while "3A" passes.
    if (form.Text(box).size() == 2 && CharClassAt(form, box, 1) == 1) {
        message(form, box, 27);
        form.SetText(box, QString());
    }
}

void RefuseLowerCaseOnLine(GraphBoxView& form, int box)
{
    const int c = singleCode(form.Text(box));
    // 101 is "e", the entry whose column basKogo4suijyun::ClearErrorColumns empties at confirm, so
    // it may stand on a line.
    if (c >= 97 && c <= 122 && c != 101) {
        message(form, box, 1);
        form.SetText(box, QString());
    }
}

void CheckLineSingleChar(GraphBoxView& form, int box)
{
    const int c = singleCode(form.Text(box));
    if (c == 51) {
        form.Message(QStringLiteral("３水準にするには頂点で　３Ａ　のように入力して下さい"));
        form.SetText(box, QString());
    } else if (inRanges(c, {{1, 31}, {33, 50}, {53, 64}, {91, 96}, {123, 127}})) {
        // Unlike at a point, "0" is refused here, while "4" may stand as the start of "4A".
        message(form, box, 2);
        form.SetText(box, QString());
    } else if (c == 82) {
        message(form, box, 8);
        form.SetText(box, QString());
    }
}

void CheckLineDuplicate(GraphBoxView& form, int box, int endA, int endB)
{
    const QString s = form.Text(box);
    int p = 0, keep = 0;
    if (s.isEmpty() || !duplicatePosition(int(s.size()), p, keep)) return;
    if (basf2InpAsist::LetterUsedElsewhere(form, box, p) != 1) return;
    if (CharClassAt(form, box, p) != 1) return;
    const QString a = form.Text(endA), b = form.Text(endB);
    // A letter shared with an end is no duplicate: with ends A and B, "A" and "AB" pass, while
    // "AC" with C in use elsewhere is cut to "A".
    if (a == s || b == s) return;
    const QString second = charAt(s, 2);
    if (a == second || b == second) return;
    message(form, box, 9);
    form.SetText(box, s.left(keep));
}

void CheckInteractionEnds(GraphBoxView& form, int box, int endA, int endB)
{
    const QString s = form.Text(box);
    if (s.size() <= 1 || s.startsWith(QLatin1Char('4')) || s.startsWith(QLatin1Char('8'))) return;
    const QString a = form.Text(endA), b = form.Text(endB);
    const QString f = s.left(1), g = s.mid(1, 1);
    // Both ends must be filled, and both letters must equal the whole text of an end. With ends A
    // and B, "AB" and "BA" pass and "AC" is emptied; an end reading "3A" matches no single letter.
    const bool refuse = a.isEmpty() || b.isEmpty() || (f != a && f != b) || (g != a && g != b);
    if (refuse && !form.Text(box).isEmpty()) {
        message(form, box, 18);
        form.SetText(box, QString());
    }
}

} // namespace basStzInputCyui
