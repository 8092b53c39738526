// Times every action of the window of studies on any array on its largest studies: L32 with
// 50 observations a run, 15 factors and 5 interactions; L64(2^63) with 50 a run, 20 factors
// and 6 interactions; L64(4^21) with 50 a run, 15 factors and 1 interaction (on three
// columns); L81(3^40) with 50 a run, 20 factors and 3 interactions, and the same by stages
// (分割法: A the first stage, B the second, the rest the third); the data
// analysed as データ（平均） and as an SN ratio; and the same L81 with a classified
// characteristic (計数分類値 of 10 classes, the most a characteristic takes: a run's 50 items
// counted in them), its accumulation analysis, the prediction of each cumulative class and the
// band graph in place of the responses and the response graph. For each action it prints the time of the computation alone (the
// record's functions) and of the whole action as the window takes it (the record changed,
// the tab in front drawn, the whole window painted, which is more than a repaint after the
// action needs), and the paint of the window, the graph and each table alone (into one image
// kept across the actions, as the backing store is), and the window grabbed to a new image, per
// action in milliseconds, against one frame (16 ms); first the chooser alone on the request
// it searches longest for. Beside each action painted whole, the same action as the screen
// takes it ("..., repainted"): the action, then what it marked for repainting laid out and
// painted by Qt into the window's backing store as the event loop does (only the widgets whose
// contents changed, in the regions they marked), which is what a user waits for. Run it from a
// Release tree on an idle machine (the first line names the build type); on a loaded one count
// the actions' instructions instead (bench/arrays_instructions.py runs it under callgrind).
//
//   arrays_bench [repetitions [array or "chooser"]]
//
// With ARRAYS_BENCH_PAINTS=1 in the environment each repainted action lists, once, the
// widgets Qt painted for it (a table's viewport by its table's name), the pixels of each and
// its size; with ARRAYS_BENCH_PAINTS=2 each region's rectangles too. With
// ARRAYS_BENCH_ACTION=TEXT only the actions whose names hold TEXT are repeated (the others are
// taken once, to set the study up), e.g. to profile one action with perf.
//
// Beside each time the processor time of the thread that took the action and of the whole
// process, per action.
//
// With an array's name (e.g. "L64(2^63)") only the studies on that array are timed, with
// "split" only the split L81 (its stages as the chooser by stages proposes them), with
// "classified" only the classified L81, with "chooser" only the chooser alone.
//
// With ARRAYS_BENCH_RECOVERY=1 the recovery copies run as in the program (into a folder of
// their own, removed at the end), each change copied at once rather than within two
// seconds, so that every action repainted takes the copy of its change on the screen's thread
// (its image made, the write handed to the writer's thread); without it no copy is made.
// Either way the copy's image of each study is timed alone.
#include <QApplication>
#include <QTemporaryDir>
#include <QComboBox>
#include <QImage>
#include <QPaintEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "arrays/StudyAnalysis.h"
#include "arrays/ArraysWindow.h"
#include "arrays/Chooser.h"
#include "arrays/ClassifiedData.h"
#include "arrays/ClassifiedTables.h"
#include "arrays/ResponseGraph.h"
#include "arrays/SplitPlot.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/style.h"
#include "shell/recovery.h"

#if DOVRANE_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

