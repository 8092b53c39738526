// The tabs of the window: built once, drawn from the record after every action.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTextLayout>
#include <QtMath>
#include <QStandardItemModel>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/ClassifiedTables.h"
#include "arrays/SplitPlot.h"
#include "arrays/InteractionPlots.h"
#include "arrays/ResponseGraph.h"
#include "arrays/RobustTables.h"
#include "arrays/Tuning.h"
#include "platform/clipboard.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

// A text of digits with a minus sign and decimals or not ("12", "-0.35"), short enough to
// be within a double's range: a number, known without the text converted (the tables'
// cells are mostly such texts).
bool IsPlainDecimal(const QString& text)
{
    if (text.size() > 300) return false;
    qsizetype i = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    const qsizetype start = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    if (i == start) return false;
    if (i == text.size()) return true;
    if (text[i] != u'.') return false;
    const qsizetype point = ++i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    return i > point && i == text.size();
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
            QTableWidgetItem* item = g->item(r - 1, c);
            bool set = false;
            if (!item) {
                item = new QTableWidgetItem(text);
                g->setItem(r - 1, c, item);
                set = true;
            } else if (item->text() != text) {
                item->setText(text);
                set = true;
            }
            if (item->flags() != flags) item->setFlags(flags);
            // A number to the right, any other text in the middle: asked only of a text set.
            if (set) {
                changed = true;
                bool number = IsPlainDecimal(text);
                if (!number) text.toDouble(&number);
                const Qt::Alignment alignment = c > 0 && number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
                if (item->textAlignment() != int(alignment)) item->setTextAlignment(alignment);
            }
        }
    if (changed) g->resizeColumnsToContents();
}

QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A line of messages: wrapped at the width its layout gives it and asking for none of its
// own, so that no message, however long, widens the window (nor makes it taller than a line
// at the least).
QLabel* MessageLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    QSizePolicy policy = l->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    l->setSizePolicy(policy);
    l->setWordWrap(true);
    return l;
}

// A label of the lines said under a table, wrapped to the table's width.
QLabel* NoteLabel(QWidget* parent, const QString& name)
{
    QLabel* label = MessageLabel(parent);
    label->setAccessibleName(name);
    label->setVisible(false);
    return label;
}

// A table whose last rows are lines said under it (NoteRows): the grid takes the rest, the
// label the lines, one a line, shown only with some.
void FillNoted(QTableWidget* g, QLabel* note, Table t)
{
    const size_t n = NoteRows(t);
    QStringList lines;
    for (size_t i = t.rows.size() - n; i < t.rows.size(); ++i) lines << t.rows[i].front();
    t.rows.resize(t.rows.size() - n);
    Fill(g, t);
    note->setText(lines.join(QLatin1Char('\n')));
    note->setVisible(!lines.isEmpty());
}

// The most repeats the 繰り返し数 box takes with an outer side: more than any study holds, so
// that a count typed whole reaches the action and its refusal (the limit depends on the
// signal levels and the outer runs).
constexpr int kMostTypedRepeats = 9999;
// The 推定と確認 page's row of the two-step part, which has a share of the page only while shown.
constexpr int kTwoStepRow = 3;

// The grids typed in edit a cell as it becomes current, on a double click, F2 or a key typed;
// a click on the current cell opens no editor late (which would take the keys typed meanwhile).
constexpr QAbstractItemView::EditTriggers kTypedEdits = QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// What is made of a text for a font (its layout, its size) kept for that text: a text's
// shaping and layout take most of a paint or a measure, and a table of numbers or a list
// holds few texts. All are dropped when the font changes or `Most` are kept.
template <typename Key, typename Value, qsizetype Most>
class KeptForFont {
public:
    template <typename Make>
    const Value& Of(const Key& key, const QFont& font, Make&& make)
    {
        if (font != font_ || kept_.size() >= Most) {
            kept_.clear();
            font_ = font;
        }
        auto it = kept_.find(key);
        if (it == kept_.end()) it = kept_.insert(key, make());
        return *it;
    }

private:
    QFont font_;
    QHash<Key, Value> kept_;
};

// Texts drawn again and again (the cells of a table, the lines of a list) laid out once.
class ShownTexts {
public:
    const QStaticText& Of(const QString& text, const QFont& font)
    {
        return texts_.Of(text, font, [&] {
            QStaticText shown(text);
            shown.setTextFormat(Qt::PlainText);
            shown.prepare(QTransform(), font);
            return shown;
        });
    }

private:
    KeptForFont<QString, QStaticText, 4096> texts_;
};

// The text in its alignment in `r`, as QPainter::drawText(r, alignment, text) places one line.
void DrawShown(QPainter* painter, const QRectF& r, Qt::Alignment alignment, const QStaticText& text)
{
    const QSizeF size = text.size();
    qreal x = r.left();
    if (alignment & Qt::AlignRight) x = r.right() - size.width();
    else if (alignment & Qt::AlignHCenter) x = r.left() + (r.width() - size.width()) / 2;
    qreal y = r.top();
    if (alignment & Qt::AlignBottom) y = r.bottom() - size.height();
    else if (alignment & Qt::AlignVCenter) y = r.top() + (r.height() - size.height()) / 2;
    painter->drawStaticText(QPointF(x, y), text);
}

// The style's size of a cell's text, measured once for each text, font and width the
// text may wrap in: a table's columns are fitted to their texts after every change, and
// measuring a text (its shaping and layout) took most of a change; a table of numbers holds
// few texts.
class ShownSizes {
public:
    QSize Of(const QStyledItemDelegate& d, const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const Key key{text, option.features.testFlag(QStyleOptionViewItem::WrapText) ? option.rect.width() : -1};
        return sizes_.Of(key, option.font, [&] { return d.QStyledItemDelegate::sizeHint(option, index); });
    }

private:
    struct Key {
        QString text;
        int width;
        bool operator==(const Key& o) const { return width == o.width && text == o.text; }
    };
    friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.width); }
    KeptForFont<Key, QSize, 4096> sizes_;
};

// A table's heading whose sections are measured by the style once a text and font: a table's
// columns are fitted to their texts after every change, and measuring each heading (its
// shaping and layout) took a fifth of the fitting. The headings have no icon, font of their
// own or sort mark, so that a section's size is its text's in the heading's font.
class KeptSizeHeader : public QHeaderView {
public:
    explicit KeptSizeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As a table's own heading is.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
        const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        return sizes_.Of(text, font(), [&] { return QHeaderView::sectionSizeFromContents(logicalIndex); });
    }

private:
    mutable KeptForFont<QString, QSize, 4096> sizes_;
};

