// The window keeps what the user has and tells what it does: a study closed with いいえ stays
// changed and the program's end asks about it; another outer side and fewer repeats say how
// many observations go; with an outer side 繰り返し数 holds the repeats at each outer run and
// refuses more in words, and so does the signal factor; the boxes of a plot's picture save
// are owned by the plot's window; a level typed as shown is chosen; a refused confirmation
// leaves its box; each table is reported once; a typed text is quoted whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/Chooser.h"
#include "arrays/InteractionPlots.h"
#include "arrays/ResponseGraph.h"
#include "arrays/Robust.h"
#include "arrays/StudyFile.h"
#include "arraysreference.h"
#include "robustreference.h"
#include "tablecells.h"
#include "common/testsupport.h"
#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/fieldtext.h"
#include "platform/msgbox.h"
#include "shell/basMenue.h"
#include "shell/frm0Start.h"

using namespace arrays;

namespace {

const QString kSaveQuestion = QStringLiteral("データをセーブしますか？");

ArraysWindow& Opened()
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    return Window();
}

// The study read into the window by 開く (a study before it given up).
void Read(ArraysWindow& w, const QTemporaryDir& dir, const Study& study)
{
    const QString path = dir.filePath(QStringLiteral("study.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StudyImage(study));
    f.close();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    ASSERT_EQ(w.study(), study);
}

// The window opened with `study` read from a file of `dir`, on its tab `tab`.
ArraysWindow& OpenedOnTab(const QTemporaryDir& dir, const Study& study, int tab)
{
    ArraysWindow& w = Opened();
    Read(w, dir, study);
    w.tabs->setCurrentIndex(tab);
    return w;
}

// An L8 study of A on column 1 with the outer side `outer` (an index of OuterChoices), each
// observation its number in the table (run r, observation k: 100 r + k).
Study Crossed(int outer, int repeatsPerOuterRun = 1)
{
    Study s = NewStudy(ArrayId::L8);
    Factor a;
    a.symbol = QStringLiteral("A");
    a.columns = {1};
    EXPECT_EQ(AssignFactor(s, a), QString());
    if (outer <= 2) EXPECT_EQ(SetCompoundOuter(s, outer + 1), QString());
    else EXPECT_EQ(SetOuterArray(s, kOuterArrays[size_t(outer - 3)]), QString());
    EXPECT_EQ(SetRepeatsPerOuterRun(s, repeatsPerOuterRun), QString());
    for (size_t r = 0; r < s.data.size(); ++r)
        for (size_t k = 0; k < s.data[r].size(); ++k) s.data[r][k] = double(100 * (r + 1) + k + 1);
    return s;
}

int Held(const Study& s)
{
    int n = 0;
    for (const auto& run : s.data)
        for (const auto& y : run) n += y.has_value();
    return n;
}

} // namespace

// いいえ on 閉じる gives up nothing but the question: the study stays on screen and changed,
// and the program's end asks about it over the window, shown again for the question.
TEST(ArraysKeeping, NoOnCloseKeepsTheStudyChangedAndTheProgramsEndAsks)
{
    ArraysWindow& w = Opened();
    w.symbolEdit->setText(QStringLiteral("A"));
    w.columnEdit->setText(QStringLiteral("1"));
    w.assignButton->click();
    ASSERT_TRUE(w.changed());
    const Study typed = w.study();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.closeAction->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kSaveQuestion});
    EXPECT_TRUE(w.changed());
    // The program's end asks, over the window shown for it; キャンセル stays.
    pf::DialogScript::clear();
    bool shownWhenAsked = false;
    pf::DialogScript::setHook([&](const pf::DialogRecord&) { shownWhenAsked = w.isVisible(); });
    pf::DialogScript::answer(pf::vbCancel);
    EXPECT_FALSE(basMenue::AskUnsavedWork());
    pf::DialogScript::setHook({});
    ASSERT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kSaveQuestion});
    EXPECT_EQ(pf::DialogScript::records()[0].over.data(), static_cast<QWidget*>(&w));
    EXPECT_TRUE(shownWhenAsked);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.study(), typed);
    // Opened again it shows the study, still changed; いいえ at the end goes on.
    Opened();
    EXPECT_EQ(w.study(), typed);
    EXPECT_TRUE(w.changed());
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    EXPECT_TRUE(basMenue::AskUnsavedWork());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kSaveQuestion});
}

