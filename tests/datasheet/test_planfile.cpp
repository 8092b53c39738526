// The plan file's format alone: block order and sizes, the optional block, texts that
// span lines or hold quotes, and files that must be refused whole.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "datasheet/PlanFile.h"
#include "platform/app.h"
#include "platform/quotedfile.h"

namespace {

PlanFile::PlanValues Sample(int rows, int cols)
{
    PlanFile::PlanValues p;
    p.conditions[0] = QStringLiteral("溶接外観の改善");
    p.conditions[1] = QStringLiteral("目的: \"外観\" の改善\r\n二行目");
    for (int k = 3; k <= 16; ++k) p.conditions[size_t(k - 1)] = pf::Variant(k % 2 == 1);
    p.conditions[16] = pf::Variant(1);
    p.conditions[17] = QStringLiteral("3");
    p.conditions[18] = QStringLiteral("2");
    p.conditions[19] = QStringLiteral("5");
    p.conditions[20] = QStringLiteral("");
    p.conditions[21] = pf::Variant(true);
    p.conditions[22] = pf::Variant(false);
    p.conditions[23] = pf::Variant(false);
    p.graphs = {pf::Variant(false), pf::Variant(false)};
    for (int k = 0; k < PlanFile::kGrid; ++k) p.grid[size_t(k)] = QStringLiteral("g%1").arg(k + 1);
    for (int k = 0; k < 15; ++k) p.split[size_t(k)] = QStringLiteral("S%1").arg(k);
    p.split[15] = pf::Variant(true);
    p.split[16] = pf::Variant(false);
    p.split[17] = pf::Variant(255);
    p.split[18] = QStringLiteral("分割パターン");
    p.split[19] = pf::Variant(2);
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 16; ++r) {
            p.savedLevels[size_t(c)][size_t(r)] = QStringLiteral("s%1.%2").arg(c).arg(r);
            p.currentLevels[size_t(c)][size_t(r)] = QStringLiteral("c%1.%2").arg(c).arg(r);
        }
    p.rows = rows;
    p.cols = cols;
    for (int h = 0; h < rows; ++h)
        for (int i = 2; i < cols; ++i) p.cells.push_back(QStringLiteral("L%1,%2").arg(h).arg(i));
    for (int k = 0; k < 15; ++k) p.headers[size_t(k)] = QStringLiteral("H%1").arg(k);
    p.allGraphs = {false, false, false, true, false, false};
    p.firstColumnName = QStringLiteral("溶接電流");
    return p;
}

// One value per line (a one-line memo).
PlanFile::PlanValues OneLine()
{
    auto p = Sample(19, 5);
    p.conditions[1] = QStringLiteral("memo");
    return p;
}

QStringList Lines(const QString& text)
{
    QStringList l = text.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

} // namespace

TEST(PlanFileFormat, BlocksInOrderWithTheOptionalBlockLast)
{
    auto p = Sample(19, 5);
    p.conditions[1] = QStringLiteral("one line memo");
    const QStringList l = Lines(PlanFile::Text(p));
    ASSERT_EQ(l.size(), 633 + 7);
    EXPECT_EQ(l[0], QStringLiteral("\"溶接外観の改善\""));
    EXPECT_EQ(l[2], QStringLiteral("#TRUE#"));
    EXPECT_EQ(l[16], QStringLiteral("1"));
    EXPECT_EQ(l[24], QStringLiteral("#FALSE#"));          // block 2
    EXPECT_EQ(l[26], QStringLiteral("\"g1\""));           // block 3
    EXPECT_EQ(l[59], QStringLiteral("\"S0\""));           // block 4
    EXPECT_EQ(l[76], QStringLiteral("255"));
    EXPECT_EQ(l[78], QStringLiteral("2"));
    // Block 5: column-major (saved, current) pairs.
    EXPECT_EQ(l[79], QStringLiteral("\"s0.0\""));
    EXPECT_EQ(l[80], QStringLiteral("\"c0.0\""));
    EXPECT_EQ(l[81], QStringLiteral("\"s0.1\""));
    EXPECT_EQ(l[79 + 32], QStringLiteral("\"s1.0\""));
    EXPECT_EQ(l[79 + 479], QStringLiteral("\"c14.15\""));
    EXPECT_EQ(l[559], QStringLiteral("19"));              // block 6
    EXPECT_EQ(l[560], QStringLiteral("5"));
    EXPECT_EQ(l[561], QStringLiteral("\"L0,2\""));        // block 7: 57 values
    EXPECT_EQ(l[617], QStringLiteral("\"L18,4\""));
    EXPECT_EQ(l[618], QStringLiteral("\"H0\""));          // block 8
    EXPECT_EQ(l[632], QStringLiteral("\"H14\""));
    EXPECT_EQ(l[633], QStringLiteral("#FALSE#"));         // optional block
    EXPECT_EQ(l[636], QStringLiteral("#TRUE#"));
    EXPECT_EQ(l[639], QStringLiteral("\"溶接電流\""));

    // A caption never saved is an empty line; a 20 x 6 table gives 80 values in block 7.
    p = Sample(20, 6);
    p.conditions[1] = QStringLiteral("m");
    p.savedLevels[0][0].clear();
    const QStringList m = Lines(PlanFile::Text(p));
    EXPECT_EQ(m[79], QString());
    EXPECT_EQ(m.size(), 24 + 2 + 33 + 20 + 480 + 2 + 80 + 15 + 7);
    EXPECT_EQ(m[561 + 79], QStringLiteral("\"L19,5\""));
}