QTableWidget* Grid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(parent);
    g->setHorizontalHeader(new KeptSizeHeader(g));
    g->setAccessibleName(name);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The cells of a table typed in whose every commit counts, a text typed equal to the one
// shown too (the table's own change signal tells only a changed text): `same` is told of
// such a commit, the others go to the table as they do.
class CommitDelegate : public QStyledItemDelegate {
public:
    CommitDelegate(QObject* parent, std::function<void(int row, int column, const QString& text)> same)
        : QStyledItemDelegate(parent), same_(std::move(same))
    {
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<const QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString()) {
            same_(index.row(), index.column(), line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<void(int, int, const QString&)> same_;
};

// The cells of a table that is read, not typed in: the text drawn straight in its alignment
// over the selection's colour, without the style's item panel and text layout of each cell,
// which take most of a table's paint; each text's size measured once.
class ShownCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return sizes_.Of(*this, option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.contains(QLatin1Char('\n'))) {
            painter->drawText(option.rect.adjusted(3, 0, -3, 0), int(alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter), text);
            return;
        }
        DrawShown(painter, QRectF(option.rect.adjusted(3, 0, -3, 0)), alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter,
                  texts_.Of(text, option.font));
    }

private:
    mutable ShownTexts texts_;
    mutable ShownSizes sizes_;
};

// A line of a list laid out once, as the style lays out an item's text to size it (the
// text wrapped at words in a width no line reaches): its size, the same glyphs drawn.
struct LaidLine {
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0;    // the widest line's natural width
    qreal height = 0;   // the lines' heights added
};

class LaidLines {
public:
    const LaidLine& Of(const QString& text, const QFont& font)
    {
        return lines_.Of(text, font, [&] {
            LaidLine laid;
            laid.layout = std::make_shared<QTextLayout>(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            laid.layout->setTextOption(option);
            laid.layout->setCacheEnabled(true);
            laid.layout->beginLayout();
            for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
                line.setLineWidth(kUnbounded);
                line.setPosition(QPointF(0, laid.height));
                laid.height += line.height();
                laid.width = std::max(laid.width, line.naturalTextWidth());
            }
            laid.layout->endLayout();
            return laid;
        });
    }

private:
    static constexpr int kUnbounded = std::numeric_limits<int>::max() / 256;   // wider than any line
    KeptForFont<QString, LaidLine, 256> lines_;
};

