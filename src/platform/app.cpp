#include "platform/app.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "platform/msgbox.h"
#include "platform/programfolder.h"

namespace pf {

void RaiseObjectNotSet()
{
    throw RuntimeError(QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"), 91);
}

} // namespace pf

namespace pf::App {

namespace {
QString g_title = QStringLiteral("dovrane");
QString g_path;
QString g_helpFile;
int g_major = 1, g_minor = 0, g_revision = 0;
bool g_testMode = false;
bool g_endRequested = false;
std::vector<QPointer<QEventLoop>> g_loops;
FaultHook g_faultHook;
std::function<void()> g_endHook;
QString g_action;  // the action of the innermost dispatch that named one
} // namespace

void setFaultHook(FaultHook hook) { g_faultHook = std::move(hook); }
void setEndHook(std::function<void()> hook) { g_endHook = std::move(hook); }

QString title() { return g_title; }
void setTitle(const QString& t) { g_title = t; }

QString path()
{
    // Chosen once, at the first need: the per-user folder is filled then.
    if (g_path.isEmpty() && QCoreApplication::instance())
        g_path = ChooseProgramFolder(executableFolder());
    return g_path;
}
void setPath(const QString& p) { g_path = p; }

QString programFile(const QString& relative)
{
    QString r = relative;
    r.replace('\\', '/');
    while (r.startsWith('/')) r.remove(0, 1);
    return QDir(path()).filePath(r);
}

int major() { return g_major; }
int minor() { return g_minor; }
int revision() { return g_revision; }
void setVersion(int ma, int mi, int re)
{
    g_major = ma;
    g_minor = mi;
    g_revision = re;
}

QString helpFile() { return g_helpFile; }
void setHelpFile(const QString& f) { g_helpFile = f; }

void setTestMode(bool on) { g_testMode = on; }
bool testMode() { return g_testMode; }
bool endRequested() { return g_endRequested; }
void resetEndRequested() { g_endRequested = false; }

void End()
{
    g_endRequested = true;
    if (g_endHook) {
        try {
            g_endHook();
        } catch (...) {
            // what the hook could not do keeps nothing from ending
        }
    }
    if (g_testMode)
        throw ProgramEnded{};
    std::fflush(nullptr);
    ::_exit(0);
}

void pushLoop(QEventLoop* loop) { g_loops.emplace_back(loop); }
void popLoop(QEventLoop* loop)
{
    for (auto it = g_loops.begin(); it != g_loops.end(); ++it)
        if (*it == loop) { g_loops.erase(it); break; }
}

static void leaveAllLoops()
{
    for (auto& l : g_loops)
        if (l) l->exit(0);
}

void leaveLoops()
{
    leaveAllLoops();
    g_loops.clear();
}

namespace {
void tellFault(const QString& action, const QString& message)
{
    if (!g_faultHook) return;
    try {
        g_faultHook(action, message);
    } catch (...) {
        // a log that cannot be written keeps the message from nobody
    }
}
} // namespace

void dispatch(const std::function<void()>& handler, const QString& action)
{
    if (g_endRequested && g_testMode)
        return;  // the program has ended: nothing runs any more
    struct Named {
        QString before = g_action;
        explicit Named(const QString& a) { if (!a.isEmpty()) g_action = a; }
        ~Named() { g_action = before; }
    } named(action);
    try {
        handler();
    } catch (const ProgramEnded&) {
        g_endRequested = true;
        leaveAllLoops();
    } catch (const RuntimeError& e) {
        tellFault(g_action, e.description());
        MsgBox(e.description(), vbOKOnly);
    } catch (const std::exception& e) {
        tellFault(g_action, QString::fromLocal8Bit(e.what()));
        MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly);
    }
}

} // namespace pf::App
