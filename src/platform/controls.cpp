#include "platform/controls.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include "platform/app.h"
#include "platform/builtmenus.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/gridpaint.h"
#include "platform/keys.h"
#include "platform/paintprobe.h"
#include "platform/printsurface.h"

namespace pf {

namespace {

// A caption as it is read: "&&" is a literal ampersand, a single "&" marks the access
// key; blanks around it are not read.
QString withoutMnemonic(const QString& caption)
{
    QString name;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        else if (caption[i] == QLatin1Char('&')) continue;
        name += caption[i];
    }
    return name.trimmed();
}

} // namespace


namespace {

// "frm5DBf.Command1(2)": the screen and the control an action of the user came from.
QString ActionName(const Control* c)
{
    QString name = c->Parent() ? c->Parent()->Name() + QLatin1Char('.') + c->Name() : c->Name();
    if (c->Index() >= 0) name += QStringLiteral("(%1)").arg(c->Index());
    return name;
}

// Runs a handler started by the user: through the dispatch, only while events are on.
void userFire(const Control* c, const std::function<void()>& h)
{
    if (h && c->eventsOn()) {
        auto handler = h;
        App::dispatch(handler, ActionName(c));
    }
}

// Sets the widget's own palette to p, unless it has that palette as its own already (a
// widget kept across visits taking its colours again): the same palette set again changes
// nothing, and working that out costs more than the check.
void setOwnPalette(QWidget* w, const QPalette& p)
{
    const QPalette& now = w->palette();
    if (w->testAttribute(Qt::WA_SetPalette) && now.isCopyOf(p)) return;
    if (w->testAttribute(Qt::WA_SetPalette) && p.resolveMask() == now.resolveMask() && p == now) return;
    w->setPalette(p);
}

void setBackground(QWidget* w, OleColor c, bool fill = true)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    p.setColor(QPalette::Button, toQColor(c));
    setOwnPalette(w, p);
    w->setAutoFillBackground(fill);
}

void setForeground(QWidget* w, OleColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(c));
    p.setColor(QPalette::ButtonText, toQColor(c));
    p.setColor(QPalette::Text, toQColor(c));
    setOwnPalette(w, p);
}

Qt::Alignment hAlign(int a)
{
    return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Clicks on widgets that have no click signal of their own (labels, frames).
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, const Control* c, std::function<void()>* click, std::function<void()>* dbl)
        : QObject(parent), c_(c), click_(click), dbl_(dbl) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            userFire(c_, *click_);
        else if (e->type() == QEvent::MouseButtonDblClick && dbl_)
            userFire(c_, *dbl_);
        return false;
    }

private:
    const Control* c_;
    std::function<void()>* click_;
    std::function<void()>* dbl_;
};

} // namespace

// ---------------------------------------------------------------- Label

void Label::setCaption(const QString& c)
{
    // The caption it shows already (a table of labels written again with the same texts):
    // only its size follows its font.
    if (c == caption_) {
        autoSizeNow();
        return;
    }
    // The face a text is drawn with depends on whether it is all Japanese (fontForText).
    const bool refont = widget_ && japaneseOnly(c) != japaneseOnly(caption_);
    caption_ = c;
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setText(c);
    if (refont) applyFont();
    autoSizeNow();
    for (TextBox* box : labelled_) box->applyAccessibleName();
}
void Label::setAlignment(int a) { alignment_ = a; applyAll(); }
void Label::setBackStyle(int s) { backStyle_ = s; applyColors(); }
void Label::setBorderStyle(int s) { borderStyle_ = s; applyAll(); }
void Label::setWordWrap(bool w) { wordWrap_ = w; applyAll(); }
void Label::setAutoSize(bool a) { autoSize_ = a; autoSizeNow(); }

void Label::autoSizeNow()
{
    if (!autoSize_) return;
    QFontMetrics fm(keptFont(fontForText(qfont(), caption_)));
    QRect r = fm.boundingRect(QRect(0, 0, wordWrap_ ? toPixelsX(width_) : 100000, 100000),
                              wordWrap_ ? Qt::TextWordWrap : 0, caption_);
    if (!wordWrap_) width_ = toTwipsX(r.width() + 2);
    height_ = toTwipsY(r.height() + 2);
    applyGeometry();
}

void Label::resetToDesign()
{
    Control::resetToDesign();
    caption_.clear();
    alignment_ = 0;
    backStyle_ = 1;
    borderStyle_ = 0;
    wordWrap_ = false;
    autoSize_ = false;
}

void Label::copyDesignFrom(const Control& other)
{
    Control::copyDesignFrom(other);
    if (auto* o = dynamic_cast<const Label*>(&other)) {
        alignment_ = o->alignment_;
        backStyle_ = o->backStyle_;
        borderStyle_ = o->borderStyle_;
        wordWrap_ = o->wordWrap_;
        autoSize_ = o->autoSize_;
    }
}

