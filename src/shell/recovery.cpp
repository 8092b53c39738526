#include "shell/recovery.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"

namespace recovery {

const QByteArray* Copy::part(const QString& name) const
{
    for (const auto& [n, bytes] : parts)
        if (n == name) return &bytes;
    return nullptr;
}

// ---------------------------------------------------------------- the copy's file

namespace {

const QByteArray kHeading = "dovrane recovery 1\n";

QByteArray Field(const QString& text) { return text.toUtf8().toPercentEncoding(" /:"); }
QString Unfield(const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); }

QByteArray Checksum(const QByteArray& bytes, qsizetype length)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.constData(), length), QCryptographicHash::Sha256).toHex();
}

// The longest line of a heading: a name or a path is far shorter.
constexpr qsizetype kLongestHeadingLine = 64 * 1024;

// A heading's text holds no control character (a NUL would cut the question short).
bool Plain(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString CutShortText() { return QStringLiteral("途中で切れています。"); }
QString DamagedText() { return QStringLiteral("壊れています。"); }
QString NewerText() { return QStringLiteral("新しい版のプログラムが作ったコピーです。"); }

// Whether the bytes begin with the heading of a later edition of the copies ("dovrane
// recovery 2" and on): a newer program wrote them.
bool NewerHeading(const QByteArray& bytes)
{
    static const QByteArray stem = "dovrane recovery ";
    if (!bytes.startsWith(stem)) return false;
    const qsizetype end = bytes.indexOf('\n', stem.size());
    const QByteArray edition = bytes.mid(stem.size(), end < 0 ? 0 : end - stem.size());
    if (edition.isEmpty() || edition.size() > 9 || edition[0] == '0') return false;
    for (char c : edition)
        if (c < '0' || c > '9') return false;
    return edition.toLongLong() > 1;
}

// A part's length as Encode writes it: decimal digits alone, without a sign or a leading
// zero, of a length a file can have; none for anything else.
std::optional<qsizetype> LengthOf(const QByteArray& field)
{
    if (field.isEmpty() || field.size() > 12 || (field.size() > 1 && field[0] == '0')) return std::nullopt;
    qsizetype length = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + (c - '0');
    }
    return length;
}

// A reason as the question shows it: a reader's words may quote a value of the copy whole,
// which a damaged copy may make megabytes long.
QString Shortened(const QString& reason)
{
    constexpr qsizetype kLongest = 400;
    return reason.size() <= kLongest ? reason : reason.left(kLongest) + QStringLiteral("…");
}

} // namespace

QByteArray Encode(const Copy& copy)
{
    QByteArray out = kHeading;
    out += "road " + Field(copy.road) + '\n';
    out += "name " + Field(copy.name) + '\n';
    out += "screen " + Field(copy.screen) + '\n';
    out += "path " + Field(copy.path) + '\n';
    out += "time " + copy.time.toString(Qt::ISODateWithMs).toUtf8() + '\n';
    for (const auto& [name, bytes] : copy.parts) {
        out += "part " + Field(name) + ' ' + QByteArray::number(bytes.size()) + '\n';
        out += bytes;
        out += '\n';
    }
    out += "end " + Checksum(out, out.size()) + '\n';
    return out;
}

