// The SN ratios, the sensitivity and the response table as functions of records, checked
// against R (tools/sn_reference.R): studies of 2 to 10 samples, with and without an outer
// factor, with constant and varying counts, read from sheets laid out as the data screen
// lays them out; every refusal with its text; the five titles of SN studies.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <map>

#include "common/testsupport.h"
#include "datasheet/DataSheetFile.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "snratio/SnRatio.h"
#include "snratio/SnSheet.h"
#include "snratio/SnTables.h"

using namespace snratio;

namespace {

Characteristic CharacteristicOf(const QString& word)
{
    if (word == "smaller") return Characteristic::Smaller;
    if (word == "larger") return Characteristic::Larger;
    if (word == "nominal") return Characteristic::Nominal;
    return Characteristic::NominalVariation;
}

struct ReferenceStudy {
    QString name;
    SheetShape shape;
    // (run, level) -> the cells typed
    std::map<std::pair<int, int>, QStringList> cells;
    struct Expected {
        Characteristic c;
        int run;
        int n;
        double mean, eta;
        std::optional<double> s;
    };
    std::vector<Expected> ratios;
};

const std::vector<QStringList>& Reference()
{
    static const std::vector<QStringList> lines =
        testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_reference.txt")));
    return lines;
}

std::vector<ReferenceStudy> Studies()
{
    std::vector<ReferenceStudy> out;
    for (const QStringList& t : Reference()) {
        if (t[0] == "study") {
            ReferenceStudy s;
            s.name = t[1];
            s.shape.repetitions = t[3].toInt();
            s.shape.outerLevels = t[5].toInt();
            s.shape.varying = t[7] == "1";
            out.push_back(s);
        } else if (t[0] == "cell") {
            out.back().cells[{t[1].toInt(), t[2].toInt()}] = t.mid(4);
        } else if (t[0] == "ratio") {
            out.back().ratios.push_back({CharacteristicOf(t[1]), t[2].toInt(), t[3].toInt(), t[4].toDouble(),
                                         t[5].toDouble(), t[6] == "-" ? std::nullopt : std::optional(t[6].toDouble())});
        }
    }
    return out;
}

// The data sheet of the study as the data screen lays it out: rows 2..17 the runs, one
// block of n value columns and the sampling number per outer level.
void FillSheet(pf::FlexGridModel& g, const ReferenceStudy& s)
{
    const int m = s.shape.repetitions + 1;
    g.setRows(18);
    g.setCols(1 + s.shape.outerLevels * m);
    for (const auto& [key, values] : s.cells) {
        const auto [run, level] = key;
        for (int c = 0; c < values.size(); ++c) g.setTextMatrix(run + 1, (level - 1) * m + c + 1, values[c]);
        // The sampling number; when the counts vary a further cell beyond it holds a value
        // that is no observation of the run.
        g.setTextMatrix(run + 1, level * m, QString::number(values.size()));
        if (s.shape.varying && values.size() < s.shape.repetitions)
            g.setTextMatrix(run + 1, (level - 1) * m + int(values.size()) + 1, QStringLiteral("999"));
    }
}

// The sheet's values as the data screen hands them over.
SheetValues SheetOf(const pf::FlexGridModel& g) { return {g.Rows(), g.Cols(), DataSheetFile::Cells(g)}; }

Observations ObservationsOfStudy(const ReferenceStudy& s)
{
    pf::FlexGridModel g;
    FillSheet(g, s);
    return ObservationsOf(SheetOf(g), s.shape);
}

} // namespace

TEST(SnRatio, EveryCharacteristicOfEveryRunAgreesWithR)
{
    const std::vector<ReferenceStudy> studies = Studies();
    ASSERT_EQ(studies.size(), 7u);
    for (const ReferenceStudy& s : studies) {
        SCOPED_TRACE(s.name.toStdString());
        const Observations runs = ObservationsOfStudy(s);
        ASSERT_EQ(s.ratios.size(), 64u);
        for (Characteristic c : kCharacteristics) {
            const StudyRatiosOrRefusal all = RatiosOf(c, runs);
            ASSERT_TRUE(all.ratios) << all.refusal.toStdString();
            for (const ReferenceStudy::Expected& e : s.ratios) {
                if (e.c != c) continue;
                const Ratio& r = all.ratios->runs[size_t(e.run - 1)];
                EXPECT_EQ(r.n, e.n) << "run " << e.run;
                EXPECT_NEAR(r.mean, e.mean, 1e-9) << "run " << e.run;
                EXPECT_NEAR(r.eta, e.eta, 1e-8) << NameOf(c).toStdString() << " run " << e.run;
                EXPECT_EQ(r.sensitivity.has_value(), e.s.has_value());
                if (e.s) {
                    EXPECT_NEAR(*r.sensitivity, *e.s, 1e-8) << "run " << e.run;
                }
            }
        }
    }
}

