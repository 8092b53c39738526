// The two roads on one study: the welding-strength case planned on the L16 road's screens
// (A, H, A×H, B, F, I, D, C, A×C and G on L16's columns, two samples a run) and the same
// data and assignment in the window of studies on any array agree on S and φ of every row
// and on the level means and the interactions' cell means to the digits shown, and on F
// and the process mean within the last digit (the L16 road computes them from values as it
// shows them).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

#include "anova/frm6BS.h"
#include "estimates/frm7KandS.h"
#include "arrays/ArraysWindow.h"
#include "platform/pointer.h"
#include "platform/runtime.h"
#include "../snratio/snratiotest.h"

using namespace arrays;

namespace {

int RowOf(const pf::FlexGridModel& g, const QString& label)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == label) return r;
    return -1;
}

int RowOf(const QTableWidget* g, const QString& label)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0) && g->item(r, 0)->text() == label) return r;
    return -1;
}

// The case on the road for every array, typed as a user does.
void TypeCase(ArraysWindow& w, const std::array<QStringList, 16>& data)
{
    w.arrayList->setCurrentRow(int(ArrayId::L16));
    const std::pair<const char*, const char*> factors[] = {{"A", "1"}, {"H", "2"}, {"B", "4"}, {"F", "5"},
                                                           {"I", "6"},  {"D", "7"}, {"C", "8"}, {"G", "15"}};
    for (const auto& [symbol, column] : factors) {
        w.symbolEdit->setText(QString::fromLatin1(symbol));
        w.columnEdit->setText(QString::fromLatin1(column));
        w.levelsBox->setCurrentText(QStringLiteral("2"));
        w.dummyBox->setCurrentIndex(0);
        w.assignButton->click();
    }
    for (const auto& [first, second] : {std::pair{"A", "H"}, std::pair{"A", "C"}}) {
        w.firstEdit->setText(QString::fromLatin1(first));
        w.secondEdit->setText(QString::fromLatin1(second));
        w.interactionButton->click();
    }
    w.repeatsBox->setValue(2);
    QStringList lines;
    for (const QStringList& run : data) lines << run.join(QLatin1Char('\t'));
    w.dataGrid->setCurrentCell(1, 0);
    w.PasteData(lines.join(QLatin1Char('\n')));
    w.responseBox->setCurrentIndex(int(Response::Mean));
}

} // namespace