Decoded Decode(const QByteArray& bytes)
{
    Decoded d;
    if (!bytes.startsWith(kHeading)) {
        d.newer = NewerHeading(bytes);
        d.refusal = d.newer ? NewerText() : kHeading.startsWith(bytes) ? CutShortText() : DamagedText();
        return d;
    }
    Copy c;
    qsizetype pos = kHeading.size();
    // The next line (without its '\n'); none when the bytes end before it.
    bool tooLong = false;
    const auto line = [&]() -> std::optional<QByteArray> {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0) {
            tooLong = bytes.size() - pos > kLongestHeadingLine;
            return std::nullopt;
        }
        if (end - pos > kLongestHeadingLine) {
            tooLong = true;
            return std::nullopt;
        }
        QByteArray l = bytes.mid(pos, end - pos);
        pos = end + 1;
        return l;
    };
    for (;;) {
        const qsizetype start = pos;
        const std::optional<QByteArray> l = line();
        if (!l) {
            d.refusal = tooLong ? DamagedText() : CutShortText();
            return d;
        }
        const qsizetype blank = l->indexOf(' ');
        const QByteArray key = blank < 0 ? *l : l->left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : l->mid(blank + 1);
        if (key == "end") {
            if (value != Checksum(bytes, start) || pos != bytes.size()) {
                d.refusal = DamagedText();
                return d;
            }
            break;
        }
        if (key == "road") c.road = Unfield(value);
        else if (key == "name") c.name = Unfield(value);
        else if (key == "screen") c.screen = Unfield(value);
        else if (key == "path") c.path = Unfield(value);
        else if (key == "time") c.time = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODateWithMs);
        else if (key == "part") {
            const QList<QByteArray> f = value.split(' ');
            const std::optional<qsizetype> length = f.size() == 2 ? LengthOf(f[1]) : std::nullopt;
            if (!length) {
                d.refusal = DamagedText();
                return d;
            }
            // The part and its '\n' within the bytes, compared without a sum that could pass
            // the largest length.
            if (*length >= bytes.size() - pos) {
                d.refusal = *length > pf::kMaxFileBytes ? DamagedText() : CutShortText();
                return d;
            }
            if (bytes[pos + *length] != '\n') {
                d.refusal = DamagedText();
                return d;
            }
            c.parts.emplace_back(Unfield(f[0]), bytes.mid(pos, *length));
            pos += *length + 1;
        } else {
            d.refusal = DamagedText();
            return d;
        }
    }
    if (c.road.isEmpty() || !c.time.isValid() || !Plain(c.road) || !Plain(c.name) || !Plain(c.screen) || !Plain(c.path)) {
        d.refusal = DamagedText();
        return d;
    }
    d.copy = std::move(c);
    return d;
}

// ---------------------------------------------------------------- the writer

namespace {

void TellUnwritable(const QString& reason);

// A copy the writer could not write: said on the screen's thread (once a run).
void WriteFailed(const QString& reason)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [reason] { pf::App::dispatch([&] { TellUnwritable(reason); }); }, Qt::QueuedConnection);
}

// One thread that writes and removes the copies in the order asked (the last ask of a file
// wins over one not begun), so that the screen's thread never waits for the disk.
class Writer {
public:
    Writer() : thread_([this] { Loop(); }) {}
    ~Writer() { Stop(); }

    // bytes: the file written whole; none: the file removed.
    void Put(const QString& path, std::optional<QByteArray> bytes)
    {
        {
            const std::lock_guard lock(m_);
            pending_[path] = std::move(bytes);
        }
        cv_.notify_all();
    }
    void Flush()
    {
        std::unique_lock lock(m_);
        done_.wait(lock, [this] { return (pending_.empty() && !busy_) || stop_; });
    }
    // What was asked and not begun is dropped; what is under way finishes.
    void Stop()
    {
        {
            const std::lock_guard lock(m_);
            if (stop_) return;
            stop_ = true;
            pending_.clear();
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Loop()
    {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || !pending_.empty(); });
            if (stop_) break;
            auto it = pending_.begin();
            const QString path = it->first;
            const std::optional<QByteArray> bytes = std::move(it->second);
            pending_.erase(it);
            busy_ = true;
            lock.unlock();
            // A copy that cannot be written (a full disk) is said, and tried again at the next
            // change.
            try {
                if (bytes) pf::saveFileAtomically(path, *bytes);
                else QFile::remove(path);
            } catch (const pf::RuntimeError& e) {
                WriteFailed(e.description());
            } catch (...) {
                WriteFailed(QString());
            }
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
        busy_ = false;
        done_.notify_all();
    }