// The lines of a list of one-line texts (the arrays, the proposals): the style's panel and
// focus frame as the list draws them, each text laid out once for its size and its paint
// (a proposal's line is long, and the list asks each line's size and layout several times
// a paint): the size the style gives an item of that text, the text drawn as the style
// draws it from the same layout.
class ShownLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QString text = o.text;
        o.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, widget);
        const bool selected = o.state & QStyle::State_Selected;
        QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(o.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->save();
        painter->setPen(o.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(o.font);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        painter->setClipRect(o.rect, Qt::IntersectClip);
        const QRect textRect = o.rect.adjusted(margin, 0, -margin, 0);
        if (PlainLine(o, text)) {
            // The text's lines at the place the style gives them in the item.
            const LaidLine& laid = lines_.Of(text, o.font);
            const QSize bounds = QSizeF(std::max(qreal(textRect.width()), laid.width), laid.height).toSize();
            const QPoint at = QStyle::alignedRect(o.direction, o.displayAlignment, bounds, textRect).topLeft();
            for (int i = 0; i < laid.layout->lineCount(); ++i) laid.layout->lineAt(i).draw(painter, at);
        } else {
            DrawShown(painter, QRectF(textRect), o.displayAlignment, texts_.Of(text, o.font));
        }
        painter->restore();
        if (o.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(o);
            focus.rect = o.rect;
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = o.palette.color(o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                                    selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }
    // The style's size of the item: its text's laid-out size rounded up with the style's
    // margins about a text (those of a short text in the same font, asked of the style once
    // a font).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        if (!PlainLine(o, o.text)) return sizes_.Of(*this, option, index);
        if (!margins_ || o.font != *marginsFont_) {
            QStyleOptionViewItem probe = o;
            probe.text = QStringLiteral("L");
            const QWidget* widget = option.widget;
            const QStyle* style = widget ? widget->style() : QApplication::style();
            const QSize styled = style->sizeFromContents(QStyle::CT_ItemViewItem, &probe, QSize(), widget);
            const LaidLine& laid = lines_.Of(probe.text, o.font);
            margins_ = QSize(styled.width() - qCeil(laid.width), styled.height() - qCeil(laid.height));
            marginsFont_ = o.font;
        }
        const LaidLine& laid = lines_.Of(o.text, o.font);
        return QSize(qCeil(laid.width), qCeil(laid.height)) + *margins_;
    }

private:
    // A text alone in its item, from the left, on one line: the items this delegate lays out.
    static bool PlainLine(const QStyleOptionViewItem& o, const QString& text)
    {
        return o.features == QStyleOptionViewItem::HasDisplay && o.direction == Qt::LeftToRight &&
               (o.displayAlignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && !text.contains(QChar::LineSeparator) &&
               !text.contains(QLatin1Char('\n'));
    }
    mutable ShownTexts texts_;
    mutable ShownSizes sizes_;
    mutable LaidLines lines_;
    mutable std::optional<QFont> marginsFont_;
    mutable std::optional<QSize> margins_;
};

// The 推定と確認 table of the study at the levels chosen: percentages predicted on the omega
// scale, every other characteristic on its own.
Table PredictionTableOf(const Study& s, const Responses& r, const Anova& a, const std::map<QString, int>& chosen)
{
    const Prediction p = PredictionOf(s, r, a, chosen, s.oldLevels);
    if (s.response != Response::Percent) return PredictionTable(s, chosen, p, ConfirmationOf(s, a, p));
    const PercentEstimate atNew = PercentPredictionOf(s, r, a, chosen);
    const PercentEstimate atOld = s.oldLevels.empty() ? PercentEstimate{} : PercentPredictionOf(s, r, a, s.oldLevels);
    return PercentPredictionTable(s, chosen, atNew, atOld, PercentConfirmationOf(s, a, p, atNew, atOld));
}

} // namespace

QWidget* ArraysWindow::BuildArrayPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    arrayList = new QListWidget(page);
    arrayList->setAccessibleName(QStringLiteral("直交表の一覧"));
    for (ArrayId id : kArrays) arrayList->addItem(ArrayOf(id).name);
    arrayList->setMaximumWidth(180);
    arrayList->setItemDelegate(new ShownLineDelegate(arrayList));
    arrayGrid = Grid(page, QStringLiteral("直交表"));
    arrayGrid->setItemDelegate(new ShownCellDelegate(arrayGrid));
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
    chooserStagesEdit = new QLineEdit(page);
    chooserStagesEdit->setAccessibleName(QStringLiteral("分割法の段ごとの因子"));
    chooserStagesEdit->setPlaceholderText(QStringLiteral("A｜B,C"));
    counts->addWidget(Caption(QStringLiteral("分割法の段"), page));
    counts->addWidget(chooserStagesEdit, 1);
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
    proposalList->setItemDelegate(new ShownLineDelegate(proposalList));
    right->addWidget(proposalList);
    auto* take = new QHBoxLayout;
    chooserMessage = MessageLabel(page);
    chooserMessage->setAccessibleName(QStringLiteral("直交表を選ぶの説明"));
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
    // Wrapped at the window's width: a study of many interactions (fifteen on L64) would
    // otherwise widen the window past the screen.
    interactionList = MessageLabel(page);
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
    dummyMapEdit = new QLineEdit(page);
    dummyMapEdit->setAccessibleName(QStringLiteral("擬水準の割り当て"));
    dummyMapEdit->setToolTip(QStringLiteral("列の水準のうち因子の水準数を超える水準を、順に何水準として実施するか（例：2 1）。"
                                            "空欄なら擬水準で選んだ水準になります。"));
    dummyMapEdit->setMaximumWidth(90);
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
    factorRow->addWidget(Caption(QStringLiteral("擬水準の割り当て"), page));
    factorRow->addWidget(dummyMapEdit);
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
    splitBox = new QComboBox(page);
    splitBox->setAccessibleName(QStringLiteral("分割法"));
    splitBox->setToolTip(QStringLiteral("実験を段に分けて行うとき、各段に入る列の群を選びます（1群は列1）。"));
    interactionRow->addWidget(Caption(QStringLiteral("分割法"), page));
    interactionRow->addWidget(splitBox);
    splitReason = new QLabel(page);
    splitReason->setWordWrap(true);
    interactionRow->addWidget(splitReason, 1);
    interactionRow->addStretch(1);
    layout->addLayout(interactionRow);
    connect(splitBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseSplit(i); });
    });
    layout->addWidget(BuildOuterPart(page), 1);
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
    // Several characteristics: the one shown, its name, more added or one taken off.
    auto* characteristics = new QHBoxLayout;
    characteristicBox = new QComboBox(page);
    characteristicBox->setAccessibleName(QStringLiteral("表示する特性"));
    characteristicNameEdit = new QLineEdit(page);
    characteristicNameEdit->setAccessibleName(QStringLiteral("特性名"));
    addCharacteristicButton = new QPushButton(QStringLiteral("特性を追加"), page);
    removeCharacteristicButton = new QPushButton(QStringLiteral("特性を削除"), page);
    overallButton = new QPushButton(QStringLiteral("総合評価..."), page);
    characteristics->addWidget(Caption(QStringLiteral("表示する特性"), page));
    characteristics->addWidget(characteristicBox);
    characteristics->addWidget(Caption(QStringLiteral("特性名"), page));
    characteristics->addWidget(characteristicNameEdit);
    characteristics->addWidget(addCharacteristicButton);
    characteristics->addWidget(removeCharacteristicButton);
    characteristics->addWidget(overallButton);
    toleranceButton = new QPushButton(QStringLiteral("許容差設計..."), page);
    characteristics->addWidget(toleranceButton);
    characteristics->addStretch(1);
    layout->addLayout(characteristics);
    connect(characteristicBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ShowCharacteristicAt(i); });
    });
    connect(characteristicNameEdit, &QLineEdit::editingFinished, this, [this] {
        if (!drawing_) Run([this] { CharacteristicNameTyped(characteristicNameEdit->text()); });
    });
    connect(addCharacteristicButton, &QPushButton::clicked, this, [this] { Run([this] { AddCharacteristicFromControls(); }); });
    connect(removeCharacteristicButton, &QPushButton::clicked, this, [this] { Run([this] { RemoveShownCharacteristic(); }); });
    connect(overallButton, &QPushButton::clicked, this, [this] { Run([this] { ShowOverall(); }); });
    connect(toleranceButton, &QPushButton::clicked, this, [this] { Run([this] { ShowTolerance(); }); });
    auto* top = new QHBoxLayout;
    repeatsBox = new QSpinBox(page);
    repeatsBox->setRange(1, kMostRepeats);
    // A count typed takes effect when it is complete (12 is not first 1).
    repeatsBox->setKeyboardTracking(false);
    repeatsBox->setAccessibleName(QStringLiteral("繰り返し数"));
    repeatsCaption_ = Caption(QStringLiteral("繰り返し数"), page);
    top->addWidget(repeatsCaption_);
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
    splitGrid = Grid(page, QStringLiteral("分割の単位"));
    splitGrid->setVisible(false);
    splitGrid->setMaximumHeight(170);
    layout->addWidget(splitGrid);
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
    analysisMessage = MessageLabel(page);
    runGrid = Grid(page, QStringLiteral("応答"));
    anovaGrid = Grid(page, QStringLiteral("分散分析表"));
    effectGrid = Grid(page, QStringLiteral("要因効果表"));
    secondBox = new QComboBox(page);
    secondBox->setAccessibleName(QStringLiteral("第二特性"));
    secondAnovaGrid = Grid(page, QStringLiteral("第二特性の分散分析表"));
    secondEffectGrid = Grid(page, QStringLiteral("第二特性の要因効果表"));
    for (QTableWidget* g : {runGrid, anovaGrid, effectGrid, secondAnovaGrid, secondEffectGrid})
        g->setItemDelegate(new ShownCellDelegate(g));
    auto* head = new QHBoxLayout;
    head->addWidget(Caption(QStringLiteral("特性"), page));
    head->addWidget(responseBox);
    head->addWidget(analysisMessage, 1);
    halfNormalButton = new QPushButton(QStringLiteral("効果の半正規プロット(&H)"), page);
    head->addWidget(halfNormalButton);
    connect(halfNormalButton, &QPushButton::clicked, this, [this] { Run([this] { ShowHalfNormal(); }); });
    interactionPlotButton = new QPushButton(QStringLiteral("交互作用図(&I)"), page);
    head->addWidget(interactionPlotButton);
    connect(interactionPlotButton, &QPushButton::clicked, this, [this] { Run([this] { ShowInteractionPlots(); }); });
    poolHint = new QLabel(QStringLiteral("行をクリックすると、その行を誤差にプールします（もう一度クリックで戻ります）。"), page);
    layout->addLayout(head, 0, 0, 1, 2);
    // The second characteristic's box over the tables it chooses.
    auto* secondHead = new QHBoxLayout;
    secondCaption_ = Caption(QStringLiteral("第二特性"), page);
    secondHead->addWidget(secondCaption_);
    secondHead->addWidget(secondBox);
    secondHead->addStretch(1);
    layout->addLayout(secondHead, 0, 2);
    layout->addWidget(runGrid, 1, 0, 3, 1);
    layout->addWidget(anovaGrid, 1, 1);
    // Under the tables: what each says beside it, then the hint for both.
    auto* under = new QGridLayout;
    anovaNotes = NoteLabel(page, QStringLiteral("分散分析表の注記"));
    secondAnovaNotes = NoteLabel(page, QStringLiteral("第二特性の分散分析表の注記"));
    under->addWidget(anovaNotes, 0, 0);
    under->addWidget(secondAnovaNotes, 0, 1);
    under->addWidget(poolHint, 1, 0, 1, 2);
    layout->addLayout(under, 2, 1, 1, 2);
    layout->addWidget(effectGrid, 3, 1);
    layout->addWidget(secondAnovaGrid, 1, 2);
    layout->addWidget(secondEffectGrid, 3, 2);
    layout->addWidget(BuildResponseViews(page), 4, 0, 1, 3);
    classWeightGrid = Grid(page, QStringLiteral("累積分類の重み"));
    classWeightGrid->setItemDelegate(new ShownCellDelegate(classWeightGrid));
    classWeightNote = NoteLabel(page, QStringLiteral("累積分類の重みの注記"));
    auto* weights = new QVBoxLayout;
    weights->addWidget(classWeightGrid, 1);
    weights->addWidget(classWeightNote);
    layout->addLayout(weights, 1, 2);
    // The band graph a bar a level, scrolled where the levels are many.
    bandGraph = new BandGraph;
    bandScroll_ = new QScrollArea(page);
    bandScroll_->setWidget(bandGraph);
    bandScroll_->setWidgetResizable(true);
    bandScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bandScroll_->setMaximumHeight(kGraphRowPixels + 2 * bandScroll_->frameWidth());
    layout->addWidget(bandScroll_, 4, 0, 1, 3);
    ShowClassifiedViews(false);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    runGrid->setMaximumWidth(260);
    connect(responseBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseResponse(i); });
    });
    connect(anovaGrid, &QTableWidget::cellClicked, this, [this](int row, int) { Run([this, row] { AnovaRowClicked(row); }); });
    connect(secondBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseSecond(i); });
    });
    connect(secondAnovaGrid, &QTableWidget::cellClicked, this,
            [this](int row, int) { Run([this, row] { SecondAnovaRowClicked(row); }); });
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
    predictionNote = NoteLabel(page, QStringLiteral("推定と確認の注記"));
    auto* predicted = new QVBoxLayout;
    predicted->addWidget(predictionGrid, 1);
    predicted->addWidget(predictionNote);
    layout->addLayout(predicted, 2, 1, 1, 2);
    layout->setColumnStretch(2, 1);
    twoStepPart_ = new QWidget(page);
    auto* twoStep = new QGridLayout(twoStepPart_);
    twoStep->setContentsMargins(0, 0, 0, 0);
    adjustmentBox = new QComboBox(twoStepPart_);
    adjustmentBox->setAccessibleName(QStringLiteral("調整因子"));
    targetEdit = new QLineEdit(twoStepPart_);
    targetEdit->setAccessibleName(QStringLiteral("目標値"));
    twoStepGrid = Grid(twoStepPart_, QStringLiteral("二段階設計"));
    adjustGrid = Grid(twoStepPart_, QStringLiteral("調整"));
    adjustNote = NoteLabel(twoStepPart_, QStringLiteral("調整の注記"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(Caption(QStringLiteral("調整因子"), twoStepPart_));
    controls->addWidget(adjustmentBox);
    controls->addWidget(Caption(QStringLiteral("目標値"), twoStepPart_));
    controls->addWidget(targetEdit);
    controls->addStretch(1);
    twoStep->addWidget(twoStepGrid, 0, 0, 3, 1);
    twoStep->addLayout(controls, 0, 1);
    twoStep->addWidget(adjustGrid, 1, 1);
    twoStep->addWidget(adjustNote, 2, 1);
    twoStep->setColumnStretch(0, 1);
    twoStep->setColumnStretch(1, 1);
    layout->addWidget(twoStepPart_, kTwoStepRow, 0, 1, 3);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(kTwoStepRow, 1);
    connect(adjustmentBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseAdjustment(i); });
    });
    connect(targetEdit, &QLineEdit::editingFinished, this, [this] {
        if (drawing_) return;
        const QString text = targetEdit->text();
        Run([this, text] { TargetTyped(text); });
    });
    connect(levelGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        Run([=, this] { LevelCellTyped(row, column, text); });
    });
    // A level typed equal to the one proposed is chosen as well.
    levelGrid->setItemDelegate(new CommitDelegate(levelGrid, [this](int row, int column, const QString& text) {
        if (!drawing_) Run([=, this] { LevelCellTyped(row, column, text); });
    }));
    connect(confirmNewEdit, &QLineEdit::editingFinished, this, [this] { Run([this] { ConfirmationTyped(); }); });
    connect(confirmOldEdit, &QLineEdit::editingFinished, this, [this] { Run([this] { ConfirmationTyped(); }); });
    return page;
}

