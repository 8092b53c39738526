// Every file the program writes is the image of a record, and every reader reads the
// record back. For each file kind: the files the program wrote (the readers' corpora,
// the case-study files, what each screen saves) parse and write to the same bytes; a file written by hand that
// is read parses, writes and parses to the same record; records drawn by a seeded
// generator, their numbers at the precision the file writes, write and parse to the
// same record.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "anova/AnovaFile.h"
#include "array/ArrayFile.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/ConditionsFile.h"
#include "conditions/LevelsFile.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanFile.h"
#include "estimates/EvaluationFile.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/LinearGraphFile.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/frm8Kk.h"
#include "shell/recovery.h"
#include "screenwriters.h"

namespace {

const QString kName = QStringLiteral("file.txt");

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << path.toStdString();
    return f.readAll();
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// One file kind: its bytes to the record and back. `again` is the bytes of the record
// parsed, written and parsed again, and whether that second record is the first.
struct Kind {
    // The image of the record the bytes parse to; throws the reader's refusal.
    std::function<QByteArray(const QByteArray&)> rewrite;
    // Whether the bytes parse, write and parse to the same record.
    std::function<bool(const QByteArray&)> sameRecord;
};

template <class Parse, class Image>
Kind KindOf(Parse parse, Image image)
{
    return {[=](const QByteArray& b) { return image(parse(b)); },
            [=](const QByteArray& b) { return parse(image(parse(b))) == parse(b); }};
}

// The shape a file of a shapeless kind was written for: its values over the columns.
int ValueCount(const QByteArray& bytes) { return int(pf::QuotedReader::scanAll(bytes).fields.size()); }

std::map<QString, Kind> Kinds()
{
    std::map<QString, Kind> k;
    k["conditions"] = KindOf([](const QByteArray& b) { return ConditionsFile::Parse(b, kName); }, ConditionsFile::Image);
    k["array"] = KindOf([](const QByteArray& b) { return ArrayFile::Parse(b, kName); }, ArrayFile::Image);
    // A level table of six level columns, as the corpus's studies have.
    k["levels"] = KindOf(
        [](const QByteArray& b) { return LevelsFile::Fit(LevelsFile::Parse(b, kName), ValueCount(b) / 6, 8, kName); },
        LevelsFile::Image);
    k["plan"] = KindOf([](const QByteArray& b) { return PlanFile::Parse(b, kName); }, PlanFile::Image);
    k["graphchoice"] =
        KindOf([](const QByteArray& b) { return GraphSelectionFile::Parse(b, kName); }, GraphSelectionFile::Image);
    // A sheet of 18 rows.
    k["datasheet"] = KindOf(
        [](const QByteArray& b) { return DataSheetFile::Fit(DataSheetFile::Parse(b), 18, ValueCount(b) / 18, kName); },
        DataSheetFile::Image);
    k["lineargraph"] = KindOf([](const QByteArray& b) { return LinearGraphFile::Parse(b, kName, 3); },
                              LinearGraphFile::Image);
    k["anova"] = KindOf([](const QByteArray& b) { return AnovaFile::Parse(b, kName); }, AnovaFile::Image);
    // The screen of as many value columns as the file has values, R at up to nine levels.
    k["confirmation"] = KindOf(
        [](const QByteArray& b) { return ConfirmationFile::Check(ConfirmationFile::Parse(b), ValueCount(b) - 3, 9); },
        ConfirmationFile::Image);
    // Picks grids of 3 x 50 cells and the rest the mark grid's.
    k["evaluation"] = KindOf(
        [](const QByteArray& b) {
            return EvaluationFile::Fit(EvaluationFile::Parse(b), {150, 150, size_t(ValueCount(b) - 300)}, kName);
        },
        EvaluationFile::Image);
    // A recovery copy: its frame, every part's bytes as written.
    k["recovery"] = KindOf(
        [](const QByteArray& b) {
            const recovery::Decoded d = recovery::Decode(b);
            if (!d.copy) throw pf::RuntimeError(d.refusal);
            return *d.copy;
        },
        recovery::Encode);
    return k;
}

// The corpus files made by hand, not by the program: bare values, Booleans where the
// program writes -1 and 0. They read, but their images are the program's spelling.
const std::set<QString> kByHand = {
    QStringLiteral("confirmation/unquoted.txt"),
    QStringLiteral("graphchoice/graph3.txt"),
};

QString CorpusFolder() { return QStringLiteral(TEST_SOURCE_DIR "/../fuzz/corpus"); }

TEST(FileRoundTrip, WhatTheProgramWroteParsesAndWritesToTheSameBytes)
{
    for (const auto& [name, kind] : Kinds()) {
        for (const QString& path : FilesBelow(CorpusFolder() + QLatin1Char('/') + name)) {
            const QString key = name + QLatin1Char('/') + QFileInfo(path).fileName();
            const QByteArray bytes = BytesOf(path);
            QByteArray image;
            try {
                image = kind.rewrite(bytes);
            } catch (const pf::RuntimeError&) {
                continue;  // a seed of a refusal
            }
            if (kByHand.count(key)) {
                EXPECT_NE(image, bytes) << key.toStdString() << " is the program's: leave it out of the list by hand";
                EXPECT_TRUE(kind.sameRecord(bytes)) << key.toStdString();
            } else {
                EXPECT_EQ(image, bytes) << key.toStdString();
            }
        }
    }
    // The case studies' files, as the program writes them.
    const std::map<QString, QString> cases = {{QStringLiteral("サンプリング諸元"), QStringLiteral("conditions")},
                                              {QStringLiteral("線点図"), QStringLiteral("lineargraph")},
                                              {QStringLiteral("因子と水準値詳細"), QStringLiteral("levels")},
                                              {QStringLiteral("データ"), QStringLiteral("datasheet")}};
    const std::map<QString, Kind> kinds = Kinds();
    const QStringList caseFiles = FilesBelow(QStringLiteral(TEST_SOURCE_DIR "/../data/データファイル"));
    ASSERT_FALSE(caseFiles.isEmpty());
    for (const QString& path : caseFiles)
        for (const auto& [part, kind] : cases)
            if (QFileInfo(path).completeBaseName().endsWith(part)) {
                EXPECT_EQ(kinds.at(kind).rewrite(BytesOf(path)), BytesOf(path)) << path.toStdString();
            }
}

// Every file a screen saves reads back, as that screen reads it, into what writes the same
// bytes: on the screens as the writers' tests leave them, and on a study evaluated with a
// pick saved and N typed on the confirmation screen.
TEST(FileRoundTrip, WhatTheScreensSaveParsesAndWritesToTheSameBytes)
{
    QTemporaryDir dir;
    const auto expectEverySaveReadsBack = [&dir](const std::string& stage, bool change) {
        for (const robustness::Writer& w : robustness::writers()) {
            SCOPED_TRACE(stage + ": " + w.name);
            const QString path = dir.filePath(QStringLiteral("%1.txt").arg(QString::fromUtf8(w.name)));
            if (change) w.change();
            const QString said = w.save(path);
            const QByteArray bytes = BytesOf(path);
            ASSERT_FALSE(bytes.isEmpty()) << said.toStdString();
            try {
                EXPECT_EQ(w.reread(bytes), bytes) << pf::decodeCp932(bytes).toStdString();
            } catch (const pf::RuntimeError& e) {
                ADD_FAILURE() << "refused: " << e.description().toStdString();
            }
        }
    };
    robustness::PrepareScreens();
    expectEverySaveReadsBack("the screens as they start", true);

    testsupport::resetForTest();
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "B", "R"});
    a.cmdNext.Click();
    frm7KandSForm& f = *frm7KandS;
    f.Command5.Click();
    f.flxGrid.setRow(evaltest::RowLabelled(f.flxGrid, QStringLiteral("A1")));
    f.flxGrid.setCol(1);
    f.flxGrid.Click();
    f.Command3.Click();
    f.Command2.Click();
    f.Command1.Click();
    ASSERT_TRUE(frm8Kk.loaded());
    frm8Kk->Text1.setText(QStringLiteral("3"));
    // The level table of the study's factors, as the levels screen shows it.
    basSuj::BuildLevelGrid();
    pf::DialogScript::clear();
    expectEverySaveReadsBack("an evaluated study", false);
}

