#pragma once
// Helpers of the level-value tests: a plan on the planning screens (graph, symbols,
// names, array levels) from which the level-value table is built.
#include <QString>
#include <QStringList>
#include <vector>

class GraphForm;

namespace levels {

// Chooses linear graph n (1..6) on the selection screen, as the user does (its click
// handling runs), and returns that graph's screen, loaded.
GraphForm& ChooseGraph(int n);
// The symbol and factor name of L16 column `column` (1..15) in the graph's comment grid.
void SetFactor(GraphForm& g, int column, const QString& symbol, const QString& name);
// Symbols "A".."O" and names "因子A".. for the 15 columns.
void FillAllFactors(GraphForm& g);
// The level captions of array column `column` (0..14) for runs 0..15.
void SetColumnLevels(int column, const std::vector<int>& levels);
// Every level label of the array screen emptied.
void ClearAllLevels();
// A confirmed plan on the planning screens: the conditions of measured data with 3 samples
// and no outer factor under the title `title` (in bold with `boldTitle`), linear graph 1
// with factors A..O in its 15 columns, and the level values' screen confirmed; its next
// button not yet pressed.
void MakeMeasuredPlan(const QString& title, bool boldTitle = false);
// The lines of a CP932 file, without their CR LF.
QStringList FileLines(const QString& path);
// A fresh folder for the files of one test.
QString TempDir();

} // namespace levels