void ArraysWindow::Draw()
{
    // Every change of the study is drawn: its recovery copy is due (a timer started, no more).
    recovery::Changed(QStringLiteral("arrays"));
    drawing_ = true;
    arrayList->setCurrentRow(int(study_.array));
    // 誤差因子の効果 only with an outer side.
    const bool outer = study_.robust.outer.kind != OuterKind::None;
    // Set only when it changes: the tab bar repaints itself whole at every setting.
    if (tabs->isTabEnabled(5) != outer) tabs->setTabEnabled(5, outer);
    if (!outer && tabs->currentIndex() == 5) tabs->setCurrentIndex(4);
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
        // Classified data: their accumulation analysis once for the table and the views.
        const ClassifiedView view = IsClassified(study_.response) ? ClassifiedViewOf(study_) : ClassifiedView{};
        const Anova a = IsClassified(study_.response) ? view.anova.anova : AnovaOf(study_, r);
        if (front == 3) {
            DrawAnalysis(r, a, view);
            analysed_ = Analysed{study_, a};
        }
        if (front == 4) DrawPrediction(r, a, view);
        if (front == 5) DrawNoise();
    }
    DrawOverall();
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
    DrawSplitChoice();
    DrawOuter();
}

void ArraysWindow::DrawSplitChoice()
{
    const std::vector<std::vector<int>> patterns = StagePatterns(study_.array);
    QStringList items = {QStringLiteral("なし")};
    for (const std::vector<int>& p : patterns) items << StagePatternText(p);
    QStringList shown;
    for (int i = 0; i < splitBox->count(); ++i) shown << splitBox->itemText(i);
    if (shown != items) {
        splitBox->clear();
        splitBox->addItems(items);
    }
    const auto at = std::find(patterns.begin(), patterns.end(), study_.splitStages);
    splitBox->setCurrentIndex(study_.splitStages.empty() || at == patterns.end() ? 0 : int(at - patterns.begin()) + 1);
    splitBox->setEnabled(!patterns.empty());
    // A box greyed says why, in the words the study file's reader refuses stages with.
    splitReason->setText(SplitOffered(study_.array) ? QString() : SplitNotOfferedText());
    splitReason->setVisible(!SplitOffered(study_.array));
}

