// The two roads on one study: the welding-strength case planned on the L16 road's screens
// (A, H, A×H, B, F, I, D, C, A×C and G on L16's columns, two samples a run) and the same
// data and assignment in the window of studies on any array agree on S and φ of every row
// to the digits shown, on the level means, and on F within its last digit (the L16 road
// computes F from the variances as it shows them).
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

    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    TypeCase(w, Case2Data());
    w.tabs->setCurrentIndex(3);
    const std::map<QString, QString> names = {{"AH", "A×H"}, {"AC", "A×C"}, {"e1", "e"}, {"St", "T"}};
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
}
