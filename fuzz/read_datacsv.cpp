// A CSV file of observations placed on the array window's data table (the window's own
// CSVで保存 file, a spreadsheet's, R's and pandas'): read for tables of several shapes, and
// what it places is a run a row with the table's observations, or a refusal in words. The
// replay reads it through the window's "CSVから読み込み..." on a study of L8 with three a run.
#include "arrays/DataCsv.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (const auto& [runs, repeats] : {std::pair{8, 3}, std::pair{4, 2}, std::pair{18, 1}, std::pair{16, 4}}) {
        try {
            const arrays::CsvCells c = arrays::DataCsvCells(bytes, runs, repeats);
            if (!c.refusal.isEmpty()) continue;
            if (c.runs.size() != size_t(runs)) std::abort();
            for (const QStringList& run : c.runs)
                if (run.size() != repeats) std::abort();
        } catch (const std::exception&) {
            // the reader's refusal of bytes that are no text
        }
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
