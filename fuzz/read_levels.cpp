// The level-value file: parsed, then fitted to level tables of several shapes (those of
// the corpus's studies among them); the first it fits is written and fitted again to the
// same cells. The replay reads it through the level screen of a study with the first graph
// and metered data as well.
#include "conditions/LevelsFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const QString name = fuzzsupport::inputName();
    LevelsFile::Record r;
    try {
        r = LevelsFile::Parse(fuzzsupport::bytesOf(data, size), name);
    } catch (const pf::RuntimeError&) {
        return 0;
    }
    // The first table the file fits is written and fitted again.
    for (const auto& [rows, cols] : {std::pair{13, 8}, std::pair{17, 8}, std::pair{16, 5}, std::pair{0, 2}}) {
        LevelsFile::Cells cells;
        try {
            cells = LevelsFile::Fit(r, rows, cols, name);
        } catch (const pf::RuntimeError&) {
            continue;
        }
        fuzzsupport::requireRoundTrip(cells, LevelsFile::Image, [&](const QByteArray& bytes) {
            return LevelsFile::Fit(LevelsFile::Parse(bytes, name), rows, cols, name);
        });
        break;
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
