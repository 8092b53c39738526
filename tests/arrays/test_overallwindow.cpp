// Several characteristics through the array window: the data tab's box shows one at a time,
// characteristics added, named and taken off; the window 総合評価 draws the weld study's
// tables, takes levels and loss data typed (refusing what is wrong by its message, the study
// unchanged), searches the levels of least loss off the window's thread (the window answering
// meanwhile, キャンセル stopping it) and takes the result into the levels chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "arrays/ArraysWindow.h"
#include "arrays/Characteristics.h"
#include "arrays/OverallWindow.h"
#include "arrays/StudyFile.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/frmPrint.h"
#include "sidewindows.h"
#include "weldstudy.h"

using namespace arrays;

namespace {

using arraystest::Type;
using arraystest::Until;
using arraystest::WindowWith;

TEST(ArraysOverallWindow, TheDataTabShowsOneCharacteristicAtATime)
{
    ArraysWindow& w = WindowWith(arraystest::WeldStudy());
    w.tabs->setCurrentIndex(2);
    ASSERT_EQ(w.characteristicBox->count(), 3);
    EXPECT_EQ(w.characteristicBox->itemText(1).toStdString(), "ビード幅");
    w.characteristicBox->setCurrentIndex(1);
    EXPECT_EQ(w.study().characteristics.shown, 1);
    EXPECT_EQ(w.characteristicNameEdit->text().toStdString(), "ビード幅");
    EXPECT_EQ(w.dataGrid->item(1, 0)->text().toStdString(), "6.14");
    w.characteristicBox->setCurrentIndex(0);
    EXPECT_EQ(w.dataGrid->item(1, 0)->text().toStdString(), "340.44");
    // Named in the box; a name used twice refused, the study unchanged.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbOK);
    const Study before = w.study();
    w.characteristicNameEdit->setText(QStringLiteral("スパッタ"));
    emit w.characteristicNameEdit->editingFinished();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0].toStdString(), "特性名「スパッタ」はすでに使われています。");
    EXPECT_EQ(w.study(), before);
    // Added, shown empty; taken off, asked first when it holds observations.
    w.addCharacteristicButton->click();
    EXPECT_EQ(CharacteristicCount(w.study()), 4);
    EXPECT_EQ(w.characteristicBox->currentIndex(), 3);
    EXPECT_EQ(w.characteristicBox->currentText().toStdString(), "特性4");
    w.removeCharacteristicButton->click();
    EXPECT_EQ(CharacteristicCount(w.study()), 3);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    w.removeCharacteristicButton->click();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0].toStdString(), "特性「強度」のデータ 54 個が消えます。よろしいですか？");
    EXPECT_EQ(CharacteristicCount(w.study()), 3);
    pf::DialogScript::clear();
}

