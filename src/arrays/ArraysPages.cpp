// The tabs of the window: built once, drawn from the record after every action.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/ResponseGraph.h"
#include "platform/clipboard.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

QTableWidget* Grid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(parent);
    g->setAccessibleName(name);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The table's heading as the grid's header, its rows as cells; the cells of the columns
// `editable` names may be typed in. The grid is updated in place: only the cells whose text
// changed are set, and the columns are measured again only when a text changed.
void Fill(QTableWidget* g, const Table& t, const std::function<bool(int row, int column)>& editable = {})
{
    const int columns = t.rows.empty() ? 0 : int(t.rows.front().size());
    const int rows = std::max(0, int(t.rows.size()) - 1);
    bool changed = g->columnCount() != columns || g->rowCount() != rows;
    g->setColumnCount(columns);
    g->setRowCount(rows);
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem* head = g->horizontalHeaderItem(c);
        if (head && head->text() == t.rows.front()[c]) continue;
        g->setHorizontalHeaderItem(c, new QTableWidgetItem(t.rows.front()[c]));
        changed = true;
    }
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = t.rows[size_t(r)].value(c);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable && editable(r - 1, c)) flags |= Qt::ItemIsEditable;
            bool number = false;
            text.toDouble(&number);
            const Qt::Alignment alignment = c > 0 && number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
            QTableWidgetItem* item = g->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem(text);
                g->setItem(r - 1, c, item);
                changed = true;
            } else if (item->text() != text) {
                item->setText(text);
                changed = true;
            }
            if (item->flags() != flags) item->setFlags(flags);
            if (item->textAlignment() != int(alignment)) item->setTextAlignment(alignment);
        }
    if (changed) g->resizeColumnsToContents();
}

QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// The grids typed in edit a cell as it becomes current, on a double click, F2 or a key typed;
// a click on the current cell opens no editor late (which would take the keys typed meanwhile).
constexpr QAbstractItemView::EditTriggers kTypedEdits = QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// The cells of a table that is read, not typed in: the text drawn straight in its alignment
// over the selection's colour, without the style's item panel and text layout of each cell,
// which take most of a table's paint.
class ShownCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), int(alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter),
                          index.data(Qt::DisplayRole).toString());
    }
};

} // namespace

