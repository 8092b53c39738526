// The array window's whole-study files: "ブック（.xlsx）で保存(&B)..." writes a sheet a tab
// whose tables, read back by openpyxl (and by LibreOffice Calc where it is installed), show
// the cells the window's tables show, every number a number in the format that shows its
// decimals, F's mark a literal of its format, the headings text; "縦長CSVで保存(&L)..."
// writes the data one row an observation, which R's aov with the runs as its error stratum
// models as the window's ANOVA of the mean (its e and e2) and pandas reads with its defaults;
// "報告書として保存(&R)..." writes the whole study as one document (HTML, ODT, PDF).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressDialog>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/Characteristics.h"
#include "arrays/ClassifiedData.h"
#include "arrays/SplitPlot.h"
#include "arrays/StudyFile.h"
#include "common/testsupport.h"
#include "platform/commondialog.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "reports/documentcheck.h"
#include "reports/reportsupport.h"
#include "shell/studyreport.h"
#include "robustreference.h"
#include "shell/frm0Start.h"
#include "tablecells.h"
#include "weldstudy.h"

using namespace arrays;

namespace {

ArraysWindow& OpenStudy(const QTemporaryDir& dir, const Study& study)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    const QString path = dir.filePath(QStringLiteral("study.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(StudyImage(study)) < 0) ADD_FAILURE() << "cannot write " << path.toStdString();
    f.close();
    testsupport::keepForLooking(path);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    EXPECT_EQ(w.path(), path);
    pf::DialogScript::clear();
    return w;
}

// A grid as the window shows it: its column headings (when shown) over its rows of cells.
std::vector<QStringList> ShownRows(const QTableWidget* g)
{
    std::vector<QStringList> rows;
    if (!g->horizontalHeader()->isHidden()) {
        QStringList head;
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem* h = g->horizontalHeaderItem(c);
            head << (h ? h->text() : QString());
        }
        rows.push_back(head);
    }
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->columnCount(); ++c) row << Cell(g, r, c);
        rows.push_back(row);
    }
    return rows;
}

QStringList Trimmed(QStringList row)
{
    while (!row.isEmpty() && row.back().isEmpty()) row.removeLast();
    return row;
}

struct SheetCell {
    QString type, format, shown;
    bool bold = false;
};
using SheetRows = std::vector<std::vector<SheetCell>>;

std::map<QString, SheetRows> ReadBook(const QString& path)
{
    std::map<QString, SheetRows> out;
    for (const QJsonValue& s : reportcheck::Python(QStringLiteral("xlsx"), path).array()) {
        SheetRows rows;
        for (const QJsonValue& r : s[QStringLiteral("rows")].toArray()) {
            std::vector<SheetCell> cells;
            for (const QJsonValue& c : r.toArray())
                cells.push_back({c[QStringLiteral("type")].toString(), c[QStringLiteral("format")].toString(),
                                 c[QStringLiteral("shown")].toString(), c[QStringLiteral("bold")].toBool()});
            rows.push_back(cells);
        }
        out[s[QStringLiteral("name")].toString()] = rows;
    }
    return out;
}

QStringList ShownOfRow(const std::vector<SheetCell>& row)
{
    QStringList out;
    for (const SheetCell& c : row) out << c.shown;
    return Trimmed(out);
}

// A number as the window writes one: digits without a needless leading zero, decimals, an
// exponent, a leading "±" or minus, a test's marks after it.
bool LooksNumeric(const QString& text)
{
    static const QRegularExpression n(QStringLiteral("^(±|-)?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+][0-9]+)?( ?\\*{1,2})?$"));
    return n.match(text).hasMatch();
}

