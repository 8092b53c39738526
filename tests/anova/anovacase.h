#pragma once
// A study from the reference tables of tools/anova_reference.R: settings, the column
// symbols, the data cube and the expected rows; and the set-up that builds its table.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

#include "anova/AnovaBuild.h"
#include "anova/basMltiR16.h"
#include "anova/frm5DBfAnova.h"
#include "anova/mdlITensha.h"
#include "array/basCyk16.h"
#include "datasheet/basGandS2Sums.h"
#include "assignment/mdlKogo.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"

namespace anovatest {

struct RefRow {
    int df = 0;
    double ss = 0;
};

struct AnovaCase {
    QString name;
    int kind = 0, outer = 1, perRun = 0;
    std::vector<int> pattern;  // split-plot group sizes; empty without split-plot
    int vary = 0;              // 1 sample counts vary by run (the count last on each line)
    int dropped = -1;          // classes: 1 ordered, 0 unordered; -1 by the kind
    double harmonic = 0;       // varying counts: the harmonic mean of the run sizes
    std::array<QString, 15> symbols;  // "" for a column the plan leaves empty ("-" in the file)
    // Columns the plan relabels (a 4- or 8-level factor, the components of a 3-level
    // factor): their 16 levels, "" where the column has none ("-" in the file).
    std::map<int, QStringList> levels;
    std::vector<QStringList> data;
    std::map<QString, RefRow> rows;
};

inline std::vector<AnovaCase> readAnovaCases(const QString& path)
{
    std::vector<AnovaCase> cases;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&file);
    AnovaCase cur;
    bool inData = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList t = line.split(' ', Qt::SkipEmptyParts);
        if (t[0] == "case") { cur = AnovaCase(); cur.name = t[1]; inData = false; }
        else if (t[0] == "kind") cur.kind = t[1].toInt();
        else if (t[0] == "outer") cur.outer = t[1].toInt();
        else if (t[0] == "perrun") cur.perRun = t[1].toInt();
        else if (t[0] == "pattern") { for (int i = 1; i < t.size(); ++i) cur.pattern.push_back(t[i].toInt()); }
        else if (t[0] == "vary") cur.vary = t[1].toInt();
        else if (t[0] == "dropped") cur.dropped = t[1].toInt();
        else if (t[0] == "harmonic") cur.harmonic = t[1].toDouble();
        else if (t[0] == "symbols") {
            for (int i = 0; i < 15; ++i) cur.symbols[size_t(i)] = t[i + 1] == QLatin1String("-") ? QString() : t[i + 1];
        } else if (t[0] == "levels") {
            QStringList lv;
            for (int i = 2; i < t.size(); ++i) lv << (t[i] == QLatin1String("-") ? QString() : t[i]);
            cur.levels[t[1].toInt() - 1] = lv;
        }
        else if (t[0] == "data") inData = true;
        else if (t[0] == "row") { inData = false; cur.rows[t[1]] = RefRow{t[2].toInt(), t[3].toDouble()}; }
        else if (t[0] == "end") cases.push_back(cur);
        else if (inData) cur.data.push_back(t);
    }
    return cases;
}

// One construction: the laid-out grid, the level table, the settings and the context.
struct AnovaSetup {
    pf::FlexGridModel grid;
    basDateInput::LevelTable levels;
    std::unique_ptr<basDateInput::SumsContext> sums;
    std::unique_ptr<anova::AnovaContext> ctx;

    // The data sheet of a study as the data screen lays it out: row i + 1 holds run i,
    // the outer-level blocks side by side (what the analysis command reads the cube from).
    static void fillSheet(const AnovaCase& c, pf::FlexGridModel& sheet)
    {
        const int m = c.data.empty() ? 0 : int(c.data[0].size());
        sheet.setRows(18);
        sheet.setCols(1 + c.outer * m);
        for (int j = 1; j <= c.outer; ++j)
            for (int i = 1; i <= 16; ++i) {
                const QStringList& row = c.data[size_t((j - 1) * 16 + i - 1)];
                for (int col = 0; col < row.size() && col < m; ++col) sheet.setTextMatrix(i + 1, (j - 1) * m + col + 1, row[col]);
            }
    }