// Another outer side over observations asks first, and says how many the new layout leaves
// out; いいえ keeps them all.
TEST(ArraysKeeping, AnotherOuterSideSaysHowManyObservationsGo)
{
    QTemporaryDir dir;
    ArraysWindow& w = Opened();
    Read(w, dir, Crossed(3));  // L4: 4 observations a run, 32 in all
    ASSERT_EQ(Held(w.study()), 32);
    const Study before = w.study();
    w.tabs->setCurrentIndex(1);
    struct Case {
        int outer;
        const char* question;
        int held;
    };
    const Case cases[] = {
        {1, "誤差因子（外側）を変更すると、データの並びが変わり、16 個のデータが消えます。よろしいですか？", 16},
        {0, "誤差因子（外側）を変更すると、データの並びが変わり、24 個のデータが消えます。よろしいですか？", 8},
        {4, "誤差因子（外側）を変更すると、データの並びが変わります。よろしいですか？", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outer);
        ASSERT_EQ(w.study(), before);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        w.outerBox->setCurrentIndex(c.outer);
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QString::fromUtf8(c.question)});
        EXPECT_EQ(w.study(), before);
        EXPECT_EQ(w.outerBox->currentIndex(), 3);
        pf::DialogScript::answer(pf::vbYes);
        w.outerBox->setCurrentIndex(c.outer);
        EXPECT_EQ(Held(w.study()), c.held);
        Read(w, dir, before);
    }
}

