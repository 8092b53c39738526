// "ブック（.xlsx）で保存(&B)" of the screens that show results, for case study 1: the
// workbook, read back by openpyxl, holds on one sheet every grid the screen shows, each
// under its title, its cells showing what the grid shows through the number formats the
// sheet gives them (decimals kept: 0.0000 stays 0.0000; "±" and a test's marks literals of
// the format), every number written as a number and every heading as text; and
// "報告書として保存(&R)" of the confirmation screen in each format.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "lineargraph/frm2Stz2L.h"
#include "processmean/frm8Kk.h"
#include "common/testsupport.h"
#include "documentcheck.h"
#include "reportsupport.h"
#include "shell/mdlDeclare.h"
#include "shell/studyreport.h"
#include "studies.h"

namespace {

using namespace reportcheck;

struct SheetCell {
    QString type, shown;
};

std::vector<std::pair<QString, std::vector<std::vector<SheetCell>>>> ReadBook(const QString& path)
{
    std::vector<std::pair<QString, std::vector<std::vector<SheetCell>>>> out;
    for (const QJsonValue& s : Python(QStringLiteral("xlsx"), path).array()) {
        std::vector<std::vector<SheetCell>> rows;
        for (const QJsonValue& r : s[QStringLiteral("rows")].toArray()) {
            std::vector<SheetCell> cells;
            for (const QJsonValue& c : r.toArray()) cells.push_back({c[QStringLiteral("type")].toString(), c[QStringLiteral("shown")].toString()});
            rows.push_back(cells);
        }
        out.push_back({s[QStringLiteral("name")].toString(), rows});
    }
    return out;
}

// A number as the screens write one (a leading "±" or minus, decimals, an exponent, a test's
// marks after it).
bool LooksNumeric(const QString& text)
{
    static const QRegularExpression n(QStringLiteral("^(±|-)?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+][0-9]+)?( ?\\*{1,2})?$"));
    return n.match(text).hasMatch();
}

void CheckBook(pf::Form& form, const QString& folder, const QString& tag, bool calc = false)
{
    SCOPED_TRACE(tag.toStdString());
    const QString path = QDir(folder).filePath(tag + QStringLiteral(".xlsx"));
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(path);
    ASSERT_TRUE(Click(form, QStringLiteral("ブック（.xlsx）で保存(&B)")));
    EXPECT_TRUE(pf::DialogScript::prompts().empty()) << (pf::DialogScript::prompts().empty() ? std::string() : pf::DialogScript::prompts().front().toStdString());
    const auto book = ReadBook(path);
    ASSERT_EQ(book.size(), 1u);
    const auto& sheet = book[0].second;
    const std::vector<pf::MSFlexGrid*> grids = ShownGrids(form);
    ASSERT_FALSE(grids.empty());
    int numbers = 0;
    for (const pf::MSFlexGrid* g : grids) {
        SCOPED_TRACE(g->Name().toStdString());
        const std::vector<QStringList> cells = ShownCells(*g);
        ASSERT_FALSE(cells.empty());
        // Where the grid's rows stand in the sheet: the fewest cells differing.
        int best = -1, bestAsText = 0, bestHeadings = 0, bestNumbers = 0;
        for (size_t at = 1; at + cells.size() <= sheet.size(); ++at) {
            int differing = 0, asText = 0, headings = 0, n = 0;
            for (size_t r = 0; r < cells.size(); ++r)
                for (int c = 0; c < cells[r].size(); ++c) {
                    const SheetCell cell = size_t(c) < sheet[at + r].size() ? sheet[at + r][size_t(c)] : SheetCell{};
                    if (cell.shown != cells[r][c]) ++differing;
                    if (cells[r][c].isEmpty()) continue;
                    if (int(r) < g->FixedRows() || c < g->FixedCols()) {
                        if (int(r) < g->FixedRows() && cell.type != QLatin1String("s")) ++headings;
                    } else if (LooksNumeric(cells[r][c])) {
                        if (cell.type != QLatin1String("n")) ++asText;
                        else ++n;
                    }
                }
            if (best < 0 || differing < best) {
                best = differing;
                bestAsText = asText;
                bestHeadings = headings;
                bestNumbers = n;
            }
        }
        EXPECT_EQ(best, 0) << Lines(cells);
        EXPECT_EQ(bestAsText, 0);
        EXPECT_EQ(bestHeadings, 0);
        numbers += bestNumbers;
    }
    EXPECT_GT(numbers, 0);
    // LibreOffice Calc shows every grid's cells as the screen does.
    if (!calc || qEnvironmentVariableIsEmpty("DOVRANE_LIBREOFFICE")) return;
    const std::vector<QStringList> shown = documentcheck::CalcShown(path, book[0].first, folder);
    for (const pf::MSFlexGrid* g : grids) {
        const std::vector<QStringList> cells = ShownCells(*g);
        EXPECT_TRUE(documentcheck::Holds({shown}, cells)) << "Calc's sheet lacks\n" << Lines(cells);
    }
}

} // namespace

