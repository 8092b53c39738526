// 分割法 on the arrays of the 2- and 3-level series: the groups of columns, the stages, the
// refusals, each stage's units and the design of the stages for the engine.
#include "arrays/SplitPlot.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "arrays/StudyAnalysis.h"

namespace arrays {

namespace {

bool TwoLevelSeries(ArrayId id)
{
    return id == ArrayId::L4 || id == ArrayId::L8 || id == ArrayId::L16 || id == ArrayId::L32 || id == ArrayId::L64;
}
bool ThreeLevelSeries(ArrayId id) { return id == ArrayId::L9 || id == ArrayId::L27 || id == ArrayId::L81; }

// Whole-number arithmetic, so column numbers come out exact. An exponent of 0 gives 1, which makes
// the last column of group 0 equal 0, the starting point of GroupCount.
int Power(int base, int exponent)
{
    int p = 1;
    for (int k = 0; k < exponent; ++k) p *= base;
    return p;
}

// The last column of group g.
int LastColumnOf(ArrayId id, int group)
{
    // Group g of a two-level array holds 2^(g-1) columns, so group 3 ends at 7. In a three-level
    // array it holds 3^(g-1), so group 3 ends at 13, after 1, 3 and 9 columns.
    if (TwoLevelSeries(id)) return Power(2, group) - 1;
    if (ThreeLevelSeries(id)) return (Power(3, group) - 1) / 2;
    return 0;
}

// The first column of group g.
int FirstColumnOf(ArrayId id, int group) { return group <= 1 ? 1 : LastColumnOf(id, group - 1) + 1; }

// The stage (1..) whose groups hold group g under the ends; 0 past them.
int StageOfGroup(const std::vector<int>& ends, int group)
{
    // The first end that reaches the group decides, so the ends must ascend: under {1, 3}, group 2
    // falls in stage 2.
    for (size_t k = 0; k < ends.size(); ++k)
        if (group <= ends[k]) return int(k) + 1;
    return 0;
}

QString WideNumber(int n)
{
    QString s = QString::number(n);
    // Moves each digit to its full-width form, so 4 becomes ４; other characters stay.
    for (QChar& c : s)
        if (c.isDigit()) c = QChar(0xFF10 + c.digitValue());
    return s;
}

// "1群", "1群・2群".
QString GroupsText(int from, int to)
{
    QStringList g;
    for (int k = from; k <= to; ++k) g << QString::number(k) + QStringLiteral("群");
    return g.join(QStringLiteral("・"));
}

} // namespace

bool SplitOffered(ArrayId id) { return TwoLevelSeries(id) || ThreeLevelSeries(id); }

QString SplitNotOfferedText()
{
    return QStringLiteral("分割法は、２水準系（L4、L8、L16、L32、L64）と３水準系（L9、L27、L81）の直交表で使えます。");
}

QString SplitWithOuterText() { return QStringLiteral("分割法は、誤差因子（外側）と一緒には使えません。"); }

int GroupCount(ArrayId id)
{
    // LastColumnOf gives 0 for every group of an array outside the two series, so the loop below
    // would not end without this check.
    if (!SplitOffered(id)) return 0;
    const int columns = ArrayOf(id).columns;
    // Counts up until the groups cover the array: the 7 columns of L8 are reached at group 3.
    int g = 0;
    while (LastColumnOf(id, g) < columns) ++g;
    return g;
}

int GroupOfColumn(ArrayId id, int column)
{
    // Keeps the search below finite, as in GroupCount, and answers 0 for a column outside the
    // array.
    if (!SplitOffered(id) || column < 1 || column > ArrayOf(id).columns) return 0;
    int g = 1;
    while (LastColumnOf(id, g) < column) ++g;
    return g;
}

int StageOfColumn(const Study& s, int column)
{
    if (s.splitStages.empty()) return 0;
    return StageOfGroup(s.splitStages, GroupOfColumn(s.array, column));
}

std::vector<int> StagesOfTerm(const Study& s, const QString& label)
{
    std::vector<int> columns;
    if (const Factor* f = FactorOf(s, label)) columns = f->columns;
    // An interaction with this label replaces columns found for a factor. A label matching neither
    // leaves the list empty, hence no stages.
    for (const Interaction& i : s.interactions)
        if (i.label() == label) columns = i.columns;
    std::vector<int> stages;
    for (int c : columns)
        if (const int k = StageOfColumn(s, c); k > 0) stages.push_back(k);
    // unique drops only neighbouring duplicates, so the sort must come first; StageOfTerm also
    // relies on the ascending order. In L8 under {1, 3}, columns 1 and 2 give stages 1 and 2.
    std::sort(stages.begin(), stages.end());
    stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
    return stages;
}

int StageOfTerm(const Study& s, const QString& label)
{
    // The list ascends, so its back is the latest stage.
    const std::vector<int> stages = StagesOfTerm(s, label);
    return stages.empty() ? 0 : stages.back();
}

std::vector<std::vector<int>> StagePatterns(ArrayId id)
{
    const int G = GroupCount(id);
    std::vector<std::vector<int>> out;
    // One group cannot be divided, and with no groups the shift below would have a negative count.
    if (G < 2) return out;
    // Each subset of the G − 1 places between groups cut, at least one.
    for (int mask = 1; mask < (1 << (G - 1)); ++mask) {
        std::vector<int> ends;
        // Bit g-1 of the mask ends a stage after group g, and the last group closes the final
        // stage. For three groups, mask 1 gives {1, 3}, mask 2 {2, 3} and mask 3 {1, 2, 3}.
        for (int g = 1; g < G; ++g)
            if (mask & (1 << (g - 1))) ends.push_back(g);
        ends.push_back(G);
        out.push_back(ends);
    }
    // Fewer stages come first, and stability keeps mask order among equals: with four groups {3,
    // 4} moves ahead of {1, 2, 4}.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return out;
}

QString StagePatternText(const std::vector<int>& ends)
{
    QStringList stages;
    int from = 1;
    for (int end : ends) {
        stages << GroupsText(from, end);
        // A stage starts just after the group that ended the one before, so the ends alone
        // describe the pattern.
        from = end + 1;
    }
    return stages.join(QStringLiteral("｜"));
}

QString SplitFactorRefusal(const Study& s, const std::vector<int>& ends, const Factor& f)
{
    std::vector<int> stages, groups;
    for (int c : f.columns) {
        const int g = GroupOfColumn(s.array, c);
        stages.push_back(StageOfGroup(ends, g));
        groups.push_back(g);
    }
    // Looks for two neighbouring columns in different stages. Finding none means they all share
    // one, which also passes a factor with one column or none. Crossing groups is accepted while
    // the stage is the same: columns 1, 2 and 3 of L8 pass under {2, 3} but not under {1, 3}.
    if (std::adjacent_find(stages.begin(), stages.end(), std::not_equal_to<>()) == stages.end()) return {};
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    QStringList columns, named;
    for (int c : f.columns) columns << QString::number(c);
    for (int g : groups) named << QString::number(g) + QStringLiteral("群");
    // At least two groups are named here, since columns of a single group would share a stage.
    // Columns 1, 2 and 3 under {1, 3} read 1群と2群.
    const QString last = named.takeLast();
    const QString groupsText = named.isEmpty() ? last : named.join(QStringLiteral("、")) + QStringLiteral("と") + last;
    return QStringLiteral("%1水準の因子「%2」の列（%3）が %4 にまたがっています。分割法では、多水準の因子の列を一つの群に入れてください。")
        .arg(WideNumber(f.levels), f.symbol, columns.join(QStringLiteral("、")), groupsText);
}

QString SetSplitStages(Study& s, const std::vector<int>& ends)
{
    // Clearing comes before the other checks, so it succeeds on any array and with an outer side.
    if (ends.empty()) {
        s.splitStages.clear();
        return {};
    }
    if (!SplitOffered(s.array)) return SplitNotOfferedText();
    if (s.robust.outer.kind != OuterKind::None) return SplitWithOuterText();
    const int G = GroupCount(s.array);
    // Sorted with no equal neighbours means strictly ascending. front is valid because empty ends
    // have already returned.
    const bool ordered = std::is_sorted(ends.begin(), ends.end()) &&
                         std::adjacent_find(ends.begin(), ends.end()) == ends.end() && ends.front() >= 1;
    if (ends.size() < 2 || !ordered || ends.back() != G)
        return QStringLiteral("分割法の段は、1群から%1群までを順に二つ以上に分けてください。").arg(G);
    // Every factor is checked before the assignment below, so a refusal leaves the earlier stages
    // in force.
    for (const Factor& f : s.factors)
        if (const QString refusal = SplitFactorRefusal(s, ends, f); !refusal.isEmpty()) return refusal;
    s.splitStages = ends;
    return {};
}

std::vector<int> UnitsOfStage(const Study& s, int stage)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    std::vector<int> units;
    // Also true when the study has no stages, in which case each run is its own unit.
    const bool last = stage >= int(s.splitStages.size());
    // The test comes first so that the stage index is read only when it is within splitStages.
    const int lastColumn = last || stage < 1 ? a.columns : LastColumnOf(s.array, s.splitStages[size_t(stage - 1)]);
    std::map<std::vector<int>, int> seen;
    for (int run = 1; run <= a.runs; ++run) {
        if (last) {
            units.push_back(run);
            continue;
        }
        // The key takes the levels from column 1 on, not just this stage's own columns, so units
        // of a later stage nest within those of an earlier one.
        std::vector<int> key;
        for (int c = 1; c <= lastColumn; ++c) key.push_back(a.level(run, c));
        // A new key takes the next number, and a repeated key keeps its first, so units are
        // numbered by first appearance. In L8 under {1, 3}, stage 1 compares column 1 alone and
        // gives two units of four runs.
        units.push_back(seen.emplace(key, int(seen.size()) + 1).first->second);
    }
    return units;
}

