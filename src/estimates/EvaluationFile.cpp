#include "estimates/EvaluationFile.h"

#include "platform/flexgrid.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace EvaluationFile {

Contents FromGrids(const ConstGrids& grids)
{
    Contents c;
    for (size_t b = 0; b < grids.size(); ++b) {
        const pf::FlexGridModel& g = *grids[b];
        std::vector<QString>& block = c.blocks[b];
        block.reserve(size_t(g.Rows()) * size_t(g.Cols()));
        for (int r = 0; r < g.Rows(); ++r)
            for (int col = 0; col < g.Cols(); ++col) block.push_back(g.cellText(r, col));
    }
    return c;
}

void Write(const QString& path, const Contents& contents)
{
    pf::QuotedWriter w(path);
    for (const std::vector<QString>& block : contents.blocks)
        for (const QString& text : block) w.write(pf::Variant(text));
    w.commit();
}

QString TooManyValuesText()
{
    return QStringLiteral("ファイルの値の数がこの画面の表のセルの数より多いため、読み込めません。"
                          "別の計画の工程平均のファイルではありませんか。");
}

Contents Read(const QString& path, const ConstGrids& shapes)
{
    pf::QuotedReader r(path);
    Contents c;
    for (size_t b = 0; b < shapes.size(); ++b) {
        const size_t n = size_t(shapes[b]->Rows()) * size_t(shapes[b]->Cols());
        std::vector<QString>& block = c.blocks[b];
        block.reserve(n);
        for (size_t i = 0; i < n; ++i) block.push_back(r.nextText());
    }
    r.requireEnd(TooManyValuesText());
    return c;
}

void Apply(const Grids& grids, const Contents& contents)
{
    for (size_t b = 0; b < grids.size(); ++b) {
        pf::FlexGridModel& g = *grids[b];
        const std::vector<QString>& block = contents.blocks[b];
        size_t i = 0;
        for (int r = 0; r < g.Rows(); ++r)
            for (int col = 0; col < g.Cols() && i < block.size(); ++col, ++i)
                if (g.cellText(r, col) != block[i]) g.setTextMatrix(r, col, block[i]);
    }
}

} // namespace EvaluationFile