TEST(Workbook, Case1sResultScreensSaveTheirTablesAsShown)
{
    QTemporaryDir program, files;
    studies::PlayCase(1, program);
    if (HasFatalFailure()) return;
    CheckBook(*frm8Kk, files.path(), QStringLiteral("confirmation"));
    CheckBook(*frm7KandS, files.path(), QStringLiteral("evaluation"));
    CheckBook(*frm6BS, files.path(), QStringLiteral("anova"), true);
}

// "報告書として保存(&R)" of case 1's confirmation screen, in each format: the document holds
// every table the screen shows as it shows them, under the title, author and comment typed
// in the dialog; its sections are the screens of the study that are loaded, in the study's
// order, and the study's linear graph (its comment grid a table), band graph and process-mean
// bar graph with their windows closed, the graphs drawn as vectors in the PDF.
TEST(Workbook, Case1sReportHoldsTheScreensTablesInEachFormat)
{
    QTemporaryDir program, files;
    studies::PlayCase(1, program);
    if (HasFatalFailure()) return;
    frm8KkForm& k = *frm8Kk;
    std::vector<documentcheck::Rows> grids;
    for (const pf::MSFlexGrid* g : ShownGrids(k)) grids.push_back(ShownCells(*g));
    ASSERT_FALSE(grids.empty());
    // The graphs' windows closed: the study's graphs come all the same.
    if (frm7GlfA.loaded()) frm7GlfA.unload();
    if (frm7GlfB.loaded()) frm7GlfB.unload();
    if (frmEGlf.loaded()) frmEGlf.unload();
    ASSERT_TRUE(frm2Stz2L.loaded());
    frm2Stz2L->Hide();
    grids.push_back(ShownCells(frm2Stz2L->Fgrid));
    QStringList offered;
    studyreport::answerScript = [&](const studyreport::Options& o, const QStringList& sections) {
        offered = sections;
        studyreport::Options a = o;
        a.author = QStringLiteral("品質保証課");
        a.comment = QStringLiteral("ケーススタディ１の確認実験まで。");
        return std::optional<studyreport::Options>(a);
    };
    const QStringList head = {mdlDeclare::StudyTitle, QStringLiteral("品質保証課"), QStringLiteral("ケーススタディ１の確認実験まで。")};
    for (const QString& ext : {QStringLiteral("html"), QStringLiteral("odt"), QStringLiteral("pdf")}) {
        SCOPED_TRACE(ext.toStdString());
        const QString path = QDir(files.path()).filePath(QStringLiteral("case1.") + ext);
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(path);
        ASSERT_TRUE(Click(k, QStringLiteral("報告書として保存(&R)")));
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        ASSERT_TRUE(QFile::exists(path));
        testsupport::keepForLooking(path);
        if (ext == QLatin1String("html")) documentcheck::CheckHtml(path, grids, head, -1);
        if (ext == QLatin1String("odt")) documentcheck::CheckOdt(path, grids, head, -1, files.path());
        if (ext == QLatin1String("pdf")) {
            documentcheck::CheckPdf(path, grids, head, mdlDeclare::StudyTitle, documentcheck::PdfPrinterMargins());
            // Each graph drawn under its section's heading, with its caption under it.
            QString text;
            for (const QJsonValue& page : Python(QStringLiteral("pdf-words"), path).object()[QStringLiteral("pages")].toArray())
                for (const QJsonValue& w : page[QStringLiteral("words")].toArray()) text += w.toArray()[0].toString();
            for (const QString& graph : {QStringLiteral("線点図1"), QStringLiteral("帯グラフ"), QStringLiteral("工程平均のグラフ")})
                EXPECT_GE(text.count(graph), 2) << graph.toStdString();
        }
    }
    studyreport::answerScript = nullptr;
    // The screens of the study, the confirmation after the ANOVA and the evaluation.
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_TRUE(offered.contains(k.Caption().trimmed())) << offered.join(u'|').toStdString();
    if (frm6BS.loaded()) {
        EXPECT_GE(offered.indexOf(frm6BS->Caption().trimmed()), 0);
        EXPECT_LT(offered.indexOf(frm6BS->Caption().trimmed()), offered.indexOf(k.Caption().trimmed()));
    }
    // The linear graph first, the band graph (the study's data are classes: no line graph)
    // after the evaluation, the process-mean bar graph after the confirmation, each once,
    // drawn from the records with their windows closed.
    ASSERT_TRUE(frm7KandS.loaded());
    EXPECT_EQ(offered.indexOf(QStringLiteral("線点図 1")), 0) << offered.join(u'|').toStdString();
    EXPECT_EQ(offered.count(QStringLiteral("線点図 1")), 1);
    EXPECT_EQ(offered.count(QStringLiteral("折れ線グラフ")), 0);
    EXPECT_EQ(offered.count(QStringLiteral("帯グラフ")), 1);
    EXPECT_EQ(offered.count(QStringLiteral("工程平均のグラフ")), 1);
    EXPECT_GT(offered.indexOf(QStringLiteral("帯グラフ")), offered.indexOf(frm7KandS->Caption().trimmed()));
    EXPECT_LT(offered.indexOf(QStringLiteral("帯グラフ")), offered.indexOf(k.Caption().trimmed()));
    EXPECT_GT(offered.indexOf(QStringLiteral("工程平均のグラフ")), offered.indexOf(k.Caption().trimmed()));
    EXPECT_FALSE(frm7GlfA.loaded());
    EXPECT_FALSE(frm7GlfB.loaded());
    EXPECT_FALSE(frmEGlf.loaded());
    EXPECT_FALSE(frm2Stz2L->Visible());

    // With the windows open the report offers the same sections.
    frm7KandS->formVewItem_Click(4);
    ASSERT_TRUE(frm7GlfB.loaded() && frm7GlfB->Visible());
    frm2Stz2L->Show();
    QStringList open;
    for (const studyreport::Section& s : studyreport::LoadedSections()) open << s.title;
    EXPECT_EQ(open, offered);
}

