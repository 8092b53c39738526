#include "arrays/LongCsv.h"

#include "arrays/Robust.h"
#include "platform/fieldtext.h"

namespace arrays {

pf::tableexport::Table LongTable(const Study& s)
{
    pf::tableexport::Table t;
    t.title = QStringLiteral("縦長データ");
    const bool outer = s.robust.outer.kind != OuterKind::None;
    const bool signal = !s.signalValues.empty();
    QStringList head = {QStringLiteral("run")};
    for (const Factor& f : s.factors) head << f.symbol << f.symbol + QStringLiteral("_value");
    if (outer) {
        head << QStringLiteral("outer_run");
        for (const NoiseFactor& n : s.robust.outer.factors) head << n.symbol;
    }
    if (signal) head << QStringLiteral("signal");
    head << QStringLiteral("repeat") << QStringLiteral("characteristic") << QStringLiteral("value");
    t.rows.push_back(head);
    const QString characteristic = NameOf(s.response);
    for (int run = 1; run <= int(s.data.size()); ++run) {
        QStringList runCells = {QString::number(run)};
        for (const Factor& f : s.factors) {
            const int level = LevelOf(s, f, run);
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
            if (signal) row << QString::number(at.signal);
            row << QString::number(at.repeat) << characteristic;
            const std::optional<double> y = size_t(k) <= cells.size() ? cells[size_t(k - 1)] : std::nullopt;
            row << (y ? pf::RoundTripText(*y) : QString());
            t.rows.push_back(row);
        }
    }
    return t;
}

QByteArray LongCsv(const Study& s) { return pf::tableexport::Csv(LongTable(s)); }

} // namespace arrays
