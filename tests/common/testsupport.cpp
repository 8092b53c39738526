#include "common/testsupport.h"

#include "platform/flexgrid.h"

#include <QTextStream>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/popupmenu.h"
#include "platform/printsurface.h"
#include "platform/program.h"
#include "platform/programfolder.h"
#include "platform/translations.h"

namespace testsupport {

namespace {
struct StartState {
    QString title, path, helpFile;
    int major, minor, revision;
};
StartState g_start;
QString g_settingsFolder;
std::vector<QPointer<QTimer>> g_watches;  // pending onceWhen checks
} // namespace

void installTestHooks()
{
    pf::DialogScript::activate(true);
    pf::FileDialogScript::activate(true);
    pf::PopupMenuScript::activate(true);
    pf::App::setTestMode(true);
    pf::Clock::setDriven(true);
    // As both programs start: no dialog or write touches the files they keep.
    keptfiles::GuardProgramFiles();
    pf::App::setPath(QCoreApplication::applicationDirPath());
    pf::installFontSubstitutions();
    pf::installDefaultFont();
    pf::installQtTranslations();
    g_start = {pf::App::title(), pf::App::path(), pf::App::helpFile(),
               pf::App::major(), pf::App::minor(), pf::App::revision()};
}

void setSettingsFolder(const QString& folder) { g_settingsFolder = folder; }

void resetForTest()
{
    // A check that never came true belongs to the test that set it.
    for (auto& w : g_watches) delete w.data();
    g_watches.clear();
    if (!g_settingsFolder.isEmpty()) {
        QDir dir(g_settingsFolder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            QFileInfo(dir.filePath(entry)).isDir() ? void(QDir(dir.filePath(entry)).removeRecursively())
                                                   : void(dir.remove(entry));
    }
    pf::resetProgram();
    pf::PrinterTest::reset();
    pf::App::setTitle(g_start.title);
    pf::App::setPath(g_start.path);
    pf::App::setExecutableFolder(QString());
    pf::App::setHelpFile(g_start.helpFile);
    pf::App::setVersion(g_start.major, g_start.minor, g_start.revision);
}

void onceWhen(std::function<bool()> ready, std::function<void()> act)
{
    auto* t = new QTimer;
    g_watches.emplace_back(t);
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, t, [t, ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return;
        t->stop();
        t->deleteLater();
        act();
    });
    t->start();
}

namespace {

// Counts the events the application delivers, the timer ticks of the onceWhen checks aside.
class EventCount : public QObject {
public:
    EventCount() { qApp->installEventFilter(this); }
    quint64 count = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            for (const auto& w : g_watches)
                if (w.data() == o) return false;
        ++count;
        return false;
    }
};

EventCount& eventCount()
{
    static EventCount* counter = new EventCount;
    return *counter;
}

} // namespace

void settle(int deadlineMs)
{
    EventCount& events = eventCount();
    QElapsedTimer t;
    t.start();
    for (;;) {
        const quint64 before = events.count;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (events.count == before) return;
        if (t.elapsed() > deadlineMs) {
            ADD_FAILURE() << "the event loop did not come to rest within " << deadlineMs << " ms";
            return;
        }
    }
}

bool waitUntil(const std::function<bool()>& done, int deadlineMs)
{
    QElapsedTimer t;
    t.start();
    // A tick now and then, so that a wait for what brings no event of this process (a file
    // another program writes) still looks again.
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (t.elapsed() > deadlineMs) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QImage pdfArea(const QString& pdf, const QRectF& twips, int dpi)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) return QImage();
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("area"));
    const double px = dpi / 1440.0;
    QProcess run;
    run.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"),
                         QString::number(int(twips.x() * px)), QStringLiteral("-y"), QString::number(int(twips.y() * px)),
                         QStringLiteral("-W"), QString::number(std::max(1, int(twips.width() * px))), QStringLiteral("-H"),
                         QString::number(std::max(1, int(twips.height() * px))), QStringLiteral("-singlefile"), pdf, base});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) return QImage();
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

