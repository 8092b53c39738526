// The window "直交表による計画と解析" driven through its controls: opened from the start page
// and closed back to it, its menu and tabs, a whole L18 study typed, pasted, analysed with a
// pooling and compared with R, saved, read back to the same tables, the refusals of its
// cells and files, and its reports (copy, CSV, print).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QStandardItemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "anova/frmHalfNormal.h"
#include "arrays/ArraysWindow.h"
#include "arrays/InteractionPlots.h"
#include "arrays/ResponseGraph.h"
#include "arrays/Robust.h"
#include "arrays/StudyFile.h"
#include "arraysreference.h"
#include "tablecells.h"
#include "robustreference.h"
#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "shell/basMenue.h"
#include "shell/frm0Start.h"

using namespace arrays;

namespace {

const arraystest::Reference& ReferenceNamed(const char* name)
{
    for (const arraystest::Reference& r : arraystest::References())
        if (r.name == QLatin1String(name)) return r;
    ADD_FAILURE() << name;
    return arraystest::References().front();
}

ArraysWindow& OpenFromStartPage()
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    return Window();
}

// The study written to `name` in `dir` and read by the window's 開く over the study it held
// (its save question answered いいえ); the file's path.
QString OpenThroughTheWindow(ArraysWindow& w, const QTemporaryDir& dir, const QString& name, const Study& study)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(StudyImage(study)) < 0) ADD_FAILURE() << "cannot write " << path.toStdString();
    f.close();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);  // a changed study before not saved
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    return path;
}

// The reference study typed into the window as a user does: the array chosen, each factor
// and interaction assigned by the controls, n set, the data pasted as a spreadsheet gives it.
void TypeStudy(ArraysWindow& w, const Study& s)
{
    w.arrayList->setCurrentRow(int(s.array));
    for (const Factor& f : s.factors) {
        w.symbolEdit->setText(f.symbol);
        QStringList columns;
        for (int c : f.columns) columns << QString::number(c);
        w.levelsBox->setCurrentText(QString::number(f.levels));
        if (f.columns.size() == 3) {
            EXPECT_GE(w.fourColumnsBox->findText(columns.join(QLatin1Char(','))), 0) << columns.join(QLatin1Char(',')).toStdString();
            w.fourColumnsBox->setCurrentText(columns.join(QLatin1Char(',')));
        } else {
            w.columnEdit->setText(columns.join(QLatin1Char(',')));
        }
        if (f.moreDummies.empty()) {
            w.dummyBox->setCurrentIndex(f.dummyAs);
        } else {
            // 擬水準の割り当て: the level each extra level runs as, in order.
            QStringList map{QString::number(f.dummyAs)};
            for (int l : f.moreDummies) map << QString::number(l);
            w.dummyBox->setCurrentIndex(0);
            w.dummyMapEdit->setText(map.join(QLatin1Char(' ')));
        }
        w.assignButton->click();
    }
    for (const Interaction& i : s.interactions) {
        w.firstEdit->setText(i.first);
        w.secondEdit->setText(i.second);
        w.interactionButton->click();
    }
    w.repeatsBox->setValue(s.repeats);
    if (!s.signalValues.empty()) {
        w.signalBox->setCurrentText(QString::number(s.signalValues.size()));
        w.signalEdit->setText(QStringList(s.signalValues.begin(), s.signalValues.end()).join(QLatin1Char(' ')));
        emit w.signalEdit->editingFinished();
        EXPECT_EQ(w.study().signalValues, s.signalValues);
        EXPECT_EQ(w.study().repeats, s.repeats);
    }
    QStringList lines;
    for (const auto& run : s.data) {
        QStringList cells;
        for (const auto& y : run) cells << QString::number(*y, 'f', 2);
        lines << cells.join(QLatin1Char('\t'));
    }
    w.dataGrid->setCurrentCell(1, 0);
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    w.dataGrid->setFocus();
    w.PasteData(QApplication::clipboard()->text());
    w.responseBox->setCurrentIndex(int(s.response));
}

QString Shown(const QString& rValue, int decimals)
{
    const std::optional<double> v = arraystest::Num(rValue);
    return v ? ShownOf(*v, decimals) : QString();
}

// A cell shows R's value to `decimals` places: either rounding of a value within 1e-9 of
// R's (R prints 12 digits, so a value on a tie such as 22.815 may round either way).
::testing::AssertionResult ShowsValue(const QString& cell, const QString& rValue, int decimals)
{
    const std::optional<double> v = arraystest::Num(rValue);
    if (!v) return cell.isEmpty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << cell.toStdString();
    const double e = 1e-9 * std::max(1.0, std::abs(*v));
    if (cell == ShownOf(*v, decimals) || cell == ShownOf(*v - e, decimals) || cell == ShownOf(*v + e, decimals))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cell.toStdString() << " shows R's " << rValue.toStdString();
}

// An S or V of R's as the ANOVA shows it: three decimals, below 0.001 four significant figures
// (R's rounding of a sum that is 0, below 1e-12 here, "0.000").
::testing::AssertionResult ShowsSquares(const QString& cell, const QString& rValue)
{
    const std::optional<double> v = arraystest::Num(rValue);
    const double size = v ? std::abs(*v) : 0;
    return ShowsValue(cell, rValue, size > 1e-12 && size < 0.001 ? 3 - int(std::floor(std::log10(size))) : 3);
}

// The ANOVA and response tables as R gives them, against the window's cells.
void ExpectRsTables(const ArraysWindow& w, const arraystest::Reference& r)
{
    for (const QString& line : r.lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("row")) {
            const QString label = r.study.pooled.count(f[1]) ? QStringLiteral("(%1)").arg(f[1]) : f[1];
            const int row = RowOf(w.anovaGrid, label);
            ASSERT_GE(row, 0) << label.toStdString();
            EXPECT_TRUE(ShowsSquares(Cell(w.anovaGrid, row, 1), f[3])) << label.toStdString();
            EXPECT_EQ(Cell(w.anovaGrid, row, 2), f[2]) << label.toStdString();
            EXPECT_TRUE(ShowsSquares(Cell(w.anovaGrid, row, 3), f[4])) << label.toStdString();
            const QString mark = f[7] == QLatin1String("-") ? QString() : f[7];
            QString F = Cell(w.anovaGrid, row, 4);
            EXPECT_TRUE(F.endsWith(mark)) << label.toStdString();
            F.chop(mark.size());
            EXPECT_TRUE(ShowsValue(F, f[5], 2)) << label.toStdString();
            EXPECT_TRUE(ShowsValue(Cell(w.anovaGrid, row, 5), f[6], 4)) << label.toStdString();
            EXPECT_TRUE(ShowsValue(Cell(w.anovaGrid, row, 6), f[8], 2)) << label.toStdString();
        } else if (f[0] == QLatin1String("effect")) {
            const int row = RowOf(w.effectGrid, f[1]);
            ASSERT_GE(row, 0);
            for (int l = 4; l < f.size(); ++l) EXPECT_TRUE(ShowsValue(Cell(w.effectGrid, row, l - 3), f[l], 2));
            const int columns = w.effectGrid->columnCount();
            EXPECT_TRUE(ShowsValue(Cell(w.effectGrid, row, columns - 2), f[2], 2));
            EXPECT_EQ(Cell(w.effectGrid, row, columns - 1), f[3]);
        }
    }
}

// The 解析 tab's runs as R gives them: each run's mean and response to 4 places.
void ExpectRsRuns(const ArraysWindow& w, const arraystest::Reference& r)
{
    int runs = 0;
    for (const QString& line : r.lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0] != QLatin1String("response")) continue;
        ++runs;
        const int row = RowOf(w.runGrid, f[1]);
        ASSERT_GE(row, 0) << f[1].toStdString();
        EXPECT_TRUE(ShowsValue(Cell(w.runGrid, row, 1), f[2], 4)) << "run " << f[1].toStdString();
        EXPECT_TRUE(ShowsValue(Cell(w.runGrid, row, 2), f[3], 4)) << "run " << f[1].toStdString();
    }
    EXPECT_EQ(w.runGrid->rowCount(), runs);
}

// The 推定と確認 tab, its levels and confirmation typed as the study holds them, against R:
// every cell of both sides, the old side's limits among them.
void ExpectRsPrediction(ArraysWindow& w, const arraystest::Reference& r)
{
    w.tabs->setCurrentIndex(4);
    for (int row = 0; row < w.levelGrid->rowCount(); ++row) {
        const QString symbol = Cell(w.levelGrid, row, 0);
        for (auto [column, levels] : {std::pair{1, &r.study.newLevels}, std::pair{2, &r.study.oldLevels}})
            if (levels->count(symbol)) w.levelGrid->item(row, column)->setText(QString::number(levels->at(symbol)));
    }
    EXPECT_EQ(w.study().oldLevels, r.study.oldLevels);
    const auto typed = [](const std::vector<double>& y) {
        QStringList t;
        for (double v : y) t << QString::number(v, 'g', 15);
        return t.join(QLatin1Char(' '));
    };
    w.confirmNewEdit->setText(typed(r.study.confirmation.newObservations));
    emit w.confirmNewEdit->editingFinished();
    w.confirmOldEdit->setText(typed(r.study.confirmation.oldObservations));
    emit w.confirmOldEdit->editingFinished();
    EXPECT_EQ(w.study().confirmation, r.study.confirmation);
    QStringList predict, confirmedNew, confirmedOld, gain;
    for (const QString& l : r.lines) {
        const QStringList f = l.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("predict")) predict = f;
        if (f[0] == QLatin1String("confirmed")) (f[1] == QLatin1String("new") ? confirmedNew : confirmedOld) = f;
        if (f[0] == QLatin1String("gain")) gain = f;
    }
    ASSERT_EQ(predict.size(), 7);
    ASSERT_EQ(confirmedNew.size(), 5);
    ASSERT_EQ(confirmedOld.size(), 5);
    ASSERT_EQ(gain.size(), 3);
    const QTableWidget* g = w.predictionGrid;
    const auto cell = [&](const char* label, int column) { return Cell(g, RowOf(g, QString::fromUtf8(label)), column); };
    ASSERT_EQ(g->rowCount(), int(r.study.factors.size()) + 7);
    for (const Factor& f : r.study.factors) {
        const int row = RowOf(g, f.symbol);
        ASSERT_GE(row, 0);
        const auto level = [](const std::map<QString, int>& m, const QString& s) {
            return m.count(s) ? QStringLiteral("第%1水準").arg(m.at(s)) : QString();
        };
        if (r.study.newLevels.count(f.symbol)) {
            EXPECT_EQ(Cell(g, row, 1), level(r.study.newLevels, f.symbol));
        }
        EXPECT_EQ(Cell(g, row, 2), level(r.study.oldLevels, f.symbol));
        EXPECT_EQ(Cell(g, row, 3), QString());
    }
    const auto shows = [](const QString& cell, const QString& rValue, int decimals) { return ShowsValue(cell, rValue, decimals); };
    EXPECT_TRUE(shows(cell("推定値", 1), predict[3], 2));
    EXPECT_TRUE(shows(cell("推定値", 2), predict[4], 2));
    const std::optional<double> pn = arraystest::Num(predict[3]), po = arraystest::Num(predict[4]);
    EXPECT_TRUE(shows(cell("推定値", 3), pn && po ? QString::number(*pn - *po, 'g', 17) : QStringLiteral("-"), 2));
    EXPECT_TRUE(shows(cell("信頼限界(±)", 1), pn ? predict[2] : QStringLiteral("-"), 2));
    EXPECT_TRUE(shows(cell("信頼限界(±)", 2), po ? predict[6] : QStringLiteral("-"), 2));
    EXPECT_EQ(cell("信頼限界(±)", 3), QString());
    for (auto [column, side] : {std::pair{1, &confirmedNew}, std::pair{2, &confirmedOld}}) {
        EXPECT_TRUE(shows(cell("確認実験", column), (*side)[2], 2)) << column;
        EXPECT_TRUE(shows(cell("確認の限界(±)", column), (*side)[3], 2)) << column;
        const QString inside = (*side)[4] == QLatin1String("1")   ? QStringLiteral("範囲内")
                               : (*side)[4] == QLatin1String("0") ? QStringLiteral("範囲外")
                                                                  : QString();
        EXPECT_EQ(cell("判定", column), inside) << column;
        EXPECT_EQ(cell("利得（確認）", column), QString());
        EXPECT_EQ(cell("再現性", column), QString());
    }
    EXPECT_TRUE(shows(cell("利得（確認）", 3), gain[1], 2));
    const std::optional<double> repro = arraystest::Num(gain[2]);
    EXPECT_EQ(cell("再現性", 3), repro ? ShownOf(*repro, 1) + QStringLiteral("%") : QString());
}

} // namespace

TEST(ArraysWindow, TheStartPagesButtonOpensTheWindowInItsPlaceAndClosingBringsItBack)
{
    frm0StartForm& s = *frm0Start;
    s.Show();
    EXPECT_EQ(s.cmdArrays.Caption(), QStringLiteral("直交表"));
    EXPECT_EQ(s.lblArrays.Caption(), QStringLiteral("Ｌ４〜Ｌ８１の直交表で計画と解析をします"));
    EXPECT_EQ(s.cmdArrays.Width(), s.cmdJikkou.Width());
    EXPECT_EQ(s.cmdArrays.Height(), s.cmdJikkou.Height());
    EXPECT_EQ(s.cmdArrays.Top(), s.cmdJikkou.Top());
    EXPECT_EQ(s.cmdArrays.Font().name, s.cmdJikkou.Font().name);
    EXPECT_EQ(s.cmdArrays.Font().size, s.cmdJikkou.Font().size);
    EXPECT_EQ(s.cmdArrays.Font().bold, s.cmdJikkou.Font().bold);
    // Beside 解析, clear of it and of its explanation, and inside the page.
    EXPECT_GT(s.cmdArrays.Left(), s.cmdJikkou.Left() + s.cmdJikkou.Width());
    EXPECT_GE(s.lblArrays.Left(), s.Label2.Left() + s.Label2.Width() - 10);
    EXPECT_LE(s.lblArrays.Left() + s.lblArrays.Width(), s.ScaleWidth());
    s.cmdArrays.Click();
    ArraysWindow& w = Window();
    EXPECT_FALSE(s.Visible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("直交表による計画と解析"));
    w.closeAction->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(s.Visible());
}

