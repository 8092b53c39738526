#include "shell/studyreport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/longwork.h"
#include "platform/modaldialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/program.h"
#include "platform/quotedfile.h"
#include "shell/mdlDeclare.h"

namespace studyreport {

std::function<std::optional<Options>(const Options&, const QStringList&)> answerScript;

namespace {

QString Caption() { return QStringLiteral("報告書として保存"); }

struct Entry {
    pf::Form* form = nullptr;
    std::function<std::vector<pf::tableexport::Table>()> tables;
    std::function<pf::picturefile::Picture()> picture;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

// A program reset drops the screens' objects: their entries go with them (each screen enters
// its own again at its next design).
const bool resets = [] {
    pf::onProgramReset([] { Entries().clear(); });
    return true;
}();

Entry& EntryOf(pf::Form& form)
{
    (void)resets;
    for (Entry& e : Entries())
        if (e.form == &form) return e;
    Entries().push_back({&form, {}, {}});
    return Entries().back();
}

struct StudyGraph {
    QString window;
    std::function<std::optional<Section>()> section;
};

// Entered once, at the start-up (their folders' objects at namespace scope): kept across
// program resets.
std::vector<StudyGraph>& StudyGraphs()
{
    static std::vector<StudyGraph> graphs;
    return graphs;
}

// A screen's place in the study's order; the screens not named after the evaluation.
int RankOf(const QString& name)
{
    static const std::map<QString, int> ranks = {
        {QStringLiteral("frm3Ck"), 2}, {QStringLiteral("frm2SujHyoki"), 3}, {QStringLiteral("frm5DBf"), 4},
        {QStringLiteral("frm6BS"), 5}, {QStringLiteral("frmHalfNormal"), 6}, {QStringLiteral("frm7KandS"), 7},
        {QStringLiteral("frm7Back"), 9}, {QStringLiteral("frm8Kk"), 10}, {QStringLiteral("frmEGlf"), 10},
        {QStringLiteral("frmSnRatio"), 11}, {QStringLiteral("frmSnInteraction"), 12},
    };
    // Every linear graph's screen (frm2Stz2L, frm2Stz2L_2 .. _6) stands first.
    if (name.startsWith(QLatin1String("frm2Stz2L"))) return 1;
    const auto r = ranks.find(name);
    return r == ranks.end() ? 8 : r->second;
}

// A section's title: the screen's caption, but for the back data's window, which shows the
// caption of its design ("Form1").
QString SectionTitle(const pf::Form& form)
{
    if (form.Name() == QLatin1String("frm7Back")) return QStringLiteral("バックデータ");
    return form.Caption().trimmed();
}

QString NameAsWritten(const QString& name, int filterIndex)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("odt") || suffix == QLatin1String("pdf") || suffix == QLatin1String("html") ||
        suffix == QLatin1String("htm"))
        return name;
    return name + (filterIndex == 2 ? QStringLiteral(".pdf") : filterIndex == 3 ? QStringLiteral(".html") : QStringLiteral(".odt"));
}

} // namespace

QString ReportFilter()
{
    return QStringLiteral("ODF テキスト(*.odt)|*.odt|PDF(*.pdf)|*.pdf|HTML(*.html)|*.html");
}