// The grid's rows found one after another in the sheet (its first row a heading row of
// text); the count of its cells the sheet shows otherwise, and of its numbers written as
// text, or -1 when no place of the sheet holds the grid's first row.
struct Found {
    int differing = -1, numbersAsText = 0, headingsAsNumbers = 0;
};
Found FindGrid(const SheetRows& sheet, const std::vector<QStringList>& grid, bool headed)
{
    Found best;
    for (size_t at = 0; at + grid.size() <= sheet.size(); ++at) {
        if (ShownOfRow(sheet[at]) != Trimmed(grid[0])) continue;
        Found f;
        f.differing = 0;
        for (size_t r = 0; r < grid.size(); ++r) {
            const std::vector<SheetCell>& row = sheet[at + r];
            for (int c = 0; c < grid[r].size(); ++c) {
                const SheetCell cell = size_t(c) < row.size() ? row[size_t(c)] : SheetCell{};
                if (cell.shown != grid[r][c]) ++f.differing;
                if (grid[r][c].isEmpty()) continue;
                if (headed && r == 0) {
                    if (cell.type != QLatin1String("s")) ++f.headingsAsNumbers;
                } else if (LooksNumeric(grid[r][c]) && cell.type != QLatin1String("n")) {
                    ++f.numbersAsText;
                }
            }
        }
        if (best.differing < 0 || f.differing < best.differing) best = f;
    }
    return best;
}

// The tabs of a robust-design study that show tables, each with its grids in the window's
// order.
using TabGrids = std::pair<int, std::vector<const QTableWidget*>>;
std::vector<TabGrids> TablesOfTabs(const ArraysWindow& w)
{
    return {
        {0, {w.arrayGrid}},
        {1, {w.assignGrid, w.outerGrid}},
        {3, {w.runGrid, w.anovaGrid, w.effectGrid, w.secondAnovaGrid, w.secondEffectGrid}},
        {4, {w.predictionGrid, w.twoStepGrid}},
        {5, {w.noiseEffectGrid, w.crossedGrid, w.controlNoiseGrid}},
    };
}

} // namespace

TEST(ArraysReportFiles, TheWorkbookShowsEveryTabsTablesAsTheWindowDoes)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, c.study);
    ASSERT_TRUE(w.tabs->isTabEnabled(5));
    const QString book = dir.filePath(QStringLiteral("study"));  // ".xlsx" added
    pf::FileDialogScript::answer(book);
    w.bookAction->trigger();
    EXPECT_TRUE(pf::DialogScript::prompts().empty()) << (pf::DialogScript::prompts().empty() ? std::string() : pf::DialogScript::prompts().front().toStdString());
    ASSERT_TRUE(QFile::exists(book + QStringLiteral(".xlsx")));
    testsupport::keepForLooking(book + QStringLiteral(".xlsx"));
    const std::map<QString, SheetRows> sheets = ReadBook(book + QStringLiteral(".xlsx"));

    const std::vector<TabGrids> tabs = TablesOfTabs(w);
    int grids = 0, zeros = 0, marks = 0;
    for (const auto& [tab, tables] : tabs) {
        const QString name = w.tabs->tabText(tab);
        SCOPED_TRACE(name.toStdString());
        w.tabs->setCurrentIndex(tab);
        const auto sheet = sheets.find(name);
        ASSERT_NE(sheet, sheets.end());
        for (const QTableWidget* g : tables) {
            SCOPED_TRACE(g->accessibleName().toStdString());
            if (g->rowCount() == 0) continue;
            const std::vector<QStringList> shown = ShownRows(g);
            const Found f = FindGrid(sheet->second, shown, !g->horizontalHeader()->isHidden());
            EXPECT_EQ(f.differing, 0);
            EXPECT_EQ(f.numbersAsText, 0);
            EXPECT_EQ(f.headingsAsNumbers, 0);
            ++grids;
            for (const QStringList& r : shown)
                for (const QString& t : r) {
                    if (QRegularExpression(QStringLiteral("^0\\.0+$")).match(t).hasMatch()) ++zeros;
                    if (t.endsWith(u'*')) ++marks;
                }
        }
    }
    EXPECT_GE(grids, 10);
    EXPECT_GT(zeros, 0);  // zeros of their decimals, as 0.0000, kept
    EXPECT_GT(marks, 0);  // F with its mark

    // LibreOffice Calc (the run with DOVRANE_LIBREOFFICE): the 解析 sheet shows the ANOVA's cells as the window.
    if (qEnvironmentVariableIsEmpty("DOVRANE_LIBREOFFICE")) return;
    const std::vector<QStringList> calc = documentcheck::CalcShown(book + QStringLiteral(".xlsx"), w.tabs->tabText(3), dir.path());
    w.tabs->setCurrentIndex(3);
    const std::vector<QStringList> anova = ShownRows(w.anovaGrid);
    bool found = false;
    for (size_t at = 0; at + anova.size() <= calc.size() && !found; ++at) {
        if (Trimmed(calc[at]) != Trimmed(anova[0])) continue;
        int differing = 0;
        for (size_t r = 0; r < anova.size(); ++r)
            for (int col = 0; col < anova[r].size(); ++col)
                if (calc[at + r].value(col) != anova[r][col]) ++differing;
        EXPECT_EQ(differing, 0);
        found = true;
    }
    EXPECT_TRUE(found) << "LibreOffice Calc's 解析 sheet holds no ANOVA table";
}

