#include "snratio/frmSnGain.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/fieldtext.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/reportmenu.h"
#include "shell/mdlDeclare.h"
#include "platform/twips.h"
#include "snratio/SnSignal.h"
#include "snratio/SnStudy.h"

namespace {

constexpr int kRows = snratio::kMostGainObservations;
// The data grid's designed width, and a column of a dynamic characteristic's observations.
constexpr double kDataWidth = 3720, kLevelColumn = 1000;

QString Db(const std::optional<double>& v) { return v ? snratio::Shown(*v) + QStringLiteral(" db") : QString(); }

} // namespace

frmSnGainForm::frmSnGainForm() : Form("frmSnGain")
{
    flxData.KeyDown = [this](int& k, int s) { CellEditor.gridKeyDown(k, s); };
    flxData.KeyPress = [this](int& k) { CellEditor.gridKeyPress(k); };
    flxData.Scroll = [this] { CellEditor.gridScroll(); };
    txtForEdit.KeyDown = [this](int& k, int s) { CellEditor.boxKeyDown(k, s); };
    txtForEdit.KeyPress = [this](int& k) { CellEditor.boxKeyPress(k); };
    txtForEdit.LostFocus = [this] {
        CellEditor.boxLostFocus();
        Recompute();
    };
    txtForEdit.Change = [this] { CellEditor.boxChange(); };
    cmdSave.Click = [this] {
        CellEditor.commitIfOpen();
        basReadWrite::SaveAsDialog(*this);
    };
    cmdOpen.Click = [this] {
        CellEditor.commitIfOpen();
        basReadWrite::OpenDialog(*this);
    };
    cmdCopy.Click = [this] {
        CellEditor.commitIfOpen();
        pf::tableexport::Copy(ReportTables());
    };
    cmdPrint.Click = [this] {
        CellEditor.commitIfOpen();
        basPrterDiaLog::ShowPrintDialog(93, this);
    };
    cmdClose.Click = [this] { Unload(); };
}

void frmSnGainForm::InitializeComponent()
{
    setCaption(QStringLiteral("利得と確認実験"));
    BorderStyle = 2;
    Move(0, 0, 9400, 7300);
    lblPredicted.setCaption(QStringLiteral("利得（予測）"));
    lblPredicted.Move(240, 240, 1500, 300);
    txtPredicted.Move(1800, 180, 1500, 330);
    txtPredicted.setLocked(true);
    lblData.setCaption(QStringLiteral("確認実験のデータ"));
    lblData.Move(240, 720, 2500, 255);
    flxData.Move(240, 1000, 3720, 5400);
    txtForEdit.setVisible(false);
    flxResult.Move(4140, 1000, 5100, 1140);
    lblNote.Move(4200, 2220, 4860, 600);
    lblNote.setWordWrap(true);
    lblConfirmed.setCaption(QStringLiteral("利得（確認）"));
    lblConfirmed.Move(4200, 2940, 1500, 300);
    txtConfirmed.Move(5760, 2880, 1500, 330);
    txtConfirmed.setLocked(true);
    lblRepro.setCaption(QStringLiteral("再現性"));
    lblRepro.Move(4200, 3420, 1500, 300);
    txtRepro.Move(5760, 3360, 1500, 330);
    txtRepro.setLocked(true);
    cmdCopy.setCaption(QStringLiteral("コピー"));
    cmdCopy.Move(4200, 5460, 1200, 420);
    cmdPrint.setCaption(QStringLiteral("印刷"));
    cmdPrint.Move(5520, 5460, 1200, 420);
    cmdSave.setCaption(QStringLiteral("保存"));
    cmdSave.Move(4200, 6000, 1200, 420);
    cmdOpen.setCaption(QStringLiteral("開く"));
    cmdOpen.Move(5520, 6000, 1200, 420);
    cmdClose.setCaption(QStringLiteral("閉じる"));
    cmdClose.Move(7860, 6000, 1200, 420);
}