QWidget* ArraysWindow::BuildArrayPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    arrayList = new QListWidget(page);
    arrayList->setAccessibleName(QStringLiteral("直交表の一覧"));
    for (ArrayId id : kArrays) arrayList->addItem(ArrayOf(id).name);
    arrayList->setMaximumWidth(180);
    arrayGrid = Grid(page, QStringLiteral("直交表"));
    layout->addWidget(arrayList);
    auto* right = new QVBoxLayout;
    right->addWidget(arrayGrid, 1);
    // 直交表を選ぶ
    auto* counts = new QHBoxLayout;
    counts->addWidget(Caption(QStringLiteral("直交表を選ぶ　因子の数"), page));
    for (int l = 2; l <= kMostLevels; ++l) {
        auto* box = new QSpinBox(page);
        box->setRange(0, 26);
        box->setAccessibleName(QStringLiteral("%1水準の因子の数").arg(l));
        counts->addWidget(Caption(QStringLiteral("%1水準").arg(l), page));
        counts->addWidget(box);
        factorCountBoxes[size_t(l - 2)] = box;
    }
    counts->addStretch(1);
    right->addLayout(counts);
    auto* wanted = new QHBoxLayout;
    chooserInteractionEdit = new QLineEdit(page);
    chooserInteractionEdit->setAccessibleName(QStringLiteral("交互作用（A×B）"));
    chooserInteractionEdit->setPlaceholderText(QStringLiteral("A×B A×C"));
    twoLevelInteractionBox = new QSpinBox(page);
    twoLevelInteractionBox->setRange(0, 325);
    twoLevelInteractionBox->setAccessibleName(QStringLiteral("2水準どうしの交互作用の数"));
    chooseButton = new QPushButton(QStringLiteral("直交表を選ぶ"), page);
    wanted->addWidget(Caption(QStringLiteral("交互作用"), page));
    wanted->addWidget(chooserInteractionEdit, 1);
    wanted->addWidget(Caption(QStringLiteral("2水準どうしの交互作用の数"), page));
    wanted->addWidget(twoLevelInteractionBox);
    wanted->addWidget(chooseButton);
    right->addLayout(wanted);
    proposalList = new QListWidget(page);
    proposalList->setAccessibleName(QStringLiteral("割り付けの案"));
    proposalList->setMaximumHeight(110);
    right->addWidget(proposalList);
    auto* take = new QHBoxLayout;
    chooserMessage = new QLabel(page);
    chooserMessage->setAccessibleName(QStringLiteral("直交表を選ぶの説明"));
    chooserMessage->setWordWrap(true);
    takeProposalButton = new QPushButton(QStringLiteral("この割り付けにする"), page);
    takeProposalButton->setEnabled(false);
    take->addWidget(chooserMessage, 1);
    take->addWidget(takeProposalButton);
    right->addLayout(take);
    layout->addLayout(right, 1);
    connect(chooseButton, &QPushButton::clicked, this, [this] { Run([this] { ProposeFromControls(); }); });
    connect(takeProposalButton, &QPushButton::clicked, this, [this] { Run([this] { TakeProposal(); }); });
    connect(proposalList, &QListWidget::currentRowChanged, this, [this](int row) {
        takeProposalButton->setEnabled(row >= 0 && size_t(row) < proposals_.size());
        if (row >= 0 && size_t(row) < proposals_.size()) chooserMessage->setText(proposals_[size_t(row)].note);
    });
    connect(arrayList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!drawing_ && row >= 0) Run([this, row] { ChooseArray(kArrays[size_t(row)]); });
    });
    return page;
}

QWidget* ArraysWindow::BuildAssignmentPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    assignGrid = Grid(page, QStringLiteral("割り付け"));
    assignGrid->setEditTriggers(kTypedEdits);
    layout->addWidget(assignGrid, 1);
    interactionList = new QLabel(page);
    interactionList->setAccessibleName(QStringLiteral("割り付けた交互作用"));
    layout->addWidget(interactionList);
    auto* factorRow = new QHBoxLayout;
    symbolEdit = new QLineEdit(page);
    columnEdit = new QLineEdit(page);
    levelsBox = new QComboBox(page);
    for (int l = 2; l <= kMostLevels; ++l) levelsBox->addItem(QString::number(l));
    fourColumnsBox = new QComboBox(page);
    fourColumnsBox->setAccessibleName(QStringLiteral("4水準の列"));
    fourColumnsBox->setEnabled(false);
    dummyBox = new QComboBox(page);
    dummyBox->addItem(QStringLiteral("なし"));
    for (int l = 1; l < kMostLevels; ++l) dummyBox->addItem(QStringLiteral("第%1水準").arg(l));
    assignButton = new QPushButton(QStringLiteral("割り付け"), page);
    removeButton = new QPushButton(QStringLiteral("外す"), page);
    symbolEdit->setAccessibleName(QStringLiteral("因子記号"));
    columnEdit->setAccessibleName(QStringLiteral("列"));
    levelsBox->setAccessibleName(QStringLiteral("水準数"));
    dummyBox->setAccessibleName(QStringLiteral("擬水準"));
    factorRow->addWidget(Caption(QStringLiteral("因子記号"), page));
    factorRow->addWidget(symbolEdit);
    factorRow->addWidget(Caption(QStringLiteral("列"), page));
    factorRow->addWidget(columnEdit);
    factorRow->addWidget(Caption(QStringLiteral("水準数"), page));
    factorRow->addWidget(levelsBox);
    factorRow->addWidget(Caption(QStringLiteral("4水準の列"), page));
    factorRow->addWidget(fourColumnsBox);
    factorRow->addWidget(Caption(QStringLiteral("擬水準"), page));
    factorRow->addWidget(dummyBox);
    factorRow->addWidget(assignButton);
    factorRow->addWidget(removeButton);
    layout->addLayout(factorRow);
    auto* interactionRow = new QHBoxLayout;
    firstEdit = new QLineEdit(page);
    secondEdit = new QLineEdit(page);
    firstEdit->setAccessibleName(QStringLiteral("交互作用の第1因子"));
    secondEdit->setAccessibleName(QStringLiteral("交互作用の第2因子"));
    interactionButton = new QPushButton(QStringLiteral("交互作用を割り付け"), page);
    interactionRow->addWidget(Caption(QStringLiteral("交互作用"), page));
    interactionRow->addWidget(firstEdit);
    interactionRow->addWidget(Caption(QStringLiteral("×"), page));
    interactionRow->addWidget(secondEdit);
    interactionRow->addWidget(interactionButton);
    removeInteractionButton = new QPushButton(QStringLiteral("交互作用を外す"), page);
    interactionRow->addWidget(removeInteractionButton);
    interactionRow->addStretch(1);
    layout->addLayout(interactionRow);
    connect(levelsBox, &QComboBox::currentIndexChanged, this, [this] {
        fourColumnsBox->setEnabled(ArrayOf(study_.array).series == Series::TwoLevel && levelsBox->currentText().toInt() >= 3);
    });
    connect(assignButton, &QPushButton::clicked, this, [this] { Run([this] { AssignFromControls(); }); });
    connect(removeButton, &QPushButton::clicked, this, [this] { Run([this] { RemoveFromControls(); }); });
    connect(interactionButton, &QPushButton::clicked, this, [this] { Run([this] { AddInteractionFromControls(); }); });
    connect(removeInteractionButton, &QPushButton::clicked, this,
            [this] { Run([this] { RemoveInteractionFromControls(); }); });
    connect(assignGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        Run([=, this] { AssignmentCellTyped(row, column, text); });
    });
    return page;
}

