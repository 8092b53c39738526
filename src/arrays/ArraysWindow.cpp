#include "arrays/ArraysWindow.h"
#include "arrays/ClassifiedTables.h"

#include <QDialog>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <iterator>
#include <QMenuBar>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QPointer>

#include <QFileInfo>

#include "anova/frmHalfNormal.h"
#include "arrays/ArraysPrint.h"
#include "arrays/ArraysTables.h"
#include "arrays/Characteristics.h"
#include "arrays/InteractionPlots.h"
#include "arrays/LongCsv.h"
#include "arrays/Overall.h"
#include "arrays/OverallWindow.h"
#include "arrays/ToleranceWindow.h"
#include "arrays/ResponseGraph.h"
#include "arrays/StudyFile.h"
#include "arrays/StudyFileIo.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/program.h"
#include "platform/quotedfile.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/frm0Start.h"
#include "shell/reportmenu.h"
#include "shell/studyreport.h"

namespace arrays {

namespace {

// Every combo box labelled by the caption beside it that reads its accessible name: assistive
// technology on Linux names a combo box by the item it shows, and by its label's caption.
void LabelComboBoxes(QWidget* root)
{
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        QWidget* parent = box->parentWidget();
        if (!parent || box->accessibleName().isEmpty()) continue;
        for (QLabel* caption : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (caption->text() == box->accessibleName() && !caption->buddy()) {
                caption->setBuddy(box);
                break;
            }
    }
}

const QString kTextFilter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");

// The window lives until the program ends (no destructor runs after the application is
// gone) or a program reset drops it.
QPointer<ArraysWindow>& Instance()
{
    static QPointer<ArraysWindow> window;
    return window;
}

const bool resets = [] {
    pf::onProgramReset([] { delete Instance().data(); });
    return true;
}();

} // namespace

ArraysWindow& Window()
{
    if (!Instance()) Instance() = new ArraysWindow;
    return *Instance();
}

bool WindowMade() { return bool(Instance()); }

void OpenWindow()
{
    ArraysWindow& w = Window();
    // 1000 x 700 where the screen leaves room, else what it leaves, in its middle.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !w.isVisible()) {
        const QRect room = screen->availableGeometry();
        w.resize(std::min(1000, room.width() - 40), std::min(700, room.height() - 80));
        w.move(room.center() - QPoint(w.width() / 2, w.height() / 2 + 20));
    }
    w.show();
    w.raise();
    w.activateWindow();
}

ArraysWindow::ArraysWindow() : study_(arrays::NewStudy(ArrayId::L8))
{
    (void)resets;
    setWindowTitle(QStringLiteral("直交表による計画と解析"));
    setObjectName(QStringLiteral("ArraysWindow"));
    BuildMenu();
    tabs = new QTabWidget(this);
    tabs->addTab(BuildArrayPage(), QStringLiteral("直交表"));
    tabs->addTab(BuildAssignmentPage(), QStringLiteral("割り付け"));
    tabs->addTab(BuildDataPage(), QStringLiteral("データ"));
    tabs->addTab(BuildAnalysisPage(), QStringLiteral("解析"));
    tabs->addTab(BuildPredictionPage(), QStringLiteral("推定と確認"));
    tabs->addTab(BuildNoisePage(), QStringLiteral("誤差因子の効果"));
    setCentralWidget(tabs);
    LabelComboBoxes(tabs);
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (!drawing_) Run([this] { Draw(); });
    });
    resize(1000, 700);
    Draw();
    MarkSaved();
}