// Case 1 played through: the report offers the orthogonal array with its assignment and the
// level values, after the linear graph and before the data, as their screens show them; saved
// from the ANOVA after ◀ from the confirmation and the evaluation, it takes no section of the
// screens left behind (the back data's window, loaded still, among them).
TEST(Workbook, Case1sReportTakesTheArrayAndTheLevelsAndNothingLeftBehind)
{
    QTemporaryDir program;
    studies::PlayCase(1, program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(frm3Ck.loaded() && frm2SujHyoki.loaded() && frm6BS.loaded() && frm7KandS.loaded());
    QStringList titles;
    std::vector<studyreport::Section> sections = studyreport::LoadedSections(&*frm8Kk);
    for (const studyreport::Section& s : sections) titles << s.title;
    const QString array = frm3Ck->Caption().trimmed(), levels = frm2SujHyoki->Caption().trimmed();
    const qsizetype at = titles.indexOf(array), levelsAt = titles.indexOf(levels);
    ASSERT_GE(at, 0) << titles.join(u'|').toStdString();
    ASSERT_GE(levelsAt, 0) << titles.join(u'|').toStdString();
    EXPECT_EQ(titles.indexOf(QStringLiteral("線点図 1")), 0);
    EXPECT_EQ(levelsAt, at + 1);
    EXPECT_LT(levelsAt, titles.indexOf(frm6BS->Caption().trimmed()));
    // The array: every factor's symbol over its column, a row a run with its levels.
    const pf::tableexport::Table& t = sections[size_t(at)].tables.at(0);
    ASSERT_EQ(t.rows.size(), 18u);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(t.rows[0][c + 1], frm3Ck->Text1[c].Text()) << c;
        for (int r = 0; r < 16; ++r) EXPECT_EQ(t.rows[size_t(r + 2)][c + 1], frm3Ck->LevelLabel(r, c).Caption()) << r << " " << c;
    }
    EXPECT_EQ(t.rows[2][1], QStringLiteral("1"));
    // The level values as the sheet shows them.
    EXPECT_EQ(sections[size_t(levelsAt)].tables.at(0).rows, pf::tableexport::GridTable(frm2SujHyoki->SujFlxGrid, QString()).rows);

    // ◀ twice: the evaluation's graph shown, then the ANOVA in front.
    frm8Kk->cmdBack_Click();
    ASSERT_FALSE(frm8Kk.loaded());
    frm7KandS->formVewItem_Click(4);
    ASSERT_TRUE(frm7GlfB.loaded() && frm7GlfB->Visible());
    frm7KandS->cmdBack_Click();
    ASSERT_TRUE(frm6BS->Visible());
    titles.clear();
    for (const studyreport::Section& s : studyreport::LoadedSections(&*frm6BS)) titles << s.title;
    EXPECT_EQ(titles.back(), frm6BS->Caption().trimmed()) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(array) && titles.contains(levels));
}