    std::mutex m_;
    std::condition_variable cv_, done_;
    std::map<QString, std::optional<QByteArray>> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

struct RoadEntry {
    Road road;
    std::unique_ptr<QTimer> timer;
    std::optional<Copy> written;  // the last copy asked for (without its time)
};

// Not a state of the program reset: the roads enter once at start-up, and the copies belong
// to the process, not to a study; Start and Stop set what a run holds.
struct Registry {
    std::vector<RoadEntry> roads;
    std::unique_ptr<Writer> writer;
    bool running = false;
    int delay = 1500;  // the image and the write within the half second left of two
    QString folder;
    QString unwritable;  // why the run's marker could not be written (said by Offer)
    bool told = false;   // that copies cannot be kept was said in this run
};

Registry& S()
{
    static Registry s;
    return s;
}

RoadEntry* Find(const QString& key)
{
    for (RoadEntry& r : S().roads)
        if (r.road.key == key) return &r;
    return nullptr;
}

// Says, once a run, that the copies cannot be kept in the folder, and why.
void TellUnwritable(const QString& reason)
{
    Registry& s = S();
    if (!s.running || s.told) return;
    s.told = true;
    QString text = QStringLiteral("作業の復元用コピーを「%1」に保存できません").arg(Folder());
    if (!reason.isEmpty()) text += QStringLiteral("（%1）").arg(Shortened(reason));
    text += QStringLiteral("。\nプログラムが正しく終了しなかったとき、保存していない作業は戻せません。");
    pf::MsgBox(text, pf::vbExclamation);
}

QString MarkerPath(qint64 pid) { return QDir(Folder()).filePath(QStringLiteral("running-%1").arg(pid)); }

// The copy of a road due now: written when the study is changed and differs from the last
// one asked for, removed when it is not changed.
void WriteDue(RoadEntry& r)
{
    if (!S().running || !S().writer) return;
    if (r.timer) r.timer->stop();
    bool changed = false;
    std::optional<Copy> copy;
    try {
        changed = r.road.changed();
        if (changed) copy = r.road.copy();
    } catch (...) {
        return;  // a study that cannot be imaged now (a character the code page lacks): the last copy stays
    }
    if (!changed) {
        if (r.written) {
            S().writer->Put(CopyPath(r.road.key), std::nullopt);
            r.written.reset();
        }
        return;
    }
    copy->road = r.road.key;
    copy->time = QDateTime();
    if (r.written && *r.written == *copy) return;
    r.written = copy;
    copy->time = QDateTime::currentDateTime();
    S().writer->Put(CopyPath(r.road.key), Encode(*copy));
}

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // A number taken again by another program is not the run of the copy.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return exe.isEmpty() || own.isEmpty() || QFileInfo(exe).fileName() == QFileInfo(own).fileName();
}

// The number of the run a file of the folder belongs to ("arrays-123.dvrec", "running-123");
// -1 for a name that gives none a process can have (a number past a process number's range
// would name another process once cut to it: this one, whose copies are never offered).
qint64 PidOf(const QString& fileName)
{
    QString base = fileName;
    if (base.endsWith(QStringLiteral(".dvrec"))) base.chop(6);
    const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    const qint64 pid = dash < 0 ? -1 : base.mid(dash + 1).toLongLong(&ok);
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid : -1;
}

// Where a copy was put aside: moved into its subfolder, kept in the folder under another
// name, or left where it was (a folder that takes no change); never removed.
struct Aside {
    QString path;
    enum { Moved, Renamed, Left } how = Left;
};

