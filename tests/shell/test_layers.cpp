// The floors of the house, read from the real includes of src/ (every file at any depth, each
// include in whichever form names a file of src/): each folder includes only
// the folders its row names (all on lower floors) and the upward pairs listed below with
// their reasons; no more than ten upward pairs stay for good, and the folders include each
// other in no circle outside the platform layer. A module (a file that defines no screen)
// includes no screen header unless its folder map names the exception, and every map
// names its screens (many modules carry a screen's name).
//
// To see the floors: the rows of kFloors, bottom first. No folder includes one above it
// today. Should one have to, its pair goes into kUpward with the reason; such a pair still
// may close no circle, and when its last include goes, its row goes too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/sourcetree.h"

namespace {

// ---------------------------------------------------------------- the table

struct FloorRow {
    const char* folder;
    std::vector<const char*> mayInclude;  // folders on lower floors
};

// Bottom floor first. The platform layer carries everything; pikarro's selector stands on
// the family code alone; the analysis engine (records and pure functions of numbers) stands
// below both of dovrane's roads; the shell holds what every step screen shares (it reads the
// family code's list of the files both programs keep); the subsystems follow the way
// their includes run today, the heavier way down: a later step reads what the earlier
// ones left.
const std::vector<FloorRow> kFloors = {
    {"platform", {}},
    {"family", {"platform"}},
    {"analysis", {"platform"}},
    {"selector", {"platform", "family"}},
    {"shell", {"platform", "family"}},
    {"guidance", {"platform", "family", "shell"}},
    {"array", {"platform", "shell", "guidance"}},
    {"assignment", {"platform", "shell", "array"}},
    {"conditions", {"platform", "shell", "guidance", "array", "assignment"}},
    {"lineargraph", {"platform", "shell", "guidance", "array", "assignment", "conditions"}},
    {"datasheet", {"platform", "family", "shell", "guidance", "array", "assignment", "conditions", "lineargraph"}},
    {"anova", {"platform", "analysis", "shell", "guidance", "array", "assignment", "conditions", "datasheet"}},
    {"processmean", {"platform", "analysis", "shell", "array", "assignment", "conditions", "datasheet", "anova"}},
    {"classified", {"platform", "shell", "array", "assignment", "conditions", "datasheet", "anova", "processmean"}},
    {"graphs", {"platform", "shell", "datasheet", "anova", "processmean", "classified"}},
    {"estimates", {"platform", "analysis", "shell", "guidance", "array", "assignment", "conditions", "datasheet", "anova",
                   "processmean", "classified", "graphs"}},
    {"snratio", {"platform", "analysis", "shell", "array", "conditions", "datasheet", "anova", "processmean", "graphs",
                 "estimates"}},
    {"arrays", {"platform", "analysis", "shell", "anova", "processmean", "snratio"}},
};

struct UpwardPair {
    const char* from;
    const char* to;
    const char* reason;
};

constexpr int kMostUpwardPairsKept = 10;

// Every step reaches a later step's screen through the shell's step-screen table or through
// a hook its own folder declares and the later folder fills at start-up, and reads data from
// the folder that owns it: no pair runs up.
const std::vector<UpwardPair> kUpward = {};

// ---------------------------------------------------------------- reading src/

using sourcetree::CodeOf;
using sourcetree::Folders;
using sourcetree::ReadSources;
using sourcetree::SourceFile;

std::set<QString> PathsOf(const std::vector<SourceFile>& files)
{
    std::set<QString> out;
    for (const SourceFile& f : files) out.insert(f.path());
    return out;
}

// The files of src/ that a text includes, as paths from src/ ("anova/frm6BS.h"), whichever
// way each include is written: "anova/frm6BS.h", <anova/frm6BS.h>, "../anova/frm6BS.h", or
// "frm6BS.h" beside the file. `dir` is the including file's folder from src/ ("estimates",
// "estimates/sub"). A quoted name is looked for beside the file first, then on the include
// path (src/), as the compiler does; a name in angle brackets on the include path only.
// Includes that name no file of `known` (Qt's, the standard library's, boost's) are left out.
QStringList IncludedFiles(const QString& text, const QString& dir, const std::set<QString>& known)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = include.globalMatch(CodeOf(text)); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).trimmed();
        QStringList tries;
        if (m.captured(1) == QLatin1String("\"")) tries << QDir::cleanPath(dir + QLatin1Char('/') + name);
        tries << QDir::cleanPath(name);
        for (const QString& t : tries)
            if (known.count(t)) {
                out << t;
                break;
            }
    }
    return out;
}

