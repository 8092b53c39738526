#pragma once
// A classified study as the tests build it: the switches and counts as the conditions
// screen sets them, the class input grid as the data screen lays it out and the user
// fills it, and the construction of the table as "分散分析表へ" runs it. The reference
// studies come from tools/classified_reference.R.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <vector>

#include "anova/AnovaConstruction.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "classified/basKRBnRui.h"
#include "datasheet/DataSheetGrid.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "shell/mdlDeclare.h"
#include "common/testsupport.h"

namespace classtest {

enum class Kind { MultiCount, MultiAmount, Share };

struct RefRow {
    int df = 0;
    double ss = 0;
};

struct ClassCase {
    QString name;
    Kind kind = Kind::MultiCount;
    int classes = 2, outer = 1, samples = 1;
    bool ordered = false;
    std::vector<int> pattern;  // split-plot group sizes; empty without split-plot
    std::array<QString, 15> symbols;
    // One line per outer level, sample and run (in that order): the class values.
    std::vector<QStringList> data;
    std::map<QString, RefRow> rows;
};

// The words of each line of a reference file the R scripts wrote.
inline std::vector<QStringList> ReferenceLines(const QString& path) { return testsupport::referenceLines(path); }

inline std::vector<ClassCase> readClassCases(const QString& path)
{
    std::vector<ClassCase> cases;
    ClassCase cur;
    bool inData = false;
    for (const QStringList& t : ReferenceLines(path)) {
        if (t[0] == "case") { cur = ClassCase(); cur.name = t[1]; inData = false; }
        else if (t[0] == "kind") cur.kind = t[1] == "share" ? Kind::Share : t[1] == "multiamount" ? Kind::MultiAmount : Kind::MultiCount;
        else if (t[0] == "classes") cur.classes = t[1].toInt();
        else if (t[0] == "ordered") cur.ordered = t[1] == "1";
        else if (t[0] == "outer") cur.outer = t[1].toInt();
        else if (t[0] == "samples") cur.samples = t[1].toInt();
        else if (t[0] == "pattern") { for (int i = 1; i < t.size(); ++i) cur.pattern.push_back(t[i].toInt()); }
        else if (t[0] == "symbols") { for (int i = 0; i < 15; ++i) cur.symbols[size_t(i)] = t[i + 1]; }
        else if (t[0] == "data") inData = true;
        else if (t[0] == "row") { inData = false; cur.rows[t[1]] = RefRow{t[2].toInt(), t[3].toDouble()}; }
        else if (t[0] == "end") cases.push_back(cur);
        else if (inData) cur.data.push_back(t);
    }
    return cases;
}

// The settings as the conditions screen leaves them for a classified study.
inline void applyStudy(Kind kind, int classes, bool ordered, int outer, int samples)
{
    basKRBnRui::ClassifiedMode = -1;
    basKRBnRui::IsMultiCount = kind == Kind::MultiCount ? -1 : 0;
    basKRBnRui::IsMultiMeasured = kind == Kind::MultiAmount ? -1 : 0;
    basKRBnRui::IsClassifiedMeasured = kind == Kind::Share ? -1 : 0;
    basKRBnRui::ClassCount = int16_t(classes);
    basKRBnRui::SampleCount = int16_t(samples);
    basKRBnRui::UnorderedClasses = ordered ? 0 : -1;
    basDateInput::DroppedClassCount = ordered ? 1 : 0;
    mdlDeclare::DataKind = 1;  // the conditions screen leaves some plain kind behind
    mdlDeclare::OuterFactorDf = int16_t(outer - 1);
    mdlDeclare::DataPerRun = samples * outer;
    mdlDeclare::RepetitionsVary = 0;
    basDateInput::RepetitionCount = samples;
}

inline void applyStudy(const ClassCase& c)
{
    applyStudy(c.kind, c.classes, c.ordered, c.outer, c.samples);
}

// The class input grid of the study in force, as the data screen lays it out.
inline void layOutSheet(pf::FlexGridModel& sheet)
{
    DataSheetGrid::SheetSettings s;
    s.classified = true;
    s.classCount = basKRBnRui::ClassCount;
    s.sampleCount = basKRBnRui::SampleCount;
    s.outerFactorDf = mdlDeclare::OuterFactorDf;
    s.samplingText = QString::number(basKRBnRui::SampleCount);
    DataSheetGrid::ApplySheetLayout(sheet, DataSheetGrid::ComputeSheetLayout(s));
}

// The case's values typed into the class input grid.
inline void fillSheet(const ClassCase& c, pf::FlexGridModel& sheet)
{
    layOutSheet(sheet);
    size_t line = 0;
    for (int r = 1; r <= c.outer; ++r)
        for (int s = 1; s <= c.samples; ++s)
            for (int run = 1; run <= 16; ++run) {
                const QStringList& v = c.data[line++];
                for (int k = 1; k <= c.classes; ++k)
                    sheet.setTextMatrix(run + 1, (r - 1) * c.samples * c.classes + (s - 1) * c.classes + k, v[k - 1]);
            }
}

// What "分散分析表へ" takes from the planning screens: the symbols, the split-plot
// pattern, and the standard levels of the L16 array.
inline AnovaConstruction::Inputs inputs(const std::array<QString, 15>& symbols, const std::vector<int>& pattern = {})
{
    AnovaConstruction::Inputs in;
    in.plan.arraySymbols = symbols;
    in.plan.AnovaEndRow = anova::AnovaEndRowFor(mdlDeclare::OuterFactorDf);
    if (!pattern.empty()) {
        in.plan.SplitPlotFlag = -1;
        for (size_t k = 0; k < pattern.size() && k < 6; ++k) in.plan.GroupSize[k + 1] = int16_t(pattern[k]);
        basBnksDeclare::SplitPlotFlag = -1;
        basBnksDeclare::GroupSize = in.plan.GroupSize;
    }
    in.repetitions = basKRBnRui::SampleCount;
    in.readArrayLevels = [] {
        for (int r = 0; r <= 15; ++r)
            for (int col = 0; col <= 14; ++col)
                basCyk16::ArrayLevels[size_t(r)][size_t(col)] = QString::number(basCyk16::StandardLevel(r, col));
    };
    return in;
}

// Builds the case's table into `table`; the construction's own errors pass through.
inline AnovaConstruction::Result build(const ClassCase& c, pf::FlexGridModel& table)
{
    applyStudy(c);
    pf::FlexGridModel sheet;
    fillSheet(c, sheet);
    return AnovaConstruction::Build(sheet, table, 9600, inputs(c.symbols, c.pattern), {});
}

// The last row whose symbol is text; 0 when none.
inline int rowOf(const pf::FlexGridModel& g, const QString& symbol)
{
    int found = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == symbol) found = r;
    return found;
}

} // namespace classtest
