// 許容差設計 through the array window: the L9 circuit of tools/tolerance_reference.R entered
// as a user would (the components' m and σ or Δ, the levels the data tab then shows, the
// loss data, the grades), its least-cost grades searched off the window's thread against R's,
// what is wrong refused where typed (the study unchanged) and by line where read, the study
// file keeping it (a study without it written as before), and the reports taking it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "arrays/ArraysWindow.h"
#include "arrays/StudyFile.h"
#include "arrays/ToleranceWindow.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/recovery.h"
#include "sidewindows.h"

using namespace arrays;

namespace {

using arraystest::Type;
using arraystest::Until;
using arraystest::WindowWith;

void TypeLine(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->editingFinished();
}

// V, R1, R2, G on the L9's four columns, one observation a run, no data yet.
Study CircuitPlan()
{
    Study s = NewStudy(ArrayId::L9, 1);
    const char* symbols[] = {"V", "R", "S", "G"};
    for (int i = 0; i < 4; ++i) {
        Factor f;
        f.symbol = QString::fromLatin1(symbols[i]);
        f.levels = 3;
        f.columns = {i + 1};
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    return s;
}

// y = G·V·R2/(R1 + R2) of each run at the level values the study's factors hold.
void MeasureCircuit(Study& s)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    for (int run = 1; run <= a.runs; ++run) {
        auto at = [&](int f) { return s.factors[size_t(f)].levelValues[size_t(LevelOf(s, s.factors[size_t(f)], run) - 1)].toDouble(); };
        s.data[size_t(run - 1)][0] = at(3) * at(0) * at(2) / (at(1) + at(2));
    }
}

TEST(ArraysToleranceWindow, TheCircuitEnteredAsAUserWouldGivesRsLeastCostGrades)
{
    ArraysWindow& w = WindowWith(CircuitPlan());
    w.toleranceButton->click();
    ASSERT_TRUE(w.tolerance && w.tolerance->isVisible());
    ToleranceWindow& t = *w.tolerance;
    t.markBox->setChecked(true);
    ASSERT_TRUE(w.study().tolerance.on);
    // m and σ of each component; R1's σ from its tolerance Δ = 90 (σ = Δ/3 = 30).
    const QString values[4][2] = {{"10", "0.2"}, {"1000", ""}, {"1000", "30"}, {"2", "0.04"}};
    for (int row = 0; row < 4; ++row) {
        Type(t.componentGrid, row, 3, values[row][0]);
        if (!values[row][1].isEmpty()) Type(t.componentGrid, row, 4, values[row][1]);
    }
    Type(t.componentGrid, 1, 5, QStringLiteral("90"));
    EXPECT_EQ(t.componentGrid->item(1, 6)->text(), QStringLiteral("Δ/3"));
    // The levels computed are the factors' level values, which the data tab shows.
    const Factor& v = w.study().factors[0];
    ASSERT_EQ(v.levelValues.size(), 3u);
    EXPECT_NEAR(v.levelValues[0].toDouble(), 10 - std::sqrt(1.5) * 0.2, 1e-12);
    EXPECT_EQ(v.levelValues[1], QStringLiteral("10"));
    EXPECT_NEAR(w.study().factors[1].levelValues[2].toDouble(), 1000 + std::sqrt(1.5) * 30, 1e-9);
    // Under the data, each run's values of the components (run 5: V 2, R 2, S 3, G 1).
    ASSERT_FALSE(w.splitGrid->isHidden());
    EXPECT_EQ(w.splitGrid->accessibleName(), QStringLiteral("部品の値"));
    ASSERT_EQ(w.splitGrid->rowCount(), 9);
    EXPECT_EQ(w.splitGrid->item(4, 1)->text(), QStringLiteral("10"));
    EXPECT_NEAR(w.splitGrid->item(4, 3)->text().toDouble(), 1000 + std::sqrt(1.5) * 30, 1e-9);
    EXPECT_NEAR(w.splitGrid->item(4, 4)->text().toDouble(), 2 - std::sqrt(1.5) * 0.04, 1e-12);
    // The outputs measured (computed here from the circuit), then the loss data and grades.
    Study measured = w.study();
    MeasureCircuit(measured);
    w.ChangeStudy([&](Study& s) {
        s.data = measured.data;
        return QString();
    });
    TypeLine(t.lossEdits[0], QStringLiteral("10"));
    TypeLine(t.lossEdits[1], QStringLiteral("1"));
    TypeLine(t.lossEdits[2], QStringLiteral("2000"));
    TypeLine(t.lossEdits[3], QStringLiteral("200"));
    const struct {
        int component;
        const char* name;
        const char* ratio;
        const char* cost;
    } grades[] = {{0, "B", "0.5", "30"}, {0, "A", "0.25", "90"}, {1, "1%", "0.3333333333333333", "5"},
                  {2, "1%", "0.3333333333333333", "5"}, {3, "精密", "0.5", "60"}};
    int row = 0;
    for (const auto& g : grades) {
        t.gradeComponentBox->setCurrentIndex(g.component);
        t.addGradeButton->click();
        Type(t.gradeGrid, row, 1, QString::fromUtf8(g.name));
        Type(t.gradeGrid, row, 2, QString::fromLatin1(g.ratio));
        Type(t.gradeGrid, row, 3, QString::fromLatin1(g.cost));
        ++row;
    }
    EXPECT_EQ(t.gradeGrid->rowCount(), 5);
    // The variance's parts and the loss now, as R gives them.
    EXPECT_TRUE(t.summaryLabel->text().contains(QStringLiteral("252.25"))) << t.summaryLabel->text().toStdString();
    EXPECT_EQ(t.varianceGrid->item(0, 0)->text(), QStringLiteral("V（1次）"));
    EXPECT_EQ(t.varianceGrid->item(0, 4)->text(), QStringLiteral("31.70"));
    ASSERT_TRUE(t.searchButton->isEnabled());
    t.searchButton->click();
    EXPECT_TRUE(Until([&] { return !t.Searching(); }));
    ASSERT_TRUE(t.Result());
    EXPECT_EQ(t.Result()->grades, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_NEAR(t.Result()->total(), 150.21369463362015, 1e-9);
    EXPECT_NEAR(t.Result()->savingPerUnit(), 102.0374931132545, 1e-9);
    EXPECT_TRUE(t.searchResult->text().contains(QStringLiteral("全組合せ、24 通り"))) << t.searchResult->text().toStdString();
    // The file keeps it all and reads back the same study.
    const QByteArray image = StudyImage(w.study());
    const StudyOrRefusal back = ParseStudy(image, QStringLiteral("circuit.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(back.study->tolerance, w.study().tolerance);
    EXPECT_EQ(*back.study, w.study());
    // The reports and the copy take its tables, the least-cost set's too.
    bool reported = false;
    for (const pf::reportdocument::Section& section : w.ReportSections())
        if (section.title == QStringLiteral("許容差設計")) reported = section.tables.size() >= 5;
    EXPECT_TRUE(reported);
    // The saving a year: grouped by thousands on the screen, plain in the copy.
    TypeLine(t.unitsEdit, QStringLiteral("100000"));
    const int yearRow = t.leastGrid->rowCount() - 1;
    EXPECT_EQ(t.leastGrid->item(yearRow, 0)->text(), QStringLiteral("年間の節約"));
    EXPECT_EQ(t.leastGrid->item(yearRow, 3)->text(), QStringLiteral("10,203,749.31"));
    t.copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("損失と費用が最小の等級")));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("年間の節約\t\t\t10203749.31")))
        << QApplication::clipboard()->text().toStdString();
    // A change to the study forgets the result: the few sets of this study are tried again at
    // once, on the study as it is now.
    const double before = t.Result()->total();
    w.ChangeStudy([](Study& s) {
        s.data[0][0] = 9.4;
        return QString();
    });
    ASSERT_TRUE(t.Result());
    EXPECT_NE(t.Result()->total(), before);
    EXPECT_EQ(t.Result()->total(), LeastCostAtOnce(ToleranceResultOf(w.study()))->total());
    t.close();
}