TEST(CrossRoad, TheL16RoadAndTheRoadForEveryArrayShowTheSameNumbers)
{
    using namespace snratiotest;
    PlanCase2();
    pf::DialogScript::answer(pf::vbNo);
    frm5DBf->Command1_Click();
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(a.Visible());
    // The table as built: S and φ of every row.
    std::map<QString, std::pair<QString, QString>> built;
    for (const char* label : {"A", "H", "AH", "B", "F", "I", "D", "C", "AC", "G", "e1", "e2", "St"}) {
        const int row = RowOf(a.flxGrid, QString::fromLatin1(label));
        ASSERT_GT(row, 0) << label;
        built[QString::fromLatin1(label)] = {a.flxGrid.TextMatrix(row, 3), a.flxGrid.TextMatrix(row, 2)};
    }
    // Pooled as the screen's 誤差統合 proposes, and evaluated: F of every row, and the rows
    // pooled (those left without F).
    ASSERT_TRUE(pf::clickAt(a.cmdGtougou));
    ASSERT_TRUE(pf::clickAt(a.cmdFhyouka));
    std::map<QString, double> F;
    std::vector<QString> pooled;
    for (const char* label : {"A", "H", "AH", "B", "F", "I", "D", "C", "AC", "G"}) {
        const QString f = a.flxGrid.TextMatrix(RowOf(a.flxGrid, QString::fromLatin1(label)), 5);
        if (f.isEmpty())
            pooled.push_back(QString::fromLatin1(label));
        else
            F[QString::fromLatin1(label)] = pf::Val(f);
    }
    ASSERT_FALSE(pooled.empty());
    ASSERT_TRUE(pf::clickAt(a.cmdKiyo));
    ASSERT_TRUE(pf::clickAt(a.cmdNext));
    frm7KandSForm& k = *frm7KandS;
    ASSERT_TRUE(k.Visible());
    std::map<QString, QString> levelMeans;  // "A1" -> "485.93"; "A1H1" -> the cell's mean
    for (int r = 1; r < k.flxGrid.Rows(); ++r)
        if (!k.flxGrid.TextMatrix(r, 1).isEmpty() && k.flxGrid.TextMatrix(r, 0) != QStringLiteral("平均"))
            levelMeans[k.flxGrid.TextMatrix(r, 0)] = k.flxGrid.TextMatrix(r, 1);
    ASSERT_TRUE(levelMeans.count(QStringLiteral("B2")));
    // The process mean of B2 and I1.
    const auto pick = [&](const QString& label) {
        for (int i = 1; i < k.flxGrid.Rows(); ++i)
            if (k.flxGrid.TextMatrix(i, 0) == label) {
                k.flxGrid.setRow(i);
                k.flxGrid.setCol(1);
                pf::App::dispatch([&] { k.flxGrid_Click(); });
            }
    };
    Press(k.Command5);
    pick(QStringLiteral("B2"));
    pick(QStringLiteral("I1"));
    Press(k.Command3);
    Press(k.Command2);
    const double processMean = pf::Val(k.flxGridKs.TextMatrix(1, 0));
    ASSERT_GT(processMean, 0);

    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    TypeCase(w, Case2Data());
    w.tabs->setCurrentIndex(3);
    const std::map<QString, QString> names = {{"AH", "A×H"}, {"AC", "A×C"}, {"e1", "e"}};
    for (const auto& [label, sf] : built) {
        const QString mine = names.count(label) ? names.at(label) : label;
        const int row = RowOf(w.anovaGrid, mine);
        ASSERT_GE(row, 0) << mine.toStdString();
        EXPECT_EQ(w.anovaGrid->item(row, 1)->text(), sf.first) << mine.toStdString();
        EXPECT_EQ(w.anovaGrid->item(row, 2)->text(), sf.second) << mine.toStdString();
    }
    for (const QString& label : pooled) w.AnovaRowClicked(RowOf(w.anovaGrid, names.count(label) ? names.at(label) : label));
    EXPECT_EQ(w.study().pooled.size(), pooled.size());
    for (const auto& [label, f] : F) {
        const QString mine = names.count(label) ? names.at(label) : label;
        const int row = RowOf(w.anovaGrid, mine);
        const double shown = pf::Val(w.anovaGrid->item(row, 4)->text());
        EXPECT_LE(std::abs(shown - f), 0.0100001) << mine.toStdString() << " " << shown << " vs " << f;
    }
    // The level means and the cells of the interactions, to the digits shown.
    const Responses r = ResponsesOf(w.study());
    for (const auto& [label, mean] : levelMeans) {
        const Factor* f = FactorOf(w.study(), label.left(1));
        ASSERT_TRUE(f) << label.toStdString();
        if (label.size() == 2) {
            const int row = RowOf(w.effectGrid, label.left(1));
            ASSERT_GE(row, 0) << label.toStdString();
            EXPECT_EQ(w.effectGrid->item(row, label.mid(1).toInt())->text(), mean) << label.toStdString();
        } else {
            const Factor* g = FactorOf(w.study(), label.mid(2, 1));
            ASSERT_TRUE(g) << label.toStdString();
            const std::optional<double> cell = CellMean(w.study(), r, *f, label.mid(1, 1).toInt(), *g, label.mid(3).toInt());
            EXPECT_EQ(QString::number(cell.value_or(0), 'f', 2), mean) << label.toStdString();
        }
    }
    // The process mean of B2 and I1: every other row pooled, the levels typed.
    for (const char* label : {"A", "A×H", "F", "D", "A×C"})
        w.AnovaRowClicked(RowOf(w.anovaGrid, QString::fromUtf8(label)));
    w.tabs->setCurrentIndex(4);
    for (int row = 0; row < w.levelGrid->rowCount(); ++row) {
        const QString symbol = w.levelGrid->item(row, 0)->text();
        if (symbol == QLatin1String("B")) w.levelGrid->item(row, 1)->setText(QStringLiteral("2"));
        if (symbol == QLatin1String("I")) w.levelGrid->item(row, 1)->setText(QStringLiteral("1"));
    }
    const int estimate = RowOf(w.predictionGrid, QStringLiteral("推定値"));
    ASSERT_GE(estimate, 0);
    EXPECT_LE(std::abs(pf::Val(w.predictionGrid->item(estimate, 1)->text()) - processMean), 0.0100001)
        << w.predictionGrid->item(estimate, 1)->text().toStdString() << " vs " << processMean;
}