QWidget* ArraysWindow::BuildDataPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    repeatsBox = new QSpinBox(page);
    repeatsBox->setRange(1, kMostRepeats);
    // A count typed takes effect when it is complete (12 is not first 1).
    repeatsBox->setKeyboardTracking(false);
    repeatsBox->setAccessibleName(QStringLiteral("繰り返し数"));
    top->addWidget(Caption(QStringLiteral("繰り返し数"), page));
    top->addWidget(repeatsBox);
    signalBox = new QComboBox(page);
    signalBox->addItem(QStringLiteral("なし"));
    for (int k = 2; k <= kMostSignalLevels; ++k) signalBox->addItem(QString::number(k));
    signalBox->setAccessibleName(QStringLiteral("信号因子の水準数"));
    signalEdit = new QLineEdit(page);
    signalEdit->setAccessibleName(QStringLiteral("信号因子の水準値"));
    top->addWidget(Caption(QStringLiteral("信号因子の水準数"), page));
    top->addWidget(signalBox);
    top->addWidget(Caption(QStringLiteral("水準値 M1..Mk"), page));
    top->addWidget(signalEdit, 1);
    connect(signalBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { SetSignalLevels(i == 0 ? 0 : i + 1); });
    });
    connect(signalEdit, &QLineEdit::editingFinished, this, [this] {
        if (!drawing_) Run([this] { SignalValuesTyped(signalEdit->text()); });
    });
    csvButton = new QPushButton(QStringLiteral("CSVから読み込み..."), page);
    top->addWidget(csvButton);
    top->addStretch(1);
    connect(csvButton, &QPushButton::clicked, this, [this] { Run([this] { ReadDataCsv(); }); });
    layout->addLayout(top);
    dataGrid = Grid(page, QStringLiteral("データ"));
    dataGrid->verticalHeader()->setVisible(true);
    dataGrid->setEditTriggers(kTypedEdits);
    layout->addWidget(dataGrid, 1);
    connect(repeatsBox, &QSpinBox::valueChanged, this, [this](int n) {
        if (!drawing_) Run([this, n] { SetRepeats(n); });
    });
    connect(dataGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column() + 1;
        const QString text = item->text();
        Run([=, this] { DataCellTyped(row, column, text); });
    });
    auto* paste = new QShortcut(QKeySequence::Paste, dataGrid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(paste, &QShortcut::activated, this, [this] { Run([this] { PasteClipboard(); }); });
    return page;
}

