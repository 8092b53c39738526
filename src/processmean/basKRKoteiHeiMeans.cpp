// The class means of classified data.
#include "processmean/basKRKoteiHeiMeans.h"

#include "datasheet/basKRBnRuiClasses.h"
#include "datasheet/basKRBnRuiSums.h"

namespace basKRKoteiHei {

double ClassMean(const basDateInput::SumsContext& ctx, int r, int c, int mode)
{
    const double nS = ctx.study.SampleCount, nR = double(ctx.study.outerLevels());
    if (mode == 0) {
        const double n = 16 * nS * nR;
        return n > 0 ? basKRBnRui::CumClassTotal(ctx, c) / n : 0;
    }
    if (mode == 1) {
        if (r < 1 || r > nR) return 0;
        const double n = 16 * nS;
        return n > 0 ? basKRBnRui::CumClassTotalAtOuterLevel(ctx, r, c) / n : 0;
    }
    return 0;
}

double ClassMean(int r, int c, int mode)
{
    const basDateInput::Study study = basDateInput::CurrentStudy(0);
    basDateInput::LevelTable levels{};
    const basDateInput::SumsContext ctx{study, basDateInput::DataCube, basDateInput::CumulativeCube, levels, {},
                                        &basKRBnRui::ClassData, &basKRBnRui::CumClassData};
    return ClassMean(ctx, r, c, mode);
}

} // namespace basKRKoteiHei
