#pragma once
// What the process-mean bar graph and the confirmation screen need to know of the
// estimate: whether the old levels were compared on the evaluation screen, and whether
// the confirmation screen has computed the field estimate of the new levels.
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