// The includes whose file the preprocessor takes from a macro ("#include NAME"): lines of
// the text as written, which the reader above cannot follow.
QStringList MacroIncludes(const QString& text)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\b\\s*([^\\s\"<].*)$"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = include.globalMatch(CodeOf(text)); it.hasNext();) out << it.next().captured(0).trimmed();
    return out;
}

QStringList Includes(const SourceFile& f, const std::set<QString>& known)
{
    return IncludedFiles(f.text, f.dir(), known);
}

QString FolderOf(const QString& include) { return include.section(QLatin1Char('/'), 0, 0); }

using Pairs = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

// Folder -> included folder, with the includes that make each pair.
Pairs FolderPairs(const std::vector<SourceFile>& files)
{
    const std::set<QString> known = PathsOf(files);
    Pairs pairs;
    for (const SourceFile& f : files)
        for (const QString& inc : Includes(f, known)) {
            const QString to = FolderOf(inc);
            if (to == f.folder) continue;
            pairs[{f.folder.toStdString(), to.toStdString()}].push_back(f.path().toStdString() + " -> " +
                                                                          inc.toStdString());
        }
    return pairs;
}

int FloorOf(const std::string& folder)
{
    for (size_t i = 0; i < kFloors.size(); ++i)
        if (folder == kFloors[i].folder) return int(i);
    return -1;
}

const UpwardPair* ListedUpward(const std::string& from, const std::string& to)
{
    for (const UpwardPair& p : kUpward)
        if (from == p.from && to == p.to) return &p;
    return nullptr;
}

// A circle among the given pairs (folders outside the platform), as "a -> b -> a"; empty
// when there is none.
std::string FindCircle(const std::set<std::pair<std::string, std::string>>& pairs)
{
    std::map<std::string, std::vector<std::string>> next;
    for (const auto& [a, b] : pairs)
        if (a != "platform" && b != "platform") next[a].push_back(b);
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& v) {
        state[v] = 1;
        path.push_back(v);
        for (const std::string& w : next[v]) {
            if (state[w] == 1) {
                auto at = std::find(path.begin(), path.end(), w);
                for (auto it = at; it != path.end(); ++it) found += *it + " -> ";
                found += w;
                return true;
            }
            if (state[w] == 0 && visit(w)) return true;
        }
        path.pop_back();
        state[v] = 2;
        return false;
    };
    for (const auto& [v, _] : next)
        if (state[v] == 0 && visit(v)) return found;
    return {};
}

// ---------------------------------------------------------------- screens and modules

struct Screens {
    std::set<QString> formClasses;   // classes deriving from the platform's form
    std::set<QString> screenHeaders; // "anova/frm6BS.h": headers of screens reached by name
    std::set<QString> screenFiles;   // files that declare a form or define its members
};

