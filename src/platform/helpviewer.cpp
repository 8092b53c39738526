/*
 * Shows an HTML help in a single top-level window, driven by WinHelp-style commands. WinHelp()
 * checks the help file, creates the window or points the open one at the file, then lets the
 * command choose a topic, a keyword or the contents page. Topic numbers, keywords and the search
 * box are looked up in a list parsed from keywords.html. g_viewer is the shared state: it turns
 * null by itself when the closed window is deleted, so callers test it first.
 */
#include "platform/helpviewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/app.h"
#include "platform/twips.h"

namespace pf {

namespace {

// The index is looked for beside the help file: "help/index.html" gives "help/keywords.html".
QString KeywordFileOf(const QString& helpFile)
{
    return QFileInfo(helpFile).dir().filePath(QStringLiteral("keywords.html"));
}

// Case and width do not matter in the keyword search ("ａ" finds "A", "ﾍﾙﾌﾟ" finds "ヘルプ").
QString Folded(const QString& s) { return s.normalized(QString::NormalizationForm_KC).toCaseFolded(); }

// Raises instead of returning an empty text, so that an unreadable index is not taken for one
// without keywords.
QString ReadUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(QStringLiteral("ヘルプ ファイル %1 を開けません。").arg(QDir::toNativeSeparators(path)), 53);
    return QString::fromUtf8(f.readAll());
}

// Tags are removed before the entities are decoded, so that a "<" written as &lt; is not taken for
// the start of a tag: "1 &lt; 2 &gt; 0" gives "1 < 2 > 0" whole.
QString PlainText(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return html.trimmed();
}

} // namespace

bool HelpFileExists(const QString& helpFile)
{
    if (helpFile.isEmpty())
        return false;
    QFileInfo fi(helpFile);
    // A folder of that name does not count as a help file.
    return fi.isFile() && fi.isReadable();
}

// An empty result makes WinHelp() raise, as HelpFileExists() refuses an empty path.
QString DefaultHelpFile()
{
    const QString f = App::programFile(QStringLiteral("help/index.html"));
    return HelpFileExists(f) ? f : QString();
}

std::vector<HelpKeyword> ReadHelpKeywords(const QString& helpFile)
{
    const QString html = ReadUtf8(KeywordFileOf(helpFile));
    // href must be the first attribute, and data-context is searched only in what follows it. The
    // lazy third group ends at the first closing tag, and the dot matches line breaks, so a
    // keyword may run over several lines. The sample link in the header gives the target
    // "page.html#anchor", the context 400 and the keyword "keyword".
    static const QRegularExpression link(
        QStringLiteral("<a\\s+href=\"([^\"]+)\"([^>]*)>(.*?)</a>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ctx(QStringLiteral("data-context=\"(\\d+)\""));
    std::vector<HelpKeyword> out;
    auto it = link.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        HelpKeyword k;
        k.target = m.captured(1);
        k.keyword = PlainText(m.captured(3));
        const auto c = ctx.match(m.captured(2));
        // Without a number, or with one too large for an int, context is 0.
        if (c.hasMatch())
            k.context = c.captured(1).toInt();
        // A link without text, such as one around an image, could not be listed or searched.
        if (!k.keyword.isEmpty())
            out.push_back(k);
    }
    return out;
}

QStringList MatchHelpKeywords(const std::vector<HelpKeyword>& index, const QString& partialKey)
{
    // Both sides are folded before comparing, and the key may stand anywhere in the keyword. A
    // blank key is trimmed to an empty one and lists the whole index.
    const QString key = Folded(partialKey.trimmed());
    // Several links may share a keyword; it is listed once, at its first place. This comparison is
    // not folded, so spellings that differ in case both stay.
    QStringList out;
    for (const auto& k : index)
        if (key.isEmpty() || Folded(k.keyword).contains(key))
            if (!out.contains(k.keyword))
                out << k.keyword;
    return out;
}

// ------------------------------------------------------------------ the window

