// The starred degrees of freedom of an estimate.
#include "processmean/mdlPrt.h"

#include "processmean/starredrows.h"

namespace mdlPrt {

double SumStarredDf(const mdlShinraiGen::Marks& m) { return SumStarredFactorDf(m) + mdlShinraiGen::ClassTerm(); }

double SumStarredFactorDf(const mdlShinraiGen::Marks& m) { return starredrows::Sum(m, false); }

void StoreSumStarredDf(const mdlShinraiGen::Marks& m) { mdlShinraiGen::StarredDfSum = SumStarredDf(m); }

} // namespace mdlPrt