TEST(ArraysWindow, TheMenuAndTheTabsReadAsTheyShould)
{
    ArraysWindow& w = OpenFromStartPage();
    QStringList items;
    for (QAction* a : {w.newAction, w.openAction, w.saveAction, w.saveAsAction, w.copyAction, w.csvAction,
                       w.bookAction, w.longCsvAction, w.reportAction, w.printAction, w.closeAction})
        items << a->text();
    EXPECT_EQ(items, (QStringList{"新規(&N)", "開く(&O)...", "保存(&S)", "名前を付けて保存(&A)...", "表をコピー(&C)",
                                  "CSVで保存(&V)...", "ブック（.xlsx）で保存(&B)...", "縦長CSVで保存(&L)...", "報告書として保存(&R)...",
                                  "印刷(&P)...",
                                  "閉じる(&X)"}));
    EXPECT_EQ(w.menuBar()->actions().value(0)->text(), QStringLiteral("ファイル(&F)"));
    QStringList tabs;
    for (int i = 0; i < w.tabs->count(); ++i) tabs << w.tabs->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"直交表", "割り付け", "データ", "解析", "推定と確認", "誤差因子の効果"}));
    EXPECT_FALSE(w.tabs->isTabEnabled(5));  // until the study has an outer side
    // Every combo box reads to assistive technology by the caption beside it (its label), as
    // by its accessible name: on Linux a combo box's own name is the item it shows.
    for (QComboBox* box : w.findChildren<QComboBox*>()) {
        SCOPED_TRACE(box->accessibleName().toStdString());
        EXPECT_FALSE(box->accessibleName().isEmpty());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a);
        QStringList labels;
        for (const auto& [label, relation] : a->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{box->accessibleName()});
    }
    QStringList arrays;
    for (int i = 0; i < w.arrayList->count(); ++i) arrays << w.arrayList->item(i)->text();
    EXPECT_EQ(arrays, (QStringList{"L4(2^3)", "L8(2^7)", "L9(3^4)", "L12(2^11)", "L16(2^15)", "L18(2^1×3^7)",
                                   "L27(3^13)", "L32(2^31)", "L16(4^5)", "L18(6^1×3^6)", "L25(5^6)",
                                   "L32(2^1×4^9)", "L36(2^11×3^12)", "L36(2^3×3^13)", "L50(2^1×5^11)",
                                   "L54(2^1×3^25)", "L64(2^63)", "L64(4^21)", "L81(3^40)"}));
    // The chosen array shown whole.
    w.arrayList->setCurrentRow(int(ArrayId::L9));
    EXPECT_EQ(w.arrayGrid->rowCount(), 9);
    EXPECT_EQ(w.arrayGrid->columnCount(), 5);
    EXPECT_EQ(Cell(w.arrayGrid, 8, 4), QStringLiteral("1"));  // run 9, column 4: 2·2 + 2 = 0 mod 3
}

TEST(ArraysWindow, AnL18StudyTypedAndPastedAnalysesAsRDoesAndReadsBackFromItsFile)
{
    const arraystest::Reference& r = ReferenceNamed("l18-nominal");
    ArraysWindow& w = OpenFromStartPage();
    Study unpooled = r.study;
    unpooled.pooled.clear();
    TypeStudy(w, unpooled);
    EXPECT_EQ(w.study().data, r.study.data);
    EXPECT_EQ(w.study().factors.size(), r.study.factors.size());
    // G pooled by a click on its row, as R pooled it.
    w.tabs->setCurrentIndex(3);
    w.AnovaRowClicked(RowOf(w.anovaGrid, QStringLiteral("G")));
    EXPECT_EQ(w.study().pooled, r.study.pooled);
    ExpectRsTables(w, r);
    EXPECT_EQ(w.effectGrid->rowCount(), int(r.study.factors.size()));
    // Saved, made new, and read back: the same tables.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l18.txt"));
    pf::FileDialogScript::answer(path);
    w.saveAction->trigger();
    ASSERT_TRUE(QFile::exists(path));
    w.newAction->trigger();
    EXPECT_TRUE(w.study().factors.empty());
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    EXPECT_EQ(w.path(), path);
    EXPECT_EQ(w.study().pooled, r.study.pooled);
    ExpectRsTables(w, r);
}

TEST(ArraysWindow, ACellThatIsNotWhollyANumberIsRefusedAndNothingChanges)
{
    ArraysWindow& w = OpenFromStartPage();
    w.arrayList->setCurrentRow(int(ArrayId::L4));
    w.tabs->setCurrentIndex(2);
    w.repeatsBox->setValue(2);
    w.dataGrid->item(1, 0)->setText(QStringLiteral("12.5"));
    EXPECT_EQ(w.study().data[0][0], 12.5);
    pf::DialogScript::clear();
    w.dataGrid->item(2, 1)->setText(QStringLiteral("3,5"));
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], QStringLiteral("実験ＮＯ2 の 2 番目「3,5」は数値ではありません。"));
    EXPECT_FALSE(w.study().data[1][1]);
    EXPECT_EQ(Cell(w.dataGrid, 2, 1), QString());
    // A paste with one bad cell changes nothing at all.
    const Study before = w.study();
    w.dataGrid->setCurrentCell(1, 0);
    w.PasteData(QStringLiteral("1\t2\n3\tx1\n"));
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("実験ＮＯ2 の 2 番目「x1」は数値ではありません。"));
    EXPECT_EQ(w.study(), before);
    // The headings name the observations.
    w.dataGrid->item(0, 1)->setText(QStringLiteral("N2"));
    EXPECT_EQ(w.study().observationNames[1], QStringLiteral("N2"));
    // Analysis names the first run with a missing observation.
    w.symbolEdit->setText(QStringLiteral("A"));
    w.columnEdit->setText(QStringLiteral("1"));
    w.levelsBox->setCurrentText(QStringLiteral("2"));
    w.assignButton->click();
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(w.analysisMessage->text(), QStringLiteral("実験ＮＯ1 の 2 番目のデータがありません。"));
}

// 水準数 "4" is offered, with the sets of columns it can take, only where three free
// columns of the 2-level series make one.
TEST(ArraysWindow, AFourLevelFactorIsOfferedOnlyOnColumnsTheRuleFindsFree)
{
    ArraysWindow& w = OpenFromStartPage();
    auto fourOffered = [&w] {
        const auto* model = qobject_cast<const QStandardItemModel*>(w.levelsBox->model());
        return model->item(2)->isEnabled();
    };
    auto offered = [&w] {
        QStringList out;
        for (int i = 0; i < w.fourColumnsBox->count(); ++i) out << w.fourColumnsBox->itemText(i);
        return out;
    };
    w.arrayList->setCurrentRow(int(ArrayId::L9));
    w.tabs->setCurrentIndex(1);
    EXPECT_FALSE(fourOffered());
    EXPECT_TRUE(offered().isEmpty());
    w.arrayList->setCurrentRow(int(ArrayId::L8));
    EXPECT_TRUE(fourOffered());
    EXPECT_EQ(offered(), QStringList({"1,2,3", "1,4,5", "1,6,7", "2,4,6", "2,5,7", "3,4,7", "3,5,6"}));
    // A 2-level factor on column 2: the sets through it go.
    w.symbolEdit->setText(QStringLiteral("B"));
    w.levelsBox->setCurrentText(QStringLiteral("2"));
    EXPECT_FALSE(w.fourColumnsBox->isEnabled());
    w.columnEdit->setText(QStringLiteral("2"));
    w.assignButton->click();
    ASSERT_EQ(w.study().factors.size(), 1u);
    EXPECT_EQ(offered(), QStringList({"1,4,5", "1,6,7", "3,4,7", "3,5,6"}));
    w.symbolEdit->setText(QStringLiteral("A"));
    w.levelsBox->setCurrentText(QStringLiteral("4"));
    EXPECT_TRUE(w.fourColumnsBox->isEnabled());
    w.fourColumnsBox->setCurrentText(QStringLiteral("1,4,5"));
    w.assignButton->click();
    ASSERT_EQ(w.study().factors.size(), 2u);
    EXPECT_EQ(w.study().factors[1].columns, std::vector<int>({1, 4, 5}));
    // Every other set of L8 meets columns 1, 4, 5 or 2: none is offered and "4" goes.
    EXPECT_TRUE(offered().isEmpty());
    EXPECT_FALSE(fourOffered());
    EXPECT_EQ(w.levelsBox->currentText(), QStringLiteral("2"));
}

TEST(ArraysWindow, ChangingTheArrayOfAStudyWithFactorsAsksFirst)
{
    ArraysWindow& w = OpenFromStartPage();
    w.arrayList->setCurrentRow(int(ArrayId::L8));
    w.symbolEdit->setText(QStringLiteral("A"));
    w.columnEdit->setText(QStringLiteral("1"));
    w.levelsBox->setCurrentText(QStringLiteral("2"));
    w.assignButton->click();
    ASSERT_EQ(w.study().factors.size(), 1u);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.arrayList->setCurrentRow(int(ArrayId::L9));
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt,
              QStringLiteral("直交表を変更すると、割り付けとデータが消えます。よろしいですか？"));
    EXPECT_EQ(pf::DialogScript::records()[0].style & 7, pf::vbYesNo);
    EXPECT_EQ(w.study().array, ArrayId::L8);
    EXPECT_EQ(w.arrayList->currentRow(), int(ArrayId::L8));
    pf::DialogScript::answer(pf::vbYes);
    w.arrayList->setCurrentRow(int(ArrayId::L9));
    EXPECT_EQ(w.study().array, ArrayId::L9);
    EXPECT_TRUE(w.study().factors.empty());
    // The interaction refusals reach the user in their words.
    for (const auto& [symbol, column] : {std::pair{"A", "1"}, std::pair{"B", "2"}, std::pair{"C", "4"}}) {
        w.symbolEdit->setText(QString::fromLatin1(symbol));
        w.columnEdit->setText(QString::fromLatin1(column));
        w.levelsBox->setCurrentText(QStringLiteral("3"));
        w.assignButton->click();
    }
    ASSERT_EQ(w.study().factors.size(), 3u);  // A on 1, B on 2, C on 4
    w.firstEdit->setText(QStringLiteral("A"));
    w.secondEdit->setText(QStringLiteral("B"));
    w.interactionButton->click();
    EXPECT_EQ(pf::DialogScript::prompts().back(),
              QStringLiteral("列4はCに割り付けられているため、A×Bを割り付けられません。"));
}

TEST(ArraysWindow, TheReportsTakeTheTablesOfTheTabInFront)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(3);
    w.copyAction->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->text().contains(QStringLiteral("要因\tS\tφ\tV\tF\tP値\tρ(%)")));
    EXPECT_TRUE(copied->hasHtml());
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("anova.csv"));
    pf::FileDialogScript::answer(csv);
    EXPECT_TRUE(w.SaveCsv());
    // A file a table of the tab, named after it, its header row first.
    QFile f(dir.filePath(QStringLiteral("anova_分散分析表.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF要因,S,φ,V,F,P値,ρ(%)\r\n"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("anova_要因効果表.csv"))));
    // Printed: every text inside the page.
    pf::RecordingTarget page;
    w.PrintPage(page);
    int texts = 0;
    for (const pf::PrintOp& op : page.ops()) {
        if (op.kind != pf::PrintOp::Text) continue;
        ++texts;
        EXPECT_GE(op.tx, 0) << op.text.toStdString();
        EXPECT_LE(op.tx2, page.Width()) << op.text.toStdString();
        EXPECT_LE(op.ty2, page.Height()) << op.text.toStdString();
    }
    EXPECT_GT(texts, 30);
    // L32 shown whole on the 直交表 tab prints within the page too.
    pf::DialogScript::answer(pf::vbYes);
    w.arrayList->setCurrentRow(int(ArrayId::L32));
    w.tabs->setCurrentIndex(0);
    pf::RecordingTarget wide;
    w.PrintPage(wide);
    for (const pf::PrintOp& op : wide.ops())
        if (op.kind == pf::PrintOp::Text) {
            EXPECT_GE(op.tx, 0) << op.text.toStdString();
            EXPECT_LE(op.tx2, wide.Width()) << op.text.toStdString();
            EXPECT_GE(op.fontSize, 6);
        }
}

// The データ tab of a wide study (L8, 30 observations a run) prints on as many pages as it
// needs, its columns split and the run column on every part: no two texts of a line meet,
// each value whole on the page and at 6 points at the least.
TEST(ArraysWindow, AWideDataTablePrintsInPartsWithTheRunColumnOnEach)
{
    ArraysWindow& w = OpenFromStartPage();
    w.arrayList->setCurrentRow(int(ArrayId::L8));
    w.repeatsBox->setValue(30);
    ASSERT_EQ(w.study().repeats, 30);
    QStringList lines, values;
    for (int run = 1; run <= 8; ++run) {
        QStringList cells;
        for (int k = 1; k <= 30; ++k) cells << QStringLiteral("%1.25").arg(1000 + 37 * run + k);
        values << cells;
        lines << cells.join(QLatin1Char('\t'));
    }
    w.dataGrid->setCurrentCell(1, 0);
    w.PasteData(lines.join(QStringLiteral("\r\n")));
    ASSERT_TRUE(w.study().data[7][29].has_value());
    w.tabs->setCurrentIndex(2);
    pf::RecordingTarget page;
    w.PrintPage(page);
    // The lines of each page by their place.
    std::map<std::pair<int, long>, std::vector<const pf::PrintOp*>> rows;
    QStringList printed;
    std::map<int, QStringList> perPage;
    for (const pf::PrintOp& op : page.ops()) {
        if (op.kind != pf::PrintOp::Text || op.text.isEmpty()) continue;
        rows[{op.page, std::lround(op.ty)}].push_back(&op);
        printed << op.text;
        perPage[op.page] << op.text;
        EXPECT_GE(op.tx, 0) << op.text.toStdString();
        EXPECT_LE(op.tx2, page.Width()) << op.text.toStdString();
        EXPECT_GE(op.fontSize, 6) << op.text.toStdString();
    }
    int parts = 0, valueLines = 0;
    for (auto& [at, ops] : rows) {
        std::sort(ops.begin(), ops.end(), [](const pf::PrintOp* a, const pf::PrintOp* b) { return a->tx < b->tx; });
        for (size_t i = 1; i < ops.size(); ++i)
            EXPECT_LT(ops[i - 1]->tx2, ops[i]->tx) << ops[i - 1]->text.toStdString() << " meets " << ops[i]->text.toStdString();
        // The run column first on each line of the table: its heading, or the run of the
        // values beside it.
        if (ops.front()->text == QStringLiteral("実験ＮＯ")) ++parts;
        if (ops.size() < 2 || !values.contains(ops[1]->text)) continue;
        ++valueLines;
        const int run = ops.front()->text.toInt();
        ASSERT_TRUE(run >= 1 && run <= 8) << ops.front()->text.toStdString();
        for (size_t i = 1; i < ops.size(); ++i)
            EXPECT_EQ(values.indexOf(ops[i]->text) / 30, run - 1) << ops[i]->text.toStdString();
    }
    // Every value printed whole, once; the table in two parts at least, each of 8 runs.
    for (const QString& v : values) EXPECT_EQ(printed.count(v), 1) << v.toStdString();
    EXPECT_GE(parts, 2);
    EXPECT_EQ(valueLines, 8 * parts);
    for (const auto& [number, texts] : perPage) EXPECT_TRUE(texts.contains(QStringLiteral("実験ＮＯ"))) << number;
    // The same pages on the PDF printer, kept to be looked at.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    w.PrintPage(pf::Printer());
    pf::Printer().EndDoc();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    testsupport::keepForLooking(pdf);
    pf::PrinterTest::reset();
}

