// A real print queue whose printer cannot print within 12 mm of the paper's edge: a print
// server of the test's own (cupsd on a socket in a temporary folder) with one queue of
// that printer's description. The page setup shows its minimum, raises what is typed under
// it with a word, and the next print on the queue starts where the page setup said. The
// program runs as a child process that reaches only that server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "common/testsupport.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frmPageSetup.h"
#include "shell/frmPrint.h"

namespace {

const char* const kQueueVar = "DOVRANE_PRINT_QUEUE";
const QString kQueue = QStringLiteral("dovrane-12mm");

// A PostScript printer of A4 paper that prints within 34.02 pt (12 mm) of each edge.
const char* const kDescription = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TWELVE.PPD"
*Manufacturer: "Dovrane"
*Product: "(Twelve)"
*ModelName: "Twelve millimetres"
*ShortNickName: "Twelve millimetres"
*NickName: "Twelve millimetres"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-postscript 0 -"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "34.02 34.02 561.26 807.87"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595.28 841.89"
)PPD";

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

QString Tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                 QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// A print server of the test's own, on a socket in its folder; stopped at the end.
class PrintServer {
public:
    // False and why when the server cannot start here.
    bool start(QString& why)
    {
        const QString cupsd = Tool(QStringLiteral("cupsd"));
        const QDir d(dir_.path());
        for (const char* sub : {"spool", "cache", "state", "tmp", "ppd"}) d.mkpath(QString::fromLatin1(sub));
        socket_ = d.filePath(QStringLiteral("cups.sock"));
        const QByteArray root = QFile::encodeName(dir_.path());
        const QByteArray conf = "Listen " + QFile::encodeName(socket_) + "\nLogLevel warn\nBrowsing Off\n"
                                "DefaultAuthType None\nWebInterface No\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        const QByteArray files = "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " +
                                 root + "/cache\nStateDir " + root + "/state\nTempDir " + root +
                                 "/tmp\nErrorLog " + root + "/error_log\nAccessLog " + root +
                                 "/access_log\nPageLog " + root + "/page_log\nServerBin /usr/lib/cups\n"
                                 "DataDir /usr/share/cups\n";
        if (!WriteText(d.filePath(QStringLiteral("cupsd.conf")), conf) ||
            !WriteText(d.filePath(QStringLiteral("cups-files.conf")), files) ||
            !WriteText(d.filePath(QStringLiteral("twelve.ppd")), kDescription)) {
            why = QStringLiteral("cannot write the server's configuration");
            return false;
        }
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), d.filePath(QStringLiteral("cups-files.conf"))});
        if (!server_.waitForStarted(20000) ||
            !QTest::qWaitFor([&] { return QFile::exists(socket_) || server_.state() == QProcess::NotRunning; }, 20000) ||
            !QFile::exists(socket_)) {
            why = QStringLiteral("the print server did not start: ") + QString::fromLocal8Bit(server_.readAll()) +
                  Log();
            return false;
        }
        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(Tool(QStringLiteral("lpadmin")),
                    {QStringLiteral("-h"), socket_, QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file:/dev/null"), QStringLiteral("-P"), d.filePath(QStringLiteral("twelve.ppd"))});
        if (!admin.waitForFinished(60000) || admin.exitCode() != 0) {
            why = QStringLiteral("the queue was not made: ") + QString::fromLocal8Bit(admin.readAll()) + Log();
            return false;
        }
        return true;
    }
    ~PrintServer()
    {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(20000)) server_.kill();
        server_.waitForFinished(20000);
    }
    const QString& socket() const { return socket_; }
    QString Log() const
    {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/dovrane-cups-XXXXXX")};
    QString socket_;
    QProcess server_;
};

} // namespace

TEST(PrintQueue, APrinterThatCannotPrintWithin12MillimetresPrintsWhereThePageSetupSaid)
{
    if (Tool(QStringLiteral("cupsd")).isEmpty() || Tool(QStringLiteral("lpadmin")).isEmpty())
        FAIL() << "cupsd and lpadmin are not installed (cups-daemon, cups-client: bash tools/deps.sh installs them)";
    PrintServer server;
    QString why;
    // A server of the test's own runs its filters as the print system's user: only as root.
    if (!server.start(why) && ::geteuid() != 0) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), server.socket());
    env.insert(QString::fromLatin1(kQueueVar), kQueue);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PrintQueueChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// The side of the test above that runs in the child, on the server's queue.
TEST(PrintQueueChild, ThePageSetupRaisesWhatThePrinterCannotPrintAndThePrintKeepsToIt)
{
    const QString queue = qEnvironmentVariable(kQueueVar);
    if (queue.isEmpty()) GTEST_SKIP() << "runs only as the child of PrintQueue";
    ASSERT_TRUE(pf::Printers().contains(queue)) << pf::Printers().join(' ').toStdString();
    ASSERT_TRUE(pf::SetCurrentPrinter(queue));
    const double mm = 1440 / 25.4;
    // The printer's minimum, as its description gives it.
    const pf::PageSetup before = pf::PageSetupOf(queue);
    for (double side : {before.minimum.left(), before.minimum.top(), before.minimum.right(), before.minimum.bottom()})
        EXPECT_NEAR(side, 12, 0.05);
    QPointF corner;
    basPrterDiaLog::registerPrintRoutine(4, [&corner] {
        pf::PrinterTarget& p = pf::Printer();
        p.startRecording();
        p.setCurrentX(0);
        p.setCurrentY(0);
        p.Print(QStringLiteral("見本"));
        const pf::PrintOp& op = p.ops().back();
        corner = QPointF(op.tx + op.ox, op.ty + op.oy);
        EXPECT_TRUE(p.EndDoc());
    });
    basPrterDiaLog::ShowPrintDialog(4);
    ASSERT_EQ(frmPrint->Combo1.Text(), queue);
    QStringList shown;
    testsupport::onceWhen([] { return frmPageSetup.loaded() && frmPageSetup->isModal(); }, [&] {
        frmPageSetupForm& f = *frmPageSetup;
        for (int i = 0; i < 4; ++i) shown << f.lblMinimum[i].Caption();
        const char* typed[] = {"5", "0", "20", "0"};  // top, bottom, left, right
        for (int i = 0; i < 4; ++i) f.txtMargin[i].setText(QString::fromLatin1(typed[i]));
        f.cmdOK.Click();
    });
    frmPrint->Command1.Click();
    EXPECT_EQ(shown, QStringList(4, QStringLiteral("最小 12 mm")));
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("このプリンターは用紙の端から 12 mm までは印刷できないため、"
                                                  "上・下・右の余白を 12 mm にしました。")});
    frmPrint->Command2.Click();
    EXPECT_NEAR(corner.x(), 20 * mm, 0.5);
    EXPECT_NEAR(corner.y(), 12 * mm, 0.5);
    EXPECT_FALSE(pf::Printer().failed()) << pf::Printer().errorText().toStdString();
    frmPrint->Command3.Click();
    basPrterDiaLog::registerPrintRoutine(4, {});
}
