// The study's file: every study written and read back to the same record (and the same
// bytes), the bytes of a small study as they stand, and files that are not such a file
// refused by the line they stop at, with nothing handed back.
#include <gtest/gtest.h>

#include "arrays/Characteristics.h"
#include "arrays/Robust.h"
#include "arrays/StudyFile.h"
#include "arraysreference.h"
#include "platform/quotedfile.h"

#include <limits>

using namespace arrays;

namespace {

const QString kName = QStringLiteral("study.txt");

Study Small()
{
    Study s = NewStudy(ArrayId::L4, 2);
    Factor a;
    a.symbol = QStringLiteral("A");
    a.name = QStringLiteral("温度 \"高\"");
    a.columns = {1};
    a.levelValues = {QStringLiteral("100"), QStringLiteral("120")};
    EXPECT_EQ(AssignFactor(s, a), QString());
    s.observationNames = {QStringLiteral("N1"), QStringLiteral("N2")};
    s.data = {{1.5, 2}, {std::nullopt, -3.25}, {4, 5}, {6, 7}};
    s.response = Response::Smaller;
    s.newLevels = {{QStringLiteral("A"), 2}};
    s.confirmation.newObservations = {1.25, 1.5};
    return s;
}

QByteArray Cp932(const char* utf8) { return pf::encodeCp932(QString::fromUtf8(utf8)); }

// A study on L25 with a 5-level factor, a 3-level one whose column's levels 4 and 5 run as 2
// and 3, and a 2-level one whose levels 3, 4, 5 run as 1, 2, 1.
Study Multilevel()
{
    Study s = NewStudy(ArrayId::L25);
    Factor f;
    f.symbol = QStringLiteral("A");
    f.columns = {1};
    f.levels = 5;
    EXPECT_EQ(AssignFactor(s, f), QString());
    f.symbol = QStringLiteral("B");
    f.columns = {2};
    f.levels = 3;
    f.dummyAs = 2;
    f.moreDummies = {3};
    EXPECT_EQ(AssignFactor(s, f), QString());
    f.symbol = QStringLiteral("C");
    f.columns = {3};
    f.levels = 2;
    f.dummyAs = 1;
    f.moreDummies = {2, 1};
    EXPECT_EQ(AssignFactor(s, f), QString());
    for (size_t r = 0; r < s.data.size(); ++r) s.data[r][0] = double(r) * 0.5;
    return s;
}

} // namespace

TEST(StudyFile, EveryStudyReadsBackAsItWasWritten)
{
    Study dynamic = Small();
    dynamic.response = Response::DynamicReference;
    SetSignalLevels(dynamic, 2);
    dynamic.signalValues = {QStringLiteral("0"), QStringLiteral("1.5 kg")};  // kept as typed
    std::vector<Study> studies = {Small(), NewStudy(ArrayId::L32, 50), dynamic, Multilevel()};
    for (const arraystest::Reference& r : arraystest::References()) studies.push_back(r.study);
    for (const Study& s : studies) {
        const QByteArray bytes = StudyImage(s);
        const StudyOrRefusal back = ParseStudy(bytes, kName);
        ASSERT_TRUE(back.study) << back.refusal.toStdString();
        EXPECT_EQ(*back.study, s) << ArrayOf(s.array).name.toStdString();
        EXPECT_EQ(pf::decodeCp932(StudyImage(*back.study)).toStdString(), pf::decodeCp932(bytes).toStdString());
    }
}

TEST(StudyFile, ASmallStudysBytes)
{
    const QByteArray want = Cp932("\"直交表による計画と解析\"\r\n"
                                  "\"L4(2^3)\",1,0,2,\"望小特性\"\r\n"
                                  "\"A\",\"温度 \"\"高\"\"\",2,0,1,\"100\",\"120\"\r\n"
                                  "\"N1\",\"N2\"\r\n"
                                  "1.5,2\r\n"
                                  "\"\",-3.25\r\n"
                                  "4,5\r\n"
                                  "6,7\r\n"
                                  "0\r\n"
                                  "1,\"A\",2\r\n"
                                  "0\r\n"
                                  "2,1.25,1.5\r\n"
                                  "0\r\n");
    EXPECT_EQ(StudyImage(Small()), want);
}