namespace {

// R's aov on the long CSV file at `path`, read in the README's lines (tests/reports/longaov.R),
// its error strata `error`: each row of R's strata beside the window's ANOVA row of that name
// (a stratum's Residuals the window's error row `errors` names), its φ as shown and its S in
// the window's digits; the file's observations all read. Returns the rows compared.
int ExpectRsStrataAsTheWindows(ArraysWindow& w, const QString& path, const QString& error, const QStringList& terms,
                               const std::map<QString, QString>& errors, int observations)
{
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) {
        ADD_FAILURE() << "no Rscript";
        return 0;
    }
    const QStringList lines =
        QString::fromUtf8(reportcheck::Run(rscript, QStringList{reportcheck::HereFile(QStringLiteral("longaov.R")), path, error} + terms, true))
            .split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        ADD_FAILURE() << "R printed nothing";
        return 0;
    }
    EXPECT_EQ(lines.back().simplified(), QStringLiteral("rows %1").arg(observations));
    int compared = 0;
    for (const QString& line : lines) {
        const QStringList p = line.simplified().split(u' ');
        if (p.size() != 4) continue;
        QString label = QString(p[1]).replace(u':', QStringLiteral("×"));
        if (p[1] == QLatin1String("Residuals")) {
            const auto e = errors.find(p[0]);
            EXPECT_NE(e, errors.end()) << "stratum " << p[0].toStdString();
            if (e == errors.end()) continue;
            label = e->second;
        }
        const int row = RowOf(w.anovaGrid, label);
        EXPECT_GE(row, 0) << label.toStdString();
        if (row < 0) continue;
        EXPECT_EQ(Cell(w.anovaGrid, row, 2), p[2]) << label.toStdString();
        EXPECT_EQ(Cell(w.anovaGrid, row, 1), ShownOf(p[3].toDouble(), 3)) << label.toStdString();
        ++compared;
    }
    return compared;
}

} // namespace