namespace {
// The vertical place of a label's text, settled when the label shows.
class ShowFilter : public QObject {
public:
    ShowFilter(QObject* parent, std::function<void()> shown) : QObject(parent), shown_(std::move(shown)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};
} // namespace

QWidget* Label::createWidget(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->installEventFilter(new ClickFilter(l, this, &Click, &DblClick));
    l->installEventFilter(new ShowFilter(l, [this] { fitTextVertically(); }));
    return l;
}

void Label::applyAll()
{
    auto* l = qobject_cast<QLabel*>(widget_);
    if (!l) return;
    l->setText(caption_);
    l->setWordWrap(wordWrap_ || !autoSize_);
    l->setFrameStyle(borderStyle_ ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    l->setMargin(0);
    l->setIndent(0);
    l->setTextFormat(Qt::PlainText);
    Control::applyAll();
    fitTextVertically();
}

void Label::applyGeometry()
{
    Control::applyGeometry();
    fitTextVertically();
}

void Label::applyFont()
{
    if (widget_) widget_->setFont(fontForText(qfont(), caption_));
    fitTextVertically();
}

void Label::fitTextVertically()
{
    auto* l = qobject_cast<QLabel*>(widget_);
    // A hidden label waits for its show: a font set while its screen loads and replaced
    // before the screen shows is then never loaded.
    if (!l || !l->isVisible()) return;
    // Text stands at the top; a single line taller than the label is centred so that the
    // label shows the glyphs and not the font's empty leading. Measured with the kept font
    // (keptFont), which keeps the font's engines loaded for the next show of an equal one,
    // however long the program sits idle between.
    const int lineHeight = QFontMetrics(keptFont(l->font())).height();
    const bool tooLow = caption_.count('\n') == 0 && lineHeight > l->contentsRect().height();
    l->setAlignment(hAlign(alignment_) | (tooLow ? Qt::AlignVCenter : Qt::AlignTop));
}

void Label::applyColors()
{
    if (!widget_) return;
    setBackground(widget_, backColor_, backStyle_ == 1);
    setForeground(widget_, foreColor_);
}

// ---------------------------------------------------------------- TextBox

// Keys of a text box in the classic order: KeyDown, KeyPress, the edit (Change), KeyUp.
class TextKeyFilter : public QObject {
public:
    TextKeyFilter(QObject* parent, TextBox* t) : QObject(parent), t_(t) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A one-line box that loses the focus shows its text from the first character
        // again (a long name is not left scrolled to its end, its start cut).
        if (e->type() == QEvent::FocusOut)
            if (auto* le = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, le, [le] {
                    if (!le->hasFocus()) le->setCursorPosition(0);
                });
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int code = keyCodeOf(ke);
            const int shift = shiftOf(ke);
            if (code && t_->KeyDown && t_->eventsOn()) {
                auto h = t_->KeyDown;
                App::dispatch([&] { h(code, shift); });
                if (App::endRequested() && App::testMode()) return true;
                if (code == 0 && keyAsciiOf(ke) == 0) return true;  // swallowed
            }
            int ascii = keyAsciiOf(ke);
            if (ascii) {
                const int original = ascii;
                if (t_->KeyPress && t_->eventsOn()) {
                    auto h = t_->KeyPress;
                    App::dispatch([&] { h(ascii); });
                }
                if (!t_->widget()) return true;
                if (ascii == 0) return true;
                if (ascii != original) {
                    if (ascii >= 32 || ascii < 0) {
                        if (auto* le = qobject_cast<QLineEdit*>(o)) {
                            if (!le->isReadOnly()) le->insert(charOfAnsiCode(ascii));
                        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(o)) {
                            if (!pe->isReadOnly()) pe->insertPlainText(charOfAnsiCode(ascii));
                        }
                        return true;
                    }
                    QKeyEvent changed(QEvent::KeyPress, ascii == 13 ? Qt::Key_Return : ascii == 8 ? Qt::Key_Backspace : ke->key(),
                                      ke->modifiers(), charOfAnsiCode(ascii));
                    return static_cast<QObject*>(o)->event(&changed), true;
                }
            }
            return false;
        }
        if (e->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int code = keyCodeOf(ke);
            const int shift = shiftOf(ke);
            if (code && t_->KeyUp && t_->eventsOn()) {
                auto h = t_->KeyUp;
                App::dispatch([&] { h(code, shift); });
            }
            return false;
        }
        return false;
    }

private:
    TextBox* t_;
};

TextBox::TextBox(Form* owner, const QString& name, int index) : Control(owner, name, index)
{
    backColor_ = vbWindowBackground;
}

void TextBox::setText(const QString& t)
{
    if (t == text_) return;
    text_ = t;
    if (auto* le = qobject_cast<QLineEdit*>(widget_)) {
        QSignalBlocker b(le);
        le->setText(t);
        // A text set by the program shows from its first character, as the classic box
        // put the caret at the start; the box the user types in keeps its caret.
        if (!le->hasFocus()) le->setCursorPosition(0);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) {
        QSignalBlocker b(pe);
        pe->setPlainText(t);
    }
    fire(Change);
}

void TextBox::userEdited(const QString& t)
{
    if (t == text_) return;
    text_ = t;
    userFire(this, Change);
}

void TextBox::setLocked(bool l) { locked_ = l; applyAll(); }
void TextBox::setMultiLine(bool m) { multiLine_ = m; }
void TextBox::setAlignment(int a) { alignment_ = a; applyAll(); }

int TextBox::SelStart() const
{
    if (auto* le = qobject_cast<QLineEdit*>(widget_))
        return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) return pe->textCursor().selectionStart();
    return selStart_;
}
void TextBox::setSelStart(int s)
{
    selStart_ = std::clamp(s, 0, int(text_.size()));
    selLength_ = 0;
    if (auto* le = qobject_cast<QLineEdit*>(widget_)) le->setCursorPosition(selStart_);
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextCursor c = pe->textCursor();
        c.setPosition(selStart_);
        pe->setTextCursor(c);
    }
}
int TextBox::SelLength() const
{
    if (auto* le = qobject_cast<QLineEdit*>(widget_)) return int(le->selectedText().size());
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) return int(pe->textCursor().selectedText().size());
    return selLength_;
}
void TextBox::setSelLength(int n)
{
    const int start = SelStart();
    selLength_ = std::clamp(n, 0, int(text_.size()) - start);
    if (auto* le = qobject_cast<QLineEdit*>(widget_)) le->setSelection(start, selLength_);
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextCursor c = pe->textCursor();
        c.setPosition(start);
        c.setPosition(start + selLength_, QTextCursor::KeepAnchor);
        pe->setTextCursor(c);
    }
}
QString TextBox::SelText() const { return text_.mid(SelStart(), SelLength()); }
void TextBox::setSelText(const QString& t)
{
    const int start = SelStart(), len = SelLength();
    QString n = text_;
    n.replace(start, len, t);
    setText(n);
    setSelStart(start + int(t.size()));
}

void TextBox::resetToDesign()
{
    Control::resetToDesign();
    backColor_ = vbWindowBackground;
    text_.clear();
    locked_ = false;
    alignment_ = 0;
    MaxLength = 0;
    selStart_ = selLength_ = 0;
}

void TextBox::copyDesignFrom(const Control& other)
{
    Control::copyDesignFrom(other);
    if (auto* o = dynamic_cast<const TextBox*>(&other)) {
        locked_ = o->locked_;
        multiLine_ = o->multiLine_;
        alignment_ = o->alignment_;
        MaxLength = o->MaxLength;
    }
}

QWidget* TextBox::createWidget(QWidget* parent)
{
    QWidget* w;
    if (multiLine_) {
        auto* pe = new QPlainTextEdit(parent);
        QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [this, pe] { userEdited(pe->toPlainText()); });
        w = pe;
    } else {
        auto* le = new QLineEdit(parent);
        // Any change of the box's text that the program did not make itself (typing, a
        // paste, an accessibility tool) is the user's.
        QObject::connect(le, &QLineEdit::textChanged, le, [this](const QString& t) { userEdited(t); });
        w = le;
    }
    w->installEventFilter(new TextKeyFilter(w, this));
    w->installEventFilter(new ClickFilter(w, this, &Click, &DblClick));
    return w;
}

