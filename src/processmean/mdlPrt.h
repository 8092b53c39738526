#pragma once
// The starred degrees of freedom of the new- or old-level estimate.
#include "processmean/mdlShinraiGen.h"

namespace mdlPrt {

// The df (mark grid column 0) of the starred rows whose label does not begin with "R", +
// the class term e (SumStarredDf) or without it (SumStarredFactorDf).
double SumStarredDf(const mdlShinraiGen::Marks& m);
double SumStarredFactorDf(const mdlShinraiGen::Marks& m);
// mdlShinraiGen::StarredDfSum := SumStarredDf.
void StoreSumStarredDf(const mdlShinraiGen::Marks& m);

} // namespace mdlPrt
