// The recovery copy of a study, as a start reads a copy a run left: its frame read (every
// length, the heading and the sum checked), written and read back to the same bytes, and
// its parts read by the road that wrote them (the array road's study file; the L16 road's
// plan and data files and its later screens' files). The replay offers it as a start does.
#include "arrays/ArraysWindow.h"
#include "estimates/l16recovery.h"
#include "fuzzsupport.h"
#include "shell/recovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const recovery::Decoded d = recovery::Decode(fuzzsupport::bytesOf(data, size));
    if (!d.copy) {
        if (d.refusal.isEmpty()) std::abort();
        return 0;
    }
    const auto parse = [](const QByteArray& bytes) {
        const recovery::Decoded again = recovery::Decode(bytes);
        if (!again.copy) std::abort();
        return *again.copy;
    };
    fuzzsupport::requireRoundTrip(*d.copy, recovery::Encode, parse);
    try {
        if (d.copy->road == QLatin1String("arrays")) (void)arrays::ArraysWindow::CopyRefusal(*d.copy);
        else if (d.copy->road == QLatin1String("l16")) (void)l16recovery::Refusal(*d.copy);
    } catch (...) {
        // a road's refusal is its words, never a throw
        std::abort();
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