bool TextBox::reusable(const QWidget* kept) const
{
    // A one-line box; a multi-line box (whose text control keeps its cursor shown from the
    // focus it had) is made anew.
    return !multiLine_ && qobject_cast<const QLineEdit*>(kept) != nullptr;
}

void TextBox::revive(QWidget* kept)
{
    // Empty as a new box is, with no undo history, selection or scrolled place.
    if (auto* le = qobject_cast<QLineEdit*>(kept)) {
        QSignalBlocker b(le);
        le->setText(QString());
        le->setModified(false);
    }
}

void TextBox::setLabel(Control& label)
{
    label_ = &label;
    if (auto* l = dynamic_cast<Label*>(&label);
        l && std::find(l->labelled_.begin(), l->labelled_.end(), this) == l->labelled_.end())
        l->labelled_.push_back(this);
    applyAccessibleName();
}

QString TextBox::LabelText() const
{
    if (!label_) return QString();
    QString caption;
    if (auto* l = dynamic_cast<const Label*>(label_)) caption = l->Caption();
    else if (auto* o = dynamic_cast<const OptionButton*>(label_)) caption = o->Caption();
    else if (auto* c = dynamic_cast<const CheckBox*>(label_)) caption = c->Caption();
    else if (auto* b = dynamic_cast<const CommandButton*>(label_)) caption = b->Caption();
    return withoutMnemonic(caption);
}

void TextBox::applyAccessibleName()
{
    if (widget_ && label_) widget_->setAccessibleName(LabelText());
    else if (widget_ && !AccessibleName().isEmpty()) widget_->setAccessibleName(AccessibleName());
}

void TextBox::applyAll()
{
    if (auto* le = qobject_cast<QLineEdit*>(widget_)) {
        QSignalBlocker b(le);
        if (le->text() != text_) {
            le->setText(text_);
            if (!le->hasFocus()) le->setCursorPosition(0);
        }
        le->setReadOnly(locked_);
        le->setAlignment(hAlign(alignment_) | Qt::AlignVCenter);
        le->setMaxLength(MaxLength > 0 ? MaxLength : 32767);
        le->setFrame(BorderStyle != 0);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_)) {
        QSignalBlocker b(pe);
        if (pe->toPlainText() != text_) pe->setPlainText(text_);
        pe->setReadOnly(locked_);
    }
    Control::applyAll();
    applyAccessibleName();
}

void TextBox::applyColors()
{
    if (!widget_) return;
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, toQColor(backColor_));
    p.setColor(QPalette::Text, toQColor(foreColor_));
    widget_->setPalette(p);
}

void TextBox::typeKey(int keyCode, const QString& text, int shift)
{
    if (!widget_) return;
    Qt::Key key = Qt::Key_unknown;
    switch (keyCode) {
    case vbKeyReturn: key = Qt::Key_Return; break;
    case vbKeyBack: key = Qt::Key_Backspace; break;
    case vbKeyEscape: key = Qt::Key_Escape; break;
    case vbKeyTab: key = Qt::Key_Tab; break;
    case vbKeyDelete: key = Qt::Key_Delete; break;
    case vbKeyLeft: key = Qt::Key_Left; break;
    case vbKeyRight: key = Qt::Key_Right; break;
    case vbKeyUp: key = Qt::Key_Up; break;
    case vbKeyDown: key = Qt::Key_Down; break;
    case vbKeyHome: key = Qt::Key_Home; break;
    case vbKeyEnd: key = Qt::Key_End; break;
    case vbKeySpace: key = Qt::Key_Space; break;
    default:
        if (keyCode >= 'A' && keyCode <= 'Z') key = Qt::Key(Qt::Key_A + (keyCode - 'A'));
        else if (keyCode >= '0' && keyCode <= '9') key = Qt::Key(Qt::Key_0 + (keyCode - '0'));
        break;
    }
    Qt::KeyboardModifiers mods;
    if (shift & vbShiftMask) mods |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) mods |= Qt::ControlModifier;
    QString t = text;
    if (t.isEmpty()) {
        if (keyCode == vbKeyReturn) t = "\r";
        else if (keyCode == vbKeyBack) t = "\b";
        else if (keyCode == vbKeyEscape) t = QString(QChar(27));
        else if (keyCode == vbKeySpace) t = " ";
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, t);
    QApplication::sendEvent(widget_, &press);
    if (!widget_) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, t);
    QApplication::sendEvent(widget_, &release);
}

void TextBox::typeText(const QString& text)
{
    for (QChar ch : text) {
        int code = 0;
        if (ch.isLetter() && ch.unicode() < 128) code = ch.toUpper().unicode();
        else if (ch.isDigit() && ch.unicode() < 128) code = ch.unicode();
        else if (ch == ' ') code = vbKeySpace;
        typeKey(code, QString(ch), (ch.isUpper() && ch.unicode() < 128) ? vbShiftMask : 0);
    }
}

// ---------------------------------------------------------------- CommandButton

void CommandButton::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* b = qobject_cast<QPushButton*>(widget_)) b->setText(c);
    applyName();
}

void CommandButton::applyName()
{
    // A button that shows its picture alone is read by the picture's glyph (▶), as a
    // button with a caption is read by its caption; a name of its own goes first.
    if (widget_ && AccessibleName().isEmpty()) widget_->setAccessibleName(caption_.isEmpty() ? picture_ : QString());
}

void CommandButton::setValue(bool v)
{
    if (v) fire(Click);
}

void CommandButton::setPicture(const QString& glyph)
{
    picture_ = glyph;
    applyPicture();
}

void CommandButton::applyPicture()
{
    applyName();
    auto* b = qobject_cast<QPushButton*>(widget_);
    if (!b) return;
    if (picture_.isEmpty()) {
        b->setIcon(QIcon());
        return;
    }
    // The glyph on a square as high as the button's inner area.
    const int side = std::max(8, toPixelsY(height_) - 8);
    const qreal ratio = b->devicePixelRatioF();
    QFont f = qfont();
    f.setPixelSize(std::max(6, side - 4));
    const QColor pen = b->palette().color(QPalette::Active, QPalette::ButtonText);
    // One icon per picture: the pictures Qt derives from an icon (the greyed one of a
    // disabled button) are cached by the icon's identity, and a screen loaded again finds
    // them instead of adding new ones.
    static auto& icons = *new QHash<QString, QIcon>;  // kept to the end, past the application
    const QString key = picture_ + QLatin1Char('\n') + QString::number(side) + QLatin1Char(' ')
                        + QString::number(ratio) + QLatin1Char(' ') + QString::number(pen.rgba()) + QLatin1Char(' ')
                        + f.key();
    auto it = icons.constFind(key);
    if (it == icons.constEnd()) {
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setFont(f);
        p.setPen(pen);
        p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, picture_);
        p.end();
        if (icons.size() >= 256) icons.clear();  // a handful of glyphs in a few sizes
        it = icons.insert(key, QIcon(pixmap));
    }
    b->setIcon(*it);
    b->setIconSize(QSize(side, side));
}