namespace {

using arrays::Study;

Study Largest()
{
    Study s = arrays::NewStudy(arrays::ArrayId::L32, 50);
    const int columns[] = {1, 2, 4, 8, 16, 7, 11, 12, 13, 14, 15, 17, 18, 20, 24};
    for (int i = 0; i < 15; ++i) {
        arrays::Factor f;
        f.symbol = QString(QChar(u'A' + i));
        f.columns = {columns[i]};
        arrays::AssignFactor(s, f);
    }
    for (const auto& [a, b] : {std::pair{"A", "B"}, std::pair{"A", "C"}, std::pair{"B", "C"}, std::pair{"A", "D"},
                               std::pair{"B", "D"}})
        arrays::AddInteraction(s, QString::fromLatin1(a), QString::fromLatin1(b));
    std::mt19937 random(20261216);
    std::normal_distribution<double> y(50, 4);
    for (auto& run : s.data)
        for (auto& v : run) v = y(random);
    return s;
}

// A study of 50 observations a run on the array, as the chooser assigns the factors.
Study Chosen(arrays::ArrayId id, int levels, int factors, int interactions)
{
    arrays::ChooserRequest r;
    r.counts[size_t(levels)] = factors;
    for (int k = 0; k < interactions; ++k)
        r.interactions.emplace_back(QString(QChar(char16_t(u'A' + k / 2))), QString(QChar(char16_t(u'B' + k / 2 + k % 2))));
    const arrays::Proposals p = arrays::ProposeArrays(r, {id});
    Study s = arrays::StudyOf(p.proposals.at(0), arrays::NewStudy(id, 50));
    std::mt19937 random(20261216);
    std::normal_distribution<double> y(50, 4);
    for (auto& run : s.data)
        for (auto& v : run) v = y(random);
    return s;
}

// The same on L81 by stages (分割法), as the chooser by stages assigns them: A the first
// stage, B the second, the rest the third.
Study ChosenSplit()
{
    arrays::ChooserRequest r;
    r.counts[3] = 20;
    for (int k = 0; k < 3; ++k)
        r.interactions.emplace_back(QString(QChar(char16_t(u'A' + k / 2))), QString(QChar(char16_t(u'B' + k / 2 + k % 2))));
    r.stages = {{QStringLiteral("A")}, {QStringLiteral("B")}};
    const arrays::Proposals p = arrays::ProposeArrays(r, {arrays::ArrayId::L81});
    if (p.proposals.empty()) {
        std::fprintf(stderr, "no split L81: %s\n", qPrintable(p.refusal));
        std::exit(1);
    }
    Study s = arrays::StudyOf(p.proposals.at(0), arrays::NewStudy(arrays::ArrayId::L81, 50));
    std::mt19937 random(20261216);
    std::normal_distribution<double> y(50, 4);
    for (auto& run : s.data)
        for (auto& v : run) v = y(random);
    return s;
}

// The L81 study of Chosen with a classified characteristic: 計数分類値 of 10 classes, a run's
// 50 items counted in them, each item's class drawn at random and moved toward the later
// classes by the run's levels of A, B and C (so that the factors have effects to find).
Study ChosenClassified()
{
    Study s = Chosen(arrays::ArrayId::L81, 3, 20, 3);
    arrays::SetRepeats(s, arrays::kMostClasses);
    s.response = arrays::Response::ClassCounts;
    std::mt19937 random(20261218);
    for (int run = 1; run <= int(s.data.size()); ++run) {
        int shift = 0;
        for (size_t i = 0; i < 3; ++i) shift += arrays::LevelOf(s, s.factors[i], run) - 1;
        std::vector<std::optional<double>> counts(size_t(arrays::kMostClasses), 0.0);
        for (int item = 0; item < 50; ++item) {
            const int k = std::min(arrays::kMostClasses - 1, int(random() % 5) + shift);
            counts[size_t(k)] = *counts[size_t(k)] + 1;
        }
        s.data[size_t(run - 1)] = counts;
    }
    if (const QString refusal = arrays::ClassifiedRefusal(s); !refusal.isEmpty()) {
        std::fprintf(stderr, "the classified L81 is refused: %s\n", qPrintable(refusal));
        std::exit(1);
    }
    return s;
}

double CpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// An action's wall time, and beside it the processor time of the thread that took it and of
// the whole process (Qt's raster engine fills a tall area in its own pool of threads, which
// the thread painting waits for): a wall time above the process's time is time the machine
// gave to others.
struct Timing {
    double wall = 0, thread = 0, process = 0;
};

Timing Time(int repetitions, const std::function<void()>& action)
{
    const double thread0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), process0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) action();
    Timing t;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / repetitions;
    t.thread = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0) / repetitions;
    t.process = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) / repetitions;
    return t;
}

