#include "datasheet/mdlProTectSampling.h"

#include "datasheet/basDateInput.h"
#include "platform/msgbox.h"
#include "shell/mdlDeclare.h"

namespace mdlProTect {

void CheckSamplingNumber()
{
    int column = 0;
    const int kind = mdlDeclare::DataKind;
    if (kind == 1) column = basDateInput::RepetitionCount + 1;
    else if (kind == 2) column = 2;
    else if (kind >= 3) column = kind + 1;

    // A sampling number below 1 is missing as well as an empty one: a run cannot have
    // no samples, nor a negative number of them.
    long missing = 0;
    if (mdlDeclare::RepetitionsVary == 1) {
        const int levels = mdlDeclare::OuterFactorDf + 1;
        for (int r = 1; r <= levels; ++r)
            for (int run = 1; run <= 16; ++run)
                if (basDateInput::DataCube.at(r, run, column) < 1) ++missing;
    }
    // Measured data hold at most RepetitionCount values a run: a larger count would divide
    // the run's values by more samples than it has.
    long beyond = 0;
    if (mdlDeclare::RepetitionsVary == 1 && kind == 1) {
        const int levels = mdlDeclare::OuterFactorDf + 1;
        for (int r = 1; r <= levels; ++r)
            for (int run = 1; run <= 16; ++run)
                if (basDateInput::DataCube.at(r, run, column) > basDateInput::RepetitionCount) ++beyond;
    }
    if (missing == 0 && beyond == 0) {
        SamplingCheckResult = 0;
        return;
    }
    pf::MsgBox(missing != 0 ? QStringLiteral("サンプリング数の入力が必要です（１以上）")
                            : basDateInput::SampleCountRangeText(basDateInput::RepetitionCount),
               pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
    SamplingCheckResult = 1;
}

} // namespace mdlProTect