Screens FindScreens(const std::vector<SourceFile>& files)
{
    Screens s;
    static const QRegularExpression derived(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+([\\w:]+)"));
    static const QRegularExpression instance(QStringLiteral("pf::Screen<(\\w+)>"));
    static const QRegularExpression member(QStringLiteral("^(?![\\s#/])(?:[^;{}\\n]*[\\s*&])?(\\w+)::~?\\w+\\s*\\("),
                                           QRegularExpression::MultilineOption);
    std::map<QString, QString> base;
    for (const SourceFile& f : files)
        for (auto it = derived.globalMatch(f.text); it.hasNext();) {
            const auto m = it.next();
            base[m.captured(1)] = m.captured(2);
        }
    for (const auto& [cls, b] : base) {
        QString c = cls;
        for (int guard = 0; guard < 20 && base.count(c); ++guard) {
            c = base[c];
            if (c == QLatin1String("pf::Form")) {
                s.formClasses.insert(cls);
                break;
            }
        }
    }
    for (const SourceFile& f : files)
        for (auto it = instance.globalMatch(f.text); it.hasNext();) {
            s.formClasses.insert(it.next().captured(1));
            if (f.name.endsWith(QLatin1String(".h"))) s.screenHeaders.insert(f.path());
        }
    for (const SourceFile& f : files) {
        bool screen = false;
        for (auto it = derived.globalMatch(f.text); it.hasNext() && !screen;)
            screen = s.formClasses.count(it.next().captured(1)) > 0;
        for (auto it = member.globalMatch(f.text); it.hasNext() && !screen;)
            screen = s.formClasses.count(it.next().captured(1)) > 0;
        if (screen) s.screenFiles.insert(f.path());
    }
    return s;
}

QString MapOf(const QString& folder)
{
    QFile f(QDir(QStringLiteral(TEST_SOURCE_DIR)).filePath(folder + QStringLiteral("/README.md")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The paragraph of a map that begins with `lead` (up to the next blank line).
QString Paragraph(const QString& map, const QString& lead)
{
    const int at = map.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(lead),
                                                  QRegularExpression::MultilineOption));
    if (at < 0) return {};
    const int end = map.indexOf(QStringLiteral("\n\n"), at);
    return map.mid(at + lead.size(), end < 0 ? -1 : end - at - lead.size());
}

QString Stem(const QString& name) { return QFileInfo(name).completeBaseName(); }

// "Modules that include a screen header: basKRBnRuiScreen (frm7KandS), mdlColorAnova
// (frm6BS)": module stem -> the stems of the screen headers it may include.
std::map<QString, std::set<QString>> MapExceptions(const QString& map)
{
    std::map<QString, std::set<QString>> out;
    static const QRegularExpression item(QStringLiteral("(\\w+)\\s*\\(([^)]*)\\)"));
    const QString p = Paragraph(map, QStringLiteral("Modules that include a screen header:"));
    for (auto it = item.globalMatch(p); it.hasNext();) {
        const auto m = it.next();
        for (const QString& h : m.captured(2).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            out[m.captured(1)].insert(h);
    }
    return out;
}

bool Names(const QString& text, const QString& stem)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(stem) +
                                  QStringLiteral("(?![\\w])"));
    return text.contains(word);
}

// ---------------------------------------------------------------- the tests

TEST(Layers, TheTableIsWholeAndEveryRowLooksDown)
{
    const QStringList folders = Folders();
    ASSERT_TRUE(folders.contains(QStringLiteral("anova")));
    for (const QString& folder : folders)
        EXPECT_GE(FloorOf(folder.toStdString()), 0) << "src/" << folder.toStdString() << " has no floor in the table";
    for (size_t i = 0; i < kFloors.size(); ++i) {
        EXPECT_TRUE(folders.contains(QString::fromLatin1(kFloors[i].folder))) << kFloors[i].folder << " is no folder";
        for (const char* lower : kFloors[i].mayInclude)
            EXPECT_LT(FloorOf(lower), int(i)) << kFloors[i].folder << " may include " << lower
                                              << ", which is not on a lower floor";
    }
    for (const UpwardPair& p : kUpward) {
        EXPECT_LT(FloorOf(p.from), FloorOf(p.to)) << p.from << " -> " << p.to << " does not run up";
        EXPECT_GT(std::string(p.reason).size(), 10u) << p.from << " -> " << p.to << " needs its reason";
    }
    EXPECT_LE(int(kUpward.size()), kMostUpwardPairsKept);
}

// The circle finder itself: a chain has none, a circle through three folders is named, and
// the platform layer's own circles do not count.
TEST(Layers, TheCircleFinderFindsACircleAndLeavesThePlatformOut)
{
    EXPECT_EQ(FindCircle({{"anova", "datasheet"}, {"datasheet", "shell"}, {"estimates", "anova"}}), "");
    const std::string found =
        FindCircle({{"anova", "datasheet"}, {"datasheet", "conditions"}, {"conditions", "anova"}, {"anova", "shell"}});
    EXPECT_NE(found, "");
    for (const char* f : {"anova", "datasheet", "conditions"}) EXPECT_NE(found.find(f), std::string::npos) << found;
    EXPECT_EQ(found.find("shell"), std::string::npos) << found;
    EXPECT_EQ(FindCircle({{"anova", "platform"}, {"platform", "anova"}}), "");
}

// The include reader: every way of writing an include of a file of src/ is read as that
// file, from a file at any depth; includes of Qt, boost and the standard library are not.
TEST(Layers, TheIncludeReaderReadsEveryFormThatNamesAFileOfSrc)
{
    const std::set<QString> known = {QStringLiteral("anova/frm6BS.h"), QStringLiteral("estimates/basKR.h"),
                                     QStringLiteral("estimates/sub/part.h"), QStringLiteral("shell/steps.h")};
    struct Case {
        const char* dir;   // the including file's folder from src/
        const char* line;  // the include as written
        const char* file;  // the file of src/ it names; "" for none
    };
    const Case cases[] = {
        {"anova", "#include \"estimates/basKR.h\"", "estimates/basKR.h"},
        {"anova", "#include \"../estimates/basKR.h\"", "estimates/basKR.h"},
        {"anova", "#include <estimates/basKR.h>", "estimates/basKR.h"},
        {"anova", "  #  include  <estimates/sub/part.h>", "estimates/sub/part.h"},
        {"anova", "#include \"frm6BS.h\"", "anova/frm6BS.h"},
        {"estimates", "#include \"sub/part.h\"", "estimates/sub/part.h"},
        {"estimates/sub", "#include \"../../anova/frm6BS.h\"", "anova/frm6BS.h"},
        {"estimates/sub", "#include \"part.h\"", "estimates/sub/part.h"},
        {"estimates/sub", "#include <shell/steps.h>", "shell/steps.h"},
        {"anova", "#include <boost/math/distributions/fisher_f.hpp>", ""},
        {"anova", "#include <QString>", ""},
        {"anova", "#include <vector>", ""},
        {"anova", "#include \"../../outside/basKR.h\"", ""},
        {"anova", "// #include \"estimates/basKR.h\"", ""},
        // Lines continued by a backslash are one line.
        {"anova", "#include \\\n  \"estimates/basKR.h\"", "estimates/basKR.h"},
        {"anova", "# \\\r\ninclude <estimates/basKR.h>", "estimates/basKR.h"},
        {"anova", "// a note \\\n#include \"estimates/basKR.h\"", ""},
        // An include inside a comment is none; one after a comment or a literal that looks
        // like one is.
        {"anova", "/* #include \"estimates/basKR.h\" */", ""},
        {"anova", "/*\n#include \"estimates/basKR.h\"\n*/", ""},
        {"anova", "/* old */ #include \"estimates/basKR.h\"", "estimates/basKR.h"},
        {"anova", "const char* s = \"/*\";\n#include \"estimates/basKR.h\"\n// */", "estimates/basKR.h"},
        {"anova", "const char c = '\"';\n#include \"estimates/basKR.h\"", "estimates/basKR.h"},
        {"anova", "auto s = R\"x(/* \" )x\";\n#include \"estimates/basKR.h\"", "estimates/basKR.h"},
    };
    for (const Case& c : cases) {
        const QStringList got = IncludedFiles(QString::fromUtf8(c.line), QString::fromUtf8(c.dir), known);
        const QStringList want = *c.file ? QStringList{QString::fromUtf8(c.file)} : QStringList{};
        EXPECT_EQ(got, want) << c.dir << ": " << c.line << " read as " << got.join(QLatin1Char(' ')).toStdString();
    }
}

// The files are read at any depth: an upward include from a file in a sub-folder, and one
// written "../folder/file.h", both make their folder pairs.
TEST(Layers, TheSourcesAreReadAtAnyDepth)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(sourcetree::WriteFile(root.path(), path, text)) << path.toStdString();
    };
    write(QStringLiteral("anova/frm6BS.h"), "#include \"../shell/steps.h\"\n");
    write(QStringLiteral("shell/steps.h"), "#pragma once\n");
    write(QStringLiteral("shell/deep/part.cpp"), "#include <anova/frm6BS.h>\n#include <QString>\n");
    // Files of any other extension are read too; the folder's map is not.
    write(QStringLiteral("graphs/table.inc"), "#include \"shell/steps.h\"\n");
    write(QStringLiteral("graphs/sub/view.hpp"), "#include \"../../anova/frm6BS.h\"\n");
    write(QStringLiteral("graphs/README.md"), "#include \"estimates/basKR.h\"\n");
    const std::vector<SourceFile> files = ReadSources(root.path());
    ASSERT_EQ(files.size(), 5u);
    const Pairs pairs = FolderPairs(files);
    EXPECT_EQ(pairs.size(), 4u);
    ASSERT_TRUE(pairs.count({"anova", "shell"}));
    ASSERT_TRUE(pairs.count({"shell", "anova"}));
    EXPECT_EQ(pairs.at({"shell", "anova"}).front(), "shell/deep/part.cpp -> anova/frm6BS.h");
    ASSERT_TRUE(pairs.count({"graphs", "shell"}));
    EXPECT_EQ(pairs.at({"graphs", "shell"}).front(), "graphs/table.inc -> shell/steps.h");
    ASSERT_TRUE(pairs.count({"graphs", "anova"}));
    EXPECT_EQ(pairs.at({"graphs", "anova"}).front(), "graphs/sub/view.hpp -> anova/frm6BS.h");
}

