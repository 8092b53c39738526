// The file of a study on any array: parsed, written and parsed again to the same bytes,
// and every table of the analysis computed from what was read. The replay reads it through
// the window's own read as well.
#include "arrays/StudyAnalysis.h"
#include "arrays/StudyFile.h"
#include "fuzzsupport.h"

namespace {

// Whatever a file holds, the analysis computes or refuses, never fails.
void Analyse(const arrays::Study& s)
{
    const arrays::Responses r = arrays::ResponsesOf(s);
    const arrays::Anova a = arrays::AnovaOf(s, r);
    if (!a.ok()) return;
    const auto table = arrays::ResponseTableOf(s, r);
    const arrays::Prediction p = arrays::PredictionOf(s, r, a, arrays::LevelsToPredict(s, table), s.oldLevels);
    (void)arrays::ConfirmationOf(s, a, p);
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