void Report(const char* what, const Timing& t)
{
    std::printf("  %-44s %8.3f ms  %-21s (processor: thread %.3f, process %.3f ms)\n", what, t.wall,
                t.wall <= 16 ? "within one frame" : "LONGER THAN ONE FRAME", t.thread, t.process);
}

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no), the action taken once more
// after its timing with its instructions collected, dumped under the study's and the action's
// names: counts the machine's load cannot move (bench/arrays_instructions.py reads them).
std::string g_study;
void Measure(const char* what, int repetitions, const std::function<void()>& action)
{
    // With ARRAYS_BENCH_ACTION only the actions so named are repeated, the others taken once.
    if (const char* only = std::getenv("ARRAYS_BENCH_ACTION"); only && !std::strstr(what, only)) repetitions = 1;
    Report(what, Time(repetitions, action));
#if DOVRANE_HAVE_CALLGRIND_H
    if (RUNNING_ON_VALGRIND) {
        CALLGRIND_TOGGLE_COLLECT;
        action();
        CALLGRIND_TOGGLE_COLLECT;
        const std::string label = g_study + " | " + what;
        CALLGRIND_DUMP_STATS_AT(label.c_str());
    }
#endif
}

void Computations(const Study& s, int repetitions)
{
    arrays::Responses r;
    arrays::Anova a;
    Measure("responses", repetitions, [&] { r = arrays::ResponsesOf(s); });
    Measure("ANOVA", repetitions, [&] { a = arrays::AnovaOf(s, r); });
    std::vector<arrays::FactorEffect> table;
    Measure("response table", repetitions, [&] { table = arrays::ResponseTableOf(s, r); });
    Measure("prediction and confirmation", repetitions, [&] {
               const auto levels = arrays::LevelsToPredict(s, table);
               const arrays::Prediction p = arrays::PredictionOf(s, r, a, levels, s.oldLevels);
               (void)arrays::ConfirmationOf(s, a, p);
           });
}

// The same of a classified characteristic: its accumulation analysis, the levels' cumulative
// shares, the prediction of each cumulative class with its confirmation, the band graph's bars.
void ClassifiedComputations(const Study& s, int repetitions)
{
    analysis::AccumulationAnova a;
    std::vector<analysis::ClassLevels> byLevel;
    Measure("accumulation ANOVA", repetitions, [&] { a = arrays::AccumulationAnovaOf(s); });
    Measure("cumulative shares by level", repetitions, [&] { byLevel = arrays::CumulativeByLevelOf(s); });
    Measure("prediction of each cumulative class", repetitions, [&] {
               const auto levels = arrays::ClassLevelsToPredict(s, byLevel);
               (void)arrays::ClassifiedPredictionOf(s, a, levels, s.oldLevels);
           });
    Measure("band graph's bars", repetitions, [&] { (void)arrays::BandGraphOf(s, a, byLevel); });
}

// What the study typed into the window lacks of the study to time (its array, observations a
// run, factors, interactions, every observation to the digits pasted), empty when nothing:
// an action timed on a study the setting-up left short times nothing worth knowing.
QString Unlike(const Study& typed, const Study& s)
{
    if (typed.array != s.array) return QStringLiteral("another array");
    if (typed.splitStages != s.splitStages) return QStringLiteral("other stages");
    if (typed.repeats != s.repeats) return QStringLiteral("%1 observations a run, not %2").arg(typed.repeats).arg(s.repeats);
    if (typed.response != s.response) return QStringLiteral("another characteristic");
    if (typed.factors.size() != s.factors.size() || typed.interactions.size() != s.interactions.size())
        return QStringLiteral("%1 factors and %2 interactions, not %3 and %4")
            .arg(typed.factors.size()).arg(typed.interactions.size()).arg(s.factors.size()).arg(s.interactions.size());
    for (size_t r = 0; r < s.data.size(); ++r)
        for (size_t k = 0; k < s.data[r].size(); ++k)
            if (!typed.data[r][k] || std::abs(*typed.data[r][k] - *s.data[r][k]) > 0.0005 + 1e-9)
                return QStringLiteral("run %1, observation %2 missing or other").arg(r + 1).arg(k + 1);
    return {};
}

