// 損失最小の水準 of studies of several characteristics against R's exhaustive search
// (tools/least_loss_reference.R): twelve 3-level factors on L27, whose least a search of one
// factor at a time from each characteristic's best levels misses (it ends at another level of
// A, at twice the loss), and a study whose adjustment factor the search sets for each set of
// the others where the 望目's mean meets its target, as 調整 interpolates it.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "arrays/Characteristics.h"
#include "arrays/Overall.h"
#include "arrays/Robust.h"
#include "arrays/Tuning.h"

namespace {

using namespace arrays;

// The fixture's lines of a study: its data by characteristic and run, and its results by key.
struct Reference {
    std::map<QString, std::vector<std::vector<double>>> data;
    std::map<QString, QStringList> results;
};

Reference ReadReference(const QString& study)
{
    Reference r;
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/least_loss_reference.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList w = QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() < 3 || w[1] != study) continue;
        if (w[0] == QStringLiteral("data")) {
            std::vector<double> y;
            for (qsizetype i = 4; i < w.size(); ++i) y.push_back(w[i].toDouble());
            r.data[w[2]].push_back(y);
        } else {
            r.results[w[0]] = w.mid(2);
        }
    }
    return r;
}

std::map<QString, int> LevelsOf(const QString& symbols, const QString& digits)
{
    std::map<QString, int> out;
    for (qsizetype i = 0; i < symbols.size(); ++i) out[symbols.mid(i, 1)] = digits[i].digitValue();
    return out;
}

void Fill(Study& s, const std::vector<std::vector<double>>& y)
{
    ASSERT_EQ(y.size(), s.data.size());
    for (size_t r = 0; r < y.size(); ++r)
        for (size_t k = 0; k < 3; ++k) s.data[r][k] = y[r][k];
}

// A characteristic added after the first, of three observations a run.
void Add(Study& s, const QString& name, Response kind, const std::vector<std::vector<double>>& y, analysis::LossData loss)
{
    ASSERT_EQ(AddCharacteristic(s, name), QString());
    SetRepeats(s, 3);
    s.response = kind;
    Fill(s, y);
    ASSERT_EQ(SetLossData(s, CharacteristicCount(s) - 1, loss), QString());
}

// Factors of three levels on the columns, the first characteristic a 望目 of target 10.
Study StudyOf(const Reference& r, const QString& symbols, const std::vector<int>& columns)
{
    Study s = NewStudy(ArrayId::L27, 3);
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        Factor f;
        f.symbol = symbols.mid(i, 1);
        f.levels = 3;
        f.columns = {columns[size_t(i)]};
        f.levelValues = {QStringLiteral("13"), QStringLiteral("8"), QStringLiteral("10")};
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    s.response = Response::Nominal;
    Fill(s, r.data.at(QStringLiteral("nominal")));
    EXPECT_EQ(SetCharacteristicTarget(s, 0, 10.0), QString());
    EXPECT_EQ(SetLossData(s, 0, analysis::LossData{1, 500, {}, {}}), QString());
    return s;
}

double TotalLoss(const Study& s, const std::vector<CharacteristicAnalysis>& all, const std::map<QString, int>& levels)
{
    double total = 0;
    for (const CharacteristicAnalysis& c : all) total += CharacteristicLoss(s, c, levels).perUnit.value_or(NAN);
    return total;
}

