// The ANOVA table's file: parsed, applied to a table of its own, written and parsed
// again; the replay reads it through the ANOVA screen as well.
#include "anova/AnovaFile.h"
#include "fuzzsupport.h"
#include "platform/flexgrid.h"
#include "platform/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzsupport::parseInput(
        data, size,
        [](const QByteArray& bytes) {
            AnovaFile::Contents c = AnovaFile::Parse(bytes, fuzzsupport::inputName());
            // Applied to a table that held a longer one before.
            pf::FlexGridModel table;
            table.setRows(60);
            table.setCols(12);
            table.setTextMatrix(59, 0, QStringLiteral("St"));
            AnovaFile::Apply(table, c);
            return c;
        },
        AnovaFile::Image);
}