void CommandButton::applyGeometry()
{
    const int before = widget_ ? widget_->height() : -1;
    Control::applyGeometry();
    // The picture is as high as the button: made again when the button's height changed.
    if (!widget_ || widget_->height() != before) applyPicture();
}

void CommandButton::resetToDesign()
{
    Control::resetToDesign();
    caption_.clear();
    picture_.clear();
    Style = 1;
    Default = Cancel = false;
}

void CommandButton::copyDesignFrom(const Control& other)
{
    Control::copyDesignFrom(other);
    if (auto* o = dynamic_cast<const CommandButton*>(&other)) Style = o->Style;
}

QWidget* CommandButton::createWidget(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    QObject::connect(b, &QPushButton::clicked, b, [this] { userFire(this, Click); });
    return b;
}

void CommandButton::revive(QWidget* kept)
{
    if (auto* b = qobject_cast<QAbstractButton*>(kept)) b->setDown(false);
}

void CommandButton::applyAll()
{
    if (auto* b = qobject_cast<QPushButton*>(widget_)) {
        b->setText(caption_);
        b->setAutoDefault(false);
        b->setDefault(Default);
    }
    Control::applyAll();
    applyPicture();
}

void CommandButton::applyColors()
{
    if (!widget_) return;
    if (Style == 1) setBackground(widget_, backColor_, true);
    setForeground(widget_, foreColor_);
    widget_->update();
}

// ---------------------------------------------------------------- OptionButton

void OptionButton::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* b = qobject_cast<QRadioButton*>(widget_)) b->setText(c);
}

void OptionButton::setValue(bool v)
{
    if (!v) {
        value_ = false;
        applyAll();
        return;
    }
    choose(false);
}

namespace {
// Checks or clears an option's button without its signals. The buttons are exclusive
// within their parent (so assistive technology sees radio buttons); a checked one is
// cleared with the exclusivity off for that moment.
void setRadioChecked(QRadioButton* b, bool on)
{
    if (!b || b->isChecked() == on) return;
    QSignalBlocker bl(b);
    if (!on && b->autoExclusive()) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    } else {
        b->setChecked(on);
    }
}
// An option button takes a click anywhere in its rectangle, not only on its circle and
// caption, as the option buttons of the original screens do.
class WholeRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
} // namespace

void OptionButton::choose(bool fromUser)
{
    if (value_) {
        setRadioChecked(qobject_cast<QRadioButton*>(widget_), true);
        return;
    }
    for (Control* c : owner_->controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o != this && o->Container() == Container() && o->value_) {
            o->value_ = false;
            setRadioChecked(qobject_cast<QRadioButton*>(o->widget_), false);
        }
    }
    value_ = true;
    setRadioChecked(qobject_cast<QRadioButton*>(widget_), true);
    if (fromUser) userFire(this, Click);
    else fire(Click);
}

void OptionButton::resetToDesign()
{
    Control::resetToDesign();
    caption_.clear();
    value_ = false;
}

void OptionButton::copyDesignFrom(const Control& other) { Control::copyDesignFrom(other); }

QWidget* OptionButton::createWidget(QWidget* parent)
{
    auto* b = new WholeRadioButton(parent);
    b->setAutoExclusive(true);
    // The value follows the button whatever checked it: a click, a key, an accessibility
    // action. (Changes made by the program itself come with the signals blocked.)
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        if (on) choose(true);
        else if (value_) value_ = false;  // cleared by the exclusivity of its parent
    });
    return b;
}

void OptionButton::revive(QWidget* kept)
{
    if (auto* b = qobject_cast<QAbstractButton*>(kept)) b->setDown(false);
}

void OptionButton::applyAll()
{
    if (auto* b = qobject_cast<QRadioButton*>(widget_)) {
        QSignalBlocker bl(b);
        b->setText(caption_);
        setRadioChecked(b, value_);
    }
    Control::applyAll();
}

void OptionButton::applyColors()
{
    if (!widget_) return;
    setBackground(widget_, backColor_, true);
    setForeground(widget_, foreColor_);
}

// ---------------------------------------------------------------- CheckBox

void CheckBox::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* b = qobject_cast<QCheckBox*>(widget_)) b->setText(c);
}

void CheckBox::setValue(int v)
{
    if (v == value_) return;
    value_ = v;
    applyAll();
    fire(Click);
}

void CheckBox::resetToDesign()
{
    Control::resetToDesign();
    caption_.clear();
    value_ = 0;
}

void CheckBox::copyDesignFrom(const Control& other) { Control::copyDesignFrom(other); }

QWidget* CheckBox::createWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    // Follows the box whatever changed it (mouse, key, accessibility action).
    QObject::connect(b, &QCheckBox::toggled, b, [this](bool checked) {
        if ((value_ == 1) == checked) return;
        value_ = checked ? 1 : 0;
        applyAll();
        userFire(this, Click);
    });
    return b;
}

void CheckBox::revive(QWidget* kept)
{
    if (auto* b = qobject_cast<QAbstractButton*>(kept)) b->setDown(false);
}

void CheckBox::applyAll()
{
    if (auto* b = qobject_cast<QCheckBox*>(widget_)) {
        QSignalBlocker bl(b);
        b->setText(caption_);
        b->setTristate(value_ == 2);
        b->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    Control::applyAll();
}

void CheckBox::applyColors()
{
    if (!widget_) return;
    setBackground(widget_, backColor_, true);
    setForeground(widget_, foreColor_);
}

// ---------------------------------------------------------------- Frame

void Frame::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* g = qobject_cast<QGroupBox*>(widget_)) g->setTitle(c);
}

void Frame::resetToDesign()
{
    Control::resetToDesign();
    caption_.clear();
    BorderStyle = 1;
}

QWidget* Frame::createWidget(QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    g->installEventFilter(new ClickFilter(g, this, &Click, &DblClick));
    return g;
}