// With an outer side 繰り返し数 holds the repeats at each outer run, 1 to 100 / (signal levels ×
// outer runs), and refuses more in words; each observation keeps its outer run and repeat;
// the signal factor beyond the limit is refused in words. The file keeps the study.
TEST(ArraysKeeping, WithAnOuterSideTheBoxHoldsTheRepeatsAtEachOuterRun)
{
    QTemporaryDir dir;
    ArraysWindow& w = Opened();
    Read(w, dir, Crossed(4));  // an L8 outer array, 8 observations a run
    w.tabs->setCurrentIndex(2);
    EXPECT_EQ(w.repeatsBox->value(), 1);
    pf::DialogScript::clear();
    w.repeatsBox->setValue(3);
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(w.study().repeats, 24);
    EXPECT_EQ(RepeatsPerOuterRun(w.study()), 3);
    EXPECT_EQ(w.repeatsBox->value(), 3);
    // Each observation at its outer run, the new repeats empty.
    for (int k = 1; k <= 24; ++k) {
        const ObservationPlace p = PlaceOf(w.study(), k);
        const std::optional<double> y = w.study().data[1][size_t(k - 1)];
        if (p.repeat == 1) EXPECT_EQ(y, std::optional<double>(200 + p.outerRun)) << k;
        else EXPECT_FALSE(y) << k;
    }
    EXPECT_EQ(w.dataGrid->horizontalHeaderItem(3)->text(), QStringLiteral("外側2-1"));
    // Beyond the limit: refused in words, nothing changed.
    for (int n : {13, 104}) {
        pf::DialogScript::clear();
        w.repeatsBox->setValue(n);
        EXPECT_EQ(pf::DialogScript::prompts(),
                  std::vector<QString>{QStringLiteral("繰り返し数を %1 にできません。1回の実験のデータは 100 個までです（%2 個になります）。")
                                           .arg(n)
                                           .arg(8 * n)});
        EXPECT_EQ(w.study().repeats, 24);
        EXPECT_EQ(w.repeatsBox->value(), 3);
    }
    w.repeatsBox->setValue(12);
    EXPECT_EQ(w.study().repeats, 96);
    // Fewer repeats drop the last ones at each outer run, asked first in the box's count.
    w.DataCellTyped(2, 2, QStringLiteral("7.5"));  // outer run 1, repeat 2
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.repeatsBox->setValue(1);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("繰り返し数を 1 にすると、1 個のデータが消えます。よろしいですか？")});
    EXPECT_EQ(w.study().repeats, 96);
    EXPECT_EQ(w.repeatsBox->value(), 12);
    // Saved and read back the same.
    const Study twelve = w.study();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("twelve.txt")));
    w.saveAsAction->trigger();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("twelve.txt")));
    w.openAction->trigger();
    EXPECT_EQ(w.study(), twelve);
    EXPECT_EQ(w.repeatsBox->value(), 12);

    // Over an L18 outer array ten signal levels are refused, five taken.
    Read(w, dir, Crossed(7));
    w.tabs->setCurrentIndex(2);
    pf::DialogScript::clear();
    w.signalBox->setCurrentText(QStringLiteral("10"));
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("信号因子の水準数を 10 にできません。1回の実験のデータは 100 個までです（180 個になります）。")});
    EXPECT_TRUE(w.study().signalValues.empty());
    EXPECT_EQ(w.signalBox->currentIndex(), 0);
    w.signalBox->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(w.study().signalValues.size(), 5u);
    EXPECT_EQ(w.study().repeats, 90);
    // The observations stay at the first signal level's outer runs.
    EXPECT_EQ(w.study().data[0][17], std::optional<double>(118));
    EXPECT_FALSE(w.study().data[0][18]);
    pf::DialogScript::clear();
    w.repeatsBox->setValue(2);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("繰り返し数を 2 にできません。1回の実験のデータは 100 個までです（180 個になります）。")});
    EXPECT_EQ(w.study().repeats, 90);
}

// The boxes of a picture's save from the response graph and the interaction plots (the
// refusal of a kept name, the replace question, a write that fails) are owned by the window
// the plot is in, whatever window was active.
TEST(ArraysKeeping, ThePlotsSaveBoxesAreOwnedByThePlotsWindow)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenedOnTab(dir, c.study, 3);
    w.interactionPlotButton->click();
    ASSERT_NE(w.interactionPlots, nullptr);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const QString kept = QDir(pf::App::path()).filePath(QStringLiteral("データファイル/picture.png"));
    ASSERT_FALSE(keptfiles::SaveRefusal(kept).isEmpty());
    const QString existing = dir.filePath(QStringLiteral("there.png"));
    QFile(existing).open(QIODevice::WriteOnly);
    const QString nowhere = dir.filePath(QStringLiteral("gone/picture.png"));
    for (QWidget* plot : {static_cast<QWidget*>(w.graph), static_cast<QWidget*>(w.interactionPlots)}) {
        SCOPED_TRACE(plot->window()->windowTitle().toStdString());
        const auto save = [plot] {
            if (auto* g = dynamic_cast<ResponseGraph*>(plot)) g->SavePicture();
            else static_cast<InteractionPlots*>(plot)->SavePicture();
        };
        const auto otherInFront = [&] {
            other.activateWindow();
            ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &other; }));
        };
        pf::DialogScript::clear();
        for (const QString& path : {kept, nowhere}) {
            otherInFront();
            pf::FileDialogScript::answer(path);
            save();
        }
        // The replace question is the real dialog's: a name of a file that exists chosen in
        // it, いいえ, and the dialog cancelled.
        otherInFront();
        pf::FileDialogScript::activate(false);
        int dialogs = 0;
        const auto dialogShown = [] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return d && d->isVisible();
        };
        const std::function<void()> choose = [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (++dialogs == 1) {
                d->selectFile(existing);
                static_cast<QDialog*>(d)->accept();  // as its 保存 button does
                other.activateWindow();
                testsupport::onceWhen(dialogShown, choose);
            } else {
                d->reject();
            }
        };
        testsupport::onceWhen(dialogShown, choose);
        pf::DialogScript::answer(pf::vbNo);
        save();
        pf::FileDialogScript::activate(true);
        EXPECT_EQ(dialogs, 2);
        ASSERT_EQ(pf::DialogScript::records().size(), 3u);
        EXPECT_TRUE(pf::DialogScript::records()[2].prompt.contains(QStringLiteral("置き換えますか")));
        for (const pf::DialogRecord& r : pf::DialogScript::records())
            EXPECT_EQ(r.over.data(), plot->window()) << r.prompt.toStdString();
    }
}

