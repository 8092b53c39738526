// The tables of every screen that shows results, copied and saved as a user does it, for both
// case studies, a classified study and a split-plot study: "表をコピー(&C)" puts every grid the
// screen shows on the clipboard (nothing focused), the HTML parses (Python's html.parser) as
// one table per grid with the grid's cells as shown read here cell by cell, the text
// (Python's csv module, tab-separated) and "CSVで保存(&V)"'s file (Python's csv module and R's
// read.csv) give the same cells, each table under its title, and R reads every number of a
// cell as the number the cell shows. A focused grid is copied alone, a selected block with the
// headings of its columns, and Ctrl+C copies as the item does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/tableexport.h"
#include "processmean/frm8Kk.h"
#include "reportsupport.h"
#include "shell/mdlDeclare.h"
#include "studies.h"

namespace {

using namespace reportcheck;
using studies::Study;

const QString kCopy = QStringLiteral("表をコピー(&C)");
const QString kCsv = QStringLiteral("CSVで保存(&V)");

bool Blank(const QStringList& row)
{
    for (const QString& s : row)
        if (!s.isEmpty()) return false;
    return true;
}

// An empty line reads as no cell or as one empty cell, whichever the reader makes of it.
std::vector<QStringList> Normalised(std::vector<QStringList> rows)
{
    for (QStringList& r : rows)
        if (Blank(r)) r.clear();
    return rows;
}

void ClearFocus()
{
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
}

// Every grid the screen shows is one table of the copy, its cells the grid's as shown under
// the headings that stand over it; the text and the CSV file give the same tables.
void CheckScreen(pf::Form& form, const QString& folder, const QString& tag)
{
    SCOPED_TRACE(tag.toStdString());
    ClearFocus();
    ASSERT_TRUE(Click(form, kCopy));
    ASSERT_TRUE(Board()->hasText() && Board()->hasHtml());
    const std::vector<HtmlTable> tables = PythonHtml(Keep(folder, tag + QStringLiteral(".html"), Board()->html().toUtf8()));
    const std::vector<pf::MSFlexGrid*> grids = ShownGrids(form);
    ASSERT_FALSE(grids.empty());
    ASSERT_EQ(tables.size(), grids.size());
    std::vector<bool> used(tables.size(), false);
    for (const pf::MSFlexGrid* g : grids) {
        SCOPED_TRACE(g->Name().toStdString());
        const std::vector<QStringList> cells = ShownCells(*g);
        bool found = false;
        for (size_t i = 0; i < tables.size() && !found; ++i) {
            const HtmlTable& t = tables[i];
            if (used[i] || t.rows.size() < cells.size()) continue;
            const size_t above = t.rows.size() - cells.size();
            if (!std::equal(cells.begin(), cells.end(), t.rows.begin() + long(above))) continue;
            found = used[i] = true;
            // The rows over the grid's own are headings; so are the grid's fixed rows.
            for (size_t r = 0; r < above; ++r)
                for (bool th : t.heads[r]) EXPECT_TRUE(th) << "row " << r;
            if (grids.size() > 1) {
                EXPECT_TRUE(t.caption.startsWith(mdlDeclare::StudyTitle)) << t.caption.toStdString();
            }
        }
        EXPECT_TRUE(found) << "no table holds the grid's cells:\n" << Lines(cells);
    }

    // The text: the same tables, each under its title when there are several.
    std::vector<QStringList> text;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i > 0) text.push_back({});
        if (tables.size() > 1) text.push_back({tables[i].caption});
        for (const QStringList& r : tables[i].rows) text.push_back(r);
    }
    const std::vector<QStringList> pasted =
        PythonRows(QStringLiteral("tsv"), Keep(folder, tag + QStringLiteral(".txt"), Board()->text().toUtf8()));
    EXPECT_EQ(Lines(Normalised(pasted)), Lines(Normalised(text)));

    // The CSV file: every table under its title, an empty line between them.
    const QString csv = QDir(folder).filePath(tag + QStringLiteral(".csv"));
    pf::FileDialogScript::answer(csv);
    ASSERT_TRUE(Click(form, kCsv));
    EXPECT_TRUE(pf::DialogScript::prompts().empty()) << pf::DialogScript::prompts().front().toStdString();
    const std::vector<QStringList> read = PythonRows(QStringLiteral("csv"), csv);
    std::vector<QStringList> want;
    size_t at = 0;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i > 0) want.push_back({});
        // A table copied alone carries no caption: its title is the file's.
        const QString title = tables.size() > 1 ? tables[i].caption : read.empty() ? QString() : read[0].value(0);
        EXPECT_TRUE(title.startsWith(mdlDeclare::StudyTitle)) << title.toStdString();
        want.push_back({title});
        for (const QStringList& r : tables[i].rows) want.push_back(r);
        at = want.size();
    }
    ASSERT_EQ(at, want.size());
    EXPECT_EQ(Lines(Normalised(read)), Lines(Normalised(want)));

    // R: the same cells (blank lines skipped, each row as wide as the widest) and every cell
    // that is a number read as that number.
    std::vector<QStringList> rows;
    for (const QStringList& r : want)
        if (!Blank(r)) rows.push_back(r);
    const std::vector<RRow> r = RRows(csv);
    ASSERT_EQ(r.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QStringList padded = rows[i];
        while (padded.size() < r[i].cells.size()) padded << QString();
        EXPECT_EQ(r[i].cells.join('|').toStdString(), padded.join('|').toStdString()) << "row " << i;
        for (int c = 0; c < rows[i].size(); ++c) {
            bool number = false;
            const double v = rows[i][c].toDouble(&number);
            if (!number) continue;
            EXPECT_NEAR(r[i].numbers.value(c).toDouble(), v, 1e-9 * std::max(1.0, std::abs(v)))
                << "row " << i << " col " << c << " " << rows[i][c].toStdString();
        }
    }
}

