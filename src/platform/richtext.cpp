/*
 * Implements a rich text control whose document exists with or without an editor on screen. Text
 * and formats live in doc_, which the QTextEdit shows directly once it is created; the selection
 * is read through cursor(), from the editor if there is one and otherwise from cursor_. Setters
 * that alter the document run inside codeChange(), which holds Change and SelChange back until the
 * outermost change is done. Edits and caret moves by the user reach the same events through Qt's
 * signals. Line breaks are LF inside the document and CR LF in the plain text handed out.
 */
#include "platform/richtext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/printsurface.h"

namespace pf {

namespace {

// Runs a copy of the handler, since the handler may assign a new function to the very member that
// h refers to. Nothing runs when no handler is set or the control's events are off.
void runUserHandler(const Control* c, const std::function<void()>& h)
{
    if (h && c->eventsOn()) {
        auto handler = h;
        App::dispatch(handler);
    }
}

QString toPlain(const QString& docText)
{
    QString t = docText;
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QChar(0xFDD0), QLatin1Char('\n'));
    t.replace(QChar(0xFDD1), QLatin1Char('\n'));
    // Last, when the other kinds of break have become LF. A break is now two characters but one
    // position in the document: "a", break, "b" gives 4 characters here, while SelStart and
    // SelLength count 3.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString fromPlain(const QString& text)
{
    QString t = text;
    // Pairs first: if lone CRs were replaced before them, each CR LF would become two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Runs f on every character format of the selection (the caret's format when empty);
// returns false as soon as f does.
template <class F>
void forEachFormat(const QTextCursor& c, F&& f)
{
    if (!c.hasSelection()) {
        f(c.charFormat());
        return;
    }
    const int start = c.selectionStart(), end = c.selectionEnd();
    QTextDocument* doc = c.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const int fs = fr.position(), fe = fs + fr.length();
            // Skips fragments that merely touch the selection: for a selection from 5 to 8, one
            // covering 0 to 5 is left out, and so is one starting at 8.
            if (fe <= start || fs >= end) continue;
            if (!f(fr.charFormat())) return;
        }
    }
}

// Gives the value that the selected formats share, or nullopt as soon as two differ, which also
// ends the walk.
template <class Get>
auto uniform(const QTextCursor& c, Get get) -> std::optional<decltype(get(QTextCharFormat()))>
{
    std::optional<decltype(get(QTextCharFormat()))> value;
    bool mixed = false, any = false;
    forEachFormat(c, [&](const QTextCharFormat& f) {
        const auto v = get(f);
        if (!any) { value = v; any = true; return true; }
        if (*value != v) { mixed = true; return false; }
        return true;
    });
    if (mixed) return std::nullopt;
    // A selection can hold no fragment, such as the break of an empty paragraph alone. The caret's
    // format answers then, so nullopt keeps the one meaning "mixed".
    if (!any) value = get(c.charFormat());
    return value;
}

// The codes are 0 for left, 1 for right and 2 for centred, as setSelAlignment() takes them.
// Justified text counts as 0.
int alignmentCode(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return 2;
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return 1;
    return 0;
}

} // namespace

RichTextBox::RichTextBox(Form* owner, const QString& name, int index)
    : Control(owner, name, index), doc_(std::make_unique<QTextDocument>())
{
    backColor_ = vbWindowBackground;
    cursor_ = std::make_unique<QTextCursor>(doc_.get());
    doc_->setUndoRedoEnabled(false);
    // The document reports typing and changes by code alike, and also without an editor;
    // contentsChanged() tells the two apart by codeDepth_.
    QObject::connect(doc_.get(), &QTextDocument::contentsChanged, [this] { contentsChanged(); });
}

RichTextBox::~RichTextBox()
{
    // The widget shows our document: drop it first.
    delete widget_.data();
    widget_ = nullptr;
    cursor_.reset();
}

QTextEdit* RichTextBox::edit() const { return qobject_cast<QTextEdit*>(widget_.data()); }

// Returns a copy: moving it does not move the caret until it is given to setCursor(), though edits
// made through it change the document at once.
QTextCursor RichTextBox::cursor() const
{
    if (auto* e = edit()) return e->textCursor();
    return *cursor_;
}

void RichTextBox::setCursor(const QTextCursor& c)
{
    *cursor_ = c;
    if (auto* e = edit()) {
        // Unblocked, the editor's signals would reach selectionMaybeChanged(true) and report this
        // move as the user's. The call below reports it as one by code.
        QSignalBlocker b(e);
        e->setTextCursor(c);
    }
    selectionMaybeChanged(false);
}