void ArraysWindow::DrawFourLevelOffer()
{
    const std::vector<std::array<int, 3>> free = FreeFourLevelColumns(study_);
    // Filled again only when the sets changed (on the 2-level series of 64 runs they are
    // hundreds, and every action draws), their texts made only then.
    if (free != offeredSets_) {
        offeredSets_ = free;
        QStringList sets;
        for (const std::array<int, 3>& c : free) sets << QStringLiteral("%1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]);
        const QString chosen = fourColumnsBox->currentText();
        fourColumnsBox->clear();
        fourColumnsBox->addItems(sets);
        if (sets.contains(chosen)) fourColumnsBox->setCurrentText(chosen);
    }
    // A level count offered where a column takes it: on the 2-level series 3 and 4 on three
    // free columns (3 by a dummy level), elsewhere up to the array's most levels.
    const OrthogonalArray& a = ArrayOf(study_.array);
    int most = 2;
    for (int c = 1; c <= a.columns; ++c) most = std::max(most, a.levelsOf(c));
    auto* model = qobject_cast<QStandardItemModel*>(levelsBox->model());
    for (int l = 3; l <= kMostLevels; ++l) {
        const bool offered = a.series == Series::TwoLevel ? l <= 4 && !free.empty() : l <= most;
        if (QStandardItem* item = model ? model->item(l - 2) : nullptr) item->setEnabled(offered);
        if (!offered && levelsBox->currentIndex() == l - 2) levelsBox->setCurrentIndex(0);
    }
    fourColumnsBox->setEnabled(a.series == Series::TwoLevel && levelsBox->currentText().toInt() >= 3);
}

void ArraysWindow::DrawData()
{
    DrawCharacteristicChoice();
    const int k = int(study_.signalValues.size());
    // With an outer side the box holds the repeats at each outer run (and signal level): any
    // count typed reaches the action, which refuses in words what goes beyond the limit.
    const bool outer = study_.robust.outer.kind != OuterKind::None;
    repeatsBox->setRange(1, outer ? kMostTypedRepeats : kMostRepeats);
    repeatsBox->setValue(outer ? RepeatsPerOuterRun(study_) : study_.repeats);
    repeatsCaption_->setText(IsClassified(study_.response) ? QStringLiteral("分類数") : QStringLiteral("繰り返し数"));
    repeatsBox->setSingleStep(outer ? 1 : std::max(1, k));
    signalBox->setCurrentIndex(k == 0 ? 0 : k - 1);
    signalEdit->setEnabled(k > 0);
    const QString values = QStringList(study_.signalValues.begin(), study_.signalValues.end()).join(QLatin1Char(' ')).trimmed();
    if (values != signalEdit->text()) signalEdit->setText(values);
    // Under the data: a study in stages its units, a tolerance study its components' values.
    const bool units = !study_.splitStages.empty(), components = study_.tolerance.on;
    splitGrid->setVisible(units || components);
    if (units || components) {
        const pf::tableexport::Table t = units ? SplitUnitsTable(study_) : ComponentValuesTable(study_);
        splitGrid->setAccessibleName(t.title);
        Fill(splitGrid, t);
    }
    if (drawnData_ && drawnData_->array == study_.array && drawnData_->data == study_.data &&
        drawnData_->observationNames == study_.observationNames && drawnData_->robust.outer == study_.robust.outer &&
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

void ArraysWindow::DrawAnalysis(const Responses& r, const Anova& a, const ClassifiedView& view)
{
    responseBox->setCurrentIndex(int(study_.response));
    analysisMessage->setText(study_.factors.empty() ? QString() : a.refusal);
    for (QLabel* notes : {anovaNotes, secondAnovaNotes}) notes->setVisible(false);
    ShowClassifiedViews(IsClassified(study_.response));
    if (IsClassified(study_.response)) return DrawClassified(a, view);
    if (!a.ok() || study_.factors.empty()) {
        for (QTableWidget* g : {runGrid, anovaGrid, effectGrid}) Fill(g, Table{});
        DrawSecond(false);
        DrawQuantities(false);
        return;
    }
    DrawSecond(HasSecond(study_.response));
    DrawQuantities(true);
    Fill(runGrid, RunTable(study_, r));
    FillNoted(anovaGrid, anovaNotes, AnovaTable(a));
    const std::vector<FactorEffect> effects = ResponseTableOf(study_, r);
    Fill(effectGrid, EffectTable(effects));
}

void ArraysWindow::DrawPrediction(const Responses& r, const Anova& a, const ClassifiedView& view)
{
    Table levels;
    levels.rows.push_back({QStringLiteral("因子"), QStringLiteral("新水準"), QStringLiteral("旧水準")});
    const bool classified = IsClassified(study_.response);
    const std::map<QString, int> chosen = classified ? ClassifiedLevelsOf(study_, view)
                                          : a.ok()   ? LevelsToPredict(study_, ResponseTableOf(study_, r))
                                                     : study_.newLevels;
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
        FillNoted(predictionGrid, predictionNote, Table{});
        DrawTwoStep(false);
        return;
    }
    DrawTwoStep(HasSecond(study_.response));
    if (classified) {
        const std::vector<Table> tables = ClassifiedPredictionTables(study_, view);
        return FillNoted(predictionGrid, predictionNote, tables.empty() ? Table{} : tables.front());
    }
    FillNoted(predictionGrid, predictionNote, PredictionTableOf(study_, r, a, chosen));
}

std::vector<pf::tableexport::Table> ArraysWindow::FrontTables(int tab) const
{
    const Responses r = ResponsesOf(study_);
    const Anova a = AnovaOf(study_, r);
    switch (tab) {
    case 0: return {ArrayTable(study_.array)};
    case 1:
        if (study_.robust.outer.kind == OuterKind::None) return {AssignmentTable(study_)};
        return {AssignmentTable(study_), OuterAssignmentTable(study_)};
    case 2:
        if (!study_.splitStages.empty()) return {DataTable(study_), SplitUnitsTable(study_)};
        if (study_.tolerance.on) return {DataTable(study_), ComponentValuesTable(study_)};
        return {DataTable(study_)};
    case 3: {
        if (IsClassified(study_.response)) return ClassifiedAnalysisTables(study_, ClassifiedViewOf(study_));
        if (!a.ok()) return {};
        std::vector<pf::tableexport::Table> out = {RunTable(study_, r), AnovaTable(a), EffectTable(ResponseTableOf(study_, r))};
        if (!HasSecond(study_.response)) return out;
        // The second characteristic's tables, named by it.
        const SecondKind second = EffectiveSecond(study_);
        const Responses sr = SecondResponses(study_, RunRatiosOf(study_));
        const Anova sa = SecondAnovaOf(study_, sr);
        if (!sa.ok()) return out;
        out.push_back(AnovaTable(sa));
        out.push_back(EffectTable(ResponseTableOf(study_, sr), SecondDecimals(study_)));
        for (size_t i = out.size() - 2; i < out.size(); ++i)
            out[i].title += QStringLiteral("（") + SecondName(second) + QStringLiteral("）");
        return out;
    }
    case 5: {
        const LongData d = LongDataOf(study_);
        const CrossedAnova crossed = CrossedAnovaOf(study_, d);
        if (!d.ok() || study_.robust.outer.factors.empty()) return {};
        std::vector<pf::tableexport::Table> out = {EffectTable(NoiseTableOf(study_, d))};
        out.back().title = QStringLiteral("誤差因子の要因効果表");
        if (crossed.ok()) out.push_back(CrossedAnovaTable(crossed));
        out.push_back(ControlNoiseTable(ControlNoiseOf(study_, d)));
        return out;
    }
    default: {
        if (IsClassified(study_.response)) return ClassifiedPredictionTables(study_, ClassifiedViewOf(study_));
        if (!a.ok()) return {};
        const auto chosen = LevelsToPredict(study_, ResponseTableOf(study_, r));
        std::vector<pf::tableexport::Table> out = {PredictionTableOf(study_, r, a, chosen)};
        if (!HasSecond(study_.response)) return out;
        for (const Table& two : TwoStepTables())
            if (two.rows.size() > 1) out.push_back(two);
        return out;
    }
    }
}

QWidget* ArraysWindow::BuildOuterPart(QWidget* page)
{
    auto* part = new QWidget(page);
    outerPart_ = part;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    outerBox = new QComboBox(part);
    outerBox->addItems(OuterChoices());
    outerBox->setAccessibleName(QStringLiteral("誤差因子（外側）"));
    noiseSymbolEdit = new QLineEdit(part);
    noiseSymbolEdit->setAccessibleName(QStringLiteral("誤差因子の因子記号"));
    noiseColumnEdit = new QLineEdit(part);
    noiseColumnEdit->setAccessibleName(QStringLiteral("誤差因子の列"));
    noiseAssignButton = new QPushButton(QStringLiteral("誤差因子を割り付け"), part);
    noiseRemoveButton = new QPushButton(QStringLiteral("誤差因子を外す"), part);
    row->addWidget(Caption(QStringLiteral("誤差因子（外側）"), part));
    row->addWidget(outerBox);
    row->addWidget(Caption(QStringLiteral("因子記号"), part));
    row->addWidget(noiseSymbolEdit);
    row->addWidget(Caption(QStringLiteral("列"), part));
    row->addWidget(noiseColumnEdit);
    row->addWidget(noiseAssignButton);
    row->addWidget(noiseRemoveButton);
    row->addStretch(1);
    layout->addLayout(row);
    outerGrid = Grid(part, QStringLiteral("外側の割り付け"));
    outerGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(outerGrid, 1);
    connect(outerBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!drawing_ && i >= 0) Run([this, i] { ChooseOuter(i); });
    });
    connect(noiseAssignButton, &QPushButton::clicked, this, [this] { Run([this] { AssignNoiseFromControls(); }); });
    connect(noiseRemoveButton, &QPushButton::clicked, this, [this] { Run([this] { RemoveNoiseFromControls(); }); });
    connect(outerGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (drawing_) return;
        const int row = item->row(), column = item->column();
        const QString text = item->text();
        Run([=, this] { OuterCellTyped(row, column, text); });
    });
    return part;
}

