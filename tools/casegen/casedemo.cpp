// A case study played through the screens on the driven clock.
#include "casedemo.h"

#include "anova/AnovaConstruction.h"
#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "classified/basKRBnRui.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shell/stepform.h"

namespace casestudy {

namespace {

// The list is built afresh at every call, because screens are loaded and unloaded while the
// demonstration runs. Forms that are not step screens drop out through the cast.
std::vector<StepForm*> scriptedScreens()
{
    std::vector<StepForm*> s;
    for (pf::Form* f : pf::allForms())
        if (auto* step = dynamic_cast<StepForm*>(f); step && step->isLoaded()) s.push_back(step);
    return s;
}

bool anyScriptRunning()
{
    for (StepForm* s : scriptedScreens())
        if (s->Timer1.Enabled()) return true;
    return false;
}

// The step screen shown on top: the last loaded, shown step screen in the run's order.
QString shownStep()
{
    // Latest screen first: screens may stay visible behind their successors, so with frm5DBf and
    // frm6BS both shown the loop returns frm6BS.
    static const char* order[] = {"frm8Kk", "frm7KandS", "frm6BS", "frm5DBf", "frm2SujHyoki",
                                  "frm3Ck", "frm2Stz2L", "frm1SseLect", "frm4RYN"};
    for (const char* name : order)
        for (StepForm* s : scriptedScreens())
            if (s->Name() == QLatin1String(name) && s->Visible()) return s->Name();
    return {};
}

} // namespace

Play PlayDemonstration(int number, const QString& folder, int guideCase, double screenWidth, double screenHeight,
                       int limitSeconds, const QString& until)
{
    Play p;
    pf::resetProgram();
    pf::App::setPath(folder);
    pf::setScreenSizeOverride(screenWidth, screenHeight);
    pf::DialogScript::clear();
    frm0Start->Show();
    pf::App::dispatch([] { frm0Start->Command1.setValue(true); });
    // Item 1 of a case's menu chooses its guided version and item 0 starts the play, so the guided
    // choice has to be clicked first.
    if (guideCase == 1 || guideCase == 2) (guideCase == 1 ? frm4RYN->Kstudy1Item : frm4RYN->Kstudy2Item)[1].click();
    (number == 1 ? frm4RYN->Kstudy1Item : frm4RYN->Kstudy2Item)[0].click();
    // Seeds the list, so that the loop can call last() on it.
    p.screens << QStringLiteral("frm4RYN");
    bool anovaTaken = false;
    for (int t = 1; t <= limitSeconds; ++t) {
        pf::Clock::advance(1000);
        p.ticks = t;
        const QString now = shownStep();
        if (!now.isEmpty() && p.screens.last() != now) p.screens << now;
        // Comes before the check for running scripts, so a stop that switches the timers off ends
        // the loop in the same pass.
        if (!until.isEmpty() && now == until) basApi::StopDemonstration();
        // The ANOVA table as its script left it: taken once the next screen shows.
        if (!anovaTaken && frm6BS.loaded() && !frm6BS->Timer1.Enabled() && frm7KandS.loaded() && frm7KandS->Visible()) {
            // A copy of the cells, so later changes to the screen's grid do not reach the result.
            // The pointer stays null when the table was not taken; callers must test it.
            p.anova = std::make_shared<pf::FlexGridModel>();
            AnovaConstruction::CopyTable(frm6BS->flxGrid, *p.anova);
            anovaTaken = true;
        }
        // When the limit runs out first, finished stays false and ticks equals limitSeconds.
        if (!anyScriptRunning()) {
            p.finished = true;
            break;
        }
    }
    for (const QString& prompt : pf::DialogScript::prompts()) p.prompts << prompt;
    p.dataKind = mdlDeclare::DataKind;
    p.outerFactorDf = mdlDeclare::OuterFactorDf;
    p.dataPerRun = mdlDeclare::DataPerRun;
    // The mode is a number in which -1 means on; every other value is reported as false.
    p.classifiedMode = basKRBnRui::ClassifiedMode == -1;
    // Gives the screen back its own size, so the override does not carry over into whatever runs
    // next.
    pf::setScreenSizeOverride(0, 0);
    return p;
}

QStringList TableDifferences(const pf::FlexGridModel& a, const pf::FlexGridModel& b)
{
    // Rows or columns that one table lacks read as empty text. With 20 rows against 18, rows 18
    // and 19 are reported only where the longer table has text.
    QStringList d;
    const int rows = std::max(a.Rows(), b.Rows());
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= 8; ++c) {
            const QString x = r < a.Rows() && c < a.Cols() ? a.TextMatrix(r, c) : QString();
            const QString y = r < b.Rows() && c < b.Cols() ? b.TextMatrix(r, c) : QString();
            // The two cell texts go in through one arg call, so a "%1" inside a cell is not taken
            // for a placeholder.
            if (x != y) d << QStringLiteral("%1,%2: %3 | %4").arg(r).arg(c).arg(x, y);
        }
    return d;
}

} // namespace casestudy