TEST(ArraysToleranceWindow, WhatIsWrongIsRefusedWhereTypedTheStudyUnchanged)
{
    ArraysWindow& w = WindowWith(CircuitPlan());
    w.toleranceButton->click();
    ToleranceWindow& t = *w.tolerance;
    t.markBox->setChecked(true);
    t.gradeComponentBox->setCurrentIndex(0);
    t.addGradeButton->click();
    pf::DialogScript::clear();
    for (int i = 0; i < 5; ++i) pf::DialogScript::answer(pf::vbOK);
    const Study before = w.study();
    Type(t.componentGrid, 0, 4, QStringLiteral("0"));
    Type(t.componentGrid, 1, 10, QStringLiteral("-3"));
    Type(t.gradeGrid, 0, 2, QStringLiteral("1.5"));
    Type(t.gradeGrid, 0, 3, QStringLiteral("-1"));
    TypeLine(t.lossEdits[1], QStringLiteral("0"));
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_EQ(prompts.size(), 5u);
    EXPECT_EQ(prompts[0].toStdString(), "V の標準偏差 σは 0 より大きい数にしてください。");
    EXPECT_EQ(prompts[1].toStdString(), "R の部品の損失 A_i は 0 以上の数にしてください。");
    EXPECT_EQ(prompts[2].toStdString(), "V の等級「等級1」の比は 0 より大きく 1 以下の数にしてください。");
    EXPECT_EQ(prompts[3].toStdString(), "V の等級「等級1」の追加費用は 0 以上の数にしてください。");
    EXPECT_EQ(prompts[4].toStdString(), "Δ0 は 0 より大きい数にしてください。");
    EXPECT_EQ(w.study(), before);
    pf::DialogScript::clear();
    // A factor of four levels: the study cannot be one, and the box says why.
    t.markBox->setChecked(false);
    Study four = NewStudy(ArrayId::L16_4, 1);
    Factor f;
    f.symbol = QStringLiteral("A");
    f.levels = 4;
    f.columns = {1};
    ASSERT_EQ(AssignFactor(four, f), QString());
    WindowWith(four);
    w.toleranceButton->click();
    EXPECT_FALSE(t.markBox->isEnabled());
    EXPECT_EQ(t.refusalLabel->text().toStdString(), "A は 4 水準です。許容差設計の部品の水準は 2 水準か 3 水準で計算します。");
    t.close();
}