// An include whose file a macro names escapes the reader: such a line is found, in a
// comment it is not, and a quoted or bracketed include is none.
TEST(Layers, TheMacroIncludeFinderFindsIncludeOfAName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#define H \"anova/frm6BS.h\"\n#include H\n", "#include H"},
        {"  #  include   HEADER(x)", "#  include   HEADER(x)"},
        {"#include \\\n  H", "#include   H"},
        {"// #include H", ""},
        {"/* #include H */", ""},
        {"#include \"anova/frm6BS.h\"", ""},
        {"#include <QString>", ""},
        {"#include_next <QString>", ""},
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(MacroIncludes(QString::fromUtf8(text)).join(QLatin1Char('|')), QString::fromUtf8(found)) << text;
}

// No file under src/ takes an include's file from a macro: the floors are read from the
// names the includes write.
TEST(Layers, NoIncludeTakesItsFileFromAMacro)
{
    const std::vector<SourceFile> files = ReadSources();
    ASSERT_FALSE(files.empty());
    for (const SourceFile& f : files)
        for (const QString& line : MacroIncludes(f.text))
            ADD_FAILURE() << "src/" << f.path().toStdString() << ": " << line.toStdString()
                          << " names its file through a macro; write the file's name";
}

TEST(Layers, EveryIncludeIsAllowedAndNoFoldersIncludeEachOtherInACircle)
{
    const Pairs pairs = FolderPairs(ReadSources());
    ASSERT_FALSE(pairs.empty());
    std::set<std::pair<std::string, std::string>> included;
    for (const auto& [pair, includes] : pairs) {
        const auto& [from, to] = pair;
        const int f = FloorOf(from);
        if (f < 0) continue;  // reported by the table's test
        const auto& down = kFloors[size_t(f)].mayInclude;
        const bool allowed = std::any_of(down.begin(), down.end(), [&](const char* d) { return to == d; });
        const UpwardPair* up = ListedUpward(from, to);
        EXPECT_TRUE(allowed || up) << "src/" << from << " may not include src/" << to << ": " << includes.front()
                                   << (includes.size() > 1 ? " (and more)" : "");
        included.insert(pair);
    }
    EXPECT_EQ(FindCircle(included), "") << "folders include each other in a circle";
    for (const UpwardPair& p : kUpward)
        EXPECT_TRUE(pairs.count({p.from, p.to}))
            << p.from << " -> " << p.to << " is no longer included: delete its row from kUpward";
}

