// The study's file: every study written and read back to the same record (and the same
// bytes), the bytes of a small study as they stand, and files that are not such a file
// refused by the line they stop at, with nothing handed back.
#include <gtest/gtest.h>

#include "arrays/StudyFile.h"
#include "arraysreference.h"
#include "platform/quotedfile.h"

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

} // namespace

TEST(StudyFile, EveryStudyReadsBackAsItWasWritten)
{
    Study dynamic = Small();
    dynamic.response = Response::DynamicReference;
    SetSignalLevels(dynamic, 2);
    dynamic.signalValues = {QStringLiteral("0"), QStringLiteral("1.5 kg")};  // kept as typed
    std::vector<Study> studies = {Small(), NewStudy(ArrayId::L32, 50), dynamic};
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
        {with(2, "\"L64(2^63)\",1,0,2,\"望小特性\""), 2, "「L64(2^63)」は直交表の名前ではありません。"},
        {with(2, "\"L4(2^3)\",1,0,51,\"望小特性\""), 2, "51 は 1〜50 の数ではありません。"},
        {with(2, "\"L4(2^3)\",1,0,2,\"望中特性\""), 2, "「望中特性」は特性の名前ではありません。"},
        {with(3, "\"A\",\"温度\",2,0,4,\"100\",\"120\""), 3, "4 は 1〜3 の数ではありません。"},
        {with(3, "\"A\",\"温度\",2,0,1,\"100\""), 3, "値の数が合いません。"},
        {with(6, ",abc"), 6, "「abc」は数値ではありません。"},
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