TEST(ArraysOverallWindow, LevelsAndLossDataTypedAndTheLeastLossTaken)
{
    ArraysWindow& w = WindowWith(arraystest::WeldStudy());
    w.overallButton->click();
    ASSERT_TRUE(w.overall && w.overall->isVisible());
    OverallWindow& o = *w.overall;
    EXPECT_EQ(o.overallGrid->rowCount(), 6);
    EXPECT_EQ(o.lossGrid->rowCount(), 4);
    EXPECT_EQ(o.lossGrid->item(3, 5)->text().toStdString(), "294.87");
    // Sums of money on the screen with thousands separators.
    EXPECT_EQ(o.lossGrid->item(3, 3)->text().toStdString(), "1,500.06");
    EXPECT_EQ(o.lossGrid->item(3, 6)->text().toStdString(), "14,743,298.62");
    // A chosen level typed: the loss at it.
    Type(o.levelGrid, 5, 2, QStringLiteral("1"));
    EXPECT_EQ(w.study().characteristics.chosen.at(QStringLiteral("F")), 1);
    // Refused where typed, the study unchanged: Δ0 of 0, a level beyond the factor's.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbOK);
    const Study before = w.study();
    Type(o.characteristicGrid, 0, 4, QStringLiteral("0"));
    Type(o.levelGrid, 0, 2, QStringLiteral("3"));
    Type(o.characteristicGrid, 2, 3, QStringLiteral("5"));
    const std::vector<QString> prompts = pf::DialogScript::prompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].toStdString(), "Δ0 は 0 より大きい値にしてください。");
    EXPECT_EQ(prompts[1].toStdString(), "因子 A の水準は 1〜2 の数にしてください。");
    EXPECT_EQ(prompts[2].toStdString(), "望小 には目標値がありません。");
    // Each box owned by the window it was raised from.
    for (const pf::DialogRecord& r : pf::DialogScript::records()) EXPECT_EQ(r.over.data(), &o);
    EXPECT_EQ(w.study(), before);
    EXPECT_EQ(o.characteristicGrid->item(0, 4)->text().toStdString(), "200");
    pf::DialogScript::clear();
    // The least loss searched off the window's thread, then taken into the levels chosen.
    o.searchButton->click();
    EXPECT_TRUE(Until([&] { return !o.Searching(); }));
    ASSERT_TRUE(o.Result());
    EXPECT_EQ(o.searchResult->text().toStdString(),
              "損失最小の水準（全組合せ、486 通りを評価）: A2 B2 C2 D2 E3 F1　合計損失 794.93 円");
    EXPECT_EQ(o.progress->value(), 1000);
    ASSERT_TRUE(o.takeButton->isEnabled());
    o.takeButton->click();
    EXPECT_EQ(w.study().characteristics.chosen, arraystest::Levels("222231"));
    // The file keeps what was chosen.
    const StudyOrRefusal back = ParseStudy(StudyImage(w.study()), QStringLiteral("weld.txt"));
    ASSERT_TRUE(back.study);
    EXPECT_EQ(back.study->characteristics.chosen, arraystest::Levels("222231"));
    // The result stays while the study is the one searched (the levels taken, another
    // characteristic shown, the units a year typed), and goes with an observation changed.
    w.characteristicBox->setCurrentIndex(2);
    o.unitsEdit->setText(QStringLiteral("60000"));
    emit o.unitsEdit->editingFinished();
    ASSERT_EQ(w.study().characteristics.unitsPerYear, 60000);
    EXPECT_TRUE(o.Result());
    EXPECT_TRUE(o.takeButton->isEnabled());
    w.ChangeStudy([](Study& s) {
        s.data[0][0] = 9.9;
        return QString();
    });
    EXPECT_FALSE(o.Result());
    EXPECT_FALSE(o.takeButton->isEnabled());
    EXPECT_TRUE(o.searchResult->text().isEmpty());
}

// The texts the print dialog's 印刷 prints, pressed once the dialog is up.
QStringList PrintedTexts()
{
    pf::Printer().clearOps();
    if (!frmPrint.loaded()) return {};
    frmPrint->Command2.Click();
    QStringList texts;
    for (const pf::PrintOp& op : pf::Printer().ops())
        if (op.kind == pf::PrintOp::Text) texts << op.text;
    return texts;
}

TEST(ArraysOverallWindow, ItsTablesCopyPrintAndSaveAsCsvAndGoIntoTheReports)
{
    ArraysWindow& w = WindowWith(arraystest::WeldStudy());
    w.tabs->setCurrentIndex(2);  // the data tab in front, whose tables are not 総合評価's
    w.overallButton->click();
    OverallWindow& o = *w.overall;
    const QStringList titles = {QStringLiteral("特性"), QStringLiteral("総合評価"), QStringLiteral("水準"),
                                QStringLiteral("選んだ水準での推定"), QStringLiteral("品質損失")};
    // A copy and a CSV keep plain numbers.
    const QString total = QStringLiteral("合計\t\t\t1500.06\t1205.20\t294.87\t14743298.62");
    o.copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(total)) << QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("選んだ水準での推定")));
    // A file a table, named after it, its header row first.
    QTemporaryDir dir;
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(dir.filePath(QStringLiteral("weld.csv")));
    o.csvButton->click();
    for (const QString& t : titles)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("weld_") + t + QStringLiteral(".csv")))) << t.toStdString();
    QFile loss(dir.filePath(QStringLiteral("weld_品質損失.csv")));
    ASSERT_TRUE(loss.open(QIODevice::ReadOnly));
    const QByteArray csv = loss.readAll();
    EXPECT_TRUE(csv.startsWith(QStringLiteral("\uFEFF特性,損失の式,損失係数 k,現行条件 推定（円）,選んだ水準 推定（円）").toUtf8()))
        << csv.left(80).toStdString();
    EXPECT_TRUE(csv.contains("\r\n合計,,,1500.06,1205.20,294.87,14743298.62,,\r\n")) << csv.toStdString();
    // 印刷... prints 総合評価's tables when the dialog's 印刷 is pressed, the window's own
    // 印刷 its tab's.
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    o.printButton->click();
    const QStringList printed = PrintedTexts();
    for (const QString& t : {QStringLiteral("品質損失"), QStringLiteral("選んだ水準での推定"), QStringLiteral("14,743,298.62")})
        EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(t)) << t.toStdString() << ": " << printed.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("340.44")));
    w.printAction->trigger();
    const QStringList tab = PrintedTexts();
    EXPECT_TRUE(tab.contains(QStringLiteral("340.44"))) << tab.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(tab.join(QLatin1Char('\n')).contains(QStringLiteral("品質損失")));
    pf::PrinterTest::reset();
    // The study's report and workbook take them as a section of their own.
    bool reported = false;
    for (const pf::reportdocument::Section& section : w.ReportSections())
        if (section.title == QStringLiteral("総合評価")) {
            reported = true;
            QStringList got;
            for (const pf::tableexport::Table& t : section.tables) got << t.title;
            EXPECT_EQ(got, titles);
        }
    EXPECT_TRUE(reported);
}

