#pragma once
// The two worked studies the program carries in its folder データファイル: their designs (the
// conditions, the linear graph, the level values, the memo), the data drawn from a seed,
// and the plan made on the planning screens and written by the screens' own writers.
//
// Case 1, 溶接外観: weld beads judged in three ordered classes (1組 good, 2組 to be
// reworked, 3組 rejected), 10 beads per run and surface state of the plate (the outer
// factor R at 5 levels). Case 2, 溶接強度: the tensile strength of two specimens per run.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace casestudy {

// The random numbers of the data: splitmix64, uniform numbers of 53 bits, normal numbers
// by Box-Muller (the cosine half). The same seed gives the same numbers on any machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double normal();   // mean 0, sd 1

private:
    uint64_t state_;
};

// A factor or column of the study on linear graph 1 (box = column - 1).
struct Column {
    QString symbol;   // "A", "AC", "e"
    QString name;     // the comment grid's factor name; "" for an error column
    QString level1, level2;
    QString note;     // the level table's "適用"
};

struct Design {
    int number = 0;              // 1, 2
    QString title;               // the study's name (実験名)
    QString memo;                // one paragraph, no line break
    QString fileStem;            // "溶接外観", "溶接強度"
    bool counts = false;         // 計数分類値 in three ordered classes (else 単純計量値)
    int classes = 1;
    int outerLevels = 1;         // levels of R; 1 without
    int perRun = 0;              // items (case 1) or specimens (case 2) per run and outer level
    bool compareOld = false;     // 比較する
    std::array<Column, 15> columns;
    Column outer;                // R: its name, levels 1 and 2, the other levels in the note
};

const Design& Case(int number);

// The eight files of the table of the demonstration and the guide's two names of case 2.
QString CaseFileName(int number, int screen);  // screen 1 conditions, 2 graph, 3 levels, 4 data
QStringList GuideCopyNames();                  // "KS16-2_2溶接強度_線点図.txt", "KS16-2_3溶接強度_実験の水準.txt"
QString GuideCopySource(int index);            // the file each copy equals

// The data of one draw: cells[(j - 1) * 16 + run - 1] are the texts of one outer level j
// and run (1..16): the classes 1..k (counts) or the values (measured), without the
// sample-count column.
struct Data {
    uint64_t seed = 0;
    std::vector<QStringList> cells;
};

// Case 1: P(1組) = L(-0.2 + eta), P(1組 or 2組) = L(1.5 + eta), L logistic,
// eta = 0.5xD + 0.3xG - 0.3xH - 0.4xGxH + rho_R + gamma_R xC + u, u ~ N(0, 0.5) per cell,
// x = +1 at level 1 and -1 at level 2; ten beads per cell drawn one by one.
// Case 2: y = 495 - 8xA - 6xB + 5xF + 4.5xI + 4xAxH - 4xAxC + run error (sd 3) +
// specimen error (sd 2), one decimal.
Data Draw(int number, uint64_t seed);

// The guard of case 1: every cell's counts add up to the beads per run (the program takes
// other sums without a word and weighs the classes wrongly). Empty when they do, else
// what is wrong.
QString CountsProblem(const Design& d, const Data& data);

// The plan made on the planning screens from the start page's "計画" to the data sheet:
// the conditions confirmed, graph 1 with the boxes and the factor names, the array and
// the level table with the level values. Empty when every screen took it, else why not.
QString PlanOnScreens(const Design& d);
// The data typed on the data sheet (the sample-count column as the sheet shows it).
void TypeData(const Design& d, const Data& data);
// The four files of the plan and the data into `folder`, each by its screen's writer
// (the graph's comment grid and the level table padded to the readers' largest, 21 and
// 26 rows); for case 2 also the guide's two copies. Empty when written, else why not.
QString WriteFiles(const Design& d, const QString& folder);

} // namespace casestudy
