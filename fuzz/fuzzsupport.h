#pragma once
// What every reader's fuzz entry shares: an offscreen application whose message boxes
// are answered by a script, and a file that holds the bytes of one input, so that the
// bytes reach the reader through the same path the screen reads. Between the inputs the
// posted events and later deletions are dealt with, as the program's event loop would.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzzsupport {

// Starts the application once (offscreen, scripted boxes, a settings folder of its own).
void start();
// Writes the bytes to the input file, runs `read` on its path the way an event handler
// runs (errors become recorded messages), then forgets the recorded boxes.
void feed(const uint8_t* data, size_t size, const std::function<void(const QString&)>& read);

} // namespace fuzzsupport
