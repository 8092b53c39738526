#pragma once
// The graph-choice file of the selection screen: six lines, one per option button in
// index order, each the written Integer "-1" (chosen) or "0"; CP932, CR LF.
#include <QString>
#include <array>

namespace GraphSelectionFile {

using Choice = std::array<bool, 6>;

// Throws pf::RuntimeError with the error's description.
void Write(const QString& path, const Choice& choice);
// Reads the whole file before anything is applied; throws pf::RuntimeError when the
// file is missing, ends before the sixth value, holds values after it, holds a value
// that is no number, or chooses no graph at all.
Choice Read(const QString& path);
// The refusal of a file that chooses no graph.
QString NoGraphText();
// The refusal of the file at `path` with values left over after the sixth.
QString TooManyValuesText(const QString& path);

} // namespace GraphSelectionFile
