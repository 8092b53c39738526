// The two worked studies: designs, data and the plan on the screens.
#include "casestudies.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <numbers>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "shell/frm0Start.h"

namespace casestudy {

// ------------------------------------------------------------------ random numbers

uint64_t Random::next()
{
    // This is the SplitMix64 generator: the state moves on by a fixed odd step, wrapping at 64
    // bits, and a mixed copy of it is returned. Changing a constant or a shift changes the data of
    // every seed.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, scaled to [0, 1). The result never reaches
// 1, which normal() relies on when it subtracts it from 1.
double Random::uniform() { return double(next() >> 11) * 0x1.0p-53; }

double Random::normal()
{
    const double u1 = 1.0 - uniform();  // (0, 1]: the logarithm stays finite
    const double u2 = uniform();
    // Box-Muller transform. The sine partner is thrown away, so each call uses exactly two uniform
    // numbers and keeps no state between calls.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

// ------------------------------------------------------------------ the designs

namespace {

// Fields left out stay empty, as for the error columns "e" and the interactions, which have no
// levels of their own.
Column col(const char* symbol, const char* name = "", const char* l1 = "", const char* l2 = "", const char* note = "")
{
    return {QString::fromUtf8(symbol), QString::fromUtf8(name), QString::fromUtf8(l1), QString::fromUtf8(l2),
            QString::fromUtf8(note)};
}

Design makeCase1()
{
    Design d;
    d.number = 1;
    d.title = QStringLiteral("薄板重ね隅肉溶接のビード外観改善");
    d.memo = QStringLiteral(
        "薄板（SPCC 2.3mm）の重ね隅肉溶接（MAG半自動）でアンダーカット、スパッタ付着、ビードの蛇行による"
        "外観不良が多い。ビード外観を１組（良）、２組（手直しで可）、３組（不良）の３分類で判定し、各条件で"
        "１０本ずつ溶接して組ごとの本数を数える。母材の表面状態は現場で選べないので外側因子Ｒ（５水準）とし、"
        "表面状態が変わってもビード外観の良い条件を求める。現行条件と比較する。");
    d.fileStem = QStringLiteral("溶接外観");
    d.counts = true;
    d.classes = 3;
    d.outerLevels = 5;
    // Also the sum that the three class counts of each run must reach, which CountsProblem checks.
    d.perRun = 10;
    d.compareOld = true;
    // The position is the column of the L16 array, so the order must not change and all 15 entries
    // are needed. An interaction sits on the column whose number is the exclusive-or of its
    // factors' columns: A on 1 and C on 4 give AC on 5, G on 8 and H on 15 give GH on 7.
    d.columns = {
        col("A", "溶接電流", "180A", "220A", "現行：水準1"),
        col("B", "アーク電圧", "22V", "26V", "現行：水準2"),
        col("D", "溶接速度", "40cm/min", "60cm/min", "現行：水準2"),
        col("C", "シールドガス", "CO2 100%", "Ar80%+CO2 20%", "現行：水準1"),
        col("AC", "A×C"),
        col("e"),
        col("GH", "G×H"),
        col("G", "トーチ角度", "前進角10°", "後退角10°", "現行：水準2"),
        col("F", "ワイヤ突出し長さ", "15mm", "20mm", "現行：水準1"),
        col("I", "ガス流量", "15L/min", "20L/min", "現行：水準2"),
        col("e"),
        col("e"),
        col("e"),
        col("e"),
        col("H", "ウィービング", "なし", "あり（幅6mm）", "現行：水準1"),
    };
    // The helper has room for two levels only, so levels 3 to 5 of the outer factor go into the
    // note.
    d.outer = col("R", "母材の表面状態", "黒皮", "ショットブラスト", "R3：錆び　R4：油付着　R5：プライマ塗装");
    return d;
}

Design makeCase2()
{
    Design d;
    d.number = 2;
    d.title = QStringLiteral("突合せ溶接継手の引張強さ向上");
    d.memo = QStringLiteral(
        "板厚12mmのSM490A突合せ溶接継手（レ形開先、CO2半自動溶接）の引張強さを上げたい。各条件で試験片を"
        "２本ずつ採取して引張試験を行い、引張強さ（MPa）を測る。目標は平均５００MPa以上。電流と開先角度、"
        "電流と溶接速度の交互作用を取り上げる。");
    d.fileStem = QStringLiteral("溶接強度");
    d.counts = false;
    d.classes = 1;
    d.outerLevels = 1;
    d.perRun = 2;
    d.compareOld = false;
    // Same rule of positions as in case 1: A on 1 and H on 2 put AH on 3, A on 1 and C on 8 put AC
    // on 9.
    d.columns = {
        col("A", "溶接電流", "200A", "240A"),
        col("H", "開先角度", "45°", "60°"),
        col("AH", "A×H"),
        col("B", "予熱温度", "なし", "100℃"),
        col("F", "層間温度", "150℃以下", "250℃以下"),
        col("I", "溶接ワイヤ", "YGW11", "YGW18"),
        col("D", "ルートギャップ", "2mm", "4mm"),
        col("C", "溶接速度", "25cm/min", "35cm/min"),
        col("AC", "A×C"),
        col("e"),
        col("e"),
        col("e"),
        col("e"),
        col("e"),
        col("G", "裏当て材", "鋼製", "セラミック"),
    };
    return d;
}

} // namespace

const Design& Case(int number)
{
    // Both designs are built once, at the first call, and the returned reference stays valid until
    // the program ends. Any number other than 1 gives case 2.
    static const Design one = makeCase1(), two = makeCase2();
    return number == 1 ? one : two;
}

QString CaseFileName(int number, int screen)
{
    static const char* kinds[] = {"サンプリング諸元", "線点図", "因子と水準値詳細", "データ"};
    // screen must be 1 to 4, since it indexes the kinds directly. Case 1 with screen 4 gives
    // "KS16-1_4溶接外観-データ.txt".
    return QStringLiteral("KS16-%1_%2%3-%4.txt")
        .arg(number)
        .arg(screen)
        .arg(Case(number).fileStem, QString::fromUtf8(kinds[screen - 1]));
}

QStringList GuideCopyNames()
{
    // These names differ from those of CaseFileName, with an underscore before the kind and
    // another word for the levels, so the files are needed under both names. Entry k pairs with
    // GuideCopySource(k).
    return {QStringLiteral("KS16-2_2溶接強度_線点図.txt"), QStringLiteral("KS16-2_3溶接強度_実験の水準.txt")};
}

// Index 0 is the graph file of screen 2, index 1 the level file of screen 3.
QString GuideCopySource(int index) { return CaseFileName(2, index + 2); }

// ------------------------------------------------------------------ the data

namespace {

// x of a run on a column (1..15): +1 at level 1, -1 at level 2 of the standard array.
double x(int run, int column) { return basCyk16::StandardLevel(run - 1, column - 1) == 1 ? 1.0 : -1.0; }

int columnOf(const Design& d, const char* symbol)
{
    // Returns the first match counted from 1, and 0 for an unknown symbol. x() cannot take 0, so
    // look up only symbols that the design has.
    for (int c = 0; c < 15; ++c)
        if (d.columns[size_t(c)].symbol == QLatin1String(symbol)) return c + 1;
    return 0;
}

double logistic(double t) { return 1.0 / (1.0 + std::exp(-t)); }

} // namespace

// The result depends on the order in which random numbers are taken: moving or adding a draw
// changes all data after it for the same seed. Cells are stored outer level by outer level, 16
// runs each, the order that TypeData and CountsProblem index by.
Data Draw(int number, uint64_t seed)
{
    const Design& d = Case(number);
    Data data;
    data.seed = seed;
    Random rnd(seed);
    if (number == 1) {
        // rho shifts all runs of an outer level; gamma is the effect of C at that level. At R1, C1
        // lies 1.2 above C2 (2 x 0.6), at R5 it lies 0.6 below, which makes the R x C interaction.
        const double rho[5] = {0.8, 0.3, -0.2, -0.3, -0.6};
        const double gamma[5] = {0.6, 0.3, 0.0, -0.2, -0.3};
        const int D = columnOf(d, "D"), G = columnOf(d, "G"), H = columnOf(d, "H"), C = columnOf(d, "C");
        for (int j = 1; j <= d.outerLevels; ++j)
            for (int run = 1; run <= 16; ++run) {
                // Drawn once per cell and shared by its ten pieces, so the runs scatter more than
                // independent pieces would.
                const double u = 0.5 * rnd.normal();
                // Higher eta means better appearance. The G and H terms give G1H2 1.0 (0.3 + 0.3 +
                // 0.4), G2H1 -0.2, and G1H1 and G2H2 -0.4 each.
                const double eta = 0.5 * x(run, D) + 0.3 * x(run, G) - 0.3 * x(run, H) -
                                   0.4 * x(run, G) * x(run, H) + rho[j - 1] + gamma[j - 1] * x(run, C) + u;
                // Cumulative probabilities of class 1 and of classes 1 and 2. Both use the same
                // eta and -0.2 is below 1.5, so p1 stays below p12. At eta 0 they are about 0.45
                // and 0.82, leaving about 0.18 for class 3.
                const double p1 = logistic(-0.2 + eta), p12 = logistic(1.5 + eta);
                int n[3] = {0, 0, 0};
                for (int k = 0; k < d.perRun; ++k) {
                    const double v = rnd.uniform();
                    // One number places each piece in exactly one class, so the counts add up to
                    // perRun. At eta 0, v = 0.6 falls into class 2.
                    ++n[v < p1 ? 0 : v < p12 ? 1 : 2];
                }
                data.cells.push_back({QString::number(n[0]), QString::number(n[1]), QString::number(n[2])});
            }
    } else {
        const int A = columnOf(d, "A"), B = columnOf(d, "B"), F = columnOf(d, "F"), I = columnOf(d, "I"),
                  H = columnOf(d, "H"), C = columnOf(d, "C");
        for (int run = 1; run <= 16; ++run) {
            // Level 2 has x = -1, so A2 adds 8, A2H2 a further 4 and A2C1 another 4. With B2, F1
            // and I1 the mean reaches 526.5. H and C act only through A. The error of 3 is drawn
            // once per run and shared by its pieces.
            const double mean = 495 - 8 * x(run, A) - 6 * x(run, B) + 5 * x(run, F) + 4.5 * x(run, I) +
                                4 * x(run, A) * x(run, H) - 4 * x(run, A) * x(run, C) + 3 * rnd.normal();
            QStringList values;
            // The spread of 2 between pieces of the same run comes on top of the run's own error.
            for (int k = 0; k < d.perRun; ++k) values << QString::number(mean + 2 * rnd.normal(), 'f', 1);
            data.cells.push_back(values);
        }
    }
    return data;
}

// Measured data pass unchecked. For counts the first bad cell is reported and the rest are not
// looked at.
QString CountsProblem(const Design& d, const Data& data)
{
    if (!d.counts) return {};
    if (int(data.cells.size()) != 16 * d.outerLevels)
        return QStringLiteral("%1 cells, not %2").arg(data.cells.size()).arg(16 * d.outerLevels);
    for (size_t k = 0; k < data.cells.size(); ++k) {
        const QStringList& c = data.cells[k];
        int sum = 0;
        // Negative counts are refused separately, because 12, -2 and 0 would still add up to 10.
        // Text that is not a number clears the flag too.
        bool whole = c.size() == d.classes;
        for (const QString& t : c) {
            bool ok = false;
            const int n = t.toInt(&ok);
            whole = whole && ok && n >= 0;
            sum += n;
        }
        if (!whole || sum != d.perRun)
            return QStringLiteral("R%1 run %2: counts %3 do not add up to %4")
                .arg(k / 16 + 1)
                .arg(k % 16 + 1)
                .arg(c.join(QLatin1Char(' ')))
                .arg(d.perRun);
    }
    return {};
}

// ------------------------------------------------------------------ the plan on the screens

namespace {

void Press(pf::CommandButton& b)
{
    pf::App::dispatch([&] { b.setValue(true); });
}

QString boxes()
{
    // Holds every prompt since the last clear, which is why PlanOnScreens and WriteFiles clear the
    // script first.
    QString all;
    for (const QString& p : pf::DialogScript::prompts()) all += QStringLiteral(" [") + p + QLatin1Char(']');
    return all;
}

} // namespace

// Walks the screens in the user's order, each one opened by the button of the one before. The
// first step that fails ends the walk, leaves the screens as they stand and returns the reason
// with the messages shown.
QString PlanOnScreens(const Design& d)
{
    pf::DialogScript::clear();
    frm0Start->Show();
    Press(frm0Start->Command1);
    frm4RYNForm& c = *frm4RYN;
    c.Text1.setText(d.title);
    if (d.counts) {
        c.optBunKSuu.setValue(true);
        c.TxtBurTi.setText(QString::number(d.classes));
        c.optRuiSeki.setValue(true);
    } else {
        c.optTanRyou.setValue(true);
    }
    c.Option2[d.outerLevels > 1 ? 0 : 1].setValue(true);
    if (d.outerLevels > 1) c.Text3.setText(QString::number(d.outerLevels));
    c.Option3[0].setValue(true);
    c.Text4.setText(QString::number(d.perRun));
    c.Option4[0].setValue(true);
    c.Option5[d.compareOld ? 0 : 1].setValue(true);
    c.RichTextBox1.setText(d.memo);
    Press(c.cmdKakutei);
    // The next button serves as the sign that the confirmation was accepted; the same test follows
    // for the graph.
    if (!c.Command1.Enabled()) return QStringLiteral("the conditions were not confirmed:") + boxes();
    Press(c.Command1);
    // loaded() is asked first, so that Visible() is asked only of a form that exists.
    if (!frm1SseLect.loaded() || !frm1SseLect->Visible()) return QStringLiteral("no graph choice:") + boxes();
    frm1SseLect->Option1[0].setValue(true);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    GraphForm& g = *frm2Stz2L;
    if (!g.Visible()) return QStringLiteral("graph 1 not shown:") + boxes();
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(d.columns[size_t(i)].symbol);
    // Row 0 is the heading, so array column i + 1 is on row i + 1 and the outer factor follows on
    // row 16.
    for (int i = 0; i < 15; ++i) g.Fgrid.setTextMatrix(i + 1, 2, d.columns[size_t(i)].name);
    if (d.outerLevels > 1) g.Fgrid.setTextMatrix(16, 2, d.outer.name);
    Press(g.cmdKakutei);
    if (!g.Command1.Enabled()) return QStringLiteral("graph 1 was not confirmed:") + boxes();
    Press(g.Command1);
    frm3CkForm& a = *frm3Ck;
    if (!a.Visible()) return QStringLiteral("no array screen:") + boxes();
    Press(a.cmdKakutei);
    Press(a.Command1);
    frm2SujHyokiForm& l = *frm2SujHyoki;
    if (!l.Visible()) return QStringLiteral("no level screen:") + boxes();
    pf::FlexGridModel& t = l.SujFlxGrid;
    auto fill = [&](int row, const Column& column) {
        t.setTextMatrix(row, 2, column.level1);
        t.setTextMatrix(row, 3, column.level2);
        t.setTextMatrix(row, 4, column.note);
    };
    // Error and interaction columns are filled as well; their empty texts overwrite whatever the
    // rows held.
    for (int i = 0; i < 15; ++i) fill(i + 1, d.columns[size_t(i)]);
    if (d.outerLevels > 1) fill(16, d.outer);
    basSuj::ProceedToNextStep(l, *frm5DBf);
    if (!frm5DBf->Visible()) return QStringLiteral("no data sheet:") + boxes();
    // Reaching the data sheet is not enough: a single message box on the way makes the plan count
    // as failed.
    if (!pf::DialogScript::records().empty()) return QStringLiteral("boxes on the way:") + boxes();
    return {};
}

// The data sheet must already be laid out for the same design, as PlanOnScreens leaves it, and
// data must hold 16 cells for each outer level.
void TypeData(const Design& d, const Data& data)
{
    frm5DBfForm& s = *frm5DBf;
    const DataSheetGrid::SheetLayout& l = s.Layout();
    for (int j = 1; j <= d.outerLevels; ++j) {
        // With an outer factor each level has its own block of columns; without one the values
        // start at column 1. Run 1 goes to row 2.
        const int first = l.outer ? DataSheetGrid::BlockFirstColumn(l, j) : 1;
        for (int run = 1; run <= 16; ++run) {
            const QStringList& values = data.cells[size_t((j - 1) * 16 + run - 1)];
            for (int k = 0; k < values.size(); ++k) s.Fgrid.setTextMatrix(run + 1, first + k, values[k]);
        }
    }
    s.setDataChangeCount(0);
}

QString WriteFiles(const Design& d, const QString& folder)
{
    QDir().mkpath(folder);
    auto write = [&](pf::Form& f, int screen) {
        // The path is set only for the write and cleared afterwards even when it fails, so the
        // form does not keep it.
        f.Myfile = QDir(folder).filePath(CaseFileName(d.number, screen));
        const bool ok = f.FileWrite();
        f.Myfile.clear();
        return ok;
    };
    pf::DialogScript::clear();
    if (!write(*frm4RYN, 1)) return QStringLiteral("conditions file:") + boxes();
    // The comment grid as the graph reader takes the most rows, and the level table as
    // large as the level reader's staging table: the files then read on any screen.
    GraphForm& g = *frm2Stz2L;
    // The row count is put back before the result is tested, so a failed write also leaves the
    // screen's grid at its old size. The level table below is handled the same way.
    const int graphRows = g.Fgrid.Rows();
    g.Fgrid.setRows(21);
    const bool graphOk = write(g, 2);
    g.Fgrid.setRows(graphRows);
    if (!graphOk) return QStringLiteral("graph file:") + boxes();
    pf::FlexGridModel& t = frm2SujHyoki->SujFlxGrid;
    const int levelRows = t.Rows();
    t.setRows(26);
    const bool levelsOk = write(*frm2SujHyoki, 3);
    t.setRows(levelRows);
    if (!levelsOk) return QStringLiteral("level file:") + boxes();
    if (!write(*frm5DBf, 4)) return QStringLiteral("data file:") + boxes();
    // Comes last because it copies the graph and level files written above.
    if (d.number == 2)
        for (int k = 0; k < 2; ++k) {
            const QString to = QDir(folder).filePath(GuideCopyNames()[k]);
            // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
            QFile::remove(to);
            if (!QFile::copy(QDir(folder).filePath(GuideCopySource(k)), to)) return QStringLiteral("copy ") + to;
        }
    return {};
}

} // namespace casestudy
