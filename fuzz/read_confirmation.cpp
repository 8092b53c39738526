// The confirmation file, read by the confirmation screen of a study with the outer factor
// at three levels and the old levels compared, and through the file module for the shapes
// of other studies (one value column without an outer factor, three with R at three
// levels). What a study reads must also write back and read again to the same contents.
#include <QTemporaryDir>
#include <cstdlib>

#include "fuzzsupport.h"
#include "graphs/basFrmEGlf.h"
#include "platform/app.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

namespace {

bool same(const ConfirmationFile::Contents& a, const ConfirmationFile::Contents& b)
{
    return a.caption == b.caption && a.label == b.label && a.runs == b.runs && a.values == b.values;
}

bool hasUndecodable(const ConfirmationFile::Contents& c)
{
    for (const QString* t : {&c.caption, &c.label, &c.runs})
        if (t->contains(QChar::ReplacementCharacter)) return true;
    for (const QString& t : c.values)
        if (t.contains(QChar::ReplacementCharacter)) return true;
    return false;
}

void Load()
{
    static const bool loaded = [] {
        fuzzsupport::start();
        pf::App::dispatch([] {
            mdlDeclare::DataKind = 1;
            mdlDeclare::OuterFactorDf = 2;
            mdlDeclare::OldLevelView = 1;
            basFrmEGlf::OldLevelCompared = true;
            frm8Kk->Show();
        });
        return true;
    }();
    (void)loaded;
}

} // namespace

void fuzzentry::ReadThroughScreen(const QString& path)
{
    Load();
    frm8Kk->Myfile = path;
    frm8Kk->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Load();
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [](const QString& path) {
        static QTemporaryDir dir;
        const QString again = dir.filePath(QStringLiteral("again.txt"));
        for (const auto& [m, outerLevels] : {std::pair{1, 0}, std::pair{3, 3}}) {
            ConfirmationFile::Contents c;
            try {
                c = ConfirmationFile::Read(path, m, outerLevels);
            } catch (const pf::RuntimeError&) {
                continue;
            }
            if (hasUndecodable(c)) continue;
            try {
                ConfirmationFile::Write(again, c);
            } catch (const pf::RuntimeError&) {
                std::abort();  // a text read from a file that cannot be written back
            }
            if (!same(ConfirmationFile::Read(again, m, outerLevels), c)) std::abort();
        }
    });
    return 0;
}
