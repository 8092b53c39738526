#pragma once
// A rich-text box: formatted text (fonts, sizes, bold, italic, underline, paragraph
// alignment) with the classic selection interface. The control owns its document, so
// the content lives while the screen is unloaded as any other property; the widget is a
// QTextEdit on that document while the screen is loaded.
//
// Events: Change after every change of the content (typing, formatting, code);
// SelChange after every move of the caret or change of the selection (typing moves the
// caret, so it follows every typed character); MouseDown (of Control) before the press
// moves the caret (Pressing() tells whether a SelChange comes from a press). Changes
// made from code fire their events at once; the user's changes go through the dispatch.
//
// The rich form of a selection (SelRich) is a portable HTML fragment; the clipboard
// carries it beside the plain text (see clipboard.h).
#include <QString>
#include <memory>
#include <optional>

#include "platform/control.h"

class QTextDocument;
class QTextCursor;
class QTextEdit;

namespace pf {

class PrinterTarget;

class RichTextBox : public Control {
public:
    RichTextBox(Form* owner, const QString& name, int index = -1);
    ~RichTextBox() override;

    // The whole content as plain text; paragraphs end with CR LF (none after the last).
    QString Text() const;
    // Replaces the whole content by plain text in the box's own font; CR LF, LF or CR
    // start a new paragraph. Fires Change when the text differs.
    void setText(const QString& text);
    // The whole content in its rich form.
    QString TextRich() const;
    void setTextRich(const QString& rich);

    // Selection, in characters of the plain text (a paragraph break counts as one).
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection by plain text; the caret goes after it.
    void setSelText(const QString& text);
    // The selection's rich form (formatted content); empty for an empty selection.
    QString SelRich() const;
    // Replaces the selection by rich content (as SelRich gives it); the caret goes after it.
    void setSelRich(const QString& rich);

    // Attributes of the selection (of the caret position when nothing is selected).
    // std::nullopt: the selection is mixed.
    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    // Font size in points; std::nullopt for mixed sizes.
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    // Paragraph alignment of the selected paragraphs: 0 left, 1 right, 2 centre;
    // std::nullopt when they differ.
    std::optional<int> SelAlignment() const;
    void setSelAlignment(int alignment);

    // Prints the selection, or the whole content when nothing is selected, with its
    // formatting on the printer as a job of its own. False when it was cancelled; a
    // failure is an error.
    bool SelPrint(PrinterTarget& printer) const;

    std::function<void()> Change, SelChange;
    // True while the box handles a mouse press: a SelChange then comes from the press
    // (a press that moves neither caret nor selection causes none).
    bool Pressing() const { return pressing_ > 0; }

    void resetToDesign() override;

    // Test helpers: types text or presses a key as the user does (through the widget).
    void typeText(const QString& text);
    void typeKey(int qtKey, int modifiers = 0, const QString& text = QString());

    QTextDocument* document() const { return doc_.get(); }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyFont() override;
    void applyColors() override;

private:
    QTextEdit* edit() const;
    QTextCursor cursor() const;
    // Makes c the box's cursor and reports a move of the selection.
    void setCursor(const QTextCursor& c);
    // Runs a change from code: Change and SelChange fire once at its end.
    template <class F>
    void codeChange(F&& change);
    void contentsChanged();
    void selectionMaybeChanged(bool fromUser);

    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<QTextCursor> cursor_;
    int codeDepth_ = 0;
    bool changedInCode_ = false;
    int lastPos_ = 0, lastAnchor_ = 0;
    int pressing_ = 0;
};

} // namespace pf