// The long CSV file of a dynamic study with an outer array, its characteristic the mean:
// R's aov(value ~ factors + Error(run)) gives the window's ANOVA of the mean, the factors
// and e in the runs' stratum and e2 within them; pandas reads every observation with its
// place.
TEST(ArraysReportFiles, TheLongCsvIsModelledByRsAovAsTheWindowsAnovaAndReadByPandas)
{
    Study s = arraystest::CaseNamed(QStringLiteral("l8-zero-l4")).study;
    s.response = Response::Mean;
    s.pooled.clear();
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, s);
    w.tabs->setCurrentIndex(3);
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    pf::FileDialogScript::answer(path);
    w.longCsvAction->trigger();
    EXPECT_TRUE(pf::DialogScript::prompts().empty()) << (pf::DialogScript::prompts().empty() ? std::string() : pf::DialogScript::prompts().front().toStdString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFrun,")) << bytes.left(80).toStdString();

    QStringList terms;
    for (const Factor& factor : s.factors) terms << factor.symbol;
    for (const Interaction& i : s.interactions) terms << i.first + u':' + i.second;
    int observations = 0;
    for (const auto& run : s.data) observations += int(run.size());
    const int compared = ExpectRsStrataAsTheWindows(w, path, QStringLiteral("run"), terms,
                                                    {{QStringLiteral("run"), QStringLiteral("e")}, {QStringLiteral("Within"), QStringLiteral("e2")}},
                                                    observations);
    EXPECT_EQ(compared, int(terms.size()) + 2);

    // pandas with its defaults: the columns named, a row an observation, the values numbers.
    const QJsonObject read = reportcheck::Python(QStringLiteral("pandas"), path).object();
    QStringList names;
    for (const QJsonValue& n : read[QStringLiteral("names")].toArray()) names << n.toString();
    QStringList want = {QStringLiteral("run")};
    for (const Factor& factor : s.factors) want << factor.symbol << factor.symbol + QStringLiteral("_value");
    want << QStringLiteral("outer_run");
    for (const NoiseFactor& n : s.robust.outer.factors) want << n.symbol;
    want << QStringLiteral("signal") << QStringLiteral("repetition") << QStringLiteral("characteristic") << QStringLiteral("value");
    EXPECT_EQ(names, want);
    const QJsonArray rows = read[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), observations);
    // The first run's observations in the data table's order, each in its place.
    for (int k = 0; k < s.repeats; ++k) {
        const QJsonArray r = rows[k].toArray();
        EXPECT_EQ(r[0].toString(), QStringLiteral("N:1"));
        EXPECT_EQ(r[r.size() - 1].toString(), QStringLiteral("N:") + QString::number(*s.data[0][size_t(k)], 'g', 15)) << k;
    }
}

// The long CSV file of a split-plot L8 (A, B in the first stage; C, D, A×C in the second;
// two observations a run): the first stage's unit a column of its own, on which R's aov with
// Error(unit1/run) gives the window's stage errors e1 and e2 and the repetitions' e3; no
// column is named by a word R keeps for itself ("repeat").
TEST(ArraysReportFiles, TheLongCsvOfAStudyInStagesGivesRsStrataAsTheWindowsStageErrors)
{
    Study s = NewStudy(ArrayId::L8, 2);
    for (const auto& [symbol, column] : std::vector<std::pair<char, int>>{{'A', 1}, {'B', 2}, {'C', 4}, {'D', 6}}) {
        Factor f;
        f.symbol = QString(QChar(symbol));
        f.columns = {column};
        f.levels = 2;
        f.levelValues.assign(2, QString());
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    ASSERT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("C")), QString());
    const std::vector<double> y = {16.5, 16.0, 14.7, 14.7, 18.9, 18.9, 16.2, 15.7, 19.7, 20.0, 16.9, 17.3, 21.9, 21.2, 21.0, 21.3};
    for (size_t run = 0; run < 8; ++run) s.data[run] = {y[2 * run], y[2 * run + 1]};
    ASSERT_EQ(SetSplitStages(s, {2, 3}), QString());
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, s);
    w.tabs->setCurrentIndex(3);
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    pf::FileDialogScript::answer(path);
    w.longCsvAction->trigger();
    ASSERT_TRUE(QFile::exists(path));
    testsupport::keepForLooking(path);
    const QStringList terms = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A:C")};
    const int compared = ExpectRsStrataAsTheWindows(
        w, path, QStringLiteral("unit1/run"), terms,
        {{QStringLiteral("unit1"), QStringLiteral("e1")}, {QStringLiteral("unit1:run"), QStringLiteral("e2")}, {QStringLiteral("Within"), QStringLiteral("e3")}},
        16);
    EXPECT_EQ(compared, int(terms.size()) + 3);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("\xEF\xBB\xBFrun,unit1,A,A_value,B,B_value,C,C_value,D,D_value,repetition,characteristic,value"));
    // The first stage's units: the runs that share the levels of columns 1 to 3.
    const QStringList second = QString::fromUtf8(f.readLine()).trimmed().split(u',');
    ASSERT_GE(second.size(), 2);
    EXPECT_EQ(second[1], QStringLiteral("1"));
}

