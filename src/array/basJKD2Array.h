#pragma once
// The marks of the array columns that carry a 4- or 8-level factor (part of basJKD2,
// whose effective degrees of freedom and the marking from the linear graph are in
// src/conditions/): the array screen's relabelling of multi-level groups reads them.
#include <array>
#include <cstdint>

namespace basJKD2 {

// The marks' variable with its start-up value; reset() puts it back.
struct MarksState {
    std::array<int16_t, 17> MultiLevelColumnMarks{};
    void reset() { *this = MarksState(); }
};
extern MarksState marksState;

// Index i (0..14) = L16 column i + 1: 4 or 8 when the linear graph in force gives that
// column a 4- or 8-level factor, else 0. Indexes 15 and 16 are not used.
extern std::array<int16_t, 17>& MultiLevelColumnMarks;

} // namespace basJKD2