// The screen shown and active, its grid focused.
bool Focus(pf::Form& form, pf::MSFlexGrid& grid)
{
    form.Show();
    QApplication::setActiveWindow(form.window());
    grid.widget()->setFocus();
    return QApplication::focusWidget() == grid.widget();
}

std::vector<QStringList> PastedText(const QString& folder, const QString& name)
{
    return PythonRows(QStringLiteral("tsv"), Keep(folder, name, Board()->text().toUtf8()));
}

class ScreenTables : public ::testing::TestWithParam<Study> {
protected:
    QTemporaryDir program_, files_;
};

} // namespace

TEST_P(ScreenTables, EveryGridOfEveryScreenCopiesAndSavesAsShown)
{
    ASSERT_TRUE(program_.isValid() && files_.isValid());
    studies::Bring(GetParam(), program_);
    if (HasFatalFailure()) return;
    const QString study = QString::fromLatin1(studies::NameOf(GetParam()));
    CheckScreen(*frm6BS, files_.path(), study + QStringLiteral("-anova"));
    CheckScreen(*frm7KandS, files_.path(), study + QStringLiteral("-evaluation"));
    CheckScreen(*frm8Kk, files_.path(), study + QStringLiteral("-confirmation"));
    CheckScreen(*frm5DBf, files_.path(), study + QStringLiteral("-data"));
    // Case 1's picks stand on an unmarked source (C of R1C1): its back data are shown.
    const bool back = frm7Back.loaded() && !ShownCells(frm7Back->flxGrid).empty();
    EXPECT_TRUE(back || GetParam() != Study::Case1);
    if (back) CheckScreen(*frm7Back, files_.path(), study + QStringLiteral("-back"));
}

INSTANTIATE_TEST_SUITE_P(Studies, ScreenTables,
                         ::testing::Values(Study::Case1, Study::Case2, Study::Classified, Study::SplitPlot),
                         [](const auto& info) { return std::string(studies::NameOf(info.param)); });

