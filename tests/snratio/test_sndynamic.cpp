// The dynamic characteristics and the response tables of the SN window as functions of
// records, against R (tools/sn_dynamic_reference.R): zero-point and reference-point, 2 to 5
// signal levels, one to four observations a level, constant and varying counts; the
// response tables of the means, η, S, β and standard deviations; every refusal with its text.
#include <gtest/gtest.h>

#include <QString>
#include <QRectF>
#include <cmath>
#include <map>

#include "datasheet/DataSheetFile.h"
#include "common/testsupport.h"
#include "platform/flexgrid.h"
#include "platform/printsurface.h"
#include "snratio/SnSheet.h"
#include "snratio/SnRatio.h"
#include "snratio/SnInteraction.h"
#include "snratio/SnTables.h"

using namespace snratio;

namespace {

struct DynamicStudy {
    QString name;
    std::vector<double> signal;
    LevelObservations runs;
    struct Expected {
        Characteristic c;
        int run, n;
        double mean, sd, eta, s, beta;
    };
    std::vector<Expected> ratios;
};

const std::vector<QStringList>& Reference()
{
    static const std::vector<QStringList> lines =
        testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_dynamic_reference.txt")));
    return lines;
}

Characteristic DynamicOf(const QString& word)
{
    return word == "zero" ? Characteristic::DynamicZero : Characteristic::DynamicReference;
}

std::vector<DynamicStudy> Studies()
{
    std::vector<DynamicStudy> out;
    for (const QStringList& t : Reference()) {
        if (t[0] == "dyn") {
            out.push_back(DynamicStudy{t[1], {}, {}, {}});
            for (auto& run : out.back().runs) run.resize(size_t(t[3].toInt()));
        } else if (t[0] == "signal") {
            for (int k = 1; k < t.size(); ++k) out.back().signal.push_back(t[k].toDouble());
        } else if (t[0] == "cell") {
            std::vector<double>& cell = out.back().runs[size_t(t[1].toInt() - 1)][size_t(t[2].toInt() - 1)];
            for (int k = 3; k < t.size(); ++k) cell.push_back(t[k].toDouble());
        } else if (t[0] == "ratio") {
            out.back().ratios.push_back({DynamicOf(t[1]), t[2].toInt(), t[3].toInt(), t[4].toDouble(), t[5].toDouble(),
                                         t[6].toDouble(), t[7].toDouble(), t[8].toDouble()});
        }
    }
    return out;
}

std::vector<Factor> DesignFactors()
{
    std::array<QString, 15> symbols;
    std::array<std::array<QString, 15>, 16> levels;
    for (const QStringList& t : Reference())
        if (t[0] == "design") {
            const size_t c = size_t(t[1].toInt() - 1);
            symbols[c] = t[2];
            for (size_t run = 0; run < 16; ++run) levels[run][c] = t[3 + int(run)];
        }
    return FactorsOfArray(symbols, levels);
}

Response ResponseOf(const QString& word)
{
    if (word == "mean") return Response::Mean;
    if (word == "eta") return Response::Eta;
    if (word == "S") return Response::Sensitivity;
    if (word == "beta") return Response::Beta;
    return Response::Sd;
}

} // namespace

TEST(SnDynamic, EveryRunOfEveryStudyAgreesWithR)
{
    const std::vector<DynamicStudy> studies = Studies();
    ASSERT_EQ(studies.size(), 6u);
    for (const DynamicStudy& s : studies) {
        SCOPED_TRACE(s.name.toStdString());
        ASSERT_EQ(s.ratios.size(), 32u);
        for (Characteristic c : kDynamicCharacteristics) {
            const StudyRatiosOrRefusal all = DynamicRatiosOf(c, s.signal, s.runs);
            ASSERT_TRUE(all.ratios) << all.refusal.toStdString();
            for (const DynamicStudy::Expected& e : s.ratios) {
                if (e.c != c) continue;
                const Ratio& r = all.ratios->runs[size_t(e.run - 1)];
                SCOPED_TRACE(NameOf(c).toStdString() + " run " + std::to_string(e.run));
                EXPECT_EQ(r.n, e.n);
                EXPECT_NEAR(r.mean, e.mean, 1e-9);
                EXPECT_NEAR(r.sd, e.sd, 1e-9);
                EXPECT_NEAR(r.eta, e.eta, 1e-8);
                ASSERT_TRUE(r.sensitivity && r.beta);
                EXPECT_NEAR(*r.sensitivity, e.s, 1e-8);
                EXPECT_NEAR(*r.beta, e.beta, 1e-10);
            }
        }
    }
}