// A file written before the arrays of more levels came reads and writes back byte for byte;
// a factor on a column two or more levels beyond its own keeps the levels they run as.
TEST(StudyFile, TodaysFilesReadAsBeforeAndDummyLevelsKeepTheirMap)
{
    const QByteArray before = Cp932("\"直交表による計画と解析\"\r\n"
                                    "\"L16(2^15)\",2,0,1,\"データ（平均）\"\r\n"
                                    "\"A\",\"温度\",4,0,1,2,3,\"1\",\"2\",\"3\",\"4\"\r\n"
                                    "\"B\",\"時間\",2,0,4,\"\",\"\"\r\n"
                                    "\"\"\r\n"
                                    "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n"
                                    "0\r\n0\r\n0\r\n0\r\n0\r\n");
    const QByteArray l18 = Cp932("\"直交表による計画と解析\"\r\n"
                                 "\"L18(2^1×3^7)\",1,0,1,\"データ（平均）\"\r\n"
                                 "\"A\",\"\",2,2,3,\"\",\"\"\r\n"
                                 "\"\"\r\n"
                                 "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                                 "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                                 "0\r\n0\r\n0\r\n0\r\n0\r\n");
    for (const QByteArray& bytes : {before, l18}) {
        const StudyOrRefusal r = ParseStudy(bytes, kName);
        ASSERT_TRUE(r.study) << r.refusal.toStdString();
        EXPECT_EQ(StudyImage(*r.study), bytes);
    }
    const QByteArray image = StudyImage(Multilevel());
    const QList<QByteArray> lines = image.split('\n');
    EXPECT_EQ(pf::decodeCp932(lines[2]), QStringLiteral("\"A\",\"\",5,0,1,\"\",\"\",\"\",\"\",\"\"\r"));
    EXPECT_EQ(pf::decodeCp932(lines[3]), QStringLiteral("\"B\",\"\",3,2,2,\"\",\"\",\"\",3\r"));
    EXPECT_EQ(pf::decodeCp932(lines[4]), QStringLiteral("\"C\",\"\",2,1,3,\"\",\"\",2,1\r"));
    // A level a dummy level cannot run as is refused by its line.
    QByteArray bad = image;
    bad.replace(Cp932("\"C\",\"\",2,1,3,\"\",\"\",2,1"), Cp932("\"C\",\"\",2,1,3,\"\",\"\",3,1"));
    const StudyOrRefusal r = ParseStudy(bad, kName);
    EXPECT_EQ(r.line, 5);
    EXPECT_EQ(r.refusal, LineRefusal(kName, 5, QStringLiteral("3 は 1〜2 の数ではありません。")));
}

// L32(2^1×4^9), L36(2^11×3^12), L50 and L54 are the published tables, whose columns are
// not those they had before: a study on them marks its heading with the tables' edition 2
// and reads back; a file of theirs without the mark, saved on the columns before, is refused
// by its array's line rather than read on columns that mean other levels. A study on another
// array writes its heading as before.
TEST(StudyFile, AFileOfAnArrayTabledAnewBeforeItsEditionIsRefused)
{
    for (ArrayId id : {ArrayId::L32_4, ArrayId::L36_2_11, ArrayId::L50, ArrayId::L54}) {
        SCOPED_TRACE(ArrayOf(id).name.toStdString());
        Study s = NewStudy(id);
        Factor a;
        a.symbol = QStringLiteral("A");
        a.columns = {1};
        ASSERT_EQ(AssignFactor(s, a), QString());
        const QByteArray image = StudyImage(s);
        ASSERT_TRUE(image.startsWith(Cp932("\"直交表による計画と解析\",2\r\n")));
        const StudyOrRefusal back = ParseStudy(image, kName);
        ASSERT_TRUE(back.study) << back.refusal.toStdString();
        EXPECT_EQ(*back.study, s);
        QByteArray before = image;
        before.replace(Cp932("\"直交表による計画と解析\",2\r\n"), Cp932("\"直交表による計画と解析\"\r\n"));
        const StudyOrRefusal r = ParseStudy(before, kName);
        EXPECT_FALSE(r.study);
        EXPECT_EQ(r.line, 2);
        EXPECT_EQ(r.refusal, LineRefusal(kName, 2, ArrayOf(id).name + QStringLiteral(
                                                       " の列が公表された標準の表の並びに変わる前に保存されたファイルです。"
                                                       "列の水準が今の表と異なるため読み込めません。")));
    }
    for (ArrayId id : {ArrayId::L18, ArrayId::L18_6, ArrayId::L36_2_3, ArrayId::L64_4})
        EXPECT_TRUE(StudyImage(NewStudy(id)).startsWith(Cp932("\"直交表による計画と解析\"\r\n"))) << ArrayOf(id).name.toStdString();
    // Another edition is not this program's.
    QByteArray later = StudyImage(NewStudy(ArrayId::L50));
    later.replace(Cp932("\"直交表による計画と解析\",2"), Cp932("\"直交表による計画と解析\",3"));
    EXPECT_EQ(ParseStudy(later, kName).refusal, LineRefusal(kName, 1, QStringLiteral("3 は 2〜2 の数ではありません。")));
}

