// The sums against R's aov on random data on the L16 array (tools/sums_reference.R wrote
// the fixture): factor, outer-factor and interaction variations for measured data with
// 1 to 3 repetitions, two-class and 3-class counts, without R and with R at 2 and 3 levels.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>

#include "assignment/basGandS2.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBfSums.h"
#include "datasheet/frm5DatIptB.h"
#include "datasheet/sumsfixture.h"

namespace {

struct Expect {
    QString what;
    std::vector<int> args;
    double value = 0;
};

struct RefCase {
    QString name;
    int kind = 0, outer = 1, perRun = 0, dropped = 0, unordered = 0;
    int classified = 0, samples = 0, classes = 0;  // classified data: 1 measured, 2 multi
    std::vector<QStringList> levels;
    std::vector<QStringList> data;
    std::vector<QStringList> classData;
    std::vector<Expect> expects;
};

std::vector<RefCase> readCases()
{
    QFile file(testsupport::fixture("sums/aov_reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    std::vector<RefCase> cases;
    RefCase cur;
    enum { None, Levels, Data, ClassData } block = None;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList t = line.split(' ', Qt::SkipEmptyParts);
        if (t[0] == "case") { cur = RefCase(); cur.name = t[1]; block = None; }
        else if (t[0] == "kind") cur.kind = t[1].toInt();
        else if (t[0] == "outer") cur.outer = t[1].toInt();
        else if (t[0] == "perrun") cur.perRun = t[1].toInt();
        else if (t[0] == "dropped") cur.dropped = t[1].toInt();
        else if (t[0] == "unordered") cur.unordered = t[1].toInt();
        else if (t[0] == "levels") block = Levels;
        else if (t[0] == "data") block = Data;
        else if (t[0] == "classdata") block = ClassData;
        else if (t[0] == "classified") cur.classified = t[1].toInt();
        else if (t[0] == "samples") cur.samples = t[1].toInt();
        else if (t[0] == "classes") cur.classes = t[1].toInt();
        else if (t[0] == "expect") {
            block = None;
            Expect e;
            e.what = t[1];
            for (int i = 2; i < t.size() - 1; ++i) e.args.push_back(t[i].toInt());
            e.value = t.last().toDouble();
            cur.expects.push_back(e);
        } else if (t[0] == "end") cases.push_back(cur);
        else if (block == Levels) cur.levels.push_back(t);
        else if (block == Data) cur.data.push_back(t);
        else if (block == ClassData) cur.classData.push_back(t);
    }
    return cases;
}

TEST(SumsReference, FactorOuterAndInteractionVariationsEqualAov)
{
    const std::vector<RefCase> cases = readCases();
    ASSERT_EQ(cases.size(), 23u);
    int checked = 0;
    for (const RefCase& rc : cases) {
        SCOPED_TRACE(rc.name.toStdString());
        if (rc.classified != 0) continue;
        sumstest::SumsStudy s(rc.kind, rc.outer, rc.perRun, rc.dropped);
        ASSERT_EQ(rc.levels.size(), 16u);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 15; ++c) {
                const QString cell = rc.levels[size_t(r)][c];
                s.levels[size_t(r)][size_t(c)] = cell == "." ? QString() : cell;
            }
        ASSERT_EQ(rc.data.size(), size_t(16 * rc.outer));
        for (int j = 1; j <= rc.outer; ++j)
            for (int i = 1; i <= 16; ++i) {
                const QStringList& row = rc.data[size_t((j - 1) * 16 + i - 1)];
                for (int c = 0; c < row.size(); ++c) s.setData(j, i, c + 1, row[c].toDouble());
            }
        s.buildCumulative(int16_t(rc.unordered));
        for (const Expect& e : rc.expects) {
            SCOPED_TRACE((e.what + " " + QString::number(e.args.empty() ? 0 : e.args[0])).toStdString());
            basDateInput::Stat got;
            if (e.what == "Sm") got = frm5DBfSums::Sm_A(s.c());
            else if (e.what == "Sx") got = frm5DBfSums::Sx_A(s.c(), e.args[0] - 1, e.args[1]);
            else if (e.what == "R") got = frm5DBfSums::OuterVariation(s.c());
            else if (e.what == "RxCol") got = frm5DBfSums::OuterByColumnVariation(s.c(), e.args[0] - 1, e.args[1]);
            else if (e.what == "AB") got = frm5DBfSums::PairTableVariation(s.c(), *s.lookup, e.args[0] - 1, e.args[1] - 1);
            else if (e.what == "RAB") got = frm5DBfSums::PairTableVariationR(s.c(), *s.lookup, e.args[0] - 1, e.args[1] - 1);
            else FAIL() << "unknown expectation";
            ASSERT_TRUE(got.has_value());
            EXPECT_NEAR(*got, e.value, 1e-9 * std::max(1.0, std::fabs(e.value)));
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

TEST(SumsReference, ClassifiedDataVariationsEqualWeightedAov)
{
    const std::vector<RefCase> cases = readCases();
    int checked = 0;
    for (const RefCase& rc : cases) {
        if (rc.classified == 0) continue;
        SCOPED_TRACE(rc.name.toStdString());
        sumstest::SumsStudy s(rc.classes, rc.outer, rc.samples, rc.dropped);
        basDateInput::Study& st = s.study();
        st.ClassifiedMode = -1;
        st.IsClassifiedMeasured = rc.classified == 1 ? -1 : 0;
        st.IsMultiMeasured = rc.classified == 2 ? -1 : 0;
        st.ClassCount = int16_t(rc.classes);
        st.SampleCount = int16_t(rc.samples);
        basDateInput::ClassCube raw, cum;
        raw.resize(rc.outer, rc.samples, rc.classes);
        cum.resize(rc.outer, rc.samples, rc.classes);
        size_t line = 0;
        for (int j = 1; j <= rc.outer; ++j)
            for (int smp = 1; smp <= rc.samples; ++smp)
                for (int i = 1; i <= 16; ++i) {
                    const QStringList& v = rc.classData[line++];
                    double running = 0;
                    for (int c = 1; c <= rc.classes; ++c) {
                        raw.set(j, smp, c, i, v[c - 1].toDouble());
                        running += v[c - 1].toDouble();
                        cum.set(j, smp, c, i, rc.unordered == -1 ? v[c - 1].toDouble() : running);
                    }
                }
        s.c().classData = &raw;
        s.c().cumClassData = &cum;
        for (const Expect& e : rc.expects) {
            SCOPED_TRACE(e.what.toStdString());
            basDateInput::Stat got;
            if (e.what == "Sm") got = frm5DBfSums::Sm_A(s.c());
            else if (e.what == "Sx") got = frm5DBfSums::Sx_A(s.c(), e.args[0] - 1, e.args[1]);
            else if (e.what == "AB") got = frm5DBfSums::PairTableVariation(s.c(), *s.lookup, e.args[0] - 1, e.args[1] - 1);
            else if (e.what == "RAB") got = frm5DBfSums::PairTableVariationR(s.c(), *s.lookup, e.args[0] - 1, e.args[1] - 1);
            else FAIL() << "unknown expectation";
            ASSERT_TRUE(got.has_value());
            EXPECT_NEAR(*got, e.value, 1e-9 * std::max(1.0, std::fabs(e.value)));
            ++checked;
        }
        // Degrees of freedom of the classified kinds.
        const int64_t g = rc.classified == 1 ? rc.classes - 1 : rc.classes;
        EXPECT_EQ(*frm5DBfSums::SmF_A(s.c()), g);
        EXPECT_EQ(frm5DBfSums::StF_A(s.c()), 16 * g * rc.samples * rc.outer - g);
        // The class means read the raw values.
        double sum = 0;
        for (int smp = 1; smp <= rc.samples; ++smp)
            for (int i = 9; i <= 16; ++i) sum += raw.at(1, smp, 2, i);
        if (rc.outer == 1) { EXPECT_NEAR(*frm5DatIptB::KxSx(s.c(), 0, 2, 2), sum / (8 * rc.samples), 1e-12); }
    }
    EXPECT_GT(checked, 50);
}

} // namespace
