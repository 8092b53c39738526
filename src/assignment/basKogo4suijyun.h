#pragma once
// Interactions next to 4-level factors (graphs 1 to 3): an interaction typed beside a
// "4X" factor must stand in one of the columns the interaction really occupies, and
// takes the others; and the three column clearings at confirm.
#include <array>
#include <QString>
#include <cstdint>

class GraphBoxView;

namespace basKogo4suijyun {

struct State {
    // Elements 1..2 used: the line boxes holding a "4X" named by the interaction.
    std::array<int16_t, 3> FourLevelCandidates{};
    int16_t FourLevelCount = 0;
    int16_t FourLevelFound = 0;
    std::array<int16_t, 3> FourLevelLine{}, FourLevelEndA{}, FourLevelEndB{};
    int16_t InteractionPartner = 0;
    // Elements 1..3 used: the interaction boxes, three per set.
    std::array<int16_t, 4> InteractionColumns1{}, InteractionColumns2{}, InteractionColumns3{};
    void reset() { *this = State(); }
};
extern State state;

QString MisplacedText();       // "交互作用の位置が適切ではありません。"
QString PartnerMissingText();  // "交互作用の因子記号が見つかりません"

// The interaction check of box `box` against the graph's 4-level factors.
void CheckInteractionPosition(GraphBoxView& form, int box);
void ResolveFourLevelInteraction(GraphBoxView& form, int box);
void CollectFourLevelCandidates(GraphBoxView& form, int box);
// The box whose whole text is the interaction's other letter; 99 when none.
int16_t FindInteractionPartner(GraphBoxView& form, int box);
// The screen's Serch4SuijyunLandR: line and ends of candidate l (1 or 2).
void Serch4SuijyunLandR(GraphBoxView& form, int l);

// At confirm: empty the level-table columns of hidden boxes, of two-capital entries and
// of "e" (runs 0..15), then store the table.
void ClearHiddenColumns(GraphBoxView& form);
void ClearInteractionColumns(GraphBoxView& form);
void ClearErrorColumns(GraphBoxView& form);

} // namespace basKogo4suijyun