QWidget* ArraysWindow::BuildAnalysisPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    responseBox = new QComboBox(page);
    for (Response r : kResponses) responseBox->addItem(NameOf(r));
    responseBox->setAccessibleName(QStringLiteral("特性"));
    analysisMessage = new QLabel(page);
    runGrid = Grid(page, QStringLiteral("応答"));
    anovaGrid = Grid(page, QStringLiteral("分散分析表"));
    effectGrid = Grid(page, QStringLiteral("要因効果表"));
    for (QTableWidget* g : {runGrid, anovaGrid, effectGrid}) g->setItemDelegate(new ShownCellDelegate(g));
    graph = new ResponseGraph(page);
    graph->setMaximumHeight(260);
    auto* head = new QHBoxLayout;
    head->addWidget(Caption(QStringLiteral("特性"), page));
    head->addWidget(responseBox);
    head->addWidget(analysisMessage, 1);
    halfNormalButton = new QPushButton(QStringLiteral("効果の半正規プロット(&H)"), page);
    head->addWidget(halfNormalButton);
    connect(halfNormalButton, &QPushButton::clicked, this, [this] { Run([this] { ShowHalfNormal(); }); });
    poolHint = new QLabel(QStringLiteral("行をクリックすると、その行を誤差にプールします（もう一度クリックで戻ります）。"), page);
    layout->addLayout(head, 0, 0, 1, 2);
    layout->addWidget(runGrid, 1, 0, 3, 1);
    layout->addWidget(anovaGrid, 1, 1);
    layout->addWidget(poolHint, 2, 1);
    layout->addWidget(effectGrid, 3, 1);
    layout->addWidget(graph, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    runGrid->setMaximumWidth(260);
    connect(responseBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseResponse(i); });
    });
    connect(anovaGrid, &QTableWidget::cellClicked, this, [this](int row, int) { Run([this, row] { AnovaRowClicked(row); }); });
    return page;
}

QWidget* ArraysWindow::BuildPredictionPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    levelGrid = Grid(page, QStringLiteral("予測する水準"));
    levelGrid->setEditTriggers(kTypedEdits);
    confirmNewEdit = new QLineEdit(page);
    confirmOldEdit = new QLineEdit(page);
    confirmNewEdit->setAccessibleName(QStringLiteral("新水準の確認実験"));
    confirmOldEdit->setAccessibleName(QStringLiteral("旧水準の確認実験"));
    predictionGrid = Grid(page, QStringLiteral("推定と確認"));
    layout->addWidget(levelGrid, 0, 0, 3, 1);
    layout->addWidget(Caption(QStringLiteral("確認実験（新水準）"), page), 0, 1);
    layout->addWidget(confirmNewEdit, 0, 2);
    layout->addWidget(Caption(QStringLiteral("確認実験（旧水準）"), page), 1, 1);
    layout->addWidget(confirmOldEdit, 1, 2);
    layout->addWidget(predictionGrid, 2, 1, 1, 2);
    layout->setColumnStretch(2, 1);
    connect(levelGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        Run([=, this] { LevelCellTyped(row, column, text); });
    });
    connect(confirmNewEdit, &QLineEdit::editingFinished, this, [this] { Run([this] { ConfirmationTyped(); }); });
    connect(confirmOldEdit, &QLineEdit::editingFinished, this, [this] { Run([this] { ConfirmationTyped(); }); });
    return page;
}

