// The evaluation file: parsed, then fitted to the grids of the seed corpus's study (new
// and old picks of 3 x 50 cells, the mark grid of 2050); what fits is written and fitted
// again to the same blocks. The replay reads it through the evaluation screen of that
// study as well, which checks it against the study's level tables.
#include "estimates/EvaluationFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size,
        [](const QByteArray& bytes) {
            return EvaluationFile::Fit(EvaluationFile::Parse(bytes), {150, 150, 2050}, fuzzsupport::inputName());
        },
        EvaluationFile::Image);
}
