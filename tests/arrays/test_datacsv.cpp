// A CSV file's observations placed on the data table: the files R's write.csv and pandas'
// to_csv write with their defaults (tools/arrays_csv_reference.R and .py), the window's own,
// a heading deleted by hand, and files that cannot be placed refused by line.
#include <gtest/gtest.h>

#include <QFile>

#include "arrays/DataCsv.h"
#include "common/testsupport.h"
#include "platform/quotedfile.h"

using namespace arrays;

namespace {

QByteArray FixtureBytes(const QString& name)
{
    QFile f(testsupport::fixture(QStringLiteral("arrays/csv/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The observations R wrote, a run a row, "NA" for none.
std::vector<std::vector<std::optional<double>>> Expected()
{
    std::vector<std::vector<std::optional<double>>> out;
    for (const QString& line : QString::fromUtf8(FixtureBytes(QStringLiteral("expected.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        std::vector<std::optional<double>> run;
        for (const QString& v : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            run.push_back(v == QLatin1String("NA") ? std::nullopt : std::optional<double>(v.toDouble()));
        out.push_back(run);
    }
    return out;
}

std::vector<std::vector<std::optional<double>>> Values(const CsvCells& c)
{
    std::vector<std::vector<std::optional<double>>> out;
    for (const QStringList& run : c.runs) {
        std::vector<std::optional<double>> row;
        for (const QString& t : run) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            row.push_back(t.isEmpty() ? std::nullopt : std::optional<double>(ok ? v : -99999));
        }
        out.push_back(row);
    }
    return out;
}

} // namespace

TEST(DataCsv, TheFilesOfRAndPandasWithTheirDefaultsArePlacedWhole)
{
    const auto want = Expected();
    ASSERT_EQ(want.size(), 8u);
    for (const char* name : {"r_default.csv", "r_cp932.csv", "r_norownames.csv", "r_matrix.csv", "pandas_default.csv",
                             "pandas_intcolumns.csv", "pandas_bom_noindex.csv", "pandas_cp932.csv"}) {
        SCOPED_TRACE(name);
        const CsvCells c = DataCsvCells(FixtureBytes(QString::fromLatin1(name)), 8, 3);
        EXPECT_EQ(c.refusal, QString());
        EXPECT_EQ(Values(c), want);
    }
}

TEST(DataCsv, TheWindowsOwnFileAndOneWithoutItsHeadingAreRead)
{
    const std::vector<std::vector<std::optional<double>>> want = {{1.5, 2}, {3, std::nullopt}, {5, 6}, {7, 8}};
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"as CSVで保存 writes it", "\xEF\xBB\xBF\xE5\xAE\x9F\xE9\xA8\x93\xEF\xBC\xAE\xEF\xBC\xAF,1,2\r\n1,1.5,2\r\n2,3,\r\n3,5,6\r\n4,7,8\r\n"},
        {"named observations", "\xEF\xBB\xBF\xE5\xAE\x9F\xE9\xA8\x93\xEF\xBC\xAE\xEF\xBC\xAF,N1,N2\r\n1,1.5,2\r\n2,3,\r\n3,5,6\r\n4,7,8\r\n"},
        {"the heading deleted", "1,1.5,2\r\n2,3,\r\n3,5,6\r\n4,7,8\r\n"},
        {"no run column", "1.5,2\n3,\n5,6\n7,8\n\n"},
        {"a heading of names only", "x,y\n1.5,2\n3,NA\n5,6\n7,8\n"},
        {"quoted numbers", "\"1.5\",\"2\"\r\n\"3\",\"\"\r\n5,6\r\n7,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvCells read = DataCsvCells(c.bytes, 4, 2);
        EXPECT_EQ(read.refusal, QString());
        EXPECT_EQ(Values(read), want);
    }
    // A run column in CP932 under its heading.
    const CsvCells cp932 = DataCsvCells(pf::encodeCp932(QStringLiteral("実験ＮＯ,第1,第2\r\n1,1.5,2\r\n2,3,\r\n3,5,6\r\n4,7,8\r\n")), 4, 2);
    EXPECT_EQ(Values(cp932), want);
}

TEST(DataCsv, AFileThatCannotBePlacedIsRefusedByLineInWords)
{
    struct Case {
        QByteArray bytes;
        const char* refusal;
    };
    const Case cases[] = {
        // Sixteen rows for eighteen runs, and twenty.
        {QByteArray("1,2\n").repeated(16), "CSVの行数 16 が実験数 18 と合いません。"},
        {"a,b\n" + QByteArray("1,2\n").repeated(20), "CSVの行数 20 が実験数 18 と合いません。"},
        // A row short of a value, one with a value too many (the line counted in the file,
        // a quoted line feed inside a heading included).
        {"\"x\ny\",b\n" + QByteArray("1,2\n").repeated(4) + "1\n" + QByteArray("1,2\n").repeated(13),
         "CSVの 7 行目の値の数 1 が 2 と合いません。"},
        {QByteArray("1,2\n").repeated(17) + "1,2,3\n", "CSVの 18 行目の値の数 3 が 2 と合いません。"},
        {"1,\"2\n", "CSVの 1 行目の引用符が閉じていません。"},
    };
    for (const Case& c : cases) {
        const CsvCells read = DataCsvCells(c.bytes, 18, 2);
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal));
        EXPECT_TRUE(read.runs.empty());
    }
}

// A number beyond a double is a number, never a heading: refused by its line wherever it is,
// the first row included; "NaN" is a value the window refuses as a cell, as before.
TEST(DataCsv, ANumberBeyondADoubleIsRefusedByItsLine)
{
    struct Case {
        QByteArray bytes;
        const char* refusal;
    };
    const Case cases[] = {
        {"1e309,1\n" + QByteArray("1,2\n").repeated(4), "CSVの 1 行目の「1e309」は大きすぎて数値として扱えません。"},
        {"1e309,1\n" + QByteArray("1,2\n").repeated(3), "CSVの 1 行目の「1e309」は大きすぎて数値として扱えません。"},
        {"x,y\n1,2\n1, -1E+400 \n1,2\n1,2\n", "CSVの 3 行目の「-1E+400」は大きすぎて数値として扱えません。"},
    };
    for (const Case& c : cases) {
        const CsvCells read = DataCsvCells(c.bytes, 4, 2);
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal)) << c.bytes.toStdString();
        EXPECT_TRUE(read.runs.empty());
    }
    const CsvCells nan = DataCsvCells("NaN,1\n" + QByteArray("1,2\n").repeated(3), 4, 2);
    EXPECT_EQ(nan.refusal, QString());
    ASSERT_EQ(nan.runs.size(), 4u);
    EXPECT_EQ(nan.runs[0], QStringList({"NaN", "1"}));
}