TEST(ArraysWindow, ThePredictionTabTakesOldLevelsAndAConfirmationAndShowsRsNumbers)
{
    const arraystest::Reference& r = ReferenceNamed("l18-nominal");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(3);
    w.AnovaRowClicked(RowOf(w.anovaGrid, QStringLiteral("G")));
    w.tabs->setCurrentIndex(4);
    // η's levels to predict at are those of the largest mean η unless chosen; the old ones typed.
    for (int row = 0; row < w.levelGrid->rowCount(); ++row) {
        EXPECT_FALSE(Cell(w.levelGrid, row, 1).isEmpty()) << row;
        const QString symbol = Cell(w.levelGrid, row, 0);
        w.levelGrid->item(row, 2)->setText(QString::number(r.study.oldLevels.at(symbol)));
    }
    EXPECT_EQ(w.study().oldLevels, r.study.oldLevels);
    const auto typed = [](const std::vector<double>& y) {
        QStringList t;
        for (double v : y) t << QString::number(v, 'f', 2);
        return t.join(QLatin1Char(' '));
    };
    w.confirmNewEdit->setText(typed(r.study.confirmation.newObservations));
    emit w.confirmNewEdit->editingFinished();
    w.confirmOldEdit->setText(typed(r.study.confirmation.oldObservations));
    emit w.confirmOldEdit->editingFinished();
    EXPECT_EQ(w.study().confirmation, r.study.confirmation);
    QStringList predict, confirmedNew, confirmedOld, gain;
    for (const QString& l : r.lines) {
        const QStringList f = l.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("predict")) predict = f;
        if (f[0] == QLatin1String("confirmed")) (f[1] == QLatin1String("new") ? confirmedNew : confirmedOld) = f;
        if (f[0] == QLatin1String("gain")) gain = f;
    }
    const QTableWidget* g = w.predictionGrid;
    const auto row = [&](const char* label) { return RowOf(g, QString::fromUtf8(label)); };
    EXPECT_EQ(Cell(g, row("推定値"), 1), Shown(predict[3], 2));
    EXPECT_EQ(Cell(g, row("推定値"), 2), Shown(predict[4], 2));
    EXPECT_EQ(Cell(g, row("推定値"), 3), QString::number(predict[3].toDouble() - predict[4].toDouble(), 'f', 2));
    EXPECT_EQ(Cell(g, row("信頼限界(±)"), 1), Shown(predict[2], 2));
    EXPECT_EQ(Cell(g, row("確認実験"), 1), Shown(confirmedNew[2], 2));
    EXPECT_EQ(Cell(g, row("確認実験"), 2), Shown(confirmedOld[2], 2));
    EXPECT_EQ(Cell(g, row("確認の限界(±)"), 1), Shown(confirmedNew[3], 2));
    EXPECT_EQ(Cell(g, row("判定"), 1), confirmedNew[4] == QLatin1String("1") ? QStringLiteral("範囲内") : QStringLiteral("範囲外"));
    EXPECT_EQ(Cell(g, row("利得（確認）"), 3), Shown(gain[1], 2));
    EXPECT_EQ(Cell(g, row("再現性"), 3), Shown(gain[2], 1) + QStringLiteral("%"));
    // A level beyond the factor's is refused.
    w.levelGrid->item(0, 1)->setText(QStringLiteral("5"));
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("A の水準は 1〜2 です。"));
}

// At 1024x768 the estimate's table takes the page's height where the two steps are not
// shown, and shares it with them where they are.
TEST(ArraysWindow, TheEstimatesTableTakesThePageWhereTheTwoStepsAreNotShown)
{
    ArraysWindow& w = OpenFromStartPage();
    w.resize(1024, 740);
    w.show();
    QTemporaryDir dir;
    const auto tableBottomWhen = [&](bool twoSteps, auto&& laidOut) {
        w.tabs->setCurrentIndex(4);
        QWidget* page = w.tabs->currentWidget();
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
            QCoreApplication::processEvents();
            if (w.twoStepGrid->isVisible() == twoSteps && laidOut(w.predictionGrid->geometry().bottom(), page->height()))
                break;
        }
        EXPECT_EQ(w.twoStepGrid->isVisible(), twoSteps);
        return std::pair(w.predictionGrid->geometry().bottom(), page->height());
    };
    OpenThroughTheWindow(w, dir, QStringLiteral("two.txt"), arraystest::CaseNamed(QStringLiteral("l18-l4-nominal")).study);
    const auto [shared, page1] = tableBottomWhen(true, [](int bottom, int page) { return bottom < page * 7 / 10; });
    EXPECT_LT(shared, page1 * 7 / 10);
    EXPECT_GT(w.twoStepGrid->height(), page1 / 4);

    OpenThroughTheWindow(w, dir, QStringLiteral("plain.txt"), ReferenceNamed("l8-mean-n3").study);
    const auto [whole, page2] = tableBottomWhen(false, [](int bottom, int page) { return bottom > page * 9 / 10; });
    EXPECT_GT(whole, page2 * 9 / 10);
}

// The 解析 tab's button shows the half-normal plot of the columns' effects in the plot
// window, as R finds them; a study with a 3-level column is refused; the plot goes with the
// window.
TEST(ArraysWindow, TheHalfNormalButtonShowsRsPlotOrTheRefusal)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/arrays_halfnormal.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList points;
    for (qsizetype i = lines.indexOf(QStringLiteral("halfnormal l8-mean")) + 1; lines[i].startsWith(QLatin1String("point")); ++i)
        points << lines[i];
    ASSERT_EQ(points.size(), 7);
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, ReferenceNamed("l8-mean").study);
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(w.halfNormalButton->text(), QStringLiteral("効果の半正規プロット(&H)"));
    w.halfNormalButton->click();
    ASSERT_TRUE(frmHalfNormal.loaded());
    ASSERT_TRUE(frmHalfNormal->Plot());
    const halfnormal::Plot& plot = *frmHalfNormal->Plot();
    ASSERT_EQ(plot.points.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        const QStringList t = points[qsizetype(k)].split(QLatin1Char(' '));
        EXPECT_EQ(plot.points[k].label, t[1]) << k;
        EXPECT_NEAR(plot.points[k].effect, t[2].toDouble(), 1e-9) << k;
        EXPECT_EQ(plot.points[k].beyond, t[4] == QLatin1String("1")) << k;
    }
    EXPECT_EQ(frmHalfNormal->Response(), QStringLiteral("平均"));
    EXPECT_EQ(frmHalfNormal->Title(), std::optional<QString>(QStringLiteral("L8(2^7)")));
    EXPECT_EQ(frmHalfNormal->Caption(), QStringLiteral("効果の半正規プロット  L8(2^7)"));
    pf::DialogScript::answer(pf::vbNo);  // the study not saved
    w.close();
    EXPECT_FALSE(frmHalfNormal.loaded());

    ArraysWindow& again = OpenFromStartPage();
    pf::DialogScript::answer(pf::vbYes);
    again.arrayList->setCurrentRow(int(ArrayId::L9));
    again.tabs->setCurrentIndex(3);
    pf::DialogScript::clear();
    again.halfNormalButton->click();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("効果の半正規プロットは、２水準の列だけの計画で描けます。"));
    EXPECT_FALSE(frmHalfNormal.loaded());
    again.close();
}

// The data tab's 表をコピー pasted back into its table gives the observations alone (its
// heading row and run numbers left out), in place of those typed over since; a text copy
// of another program is pasted as it is.
TEST(ArraysWindow, TheDataTabsReportCopyPastesBack)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean-n3");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(2);
    w.copyAction->trigger();
    ASSERT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("実験ＮＯ\t")));
    w.DataCellTyped(1, 1, QStringLiteral("0"));
    w.DataCellTyped(8, 3, QStringLiteral("1e3"));
    ASSERT_NE(w.study().data, r.study.data);
    w.dataGrid->setCurrentCell(1, 0);
    pf::DialogScript::clear();
    w.PasteClipboard();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(w.study().data, r.study.data);
    // Plain text with a heading is another program's: its heading is a cell that is no number.
    QApplication::clipboard()->setText(QStringLiteral("実験ＮＯ\t1\r\n1\t2\r\n"));
    w.PasteClipboard();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("実験ＮＯ1 の 1 番目「実験ＮＯ」は数値ではありません。"));
    EXPECT_EQ(w.study().data, r.study.data);
}

// The data tab's signal factor: k levels make n a multiple of k and head the observations by
// signal level; its values typed, as many as its levels or refused with nothing changed.
TEST(ArraysWindow, TheSignalFactorIsSetOnTheDataTab)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::answer(pf::vbYes);
    w.arrayList->setCurrentRow(int(ArrayId::L4));
    w.NewStudy();
    w.tabs->setCurrentIndex(2);
    w.repeatsBox->setValue(3);
    EXPECT_FALSE(w.signalEdit->isEnabled());
    w.signalBox->setCurrentText(QStringLiteral("2"));
    EXPECT_EQ(w.study().repeats, 4);
    EXPECT_EQ(w.repeatsBox->value(), 4);
    EXPECT_EQ(w.repeatsBox->singleStep(), 2);
    EXPECT_TRUE(w.signalEdit->isEnabled());
    QStringList heads;
    for (int k = 0; k < w.dataGrid->columnCount(); ++k) heads << w.dataGrid->horizontalHeaderItem(k)->text();
    EXPECT_EQ(heads, QStringList({"M1-1", "M1-2", "M2-1", "M2-2"}));
    w.signalEdit->setText(QStringLiteral("10 20 30"));
    pf::DialogScript::clear();
    emit w.signalEdit->editingFinished();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("信号因子の水準値を 2 個入力してください。"));
    EXPECT_EQ(w.study().signalValues, std::vector<QString>(2));
    EXPECT_EQ(w.signalEdit->text(), QString());
    w.signalEdit->setText(QStringLiteral("10、20"));
    emit w.signalEdit->editingFinished();
    EXPECT_EQ(w.study().signalValues, std::vector<QString>({QStringLiteral("10"), QStringLiteral("20")}));
    // The analysis tab offers the two dynamic characteristics.
    QStringList offered;
    for (int i = 0; i < w.responseBox->count(); ++i) offered << w.responseBox->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("動特性（ゼロ点比例）")));
    EXPECT_TRUE(offered.contains(QStringLiteral("動特性（基準点比例）")));
    w.signalBox->setCurrentIndex(0);
    EXPECT_TRUE(w.study().signalValues.empty());
    EXPECT_EQ(w.study().repeats, 4);
}

TEST(ArraysWindow, ObservationsAreReadFromACsvFileAndItsCellsRefusedAsTypedOnes)
{
    ArraysWindow& w = OpenFromStartPage();
    w.arrayList->setCurrentRow(int(ArrayId::L4));
    w.repeatsBox->setValue(2);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.csv")), bad = dir.filePath(QStringLiteral("bad.csv"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(good, "\xEF\xBB\xBF" "1.5,2\r\n3,\"4\"\r\n,6\r\n7,8\r\n");
    write(bad, pf::encodeCp932(QStringLiteral("1,2\r\n3,４\r\n5,6\r\n7,8\r\n")));
    pf::FileDialogScript::answer(good);
    w.csvButton->click();
    const std::vector<std::vector<std::optional<double>>> want = {{1.5, 2}, {3, 4}, {std::nullopt, 6}, {7, 8}};
    EXPECT_EQ(w.study().data, want);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(bad);
    w.csvButton->click();
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("実験ＮＯ2 の 2 番目「４」は数値ではありません。"));
    EXPECT_EQ(w.study().data, want);
}

TEST(ArraysWindow, TheResponseGraphDrawsEveryLevelMeanAndSavesAsPngOrSvg)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(3);
    w.resize(1024, 740);
    // Recorded, as the SN window draws its graph: a level number and a marker at every level
    // of every factor, its symbol under them, the markers ordered as R's level means are.
    pf::RecordingTarget page;
    const QRectF area(1000, 1000, 9000, 4000);
    w.graph->Draw(page, area);
    std::vector<double> markerY;
    std::vector<std::pair<double, QString>> numbers;  // the texts of digits alone, by their height
    QStringList symbols;
    for (const pf::PrintOp& op : page.ops()) {
        if (op.kind == pf::PrintOp::Text && op.fontBold) symbols << op.text;
        if (op.kind == pf::PrintOp::Text && !op.fontBold && !op.text.isEmpty() &&
            std::all_of(op.text.begin(), op.text.end(), [](QChar c) { return c.isDigit(); }))
            numbers.push_back({op.y, op.text});
        if (op.kind == pf::PrintOp::BoxFill) {
            EXPECT_TRUE(area.contains(QPointF(op.x, op.y))) << op.x << "," << op.y;
            markerY.push_back((op.y + op.y2) / 2);
        }
    }
    // The level numbers stand lowest, in a line under the plot.
    double lowest = 0;
    for (const auto& n : numbers) lowest = std::max(lowest, n.first);
    QStringList labels, wantLabels, wantSymbols;
    for (const auto& n : numbers)
        if (n.first == lowest) labels << n.second;
    int levels = 0;
    for (const Factor& f : r.study.factors) {
        levels += f.levels;
        wantSymbols << f.symbol;
        for (int l = 1; l <= f.levels; ++l) wantLabels << QString::number(l);
    }
    EXPECT_EQ(labels, wantLabels);
    EXPECT_EQ(symbols, wantSymbols);
    ASSERT_EQ(int(markerY.size()), levels);
    std::vector<double> means;
    for (const QString& l : r.lines)
        if (l.startsWith(QLatin1String("effect ")))
            for (const QString& m : l.split(QLatin1Char(' ')).mid(4)) means.push_back(m.toDouble());
    ASSERT_EQ(means.size(), markerY.size());
    // Higher means sit higher on the page (smaller y), on one scale for every panel.
    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = 0; j < means.size(); ++j)
            if (means[i] > means[j] + 1e-9) {
                EXPECT_LT(markerY[i], markerY[j]);
            }
    // Saved by the reports' picture save, titled "画像として保存": PNG and SVG by the name, a
    // name of another kind given the ending of the kind chosen (never PNG bytes as ".jpg").
    QTemporaryDir dir;
    const struct {
        const char* typed;
        int filter;
        const char* written;
    } saves[] = {{"graph.png", 1, "graph.png"}, {"graph.svg", 1, "graph.svg"}, {"graph.jpg", 1, "graph.jpg.png"},
                 {"plain", 2, "plain.svg"}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.typed);
        const QString path = dir.filePath(QString::fromLatin1(c.written));
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(dir.filePath(QString::fromLatin1(c.typed)), c.filter);
        ASSERT_TRUE(w.graph->SavePicture());
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
        EXPECT_EQ(pf::FileDialogScript::records().front().title, QStringLiteral("画像として保存"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.typed))) && QString::fromLatin1(c.typed) != QString::fromLatin1(c.written));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(64);
        const bool png = path.endsWith(QLatin1String(".png"));
        EXPECT_TRUE(png ? head.startsWith("\x89PNG") : (head.contains("<?xml") || head.contains("<svg")));
    }
    // The analysis tab's page carries the graph under its tables.
    pf::RecordingTarget printed;
    w.PrintPage(printed);
    int markers = 0;
    for (const pf::PrintOp& op : printed.ops())
        if (op.kind == pf::PrintOp::BoxFill) ++markers;
    EXPECT_EQ(markers, levels);
}

