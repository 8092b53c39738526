#pragma once
// The graph-choice file of the selection screen: six lines, one per option button in
// index order, each the written Integer "-1" (chosen) or "0"; CP932, CR LF.
#include <QByteArray>
#include <QString>
#include <array>

namespace GraphSelectionFile {

using Choice = std::array<bool, 6>;

// Throws pf::RuntimeError with the error's description.
void Write(const QString& path, const Choice& choice);
// The file's bytes.
QByteArray Image(const Choice& choice);
// Reads the whole file before anything is applied; throws pf::RuntimeError when the
// file is missing, or as Parse refuses its bytes.
Choice Read(const QString& path);
// What the bytes of the file of `name` say (no screen, no file); throws pf::RuntimeError
// with the text the screen shows when they end before the sixth value, hold values after
// it, hold a value that is no number, or choose no graph at all.
Choice Parse(const QByteArray& bytes, const QString& name);
// The refusal of a file that chooses no graph.
QString NoGraphText();
// The refusal of the file at `path` with values left over after the sixth.
QString TooManyValuesText(const QString& path);

} // namespace GraphSelectionFile
