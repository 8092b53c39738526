// The worksheet and its FINV, against reference values computed with scipy.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/worksheet.h"

#include <QFile>
#include <QStringList>

#include <cmath>

using namespace pf;

namespace pf {
static void PrintTo(const Variant& v, std::ostream* os)
{
    static const char* kinds[] = {"Empty", "Number", "Text", "Boolean"};
    *os << kinds[v.kind()] << "(" << v.toText().toStdString() << ")";
}
} // namespace pf

TEST(Finv, KnownValues)
{
    EXPECT_NEAR(*Finv(0.05, 1, 10), 4.9646, 1e-4);
    EXPECT_NEAR(*Finv(0.01, 2, 10), 7.5594, 1e-4);
    EXPECT_NEAR(*Finv(0.01, 1, 10), 10.0443, 1e-4);
    EXPECT_NEAR(*Finv(0.05, 2, 10), 4.1028, 1e-4);
    EXPECT_EQ(*Finv(1, 3, 5), 0);
    EXPECT_EQ(*Finv(0.05, 2.9, 10.7), *Finv(0.05, 2, 10));   // degrees of freedom truncated
}

TEST(Finv, NoValueOutsideItsDomain)
{
    const struct { double p, d1, d2; } cases[] = {
        {0, 1, 10},  {-0.1, 1, 10}, {1.5, 1, 10}, {0.05, 0, 10}, {0.05, 1, 0},
        {0.05, 0.9, 10}, {0.05, -3, 10}, {NAN, 1, 10}, {0.05, NAN, 10}, {0.05, 1, INFINITY},
        {0.05, 1, 1e10},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Finv(c.p, c.d1, c.d2).has_value()) << c.p << " " << c.d1 << " " << c.d2;
}

TEST(Finv, MatchesScipyTable)
{
    QFile file(QStringLiteral(TEST_FIXTURES_DIR "/finv_reference.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    file.readLine();   // heading
    int rows = 0;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).trimmed().split(QLatin1Char(','));
        ASSERT_EQ(f.size(), 4);
        const double alpha = f[0].toDouble(), d1 = f[1].toDouble(), d2 = f[2].toDouble();
        const double expected = f[3].toDouble();
        const auto got = Finv(alpha, d1, d2);
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(*got, expected, 1e-9 * expected) << alpha << " " << d1 << " " << d2;
        ++rows;
    }
    EXPECT_EQ(rows, 2 * 7 * 30);
}

// The cell protocol of the F critical values: probability and degrees of freedom
// into fixed cells, a FINV formula into the result cell, then its value.
TEST(Worksheet, FinvCellProtocol)
{
    Worksheet& ws = theWorksheet();
    EXPECT_EQ(&ws, &theWorksheet());
    ws.clear();

    auto lookup1 = [&](int df1, int df2) {
        ws.Cells(1, 2) = df1;
        ws.Cells(1, 3) = df2;
        ws.Cells(1, 1) = 0.01;
        ws.Cells(1, 5) = "=finv(a1,b1,c1)";
        return ws.Cells(1, 5).value();
    };
    auto lookup5 = [&](int df1, int df2) {
        ws.Cells(1, 2) = df1;
        ws.Cells(1, 3) = df2;
        ws.Cells(2, 1) = 0.05;
        ws.Cells(2, 5) = "=finv(a2,b1,c1)";
        return ws.Cells(2, 5).value();
    };
    const Variant f1 = lookup1(1, 10);
    ASSERT_TRUE(f1.isNumber());
    EXPECT_NEAR(f1.toNumber(), 10.0443, 1e-4);
    const Variant f5 = lookup5(2, 10);
    ASSERT_TRUE(f5.isNumber());
    EXPECT_NEAR(f5.toNumber(), 4.1028, 1e-4);
    EXPECT_EQ(f5.toNumber(), *Finv(0.05, 2, 10));
    // The formula is evaluated again on each read: E1 follows the new B1/C1.
    EXPECT_EQ(ws.Cells(1, 5).value().toNumber(), *Finv(0.01, 2, 10));
    EXPECT_TRUE(ws.Cells(2, 5).hasFormula());
    EXPECT_EQ(ws.Cells(2, 5).formula(), QStringLiteral("=finv(a2,b1,c1)"));

    // A degree of freedom below 1: the result cell holds the error value.
    const Variant bad = lookup5(1, 0);
    EXPECT_EQ(bad, Variant(QStringLiteral("#NUM!")));
    EXPECT_TRUE(Worksheet::isError(bad));
    EXPECT_FALSE(ws.number(2, 5).has_value());
    // The next lookup relies on nothing left behind.
    const Variant again = lookup5(1, 10);
    ASSERT_TRUE(again.isNumber());
    EXPECT_NEAR(again.toNumber(), 4.9646, 1e-4);
}