// The long CSV file of an L8 study of two characteristics, a measured one (寸法, two
// observations a run) and one of counts in four classes (外観): R's read.csv reads the
// repeats of the one and the classes of the other, and xtabs(value ~ run + class) turns the
// counts back into the data table's.
TEST(ArraysReportFiles, TheLongCsvOfClassesReadsBackInRAsTheRunsCounts)
{
    const QStringList classes = {QStringLiteral("優"), QStringLiteral("良"), QStringLiteral("可"), QStringLiteral("不可")};
    const std::vector<std::vector<double>> counts = {{5, 4, 2, 1}, {3, 3, 4, 2}, {7, 2, 2, 1}, {2, 5, 3, 2},
                                                     {6, 3, 3, 0}, {1, 4, 4, 3}, {4, 4, 2, 2}, {8, 2, 1, 1}};
    Study s = NewStudy(ArrayId::L8, 2);
    for (int c : {1, 2, 4}) {
        Factor f;
        f.symbol = QString(QChar(u'A' + (c == 4 ? 2 : c - 1)));
        f.columns = {c};
        f.levels = 2;
        f.levelValues.assign(2, QString());
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    for (size_t r = 0; r < s.data.size(); ++r) s.data[r] = {10.0 + double(r) / 4, 11.0 - double(r) / 8};
    ASSERT_EQ(RenameCharacteristic(s, 0, QStringLiteral("寸法")), QString());
    ASSERT_EQ(AddCharacteristic(s, QStringLiteral("外観")), QString());
    SetRepeats(s, 4);
    s.response = Response::ClassCounts;
    s.observationNames = std::vector<QString>(classes.begin(), classes.end());
    for (size_t r = 0; r < counts.size(); ++r)
        for (size_t k = 0; k < 4; ++k) s.data[r][k] = counts[r][k];
    ASSERT_EQ(ClassifiedRefusal(s), QString());

    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, s);
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    pf::FileDialogScript::answer(path);
    w.longCsvAction->trigger();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    ASSERT_TRUE(QFile::exists(path));
    testsupport::keepForLooking(path);

    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    ASSERT_FALSE(rscript.isEmpty());
    const QStringList lines =
        QString::fromUtf8(reportcheck::Run(rscript, QStringList{reportcheck::HereFile(QStringLiteral("longclasses.R")), path, QStringLiteral("外観")} + classes, true))
            .split(u'\n', Qt::SkipEmptyParts);
    QStringList want = {QStringLiteral("columns run A A_value B B_value C C_value repetition class characteristic value"),
                        QStringLiteral("repeats 16"), QStringLiteral("classes 32")};
    for (size_t r = 0; r < counts.size(); ++r) {
        QStringList line = {QStringLiteral("run"), QString::number(r + 1)};
        for (double c : counts[r]) line << QString::number(c);
        want << line.join(u' ');
    }
    QStringList read;
    for (const QString& l : lines) read << l.simplified();
    EXPECT_EQ(read, want);
}