TEST(StudyFile, AFileThatIsNotAStudysIsRefusedByTheLineItStopsAt)
{
    const QByteArray good = StudyImage(Small());
    QList<QByteArray> lines = good.split('\n');
    const auto with = [&](int line, const char* text) {
        QList<QByteArray> l = lines;
        l[line - 1] = Cp932(text) + '\r';
        return l.join('\n');
    };
    const auto without = [&](int line, int count = 1) {
        QList<QByteArray> l = lines;
        l.remove(line - 1, count);
        return l.join('\n');
    };
    struct Case {
        QByteArray bytes;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {Cp932("\"利得と確認実験\"\r\n\"望大特性\"\r\n"), 1, "直交表による計画と解析のファイルではありません。"},
        {good.left(good.indexOf("4,5")), 7, "ファイルが途中で終わっています。"},
        {with(2, "\"L128(2^127)\",1,0,2,\"望小特性\""), 2, "「L128(2^127)」は直交表の名前ではありません。"},
        {with(2, "\"L4(2^3)\",1,0,51,\"望小特性\""), 2, "51 は 1〜50 の数ではありません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"望中特性\""), 2, "「望中特性」は特性の名前ではありません。"},
        {with(3, "\"A\",\"温度\",2,0,4,\"100\",\"120\""), 3, "4 は 1〜3 の数ではありません。"},
        {with(3, "\"A\",\"温度\",2,0,1,\"100\""), 3, "値の数が合いません。"},
        {with(6, ",abc"), 6, "「abc」は数値ではありません。"},
        // Numbers beyond a double, where a value, a count or a confirmation stands.
        {with(6, "1E+309,2"), 6, "「1E+309」は大きすぎて数値として扱えません。"},
        {with(6, "\"\",-1.8E+308"), 6, "「-1.8E+308」は大きすぎて数値として扱えません。"},
        {with(2, "\"L4(2^3)\",1E+309,0,2,\"望小特性\""), 2, "「1E+309」は大きすぎて数値として扱えません。"},
        {with(12, "2,1.25,1E+400"), 12, "「1E+400」は大きすぎて数値として扱えません。"},
        {with(12, "1E+999,1.25"), 12, "「1E+999」は大きすぎて数値として扱えません。"},
        {with(6, "1,2,3"), 6, "値の数が合いません。"},
        {with(9, "1,\"B\""), 9, "「B」は割り付けた因子でも交互作用でもありません。"},
        {with(10, "1,\"A\",3"), 10, "3 は 1〜2 の数ではありません。"},
        {with(12, "51"), 12, "51 は 0〜50 の数ではありません。"},
        {good + Cp932("\"x\"\r\n"), 14, "ファイルの終わりのあとに値があります。"},
        {with(4, "\"N1\",\"N2"), 4, "引用符が閉じていません。"},
        // A data line missing: refused where the data falls short, not at a later line.
        {without(7), 8, "データの行が 4 行必要です。"},
        {without(5, 2), 7, "データの行が 4 行必要です。"},
        // The signal factor after the characteristic: its count of levels and their values.
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（ゼロ点比例）\",2,\"10\""), 2, "値の数が合いません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（ゼロ点比例）\",2"), 2, "値の数が合いません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（ゼロ点比例）\",1,\"10\",\"20\""), 2, "1 は 2〜10 の数ではありません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（ゼロ点比例）\",\"2\",\"10\",\"20\""), 2,
         "直交表による計画と解析のファイルではありません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（ゼロ点比例）\",2,10,\"20\""), 2,
         "直交表による計画と解析のファイルではありません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"動特性（基準点比例）\",3,\"0\",\"10\",\"20\""), 2,
         "繰り返し数 2 は信号因子の水準数 3 の倍数ではありません。"},
    };
    for (const Case& c : cases) {
        const StudyOrRefusal r = ParseStudy(c.bytes, kName);
        EXPECT_FALSE(r.study) << c.reason;
        EXPECT_EQ(r.line, c.line) << c.reason;
        EXPECT_EQ(r.refusal, LineRefusal(kName, c.line, QString::fromUtf8(c.reason)));
    }
    EXPECT_EQ(LineRefusal(kName, 3, QStringLiteral("値の数が合いません。")),
              QStringLiteral("「study.txt」の 3 行目を読み込めません。値の数が合いません。"));
    // An assignment the study's actions refuse is refused by their words.
    Study twice = Small();
    const QByteArray clash = with(3, "\"A\",\"温度\",2,0,1,\"100\",\"120\"\r\n\"B\",\"圧力\",2,0,1,\"1\",\"2\"")
                                 .replace(Cp932("\"L4(2^3)\",1,"), Cp932("\"L4(2^3)\",2,"));
    const StudyOrRefusal r = ParseStudy(clash, kName);
    EXPECT_EQ(r.line, 4);
    EXPECT_EQ(r.refusal, LineRefusal(kName, 4, QStringLiteral("列1はAに割り付けられています。")));
}