class HelpViewerWindow : public QWidget {
public:
    explicit HelpViewerWindow(const QString& helpFile) : QWidget(nullptr, Qt::Window)
    {
        // The window has no parent to delete it. Closing it does so, and the next WinHelp() after
        // that builds a new one.
        setAttribute(Qt::WA_DeleteOnClose, true);
        setWindowTitle(App::title() + QStringLiteral(" ヘルプ"));
        resize(860, 600);
        auto* lay = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        contentsButton_ = new QPushButton(QStringLiteral("目次"), this);
        backButton_ = new QPushButton(QStringLiteral("戻る"), this);
        forwardButton_ = new QPushButton(QStringLiteral("進む"), this);
        bar->addWidget(contentsButton_);
        bar->addWidget(backButton_);
        bar->addWidget(forwardButton_);
        bar->addStretch(1);
        lay->addLayout(bar);
        auto* split = new QSplitter(this);
        auto* side = new QWidget(split);
        auto* sideLay = new QVBoxLayout(side);
        sideLay->setContentsMargins(0, 0, 0, 0);
        sideLay->addWidget(new QLabel(QStringLiteral("調べたい語句の最初の数文字を入力してください。"), side));
        search_ = new QLineEdit(side);
        sideLay->addWidget(search_);
        list_ = new QListWidget(side);
        sideLay->addWidget(list_, 1);
        showButton_ = new QPushButton(QStringLiteral("表示"), side);
        sideLay->addWidget(showButton_);
        browser_ = new QTextBrowser(split);
        browser_->setOpenExternalLinks(false);
        split->addWidget(side);
        split->addWidget(browser_);
        // Extra width goes to the page, not to the keyword list.
        split->setStretchFactor(1, 1);
        lay->addWidget(split, 1);

        QObject::connect(search_, &QLineEdit::textChanged, this, [this](const QString&) { filter(); });
        QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { openSelected(); });
        QObject::connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { openSelected(); });
        QObject::connect(showButton_, &QPushButton::clicked, this, [this] { openSelected(); });
        QObject::connect(contentsButton_, &QPushButton::clicked, this, [this] { openContents(); });
        QObject::connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        // Comes last because it uses browser_, search_ and list_. If the index cannot be read, the
        // exception leaves the constructor and g_viewer stays null.
        setHelpFile(helpFile);
    }

    // Escape closes the viewer, as it closes a dialog.
    void keyPressEvent(QKeyEvent* e) override
    {
        // Escape with a modifier held goes on to QWidget like other keys.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }

    void setHelpFile(const QString& helpFile)
    {
        // The same path returns early, so the index is not read again while the viewer stays on
        // that file.
        if (helpFile == helpFile_)
            return;
        index_ = ReadHelpKeywords(helpFile);  // raises before anything changes
        helpFile_ = helpFile;
        browser_->setSearchPaths({QFileInfo(helpFile).absolutePath()});
        // The text already in the search box is applied to the new index.
        filter();
    }

    void openContents() { openTarget(QFileInfo(helpFile_).fileName()); }

    void openSearch(const QString& key)
    {
        search_->setText(key);
        // setText() emits textChanged only when the text differs. Filtering here also puts the
        // selection back on the first match when the same key is searched again.
        filter();
        search_->setFocus();
        search_->selectAll();
    }

    // Compares exactly, without the folding of the search, and the first entry wins when a keyword
    // occurs twice. On false, WinHelp() falls back to the search.
    bool openKeyword(const QString& keyword)
    {
        for (const auto& k : index_)
            if (k.keyword == keyword) {
                openTarget(k.target);
                return true;
            }
        return false;
    }

    bool openContext(int context)
    {
        for (const auto& k : index_)
            if (k.context == context) {
                openTarget(k.target);
                return true;
            }
        return false;
    }

    void openTarget(const QString& target)
    {
        // fromLocalFile() would take a "#" as part of the file name, so the target is cut first:
        // "page.html#anchor" gives the file "page.html" in the help folder and the fragment
        // "anchor".
        const QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile_).dir().filePath(target.section('#', 0, 0)));
        QUrl withAnchor = url;
        if (target.contains('#'))
            withAnchor.setFragment(target.section('#', 1));
        browser_->setSource(withAnchor);
        page_ = target;
    }

    void filter()
    {
        list_->clear();
        list_->addItems(MatchHelpKeywords(index_, search_->text()));
        // With the first match selected, Return or the button opens it without a click in the
        // list.
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    }

    bool openSelected()
    {
        QListWidgetItem* item = list_->currentItem();
        if (!item)
            return false;
        return openKeyword(item->text());
    }

    // Asks the browser rather than page_, because links, Back and Forward change the page without
    // openTarget(). page_ serves when the source has no file name.
    QString page() const
    {
        QUrl u = browser_->source();
        QString p = QFileInfo(u.toLocalFile()).fileName();
        if (u.hasFragment())
            p += '#' + u.fragment();
        return p.isEmpty() ? page_ : p;
    }
    QString searchText() const { return search_->text(); }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list_->count(); ++i)
            out << list_->item(i)->text();
        return out;
    }
    void typeSearch(const QString& t) { search_->setText(t); }

