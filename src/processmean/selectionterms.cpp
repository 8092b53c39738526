// Finishing a selection: the correction terms of the picked levels, the grand-mean terms.
#include "processmean/selectionterms.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/mdlKoteiHei.h"
#include "shell/mdlDeclare.h"

namespace selectionterms {

using gridtext::Cell;
using gridtext::ValueText;
using mdlKTHKoGoChoSe::Selection;
using mdlKTHKoGoChoSe::SelectionLists;

int ChosenOuterLevel(const QString& caption)
{
    if (!caption.startsWith(QLatin1Char('R')) || caption.size() < 2) return 0;
    bool ok = false;
    const int s = caption.mid(1).toInt(&ok);
    return ok && s >= 1 && s <= mdlDeclare::OuterFactorDf + 1 ? s : 0;
}

namespace {

// The signed whole number a label begins with ("-2*R1A1" -2, "2*A1" 2); 0 when it begins
// with neither a digit nor a minus sign and a digit.
int LeadingNumber(const QString& s)
{
    int i = 0;
    const bool minus = s.startsWith(QLatin1Char('-'));
    if (minus) i = 1;
    long long v = 0;
    bool any = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        v = std::min(v * 10 + (s[i].unicode() - '0'), 1000000000LL);
        any = true;
        ++i;
    }
    if (!any) return 0;
    return int(minus ? -v : v);
}


// One value row of a correction column: its row in the picks grid, the outer level its
// outer-factor labels name, and its class (0 for one or two classes).
struct ValueRow {
    int row, outer, cls;
};

std::vector<ValueRow> ValueRows(Side side, const Selection& s)
{
    const int k = s.classes ? s.classes->count : mdlDeclare::DataKind;
    const int L = mdlDeclare::OuterFactorDf + 1;
    const int chosen = side == Side::Old ? std::max(1, ChosenOuterLevel(s.outerCaption)) : 0;
    std::vector<ValueRow> rows;
    if (k < 3 && !s.classes) {
        if (side == Side::New)
            for (int o = 1; o <= L; ++o) rows.push_back({o, o, 0});
        else rows.push_back({1, chosen, 0});
        return rows;
    }
    const int K = s.classes ? s.classes->analysed : k - basDateInput::DroppedClassCount;
    if (side == Side::New) {
        for (int o = 1; o <= L; ++o)
            for (int c = 1; c <= K; ++c) rows.push_back({K * (o - 1) + c, o, c});
    } else {
        for (int c = 1; c <= K; ++c) rows.push_back({c, chosen, c});
    }
    return rows;
}

// The next free column of the picks grid; -1 when all are used.
int FreeColumn(const pf::FlexGridModel& picks)
{
    const int c = mdlF7GtoGsGr::CountFilledHeaderCells(1, picks);
    return c < picks.Cols() ? c : -1;
}

// Appends a column: `label`, and in each value row the text `value` gives for it.
void Append(const Selection& s, Side side, const QString& label, const std::function<QString(const ValueRow&)>& value)
{
    const int c = FreeColumn(s.picks);
    if (c < 0) return;
    gridtext::SetCell(s.picks, 0, c, label);
    for (const ValueRow& r : ValueRows(side, s)) gridtext::SetCell(s.picks, r.row, c, value(r));
}

void RequestBackData(const Selection& s, const QString& symbol)
{
    const int row = mdlKTHKoGoChoSe::InsignificantFactorRow(s.anova, symbol);
    if (row > 0 && s.backData) s.backData(row);
}

QString Label(const Selection& s, int c) { return Cell(s.picks, 0, c); }

// The mean of cumulative class K of a level in a table (last row of the label).
std::optional<double> LevelValue(const Selection& s, const QString& label, const pf::FlexGridModel& table, int K)
{
    if (s.classes) return mdlKTHKoGoChoSe::TableLevelValue(label, table, K, s.classes->count);
    return mdlKTHKoGoChoSe::TableLevelValue(label, table, K);
}

} // namespace