// Case 1's level table: the group labels over its class columns head the columns they stand
// over ("信頼限界" over the half-widths right of "±"); its data sheet's outer levels head
// their blocks of columns.
TEST(ScreenTablesCase1, GroupLabelsHeadTheirColumns)
{
    QTemporaryDir program;
    studies::PlayCase(1, program);
    if (HasFatalFailure()) return;
    ClearFocus();
    ASSERT_TRUE(Click(*frm7KandS, kCopy));
    QTemporaryDir files;
    const std::vector<HtmlTable> tables = PythonHtml(Keep(files.path(), QStringLiteral("t.html"), Board()->html().toUtf8()));
    ASSERT_GE(tables.size(), 3u);
    const HtmlTable& levels = tables[0];
    ASSERT_GE(levels.rows.size(), 3u);
    const QStringList& groups = levels.rows[0];
    const QStringList& heads = levels.rows[1];
    const int plusMinus = int(heads.indexOf(QStringLiteral("±")));
    ASSERT_GT(plusMinus, 0);
    EXPECT_EQ(groups.value(int(heads.indexOf(QStringLiteral("1組")))), QStringLiteral("データ"));
    EXPECT_EQ(groups.value(int(heads.indexOf(QStringLiteral("累積1組")))), QStringLiteral("累積データ"));
    EXPECT_EQ(groups.value(plusMinus + 1), QStringLiteral("信頼限界"));
    EXPECT_EQ(heads.value(plusMinus + 1), QStringLiteral("累積1組"));
    EXPECT_EQ(groups.count(QString()), groups.size() - 3);

    frm5DBfForm& d = *frm5DBf;
    ClearFocus();
    ASSERT_TRUE(Click(d, kCopy));
    const std::vector<QStringList> sheet = PastedText(files.path(), QStringLiteral("sheet.txt"));
    ASSERT_GE(sheet.size(), 3u);
    const DataSheetGrid::SheetLayout& layout = d.Layout();
    ASSERT_EQ(layout.outerLevels, 5);
    QStringList outer;
    for (int c = 0; c < d.Fgrid.Cols(); ++c) outer << QString();
    for (int j = 1; j <= layout.outerLevels; ++j) {
        ASSERT_FALSE(d.txtHyoji[j - 1].Text().isEmpty());
        outer[DataSheetGrid::BlockFirstColumn(layout, j)] = d.txtHyoji[j - 1].Text();
    }
    EXPECT_EQ(sheet[0].join('|'), outer.mid(0, sheet[0].size()).join('|'));
    EXPECT_EQ(sheet[1].value(0), QStringLiteral("実験ＮＯ"));
}

// Case 2: a focused grid is copied alone, without a title; a selected block with the
// headings of its columns over it; Ctrl+C on the ANOVA table copies it whole, as the item
// does: the sort of its next button left a selection of many rows in its hidden key column,
// which the user never sees and which once copied as ten empty rows.
TEST(ScreenTablesCase2, FocusedGridSelectedBlockAndCtrlC)
{
    QTemporaryDir program, files;
    studies::PlayCase(2, program);
    if (HasFatalFailure()) return;
    frm7KandSForm& k = *frm7KandS;
    ASSERT_TRUE(Focus(k, k.flxGridKs));
    ASSERT_TRUE(Click(k, kCopy));
    EXPECT_EQ(Lines(PastedText(files.path(), QStringLiteral("ks.txt"))), Lines(ShownCells(k.flxGridKs)));
    EXPECT_FALSE(Board()->html().contains(QStringLiteral("<caption>")));

    ASSERT_TRUE(Focus(k, k.flxGrid));
    k.flxGrid.setRow(1);
    k.flxGrid.setCol(1);
    k.flxGrid.setRowSel(2);
    k.flxGrid.setColSel(3);
    ASSERT_TRUE(Click(k, kCopy));
    std::vector<QStringList> block;
    for (int r : {0, 1, 2}) block.push_back({k.flxGrid.TextMatrix(r, 1), k.flxGrid.TextMatrix(r, 2), k.flxGrid.TextMatrix(r, 3)});
    EXPECT_EQ(Lines(PastedText(files.path(), QStringLiteral("block.txt"))), Lines(block));

    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(Focus(a, a.flxGrid));
    QApplication::clipboard()->clear();
    QTest::keyClick(a.flxGrid.widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Lines(PastedText(files.path(), QStringLiteral("anova.txt"))), Lines(ShownCells(a.flxGrid)));
    EXPECT_TRUE(Board()->hasHtml());
}