TEST(Layers, ModulesIncludeNoScreenHeaderButTheExceptionsTheirMapsName)
{
    const std::vector<SourceFile> files = ReadSources();
    const Screens s = FindScreens(files);
    ASSERT_TRUE(s.screenHeaders.count(QStringLiteral("anova/frm6BS.h")));
    ASSERT_TRUE(s.screenFiles.count(QStringLiteral("estimates/frm7KandSLayout.cpp")));
    ASSERT_FALSE(s.screenFiles.count(QStringLiteral("anova/frm5DBfAnova.cpp")));
    const std::set<QString> known = PathsOf(files);
    std::map<QString, std::map<QString, std::set<QString>>> exceptions;
    for (const SourceFile& f : files) {
        if (f.folder == QLatin1String("platform") || s.screenFiles.count(f.path())) continue;
        if (!exceptions.count(f.folder)) exceptions[f.folder] = MapExceptions(MapOf(f.folder));
        const auto& named = exceptions[f.folder][Stem(f.name)];
        for (const QString& inc : Includes(f, known)) {
            if (!s.screenHeaders.count(inc)) continue;
            EXPECT_TRUE(named.count(Stem(inc))) << "the module src/" << f.path().toStdString()
                                                << " includes the screen header " << inc.toStdString()
                                                << ", which src/" << f.folder.toStdString()
                                                << "/README.md does not name";
        }
    }
    // An exception a map names stays true: its module is in the folder and still includes
    // each screen header named for it.
    for (const QString& folder : Folders()) {
        if (folder == QLatin1String("platform")) continue;
        for (const auto& [module, headers] : MapExceptions(MapOf(folder))) {
            QStringList included;
            bool found = false;
            for (const SourceFile& f : files)
                if (f.folder == folder && Stem(f.name) == module) {
                    found = true;
                    for (const QString& inc : Includes(f, known)) included << Stem(inc);
                }
            EXPECT_TRUE(found) << "src/" << folder.toStdString() << "/README.md names the module "
                               << module.toStdString() << ", which is not in the folder";
            for (const QString& h : headers)
                EXPECT_TRUE(!found || included.contains(h))
                    << "src/" << folder.toStdString() << "/README.md says " << module.toStdString() << " includes "
                    << h.toStdString() << ", which it does not";
        }
    }
}

// "Screens: frm6BS (the ANOVA screen). Every other file is a module.": the paragraph names
// every file that declares a screen or defines its members, and no module.
TEST(Layers, EveryMapNamesItsScreens)
{
    const std::vector<SourceFile> files = ReadSources();
    const Screens s = FindScreens(files);
    for (const QString& folder : Folders()) {
        if (folder == QLatin1String("platform")) continue;
        const QString screens = Paragraph(MapOf(folder), QStringLiteral("Screens:"));
        EXPECT_FALSE(screens.isEmpty()) << "src/" << folder.toStdString() << "/README.md has no \"Screens:\"";
        for (const SourceFile& f : files) {
            if (f.folder != folder) continue;
            const bool named = Names(screens, Stem(f.name));
            if (s.screenFiles.count(f.path()))
                EXPECT_TRUE(named) << "src/" << folder.toStdString() << "/README.md does not name the screen file "
                                   << f.name.toStdString() << " after \"Screens:\"";
            else
                EXPECT_FALSE(named) << "src/" << folder.toStdString() << "/README.md names the module "
                                    << f.name.toStdString() << " after \"Screens:\"";
        }
    }
}

} // namespace
