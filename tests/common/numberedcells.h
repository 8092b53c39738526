#pragma once
// Hand-filled fixtures given the numbers their cells stand for, as the program keeps them
// beside the texts it writes: a plain number's cell its number, a term's label "k*name"
// its multiplier k, a term's value cell "k*v" its value v. Where a test fills a grid by its
// texts and hands it to the record's functions, these give the record the numbers the
// program would have written with them. Header-only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "platform/flexgrid.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/recordcells.h"

namespace recordtest {

// The number a fixture's text is written as; none for a text of no number.
inline std::optional<double> NumberOfText(const QString& text)
{
    // One beyond a double is an infinity of its sign, as the program's own would overflow.
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(bytes.constData(), &end);
    return end == bytes.constData() + bytes.size() ? std::optional<double>(v) : std::nullopt;
}

// The cells with the numbers their texts stand for (a number kept before is replaced: a
// test that types a text into a grid means what it typed; with `keep` a number kept before
// stays, as a built table's unrounded one).
inline evaluationrecord::Cells Numbered(evaluationrecord::Cells cells, bool keep = false)
{
    for (int r = 0; r < cells.rows; ++r)
        for (int c = 0; c < cells.cols; ++c) {
            const QString text = cells.at(r, c);
            if (text.isEmpty() || (keep && cells.value(r, c))) continue;
            const int star = int(text.indexOf(QLatin1Char('*')));
            const std::optional<double> v = star <= 0 ? NumberOfText(text)
                                            : r == 0  ? NumberOfText(text.left(star))
                                                      : NumberOfText(text.mid(star + 1));
            cells.put(r, c, text, v);
        }
    return cells;
}

// A hand-filled grid's cells with their numbers.
inline evaluationrecord::Cells CellsOf(const pf::FlexGridModel& g) { return Numbered(recordcells::CellsOf(g)); }
inline evaluationrecord::Cells CellsOf(const pf::FlexGridModel& g, const evaluationrecord::Cells& shape)
{
    return Numbered(recordcells::CellsOf(g, shape));
}

// The grid keeps the numbers its texts stand for, as the program's grids keep theirs.
inline void Number(pf::FlexGridModel& g, bool keep = false)
{
    recordcells::Put(g, Numbered(recordcells::CellsOf(g), keep));
}

// The cells that stand for a number and are not written by a rule, or whose text is not
// their rule's writing of their number: "name row,col text" each. Row 0 of a picks grid
// (`labels`) holds the terms' labels, which stand for their multipliers beside their texts.
inline QStringList UnruledCells(const evaluationrecord::Cells& cells, const QString& name, bool labels = false)
{
    QStringList out;
    for (int r = labels ? 1 : 0; r < cells.rows; ++r)
        for (int c = 0; c < cells.cols; ++c) {
            const std::optional<double> v = cells.value(r, c);
            if (!v) continue;
            const evaluationrecord::Rule rule = cells.ruleAt(r, c);
            if (rule.form == evaluationrecord::Form::Text || evaluationrecord::Written(v, rule) != cells.at(r, c))
                out << QStringLiteral("%1 %2,%3 %4").arg(name).arg(r).arg(c).arg(cells.at(r, c));
        }
    return out;
}

// The same over the grids of an evaluation's record: the level tables, the mark grid and
// each side's picks and process means.
inline QStringList UnruledCells(const evaluationrecord::EvaluationRecord& r)
{
    return UnruledCells(r.levels, QStringLiteral("levels")) + UnruledCells(r.marks, QStringLiteral("marks")) +
           UnruledCells(r.newSide.picks, QStringLiteral("new picks"), true) +
           UnruledCells(r.newSide.means, QStringLiteral("new means")) +
           UnruledCells(r.oldSide.picks, QStringLiteral("old picks"), true) +
           UnruledCells(r.oldSide.means, QStringLiteral("old means"));
}

} // namespace recordtest

namespace evaluationrecord {
// A rule as a failed test prints it: its form and multiplier.
inline void PrintTo(const Rule& rule, std::ostream* os) { *os << "form " << int(rule.form) << " k " << rule.multiplier; }
} // namespace evaluationrecord