analysis::SplitDesign SplitDesignOf(const Study& s)
{
    analysis::SplitDesign d;
    d.design = DesignOf(s);
    const std::vector<QString> terms = TermLabels(s);
    for (int k = 1; k <= int(s.splitStages.size()); ++k) {
        analysis::SplitStage stage;
        stage.unitOfRun = UnitsOfStage(s, k);
        for (const QString& t : terms) {
            // An interaction across two stages is listed in both, so StagesOfTerm is used here
            // rather than StageOfTerm, which gives just the last.
            const std::vector<int> stages = StagesOfTerm(s, t);
            if (std::find(stages.begin(), stages.end(), k) != stages.end()) stage.terms.push_back(t);
        }
        d.stages.push_back(stage);
    }
    return d;
}

pf::tableexport::Table SplitUnitsTable(const Study& s)
{
    pf::tableexport::Table t;
    t.title = QStringLiteral("分割の単位");
    t.rows.push_back({QStringLiteral("段"), QStringLiteral("群"), QStringLiteral("列"), QStringLiteral("単位の数"),
                      QStringLiteral("実験ＮＯ")});
    int from = 1;
    for (int k = 1; k <= int(s.splitStages.size()); ++k) {
        const int end = s.splitStages[size_t(k - 1)];
        const std::vector<int> units = UnitsOfStage(s, k);
        // The map collects runs by unit in ascending unit number; its size is the count shown.
        // Runs are indexed from 0 but numbered from 1.
        std::map<int, QStringList> runs;
        for (size_t run = 0; run < units.size(); ++run) runs[units[run]] << QString::number(run + 1);
        QStringList unitTexts;
        for (const auto& [unit, list] : runs) unitTexts << list.join(QLatin1Char(','));
        const bool last = k == int(s.splitStages.size());
        const int lastColumn = std::min(LastColumnOf(s.array, end), ArrayOf(s.array).columns);
        // For L8 under {1, 3} the first row covers column 1 with 2 units, and the second covers
        // columns 2 to 7 with 8. The last stage has a unit for each run, so a short phrase
        // replaces the list.
        t.rows.push_back({QString::number(k), GroupsText(from, end),
                          QStringLiteral("%1〜%2").arg(FirstColumnOf(s.array, from)).arg(lastColumn),
                          QString::number(runs.size()),
                          last ? QStringLiteral("実験ごと") : unitTexts.join(QStringLiteral(" / "))});
        from = end + 1;
    }
    return t;
}

} // namespace arrays
