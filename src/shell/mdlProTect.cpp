#include "shell/mdlProTect.h"

#include <QStringList>
#include <algorithm>

#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"
#include "shell/mdlDeclare.h"

namespace mdlProTect {

int16_t SymbolCheckResult = 0;
int16_t SamplingCheckResult = 0;

void CheckFactorSymbols(GraphForm& graphForm)
{
    QStringList empty;
    for (int i = 0; i <= 14; ++i) {
        pf::TextBox& box = graphForm.Text1[i];
        if (box.Visible() && box.Text().isEmpty()) empty << QString::number(i + 1);
    }
    if (empty.isEmpty()) {
        SymbolCheckResult = 0;
        return;
    }
    pf::MsgBox(empty.join(",") + QStringLiteral(" が空欄です。因子記号を入力してください。"),
               pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
    SymbolCheckResult = 1;
}

void CheckSamplingNumber()
{
    int column = 0;
    const int kind = mdlDeclare::DataKind;
    if (kind == 1) column = basDateInput::RepetitionCount + 1;
    else if (kind == 2) column = 2;
    else if (kind >= 3) column = kind + 1;

    // A sampling number below 1 is missing as well as an empty one: a run cannot have
    // no samples, nor a negative number of them.
    long missing = 0;
    if (mdlDeclare::RepetitionsVary == 1) {
        const int levels = mdlDeclare::OuterFactorDf + 1;
        for (int r = 1; r <= levels; ++r)
            for (int run = 1; run <= 16; ++run)
                if (basDateInput::DataCube.at(r, run, column) < 1) ++missing;
    }
    if (missing == 0) {
        SamplingCheckResult = 0;
        return;
    }
    pf::MsgBox(QStringLiteral("サンプリング数の入力が必要です（１以上）"), pf::vbCritical | pf::vbOKOnly,
               QStringLiteral("注意"));
    SamplingCheckResult = 1;
}

} // namespace mdlProTect

namespace basDateInput {

Cube DataCube;
int16_t RepetitionCount = 0;

void Cube::resize(int levels, int runs, int columns)
{
    levels_ = std::max(0, levels);
    runs_ = std::max(0, runs);
    columns_ = std::max(0, columns);
    values_.assign(size_t(levels_) * size_t(runs_) * size_t(columns_ + 1), 0.0);
}

double Cube::at(int level, int run, int column) const
{
    if (level < 1 || level > levels_ || run < 1 || run > runs_ || column < 0 || column > columns_) return 0;
    return values_[(size_t(level - 1) * size_t(runs_) + size_t(run - 1)) * size_t(columns_ + 1) + size_t(column)];
}

void Cube::set(int level, int run, int column, double value)
{
    if (level < 1 || run < 1 || column < 0) return;
    if (level > levels_ || run > runs_ || column > columns_) {
        // Grow, keeping what is there.
        Cube bigger;
        bigger.resize(std::max(level, levels_), std::max(run, runs_), std::max(column, columns_));
        for (int l = 1; l <= levels_; ++l)
            for (int r = 1; r <= runs_; ++r)
                for (int c = 0; c <= columns_; ++c) bigger.set(l, r, c, at(l, r, c));
        *this = std::move(bigger);
    }
    values_[(size_t(level - 1) * size_t(runs_) + size_t(run - 1)) * size_t(columns_ + 1) + size_t(column)] = value;
}

void Cube::clear()
{
    levels_ = runs_ = columns_ = 0;
    values_.clear();
}

} // namespace basDateInput