TEST(ArraysToleranceWindow, ALongSearchRunsOffTheWindowsThreadAndIsCancelled)
{
    // Thirteen components on L27, each with three grades: 4^13 sets, searched off the window's
    // thread, long enough to be cancelled while it runs.
    Study s = NewStudy(ArrayId::L27, 1);
    for (int i = 0; i < 13; ++i) {
        Factor f;
        f.symbol = QString(QLatin1Char(char('A' + i)));
        f.levels = 3;
        f.columns = {i + 1};
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    ASSERT_EQ(MarkTolerance(s, true), QString());
    for (const Factor& f : std::vector<Factor>(s.factors)) {
        ASSERT_EQ(SetComponentValue(s, f.symbol, 0, 10), QString());
        ASSERT_EQ(SetComponentValue(s, f.symbol, 1, 0.1), QString());
        for (int g = 1; g <= 3; ++g) ASSERT_EQ(AddGrade(s, f.symbol, {QString::number(g), 1.0 / (g + 1), double(g)}), QString());
    }
    for (size_t r = 0; r < s.data.size(); ++r) s.data[r][0] = 10 + double((r * 7) % 11) / 10;
    for (int field = 0; field < 3; ++field) ASSERT_EQ(SetToleranceLoss(s, field, field == 1 ? 1.0 : 10.0 + 990 * (field == 2)), QString());
    ArraysWindow& w = WindowWith(s);
    w.toleranceButton->click();
    ToleranceWindow& t = *w.tolerance;
    EXPECT_FALSE(t.Result());  // too many sets to try at once
    ASSERT_TRUE(t.searchButton->isEnabled());
    t.searchButton->click();
    EXPECT_TRUE(t.Searching());
    EXPECT_FALSE(t.searchButton->isEnabled());
    // The window takes a click while it searches.
    w.tabs->setCurrentIndex(0);
    EXPECT_EQ(w.tabs->currentIndex(), 0);
    t.cancelButton->click();
    EXPECT_TRUE(Until([&] { return !t.Searching(); }));
    EXPECT_FALSE(t.Result());
    EXPECT_TRUE(t.searchResult->text().startsWith(QStringLiteral("キャンセルしました"))) << t.searchResult->text().toStdString();
    EXPECT_TRUE(t.searchButton->isEnabled());
    t.close();
}

TEST(ArraysToleranceStudy, TheDataAnalysisPoolingPoolsTheOutputAndAnotherCharacteristicsDoesNot)
{
    Study s = CircuitPlan();
    ASSERT_EQ(MarkTolerance(s, true), QString());
    const double values[4][2] = {{10, 0.2}, {1000, 30}, {1000, 30}, {2, 0.04}};
    for (size_t i = 0; i < 4; ++i)
        for (int column = 0; column < 2; ++column)
            ASSERT_EQ(SetComponentValue(s, s.factors[i].symbol, column, values[i][column]), QString());
    MeasureCircuit(s);
    s.pooled = {QStringLiteral("S")};
    // Pooled: R2's S (R's 0.201042665112041 on 2 φ) is the error's.
    const ToleranceResult pooled = ToleranceResultOf(s);
    ASSERT_TRUE(pooled.ok()) << pooled.refusal.toStdString();
    ASSERT_EQ(pooled.analysis.parts.size(), 7u);
    EXPECT_EQ(pooled.analysis.parts.back().label, QStringLiteral("e"));
    EXPECT_EQ(pooled.analysis.parts.back().df, 2);
    EXPECT_NEAR(pooled.analysis.parts.back().S, 0.201042665112041, 1e-12);
    // The same pooling of a ratio's table leaves the output's parts whole.
    s.response = Response::Smaller;
    const ToleranceResult whole = ToleranceResultOf(s);
    ASSERT_EQ(whole.analysis.parts.size(), 9u);
    EXPECT_NEAR(whole.analysis.parts.back().S, 0, 1e-12);
}

TEST(ArraysToleranceFile, WrittenOnlyForAToleranceStudyAndRefusedByLine)
{
    Study s = CircuitPlan();
    const QByteArray plain = StudyImage(s);
    EXPECT_FALSE(plain.contains(pf::encodeCp932(QStringLiteral("許容差設計"))));
    ASSERT_EQ(MarkTolerance(s, true), QString());
    ASSERT_EQ(SetComponentValue(s, QStringLiteral("V"), 0, 10), QString());
    ASSERT_EQ(SetComponentValue(s, QStringLiteral("V"), 1, 0.2), QString());
    ASSERT_EQ(AddGrade(s, QStringLiteral("V"), {QStringLiteral("B"), 0.5, 30}), QString());
    ASSERT_EQ(SetToleranceLoss(s, 1, 1.5), QString());
    const QByteArray image = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(image, QStringLiteral("c.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, s);
    // A grade's ratio of 1.5, a σ of 0: refused by the line they stand on.
    const int line = int(image.count('\n'));  // the last line: the component V
    struct Case {
        QByteArray from, to;
        const char* reason;
    };
    const Case cases[] = {
        {",0.5,30", ",1.5,30", "V の等級「B」の比は 0 より大きく 1 以下の数にしてください。"},
        {"10,0.2,", "10,0,", "V の標準偏差 σは 0 より大きい数にしてください。"},
    };
    for (const Case& c : cases) {
        QByteArray bad = image;
        ASSERT_TRUE(bad.contains(c.from)) << c.from.toStdString();
        bad.replace(c.from, c.to);
        const StudyOrRefusal r = ParseStudy(bad, QStringLiteral("c.txt"));
        EXPECT_FALSE(r.study);
        EXPECT_EQ(r.line, line) << r.refusal.toStdString();
        EXPECT_TRUE(r.refusal.contains(QString::fromUtf8(c.reason))) << r.refusal.toStdString();
    }
}

} // namespace
