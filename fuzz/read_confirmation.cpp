// The confirmation file: parsed, then checked for the screens of several studies; what
// a study reads is written and read again to the same contents. The replay reads it
// through the confirmation screen of a study with the outer factor at three levels and
// the old levels compared as well.
#include "fuzzsupport.h"
#include "platform/app.h"
#include "processmean/ConfirmationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    ConfirmationFile::Record r;
    try {
        r = ConfirmationFile::Parse(fuzzsupport::bytesOf(data, size));
    } catch (const pf::RuntimeError&) {
        return 0;
    }
    // Screens of one value column without an outer factor, three with R at three levels,
    // and one with R at two levels.
    for (const auto& [m, outerLevels] : {std::pair{1, 0}, std::pair{3, 3}, std::pair{2, 2}}) {
        ConfirmationFile::Contents c;
        try {
            c = ConfirmationFile::Check(r, m, outerLevels);
        } catch (const pf::RuntimeError&) {
            continue;
        }
        fuzzsupport::requireRoundTrip(c, ConfirmationFile::Image, [&](const QByteArray& bytes) {
            return ConfirmationFile::Check(ConfirmationFile::Parse(bytes), m, outerLevels);
        });
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
