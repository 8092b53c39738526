// Window styles on a real X server: a window kept out of the task bar carries the
// skip-taskbar state, a tool window the utility type, and neither is made a transient
// of another window (which would keep it above the step screens). Run by ctest under
// Xvfb (x11.WindowStyle); skipped on any other platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "common/testsupport.h"
#include "platform/form.h"

namespace {

class frmStyledForm : public pf::Form {
public:
    frmStyledForm() : Form("frmStyled") {}
    bool tool = true;
    bool taskbar = false;

protected:
    void InitializeComponent() override
    {
        BorderStyle = tool ? 5 : 2;
        ShowInTaskbar = taskbar;
        Move(0, 0, 3000, 2000);
    }
};

QString xprop(QWidget* w)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId())});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(X11Window, ToolWindowOutOfTheTaskBarAndNotAbove)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) GTEST_SKIP() << "xprop not installed";
    frmStyledForm styled;
    styled.Show();
    testsupport::spin(100);
    const QString props = xprop(styled.window());
    EXPECT_TRUE(props.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << props.toStdString();
    EXPECT_TRUE(props.contains(QRegularExpression(QStringLiteral("_NET_WM_WINDOW_TYPE\\(ATOM\\) = _NET_WM_WINDOW_TYPE_UTILITY"))))
        << props.toStdString();
    EXPECT_FALSE(props.contains(QStringLiteral("WM_TRANSIENT_FOR"))) << props.toStdString();
    // Hidden and shown again: still out of the task bar.
    styled.Hide();
    testsupport::spin(50);
    styled.Show();
    testsupport::spin(100);
    EXPECT_TRUE(xprop(styled.window()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    styled.Unload();

    frmStyledForm plain;
    plain.tool = false;
    plain.taskbar = true;
    plain.Show();
    testsupport::spin(100);
    const QString normal = xprop(plain.window());
    EXPECT_FALSE(normal.contains(QStringLiteral("SKIP_TASKBAR"))) << normal.toStdString();
    EXPECT_FALSE(normal.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))) << normal.toStdString();
    plain.Unload();
}

} // namespace