void Frame::applyAll()
{
    if (auto* g = qobject_cast<QGroupBox*>(widget_)) {
        g->setTitle(caption_);
        // A frame is read by its own caption: without a name of its own, a frame inside
        // another would be read by the outer frame's caption.
        if (AccessibleName().isEmpty()) g->setAccessibleName(withoutMnemonic(caption_));
        g->setFlat(BorderStyle == 0);
    }
    // A frame kept across visits that has its sheet already and takes the same colours and
    // font again is as the sheet left it, but for the filled background the colours ask
    // for and the sheet's style takes away again: that is put back as the sheet left it.
    // Set again, the sheet would polish the frame and its controls once more to the same look.
    auto* g = qobject_cast<QGroupBox*>(widget_);
    const QLatin1StringView sheet("QGroupBox { border: 0px; }");
    const bool hasSheet = g && BorderStyle == 0 && g->styleSheet() == sheet;
    const QPalette palette = hasSheet ? g->palette() : QPalette();
    const QFont font = hasSheet ? g->font() : QFont();
    const bool filled = hasSheet && g->autoFillBackground();
    Control::applyAll();
    const bool same = hasSheet && g->palette() == palette && g->palette().resolveMask() == palette.resolveMask() &&
                      g->font() == font && g->font().resolveMask() == font.resolveMask();
    // The sheet after the colours: the style it brings settles the background (at once on
    // a frame shown before, when it shows on a new one).
    if (same) g->setAutoFillBackground(filled);
    else if (g && BorderStyle == 0) g->setStyleSheet(sheet);
}

void Frame::applyColors()
{
    if (!widget_) return;
    setBackground(widget_, backColor_, true);
    setForeground(widget_, foreColor_);
}

// ---------------------------------------------------------------- PictureBox

namespace {
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, PictureBox* box) : QWidget(parent), box_(box) {}
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), toQColor(box_->BackColor()));
        p.drawImage(0, 0, box_->picture());
        if (box_->BorderStyle) {
            p.setPen(Qt::darkGray);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (box_->Paint && box_->eventsOn()) {
            auto h = box_->Paint;
            App::dispatch(h);
        }
    }

private:
    PictureBox* box_;
};
} // namespace

PictureBox::PictureBox(Form* owner, const QString& name, int index)
    : Control(owner, name, index), picture_(std::make_unique<QImage>())
{
}
PictureBox::~PictureBox() = default;

double PictureBox::ScaleWidthTwips() const { return width_ - (BorderStyle ? 2 * twipsPerPixelX() : 0); }
double PictureBox::ScaleHeightTwips() const { return height_ - (BorderStyle ? 2 * twipsPerPixelY() : 0); }

QImage& PictureBox::picture()
{
    const QSize want(std::max(1, toPixelsX(width_)), std::max(1, toPixelsY(height_)));
    if (picture_->size() != want) {
        QImage n(want, QImage::Format_ARGB32_Premultiplied);
        n.fill(Qt::transparent);
        if (!picture_->isNull()) {
            QPainter p(&n);
            p.drawImage(0, 0, *picture_);
        }
        *picture_ = n;
    }
    return *picture_;
}

PictureTarget& PictureBox::surface()
{
    if (!surface_)
        surface_ = std::make_unique<PictureTarget>([this] { return &picture(); }, [this] { refresh(); });
    return *surface_;
}

void PictureBox::Cls()
{
    picture().fill(Qt::transparent);
    refresh();
}

void PictureBox::refresh()
{
    if (widget_) widget_->update();
}

void PictureBox::resetToDesign()
{
    Control::resetToDesign();
    backColor_ = vbButtonFace;
    BorderStyle = 1;
    *picture_ = QImage();
}

QWidget* PictureBox::createWidget(QWidget* parent)
{
    auto* w = new PictureWidget(parent, this);
    w->installEventFilter(new ClickFilter(w, this, &Click, &DblClick));
    return w;
}

void PictureBox::applyAll() { Control::applyAll(); }

void PictureBox::applyGeometry()
{
    Control::applyGeometry();
    if (widget_) widget_->update();
}

// ---------------------------------------------------------------- LineShape

namespace {
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, LineShape* s) : QWidget(parent), s_(s)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(toQColor(s_->BorderColor));
        pen.setWidth(s_->BorderWidth);
        p.setPen(pen);
        const QPoint o = geometry().topLeft();
        p.drawLine(QPoint(toPixelsX(s_->X1), toPixelsY(s_->Y1)) - o,
                   QPoint(toPixelsX(s_->X2), toPixelsY(s_->Y2)) - o);
    }

private:
    LineShape* s_;
};
} // namespace

void LineShape::setLine(double x1, double y1, double x2, double y2)
{
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    applyGeometry();
}

void LineShape::resetToDesign()
{
    Control::resetToDesign();
    X1 = Y1 = X2 = Y2 = 0;
    BorderColor = vbBlack;
    BorderWidth = 1;
}

QWidget* LineShape::createWidget(QWidget* parent) { return new LineWidget(parent, this); }
void LineShape::applyAll() { Control::applyAll(); }