void ArraysWindow::DrawOuter()
{
    outerBox->setCurrentIndex(OuterChoiceOf(study_));
    const bool outer = study_.robust.outer.kind != OuterKind::None;
    for (QWidget* w : std::initializer_list<QWidget*>{noiseSymbolEdit, noiseColumnEdit, noiseAssignButton, noiseRemoveButton})
        w->setEnabled(outer);
    // Without an outer side its table is hidden and the inner array's takes the room.
    outerGrid->setVisible(outer);
    outerPart_->setSizePolicy(QSizePolicy::Preferred, outer ? QSizePolicy::Preferred : QSizePolicy::Maximum);
    const Table t = OuterAssignmentTable(study_);
    Fill(outerGrid, t, [&](int row, int column) {
        const NoiseFactor* n = NoiseFactorOf(study_, t.rows[size_t(row + 1)][2]);
        return n && (column == 3 || (column >= 4 && column - 4 < n->levels));
    });
}

void ArraysWindow::DrawSecond(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{secondCaption_, secondBox, secondAnovaGrid, secondEffectGrid})
        w->setVisible(shown);
    secondAnovaNotes->setVisible(false);
    if (!shown) return;
    const std::vector<SecondKind> choices = SecondChoices(study_.response);
    QStringList names;
    for (SecondKind k : choices) names << SecondName(k);
    QStringList now;
    for (int i = 0; i < secondBox->count(); ++i) now << secondBox->itemText(i);
    if (now != names) {
        secondBox->clear();
        secondBox->addItems(names);
    }
    const SecondKind second = EffectiveSecond(study_);
    secondBox->setCurrentIndex(int(std::find(choices.begin(), choices.end(), second) - choices.begin()));
    const Responses r = SecondResponses(study_, RunRatiosOf(study_));
    const Anova a = SecondAnovaOf(study_, r);
    if (!a.ok()) {
        secondAnovaNotes->setVisible(false);
        Fill(secondAnovaGrid, Table{});
        Fill(secondEffectGrid, Table{});
        return;
    }
    FillNoted(secondAnovaGrid, secondAnovaNotes, AnovaTable(a));
    Fill(secondEffectGrid, EffectTable(ResponseTableOf(study_, r), SecondDecimals(study_)));
}

