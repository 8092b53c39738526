// Every step screen and every routine a folder enters for an earlier one at start-up is
// there once the program has started: one left out would reach the user as runtime error 91
// on the one road that needs it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anova/AnovaNext.h"
#include "array/basCyk16.h"
#include "array/bascmdBackArray.h"
#include "conditions/basSuj.h"
#include "conditions/planhost.h"
#include "datasheet/anovahost.h"
#include "graphs/evaluationhost.h"
#include "guidance/popuphost.h"
#include "processmean/bargraphlink.h"
#include "processmean/classifiedlink.h"
#include "processmean/evaluationlink.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

struct Hook {
    std::string name;
    std::function<bool()> set;
};

// The parts every step enters: its screen (but the linear graph's input screen, which is
// the graph chosen, reached through the graph in use), whether it is loaded, its unload and
// the files it forgets; the array's start-up and the data screen's reduced file commands.
std::vector<Hook> StepEntries()
{
    using stepscreens::Step;
    const std::pair<Step, const char*> steps[] = {
        {Step::Conditions, "conditions"},   {Step::GraphSelection, "graph selection"},
        {Step::Graph, "graph in use"},      {Step::Array, "array"},
        {Step::LevelValues, "level values"}, {Step::DataSheet, "data"},
        {Step::Anova, "ANOVA"},             {Step::Evaluation, "evaluation"},
        {Step::Confirmation, "confirmation"},
    };
    std::vector<Hook> hooks;
    for (const auto& entry : steps) {
        const Step step = entry.first;
        const std::string n = entry.second;
        if (step != Step::Graph)
            hooks.push_back({n + " screen", [step] { return bool(stepscreens::Entered(step).screen); }});
        hooks.push_back({n + " loaded", [step] { return bool(stepscreens::Entered(step).loaded); }});
        hooks.push_back({n + " unload", [step] { return bool(stepscreens::Entered(step).unload); }});
        hooks.push_back({n + " forgetFiles", [step] { return bool(stepscreens::Entered(step).forgetFiles); }});
    }
    hooks.push_back({"array atStart", [] { return bool(stepscreens::Entered(stepscreens::Step::Array).atStart); }});
    hooks.push_back({"data planCallUpOnly",
                     [] { return bool(stepscreens::Entered(stepscreens::Step::DataSheet).planCallUpOnly); }});
    return hooks;
}

std::vector<Hook> FolderHooks()
{
    std::vector<Hook> hooks{
        {"guidance/popuphost", popuphost::IsSet},
        {"conditions/planhost", planhost::IsSet},
        {"conditions/basSuj graph in use", basSuj::GraphInUseIsSet},
        {"array/basCyk16 level-table build", basCyk16::LevelTableBuildIsSet},
        {"array/bascmdBackArray way back", bascmdBack::ArrayBackTargetIsSet},
        {"datasheet/anovahost", anovahost::IsSet},
        {"anova/AnovaNext", anova::OpenEvaluationIsSet},
        {"processmean/evaluationlink", evaluationlink::IsSet},
        {"processmean/bargraphlink", bargraphlink::IsSet},
        {"processmean/classifiedlink", classifiedlink::IsSet},
        {"graphs/evaluationhost", evaluationhost::IsSet},
    };
    // The print dialog's table: each screen's own print.
    for (int code : {0, 2, 3, 4, 5, 6, 7, 8, 71, 72, 81})
        hooks.push_back({"print code " + std::to_string(code),
                         [code] { return basPrterDiaLog::HasScreenPrint(int16_t(code)); }});
    return hooks;
}

} // namespace

TEST(StartUpHooks, EveryStepEntryAndEveryHookIsSet)
{
    for (const std::vector<Hook>& table : {StepEntries(), FolderHooks()})
        for (const Hook& h : table) EXPECT_TRUE(h.set()) << h.name;
}