void ArraysWindow::Draw()
{
    drawing_ = true;
    arrayList->setCurrentRow(int(study_.array));
    // The tab in front only: the others are drawn when they come to the front.
    const int front = tabs->currentIndex();
    if (front == 0 && drawnArray_ != study_.array) {
        Fill(arrayGrid, ArrayTable(study_.array));
        drawnArray_ = study_.array;
    }
    DrawFourLevelOffer();
    if (front == 1) DrawAssignment();
    if (front == 2) DrawData();
    if (front >= 3) {
        const Responses r = ResponsesOf(study_);
        const Anova a = AnovaOf(study_, r);
        if (front == 3) DrawAnalysis(r, a);
        if (front == 4) DrawPrediction(r, a);
    }
    drawing_ = false;
}

void ArraysWindow::DrawAssignment()
{
    QStringList interactions;
    for (const Interaction& i : study_.interactions) {
        QStringList columns;
        for (int c : i.columns) columns << QStringLiteral("列%1").arg(c);
        interactions << i.label() + QStringLiteral("（") +
                            (columns.isEmpty() ? QStringLiteral("列なし") : columns.join(QStringLiteral("、"))) +
                            QStringLiteral("）");
    }
    interactionList->setText(interactions.isEmpty() ? QString()
                                                    : QStringLiteral("交互作用：") + interactions.join(QStringLiteral("　")));
    const Table t = AssignmentTable(study_);
    Fill(assignGrid, t, [&](int row, int column) {
        const Factor* f = FactorOf(study_, t.rows[size_t(row + 1)][2]);
        return f && (column == 3 || (column >= 4 && column - 4 < f->levels));
    });
}