TEST(SnRatio, TheResponseTableAgreesWithR)
{
    std::array<QString, 15> symbols;
    std::array<std::array<QString, 15>, 16> levels;
    std::map<QString, std::map<QString, std::array<double, 16>>> values;  // study -> char/what
    for (const ReferenceStudy& s : Studies()) {
        const Observations runs = ObservationsOfStudy(s);
        for (Characteristic c : {Characteristic::Smaller, Characteristic::Nominal}) {
            const StudyRatiosOrRefusal all = RatiosOf(c, runs);
            ASSERT_TRUE(all.ratios);
            const QString name = c == Characteristic::Smaller ? "smaller" : "nominal";
            for (int i = 0; i < 16; ++i) {
                values[s.name][name + " eta"][size_t(i)] = all.ratios->runs[size_t(i)].eta;
                values[s.name][name + " S"][size_t(i)] = all.ratios->runs[size_t(i)].sensitivity.value_or(0);
            }
        }
    }
    struct Row {
        QString symbol;
        double width;
        int rank;
        QStringList means;
    };
    std::map<QString, std::vector<Row>> expected;  // "study char what" -> rows
    for (const QStringList& t : Reference()) {
        if (t[0] == "design") {
            const int c = t[1].toInt() - 1;
            symbols[size_t(c)] = t[2];
            for (int run = 0; run < 16; ++run) levels[size_t(run)][size_t(c)] = t[3 + run] == "-" ? "" : t[3 + run];
        } else if (t[0] == "effect") {
            expected[t[1] + " " + t[2] + " " + t[3]].push_back({t[4], t[5].toDouble(), t[6].toInt(), t.mid(7)});
        }
    }
    // An idle column and an outer-factor-like symbol carry no factor.
    symbols[13] = QStringLiteral("ア1");
    symbols[14] = QStringLiteral("R");
    for (int run = 0; run < 16; ++run) levels[size_t(run)][13] = levels[size_t(run)][14] = QStringLiteral("1");
    const std::vector<Factor> factors = FactorsOfArray(symbols, levels);
    QStringList order;
    for (const Factor& f : factors) order << f.symbol;
    EXPECT_EQ(order.join(' ').toStdString(), "A B D X Y Z P Q");

    ASSERT_EQ(expected.size(), 3u);
    for (const auto& [key, rows] : expected) {
        SCOPED_TRACE(key.toStdString());
        const QStringList k = key.split(' ');
        const std::vector<FactorEffect> table = ResponseTable(factors, values[k[0]][k[1] + " " + k[2]]);
        ASSERT_EQ(table.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(table[i].symbol, rows[i].symbol);
            EXPECT_NEAR(table[i].width, rows[i].width, 1e-8) << rows[i].symbol.toStdString();
            EXPECT_EQ(table[i].rank, rows[i].rank) << rows[i].symbol.toStdString();
            ASSERT_EQ(int(table[i].levelMeans.size()), rows[i].means.size()) << rows[i].symbol.toStdString();
            for (int l = 0; l < rows[i].means.size(); ++l) {
                ASSERT_TRUE(table[i].levelMeans[size_t(l)]);
                EXPECT_NEAR(*table[i].levelMeans[size_t(l)], rows[i].means[l].toDouble(), 1e-8);
            }
        }
    }
}

// Equal widths share their rank; a level no run has gets no mean and leaves the width to
// the others.
TEST(SnRatio, TiedWidthsShareTheirRankAndAnEmptyLevelHasNoMean)
{
    std::array<double, 16> v{};
    for (int i = 0; i < 16; ++i) v[size_t(i)] = i < 8 ? 1 : 3;
    Factor a{"A", {}}, b{"B", {}}, c{"C", {}};
    for (int i = 0; i < 16; ++i) {
        a.levels[size_t(i)] = i < 8 ? 1 : 2;         // width 2
        b.levels[size_t(i)] = i < 8 ? 2 : 1;         // width 2
        c.levels[size_t(i)] = i % 2 == 0 ? 1 : 3;    // width 0, level 2 empty
    }
    const std::vector<FactorEffect> t = ResponseTable({a, b, c}, v);
    EXPECT_EQ(t[0].rank, 1);
    EXPECT_EQ(t[1].rank, 1);
    EXPECT_EQ(t[2].rank, 3);
    ASSERT_EQ(t[2].levelMeans.size(), 3u);
    EXPECT_FALSE(t[2].levelMeans[1]);
    EXPECT_DOUBLE_EQ(t[2].width, 0);
}

