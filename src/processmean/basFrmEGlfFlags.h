#pragma once
// What the process-mean bar graph knows of the estimate beside the confirmation screen's
// grids: whether the confirmation screen computed the field estimate (part of basFrmEGlf,
// whose bars and window are in src/graphs/). The confirmation screen sets it; the graph
// reads it. Whether the old levels were compared is the evaluation's record's.

namespace basFrmEGlf {

struct State {
    // True once the confirmation screen's "計算" computed the field estimate.
    bool FeedbackComputed = false;
    void reset() { *this = State(); }
};
extern State state;
extern bool& FeedbackComputed;

} // namespace basFrmEGlf
