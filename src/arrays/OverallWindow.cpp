// The window 総合評価: several characteristics side by side, the loss and its least.
#include "arrays/OverallWindow.h"

#include <QGridLayout>
#include <cmath>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "arrays/ArraysWindow.h"
#include "arrays/ResultGrids.h"
#include "platform/fieldtext.h"
#include "shell/reportmenu.h"

namespace arrays {

namespace {

// What the least loss was searched on: the study without what the search does not read (the
// levels chosen, the characteristic shown, the money unit, the units a year, the conflicts'
// threshold).
Study SearchedPart(Study s)
{
    // Both studies compared are brought to the characteristic at index 0, so that looking at
    // another one does not by itself make them differ.
    ShowCharacteristic(s, 0);
    KeepShown(s);
    // TakeResult writes the found levels into chosen. Were they compared, taking a result would at
    // once make that same result stale.
    s.characteristics.chosen.clear();
    s.characteristics.moneyUnit.clear();
    s.characteristics.unitsPerYear.reset();
    s.characteristics.conflictPercent = 0;
    return s;
}

// Set through SearchScript and read by the search's worker thread, hence atomic.
std::atomic<bool> g_held{false};

} // namespace

QString StaleSearchText()
{
    return QStringLiteral("探索のあいだに条件が変わったため、この探索の結果は使いません。もう一度探してください。");
}

namespace SearchScript {
// While held, the worker waits inside its progress callback, a millisecond at a time, before it
// reports a fraction. A cancel ends the wait even when the hold is still on, so closing the window
// cannot hang on it.
void setHeld(bool held) { g_held = held; }
} // namespace SearchScript

// The pages and buttons are built before ConnectActions, which connects to the widgets they
// create. The timer is made here but left stopped: StartSearch starts it and Finish stops it.
OverallWindow::OverallWindow(ArraysWindow& owner) : QDialog(&owner), owner_(owner)
{
    setWindowTitle(QStringLiteral("総合評価"));
    setWindowModality(Qt::NonModal);
    // Two pages, each whole at 1024x768: the characteristics with their loss data and the
    // levels with the predictions at them; 総合評価 and the loss.
    auto* outer = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    outer->addWidget(pages, 1);
    BuildCharacteristicsPage();
    BuildEvaluationPage();
    BuildButtons(*outer);

    poll_ = new QTimer(this);
    // The window learns of the worker's progress by asking every 30 ms, so the worker need not
    // touch a widget or post an event.
    poll_->setInterval(30);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    ConnectActions();
    // As large as the screen allows, up to what the tables need.
    const QRect screen = owner.screen() ? owner.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The margins leave room for the window's frame. With 1024x768 available the size is min(960,
    // 984) by min(720, 708), that is 960x708.
    resize(std::min(960, screen.width() - 40), std::min(720, screen.height() - 60));
}

// 特性と水準: the characteristics, the money unit, the units a year and the conflicts'
// threshold, the levels and the predictions at them.
void OverallWindow::BuildCharacteristicsPage()
{
    auto* page = new QWidget;
    pages->addTab(page, QStringLiteral("特性と水準"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("特性"), page));
    characteristicGrid = ResultGrid(page, QStringLiteral("特性"));
    characteristicGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
    layout->addWidget(characteristicGrid, 2);
    auto* money = new QHBoxLayout;
    moneyEdit = new QLineEdit(page);
    moneyEdit->setAccessibleName(QStringLiteral("金額の単位"));
    unitsEdit = new QLineEdit(page);
    unitsEdit->setAccessibleName(QStringLiteral("年間生産数"));
    thresholdEdit = new QLineEdit(page);
    thresholdEdit->setAccessibleName(QStringLiteral("競合とする寄与率(%)"));
    for (auto [label, edit] : {std::pair{QStringLiteral("金額の単位"), moneyEdit}, std::pair{QStringLiteral("年間生産数"), unitsEdit},
                               std::pair{QStringLiteral("競合とする寄与率(%)"), thresholdEdit}}) {
        money->addWidget(new QLabel(label, page));
        money->addWidget(edit);
    }
    money->addStretch(1);
    layout->addLayout(money);
    auto* levels = new QHBoxLayout;
    levelGrid = ResultGrid(page, QStringLiteral("現行条件と選んだ水準"));
    levelGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    levels->addWidget(levelGrid);
    predictionGrid = ResultGrid(page, QStringLiteral("選んだ水準での推定"));
    levels->addWidget(predictionGrid, 1);
    layout->addLayout(levels, 3);
}

// 総合評価と損失: 総合評価, the characteristics it leaves out, and the loss.
void OverallWindow::BuildEvaluationPage()
{
    auto* second = new QWidget;
    pages->addTab(second, QStringLiteral("総合評価と損失"));
    auto* evaluation = new QVBoxLayout(second);
    evaluation->addWidget(new QLabel(QStringLiteral("総合評価"), second));
    overallGrid = ResultGrid(second, QStringLiteral("総合評価"));
    evaluation->addWidget(overallGrid, 3);
    leftOutLabel = new QLabel(second);
    leftOutLabel->setWordWrap(true);
    evaluation->addWidget(leftOutLabel);
    evaluation->addWidget(new QLabel(QStringLiteral("品質損失"), second));
    lossGrid = ResultGrid(second, QStringLiteral("品質損失"));
    evaluation->addWidget(lossGrid, 2);
}

// The search and the reports under the tables, always in sight.
void OverallWindow::BuildButtons(QVBoxLayout& outer)
{
    auto* search = new QHBoxLayout;
    searchButton = new QPushButton(QStringLiteral("損失最小の水準を探す"), this);
    progress = new QProgressBar(this);
    // The bar counts thousandths of the search's fraction, as Poll sets it.
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setAccessibleName(QStringLiteral("探索の進み具合"));
    cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setEnabled(false);
    takeButton = new QPushButton(QStringLiteral("総合評価に取り込む"), this);
    takeButton->setEnabled(false);
    search->addWidget(searchButton);
    search->addWidget(progress, 1);
    search->addWidget(cancelButton);
    search->addWidget(takeButton);
    outer.addLayout(search);
    searchResult = new QLabel(this);
    searchResult->setWordWrap(true);
    outer.addWidget(searchResult);
    auto* reports = new QHBoxLayout;
    copyButton = new QPushButton(QStringLiteral("表をコピー"), this);
    csvButton = new QPushButton(QStringLiteral("CSVで保存..."), this);
    printButton = new QPushButton(QStringLiteral("印刷..."), this);
    reports->addWidget(copyButton);
    reports->addWidget(csvButton);
    reports->addWidget(printButton);
    reports->addStretch(1);
    outer.addLayout(reports);
}

// Every cell, field and button runs its action under the window's one catch.
void OverallWindow::ConnectActions()
{
    // itemChanged also fires when DrawFrom fills the grid, and drawing_ keeps those from being
    // taken as typing. Row, column and text are copied out before the action, because the change
    // may redraw the grid and the item may not outlive it.
    connect(characteristicGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        owner_.RunAction([=, this] { CharacteristicCellTyped(row, column, text); }, this);
    });
    connect(levelGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        owner_.RunAction([=, this] { LevelCellTyped(row, column, text); }, this);
    });
    // The money unit, the units a year and the conflicts' threshold, each when typed.
    const auto typed = [this](QLineEdit* edit, std::function<QString(Study&, const QString&)> change) {
        // editingFinished comes on Return or on leaving the field, not at each key, so a
        // half-typed number is not judged. The change function is captured by value because the
        // connection outlives this constructor-time call.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, change] {
            if (drawing_) return;
            const QString text = edit->text();
            owner_.RunAction([this, text, change] { owner_.ChangeStudy([&](Study& s) { return change(s, text); }); }, this);
        });
    };
    typed(moneyEdit, [](Study& s, const QString& text) { return SetMoneyUnit(s, text); });
    typed(unitsEdit, [](Study& s, const QString& text) { return SetUnitsPerYear(s, text); });
    // Both ends, 0 and 100, are accepted. The text returned is the refusal, and an empty one lets
    // the change stand.
    typed(thresholdEdit, [](Study& s, const QString& text) -> QString {
        const std::optional<double> v = pf::FiniteNumberOf(text);
        if (!v || *v < 0 || *v > 100) return QStringLiteral("競合とする寄与率は 0〜100 の数にしてください。");
        s.characteristics.conflictPercent = *v;
        return {};
    });
    connect(searchButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { StartSearch(); }, this); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { CancelSearch(); }, this); });
    connect(takeButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { TakeResult(); }, this); });
    connect(copyButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { pf::tableexport::Copy(Tables()); }, this); });
    connect(printButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { owner_.PrintOverall(); }, this); });
    connect(csvButton, &QPushButton::clicked, this, [this] { owner_.RunAction([this] { reportmenu::SaveCsv(this, Tables()); }, this); });
}