ArraysWindow::~ArraysWindow()
{
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void ArraysWindow::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    newAction = file->addAction(QStringLiteral("新規(&N)"), this, [this] { Run([this] { NewStudy(); }); });
    openAction = file->addAction(QStringLiteral("開く(&O)..."), this, [this] { Run([this] { OpenFile(); }); });
    saveAction = file->addAction(QStringLiteral("保存(&S)"), this, [this] { Run([this] { Save(); }); });
    saveAsAction = file->addAction(QStringLiteral("名前を付けて保存(&A)..."), this, [this] { Run([this] { SaveAs(); }); });
    file->addSeparator();
    copyAction = file->addAction(QStringLiteral("表をコピー(&C)"), this, [this] { Run([this] { CopyTables(); }); });
    csvAction = file->addAction(QStringLiteral("CSVで保存(&V)..."), this, [this] { Run([this] { SaveCsv(); }); });
    bookAction = file->addAction(QStringLiteral("ブック（.xlsx）で保存(&B)..."), this, [this] { Run([this] { SaveWorkbook(); }); });
    longCsvAction = file->addAction(QStringLiteral("縦長CSVで保存(&L)..."), this, [this] { Run([this] { SaveLongCsv(); }); });
    reportAction = file->addAction(QStringLiteral("報告書として保存(&R)..."), this, [this] { Run([this] { SaveReport(); }); });
    printAction = file->addAction(QStringLiteral("印刷(&P)..."), this, [this] { Run([this] { Print(); }); });
    file->addSeparator();
    closeAction = file->addAction(QStringLiteral("閉じる(&X)"), this, [this] { close(); });
}

void ArraysWindow::Replace(const Study& s)
{
    study_ = s;
    if (interactionWindow_) interactionWindow_->hide();  // its plots were of the study before
    if (overall) overall->CancelSearch();                 // its search too
    if (tolerance) tolerance->CancelSearch();
    Draw();
}

void ArraysWindow::Refuse(const QString& message)
{
    const pf::FrontWindowFor over(this);
    pf::MsgBox(message, pf::vbExclamation);
}

void ArraysWindow::Run(const std::function<void()>& action)
{
    const pf::FrontWindowFor over(this);
    pf::App::dispatch(action);
}

namespace {

// A study with nothing in it that a user typed.
bool Blank(const Study& s)
{
    const auto empty = [](const QString& t) { return t.isEmpty(); };
    for (const auto& run : s.data)
        for (const auto& y : run)
            if (y) return false;
    return s.factors.empty() && s.interactions.empty() && std::all_of(s.observationNames.begin(), s.observationNames.end(), empty) &&
           std::all_of(s.signalValues.begin(), s.signalValues.end(), empty) && s.confirmation == Confirmation{} &&
           s.characteristics == Characteristics{};
}

} // namespace

// Which characteristic is shown is no change: the two compared as their files are written.
bool ArraysWindow::changed() const
{
    return restored_ || (study_ != saved_ && !Blank(study_) && StudyImage(study_) != StudyImage(saved_));
}

void ArraysWindow::MarkSaved()
{
    saved_ = study_;
    restored_ = false;
    recovery::Settled(QStringLiteral("arrays"));
}

recovery::Copy ArraysWindow::RecoveryCopy() const
{
    recovery::Copy c;
    c.road = QStringLiteral("arrays");
    const QString file = path_.isEmpty() ? QStringLiteral("（名前なし）") : QFileInfo(path_).fileName();
    c.name = windowTitle() + QStringLiteral("　") + ArrayOf(study_.array).name + QStringLiteral("　") + file;
    c.screen = QString::number(tabs->currentIndex());
    c.path = path_;
    c.parts.emplace_back(QStringLiteral("study"), StudyImage(study_));
    // The file holds its characteristics from the first: the one shown beside it.
    if (study_.characteristics.shown > 0)
        c.parts.emplace_back(QStringLiteral("characteristic"), QByteArray::number(study_.characteristics.shown));
    return c;
}

namespace {
StudyOrRefusal CopiedStudy(const recovery::Copy& copy)
{
    const QByteArray* bytes = copy.part(QStringLiteral("study"));
    if (!bytes) return {std::nullopt, QStringLiteral("直交表の計画がありません。"), 0};
    return ParseStudy(*bytes, copy.path.isEmpty() ? copy.name : QFileInfo(copy.path).fileName());
}
} // namespace

