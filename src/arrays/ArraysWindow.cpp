#include "arrays/ArraysWindow.h"

#include <QDialog>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QMenuBar>
#include <QTabWidget>
#include <QPointer>

#include <QFileInfo>

#include "anova/frmHalfNormal.h"
#include "arrays/ArraysPrint.h"
#include "arrays/ArraysTables.h"
#include "arrays/ResponseGraph.h"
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

namespace arrays {

namespace {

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
    printAction = file->addAction(QStringLiteral("印刷(&P)..."), this, [this] { Run([this] { Print(); }); });
    file->addSeparator();
    closeAction = file->addAction(QStringLiteral("閉じる(&X)"), this, [this] { close(); });
}

void ArraysWindow::Replace(const Study& s)
{
    study_ = s;
    if (interactionWindow_) interactionWindow_->hide();  // its plots were of the study before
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
           std::all_of(s.signalValues.begin(), s.signalValues.end(), empty) && s.confirmation == Confirmation{};
}

} // namespace

bool ArraysWindow::changed() const { return study_ != saved_ && !Blank(study_); }

void ArraysWindow::MarkSaved() { saved_ = study_; }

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

void ArraysWindow::Print() { basPrterDiaLog::ShowPrintDialog(10); }

void ArraysWindow::PrintPage(pf::PrintTarget& page) const
{
    const QString file = path_.isEmpty() ? QString() : QStringLiteral("   ") + QFileInfo(path_).fileName();
    const double bottom = PrintTables(page, windowTitle() + QStringLiteral("   ") + ArrayOf(study_.array).name + file,
                                      TablesInFront());
    if (tabs->currentIndex() != 3 || graph->rows().empty()) return;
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
    frm0Start->Show();
}

} // namespace arrays
