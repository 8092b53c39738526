#pragma once
// Studies for the level-table tests: a study of the ANOVA reference form built into its
// ANOVA table (anovacase.h), the settings the level means read set to match, a level
// grid and a mark grid laid out for the kind of data, and marks put on rows by symbol.
#include <QFile>
#include <QTextStream>
#include <functional>

#include "anova/anovacase.h"
#include "anova/frm5DBfAnova.h"
#include "classified/basKRBnRui.h"
#include "estimates/basBSto7.h"
#include "shell/mdlDeclare.h"

namespace leveltest {

// A study of measured data (kind 1), two-class counts (2) or classes (k >= 3) on the
// given column symbols; value(outer level, run, data column) fills the data cube.
inline anovatest::AnovaCase MakeCase(int kind, int outer, int perRun, const std::array<QString, 15>& symbols,
                                     const std::function<double(int, int, int)>& value)
{
    anovatest::AnovaCase c;
    c.name = QStringLiteral("hand");
    c.kind = kind;
    c.outer = outer;
    c.perRun = perRun;
    c.symbols = symbols;
    const int m = kind == 1 ? perRun + 1 : kind == 2 ? 2 : kind + 1;
    for (int j = 1; j <= outer; ++j)
        for (int i = 1; i <= 16; ++i) {
            QStringList row;
            for (int col = 1; col <= m; ++col) row << QString::number(value(j, i, col), 'g', 17);
            c.data.push_back(row);
        }
    return c;
}

inline std::array<QString, 15> Symbols(std::initializer_list<const char*> list)
{
    std::array<QString, 15> s;
    int i = 0;
    for (const char* x : list) s[size_t(i++)] = QString::fromUtf8(x);
    return s;
}

// The ANOVA table of a case with the level grids beside it.
struct LevelStudy {
    anovatest::AnovaSetup setup;
    pf::FlexGridModel grid, marks;

    // edit: changes the level table before the ANOVA table is built.
    explicit LevelStudy(const anovatest::AnovaCase& c, int dropped = -1,
                        const std::function<void(basDateInput::LevelTable&)>& edit = {})
        : setup(c, dropped)
    {
        if (edit) edit(setup.levels);
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const basDateInput::Study& s = setup.ctx->study();
        mdlDeclare::DataKind = s.DataKind;
        mdlDeclare::OuterFactorDf = s.OuterFactorDf;
        mdlDeclare::DataPerRun = int32_t(s.DataPerRun);
        basDateInput::DroppedClassCount = s.DroppedClassCount;
        basKRBnRui::ClassifiedMode = 0;
        const int k = s.DataKind;
        grid.setRows(400);
        grid.setCols(k < 3 ? 6 : 4 * k + 3);
        marks.setRows(400);
        marks.setCols(5);
        marks.setFixedCols(0);
        mdlDeclare::SharedColIndex = int16_t(2 * k + 3 - s.DroppedClassCount);
    }
    pf::FlexGridModel& anova() { return setup.grid; }
    const anova::AnovaContext& a() const { return *setup.ctx; }
    basBSto7::LevelTables tables() { return {*setup.ctx, grid, marks}; }
    int row(const QString& symbol) const { return anovatest::rowOf(setup.grid, symbol); }
    void mark(std::initializer_list<const char*> symbols)
    {
        for (const char* s : symbols) {
            const int r = row(QString::fromUtf8(s));
            if (r > 0) setup.grid.setTextMatrix(r, 6, QStringLiteral("*"));
        }
    }
    void errors(double ve1, double df1, double ve2 = 0, double df2 = 0)
    {
        mdlDeclare::ErrorVariance1 = ve1;
        mdlDeclare::ErrorDf1 = df1;
        mdlDeclare::ErrorVariance2 = ve2;
        mdlDeclare::ErrorDf2 = df2;
    }
    void build() { basBSto7::BuildLevelTables(tables()); }
    // Column 0 of rows first .. last.
    QStringList labels(int first, int last) const
    {
        QStringList l;
        for (int r = first; r <= last; ++r) l << grid.TextMatrix(r, 0);
        return l;
    }
    QStringList column(int col, int first, int last) const
    {
        QStringList l;
        for (int r = first; r <= last; ++r) l << grid.TextMatrix(r, col);
        return l;
    }
};

// ---- The reference tables of tools/levels_reference.R (a 3- or 7-level factor's case lists
// its relabelled columns, "levels col l1 .. l16", "-" for none).
struct RefLine {
    QString label;
    std::map<int, double> cells;
    bool hasDf = false;
    double df = 0;
};

struct RefCase {
    anovatest::AnovaCase study;
    int dropped = 0;
    double ve1 = 0, df1 = 0, ve2 = 0, df2 = 0;
    QStringList marked, back;
    std::vector<RefLine> lines, backLines;
};

inline std::vector<RefCase> readRefCases(const QString& path)
{
    std::vector<RefCase> cases;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&file);
    RefCase cur;
    enum { Head, Data, Expect, Back } part = Head;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList t = line.split(' ', Qt::SkipEmptyParts);
        if (t[0] == "case") {
            cur = RefCase();
            cur.study.name = t[1];
            part = Head;
        } else if (t[0] == "end") {
            cases.push_back(cur);
        } else if (part == Head) {
            if (t[0] == "kind") cur.study.kind = t[1].toInt();
            else if (t[0] == "outer") cur.study.outer = t[1].toInt();
            else if (t[0] == "perrun") cur.study.perRun = t[1].toInt();
            else if (t[0] == "dropped") cur.dropped = t[1].toInt();
            else if (t[0] == "symbols") {
                for (int i = 0; i < 15; ++i) cur.study.symbols[size_t(i)] = t[i + 1] == QLatin1String("-") ? QString() : t[i + 1];
            } else if (t[0] == "levels") {
                QStringList lv;
                for (int i = 2; i < t.size(); ++i) lv << (t[i] == QLatin1String("-") ? QString() : t[i]);
                cur.study.levels[t[1].toInt() - 1] = lv;
            }
            else if (t[0] == "errors") {
                cur.ve1 = t[1].toDouble();
                cur.df1 = t[2].toDouble();
                cur.ve2 = t[3].toDouble();
                cur.df2 = t[4].toDouble();
            } else if (t[0] == "marked") cur.marked = t.mid(1);
            else if (t[0] == "back") cur.back = t.mid(1);
            else if (t[0] == "data") part = Data;
        } else if (part == Data) {
            if (t[0] == "expect") part = Expect;
            else cur.study.data.push_back(t);
        } else if (t[0] == "backdata") {
            part = Back;
        } else if (t[0] == "line") {
            RefLine l;
            l.label = t[1] == "MEAN" ? QStringLiteral("平均") : t[1];
            for (int i = 2; i < t.size(); ++i) {
                const QStringList kv = t[i].split(':');
                if (kv[0] == "df") {
                    l.hasDf = true;
                    l.df = kv[1].toDouble();
                } else {
                    l.cells[kv[0].toInt()] = kv[1].toDouble();
                }
            }
            (part == Back ? cur.backLines : cur.lines).push_back(l);
        }
    }
    return cases;
}

} // namespace leveltest