// The analysis tab after each action shows what a tab drawn anew would: the graph the
// picture of its rows now (a pooling keeps them, a characteristic changes them), and each
// table's columns as wide as the style measures its texts now.
TEST(ArraysWindow, TheAnalysisTabShowsWhatATabDrawnAnewWouldAfterEachAction)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean-n3");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(3);
    w.resize(1024, 740);
    w.show();
    const auto picture = [](QWidget* g) {
        QImage image(g->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        g->render(&image);
        return image;
    };
    // Each grid's column widths, and those of a grid of the style's own cells holding its texts.
    const auto widths = [](const QTableWidget* g) {
        std::vector<int> out;
        for (int c = 0; c < g->columnCount(); ++c) out.push_back(g->columnWidth(c));
        return out;
    };
    const auto measuredAnew = [&](const QTableWidget* g) {
        QTableWidget fresh(g->rowCount(), g->columnCount());
        fresh.setFont(g->font());
        fresh.resize(g->size());
        fresh.verticalHeader()->setVisible(false);
        for (int c = 0; c < g->columnCount(); ++c)
            if (const QTableWidgetItem* head = g->horizontalHeaderItem(c)) fresh.setHorizontalHeaderItem(c, head->clone());
        for (int row = 0; row < g->rowCount(); ++row)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* item = g->item(row, c)) fresh.setItem(row, c, item->clone());
        fresh.resizeColumnsToContents();
        return widths(&fresh);
    };
    const std::function<void()> actions[] = {
        [&] { w.AnovaRowClicked(0); },                     // pooled: the level means as they were
        [&] { w.AnovaRowClicked(0); },                     // and back
        [&] { w.ChooseResponse(3); },  // 望目特性: other level means, other texts
        [&] { w.AnovaRowClicked(0); },
        [&] { w.ChooseResponse(0); },
    };
    (void)picture(w.graph);
    for (size_t k = 0; k < std::size(actions); ++k) {
        SCOPED_TRACE(k);
        actions[k]();
        (void)w.grab();
        ASSERT_FALSE(w.graph->rows().empty());
        ResponseGraph anew;
        anew.setRows(w.graph->rows());
        anew.resize(w.graph->size());
        EXPECT_EQ(picture(w.graph), picture(&anew));
        for (const QTableWidget* g : {w.runGrid, w.anovaGrid, w.effectGrid}) {
            SCOPED_TRACE(g->accessibleName().toStdString());
            EXPECT_EQ(widths(g), measuredAnew(g));
        }
    }
}

// What the window's screen shows once Qt has repainted what the actions before marked for
// repainting (the window system's copy of it, where a widget not repainted keeps its old
// pixels): the events taken until a turn of them paints nothing more.
// The paint events of the objects it filters.
struct PaintCount : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

QImage ScreenOf(QWidget& w)
{
    PaintCount paints;
    qApp->installEventFilter(&paints);
    QDeadlineTimer deadline(10000);
    for (int before = -1; paints.count != before && !deadline.hasExpired();) {
        before = paints.count;
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&paints);
    return w.screen()->grabWindow(w.winId()).toImage();
}

// After each action on the analysis tab the screen shows, pixel for pixel, what a window made
// anew for the study shows: each widget whose contents changed repainted, the pictures and
// laid-out texts it keeps (the graph's rows, the tables' and labels' texts) those of what it
// shows now. An action that changes nothing of the tab bar leaves it unpainted, and a row of
// the graph painted before for the same quantity is not drawn again.
TEST(ArraysWindow, AfterEachActionTheScreenShowsWhatAWindowMadeAnewShows)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean-n3");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(3);
    w.resize(1024, 740);
    w.show();
    PaintCount tabBar;
    w.activateWindow();
    for (QDeadlineTimer deadline(10000); !w.isActiveWindow() && !deadline.hasExpired();) QCoreApplication::processEvents();
    (void)ScreenOf(w);
    w.tabs->tabBar()->installEventFilter(&tabBar);
    const QTemporaryDir dir;
    struct Step {
        const char* what;
        std::function<void()> action;
        bool newRows;  // the graph's row in sight is of level means not drawn before
        // The tab widget's layout as it was: the second characteristic's tables shown or
        // hidden and the study's first pooling lay it out anew, and Qt repaints its tab bar.
        bool sameTabs = true;
    };
    const Step steps[] = {
        {"pooled", [&] { w.AnovaRowClicked(0); }, false, false},
        {"and back", [&] { w.AnovaRowClicked(0); }, false},
        // 平均 and η: the graph narrower by the scroll bar of its second row
        {"望目特性", [&] { w.ChooseResponse(3); }, true, false},
        {"pooled under 望目特性", [&] { w.AnovaRowClicked(0); }, false},
        {"データ（平均） again", [&] { w.ChooseResponse(0); }, false, false},
        {"感度 S ticked", [&] { w.quantityBoxes[2]->setChecked(true); }, false},
        {"the window narrower", [&] { w.resize(900, 740); }, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int drawn = w.graph->rowsDrawn();
        tabBar.count = 0;
        step.action();
        const QImage seen = ScreenOf(w);
        EXPECT_EQ(w.graph->rowsDrawn() > drawn, step.newRows);
        if (step.sameTabs) {
            EXPECT_EQ(tabBar.count, 0);
        }
        // The same study read into a window of its own, the same tab, boxes and size.
        QFile file(dir.filePath(QStringLiteral("now.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(StudyImage(w.study())) > 0);
        file.close();
        ArraysWindow fresh;
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(dir.filePath(QStringLiteral("now.txt")));
        fresh.openAction->trigger();
        ASSERT_EQ(fresh.study(), w.study());
        fresh.tabs->setCurrentIndex(3);
        for (size_t i = 0; i < w.quantityBoxes.size(); ++i) fresh.quantityBoxes[i]->setChecked(w.quantityBoxes[i]->isChecked());
        fresh.resize(w.size());
        fresh.show();
        EXPECT_TRUE(seen == ScreenOf(fresh));
        fresh.hide();
    }
}

// Every reference study typed through the controls (4-level factors by their two columns,
// dummy levels, interactions), pooled by clicks, shows R's ANOVA and response table.
TEST(ArraysWindow, EveryReferenceStudyTypedInShowsRsTables)
{
    for (const arraystest::Reference& r : arraystest::References()) {
        SCOPED_TRACE(r.name.toStdString());
        testsupport::resetForTest();
        ArraysWindow& w = OpenFromStartPage();
        TypeStudy(w, r.study);
        EXPECT_EQ(w.study().factors, r.study.factors);
        EXPECT_EQ(w.study().interactions, r.study.interactions);
        EXPECT_EQ(w.study().data, r.study.data);
        w.tabs->setCurrentIndex(3);
        for (const QString& label : r.study.pooled) w.AnovaRowClicked(RowOf(w.anovaGrid, label));
        EXPECT_EQ(w.study().pooled, r.study.pooled);
        ExpectRsTables(w, r);
        ExpectRsRuns(w, r);
        ExpectRsPrediction(w, r);
    }
}

// 直交表を選ぶ: one 2-level and six 3-level factors with A×B listed on L18 first, the
// proposal taken into the 割り付け tab (after asking, where there is work to lose); a request
// no array takes says why, and one with no column left says to repeat or pool.
TEST(ArraysWindow, TheChoosersProposalIsTakenIntoTheAssignment)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(0);
    w.factorCountBoxes[0]->setValue(1);
    w.factorCountBoxes[1]->setValue(6);
    w.chooserInteractionEdit->setText(QStringLiteral("A×B"));
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    EXPECT_EQ(w.proposalList->item(0)->text(),
              QStringLiteral("L18(2^1×3^7)　A 1　B 2　C 3　D 4　E 5　F 6　G 7　A×B 列なし　e 8"));
    EXPECT_TRUE(w.takeProposalButton->isEnabled());
    w.takeProposalButton->click();
    EXPECT_EQ(w.tabs->currentIndex(), 1);
    EXPECT_EQ(w.study().array, ArrayId::L18);
    EXPECT_EQ(w.study().factors.size(), 7u);
    ASSERT_EQ(w.study().interactions.size(), 1u);
    EXPECT_EQ(w.study().interactions[0].label(), QStringLiteral("A×B"));
    EXPECT_EQ(w.assignGrid->item(1, 2)->text(), QStringLiteral("B"));
    // Taking another over the assignment asks first; "いいえ" keeps it.
    w.tabs->setCurrentIndex(0);
    w.factorCountBoxes[0]->setValue(4);
    w.factorCountBoxes[1]->setValue(0);
    w.chooserInteractionEdit->setText(QStringLiteral("AxB A×C b×c"));
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    EXPECT_EQ(w.chooserMessage->text(), QStringLiteral("誤差の列がありません。繰り返すかプールしてください。"));
    pf::DialogScript::answer(pf::vbNo);
    w.takeProposalButton->click();
    EXPECT_EQ(w.study().array, ArrayId::L18);
    pf::DialogScript::answer(pf::vbYes);
    w.takeProposalButton->click();
    EXPECT_EQ(w.study().array, ArrayId::L8);
    EXPECT_EQ(FactorOf(w.study(), QStringLiteral("D"))->columns, std::vector<int>{7});
    // Nothing fits: why, and no proposal to take.
    w.tabs->setCurrentIndex(0);
    w.factorCountBoxes[0]->setValue(0);
    w.factorCountBoxes[4]->setValue(3);
    w.chooserInteractionEdit->clear();
    w.chooseButton->click();
    EXPECT_EQ(w.proposalList->count(), 0);
    EXPECT_FALSE(w.takeProposalButton->isEnabled());
    EXPECT_EQ(w.chooserMessage->text(), QStringLiteral("6水準の因子 3 を割り付けられる直交表がありません（L81 までの列に収まりません）。"));
    pf::DialogScript::clear();
}

// A study of many interactions, as 直交表を選ぶ proposes one on L64(2^63), fits a screen of
// 1024 × 768: the 割り付け tab's line of interactions wraps, widening no tab past the screen.
TEST(ArraysWindow, ManyInteractionsFitTheSmallestScreen)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(0);
    w.factorCountBoxes[0]->setValue(20);
    w.twoLevelInteractionBox->setValue(15);
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    w.takeProposalButton->click();
    ASSERT_EQ(w.study().array, ArrayId::L64);
    ASSERT_EQ(w.study().interactions.size(), 15u);
    for (int t = 0; t < w.tabs->count(); ++t) {
        SCOPED_TRACE(t);
        w.tabs->setCurrentIndex(t);
        EXPECT_LE(w.minimumSizeHint().width(), 1024);
    }
}

// A long refusal on the 解析 tab (every run's items in the first class: no cumulative class to
// weigh) wraps in its line: the window keeps its size on a screen of 1024 × 768, and so do the
// window's other lines of messages whatever they say.
TEST(ArraysWindow, NoMessageChangesTheWindowsSize)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    w.resize(1024, 740);
    w.show();
    QApplication::processEvents();
    const QSize size = w.size();
    Study s = NewStudy(ArrayId::L18, 4);
    const char* symbols[] = {"A", "B", "C", "D", "E"};
    for (int c = 1; c <= 5; ++c) {
        Factor f;
        f.symbol = QString::fromLatin1(symbols[c - 1]);
        f.columns = {c};
        f.levels = c == 1 ? 2 : 3;
        f.levelValues.assign(size_t(f.levels), QString());
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    s.response = Response::ClassCounts;
    for (auto& run : s.data) run = {12.0, 0.0, 0.0, 0.0};
    QTemporaryDir dir;
    OpenThroughTheWindow(w, dir, QStringLiteral("one-class.txt"), s);
    ASSERT_EQ(w.study().response, Response::ClassCounts);
    w.tabs->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_GT(w.analysisMessage->text().size(), 40) << w.analysisMessage->text().toStdString();
    const QString longest = QString(QStringLiteral("この文はとても長い説明で、ウィンドウの幅を超えます。")).repeated(8);
    for (QLabel* label : {w.chooserMessage, w.interactionList, w.analysisMessage, w.crossedMessage}) {
        SCOPED_TRACE(label->accessibleName().toStdString());
        if (label != w.analysisMessage) label->setText(longest);
        for (int t = 0; t < w.tabs->count(); ++t) {
            w.tabs->setCurrentIndex(t);
            QApplication::processEvents();
            EXPECT_EQ(w.size(), size) << "tab " << t;
            EXPECT_LE(w.minimumSizeHint().width(), 1024) << "tab " << t;
            EXPECT_LE(w.minimumSize().width(), 1024) << "tab " << t;
            EXPECT_LE(w.minimumSize().height(), 768) << "tab " << t;
        }
    }
    pf::DialogScript::clear();
}

// The lists of arrays and of proposals lay out each line once for its size and its paint:
// each line is sized as the style sizes it (the list's layout and scrolling stay the
// style's) and drawn as the style draws it, for lines of every length and script, the
// current line selected, scrolled to the left and across.
TEST(ArraysWindow, TheListsLinesAreSizedAndDrawnAsTheStyleDoes)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(0);
    w.show();
    const std::vector<std::array<int, 5>> requests = {{1, 6, 0, 0, 0}, {4, 0, 0, 0, 0}, {40, 0, 0, 0, 0},
                                                      {0, 0, 5, 0, 0}, {11, 12, 0, 0, 0}, {0, 30, 0, 0, 0}};
    for (const std::array<int, 5>& counts : requests) {
        for (size_t l = 0; l < counts.size(); ++l) w.factorCountBoxes[l]->setValue(counts[l]);
        w.chooseButton->click();
        ASSERT_GT(w.proposalList->count(), 0) << counts[0] << " " << counts[1];
        for (QListWidget* list : {w.proposalList, w.arrayList}) {
            const auto seen = [&] {
                std::vector<int> sizes = {list->sizeHintForColumn(0)};
                for (int row = 0; row < list->count(); ++row) sizes.push_back(list->sizeHintForRow(row));
                std::vector<QImage> shots;
                for (int across : {0, 1}) {
                    QScrollBar* bar = list->horizontalScrollBar();
                    bar->setValue(across ? (bar->minimum() + bar->maximum()) / 2 : bar->minimum());
                    shots.push_back(list->grab().toImage());
                }
                return std::make_pair(sizes, shots);
            };
            const auto own = seen();
            QAbstractItemDelegate* delegate = list->itemDelegate();
            QStyledItemDelegate plain;
            list->setItemDelegate(&plain);
            const auto style = seen();
            list->setItemDelegate(delegate);
            EXPECT_EQ(own.first, style.first) << list->item(0)->text().toStdString();
            for (size_t i = 0; i < own.second.size(); ++i)
                EXPECT_TRUE(own.second[i] == style.second[i]) << list->item(0)->text().toStdString() << " shot " << i;
        }
    }
    w.factorCountBoxes[0]->setValue(0);
    w.factorCountBoxes[1]->setValue(0);
}

