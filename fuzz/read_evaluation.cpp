// The evaluation file: parsed, then fitted to the grids of one study of
// evaluation_studies.h (the one with the most cells the file's values cover; the first
// when they cover none) and checked against that study's record, as the screen checks a
// file before it applies it; what fits is written and fitted again to the same grids.
// The replay reads it through the evaluation screen of the first study as well.
#include "estimates/EvaluationFile.h"
#include "evaluation_studies.h"
#include "fuzzsupport.h"
#include "platform/app.h"

namespace {

size_t TotalCells(const evaluationrecord::StudyRecord& study)
{
    const std::array<size_t, 3> cells = EvaluationFile::CellCounts(study);
    return cells[0] + cells[1] + cells[2];
}

const evaluationrecord::StudyRecord& StudyFor(const EvaluationFile::Record& record)
{
    const evaluationrecord::StudyRecord* chosen = &evaluationstudies::All().front();
    size_t covered = 0;
    for (const evaluationrecord::StudyRecord& study : evaluationstudies::All()) {
        const size_t total = TotalCells(study);
        if (total <= record.fields.size() && total > covered) {
            chosen = &study;
            covered = total;
        }
    }
    return *chosen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    try {
        const QByteArray input = fuzzsupport::bytesOf(data, size);
        const EvaluationFile::Record record = EvaluationFile::Parse(input);
        const evaluationrecord::StudyRecord& study = StudyFor(record);
        const std::array<size_t, 3> cells = EvaluationFile::CellCounts(study);
        const auto fit = [&](const EvaluationFile::Record& r) {
            return EvaluationFile::Fit(r, cells, fuzzsupport::inputName());
        };
        const EvaluationFile::Contents contents = fit(record);
        fuzzsupport::requireRoundTrip(
            contents, EvaluationFile::Image, [&](const QByteArray& bytes) { return fit(EvaluationFile::Parse(bytes)); },
            input);
        EvaluationFile::Check(EvaluationFile::RecordOf(contents, study), study);
    } catch (const std::exception&) {
        // the reader's refusal, or the check's
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