TEST(SnDynamic, TheResponseTablesOfEveryResponseAgreeWithR)
{
    const std::vector<Factor> factors = DesignFactors();
    ASSERT_EQ(factors.size(), 5u);
    std::map<QString, DynamicStudy> studies;
    for (DynamicStudy& s : Studies()) studies[s.name] = s;
    int checked = 0;
    std::map<QString, WindowValues> values;
    for (const QStringList& t : Reference()) {
        if (t[0] != "effect") continue;
        const QString key = t[1] + " " + t[2];
        if (!values.count(key)) {
            const DynamicStudy& s = studies.at(t[1]);
            const WindowValuesOrRefusal v = DynamicValuesOf(DynamicOf(t[2]), s.signal, s.runs, factors);
            ASSERT_TRUE(v.values) << v.refusal.toStdString();
            values[key] = *v.values;
        }
        const std::vector<FactorEffect>& table = values[key].effectsOf(ResponseOf(t[3]));
        const auto it = std::find_if(table.begin(), table.end(), [&](const FactorEffect& e) { return e.symbol == t[4]; });
        ASSERT_NE(it, table.end()) << t.join(' ').toStdString();
        SCOPED_TRACE(t.mid(0, 5).join(' ').toStdString());
        EXPECT_NEAR(it->width, t[5].toDouble(), 1e-8);
        EXPECT_EQ(it->rank, t[6].toInt());
        ASSERT_EQ(it->levelMeans.size(), size_t(t.size() - 7));
        for (size_t l = 0; l < it->levelMeans.size(); ++l) EXPECT_NEAR(*it->levelMeans[l], t[7 + int(l)].toDouble(), 1e-8);
        ++checked;
    }
    EXPECT_EQ(checked, 6 * 2 * 5 * 5);
}

TEST(SnDynamic, TheTablesStandSideBySideWithTheirResponsesHeadings)
{
    const DynamicStudy s = Studies().front();
    const WindowValuesOrRefusal v = DynamicValuesOf(Characteristic::DynamicZero, s.signal, s.runs, DesignFactors());
    ASSERT_TRUE(v.values);
    // Chosen in any order, shown in the order of the responses; a response the characteristic
    // lacks is not shown.
    const std::vector<Response> shown =
        ShownResponses(*v.values, {Response::Sd, Response::Beta, Response::Mean, Response::Eta, Response::Sensitivity});
    ASSERT_EQ(shown.size(), 5u);
    const std::vector<QStringList> rows = EffectRows(*v.values, shown);
    ASSERT_EQ(rows.size(), 2u + 5u);
    EXPECT_EQ(rows[0].join('|'), "|平均||||ＳＮ比 η||||感度 S||||β||||標準偏差|||");
    EXPECT_EQ(rows[1].mid(0, 5).join('|'), "因子|第1水準|第2水準|効果の幅|順位");
    EXPECT_EQ(rows[2][0], "A");
    const FactorEffect& beta = v.values->beta.front();
    EXPECT_EQ(rows[2][13], QString::number(*beta.levelMeans[0], 'f', 4));
    EXPECT_EQ(rows[2][1], Shown(*v.values->mean.front().levelMeans[0]));
    const std::vector<QStringList> runs = RunRows(*v.values);
    EXPECT_EQ(runs[0].join('|'), "実験ＮＯ|ｎ|平均|標準偏差|ＳＮ比 η(db)|感度 S(db)|β");
    EXPECT_EQ(runs[1][3], Shown(v.values->ratios.runs[0].sd));

    const WindowValuesOrRefusal larger = ValuesOf(Characteristic::Larger, {}, {});
    EXPECT_FALSE(larger.values);
    Observations plain;
    for (auto& run : plain) run = {1.0, 2.0, 4.0};
    const WindowValuesOrRefusal l = ValuesOf(Characteristic::Larger, plain, DesignFactors());
    ASSERT_TRUE(l.values);
    EXPECT_EQ(ShownResponses(*l.values, {Response::Sensitivity, Response::Beta, Response::Sd}),
              (std::vector<Response>{Response::Sd}));
    EXPECT_NEAR(l.values->ratios.runs[0].sd, std::sqrt(7.0 / 3.0), 1e-12);
}

