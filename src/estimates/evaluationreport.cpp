/*
 * Pairs the grids of two estimate screens with titles, and each main grid with group headings read
 * from its labels; entries hold the address of the form's own grid, so a list must not outlive its
 * form.
 */
#include "estimates/evaluationreport.h"

#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"

namespace evaluationreport {

namespace {

template <class Form>
std::vector<QStringList> GroupsOf(Form& f)
{
    std::vector<const pf::Label*> labels;
    for (int i = 0; i <= 4; ++i)
        if (f.lblNamae.exists(i)) labels.push_back(&f.lblNamae[i]);
    return reportmenu::GroupHeadings(f.flxGrid, f.FramelblNamae, labels);
}

// A grid can be visible yet folded to no height, so both are tested.
bool Shown(const pf::MSFlexGrid& g) { return g.Visible() && g.Height() > 0; }

} // namespace

std::vector<reportmenu::ScreenTable> EvaluationTables(frm7KandSForm& k)
{
    using reportmenu::TitleOf;
    std::vector<reportmenu::ScreenTable> tables{
        {&k.flxGrid, TitleOf(QStringLiteral("要因評価")), GroupsOf(k)},
        {&k.flxGridS, TitleOf(QStringLiteral("新水準の選択")), {}},
        {&k.flxGridKs, TitleOf(QStringLiteral("新水準の工程平均")), {}},
    };
    // Each old grid is tested by itself, so one can appear without the other.
    if (Shown(k.flxGridR)) tables.push_back({&k.flxGridR, TitleOf(QStringLiteral("旧水準の選択")), {}});
    if (Shown(k.flxGridKr)) tables.push_back({&k.flxGridKr, TitleOf(QStringLiteral("旧水準の工程平均")), {}});
    return tables;
}

std::vector<reportmenu::ScreenTable> BackDataTables(frm7BackForm& b)
{
    return {{&b.flxGrid, reportmenu::TitleOf(QStringLiteral("バックデータ")), GroupsOf(b)}};
}

} // namespace evaluationreport
