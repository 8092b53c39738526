// The window 許容差設計: the components, their grades, the variance's parts and the least cost.
#include "arrays/ToleranceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "arrays/ArraysWindow.h"
#include "arrays/Characteristics.h"
#include "arrays/ResultGrids.h"
#include "platform/fieldtext.h"
#include "shell/reportmenu.h"

namespace arrays {

namespace {

// What the least cost was searched on: the study less the units a year and the money unit.
Study SearchedPart(Study s)
{
    // The copy drops these two fields because they don't bear on which set of grades costs least.
    // Typing a new 年間生産数 therefore keeps a finished search, and DrawFrom only works out its table
    // again.
    s.characteristics.unitsPerYear.reset();
    s.characteristics.moneyUnit.clear();
    return s;
}

// Makes the input widgets and leaves them in the window's public fields. It connects no signal:
// the constructor does that once both pages exist, so filling kindBox here isn't taken for a
// choice by the user.
QWidget* BuildInputPage(ToleranceWindow& w)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    w.markBox = new QCheckBox(QStringLiteral("許容差設計にする"), page);
    layout->addWidget(w.markBox);
    w.refusalLabel = new QLabel(page);
    w.refusalLabel->setWordWrap(true);
    layout->addWidget(w.refusalLabel);
    layout->addWidget(new QLabel(QStringLiteral("部品（σ を入力しないときは σ = Δ/3、水準は 2 水準 m ± σ、3 水準 m − √(3/2)σ, m, m + √(3/2)σ）"), page));
    w.componentGrid = ResultGrid(page, QStringLiteral("部品"));
    // Turns on typing for the whole grid; the column tests that DrawFrom passes to FillGrid tell
    // which cells take it.
    w.componentGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    layout->addWidget(w.componentGrid, 2);
    auto* loss = new QHBoxLayout;
    w.kindBox = new QComboBox(page);
    w.kindBox->setAccessibleName(QStringLiteral("特性の種類"));
    // The items must stay in the order of ToleranceKinds(), as the handler of kindBox turns the
    // chosen index back into a kind through that same list.
    for (analysis::LossKind k : ToleranceKinds()) w.kindBox->addItem(ToleranceKindName(k));
    auto* kind = new QLabel(QStringLiteral("特性の種類"), page);
    kind->setBuddy(w.kindBox);
    loss->addWidget(kind);
    loss->addWidget(w.kindBox);
    // The order is a contract: a field's index is the `field` number of SetToleranceLoss (0 m0, 1
    // Δ0, 2 A0, 3 A) and its place in the loss array of DrawFrom. One name is needed for each
    // entry of lossEdits.
    const QString names[] = {QStringLiteral("目標値 m0"), QStringLiteral("Δ0"), QStringLiteral("A0"), QStringLiteral("工場の損失 A")};
    for (size_t i = 0; i < w.lossEdits.size(); ++i) {
        w.lossEdits[i] = new QLineEdit(page);
        w.lossEdits[i]->setAccessibleName(names[i]);
        w.lossEdits[i]->setMaximumWidth(110);
        loss->addWidget(new QLabel(names[i], page));
        loss->addWidget(w.lossEdits[i]);
    }
    w.unitsEdit = new QLineEdit(page);
    w.unitsEdit->setAccessibleName(QStringLiteral("年間生産数"));
    w.unitsEdit->setMaximumWidth(110);
    loss->addWidget(new QLabel(QStringLiteral("年間生産数"), page));
    loss->addWidget(w.unitsEdit);
    loss->addStretch(1);
    layout->addLayout(loss);
    auto* grades = new QHBoxLayout;
    grades->addWidget(new QLabel(QStringLiteral("等級（比 r = 新しい σ / 今の σ、0 < r ≤ 1）"), page));
    w.gradeComponentBox = new QComboBox(page);
    w.gradeComponentBox->setAccessibleName(QStringLiteral("等級を追加する部品"));
    auto* chosen = new QLabel(QStringLiteral("部品"), page);
    chosen->setBuddy(w.gradeComponentBox);
    w.addGradeButton = new QPushButton(QStringLiteral("等級を追加"), page);
    w.removeGradeButton = new QPushButton(QStringLiteral("等級を削除"), page);
    grades->addWidget(chosen);
    grades->addWidget(w.gradeComponentBox);
    grades->addWidget(w.addGradeButton);
    grades->addWidget(w.removeGradeButton);
    grades->addStretch(1);
    layout->addLayout(grades);
    w.gradeGrid = ResultGrid(page, QStringLiteral("等級"));
    w.gradeGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    layout->addWidget(w.gradeGrid, 2);
    return page;
}

QWidget* BuildAnalysisPage(ToleranceWindow& w)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    w.summaryLabel = new QLabel(page);
    w.summaryLabel->setWordWrap(true);
    layout->addWidget(w.summaryLabel);
    w.varianceGrid = ResultGrid(page, QStringLiteral("分散の分解"));
    layout->addWidget(w.varianceGrid, 3);
    auto* lower = new QHBoxLayout;
    w.effectGrid = ResultGrid(page, QStringLiteral("等級の効果"));
    w.toleranceGrid = ResultGrid(page, QStringLiteral("許容差"));
    lower->addWidget(w.effectGrid, 1);
    lower->addWidget(w.toleranceGrid, 1);
    layout->addLayout(lower, 2);
    w.leastGrid = ResultGrid(page, QStringLiteral("損失と費用が最小の等級"));
    layout->addWidget(w.leastGrid, 2);
    return page;
}

} // namespace