TEST(Worksheet, FormulasAndReferences)
{
    Worksheet ws;
    ws.Range(QStringLiteral("A1")) = 0.05;
    ws.Cells(1, 2) = 3;
    ws.Cells(1, 3) = 12;
    const double expected = *Finv(0.05, 3, 12);
    const struct { const char* formula; Variant value; } cases[] = {
        {"=FINV(A1,B1,C1)", expected},
        {"=finv( $a$1 , R1C2, r1c3 )", expected},
        {"=FINV(0.05,3,12)", expected},
        {"=FINV(.05,3.,1.2e1)", expected},
        {"=A1", 0.05},
        {"=-B1", -3},
        {"=D9", Variant()},                                   // an empty cell
        {"=FINV(A1,B1,D9)", QStringLiteral("#NUM!")},         // empty counts as 0
        {"=FINV(0,1,10)", QStringLiteral("#NUM!")},
        {"=FINV(A1,B1)", QStringLiteral("#VALUE!")},
        {"=FINV(A1,B1,F1)", QStringLiteral("#VALUE!")},      // F1 holds a text
        {"=FINV(A1,B1,G1)", QStringLiteral("#NUM!")},        // G1's error passes through
        {"=SUM(A1)", QStringLiteral("#NAME?")},
        {"=FINV(A1,B1,C1", QStringLiteral("#NAME?")},
        {"=A1 B1", QStringLiteral("#NAME?")},
        {"=R0C1", QStringLiteral("#REF!")},
        {"=H1", QStringLiteral("#REF!")},                    // refers to itself
    };
    ws.Cells(1, 6) = QStringLiteral("abc");
    ws.Cells(1, 7) = "=FINV(2,1,1)";
    for (const auto& c : cases) {
        ws.Cells(1, 8) = c.formula;
        EXPECT_EQ(ws.Cells(1, 8).value(), c.value) << c.formula;
    }
    // A text not starting with "=" is a plain value.
    ws.Cells(3, 3) = QStringLiteral("x=1");
    EXPECT_EQ(ws.value(3, 3), Variant(QStringLiteral("x=1")));
    EXPECT_FALSE(ws.Cells(3, 3).hasFormula());
    // Assigning a cell to a cell copies its value; Empty clears.
    ws.Cells(4, 1) = ws.Cells(1, 7);
    EXPECT_EQ(ws.content(4, 1), Variant(QStringLiteral("#NUM!")));
    ws.Cells(4, 1) = Variant();
    EXPECT_TRUE(ws.content(4, 1).isEmpty());

    EXPECT_EQ(Worksheet::parseAddress(QStringLiteral("E2")), std::make_pair(2, 5));
    EXPECT_EQ(Worksheet::parseAddress(QStringLiteral("AA10")), std::make_pair(10, 27));
    EXPECT_EQ(Worksheet::parseAddress(QStringLiteral("R2C5")), std::make_pair(2, 5));
    EXPECT_FALSE(Worksheet::parseAddress(QStringLiteral("5E")).has_value());

    for (auto [r, c] : {std::make_pair(0, 1), std::make_pair(1, 0), std::make_pair(Worksheet::MaxRows + 1, 1)}) {
        try {
            ws.Cells(r, c);
            ADD_FAILURE() << r << "," << c;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 1004);
        }
    }
}