// The cancel comes before the join, or closing the window would wait for the whole search. The
// join is needed because the worker reads cancel_ and fraction_ through this, and destroying a
// std::thread that is still joinable terminates the program.
OverallWindow::~OverallWindow()
{
    cancel_ = true;
    if (worker_ && worker_->joinable()) worker_->join();
}

// Redraws everything from one study. The tables are taken by their place in OverallTables: 0 the
// characteristics, 1 総合評価, 2 the levels, 3 the predictions, 4 the loss. A change in that order
// must be followed here.
void OverallWindow::DrawFrom(const Study& s)
{
    // Filling grids and fields emits the same signals as typing. Without this flag a redraw would
    // come back as edits of the study.
    drawing_ = true;
    ForgetIfStale(s);
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    // The copy and the CSV take plain numbers; the screen shows sums of money grouped.
    tables_ = OverallTables(s, all);
    const std::vector<Table> shown = OverallTables(s, all, Money::Grouped);
    // Column 2 is the kind as analysed, which CharacteristicCellTyped has no change for.
    FillGrid(characteristicGrid, tables_[0], [](int, int column) { return column != 2; });
    // The text is set only where it differs, since setText moves the cursor to the end and clears
    // the undo history.
    if (moneyEdit->text() != s.characteristics.moneyUnit) moneyEdit->setText(s.characteristics.moneyUnit);
    const QString units = s.characteristics.unitsPerYear ? QString::number(*s.characteristics.unitsPerYear) : QString();
    if (unitsEdit->text() != units) unitsEdit->setText(units);
    const QString threshold = pf::RoundTripText(s.characteristics.conflictPercent);
    if (thresholdEdit->text() != threshold) thresholdEdit->setText(threshold);
    FillGrid(overallGrid, shown[1]);
    leftOutLabel->setText(LeftOutText(all));
    leftOutLabel->setVisible(!leftOutLabel->text().isEmpty());
    FillGrid(levelGrid, tables_[2], [](int, int column) { return column > 0; });
    FillGrid(predictionGrid, shown[3]);
    FillGrid(lossGrid, shown[4]);
    drawing_ = false;
}