// Builds the widgets first and connects them after. The handlers of editable widgets return at
// once while drawing_ is set, so a redraw is never taken for typing; the rest run through the
// owner's RunAction. No study is read here, so the fields stay empty until DrawFrom is called.
ToleranceWindow::ToleranceWindow(ArraysWindow& owner) : QDialog(&owner), owner_(owner)
{
    setWindowTitle(QStringLiteral("許容差設計"));
    setWindowModality(Qt::NonModal);
    auto* outer = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    outer->addWidget(pages, 1);
    pages->addTab(BuildInputPage(*this), QStringLiteral("部品と等級"));
    pages->addTab(BuildAnalysisPage(*this), QStringLiteral("解析"));
    auto* search = new QHBoxLayout;
    searchButton = new QPushButton(QStringLiteral("損失と費用が最小の等級を探す"), this);
    progress = new QProgressBar(this);
    // Poll scales the worker's fraction to this range: 0.25 shows as 250.
    progress->setRange(0, 1000);
    progress->setAccessibleName(QStringLiteral("探索の進み具合"));
    cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setEnabled(false);
    search->addWidget(searchButton);
    search->addWidget(progress, 1);
    search->addWidget(cancelButton);
    outer->addLayout(search);
    searchResult = new QLabel(this);
    searchResult->setWordWrap(true);
    outer->addWidget(searchResult);
    auto* reports = new QHBoxLayout;
    copyButton = new QPushButton(QStringLiteral("表をコピー"), this);
    csvButton = new QPushButton(QStringLiteral("CSVで保存..."), this);
    printButton = new QPushButton(QStringLiteral("印刷..."), this);
    reports->addWidget(copyButton);
    reports->addWidget(csvButton);
    reports->addWidget(printButton);
    reports->addStretch(1);
    outer->addLayout(reports);

    // The search thread touches no widget; it only stores atomics and its result. This timer,
    // running during a search, reads them on the window's thread, where Qt needs widget calls to
    // be made.
    poll_ = new QTimer(this);
    poll_->setInterval(30);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    const auto act = [this](std::function<void()> f) { owner_.RunAction(std::move(f), this); };
    connect(markBox, &QCheckBox::toggled, this, [this, act](bool on) {
        if (!drawing_) act([this, on] { owner_.ChangeStudy([on](Study& s) { return MarkTolerance(s, on); }); });
    });
    connect(componentGrid, &QTableWidget::itemChanged, this, [this, act](QTableWidgetItem* item) {
        if (drawing_) return;
        // Row, column and text are taken out of the item before the action runs, so the action
        // holds no pointer to an item that refilling the grid could delete.
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        act([=, this] { ComponentCellTyped(row, column, text); });
    });
    connect(gradeGrid, &QTableWidget::itemChanged, this, [this, act](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        act([=, this] { GradeCellTyped(row, column, text); });
    });
    connect(kindBox, &QComboBox::currentIndexChanged, this, [this, act](int i) {
        // A combo box reports -1 when it has no current item, which would index far outside
        // ToleranceKinds() once cast to size_t.
        if (drawing_ || i < 0) return;
        act([this, i] { owner_.ChangeStudy([i](Study& s) { return SetToleranceKind(s, ToleranceKinds()[size_t(i)]); }); });
    });
    // editingFinished comes on Enter or on leaving the field, not at each key, so a half-typed
    // number such as "0." isn't refused while the user is still typing.
    for (size_t i = 0; i < lossEdits.size(); ++i)
        connect(lossEdits[i], &QLineEdit::editingFinished, this, [this, act, i] {
            if (drawing_) return;
            const QString text = lossEdits[i]->text();
            act([this, i, text] { LossTyped(int(i), text); });
        });
    connect(unitsEdit, &QLineEdit::editingFinished, this, [this, act] {
        if (drawing_) return;
        const QString text = unitsEdit->text();
        act([this, text] { owner_.ChangeStudy([&](Study& s) { return SetUnitsPerYear(s, text); }); });
    });
    connect(addGradeButton, &QPushButton::clicked, this, [this, act] { act([this] { AddGradeToChosen(); }); });
    connect(removeGradeButton, &QPushButton::clicked, this, [this, act] { act([this] { RemoveChosenGrade(); }); });
    connect(searchButton, &QPushButton::clicked, this, [this, act] { act([this] { StartSearch(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this, act] { act([this] { CancelSearch(); }); });
    // Copy and CSV take the default Tables(), with money ungrouped, so that a spreadsheet reads
    // the amounts as numbers.
    connect(copyButton, &QPushButton::clicked, this, [this, act] { act([this] { pf::tableexport::Copy(Tables()); }); });
    connect(csvButton, &QPushButton::clicked, this, [this, act] { act([this] { reportmenu::SaveCsv(this, Tables()); }); });
    connect(printButton, &QPushButton::clicked, this, [this, act] { act([this] { owner_.PrintTolerance(); }); });
    const QRect screen = owner.screen() ? owner.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Kept inside the screen: with the fallback of 1024 × 768 the width is min(980, 984) = 980 and
    // the height min(720, 708) = 708.
    resize(std::min(980, screen.width() - 40), std::min(720, screen.height() - 60));
}

// The worker writes to members of this window, so it has to end before they go, and destroying a
// std::thread that is still joinable ends the program. Setting cancel_ first keeps the wait in
// join short.
ToleranceWindow::~ToleranceWindow()
{
    cancel_ = true;
    if (worker_ && worker_->joinable()) worker_->join();
}

// Redraws everything from the study. The order matters: an outdated result is dropped first, then
// a small search may fill result_, and only then are the tables built, since TablesOf adds the
// least-cost table from result_. There is no early return, so drawing_ is cleared at the end.
void ToleranceWindow::DrawFrom(const Study& s)
{
    drawing_ = true;
    // A result of another study is forgotten.
    if (result_ && searched_ && !(SearchedPart(*searched_) == SearchedPart(s))) {
        result_.reset();
        searchResult->setText(QStringLiteral("研究が変わったので、前の探索の結果を消しました。"));
        progress->setValue(0);
    }
    const QString refusal = ToleranceStudyRefusal(s);
    markBox->setChecked(s.tolerance.on);
    // While the study is marked the box stays enabled even if a refusal now applies; otherwise the
    // user couldn't turn the mark off again.
    markBox->setEnabled(s.tolerance.on || refusal.isEmpty());
    refusalLabel->setText(s.tolerance.on ? QString() : refusal);
    refusalLabel->setVisible(!refusalLabel->text().isEmpty());
    const ToleranceResult r = ToleranceResultOf(s);
    // A few sets are tried at once; more wait for the search.
    if (!worker_ && !result_ && s.tolerance.on) {
        // Gives a set only up to kMostGradeSetsAtOnce, 4096 sets, as it runs on the window's
        // thread. The test for worker_ above also keeps searched_ from being overwritten while a
        // running search still needs it.
        if (const auto least = LeastCostAtOnce(r)) {
            result_ = least;
            searched_ = s;
            searchResult->setText(LeastCostText(s, *least));
        }
    }
    // Built twice from the same analysis: plain money in tables_ for copies and files, grouped
    // money for the grids and, through printed_, for print and the report.
    tables_ = TablesOf(s, r, false);
    const std::vector<pf::tableexport::Table> shown = TablesOf(s, r, true);
    // Columns 3 to 5 are m, σ and Δ, and 10 is A_i, after the three computed level columns 7 to 9.
    // ComponentCellTyped maps the same numbers, so a change of ComponentTable's columns must be
    // made in both places.
    FillGrid(componentGrid, shown[0], [](int, int column) { return (column >= 3 && column <= 5) || column == 10; });
    FillGrid(gradeGrid, shown[2], [](int, int column) { return column >= 1; });
    // The indexes follow the order in TablesOf: 0 components, 1 variance, 2 grades, 3 effects, 4
    // tolerances, 5 least cost.
    FillGrid(varianceGrid, shown[1]);
    FillGrid(effectGrid, shown[3]);
    FillGrid(toleranceGrid, shown[4]);
    // shown[5] exists only when result_ is set. Without a result the grid is filled from a choice
    // that carries a refusal instead of a set of grades.
    analysis::GradeChoice none;
    none.refusal = QStringLiteral("-");
    FillGrid(leastGrid, result_ ? shown[5] : LeastCostTable(s, r, none, true));
    printed_ = shown;
    // findText gives -1 for a kind not in the list; the first kind is then shown.
    kindBox->setCurrentIndex(std::max(0, kindBox->findText(ToleranceKindName(s.tolerance.kind))));
    const std::optional<double> loss[] = {s.tolerance.target, s.tolerance.delta0, s.tolerance.a0, s.tolerance.factoryCost};
    for (size_t i = 0; i < lossEdits.size(); ++i) {
        const QString text = loss[i] ? pf::RoundTripText(*loss[i]) : QString();
        // Written only when the text differs, because setText moves the cursor to the end and
        // drops the selection and the undo history.
        if (lossEdits[i]->text() != text) lossEdits[i]->setText(text);
    }
    const QString units = s.characteristics.unitsPerYear ? QString::number(*s.characteristics.unitsPerYear) : QString();
    if (unitsEdit->text() != units) unitsEdit->setText(units);
    QStringList symbols;
    for (const Factor& f : s.factors) symbols << f.symbol;
    QStringList offered;
    for (int i = 0; i < gradeComponentBox->count(); ++i) offered << gradeComponentBox->itemText(i);
    // The list is refilled only when the symbols changed, as clear() would lose the component the
    // user has chosen for the next grade.
    if (offered != symbols) {
        gradeComponentBox->clear();
        gradeComponentBox->addItems(symbols);
    }
    summaryLabel->setText(s.tolerance.on ? ToleranceSummary(s, r) : QString());
    searchButton->setEnabled(!worker_ && s.tolerance.on && r.ok() && r.lossNow);
    drawing_ = false;
}

// Hands out what the last DrawFrom stored, without computing anything; both lists are empty before
// the first draw.
std::vector<pf::tableexport::Table> ToleranceWindow::Tables(bool grouped) const { return grouped ? printed_ : tables_; }

// The order is fixed because DrawFrom picks the tables by index. The least-cost table comes last,
// so its absence doesn't shift the others.
std::vector<pf::tableexport::Table> ToleranceWindow::TablesOf(const Study& s, const ToleranceResult& r, bool grouped) const
{
    std::vector<pf::tableexport::Table> out = {ComponentTable(s), VarianceTable(s, r, grouped), GradeTable(s),
                                               GradeEffectTable(s, r, grouped), ToleranceTable(s, r, grouped)};
    if (result_) out.push_back(LeastCostTable(s, r, *result_, grouped));
    return out;
}

// The typed text has three outcomes: no number (v is none and refusal says why), an empty cell (v
// holds none, which empties the value), or a number.
void ToleranceWindow::ComponentCellTyped(int row, int column, const QString& text)
{
    QString refusal;
    const auto v = TypedNumber(text, refusal);
    // The function captures locals by reference, here and in the other actions, so ChangeStudy has
    // to call it before returning.
    owner_.ChangeStudy([&](Study& s) -> QString {
        if (!v) return refusal;
        if (row < 0 || size_t(row) >= s.factors.size()) return {};
        // Grid columns to the fields of SetComponentValue: 3 → 0 (m), 4 → 1 (σ), 5 → 2 (Δ), 10 → 3
        // (A_i).
        const int field = column == 10 ? 3 : column - 3;
        return SetComponentValue(s, s.factors[size_t(row)].symbol, field, *v);
    });
}

void ToleranceWindow::GradeCellTyped(int row, int column, const QString& text)
{
    owner_.ChangeStudy([&](Study& s) -> QString {
        // The grid's rows: every component's grades in the order of the factors.
        int at = 0;
        // `at` is the grid row where the factor's grades begin. With 2, 0 and 3 grades, row 3
        // passes the first factor (at becomes 2) and the empty second, then falls in the third, as
        // 3 < 2 + 3, at index 1.
        for (const Factor& f : s.factors) {
            const auto c = s.tolerance.components.find(f.symbol);
            if (c == s.tolerance.components.end()) continue;
            const int count = int(c->second.grades.size());
            if (row < at + count) {
                // Works on a copy: one field is changed and the whole grade goes to SetGrade,
                // which can refuse it before the study holds it.
                analysis::ToleranceGrade g = c->second.grades[size_t(row - at)];
                if (column == 1) g.name = text;
                else {
                    QString refusal;
                    const auto v = TypedNumber(text, refusal);
                    if (!v) return refusal;
                    // Unlike a component's value, a ratio or cost can't be emptied, since
                    // ToleranceGrade is given plain numbers here.
                    if (!*v) return QStringLiteral("等級の比と追加費用は空にできません。");
                    (column == 2 ? g.ratio : g.cost) = **v;
                }
                return SetGrade(s, f.symbol, row - at, g);
            }
            at += count;
        }
        return {};
    });
}

// An emptied field passes none on to SetToleranceLoss, which clears the value; text that isn't a
// number returns its refusal and sets nothing.
void ToleranceWindow::LossTyped(int field, const QString& text)
{
    QString refusal;
    const auto v = TypedNumber(text, refusal);
    owner_.ChangeStudy([&](Study& s) { return v ? SetToleranceLoss(s, field, *v) : refusal; });
}

void ToleranceWindow::AddGradeToChosen()
{
    const QString symbol = gradeComponentBox->currentText();
    if (symbol.isEmpty()) return;
    owner_.ChangeStudy([&](Study& s) {
        const auto c = s.tolerance.components.find(symbol);
        const int n = c == s.tolerance.components.end() ? 1 : int(c->second.grades.size()) + 1;
        // The name's number is the count of grades plus one: a component with two gets "等級3". The
        // ratio 0.5 lies inside 0 < r ≤ 1, and the user then types over it and the cost of 0.
        return AddGrade(s, symbol, {QStringLiteral("等級%1").arg(n), 0.5, 0});
    });
}

// Finds the grade from the grid alone: the symbol in column 0 of the current row, and the index as
// the distance from the component's first row. With rows A, A, B, B, B and row 3 current, first
// becomes 2 and grade 1 of B goes. This needs each component's rows to stand together.
void ToleranceWindow::RemoveChosenGrade()
{
    const int row = gradeGrid->currentRow();
    if (row < 0 || row >= gradeGrid->rowCount()) return;
    const QString symbol = gradeGrid->item(row, 0) ? gradeGrid->item(row, 0)->text() : QString();
    int first = row;
    while (first > 0 && gradeGrid->item(first - 1, 0) && gradeGrid->item(first - 1, 0)->text() == symbol) --first;
    owner_.ChangeStudy([&](Study& s) {
        RemoveGrade(s, symbol, row - first);
        return QString();
    });
}

// Starts one search at a time on its own thread. The study may be changed meanwhile: the worker
// has its own copy of the analysis, and searched_ keeps the study it began from, so that DrawFrom,
// called by Finish, can drop a result that no longer fits.
void ToleranceWindow::StartSearch()
{
    if (worker_) return;
    const Study s = owner_.study();
    const ToleranceResult r = ToleranceResultOf(s);
    if (!r.ok() || !r.lossNow) return;
    searched_ = s;
    result_.reset();
    // Reset before the thread starts: a cancel_ left from the last search would stop this one at
    // once, and a done_ left set would make Poll finish it too early.
    cancel_ = false;
    done_ = false;
    fraction_ = 0;
    found_ = std::make_shared<analysis::GradeChoice>();
    progress->setValue(0);
    searchButton->setEnabled(false);
    cancelButton->setEnabled(true);
    searchResult->setText(QStringLiteral("探しています…"));
    // The thread shares ownership of the result it writes to. The window reads it in Finish, after
    // the join.
    std::shared_ptr<analysis::GradeChoice> out = found_;
    worker_ = std::make_unique<std::thread>([this, r, out] {
        *out = analysis::LeastCostGrades(r.analysis, r.design, r.loss, r.grades, [this](double f) {
            fraction_ = f;
            return !cancel_.load();
        }, &cancel_);
        // Set last, after the result is stored, so a Poll that sees it finds the result complete.
        done_ = true;
    });
    poll_->start();
}

// Only asks for the stop. The worker ends by itself, sets done_, and the next Poll leads to
// Finish, so Searching() stays true for a moment.
void ToleranceWindow::CancelSearch()
{
    if (worker_) cancel_ = true;
}

void ToleranceWindow::Poll()
{
    progress->setValue(int(fraction_.load() * 1000));
    if (done_.load()) Finish();
}

// Ends a search, whether completed, cancelled or refused. worker_ must be reset before DrawFrom,
// which enables the search button only when there is no worker.
void ToleranceWindow::Finish()
{
    poll_->stop();
    if (worker_ && worker_->joinable()) worker_->join();
    worker_.reset();
    cancelButton->setEnabled(false);
    const analysis::GradeChoice c = *found_;
    // Written before DrawFrom, whose message about a changed study then replaces it where the
    // result is dropped.
    if (searched_) searchResult->setText(LeastCostText(*searched_, c));
    if (c.cancelled || !c.refusal.isEmpty()) {
        progress->setValue(0);
        searched_.reset();
    } else {
        // Fills the bar whatever fraction was polled last.
        progress->setValue(1000);
        result_ = c;
    }
    DrawFrom(owner_.study());
}

} // namespace arrays
