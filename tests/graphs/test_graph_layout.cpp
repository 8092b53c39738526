// What the band graph shows of itself on screens of 1280 x 1024 and 1024 x 768 pixels,
// measured on its widgets and on the picture of its plot: the scroll bar beside the names
// a user clicks, never over them; the tick under the middle of the plot's bottom edge under
// the sets scrolled down to it, never over their values.
#include <gtest/gtest.h>

#include <QImage>

#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "datasheet/basDateInput.h"
#include "graphs/frm7GlfB.h"
#include "linegraphscreen.h"
#include "platform/runtime.h"

using namespace linegraphtest;

namespace {

struct ScreenSize {
    const char* name;
    double width, height;  // twips
};
const ScreenSize kScreens[] = {{"1280x1024", 19200, 15360}, {"1024x768", 15360, 11520}};

class GraphLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override { pf::setScreenSizeOverride(GetParam().width, GetParam().height); }
    void TearDown() override { pf::setScreenSizeOverride(0, 0); }
};

// Three ordered classes with R at five levels, as many level rows as case 1 has: more sets
// than the plot holds. Each set's second class spans the middle of the plot, its value
// centred well right of it.
frm7KandSForm& ManySets(int sets)
{
    mdlDeclare::DataKind = 3;
    mdlDeclare::OuterFactorDf = 4;
    basDateInput::DroppedClassCount = 1;
    basKRBnRui::ClassifiedMode = 0;
    frm6BS.object();
    frm7KandSForm& k = *frm7KandS;
    k.Show();
    pf::FlexGridModel& g = k.flxGrid;
    g.setRows(400);
    g.setCols(12);
    const char* labels[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "R"};
    for (int r = 1; r <= sets; ++r) {
        g.setTextMatrix(r, 0, QStringLiteral("%1%2").arg(QLatin1String(labels[(r - 1) / 2 % 10])).arg((r - 1) % 2 + 1));
        for (const auto& [c, v] : {std::pair{3, "20.00"}, {4, "80.00"}, {5, "0.00"}, {6, "20.00"}, {7, "100.00"}})
            g.setTextMatrix(r, c, QString::fromUtf8(v));
    }
    g.setTextMatrix(sets + 1, 0, QStringLiteral("平均"));
    return k;
}

// The picture's pixel of a plot point (twips; y = 0 on the bottom line, up negative).
QRgb PlotPixel(const QImage& picture, double x, double y)
{
    return picture.pixel(int(x / 15), int((y + frm7GlfBGraph::kPlotHeight) / 15));
}

} // namespace

TEST_P(GraphLayout, BandGraphScrollBarAndTickLeaveNamesAndValuesClear)
{
    using namespace frm7GlfBGraph;
    const int sets = 20;
    frm7KandSForm& k = ManySets(sets);
    k.formVewItem[4].click();
    ASSERT_TRUE(frm7GlfB.loaded() && frm7GlfB->Visible());
    frm7GlfBForm& b = *frm7GlfB;
    ASSERT_TRUE(b.VScroll1.Visible());
    // The scroll bar beside the name column, from the top of the list to its end.
    const QRect bar = layoutcheck::ShownRect(b.VScroll1), names = layoutcheck::ShownRect(b.Picture2);
    EXPECT_FALSE(bar.intersects(names)) << "scroll bar x " << bar.left() << ".." << bar.right() << ", names from "
                                        << names.left();
    for (int value : {0, int(b.VScroll1.Max())}) {
        SCOPED_TRACE(value);
        b.VScroll1.setValue(value);
        testsupport::spin(2);
        // The set over the tick: its second band's pixels there are the band's colour,
        // as right of the tick.
        const QImage& plot = b.Picture1.picture();
        const double tick = kPlotWidth / 2, tickTop = b.graph.tick.Y2;
        int crossed = 0;
        for (int s = 1; s <= sets; ++s) {
            const LabelRecord& band = b.graph.bands[size_t(s)][2];
            ASSERT_LT(band.Left, tick - 300);
            const double top = std::max(band.Top + 30, tickTop + 15), bottom = std::min(band.Top + band.Height - 30, -15.0);
            if (!band.Visible || top >= bottom) continue;
            ++crossed;
            for (double y = top; y <= bottom; y += 15)
                for (double x : {tick - 15, tick, tick + 15})
                    EXPECT_EQ(PlotPixel(plot, x, y), PlotPixel(plot, tick + 300, y))
                        << "set " << s << " at x " << x << ", y " << y;
        }
        if (value > 0) EXPECT_GT(crossed, 0) << "no set scrolled down to the tick";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GraphLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenSize>& i) {
                             return std::string(i.param.name).replace(4, 1, "by");
                         });