void LineShape::applyGeometry()
{
    left_ = std::min(X1, X2);
    top_ = std::min(Y1, Y2);
    width_ = std::abs(X2 - X1);
    height_ = std::abs(Y2 - Y1);
    if (!widget_) return;
    const int pad = BorderWidth + 1;
    widget_->setGeometry(toPixelsX(left_) - pad, toPixelsY(top_) - pad, toPixelsX(width_) + 2 * pad,
                         toPixelsY(height_) + 2 * pad);
    widget_->update();
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(Form* owner, const QString& name, int index, bool vertical)
    : Control(owner, name, index), vertical_(vertical)
{
}

void ScrollBar::setMin(int v) { min_ = v; applyAll(); }
void ScrollBar::setMax(int v) { max_ = v; applyAll(); }

void ScrollBar::setValue(int v)
{
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (v < lo || v > hi) throw RuntimeError(QStringLiteral("プロパティの値が不正です。"), 380);
    if (v == value_) return;
    value_ = v;
    if (auto* s = qobject_cast<QScrollBar*>(widget_)) {
        QSignalBlocker b(s);
        s->setValue(v);
    }
    fire(Change);
}

void ScrollBar::resetToDesign()
{
    Control::resetToDesign();
    min_ = 0;
    max_ = 32767;
    value_ = 0;
    SmallChange = LargeChange = 1;
}

QWidget* ScrollBar::createWidget(QWidget* parent)
{
    auto* s = new QScrollBar(vertical_ ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(s, &QScrollBar::valueChanged, s, [this](int v) {
        if (v == value_) return;
        value_ = v;
        userFire(this, Change);
    });
    QObject::connect(s, &QScrollBar::sliderMoved, s, [this](int) { userFire(this, Scroll); });
    return s;
}

bool ScrollBar::reusable(const QWidget* kept) const
{
    auto* s = qobject_cast<const QScrollBar*>(kept);
    return s && s->orientation() == (vertical_ ? Qt::Vertical : Qt::Horizontal);
}

void ScrollBar::revive(QWidget* kept)
{
    if (auto* s = qobject_cast<QScrollBar*>(kept)) s->setSliderDown(false);
}

void ScrollBar::applyAll()
{
    if (auto* s = qobject_cast<QScrollBar*>(widget_)) {
        QSignalBlocker b(s);
        s->setRange(std::min(min_, max_), std::max(min_, max_));
        s->setInvertedAppearance(min_ > max_);
        s->setSingleStep(SmallChange);
        s->setPageStep(LargeChange);
        s->setValue(value_);
    }
    Control::applyAll();
}

// ---------------------------------------------------------------- ComboBox

void ComboBox::AddItem(const QString& item, int index)
{
    if (index < 0 || index > items_.size()) items_.append(item);
    else items_.insert(index, item);
    applyAll();
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= items_.size()) throw RuntimeError(QStringLiteral("プロシージャの呼び出し、または引数が不正です。"), 5);
    items_.removeAt(index);
    if (listIndex_ >= items_.size()) listIndex_ = -1;
    applyAll();
}

void ComboBox::Clear()
{
    items_.clear();
    listIndex_ = -1;
    text_.clear();
    applyAll();
}

QString ComboBox::List(int i) const { return i >= 0 && i < items_.size() ? items_[i] : QString(); }

void ComboBox::setListIndex(int i)
{
    if (i < -1 || i >= items_.size()) throw RuntimeError(QStringLiteral("プロパティの値が不正です。"), 380);
    listIndex_ = i;
    text_ = i >= 0 ? items_[i] : QString();
    applyAll();
    fire(Click);
}

void ComboBox::setText(const QString& t)
{
    if (t == text_) return;
    text_ = t;
    listIndex_ = int(items_.indexOf(t));
    applyAll();
    fire(Change);
}

void ComboBox::resetToDesign()
{
    Control::resetToDesign();
    backColor_ = vbWindowBackground;
    items_.clear();
    listIndex_ = -1;
    text_.clear();
}

QWidget* ComboBox::createWidget(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [this](int i) {
        listIndex_ = i;
        text_ = List(i);
        userFire(this, Click);
    });
    return c;
}

void ComboBox::revive(QWidget* kept)
{
    if (auto* c = qobject_cast<QComboBox*>(kept)) c->hidePopup();
}

void ComboBox::applyAll()
{
    if (auto* c = qobject_cast<QComboBox*>(widget_)) {
        QSignalBlocker b(c);
        c->setEditable(Style == 0);
        c->clear();
        c->addItems(items_);
        c->setCurrentIndex(listIndex_);
        if (Style == 0) c->setEditText(text_);
    }
    Control::applyAll();
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form* owner, const QString& name) : owner_(owner), name_(name)
{
    if (owner_) owner_->registerTimer(this);
}

Timer::~Timer()
{
    if (owner_) owner_->unregisterTimer(this);
    Clock::cancel(this);
    delete timer_;
}

void Timer::setInterval(int ms)
{
    interval_ = std::max(0, ms);
    update();
}

void Timer::setEnabled(bool e)
{
    enabled_ = e;
    update();
}

void Timer::tick()
{
    if (running_ || !OnTimer) return;
    running_ = true;
    struct Reset { bool& r; ~Reset() { r = false; } } reset{running_};
    OnTimer();
}

void Timer::update()
{
    const bool run = enabled_ && interval_ > 0 && owner_ && owner_->isLoadedOrLoading() && !owner_->designing();
    if (!run) {
        if (timer_) timer_->stop();
        Clock::cancel(this);
        return;
    }
    if (Clock::driven()) {
        if (timer_) timer_->stop();
        Clock::schedule(this, interval_, [this] {
            if (running_) return;  // never inside itself
            App::dispatch([this] { tick(); });
        });
        return;
    }
    if (!timer_) {
        timer_ = new QTimer;
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            if (running_) return;  // never inside itself
            App::dispatch([this] { tick(); });
        });
    }
    if (timer_->interval() != interval_ || !timer_->isActive()) {
        timer_->stop();
        timer_->start(interval_);
    }
}

void Timer::resetToDesign()
{
    interval_ = 0;
    enabled_ = true;
    stop();
}

void Timer::stop()
{
    if (timer_) timer_->stop();
    Clock::cancel(this);
}

void Timer::restart() { update(); }

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Form* owner, const QString& name, int index) : owner_(owner), name_(name), index_(index) {}

void MenuItem::setCaption(const QString& c) { caption_ = c; apply(); }
void MenuItem::setEnabled(bool e) { enabled_ = e; apply(); }
void MenuItem::setVisible(bool v) { visible_ = v; apply(); }
void MenuItem::setChecked(bool c) { checked_ = c; apply(); }

void MenuItem::setShortcut(const QString& keys) { shortcut_ = keys; apply(); }

void MenuItem::add(MenuItem& child) { insert(child, nullptr); }

void MenuItem::insert(MenuItem& child, const MenuItem* before)
{
    if (std::find(children_.begin(), children_.end(), &child) != children_.end()) return;
    children_.insert(std::find(children_.begin(), children_.end(), before), &child);
}

void MenuItem::click()
{
    if (!enabled_ || !visible_ || !Click) return;
    auto h = Click;
    QString action = owner_ ? owner_->Name() + QLatin1Char('.') + name_ : name_;
    if (index_ >= 0) action += QStringLiteral("(%1)").arg(index_);
    App::dispatch(h, action);
}

void MenuItem::resetToDesign()
{
    caption_.clear();
    shortcut_.clear();
    enabled_ = visible_ = true;
    checked_ = false;
}

void MenuItem::apply()
{
    if (!action_) return;
    // "-" makes the item a separator line; its text stays empty, since a style that draws a
    // separator's text (Fusion does) would show the "-" beside the line.
    const bool separator = caption_ == "-";
    action_->setText(separator ? QString() : caption_);
    action_->setSeparator(separator);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setShortcut(QKeySequence(shortcut_));
}

namespace {
// The item an action of a menu was built for (none: nullptr).
const MenuItem* itemOf(const QAction* a) { return static_cast<const MenuItem*>(a->data().value<void*>()); }
} // namespace

