// The 解析 tab's responses side by side, driven through the window: the check boxes of 平均,
// ＳＮ比 η, 感度 S, β and 標準偏差 (those the characteristic has), each quantity's response
// table against R's (tools/robust_reference.R), the graph a row of panels for each one ticked,
// the tables in the reports (copy, CSV, print) and the graph as a picture, and every value
// whole at 1024x768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>

#include "arrays/ArraysWindow.h"
#include "arrays/ResponseGraph.h"
#include "arrays/StudyFile.h"
#include "arraysreference.h"
#include "tablecells.h"
#include "common/testsupport.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "robustreference.h"
#include "shell/frm0Start.h"

using namespace arrays;

namespace {

// R's names of the quantities.
const std::map<QString, snratio::Response>& RNames()
{
    static const std::map<QString, snratio::Response> names = {{"mean", snratio::Response::Mean},
                                                               {"eta", snratio::Response::Eta},
                                                               {"S", snratio::Response::Sensitivity},
                                                               {"beta", snratio::Response::Beta},
                                                               {"sd", snratio::Response::Sd}};
    return names;
}

size_t IndexOf(snratio::Response q)
{
    return size_t(std::find(snratio::kResponses.begin(), snratio::kResponses.end(), q) - snratio::kResponses.begin());
}

// The case's study read by the window's 開く, the 解析 tab in front.
ArraysWindow& OpenCase(const arraystest::Case& c, const QTemporaryDir& dir)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    const QString path = dir.filePath(QStringLiteral("responses.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(StudyImage(c.study)) < 0) ADD_FAILURE() << path.toStdString();
    f.close();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    EXPECT_EQ(w.path(), path);
    w.tabs->setCurrentIndex(3);
    return w;
}

// A cell shows R's value to `decimals` places (either rounding of a value within 1e-9 of R's,
// which prints 12 digits, so that a tie may round either way).
::testing::AssertionResult ShowsValue(const QString& cell, const QString& rValue, int decimals)
{
    const std::optional<double> v = arraystest::Num(rValue);
    if (!v) return ::testing::AssertionFailure() << "R gives no value";
    const double e = 1e-9 * std::max(1.0, std::abs(*v));
    if (cell == ShownOf(*v, decimals) || cell == ShownOf(*v - e, decimals) || cell == ShownOf(*v + e, decimals))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cell.toStdString() << " shows R's " << rValue.toStdString();
}

// R's quantities of the case, in the order of the check boxes.
std::vector<snratio::Response> RsQuantities(const arraystest::Case& c)
{
    std::set<snratio::Response> found;
    for (const QStringList& e : c.find(QStringLiteral("effect"))) found.insert(RNames().at(e[1]));
    std::vector<snratio::Response> out;
    for (snratio::Response q : snratio::kResponses)
        if (found.count(q)) out.push_back(q);
    return out;
}

} // namespace

// Every case of R's: the boxes of the quantities its characteristic has enabled, 平均 and η
// ticked at the start; each box ticked shows its quantity's table as R's and adds its row of
// panels to the graph (R's level means, the grand mean across); unticked, both go.
TEST(ArraysResponses, EachQuantityTickedShowsRsTableAndARowOfPanels)
{
    for (const arraystest::Case& c : arraystest::Cases()) {
        SCOPED_TRACE(c.name.toStdString());
        testsupport::resetForTest();
        QTemporaryDir dir;
        ArraysWindow& w = OpenCase(c, dir);
        const std::vector<snratio::Response> offered = RsQuantities(c);
        for (size_t i = 0; i < snratio::kResponses.size(); ++i) {
            const snratio::Response q = snratio::kResponses[i];
            QCheckBox* box = w.quantityBoxes[i];
            EXPECT_EQ(box->text(), snratio::ResponseName(q));
            EXPECT_EQ(box->isEnabled(), std::find(offered.begin(), offered.end(), q) != offered.end())
                << box->text().toStdString();
            // Ticked at the start: 平均 and η, where the characteristic has them; a box not
            // offered is greyed and unticked.
            EXPECT_EQ(box->isChecked(), box->isEnabled() && (q == snratio::Response::Mean || q == snratio::Response::Eta))
                << box->text().toStdString();
        }
        // At the start: 平均 and η where the characteristic has η.
        std::vector<snratio::Response> started;
        for (snratio::Response q : offered)
            if (q == snratio::Response::Mean || q == snratio::Response::Eta) started.push_back(q);
        EXPECT_EQ(w.ShownQuantities(), started);
        EXPECT_EQ(w.graph->rows().size(), started.size());
        // Every quantity the characteristic has ticked.
        for (snratio::Response q : offered)
            if (!w.quantityBoxes[IndexOf(q)]->isChecked()) w.quantityBoxes[IndexOf(q)]->click();
        ASSERT_EQ(w.ShownQuantities(), offered);
        const std::vector<ResponseGraph::Row>& rows = w.graph->rows();
        ASSERT_EQ(rows.size(), offered.size());
        for (size_t k = 0; k < offered.size(); ++k) {
            const snratio::Response q = offered[k];
            const QTableWidget* g = w.quantityGrids[IndexOf(q)];
            EXPECT_FALSE(g->isHidden());
            EXPECT_EQ(g->accessibleName(), QStringLiteral("応答の要因効果表（") + snratio::ResponseName(q) + QStringLiteral("）"));
            EXPECT_EQ(rows[k].unit, snratio::ResponseAxisName(q));
            const int decimals = q == snratio::Response::Beta ? 4 : 2;
            int factors = 0;
            double sumOfMeans = 0;
            int firstLevels = 0;
            for (const QStringList& e : c.find(QStringLiteral("effect"))) {
                if (RNames().at(e[1]) != q) continue;
                const QString at = e[1] + " " + e[2];
                const int row = RowOf(g, e[2]);
                ASSERT_GE(row, 0) << at.toStdString();
                const int levels = int(e.size()) - 5;
                for (int l = 0; l < levels; ++l) EXPECT_TRUE(ShowsValue(Cell(g, row, 1 + l), e[5 + l], decimals)) << at.toStdString();
                EXPECT_TRUE(ShowsValue(Cell(g, row, g->columnCount() - 2), e[3], decimals)) << at.toStdString();
                EXPECT_EQ(Cell(g, row, g->columnCount() - 1), e[4]) << at.toStdString();
                // The graph's row: R's level means of the factor.
                ASSERT_LT(size_t(factors), rows[k].effects.size());
                const FactorEffect& drawn = rows[k].effects[size_t(factors)];
                EXPECT_EQ(drawn.symbol, e[2]);
                ASSERT_EQ(int(drawn.levelMeans.size()), levels);
                for (int l = 0; l < levels; ++l)
                    EXPECT_NEAR(drawn.levelMeans[size_t(l)], *arraystest::Num(e[5 + l]), 1e-8 * std::max(1.0, std::abs(drawn.levelMeans[size_t(l)])));
                if (factors == 0) {
                    for (int l = 0; l < levels; ++l) sumOfMeans += *arraystest::Num(e[5 + l]);
                    firstLevels = levels;
                }
                ++factors;
            }
            EXPECT_EQ(g->rowCount(), factors);
            EXPECT_EQ(int(rows[k].effects.size()), factors);
            // The grand mean across: the mean of a balanced factor's level means.
            if (firstLevels > 0 && c.study.factors.front().dummyAs == 0) {
                EXPECT_NEAR(rows[k].grandMean, sumOfMeans / firstLevels, 1e-8 * std::max(1.0, std::abs(rows[k].grandMean)));
            }
        }
        // Unticked: the table hidden and the row gone; none ticked, no graph.
        for (snratio::Response q : offered) {
            w.quantityBoxes[IndexOf(q)]->click();
            EXPECT_TRUE(w.quantityGrids[IndexOf(q)]->isHidden());
        }
        EXPECT_TRUE(w.graph->rows().empty());
        EXPECT_TRUE(w.ShownQuantities().empty());
        // The boxes are the window's own: another characteristic keeps them.
        w.quantityBoxes[IndexOf(snratio::Response::Sd)]->click();
        w.responseBox->setCurrentIndex(int(Response::Mean));
        EXPECT_FALSE(w.quantityBoxes[IndexOf(snratio::Response::Eta)]->isEnabled());
        EXPECT_EQ(w.ShownQuantities(), std::vector<snratio::Response>{snratio::Response::Sd});
        EXPECT_EQ(w.graph->rows().size(), 1u);
    }
}

// A quantity the characteristic has not is greyed and shown unticked (percentages have no
// η), and the user's tick comes back with a characteristic that has it.
TEST(ArraysResponses, AQuantityNotOfferedIsGreyedAndUnticked)
{
    testsupport::resetForTest();
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    w.tabs->setCurrentIndex(3);
    QCheckBox* eta = w.quantityBoxes[IndexOf(snratio::Response::Eta)];
    for (Response r : {Response::Smaller, Response::Percent, Response::Mean, Response::Nominal}) {
        SCOPED_TRACE(int(r));
        w.responseBox->setCurrentIndex(int(r));
        ASSERT_EQ(w.study().response, r);
        const bool offered = r != Response::Percent && r != Response::Mean;
        EXPECT_EQ(eta->isEnabled(), offered);
        EXPECT_EQ(eta->isChecked(), offered);
        EXPECT_TRUE(w.quantityBoxes[IndexOf(snratio::Response::Mean)]->isChecked());
    }
}

// The tables ticked go to the reports after the tab's others (copied, saved as CSV, printed
// with a row of the graph's panels each), and the graph's picture holds every row.
TEST(ArraysResponses, TheTablesGoToTheReportsAndTheGraphToAPicture)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l8-zero-l4"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenCase(c, dir);
    for (snratio::Response q : {snratio::Response::Beta, snratio::Response::Sensitivity})
        w.quantityBoxes[IndexOf(q)]->click();
    const std::vector<snratio::Response> shown = w.ShownQuantities();
    ASSERT_EQ(shown.size(), 4u);  // 平均, η, S, β
    w.copyAction->trigger();
    const QString copied = QApplication::clipboard()->text();
    // η's and β's (the second characteristic's) are the tab's own response tables already,
    // taken once under their names there.
    for (snratio::Response q : shown)
        EXPECT_EQ(copied.contains(QStringLiteral("応答の要因効果表（") + snratio::ResponseName(q) + QStringLiteral("）")),
                  q != snratio::Response::Eta && q != snratio::Response::Beta)
            << snratio::ResponseName(q).toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("要因効果表（β）")));
    EXPECT_FALSE(copied.contains(QStringLiteral("応答の要因効果表（標準偏差）")));
    // CSV: a file a table, through the one writer; β's table in R's four decimals.
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("robust.csv")));
    ASSERT_TRUE(w.SaveCsv());
    QFile beta(dir.filePath(QStringLiteral("robust_要因効果表（β）.csv")));
    ASSERT_TRUE(beta.open(QIODevice::ReadOnly));
    const QByteArray bytes = beta.readAll();
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("\xFEFF因子,第1水準,第2水準,効果の幅,順位\r\n").toUtf8())) << bytes.toStdString();
    const QString text = QString::fromUtf8(bytes);
    for (const QStringList& e : c.find(QStringLiteral("effect")))
        if (e[1] == QLatin1String("beta")) {
            EXPECT_TRUE(text.contains(e[2] + QLatin1Char(',') + ShownOf(*arraystest::Num(e[5]), 4)) ||
                        text.contains(e[2] + QLatin1Char(',') + ShownOf(*arraystest::Num(e[5]) + 1e-9, 4)))
                << e[2].toStdString();
        }
    // Printed: the tables' titles, and a row of panels a quantity (a marker a level of each
    // factor in each), every text within the page.
    pf::RecordingTarget page;
    w.PrintPage(page);
    int markers = 0;
    QStringList texts;
    for (const pf::PrintOp& op : page.ops()) {
        if (op.kind == pf::PrintOp::BoxFill) ++markers;
        if (op.kind != pf::PrintOp::Text) continue;
        texts << op.text;
        EXPECT_LE(op.tx2, page.Width()) << op.text.toStdString();
        EXPECT_LE(op.ty2, page.Height()) << op.text.toStdString();
    }
    int levels = 0;
    for (const Factor& f : c.study.factors) levels += f.levels;
    EXPECT_EQ(markers, levels * int(shown.size()));
    for (snratio::Response q : shown) EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(snratio::ResponseAxisName(q)));
    // The graph drawn in an area: each row of panels in its own band, one under another.
    pf::RecordingTarget drawn;
    const QRectF area(1000, 1000, 9000, 8000);
    w.graph->Draw(drawn, area);
    std::vector<int> perBand(shown.size());
    for (const pf::PrintOp& op : drawn.ops())
        if (op.kind == pf::PrintOp::BoxFill) {
            const double y = (op.y + op.y2) / 2;
            ASSERT_TRUE(area.contains(QPointF(op.x, y)));
            ++perBand[size_t((y - area.top()) / (area.height() / double(shown.size())))];
        }
    for (int n : perBand) EXPECT_EQ(n, levels);
    // Saved as a picture through the reports' picture save.
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("graph.png")), 1);
    ASSERT_TRUE(w.graph->SavePicture());
    QFile png(dir.filePath(QStringLiteral("graph.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
}

// At 1024x768 with every quantity ticked (3-level factors; β in four decimals): each table as
// wide as its columns, its rows in sight beside its scroll bar, every cell's text within its
// column, the tables reached by scrolling across; the graph one whole row of panels in sight,
// the others scrolled to a row at a time.
TEST(ArraysResponses, AtTheSmallestScreenEveryValueIsWholeAndReachedByScrolling)
{
    for (const char* name : {"l18-l4-nominal", "l8-zero-l4"}) {
        SCOPED_TRACE(name);
        testsupport::resetForTest();
        const arraystest::Case& c = arraystest::CaseNamed(QString::fromLatin1(name));
        QTemporaryDir dir;
        ArraysWindow& w = OpenCase(c, dir);
        w.resize(1024, 740);
        const std::vector<snratio::Response> offered = RsQuantities(c);
        for (snratio::Response q : offered)
            if (!w.quantityBoxes[IndexOf(q)]->isChecked()) w.quantityBoxes[IndexOf(q)]->click();
        ASSERT_EQ(w.ShownQuantities(), offered);
        w.responseViews->setCurrentIndex(1);
        QApplication::processEvents();
        auto* across = qobject_cast<QScrollArea*>(w.responseViews->currentWidget());
        ASSERT_NE(across, nullptr);
        for (snratio::Response q : offered) {
            QTableWidget* g = w.quantityGrids[IndexOf(q)];
            SCOPED_TRACE(g->accessibleName().toStdString());
            ASSERT_TRUE(g->isVisible());
            EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());  // every column in sight
            // and room kept for a scroll bar of rows, which would otherwise cover the last one.
            EXPECT_GE(g->width(), g->horizontalHeader()->length() + 2 * g->frameWidth() +
                                      g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g));
            for (int column = 0; column < g->columnCount(); ++column) {
                const int width = g->columnWidth(column);
                EXPECT_LE(g->fontMetrics().horizontalAdvance(g->horizontalHeaderItem(column)->text()), width);
                for (int row = 0; row < g->rowCount(); ++row)
                    EXPECT_LE(g->fontMetrics().horizontalAdvance(Cell(g, row, column)) + 6, width) << Cell(g, row, column).toStdString();
            }
            // Scrolled to, the table lies whole in sight.
            across->ensureWidgetVisible(g, 0, 0);
            QApplication::processEvents();
            const QRect inView(g->mapTo(across->viewport(), QPoint(0, 0)), g->size());
            EXPECT_TRUE(across->viewport()->rect().contains(inView)) << inView.x() << "," << inView.width();
        }
        w.responseViews->setCurrentIndex(0);
        QApplication::processEvents();
        auto* down = qobject_cast<QScrollArea*>(w.responseViews->currentWidget());
        ASSERT_NE(down, nullptr);
        const int rows = int(offered.size());
        EXPECT_EQ(down->viewport()->height(), kGraphRowPixels);
        EXPECT_EQ(w.graph->height(), rows * kGraphRowPixels);
        EXPECT_EQ(down->verticalScrollBar()->maximum(), (rows - 1) * kGraphRowPixels);
        // A turn of the wheel's three lines moves a whole row.
        EXPECT_EQ(3 * down->verticalScrollBar()->singleStep(), kGraphRowPixels);
    }
}