// A value changed while the search runs: its result, not the study's, is dropped in words;
// ％データ's A0 is typed without a Δ0.
TEST(ArraysOverallWindow, AChangeDuringTheSearchDropsItsResultInWords)
{
    ArraysWindow& w = WindowWith(arraystest::WeldStudy());
    w.overallButton->click();
    OverallWindow& o = *w.overall;
    o.searchButton->click();
    ASSERT_TRUE(o.Searching());
    w.ChangeStudy([](Study& s) {
        s.data[0][0] = 9.9;
        return QString();
    });
    EXPECT_TRUE(Until([&] { return !o.Searching(); }));
    EXPECT_FALSE(o.Result());
    EXPECT_FALSE(o.takeButton->isEnabled());
    EXPECT_EQ(o.searchResult->text(), StaleSearchText());
    // The spatter as ％データ: its A0 alone is its loss data.
    w.ChangeStudy([](Study& s) {
        ShowCharacteristic(s, 2);
        s.response = Response::Percent;
        for (auto& run : s.data)
            for (auto& y : run) y = 12.5;
        return SetLossData(s, 2, std::nullopt);
    });
    pf::DialogScript::clear();
    Type(o.characteristicGrid, 2, 5, QStringLiteral("350"));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    ASSERT_TRUE(CharacteristicInfo(w.study(), 2).loss);
    EXPECT_EQ(CharacteristicInfo(w.study(), 2).loss->a0, 350);
    EXPECT_EQ(o.characteristicGrid->item(2, 4)->text(), QString());
    pf::DialogScript::clear();
}

// The searches held before their first set while the test runs.
struct Held {
    Held() { SearchScript::setHeld(true); }
    ~Held() { SearchScript::setHeld(false); }
};

Study TenFactorStudy()
{
    Study s = NewStudy(ArrayId::L27, 3);
    for (int i = 0; i < 10; ++i) {
        Factor f;
        f.symbol = QString(QLatin1Char(char('A' + i)));
        f.levels = 3;
        f.columns = {i + 1};
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    s.response = Response::Smaller;
    for (size_t r = 0; r < s.data.size(); ++r)
        for (size_t k = 0; k < 3; ++k) s.data[r][k] = 1.0 + double((r * 7 + k * 3) % 11) / 10;
    EXPECT_EQ(SetLossData(s, 0, analysis::LossData{1, 100, {}, {}}), QString());
    return s;
}

TEST(ArraysOverallWindow, TheSearchIsCancelledAndTheWindowAnswersMeanwhile)
{
    // Ten 3-level factors on L27, the search held while it runs.
    const Held held;
    ArraysWindow& w = WindowWith(TenFactorStudy());
    w.overallButton->click();
    OverallWindow& o = *w.overall;
    o.searchButton->click();
    EXPECT_TRUE(o.Searching());
    EXPECT_FALSE(o.searchButton->isEnabled());
    // The window takes a click while it searches.
    w.tabs->setCurrentIndex(0);
    EXPECT_EQ(w.tabs->currentIndex(), 0);
    o.cancelButton->click();
    EXPECT_TRUE(Until([&] { return !o.Searching(); }));
    EXPECT_FALSE(o.Result());
    EXPECT_FALSE(o.takeButton->isEnabled());
    EXPECT_TRUE(o.searchButton->isEnabled());
    EXPECT_EQ(o.searchResult->text().toStdString(), "損失最小の水準の探索を取り消しました。");
    // Searched again to its end: the least, proved.
    SearchScript::setHeld(false);
    o.searchButton->click();
    EXPECT_TRUE(Until([&] { return !o.Searching(); }));
    ASSERT_TRUE(o.Result());
    EXPECT_TRUE(o.Result()->search.proved);
    EXPECT_TRUE(o.searchResult->text().startsWith(QStringLiteral("損失最小の水準（全組合せ、59049 通りを評価）: ")))
        << o.searchResult->text().toStdString();
    EXPECT_EQ(o.progress->value(), 1000);
}

} // namespace
