#pragma once
// What the process-mean bar graph knows of the estimate: whether the old levels were
// compared on the evaluation screen, whether the confirmation screen computed the field
// estimate (part of basFrmEGlf, whose bars and window are in src/graphs/). The evaluation
// and confirmation screens set them; the confirmation screen and the graph read them.

namespace basFrmEGlf {

struct State {
    // True once "旧水準と比較" was switched on (the evaluation screen).
    bool OldLevelCompared = false;
    // True once the confirmation screen's "計算" computed the field estimate.
    bool FeedbackComputed = false;
    void reset() { *this = State(); }
};
extern State state;
extern bool& OldLevelCompared;
extern bool& FeedbackComputed;

} // namespace basFrmEGlf
