#include "common/statecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

#include "platform/modulestate.h"
#include "platform/program.h"

namespace testsupport {

namespace {
std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}
} // namespace

QStringList stateDefinitions(const QStringList& folders)
{
    static const QRegularExpression definition(QStringLiteral(R"(\bstruct\s+(\w*State)\s*(?:final\s*)?\{)"));
    QStringList found;
    const QDir src(QStringLiteral(TEST_SOURCE_DIR));
    for (const QString& folder : folders) {
        QDirIterator it(src.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            auto m = definition.globalMatch(text);
            while (m.hasNext()) found << src.relativeFilePath(path) + QStringLiteral(": ") + m.next().captured(1);
        }
    }
    found.sort();
    return found;
}

void expectEveryStateResets(const QStringList& folders)
{
    const auto& states = pf::moduleStates();
    const QStringList defined = stateDefinitions(folders);
    std::string registered;
    std::set<const void*> objects;
    for (const auto& e : states) {
        registered += "\n  " + e.where;
        EXPECT_TRUE(objects.insert(e.object).second) << e.where << " registers a state registered before";
    }
    EXPECT_EQ(states.size(), size_t(defined.size()))
        << "every State registers itself beside its definition with\n"
           "    const pf::RegisteredState registered(state);\n"
           "defined:\n  " << defined.join(QStringLiteral("\n  ")).toStdString() << "\nregistered by:" << registered;

    pf::resetProgram();
    for (const auto& e : states) {
        const auto stuck = e.moveOffStart();
        EXPECT_TRUE(stuck.empty()) << e.where << ": the check cannot move " << joined(stuck)
                                   << " (give the type an operator== and a moveOffStart beside it)";
        const auto unmoved = e.membersAtStart(true);
        EXPECT_TRUE(unmoved.empty()) << e.where << ": still at the start value after the move: " << joined(unmoved);
    }
    pf::resetProgram();
    for (const auto& e : states) {
        const auto left = e.membersAtStart(false);
        EXPECT_TRUE(left.empty()) << e.where << ": the program reset leaves " << joined(left);
    }
}

} // namespace testsupport
