// Every step screen and every routine a folder enters for an earlier one at start-up is
// there once the program has started: one left out would reach the user as runtime error 91
// on the one road that needs it. Every registration src/ declares (a `pf::HookSet<>` or a
// struct `Enter...`) stands in the tables below.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "anova/AnovaNext.h"
#include "array/basCyk16.h"
#include "array/bascmdBackArray.h"
#include "common/sourcetree.h"
#include "conditions/basSuj.h"
#include "conditions/planhost.h"
#include "datasheet/analysislink.h"
#include "datasheet/anovahost.h"
#include "graphs/evaluationhost.h"
#include "graphs/unitlink.h"
#include "guidance/popuphost.h"
#include "processmean/bargraphlink.h"
#include "processmean/classifiedlink.h"
#include "processmean/evaluationlink.h"
#include "processmean/gainlink.h"
#include "shell/arrayslink.h"
#include "shell/basPrterDiaLog.h"
#include "shell/recovery.h"
#include "shell/stepscreens.h"

namespace {

struct Hook {
    std::string name;
    std::function<bool()> set;
    // The registration it checks, as the sources declare it: the file's path from src/
    // without its extension and the registration ("array/basCyk16 EnterLevelTableBuild",
    // "processmean/classifiedlink HookSet<Hooks>"); empty for the print table's rows.
    std::string registration;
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
            hooks.push_back({n + " screen", [step] { return bool(stepscreens::Entered(step).screen); },
                             "shell/stepscreens Enter"});
        hooks.push_back({n + " loaded", [step] { return bool(stepscreens::Entered(step).loaded); }, ""});
        hooks.push_back({n + " unload", [step] { return bool(stepscreens::Entered(step).unload); }, ""});
        hooks.push_back({n + " forgetFiles", [step] { return bool(stepscreens::Entered(step).forgetFiles); }, ""});
    }
    hooks.push_back({"array atStart", [] { return bool(stepscreens::Entered(stepscreens::Step::Array).atStart); }, ""});
    hooks.push_back({"data planCallUpOnly",
                     [] { return bool(stepscreens::Entered(stepscreens::Step::DataSheet).planCallUpOnly); }, ""});
    return hooks;
}

std::vector<Hook> FolderHooks()
{
    std::vector<Hook> hooks{
        {"guidance/popuphost", popuphost::IsSet, "guidance/popuphost EnterConditions"},
        {"conditions/planhost", planhost::IsSet, "conditions/planhost EnterPlanSave"},
        {"conditions/basSuj graph in use", basSuj::GraphInUseIsSet, "conditions/basSuj EnterGraphInUse"},
        {"array/basCyk16 level-table build", basCyk16::LevelTableBuildIsSet, "array/basCyk16 EnterLevelTableBuild"},
        {"array/bascmdBackArray way back", bascmdBack::ArrayBackTargetIsSet,
         "array/bascmdBackArray EnterArrayBackTarget"},
        {"datasheet/anovahost", anovahost::IsSet, "datasheet/anovahost EnterAnovaTable"},
        {"anova/AnovaNext", anova::OpenEvaluationIsSet, ""},
        {"processmean/evaluationlink", evaluationlink::IsSet, "processmean/evaluationlink HookSet<Hooks>"},
        {"processmean/bargraphlink", bargraphlink::IsSet, ""},
        {"processmean/classifiedlink", classifiedlink::IsSet, "processmean/classifiedlink HookSet<Hooks>"},
        {"processmean/gainlink", gainlink::IsSet, "processmean/gainlink HookSet<Hooks>"},
        {"datasheet/analysislink", analysislink::IsSet, "datasheet/analysislink HookSet<Hooks>"},
        {"graphs/unitlink", unitlink::IsSet, "graphs/unitlink HookSet<Hooks>"},
        {"graphs/evaluationhost", evaluationhost::IsSet, "graphs/evaluationhost EnterEvaluation"},
        {"shell/arrayslink", arrayslink::IsSet, "shell/arrayslink HookSet<Hooks>"},
        {"arrays road's recovery copy", [] { return recovery::IsEntered(QStringLiteral("arrays")); },
         "shell/recovery Enter"},
        {"data sheet's recovery copy", [] { return recovery::IsEntered(QStringLiteral("l16")); }, ""},
    };
    // The print dialog's table: each screen's own print.
    for (int code : {0, 2, 3, 4, 5, 6, 7, 8, 10, 71, 72, 81})
        hooks.push_back({"print code " + std::to_string(code),
                         [code] { return basPrterDiaLog::HasScreenPrint(int16_t(code)); }, ""});
    return hooks;
}

