#include "classified/basKRBnRui.h"

#include <algorithm>

#include "datasheet/basDateInput.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace basKRBnRui {

State state;
const pf::RegisteredState registered(state);
int16_t& ClassifiedMode = state.ClassifiedMode;
int16_t& IsClassifiedMeasured = state.IsClassifiedMeasured;
int16_t& IsMultiMeasured = state.IsMultiMeasured;
int16_t& IsMultiCount = state.IsMultiCount;
int16_t& ClassCount = state.ClassCount;
int16_t& SampleCount = state.SampleCount;
int16_t& UnorderedClasses = state.UnorderedClasses;
basDateInput::ClassCube& ClassData = state.ClassData;
basDateInput::ClassCube& CumClassData = state.CumClassData;
int16_t& TableClassCount = state.TableClassCount;
int16_t& TableDroppedClasses = state.TableDroppedClasses;

void ResetSwitches()
{
    ClassifiedMode = IsClassifiedMeasured = IsMultiMeasured = IsMultiCount = 0;
    ClassCount = SampleCount = 0;
    UnorderedClasses = 0;
    basDateInput::DroppedClassCount = 0;
}

// ---- The class data

void ReadClassData(const pf::FlexGridModel& sheet)
{
    ReadClassData(sheet, int(mdlDeclare::OuterFactorDf) + 1, SampleCount, ClassCount);
}

void ReadClassData(const pf::FlexGridModel& sheet, int outerLevels, int samples, int classes)
{
    const int nR = std::max(0, outerLevels), nS = std::max(0, samples), C = std::max(0, classes);
    // A sheet laid out for other counts (the conditions changed since) is not read.
    if (sheet.Rows() < 18 || int64_t(sheet.Cols()) < int64_t(nR) * nS * C + 1)
        throw pf::RuntimeError(QStringLiteral("データシートの行数または列数が実験の条件と合いません。"), 9);
    basDateInput::ClassCube cube;
    cube.resize(nR, nS, C);
    for (int r = 1; r <= nR; ++r)
        for (int s = 1; s <= nS; ++s)
            for (int c = 1; c <= C; ++c) {
                const int col = (r - 1) * nS * C + (s - 1) * C + c;
                for (int run = 1; run <= 16; ++run) cube.set(r, s, c, run, pf::Val(sheet.TextMatrix(run + 1, col)));
            }
    ClassData = std::move(cube);
}

void AccumulateClasses()
{
    const int nR = ClassData.levels(), nS = ClassData.samples(), C = ClassData.classes();
    basDateInput::ClassCube cube;
    cube.resize(nR, nS, C);
    for (int s = 1; s <= nS; ++s)
        for (int run = 1; run <= 16; ++run)
            for (int r = 1; r <= nR; ++r) {
                double sum = 0.0;
                for (int c = 1; c <= C; ++c) {
                    sum += ClassData.at(r, s, c, run);
                    cube.set(r, s, c, run, UnorderedClasses == -1 ? ClassData.at(r, s, c, run) : sum);
                }
            }
    CumClassData = std::move(cube);
}

} // namespace basKRBnRui

// Kept with the classified-data switches, which the conditions screen sets together.
namespace basDateInput {
int16_t& DroppedClassCount = basKRBnRui::state.DroppedClassCount;
} // namespace basDateInput
