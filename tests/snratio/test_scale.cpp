// The scale of the response graph's bands and of the interaction plots: round steps over the
// level means, a flat scale where the means are equal but for their last digits, and never
// more marks than a graph can hold, whatever the values.
#include <gtest/gtest.h>

#include <QRectF>
#include <QSet>
#include <cmath>
#include <limits>

#include "platform/fieldtext.h"
#include "platform/printsurface.h"
#include "snratio/SnInteraction.h"
#include "snratio/SnTables.h"

using namespace snratio;

namespace {

double Up(double v, int ulps)
{
    for (int i = 0; i < ulps; ++i) v = std::nextafter(v, std::numeric_limits<double>::infinity());
    return v;
}

// The marks cover [lo, hi] in equal steps, each mark its own text.
void ExpectScale(const Scale& s, double lo, double hi)
{
    ASSERT_FALSE(s.marks.empty());
    EXPECT_LE(int(s.marks.size()), kMostScaleMarks);
    EXPECT_LE(s.marks.front(), lo);
    EXPECT_GE(s.marks.back(), hi);
    EXPECT_GT(s.step, 0);
    QSet<QString> texts;
    for (double m : s.marks) texts.insert(pf::AxisMarkText(m, s.step));
    EXPECT_EQ(texts.size(), qsizetype(s.marks.size()));
}

} // namespace

TEST(ResponseScale, MarksOfEveryRange)
{
    struct Case {
        double lo, hi;
        bool flat;
        double step;
    } cases[] = {
        {0.3, 2.7, false, 1},                           // (2.4)/4 = 0.6: a step of 1
        {10, 10, true, 0.25},                           // equal: 9.5 .. 10.5
        {1, Up(1, 1), true, 0.25},                      // an ulp apart: as equal
        {-31.25, Up(-31.25, 3), true, 0.25},            // a few ulps below zero
        {1e6, Up(1e6, 5), true, 0.5},                   // a few ulps of a large mean: 1e6 ± 1
        {1e12, Up(1e12, 2), true, 500000},              // a unit lost in the digits: a millionth
        {0, 0, true, 0.25},
        {1, 1.0012, false, 0.0005},                     // a small range that is a range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        EXPECT_EQ(FlatRange(c.lo, c.hi), c.flat);
        const Scale s = ScaleOver(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        ExpectScale(s, c.lo, c.hi);
    }
}

// Every run's mean equal up to an ulp (class counts of one total read as means): the band is
// drawn with its few marks, and so is the interaction plot of such means.
TEST(ResponseScale, BandOfMeansEqualButForAnUlp)
{
    const double m = 33.333333333333336;
    std::vector<FactorEffect> effects = {{QStringLiteral("A"), {m, Up(m, 1)}, 0, 1},
                                         {QStringLiteral("B"), {Up(m, 1), m}, 0, 1}};
    pf::RecordingTarget page;
    page.startRecording();
    DrawResponseBand(page, QRectF(0, 0, 9000, 2400), effects, QStringLiteral("平均"), m);
    int marks = 0;
    for (const pf::PrintOp& op : page.ops())
        if (op.kind == pf::PrintOp::Text && op.text != QStringLiteral("平均") && op.text.contains(QLatin1Char('.'))) ++marks;
    EXPECT_GT(marks, 1);
    EXPECT_LE(marks, kMostScaleMarks);

    InteractionPlot plot;
    plot.first = QStringLiteral("A");
    plot.second = QStringLiteral("B");
    plot.means = {{m, Up(m, 1)}, {Up(m, 2), m}};
    pf::RecordingTarget other;
    other.startRecording();
    DrawInteraction(other, QRectF(0, 0, 6000, 4000), plot, QStringLiteral("平均"));
    QSet<QString> texts;
    for (const pf::PrintOp& op : other.ops())
        if (op.kind == pf::PrintOp::Text && op.text.contains(QLatin1Char('.'))) texts.insert(op.text);
    // Five distinct marks about the one value, not five times "33.33".
    EXPECT_EQ(texts.size(), 5);
}
