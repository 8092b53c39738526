#include "datasheet/DataSheetFile.h"

#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/quotedfile.h"
#include "platform/variant.h"

namespace DataSheetFile {

void Write(const QString& path, const pf::FlexGridModel& grid)
{
    pf::QuotedWriter w(path);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) w.write(pf::Variant(grid.TextMatrix(r, c)));
    w.commit();
}

QString TooManyValuesText(const QString& path) { return pf::TooManyValuesText(path, QStringLiteral("データ")); }

std::vector<QString> Read(const QString& path, int rows, int cols)
{
    pf::QuotedReader r(path);
    std::vector<QString> cells;
    const size_t count = size_t(std::max(rows, 0)) * size_t(std::max(cols, 0));
    cells.reserve(count);
    for (size_t i = 0; i < count; ++i) cells.push_back(r.nextText());
    // Values left over belong to a sheet of another shape; only blank lines may follow.
    r.requireEnd(TooManyValuesText(path));
    return cells;
}

QString HeadingsDifferText()
{
    return QStringLiteral("ファイルの見出しの行がこのデータシートの見出しと違うため、読み込めません。"
                          "別の計画のデータファイルではありませんか。");
}

void RequireSameHeadings(const pf::FlexGridModel& grid, const std::vector<QString>& cells)
{
    const int cols = grid.Cols();
    if (grid.Rows() < 2 || cells.size() < size_t(2 * cols)) return;
    for (int c = 0; c < cols; ++c)
        if (cells[size_t(cols + c)] != grid.TextMatrix(1, c)) throw pf::RuntimeError(HeadingsDifferText(), 5);
}

void Apply(pf::FlexGridModel& grid, const std::vector<QString>& cells)
{
    size_t i = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols() && i < cells.size(); ++c) grid.setTextMatrix(r, c, cells[i++]);
}

QString CaseStudyPath(int demoCase)
{
    if (demoCase == 1) return pf::App::programFile(QStringLiteral(R"(データファイル\KS16-1_4溶接外観-データ.txt)"));
    if (demoCase == 2) return pf::App::programFile(QStringLiteral(R"(データファイル\KS16-2_4溶接強度-データ.txt)"));
    return QString();
}

} // namespace DataSheetFile