TEST(SnRatio, EveryRefusalNamesTheFirstRunThatCannotGiveARatio)
{
    struct Case {
        Characteristic c;
        int run;                   // 1..16, the run given `bad`
        std::vector<double> bad;
        const char* text;
    };
    const Case cases[] = {
        {Characteristic::Smaller, 4, {5},
         "実験ＮＯ4 のデータが 1 個しかないため、ＳＮ比を求められません。2 個以上のデータが必要です。"},
        {Characteristic::Nominal, 1, {},
         "実験ＮＯ1 のデータが 0 個しかないため、ＳＮ比を求められません。2 個以上のデータが必要です。"},
        {Characteristic::Larger, 7, {3, -1.5, 0},
         "実験ＮＯ7 に 0 以下の値「-1.5」があるため、望大特性のＳＮ比を求められません。"},
        {Characteristic::Larger, 16, {0, 2}, "実験ＮＯ16 に 0 以下の値「0」があるため、望大特性のＳＮ比を求められません。"},
        {Characteristic::Smaller, 9, {0, 0, 0}, "実験ＮＯ9 のデータがすべて 0 のため、望小特性のＳＮ比を求められません。"},
        {Characteristic::Nominal, 12, {504.4, 504.4},
         "実験ＮＯ12 はデータのばらつきが 0 のため、望目特性のＳＮ比を求められません。"},
        {Characteristic::NominalVariation, 2, {0.1, 0.1, 0.1},
         "実験ＮＯ2 はデータのばらつきが 0 のため、望目特性（ばらつきのみ）のＳＮ比を求められません。"},
        {Characteristic::Nominal, 5, {-3, 3},
         "実験ＮＯ5 はばらつきが平均に比べて大きすぎるため、望目特性のＳＮ比を求められません。"},
        {Characteristic::Nominal, 5, {1, 2, -3},
         "実験ＮＯ5 はばらつきが平均に比べて大きすぎるため、望目特性のＳＮ比を求められません。"},
    };
    for (const Case& k : cases) {
        Observations runs;
        for (auto& r : runs) r = {10, 11, 12};
        runs[size_t(k.run - 1)] = k.bad;
        // A later run that cannot give a ratio either is not the one named.
        if (k.run < 16) runs[15] = {};
        const StudyRatiosOrRefusal got = RatiosOf(k.c, runs);
        EXPECT_FALSE(got.ratios);
        EXPECT_EQ(got.refusal, QString::fromUtf8(k.text));
    }
    // What the other characteristics make of the same runs: 望小 takes zeros and negatives.
    const RatioOrRefusal negative = RatioOf(Characteristic::Smaller, {-3, 3}, RunSubject(1));
    ASSERT_TRUE(negative.ratio);
    EXPECT_NEAR(negative.ratio->eta, -10 * std::log10(9.0), 1e-12);
}

// The data screen's own messages: a sampling number below 1 or above the repetitions when the
// counts vary, a cell too large to be a number; an observation that is not wholly a number
// (empty, a text, full-width, with letters after it) refuses its run.
TEST(SnRatio, TheSheetIsReadAsTheDataScreenReadsIt)
{
    SheetShape shape{2, 2, true};
    pf::FlexGridModel g;
    g.setRows(18);
    g.setCols(7);
    for (int r = 2; r <= 17; ++r)
        for (int level = 0; level < 2; ++level) {
            g.setTextMatrix(r, level * 3 + 1, QStringLiteral("4"));
            g.setTextMatrix(r, level * 3 + 3, QStringLiteral("1"));
        }
    g.setTextMatrix(5, 6, QString());
    try {
        ObservationsOf(SheetOf(g), shape);
        ADD_FAILURE() << "a missing sampling number passed";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("サンプリング数の入力が必要です（１以上）"));
    }
    g.setTextMatrix(5, 6, QStringLiteral("2"));
    g.setTextMatrix(5, 4, QStringLiteral("1e999"));
    try {
        ObservationsOf(SheetOf(g), shape);
        ADD_FAILURE() << "a value beyond a Double passed";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("実験 4、Ｒ2、1回目のデータ「1e999」は大きすぎて数として扱えません。値を確かめてください。"));
    }
    // An observation that is not wholly a number refuses its run by name and place: run 4's
    // second observation is its first at R2, its third the second there.
    const struct {
        const char* text;
        int col;
    } bad[] = {{"", 4}, {"abc", 4}, {"12abc", 4}, {"１２", 4}, {"***", 4}, {" ", 5}, {"1 2.5", 5}, {"&H10", 5}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        g.setTextMatrix(5, 4, QStringLiteral("3"));
        g.setTextMatrix(5, 5, QStringLiteral("5"));
        g.setTextMatrix(5, b.col, QString::fromUtf8(b.text));
        try {
            ObservationsOf(SheetOf(g), shape);
            ADD_FAILURE() << "a cell that is no number passed";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("実験ＮＯ4 の %1 番目のデータが空欄か数値でないため、ＳＮ比を求められません。")
                                           .arg(b.col == 4 ? 2 : 3));
        }
    }
    g.setTextMatrix(5, 4, QStringLiteral(" 3 "));
    g.setTextMatrix(5, 5, QStringLiteral("5"));
    // A cell beyond the run's count is not its observation, whatever it holds.
    g.setTextMatrix(6, 2, QStringLiteral("abc"));
    const Observations runs = ObservationsOf(SheetOf(g), shape);
    EXPECT_EQ(runs[3], (std::vector<double>{4, 3, 5}));
    EXPECT_EQ(runs[0], (std::vector<double>{4, 4}));
    EXPECT_EQ(runs[4], (std::vector<double>{4, 4}));
    // A count above the most samples laid out is refused with the data screen's words.
    g.setTextMatrix(5, 6, QStringLiteral("3"));
    try {
        ObservationsOf(SheetOf(g), shape);
        ADD_FAILURE() << "a count above the repetitions passed";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("サンプル数は 1～2 の範囲で入力してください。"));
    }
    g.setTextMatrix(5, 6, QStringLiteral("2"));
    g.setCols(6);
    EXPECT_THROW(ObservationsOf(SheetOf(g), shape), pf::RuntimeError);
}

