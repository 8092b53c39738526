#pragma once
// The one way the program runs a modal dialog of its own (a message box, a file dialog, an
// input box, a dialog of questions): made on the heap over its window, which owns it, shown
// application-modal and waited for in a loop that the program's end leaves, and deleted once
// its answer is read. A window that goes while the dialog waits (every window goes when the
// program ends) takes the dialog along; the wait then answers nothing and the dialog's parts
// are not read again. A dialog on the stack with a window for parent would be freed twice:
// by its window and by its own end. A popup menu is held the same way (its own exec(pos)
// waits for its choice).
#include <QDialog>
#include <QPointer>
#include <optional>
#include <utility>

namespace pf {

// Shows `dialog` application-modal and waits for its answer: the result it finished with
// (QDialog::Accepted, QDialog::Rejected or its own); none when it went while it waited or
// the program ended meanwhile. The dialog stays (hidden) for its answer to be read.
std::optional<int> RunModal(QDialog* dialog);

template <class Dialog>
class ModalDialog {
public:
    // The dialog, made with these arguments (its parent window first, as Qt's dialogs take it).
    template <class... Args>
    explicit ModalDialog(Args&&... args) : dialog_(new Dialog(std::forward<Args>(args)...))
    {
        dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~ModalDialog() { delete dialog_.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    Dialog* get() const { return dialog_.data(); }
    Dialog& operator*() const { return *dialog_; }
    Dialog* operator->() const { return dialog_.data(); }
    // True while the dialog is there (its window has not taken it).
    explicit operator bool() const { return !dialog_.isNull(); }

    // RunModal on the dialog: its answer, or none when it is gone (then nothing of it, nor
    // of its children, may be read).
    std::optional<int> exec()
    {
        const std::optional<int> answer = RunModal(dialog_.data());
        if (dialog_.isNull()) return std::nullopt;
        return answer;
    }

private:
    QPointer<Dialog> dialog_;
};

} // namespace pf
