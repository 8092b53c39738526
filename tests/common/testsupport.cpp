#include "common/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"

namespace testsupport {

void installTestHooks()
{
    pf::DialogScript::activate(true);
    pf::FileDialogScript::activate(true);
    pf::App::setTestMode(true);
    pf::App::setPath(QCoreApplication::applicationDirPath());
    pf::installFontSubstitutions();
    pf::installDefaultFont();
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString fixture(const QString& name) { return QDir(QStringLiteral(TEST_FIXTURES_DIR)).filePath(name); }

} // namespace testsupport
