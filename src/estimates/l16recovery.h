#pragma once
// The L16 road's recovery copy (l16recovery.cpp): why a copy's parts cannot be put back,
// free of screens, for the road's entry and for the copies' readers outside the program.
#include <QString>

#include "shell/recovery.h"

namespace l16recovery {

// Why the copy's parts (the plan and the data, and the later screens' files of a copy of
// the evaluation or the confirmation screen) cannot be put back; empty: they can.
QString Refusal(const recovery::Copy& copy);

} // namespace l16recovery
