#include "datasheet/DataSheetFile.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/runtime.h"
#include "platform/flexgrid.h"
#include "platform/quotedfile.h"
#include "platform/variant.h"

namespace DataSheetFile {

std::vector<QString> Cells(const pf::FlexGridModel& grid)
{
    std::vector<QString> cells;
    cells.reserve(size_t(grid.Rows()) * size_t(std::max(0, grid.Cols())));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) cells.push_back(grid.TextMatrix(r, c));
    return cells;
}

void Write(const QString& path, const pf::FlexGridModel& grid) { pf::writeUserFile(path, Image(Cells(grid))); }

QByteArray Image(const std::vector<QString>& cells)
{
    pf::QuotedWriter w;
    for (const QString& cell : cells) w.write(pf::Variant(cell));
    return w.bytes();
}

QString TooManyValuesText(const QString& path) { return pf::TooManyValuesText(path, QStringLiteral("データ")); }

std::vector<QString> Read(const QString& path, int rows, int cols)
{
    return Fit(Parse(pf::loadFileBytes(path)), rows, cols, path);
}

std::optional<std::vector<QString>> Read(const QString& path, int rows, int cols, const Going& going)
{
    const std::optional<Record> record = pf::QuotedReader::scanAll(pf::loadFileBytes(path), going);
    if (!record) return std::nullopt;
    return Fit(*record, rows, cols, path);
}

Record Parse(const QByteArray& bytes) { return pf::QuotedReader::scanAll(bytes); }

std::vector<QString> Fit(const Record& record, int rows, int cols, const QString& name)
{
    const size_t count = size_t(std::max(rows, 0)) * size_t(std::max(cols, 0));
    // Past the values the file holds (or into a text it cuts short) there is nothing.
    if (record.fields.size() < count)
        throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    std::vector<QString> cells;
    cells.reserve(count);
    for (size_t i = 0; i < count; ++i) cells.push_back(record.fields[i].asText());
    // Values left over belong to a sheet of another shape; only blank lines may follow.
    for (size_t i = count; i < record.fields.size(); ++i)
        if (!record.fields[i].isEmpty()) throw pf::RuntimeError(TooManyValuesText(name), 5);
    if (record.cutShort)
        throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    return cells;
}

QString HeadingsDifferText()
{
    return QStringLiteral("ファイルの見出しの行がこのデータシートの見出しと違うため、読み込めません。"
                          "別の計画のデータファイルではありませんか。");
}

void RequireSameHeadings(const pf::FlexGridModel& grid, const std::vector<QString>& cells)
{
    if (grid.Rows() < 2) return;
    std::vector<QString> headings;
    for (int c = 0; c < grid.Cols(); ++c) headings.push_back(grid.TextMatrix(1, c));
    RequireSameHeadings(headings, cells);
}

void RequireSameHeadings(const std::vector<QString>& headings, const std::vector<QString>& cells)
{
    const size_t cols = headings.size();
    if (cells.size() < 2 * cols) return;
    for (size_t c = 0; c < cols; ++c)
        if (cells[cols + c] != headings[c]) throw pf::RuntimeError(HeadingsDifferText(), 5);
}

void Apply(pf::FlexGridModel& grid, const std::vector<QString>& cells)
{
    // The whole sheet, then one repaint and one announcement of it.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    size_t i = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols() && i < cells.size(); ++c) grid.setTextMatrix(r, c, cells[i++]);
    grid.setRedraw(redraw);
}

QString CaseStudyPath(int demoCase)
{
    if (demoCase == 1) return pf::App::programFile(QStringLiteral(R"(データファイル\KS16-1_4溶接外観-データ.txt)"));
    if (demoCase == 2) return pf::App::programFile(QStringLiteral(R"(データファイル\KS16-2_4溶接強度-データ.txt)"));
    return QString();
}

} // namespace DataSheetFile
