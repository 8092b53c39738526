#include "snratio/frmSnGain.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/reportmenu.h"
#include "shell/mdlDeclare.h"
#include "platform/twips.h"
#include "snratio/SnStudy.h"

namespace {

constexpr int kRows = snratio::kMostGainObservations;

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
    flxData.setRows(kRows + 1);
    flxData.setCols(3);
    flxData.setFixedRows(1);
    flxData.setFixedCols(1);
    flxData.setColWidth(0, 600);
    flxData.setColWidth(1, 1200);
    flxData.setColWidth(2, 1200);
    flxData.setTextMatrix(0, 1, snratio::SideSubject(true));
    flxData.setTextMatrix(0, 2, snratio::SideSubject(false));
    for (int r = 1; r <= kRows; ++r) flxData.setTextMatrix(r, 0, QString::number(r));
    flxData.setRow(1);
    flxData.setCol(1);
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

QStringList frmSnGainForm::Typed(bool newSide) const
{
    QStringList out;
    for (int r = 1; r < flxData.Rows(); ++r) {
        const QString t = flxData.TextMatrix(r, newSide ? 1 : 2);
        if (!t.trimmed().isEmpty()) out << t;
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
    const snratio::GainConfirmation g = snratio::ConfirmGain(characteristic_, prediction_, Typed(true), Typed(false));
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
    txtRepro.setText(g.reproducibility ? QString::number(*g.reproducibility, 'f', 1) + QStringLiteral(" %") : QString());
}

bool frmSnGainForm::FileWrite()
{
    CellEditor.commitIfOpen();
    pf::writeUserFile(Myfile, snratio::GainFileImage({characteristic_, Typed(true), Typed(false)}));
    return true;
}

bool frmSnGainForm::Fileread()
{
    CellEditor.cancel();
    const snratio::GainFileContents c =
        snratio::ParseGainFile(pf::loadFileBytes(Myfile), Myfile, characteristic_);
    for (int r = 1; r <= kRows; ++r)
        for (int side = 0; side < 2; ++side) {
            const QStringList& texts = side == 0 ? c.newTexts : c.oldTexts;
            flxData.setTextMatrix(r, side + 1, r <= texts.size() ? texts[r - 1] : QString());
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