namespace {

// A factor A assigned on column 1: the study changed.
void AssignA(ArraysWindow& w)
{
    w.symbolEdit->setText(QStringLiteral("A"));
    w.columnEdit->setText(QStringLiteral("1"));
    w.levelsBox->setCurrentText(QStringLiteral("2"));
    w.assignButton->click();
    ASSERT_EQ(w.study().factors.size(), 1u);
}

// The first observation typed anew: the study changed.
void Change(ArraysWindow& w)
{
    const std::optional<double> was = w.study().data[0][0];
    w.tabs->setCurrentIndex(2);
    w.dataGrid->item(1, 0)->setText(QString::number(was.value_or(0) + 1));
    ASSERT_NE(w.study().data[0][0], was);
}

const QString kSaveQuestion = QStringLiteral("データをセーブしますか？");

} // namespace

// 新規, 開く, 閉じる and the program's end ask over a changed study: キャンセル stays, いいえ goes
// on, はい saves first (through 名前を付けて保存 for a study never saved, whose キャンセル stays);
// a study that changed nothing asks nothing.
TEST(ArraysWindow, NothingChangedIsDroppedWithoutTheSaveQuestion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    struct Way {
        const char* name;
        std::function<bool(ArraysWindow&)> act;  // whether the window went on
    };
    const Way ways[] = {
        {"新規", [](ArraysWindow& w) {
             w.newAction->trigger();
             return w.study().factors.empty() && !w.study().data[0][0];
         }},
        {"開く", [&](ArraysWindow& w) {
             pf::FileDialogScript::answer(path);
             w.openAction->trigger();
             return w.study().factors.size() == 2 && !w.study().data[0][0];
         }},
        {"閉じる", [](ArraysWindow& w) { w.closeAction->trigger(); return !w.isVisible(); }},
        {"終了", [](ArraysWindow&) { return basMenue::AskUnsavedWork(); }},
    };
    {
        // The file 開く reads: a study of two factors.
        ArraysWindow& w = OpenFromStartPage();
        AssignA(w);
        w.symbolEdit->setText(QStringLiteral("B"));
        w.columnEdit->setText(QStringLiteral("2"));
        w.assignButton->click();
        pf::FileDialogScript::answer(path);
        w.saveAsAction->trigger();
        ASSERT_TRUE(QFile::exists(path));
    }
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        testsupport::resetForTest();
        ArraysWindow& fresh = OpenFromStartPage();
        // Unchanged: nothing asked.
        EXPECT_FALSE(fresh.changed());
        pf::DialogScript::clear();
        EXPECT_TRUE(way.act(fresh));
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        // Changed, never saved.
        testsupport::resetForTest();
        ArraysWindow& w = OpenFromStartPage();
        Change(w);
        EXPECT_TRUE(w.changed());
        const Study typed = w.study();
        // キャンセル stays.
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbCancel);
        EXPECT_FALSE(way.act(w));
        ASSERT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kSaveQuestion});
        EXPECT_EQ(pf::DialogScript::records()[0].style & 7, pf::vbYesNoCancel);
        EXPECT_EQ(pf::DialogScript::records()[0].over.data(), static_cast<QWidget*>(&w));
        EXPECT_EQ(w.study(), typed);
        EXPECT_TRUE(w.isVisible());
        // はい on a study never saved: 名前を付けて保存, whose キャンセル stays too.
        pf::DialogScript::answer(pf::vbYes);
        pf::FileDialogScript::clear();
        pf::FileDialogScript::cancel();
        EXPECT_FALSE(way.act(w));
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
        EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
        EXPECT_EQ(w.study(), typed);
        EXPECT_TRUE(w.changed());
        // いいえ goes on.
        pf::DialogScript::answer(pf::vbNo);
        EXPECT_TRUE(way.act(w));
    }
    // はい saves first, then goes on.
    testsupport::resetForTest();
    ArraysWindow& w = OpenFromStartPage();
    AssignA(w);
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::FileDialogScript::answer(saved);
    w.newAction->trigger();
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{kSaveQuestion, QStringLiteral("データをセーブしました")}));
    EXPECT_TRUE(w.study().factors.empty());
    EXPECT_FALSE(w.changed());
    pf::FileDialogScript::answer(saved);
    w.openAction->trigger();
    ASSERT_EQ(w.study().factors.size(), 1u);
    EXPECT_EQ(w.study().factors[0].symbol, QStringLiteral("A"));
    EXPECT_FALSE(w.changed());
}

// Lowering 繰り返し数, or a signal factor that rounds it down, asks before observations go;
// いいえ leaves the study as it was.
TEST(ArraysWindow, ObservationsAreDroppedOnlyAfterAQuestion)
{
    const arraystest::Reference& r = ReferenceNamed("l18-sensitivity");  // L18, n = 3
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    ASSERT_EQ(w.study().repeats, 3);
    const Study typed = w.study();
    w.tabs->setCurrentIndex(2);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.repeatsBox->setValue(1);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("繰り返し数を 1 にすると、36 個のデータが消えます。よろしいですか？")});
    EXPECT_EQ(pf::DialogScript::records()[0].style & 7, pf::vbYesNo);
    EXPECT_EQ(w.study(), typed);
    EXPECT_EQ(w.repeatsBox->value(), 3);
    // Raised, nothing is lost and nothing is asked.
    pf::DialogScript::clear();
    w.repeatsBox->setValue(4);
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(w.study().repeats, 4);
    pf::DialogScript::answer(pf::vbYes);
    w.repeatsBox->setValue(2);
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("繰り返し数を 2 にすると、18 個のデータが消えます。よろしいですか？"));
    EXPECT_EQ(w.study().repeats, 2);
    EXPECT_EQ(w.study().data[17][1], typed.data[17][1]);
    // 50 observations a run and 3 signal levels: 48, the last two observations lost.
    w.repeatsBox->setValue(50);
    w.DataCellTyped(1, 50, QStringLiteral("7"));
    const Study fifty = w.study();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.signalBox->setCurrentText(QStringLiteral("3"));
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("繰り返し数を 48 にすると、1 個のデータが消えます。よろしいですか？")});
    EXPECT_EQ(w.study(), fifty);
    EXPECT_EQ(w.signalBox->currentIndex(), 0);
}

// A CSV file replaces the whole data table or is refused with nothing written; a paste
// writes its block from the current cell, and asks first where the block does not fit.
TEST(ArraysWindow, ACsvReplacesTheWholeTableAndAPasteThatDoesNotFitAsks)
{
    const arraystest::Reference& r = ReferenceNamed("l18-sensitivity");  // L18, n = 3
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(2);
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const Study typed = w.study();
    struct Refused {
        QByteArray bytes;
        const char* refusal;
    };
    const Refused refused[] = {
        {QByteArray("1,2,3\r\n").repeated(16), "CSVの行数 16 が実験数 18 と合いません。"},
        {QByteArray("1,2,3\r\n").repeated(19), "CSVの行数 19 が実験数 18 と合いません。"},
        {QByteArray("1,2,3\r\n").repeated(5) + "1,2\r\n" + QByteArray("1,2,3\r\n").repeated(12),
         "CSVの 6 行目の値の数 2 が 3 と合いません。"},
        {QByteArray("1,2,3\r\n").repeated(17) + "1,2,3,4\r\n", "CSVの 18 行目の値の数 4 が 3 と合いません。"},
    };
    for (const Refused& c : refused) {
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(write("refused.csv", c.bytes));
        w.csvButton->click();
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(w.study(), typed);
    }
    // The data tab's own CSV read back over other values: the table as it was saved.
    const QString own = dir.filePath(QStringLiteral("data.csv"));
    pf::FileDialogScript::answer(own);
    w.csvAction->trigger();
    ASSERT_TRUE(QFile::exists(own));
    pf::FileDialogScript::answer(write("ones.csv", QByteArray("1,,1\r\n").repeated(18)));
    w.csvButton->click();
    EXPECT_EQ(w.study().data[17], (std::vector<std::optional<double>>{1.0, std::nullopt, 1.0}));
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(own);
    w.csvButton->click();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(w.study().data, typed.data);

    // A smaller block is written from the current cell, the rest kept.
    w.dataGrid->setCurrentCell(2, 1);
    w.PasteData(QStringLiteral("9\t8\r\n7\t6\r\n"));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(w.study().data[1], (std::vector<std::optional<double>>{typed.data[1][0], 9.0, 8.0}));
    EXPECT_EQ(w.study().data[2][2], 6.0);
    EXPECT_EQ(w.study().data[3], typed.data[3]);
    // Past the last observation, past the last run, ragged: asked; いいえ writes nothing.
    const QString question = QStringLiteral("貼り付ける値が表に入りきりません。入る分だけ貼り付けますか？");
    struct Beyond {
        int row, column;
        const char* text;
    };
    const Beyond beyond[] = {{1, 2, "1\t2\n"}, {18, 0, "1\t2\t3\n4\t5\t6\n"}, {1, 0, "1\t2\t3\n4\n"}};
    for (const Beyond& b : beyond) {
        const Study before = w.study();
        w.dataGrid->setCurrentCell(b.row, b.column);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        w.PasteData(QString::fromLatin1(b.text));
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{question}) << b.text;
        EXPECT_EQ(w.study(), before) << b.text;
        pf::DialogScript::answer(pf::vbYes);
        w.PasteData(QString::fromLatin1(b.text));
        EXPECT_EQ(w.study().data[size_t(b.row - 1)][size_t(b.column)], 1.0) << b.text;
    }
    EXPECT_EQ(w.study().data[0][2], 3.0);
    EXPECT_EQ(w.study().data[1][0], 4.0);
    EXPECT_EQ(w.study().data[17][2], 3.0);
}

// What the study's file cannot hold is refused where it is typed, with nothing changed: a
// 51st confirmation value, a line feed in a text, a 因子名 another factor has.
TEST(ArraysWindow, WhatTheFileCannotHoldIsRefusedWhereTyped)
{
    ArraysWindow& w = OpenFromStartPage();
    AssignA(w);
    w.symbolEdit->setText(QStringLiteral("B"));
    w.columnEdit->setText(QStringLiteral("2"));
    w.assignButton->click();
    w.tabs->setCurrentIndex(1);
    w.assignGrid->item(0, 3)->setText(QStringLiteral("温度"));
    ASSERT_EQ(w.study().factors[0].name, QStringLiteral("温度"));
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* refusal;
    };
    const Case cases[] = {
        {"因子名 twice", [&] { w.assignGrid->item(1, 3)->setText(QStringLiteral("温度")); }, "因子名「温度」はすでに使われています。"},
        {"因子名 of two lines", [&] { w.assignGrid->item(1, 3)->setText(QStringLiteral("圧\n力")); }, "改行は使えません。"},
        {"level value of two lines", [&] { w.assignGrid->item(0, 4)->setText(QStringLiteral("100\r\n")); }, "改行は使えません。"},
        {"heading of two lines", [&] {
             w.tabs->setCurrentIndex(2);
             w.dataGrid->item(0, 0)->setText(QStringLiteral("N\n1"));
         }, "改行は使えません。"},
        {"51 confirmation values", [&] {
             w.tabs->setCurrentIndex(4);
             w.confirmNewEdit->setText(QStringLiteral("1 ").repeated(51));
             emit w.confirmNewEdit->editingFinished();
         }, "確認実験の値は 50 個までです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Study before = w.study();
        pf::DialogScript::clear();
        c.act();
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(w.study(), before);
    }
    EXPECT_EQ(Cell(w.dataGrid, 0, 0), QString());
    EXPECT_EQ(w.confirmNewEdit->text(), QString());
    w.tabs->setCurrentIndex(1);
    EXPECT_EQ(Cell(w.assignGrid, 1, 3), QString());
    // Fifty are taken.
    w.tabs->setCurrentIndex(4);
    w.confirmNewEdit->setText(QStringLiteral("1 ").repeated(50));
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(w.study().confirmation.newObservations.size(), 50u);
}

// "交互作用を外す" takes off the interaction named in the two boxes and frees its columns;
// the factors, their level values, the levels chosen and the data stay.
TEST(ArraysWindow, AnInteractionIsTakenOffAlone)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean");
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, r.study);
    w.tabs->setCurrentIndex(1);
    w.assignGrid->item(0, 4)->setText(QStringLiteral("低"));
    w.tabs->setCurrentIndex(4);
    w.levelGrid->item(0, 1)->setText(QStringLiteral("2"));
    ASSERT_EQ(w.study().interactions.size(), 1u);
    const Study before = w.study();
    EXPECT_EQ(w.removeInteractionButton->text(), QStringLiteral("交互作用を外す"));
    w.firstEdit->setText(QStringLiteral("B"));  // named in either order
    w.secondEdit->setText(QStringLiteral("A"));
    w.removeInteractionButton->click();
    EXPECT_TRUE(w.study().interactions.empty());
    EXPECT_EQ(w.study().factors, before.factors);
    EXPECT_EQ(w.study().newLevels, before.newLevels);
    EXPECT_EQ(w.study().data, before.data);
    EXPECT_EQ(ColumnOwner(w.study(), 3), QString());
    // None between them: refused, nothing changes.
    pf::DialogScript::clear();
    w.removeInteractionButton->click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("B×Aの交互作用は割り付けられていません。")});
    // Assigned again on the freed column.
    w.firstEdit->setText(QStringLiteral("A"));
    w.secondEdit->setText(QStringLiteral("B"));
    w.interactionButton->click();
    EXPECT_EQ(w.study().interactions, before.interactions);
}