void frmSnGainForm::Form_Load()
{
    // In the middle of the screen at its designed size.
    setTop(std::max(0.0, pf::screenHeight() / 2 - Height() / 2));
    setLeft(std::max(0.0, pf::screenWidth() / 2 - Width() / 2));
    characteristic_ = snratio::KindOfTitle(mdlDeclare::StudyTitle).value_or(snratio::StudyKind{}).characteristic;
    prediction_ = snstudy::GainPredictionInForce();
    levels_ = 1;
    signal_ = {};
    signalTexts_.clear();
    if (dynamic()) {
        signalTexts_ = snstudy::KeptSignalTextsInForce();
        signal_ = snratio::SignalOf(int(signalTexts_.size()), signalTexts_);
        levels_ = std::max(1, int(signalTexts_.size()));
    }
    LayOutData();
    flxResult.setRows(3);
    flxResult.setCols(6);
    flxResult.setFixedRows(1);
    flxResult.setFixedCols(1);
    const int widths[6] = {780, 420, 1080, 1080, 900, 780};
    const char* heads[6] = {"", "ｎ", "ＳＮ比 η(db)", "予測 η(db)", "信頼限界", "判定"};
    for (int c = 0; c < 6; ++c) {
        flxResult.setColWidth(c, widths[c]);
        flxResult.setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    }
    flxResult.setTextMatrix(1, 0, snratio::SideSubject(true));
    flxResult.setTextMatrix(2, 0, snratio::SideSubject(false));
    txtPredicted.setText(Db(prediction_.gain()));
    Recompute();
}

void frmSnGainForm::LayOutData()
{
    const int fixedRows = dynamic() ? 2 : 1;
    flxData.setRows(kRows + fixedRows);
    flxData.setCols(1 + 2 * levels_);
    flxData.setFixedRows(fixedRows);
    flxData.setFixedCols(1);
    flxData.setColWidth(0, 600);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < levels_; ++k) {
            const int c = DataColumn(side == 0, k);
            flxData.setColWidth(c, dynamic() ? kLevelColumn : 1200);
            flxData.setTextMatrix(0, c, snratio::SideSubject(side == 0));
            if (dynamic())
                flxData.setTextMatrix(1, c, QStringLiteral("M%1=%2").arg(k + 1).arg(k < signalTexts_.size() ? signalTexts_[k].trimmed() : QString()));
        }
    for (int r = 1; r <= kRows; ++r) flxData.setTextMatrix(r + fixedRows - 1, 0, QString::number(r));
    flxData.setRow(fixedRows);
    flxData.setCol(1);
    // A dynamic characteristic's columns widen the grid and the window (up to the screen's
    // width, the grid scrolling beyond), the results moving right with it.
    if (!dynamic()) return;
    const double wanted = 600 + 2 * levels_ * kLevelColumn + 360;
    const double grow = std::max(0.0, std::min(wanted - kDataWidth, pf::screenWidth() - Width()));
    flxData.setWidth(kDataWidth + grow);
    for (pf::Control* c : std::initializer_list<pf::Control*>{&flxResult, &lblNote, &lblConfirmed, &txtConfirmed, &lblRepro,
                                                               &txtRepro, &cmdCopy, &cmdPrint, &cmdSave, &cmdOpen, &cmdClose})
        c->setLeft(c->Left() + grow);
    setWidth(Width() + grow);
    setLeft(std::max(0.0, pf::screenWidth() / 2 - Width() / 2));
}

int frmSnGainForm::DataColumn(bool newSide, int k) const { return 1 + (newSide ? 0 : levels_) + k; }

QStringList frmSnGainForm::Typed(bool newSide) const
{
    QStringList out;
    for (int r = flxData.FixedRows(); r < flxData.Rows(); ++r) {
        const QString t = flxData.TextMatrix(r, DataColumn(newSide));
        if (!t.trimmed().isEmpty()) out << t;
    }
    return out;
}

snratio::LevelTexts frmSnGainForm::TypedByLevel(bool newSide) const
{
    snratio::LevelTexts out(static_cast<size_t>(levels_));
    for (int k = 0; k < levels_; ++k)
        for (int r = flxData.FixedRows(); r < flxData.Rows(); ++r) {
            const QString t = flxData.TextMatrix(r, DataColumn(newSide, k));
            if (!t.trimmed().isEmpty()) out[size_t(k)] << t;
        }
    return out;
}

void frmSnGainForm::Typed()
{
    // The text being typed counts as in its cell.
    if (CellEditor.isOpen()) flxData.setTextMatrix(CellEditor.editRow(), CellEditor.editCol(), txtForEdit.Text());
    Recompute();
}