TEST(SnDynamic, ARunOrASignalWithoutARatioIsRefusedInWords)
{
    const QString tail = QStringLiteral("、動特性のＳＮ比を求められません。");
    // The signal.
    EXPECT_EQ(SignalOf(1, {}).refusal, "動特性には外側因子Ｒ（信号因子）が必要です。");
    EXPECT_EQ(SignalOf(3, {"1", "2kg", "3"}).refusal, "信号因子（外側因子Ｒ）の水準値が数値でないため" + tail);
    EXPECT_EQ(SignalOf(3, {"1", "2"}).refusal, "信号因子（外側因子Ｒ）の水準値が数値でないため" + tail);
    EXPECT_EQ(SignalOf(2, {" 0.5", "1e1 "}).values, (std::vector<double>{0.5, 10.0}));

    struct Case {
        Characteristic c;
        std::vector<double> signal;
        SignalObservations y;
        QString refusal;
    };
    const QString run = RunSubject(4);
    const std::vector<Case> cases = {
        {Characteristic::DynamicZero, {1, 2}, {{3}, {}}, "実験ＮＯ4 のデータが 1 個しかないため、ＳＮ比を求められません。2 個以上のデータが必要です。"},
        {Characteristic::DynamicReference, {1, 2}, {{3}, {5}}, "実験ＮＯ4 のデータが 2 個しかないため、ＳＮ比を求められません。3 個以上のデータが必要です。"},
        {Characteristic::DynamicZero, {0, 0}, {{3, 4}, {5}}, "信号因子の水準値がすべて同じため" + tail},
        {Characteristic::DynamicReference, {2, 2, 2}, {{3}, {4}, {5}}, "信号因子の水準値がすべて同じため" + tail},
        {Characteristic::DynamicZero, {1, 2, 3}, {{2, 2}, {4}, {6, 6}}, "実験ＮＯ4 はデータのばらつきが 0 のため" + tail},
        {Characteristic::DynamicReference, {1, 2, 3}, {{7, 7}, {9}, {11}}, "実験ＮＯ4 はデータのばらつきが 0 のため" + tail},
        {Characteristic::DynamicZero, {1, 2}, {{5, -5}, {1, -1}}, "実験ＮＯ4 は Sβ が誤差分散以下のため" + tail},
        {Characteristic::DynamicReference, {1, 2}, {{0, 0}, {3, -3}}, "実験ＮＯ4 は Sβ が誤差分散以下のため" + tail},
        {Characteristic::DynamicReference, {1, 2, 3}, {{}, {3, 4}, {5}}, "実験ＮＯ4 は信号因子の第1水準のデータがないため" + tail},
    };
    for (const Case& k : cases) {
        const RatioOrRefusal r = DynamicRatioOf(k.c, k.signal, k.y, run);
        EXPECT_FALSE(r.ratio) << k.refusal.toStdString();
        EXPECT_EQ(r.refusal, k.refusal);
    }
    // A run refused stops the study at that run, nothing computed.
    LevelObservations runs;
    for (auto& r : runs) r = {{1.0, 1.2}, {2.1, 1.9}};
    runs[6] = {{1.0, 1.0}, {2.0, 2.0}};
    const StudyRatiosOrRefusal all = DynamicRatiosOf(Characteristic::DynamicZero, {1, 2}, runs);
    EXPECT_FALSE(all.ratios);
    EXPECT_EQ(all.refusal, "実験ＮＯ7 はデータのばらつきが 0 のため" + tail);
    // A static ratio is never taken of a dynamic characteristic.
    EXPECT_FALSE(RatioOf(Characteristic::DynamicZero, {1, 2}, run).ratio);
}