// ---------------------------------------------------------------- records drawn at random

class Draw {
public:
    explicit Draw(unsigned seed) : g_(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g_); }
    bool coin() { return between(0, 1) == 1; }
    // A text of what files hold: letters, digits, Japanese, separators, quotes, line
    // breaks inside the text and spaces at its ends.
    QString text()
    {
        static const char* const pieces[] = {"a", "Z", "0", "7", ".", ",", "\"", " ", "\t", "\r\n", "実験", "ー",
                                             "Ｒ選択", "㎝", "①", "*", "-", "#TRUE#", "1E+15"};
        QString t;
        for (int n = between(0, 6); n > 0; --n) t += QString::fromUtf8(pieces[between(0, int(std::size(pieces)) - 1)]);
        return t;
    }
    // A number at the precision the file writes it (at most 15 significant digits).
    double number()
    {
        switch (between(0, 3)) {
        case 0: return between(-32768, 32767);
        case 1: return between(-99999999, 99999999) / 100.0;
        case 2: return between(1, 999999) * 1e9;
        default: return between(-9999, 9999) / 1e7;
        }
    }
    pf::Variant variant()
    {
        switch (between(0, 3)) {
        case 0: return pf::Variant();
        case 1: return pf::Variant(number());
        case 2: return pf::Variant(coin());
        default: return pf::Variant(text());
        }
    }
    pf::Variant textOrEmpty() { return coin() ? pf::Variant() : pf::Variant(text()); }
    pf::Variant boolOrEmpty() { return between(0, 2) == 0 ? pf::Variant() : pf::Variant(coin()); }

