#include "platform/longwork.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/msgbox.h"

namespace pf {

namespace {

std::function<bool(LongWork&, qint64, qint64)> g_hook;
bool g_showAtOnce = false;

// The bar's range: a work's units scaled to it, so that any total fits an int.
constexpr int kBarSteps = 1000;
// Between steps before the dialog opens: the paints and timers at most this often.
constexpr qint64 kEventsEveryMs = 30;

} // namespace

LongWork::LongWork(const QString& text) : text_(text) { clock_.start(); }

LongWork::~LongWork() = default;

void LongWork::open()
{
    dialog_ = std::make_unique<ModalDialog<QProgressDialog>>(text_, QStringLiteral("キャンセル"), 0, kBarSteps, frontWindow());
    QProgressDialog& d = **dialog_;
    d.setWindowTitle(App::title());
    d.setWindowModality(Qt::ApplicationModal);
    d.setAutoClose(false);
    d.setAutoReset(false);
    d.setMinimumDuration(0);
    d.show();
}

bool LongWork::step(qint64 done, qint64 total)
{
    if (cancelled_) return false;
    if (g_hook && g_hook(*this, done, total)) cancelled_ = true;
    if (cancelled_ || (DialogScript::active() && !g_showAtOnce)) return !cancelled_;
    if (!dialog_ && (g_showAtOnce || clock_.elapsed() >= kShowAfterMs)) open();
    if (QProgressDialog* d = dialog()) {
        // A modal dialog's new value processes the events: paints, and its cancel.
        const qint64 bar = total > 0 ? std::clamp<qint64>(done * kBarSteps / total, 0, kBarSteps) : 0;
        const QPointer<QProgressDialog> kept(d);
        d->setValue(int(bar));
        if (kept && kept->wasCanceled()) cancelled_ = true;
    } else if (clock_.elapsed() - lastEvents_ >= kEventsEveryMs) {
        // The windows repaint; a key or click waits until the work is done.
        lastEvents_ = clock_.elapsed();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !cancelled_;
}

namespace LongWorkScript {
void setHook(std::function<bool(LongWork&, qint64, qint64)> hook) { g_hook = std::move(hook); }
void setShowAtOnce(bool on) { g_showAtOnce = on; }
void clear()
{
    g_hook = nullptr;
    g_showAtOnce = false;
}
} // namespace LongWorkScript

} // namespace pf
