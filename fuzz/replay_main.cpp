// Replays a corpus through one reader's fuzz entry without fuzzing: each argument is
// a file or a folder of files, each file one input. Used by the test suite, so every
// seed and every input a fuzzing run ever kept is read again on each build.
//
// With --messages FILE --inputs FOLDER, every file below FOLDER (the corpora of all the
// readers: the files of other screens as well as the reader's own) is also read by the
// reader's screen, whole, cut to its first half and with one value too many, and the
// texts of the message boxes each read showed are compared with FILE, one line an input.
// DOVRANE_REPLAY_WRITE_MESSAGES=1 writes FILE instead.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList FilesOf(const QString& arg)
{
    QStringList files;
    if (QFileInfo(arg).isDir()) {
        QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
    } else {
        files << arg;
    }
    return files;
}

bool Load(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    bytes = f.readAll();
    return true;
}

// One line for each input read by the screen: the input, then the boxes it showed.
bool ScreenMessages(const QString& folder, QStringList& lines)
{
    const QDir root(QFileInfo(folder).absoluteFilePath());
    for (const QString& path : FilesOf(root.path())) {
        QByteArray whole;
        if (!Load(path, whole)) return false;
        const std::pair<const char*, QByteArray> variants[] = {
            {"whole", whole}, {"half", whole.left(whole.size() / 2)}, {"more", whole + "\"x\"\r\n"}};
        for (const auto& [name, bytes] : variants) {
            const std::vector<QString> shown = fuzzsupport::feed(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                                 size_t(bytes.size()), fuzzentry::ReadThroughScreen);
            QStringList texts;
            for (QString t : shown) texts << t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            lines << root.relativeFilePath(path) + QLatin1Char('#') + QLatin1String(name) + QLatin1String(": ") +
                         texts.join(QLatin1String(" | "));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int inputs = 0;
    QString messages, folder;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--messages") && i + 1 < argc) {
            messages = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (arg == QLatin1String("--inputs") && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        for (const QString& path : FilesOf(arg)) {
            QByteArray bytes;
            if (!Load(path, bytes)) return 1;
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++inputs;
        }
    }
    if (messages.isEmpty() || folder.isEmpty()) {
        std::printf("%d inputs read\n", inputs);
        return inputs > 0 ? 0 : 1;
    }
    if (inputs > 0) std::printf("%d inputs read\n", inputs);

    fuzzsupport::start();
    QStringList lines;
    if (!ScreenMessages(folder, lines)) return 1;
    const QByteArray now = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (qEnvironmentVariableIntValue("DOVRANE_REPLAY_WRITE_MESSAGES") == 1) {
        QFile out(messages);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(now) != now.size()) return 1;
        std::printf("%lld screen reads written to %s\n", qlonglong(lines.size()), qPrintable(messages));
        return 0;
    }
    QByteArray before;
    if (!Load(messages, before)) return 1;
    if (before == now) {
        std::printf("%lld screen reads show the messages they showed before\n", qlonglong(lines.size()));
        return 0;
    }
    const QList<QByteArray> was = before.split('\n'), is = now.split('\n');
    for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i) {
        const QByteArray a = i < was.size() ? was[i] : QByteArray(), b = i < is.size() ? is[i] : QByteArray();
        if (a != b) std::fprintf(stderr, "was: %s\nnow: %s\n", a.constData(), b.constData());
    }
    return 1;
}