// A study of three characteristics (the weld study: 強度, ビード幅, スパッタ): the report
// offers the plan, a section a characteristic titled by its name, then 総合評価; each
// section holds its own characteristic's data, and its ANOVA and prediction as the window
// shows them when that characteristic is shown, in the characteristics' order, and the workbook a sheet
// a characteristic so; the characteristic shown, the tab in front and the study stay.
TEST(ArraysReportFiles, EveryCharacteristicHasItsSectionAndItsSheet)
{
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, arraystest::WeldStudy());
    const int count = CharacteristicCount(w.study());
    ASSERT_EQ(count, 3);
    QStringList names;
    std::vector<std::vector<documentcheck::Rows>> grids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The box of the data tab shows the characteristic.
        w.tabs->setCurrentIndex(2);
        w.characteristicBox->setCurrentIndex(i);
        ASSERT_EQ(w.study().characteristics.shown, i);
        names << CharacteristicName(w.study(), i);
        // The data as the tables of the data tab give them (its grid shows them otherwise).
        grids[size_t(i)].push_back(DataTable(CharacteristicStudy(w.study(), i)).rows);
        for (const auto& [tab, g] : std::vector<std::pair<int, const QTableWidget*>>{{3, w.anovaGrid}, {4, w.predictionGrid}}) {
            w.tabs->setCurrentIndex(tab);
            if (g->rowCount() > 0) grids[size_t(i)].push_back(ShownRows(g));
        }
        ASSERT_EQ(grids[size_t(i)].size(), 3u) << i;
    }
    // The ANOVA tables differ: each section's own is told apart.
    ASSERT_NE(grids[0][1], grids[1][1]);
    ASSERT_NE(grids[0][0], grids[1][0]);
    w.tabs->setCurrentIndex(2);
    w.characteristicBox->setCurrentIndex(1);
    const Study before = w.study();

    QStringList offered;
    studyreport::answerScript = [&](const studyreport::Options& o, const QStringList& sections) {
        offered = sections;
        return std::optional<studyreport::Options>(o);
    };
    const QString path = dir.filePath(QStringLiteral("report.html"));
    pf::FileDialogScript::answer(path);
    w.reportAction->trigger();
    studyreport::answerScript = nullptr;
    ASSERT_TRUE(QFile::exists(path));
    testsupport::keepForLooking(path);
    EXPECT_EQ(offered, QStringList{QStringLiteral("直交表と割り付け")} + names + QStringList{QStringLiteral("総合評価")});
    const QJsonObject o = reportcheck::Python(QStringLiteral("report-html"), path).object();
    const std::vector<documentcheck::Rows> tables = documentcheck::TablesOf(o[QStringLiteral("tables")].toArray());
    // Each characteristic's tables, after the one before it.
    size_t from = 0;
    for (int i = 0; i < count; ++i)
        for (const documentcheck::Rows& g : grids[size_t(i)]) {
            const auto at = std::find_if(tables.begin() + std::ptrdiff_t(from), tables.end(),
                                         [&g](const documentcheck::Rows& t) { return documentcheck::Holds({t}, g); });
            EXPECT_NE(at, tables.end()) << names[i].toStdString() << ": " << g.front().join(' ').toStdString();
            if (at != tables.end()) from = size_t(at - tables.begin());
        }
    EXPECT_EQ(w.study(), before);
    EXPECT_EQ(w.characteristicBox->currentIndex(), 1);
    EXPECT_EQ(w.tabs->currentIndex(), 2);
    EXPECT_FALSE(w.changed());

    const QString book = dir.filePath(QStringLiteral("study.xlsx"));
    pf::FileDialogScript::answer(book);
    w.bookAction->trigger();
    ASSERT_TRUE(QFile::exists(book));
    const std::map<QString, SheetRows> sheets = ReadBook(book);
    for (int i = 0; i < count; ++i) {
        const auto sheet = sheets.find(names[i]);
        ASSERT_NE(sheet, sheets.end()) << names[i].toStdString();
        for (const documentcheck::Rows& g : grids[size_t(i)])
            EXPECT_EQ(FindGrid(sheet->second, g, true).differing, 0) << names[i].toStdString() << ": " << g.front().join(' ').toStdString();
    }
    EXPECT_TRUE(sheets.count(QStringLiteral("総合評価")));
    EXPECT_EQ(w.study(), before);
}

