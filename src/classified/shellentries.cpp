// The classified analysis as the confirmation screen's "計算" reaches it in classified
// mode: the limits of the class means and the field estimate of the classes.
#include "classified/basKRKoteiHei.h"
#include "classified/basKRShinR.h"
#include "processmean/classifiedlink.h"

namespace {

const classifiedlink::Fill confirmation({.confirmLimits = basKRShinR::ConfirmLimits,
                                         .confirmProcessMean = basKRKoteiHei::ConfirmProcessMean});

} // namespace