void CorrectInteractionTerms(SelectionLists& lists, Side side, const Selection& s)
{
    if (lists.SixCharFlag == 0) return;
    for (int c : lists.SixCharColumns) {
        const QString h = Label(s, c);
        const QString pair = h.mid(2, 1) + h.mid(4, 1);
        const QString level = h.right(4);
        // A pair that is not in the ANOVA table names no back data and adds no term.
        if (mdlKTHKoGoChoSe::FactorSignificance(s.anova, pair).value_or(1) != 0) continue;
        RequestBackData(s, pair);
        Append(s, side, QStringLiteral("-") + level, [&](const ValueRow& r) {
            const auto v = LevelValue(s, level, s.back, r.cls);
            if (!v && s.classes) return QString();
            return pf::CStr(0.0 - v.value_or(0));
        });
    }
}

void CorrectOuterTerms(SelectionLists& lists, Side side, const Selection& s)
{
    if (lists.OuterSixCharFlag == 0) return;
    // The parts R1A1 (first factor) of every pick, then R1B2 (second factor).
    std::vector<QString> parts;
    for (int c : lists.OuterSixCharColumns) parts.push_back(Label(s, c).left(4));
    for (int c : lists.OuterSixCharColumns) parts.push_back(Label(s, c).left(2) + Label(s, c).right(2));
    std::vector<int> repeats(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;
        for (size_t j = 0; j < parts.size(); ++j)
            if (j != i && parts[j] == parts[i]) {
                parts[j].clear();
                ++repeats[i];
            }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const QString& x = parts[i];
        if (x.isEmpty()) continue;
        const QString symbol = x.left(1) + x.right(2).left(1);
        const QString level = x.right(2);
        auto at = [&](const ValueRow& r) { return QStringLiteral("R") + QString::number(r.outer) + level; };
        const std::optional<int> significant = mdlKTHKoGoChoSe::FactorSignificance(s.anova, symbol);
        if (!significant) continue;
        const int n = repeats[i];
        if (*significant == 0) {
            RequestBackData(s, symbol);
            const QString m = QStringLiteral("-") + QString::number(n + 1) + QLatin1Char('*');
            Append(s, side, m + x, [&](const ValueRow& r) {
                return m + ValueText(LevelValue(s, at(r), s.back, r.cls));
            });
        } else if (*significant == 1 && n >= 1) {
            // The blank after the "*" marks the term in files and on the screen; its
            // value cells have none.
            const QString m = QStringLiteral("-") + QString::number(n) + QLatin1Char('*');
            Append(s, side, m + QLatin1Char(' ') + x, [&](const ValueRow& r) {
                return m + ValueText(LevelValue(s, at(r), s.levels, r.cls));
            });
        }
    }
}

namespace {

// Finish step 4: the picked and correction columns sorted into the lists the main-effect
// tally reads.
void Classify(SelectionLists& lists, const Selection& s)
{
    for (int c = 1; c < s.picks.Cols(); ++c) {
        const QString h = Label(s, c);
        const int m = LeadingNumber(h);
        QString t = h;
        if (m != 0) {
            const int star = int(h.indexOf(QLatin1Char('*')));
            QString term = star >= 0 ? h.mid(star + 1) : h.mid(m > 0 ? 2 : 3);
            if (m > 0) {
                t = term;
            } else {
                // "-1* R1A1" is the repeated outer part R1A1 taken off once: it counts
                // like "-1*R1A1".
                while (term.startsWith(QLatin1Char(' '))) term.remove(0, 1);
                t = QStringLiteral("-") + term;
            }
        }
        const int n = int(t.size());
        if (t.startsWith(QLatin1Char('-'))) {
            if (n == 5 && t[1] == QLatin1Char('R')) lists.NegativeOuterColumns.push_back(c);
            else if (n == 5) lists.NegativePairColumns.push_back(c);
        } else if (n >= 4 && mdlF7GtoGsGr::Ch(t, 4) != QLatin1String("R")) {
            lists.InteractionColumns.push_back(c);
        } else if (n == 4) {
            lists.OuterColumns.push_back(c);
        }
    }
}

} // namespace