// Moves a copy into a subfolder of Folder() under a name of its time, keeping the last five
// there; where the subfolder cannot be made or take it, the copy takes a name of that time
// in the folder itself ("<road>-<time>.<sub's kind>") that no start offers again.
Aside MoveAside(const QString& path, const QString& sub, const QString& road)
{
    QDir dir(Folder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString stem = (road.isEmpty() ? QStringLiteral("copy") : road) + QLatin1Char('-') + stamp;
    const auto unused = [&stem](const QDir& in, const QString& suffix) {
        QString target = in.filePath(stem + suffix);
        for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
            target = in.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
        return target;
    };
    const QString into = dir.filePath(sub);
    if (dir.mkpath(sub) && QFileInfo(into).isDir()) {
        const QDir to(into);
        const QString target = unused(to, QStringLiteral(".dvrec"));
        if (QFile::rename(path, target)) {
            QFileInfoList kept = to.entryInfoList({QStringLiteral("*.dvrec")}, QDir::Files, QDir::Time);  // newest first
            for (qsizetype i = 5; i < kept.size(); ++i) QFile::remove(kept[i].filePath());
            return {target, Aside::Moved};
        }
    }
    const QString kind = sub == QStringLiteral("recovered") ? QStringLiteral(".declined") : QStringLiteral(".unreadable");
    const QString target = unused(dir, kind);
    if (QFile::rename(path, target)) return {target, Aside::Renamed};
    return {path, Aside::Left};
}

// Where a copy put aside went, as the words end: "「…」に移しました。" and the like.
QString WhereText(const Aside& a)
{
    switch (a.how) {
    case Aside::Moved: return QStringLiteral("「%1」に移しました。").arg(a.path);
    case Aside::Renamed: return QStringLiteral("「%1」に残しました。").arg(a.path);
    case Aside::Left: break;
    }
    return QStringLiteral("「%1」にそのまま残しました。").arg(a.path);
}

void LogFault(const QString& action, const QString& message)
{
    QString what = action;
    if (what.isEmpty()) {
        // No control named the action: the window in front and the widget with the focus.
        const QWidget* window = QApplication::activeWindow();
        const QWidget* focus = QApplication::focusWidget();
        if (window) what = window->windowTitle();
        if (focus) {
            const QString name = !focus->accessibleName().isEmpty() ? focus->accessibleName() : focus->objectName();
            if (!name.isEmpty()) what += (what.isEmpty() ? QString() : QStringLiteral(" / ")) + name;
        }
    }
    QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('\t') + what + QLatin1Char('\t') + message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QFile f(QDir(Folder()).filePath(QStringLiteral("faults.log")));
    // The log stays small: past 256 KB its older half goes.
    if (f.size() > 256 * 1024 && f.open(QIODevice::ReadOnly)) {
        QByteArray all = f.readAll();
        f.close();
        all = all.mid(all.indexOf('\n', all.size() / 2) + 1);
        try {
            pf::saveFileAtomically(f.fileName(), all);
        } catch (...) {
        }
    }
    if (f.open(QIODevice::Append | QIODevice::WriteOnly)) f.write(line.toUtf8() + '\n');
}

QString ShownTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

// A name as the words show it (a study's, a copy's file): of any length, it leaves the box
// within the screen and its buttons on it. Past 100 characters its middle gives way to "…",
// and a run of 30 characters without a space may break where a line of the box ends.
QString ShownName(const QString& name)
{
    constexpr qsizetype kLongest = 100, kRun = 30;
    QString t = name;
    if (t.size() > kLongest) {
        QString head = t.left(kLongest / 2), tail = t.right(kLongest / 2 - 1);
        if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
        if (!tail.isEmpty() && tail.front().isLowSurrogate()) tail.remove(0, 1);
        t = head + QStringLiteral("…") + tail;
    }
    QString out;
    qsizetype run = 0;
    for (const QChar c : t) {
        if (c.isSpace()) run = 0;
        else if (run >= kRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);  // a break allowed, nothing shown
            run = 0;
        }
        out += c;
        ++run;
    }
    return out;
}

} // namespace

Enter::Enter(Road road)
{
    if (RoadEntry* r = Find(road.key)) {
        r->road = std::move(road);
        return;
    }
    S().roads.push_back(RoadEntry{std::move(road), nullptr, std::nullopt});
}

void Changed(const QString& key)
{
    if (!S().running) return;
    RoadEntry* r = Find(key);
    if (!r) return;
    if (!r->timer) {
        r->timer = std::make_unique<QTimer>();
        r->timer->setSingleShot(true);
        QObject::connect(r->timer.get(), &QTimer::timeout, [key] {
            if (RoadEntry* found = Find(key)) WriteDue(*found);
        });
    }
    // Not pushed back by later changes: the copy is at most the delay behind the typing.
    if (!r->timer->isActive()) r->timer->start(S().delay);
}