void ArraysWindow::DrawTwoStep(bool shown)
{
    twoStepPart_->setVisible(shown);
    // Without the two steps the estimate's table takes the page's height: a hidden row's
    // stretch would keep its share empty below the table.
    if (auto* grid = qobject_cast<QGridLayout*>(twoStepPart_->parentWidget()->layout())) grid->setRowStretch(kTwoStepRow, shown ? 1 : 0);
    if (!shown) return;
    QStringList names = {QStringLiteral("なし")};
    for (const Factor& f : study_.factors) names << f.symbol;
    QStringList now;
    for (int i = 0; i < adjustmentBox->count(); ++i) now << adjustmentBox->itemText(i);
    if (now != names) {
        adjustmentBox->clear();
        adjustmentBox->addItems(names);
    }
    adjustmentBox->setCurrentIndex(std::max(0, int(names.indexOf(study_.robust.adjustment))));
    const QString target = study_.robust.target ? QString::number(*study_.robust.target, 'g', 15) : QString();
    if (targetEdit->text() != target) targetEdit->setText(target);
    const std::vector<Table> tables = TwoStepTables();
    Fill(twoStepGrid, tables[0]);
    FillNoted(adjustGrid, adjustNote, tables[1]);
}

std::vector<Table> ArraysWindow::TwoStepTables() const
{
    const RunRatios runs = RunRatiosOf(study_);
    const Responses eta = QuantityResponses(study_, runs, snratio::Response::Eta);
    const Responses second = SecondResponses(study_, runs);
    const Anova etaAnova = AnovaOf(study_, eta), secondAnova = SecondAnovaOf(study_, second);
    if (!etaAnova.ok() || !secondAnova.ok()) return {Table{}, Table{}};
    const TwoStep t = TwoStepOf(study_, eta, etaAnova, second, secondAnova);
    // The quantity adjusted to the target: the second shown, the mean where that is ln s.
    const Study adjusted = AdjustedStudy(study_);
    const bool same = EffectiveSecond(adjusted) == EffectiveSecond(study_);
    const Responses adjustedResponses = same ? second : SecondResponses(adjusted, runs);
    const Anova adjustedAnova = same ? secondAnova : SecondAnovaOf(adjusted, adjustedResponses);
    const Table two = TwoStepTable(study_, t, etaAnova, secondAnova, RobustConfirmationOf(study_, t, etaAnova, secondAnova),
                                   adjustedAnova.ok() ? &adjustedAnova : nullptr);
    if (study_.robust.adjustment.isEmpty()) return {two, Table{}};
    if (!adjustedAnova.ok()) return {two, Table{}};
    return {two, AdjustmentTable(study_, AdjustmentOf(adjusted, eta, etaAnova, adjustedResponses, adjustedAnova, t.levels,
                                                      study_.robust.adjustment))};
}

QWidget* ArraysWindow::BuildNoisePage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    crossedTermList = new QListWidget(page);
    crossedTermList->setAccessibleName(QStringLiteral("取る交互作用"));
    crossedTermList->setMaximumWidth(200);
    crossedMessage = MessageLabel(page);
    noiseEffectGrid = Grid(page, QStringLiteral("誤差因子の要因効果表"));
    crossedGrid = Grid(page, QStringLiteral("内側と外側の分散分析表"));
    controlNoiseGrid = Grid(page, QStringLiteral("制御因子×誤差因子"));
    for (QTableWidget* g : {noiseEffectGrid, crossedGrid, controlNoiseGrid}) g->setItemDelegate(new ShownCellDelegate(g));
    layout->addWidget(Caption(QStringLiteral("制御因子×誤差因子の交互作用（分散分析に取る項）"), page), 0, 0, 1, 3);
    layout->addWidget(crossedTermList, 1, 0, 2, 1);
    layout->addWidget(crossedMessage, 3, 0, 1, 3);
    layout->addWidget(crossedGrid, 1, 1, 2, 1);
    layout->addWidget(noiseEffectGrid, 1, 2);
    layout->addWidget(controlNoiseGrid, 2, 2);
    controlNoisePlots = new InteractionPlots(page);
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(controlNoisePlots);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(kPlotRowPixels + 16);  // a whole row of plots in sight
    scroll->setMaximumHeight(kPlotRowPixels + 16);
    layout->addWidget(scroll, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    connect(crossedTermList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (drawing_) return;
        const QString label = item->text();
        Run([this, label] { CrossedTermToggled(label); });
    });
    connect(crossedGrid, &QTableWidget::cellClicked, this, [this](int row, int) { Run([this, row] { CrossedRowClicked(row); }); });
    return page;
}

void ArraysWindow::DrawNoise()
{
    const std::vector<QString> labels = ControlNoiseLabels(study_);
    QStringList now;
    for (int i = 0; i < crossedTermList->count(); ++i) now << crossedTermList->item(i)->text();
    if (now != QStringList(labels.begin(), labels.end())) {
        crossedTermList->clear();
        for (const QString& l : labels) {
            auto* item = new QListWidgetItem(l, crossedTermList);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);  // its box shown from the start
        }
    }
    for (int i = 0; i < crossedTermList->count(); ++i) {
        QListWidgetItem* item = crossedTermList->item(i);
        const Qt::CheckState state = study_.robust.crossedTerms.count(item->text()) ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state) item->setCheckState(state);
    }
    const LongData d = LongDataOf(study_);
    const CrossedAnova a = CrossedAnovaOf(study_, d);
    crossedMessage->setText(study_.factors.empty() ? QString() : a.refusal);
    if (!d.ok() || study_.robust.outer.factors.empty() || study_.factors.empty()) {
        for (QTableWidget* g : {noiseEffectGrid, crossedGrid, controlNoiseGrid}) Fill(g, Table{});
        controlNoisePlots->setPanels({}, 3);
        return;
    }
    Fill(noiseEffectGrid, EffectTable(NoiseTableOf(study_, d)));
    Fill(crossedGrid, a.ok() ? CrossedAnovaTable(a) : Table{});
    const std::vector<snratio::InteractionPlot> pairs = ControlNoiseOf(study_, d);
    Fill(controlNoiseGrid, ControlNoiseTable(pairs));
    std::vector<InteractionPlots::Panel> panels;
    for (const snratio::InteractionPlot& p : pairs) panels.push_back({p, QStringLiteral("平均")});
    controlNoisePlots->setPanels(panels, 3);
}

// ---------------------------------------------------------------- the responses side by side

