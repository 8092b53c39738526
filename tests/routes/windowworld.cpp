#include "routes/windowworld.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/flexgrid.h"
#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"
#include "routes/evaluationworld.h"
#include "routes/screens.h"
#include "shell/frm0Bgr.h"
#include "shell/frm0Start.h"
#include "anova/frm6BS.h"
#include "shell/stepform.h"

namespace windowroutes {

using routes::Action;

namespace {

const std::vector<pf::Form*>& Forms() { return pf::allForms(); }

pf::Form* FormNamed(const QString& name)
{
    for (pf::Form* f : Forms())
        if (f->Name() == name) return f;
    return nullptr;
}

// The windows a user sees: shown top-level windows, tool tips and pop-up menus aside.
std::vector<QWidget*> ShownWindows()
{
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || type == Qt::ToolTip || type == Qt::Popup) continue;
        shown.push_back(w);
    }
    return shown;
}

bool TakesInput(const QWidget* w) { return w->isVisible() && w->isEnabled() && !routes::blockedByModal(w); }

// The leaves of a form's menus that do something, in menu order.
std::vector<pf::MenuItem*> MenuLeaves(pf::Form& f)
{
    std::vector<pf::MenuItem*> leaves;
    std::function<void(pf::MenuItem*)> walk = [&](pf::MenuItem* m) {
        if (!m->Visible()) return;
        if (m->children().empty()) {
            if (m->Click && m->Caption() != "-") leaves.push_back(m);
            return;
        }
        for (pf::MenuItem* c : m->children()) walk(c);
    };
    for (pf::MenuItem* m : f.menus()) walk(m);
    return leaves;
}

std::vector<int> Shown(pf::Form& f, const std::function<bool(pf::Control*)>& kind)
{
    std::vector<int> idx;
    const auto& cs = f.controls();
    for (size_t i = 0; i < cs.size(); ++i)
        if (kind(cs[i]) && cs[i]->Visible() && cs[i]->widget() && cs[i]->widget()->isVisible()) idx.push_back(int(i));
    return idx;
}

bool IsButton(pf::Control* c) { return dynamic_cast<pf::CommandButton*>(c) != nullptr; }
bool IsToolbar(pf::Control* c) { return dynamic_cast<pf::Toolbar*>(c) != nullptr; }

// The step screens in the order of a study.
int StepOrder(const pf::Form& f)
{
    static const std::vector<QString> order{"frm4RYN", "frm1SseLect", "frm2Stz2L", "frm3Ck", "frm2SujHyoki",
                                            "frm5DBf", "frm6BS",      "frm7KandS", "frm8Kk"};
    for (size_t i = 0; i < order.size(); ++i)
        if (f.Name() == order[i] || (order[i] == "frm2Stz2L" && f.Name().startsWith("frm2Stz2L"))) return int(i) + 1;
    return 0;
}

QStringList MeanValues(const pf::FlexGridModel& means)
{
    QStringList l;
    for (int r = 1; r < means.Rows(); ++r)
        if (!means.cellText(r, 0).isEmpty()) l << means.cellText(r, 0);
    return l;
}

} // namespace

WindowWorld::WindowWorld(Start start) : start_(start)
{
    dataFolder_ = routes::sampleDataFolder();
    dataBytes_ = routes::folderBytes(dataFolder_);
}