void Settled(const QString& key)
{
    if (!S().running) return;
    RoadEntry* r = Find(key);
    if (!r) return;
    if (r->timer) r->timer->stop();
    if (r->written) {
        S().writer->Put(CopyPath(key), std::nullopt);
        r->written.reset();
    }
}

QString Folder()
{
    if (S().folder.isEmpty()) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::home().filePath(QStringLiteral(".local/state"));
        S().folder = QDir(state).filePath(QStringLiteral("dovrane"));
    }
    QDir().mkpath(S().folder);
    return S().folder;
}

QString CopyPath(const QString& key)
{
    return QDir(Folder()).filePath(QStringLiteral("%1-%2.dvrec").arg(key).arg(qint64(::getpid())));
}

void setDelay(int ms) { S().delay = ms; }

bool Running() { return S().running; }

void Start()
{
    Registry& s = S();
    if (s.running) return;
    s.folder.clear();  // the environment of this run
    s.running = true;
    s.told = false;
    s.unwritable.clear();
    s.writer = std::make_unique<Writer>();
    for (RoadEntry& r : s.roads) r.written.reset();
    // The marker is the run's first file in the folder: where it cannot be written, no copy
    // can, and the start page says so (Offer).
    try {
        pf::saveFileAtomically(MarkerPath(::getpid()), QByteArray::number(qint64(::getpid())) + '\n');
    } catch (const pf::RuntimeError& e) {
        s.unwritable = e.description().isEmpty() ? QStringLiteral("書き込みできません。") : e.description();
    }
    pf::App::setFaultHook([](const QString& action, const QString& message) { LogFault(action, message); });
    pf::App::setEndHook([] { CleanEnd(); });
}

namespace {

// The runs gone without their clean end: their markers removed; whether there was one.
bool UncleanRuns(const QDir& dir)
{
    bool unclean = false;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("running-*")}, QDir::Files)) {
        const qint64 pid = PidOf(f.fileName());
        if (pid == ::getpid() || ProcessAlive(pid)) continue;
        unclean = true;
        QFile::remove(f.filePath());
    }
    return unclean;
}

const QString kUnreadable = QStringLiteral("前回の作業の復元用コピー「%1」は読み込めません（%2）。\n%3");

// The copy of a file of the folder read, with its road's refusal of its parts.
Decoded ReadCopy(const QFileInfo& f)
{
    Decoded d;
    try {
        d = Decode(pf::loadFileBytes(f.filePath()));
    } catch (const pf::RuntimeError& e) {
        d.refusal = e.description();
        return d;
    }
    if (!d.copy) return d;
    if (!Find(d.copy->road)) {
        // A road this program does not know: a newer program's.
        d.newer = true;
        d.refusal = QStringLiteral("この版のプログラムでは開けない作業です。");
    } else if (Find(d.copy->road)->road.refusal) {
        d.refusal = Find(d.copy->road)->road.refusal(*d.copy);
    }
    if (!d.refusal.isEmpty()) d.copy.reset();
    return d;
}

// The copy put back on its road after はい; a copy refused there is put aside with words.
void RestoreOffered(const QFileInfo& f, const Copy& copy)
{
    RoadEntry* r = Find(copy.road);
    // The copy becomes this run's until its next write: a kill before that keeps it.
    const QString mine = CopyPath(copy.road);
    QFile::remove(mine);
    const QString from = QFile::rename(f.filePath(), mine) ? mine : f.filePath();
    try {
        r->road.restore(copy);
    } catch (const pf::RuntimeError& e) {
        const Aside to = MoveAside(from, QStringLiteral("unreadable"), copy.road);
        pf::MsgBox(kUnreadable.arg(ShownName(f.fileName()), Shortened(e.description()), WhereText(to)), pf::vbExclamation);
        return;
    } catch (...) {
        // A fault of the program, not of the copy: the copy is kept aside, not taken as this
        // run's (whose clean end would remove it), and the fault goes on to the one catch.
        MoveAside(from, QStringLiteral("unreadable"), copy.road);
        throw;
    }
    Copy written = copy;
    written.time = QDateTime();
    r->written = written;
    Changed(copy.road);
}