// "報告書として保存(&R)..." of a robust-design study in each format: every table of every tab
// as the window shows it, the response graph, the interaction plots (their window never
// opened) and the control × noise plots, the title,
// author, comment and date typed in the dialog; a section left out is not in it.
TEST(ArraysReportFiles, TheReportHoldsEveryTabsTablesAndGraphsInEachFormat)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, c.study);
    std::vector<documentcheck::Rows> grids;
    const std::vector<TabGrids> tabs = TablesOfTabs(w);
    for (const auto& [tab, tables] : tabs) {
        w.tabs->setCurrentIndex(tab);
        for (const QTableWidget* g : tables)
            if (g->rowCount() > 0) grids.push_back(ShownRows(g));
    }
    w.tabs->setCurrentIndex(2);
    const QString title = QStringLiteral("L18 ロバスト設計の報告"), author = QStringLiteral("山田 花子");
    const QStringList comment = {QStringLiteral("外側に L4 を置いた実験。"), QStringLiteral("確認は次回。")};
    QStringList offered;
    studyreport::answerScript = [&](const studyreport::Options& o, const QStringList& sections) {
        offered = sections;
        studyreport::Options a = o;
        a.title = title;
        a.author = author;
        a.comment = comment.join(u'\n');
        return std::optional<studyreport::Options>(a);
    };
    const QStringList head = QStringList{title, author, QDate::currentDate().toString(QStringLiteral("yyyy年M月d日"))} + comment;
    for (const QString& ext : {QStringLiteral("html"), QStringLiteral("odt"), QStringLiteral("pdf")}) {
        SCOPED_TRACE(ext.toStdString());
        const QString path = dir.filePath(QStringLiteral("report.") + ext);
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(path);
        w.reportAction->trigger();
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        ASSERT_TRUE(QFile::exists(path));
        testsupport::keepForLooking(path);
        EXPECT_EQ(w.tabs->currentIndex(), 2);  // the tab in front stays
        if (ext == QLatin1String("html")) documentcheck::CheckHtml(path, grids, head + QStringList{QStringLiteral("交互作用図")}, 3);
        if (ext == QLatin1String("odt")) documentcheck::CheckOdt(path, grids, head, 3, dir.path());
        if (ext == QLatin1String("pdf")) documentcheck::CheckPdf(path, grids, head, QStringLiteral("study"), documentcheck::PdfPrinterMargins());
    }
    EXPECT_EQ(offered, (QStringList{"直交表と割り付け", "データ", "解析", "推定と確認", "誤差因子の効果"}));

    // The data and the noise effects left out.
    studyreport::answerScript = [](const studyreport::Options& o, const QStringList&) {
        studyreport::Options a = o;
        a.sections = {true, false, true, true, false};
        return std::optional<studyreport::Options>(a);
    };
    const QString part = dir.filePath(QStringLiteral("part.html"));
    pf::FileDialogScript::answer(part);
    w.reportAction->trigger();
    studyreport::answerScript = nullptr;
    const QJsonObject o = reportcheck::Python(QStringLiteral("report-html"), part).object();
    QStringList texts;
    for (const QJsonValue& t : o[QStringLiteral("texts")].toArray()) texts << t.toString();
    EXPECT_TRUE(texts.contains(QStringLiteral("解析")));
    EXPECT_FALSE(texts.contains(QStringLiteral("データ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("誤差因子の効果")));
    EXPECT_FALSE(documentcheck::Holds(documentcheck::TablesOf(o[QStringLiteral("tables")].toArray()), grids.back()));
    EXPECT_EQ(o[QStringLiteral("svgs")].toInt(), 2);
    // The interaction plots came without their window.
    EXPECT_EQ(w.interactionPlots, nullptr);
}

// "報告書として保存(&R)..." to a PDF takes the page the printer's page setup gives, as 印刷
// does: its paper and orientation, every word and every drawn line within the margins set
// there (wide ones, on each side its own), the study's name and the page's number on every
// page.
TEST(ArraysReportFiles, ThePdfReportKeepsWithinThePageSetupsMargins)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, c.study);
    w.tabs->setCurrentIndex(3);
    const std::vector<documentcheck::Rows> grids = {ShownRows(w.anovaGrid), ShownRows(w.effectGrid)};
    w.tabs->setCurrentIndex(0);
    struct Setup {
        const char* name;
        QPageSize::PageSizeId paper;
        int orientation;
        QMarginsF mm;      // as the page lies
        QSizeF sheetPt;    // the page as it lies, in points
    };
    const Setup setups[] = {
        {"a4-portrait", QPageSize::A4, pf::vbPRORPortrait, QMarginsF(40, 35, 30, 45), QSizeF(595, 842)},
        {"a5-landscape", QPageSize::A5, pf::vbPRORLandscape, QMarginsF(25, 30, 35, 20), QSizeF(595, 420)},
    };
    studyreport::answerScript = [](const studyreport::Options& o, const QStringList&) { return std::optional<studyreport::Options>(o); };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.name);
        pf::PageSetup setup{QPageSize(s.paper), s.orientation, s.mm, QMarginsF()};
        EXPECT_TRUE(pf::ApplyPageSetup(pf::PdfPrinterName(), setup).isEmpty());
        const QString path = dir.filePath(QString::fromLatin1(s.name) + QStringLiteral(".pdf"));
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(path);
        w.reportAction->trigger();
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        ASSERT_TRUE(QFile::exists(path));
        testsupport::keepForLooking(path);
        const QJsonArray pages = reportcheck::Python(QStringLiteral("pdf-words"), path).object()[QStringLiteral("pages")].toArray();
        ASSERT_GT(pages.size(), 1);
        for (const QJsonValue& p : pages) {
            EXPECT_NEAR(p[QStringLiteral("width")].toDouble(), s.sheetPt.width(), 1);
            EXPECT_NEAR(p[QStringLiteral("height")].toDouble(), s.sheetPt.height(), 1);
        }
        const double pt = 72 / 25.4;
        documentcheck::CheckPdf(path, grids, {}, QStringLiteral("study"),
                                QMarginsF(s.mm.left() * pt, s.mm.top() * pt, s.mm.right() * pt, s.mm.bottom() * pt));
    }
    studyreport::answerScript = nullptr;
    pf::PrinterTest::reset();
}