// The plain tables as last drawn, not worked out again, so a copy or a CSV matches the study on
// the screen. Before the first DrawFrom there are none.
std::vector<pf::tableexport::Table> OverallWindow::Tables() const { return tables_; }

// Drops a finished result once the study differs in something the search reads. A new conflict
// threshold or money unit leaves it standing. While a search runs result_ is empty, so nothing
// happens here and Finish makes the comparison itself.
void OverallWindow::ForgetIfStale(const Study& s)
{
    if (!result_ || !searchedStudy_ || SearchedPart(*searchedStudy_) == SearchedPart(s)) return;
    result_.reset();
    takeButton->setEnabled(false);
    searchResult->clear();
    progress->setValue(0);
}

// The columns are those of CharacteristicsTable: 0 name, 1 unit, 3 target, 4 Δ0, 5 A0, 6 and 7 the
// upper side's Δ0 and A0. The first two are text and are handled before the text is read as a
// number.
void OverallWindow::CharacteristicCellTyped(int row, int column, const QString& text)
{
    QString refusal;
    if (column == 0) {
        owner_.ChangeStudy([&](Study& s) { return RenameCharacteristic(s, row, text); });
        return;
    }
    if (column == 1) {
        owner_.ChangeStudy([&](Study& s) { return SetCharacteristicUnit(s, row, text); });
        return;
    }
    // Two layers: the outer is empty when the text is no number, with the reason in refusal; the
    // inner is empty when the cell was cleared. The refusal goes through ChangeStudy too, so it is
    // reported the same way as one from a setter.
    const std::optional<std::optional<double>> v = TypedNumber(text, refusal);
    if (!v) {
        owner_.ChangeStudy([refusal](Study&) { return refusal; });
        return;
    }
    if (column == 3) {
        owner_.ChangeStudy([&](Study& s) { return SetCharacteristicTarget(s, row, *v); });
        return;
    }
    if (column < 4 || column > 7) return;
    owner_.ChangeStudy([&](Study& s) -> QString {
        const std::optional<analysis::LossData> loss = CharacteristicInfo(s, row).loss;
        // Δ0 emptied: no loss data; A0 and the upper side's only beside a Δ0. ％データ's loss is
        // A0 times the fraction: its A0 stands alone.
        const bool percent = LossKindOf(CharacteristicInfo(s, row).response) == analysis::LossKind::Percent;
        // Emptying Δ0 removes the A0 and the upper side with it. For ％データ that already has loss
        // data it falls through instead: Δ0 becomes 0 and A0 is kept.
        if (column == 4 && !*v && !(percent && loss)) return SetLossData(s, row, std::nullopt);
        if (!loss && column != 4 && !(percent && column == 5)) return QStringLiteral("先に Δ0 を入力してください。");
        // Starting from the loss data there already, one typed cell changes one value and keeps
        // the other three.
        analysis::LossData d = loss.value_or(analysis::LossData{});
        if (column == 4) d.delta0 = v->value_or(0);
        if (column == 5) d.a0 = v->value_or(0);
        // The upper side's values stay optional, so a cleared cell means none rather than 0,
        // unlike Δ0 and A0 above.
        if (column == 6) d.upperDelta0 = *v;
        if (column == 7) d.upperA0 = *v;
        return SetLossData(s, row, d);
    });
}