TEST(SnRatio, AStudyIsAnSnStudyExactlyWhenItsTitleEndsWithOneOfTheFiveSuffixes)
{
    const std::pair<StudyKind, const char*> kinds[] = {
        {{false, Characteristic::Smaller}, "溶接強度（ＳＮ比　望小特性）"},
        {{false, Characteristic::Larger}, "溶接強度（ＳＮ比　望大特性）"},
        {{false, Characteristic::Nominal}, "溶接強度（ＳＮ比　望目特性）"},
        {{false, Characteristic::NominalVariation}, "溶接強度（ＳＮ比　望目特性（ばらつきのみ））"},
        {{true, Characteristic::Nominal}, "溶接強度（感度）"},
    };
    for (const auto& [kind, title] : kinds) {
        EXPECT_EQ(SnTitle(QStringLiteral("溶接強度"), kind), QString::fromUtf8(title));
        EXPECT_EQ(KindOfTitle(QString::fromUtf8(title)), kind) << title;
    }
    for (const char* other : {"溶接強度", "溶接強度（ＳＮ比 望小特性）", "（ＳＮ比　望小特性）の比較", "溶接強度（ＳＮ比　望小特性)",
                              "溶接強度（感度） ", ""})
        EXPECT_FALSE(KindOfTitle(QString::fromUtf8(other))) << other;
    // An SN study of an SN study is one of the last characteristic.
    EXPECT_EQ(KindOfTitle(QStringLiteral("溶接強度（感度）（ＳＮ比　望大特性）")),
              (StudyKind{false, Characteristic::Larger}));
}

TEST(SnRatio, RatiosAreShownWithTwoDecimalsAndHeldWithFour)
{
    EXPECT_EQ(Shown(-23.44713), QStringLiteral("-23.45"));
    EXPECT_EQ(SheetValue(-23.44713), QStringLiteral("-23.4471"));
    EXPECT_DOUBLE_EQ(SheetRounded(12.345678), 12.3457);
}

// Every number of the SN tables rounds a tie of its decimal value half away from zero, as
// the array road's tables and the L16 road do: η 31.255 "31.26", -31.255 "-31.26" (doubles
// below their ties), β 2.00005 "2.0001", -2.00005 "-2.0001", the sheet's four decimals alike.
TEST(SnRatio, TiesRoundHalfAwayFromZero)
{
    EXPECT_EQ(Shown(31.255), QStringLiteral("31.26"));
    EXPECT_EQ(Shown(-31.255), QStringLiteral("-31.26"));
    EXPECT_EQ(ShownValue(Response::Eta, -31.255), QStringLiteral("-31.26"));
    EXPECT_EQ(ShownValue(Response::Beta, 2.00005), QStringLiteral("2.0001"));
    EXPECT_EQ(ShownValue(Response::Beta, -2.00005), QStringLiteral("-2.0001"));
    EXPECT_EQ(SheetValue(-2.00005), QStringLiteral("-2.0001"));
    EXPECT_EQ(ShownValue(Response::Beta, -0.00001), QStringLiteral("0.0000"));
}
