// The help folders of both programs as the user reaches them: every link of every page
// leads to a page of the folder (and to the place its anchor names), and every topic
// number of the keyword index opens that keyword's page in the viewer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "platform/app.h"
#include "platform/helpviewer.h"

namespace {

// A file that can't be opened gives an empty string, in which idsOf finds no places, so a link to
// an anchor there fails its check.
QString readPage(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The places of a page a link may name: its ids and its named anchors.
QSet<QString> idsOf(const QString& html)
{
    // Only double-quoted values match; group 1 is the value without its quotes.
    static const QRegularExpression id(QStringLiteral("\\b(?:id|name)=\"([^\"]+)\""));
    QSet<QString> out;
    for (auto it = id.globalMatch(html); it.hasNext();) out.insert(it.next().captured(1));
    return out;
}

const char* const kHelpFolders[] = {"help", "pikarro-help"};

} // namespace

TEST(HelpFolders, EveryLinkOfEveryPageLeadsToAPageAndPlaceThatExist)
{
    // Ignores case, so tags written in capitals are found too; group 1 may be empty.
    static const QRegularExpression href(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const char* name : kHelpFolders) {
        const QDir folder(pf::App::programFile(QString::fromLatin1(name)));
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        ASSERT_FALSE(pages.isEmpty()) << name;
        ASSERT_TRUE(pages.contains(QStringLiteral("index.html")) && pages.contains(QStringLiteral("keywords.html"))) << name;
        for (const QString& page : pages) {
            const QString html = readPage(folder.filePath(page));
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                SCOPED_TRACE(std::string(name) + "/" + page.toStdString() + " -> " + target.toStdString());
                if (target.startsWith(QStringLiteral("http:")) || target.startsWith(QStringLiteral("https:"))) continue;
                // "page.html#top" splits into the file "page.html" and the anchor "top". A bare
                // "#top" leaves the file empty, which means the page holding the link, and a
                // target without "#" leaves the anchor empty.
                const QString file = target.section('#', 0, 0), anchor = target.section('#', 1);
                const QString filePath = file.isEmpty() ? folder.filePath(page) : folder.filePath(file);
                const bool exists = QFileInfo(filePath).isFile();
                EXPECT_TRUE(exists);
                // The anchor is looked up only in a file that exists, so a missing page is
                // reported once and not a second time for its anchor.
                if (exists && !anchor.isEmpty()) { EXPECT_TRUE(idsOf(readPage(filePath)).contains(anchor)); }
            }
        }
    }
}

TEST(HelpFolders, EveryTopicNumberOpensItsKeywordsPage)
{
    for (const char* name : kHelpFolders) {
        const QString help = pf::App::programFile(QString::fromLatin1(name) + QStringLiteral("/index.html"));
        const auto index = pf::ReadHelpKeywords(help);
        int numbered = 0;
        QSet<int> seen;
        for (const auto& k : index) {
            // An entry with context 0 is not tested as a topic. When several entries share a
            // number, only the first one's target is compared, since the number is opened once.
            if (k.context == 0 || seen.contains(k.context)) continue;
            seen.insert(k.context);
            ++numbered;
            SCOPED_TRACE(std::string(name) + " topic " + std::to_string(k.context) + " " + k.target.toStdString());
            // Opens by number alone, with the keyword left empty; the page the viewer reports
            // afterwards must equal the index entry's target, anchor included.
            pf::WinHelp(nullptr, help, pf::HELP_CONTEXT, QString(), k.context);
            const QString shown = pf::HelpViewerState::currentPage();
            EXPECT_EQ(shown, k.target);
            // The anchor is cut off before the file is looked up beside index.html.
            EXPECT_TRUE(QFileInfo(QFileInfo(help).dir().filePath(shown.section('#', 0, 0))).isFile());
        }
        // Without this, an index with no numbered entries would pass with nothing checked.
        EXPECT_GT(numbered, 0) << name;
        // Closed so that the next folder's topics start without this folder's viewer open.
        pf::HelpViewerState::close();
    }
}