bool sameMenus(const QList<QAction*>& built, const std::vector<MenuItem*>& items)
{
    if (built.size() != qsizetype(items.size())) return false;
    for (qsizetype i = 0; i < built.size(); ++i) {
        const QAction* a = built[i];
        const MenuItem* item = items[size_t(i)];
        if (itemOf(a) != item || item->children().empty() != (a->menu() == nullptr)) return false;
        if (a->menu() && !sameMenus(a->menu()->actions(), item->children())) return false;
    }
    return true;
}

void MenuItem::build(QMenu* parentMenu, QMenuBar* bar)
{
    // Built before for this item, in the menus its window kept (a window kept across visits,
    // its design making the same menus): the item shows what it holds now on its action.
    for (QAction* a : bar ? bar->actions() : parentMenu->actions()) {
        if (itemOf(a) != this) continue;
        action_ = a;
        menu_ = a->menu();
        for (MenuItem* c : children_) c->build(menu_, nullptr);
        apply();
        return;
    }
    if (!children_.empty()) {
        menu_ = bar ? bar->addMenu(caption_) : parentMenu->addMenu(caption_);
        action_ = menu_->menuAction();
        for (MenuItem* c : children_) c->build(menu_, nullptr);
        QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
            if (Click) App::dispatch(Click);
        });
    } else {
        QAction* a = bar ? bar->addAction(caption_) : parentMenu->addAction(caption_);
        action_ = a;
        QObject::connect(a, &QAction::triggered, a, [this] { click(); });
    }
    action_->setData(QVariant::fromValue(static_cast<void*>(this)));
    apply();
}

void MenuItem::drop()
{
    for (MenuItem* c : children_) c->drop();
    action_ = nullptr;
    menu_ = nullptr;
}

// ---------------------------------------------------------------- Toolbar

Toolbar::Toolbar(Form* owner, const QString& name, int index) : Control(owner, name, index)
{
    height_ = 420;
}

void Toolbar::addButton(const ToolbarButton& b)
{
    buttons_.push_back(b);
    refreshButtons();
}

ToolbarButton& Toolbar::Buttons(int i)
{
    if (i < 1 || i > int(buttons_.size()))
        throw RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 35600);
    return buttons_[size_t(i - 1)];
}

ToolbarButton& Toolbar::Buttons(const QString& key)
{
    for (auto& b : buttons_)
        if (b.Key == key) return b;
    throw RuntimeError(QStringLiteral("要素が見つかりません。"), 35601);
}

bool Toolbar::hasButton(const QString& key) const
{
    for (auto& b : buttons_)
        if (b.Key == key) return true;
    return false;
}

void Toolbar::setButtonEnabled(const QString& key, bool e)
{
    Buttons(key).Enabled = e;
    refreshButtons();
}

void Toolbar::setButtonValue(const QString& key, int v)
{
    Buttons(key).Value = v;
    refreshButtons();
}

void Toolbar::clearButtons()
{
    buttons_.clear();
    refreshButtons();
}

void Toolbar::clickButton(const QString& key)
{
    if (!hasButton(key)) return;
    const ToolbarButton& b = Buttons(key);
    if (!b.Enabled || !b.Visible || b.Style == 3 || b.Style == 4 || !enabled_) return;
    if (ButtonClick && eventsOn()) {
        auto h = ButtonClick;
        App::dispatch([&] { h(key); });
    }
}

void Toolbar::layoutButtons()
{
    double x = 2 * twipsPerPixelX();
    const double top = 2 * twipsPerPixelY();
    const QFont font = qfont();  // captions measured once for the program's life
    for (auto& b : buttons_) {
        double w = b.Style == 3 ? (b.Width > 0 ? b.Width : 120) : (b.Width > 0 ? b.Width : ButtonWidth);
        // A button shown by its caption is as wide as the caption needs.
        if ((b.Style == 0 || b.Style == 1) && b.Width <= 0) {
            const QString text = b.Caption.isEmpty() ? b.Key : b.Caption;
            w = std::max(w, toTwipsX(cellTextAdvance(font, text) + 10));
        }
        if (!b.Visible) w = 0;
        b.Left = x;
        b.Top = top;
        b.WidthOut = w;
        b.Height = ButtonHeight;
        x += w;
    }
}

namespace {
// The key a toolbar's button widget shows, and the mark of one that is going.
const char* const kToolKey = "pfToolKey";
const char* const kToolGoing = "pfToolGoing";

void showToolButton(QToolButton* tb, const ToolbarButton& b, bool barEnabled)
{
    tb->setText(b.Caption.isEmpty() ? b.Key : b.Caption);
    if (tb->toolTip() != b.ToolTipText) tb->setToolTip(b.ToolTipText);
    tb->setEnabled(b.Enabled && barEnabled);
    tb->setCheckable(b.Value != 0);
    tb->setChecked(b.Value == 1);
    tb->setAutoRaise(true);
    tb->setGeometry(toPixelsX(b.Left), toPixelsY(b.Top), toPixelsX(b.WidthOut), toPixelsY(b.Height));
}
} // namespace

void Toolbar::refreshButtons()
{
    layoutButtons();
    if (!widget_) return;
    std::vector<const ToolbarButton*> shown;
    for (const auto& b : buttons_)
        if (b.Visible && b.Style != 3 && b.Style != 4) shown.push_back(&b);
    std::vector<QToolButton*> made;
    for (QObject* o : widget_->children())
        if (auto* tb = qobject_cast<QToolButton*>(o); tb && !tb->property(kToolGoing).toBool()) made.push_back(tb);
    // On a screen kept across visits, the same buttons in the same order (a button enabled,
    // pressed or moved, the bar of a kept window shown again): each takes its properties
    // where it is.
    const bool kept = widget_->window()->property("hidesOldToolButtons").toBool();
    bool same = kept && made.size() == shown.size();
    for (size_t i = 0; same && i < made.size(); ++i) same = made[i]->property(kToolKey).toString() == shown[i]->Key;
    if (same) {
        for (size_t i = 0; i < made.size(); ++i) showToolButton(made[i], *shown[i], enabled_);
        return;
    }
    // Old buttons are deleted later: this may run inside one of their own click handlers.
    for (QToolButton* tb : made) {
        // On a screen kept across visits the old buttons go out of sight at once: a kept
        // window loaded again shows none of them, as a new window has none. Elsewhere they
        // stay until deleted, as they always have, so that the window's next activation
        // finds its focus where it always found it (a failed print gives the screen back
        // as it was).
        if (kept) tb->hide();
        tb->setProperty(kToolGoing, true);
        tb->deleteLater();
    }
    for (const ToolbarButton* b : shown) {
        auto* tb = new QToolButton(widget_);
        tb->setProperty(kToolKey, b->Key);
        showToolButton(tb, *b, enabled_);
        const QString key = b->Key;
        QObject::connect(tb, &QToolButton::clicked, tb, [this, key] { clickButton(key); });
        tb->show();
    }
}