TEST(ArraysLeastLoss, TwelveFactorsOnL27TheLeastThatOneFactorAtATimeMisses)
{
    const Reference r = ReadReference(QStringLiteral("l27-12"));
    const QString symbols = QStringLiteral("ABCDEFGHIJKL");
    Study s = StudyOf(r, symbols, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Add(s, QStringLiteral("摩耗"), Response::Smaller, r.data.at(QStringLiteral("smaller")), {5, 200, {}, {}});
    Add(s, QStringLiteral("強度"), Response::Larger, r.data.at(QStringLiteral("larger")), {20, 300, {}, {}});
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    // The study is R's: the loss at the end of R's search of one factor at a time.
    const QStringList coordinate = r.results.at(QStringLiteral("coordinate"));
    EXPECT_NEAR(TotalLoss(s, all, LevelsOf(symbols, coordinate[0])), coordinate[1].toDouble(), 1e-9);
    const LeastLoss l = LeastLossOf(s, all);
    ASSERT_TRUE(l.refusal.isEmpty()) << l.refusal.toStdString();
    const QStringList least = r.results.at(QStringLiteral("least"));
    EXPECT_EQ(l.levels, LevelsOf(symbols, least[0]));
    ASSERT_TRUE(l.search.loss);
    EXPECT_NEAR(*l.search.loss, least[1].toDouble(), 1e-9);
    EXPECT_NEAR(TotalLoss(s, all, l.levels), least[1].toDouble(), 1e-9);
    EXPECT_NE(l.levels.at(QStringLiteral("A")), LevelsOf(symbols, coordinate[0]).at(QStringLiteral("A")));
    EXPECT_EQ(l.search.method, analysis::SearchMethod::BranchAndBound);
    EXPECT_TRUE(l.search.proved);
    EXPECT_EQ(l.search.combinations, 531441);
    EXPECT_LT(l.search.evaluated, 531441);
    const QString text = LeastLossText(s, l);
    EXPECT_TRUE(text.startsWith(QStringLiteral("損失最小の水準（分枝限定法、531441 通りのうち "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("A3 B3 C3 D3 E1 F1 G3 H2 I1 J2 K2 L3　合計損失 12.70 円"))) << text.toStdString();
    // A search cancelled, or stopped before its least is proved, heads its best found so, with
    // how far above the least it may be.
    LeastLoss unproved = l;
    unproved.search.proved = false;
    unproved.search.cancelled = true;
    unproved.search.evaluated = 1200;
    unproved.search.lowerBound = *l.search.loss - 7.5;
    EXPECT_EQ(LeastLossText(s, unproved).toStdString(),
              "探索を取り消しました。見つけた中で最良の水準（1200 通りを評価）: A3 B3 C3 D3 E1 F1 G3 H2 I1 J2 K2 L3　"
              "合計損失 12.70 円（損失最小との差は 7.50 円以内）");
    unproved.search.cancelled = false;
    EXPECT_TRUE(LeastLossText(s, unproved).startsWith(QStringLiteral("531441 通りの探索を打ち切りました。見つけた中で最良の水準（")));
}

TEST(ArraysLeastLoss, TheAdjustmentFactorIsPutWhereTheMeanMeetsItsTarget)
{
    const Reference r = ReadReference(QStringLiteral("l27-adjust"));
    Study s = StudyOf(r, QStringLiteral("ABCDEH"), {1, 2, 5, 9, 10, 12});
    s.robust.adjustment = QStringLiteral("H");
    s.robust.target = 10;
    Add(s, QStringLiteral("摩耗"), Response::Smaller, r.data.at(QStringLiteral("smaller")), {5, 200, {}, {}});
    ASSERT_TRUE(CharacteristicStudy(s, 1).robust.adjustment.isEmpty());
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    const LeastLoss l = LeastLossOf(s, all);
    ASSERT_TRUE(l.refusal.isEmpty()) << l.refusal.toStdString();
    EXPECT_EQ(l.searched, (std::vector<QString>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(l.adjustment, QStringLiteral("H"));
    const QStringList least = r.results.at(QStringLiteral("least"));
    std::map<QString, int> found = l.levels;
    found.erase(QStringLiteral("H"));
    EXPECT_EQ(found, LevelsOf(QStringLiteral("ABCDE"), least[0]));
    ASSERT_TRUE(l.search.loss);
    EXPECT_NEAR(*l.search.loss, least[1].toDouble(), 1e-9);
    ASSERT_TRUE(l.interpolated);
    EXPECT_NEAR(l.interpolated->value, least[3].toDouble(), 1e-9);
    EXPECT_EQ(l.interpolated->lower, 2);  // 8
    EXPECT_EQ(l.interpolated->upper, 3);  // 10
    // 調整 at the levels found says the same, and marks the level taken.
    const Study first = CharacteristicStudy(s, 0);
    const CharacteristicAnalysis& nominal = all[0];
    const std::vector<AdjustmentRow> rows =
        AdjustmentOf(first, nominal.main, nominal.mainAnova, nominal.second, nominal.secondAnova, l.levels, QStringLiteral("H"));
    const std::optional<analysis::InterpolatedLevel> shown = InterpolatedAdjustmentOf(first, rows);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->value, l.interpolated->value, 1e-9);
    EXPECT_EQ(NearestLevel(rows, 10), l.levels.at(QStringLiteral("H")));
    EXPECT_TRUE(LeastLossText(s, l).endsWith(
        QStringLiteral("A3 B2 C2 D3 E1　調整因子 H 9.4344（第2水準（8）と第3水準（10）の間を補間）　合計損失 13.78 円")))
        << LeastLossText(s, l).toStdString();
}

} // namespace