// Wraps a change made by code. Nested calls just raise the depth, and the outermost one fires
// Change if the document reported an edit, then SelChange if the selection moved. When the change
// throws, the depth is restored and no event fires from here.
template <class F>
void RichTextBox::codeChange(F&& change)
{
    ++codeDepth_;
    if (codeDepth_ == 1) changedInCode_ = false;
    try {
        change();
    } catch (...) {
        --codeDepth_;
        throw;
    }
    --codeDepth_;
    if (codeDepth_ == 0) {
        if (changedInCode_) {
            // Cleared before firing, because a Change handler may call setters that start a
            // codeChange() of their own and use this flag.
            changedInCode_ = false;
            fire(Change);
        }
        selectionMaybeChanged(false);
    }
}

void RichTextBox::contentsChanged()
{
    if (codeDepth_ > 0) {
        changedInCode_ = true;
        return;
    }
    runUserHandler(this, Change);
}

void RichTextBox::selectionMaybeChanged(bool fromUser)
{
    // Nothing is lost by returning here: codeChange() calls again when its depth is back to 0.
    if (codeDepth_ > 0) return;
    const QTextCursor c = cursor();
    *cursor_ = c;
    // The editor can send two signals for one move, a caret change and a selection change; the
    // second finds the same position and anchor and stops here.
    if (c.position() == lastPos_ && c.anchor() == lastAnchor_) return;
    // Stored before the handler runs, so that a handler which moves the selection is compared with
    // the new place and not the old one.
    lastPos_ = c.position();
    lastAnchor_ = c.anchor();
    if (fromUser) runUserHandler(this, SelChange);
    else fire(SelChange);
}

QString RichTextBox::Text() const { return toPlain(doc_->toPlainText()); }

void RichTextBox::setText(const QString& text)
{
    // The content is replaced also when the text is the same (the formatting goes),
    // but Change fires only for a different text.
    const QString plain = fromPlain(text);
    const bool same = doc_->toPlainText() == plain;
    codeChange([&] {
        doc_->setPlainText(plain);
        QTextCursor c(doc_.get());
        c.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFont(qfont());
        c.setCharFormat(f);
        QTextBlockFormat bf;
        bf.setAlignment(Qt::AlignLeft);
        c.setBlockFormat(bf);
        c.clearSelection();
        c.movePosition(QTextCursor::Start);
        *cursor_ = c;
        if (auto* e = edit()) {
            QSignalBlocker b(e);
            e->setTextCursor(c);
        }
        // Takes back the flag that the calls above have raised, so that codeChange() fires no
        // Change for an equal text.
        if (same) changedInCode_ = false;
    });
}

QString RichTextBox::TextRich() const { return doc_->toHtml(); }

void RichTextBox::setTextRich(const QString& rich)
{
    // Unlike setText(), this does not compare with the old content, so setting the same text again
    // can fire Change.
    codeChange([&] {
        doc_->setHtml(rich);
        QTextCursor c(doc_.get());
        *cursor_ = c;
        if (auto* e = edit()) {
            QSignalBlocker b(e);
            e->setTextCursor(c);
        }
    });
}