void Toolbar::resetToDesign()
{
    Control::resetToDesign();
    height_ = 420;
    Align = 1;
    buttons_.clear();
}

QWidget* Toolbar::createWidget(QWidget* parent)
{
    auto* w = new QFrame(parent);
    w->setFrameStyle(QFrame::NoFrame);
    return w;
}

void Toolbar::applyAll()
{
    Control::applyAll();
    // A flat toolbar: what lies under it shows between its buttons.
    if (widget_) setBackground(widget_, backColor_, false);
    refreshButtons();
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(Form* owner, const QString& name, int index) : Control(owner, name, index)
{
    height_ = 300;
}

void StatusBar::addPanel(const StatusPanel& p)
{
    panels_.push_back(p);
    refreshPanels();
}

StatusPanel& StatusBar::Panels(int i)
{
    if (i < 1 || i > int(panels_.size()))
        throw RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 35600);
    return panels_[size_t(i - 1)];
}

void StatusBar::setPanelText(int i, const QString& t)
{
    Panels(i).Text = t;
    refreshPanels();
}

void StatusBar::clearPanels()
{
    panels_.clear();
    refreshPanels();
}

StatusBar::~StatusBar() { Clock::cancel(this); }

namespace {
// What a panel shows at `now` (the time and date panels: the clock's minute and day, the
// texts made once a minute).
QString panelTextAt(const StatusPanel& p, const QDateTime& now)
{
    if (p.Style != 5 && p.Style != 6) return p.Text;
    static QDate day;
    static int minute = -1;
    static QString time, date;
    const int m = now.time().hour() * 60 + now.time().minute();
    if (now.date() != day || m != minute) {
        day = now.date();
        minute = m;
        time = now.time().toString(QStringLiteral("H:mm"));
        date = day.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return p.Style == 5 ? time : date;
}
} // namespace

QString StatusBar::shownText(int i) const
{
    if (i < 1 || i > int(panels_.size())) return QString();
    const StatusPanel& p = panels_[size_t(i - 1)];
    return p.Style == 5 || p.Style == 6 ? panelTextAt(p, Clock::wallTime()) : p.Text;
}

void StatusBar::refreshPanels()
{
    if (!widget_) return;
    // A panel shown again keeps its label (the bar is laid out again at every resize of its
    // form): its text, tip and place set anew. The others go.
    std::vector<QPointer<QLabel>> before;
    before.swap(labels_);
    static const char* const kPanelStyle = "statusPanelStyle";
    double fixed = 0;
    int springs = 0;
    for (auto& p : panels_) {
        if (!p.Visible) continue;
        if (p.AutoSize == 1) ++springs;
        else fixed += p.Width;
    }
    const double spring = springs ? std::max(0.0, (width_ - fixed) / springs) : 0;
    double x = 0;
    QDateTime now;  // the clock read once, for the time and date panels
    for (size_t i = 0; i < panels_.size(); ++i) {
        const StatusPanel& p = panels_[i];
        if (!p.Visible) {
            labels_.emplace_back();
            continue;
        }
        const double w = p.AutoSize == 1 ? spring : p.Width;
        if ((p.Style == 5 || p.Style == 6) && !now.isValid()) now = Clock::wallTime();
        const QString text = panelTextAt(p, now);
        QLabel* l = i < before.size() ? before[i].data() : nullptr;
        if (l && l->property(kPanelStyle).toInt() == p.Style) {
            before[i] = nullptr;
            if (l->text() != text) l->setText(text);
            if (l->toolTip() != p.ToolTipText) l->setToolTip(p.ToolTipText);
        } else {
            l = new QLabel(text, widget_);
            l->setToolTip(p.ToolTipText);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setProperty(kPanelStyle, p.Style);
            if (p.Style == 5 || p.Style == 6) markClockPainted(l);
        }
        l->setGeometry(toPixelsX(x), 1, toPixelsX(w) - 2, toPixelsY(height_) - 2);
        l->show();
        labels_.emplace_back(l);
        x += w;
    }
    for (auto& l : before) delete l.data();
}

void StatusBar::tick()
{
    for (size_t i = 0; i < panels_.size() && i < labels_.size(); ++i) {
        if (!labels_[i] || (panels_[i].Style != 5 && panels_[i].Style != 6)) continue;
        const QString now = shownText(int(i) + 1);
        if (labels_[i]->text() != now) labels_[i]->setText(now);
    }
}

void StatusBar::resetToDesign()
{
    Control::resetToDesign();
    height_ = 300;
    panels_.clear();
    SimpleText.clear();
}

namespace {
// Milliseconds from now to the next turn of the wall clock's minute (1 to 60000): the
// time and date panels change only then.
int untilNextMinute()
{
    const QTime now = Clock::wallTime().time();
    return 60000 - (now.second() * 1000 + now.msec());
}
} // namespace

void StatusBar::scheduleTick()
{
    // Each turn of the minute, not each second: an idle program wakes once a minute.
    // The next turn is asked of the clock again at every tick, so a clock set forward
    // or back is followed within a minute.
    Clock::schedule(this, untilNextMinute(), [this] {
        tick();
        scheduleTick();
    });
}

QWidget* StatusBar::createWidget(QWidget* parent)
{
    auto* w = new QFrame(parent);
    // The bar is drawn whole, as the system's: a control it lies over (a grid running past
    // a screen made shorter) does not show between or beside its panels.
    w->setAutoFillBackground(true);
    // The time and date panels follow the clock: when the minute turns the bar looks
    // whether their texts changed.
    if (Clock::driven()) {
        scheduleTick();
        QObject::connect(w, &QObject::destroyed, [this] { Clock::cancel(this); });
    } else {
        auto* ticker = new QTimer(w);
        ticker->setSingleShot(true);
        ticker->setTimerType(Qt::PreciseTimer);  // a coarse timer may wake before the turn
        QObject::connect(ticker, &QTimer::timeout, w, [this, ticker] {
            tick();
            ticker->start(untilNextMinute());
        });
        ticker->start(untilNextMinute());
    }
    return w;
}

void StatusBar::applyAll()
{
    Control::applyAll();
    refreshPanels();
}

} // namespace pf