private:
    std::mt19937 g_;
};

constexpr int kDraws = 200;

template <class Record, class Image, class Parse>
void ExpectWrittenReadsBack(const Record& r, Image image, Parse parse, int draw)
{
    const QByteArray bytes = image(r);
    EXPECT_TRUE(parse(bytes) == r) << "draw " << draw << ":\n" << pf::decodeCp932(bytes).toStdString();
}

TEST(FileRoundTrip, DrawnRecordsWriteAndReadBack)
{
    Draw d(68);
    for (int i = 0; i < kDraws; ++i) {
        ConditionsFile::Record c;
        c.memo = d.text();
        for (int k : ConditionsFile::kOptionIndexes) c.options[size_t(k)] = d.coin();
        c.check = int16_t(d.between(0, 2));
        for (QString& t : c.texts) t = d.text();
        ExpectWrittenReadsBack(c, ConditionsFile::Image, [](const QByteArray& b) { return ConditionsFile::Parse(b, kName); }, i);

        ArrayFile::Record a;
        for (auto& run : a.levels)
            for (pf::Variant& v : run) v = d.variant();
        for (QString& s : a.symbols) s = d.text();
        a.pattern = int16_t(d.between(0, 5));
        a.caption = d.text();
        a.colour = d.between(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        a.enabled = d.coin();
        a.bandShown = d.coin();
        a.split = d.coin();
        ExpectWrittenReadsBack(a, ArrayFile::Image, [](const QByteArray& b) { return ArrayFile::Parse(b, kName); }, i);

        const int rows = d.between(0, 20), cols = d.between(2, 9);
        LevelsFile::Cells levels(static_cast<size_t>(rows), std::vector<QString>(static_cast<size_t>(cols)));
        for (auto& row : levels)
            for (size_t j = 2; j < row.size(); ++j) row[j] = d.text();
        ExpectWrittenReadsBack(levels, LevelsFile::Image, [&](const QByteArray& b) {
            return LevelsFile::Fit(LevelsFile::Parse(b, kName), rows, cols, kName);
        }, i);

        GraphSelectionFile::Choice choice{};
        for (bool& b : choice) b = d.coin();
        choice[size_t(d.between(0, 5))] = true;  // a file chooses a graph
        ExpectWrittenReadsBack(choice, GraphSelectionFile::Image,
                               [](const QByteArray& b) { return GraphSelectionFile::Parse(b, kName); }, i);

        LinearGraphFile::Data g;
        for (QString& t : g.texts) t = d.text();
        for (bool& v : g.visible) v = d.coin();
        g.grid.assign(size_t(d.between(16, 20)), std::vector<QString>(3));
        for (auto& row : g.grid)
            for (QString& cell : row) cell = d.text();
        ExpectWrittenReadsBack(g, LinearGraphFile::Image,
                               [](const QByteArray& b) { return LinearGraphFile::Parse(b, kName, 3); }, i);

        const int sheetRows = d.between(2, 20), sheetCols = d.between(1, 9);
        std::vector<QString> sheet(static_cast<size_t>(sheetRows * sheetCols));
        for (QString& cell : sheet) cell = d.text();
        ExpectWrittenReadsBack(sheet, DataSheetFile::Image, [&](const QByteArray& b) {
            return DataSheetFile::Fit(DataSheetFile::Parse(b), sheetRows, sheetCols, kName);
        }, i);

        AnovaFile::Contents t;
        t.title = d.text();
        for (int r = d.between(50, 53); r > 0; --r) {
            QStringList row;
            for (int col = 0; col < 11; ++col) row << d.text();
            t.cells.push_back(row);
            t.heights.push_back(d.between(0, 1000000));
        }
        ExpectWrittenReadsBack(t, AnovaFile::Image, [](const QByteArray& b) { return AnovaFile::Parse(b, kName); }, i);

        const int outer = d.between(0, 4), m = d.between(1, 5);
        ConfirmationFile::Contents k;
        if (outer > 0 && d.coin()) {
            k.caption = k.label = QStringLiteral("R%1").arg(d.between(1, outer));
        } else {
            k.caption = QStringLiteral("Ｒ選択");
            k.label = QStringLiteral("新水準");
        }
        k.runs = d.text();
        for (int v = 0; v < m; ++v) k.values.push_back(d.text());
        ExpectWrittenReadsBack(k, ConfirmationFile::Image, [&](const QByteArray& b) {
            return ConfirmationFile::Check(ConfirmationFile::Parse(b), m, outer);
        }, i);

        EvaluationFile::Contents e;
        std::array<size_t, 3> sizes{};
        for (size_t b = 0; b < 3; ++b) {
            sizes[b] = size_t(d.between(0, 40));
            for (size_t n = 0; n < sizes[b]; ++n) e.blocks[b].push_back(d.text());
        }
        ExpectWrittenReadsBack(e, EvaluationFile::Image, [&](const QByteArray& b) {
            return EvaluationFile::Fit(EvaluationFile::Parse(b), sizes, kName);
        }, i);
    }
}

// A plan drawn as its reader converts each slot: Booleans, whole numbers in their
// ranges, counts that fit 16 bits, texts; the level table's cells of any kind.
PlanFile::PlanValues DrawPlan(Draw& d)
{
    PlanFile::PlanValues p;
    for (int k = 1; k <= PlanFile::kConditions; ++k) {
        pf::Variant& v = p.conditions[size_t(k - 1)];
        if ((k >= 3 && k <= 16) || k >= 22) v = d.boolOrEmpty();
        else if (k == 17) v = pf::Variant(d.between(0, 2));
        else if (k >= 18 && k <= 21) v = d.coin() ? pf::Variant() : pf::Variant(QString::number(d.between(-32767, 32767)));
        else v = d.textOrEmpty();
    }
    // The counts in use within the ranges the conditions screen confirms, as the program
    // writes them; the others as drawn.
    auto chosen = [&p](int element) { return p.conditions[size_t(element - 1)].toBool(); };
    auto count = [&p, &d](int element, int lo, int hi) { p.conditions[size_t(element - 1)] = QString::number(d.between(lo, hi)); };
    if (chosen(5) || chosen(6) || chosen(7) || chosen(8)) count(18, 2, 50);
    if (chosen(9)) count(19, 2, 50);
    if (!chosen(12)) count(20, chosen(11) ? 1 : 0, 20);
    if (chosen(12) && (chosen(3) || chosen(4))) count(21, 2, 20);
    for (auto& g : p.graphs) g = d.boolOrEmpty();
    for (auto& g : p.grid) g = d.textOrEmpty();
    for (int k = 1; k <= PlanFile::kSplit; ++k) {
        pf::Variant& v = p.split[size_t(k - 1)];
        if (k == 16 || k == 17) v = d.boolOrEmpty();
        else if (k == 18) v = pf::Variant(d.between(-2000000000, 2000000000));
        else if (k == 20) v = pf::Variant(d.between(0, 5));
        else v = d.textOrEmpty();
    }
    // The array's level captions: a level 1 to 8, or a text without a leading number.
    for (auto& column : p.savedLevels)
        for (QString& s : column) s = d.coin() ? QString::number(d.between(1, 8)) : QStringLiteral("a") + d.text();
    for (auto& column : p.currentLevels)
        for (pf::Variant& v : column) {
            v = d.variant();
            if (v.isText()) v = pf::Variant(QStringLiteral("a") + v.toText());
            else if (!v.isEmpty() && !v.isBool()) v = pf::Variant(d.between(1, 8));
        }
    p.rows = d.between(0, 6);
    p.cols = d.between(2, 8);
    for (int n = p.rows * (p.cols - 2); n > 0; --n) p.cells.push_back(d.variant());
    for (auto& h : p.headers) h = d.textOrEmpty();
    p.hasAllGraphs = true;  // the program always writes the last block
    for (bool& g : p.allGraphs) g = d.coin();
    p.firstColumnName = d.textOrEmpty();
    return p;
}

TEST(FileRoundTrip, DrawnPlansWriteAndReadBack)
{
    Draw d(1968);
    for (int i = 0; i < kDraws; ++i)
        ExpectWrittenReadsBack(DrawPlan(d), PlanFile::Image, [](const QByteArray& b) { return PlanFile::Parse(b, kName); }, i);
}

} // namespace
