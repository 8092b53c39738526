#pragma once
// The weld study of three characteristics (tools/overall_reference.R) and its level sets.
#include <map>

#include "arrays/Study.h"

namespace arraystest {

// "111111": A1 B1 C1 D1 E1 F1.
std::map<QString, int> Levels(const char* digits);
// Strength (望大, Δ0 200, A0 3000), bead width (望目, m 6.0, Δ0 0.5, A0 1200), spatter (望小,
// Δ0 10, A0 500) on L18, A..F on columns 1..6; 50000 units a year; 現行条件 111111, chosen 231232.
arrays::Study WeldStudy();

} // namespace arraystest