// A level typed equal to the one the table proposes is chosen: it stays when the proposal
// moves.
TEST(ArraysKeeping, ALevelTypedAsShownIsChosen)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    Study s = c.study;
    s.newLevels.clear();
    ArraysWindow& w = Opened();
    Read(w, dir, s);
    w.tabs->setCurrentIndex(4);
    ASSERT_GE(w.levelGrid->rowCount(), 2);
    ASSERT_TRUE(w.study().newLevels.empty());
    const QString shown = w.levelGrid->item(1, 1)->text();
    ASSERT_FALSE(shown.isEmpty());
    w.levelGrid->setFocus();
    w.levelGrid->setCurrentCell(1, 1);
    if (!w.levelGrid->viewport()->findChild<QLineEdit*>()) w.levelGrid->editItem(w.levelGrid->item(1, 1));
    auto* editor = w.levelGrid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(shown);
    QTest::keyClick(editor, Qt::Key_Return);
    const QString symbol = w.study().factors[1].symbol;
    // The editor commits once the key's event has been handled.
    testsupport::settle();
    ASSERT_EQ(w.study().newLevels.count(symbol), 1u);
    EXPECT_EQ(QString::number(w.study().newLevels.at(symbol)), shown);
}

// A refused confirmation value leaves its box (the study's values shown again) and is said
// once, though the box's editing ends twice (its key and its focus).
TEST(ArraysKeeping, ARefusedConfirmationLeavesItsBoxAndIsSaidOnce)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenedOnTab(dir, c.study, 4);
    const QString before = w.confirmNewEdit->text();
    w.confirmNewEdit->setText(QStringLiteral("12 x"));
    pf::DialogScript::clear();
    emit w.confirmNewEdit->editingFinished();
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("確認実験の「x」は数値ではありません。")});
    EXPECT_EQ(w.confirmNewEdit->text(), before);
    EXPECT_EQ(w.study().confirmation, c.study.confirmation);
}

// 解析's reports take each table once: η's response table and the second characteristic's are
// not taken again under the quantities' names.
TEST(ArraysKeeping, TheAnalysisReportsTakeEachTableOnce)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    QTemporaryDir dir;
    ArraysWindow& w = OpenedOnTab(dir, c.study, 3);
    const QString chosen = dir.filePath(QStringLiteral("analysis.csv"));
    pf::FileDialogScript::answer(chosen);
    w.csvAction->trigger();
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("analysis_*.csv")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 5);
    std::map<QByteArray, QString> seen;
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray body = file.readAll();
        const auto [at, fresh] = seen.emplace(body, f);
        EXPECT_TRUE(fresh) << f.toStdString() << " is " << at->second.toStdString();
    }
}