private:
    QString helpFile_;
    QString page_;
    std::vector<HelpKeyword> index_;
    QLineEdit* search_;
    QListWidget* list_;
    QTextBrowser* browser_;
    QPushButton *contentsButton_, *backButton_, *forwardButton_, *showButton_;
};

namespace {
QPointer<HelpViewerWindow> g_viewer;
}

HelpViewerWindow* CurrentHelpViewer() { return g_viewer.data(); }
QWidget* CurrentHelpWindow() { return g_viewer.data(); }

void WinHelp(QWidget* owner, const QString& helpFile, int command, const QString& key, int context)
{
    // Handled before the file check, so that closing works even when the help file is gone.
    if (command == HELP_QUIT) {
        if (g_viewer)
            g_viewer->close();
        return;
    }
    if (!HelpFileExists(helpFile))
        throw RuntimeError(QStringLiteral("ヘルプ ファイル %1 が見つかりません。").arg(QDir::toNativeSeparators(helpFile)), 53);
    if (!g_viewer) {
        g_viewer = new HelpViewerWindow(helpFile);  // raises when the index cannot be read
        if (owner && owner->window()) {
            // The offset of 40 pixels each way leaves the top left corner of the owner's window in
            // view.
            const QRect r = owner->window()->geometry();
            g_viewer->move(r.topLeft() + QPoint(40, 40));
        }
    } else {
        // The open window keeps its place and size; a failing read leaves it on the old file.
        g_viewer->setHelpFile(helpFile);
    }
    switch (command) {
    case HELP_CONTEXT:
        if (!g_viewer->openContext(context))
            g_viewer->openContents();
        break;
    case HELP_KEY:
        // An unknown keyword becomes the search text, so that near matches are offered.
        if (!g_viewer->openKeyword(key))
            g_viewer->openSearch(key);
        break;
    case HELP_PARTIALKEY:
        // The contents page fills the page pane while the focus goes to the search box.
        g_viewer->openContents();
        g_viewer->openSearch(key);
        break;
    // HELP_CONTENTS comes here, and so does a command not listed above.
    default:
        g_viewer->openContents();
        break;
    }
    keepWithinAvailableArea(g_viewer);
    g_viewer->show();
    // Qt knows the size of the window's frame only after show(), so the fit is made a second time.
    keepWithinAvailableArea(g_viewer);
    g_viewer->raise();
    g_viewer->activateWindow();
}

namespace HelpViewerState {
QString currentPage() { return g_viewer ? g_viewer->page() : QString(); }
QString searchText() { return g_viewer ? g_viewer->searchText() : QString(); }
QStringList listedKeywords() { return g_viewer ? g_viewer->listed() : QStringList(); }
// A closed window lives on until the event loop deletes it, so its visibility is tested as well as
// the pointer.
bool visible() { return g_viewer && g_viewer->isVisible(); }
bool searchAndOpen(const QString& text)
{
    if (!g_viewer)
        return false;
    // A changed text runs filter() through textChanged before setText() returns, so the first
    // match is already current for openSelected().
    g_viewer->typeSearch(text);
    return g_viewer->openSelected();
}
void close()
{
    if (g_viewer)
        g_viewer->close();
}
} // namespace HelpViewerState

} // namespace pf
