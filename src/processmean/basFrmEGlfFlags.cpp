#include "processmean/basFrmEGlfFlags.h"

#include "platform/modulestate.h"

namespace basFrmEGlf {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
bool& FeedbackComputed = state.FeedbackComputed;

} // namespace basFrmEGlf