QString ArraysWindow::CopyRefusal(const recovery::Copy& copy) { return CopiedStudy(copy).refusal; }

void ArraysWindow::RestoreCopy(const recovery::Copy& copy)
{
    const StudyOrRefusal s = CopiedStudy(copy);
    if (!s.study) throw pf::RuntimeError(s.refusal);
    path_ = copy.path;
    bool ok = false;
    const int tab = copy.screen.toInt(&ok);
    drawing_ = true;
    if (ok && tab >= 0 && tab < tabs->count()) {
        tabs->setTabEnabled(5, true);  // Draw takes it off again without an outer side
        tabs->setCurrentIndex(tab);
    }
    drawing_ = false;
    Study study = *s.study;
    // The characteristic shown when the copy was made (a number of the study's; else the first).
    if (const QByteArray* shown = copy.part(QStringLiteral("characteristic"))) {
        const int index = shown->toInt(&ok);
        if (ok && index > 0 && index < CharacteristicCount(study)) ShowCharacteristic(study, index);
    }
    Replace(study);
    restored_ = true;
}

bool ArraysWindow::AskSaveWork()
{
    if (!changed()) return true;
    const pf::FrontWindowFor over(this);
    return basReadWrite::AskSaveData([this] { return Save(); });
}

bool ArraysWindow::AskSaveWorkBeforeEnd()
{
    if (!changed()) return true;
    // A window closed over its changed study is shown for the question, and put away again.
    const bool hidden = !isVisible();
    if (hidden) show();
    pf::bringToFront(this);
    const bool goOn = AskSaveWork();
    if (hidden) hide();
    return goOn;
}

void ArraysWindow::NewStudy()
{
    if (!AskSaveWork()) return;
    path_.clear();
    Replace(arrays::NewStudy(study_.array));
    MarkSaved();
}

void ArraysWindow::OpenFile()
{
    if (!AskSaveWork()) return;
    pf::CommonDialog d;
    d.Filter = kTextFilter;
    d.Flags = pf::cdlOFNFileMustExist;
    if (!d.ShowOpen(this)) return;
    const pf::FrontWindowFor over(this);
    const std::optional<Study> s = ReadStudyFile(d.FileName);
    if (!s) return;
    path_ = d.FileName;
    Replace(*s);
    MarkSaved();
}

bool ArraysWindow::Save()
{
    if (path_.isEmpty()) return SaveAs();
    if (!WriteStudyFile(path_, study_, this)) return false;
    MarkSaved();
    return true;
}

bool ArraysWindow::SaveAs()
{
    pf::CommonDialog d;
    d.Filter = kTextFilter;
    d.Flags = pf::cdlOFNOverwritePrompt;
    d.FileName = path_;
    if (!d.ShowSave(this)) return false;
    if (!WriteStudyFile(d.FileName, study_, this)) return false;
    path_ = d.FileName;
    MarkSaved();
    return true;
}

void ArraysWindow::CopyTables() { pf::tableexport::Copy(TablesInFront()); }

bool ArraysWindow::SaveCsv() { return reportmenu::SaveCsv(this, TablesInFront()); }

bool ArraysWindow::SaveWorkbook()
{
    std::vector<pf::workbook::Sheet> sheets;
    if (CharacteristicCount(study_) > 1) {
        for (int tab = 0; tab < 2; ++tab) sheets.push_back({tabs->tabText(tab), TablesOfTab(tab)});
        ForEachCharacteristic([&](int i) {
            pf::workbook::Sheet sheet{CharacteristicName(study_, i), {}};
            for (int tab = 2; tab < tabs->count(); ++tab)
                if (tabs->isTabEnabled(tab))
                    for (pf::tableexport::Table& t : TablesOfTab(tab)) sheet.tables.push_back(std::move(t));
            sheets.push_back(std::move(sheet));
        });
    } else
        for (int tab = 0; tab < tabs->count(); ++tab) sheets.push_back({tabs->tabText(tab), TablesOfTab(tab)});
    if (HasOverall(study_)) sheets.push_back({QStringLiteral("総合評価"), OverallTables(study_, AnalyseCharacteristics(study_))});
    if (study_.tolerance.on) sheets.push_back({QStringLiteral("許容差設計"), ToleranceTablesNow(false)});
    return reportmenu::SaveWorkbook(this, sheets);
}

