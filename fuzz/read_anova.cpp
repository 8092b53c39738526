// The ANOVA table's file, read by the ANOVA screen into its table and, through the file
// module, into a laid-out table of its own. What reads whole must also write back and
// read again to the same contents.
#include <QTemporaryDir>
#include <cstdlib>

#include "anova/AnovaFile.h"
#include "anova/frm6BS.h"
#include "anova/mdlITensha.h"
#include "fuzzsupport.h"
#include "platform/flexgrid.h"
#include "platform/app.h"

namespace {

bool same(const AnovaFile::Contents& a, const AnovaFile::Contents& b)
{
    return a.cells == b.cells && a.title == b.title && a.heights == b.heights;
}

bool hasUndecodable(const AnovaFile::Contents& c)
{
    if (c.title.contains(QChar::ReplacementCharacter)) return true;
    for (const QStringList& row : c.cells)
        for (const QString& t : row)
            if (t.contains(QChar::ReplacementCharacter)) return true;
    return false;
}

} // namespace

void fuzzentry::ReadThroughScreen(const QString& path)
{
    frm6BS->Myfile = path;
    frm6BS->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    fuzzsupport::feed(data, size, [](const QString& path) {
        static pf::FlexGridModel table;
        static const bool laid = [] {
            mdlITensha::LayoutAnovaGrid(table, 9400);
            return true;
        }();
        (void)laid;
        AnovaFile::Contents c;
        try {
            c = AnovaFile::Read(path);
        } catch (const pf::RuntimeError&) {
            return;
        }
        AnovaFile::Apply(table, c);
        if (hasUndecodable(c)) return;
        static QTemporaryDir dir;
        const QString again = dir.filePath(QStringLiteral("again.txt"));
        AnovaFile::Write(again, c);
        if (!same(AnovaFile::Read(again), c)) std::abort();
    });
    return 0;
}