// On the mixed arrays, the interactions whose contrasts stand apart from every other column
// are taken on the 割り付け tab with no column, as L18's 1×2; another pair is refused with
// words naming the array.
TEST(ArraysWindow, TheMixedArraysInteractionsApartAreOfferedAsL18s)
{
    const struct {
        ArrayId id;
        int levelsA, columnB, levelsB;
        bool apart;
    } cases[] = {
        {ArrayId::L18, 2, 2, 3, true},      {ArrayId::L32_4, 2, 2, 4, true}, {ArrayId::L36_2_3, 2, 4, 3, true},
        {ArrayId::L50, 2, 2, 5, true},      {ArrayId::L54, 2, 2, 3, true},   {ArrayId::L36_2_11, 2, 12, 3, false},
        {ArrayId::L18_6, 6, 2, 3, false},
    };
    ArraysWindow& w = OpenFromStartPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(ArrayOf(c.id).name.toStdString());
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);  // the study before given up unsaved
        w.newAction->trigger();
        pf::DialogScript::clear();
        w.arrayList->setCurrentRow(int(c.id));
        ASSERT_EQ(w.study().array, c.id);
        for (const auto& [symbol, column, levels] : {std::tuple{"A", 1, c.levelsA}, std::tuple{"B", c.columnB, c.levelsB}}) {
            w.symbolEdit->setText(QString::fromLatin1(symbol));
            w.levelsBox->setCurrentText(QString::number(levels));
            w.columnEdit->setText(QString::number(column));
            w.dummyBox->setCurrentIndex(0);
            w.assignButton->click();
        }
        ASSERT_EQ(w.study().factors.size(), 2u);
        w.firstEdit->setText(QStringLiteral("A"));
        w.secondEdit->setText(QStringLiteral("B"));
        w.interactionButton->click();
        w.tabs->setCurrentIndex(1);
        if (c.apart) {
            ASSERT_EQ(w.study().interactions.size(), 1u);
            EXPECT_EQ(w.interactionList->text(), QStringLiteral("交互作用：A×B（列なし）"));
            EXPECT_TRUE(pf::DialogScript::prompts().empty());
        } else {
            EXPECT_TRUE(w.study().interactions.empty());
            EXPECT_EQ(pf::DialogScript::prompts(),
                      std::vector<QString>{ArrayOf(c.id).name + QStringLiteral(" では交互作用を列に割り付けられません。")});
        }
    }
    pf::DialogScript::clear();
}

// 擬水準の割り当て: each level of the column beyond the factor's runs as the level typed in
// its place, shown on the 割り付け tab and kept by the file; a map of the wrong length or
// with a level the factor lacks is refused where typed, and nothing changes.
TEST(ArraysWindow, EachDummyLevelRunsAsTheLevelTypedForItAndTheFileKeepsIt)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);  // the study before given up unsaved
    w.newAction->trigger();
    w.arrayList->setCurrentRow(int(ArrayId::L25));
    w.tabs->setCurrentIndex(1);
    const auto assign = [&](const char* symbol, int levels, int column, const char* map) {
        pf::DialogScript::clear();
        w.symbolEdit->setText(QString::fromLatin1(symbol));
        w.levelsBox->setCurrentText(QString::number(levels));
        w.columnEdit->setText(QString::number(column));
        w.dummyBox->setCurrentIndex(0);
        w.dummyMapEdit->setText(QString::fromUtf8(map));
        w.assignButton->click();
        return pf::DialogScript::prompts();
    };
    const struct {
        const char* map;
        const char* refusal;
    } refused[] = {
        {"1 2", "擬水準の割り当てには、列3の第3〜第5水準が実施する水準を 3 個入力します。"},
        {"1 3 1", "擬水準の割り当ての「3」は第1〜第2水準の番号ではありません。"},
        {"1 x 1", "擬水準の割り当ての「x」は第1〜第2水準の番号ではありません。"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(assign("C", 2, 3, r.map), std::vector<QString>{QString::fromUtf8(r.refusal)}) << r.map;
        EXPECT_TRUE(w.study().factors.empty());
    }
    EXPECT_EQ(assign("C", 5, 3, "1"), std::vector<QString>{QStringLiteral("擬水準の割り当ては、因子の水準数より水準の多い列に割り付けるときに入力します。")});
    EXPECT_TRUE(assign("C", 2, 3, "1、2 1").empty());
    EXPECT_TRUE(w.dummyMapEdit->text().isEmpty());
    EXPECT_TRUE(assign("B", 3, 2, "3 2").empty());
    ASSERT_EQ(w.study().factors.size(), 2u);
    const Factor* c = FactorOf(w.study(), QStringLiteral("C"));
    EXPECT_EQ(c->dummyAs, 1);
    EXPECT_EQ(c->moreDummies, (std::vector<int>{2, 1}));
    EXPECT_EQ(Cell(w.assignGrid, 2, 1), QStringLiteral("2（擬水準：3→1、4→2、5→1）"));
    EXPECT_EQ(Cell(w.assignGrid, 1, 1), QStringLiteral("3（擬水準：4→3、5→2）"));
    // Saved and read back through the window, the map is the same.
    QTemporaryDir dir;
    const Study saved = w.study();
    OpenThroughTheWindow(w, dir, QStringLiteral("dummies.txt"), saved);
    EXPECT_EQ(w.study().factors, saved.factors);
    w.tabs->setCurrentIndex(1);
    EXPECT_EQ(Cell(w.assignGrid, 2, 1), QStringLiteral("2（擬水準：3→1、4→2、5→1）"));
    pf::DialogScript::clear();
}

// An estimate that waits for levels names the factors without one, and its limits are not
// shown; the 解析 tab says that a click on a row pools it.
TEST(ArraysWindow, AnEmptyEstimateSaysWhichLevelsItWaitsFor)
{
    const arraystest::Reference& r = ReferenceNamed("l8-mean");  // A, B, C, D; D pooled; A×B
    ArraysWindow& w = OpenFromStartPage();
    Study s = r.study;
    TypeStudy(w, s);
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(w.poolHint->text(), QStringLiteral("行をクリックすると、その行を誤差にプールします（もう一度クリックで戻ります）。"));
    EXPECT_TRUE(w.poolHint->isVisible());
    EXPECT_GT(w.poolHint->y(), w.anovaGrid->y());
    EXPECT_LT(w.poolHint->y(), w.effectGrid->y());
    w.tabs->setCurrentIndex(4);
    w.levelGrid->item(0, 1)->setText(QStringLiteral("2"));  // A only
    w.levelGrid->item(1, 2)->setText(QStringLiteral("1"));  // B only on the old side
    const QTableWidget* g = w.predictionGrid;
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("推定値")), 1), QStringLiteral("水準を選んでいない因子：B, C, D"));
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("推定値")), 2), QStringLiteral("水準を選んでいない因子：A, C, D"));
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("信頼限界(±)")), 1), QString());
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("信頼限界(±)")), 2), QString());
    w.confirmNewEdit->setText(QStringLiteral("21 22"));
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("確認実験")), 1), QStringLiteral("21.50"));
    EXPECT_EQ(Cell(g, RowOf(g, QStringLiteral("確認の限界(±)")), 1), QString());
}

namespace {

// The Qt warnings printed while one lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Keep); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& kept()
    {
        static QStringList k;
        return k;
    }

private:
    static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) kept() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

// A cell's editor opened, the text typed into it and the key that ends it pressed.
void TypeInEditor(QTableWidget* g, int row, int column, const QString& text, int key)
{
    g->setFocus();
    g->setCurrentCell(row, column);
    // The grids edit a cell as it becomes current.
    if (!g->indexWidget(g->model()->index(row, column))) g->editItem(g->item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(row, column)));
    ASSERT_TRUE(editor) << row << "," << column;
    editor->setText(text);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(editor, &release);
    testsupport::settle();
}

} // namespace

// Typing in the window's grids through their editors, ended by Enter or Tab, refused or
// taken, leaves no editor behind that the grid no longer knows ("closeEditor called with an
// editor that does not belong to this view").
TEST(ArraysWindow, TheGridsEditorsCloseWithoutWarnings)
{
    ArraysWindow& w = OpenFromStartPage();
    TypeStudy(w, ReferenceNamed("l8-mean-n3").study);
    QtWarnings::kept().clear();
    {
        const QtWarnings warnings;
        w.tabs->setCurrentIndex(2);
        for (int key : {Qt::Key_Return, Qt::Key_Tab}) {
            TypeInEditor(w.dataGrid, 2, 1, QStringLiteral("12.5"), key);
            EXPECT_EQ(w.study().data[1][1], 12.5);
            TypeInEditor(w.dataGrid, 3, 0, QStringLiteral("x"), key);  // refused
            TypeInEditor(w.dataGrid, 0, 1, QStringLiteral("N2"), key);
            testsupport::settle();
        }
        w.tabs->setCurrentIndex(1);
        TypeInEditor(w.assignGrid, 0, 3, QStringLiteral("温度"), Qt::Key_Tab);
        TypeInEditor(w.assignGrid, 0, 4, QStringLiteral("低"), Qt::Key_Return);
        w.tabs->setCurrentIndex(4);
        TypeInEditor(w.levelGrid, 0, 1, QStringLiteral("2"), Qt::Key_Tab);
        TypeInEditor(w.levelGrid, 1, 1, QStringLiteral("9"), Qt::Key_Return);  // refused
        testsupport::settle();
    }
    EXPECT_EQ(w.study().factors[0].name, QStringLiteral("温度"));
    EXPECT_EQ(w.study().newLevels.at(QStringLiteral("A")), 2);
    for (const QString& t : QtWarnings::kept()) EXPECT_FALSE(t.contains(QLatin1String("closeEditor"))) << t.toStdString();
}

// Every box of the window's actions is owned by the window, whatever window was active
// before (a file dialog hands the activation back late, or to another window); an error
// an action leaves unhandled is said in a box over the window, and the program goes on.
TEST(ArraysWindow, EveryBoxIsOwnedByTheWindowAndNoActionEndsTheProgram)
{
    ArraysWindow& w = OpenFromStartPage();
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a study\r\n");
    }
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const auto otherInFront = [&] {
        other.activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &other; }));
    };
    pf::DialogScript::clear();
    const std::function<void()> actions[] = {
        [&] {
            pf::FileDialogScript::answer(bad);
            w.openAction->trigger();
        },
        [&] {
            pf::FileDialogScript::answer(bad);
            w.csvButton->click();
        },
        [&] {
            w.symbolEdit->setText(QStringLiteral("a"));
            w.assignButton->click();
        },
        [&] { w.removeInteractionButton->click(); },
        [&] {
            w.tabs->setCurrentIndex(3);
            w.symbolEdit->setText(QStringLiteral("A"));
            w.columnEdit->setText(QStringLiteral("1"));
            w.assignButton->click();
            w.halfNormalButton->click();
        },
        [&] {
            pf::DialogScript::answer(pf::vbCancel);
            w.newAction->trigger();
        },
        [&] {
            pf::DialogScript::answer(pf::vbCancel);
            w.closeAction->trigger();
        },
    };
    for (const auto& act : actions) {
        otherInFront();
        act();
    }
    ASSERT_GE(pf::DialogScript::records().size(), size_t(std::size(actions)));
    for (const pf::DialogRecord& r : pf::DialogScript::records())
        EXPECT_EQ(r.over.data(), static_cast<QWidget*>(&w)) << r.prompt.toStdString();
    EXPECT_TRUE(w.isVisible());

    // An error escaping an action (here from the answer to its box) is said, not an end.
    pf::DialogScript::clear();
    pf::DialogScript::setHook([](const pf::DialogRecord& r) {
        if (r.prompt == kSaveQuestion || r.prompt.startsWith(QStringLiteral("因子記号")))
            throw pf::RuntimeError(QStringLiteral("ディスクが見つかりません。"));
    });
    otherInFront();
    w.newAction->trigger();
    w.symbolEdit->setText(QStringLiteral("1"));
    w.assignButton->click();
    pf::DialogScript::setHook({});
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{kSaveQuestion, QStringLiteral("ディスクが見つかりません。"),
                                                                QStringLiteral("因子記号は A〜Z の1文字です。"),
                                                                QStringLiteral("ディスクが見つかりません。")}));
    for (const pf::DialogRecord& r : pf::DialogScript::records())
        EXPECT_EQ(r.over.data(), static_cast<QWidget*>(&w)) << r.prompt.toStdString();
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.study().factors.size(), 1u);
}

TEST(ArraysWindow, AnOuterArrayOfNoiseFactorsIsAssignedAndHeadsTheDataColumns)
{
    ArraysWindow& w = OpenFromStartPage();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);  // a changed study before not saved
    w.newAction->trigger();
    w.arrayList->setCurrentRow(int(ArrayId::L8));
    w.tabs->setCurrentIndex(1);
    w.symbolEdit->setText(QStringLiteral("A"));
    w.columnEdit->setText(QStringLiteral("1"));
    w.levelsBox->setCurrentText(QStringLiteral("2"));
    w.assignButton->click();
    ASSERT_EQ(w.study().factors.size(), 1u);
    EXPECT_FALSE(w.noiseAssignButton->isEnabled());
    EXPECT_TRUE(w.outerGrid->isHidden());
    ASSERT_EQ(w.outerBox->itemText(3), QStringLiteral("L4(2^3)"));
    w.outerBox->setCurrentIndex(3);
    EXPECT_EQ(w.study().robust.outer.kind, OuterKind::Array);
    EXPECT_EQ(w.outerGrid->rowCount(), 3);
    EXPECT_FALSE(w.outerGrid->isHidden());
    EXPECT_TRUE(w.noiseAssignButton->isEnabled());
    for (const auto& [symbol, column] : {std::pair{"N", "1"}, std::pair{"O", "2"}}) {
        w.noiseSymbolEdit->setText(QString::fromLatin1(symbol));
        w.noiseColumnEdit->setText(QString::fromLatin1(column));
        w.noiseAssignButton->click();
    }
    ASSERT_EQ(w.study().robust.outer.factors.size(), 2u);
    EXPECT_EQ(Cell(w.outerGrid, 1, 2), QStringLiteral("O"));
    w.outerGrid->item(0, 3)->setText(QStringLiteral("湿度"));
    w.outerGrid->item(0, 4)->setText(QStringLiteral("低"));
    EXPECT_EQ(w.study().robust.outer.factors[0].name, QStringLiteral("湿度"));
    EXPECT_EQ(w.study().robust.outer.factors[0].levelValues[0], QStringLiteral("低"));
    // A symbol of a control factor, and a column taken, are refused in their words.
    pf::DialogScript::clear();
    w.noiseSymbolEdit->setText(QStringLiteral("A"));
    w.noiseColumnEdit->setText(QStringLiteral("3"));
    w.noiseAssignButton->click();
    w.noiseSymbolEdit->setText(QStringLiteral("P"));
    w.noiseColumnEdit->setText(QStringLiteral("2"));
    w.noiseAssignButton->click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>({QStringLiteral("因子記号 A はすでに使われています。"), QStringLiteral("列2はOに割り付けられています。")}));
    EXPECT_EQ(w.study().robust.outer.factors.size(), 2u);
    // The tab's copy takes the outer table after the inner one.
    w.copyAction->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("1\t2\tN\t湿度\t低"))) << copied.toStdString();
    EXPECT_LT(copied.indexOf(QStringLiteral("因子記号")), copied.lastIndexOf(QStringLiteral("因子記号")));
    // The data tab: a column an outer run, headed by its noise levels; the repeats in whole
    // sets of the outer runs.
    w.tabs->setCurrentIndex(2);
    ASSERT_EQ(w.dataGrid->columnCount(), 4);
    QStringList heads;
    for (int c = 0; c < 4; ++c) heads << w.dataGrid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, QStringList({"N1 O1", "N1 O2", "N2 O1", "N2 O2"}));
    // 繰り返し数 holds the repeats at each outer run.
    EXPECT_EQ(w.repeatsBox->value(), 1);
    w.repeatsBox->setValue(2);
    EXPECT_EQ(w.study().repeats, 8);
    ASSERT_EQ(w.dataGrid->columnCount(), 8);
    EXPECT_EQ(w.dataGrid->horizontalHeaderItem(3)->text(), QStringLiteral("N1 O2-2"));
    w.DataCellTyped(1, 1, QStringLiteral("12.5"));
    // Another outer side with data asks first; kept on no.
    w.tabs->setCurrentIndex(1);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.outerBox->setCurrentIndex(1);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>({QStringLiteral("誤差因子（外側）を変更すると、データの並びが変わります。よろしいですか？")}));
    EXPECT_EQ(w.outerBox->currentIndex(), 3);
    EXPECT_EQ(w.study().robust.outer.factors.size(), 2u);
    // Saved and read back to the same study.
    const Study before = w.study();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outer.txt"));
    pf::FileDialogScript::answer(path);
    w.saveAction->trigger();
    ASSERT_TRUE(QFile::exists(path));
    w.newAction->trigger();
    EXPECT_EQ(w.study().robust, Robust{});
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    EXPECT_EQ(w.study(), before);
    EXPECT_EQ(w.outerBox->currentIndex(), 3);
}

