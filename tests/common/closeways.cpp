#include "common/closeways.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "common/testsupport.h"
#include "platform/app.h"

namespace testsupport {

void closeBy(QWidget* window, CloseWay way, const std::function<void()>& own)
{
    if (way == CloseBox) {
        window->close();
    } else if (way == Escape) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    } else {
        pf::App::dispatch(own);
    }
    settle();
}

} // namespace testsupport