TEST(PlanFileFormat, RoundTripKeepsEveryValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.txt");
    const auto p = Sample(19, 5);
    PlanFile::Write(path, p);
    const auto q = PlanFile::Read(path);
    EXPECT_EQ(q.conditions, p.conditions);
    EXPECT_EQ(q.conditions[1].toText(), QStringLiteral("目的: \"外観\" の改善\r\n二行目"));
    EXPECT_EQ(q.graphs, p.graphs);
    EXPECT_EQ(q.grid, p.grid);
    EXPECT_EQ(q.split, p.split);
    EXPECT_EQ(q.savedLevels, p.savedLevels);
    EXPECT_EQ(q.currentLevels, p.currentLevels);
    EXPECT_EQ(q.rows, 19);
    EXPECT_EQ(q.cols, 5);
    EXPECT_EQ(q.cells, p.cells);
    EXPECT_EQ(q.cell(18, 4).toText(), QStringLiteral("L18,4"));
    EXPECT_EQ(q.headers, p.headers);
    ASSERT_TRUE(q.hasAllGraphs);
    EXPECT_EQ(q.allGraphs, p.allGraphs);
    EXPECT_EQ(q.firstColumnName.toText(), QStringLiteral("溶接電流"));
}

TEST(PlanFileFormat, OlderFilesWithoutTheOptionalBlockRead)
{
    const QStringList l = Lines(PlanFile::Text(OneLine()));
    const QString older = QStringList(l.mid(0, 633)).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const auto q = PlanFile::ReadText(older);
    EXPECT_FALSE(q.hasAllGraphs);
    EXPECT_EQ(q.headers[14].toText(), QStringLiteral("H14"));
}

