#include "platform/modaldialog.h"

#include <QEventLoop>

#include "platform/app.h"

namespace pf {

std::optional<int> RunModal(QDialog* dialog)
{
    if (!dialog) return std::nullopt;
    const QPointer<QDialog> guard(dialog);
    std::optional<int> answer;
    QEventLoop loop;
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, &loop, [&answer, &loop](int result) {
            answer = result;
            loop.quit();
        });
    const QMetaObject::Connection gone = QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setResult(0);
    dialog->show();
    // The program's end leaves this loop as it leaves every loop it waits in.
    App::pushLoop(&loop);
    if (!answer && guard) loop.exec(QEventLoop::DialogExec);
    App::popLoop(&loop);
    if (!guard) return std::nullopt;
    QObject::disconnect(finished);
    QObject::disconnect(gone);
    dialog->hide();
    if (App::endRequested()) return std::nullopt;
    return answer;
}

} // namespace pf
