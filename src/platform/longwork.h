#pragma once
// Work that may take a while (a large file read), done in steps on the screen's thread.
// Once it has run for about 200 ms a progress dialog (its text, a bar and "キャンセル")
// opens over the program's windows; between steps the windows keep painting, and the
// dialog's cancel is seen at the next step. Work that ends sooner shows nothing.
//
// In tests, while the message-box script is active, no dialog opens and no events are
// processed between steps (unless the script asks for the dialog at once); the script's
// hook sees every step and can cancel at any one.
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <QProgressDialog>
#include <memory>

#include "platform/modaldialog.h"

namespace pf {

class LongWork {
public:
    // The time a work runs before its dialog opens.
    static constexpr int kShowAfterMs = 200;

    explicit LongWork(const QString& text);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // `done` of `total` units of the work; false once the work is cancelled (the caller
    // then stops and leaves everything as it was).
    bool step(qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }
    // The dialog while it is open, else null.
    QProgressDialog* dialog() const { return dialog_ ? dialog_->get() : nullptr; }

private:
    void open();

    QString text_;
    QElapsedTimer clock_;
    qint64 lastEvents_ = 0;
    bool cancelled_ = false;
    // Owned as the program's dialogs are (modaldialog.h): a window that goes while the work
    // runs takes it along, and the work goes on without it.
    std::unique_ptr<ModalDialog<QProgressDialog>> dialog_;
};

// The test script of long works.
namespace LongWorkScript {
// Called at every step with the work, done and total; returning true cancels the work
// there (as the dialog's cancel does).
void setHook(std::function<bool(LongWork& work, qint64 done, qint64 total)> hook);
// The dialog opens at a work's first step, and events are processed between steps.
void setShowAtOnce(bool on);
// No hook, the dialog after its time again.
void clear();
} // namespace LongWorkScript

} // namespace pf