TEST(PlanFileFormat, DamagedFilesAreRefusedWhole)
{
    const QStringList l = Lines(PlanFile::Text(OneLine()));
    auto withLine = [&](int i, const QString& v) {
        QStringList m = l;
        m[i] = v;
        return m.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    auto number = [](const QString& text) {
        try {
            PlanFile::ReadText(text);
        } catch (const pf::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // Cut short anywhere in blocks 1..8.
    for (int n : {0, 1, 10, 30, 100, 560, 600, 632})
        EXPECT_EQ(number(QStringList(l.mid(0, n)).join(QStringLiteral("\r\n"))), 62) << n;
    EXPECT_EQ(number(withLine(3, QStringLiteral("\"yes\""))), 13);       // an option that is no Boolean
    EXPECT_EQ(number(withLine(18, QStringLiteral("\"99999\""))), 6);     // outer levels beyond 16 bits
    EXPECT_EQ(number(withLine(18, QStringLiteral("\"1e400\""))), 6);
    EXPECT_EQ(number(withLine(560, QStringLiteral("80"))), 9);          // the level table holds 51 x 51
    EXPECT_EQ(number(withLine(559, QStringLiteral("\"x\""))), 13);
    EXPECT_EQ(number(withLine(78, QStringLiteral("7"))), 9);            // a pattern counter beyond 0..5
    EXPECT_EQ(number(withLine(16, QStringLiteral("5"))), 9);            // a check box value beyond 0..2
    EXPECT_EQ(number(QStringLiteral("\"unterminated")), 62);
}

// The counts of the conditions within the ranges the conditions screen confirms: a plan
// beyond them (1000 levels of R would lay out a sheet of a million columns) is refused
// by name with the count, the count's name and its range; a count that is not in use
// (the levels of R when there is none) is not looked at.
TEST(PlanFileFormat, CountsOutsideTheConditionsRangesAreRefusedByName)
{
    struct Case {
        const char* what;
        int kind;  // element of the kind's option: 3 measured .. 8 multi-valued counts
        bool outer, varying;
        const char *classes, *levels, *samples, *maximum;
        const char* refusal;  // nullptr: read
    };
    const std::vector<Case> cases = {
        {"1000 levels of R", 3, true, false, "", "1000", "3", "", "外側因子の水準数が「1000」で、2～50"},
        {"51 levels of R", 3, true, false, "", "51", "3", "", "外側因子の水準数が「51」で、2～50"},
        {"50 levels of R", 3, true, false, "", "50", "3", "", nullptr},
        {"R without its levels", 3, true, false, "", "", "3", "", "外側因子の水準数が空欄で、2～50"},
        {"one level of R", 3, true, false, "", "1", "3", "", "外側因子の水準数が「1」で、2～50"},
        {"levels when there is no R", 3, false, false, "", "1000", "3", "", nullptr},
        {"51 classes", 6, false, false, "51", "", "3", "", "分類の数が「51」で、2～50"},
        {"50 classes", 6, false, false, "50", "", "3", "", nullptr},
        {"no samples", 3, false, false, "", "", "0", "", "繰り返し数又はサンプリング数が「0」で、1～32765"},
        {"a sheet one column too wide", 3, false, false, "", "", "32766", "", "繰り返し数又はサンプリング数が「32766」で、1～32765"},
        {"1000 samples at 2 levels of R", 3, true, false, "", "2", "1000", "", nullptr},
        {"1000 samples at 50 levels of R", 3, true, false, "", "50", "1000", "", "繰り返し数又はサンプリング数が「1000」で、1～654"},
        {"samples of 5 classes at 2 levels", 7, true, false, "5", "2", "3277", "", "繰り返し数又はサンプリング数が「3277」で、1～3276"},
        {"a maximum of 1", 3, false, true, "", "", "1", "1", "繰り返し数のＭＡＸが「1」で、2～32765"},
        {"a maximum of counted data", 4, false, true, "", "", "1", "30000", nullptr},
        // Beyond a 16-bit count, and beyond any number: the same refusal, the text as written.
        {"40000 samples", 3, false, false, "", "", "40000", "", "繰り返し数又はサンプリング数が「40000」で、1～32765"},
        {"samples beyond any count", 3, false, false, "", "", "99999999999999999999", "",
         "繰り返し数又はサンプリング数が「99999999999999999999」で、1～32765"},
        {"40000 levels of R", 3, true, false, "", "40000", "3", "", "外側因子の水準数が「40000」で、2～50"},
        {"levels of R beyond any number", 3, true, false, "", "1e400", "3", "", "外側因子の水準数が「1e400」で、2～50"},
        {"40000 classes", 6, false, false, "40000", "", "3", "", "分類の数が「40000」で、2～50"},
        {"a maximum of 99999999999999999999", 3, false, true, "", "", "1", "99999999999999999999",
         "繰り返し数のＭＡＸが「99999999999999999999」で、2～32765"},
        // Boxes the study does not use, as the conditions screen confirms them.
        {"an unused maximum of 99999", 3, false, false, "", "", "3", "99999", nullptr},
        {"unused classes of 40000", 3, false, false, "40000", "", "3", "", nullptr},
        {"unused levels of R beyond any number", 3, false, false, "", "1e400", "3", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanFile::PlanValues p = OneLine();
        for (int k = 3; k <= 8; ++k) p.conditions[size_t(k - 1)] = pf::Variant(k == c.kind);
        p.conditions[8] = pf::Variant(c.outer);
        p.conditions[9] = pf::Variant(!c.outer);
        p.conditions[10] = pf::Variant(!c.varying);
        p.conditions[11] = pf::Variant(c.varying);
        p.conditions[17] = QString::fromUtf8(c.classes);
        p.conditions[18] = QString::fromUtf8(c.levels);
        p.conditions[19] = QString::fromUtf8(c.samples);
        p.conditions[20] = QString::fromUtf8(c.maximum);
        const QByteArray bytes = PlanFile::Image(p);
        if (!c.refusal) {
            EXPECT_EQ(PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt")).conditions, p.conditions);
            continue;
        }
        try {
            PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt"));
            ADD_FAILURE() << "read";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("「plan.txt」は") + QString::fromUtf8(c.refusal)
                                           + QStringLiteral(" の範囲にないため、読み込めません。"));
        }
    }
}

// A level of the array is 1 to 8; a caption with a larger leading number (a level-value
// table of 30003 columns for "30000") is refused by name, in the current captions and in
// the saved ones alike. Captions without a leading number (a nested level) are read.
TEST(PlanFileFormat, ArrayLevelsBeyondEightAreRefusedByName)
{
    struct Case {
        const char* caption;
        bool saved;
        bool refused;
    };
    const Case cases[] = {{"30000", false, true}, {"9", false, true},   {"-1", false, true}, {"2.5", false, true},
                          {"99999", true, true},  {"8", false, false},  {"1", true, false},  {"B2", false, false},
                          {"", true, false},      {"", false, false},
                          {"1e400", false, true},  {"1e400", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.saved ? " saved" : " current"));
        PlanFile::PlanValues p = OneLine();
        for (auto& column : p.savedLevels) column.fill(QStringLiteral("1"));
        for (auto& column : p.currentLevels) column.fill(pf::Variant(QStringLiteral("2")));
        if (c.saved) p.savedLevels[4][7] = QString::fromUtf8(c.caption);
        else p.currentLevels[4][7] = QString::fromUtf8(c.caption);
        const QByteArray bytes = PlanFile::Image(p);
        if (!c.refused) {
            EXPECT_EQ(PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt")).currentLevels, p.currentLevels);
            continue;
        }
        try {
            PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt"));
            ADD_FAILURE() << "read";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("「plan.txt」は直交表の水準が「%1」で、1～8 の範囲にないため、読み込めません。")
                                           .arg(QString::fromUtf8(c.caption)));
        }
    }
}

// A split plot whose pattern spreads a 4- or 8-level factor over more than one group is
// refused by name, in the current levels and in the saved ones alike; the same levels read
// under a pattern that holds the factor in one group, or with split-plot off.
TEST(PlanFileFormat, AFactorSpreadOverSplitPlotGroupsIsRefusedByName)
{
    const QString quarters = QStringLiteral("1111222233334444"), pairs = QStringLiteral("1122334455667788");
    struct Case {
        const char* name;
        QString levels;  // column 3's (columns 1 and 2 empty)
        bool saved;      // laid into the saved levels (else the current ones)
        bool split;
        int pattern;
        QString refusal;
    };
    const QString four = QStringLiteral("「plan.txt」は４水準の因子「A」の列が 1群と2群 にまたがっているため、読み込めません。");
    const Case cases[] = {
        {"4 levels, pattern 1", quarters, false, true, 1, four},
        {"4 levels saved, pattern 4", quarters, true, true, 4, four},
        {"4 levels, pattern 2", quarters, false, true, 2, {}},
        {"4 levels, pattern 1, split-plot off", quarters, false, false, 1, {}},
        {"4 levels, no pattern chosen", quarters, false, true, 0, {}},
        {"8 levels, pattern 2", pairs, false, true, 2,
         QStringLiteral("「plan.txt」は８水準の因子「A」の列が 1群と2群 にまたがっているため、読み込めません。")},
        {"8 levels, pattern 1", pairs, false, true, 1,
         QStringLiteral("「plan.txt」は８水準の因子「A」の列が 1群、2群と3群 にまたがっているため、読み込めません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFile::PlanValues p = OneLine();
        for (int col = 0; col < 15; ++col) {
            p.split[size_t(col)] = col == 2 ? QStringLiteral("A") : QStringLiteral("e");
            for (int r = 0; r < 16; ++r) {
                const QString level = col == 2 ? c.levels.mid(r, 1) : col < 2 ? QString() : QString::number(1 + r % 2);
                p.currentLevels[size_t(col)][size_t(r)] = c.saved && col == 2 ? pf::Variant(QStringLiteral("2")) : pf::Variant(level);
                p.savedLevels[size_t(col)][size_t(r)] = !c.saved && col == 2 ? QStringLiteral("2") : level;
            }
        }
        p.split[0] = p.split[1] = QString();
        p.split[15] = pf::Variant(c.split);
        p.split[19] = pf::Variant(c.pattern);
        const QByteArray bytes = PlanFile::Image(p);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt")).currentLevels, p.currentLevels);
            continue;
        }
        try {
            PlanFile::Parse(bytes, QStringLiteral("/tmp/plan.txt"));
            ADD_FAILURE() << "read";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), c.refusal);
        }
    }
}