// What Qt painted while an action was repainted: how many widgets, and with
// ARRAYS_BENCH_PAINTS=1 each widget's class, name and pixels, in the order painted.
class PaintLog : public QObject {
public:
    bool listing = false;
    bool rects = false;   // each region's rectangles listed too
    bool on = false;
    long paints = 0;
    QStringList lines;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        ++paints;
        if (on && listing) {
            qint64 pixels = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pixels += qint64(r.width()) * r.height();
            const auto* w = qobject_cast<QWidget*>(o);
            // A scroll area's viewport named by its scroll area, so that the tables tell apart.
            const QWidget* named = w && w->accessibleName().isEmpty() && w->parentWidget() &&
                                           o->objectName() == QLatin1String("qt_scrollarea_viewport")
                                       ? w->parentWidget()
                                       : w;
            lines << QStringLiteral("%1 %2 %3 %4x%5").arg(QString::fromLatin1(o->metaObject()->className()),
                                                    named && !named->accessibleName().isEmpty() ? named->accessibleName() : o->objectName())
                         .arg(pixels).arg(w ? w->width() : 0).arg(w ? w->height() : 0);
            if (rects)
                for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                    lines.back() += QStringLiteral(" [%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return false;
    }
};
PaintLog g_paints;

// Qt's events taken until a turn of them paints nothing more: whatever an action marked for
// layout and repainting is on the window's backing store (a layout done in one turn may mark
// more to paint in the next).
void Settle()
{
    for (long before = -1; g_paints.paints != before;) {
        before = g_paints.paints;
        QApplication::processEvents();
    }
}

// The action, then what it marked for repainting laid out and painted by Qt into the window's
// backing store, as the event loop does after it (posted layouts, then the update requests).
void Repainted(const char* what, int repetitions, const std::function<void()>& action)
{
    Settle();   // nothing of the actions before left to paint
    const auto repainted = [&] {
        action();
        Settle();
    };
    if (g_paints.listing) {
        g_paints.lines.clear();
        g_paints.on = true;
        repainted();
        g_paints.on = false;
        std::printf("  painted for \"%s\":\n", what);
        for (const QString& l : std::as_const(g_paints.lines)) std::printf("    %s\n", qPrintable(l));
    }
    Measure(what, repetitions, repainted);
}

// The window asks before it drops changed work: "いいえ" to its question, where it asks.
void DropWork()
{
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
}

void Bench(Study s, int repetitions)
{
    g_study = arrays::ArrayOf(s.array).name.toStdString();
    if (!s.splitStages.empty()) g_study += " " + arrays::StagePatternText(s.splitStages).toStdString();
    const bool classified = arrays::IsClassified(s.response);
    if (classified) g_study += " " + arrays::NameOf(s.response).toStdString();
    std::printf("build type: %s; %s, %d %s a run, %d repetitions\n", BENCH_BUILD_TYPE, g_study.c_str(), s.repeats,
                classified ? "classes" : "observations", repetitions);
    const arrays::Response kind = s.response;
    if (classified) {
        std::printf("%s, the record's functions:\n", qPrintable(arrays::NameOf(kind)));
        ClassifiedComputations(s, repetitions);
    } else {
        for (arrays::Response response : {arrays::Response::Mean, arrays::Response::Nominal}) {
            s.response = response;
            std::printf("%s, the record's functions:\n", qPrintable(arrays::NameOf(response)));
            Computations(s, repetitions);
        }
        s.response = kind;
    }
    arrays::ArraysWindow& w = arrays::Window();
    w.show();
    w.tabs->setCurrentIndex(3);
    // Painted into one image kept across the actions, as the window's backing store is: a
    // grab() of its own allocates and clears a new image each time, which the screen does not.
    QImage surface(w.size() * w.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(w.devicePixelRatio());
    // The window's layouts done first, as the screen's are before it paints: a window
    // painted over layouts still pending shows what no user sees (the graph's rows squeezed
    // into the height of the rows before).
    const auto paint = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        w.render(&surface);
    };
    std::printf("the window, action and paint:\n");
    Measure("a new study shown (the tab in front drawn)", repetitions, [&] {
               DropWork();
               w.NewStudy();
               w.PasteData(QString());
               paint();
           });
    Repainted("a new study shown, repainted", repetitions, [&] {
                 DropWork();
                 w.NewStudy();
                 w.PasteData(QString());
             });
    // The study typed in once: assignment by the record, data by a paste.
    QStringList lines;
    for (const auto& run : s.data) {
        QStringList cells;
        for (const auto& y : run) cells << (classified ? QString::number(*y) : QString::number(*y, 'f', 3));
        lines << cells.join(QLatin1Char('\t'));
    }
    w.arrayList->setCurrentRow(int(s.array));
    // Through the action, not the box: after the study before, the box reads 50 already and
    // setting it again sends nothing, which left the later studies at one observation a run.
    w.SetRepeats(s.repeats);
    w.dataGrid->setCurrentCell(1, 0);
    Measure("the observations pasted", 1, [&] {
               w.PasteData(lines.join(QLatin1Char('\n')));
               paint();
           });
    for (const arrays::Factor& f : s.factors) {
        w.symbolEdit->setText(f.symbol);
        w.levelsBox->setCurrentText(QString::number(f.levels));
        w.columnEdit->setText(QString::number(f.columns[0]));
        w.AssignFromControls();
    }
    for (const arrays::Interaction& i : s.interactions) {
        w.firstEdit->setText(i.first);
        w.secondEdit->setText(i.second);
        w.AddInteractionFromControls();
    }
    if (!s.splitStages.empty()) {
        const auto patterns = arrays::StagePatterns(s.array);
        w.ChooseSplit(int(std::find(patterns.begin(), patterns.end(), s.splitStages) - patterns.begin()) + 1);
    }
    w.tabs->setCurrentIndex(3);
    // The classified characteristic chosen once its data are in (classes named by default).
    if (classified) w.ChooseResponse(int(kind));
    if (const QString wrong = Unlike(w.study(), s); !wrong.isEmpty()) {
        std::fprintf(stderr, "the study typed in is not the study to time: %s\n", qPrintable(wrong));
        std::exit(1);
    }
    Measure("the recovery copy's image made", repetitions, [&] { (void)recovery::Encode(w.RecoveryCopy()); });
    w.tabs->setCurrentIndex(2);
    int typed = 0;
    // As the data grid hands a cell on: its run's row and its observation's column, both from 1
    // (of a classified characteristic the count of the first class).
    Repainted(classified ? "a class count typed, repainted" : "an observation typed, repainted", repetitions, [&] {
                 const int run = 1 + typed % int(s.data.size());
                 const double y = *s.data[size_t(run - 1)][0] + (++typed % 2 ? 1 : 0);
                 w.DataCellTyped(run, 1, classified ? QString::number(y) : QString::number(y, 'f', 3));
             });
    w.tabs->setCurrentIndex(3);
    Measure("the analysis tab painted alone", repetitions, paint);
    Measure("the window grabbed to a new image", repetitions, [&] { (void)w.grab(); });
    if (classified) {
        Measure("the band graph painted alone", repetitions, [&] { w.bandGraph->render(&surface); });
        Measure("the class weights' table painted alone", repetitions, [&] { w.classWeightGrid->render(&surface); });
    } else {
        Measure("the response graph painted alone", repetitions, [&] { w.graph->render(&surface); });
    }
    Measure("the ANOVA table painted alone", repetitions, [&] { w.anovaGrid->render(&surface); });
    Measure("the run table painted alone", repetitions, [&] { w.runGrid->render(&surface); });
    Measure("the response table painted alone", repetitions, [&] { w.effectGrid->render(&surface); });
    Measure("pooling toggled, not painted", repetitions, [&] { w.AnovaRowClicked(0); });
    Measure("pooling toggled (ANOVA, tables, graph)", repetitions, [&] {
               w.AnovaRowClicked(0);
               paint();
           });
    Repainted("pooling toggled, repainted", repetitions, [&] { w.AnovaRowClicked(0); });
    // データ（平均） and back: the study's classified characteristic, else 望目特性.
    const int other = classified ? int(kind) : 3;
    Measure("characteristic chosen", repetitions, [&] {
               w.ChooseResponse(w.study().response == arrays::Response::Mean ? other : 0);
               paint();
           });
    Repainted("characteristic chosen, repainted", repetitions,
              [&] { w.ChooseResponse(w.study().response == arrays::Response::Mean ? other : 0); });
    // The prediction below is the classified characteristic's, whichever the toggling left.
    if (classified && w.study().response != kind) w.ChooseResponse(int(kind));
    w.tabs->setCurrentIndex(4);
    Measure("level to predict typed", repetitions, [&] {
               w.LevelCellTyped(0, 1, QStringLiteral("2"));
               paint();
           });
    Repainted("level to predict typed, repainted", repetitions, [&] { w.LevelCellTyped(0, 1, QStringLiteral("2")); });
    w.tabs->setCurrentIndex(0);
    Measure("the array's tab painted alone", repetitions, paint);
    Measure("the array's table painted alone", repetitions, [&] { w.arrayGrid->render(&surface); });
    Measure("the list of arrays painted alone", repetitions, [&] { w.arrayList->render(&surface); });
    // Each time one factor fewer than the time before, down to half of them, so that no
    // proposal's line is one the lists have drawn before (as when the user asks anew).
    // Only this study's factors asked for: the boxes of the other level counts keep what the
    // studies before set in them.
    for (QSpinBox* box : w.factorCountBoxes) box->setValue(0);
    w.chooserStagesEdit->setText(s.splitStages.empty() ? QString() : QStringLiteral("A｜B"));
    int asked = 0;
    Measure("the arrays proposed (直交表を選ぶ)", std::max(1, repetitions / 10), [&] {
               const int n = int(s.factors.size());
               w.factorCountBoxes[size_t(s.factors.front().levels - 2)]->setValue(n - asked++ % (n / 2));
               w.ProposeFromControls();
               paint();
           });
    Repainted("the arrays proposed, repainted", std::max(1, repetitions / 10), [&] {
                 const int n = int(s.factors.size());
                 w.factorCountBoxes[size_t(s.factors.front().levels - 2)]->setValue(n - asked++ % (n / 2));
                 w.ProposeFromControls();
             });
    Measure("the array's tab painted, proposals shown", repetitions, paint);
    Measure("the proposals' list painted alone", repetitions, [&] { w.proposalList->render(&surface); });
    DropWork();
    w.NewStudy();
}

// The chooser alone on the requests that search longest: twenty 3-level factors with A×B,
// A×C and B×C (L54 takes them, after the interactions' columns apart are tried pair by pair).
void Chooser(int repetitions)
{
    g_study = "the chooser";
    std::printf("the chooser alone:\n");
    arrays::ChooserRequest r;
    r.counts[3] = 20;
    r.interactions = {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("A"), QStringLiteral("C")},
                      {QStringLiteral("B"), QStringLiteral("C")}};
    Measure("twenty 3-level factors, A×B, A×C, B×C", repetitions, [&] { (void)arrays::ProposeArrays(r); });
    Measure("the same on L54 alone", repetitions, [&] { (void)arrays::ProposeArrays(r, {arrays::ArrayId::L54}); });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's style and fonts, as its start sets them: the captions drawn from their kept
    // layouts, the controls through one palette a set of colours, the texts in the program's font.
    pf::installProgramStyle();
    pf::installFontSubstitutions();
    pf::installDefaultFont();
    pf::DialogScript::activate(true);
    g_paints.listing = qEnvironmentVariableIntValue("ARRAYS_BENCH_PAINTS") >= 1;
    g_paints.rects = qEnvironmentVariableIntValue("ARRAYS_BENCH_PAINTS") == 2;
    app.installEventFilter(&g_paints);
    QTemporaryDir state;
    const bool copies = qEnvironmentVariableIntValue("ARRAYS_BENCH_RECOVERY") == 1;
    if (copies) {
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        recovery::setDelay(0);
        recovery::Start();
    }
    std::printf("recovery copies %s\n", copies ? "on (each change copied at once)" : "off");
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only.isEmpty() || only == QLatin1String("chooser")) Chooser(repetitions);
    for (const Study& s : {Largest(), Chosen(arrays::ArrayId::L64, 2, 20, 6), Chosen(arrays::ArrayId::L64_4, 4, 15, 1),
                           Chosen(arrays::ArrayId::L81, 3, 20, 3), ChosenSplit(), ChosenClassified()})
        if (only.isEmpty() || arrays::ArrayOf(s.array).name == only || (only == QLatin1String("split") && !s.splitStages.empty()) ||
            (only == QLatin1String("classified") && arrays::IsClassified(s.response)))
            Bench(s, repetitions);
    recovery::CleanEnd();
    return 0;
}
