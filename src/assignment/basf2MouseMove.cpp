/*
 * Filters the keys typed into a column box and answers the questions from which graphcandidates
 * builds its hints. FilterSymbolKey changes the key code in place, while the lookups only read box
 * texts through GraphBoxView. Yes/no answers use -1 for true and 0 for false, so callers compare
 * with -1.
 */
#include "assignment/basf2MouseMove.h"

#include <vector>

#include "assignment/graphboxview.h"

namespace basf2MouseMove {

QString NotHalfWidthLetterText()
{
    return QStringLiteral("原則として英字半角以外不可");
}

QString ReservedLetterText()
{
    return QStringLiteral("E, R, r　は使えません");
}

void FilterSymbolKey(GraphBoxView& form, int /*box*/, int& keyAscii)
{
    // Digits must pass before the range test below, because 48 to 57 lie under its lower bound of
    // 65.
    if (keyAscii >= 48 && keyAscii <= 57) return;
    if (keyAscii < 65 || keyAscii > 122) {
        if (keyAscii == 32 || keyAscii == 8) return;
        form.Message(NotHalfWidthLetterText());
        keyAscii = 8;
        return;
    }
    // The three codes are E, R and r; the lower-case e (101) passes.
    if (keyAscii == 69 || keyAscii == 82 || keyAscii == 114) {
        form.Message(ReservedLetterText());
        keyAscii = 8;
    }
}

namespace {
bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
} // namespace

QString NextFreeLetter(const GraphBoxView& form)
{
    int filled = 0;
    for (int i = 0; i <= 14; ++i)
        if (!form.Text(i).isEmpty()) ++filled;
    if (filled == 0) return QStringLiteral("A");
    std::vector<QChar> used;
    auto record = [&](QChar c) {
        // Fifteen boxes record at most two letters apiece, so the limit of 30 drops none.
        if (isCapital(c) && used.size() < 30) used.push_back(c);
    };
    for (int i = 0; i <= 14; ++i) {
        const QString t = form.Text(i);
        if (t.size() == 1) {
            if (t == QLatin1String("0") && filled == 1) return QStringLiteral("A");
            record(t[0]);
        } else if (t.size() == 2) {
            // The letter follows a prefix here: "3A" records A. A pair such as "AB" records only
            // B.
            record(t[1]);
        } else if (t.size() >= 3) {
            // Nested entries alternate letters and digits: "aB2C2" records B and C, and the
            // lower-case parent is not recorded.
            record(t[1]);
            if (t.size() >= 4) record(t[3]);
        }
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c == 'E' || c == 'R') continue;
        bool taken = false;
        for (QChar u : used)
            if (u == QLatin1Char(c)) taken = true;
        if (!taken) return QString(QLatin1Char(c));
    }
    return QString();
}

QString LowerCaseOfBoxLetter(const GraphBoxView& form, int box)
{
    const QString t = form.Text(box);
    if (t.size() == 1 && isCapital(t[0])) return t.toLower();
    return QStringLiteral(" ");
}

int16_t OtherBoxesEmpty(const GraphBoxView& form, int box)
{
    for (int i = 0; i <= 14; ++i)
        if (i != box && !form.Text(i).isEmpty()) return 0;
    return -1;
}

int16_t FindOtherIdleBox(const GraphBoxView& form, int box)
{
    int count = 0;
    int16_t found = 99;
    for (int i = 0; i <= 14; ++i) {
        if (i == box) continue;
        const QString t = form.Text(i);
        if (t == QLatin1String("0") || t == QStringLiteral("ア")) {
            ++count;
            found = int16_t(i);
        }
    }
    if (count == 0) return 99;
    // The result 0 can mean box 0 itself or several marks, so a caller that must tell them apart
    // has to look at the text of box 0.
    return count == 1 ? found : 0;
}

int16_t StartsWithLowerCase(const GraphBoxView& form, int box)
{
    const QString t = form.Text(box);
    return !t.isEmpty() && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z') ? -1 : 0;
}

} // namespace basf2MouseMove
