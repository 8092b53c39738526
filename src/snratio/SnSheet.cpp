#include "snratio/SnSheet.h"

#include <cmath>

#include "datasheet/basDateInput.h"
#include "platform/app.h"
#include "platform/runtime.h"

namespace snratio {

bool AllowsRatios(const DataKindOfStudy& k) { return k.dataKind == 1 && !k.percent && !k.classified && k.simpleKind; }

QString NotForThisDataText()
{
    return QStringLiteral("ＳＮ比は、百分率でない単純計量値と単純計数値のデータで求められます。");
}

QString NotANumberText(int run, int k)
{
    return RunSubject(run) + QStringLiteral(" の ") + QString::number(k) +
           QStringLiteral(" 番目のデータが空欄か数値でないため、ＳＮ比を求められません。");
}

LevelObservations ObservationsByLevelOf(const SheetValues& sheet, const SheetShape& shape)
{
    const int n = std::max(0, shape.repetitions);
    const int m = basDateInput::DataColumnsPerLevel(1, n);
    const int levels = std::max(1, shape.outerLevels);
    if (sheet.rows < 18 || int64_t(sheet.cols) < 1 + int64_t(levels) * m)
        throw pf::RuntimeError(QStringLiteral("データシートの行数または列数が実験の条件と合いません。"), 9);
    const auto number = [&](int run, int level, int c) {
        const int col = (level - 1) * m + c;
        return basDateInput::CellNumber(sheet.at(run + 1, col), run, levels > 1 ? level : 0, [&] {
            return basDateInput::DataColumnName(1, c, m, sheet.at(1, col));
        });
    };
    LevelObservations out;
    for (int run = 1; run <= 16; ++run)
        for (int level = 1; level <= levels; ++level) {
            std::vector<double>& block = out[size_t(run - 1)].emplace_back();
            int count = n;
            if (shape.varying) {
                const double typed = number(run, level, m);
                if (!(typed >= 1)) throw pf::RuntimeError(QStringLiteral("サンプリング数の入力が必要です（１以上）"), 11);
                if (typed > n) throw pf::RuntimeError(basDateInput::SampleCountRangeText(n), 11);
                count = int(std::floor(typed));
            }
            int before = 0;  // the run's observations in the blocks before this one (this one is empty)
            for (const std::vector<double>& b : out[size_t(run - 1)]) before += int(b.size());
            for (int c = 1; c <= count; ++c) {
                const int col = (level - 1) * m + c;
                // A value is a number as typed, wholly: an empty cell, a text or a number
                // with letters after it is no observation.
                if (!pf::IsNumberText(sheet.at(run + 1, col)))
                    throw pf::RuntimeError(NotANumberText(run, before + int(block.size()) + 1), 13);
                block.push_back(number(run, level, c));
            }
        }
    return out;
}

Observations ObservationsOf(const SheetValues& sheet, const SheetShape& shape)
{
    const LevelObservations byLevel = ObservationsByLevelOf(sheet, shape);
    Observations out;
    for (size_t run = 0; run < 16; ++run)
        for (const std::vector<double>& block : byLevel[run])
            out[run].insert(out[run].end(), block.begin(), block.end());
    return out;
}

} // namespace snratio