namespace {

// A study with an outer array: two noise factors, the sensitivity beside η, a crossed term,
// poolings and an adjustment.
Study RobustStudy()
{
    Study s = Small();
    s.response = Response::Nominal;
    EXPECT_EQ(SetOuterArray(s, ArrayId::L4), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    n.name = QStringLiteral("湿度");
    n.column = 1;
    n.levelValues = {QStringLiteral("低"), QStringLiteral("高")};
    EXPECT_EQ(AssignNoiseFactor(s, n), QString());
    n.symbol = QStringLiteral("O");
    n.name = QString();
    n.column = 3;
    n.levelValues = {};
    EXPECT_EQ(AssignNoiseFactor(s, n), QString());
    EXPECT_EQ(s.repeats, 8);
    for (size_t run = 0; run < s.data.size(); ++run)
        for (size_t k = 0; k < 8; ++k) s.data[run][k] = 10 + double(run) + 0.25 * double(k);
    // A pooled in the mean's ANOVA and in S's, as one pooling served both before each had its own.
    ToggleSecondPooling(s, QStringLiteral("A"));
    s.robust.second = SecondKind::Sensitivity;
    ToggleSecondPooling(s, QStringLiteral("A"));
    ToggleCrossedTerm(s, QStringLiteral("A×N"));
    ToggleCrossedPooling(s, QStringLiteral("O"));
    s.robust.adjustment = QStringLiteral("A");
    s.robust.target = 52.5;
    return s;
}

} // namespace

TEST(StudyFile, AStudyWithAnOuterSideReadsBackAsItWasWritten)
{
    Study big = NewStudy(ArrayId::L18);
    ASSERT_EQ(SetOuterArray(big, ArrayId::L18), QString());
    ASSERT_EQ(SetRepeatsPerOuterRun(big, 3), QString());
    ASSERT_EQ(big.repeats, 54);
    big.data[17][53] = 1.5;
    Study compound = NewStudy(ArrayId::L8);
    compound.response = Response::DynamicZero;
    SetSignalLevels(compound, 3);
    compound.signalValues = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    ASSERT_EQ(SetCompoundOuter(compound, 3), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    ASSERT_EQ(AssignNoiseFactor(compound, n), QString());
    compound.robust.second = SecondKind::Beta;
    Study secondOnly = Small();
    secondOnly.robust.target = 3;
    for (const Study& s : {RobustStudy(), big, compound, secondOnly}) {
        const QByteArray bytes = StudyImage(s);
        const StudyOrRefusal back = ParseStudy(bytes, kName);
        ASSERT_TRUE(back.study) << back.refusal.toStdString();
        EXPECT_EQ(*back.study, s);
        EXPECT_EQ(StudyImage(*back.study), bytes);
    }
    // Its lines after the confirmation's.
    const QByteArray tail = Cp932("0\r\n"
                                  "\"誤差因子（外側）\",\"L4(2^3)\",0,2,\"感度 S\"\r\n"
                                  "\"N\",\"湿度\",1,\"低\",\"高\"\r\n"
                                  "\"O\",\"\",3,\"\",\"\"\r\n"
                                  "1,\"A\"\r\n"
                                  "1,\"A×N\"\r\n"
                                  "1,\"O\"\r\n"
                                  "\"A\",52.5\r\n");
    EXPECT_TRUE(StudyImage(RobustStudy()).endsWith(tail)) << pf::decodeCp932(StudyImage(RobustStudy())).toStdString();
}

// Each second characteristic's pooling is kept: the mean's on its line as before, the others
// on a line of their own after the adjustment's where they differ from what that line stands
// for (a file written before they were kept reads as it did: its one pooling the mean's and
// the one shown's); a characteristic after the first keeps them too.
TEST(StudyFile, EachSecondCharacteristicKeepsItsOwnPooling)
{
    Study own = RobustStudy();
    own.robust.secondPooled.mean.clear();
    own.robust.secondPooled.logSd = {QStringLiteral("A")};
    const QByteArray bytes = StudyImage(own);
    EXPECT_TRUE(bytes.endsWith(Cp932("0\r\n1,\"A×N\"\r\n1,\"O\"\r\n\"A\",52.5\r\n2,\"感度 S\",1,\"A\",\"ln s\",1,\"A\"\r\n")))
        << pf::decodeCp932(bytes).toStdString();
    // Shown S, its pooling none while the mean's is A: a line of none.
    Study none = RobustStudy();
    none.robust.secondPooled.sensitivity.clear();
    EXPECT_TRUE(StudyImage(none).endsWith(Cp932("\"A\",52.5\r\n0\r\n")));
    // Several characteristics, ln s pooled in the second one's.
    Study several = Small();
    several.robust.second = SecondKind::LogSd;
    ToggleSecondPooling(several, QStringLiteral("A"));
    ASSERT_EQ(AddCharacteristic(several, QStringLiteral("二")), QString());
    several.response = Response::Smaller;
    several.robust.second = SecondKind::LogSd;
    ToggleSecondPooling(several, QStringLiteral("A"));
    ShowCharacteristic(several, 0);
    for (const Study& s : {own, none, several}) {
        const QByteArray image = StudyImage(s);
        const StudyOrRefusal back = ParseStudy(image, kName);
        ASSERT_TRUE(back.study) << back.refusal.toStdString();
        EXPECT_EQ(*back.study, s);
        EXPECT_EQ(StudyImage(*back.study), image);
    }
    const StudyOrRefusal back = ParseStudy(StudyImage(several), kName);
    ASSERT_TRUE(back.study);
    EXPECT_EQ(CharacteristicStudy(*back.study, 1).robust.secondPooled.logSd, std::set<QString>{QStringLiteral("A")});
    EXPECT_TRUE(CharacteristicStudy(*back.study, 1).robust.secondPooled.mean.empty());
    // The line of the others refused by its words.
    const int last = int(bytes.count('\n'));
    QList<QByteArray> lines = bytes.split('\n');
    const auto with = [&](const char* text) {
        QList<QByteArray> l = lines;
        l[last - 1] = Cp932(text) + '\r';
        return l.join('\n');
    };
    const struct {
        QByteArray bytes;
        const char* reason;
    } refused[] = {
        {with("1,\"平均\",1,\"A\""), "「平均」は第二特性の名前ではありません。"},
        {with("2,\"ln s\",1,\"A\",\"ln s\",1,\"A\""), "「ln s」は第二特性の名前ではありません。"},
        {with("1,\"ln s\",1,\"Q\""), "「Q」は割り付けた因子でも交互作用でもありません。"},
        {with("1,\"ln s\",1"), "値の数が合いません。"},
        {with("1,\"ln s\",1,\"A\",\"A\""), "値の数が合いません。"},
    };
    for (const auto& c : refused) {
        const StudyOrRefusal r = ParseStudy(c.bytes, kName);
        EXPECT_FALSE(r.study) << c.reason;
        EXPECT_EQ(r.refusal, LineRefusal(kName, last, QString::fromUtf8(c.reason)));
    }
}

TEST(StudyFile, AnOuterSideThatDoesNotFitIsRefusedByTheLineItStopsAt)
{
    const QByteArray good = StudyImage(RobustStudy());
    const QList<QByteArray> lines = good.split('\n');
    const auto with = [&](int line, const char* text) {
        QList<QByteArray> l = lines;
        l[line - 1] = Cp932(text) + '\r';
        return l.join('\n');
    };
    // Lines 1-2 the head, 3 the factor, 4 the headings, 5-8 the runs, 9-13 pooling, levels and
    // confirmation, 14 the outer side.
    struct Case {
        QByteArray bytes;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {with(14, "\"誤差因子（外側）\",\"L16(2^15)\",0,2,\"感度 S\""), 14, "「L16(2^15)」は外側直交表の名前ではありません。"},
        {with(14, "\"誤差因子（外側）\",\"L9(3^4)\",0,2,\"感度 S\""), 14,
         "1回の実験のデータの数 8 が外側の実験の数に合いません。"},
        {with(14, "\"誤差因子（外側）\",\"L4(2^3)\",0,2,\"β\""), 14, "「β」はこの特性の第二特性ではありません。"},
        {with(15, "\"A\",\"湿度\",1,\"低\",\"高\""), 15, "因子記号 A はすでに使われています。"},
        {with(16, "\"O\",\"\",1,\"\",\"\""), 16, "列1はNに割り付けられています。"},
        {with(18, "1,\"A×P\""), 18, "「A×P」は割り付けた因子でも交互作用でもありません。"},
        {with(20, "\"B\",52.5"), 20, "「B」は割り付けた因子ではありません。"},
        {with(14, "\"誤差因子\",\"L4(2^3)\",0,2,\"感度 S\""), 14, "ファイルの終わりのあとに値があります。"},
    };
    for (const Case& c : cases) {
        const StudyOrRefusal r = ParseStudy(c.bytes, kName);
        EXPECT_FALSE(r.study) << c.reason;
        EXPECT_EQ(r.line, c.line) << c.reason;
        EXPECT_EQ(r.refusal, LineRefusal(kName, c.line, QString::fromUtf8(c.reason)));
    }
    // More than 50 observations a run without an outer side: refused by the head's line.
    Study big = NewStudy(ArrayId::L4);
    ASSERT_EQ(SetOuterArray(big, ArrayId::L18), QString());
    ASSERT_EQ(SetRepeatsPerOuterRun(big, 3), QString());
    QByteArray bytes = StudyImage(big);
    bytes.truncate(bytes.indexOf(Cp932("\"誤差因子（外側）\"")));
    const StudyOrRefusal r = ParseStudy(bytes, kName);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.refusal, LineRefusal(kName, 2, QStringLiteral("54 は 1〜50 の数ではありません。")));
}

// A value the window may hold is written in the digits that read back to the same double
// (the largest double among them, which 15 digits would write past a double's range), and
// the values typed of a small study are written as 15 digits write them.
TEST(StudyFile, EveryValueReadsBackToTheSameDouble)
{
    Study s = Small();
    const double values[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             0.1 + 0.2, 1.0 / 3, std::numeric_limits<double>::min(), 123456789012345.67,
                             1e22, 9007199254740993.0, -47.195, 25.4000012};
    s.data = {{values[0], values[1]}, {values[2], values[3]}, {values[4], values[5]}, {values[6], values[7]}};
    s.confirmation.newObservations = {values[8], values[9], values[0]};
    s.confirmation.oldObservations = {values[1]};
    const QByteArray bytes = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(bytes, kName);
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, s);
    EXPECT_EQ(StudyImage(*back.study), bytes);
    const QString text = pf::decodeCp932(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1.7976931348623157E+308,-1.7976931348623157E+308\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n0.30000000000000004,0.3333333333333333\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n3,-47.195,25.4000012,1.7976931348623157E+308\r\n")))
        << text.toStdString();
}

// A control character inside a bare value (a NUL among them) is shown in the refusal as its
// visible symbol: the refusal goes on past it.
TEST(StudyFile, ARefusalShowsAValuesTextWholePastANul)
{
    QList<QByteArray> lines = StudyImage(Small()).split('\n');
    lines[5] = QByteArray("12\0" "34,2\r", 8);
    const StudyOrRefusal r = ParseStudy(lines.join('\n'), kName);
    EXPECT_FALSE(r.study);
    EXPECT_EQ(r.refusal, LineRefusal(kName, 6, QString::fromUtf8("「12\u2400" "34」は数値ではありません。")));
    EXPECT_TRUE(r.refusal.endsWith(QStringLiteral("34」は数値ではありません。")));
    EXPECT_FALSE(r.refusal.contains(QChar(0)));
}
