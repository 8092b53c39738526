#pragma once
// Every writer of the program, each through its screen where it has one: what the full
// disk and the round trip of the saved files go through.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace robustness {

// One writer: `save` writes the file at the path (through the screen where there is
// one) and returns the message the user saw (or the error's description for a writer
// without a screen); `change` alters what the next save would write; `reread` parses
// the bytes of a file as the screen reads them back (its grids' shapes) and returns the
// bytes of what was read, written again (throws the reader's refusal).
struct Writer {
    const char* name;
    std::function<void()> change;
    std::function<QString(const QString&)> save;
    std::function<QByteArray(const QByteArray&)> reread;
};

std::vector<Writer> writers();

// The screens as the writers' tests start them: a graph chosen, measured data, the
// level grid built.
void PrepareScreens();

} // namespace robustness