TEST(ArraysWindow, TheSecondCharacteristicsAnovaStandsBesideEtasWithItsOwnPoolingAsR)
{
    struct Want {
        const char* name;
        int choice;  // 平均, 感度 S
    };
    for (const Want& want : {Want{"l18-l4-nominal", 0}, Want{"l9-compound-sensitivity", 1}}) {
        const arraystest::Case& c = arraystest::CaseNamed(QString::fromLatin1(want.name));
        Study unpooled = c.study;
        unpooled.robust.secondPooled = {};
        unpooled.robust.second = SecondKind::Mean;
        const SecondKind kind = want.choice == 0 ? SecondKind::Mean : SecondKind::Sensitivity;
        const std::set<QString>& pooled = c.study.robust.secondPooled.of(kind);
        QTemporaryDir dir;
        ArraysWindow& w = OpenFromStartPage();
        const QString path = OpenThroughTheWindow(w, dir, QStringLiteral("robust.txt"), unpooled);
        ASSERT_EQ(w.path(), path) << want.name;
        w.tabs->setCurrentIndex(3);
        ASSERT_FALSE(w.secondAnovaGrid->isHidden());
        ASSERT_EQ(w.secondBox->count(), 3);  // 平均, 感度 S and ln s of 望目特性
        EXPECT_EQ(w.secondBox->itemText(1), QStringLiteral("感度 S"));
        EXPECT_EQ(w.secondBox->itemText(2), QStringLiteral("ln s"));
        w.secondBox->setCurrentIndex(want.choice);
        // The rows R pooled, pooled by a click on the second table's rows.
        for (const QString& label : pooled)
            w.SecondAnovaRowClicked(RowOf(w.secondAnovaGrid, label));
        EXPECT_EQ(w.study().robust.secondPooled.of(kind), pooled);
        // The mean's own pooling untouched by S's.
        if (kind != SecondKind::Mean) {
            EXPECT_TRUE(w.study().robust.secondPooled.mean.empty());
        }
        EXPECT_EQ(w.study().pooled, c.study.pooled);  // η's own pooling untouched
        int rows = 0;
        for (const QStringList& r : c.find(QStringLiteral("row"))) {
            if (r[1] != QLatin1String("second")) continue;
            const QString label = pooled.count(r[2]) ? QStringLiteral("(%1)").arg(r[2]) : r[2];
            const int row = RowOf(w.secondAnovaGrid, label);
            ASSERT_GE(row, 0) << label.toStdString();
            EXPECT_TRUE(ShowsSquares(Cell(w.secondAnovaGrid, row, 1), r[4])) << label.toStdString();
            EXPECT_EQ(Cell(w.secondAnovaGrid, row, 2), r[3]);
            const QString mark = r[8] == QLatin1String("-") ? QString() : r[8];
            QString F = Cell(w.secondAnovaGrid, row, 4);
            EXPECT_TRUE(F.endsWith(mark)) << label.toStdString();
            F.chop(mark.size());
            EXPECT_TRUE(ShowsValue(F, r[6], 2)) << label.toStdString();
            EXPECT_TRUE(ShowsValue(Cell(w.secondAnovaGrid, row, 6), r[9], 2)) << label.toStdString();
            ++rows;
        }
        EXPECT_EQ(rows + 1, w.secondAnovaGrid->rowCount());  // and St
        const QString quantity = want.choice == 0 ? QStringLiteral("mean") : QStringLiteral("S");
        for (const QStringList& e : c.find(QStringLiteral("effect"))) {
            if (e[1] != quantity) continue;
            const int row = RowOf(w.secondEffectGrid, e[2]);
            ASSERT_GE(row, 0);
            for (int l = 5; l < e.size(); ++l) EXPECT_TRUE(ShowsValue(Cell(w.secondEffectGrid, row, l - 4), e[l], 2));
        }
        // The reports take the second's tables, named by it.
        w.copyAction->trigger();
        EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("分散分析表（") + w.secondBox->currentText() +
                                                               QStringLiteral("）")));
    }
    // Without η (データ（平均）) there is no second characteristic.
    ArraysWindow& w = Window();
    w.responseBox->setCurrentIndex(int(Response::Mean));
    EXPECT_TRUE(w.secondAnovaGrid->isHidden());
    EXPECT_TRUE(w.secondBox->isHidden());
}

TEST(ArraysWindow, ThePredictionTabTunesInTwoStepsAsR)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    Study s = c.study;
    s.robust.adjustment.clear();
    s.robust.target.reset();
    QTemporaryDir dir;
    ArraysWindow& w = OpenFromStartPage();
    const QString path = OpenThroughTheWindow(w, dir, QStringLiteral("two.txt"), s);
    ASSERT_EQ(w.path(), path);
    w.tabs->setCurrentIndex(4);
    ASSERT_FALSE(w.twoStepGrid->isHidden());
    EXPECT_EQ(w.adjustGrid->rowCount(), 0);
    const auto row = [&](const QTableWidget* g, const QString& label) { return RowOf(g, label); };
    // The levels, η's and the mean's estimates and limits, and the confirmation's two sets.
    const QStringList levels = c.find(QStringLiteral("levels")).at(0);
    for (int i = 1; i + 1 < levels.size(); i += 2)
        EXPECT_EQ(Cell(w.twoStepGrid, row(w.twoStepGrid, levels[i]), 1), QStringLiteral("第%1水準").arg(levels[i + 1]));
    for (const QStringList& p : c.find(QStringLiteral("predict"))) {
        const int column = p[1] == QLatin1String("eta") ? 2 : 3;
        EXPECT_TRUE(ShowsValue(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("推定値")), column), p[4], 2));
        EXPECT_TRUE(ShowsValue(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("信頼限界(±)")), column), p[3], 2));
    }
    for (const QStringList& p : c.find(QStringLiteral("confirmed"))) {
        const int column = p[1] == QLatin1String("eta") ? 2 : 3;
        EXPECT_EQ(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("確認実験")), 1), p[2] + QStringLiteral("組"));
        EXPECT_TRUE(ShowsValue(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("確認実験")), column), p[3], 2));
        EXPECT_TRUE(ShowsValue(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("確認の限界(±)")), column), p[4], 2));
        EXPECT_EQ(Cell(w.twoStepGrid, row(w.twoStepGrid, QStringLiteral("判定")), column),
                  p[5] == QLatin1String("1") ? QStringLiteral("範囲内") : QStringLiteral("範囲外"));
    }
    // 調整因子 marked as R finds them; D chosen and the target typed: each level's estimates.
    const QStringList adjusting = c.find(QStringLiteral("adjusting")).at(0).mid(1);
    for (const Factor& factor : c.study.factors)
        EXPECT_EQ(Cell(w.twoStepGrid, row(w.twoStepGrid, factor.symbol), 4),
                  adjusting.contains(factor.symbol) ? QStringLiteral("○") : QString())
            << factor.symbol.toStdString();
    const QString adjustment = c.study.robust.adjustment;
    const double target = *c.study.robust.target;
    w.adjustmentBox->setCurrentText(adjustment);
    EXPECT_EQ(w.study().robust.adjustment, adjustment);
    pf::DialogScript::clear();
    w.TargetTyped(QStringLiteral("5x"));
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("目標値「5x」は数値ではありません。")});
    EXPECT_FALSE(w.study().robust.target);
    w.targetEdit->setText(QString::number(target));
    emit w.targetEdit->editingFinished();
    EXPECT_EQ(w.study().robust.target, target);
    const std::vector<QStringList> rows = c.find(QStringLiteral("adjustrow"));
    ASSERT_EQ(w.adjustGrid->rowCount(), int(rows.size()));
    const QString nearest = c.find(QStringLiteral("nearest")).at(0)[1];
    for (int i = 0; i < int(rows.size()); ++i) {
        EXPECT_EQ(Cell(w.adjustGrid, i, 0), QStringLiteral("第%1水準").arg(rows[size_t(i)][1]));
        EXPECT_TRUE(ShowsValue(Cell(w.adjustGrid, i, 1), rows[size_t(i)][2], 2));
        // Each estimate beside its limits (±).
        EXPECT_FALSE(Cell(w.adjustGrid, i, 2).isEmpty());
        EXPECT_TRUE(ShowsValue(Cell(w.adjustGrid, i, 4), rows[size_t(i)][3], 2));
        EXPECT_FALSE(Cell(w.adjustGrid, i, 5).isEmpty());
        EXPECT_EQ(Cell(w.adjustGrid, i, 6), rows[size_t(i)][1] == nearest ? QStringLiteral("◎") : QString());
    }
    // The reports take both tables after the prediction's.
    w.copyAction->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("二段階設計")) && copied.contains(QStringLiteral("目標に最も近い")))
        << copied.toStdString();
}

// The prediction tab's own estimate and confirmation of a study with an outer side are the
// two steps' η, as R finds them: the confirmation in whole sets of the outer runs; a count
// no multiple of a run's observations says so where the confirmation stands.
TEST(ArraysWindow, ThePredictionTabsEstimateAndConfirmationAreTheTwoStepsEtaInWholeOuterSets)
{
    int studies = 0;
    for (const arraystest::Case& c : arraystest::Cases()) {
        if (c.study.robust.outer.kind == OuterKind::None) continue;
        SCOPED_TRACE(c.name.toStdString());
        QTemporaryDir dir;
        ArraysWindow& w = OpenFromStartPage();
        OpenThroughTheWindow(w, dir, QStringLiteral("sets.txt"), c.study);
        ASSERT_EQ(w.study(), c.study);
        w.tabs->setCurrentIndex(4);
        const QTableWidget* main = w.predictionGrid;
        const QTableWidget* two = w.twoStepGrid;
        for (const char* label : {"推定値", "信頼限界(±)", "確認実験", "確認の限界(±)", "判定"}) {
            const QString l = QString::fromUtf8(label);
            ASSERT_GE(RowOf(main, l), 0) << label;
            EXPECT_EQ(Cell(main, RowOf(main, l), 1), Cell(two, RowOf(two, l), 2)) << label;
        }
        const QStringList predicted = c.find(QStringLiteral("predict")).at(0);
        EXPECT_TRUE(ShowsValue(Cell(main, RowOf(main, QStringLiteral("推定値")), 1), predicted[4], 2));
        EXPECT_TRUE(ShowsValue(Cell(main, RowOf(main, QStringLiteral("信頼限界(±)")), 1), predicted[3], 2));
        const QStringList confirmed = c.find(QStringLiteral("confirmed")).at(0);
        EXPECT_TRUE(ShowsValue(Cell(main, RowOf(main, QStringLiteral("確認実験")), 1), confirmed[3], 2));
        EXPECT_TRUE(ShowsValue(Cell(main, RowOf(main, QStringLiteral("確認の限界(±)")), 1), confirmed[4], 2));
        // One observation short of the sets.
        QStringList typed = w.confirmNewEdit->text().split(QLatin1Char(' '));
        typed.removeLast();
        w.confirmNewEdit->setText(typed.join(QLatin1Char(' ')));
        emit w.confirmNewEdit->editingFinished();
        EXPECT_EQ(Cell(main, RowOf(main, QStringLiteral("確認実験")), 1),
                  QStringLiteral("確認実験（新水準）のデータの数 %1 が、1回の実験のデータの数 %2 の倍数ではありません。")
                      .arg(typed.size())
                      .arg(c.study.repeats));
        EXPECT_TRUE(Cell(main, RowOf(main, QStringLiteral("確認の限界(±)")), 1).isEmpty());
        ++studies;
    }
    EXPECT_EQ(studies, 4);
}