void ArraysWindow::DrawFourLevelOffer()
{
    QStringList sets;
    for (const std::array<int, 3>& c : FreeFourLevelColumns(study_))
        sets << QStringLiteral("%1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]);
    const QString chosen = fourColumnsBox->currentText();
    fourColumnsBox->clear();
    fourColumnsBox->addItems(sets);
    if (sets.contains(chosen)) fourColumnsBox->setCurrentText(chosen);
    // A level count offered where a column takes it: on the 2-level series 3 and 4 on three
    // free columns (3 by a dummy level), elsewhere up to the array's most levels.
    const OrthogonalArray& a = ArrayOf(study_.array);
    int most = 2;
    for (int c = 1; c <= a.columns; ++c) most = std::max(most, a.levelsOf(c));
    auto* model = qobject_cast<QStandardItemModel*>(levelsBox->model());
    for (int l = 3; l <= kMostLevels; ++l) {
        const bool offered = a.series == Series::TwoLevel ? l <= 4 && !sets.isEmpty() : l <= most;
        if (QStandardItem* item = model ? model->item(l - 2) : nullptr) item->setEnabled(offered);
        if (!offered && levelsBox->currentIndex() == l - 2) levelsBox->setCurrentIndex(0);
    }
    fourColumnsBox->setEnabled(a.series == Series::TwoLevel && levelsBox->currentText().toInt() >= 3);
}

void ArraysWindow::DrawData()
{
    const int k = int(study_.signalValues.size());
    repeatsBox->setValue(study_.repeats);
    repeatsBox->setSingleStep(std::max(1, k));
    signalBox->setCurrentIndex(k == 0 ? 0 : k - 1);
    signalEdit->setEnabled(k > 0);
    const QString values = QStringList(study_.signalValues.begin(), study_.signalValues.end()).join(QLatin1Char(' ')).trimmed();
    if (values != signalEdit->text()) signalEdit->setText(values);
    if (drawnData_ && drawnData_->array == study_.array && drawnData_->data == study_.data &&
        drawnData_->observationNames == study_.observationNames &&
        drawnData_->signalValues.size() == study_.signalValues.size())
        return;
    drawnData_ = study_;
    // Updated in place, never cleared: a cell's editor closing as its value is taken keeps
    // the cell it belongs to.
    const Table t = DataTable(study_);
    const int rows = int(study_.data.size()) + 1;
    if (dataGrid->columnCount() != study_.repeats) dataGrid->setColumnCount(study_.repeats);
    if (dataGrid->rowCount() != rows) dataGrid->setRowCount(rows);
    QStringList runs = {QStringLiteral("見出し")};
    for (size_t r = 1; r <= study_.data.size(); ++r) runs << QString::number(r);
    dataGrid->setVerticalHeaderLabels(runs);
    dataGrid->setHorizontalHeaderLabels(t.rows.front().mid(1));
    const auto set = [this](int row, int column, const QString& text, bool number) {
        QTableWidgetItem* item = dataGrid->item(row, column);
        if (!item) {
            item = new QTableWidgetItem(text);
            if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dataGrid->setItem(row, column, item);
        } else if (item->text() != text) {
            item->setText(text);
        }
    };
    for (int k = 0; k < study_.repeats; ++k)
        set(0, k, size_t(k) < study_.observationNames.size() ? study_.observationNames[size_t(k)] : QString(), false);
    for (int r = 1; r < int(t.rows.size()); ++r)
        for (int k = 1; k <= study_.repeats; ++k) set(r, k - 1, t.rows[size_t(r)].value(k), true);
}

void ArraysWindow::DrawAnalysis(const Responses& r, const Anova& a)
{
    responseBox->setCurrentIndex(int(study_.response));
    analysisMessage->setText(study_.factors.empty() ? QString() : a.refusal);
    if (!a.ok() || study_.factors.empty()) {
        for (QTableWidget* g : {runGrid, anovaGrid, effectGrid}) Fill(g, Table{});
        graph->setEffects({}, 0, QString());
        return;
    }
    Fill(runGrid, RunTable(study_, r));
    Fill(anovaGrid, AnovaTable(a));
    const std::vector<FactorEffect> effects = ResponseTableOf(study_, r);
    Fill(effectGrid, EffectTable(effects));
    graph->setEffects(effects, a.grandMean, NameOf(study_.response));
}

void ArraysWindow::DrawPrediction(const Responses& r, const Anova& a)
{
    Table levels;
    levels.rows.push_back({QStringLiteral("因子"), QStringLiteral("新水準"), QStringLiteral("旧水準")});
    const std::map<QString, int> chosen = a.ok() ? LevelsToPredict(study_, ResponseTableOf(study_, r)) : study_.newLevels;
    const auto text = [](const std::map<QString, int>& m, const QString& s) {
        const auto it = m.find(s);
        return it == m.end() ? QString() : QString::number(it->second);
    };
    for (const Factor& f : study_.factors) levels.rows.push_back({f.symbol, text(chosen, f.symbol), text(study_.oldLevels, f.symbol)});
    Fill(levelGrid, levels, [](int, int column) { return column > 0; });
    const auto observations = [](const std::vector<double>& y) {
        QStringList t;
        for (double v : y) t << pf::RoundTripText(v);
        return t.join(QLatin1Char(' '));
    };
    confirmNewEdit->setText(observations(study_.confirmation.newObservations));
    confirmOldEdit->setText(observations(study_.confirmation.oldObservations));
    if (!a.ok() || study_.factors.empty()) {
        Fill(predictionGrid, Table{});
        return;
    }
    const Prediction p = PredictionOf(study_, r, a, chosen, study_.oldLevels);
    Fill(predictionGrid, PredictionTable(study_, chosen, p, ConfirmationOf(study_, a, p)));
}

std::vector<pf::tableexport::Table> ArraysWindow::TablesInFront() const
{
    const Responses r = ResponsesOf(study_);
    const Anova a = AnovaOf(study_, r);
    switch (tabs->currentIndex()) {
    case 0: return {ArrayTable(study_.array)};
    case 1: return {AssignmentTable(study_)};
    case 2: return {DataTable(study_)};
    case 3:
        if (!a.ok()) return {};
        return {RunTable(study_, r), AnovaTable(a), EffectTable(ResponseTableOf(study_, r))};
    default: {
        if (!a.ok()) return {};
        const auto chosen = LevelsToPredict(study_, ResponseTableOf(study_, r));
        const Prediction p = PredictionOf(study_, r, a, chosen, study_.oldLevels);
        return {PredictionTable(study_, chosen, p, ConfirmationOf(study_, a, p))};
    }
    }
}

} // namespace arrays
