#pragma once
// The recovery tests' own folders and runs: each test writes its copies into a state folder of
// its own (and keeps its settings in a folder of its own), with a short delay and scripted
// message boxes; a run is ended as a kill ends it by leaving its files under the number of a
// process that is gone. Header-only: the test programs that use it link the program's library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <functional>
#include <unistd.h>

#include "platform/msgbox.h"
#include "shell/recovery.h"

namespace recoveryfolder {

class Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state_.isValid() && config_.isValid());
        qputenv("XDG_STATE_HOME", state_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        recovery::setDelay(300);
        pf::DialogScript::clear();
        pf::DialogScript::activate(true);
    }
    void TearDown() override
    {
        recovery::Abandon();
        recovery::setDelay(1500);
    }
    QString Folder() const { return state_.filePath(QStringLiteral("dovrane")); }
    // The files of the folder, or of its subfolder `sub`, by name.
    QStringList Files(const QString& sub = QString()) const
    {
        return QDir(sub.isEmpty() ? Folder() : Folder() + QLatin1Char('/') + sub).entryList(QDir::Files, QDir::Name);
    }
    // The run ends without its clean end, as a kill ends it: its files are left under the
    // number of a process that is gone.
    void Die()
    {
        recovery::Abandon();
        const QString own = QString::number(::getpid()), dead = QString::number(DeadPid());
        for (const QString& f : Files()) {
            QString to = f;
            to.replace(own, dead);
            if (to != f) QFile::rename(Folder() + QLatin1Char('/') + f, Folder() + QLatin1Char('/') + to);
        }
    }
    // The number of a process that does not run.
    static qint64 DeadPid()
    {
        static const qint64 pid = [] {
            for (qint64 p = 4000000; p > 1000; --p)
                if (::kill(pid_t(p), 0) != 0 && errno == ESRCH) return p;
            return qint64(0);
        }();
        return pid;
    }
    // The events run until `cond` holds; false when it did not within `ms`.
    static bool WaitFor(const std::function<bool()>& cond, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!cond()) {
            if (deadline.hasExpired()) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }

    QTemporaryDir state_, config_;
};

} // namespace recoveryfolder
