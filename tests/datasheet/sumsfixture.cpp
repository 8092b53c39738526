/*
 * Builds a study in memory on top of module-wide state: the constructor resets that state, sizes
 * the data cube, and fills the level table and ANOVA grid behind the lookup and context. Values
 * then go in through setData, and buildCumulative derives the cumulative cube from them. The cubes
 * are shared globals, so only one study can be in use at a time.
 */
#include "datasheet/basGandS2Sums.h"
#include "datasheet/sumsfixture.h"

#include "array/basCyk16.h"
#include "assignment/mdlKogo.h"

namespace sumstest {

SumsStudy::SumsStudy(int kind, int outerLevels, int perRun, int dropped)
{
    basDateInput::state.reset();
    basGandS2::sumsState.reset();
    mdlKogo::state.reset();
    basDateInput::Study study;
    study.DataKind = int16_t(kind);
    // Degrees of freedom, one less than the levels: 3 outer levels give 2, a single level gives 0.
    study.OuterFactorDf = int16_t(outerLevels - 1);
    study.DataPerRun = int64_t(perRun) * outerLevels;
    study.RepetitionCount = kind == 1 ? perRun : 0;
    study.RepetitionsBox = perRun;
    study.DroppedClassCount = int16_t(dropped);
    basDateInput::RepetitionCount = int32_t(study.RepetitionCount);
    basDateInput::DimensionDataCube(int16_t(kind), int16_t(outerLevels - 1), basDateInput::RepetitionCount);
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) levels[size_t(r)][size_t(c)] = QString::number(basCyk16::StandardLevel(r, c));
    // Two rows above the 15 symbols, which fill rows 2 to 16.
    anova->setRows(17);
    anova->setCols(12);
    std::array<QString, 15> symbols;
    for (int c = 0; c <= 14; ++c) {
        symbols[size_t(c)] = QString(QLatin1Char(kSymbols[c]));
        anova->setTextMatrix(2 + c, 1, symbols[size_t(c)]);
    }
    lookup.reset(new basBnksDeclare::AnovaLookup{*anova, symbols});
    ctx.reset(new basDateInput::SumsContext{study, basDateInput::DataCube, basDateInput::CumulativeCube, levels, {}});
}

void SumsStudy::setData(int j, int run, int column, double value)
{
    // Leaves CumulativeCube as it was until buildCumulative runs.
    basDateInput::DataCube.set(j, run, column, value);
}

void SumsStudy::buildCumulative(int16_t unordered)
{
    basDateInput::BuildCumulativeCube(study().DataKind, study().OuterFactorDf, unordered);
}

int SumsStudy::addAnovaRow(const QString& symbol)
{
    // The row count before growth is the new row's index, so the first added row is 17.
    const int row = anova->Rows();
    anova->setRows(row + 1);
    anova->setTextMatrix(row, 1, symbol);
    return row;
}

} // namespace sumstest
