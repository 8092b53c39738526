// The file of the window 利得と確認実験: parsed as a file of each characteristic (a dynamic
// one's at each count of signal levels it may have), and what a parse read written and
// parsed again to the same bytes. The replay reads it through the window of a study of
// 望小特性 as well.
#include "fuzzsupport.h"
#include "snratio/SnGain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (const snratio::Characteristic c : snratio::kAllCharacteristics) {
        const int least = snratio::IsDynamic(c) ? 2 : 0, most = snratio::IsDynamic(c) ? snratio::kMostSignalLevels : 0;
        for (int levels = least; levels <= most; ++levels) {
            const auto parse = [&](const QByteArray& b) { return snratio::ParseGainFile(b, fuzzsupport::inputName(), c, levels); };
            try {
                fuzzsupport::requireRoundTrip(parse(bytes), snratio::GainFileImage, parse);
            } catch (const std::exception&) {
                // the reader's refusal (requireRoundTrip aborts on its own failures)
            }
        }
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
