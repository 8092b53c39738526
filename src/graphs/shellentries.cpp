// The graph windows as the print dialog reaches them: the line graph (71), the band
// graph (72) and the bar graph printed as displayed (81); the bar graph as the
// confirmation screen opens it; the line or band graph and the bar graph in the study's
// report.
#include "graphs/evaluationhost.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "graphs/graphpictures.h"
#include "platform/flexgrid.h"
#include "platform/msflexgrid.h"
#include "processmean/bargraphlink.h"
#include "processmean/mdlKoteiHei.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/studyreport.h"

namespace {

const basPrterDiaLog::ScreenPrint linePrint(71, [] { frm7GlfA->Smartprint(); });
const basPrterDiaLog::ScreenPrint bandPrint(72, [] { frm7GlfB->Smartprint(); });
const basPrterDiaLog::ScreenPrint barPrint(81, [] { frmEGlf->PrintForm(); });

const bargraphlink::Fill barGraph([] {
    if (frmEGlf.loaded()) frmEGlf->Build();
    frmEGlf->Show();
});

// The report's graphs of the study, drawn from the evaluation screen's level table and the
// confirmation screen's record whether their windows are open or not: the level means as
// the evaluation draws them, a line graph or bands.
const bool reportGraphs = [] {
    studyreport::EnterStudyGraph(QStringLiteral("frm7GlfA"), QStringLiteral("折れ線グラフ"),
                                 []() -> std::optional<pf::picturefile::Picture> {
                                     if (!evaluationhost::EvaluationLoaded() || frm7GlfBForm::StudyDrawsBands())
                                         return std::nullopt;
                                     return graphpictures::LineGraphOfLevels(
                                         evaluationhost::Evaluation().flxGrid, mdlDeclare::DataKind,
                                         [] { return mdlKoteiHei::LevelMean(1, 1, 0); }, mdlDeclare::StudyTitle);
                                 });
    studyreport::EnterStudyGraph(QStringLiteral("frm7GlfB"), frm7GlfBForm::WindowTitle(),
                                 []() -> std::optional<pf::picturefile::Picture> {
                                     if (!evaluationhost::EvaluationLoaded() || !frm7GlfBForm::StudyDrawsBands())
                                         return std::nullopt;
                                     const frm7GlfBGraph::Kind kind = frm7GlfBForm::StudyKind();
                                     return graphpictures::BandGraphOfLevels(evaluationhost::Evaluation().flxGrid, kind,
                                                                             frm7GlfBForm::AverageCumulative(kind),
                                                                             mdlDeclare::StudyTitle);
                                 });
    studyreport::EnterStudyGraph(QStringLiteral("frmEGlf"), QStringLiteral("工程平均のグラフ"),
                                 [] { return frmEGlfForm::RecordPicture(); });
    return true;
}();

} // namespace
