/*
 * Turns windows, folders and grids into answers and plain text that a test can compare between two
 * moments. A menu click first asks reachable, which in turn asks blockedByModal, before the item
 * is touched. Nothing is kept between calls, so an answer holds only for the moment it was taken.
 */
#include "routes/screens.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QWidget>
#include <algorithm>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/form.h"

namespace routes {

bool blockedByModal(const QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !w) return false;
    const QWidget* own = w->window();
    if (own == modal || modal->isAncestorOf(w)) return false;
    if (modal->windowModality() == Qt::ApplicationModal) return true;
    // A window-modal dialog blocks just the windows up its parent chain. A parent may be a child
    // widget, so its window() is compared, not the parent itself.
    for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
        if (p->window() == own) return true;
    return false;
}

bool reachable(pf::Form& form)
{
    if (!form.isLoaded() || !form.Visible()) return false;
    QWidget* w = form.window();
    return w && w->isVisible() && w->isEnabled() && !blockedByModal(w);
}

bool menuClick(pf::Form& form, pf::MenuItem& item)
{
    if (!reachable(form) || !item.Enabled() || !item.Visible()) return false;
    item.click();
    return true;
}

QByteArray folderBytes(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // The iterator promises no order; unsorted, an unchanged folder could give different bytes.
    std::sort(files.begin(), files.end());
    QByteArray all;
    for (const QString& f : files) {
        QFile file(f);
        all += f.toUtf8() + '\n';
        // A file that cannot be opened still contributes its path, so its presence shows.
        if (file.open(QIODevice::ReadOnly)) all += file.readAll();
        all += '\n';
    }
    return all;
}

QString sampleDataFolder()
{
    // Both subfolders are tried under the first base before the second base is looked at.
    for (const QString& base : {pf::App::path(), QCoreApplication::applicationDirPath()})
        for (const QString& sub : {QStringLiteral("データファイル"), QStringLiteral("data/データファイル")}) {
            const QString f = QDir(base).filePath(sub);
            if (QDir(f).exists()) return f;
        }
    return QString();
}

QString gridText(const pf::FlexGridModel& g, int firstRow)
{
    // Taken after every action, several grids at a time: one line's buffer for all rows.
    QString s;
    QString line;
    for (int r = firstRow; r < g.Rows(); ++r) {
        line.clear();
        bool any = false;
        for (int c = 0; c < g.Cols(); ++c) {
            const QString& t = g.cellText(r, c);
            any = any || !t.isEmpty();
            line += t;
            line += u'|';
        }
        // Blank rows are dropped but numbers stay those of the grid: rows (a, empty), blank, (b,
        // c) give "0:a||" and "2:b|c|".
        if (!any) continue;
        s += QString::number(r);
        s += u':';
        s += line;
        s += u'\n';
    }
    return s;
}

QStringList columnText(const pf::FlexGridModel& g, int col, int firstRow)
{
    QStringList l;
    if (col < 0 || col >= g.Cols()) return l;
    for (int r = firstRow; r < g.Rows(); ++r) l << g.cellText(r, col);
    return l;
}

QString firstDifference(const QString& shown, const QString& wanted)
{
    const QStringList a = shown.split('\n'), b = wanted.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter text is padded with empty lines, so a surplus line counts as a difference
        // only if it has text.
        const QString x = i < a.size() ? a[i] : QString(), y = i < b.size() ? b[i] : QString();
        // One arg call fills all three places at once, so a "%1" inside a cell text stays as it
        // is.
        if (x != y) return QStringLiteral("line %1: \"%2\" where \"%3\"").arg(QString::number(i + 1), x, y);
    }
    return QString();
}

} // namespace routes
