#pragma once
// Interactions next to an 8-level factor (graphs 1 to 3): an interaction typed beside an
// "8X" factor takes the seven columns of its interaction with the group.
#include <array>
#include <cstdint>
#include <vector>

class GraphBoxView;

namespace basKogo8suijyun {

struct State {
    // The seven boxes of the 8-level group in use, recorded when the group is taken.
    std::array<int16_t, 7> EightLevelGroupBoxes{0, 1, 2, 3, 4, 5, 6};
    int16_t EightLevelFound = 0;
    int16_t EightLevelBox = 0;
    int16_t EightLevelPartner = 0;
    std::vector<int16_t> EightLevelInteractionColumns;
    void reset() { *this = State(); }
};
extern State state;

void CheckEightLevelInteraction(GraphBoxView& form, int box);
void ResolveEightLevelInteraction(GraphBoxView& form, int box);
// The last box holding "8" and a letter of the interaction; 99 when none.
int16_t FindEightLevelFactor(GraphBoxView& form, int box);
int16_t FindEightLevelPartner(GraphBoxView& form, int box);

} // namespace basKogo8suijyun