// One copy of a run that is gone: said and kept as it is (a newer program's), put aside
// with words (unreadable), left for the next start (its road holds a changed study), or
// asked for; `unclean` says the run's unclean end in the first question.
void OfferCopy(const QFileInfo& f, bool& unclean)
{
    const Decoded d = ReadCopy(f);
    if (d.newer) {
        pf::MsgBox(QStringLiteral("前回の作業の復元用コピー「%1」は新しい版のプログラムが作ったもので、この版では開けません。\n%2")
                       .arg(ShownName(f.fileName()), WhereText({f.filePath(), Aside::Left})),
                   pf::vbExclamation);
        return;
    }
    if (!d.copy) {
        const Aside to = MoveAside(f.filePath(), QStringLiteral("unreadable"), QString());
        pf::MsgBox(kUnreadable.arg(ShownName(f.fileName()), Shortened(d.refusal), WhereText(to)), pf::vbExclamation);
        return;
    }
    const Copy& copy = *d.copy;
    RoadEntry* r = Find(copy.road);
    // A road holds one study: while it holds one changed (a copy put back before, of
    // another run gone with this one), a copy put back would take its place unasked. The
    // copy waits, as it is, for the next start.
    if (r->road.changed && r->road.changed()) return;
    QString prompt;
    if (unclean) prompt = QStringLiteral("前回、プログラムは正しく終了しませんでした。\n");
    prompt += QStringLiteral("前回、保存されていない作業があります。復元しますか？\n\n") + ShownName(copy.name) +
              QLatin1Char('\n') + ShownTime(copy.time);
    unclean = false;  // said once
    if (pf::MsgBox(prompt, pf::vbYesNo | pf::vbQuestion) == pf::vbYes) {
        RestoreOffered(f, copy);
        return;
    }
    // Declined: kept in recovered/; where it cannot go there, the words say where it stays.
    const Aside to = MoveAside(f.filePath(), QStringLiteral("recovered"), copy.road);
    if (to.how != Aside::Moved)
        pf::MsgBox(QStringLiteral("復元しなかった作業のコピーを「%1」に移せませんでした。\n%2")
                       .arg(QDir(Folder()).filePath(QStringLiteral("recovered")), WhereText(to)),
                   pf::vbExclamation);
}

} // namespace

void Offer()
{
    if (!S().running) return;
    if (!S().unwritable.isEmpty()) TellUnwritable(S().unwritable);
    QDir dir(Folder());
    bool unclean = UncleanRuns(dir);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.dvrec")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const qint64 pid = PidOf(f.fileName());
        if (pid == ::getpid() || ProcessAlive(pid)) continue;
        OfferCopy(f, unclean);
    }
}

void CleanEnd()
{
    Registry& s = S();
    if (!s.running) return;
    s.running = false;
    if (s.writer) s.writer->Stop();
    s.writer.reset();
    for (RoadEntry& r : s.roads) {
        if (r.timer) r.timer->stop();
        QFile::remove(CopyPath(r.road.key));
        r.written.reset();
    }
    QFile::remove(MarkerPath(::getpid()));
    pf::App::setFaultHook(nullptr);
    pf::App::setEndHook(nullptr);
}

void Flush()
{
    if (!S().running) return;
    for (RoadEntry& r : S().roads)
        if (r.timer && r.timer->isActive()) WriteDue(r);
    if (S().writer) S().writer->Flush();
}

void Abandon()
{
    Registry& s = S();
    if (!s.running) return;
    if (s.writer) {
        s.writer->Flush();
        s.writer->Stop();
    }
    s.writer.reset();
    for (RoadEntry& r : s.roads) {
        if (r.timer) r.timer->stop();
        r.written.reset();
    }
    s.running = false;
    pf::App::setFaultHook(nullptr);
    pf::App::setEndHook(nullptr);
}

bool IsEntered(const QString& key)
{
    const RoadEntry* r = Find(key);
    return r && r->road.changed && r->road.copy && r->road.refusal && r->road.restore;
}

} // namespace recovery
