// The data file: parsed, then fitted to the sheets of the corpus's studies and checked
// against their heading rows; what fits is written and fitted again to the same cells.
// The replay reads it through the data screen (the sheet of the plan at hand) as well.
#include "datasheet/DataSheetFile.h"
#include "fuzzsupport.h"
#include "platform/app.h"

namespace {

struct Sheet {
    int rows, cols;
    std::vector<QString> headings;
};

std::vector<QString> Headings(std::initializer_list<const char*> texts)
{
    std::vector<QString> h;
    for (const char* t : texts) h.push_back(QString::fromUtf8(t));
    return h;
}

const std::vector<Sheet>& Sheets()
{
    static const std::vector<Sheet> sheets = [] {
        std::vector<Sheet> s;
        s.push_back({18, 4, Headings({"実験ＮＯ", "1", "2", "***"})});
        std::vector<QString> classes = Headings({"実験ＮＯ"});
        for (int block = 0; block < 5; ++block)
            for (const char* t : {"1組", "2組", "3組", "***"}) classes.push_back(QString::fromUtf8(t));
        s.push_back({18, 21, classes});
        std::vector<QString> numbers;
        for (int c = 8; c < 16; ++c) numbers.push_back(QString::number(c));
        s.push_back({18, 8, numbers});
        return s;
    }();
    return sheets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::requireNoApplication();
    const QString name = fuzzsupport::inputName();
    DataSheetFile::Record r;
    try {
        r = DataSheetFile::Parse(fuzzsupport::bytesOf(data, size));
    } catch (const pf::RuntimeError&) {
        return 0;
    }
    for (const Sheet& s : Sheets()) {
        auto fit = [&](const DataSheetFile::Record& record) {
            std::vector<QString> cells = DataSheetFile::Fit(record, s.rows, s.cols, name);
            DataSheetFile::RequireSameHeadings(s.headings, cells);
            return cells;
        };
        std::vector<QString> cells;
        try {
            cells = fit(r);
        } catch (const pf::RuntimeError&) {
            continue;
        }
        fuzzsupport::requireRoundTrip(cells, DataSheetFile::Image,
                                      [&](const QByteArray& bytes) { return fit(DataSheetFile::Parse(bytes)); });
    }
    fuzzsupport::requireNoApplication();
    return 0;
}