// A text typed into a refusal is quoted whole: a NUL among it shows as its symbol, and the
// message goes on past it (a box's text would end at the NUL).
TEST(ArraysKeeping, ATypedTextIsQuotedWholeInItsRefusal)
{
    const QString nul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    const QString shown = QStringLiteral("1\u24002");
    Study s = NewStudy(ArrayId::L8);
    EXPECT_EQ(RemoveInteractionOf(s, QStringLiteral("A") + QChar(0), QStringLiteral("B")),
              QStringLiteral("A\u2400×Bの交互作用は割り付けられていません。"));
    Factor a;
    a.symbol = QStringLiteral("A");
    a.columns = {1};
    ASSERT_EQ(AssignFactor(s, a), QString());
    a.symbol = QStringLiteral("B");
    a.columns = {2};
    ASSERT_EQ(AssignFactor(s, a), QString());
    ASSERT_EQ(NameFactor(s, QStringLiteral("A"), nul), QString());
    EXPECT_EQ(NameFactor(s, QStringLiteral("B"), nul), QStringLiteral("因子名「%1」はすでに使われています。").arg(shown));
    std::vector<std::pair<QString, QString>> pairs;
    EXPECT_EQ(TypedInteractions(QStringLiteral("A") + QChar(0) + QStringLiteral("B"), pairs),
              QStringLiteral("「A\u2400B」は交互作用ではありません。A×B のように入力してください。"));
    ArraysWindow& w = Opened();
    pf::DialogScript::clear();
    w.TargetTyped(nul);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("目標値「%1」は数値ではありません。").arg(shown)});
}

// ---- Digits: numbers show the digits their size needs.