std::map<QString, QByteArray> WindowWorld::files() const
{
    std::map<QString, QByteArray> m;
    QDirIterator it(scratch_->path(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        m[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return m;
}

void WindowWorld::start()
{
    // The starting point's own boxes are answered as it needs, not by a route's answers.
    pf::DialogScript::clear();
    testsupport::resetForTest();
    scratch_ = std::make_unique<QTemporaryDir>();
    saved_.clear();
    actions_ = 0;
    shownOrder_.clear();
    shownCount_ = 0;
    frm0Bgr->Show();
    startState();
    noteShown();
}

void WindowWorld::startState()
{
    if (start_ == Start::StartPage) {
        frm0Start->Show();
        return;
    }
    evalroutes::LoadDataSheet(2, 0);
    frm5DBf->setDataChangeCount(1);  // typed, not saved
    if (start_ == Start::DataScreen) return;
    pf::DialogScript::answer(pf::vbNo);  // the data are not saved
    pf::clickAt(frm5DBf->Command1);
    evalroutes::PoolAndGoOn({});
    pf::DialogScript::clear();
    if (start_ == Start::Evaluation) return;
    frm7KandSForm& f = *frm7KandS;
    pf::clickAt(f.Command5);
    for (int r = 1; r < f.flxGrid.Rows() && f.flxGridS.cellText(0, 2).isEmpty() && r < 30; ++r) pf::clickAt(f.flxGrid, r, 0);
    pf::clickAt(f.Command3);
    pf::clickAt(f.Command2);
    pf::clickAt(f.Command1);
    pf::DialogScript::clear();
}

void WindowWorld::finish() { testsupport::resetForTest(); }

void WindowWorld::noteShown()
{
    std::map<const void*, int> order;
    for (QWidget* w : ShownWindows()) {
        const auto it = shownOrder_.find(w);
        order[w] = it != shownOrder_.end() ? it->second : ++shownCount_;
    }
    shownOrder_ = order;
}

Action WindowWorld::next(routes::Generator& g)
{
    Action a;
    a.answers = g.answers();
    // After the end the route goes on from its starting point again.
    if (pf::App::endRequested()) return {"restart", {}, a.answers};
    // The windows by name: their order of creation differs from run to run.
    std::vector<pf::Form*> reach;
    for (pf::Form* f : Forms())
        if (routes::reachable(*f)) reach.push_back(f);
    if (reach.empty()) return {"noop", {}, a.answers};
    std::sort(reach.begin(), reach.end(), [](pf::Form* x, pf::Form* y) { return x->Name() < y->Name(); });
    pf::Form& f = *g.pick(reach);
    const QString on = QLatin1Char('.') + f.Name();
    // A screen viewed from the confirmation screen is closed by its close box more often:
    // the way back from a view is where a user may be stranded.
    const bool viewed = frm8Kk.loaded() && frm8Kk.object().ShowsForReading && !frm8Kk->Visible() &&
                        (&f == &frm6BS.object() || &f == &frm7KandS.object());
    if (viewed && g.chance(25)) return {"close" + on, {}, a.answers};
    // The confirmation screen's views of the ANOVA table and the evaluation screen are
    // opened more often, so that the screens viewed from it and their ways back are walked.
    if (&f == &frm8Kk.object() && g.chance(20)) {
        const auto leaves = MenuLeaves(f);
        std::vector<int> views;
        for (size_t i = 0; i < leaves.size(); ++i)
            if (leaves[i] == &frm8Kk->formVewItem[0] || leaves[i] == &frm8Kk->formVewItem[1]) views.push_back(int(i));
        if (!views.empty()) return {"menu" + on, {g.pick(views)}, a.answers};
    }
    const int r = g.below(100);
    if (r < 40) {
        const std::vector<int> b = Shown(f, IsButton);
        if (!b.empty()) return {"btn" + on, {g.pick(b)}, a.answers};
    } else if (r < 55) {
        const std::vector<int> t = Shown(f, IsToolbar);
        if (!t.empty()) {
            const int ti = g.pick(t);
            auto* bar = static_cast<pf::Toolbar*>(f.controls()[size_t(ti)]);
            return {"tb" + on, {ti, 1 + g.below(bar->count())}, a.answers};
        }
    } else if (r < 72) {
        // A menu opened, then one of its items, as the user reaches them.
        const auto leaves = MenuLeaves(f);
        std::vector<pf::MenuItem*> tops;
        for (pf::MenuItem* m : f.menus())
            if (m->Visible()) tops.push_back(m);
        if (!leaves.empty() && !tops.empty()) {
            pf::MenuItem* top = g.pick(tops);
            std::vector<int> under;
            std::function<void(pf::MenuItem*)> walk = [&](pf::MenuItem* m) {
                for (size_t i = 0; i < leaves.size(); ++i)
                    if (leaves[i] == m) under.push_back(int(i));
                for (pf::MenuItem* c : m->children()) walk(c);
            };
            walk(top);
            return {"menu" + on, {under.empty() ? g.below(int(leaves.size())) : g.pick(under)}, a.answers};
        }
    } else if (r < 88) {
        return {"close" + on, {}, a.answers};
    } else if (r < 93) {
        return {"esc" + on, {}, a.answers};
    } else if (frm5DBf.loaded() && routes::reachable(*frm5DBf)) {
        return {"type", {2 + g.below(16), 1 + g.below(2), g.below(90)}, a.answers};
    }
    return {"close" + on, {}, a.answers};
}

void WindowWorld::perform(const Action& a)
{
    ++actions_;
    const auto arg = [&](size_t i) { return i < a.args.size() ? a.args[i] : 0; };
    last_ = routes::format(a);
    unsavedBefore_.clear();
    if (!pf::App::endRequested())
        for (pf::Form* f : Forms())
        if (auto* s = dynamic_cast<StepForm*>(f); s && s->isLoaded() && s->HasUnsavedWork()) unsavedBefore_.push_back(f);
    saving_ = false;
    closedViewed_ = false;
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(QDir(scratch_->path()).filePath(QStringLiteral("saved%1.txt").arg(actions_)));
    if (a.kind == "restart") {
        const int done = actions_;
        pf::App::resetEndRequested();
        start();
        actions_ = done;
        // A program reset makes the screens afresh: nothing of before is left to drop.
        unsavedBefore_.clear();
        return;
    }
    const int dot = a.kind.indexOf('.');
    const QString verb = dot < 0 ? a.kind : a.kind.left(dot);
    pf::Form* f = dot < 0 ? nullptr : FormNamed(a.kind.mid(dot + 1));
    if (f && !f->isLoaded()) f = nullptr;
    if (verb == "btn" && f && arg(0) < int(f->controls().size())) {
        pf::clickAt(*f->controls()[size_t(arg(0))]);
    } else if (verb == "tb" && f && arg(0) < int(f->controls().size())) {
        if (auto* bar = dynamic_cast<pf::Toolbar*>(f->controls()[size_t(arg(0))])) {
            // The save button writes the screen's own file once it has one, without a dialog.
            saving_ = arg(1) >= 1 && arg(1) <= bar->count() && bar->Buttons(arg(1)).Key == QLatin1String("SAVE");
            pf::clickAt(*bar, arg(1));
        }
    } else if (verb == "menu" && f) {
        const auto leaves = MenuLeaves(*f);
        if (arg(0) < int(leaves.size())) {
            saving_ = leaves[size_t(arg(0))]->Caption().contains(QStringLiteral("保存"));
            routes::menuClick(*f, *leaves[size_t(arg(0))]);
        }
    } else if (verb == "close" && f && routes::reachable(*f)) {
        // (The ANOVA table viewed from the evaluation screen that the confirmation screen
        // shows leads back to that evaluation screen.)
        const bool overEvaluation = f == &frm6BS.object() && frm7KandS.loaded() && frm7KandS->Visible();
        closedViewed_ = frm8Kk.loaded() && frm8Kk.object().ShowsForReading && !frm8Kk->Visible() &&
                        (f == &frm6BS.object() || f == &frm7KandS.object()) && !overEvaluation &&
                        QThread::currentThread()->loopLevel() > 0;
        f->window()->close();
    } else if (verb == "esc" && f && routes::reachable(*f)) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != f->window()) target = f->window();
        QTest::keyClick(target, Qt::Key_Escape);
    } else if (a.kind == "type" && frm5DBf.loaded() && routes::reachable(*frm5DBf)) {
        if (pf::clickAt(frm5DBf->Fgrid, arg(0), arg(1))) {
            if (QWidget* w = QApplication::focusWidget()) {
                QTest::keyClicks(w, QString::number(40 + arg(2) * 0.25));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
            }
        }
    }
    for (const auto& r : pf::FileDialogScript::records()) saving_ = saving_ || r.save;
}

QString WindowWorld::check()
{
    const QString m = checkNow();
    if (qEnvironmentVariableIsSet("DOVRANE_ROUTE_TRACE")) {
        QStringList shown;
        for (QWidget* w : ShownWindows()) shown << w->windowTitle() + (TakesInput(w) ? "" : "(blocked)");
        std::printf("-- %d %s: %s%s\n", actions_, last_.toUtf8().constData(), shown.join(", ").toUtf8().constData(),
                    pf::App::endRequested() ? " (ended)" : "");
        for (const auto& b : routes::answered()) std::printf("   box: %s -> %d\n", b.prompt.toUtf8().constData(), b.answer);
    }
    return m;
}

QString WindowWorld::checkNow()
{
    const auto& boxes = routes::answered();
    int noes = 0, saves = saving_ ? 1 : 0;
    for (const auto& b : boxes) {
        noes += b.answer == pf::vbNo ? 1 : 0;
        // A save question answered はい saves (into the screen's own file, without a dialog).
        if (b.answer == pf::vbYes && b.prompt.contains(QStringLiteral("セーブ"))) {
            saving_ = true;
            ++saves;
        }
    }
    // Unsaved work goes only after a question answered いいえ (or a save).
    const bool ended = pf::App::endRequested();
    int dropped = 0;
    QStringList droppedNames;
    for (pf::Form* f : unsavedBefore_) {
        auto* s = static_cast<StepForm*>(f);
        // (A screen that stays loaded keeps its work, even where the user's own edit took
        // it back to what was saved.)
        if (ended || !s->isLoaded()) {
            ++dropped;
            droppedNames << f->Name();
        }
    }
    if (dropped > noes + saves)
        return QStringLiteral("unsaved work of %1 went without a question answered いいえ%2")
            .arg(droppedNames.join(' '), ended ? QStringLiteral(" (the program ended)") : QString());
    if (routes::folderBytes(dataFolder_) != dataBytes_) return QStringLiteral("the sample data files changed");
    const auto now = files();
    if (!saving_)
        for (const auto& [path, bytes] : saved_) {
            const auto it = now.find(path);
            if (it == now.end() || it->second != bytes) return QStringLiteral("the saved file %1 changed without a save").arg(path);
        }
    saved_ = now;
    if (ended) return QString();

    const std::vector<QWidget*> shown = ShownWindows();
    noteShown();
    std::map<const void*, int>& order = shownOrder_;
    bool anyInput = false;
    for (QWidget* w : shown) anyInput = anyInput || TakesInput(w);
    if (!anyInput) return QStringLiteral("the program runs with no window that takes input");
    // The background alone is no way on while a study's screens wait hidden.
    bool onlyBackground = true;
    for (QWidget* w : shown) onlyBackground = onlyBackground && frm0Bgr.loaded() && w == frm0Bgr->window();
    if (onlyBackground)
        for (pf::Form* f : Forms())
            if (f->isLoaded() && StepOrder(*f) > 0)
                return QStringLiteral("only the background is shown while %1 is loaded").arg(f->Name());
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!TakesInput(modal))
            return QStringLiteral("the modal window %1 blocks the others and cannot be reached").arg(modal->windowTitle());
        // A window that came up over the modal one takes input too.
        for (QWidget* w : shown)
            if (w != modal && !TakesInput(w) && order[w] > order[modal])
                return QStringLiteral("the window %1, opened over %2, takes no input").arg(w->windowTitle(), modal->windowTitle());
    }
    const int loops = QThread::currentThread()->loopLevel();
    if (loops > int(shown.size()))
        return QStringLiteral("%1 modal loops run under %2 windows shown").arg(loops).arg(shown.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // A few pixels of rounding from twips aside.
        const QRect display = screen->availableVirtualGeometry().adjusted(-8, -8, 8, 8);
        for (QWidget* w : shown)
            if (!display.contains(w->frameGeometry()))
                return QStringLiteral("the window %1 (%2,%3 %4x%5) lies outside the display (%6x%7)")
                    .arg(w->windowTitle()).arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height()).arg(display.width()).arg(display.height());
    }
    // A step screen is never modal to the whole program: the windows it opens (the print
    // dialog, the graph) take input beside it.
    for (pf::Form* f : Forms())
        if (StepOrder(*f) > 0 && f->isLoaded() && f->Visible() && f->window()->windowModality() == Qt::ApplicationModal)
            return QStringLiteral("%1 is shown modal to the whole program").arg(f->Name());
    // The close box of a screen viewed from the confirmation screen leads back to it.
    if (closedViewed_ && !(frm8Kk.loaded() && frm8Kk->Visible()))
        return QStringLiteral("the close box of %1 viewed from the confirmation screen did not lead back to it").arg(last_);
    // No later step screen kept loaded and hidden behind the front one.
    int front = 0;
    for (pf::Form* f : Forms())
        if (f->isLoaded() && f->Visible()) front = std::max(front, StepOrder(*f));
    // (The input screens before the data may wait hidden for the study's way back; the
    // screens of computed numbers may not.)
    // A screen viewed from the confirmation screen is shown while the screens after it
    // wait hidden: the ANOVA table in the loop of its view, the evaluation screen.
    const bool viewing = frm8Kk.loaded() && frm8Kk.object().ShowsForReading &&
                         ((front == StepOrder(frm6BS.object()) && QThread::currentThread()->loopLevel() > 0) ||
                          front == StepOrder(frm7KandS.object()));
    if (front > 0 && !viewing)
        for (pf::Form* f : Forms())
            if (f->isLoaded() && !f->Visible() && StepOrder(*f) > front && StepOrder(*f) >= 7)
                return QStringLiteral("%1 is kept loaded and hidden behind %2").arg(f->Name()).arg(front);
    // The ANOVA screen shown shows its table.
    if (frm6BS.loaded() && frm6BS->Visible()) {
        const pf::FlexGridModel& t = frm6BS->flxGrid;
        bool any = false;
        for (int r = 1; r < t.Rows() && !any; ++r) any = !t.cellText(r, 1).isEmpty();
        if (!any) return QStringLiteral("the ANOVA screen shows an empty table");
    }
    // The confirmation screen's process means are the evaluation screen's.
    if (frm8Kk.loaded() && frm7KandS.loaded()) {
        const QStringList current = MeanValues(frm7KandS->flxGridKs) + MeanValues(frm7KandS->flxGridKr);
        const pf::FlexGridModel& g8 = frm8Kk->flxGrid8;
        for (int r = 1; r < g8.Rows(); ++r)
            for (int c = 1; c < g8.Cols(); ++c)
                if (!g8.cellText(r, c).isEmpty() && !current.contains(g8.cellText(r, c)))
                    return QStringLiteral("the confirmation screen holds the process mean %1, the evaluation screen shows %2")
                        .arg(g8.cellText(r, c), current.join(' '));
    }
    return QString();
}

} // namespace windowroutes
