#pragma once
// The program's help, in place of the WinHelp viewer: an HTML help in a folder (a
// contents page and a keyword index page "keywords.html" beside it) shown in a window
// of its own that opens the contents, a topic by number, or the keyword search.
//
// The keyword index page lists its keywords as links, one per keyword:
//   <a href="page.html#anchor" data-context="400">keyword</a>
// data-context (optional) gives the topic number that opens that link.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace pf {

// The WinHelp commands the program uses.
enum HelpCommand : int {
    HELP_CONTEXT = 0x0001,     // the topic with the number `context`
    HELP_QUIT = 0x0002,        // close the viewer
    HELP_CONTENTS = 0x0003,    // the contents page
    HELP_KEY = 0x0101,         // the topic of the keyword `key`
    HELP_PARTIALKEY = 0x0105,  // the keyword search, filtered by `key` (empty: all keywords)
};

// Opens the help viewer on the help file (its contents page) with the command. Raises
// RuntimeError when the help file cannot be read.
void WinHelp(QWidget* owner, const QString& helpFile, int command, const QString& key = QString(),
             int context = 0);

// True when the file is a readable help contents page.
bool HelpFileExists(const QString& helpFile);
// The help of the program folder ("help/index.html"), or empty when it is not there.
QString DefaultHelpFile();

// One keyword of a keyword index.
struct HelpKeyword {
    QString keyword;
    QString target;   // page (and anchor), relative to the help folder
    int context = 0;  // topic number, 0 = none
};
// Reads the keyword index beside the help file; raises RuntimeError when it cannot.
std::vector<HelpKeyword> ReadHelpKeywords(const QString& helpFile);
// The keywords that contain the partial key (ignoring case and width), in index order.
QStringList MatchHelpKeywords(const std::vector<HelpKeyword>& index, const QString& partialKey);

// The open viewer window, for tests and for the owner's window handling.
class HelpViewerWindow;
HelpViewerWindow* CurrentHelpViewer();
// The same window as a widget (none when no viewer is open).
QWidget* CurrentHelpWindow();

namespace HelpViewerState {
// What the viewer shows now: the page's file name (with anchor), the search text and
// the keywords listed; empty when no viewer is open.
QString currentPage();
QString searchText();
QStringList listedKeywords();
bool visible();
// Types a search text and opens the first keyword that matches, as the user would.
bool searchAndOpen(const QString& text);
// Closes the viewer.
void close();
} // namespace HelpViewerState

} // namespace pf
