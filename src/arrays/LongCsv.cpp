/*
 * Flattens a study into a long table, one row for each observation, and writes it as CSV.
 * LongTable first settles which optional columns any characteristic needs and builds the heading;
 * AppendObservations then adds the rows of one characteristic at a time. Both list the columns in
 * the same order, so a column added to one must be added at the same place in the other.
 */
#include "arrays/LongCsv.h"

#include "arrays/Characteristics.h"
#include "arrays/ClassifiedData.h"
#include "arrays/Robust.h"
#include "arrays/SplitPlot.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

// The observations of one characteristic's study, run by run, under its name; a classified
// characteristic's amounts each under its class's name, its repetition empty.
void AppendObservations(pf::tableexport::Table& t, const Study& s, const QString& characteristic, bool outer, bool signalColumn,
                        bool classColumn, const std::vector<std::vector<int>>& units)
{
    const bool signal = !s.signalValues.empty();
    const bool classified = IsClassified(s.response);
    const std::vector<QString> classNames = classified ? ClassNames(s) : std::vector<QString>();
    for (int run = 1; run <= int(s.data.size()); ++run) {
        QStringList runCells = {QString::number(run)};
        for (const std::vector<int>& u : units) runCells << QString::number(u[size_t(run - 1)]);
        for (const Factor& f : s.factors) {
            const int level = LevelOf(s, f, run);
            // A level beyond the factor's listed values leaves the value cell empty: level 3 of a
            // factor with two values gives "3" and "".
            runCells << QString::number(level) << (size_t(level) <= f.levelValues.size() ? f.levelValues[size_t(level - 1)] : QString());
        }
        const auto& cells = s.data[size_t(run - 1)];
        for (int k = 1; k <= s.repeats; ++k) {
            const ObservationPlace at = PlaceOf(s, k);
            QStringList row = runCells;
            if (outer) {
                row << QString::number(at.outerRun);
                for (const NoiseFactor& n : s.robust.outer.factors) row << QString::number(NoiseLevelOf(s, n, at.outerRun));
            }
            // The column may be there for another characteristic's sake; the cell is then left
            // empty to keep the later ones in place.
            if (signalColumn) row << (signal ? QString::number(at.signal) : QString());
            // Here k picks a class, so the repeats must not outnumber the class names. Both cells
            // are added without asking classColumn, which LongTable sets whenever a characteristic
            // is classified.
            if (classified) row << QString() << classNames[size_t(k - 1)];
            else {
                row << QString::number(at.repeat);
                if (classColumn) row << QString();
            }
            row << characteristic;
            // A missing observation, or a run with fewer cells than repeats, still gets its row,
            // with an empty value.
            const std::optional<double> y = size_t(k) <= cells.size() ? cells[size_t(k - 1)] : std::nullopt;
            row << (y ? pf::RoundTripText(*y) : QString());
            t.rows.push_back(row);
        }
    }
}

} // namespace

pf::tableexport::Table LongTable(const Study& s)
{
    pf::tableexport::Table t;
    t.title = QStringLiteral("縦長データ");
    const int count = CharacteristicCount(s);
    std::vector<Study> studies;
    // With a single characteristic the list stays empty and the study itself is used below.
    if (count > 1)
        for (int i = 0; i < count; ++i) studies.push_back(CharacteristicStudy(s, i));
    const bool outer = s.robust.outer.kind != OuterKind::None;
    bool signal = !s.signalValues.empty();
    bool classes = IsClassified(s.response);
    // One characteristic with a signal or classes is enough to give the whole table that column.
    for (const Study& c : studies) {
        signal = signal || !c.signalValues.empty();
        classes = classes || IsClassified(c.response);
    }
    // A study in stages: the unit of each stage but the last (whose units are the runs).
    std::vector<std::vector<int>> units;
    // Three stages give unit1 and unit2; fewer than two give no unit column.
    for (int k = 1; k < int(s.splitStages.size()); ++k) units.push_back(UnitsOfStage(s, k));
    QStringList head = {QStringLiteral("run")};
    for (size_t k = 1; k <= units.size(); ++k) head << QStringLiteral("unit%1").arg(k);
    // The heading takes its factors from the whole study, the rows from each characteristic's
    // study, so both must hold the same factors in the same order.
    for (const Factor& f : s.factors) head << f.symbol << f.symbol + QStringLiteral("_value");
    if (outer) {
        head << QStringLiteral("outer_run");
        for (const NoiseFactor& n : s.robust.outer.factors) head << n.symbol;
    }
    if (signal) head << QStringLiteral("signal");
    head << QStringLiteral("repetition");
    if (classes) head << QStringLiteral("class");
    head << QStringLiteral("characteristic") << QStringLiteral("value");
    t.rows.push_back(head);
    // One characteristic is named by what is analysed, as before; several by their names.
    if (count <= 1) AppendObservations(t, s, NameOf(s.response), outer, signal, classes, units);
    else
        for (int i = 0; i < count; ++i) AppendObservations(t, studies[size_t(i)], CharacteristicName(s, i), outer, signal, classes, units);
    return t;
}

QByteArray LongCsv(const Study& s) { return pf::tableexport::Csv(LongTable(s)); }

} // namespace arrays