int RichTextBox::SelStart() const { return cursor().selectionStart(); }

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = cursor();
    // characterCount() includes the closing paragraph mark: "abc" counts 4, and the last place for
    // the caret is 3.
    const int end = std::max(0, doc_->characterCount() - 1);
    // Sets position and anchor together, so an existing selection is dropped and SelLength()
    // becomes 0.
    c.setPosition(std::clamp(start, 0, end));
    setCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = cursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = cursor();
    const int start = c.selectionStart();
    const int end = std::max(0, doc_->characterCount() - 1);
    c.setPosition(start);
    // The anchor stays at the start and the caret goes to the end. In "abcdef" with start 4, a
    // length of 10 is cut to end at 6; a negative length selects nothing.
    c.setPosition(std::clamp(start + std::max(0, length), start, end), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString RichTextBox::SelText() const { return toPlain(cursor().selectedText()); }

void RichTextBox::setSelText(const QString& text)
{
    codeChange([&] {
        QTextCursor c = cursor();
        // Replaces the selection, if there is one, and leaves the caret behind the new text with
        // nothing selected.
        c.insertText(fromPlain(text));
        *cursor_ = c;
        if (auto* e = edit()) {
            QSignalBlocker b(e);
            e->setTextCursor(c);
        }
    });
}

QString RichTextBox::SelRich() const
{
    const QTextCursor c = cursor();
    if (!c.hasSelection()) return QString();
    return c.selection().toHtml();
}

void RichTextBox::setSelRich(const QString& rich)
{
    codeChange([&] {
        QTextCursor c = cursor();
        // An empty string deletes the selection; with nothing selected the document stays as it
        // is.
        if (rich.isEmpty()) c.removeSelectedText();
        else c.insertFragment(QTextDocumentFragment::fromHtml(rich, doc_.get()));
        *cursor_ = c;
        if (auto* e = edit()) {
            QSignalBlocker b(e);
            e->setTextCursor(c);
        }
    });
}

std::optional<bool> RichTextBox::SelBold() const
{
    // Weights above Medium count as bold, so DemiBold does too. A selection with both kinds gives
    // nullopt.
    return uniform(cursor(), [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; });
}
std::optional<bool> RichTextBox::SelItalic() const
{
    return uniform(cursor(), [](const QTextCharFormat& f) { return f.fontItalic(); });
}
std::optional<bool> RichTextBox::SelUnderline() const
{
    return uniform(cursor(), [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    // A font sized in pixels reports -1 points; 9 stands in for it then.
    const double def = doc_->defaultFont().pointSizeF() > 0 ? doc_->defaultFont().pointSizeF() : 9.0;
    return uniform(cursor(), [def](const QTextCharFormat& f) {
        const double s = f.fontPointSize();
        // A format without a size of its own reports 0 and is shown with the document's default
        // font.
        return s > 0 ? s : def;
    });
}

namespace {
void mergeFormat(QTextCursor& c, const QTextCharFormat& f)
{
    // Merging changes just the properties set in f, so making a text bold keeps its size, colour
    // and italics.
    c.mergeCharFormat(f);
}
} // namespace

void RichTextBox::setSelBold(bool on)
{
    codeChange([&] {
        QTextCursor c = cursor();
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(c, f);
        setCursor(c);
        // With nothing selected there is no text to change. Merged into the editor's current
        // format, the setting applies to what is typed next at the caret.
        if (auto* e = edit()) if (!c.hasSelection()) e->mergeCurrentCharFormat(f);
    });
}

void RichTextBox::setSelItalic(bool on)
{
    codeChange([&] {
        QTextCursor c = cursor();
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(c, f);
        setCursor(c);
        if (auto* e = edit()) if (!c.hasSelection()) e->mergeCurrentCharFormat(f);
    });
}

void RichTextBox::setSelUnderline(bool on)
{
    codeChange([&] {
        QTextCursor c = cursor();
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(c, f);
        setCursor(c);
        if (auto* e = edit()) if (!c.hasSelection()) e->mergeCurrentCharFormat(f);
    });
}

void RichTextBox::setSelFontSize(double points)
{
    // Written as a negation so that NaN is refused too, which "points <= 0" would let pass. Thrown
    // before codeChange(), so nothing has changed by then.
    if (!(points > 0)) throw RuntimeError(QStringLiteral("プロシージャの呼び出し、または引数が不正です。"), 5);
    codeChange([&] {
        QTextCursor c = cursor();
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(c, f);
        setCursor(c);
        if (auto* e = edit()) if (!c.hasSelection()) e->mergeCurrentCharFormat(f);
    });
}

std::optional<int> RichTextBox::SelAlignment() const
{
    const QTextCursor c = cursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    std::optional<int> value;
    for (QTextBlock b = doc_->findBlock(start); b.isValid(); b = b.next()) {
        const int a = alignmentCode(b.blockFormat().alignment());
        if (!value) value = a;
        else if (*value != a) return std::nullopt;
        // Stops after the paragraph that holds the selection's end. A selection ending right at
        // the start of a paragraph still counts that paragraph, unlike in forEachFormat().
        if (b.position() + b.length() > end) break;
    }
    return value ? value : std::optional<int>(0);
}

void RichTextBox::setSelAlignment(int alignment)
{
    codeChange([&] {
        QTextCursor c = cursor();
        QTextBlockFormat f;
        // Codes other than 1 and 2 mean left.
        f.setAlignment(alignment == 2 ? Qt::AlignHCenter : alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
        c.mergeBlockFormat(f);
        setCursor(c);
    });
}

bool RichTextBox::SelPrint(PrinterTarget& printer) const
{
    const QTextCursor sel = cursor();
    std::unique_ptr<QTextDocument> doc;
    if (sel.hasSelection()) {
        doc = std::make_unique<QTextDocument>();
        // The fragment brings its own formats but not the document's default font, which text
        // without a font of its own needs to print alike.
        doc->setDefaultFont(doc_->defaultFont());
        QTextCursor(doc.get()).insertFragment(sel.selection());
    } else {
        // Without a selection the whole document is printed, from a copy that this function owns.
        doc.reset(doc_->clone());
    }
    return printer.PrintDocument(*doc);
}

void RichTextBox::resetToDesign()
{
    Control::resetToDesign();
    backColor_ = vbWindowBackground;
    // Raises the depth by hand instead of using codeChange(), because a reset must fire neither
    // Change nor SelChange. The flag raised by clear() is dropped below for the same reason.
    ++codeDepth_;
    doc_->clear();
    doc_->setDefaultFont(qfont());
    *cursor_ = QTextCursor(doc_.get());
    --codeDepth_;
    changedInCode_ = false;
    // Matches the new cursor at the document's start, so the next comparison does not see the
    // reset as a move.
    lastPos_ = lastAnchor_ = 0;
}

void RichTextBox::typeText(const QString& text)
{
    // Sends a press and release for each UTF-16 unit, with key code 0, so the editor goes by the
    // text of the event.
    for (QChar ch : text) typeKey(0, 0, QString(ch));
}

void RichTextBox::typeKey(int qtKey, int modifiers, const QString& text)
{
    QTextEdit* e = edit();
    // Keys need the editor; before createWidget() has run, typing does nothing.
    if (!e) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
    // Handled before sendEvent() returns, through the editor's own key handling, so Change and
    // SelChange are raised as for a user's typing.
    QApplication::sendEvent(e, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(e, &release);
}

namespace {

// The editor of a box: it tells the box while it handles a mouse press, so that the
// selection changes of the press can be told from those of keys and code.
class PressAwareEdit : public QTextEdit {
public:
    PressAwareEdit(QWidget* parent, int& pressing) : QTextEdit(parent), pressing_(pressing) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++pressing_;
        // Lowers the counter in a destructor, so that it is restored also when a handler run
        // during the press throws.
        struct Done {
            int& p;
            ~Done() { --p; }
        } done{pressing_};
        QTextEdit::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        ++pressing_;
        struct Done {
            int& p;
            ~Done() { --p; }
        } done{pressing_};
        QTextEdit::mouseDoubleClickEvent(e);
    }

private:
    // The box's own counter, so the box must outlive the editor; its destructor deletes the widget
    // first.
    int& pressing_;
};

} // namespace

QWidget* RichTextBox::createWidget(QWidget* parent)
{
    auto* e = new PressAwareEdit(parent, pressing_);
    e->setAcceptRichText(true);
    // The editor shows the box's document and does not own it, so text set before the widget
    // existed appears at once.
    e->setDocument(doc_.get());
    {
        QSignalBlocker b(e);
        // Puts the selection kept in cursor_ into the new editor. The signals are connected after
        // this, so it is not taken for a move by the user.
        e->setTextCursor(*cursor_);
    }
    // Both signals are needed, for moves of the caret and for changes of what is selected. With
    // the editor as context, the connections end when it is deleted.
    QObject::connect(e, &QTextEdit::cursorPositionChanged, e, [this] { selectionMaybeChanged(true); });
    QObject::connect(e, &QTextEdit::selectionChanged, e, [this] { selectionMaybeChanged(true); });
    return e;
}

void RichTextBox::applyAll() { Control::applyAll(); }

void RichTextBox::applyFont()
{
    // Keeps a content change reported for the new default font from firing Change; the flag is
    // cleared at the end, as in resetToDesign().
    ++codeDepth_;
    doc_->setDefaultFont(qfont());
    if (widget_) widget_->setFont(qfont());
    --codeDepth_;
    changedInCode_ = false;
}

void RichTextBox::applyColors()
{
    // Without a widget there is nothing to paint; both colours stay in their members.
    if (!widget_) return;
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, toQColor(backColor_));
    p.setColor(QPalette::Text, toQColor(foreColor_));
    widget_->setPalette(p);
}

} // namespace pf
