#include "anova/AnovaFile.h"

#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace AnovaFile {

namespace {
constexpr int kBodyRows = 50, kCols = 11;
}

Contents FromGrid(const pf::FlexGridModel& grid, const QString& title)
{
    Contents c;
    c.title = title;
    int last = kBodyRows - 1;
    for (int r = kBodyRows; r < grid.Rows(); ++r)
        for (int col = 0; col < kCols && col < grid.Cols(); ++col)
            if (!grid.TextMatrix(r, col).isEmpty()) last = r;
    for (int r = 0; r <= last; ++r) {
        QStringList row;
        for (int col = 0; col < kCols; ++col)
            row << (r < grid.Rows() && col < grid.Cols() ? grid.TextMatrix(r, col) : QString());
        c.cells.push_back(row);
        c.heights.push_back(r < grid.Rows() ? grid.RowHeight(r) : 0);
    }
    return c;
}

void Write(const QString& path, const Contents& c)
{
    if (c.cells.size() < size_t(kBodyRows) || c.heights.size() < c.cells.size())
        throw pf::RuntimeError(QStringLiteral("分散分析表の内容が不足しています。"), 5);
    pf::QuotedWriter w(path);
    for (int col = 0; col < kCols; ++col)
        for (int r = 0; r < kBodyRows; ++r) w.write(pf::Variant(c.cells[size_t(r)].value(col)));
    w.write(pf::Variant(c.title));
    for (int r = 0; r < kBodyRows; ++r) w.write(pf::Variant(c.heights[size_t(r)]));
    for (size_t r = kBodyRows; r < c.cells.size(); ++r) {
        for (int col = 0; col < kCols; ++col) w.write(pf::Variant(c.cells[r].value(col)));
        w.write(pf::Variant(c.heights[r]));
    }
    w.commit();
}

namespace {
QString textOf(const pf::Variant& v) { return v.toText(); }
// A row height: a number (a text that is one number counts too), else error 13.
int heightOf(const pf::Variant& v)
{
    const QString t = v.toText().trimmed();
    if (!pf::IsNumberText(t)) throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13);
    return int(pf::CLng(pf::Val(t)));
}
} // namespace

Contents Read(const QString& path)
{
    const std::vector<pf::Variant> v = pf::QuotedReader::readAll(path);
    const size_t body = size_t(kCols * kBodyRows + 1 + kBodyRows);
    if (v.size() < body)
        throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    Contents c;
    c.cells.assign(kBodyRows, QStringList());
    for (auto& row : c.cells)
        for (int col = 0; col < kCols; ++col) row << QString();
    size_t i = 0;
    for (int col = 0; col < kCols; ++col)
        for (int r = 0; r < kBodyRows; ++r) c.cells[size_t(r)][col] = textOf(v[i++]);
    c.title = textOf(v[i++]);
    for (int r = 0; r < kBodyRows; ++r) c.heights.push_back(heightOf(v[i++]));
    // The rows after the body: whole groups of twelve with a numeric height; anything
    // else after line 601 is not the table's and is left unread.
    const size_t extra = v.size() - body;
    if (extra > 0 && extra % (kCols + 1) == 0) {
        Contents more = c;
        try {
            for (size_t j = body; j < v.size(); j += kCols + 1) {
                QStringList row;
                for (int col = 0; col < kCols; ++col) row << textOf(v[j + size_t(col)]);
                more.cells.push_back(row);
                more.heights.push_back(heightOf(v[j + kCols]));
            }
            c = std::move(more);
        } catch (const pf::RuntimeError&) {
        }
    }
    return c;
}

void Apply(pf::FlexGridModel& grid, const Contents& c)
{
    if (grid.Rows() < int(c.cells.size())) grid.setRows(int(c.cells.size()));
    for (size_t r = 0; r < c.cells.size(); ++r) {
        for (int col = 0; col < kCols && col < grid.Cols(); ++col)
            grid.setTextMatrix(int(r), col, c.cells[r].value(col));
        grid.setRowHeight(int(r), c.heights[r]);
    }
    // A longer table read before (a split-plot table with R ends at row 51) leaves none
    // of its rows behind the ones read: a second "St" would be taken for the table's.
    for (int r = int(c.cells.size()); r < grid.Rows(); ++r)
        for (int col = 0; col < kCols && col < grid.Cols(); ++col)
            if (!grid.TextMatrix(r, col).isEmpty()) grid.setTextMatrix(r, col, QString());
}

} // namespace AnovaFile
