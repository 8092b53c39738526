// The linear-graph screens as the shell reaches them: the selection screen, the input
// screen in use, and its print; the graph in use as the level-value table reads it, and
// as the array screen goes back to it; the graph in use in the study's report.
#include "array/bascmdBackArray.h"
#include "conditions/basSuj.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/mdlMenu.h"
#include "platform/app.h"
#include "lineargraph/basL16Only.h"
#include "shell/basHyoudai.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/studyreport.h"
#include "shell/stepscreens.h"

namespace {

using stepscreens::Step;

const stepscreens::Enter selectionStep(Step::GraphSelection,
                                       {.screen = []() -> StepForm& { return *frm1SseLect; },
                                        .loaded = []() -> StepForm* {
                                            return frm1SseLect.loaded() ? &frm1SseLect.object() : nullptr;
                                        },
                                        .unload = [] { frm1SseLect.unload(); },
                                        .forgetFiles = [] { frm1SseLect.object().Myfile.clear(); }});
// The input screen in use; none before a graph is chosen.
const stepscreens::Enter graphStep(Step::Graph, {.loaded = []() -> StepForm* {
                                                     GraphForm* g = basL16Only::CurrentGraphForm;
                                                     return g && g->isLoaded() ? g : nullptr;
                                                 },
                                                 .unload = [] {
                                                     GraphForm* g = basL16Only::CurrentGraphForm;
                                                     if (g && g->isLoaded())
                                                         g->Unload();
                                                 },
                                                 // Every graph screen: the next study may choose another.
                                                 .forgetFiles = [] {
                                                     for (int n = 1; n <= 6; ++n) GraphFormObject(n).Myfile.clear();
                                                 }});

const basPrterDiaLog::ScreenPrint graphPrint(2, [] {
    if (!basL16Only::CurrentGraphForm)
        pf::RaiseObjectNotSet();
    mdlMenu::PrintGraphForm(*basL16Only::CurrentGraphForm);
});

const basSuj::EnterGraphInUse levelTableGraph({.select = [] { basL16Only::SelectGraphForm(); },
                                                .view = []() -> GraphBoxView* {
                                                    GraphForm* g = basL16Only::CurrentGraphForm;
                                                    if (!g) return nullptr;
                                                    if (!g->isLoaded()) g->Load();
                                                    return &g->View();
                                                }});

// The graph in use, or the selection screen while none was chosen.
const bascmdBack::EnterArrayBackTarget arrayBack([]() -> pf::Form& {
    if (GraphForm* g = basL16Only::CurrentGraphForm) return *g;
    return *frm1SseLect;
});

// The report's linear graph, drawn from the study's boxes and comment grid whether its
// screen was opened or not: the comment grid as a table and the drawing, titled as the
// screen is, where that screen's section would stand.
const bool reportGraphs = [] {
    for (int n = 1; n <= 6; ++n)
        studyreport::EnterStudySection(n == 1 ? QStringLiteral("frm2Stz2L") : QStringLiteral("frm2Stz2L_%1").arg(n),
                                       [n]() -> std::optional<studyreport::Section> {
                                           const std::optional<mdlMenu::GraphSheet> sheet = mdlMenu::StudyGraphSheet(n);
                                           if (!sheet) return std::nullopt;
                                           basHyoudai::FillStepNames();
                                           studyreport::Section s;
                                           s.title = basHyoudai::StepNames[3] + QStringLiteral(" ") + QString::number(n);
                                           pf::tableexport::Table names{.title = QStringLiteral("因子名"), .rows = sheet->grid};
                                           s.tables.push_back(std::move(names));
                                           s.graphs.push_back({s.title, mdlMenu::SheetPicture(*sheet, mdlDeclare::StudyTitle, s.title)});
                                           return s;
                                       });
    return true;
}();

} // namespace