// ％データ（オメガ変換） chosen from the characteristic's box over percentages only, its
// observations and confirmations refused where typed or read when they are not 0〜100, its
// ANOVA of the percentages and its prediction on the omega scale as R finds them, the limits
// turned back end by end; saved and read back to the same tables.
TEST(ArraysWindow, PercentagesAreChosenTypedPredictedAndReadBackAsR)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l9-percent"));
    ArraysWindow& w = OpenFromStartPage();
    Study typed = c.study;
    typed.response = Response::Mean;
    typed.newLevels.clear();
    typed.oldLevels.clear();
    typed.confirmation = {};
    TypeStudy(w, typed);
    ASSERT_EQ(w.study().data, c.study.data);
    const int percent = w.responseBox->findText(QStringLiteral("％データ（オメガ変換）"));
    ASSERT_EQ(percent, int(Response::Percent));
    // Over an observation that is no percentage the choice is refused, and it stays.
    const QString kept = QString::number(*c.study.data[3][1], 'f', 2);
    w.tabs->setCurrentIndex(2);
    w.DataCellTyped(4, 2, QStringLiteral("100.5"));
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(3);
    w.responseBox->setCurrentIndex(percent);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("％データ（オメガ変換）にできません。実験ＮＯ4 の 2 番目のデータ 100.5 は 0〜100 の％ではありません。")});
    EXPECT_EQ(w.study().response, Response::Mean);
    EXPECT_EQ(w.responseBox->currentIndex(), int(Response::Mean));
    w.tabs->setCurrentIndex(2);
    w.DataCellTyped(4, 2, kept);
    w.tabs->setCurrentIndex(3);
    w.responseBox->setCurrentIndex(percent);
    ASSERT_EQ(w.study().response, Response::Percent);
    // Then a cell, a paste and a confirmation that are no percentages are refused.
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(2);
    w.DataCellTyped(1, 1, QStringLiteral("-1"));
    w.dataGrid->setCurrentCell(2, 0);
    w.PasteData(QStringLiteral("50\t120\r\n"));
    EXPECT_EQ(pf::DialogScript::prompts(),
              (std::vector<QString>{QStringLiteral("実験ＮＯ1 の 1 番目のデータ -1 は 0〜100 の％ではありません。"),
                                    QStringLiteral("実験ＮＯ2 の 2 番目のデータ 120 は 0〜100 の％ではありません。")}));
    EXPECT_EQ(w.study().data, c.study.data);
    // The ANOVA of the percentages, as R's.
    w.tabs->setCurrentIndex(3);
    for (const QStringList& row : c.find(QStringLiteral("row"))) {
        if (row[1] != QLatin1String("eta")) continue;
        const int at = RowOf(w.anovaGrid, row[2]);
        ASSERT_GE(at, 0) << row[2].toStdString();
        EXPECT_TRUE(ShowsSquares(Cell(w.anovaGrid, at, 1), row[4])) << row[2].toStdString();
        EXPECT_TRUE(ShowsSquares(Cell(w.anovaGrid, at, 3), row[5])) << row[2].toStdString();
    }
    // The levels on each side and the confirmations typed: the estimates and limits as R's.
    w.tabs->setCurrentIndex(4);
    for (int row = 0; row < w.levelGrid->rowCount(); ++row) {
        const QString symbol = Cell(w.levelGrid, row, 0);
        w.levelGrid->item(row, 1)->setText(QString::number(c.study.newLevels.at(symbol)));
        w.levelGrid->item(row, 2)->setText(QString::number(c.study.oldLevels.at(symbol)));
    }
    const auto values = [](const std::vector<double>& y) {
        QStringList t;
        for (double v : y) t << QString::number(v, 'f', 2);
        return t.join(QLatin1Char(' '));
    };
    pf::DialogScript::clear();
    w.confirmNewEdit->setText(QStringLiteral("50 100.5"));
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("確認実験（新水準）の 100.5 は 0〜100 の％ではありません。")});
    w.confirmNewEdit->setText(values(c.study.confirmation.newObservations));
    w.confirmOldEdit->setText(values(c.study.confirmation.oldObservations));
    emit w.confirmOldEdit->editingFinished();
    ASSERT_EQ(w.study().confirmation, c.study.confirmation);
    const QTableWidget* g = w.predictionGrid;
    const auto cell = [&](const char* label, int column) { return Cell(g, RowOf(g, QString::fromUtf8(label)), column); };
    const auto range = [](const QStringList& w, int at) { return Shown(w[at], 2) + QStringLiteral("〜") + Shown(w[at + 1], 2); };
    const QStringList atNew = c.find(QStringLiteral("percent")).at(0), atOld = c.find(QStringLiteral("percentold")).at(0);
    EXPECT_EQ(Cell(g, 0, 0), QStringLiteral("A"));
    EXPECT_TRUE(ShowsValue(cell("推定値", 1), atNew[2], 2));
    EXPECT_TRUE(ShowsValue(cell("推定値", 2), atOld[2], 2));
    EXPECT_TRUE(ShowsValue(cell("推定値 Ω(db)", 1), atNew[1], 2));
    EXPECT_TRUE(ShowsValue(cell("推定値 Ω(db)", 2), atOld[1], 2));
    EXPECT_EQ(cell("信頼限界", 1), range(atNew, 3));
    EXPECT_EQ(cell("信頼限界", 2), range(atOld, 3));
    for (const QStringList& side : c.find(QStringLiteral("percentconfirmed"))) {
        const int column = side[1] == QLatin1String("new") ? 1 : 2;
        EXPECT_TRUE(ShowsValue(cell("確認実験", column), side[2], 2));
        EXPECT_EQ(cell("確認の限界", column), range(side, 3));
        EXPECT_EQ(cell("判定", column), side[5] == QLatin1String("1") ? QStringLiteral("範囲内") : QStringLiteral("範囲外"));
    }
    const QStringList gain = c.find(QStringLiteral("percentgain")).at(0);
    EXPECT_TRUE(ShowsValue(cell("推定値 Ω(db)", 3), gain[1], 2));
    EXPECT_TRUE(ShowsValue(cell("利得（確認）", 3), gain[2], 2));
    EXPECT_EQ(cell("再現性", 3), Shown(gain[3], 1) + QStringLiteral("%"));
    EXPECT_TRUE(w.twoStepGrid->parentWidget()->isHidden());  // no η, no two steps
    std::vector<QStringList> shown;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int k = 0; k < g->columnCount(); ++k) row << Cell(g, r, k);
        shown.push_back(row);
    }
    // Saved under its characteristic's name and read back to the same table.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("percent.txt"));
    pf::FileDialogScript::answer(path);
    w.saveAction->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(pf::encodeCp932(QStringLiteral("\"％データ（オメガ変換）\""))));
    w.newAction->trigger();
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    ASSERT_EQ(w.study(), c.study);
    w.tabs->setCurrentIndex(4);
    for (int r = 0; r < g->rowCount(); ++r)
        for (int k = 0; k < g->columnCount(); ++k) EXPECT_EQ(Cell(g, r, k), shown[size_t(r)].value(k)) << r << " " << k;
    // A file whose percentage is none is refused by its line.
    Study bad = c.study;
    bad.data[3][1] = 100.5;
    pf::DialogScript::clear();
    OpenThroughTheWindow(w, dir, QStringLiteral("bad.txt"), bad);
    ASSERT_FALSE(pf::DialogScript::prompts().empty());
    EXPECT_TRUE(pf::DialogScript::prompts().back().endsWith(
        QStringLiteral("実験ＮＯ4 の 2 番目のデータ 100.5 は 0〜100 の％ではありません。")))
        << pf::DialogScript::prompts().back().toStdString();
    EXPECT_EQ(w.study(), c.study);
}

TEST(ArraysWindow, TheNoiseFactorsEffectsTabShowsRsTablesAndCrossedAnova)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    Study s = c.study;
    s.robust.crossedTerms.clear();
    s.robust.crossedPooled.clear();
    QTemporaryDir dir;
    ArraysWindow& w = OpenFromStartPage();
    const QString path = OpenThroughTheWindow(w, dir, QStringLiteral("noise.txt"), s);
    ASSERT_EQ(w.path(), path);
    ASSERT_TRUE(w.tabs->isTabEnabled(5));
    w.tabs->setCurrentIndex(5);
    ASSERT_EQ(w.crossedTermList->count(), 18);  // 6 control × 3 noise factors
    for (int i = 0; i < w.crossedTermList->count(); ++i)  // each with its box, unticked
        EXPECT_EQ(w.crossedTermList->item(i)->data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    // The terms R took ticked, the rows R pooled clicked.
    for (const QString& label : c.study.robust.crossedTerms) {
        const auto items = w.crossedTermList->findItems(label, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items[0]->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(w.study().robust.crossedTerms, c.study.robust.crossedTerms);
    for (const QString& label : c.study.robust.crossedPooled) w.CrossedRowClicked(RowOf(w.crossedGrid, label));
    EXPECT_EQ(w.study().robust.crossedPooled, c.study.robust.crossedPooled);
    int rows = 0;
    for (const QStringList& r : c.find(QStringLiteral("row"))) {
        if (r[1] != QLatin1String("crossed")) continue;
        const QString label = c.study.robust.crossedPooled.count(r[2]) ? QStringLiteral("(%1)").arg(r[2]) : r[2];
        const int row = RowOf(w.crossedGrid, label);
        ASSERT_GE(row, 0) << label.toStdString();
        EXPECT_TRUE(ShowsSquares(Cell(w.crossedGrid, row, 1), r[4])) << label.toStdString();
        EXPECT_EQ(Cell(w.crossedGrid, row, 2), r[3]) << label.toStdString();
        const QString mark = r[8] == QLatin1String("-") ? QString() : r[8];
        QString F = Cell(w.crossedGrid, row, 4);
        EXPECT_TRUE(F.endsWith(mark)) << label.toStdString();
        F.chop(mark.size());
        EXPECT_TRUE(ShowsValue(F, r[6], 2)) << label.toStdString();
        EXPECT_TRUE(ShowsValue(Cell(w.crossedGrid, row, 6), r[9], 2)) << label.toStdString();
        ++rows;
    }
    EXPECT_EQ(rows, w.crossedGrid->rowCount());
    for (const QStringList& n : c.find(QStringLiteral("noisetable"))) {
        const int row = RowOf(w.noiseEffectGrid, n[1]);
        ASSERT_GE(row, 0);
        for (int l = 4; l < n.size(); ++l) EXPECT_TRUE(ShowsValue(Cell(w.noiseEffectGrid, row, l - 3), n[l], 2));
    }
    // The control × noise table: a row for each pair and noise level.
    int cells = 0;
    for (const QStringList& cn : c.find(QStringLiteral("cn"))) {
        const Factor& control = *FactorOf(c.study, cn[1]);
        for (int n = 0; n < 2; ++n) {
            int row = -1;
            for (int r = 0; r < w.controlNoiseGrid->rowCount(); ++r)
                if (Cell(w.controlNoiseGrid, r, 0) == cn[1] && Cell(w.controlNoiseGrid, r, 2) == cn[2] + QString::number(n + 1))
                    row = r;
            ASSERT_GE(row, 0);
            for (int l = 0; l < control.levels; ++l, ++cells)
                EXPECT_TRUE(ShowsValue(Cell(w.controlNoiseGrid, row, 3 + l), cn[3 + n * control.levels + l], 2));
        }
    }
    EXPECT_GT(cells, 0);
    EXPECT_TRUE(w.crossedMessage->text().isEmpty());
    // Its three tables copied, saved as CSV (a file a table, named after it) and printed.
    const QStringList titles = {QStringLiteral("誤差因子の要因効果表"), QStringLiteral("内側と外側の分散分析表"),
                                QStringLiteral("制御因子×誤差因子")};
    w.copyAction->trigger();
    const QString copied = QApplication::clipboard()->text();
    for (const QString& t : titles) EXPECT_TRUE(copied.contains(t)) << t.toStdString();
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("noise.csv")));
    EXPECT_TRUE(w.SaveCsv());
    for (const QString& t : titles)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("noise_") + t + QStringLiteral(".csv")))) << t.toStdString();
    pf::RecordingTarget page;
    w.PrintPage(page);
    QStringList printed;
    for (const pf::PrintOp& op : page.ops())
        if (op.kind == pf::PrintOp::Text) printed << op.text;
    for (const QString& t : titles) EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(t)) << t.toStdString();
    // A study whose every control × noise term ticked leaves e2 no degree of freedom: said,
    // and the table empty until one is unticked.
    Study full = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetCompoundOuter(full, 2), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    ASSERT_EQ(AssignNoiseFactor(full, n), QString());
    for (int column = 1; column <= 7; ++column) {
        Factor factor;
        factor.symbol = QString(QChar('A' + column - 1));
        factor.columns = {column};
        ASSERT_EQ(AssignFactor(full, factor), QString());
    }
    for (int run = 0; run < 8; ++run)
        for (int k = 0; k < 2; ++k) full.data[size_t(run)][size_t(k)] = 10 + run * 0.7 + k * (1.5 + 0.1 * run);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(StudyImage(full));
    g.close();
    pf::DialogScript::answer(pf::vbNo);  // the ticks not saved
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    w.tabs->setCurrentIndex(5);
    ASSERT_EQ(w.crossedTermList->count(), 7);
    for (int i = 0; i < 7; ++i) w.crossedTermList->item(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.crossedMessage->text(),
              QStringLiteral("制御因子×誤差因子の交互作用を取りすぎて誤差 e2 の自由度がなくなるため、分散分析ができません。"
                             "交互作用のチェックをいくつか外してください。"));
    EXPECT_EQ(w.crossedGrid->rowCount(), 0);
    w.crossedTermList->item(6)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w.crossedMessage->text().isEmpty());
    EXPECT_GT(w.crossedGrid->rowCount(), 0);
}

TEST(ArraysWindow, TheInteractionPlotsOfEtaAndTheMeanAndOfControlByNoiseAreTapplys)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenFromStartPage();
    const QString path = OpenThroughTheWindow(w, dir, QStringLiteral("plots.txt"), c.study);
    ASSERT_EQ(w.path(), path);
    w.tabs->setCurrentIndex(3);
    w.interactionPlotButton->click();
    ASSERT_NE(w.interactionPlots, nullptr);
    EXPECT_TRUE(w.interactionPlots->window()->isVisible());
    const std::vector<InteractionPlots::Panel>& panels = w.interactionPlots->panels();
    ASSERT_EQ(panels.size(), 2u);  // A×B of η and of the mean
    EXPECT_EQ(panels[0].name, QStringLiteral("ＳＮ比 η"));
    EXPECT_EQ(panels[1].name, QStringLiteral("平均"));
    for (const QStringList& line : c.find(QStringLiteral("inter"))) {
        const InteractionPlots::Panel& p = panels[line[1] == QLatin1String("eta") ? 0 : 1];
        EXPECT_EQ(p.plot.first + p.plot.second, line[2] + line[3]);
        int k = 4;
        for (const auto& points : p.plot.means)
            for (const std::optional<double>& m : points) {
                ASSERT_TRUE(m);
                EXPECT_NEAR(*m, *arraystest::Num(line[k++]), 1e-9);
            }
        EXPECT_EQ(k, line.size());
    }
    // The control factors' means at each noise level, a panel a pair.
    w.tabs->setCurrentIndex(5);
    const std::vector<InteractionPlots::Panel>& pairs = w.controlNoisePlots->panels();
    const std::vector<QStringList> cn = c.find(QStringLiteral("cn"));
    ASSERT_EQ(pairs.size(), cn.size());
    for (size_t i = 0; i < cn.size(); ++i) {
        EXPECT_EQ(pairs[i].plot.first, cn[i][1]);
        EXPECT_EQ(pairs[i].plot.second, cn[i][2]);
        int k = 3;
        for (const auto& points : pairs[i].plot.means)
            for (const std::optional<double>& m : points) EXPECT_NEAR(m.value_or(-1e300), *arraystest::Num(cn[i][k++]), 1e-9);
    }
    // Both plots copied and saved as a picture by the reports' own save, as the response graph
    // is: titled "画像として保存", a name of another kind given the ending of the kind chosen.
    for (InteractionPlots* plots : {w.interactionPlots, w.controlNoisePlots}) {
        QApplication::clipboard()->clear();
        plots->CopyPicture();
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
        const QString written = dir.filePath(QStringLiteral("plots.jpg.png"));
        QFile::remove(written);
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(dir.filePath(QStringLiteral("plots.jpg")), 1);
        ASSERT_TRUE(plots->SavePicture());
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
        EXPECT_EQ(pf::FileDialogScript::records().front().title, QStringLiteral("画像として保存"));
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(8).startsWith("\x89PNG"));
    }
    // A study without interactions: said.
    pf::DialogScript::clear();
    w.newAction->trigger();
    EXPECT_FALSE(w.interactionPlots->window()->isVisible());
    w.tabs->setCurrentIndex(3);
    w.interactionPlotButton->click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("交互作用が割り付けられていません。")});
}
