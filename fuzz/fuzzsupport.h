#pragma once
// What the fuzz entries share. A fuzz program feeds each input to the reader's parse of
// bytes alone: no application, no screen, no file. The replay of the corpora under ctest
// goes through the parse and, beside it, through the screen that applies what is read:
// an offscreen application whose message boxes are answered by a script, and a file that
// holds the bytes of one input, so that the bytes reach the screen through the path it
// reads. Between the inputs the posted events and later deletions are dealt with, as the
// program's event loop would.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fuzzsupport {

// Aborts when an application exists: a parse that made a widget, or started what a
// screen needs, is a fault of the parse (and would make fuzzing as slow as a screen).
void requireNoApplication();
// The input's bytes, not copied, and the name the refusals give its file.
inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}
inline QString inputName() { return QStringLiteral("input.txt"); }
// What a parse read must write, parse and write again to the same bytes (a number
// written with its 15 digits reads back as the number written): `image` makes the bytes
// of a record, `parse` reads them back; any difference, a record that cannot be written
// or bytes written that do not parse abort.
template <class Record, class Image, class Parse>
void requireRoundTrip(const Record& record, Image image, Parse parse)
{
    try {
        const QByteArray once = image(record);
        if (image(parse(once)) != once) std::abort();
    } catch (...) {
        std::abort();
    }
}

// The same for a record read from `input` by `parse`: when its image is the input itself,
// reading the image again would read the same record (a parse is a function of the bytes
// alone), so only an image that differs from the input is read back.
template <class Record, class Image, class Parse>
void requireRoundTrip(const Record& record, Image image, Parse parse, const QByteArray& input)
{
    try {
        const QByteArray once = image(record);
        if (once != input && image(parse(once)) != once) std::abort();
    } catch (...) {
        std::abort();
    }
}

// Starts the application once (offscreen, scripted boxes, a settings folder of its own).
void start();
// Writes the bytes to the input file, runs `read` on its path the way an event handler
// runs (errors become recorded messages), then forgets the recorded boxes; returns the
// texts of the boxes the read showed.
std::vector<QString> feed(const uint8_t* data, size_t size, const std::function<void(const QString&)>& read);

// One input of an entry whose record stands alone: parsed (a refusal ends the input),
// then written and read back (requireRoundTrip); no application before or after.
template <class Parse, class Image>
int parseInput(const uint8_t* data, size_t size, Parse parse, Image image)
{
    requireNoApplication();
    try {
        const auto record = parse(bytesOf(data, size));
        requireRoundTrip(record, image, parse);
    } catch (const std::exception&) {
        // the reader's refusal (requireRoundTrip aborts on its own failures)
    }
    requireNoApplication();
    return 0;
}

} // namespace fuzzsupport

// Each entry defines, beside LLVMFuzzerTestOneInput, the read of a file by the screen
// that reads it (the replay starts the application first).
namespace fuzzentry {
void ReadThroughScreen(const QString& path);
}
