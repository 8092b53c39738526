#pragma once
// The reset check of the module states: every State defined in the program's folders is
// registered, and the program reset puts every member of every registered state back.
#include <QStringList>

namespace testsupport {

// "folder/file: StructName" for every definition of a struct named State or ...State in
// the given folders of src/.
QStringList stateDefinitions(const QStringList& folders);

// Moves every member of every registered state off its start value, runs the program
// reset and expects each state equal to a fresh one; also expects one registration per
// definition in `folders`.
void expectEveryStateResets(const QStringList& folders);

} // namespace testsupport
