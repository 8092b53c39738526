// The files of the selector's three screens: every input is parsed for each (the
// kind-of-data screen's check as well), written and parsed again; the replay reads it
// through each screen as well.
#include "fuzzsupport.h"
#include "platform/app.h"
#include "selector/SelectorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const QString name = fuzzsupport::inputName();
    struct Screen {
        int count;
        const char* kind;
        bool kinds;
    };
    for (const Screen& s : {Screen{13, "「特性値の選択」の画面", true}, Screen{8, "「繰り返し数の算出」の画面", false},
                            Screen{4, "「直交表の選択」の画面", false}}) {
        const QString kind = QString::fromUtf8(s.kind);
        auto parse = [&](const QByteArray& bytes) {
            SelectorFile::Values v = SelectorFile::Parse(bytes, name, s.count, kind);
            if (s.kinds) SelectorFile::CheckKind(v, name, kind);
            return v;
        };
        SelectorFile::Values v;
        try {
            v = parse(fuzzsupport::bytesOf(data, size));
        } catch (const pf::RuntimeError&) {
            continue;
        }
        fuzzsupport::requireRoundTrip(v, SelectorFile::Image, parse);
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