// The registrations the files under root declare, as "folder/stem Registration": each
// `pf::HookSet<Type>` used (the platform's own definition aside) and each struct or class
// named Enter...; comments are skipped.
std::set<std::string> DeclaredRegistrations(const QString& root)
{
    static const QRegularExpression hookSet(QStringLiteral("\\bpf\\s*::\\s*HookSet\\s*<\\s*([\\w:]+)\\s*>"));
    static const QRegularExpression enter(QStringLiteral("\\b(?:struct|class)\\s+(Enter\\w*)\\b(?!\\s*;)"));
    std::set<std::string> found;
    for (const sourcetree::SourceFile& f : sourcetree::ReadSources(root)) {
        if (f.name.endsWith(QLatin1String(".md")) || f.path() == QLatin1String("platform/hookset.h")) continue;
        const QFileInfo info(f.path());
        const std::string stem = (info.path() + QLatin1Char('/') + info.completeBaseName()).toStdString();
        for (auto m = hookSet.globalMatch(f.text); m.hasNext();)
            found.insert(stem + " HookSet<" + m.next().captured(1).toStdString() + ">");
        for (auto m = enter.globalMatch(f.text); m.hasNext();) found.insert(stem + " " + m.next().captured(1).toStdString());
    }
    return found;
}

// The registrations declared under root that no row of the tables checks.
std::vector<std::string> UnlistedRegistrations(const QString& root, const std::vector<std::vector<Hook>>& tables)
{
    std::set<std::string> listed;
    for (const auto& table : tables)
        for (const Hook& h : table) listed.insert(h.registration);
    std::vector<std::string> out;
    for (const std::string& r : DeclaredRegistrations(root))
        if (!listed.count(r)) out.push_back(r);
    return out;
}

} // namespace

// The finder on a small tree: a hook set and an Enter... struct that no row lists are
// named, with their files; the listed ones, a forward declaration, a comment and the
// platform's definition are not.
TEST(StartUpHooks, TheRegistrationFinderNamesWhatTheTablesLeaveOut)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(sourcetree::WriteFile(root.path(), path, text)) << path.toStdString();
    };
    write(QStringLiteral("platform/hookset.h"), "template <class Hooks> Hooks& HookSet();\n");
    write(QStringLiteral("anova/link.cpp"), "void Fill(Hooks h) { pf::HookSet<Hooks>() = h; }\n");
    write(QStringLiteral("anova/sub/more.cpp"), "const auto& h = pf::HookSet< anova::More >();\n");
    write(QStringLiteral("array/host.h"), "struct EnterBuild {\n  explicit EnterBuild(int);\n};\n"
                                          "struct EnterLater;\n// struct EnterOld {};\n/* class EnterGone { */\n");
    write(QStringLiteral("array/listed.h"), "class EnterListed final {};\n");
    const std::vector<Hook> table{{"listed", [] { return true; }, "array/listed EnterListed"}};
    const std::vector<std::string> want{"anova/link HookSet<Hooks>", "anova/sub/more HookSet<anova::More>",
                                        "array/host EnterBuild"};
    EXPECT_EQ(UnlistedRegistrations(root.path(), {table}), want);
}

// Every registration src/ declares is checked by a row of the tables above.
TEST(StartUpHooks, EveryRegistrationOfTheSourcesIsInTheTables)
{
    const std::set<std::string> declared = DeclaredRegistrations(QStringLiteral(TEST_SOURCE_DIR));
    ASSERT_TRUE(declared.count("array/basCyk16 EnterLevelTableBuild"));
    for (const std::string& r : UnlistedRegistrations(QStringLiteral(TEST_SOURCE_DIR), {StepEntries(), FolderHooks()}))
        ADD_FAILURE() << "src/" << r << " is registered at start-up, but no row of this test checks it";
}

TEST(StartUpHooks, EveryStepEntryAndEveryHookIsSet)
{
    for (const std::vector<Hook>& table : {StepEntries(), FolderHooks()})
        for (const Hook& h : table) EXPECT_TRUE(h.set()) << h.name;
}