ColourCount countColour(const QImage& image, QRgb colour, int tolerance)
{
    ColourCount c;
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    auto near = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
            && std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ++c.total;
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245) ++c.white;
            if (!near(x, y)) continue;
            ++c.near;
            if (seen[size_t(y) * size_t(w) + size_t(x)]) continue;
            ++c.patches;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[size_t(y) * size_t(w) + size_t(x)] = 1;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * size_t(w) + size_t(nx)]) continue;
                    if (!near(nx, ny)) continue;
                    seen[size_t(ny) * size_t(w) + size_t(nx)] = 1;
                    todo.push_back({nx, ny});
                }
            }
        }
    return c;
}

void keepForLooking(const QString& file)
{
    const QString folder = qEnvironmentVariable("DOVRANE_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = test ? QStringLiteral("%1.%2-%3").arg(QString::fromUtf8(test->test_suite_name()),
                                                               QString::fromUtf8(test->name()),
                                                               QFileInfo(file).fileName())
                              : QFileInfo(file).fileName();
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    QFile::copy(file, target);
}

void expectSeparateDots(const std::function<void()>& print, QRgb colour)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dots.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::Printer().startRecording();
    print();
    pf::Printer().EndDoc();
    const auto dots = pf::Printer().opsOfKind(pf::PrintOp::Point);
    pf::PrinterTest::reset();
    keepForLooking(pdf);
    ASSERT_GT(dots.size(), 36u);
    // The dots as they land on the sheet: from the printable area's corner, shrunk with
    // their page where it passed the area.
    const pf::PrintOp& first = dots.front();
    const double pitch = 28.35 * first.pageScale;
    const QRectF area(first.tx + first.ox - pitch / 2, first.ty + first.oy - pitch / 2, 6 * pitch, 6 * pitch);
    const QImage image = pdfArea(pdf, area, 1200);
    if (image.isNull()) FAIL() << "pdftoppm (poppler-utils) is not installed (bash tools/deps.sh installs it)";
    const ColourCount c = countColour(image, colour, 60);
    EXPECT_GE(c.patches, 30) << "separate dots";
    EXPECT_LT(c.near, c.total / 10) << "not a solid fill";
    EXPECT_GT(c.white, c.total * 8 / 10) << "on white";
}

const QStringList& typedCellTexts()
{
    static const QStringList texts{QStringLiteral("é1"), QStringLiteral("€"), QStringLiteral("🎉a"),
                                   QStringLiteral("𠀋"), QStringLiteral("a€"), QStringLiteral("日本")};
    return texts;
}

void typeCharacters(QWidget* first, const QString& text)
{
    for (int i = 0; i < text.size();) {
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : first;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : first, &release);
    }
}

std::vector<QStringList> referenceLines(const QString& path)
{
    std::vector<QStringList> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) lines.push_back(line.split(' ', Qt::SkipEmptyParts));
    }
    return lines;
}

QString shownCell(const pf::FlexGridModel& grid, int row, int col)
{
    const QString t = grid.TextMatrix(row, col).trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString fixture(const QString& name) { return QDir(QStringLiteral(TEST_FIXTURES_DIR)).filePath(name); }

SmallDisk::SmallDisk(int kib)
{
    char name[] = "/tmp/dovrane-disk-XXXXXX";
    if (!::mkdtemp(name)) {
        whyNot_ = QStringLiteral("no temporary folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    path_ = QString::fromLocal8Bit(name);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0777";
    if (::mount("tmpfs", name, "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        whyNot_ = QStringLiteral("cannot mount a small tmpfs (needs root and the mount capability): %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (path_.isEmpty()) return;
    const QByteArray name = QFile::encodeName(path_);
    if (mounted_) ::umount2(name.constData(), MNT_DETACH);
    ::rmdir(name.constData());
}

QString SmallDisk::filePath(const QString& name) const { return QDir(path_).filePath(name); }

void SmallDisk::fill()
{
    const QByteArray name = QFile::encodeName(filePath(QStringLiteral(".filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const QByteArray block(512, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(fd);
}

void SmallDisk::unfill() { ::unlink(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData()); }

bool SmallDisk::makeReadOnly()
{
    return mounted_ && ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

bool SmallDisk::makeWritable()
{
    return mounted_ && ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr,
                               MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

QStringList SmallDisk::files() const
{
    // Hidden files too: a save's temporary file left behind would be one.
    QStringList names = QDir(path_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

} // namespace testsupport