bool ArraysWindow::SaveLongCsv() { return reportmenu::SaveCsv(this, {LongTable(study_)}, QStringLiteral("縦長CSVで保存")); }

namespace {

pf::reportdocument::Section SectionOf(const QString& title, std::vector<pf::tableexport::Table> tables)
{
    pf::reportdocument::Section s;
    s.title = title;
    for (pf::tableexport::Table& t : tables)
        if (t.rows.size() > 1) s.tables.push_back(std::move(t));
    return s;
}

} // namespace

void ArraysWindow::ForEachCharacteristic(const std::function<void(int)>& take)
{
    const Study kept = study_;
    const int front = tabs->currentIndex();
    const auto restore = [&] {
        study_ = kept;
        tabs->setCurrentIndex(front);
        Draw();
    };
    try {
        for (int i = 0; i < CharacteristicCount(kept); ++i) {
            ShowCharacteristic(study_, i);
            Draw();
            take(i);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

std::vector<pf::reportdocument::Section> ArraysWindow::CharacteristicSections()
{
    std::vector<pf::reportdocument::Section> out;
    out.push_back(SectionOf(tabs->tabText(2), TablesOfTab(2)));
    out.push_back(SectionOf(tabs->tabText(3), TablesOfTab(3)));
    // The graphs as the tabs draw them: each tab drawn in front for them.
    tabs->setCurrentIndex(3);
    if (!graph->rows().empty()) out.back().graphs.push_back({QStringLiteral("要因効果図"), graph->Picture()});
    const bool classified = IsClassified(study_.response);
    if (classified && !bandGraph->data().bars.empty())
        out.back().graphs.push_back({QStringLiteral("帯グラフ"), bandGraph->Picture()});
    // The interaction plots as their window draws them, open or not.
    if (std::vector<InteractionPlots::Panel> panels = classified ? std::vector<InteractionPlots::Panel>{} : InteractionPanels(nullptr);
        !panels.empty())
        out.back().graphs.push_back(
            {QStringLiteral("交互作用図"), InteractionPlots::PanelsPicture(std::move(panels), IsRatio(study_.response) ? 2 : 1)});
    out.push_back(SectionOf(tabs->tabText(4), TablesOfTab(4)));
    if (tabs->isTabEnabled(5)) {
        out.push_back(SectionOf(tabs->tabText(5), TablesOfTab(5)));
        tabs->setCurrentIndex(5);
        if (!controlNoisePlots->panels().empty())
            out.back().graphs.push_back({QStringLiteral("制御因子×誤差因子"), controlNoisePlots->Picture()});
    }
    return out;
}

std::vector<pf::reportdocument::Section> ArraysWindow::ReportSections()
{
    const int front = tabs->currentIndex();
    std::vector<pf::tableexport::Table> plan = TablesOfTab(0);
    for (pf::tableexport::Table& t : TablesOfTab(1)) plan.push_back(std::move(t));
    std::vector<pf::reportdocument::Section> out = {SectionOf(QStringLiteral("直交表と割り付け"), std::move(plan))};
    if (CharacteristicCount(study_) > 1) {
        // A section a characteristic, under its name: its tabs' tables and graphs in order.
        ForEachCharacteristic([&](int i) {
            pf::reportdocument::Section whole;
            whole.title = CharacteristicName(study_, i);
            for (pf::reportdocument::Section& s : CharacteristicSections()) {
                std::move(s.tables.begin(), s.tables.end(), std::back_inserter(whole.tables));
                std::move(s.graphs.begin(), s.graphs.end(), std::back_inserter(whole.graphs));
            }
            out.push_back(std::move(whole));
        });
    } else {
        for (pf::reportdocument::Section& s : CharacteristicSections()) out.push_back(std::move(s));
        tabs->setCurrentIndex(front);
    }
    // The report a document to read, its sums of money grouped as the screen shows them.
    if (HasOverall(study_))
        out.push_back(SectionOf(QStringLiteral("総合評価"), OverallTables(study_, AnalyseCharacteristics(study_), Money::Grouped)));
    if (study_.tolerance.on)
        out.push_back(SectionOf(QStringLiteral("許容差設計"), ToleranceTablesNow(true)));
    out.erase(std::remove_if(out.begin(), out.end(), [](const auto& s) { return s.tables.empty() && s.graphs.empty(); }), out.end());
    return out;
}

bool ArraysWindow::SaveReport()
{
    const QString study = path_.isEmpty() ? ArrayOf(study_.array).name : QFileInfo(path_).completeBaseName();
    return studyreport::SaveReport(this, study, ReportSections());
}

void ArraysWindow::Print()
{
    printingOverall_ = false;
    printingTolerance_ = false;
    basPrterDiaLog::ShowPrintDialog(10);
}

void ArraysWindow::PrintOverall()
{
    // The dialog stays open after this returns: what it prints is known when 印刷 is pressed,
    // so the choice of tables stands until the window's own print dialog is asked for.
    printingOverall_ = true;
    printingTolerance_ = false;
    basPrterDiaLog::ShowPrintDialog(10);
}

std::vector<pf::tableexport::Table> ArraysWindow::ToleranceTablesNow(bool grouped) const
{
    // The window's own while it shows them (with its search's result), else the study's.
    return tolerance && tolerance->isVisible() ? tolerance->Tables(grouped) : ToleranceTables(study_, grouped);
}

void ArraysWindow::PrintTolerance()
{
    printingOverall_ = false;
    printingTolerance_ = true;
    basPrterDiaLog::ShowPrintDialog(10);
}

void ArraysWindow::PrintPage(pf::PrintTarget& page) const
{
    const QString file = path_.isEmpty() ? QString() : QStringLiteral("   ") + QFileInfo(path_).fileName();
    const double bottom = PrintTables(page, windowTitle() + QStringLiteral("   ") + ArrayOf(study_.array).name + file,
                                      printingOverall_     ? OverallTables(study_, AnalyseCharacteristics(study_), Money::Grouped)
                                      : printingTolerance_ ? (ToleranceTablesNow(true))
                                                           : TablesInFront());
    if (printingOverall_ || printingTolerance_ || tabs->currentIndex() != 3 || graph->rows().empty()) return;
    // The response graph under the tables, a row of panels at a time, on a new page when the
    // page leaves too little for the next.
    const double height = 4000, margin = 1000;
    double top = bottom;
    for (size_t i = 0; i < graph->rows().size(); ++i) {
        if (top + height > page.ScaleHeight() - margin) {
            page.NewPage();
            top = margin;
        }
        graph->DrawRow(page, QRectF(margin, top, page.ScaleWidth() - 2 * margin, height), i);
        top += height;
    }
}

void ArraysWindow::closeEvent(QCloseEvent* e)
{
    bool leave = false;
    Run([&] { leave = AskSaveWork(); });
    if (!leave) {
        e->ignore();
        return;
    }
    // The changes given up (いいえ) stay on screen for the next opening, and stay changed: the
    // next 閉じる and the program's end ask again.
    e->accept();
    // The plot of this window's study goes with it.
    if (frmHalfNormal.loaded() && frmHalfNormal->Title()) frmHalfNormal.unload();
    // So does 総合評価, a search of it stopped.
    CloseOverall();
    CloseTolerance();
    frm0Start->Show();
}

} // namespace arrays