// A long study's report shows its progress (the program's progress dialog of long works, over
// the window): the dialog appears, its bar moves a section at a time to its end, and the
// report's end leaves no dialog behind; its キャンセル writes nothing and leaves the old
// file whole.
TEST(ArraysReportFiles, AReportShowsItsProgressAndItsEndLeavesNoDialog)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenStudy(dir, c.study);
    studyreport::answerScript = [](const studyreport::Options& o, const QStringList&) { return std::optional<studyreport::Options>(o); };
    pf::LongWorkScript::setShowAtOnce(true);
    struct Step {
        qint64 done, total;
        bool shown;
        int value, maximum;
    };
    std::vector<Step> steps;
    QString label;
    const QWidget* owner = nullptr;
    pf::LongWorkScript::setHook([&](pf::LongWork& work, qint64 done, qint64 total) {
        const QProgressDialog* d = work.dialog();
        steps.push_back({done, total, d && d->isVisible(), d ? d->value() : -1, d ? d->maximum() : -1});
        if (d) label = d->labelText(), owner = d->parentWidget();
        return false;
    });
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    pf::FileDialogScript::answer(path);
    w.reportAction->trigger();
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(steps.size(), 5u);  // a step a section
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].done, qint64(i + 1));
        EXPECT_EQ(steps[i].total, 5);
        // Open from the first step on, its bar where the step before left it.
        if (i == 0) continue;
        EXPECT_TRUE(steps[i].shown) << i;
        EXPECT_GT(steps[i].value, i > 1 ? steps[i - 1].value : -1) << i;
        EXPECT_LT(steps[i].value, steps[i].maximum) << i;
    }
    EXPECT_EQ(label, QStringLiteral("報告書を作成しています..."));
    EXPECT_EQ(owner, &w);
    EXPECT_TRUE(w.findChildren<QProgressDialog*>().isEmpty());
    for (const QWidget* t : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<const QProgressDialog*>(t), nullptr);

    // Cancelled at the third section: nothing written, no message, the old file whole.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    pf::LongWorkScript::setHook([](pf::LongWork&, qint64 done, qint64) { return done == 3; });
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(path);
    w.reportAction->trigger();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    EXPECT_TRUE(w.findChildren<QProgressDialog*>().isEmpty());
    pf::LongWorkScript::clear();
    studyreport::answerScript = nullptr;
}
