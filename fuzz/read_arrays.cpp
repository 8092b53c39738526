// The file of a study on any array: parsed, written and parsed again to the same bytes,
// and every table of the analysis computed from what was read, the robust design's too
// (the second characteristic, the two steps and the adjustment, the noise factors and the
// crossed ANOVA, the percentages on the omega scale). The replay reads it through the
// window's own read as well.
#include "arrays/Robust.h"
#include "arrays/StudyAnalysis.h"
#include "arrays/StudyFile.h"
#include "fuzzsupport.h"

namespace {

void AnalyseRobust(const arrays::Study& s)
{
    using namespace arrays;
    const RunRatios runs = RunRatiosOf(s);
    const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
    const Responses second = QuantityResponses(s, runs, QuantityOf(EffectiveSecond(s)));
    const Anova etaAnova = AnovaOf(s, eta), secondAnova = SecondAnovaOf(s, second);
    if (etaAnova.ok() && secondAnova.ok()) {
        const TwoStep t = TwoStepOf(s, eta, etaAnova, second, secondAnova);
        (void)RobustConfirmationOf(s, t, etaAnova, secondAnova);
        (void)AdjustmentFactors(s, etaAnova, secondAnova);
        if (FactorOf(s, s.robust.adjustment))
            (void)AdjustmentOf(s, eta, etaAnova, second, secondAnova, t.levels, s.robust.adjustment);
    }
    const LongData d = LongDataOf(s);
    (void)NoiseTableOf(s, d);
    (void)ControlNoiseOf(s, d);
    (void)CrossedAnovaOf(s, d);
}

// Whatever a file holds, the analysis computes or refuses, never fails.
void Analyse(const arrays::Study& s)
{
    const arrays::Responses r = arrays::ResponsesOf(s);
    const arrays::Anova a = arrays::AnovaOf(s, r);
    if (a.ok()) {
        const auto table = arrays::ResponseTableOf(s, r);
        const std::map<QString, int> levels = arrays::LevelsToPredict(s, table);
        const arrays::Prediction p = arrays::PredictionOf(s, r, a, levels, s.oldLevels);
        (void)arrays::ConfirmationOf(s, a, p);
        if (s.response == arrays::Response::Percent && arrays::PercentRefusal(s).isEmpty()) {
            const arrays::PercentEstimate atNew = arrays::PercentPredictionOf(s, r, a, levels);
            const arrays::PercentEstimate atOld = arrays::PercentPredictionOf(s, r, a, s.oldLevels);
            (void)arrays::PercentConfirmationOf(s, a, p, atNew, atOld);
        }
    }
    AnalyseRobust(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const arrays::StudyOrRefusal r = arrays::ParseStudy(fuzzsupport::bytesOf(data, size), fuzzsupport::inputName());
    if (!r.study) {
        if (r.refusal.isEmpty()) std::abort();
        return 0;
    }
    const auto parse = [](const QByteArray& bytes) {
        const arrays::StudyOrRefusal again = arrays::ParseStudy(bytes, fuzzsupport::inputName());
        if (!again.study) std::abort();
        return *again.study;
    };
    fuzzsupport::requireRoundTrip(*r.study, arrays::StudyImage, parse);
    Analyse(*r.study);
    fuzzsupport::requireNoApplication();
    return 0;
}
