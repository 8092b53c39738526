#include "shell/reportmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "platform/msgbox.h"
#include "platform/popupmenu.h"
#include "platform/quotedfile.h"
#include "shell/mdlDeclare.h"

namespace reportmenu {

namespace {

QString CopyTableCaption() { return QStringLiteral("表をコピー(&C)"); }
QString SaveCsvCaption() { return QStringLiteral("CSVで保存(&V)"); }
QString CopyPictureCaption() { return QStringLiteral("画像をコピー(&C)"); }
QString SavePictureCaption() { return QStringLiteral("画像として保存(&I)"); }

// The caption without its access key, as a dialog's title: "CSVで保存".
QString DialogTitleOf(const QString& caption)
{
    QString t = caption;
    t.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return t;
}

// The save dialog of a report file: its name, or empty when cancelled or refused. A name
// the program keeps is refused before anything else is asked of it.
QString AskFileName(QWidget* window, const QString& filter, const QString& title,
                    std::function<QString(const QString&, int)> nameAsWritten = {}, bool overwritePrompt = true)
{
    pf::CommonDialog dlg;
    dlg.Filter = filter;
    dlg.FilterIndex = 1;
    dlg.Flags = overwritePrompt ? pf::cdlOFNOverwritePrompt : 0;
    dlg.DialogTitle = title;
    dlg.CancelError = false;
    dlg.NameAsWritten = std::move(nameAsWritten);
    if (!dlg.ShowSave(window) || dlg.FileName.isEmpty()) return QString();
    return dlg.FileName;
}

bool IsSvgName(const QString& path) { return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0; }

// A picture's name as it is written: a name that ends in neither ".png" nor ".svg" gets the
// ending of the kind chosen (SVG under the SVG filter, else PNG).
QString PictureNameAsWritten(const QString& name, int filterIndex)
{
    const QString suffix = QFileInfo(name).suffix();
    if (IsSvgName(name) || suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return name;
    return name + (filterIndex == 2 ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

// The file written whole or not at all, by the program's file writer (a name it keeps
// refused); a failure told with its description, as a save tells it. True when written.
bool WriteWhole(const QString& path, const std::function<QByteArray()>& bytes)
{
    try {
        pf::writeUserFile(path, bytes());
        return true;
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
    return false;
}

bool HasFocus(const pf::MSFlexGrid* grid)
{
    const QWidget* view = grid ? grid->widget() : nullptr;
    const QWidget* focus = QApplication::focusWidget();
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

// The context menu of a graph window: a right click on the window, outside the places the
// user clicks to pick, offers the picture's two items.
class PictureMenu : public QObject {
public:
    PictureMenu(pf::Form& form, Pictures picture, std::function<bool(QWidget*, const QPoint&)> clickable)
        : QObject(form.window()), form_(form), picture_(std::move(picture)), clickable_(std::move(clickable))
    {
        setObjectName(QStringLiteral("reportmenu::PictureMenu"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        const auto* e = static_cast<QContextMenuEvent*>(event);
        QWidget* under = window->childAt(e->pos());
        if (under && clickable_ && clickable_(under, under->mapFrom(window, e->pos()))) return false;
        const QPoint at = e->globalPos();
        pf::Form& form = form_;
        const Pictures picture = picture_;
        pf::App::dispatch([&form, picture, at] {
            const int chosen = pf::PopupMenu(form.window(), {CopyPictureCaption(), SavePictureCaption()}, at);
            if (chosen == 0) CopyPicture(picture());
            else if (chosen == 1) SavePicture(form, picture());
        });
        return true;
    }

private:
    pf::Form& form_;
    Pictures picture_;
    std::function<bool(QWidget*, const QPoint&)> clickable_;
};

} // namespace

QString TitleOf(const QString& name)
{
    return mdlDeclare::StudyTitle.isEmpty() ? name : mdlDeclare::StudyTitle + QStringLiteral("   ") + name;
}

std::vector<QStringList> GroupHeadings(const pf::MSFlexGrid& grid, const pf::Control& frame,
                                       const std::vector<const pf::Label*>& labels)
{
    if (!frame.Visible() || frame.Height() <= 0) return {};
    std::vector<pf::tableexport::Span> spans;
    for (const pf::Label* l : labels)
        if (l && l->Visible() && l->Width() > 0 && !l->Caption().isEmpty()) spans.push_back({l->Left(), l->Caption()});
    if (spans.empty()) return {};
    return {pf::tableexport::HeadingOver(grid, spans)};
}

QString CsvFilter() { return QStringLiteral("CSV ファイル(*.csv)|*.csv|すべて(*.*)|*.*"); }
QString PictureFilter() { return QStringLiteral("PNG 画像(*.png)|*.png|SVG 画像(*.svg)|*.svg"); }

void AddTableItems(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before, Tables tables, bool ctrlC)
{
    pf::MenuItem& copy = form.ownMenuItem(QStringLiteral("mnuCopyTable"));
    pf::MenuItem& csv = form.ownMenuItem(QStringLiteral("mnuSaveCsv"));
    copy.setCaption(CopyTableCaption());
    copy.setShortcut(ctrlC ? QStringLiteral("Ctrl+C") : QString());
    csv.setCaption(SaveCsvCaption());
    copy.Click = [tables] { CopyTables(tables()); };
    csv.Click = [&form, tables] { SaveCsv(form, tables()); };
    menu.insert(copy, before);
    menu.insert(csv, before);
}

std::vector<pf::tableexport::Table> TablesToCopy(const std::vector<ScreenTable>& tables)
{
    const auto marked = [](pf::tableexport::Table table, const ScreenTable& t) {
        table.source = t.source;
        return table;
    };
    for (const ScreenTable& t : tables)
        if (HasFocus(t.grid)) {
            if (pf::tableexport::HasBlock(*t.grid))
                return {marked(pf::tableexport::SelectedTable(*t.grid, t.title, t.above), t)};
            return {marked(pf::tableexport::GridTable(*t.grid, t.title, t.above), t)};
        }
    std::vector<pf::tableexport::Table> all;
    for (const ScreenTable& t : tables)
        if (t.grid) all.push_back(marked(pf::tableexport::GridTable(*t.grid, t.title, t.above), t));
    return all;
}

void CopyTables(const std::vector<ScreenTable>& tables) { pf::tableexport::Copy(TablesToCopy(tables)); }

QString TableName(const QString& title)
{
    const QString study = mdlDeclare::StudyTitle + QStringLiteral("   ");
    QString name = !mdlDeclare::StudyTitle.isEmpty() && title.startsWith(study) ? title.mid(study.size()) : title;
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    name.replace(unsafe, QStringLiteral("_"));
    return name.trimmed();
}

std::vector<QString> CsvFiles(const QString& chosen, const QStringList& titles)
{
    if (titles.size() <= 1) return {chosen};
    const QFileInfo info(chosen);
    QString stem = info.fileName();
    if (stem.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) stem.chop(4);
    std::vector<QString> files;
    for (const QString& title : titles) {
        const QString name = TableName(title);
        files.push_back(info.dir().filePath(stem + (name.isEmpty() ? QString() : u'_' + name) + QStringLiteral(".csv")));
    }
    return files;
}

bool SaveCsv(pf::Form& form, const std::vector<ScreenTable>& tables)
{
    std::vector<pf::tableexport::Table> all;
    for (const ScreenTable& t : tables)
        if (t.grid) all.push_back(pf::tableexport::GridTable(*t.grid, t.title, t.above));
    return SaveCsv(form.window(), all);
}

bool SaveCsv(QWidget* window, const std::vector<pf::tableexport::Table>& all)
{
    // Every box of the save (the refusal, the replace question, a failed write) is owned by
    // the window that saves.
    const pf::FrontWindowFor over(window ? window->window() : pf::frontWindow());
    QStringList titles;
    for (const pf::tableexport::Table& t : all) titles << t.title;
    const QString title = DialogTitleOf(SaveCsvCaption());
    // Several tables: the dialog's name is not written itself, the files of the tables are
    // asked about at once.
    const QString path = AskFileName(window, CsvFilter(), title, {}, all.size() <= 1);
    if (path.isEmpty()) return false;
    const std::vector<QString> files = CsvFiles(path, titles);
    if (all.size() > 1) {
        QStringList existing;
        for (const QString& f : files)
            if (QFileInfo::exists(f)) existing << QFileInfo(f).fileName();
        if (!existing.isEmpty() &&
            pf::MsgBox(QStringLiteral("%1 は既に存在します。\n置き換えますか?").arg(existing.join(QStringLiteral("\n"))),
                       pf::vbYesNo | pf::vbExclamation | pf::vbDefaultButton2, title) != pf::vbYes)
            return false;
    }
    for (size_t i = 0; i < all.size() && i < files.size(); ++i) {
        const pf::tableexport::Table& t = all[i];
        if (!WriteWhole(files[i], [&t] { return pf::tableexport::Csv(t); })) return false;
    }
    return !all.empty();
}

void AddPictureItems(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before, Pictures picture)
{
    pf::MenuItem& copy = form.ownMenuItem(QStringLiteral("mnuCopyPicture"));
    pf::MenuItem& save = form.ownMenuItem(QStringLiteral("mnuSavePicture"));
    copy.setCaption(CopyPictureCaption());
    save.setCaption(SavePictureCaption());
    copy.Click = [picture] { CopyPicture(picture()); };
    save.Click = [&form, picture] { SavePicture(form, picture()); };
    menu.insert(copy, before);
    menu.insert(save, before);
}

void AttachPictureMenu(pf::Form& form, Pictures picture, std::function<bool(QWidget*, const QPoint&)> clickable)
{
    QWidget* window = form.window();
    if (!window || window->findChild<QObject*>(QStringLiteral("reportmenu::PictureMenu"), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new PictureMenu(form, std::move(picture), std::move(clickable)));
}

void CopyPicture(const Picture& picture) { pf::picturefile::Copy(picture); }

QString PictureTitle(const QString& graph) { return TitleOf(graph); }

bool SavePicture(pf::Form& form, const Picture& picture) { return SavePicture(form.window(), picture); }

bool SavePicture(QWidget* window, const Picture& picture)
{
    const pf::FrontWindowFor over(window ? window->window() : pf::frontWindow());
    const QString path = AskFileName(window, PictureFilter(), DialogTitleOf(SavePictureCaption()), PictureNameAsWritten);
    if (path.isEmpty()) return false;
    const bool svg = IsSvgName(path);
    return WriteWhole(path, [&picture, svg] { return svg ? picture.svg : pf::picturefile::Png(picture); });
}

} // namespace reportmenu
