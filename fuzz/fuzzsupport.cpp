#include "fuzzsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "lsan_suppressions.h"

// LeakSanitizer asks for its suppressions when a fuzz program starts: the caches the system
// libraries keep for the whole process (fuzz/lsan.supp) are no leaks of the readers.
extern "C" const char* __lsan_default_suppressions() { return kLsanSuppressions; }

namespace fuzzsupport {

namespace {
QTemporaryDir* g_dir = nullptr;
QString g_input;
} // namespace

void start()
{
    static bool started = false;
    if (started) return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    static int argc = 1;
    static char name[] = "dovrane-fuzz";
    static char* argv[] = {name, nullptr};
    g_dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/dovrane-fuzz-XXXXXX"));
    setenv("XDG_CONFIG_HOME", QFile::encodeName(g_dir->path()).constData(), 1);
    new QApplication(argc, argv);
    pf::DialogScript::activate(true);
    pf::FileDialogScript::activate(true);
    pf::App::setTestMode(true);
    pf::App::setPath(QCoreApplication::applicationDirPath());
    pf::installFontSubstitutions();
    // A reader's round trip writes a file per input: it need not wait for the disk.
    pf::detail::syncToDisk = false;
    g_input = g_dir->filePath(QStringLiteral("input.txt"));
}

void requireNoApplication()
{
    if (QCoreApplication::instance()) std::abort();
}

std::vector<QString> feed(const uint8_t* data, size_t size, const std::function<void(const QString&)>& read)
{
    start();
    {
        QFile f(g_input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
    }
    pf::App::dispatch([&] { read(g_input); });
    std::vector<QString> shown = pf::DialogScript::prompts();
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
    // No event loop runs between the inputs: the events a screen posted and the widgets
    // it left for later deletion (a toolbar's old buttons, an unloaded screen's window)
    // are dealt with here, as the program's loop would, so that they do not pile up.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown;
}

} // namespace fuzzsupport