// An S or V: three decimals; below 0.001 four significant figures; what is only the rounding
// of a sum that is 0 beside the table's largest S still "0.000".
TEST(ArraysDigits, SquaresBelowAThousandthShowFourSignificantFigures)
{
    const struct {
        double v, total;
        const char* shown;
    } cases[] = {
        {1.5, 10, "1.500"},          {0.0012345, 10, "0.001"},  {0.00012345678, 10, "0.0001235"},
        {-0.00012345678, 10, "-0.0001235"}, {4e-8, 1e-7, "0.00000004000"}, {0.00099996, 1, "0.0010000"},
        {2.5e-20, 1e-19, "2.500E-20"}, {1e-31, 1, "0.000"},       {0.0004, 1e8, "0.000"},
        {0, 0, "0.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnovaNumberText(c.v, c.total), QString::fromLatin1(c.shown)) << c.v;
}

// A study measured to 0.1 µm on a 10 mm part: A's levels 10.0001 and 10.0003 mm, so that
// S_A = 4 × 0.0001² = 4e-8 = St (the formula written out), shown in its figures, not 0.000.
TEST(ArraysDigits, ATenthOfAMicronStudyShowsItsSums)
{
    Study s = NewStudy(ArrayId::L4);
    Factor a;
    a.symbol = QStringLiteral("A");
    a.columns = {1};
    ASSERT_EQ(AssignFactor(s, a), QString());
    for (int r = 1; r <= 4; ++r) s.data[size_t(r - 1)][0] = ArrayOf(ArrayId::L4).level(r, 1) == 1 ? 10.0001 : 10.0003;
    const Table t = AnovaTable(AnovaOf(s, ResponsesOf(s)));
    const auto row = [&t](const char* label) {
        for (const QStringList& r : t.rows)
            if (r[0] == QLatin1String(label)) return r;
        return QStringList();
    };
    EXPECT_EQ(row("A").value(1), QStringLiteral("0.00000004000"));
    EXPECT_EQ(row("A").value(3), QStringLiteral("0.00000004000"));
    EXPECT_EQ(row("St").value(1), QStringLiteral("0.00000004000"));
    EXPECT_EQ(row("e").value(1), QStringLiteral("0.000"));
}

// β's tables show four decimals (its values are often well under 1), as R's values of a
// dynamic study with β the second characteristic: its ANOVA's small S and V in significant
// figures, its response table, the two steps' estimate and limits, the adjustment.
TEST(ArraysDigits, BetaShowsFourDecimals)
{
    const arraystest::Case& c = arraystest::CaseNamed(QStringLiteral("l8-zero-l4"));
    ASSERT_EQ(EffectiveSecond(c.study), SecondKind::Beta);
    QTemporaryDir dir;
    ArraysWindow& w = OpenedOnTab(dir, c.study, 3);
    // "row second LABEL φ S V F P mark ρ", as R found it.
    const auto R = [&c](const char* label, int at) {
        for (const QStringList& l : c.find(QStringLiteral("row")))
            if (l[1] == QLatin1String("second") && l[2] == QString::fromUtf8(label)) return *arraystest::Num(l[at]);
        ADD_FAILURE() << label;
        return 0.0;
    };
    const int ab = RowOf(w.secondAnovaGrid, QStringLiteral("A×B"));
    EXPECT_EQ(Cell(w.secondAnovaGrid, ab, 1), pf::FixedText(R("A×B", 4), 8));  // 0.0000545..
    EXPECT_EQ(Cell(w.secondAnovaGrid, ab, 3), pf::FixedText(R("A×B", 5), 8));
    EXPECT_EQ(Cell(w.secondAnovaGrid, RowOf(w.secondAnovaGrid, QStringLiteral("e")), 3), pf::FixedText(R("e", 5), 7));
    // "effect beta B width rank mean1 mean2".
    const int b = RowOf(w.secondEffectGrid, QStringLiteral("B"));
    for (const QStringList& l : c.find(QStringLiteral("effect")))
        if (l[1] == QLatin1String("beta") && l[2] == QLatin1String("B")) {
            EXPECT_EQ(Cell(w.secondEffectGrid, b, 1), pf::FixedText(*arraystest::Num(l[5]), 4));
            EXPECT_EQ(Cell(w.secondEffectGrid, b, 3), pf::FixedText(*arraystest::Num(l[3]), 4));
        }
    w.tabs->setCurrentIndex(4);
    for (const QStringList& p : c.find(QStringLiteral("predict")))
        if (p[1] == QLatin1String("second")) {
            EXPECT_EQ(Cell(w.twoStepGrid, RowOf(w.twoStepGrid, QStringLiteral("推定値")), 3), pf::FixedText(*arraystest::Num(p[4]), 4));
            EXPECT_EQ(Cell(w.twoStepGrid, RowOf(w.twoStepGrid, QStringLiteral("信頼限界(±)")), 3),
                      pf::FixedText(*arraystest::Num(p[3]), 4));
        }
    const std::vector<QStringList> rows = c.find(QStringLiteral("adjustrow"));
    ASSERT_EQ(w.adjustGrid->rowCount(), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        EXPECT_EQ(Cell(w.adjustGrid, i, 1), pf::FixedText(*arraystest::Num(rows[size_t(i)][2]), 4));
}

// A study without an outer side whose robust defaults are untouched, every tab visited, writes
// as before: no robust part. Its 第二特性 chosen, it writes one, which reads back.
TEST(ArraysKeeping, AStudyWhoseDefaultsAreUntouchedWritesAsBefore)
{
    const arraystest::Reference& r = arraystest::References().front();
    Study plain = r.study;
    plain.response = Response::Nominal;
    plain.robust = Robust{};
    QTemporaryDir dir;
    ArraysWindow& w = Opened();
    Read(w, dir, plain);
    for (int tab = 0; tab < w.tabs->count(); ++tab) w.tabs->setCurrentIndex(tab);
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    pf::FileDialogScript::answer(path);
    w.saveAsAction->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();
    EXPECT_EQ(w.study().robust, Robust{});
    EXPECT_EQ(written, StudyImage(plain));
    // The robust part begins where the confirmation ends: nothing beyond it here.
    Study second = plain;
    second.robust.second = SecondKind::Sensitivity;
    const QByteArray withPart = StudyImage(second);
    ASSERT_TRUE(withPart.startsWith(written));
    EXPECT_GT(withPart.size(), written.size());
    const StudyOrRefusal back = ParseStudy(withPart, QStringLiteral("second.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, second);
}
