// The Windows face names resolve to the installed faces.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "common/testsupport.h"
#include "platform/fonts.h"

namespace {

struct FaceCase {
    const char* face;
    const char* expected;  // exact family, or a prefix ending in '*'
};

bool matches(const QString& family, const QString& expected)
{
    if (expected.endsWith('*'))
        return family.startsWith(expected.chopped(1));
    return family == expected;
}

} // namespace

TEST(Fonts, WindowsFacesResolveToInstalledFaces)
{
    pf::installFontSubstitutions();
    const FaceCase cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPA*"},
        {"ＭＳ 明朝", "IPA*"},
        {"MS UI Gothic", "IPAPGothic"},
        {"ms ui gothic", "IPAPGothic"},  // face names are not case sensitive
        {"System", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"No Such Face", "IPAPGothic"},
        {"", "IPAPGothic"},
    };
    for (const FaceCase& c : cases) {
        const QString face = QString::fromUtf8(c.face);
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_TRUE(matches(pf::installedFamily(face), expected)) << c.face;
        // What Qt actually picks for the font made from the face.
        const QFont f = pf::makeFont(face, 10);
        EXPECT_TRUE(matches(QFontInfo(f).family(), expected))
            << c.face << " -> " << QFontInfo(f).family().toStdString();
    }
}

TEST(Fonts, PlainQFontOfAWindowsFaceFindsTheSubstitute)
{
    pf::installFontSubstitutions();
    pf::installFontSubstitutions();  // twice is harmless
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Times New Roman"), 12)).family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)).family().startsWith("IPA"));
}

TEST(Fonts, MakeFontCarriesSizeAndAttributesAndJapaneseFallback)
{
    QFont f = pf::makeFont(QStringLiteral("Times New Roman"), 10.5, true, true, true);
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 10.5);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.families().contains(QStringLiteral("IPAPGothic")));
    // A size of 0 or less would make no font at all: the smallest sane size is used.
    EXPECT_GT(pf::makeFont(QStringLiteral("Arial"), 0).pointSizeF(), 0);
    EXPECT_GT(pf::makeFontPixels(QStringLiteral("Arial"), 0).pixelSize(), 0);

    // Japanese text in the Latin title face is drawn with the Japanese fallback: its
    // characters are as wide as in the Japanese face itself, not zero or box-sized boxes.
    const QFont serif = pf::makeFontPixels(QStringLiteral("Times New Roman"), 200);
    const QFont gothic = pf::makeFontPixels(QStringLiteral("ＭＳ Ｐゴシック"), 200);
    const QString jp = QStringLiteral("実験計画");
    EXPECT_NEAR(QFontMetricsF(serif).horizontalAdvance(jp),
                QFontMetricsF(gothic).horizontalAdvance(jp), 1.0);
}

TEST(Fonts, TimesNewRomanKeepsTheMetricsOfItsTwin)
{
    // Liberation Serif is metric compatible with Times New Roman: "Hello" is
    // H 1479 + e 909 + l 569 + l 569 + o 1024 = 4550 units of 2048 per em in both,
    // 2221.7 px at 1000 px per em.
    const QFont f = pf::makeFontPixels(QStringLiteral("Times New Roman"), 1000);
    EXPECT_NEAR(QFontMetricsF(f).horizontalAdvance(QStringLiteral("Hello")), 4550.0 / 2048 * 1000, 2.0);
}

TEST(Fonts, DefaultApplicationFontRendersJapanese)
{
    pf::installDefaultFont();
    const QFont f = QGuiApplication::font();
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("IPAPGothic"));
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9);
}