std::optional<Options> AskOptions(QWidget* window, const Options& offered, const QStringList& sections)
{
    if (answerScript) return answerScript(offered, sections);
    pf::ModalDialog<QDialog> owner(window);
    QDialog& dialog = *owner;
    dialog.setWindowTitle(Caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* title = new QLineEdit(offered.title, &dialog);
    auto* author = new QLineEdit(offered.author, &dialog);
    auto* comment = new QPlainTextEdit(offered.comment, &dialog);
    comment->setMaximumHeight(90);
    title->setAccessibleName(QStringLiteral("表題"));
    author->setAccessibleName(QStringLiteral("作成者"));
    comment->setAccessibleName(QStringLiteral("コメント"));
    form->addRow(QStringLiteral("表題"), title);
    form->addRow(QStringLiteral("作成者"), author);
    form->addRow(QStringLiteral("コメント"), comment);
    layout->addLayout(form);
    auto* group = new QGroupBox(QStringLiteral("載せる項目"), &dialog);
    auto* boxes = new QVBoxLayout(group);
    std::vector<QCheckBox*> checks;
    for (int i = 0; i < sections.size(); ++i) {
        auto* c = new QCheckBox(sections[i], group);
        c->setChecked(size_t(i) >= offered.sections.size() || offered.sections[size_t(i)]);
        boxes->addWidget(c);
        checks.push_back(c);
    }
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Nothing of the dialog is read when its window took it while it waited.
    const std::optional<int> answer = owner.exec();
    if (!answer) return std::nullopt;
    std::optional<Options> o;
    if (*answer == QDialog::Accepted) {
        o.emplace();
        o->title = title->text();
        o->author = author->text();
        o->comment = comment->toPlainText();
        for (QCheckBox* c : checks) o->sections.push_back(c->isChecked());
    }
    return o;
}

bool SaveReport(QWidget* window, const QString& study, const std::vector<Section>& all)
{
    QStringList names;
    for (const Section& s : all) names << s.title;
    Options offered;
    offered.title = study;
    offered.sections.assign(all.size(), true);
    const std::optional<Options> chosen = AskOptions(window, offered, names);
    if (!chosen) return false;
    std::vector<Section> taken;
    for (size_t i = 0; i < all.size(); ++i)
        if (i >= chosen->sections.size() || chosen->sections[i]) taken.push_back(all[i]);

    pf::CommonDialog dlg;
    dlg.Filter = ReportFilter();
    dlg.FilterIndex = 1;
    dlg.Flags = pf::cdlOFNOverwritePrompt;
    dlg.DialogTitle = Caption();
    dlg.CancelError = false;
    dlg.NameAsWritten = NameAsWritten;
    if (!dlg.ShowSave(window) || dlg.FileName.isEmpty()) return false;
    const QString path = dlg.FileName;

    pf::reportdocument::Head head;
    head.study = study;
    head.title = chosen->title;
    head.author = chosen->author;
    head.comment = chosen->comment;
    head.date = QDate::currentDate();
    // A long study shows its progress, a section at a time (the one progress dialog of long
    // works, with its cancel: a report cancelled writes nothing).
    struct Cancelled {};
    std::optional<pf::LongWork> work;
    const pf::FrontWindowFor over(window ? window->window() : pf::frontWindow());
    work.emplace(QStringLiteral("報告書を作成しています..."));
    const pf::reportdocument::Progress progress = [&work](int done, int all) {
        if (!work->step(done, all)) throw Cancelled{};
    };
    try {
        const QByteArray bytes = pf::reportdocument::Bytes(pf::reportdocument::KindOf(path), head, taken,
                                                           pf::Printer().DocumentLayout(), progress);
        work.reset();
        pf::writeUserFile(path, bytes);
        return true;
    } catch (const Cancelled&) {
        return false;
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (const pf::RuntimeError& e) {
        work.reset();
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
    return false;
}

void EnterTables(pf::Form& form, std::function<std::vector<pf::tableexport::Table>()> tables)
{
    EntryOf(form).tables = std::move(tables);
}

void EnterGraph(pf::Form& form, std::function<pf::picturefile::Picture()> picture)
{
    EntryOf(form).picture = std::move(picture);
}

void EnterStudyGraph(const QString& window, const QString& title,
                     std::function<std::optional<pf::picturefile::Picture>()> picture)
{
    EnterStudySection(window, [title, picture = std::move(picture)]() -> std::optional<Section> {
        std::optional<pf::picturefile::Picture> p = picture();
        if (!p) return std::nullopt;
        Section s;
        s.title = title;
        s.graphs.push_back({title, std::move(*p)});
        return s;
    });
}

void EnterStudySection(const QString& window, std::function<std::optional<Section>()> section)
{
    StudyGraphs().push_back({window, std::move(section)});
}

std::vector<Section> LoadedSections(const pf::Form* from)
{
    // The screens after the one the report is saved from are left behind (◀ went back over
    // them); those the study's records draw give none once their screen is unloaded.
    const int last = from ? RankOf(from->Name()) : std::numeric_limits<int>::max();
    const auto drawnFromRecords = [](const QString& window) {
        return std::any_of(StudyGraphs().begin(), StudyGraphs().end(), [&window](const StudyGraph& g) { return g.window == window; });
    };
    // Each section with its place in the study's order.
    std::vector<std::pair<int, std::function<Section()>>> placed;
    for (const Entry& e : Entries()) {
        const bool picture = e.picture && !drawnFromRecords(e.form->Name());
        if (!e.form->isLoaded() || !(e.tables || (picture && e.form->Visible())) || RankOf(e.form->Name()) > last) continue;
        // The entry's copy: a screen loaded while the sections are drawn enters its own.
        placed.push_back({RankOf(e.form->Name()), [e, picture] {
                              Section s;
                              s.title = SectionTitle(*e.form);
                              if (e.tables) s.tables = e.tables();
                              if (picture) s.graphs.push_back({s.title, e.picture()});
                              return s;
                          }});
    }
    for (const StudyGraph& g : StudyGraphs())
        placed.push_back({RankOf(g.window), [g] { return g.section().value_or(Section()); }});
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Section> out;
    for (const auto& p : placed) {
        Section s = p.second();
        if (!s.tables.empty() || !s.graphs.empty()) out.push_back(std::move(s));
    }
    return out;
}

void AddReportItem(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before)
{
    pf::MenuItem& item = form.ownMenuItem(QStringLiteral("mnuSaveReport"));
    item.setCaption(Caption() + QStringLiteral("(&R)"));
    item.Click = [&form] {
        const QString study = mdlDeclare::StudyTitle.isEmpty() ? form.Caption() : mdlDeclare::StudyTitle;
        SaveReport(form.window(), study, LoadedSections(&form));
    };
    menu.insert(item, before);
}

} // namespace studyreport