TEST(SnDynamic, TheStudiesOfTheDynamicCharacteristicsAreNamedByTheirTitles)
{
    EXPECT_EQ(NameOf(Characteristic::DynamicZero), "動特性（ゼロ点比例）");
    EXPECT_EQ(NameOf(Characteristic::DynamicReference), "動特性（基準点比例）");
    EXPECT_EQ(SnTitle("溶接", {false, Characteristic::DynamicZero}), "溶接（ＳＮ比　動特性ゼロ点比例）");
    EXPECT_EQ(SnTitle("溶接", {false, Characteristic::DynamicReference}), "溶接（ＳＮ比　動特性基準点比例）");
    EXPECT_EQ(SnTitle("溶接", {true, Characteristic::DynamicZero}), "溶接（感度）");
    EXPECT_EQ(KindOfTitle("溶接（ＳＮ比　動特性ゼロ点比例）"), (StudyKind{false, Characteristic::DynamicZero}));
    EXPECT_EQ(KindOfTitle("溶接（ＳＮ比　動特性基準点比例）"), (StudyKind{false, Characteristic::DynamicReference}));
}

TEST(SnInteraction, ThePlotsPointsAgreeWithRsTapply)
{
    std::vector<Factor> factors = DesignFactors();
    Factor x{QStringLiteral("X"), {}};
    for (const QStringList& t : Reference())
        if (t[0] == "iafactor")
            for (size_t run = 0; run < 16; ++run) x.levels[run] = t[2 + int(run)].toInt();
    factors.push_back(x);
    DynamicStudy k2;
    for (const DynamicStudy& s : Studies())
        if (s.name == "k2") k2 = s;
    const WindowValuesOrRefusal v = DynamicValuesOf(Characteristic::DynamicZero, k2.signal, k2.runs, factors);
    ASSERT_TRUE(v.values);
    const auto factor = [&](const QString& symbol) {
        return *std::find_if(factors.begin(), factors.end(), [&](const Factor& f) { return f.symbol == symbol; });
    };
    int checked = 0;
    for (const QStringList& t : Reference()) {
        if (t[0] != "ia") continue;
        const InteractionPlot p = InteractionOf(factor(t[1]), factor(t[2]),
                                                v.values->runValues(t[3] == "eta" ? Response::Eta : Response::Mean));
        SCOPED_TRACE(t.join(' ').toStdString());
        EXPECT_EQ(p.first, t[1]);
        EXPECT_EQ(p.second, t[2]);
        const size_t a = size_t(t[4].toInt() - 1), b = size_t(t[5].toInt() - 1);
        ASSERT_LT(b, p.means.size());
        ASSERT_LT(a, p.means[b].size());
        ASSERT_TRUE(p.means[b][a]);
        EXPECT_NEAR(*p.means[b][a], t[6].toDouble(), 1e-9);
        ++checked;
    }
    EXPECT_EQ(checked, 2 * (4 + 6 + 6));
}

TEST(SnInteraction, TheArrayAssignsTwoFactorInteractionsOfTwoAndThreeLevelFactors)
{
    std::array<QString, 15> symbols = {"A", "B", "AB", "X12", "AX", "AB", "BR", "X13", "AD", "e", "", "F", "AF", "XA", "BA"};
    std::array<std::array<QString, 15>, 16> levels;
    for (size_t run = 0; run < 16; ++run) {
        for (size_t c = 0; c < 15; ++c) levels[run][c] = QString::number(1 + int((run >> (c % 4)) & 1));
        levels[run][3] = levels[run][7] = QString::number(1 + int(run % 3));
        levels[run][11] = QString::number(1 + int(run % 4));
    }
    const std::vector<Factor> factors = FactorsOfArray(symbols, levels);
    QStringList names;
    for (const InteractionPair& p : InteractionsOfArray(symbols, factors))
        names << factors[p.first].symbol + factors[p.second].symbol;
    // "BR": R is no factor of the array; "AD": no D; "AF": F has four levels; "XA" and "BA"
    // are interactions already assigned.
    EXPECT_EQ(names.join(' '), "AB AX");
}