void CorrectMainEffectTerms(SelectionLists& lists, Side side, const Selection& s)
{
    // 1. The tokens: the main-effect levels each listed column counts.
    std::vector<QString> tokens;
    auto before = [](const QString& h) { return h.mid(h.size() - 4, 2); };
    for (int c : lists.InteractionColumns) tokens.push_back(Label(s, c).right(2));
    for (int c : lists.InteractionColumns) tokens.push_back(before(Label(s, c)));
    for (int c : lists.NegativeOuterColumns)
        tokens.push_back(QString::number(LeadingNumber(Label(s, c))) + Label(s, c).right(2));
    for (int c : lists.NegativePairColumns) tokens.push_back(QStringLiteral("-") + Label(s, c).right(2));
    for (int c : lists.NegativePairColumns) tokens.push_back(QStringLiteral("-") + before(Label(s, c)));
    for (int c : lists.OuterColumns) tokens.push_back(QString::number(LeadingNumber(Label(s, c))) + Label(s, c).right(2));
    // 2. Coefficients: -1A1 counts -1 for A1 (written -A1), B2 +1, -B2 -1.
    struct Entry {
        QString text;
        double coefficient;
    };
    std::vector<Entry> entries;
    for (const QString& t : tokens) {
        const int m = LeadingNumber(t);
        if (m != 0) entries.push_back({m < 0 ? QStringLiteral("-") + t.right(2) : t.right(2), double(m)});
        else if (t.startsWith(QLatin1Char('-'))) entries.push_back({QStringLiteral("-") + t.right(2), -1});
        else entries.push_back({t.right(2), 1});
    }
    // 3. Each level ends as one entry, at its first "-" token when it has one.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.isEmpty()) continue;
        for (size_t j = 0; j < entries.size(); ++j) {
            if (j == i || entries[j].text.isEmpty()) continue;
            if (entries[j].text == entries[i].text || QStringLiteral("-") + entries[j].text == entries[i].text) {
                entries[i].coefficient += entries[j].coefficient;
                entries[j].text.clear();
            }
        }
    }
    // 4. The terms.
    for (const Entry& e : entries) {
        if (e.text.isEmpty()) continue;
        const int M = int(std::nearbyint(e.coefficient));
        const QString level = e.text.right(2);
        const std::optional<int> significant = mdlKTHKoGoChoSe::FactorSignificance(s.anova, level.left(1));
        if (!significant) continue;
        if (*significant == 0) {
            RequestBackData(s, level.left(1));
            if (M == 0) continue;
            const QString m = QString::number(-M) + QLatin1Char('*');
            Append(s, side, m + level, [&](const ValueRow& r) {
                return m + ValueText(LevelValue(s, level, s.back, r.cls));
            });
        } else if (*significant == 1 && M != 1) {
            const QString m = QString::number(1 - M) + QLatin1Char('*');
            Append(s, side, m + level, [&](const ValueRow& r) {
                return m + ValueText(LevelValue(s, level, s.levels, r.cls));
            });
        }
    }
}

void Finish(SelectionLists& lists, Side side, const Selection& s)
{
    lists = SelectionLists();
    // The old levels with an outer factor are estimated at the outer level chosen with
    // "Ｒ選択": before one is chosen there is nothing to finish.
    if (side == Side::Old && mdlDeclare::OuterFactorDf > 0 && ChosenOuterLevel(s.outerCaption) == 0) return;
    for (int c = 1; c < s.picks.Cols(); ++c) {
        const QString h = Label(s, c);
        if (h.size() != 6) continue;
        lists.SixCharColumns.push_back(c);
        if (h.startsWith(QLatin1Char('R'))) lists.OuterSixCharColumns.push_back(c);
    }
    lists.SixCharFlag = lists.SixCharColumns.empty() ? 0 : 1;
    CorrectInteractionTerms(lists, side, s);
    lists.OuterSixCharFlag = lists.OuterSixCharColumns.empty() ? 0 : 1;
    CorrectOuterTerms(lists, side, s);
    Classify(lists, s);
    CorrectMainEffectTerms(lists, side, s);
    if (s.grandMeans) s.grandMeans();
    else if (side == Side::New) mdlKoteiHei::AddGrandMeanTermsNew(s.picks, s.levels, s.stepCaption);
    else mdlKoteiHei::AddGrandMeanTermsOld(s.picks, s.levels, s.stepCaption, ChosenOuterLevel(s.outerCaption));
    lists = SelectionLists();
}

} // namespace selectionterms