void OverallWindow::LevelCellTyped(int row, int column, const QString& text)
{
    owner_.ChangeStudy([&](Study& s) -> QString {
        // Rows follow the order of s.factors. Column 1 is 現行条件 and column 2 the chosen levels; a
        // cell outside these changes nothing.
        if (row < 0 || size_t(row) >= s.factors.size() || column < 1 || column > 2) return {};
        const Factor& f = s.factors[size_t(row)];
        std::map<QString, int>& levels = column == 1 ? s.characteristics.current : s.characteristics.chosen;
        if (text.trimmed().isEmpty()) {
            // A cleared cell removes the factor's entry, so the set counts as having no level for
            // it, not level 0.
            levels.erase(f.symbol);
            return {};
        }
        const std::optional<double> v = pf::FiniteNumberOf(text);
        // For a factor of 3 levels, 2 is taken while 2.5, 0 and 4 are refused. The tests come
        // before the conversion to int, which is therefore exact.
        if (!v || *v != std::floor(*v) || *v < 1 || *v > f.levels)
            return QStringLiteral("因子 %1 の水準は 1〜%2 の数にしてください。").arg(f.symbol).arg(f.levels);
        levels[f.symbol] = int(*v);
        return {};
    });
}

// The worker gets its own copy of the study, so the user may go on editing while it runs.
// searchedStudy_ keeps the same copy for Finish and ForgetIfStale to compare with.
void OverallWindow::StartSearch()
{
    // One search at a time: worker_ stays set until Finish resets it, even after a cancel.
    if (worker_) return;
    const Study s = owner_.study();
    searchedStudy_ = s;
    result_.reset();
    // These are reset before the thread starts. A cancel_ left true by the last search would stop
    // this one at once, and a done_ left true would make Poll finish it early.
    cancel_ = false;
    done_ = false;
    fraction_ = 0;
    found_ = std::make_shared<LeastLoss>();
    progress->setValue(0);
    searchButton->setEnabled(false);
    cancelButton->setEnabled(true);
    takeButton->setEnabled(false);
    searchResult->setText(QStringLiteral("探しています…"));
    std::shared_ptr<LeastLoss> out = found_;
    // The thread works on s and out, and shares with the window only atomics; Qt's widgets belong
    // to the GUI thread. The cancel reaches the search both as the callback's false and through
    // the pointer.
    worker_ = std::make_unique<std::thread>([this, s, out] {
        const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
        *out = LeastLossOf(s, all, [this](double f) {
            while (g_held && !cancel_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fraction_ = f;
            return !cancel_.load();
        }, &cancel_);
        // Set last, after *out is written, so that Finish is not called on a half-written result.
        done_ = true;
    });
    poll_->start();
}

// Only asks. The worker stops when it next sees the flag, and the buttons change when a later Poll
// finds it done.
void OverallWindow::CancelSearch()
{
    if (!worker_) return;
    cancel_ = true;
}

// A fraction of 0.437 shows as 437. The bar is set before Finish, which may then put it to 0 or
// 1000.
void OverallWindow::Poll()
{
    progress->setValue(int(fraction_.load() * 1000));
    if (done_.load()) Finish();
}

void OverallWindow::Finish()
{
    poll_->stop();
    // The join comes before found_ is read, so the worker's writes are complete and visible here.
    if (worker_ && worker_->joinable()) worker_->join();
    // Lets StartSearch run again, since it returns while worker_ is set.
    worker_.reset();
    searchButton->setEnabled(true);
    cancelButton->setEnabled(false);
    const LeastLoss l = *found_;
    if (searchedStudy_) searchResult->setText(LeastLossText(*searchedStudy_, l));
    // A search cancelled keeps the best it found, said so.
    if (!l.refusal.isEmpty() || !l.search.loss) {
        // The text set above stays, to tell why. The take button was disabled by StartSearch and
        // remains so.
        progress->setValue(0);
        return;
    }
    // The study changed while it searched: the result is not its own, and is dropped in words.
    if (searchedStudy_ && SearchedPart(*searchedStudy_) != SearchedPart(owner_.study())) {
        progress->setValue(0);
        searchResult->setText(StaleSearchText());
        return;
    }
    // A search cancelled at 437 leaves the bar there, yet its levels can still be taken.
    if (l.search.proved) progress->setValue(1000);
    result_ = l;
    takeButton->setEnabled(true);
}

void OverallWindow::TakeResult()
{
    if (!result_) return;
    // A copy, because changing the study may redraw the window, and the change should not depend
    // on result_ still being there.
    const std::map<QString, int> levels = result_->levels;
    owner_.ChangeStudy([levels](Study& s) {
        s.characteristics.chosen = levels;
        return QString();
    });
}

} // namespace arrays