TEST(SnDynamic, TheSheetIsReadByLevelOfTheSignalWithItsOwnCountsWhenTheyVary)
{
    // Three levels of R, at most two samples: each block two values and its sampling number.
    const SheetShape shape{3, 2, true};
    pf::FlexGridModel g;
    g.setRows(18);
    g.setCols(10);
    for (int r = 2; r <= 17; ++r)
        for (int level = 0; level < 3; ++level) {
            g.setTextMatrix(r, level * 3 + 1, QString::number(level + 1));
            g.setTextMatrix(r, level * 3 + 2, QString::number(level + 1.5));
            g.setTextMatrix(r, level * 3 + 3, QStringLiteral("2"));
        }
    g.setTextMatrix(2, 6, QStringLiteral("1"));  // run 1 has one observation at the second level
    const LevelObservations runs = ObservationsByLevelOf(SheetValues{g.Rows(), g.Cols(), DataSheetFile::Cells(g)}, shape);
    EXPECT_EQ(runs[0], (SignalObservations{{1, 1.5}, {2}, {3, 3.5}}));
    EXPECT_EQ(runs[15], (SignalObservations{{1, 1.5}, {2, 2.5}, {3, 3.5}}));
    // The flat reading of the same sheet is the blocks one after another.
    EXPECT_EQ(ObservationsOf(SheetValues{g.Rows(), g.Cols(), DataSheetFile::Cells(g)}, shape)[0], (std::vector<double>{1, 1.5, 2, 3, 3.5}));
}

// The response graph's grand mean is named at the right end of its line: the name stands
// clear of every level's point, however many factors share the axis and however near the
// last factor's means lie to the grand mean.
TEST(SnGraph, TheGrandMeansNameCoversNoLevelsPoint)
{
    // An L16's fifteen columns, each a factor: run r has level 1 + (the parity of r & c).
    std::vector<Factor> factors;
    for (int c = 1; c <= 15; ++c) {
        Factor f{QString(QChar('A' + c - 1)), {}};
        for (int r = 0; r < 16; ++r) f.levels[size_t(r)] = 1 + (__builtin_popcount(unsigned(r & c)) % 2);
        factors.push_back(f);
    }
    // A alone moves the response: every other factor's level means lie on the grand mean.
    Observations runs;
    for (int r = 0; r < 16; ++r) runs[size_t(r)] = factors[0].levels[size_t(r)] == 1 ? std::vector<double>{10, 11}
                                                                                  : std::vector<double>{12, 13};
    for (size_t shown = 1; shown <= 15; shown += 7) {
        const std::vector<Factor> some(factors.begin(), factors.begin() + long(shown));
        const WindowValuesOrRefusal v = ValuesOf(Characteristic::Larger, runs, some);
        ASSERT_TRUE(v.values) << v.refusal.toStdString();
        for (double width : {6600.0, 9000.0}) {
            pf::RecordingTarget page;
            page.startRecording();
            DrawResponseGraph(page, QRectF(0, 0, width, 2400), *v.values, {Response::Mean});
            const pf::PrintOp* name = nullptr;
            std::vector<QRectF> points;
            for (const pf::PrintOp& op : page.ops()) {
                if (op.kind == pf::PrintOp::Text && op.text == QStringLiteral("平均")) name = &op;
                if (op.kind == pf::PrintOp::BoxFill) points.push_back(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized());
            }
            ASSERT_NE(name, nullptr);
            ASSERT_EQ(points.size(), 2 * shown);
            const QRectF box(QPointF(name->x, name->y), QSizeF(name->textWidth, name->textHeight));
            EXPECT_LE(box.right(), width);
            for (const QRectF& p : points)
                EXPECT_FALSE(box.intersects(p)) << shown << " factors, " << width << " twips: the name at (" << box.left()
                                                << ", " << box.top() << ") meets the point at (" << p.center().x() << ", "
                                                << p.center().y() << ")";
        }
    }
}
