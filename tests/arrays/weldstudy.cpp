// The weld study of tools/overall_reference.R: an L18 study of three characteristics (strength
// 望大, bead width 望目 with target 6.0, spatter 望小) entered through the study's actions.
#include "weldstudy.h"

#include <gtest/gtest.h>

#include "arrays/Characteristics.h"

namespace arraystest {

using namespace arrays;

namespace {

const double kStrength[18][3] = {
    {340.44, 364.98, 351.20}, {379.67, 371.45, 382.10}, {333.62, 321.85, 351.11},
    {378.87, 374.66, 400.82}, {416.73, 392.24, 384.53}, {370.93, 414.52, 414.93},
    {460.89, 438.85, 409.39}, {411.10, 429.49, 440.44}, {427.81, 389.03, 386.39},
    {375.57, 384.25, 400.08}, {375.95, 357.40, 350.19}, {390.63, 349.39, 368.78},
    {465.03, 458.51, 429.77}, {402.77, 412.76, 397.87}, {370.59, 359.97, 379.52},
    {436.31, 468.39, 415.71}, {436.54, 397.95, 418.56}, {380.60, 430.68, 414.99},
};
const double kWidth[18][3] = {
    {6.14, 6.16, 6.53}, {6.30, 6.44, 6.42}, {6.42, 6.31, 6.43},
    {6.09, 5.91, 5.76}, {5.92, 6.11, 5.79}, {6.38, 6.46, 6.47},
    {5.51, 5.66, 5.79}, {6.15, 6.16, 6.16}, {5.50, 5.42, 5.46},
    {6.64, 6.49, 6.46}, {6.05, 6.05, 5.83}, {6.52, 6.41, 6.47},
    {5.91, 6.22, 5.90}, {6.36, 6.19, 6.16}, {5.66, 5.69, 5.53},
    {6.13, 5.75, 6.15}, {5.73, 5.65, 5.71}, {5.89, 5.72, 5.77},
};
const double kSpatter[18][3] = {
    {6.36, 4.64, 4.99}, {4.77, 3.51, 4.09}, {5.84, 2.84, 2.97},
    {4.77, 5.06, 5.73}, {4.43, 4.03, 3.52}, {5.94, 4.98, 5.53},
    {7.18, 9.12, 8.79}, {8.66, 8.25, 6.42}, {6.13, 6.18, 4.71},
    {3.62, 4.52, 4.30}, {4.57, 3.44, 5.66}, {3.42, 4.82, 3.72},
    {4.47, 2.62, 4.75}, {7.46, 6.17, 6.58}, {9.28, 6.75, 4.31},
    {8.55, 7.26, 6.77}, {7.37, 7.15, 4.91}, {6.70, 6.68, 6.17},
};

static void Fill(Study& s, const double (&y)[18][3])
{
    for (int r = 0; r < 18; ++r)
        for (int k = 0; k < 3; ++k) s.data[size_t(r)][size_t(k)] = y[r][k];
}

} // namespace

std::map<QString, int> Levels(const char* digits)
{
    std::map<QString, int> out;
    const char* symbols = "ABCDEF";
    for (int i = 0; i < 6; ++i) out[QString(QLatin1Char(symbols[i]))] = digits[i] - '0';
    return out;
}

// The weld study as a user enters it: the factors, then each characteristic with its data.
Study WeldStudy()
{
    Study s = NewStudy(ArrayId::L18, 3);
    for (int i = 0; i < 6; ++i) {
        Factor f;
        f.symbol = QString(QLatin1Char("ABCDEF"[i]));
        f.levels = i == 0 ? 2 : 3;
        f.columns = {i + 1};
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    s.response = Response::Larger;
    Fill(s, kStrength);
    EXPECT_EQ(RenameCharacteristic(s, 0, QStringLiteral("強度")), QString());
    EXPECT_EQ(SetCharacteristicUnit(s, 0, QStringLiteral("N")), QString());
    EXPECT_EQ(SetLossData(s, 0, analysis::LossData{200, 3000, {}, {}}), QString());
    EXPECT_EQ(AddCharacteristic(s, QStringLiteral("ビード幅")), QString());
    SetRepeats(s, 3);
    s.response = Response::Nominal;
    Fill(s, kWidth);
    EXPECT_EQ(SetCharacteristicTarget(s, 1, 6.0), QString());
    EXPECT_EQ(SetLossData(s, 1, analysis::LossData{0.5, 1200, {}, {}}), QString());
    EXPECT_EQ(AddCharacteristic(s, QStringLiteral("スパッタ")), QString());
    SetRepeats(s, 3);
    s.response = Response::Smaller;
    Fill(s, kSpatter);
    EXPECT_EQ(SetLossData(s, 2, analysis::LossData{10, 500, {}, {}}), QString());
    EXPECT_EQ(SetUnitsPerYear(s, QStringLiteral("50000")), QString());
    s.characteristics.current = Levels("111111");
    s.characteristics.chosen = Levels("231232");
    return s;
}

} // namespace arraystest
