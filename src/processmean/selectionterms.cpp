// Finishing a selection: the correction terms of the picked levels, the grand-mean terms.
#include "processmean/selectionterms.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/mdlKoteiHei.h"

namespace selectionterms {

using evaluationrecord::Cells;

int ChosenOuterLevel(const QString& caption, int outerLevels)
{
    if (!caption.startsWith(QLatin1Char('R')) || caption.size() < 2) return 0;
    bool ok = false;
    const int s = caption.mid(1).toInt(&ok);
    return ok && s >= 1 && s <= outerLevels ? s : 0;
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

// One value row of a correction column: its row in the picks, the outer level its
// outer-factor labels name, and its class (0 for one value column).
struct ValueRow {
    int row, outer, cls;
};

// The column lists of one finishing.
struct Lists {
    std::vector<int> SixCharColumns;        // labels of six characters
    std::vector<int> OuterSixCharColumns;   // labels of six characters beginning with "R"
    std::vector<int> InteractionColumns;    // A1B2, R1A1B2
    std::vector<int> OuterColumns;          // R1A1
    std::vector<int> NegativeOuterColumns;  // -1*R1A1, -1* R1A1
    std::vector<int> NegativePairColumns;   // -A1B2
};

// One finishing: the picks as they grow, what it reads and the back data asked for.
struct Run {
    Cells picks;
    Side side;
    const Inputs& in;
    std::vector<int> backRows;
    std::vector<Cells> back;
    Lists lists;

    QString Label(int c) const { return picks.at(0, c); }

    std::vector<ValueRow> ValueRows() const
    {
        const int L = std::max(1, in.outerLevels);
        const int chosen = std::max(1, in.chosenOuter);
        std::vector<ValueRow> rows;
        if (in.valueClasses < 1) {
            if (side == Side::New)
                for (int o = 1; o <= L; ++o) rows.push_back({o, o, 0});
            else rows.push_back({1, chosen, 0});
            return rows;
        }
        const int K = in.valueClasses;
        if (side == Side::New) {
            for (int o = 1; o <= L; ++o)
                for (int c = 1; c <= K; ++c) rows.push_back({K * (o - 1) + c, o, c});
        } else {
            for (int c = 1; c <= K; ++c) rows.push_back({c, chosen, c});
        }
        return rows;
    }

    // The next free column of the picks; -1 when all are used.
    int FreeColumn() const
    {
        const int c = mdlF7GtoGsGr::CountFilledHeaderCells(1, picks);
        return c < picks.cols ? c : -1;
    }

    // Appends a column: `label` with its multiplier (none for a negated level), and in each
    // value row the value `value` gives for it, written after the label's multiplier ("-2*";
    // the value's sign alone for a negated level).
    void Append(const QString& label, std::optional<int> multiplier,
                const std::function<std::optional<double>(const ValueRow&)>& value)
    {
        const int c = FreeColumn();
        if (c < 0) return;
        picks.put(0, c, label, multiplier ? std::optional<double>(*multiplier) : std::nullopt);
        const evaluationrecord::Rule rule = multiplier ? evaluationrecord::TermRule(*multiplier) : evaluationrecord::kFull;
        for (const ValueRow& r : ValueRows()) picks.show(r.row, c, value(r), rule);
    }

    // 1 when the last ANOVA row of the symbol carries a significance mark, 0 when it does
    // not; no value when no row has the symbol.
    std::optional<int> Significance(const QString& symbol) const
    {
        std::optional<int> result;
        for (const evaluationrecord::AnovaRow& row : in.anova)
            if (row.symbol == symbol) result = row.mark.isEmpty() ? 0 : 1;
        return result;
    }

    void AskBackData(const QString& symbol)
    {
        // The last row of the symbol without a significance mark.
        int found = 0;
        for (size_t i = 0; i < in.anova.size(); ++i)
            if (in.anova[i].symbol == symbol && in.anova[i].mark.isEmpty()) found = int(i) + 1;
        if (found == 0) return;
        backRows.push_back(found);
        if (in.backData) back.push_back(in.backData(found));
    }

    std::optional<double> LevelValue(const QString& label, int K) const
    {
        return TableLevelValue(label, in.levels, K, in.tableClasses);
    }
    std::optional<double> BackValue(const QString& label, int K) const
    {
        std::optional<double> result;
        for (const Cells& table : back)
            if (const std::optional<double> v = TableLevelValue(label, table, K, in.tableClasses)) result = v;
        return result;
    }

    void CorrectInteractionTerms();
    void CorrectOuterTerms();
    void Classify();
    void CorrectMainEffectTerms();
};

void Run::CorrectInteractionTerms()
{
    for (int c : lists.SixCharColumns) {
        const QString h = Label(c);
        const QString pair = h.mid(2, 1) + h.mid(4, 1);
        const QString level = h.right(4);
        // A pair that is not in the ANOVA table names no back data and adds no term.
        if (Significance(pair).value_or(1) != 0) continue;
        AskBackData(pair);
        Append(QStringLiteral("-") + level, std::nullopt, [&](const ValueRow& r) -> std::optional<double> {
            const auto v = BackValue(level, r.cls);
            if (!v && in.classified) return std::nullopt;
            return 0.0 - v.value_or(0);
        });
    }
}

void Run::CorrectOuterTerms()
{
    // The parts R1A1 (first factor) of every pick, then R1B2 (second factor).
    std::vector<QString> parts;
    for (int c : lists.OuterSixCharColumns) parts.push_back(Label(c).left(4));
    for (int c : lists.OuterSixCharColumns) parts.push_back(Label(c).left(2) + Label(c).right(2));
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
        const std::optional<int> significant = Significance(symbol);
        if (!significant) continue;
        const int n = repeats[i];
        if (*significant == 0) {
            AskBackData(symbol);
            const QString m = QStringLiteral("-") + QString::number(n + 1) + QLatin1Char('*');
            Append(m + x, -(n + 1), [&](const ValueRow& r) { return BackValue(at(r), r.cls); });
        } else if (*significant == 1 && n >= 1) {
            // The blank after the "*" marks the term in files and on the screen; its
            // value cells have none.
            const QString m = QStringLiteral("-") + QString::number(n) + QLatin1Char('*');
            Append(m + QLatin1Char(' ') + x, -n, [&](const ValueRow& r) { return LevelValue(at(r), r.cls); });
        }
    }
}

// The picked and correction columns sorted into the lists the main-effect tally reads.
void Run::Classify()
{
    for (int c = 1; c < picks.cols; ++c) {
        const QString h = Label(c);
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

void Run::CorrectMainEffectTerms()
{
    // 1. The tokens: the main-effect levels each listed column counts.
    std::vector<QString> tokens;
    auto before = [](const QString& h) { return h.mid(h.size() - 4, 2); };
    for (int c : lists.InteractionColumns) tokens.push_back(Label(c).right(2));
    for (int c : lists.InteractionColumns) tokens.push_back(before(Label(c)));
    for (int c : lists.NegativeOuterColumns) tokens.push_back(QString::number(LeadingNumber(Label(c))) + Label(c).right(2));
    for (int c : lists.NegativePairColumns) tokens.push_back(QStringLiteral("-") + Label(c).right(2));
    for (int c : lists.NegativePairColumns) tokens.push_back(QStringLiteral("-") + before(Label(c)));
    for (int c : lists.OuterColumns) tokens.push_back(QString::number(LeadingNumber(Label(c))) + Label(c).right(2));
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
        const std::optional<int> significant = Significance(level.left(1));
        if (!significant) continue;
        if (*significant == 0) {
            AskBackData(level.left(1));
            if (M == 0) continue;
            const QString m = QString::number(-M) + QLatin1Char('*');
            Append(m + level, -M, [&](const ValueRow& r) { return BackValue(level, r.cls); });
        } else if (*significant == 1 && M != 1) {
            const QString m = QString::number(1 - M) + QLatin1Char('*');
            Append(m + level, 1 - M, [&](const ValueRow& r) { return LevelValue(level, r.cls); });
        }
    }
}

} // namespace

Finished Finish(const Cells& picks, Side side, const Inputs& in)
{
    Run run{picks, side, in, {}, {}, {}};
    // The old levels with an outer factor are estimated at the outer level chosen with
    // "Ｒ選択": before one is chosen there is nothing to finish.
    if (side == Side::Old && in.outerLevels > 1 && in.chosenOuter == 0) return {picks, {}};
    for (int c = 1; c < picks.cols; ++c) {
        const QString h = run.Label(c);
        if (h.size() != 6) continue;
        run.lists.SixCharColumns.push_back(c);
        if (h.startsWith(QLatin1Char('R'))) run.lists.OuterSixCharColumns.push_back(c);
    }
    run.CorrectInteractionTerms();
    run.CorrectOuterTerms();
    run.Classify();
    run.CorrectMainEffectTerms();
    Cells finished = side == Side::New
                         ? mdlKoteiHei::AddGrandMeanTermsNew(in.study, run.picks, in.levels, in.step)
                         : mdlKoteiHei::AddGrandMeanTermsOld(in.study, run.picks, in.levels, in.step, in.chosenOuter);
    return {std::move(finished), std::move(run.backRows)};
}

} // namespace selectionterms