    // sheet: the study's data sheet (fillSheet), read as the analysis command reads it; the
    // case's own values otherwise.
    explicit AnovaSetup(const AnovaCase& c, int dropped = -1, const pf::FlexGridModel* sheet = nullptr)
    {
        basDateInput::state.reset();
        basGandS2::sumsState.reset();
        mdlKogo::state.reset();
        mdlITensha::state.reset();
        basMltiR16::state.reset();
        frm5DBfAnova::state.reset();
        mdlITensha::LayoutAnovaGrid(grid, 9600);
        static const QString levelTexts[3] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
        for (int r = 0; r <= 15; ++r)
            for (int col = 0; col <= 14; ++col)
                levels[size_t(r)][size_t(col)] = levelTexts[basCyk16::StandardLevel(r, col)];
        // A multi-level factor's column holds its levels and its other columns none, as the
        // array screen has them after the linear graph's conversions.
        for (const auto& [col, lv] : c.levels)
            for (int r = 0; r <= 15; ++r) levels[size_t(r)][size_t(col)] = lv.value(r);
        if (!c.levels.empty())
            for (int col = 0; col <= 14; ++col)
                if (c.symbols[size_t(col)].isEmpty())
                    for (int r = 0; r <= 15; ++r) levels[size_t(r)][size_t(col)] = QString();
        if (dropped < 0) dropped = c.dropped;
        basDateInput::Study s;
        s.DataKind = int16_t(c.kind);
        s.OuterFactorDf = int16_t(c.outer - 1);
        // Varying counts: the sampling number reads 1 and each run and outer level holds
        // one value once the cube is reduced.
        s.DataPerRun = c.vary ? c.outer : int64_t(c.perRun) * c.outer;
        s.RepetitionCount = c.kind == 1 ? c.perRun : 0;
        s.RepetitionsBox = c.vary ? 1 : c.perRun;
        s.DroppedClassCount = int16_t(dropped >= 0 ? dropped : (c.kind >= 3 ? 1 : 0));
        basDateInput::RepetitionCount = int32_t(s.RepetitionCount);
        basDateInput::DimensionDataCube(s.DataKind, s.OuterFactorDf, basDateInput::RepetitionCount);
        if (sheet) {
            basDateInput::GridToDataCube(*sheet, s.DataKind, s.OuterFactorDf, basDateInput::RepetitionCount);
        } else {
            for (int j = 1; j <= c.outer; ++j)
                for (int i = 1; i <= 16; ++i) {
                    const QStringList& row = c.data[size_t((j - 1) * 16 + i - 1)];
                    for (int col = 0; col < row.size(); ++col) basDateInput::DataCube.set(j, i, col + 1, row[col].toDouble());
                }
        }
        if (c.vary) {
            basMltiR16::ReduceRunsToMeans(basDateInput::DataCube, s.DataKind, s.OuterFactorDf,
                                          basDateInput::RepetitionCount, 1);
            basMltiR16::BuildCumulativeCounts(s.DataKind, s.OuterFactorDf, 1);
            s.RepetitionCount = s.DataKind == 1 ? basDateInput::RepetitionCount : 0;
        }
        basDateInput::BuildCumulativeCube(s.DataKind, s.OuterFactorDf, s.DroppedClassCount == 1 ? 0 : -1);
        sums.reset(new basDateInput::SumsContext{s, basDateInput::DataCube, basDateInput::CumulativeCube, levels, {}});
        anova::AnovaPlan plan;
        plan.arraySymbols = c.symbols;
        plan.AnovaEndRow = anova::AnovaEndRowFor(s.OuterFactorDf);
        plan.RepetitionsVary = int16_t(c.vary);
        if (!c.pattern.empty()) {
            plan.SplitPlotFlag = -1;
            for (size_t k = 0; k < c.pattern.size() && k < 4; ++k) plan.GroupSize[k + 1] = int16_t(c.pattern[k]);
        }
        ctx.reset(new anova::AnovaContext{grid, *sums, plan});
    }
};

// The last row whose symbol is text; 0 when none.
inline int rowOf(const pf::FlexGridModel& g, const QString& symbol)
{
    int found = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == symbol) found = r;
    return found;
}

} // namespace anovatest
