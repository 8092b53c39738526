#include "assignment/interactionplaces.h"

#include <QStringList>
#include <map>
#include <set>

#include "assignment/GraphColumnTable.h"
#include "assignment/graphboxview.h"

namespace interactionplaces {

namespace {

bool isCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isTwoCapitals(const QString& s) { return s.size() == 2 && isCapital(s[0]) && isCapital(s[1]); }
int columnOf(int box) { return box + 1; }
// The L16 column of the interaction of columns a and b (the array's interaction table).
int interactionColumn(int a, int b) { return a ^ b; }

// The boxes of an "8X" group: columns 1 to 7, or on graph 3 columns 1, 2, 3, 8 to 11.
std::vector<int> eightLevelGroup(int graph)
{
    if (graph == 3) return {0, 1, 2, 7, 8, 9, 10};
    return {0, 1, 2, 3, 4, 5, 6};
}

struct Factors {
    std::map<QChar, std::set<int>> columns;  // factor letter -> its columns
    std::set<QChar> anywhere;                // factors whose columns the boxes do not give
};

Factors factorsOf(const GraphBoxView& form)
{
    Factors f;
    const int graph = form.GraphNumber();
    for (int box = 0; box < GraphColumnTable::kBoxes; ++box) {
        const QString s = form.Text(box);
        if (s.isEmpty() || isTwoCapitals(s)) continue;
        if (s.size() == 1 && isCapital(s[0])) {
            f.columns[s[0]].insert(columnOf(box));
        } else if (s.size() == 2 && s[0] == QLatin1Char('4') && isCapital(s[1]) &&
                   GraphColumnTable::IsLine(graph, box)) {
            const GraphColumnTable::Line* l = GraphColumnTable::LineOf(graph, box);
            for (int b : {l->box, l->endA, l->endB}) f.columns[s[1]].insert(columnOf(b));
        } else if (s.size() == 2 && s[0] == QLatin1Char('8') && isCapital(s[1]) && box == 2 && graph <= 3) {
            for (int b : eightLevelGroup(graph)) f.columns[s[1]].insert(columnOf(b));
        } else {
            for (QChar c : s)
                if (isCapital(c)) f.anywhere.insert(c);
        }
    }
    return f;
}

bool placed(const Factors& f, QChar x, QChar y, int column)
{
    if (x == y) return false;
    const bool xKnown = f.columns.count(x) != 0, yKnown = f.columns.count(y) != 0;
    const bool xAnywhere = f.anywhere.count(x) != 0, yAnywhere = f.anywhere.count(y) != 0;
    if ((!xKnown && !xAnywhere) || (!yKnown && !yAnywhere)) return false;
    if (xAnywhere || yAnywhere) return true;
    for (int a : f.columns.at(x))
        for (int b : f.columns.at(y))
            if (interactionColumn(a, b) == column) return true;
    return false;
}

} // namespace

std::vector<int> MisplacedInteractions(const GraphBoxView& form)
{
    const Factors f = factorsOf(form);
    std::vector<int> out;
    for (int box = 0; box < GraphColumnTable::kBoxes; ++box) {
        const QString s = form.Text(box);
        if (form.Visible(box) && isTwoCapitals(s) && !placed(f, s[0], s[1], columnOf(box))) out.push_back(box);
    }
    return out;
}

QString MisplacedInteractionsText(const GraphBoxView& form)
{
    QStringList parts;
    for (int box : MisplacedInteractions(form))
        parts << QStringLiteral("%1 の %2").arg(columnOf(box)).arg(form.Text(box));
    if (parts.isEmpty()) return {};
    return parts.join(QStringLiteral("、")) + QStringLiteral(" は交互作用の位置が適切ではありません。因子記号を確かめてください。");
}

} // namespace interactionplaces