void frmSnGainForm::Recompute()
{
    const snratio::GainConfirmation g =
        dynamic() ? snratio::ConfirmDynamicGain(characteristic_, prediction_, signal_, TypedByLevel(true), TypedByLevel(false))
                  : snratio::ConfirmGain(characteristic_, prediction_, Typed(true), Typed(false));
    const std::optional<snratio::Ratio> ratios[2] = {g.newRatio, g.oldRatio};
    const std::optional<double> means[2] = {prediction_.newMean, prediction_.oldMean};
    const std::optional<double> halves[2] = {prediction_.newHalf, prediction_.oldHalf};
    for (int side = 0; side < 2; ++side) {
        const int row = side + 1;
        flxResult.setTextMatrix(row, 1, ratios[side] ? QString::number(ratios[side]->n) : QString());
        flxResult.setTextMatrix(row, 2, ratios[side] ? snratio::Shown(ratios[side]->eta) : QString());
        flxResult.setTextMatrix(row, 3, means[side] ? snratio::Shown(*means[side]) : QString());
        flxResult.setTextMatrix(row, 4, halves[side] ? QStringLiteral("±") + snratio::Shown(*halves[side]) : QString());
        flxResult.setTextMatrix(row, 5, snratio::LimitsVerdict(snratio::WithinLimits(ratios[side], means[side], halves[side])));
    }
    lblNote.setCaption(g.refusal);
    txtConfirmed.setText(Db(g.gain));
    const bool repro = prediction_.gain() && *prediction_.gain() > 0;
    lblRepro.setVisible(repro);
    txtRepro.setVisible(repro);
    txtRepro.setText(g.reproducibility ? pf::FixedText(*g.reproducibility, 1) + QStringLiteral(" %") : QString());
}

bool frmSnGainForm::FileWrite()
{
    CellEditor.commitIfOpen();
    snratio::GainFileContents c{characteristic_, {}, {}};
    if (dynamic()) {
        c.newLevels = TypedByLevel(true);
        c.oldLevels = TypedByLevel(false);
    } else {
        c.newTexts = Typed(true);
        c.oldTexts = Typed(false);
    }
    pf::writeUserFile(Myfile, snratio::GainFileImage(c));
    return true;
}

bool frmSnGainForm::Fileread()
{
    CellEditor.cancel();
    const snratio::GainFileContents c =
        snratio::ParseGainFile(pf::loadFileBytes(Myfile), Myfile, characteristic_, levels_);
    const int first = flxData.FixedRows();
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < levels_; ++k) {
            const QStringList& texts = dynamic() ? (side == 0 ? c.newLevels : c.oldLevels)[size_t(k)]
                                                 : (side == 0 ? c.newTexts : c.oldTexts);
            for (int r = 0; r < kRows; ++r)
                flxData.setTextMatrix(first + r, DataColumn(side == 0, k), r < texts.size() ? texts[r] : QString());
        }
    Recompute();
    return true;
}

std::vector<pf::tableexport::Table> frmSnGainForm::ReportTables() const
{
    std::vector<pf::tableexport::Table> tables = {
        pf::tableexport::GridTable(flxData, reportmenu::TitleOf(lblData.Caption())),
        pf::tableexport::GridTable(flxResult, reportmenu::TitleOf(Caption())),
    };
    pf::tableexport::Table gains{reportmenu::TitleOf(QStringLiteral("利得")), 0, {}};
    gains.rows.push_back({lblPredicted.Caption(), txtPredicted.Text()});
    gains.rows.push_back({lblConfirmed.Caption(), txtConfirmed.Text()});
    if (txtRepro.Visible()) gains.rows.push_back({lblRepro.Caption(), txtRepro.Text()});
    tables.push_back(gains);
    return tables;
}

void frmSnGainForm::PrintPage(pf::PrintTarget& page) const
{
    page.setScaleMode(pf::vbTwips);
    const double left = 1000, width = page.Width() - 2000;
    double y = 1000;
    page.setFontSize(12);
    page.setFontBold(true);
    page.setCurrentX(left);
    page.setCurrentY(y);
    page.Print(mdlDeclare::StudyTitle + QStringLiteral("   ") + Caption());
    page.setFontBold(false);
    y += 600;
    page.setFontSize(9);
    const double h = page.TextHeight(QStringLiteral("0")) * 1.3;
    for (const pf::tableexport::Table& t : ReportTables()) {
        int cols = 1;
        for (const QStringList& row : t.rows) cols = std::max(cols, int(row.size()));
        const double colWidth = std::min(1500.0, width / cols);
        for (const QStringList& row : t.rows) {
            const bool emptyBelowHeadings =
                row.size() > 1 && std::all_of(row.begin() + 1, row.end(), [](const QString& c) { return c.isEmpty(); });
            if (emptyBelowHeadings) continue;
            for (int c = 0; c < row.size(); ++c) {
                page.setCurrentX(left + c * colWidth + colWidth - 100 - page.TextWidth(row[c]));
                page.setCurrentY(y);
                page.Print(row[c]);
            }
            y += h;
        }
        y += h;
    }
}