QWidget* ArraysWindow::BuildResponseViews(QWidget* page)
{
    responseViews = new QTabWidget(page);
    responseViews->setAccessibleName(QStringLiteral("応答の表示"));
    responseViews->setDocumentMode(true);
    // The check boxes in the chooser's corner, as the SN window's stand over its tables.
    auto* boxes = new QWidget(responseViews);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(8, 0, 4, 0);
    row->addWidget(Caption(QStringLiteral("応答"), boxes));
    for (size_t i = 0; i < snratio::kResponses.size(); ++i) {
        const snratio::Response q = snratio::kResponses[i];
        auto* box = new QCheckBox(snratio::ResponseName(q), boxes);
        box->setAccessibleName(snratio::ResponseName(q));
        box->setChecked(quantities_.count(q) > 0);
        row->addWidget(box);
        quantityBoxes[i] = box;
        connect(box, &QCheckBox::toggled, this, [this, q](bool on) {
            if (!drawing_) Run([this, q, on] { QuantityToggled(q, on); });
        });
    }
    responseViews->setCornerWidget(boxes, Qt::TopRightCorner);
    // 要因効果図: a row of panels a quantity, one row in sight, the others scrolled to.
    graph = new ResponseGraph;
    auto* graphScroll = new QScrollArea(responseViews);
    graphScroll->setWidget(graph);
    graphScroll->setWidgetResizable(true);
    graphScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphScroll->setFixedHeight(kGraphRowPixels + 2 * graphScroll->frameWidth());
    graphScroll->verticalScrollBar()->setSingleStep(kGraphRowPixels / 3);  // a turn of the wheel a row
    responseViews->addTab(graphScroll, QStringLiteral("要因効果図"));
    // 応答の要因効果表: a table a quantity side by side, each as wide as its columns, the
    // row of them scrolled across.
    auto* tables = new QWidget;
    auto* side = new QHBoxLayout(tables);
    side->setContentsMargins(4, 2, 4, 2);
    for (size_t i = 0; i < snratio::kResponses.size(); ++i) {
        auto* column = new QVBoxLayout;
        quantityCaptions_[i] = Caption(snratio::ResponseName(snratio::kResponses[i]), tables);
        quantityGrids[i] = Grid(tables, QuantityTableTitle(snratio::kResponses[i]));
        quantityGrids[i]->setItemDelegate(new ShownCellDelegate(quantityGrids[i]));
        quantityGrids[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        quantityGrids[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        column->addWidget(quantityCaptions_[i]);
        column->addWidget(quantityGrids[i], 1);
        side->addLayout(column);
    }
    side->addStretch(1);
    auto* tableScroll = new QScrollArea(responseViews);
    tableScroll->setWidget(tables);
    tableScroll->setWidgetResizable(true);
    tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    responseViews->addTab(tableScroll, QStringLiteral("応答の要因効果表"));
    return responseViews;
}

void ArraysWindow::ShowClassifiedViews(bool classified)
{
    responseViews->setVisible(!classified);
    classWeightGrid->setVisible(classified);
    if (!classified) classWeightNote->setVisible(false);
    bandScroll_->setVisible(classified);
    halfNormalButton->setEnabled(!classified);
    interactionPlotButton->setEnabled(!classified);
}

void ArraysWindow::DrawClassified(const Anova& a, const ClassifiedView& view)
{
    DrawSecond(false);
    DrawQuantities(false);
    const std::vector<Table> tables = a.ok() ? ClassifiedAnalysisTables(study_, view) : std::vector<Table>{};
    if (tables.size() != 4) {
        for (QTableWidget* g : {runGrid, anovaGrid, effectGrid}) Fill(g, Table{});
        FillNoted(classWeightGrid, classWeightNote, Table{});
        bandGraph->setData({});
        return;
    }
    Fill(runGrid, tables[0]);
    Fill(anovaGrid, tables[1]);
    Fill(effectGrid, tables[2]);
    FillNoted(classWeightGrid, classWeightNote, tables[3]);
    bandGraph->setData(BandGraphOf(study_, view.anova, view.byLevel));
}

std::vector<snratio::Response> ArraysWindow::ShownQuantities() const
{
    return arrays::ShownQuantities(study_.response, quantities_);
}

void ArraysWindow::QuantityToggled(snratio::Response q, bool on)
{
    if (on)
        quantities_.insert(q);
    else
        quantities_.erase(q);
    Draw();
}

void ArraysWindow::DrawQuantities(bool shown)
{
    const std::vector<snratio::Response> offered = QuantitiesOf(study_.response);
    for (size_t i = 0; i < snratio::kResponses.size(); ++i) {
        const snratio::Response q = snratio::kResponses[i];
        // A quantity the characteristic has not is greyed and unticked; the user's tick is
        // kept for a characteristic that has it.
        const bool has = std::find(offered.begin(), offered.end(), q) != offered.end();
        quantityBoxes[i]->setEnabled(has);
        quantityBoxes[i]->setChecked(has && quantities_.count(q) > 0);
    }
    const std::vector<QuantityTable> tables = shown ? QuantityTablesOf(study_, ShownQuantities()) : std::vector<QuantityTable>{};
    std::vector<ResponseGraph::Row> rows;
    for (size_t i = 0; i < snratio::kResponses.size(); ++i) {
        const snratio::Response q = snratio::kResponses[i];
        const auto t = std::find_if(tables.begin(), tables.end(), [&](const QuantityTable& x) { return x.quantity == q; });
        QTableWidget* g = quantityGrids[i];
        g->setVisible(t != tables.end());
        quantityCaptions_[i]->setVisible(t != tables.end());
        if (t == tables.end()) continue;
        quantityCaptions_[i]->setText(t->ok() ? snratio::ResponseName(q)
                                              : snratio::ResponseName(q) + QStringLiteral("：") + t->refusal);
        Fill(g, QuantityEffectTable(*t));
        // As wide as its columns, room kept for the scroll bar of rows beyond its height:
        // every value whole.
        g->setFixedWidth(g->horizontalHeader()->length() + 2 * g->frameWidth() +
                         g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) + 2);
        if (t->ok()) rows.push_back({t->effects, t->grandMean, snratio::ResponseAxisName(q)});
    }
    graph->setRows(std::move(rows));
}

std::vector<pf::tableexport::Table> ArraysWindow::TablesInFront() const { return TablesOfTab(tabs->currentIndex()); }

std::vector<pf::tableexport::Table> ArraysWindow::TablesOfTab(int tab) const
{
    std::vector<pf::tableexport::Table> out = FrontTables(tab);
    if (tab != 3 || out.empty() || IsClassified(study_.response)) return out;
    // The quantities' tables the tab's own response tables do not hold already (η's and the
    // second characteristic's are the same tables under other names).
    const auto taken = [&out](const Table& t) {
        return std::any_of(out.begin(), out.end(), [&t](const Table& o) { return o.rows == t.rows; });
    };
    for (const QuantityTable& t : QuantityTablesOf(study_, ShownQuantities()))
        if (t.ok())
            if (Table q = QuantityEffectTable(t); !taken(q)) out.push_back(std::move(q));
    return out;
}

} // namespace arrays
