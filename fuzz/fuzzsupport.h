#pragma once
// What the fuzz entries share. A fuzz program feeds each input to the reader's parse of
// bytes alone: no application, no screen, no file. The replay of the corpora under ctest
// goes through the parse and, beside it, through the screen that applies what is read:
// an offscreen application whose message boxes are answered by a script, and a file that
// holds the bytes of one input, so that the bytes reach the screen through the path it
// reads. Between the inputs the posted events and later deletions are dealt with, as the
// program's event loop would.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fuzzsupport {

// Aborts when an application exists: a parse that made a widget, or started what a
// screen needs, is a fault of the parse (and would make fuzzing as slow as a screen).
void requireNoApplication();

// Starts the application once (offscreen, scripted boxes, a settings folder of its own).
void start();
// Writes the bytes to the input file, runs `read` on its path the way an event handler
// runs (errors become recorded messages), then forgets the recorded boxes; returns the
// texts of the boxes the read showed.
std::vector<QString> feed(const uint8_t* data, size_t size, const std::function<void(const QString&)>& read);

} // namespace fuzzsupport

// Each entry defines, beside LLVMFuzzerTestOneInput, the read of a file by the screen
// that reads it (the replay starts the application first).
namespace fuzzentry {
void ReadThroughScreen(const QString& path);
}
