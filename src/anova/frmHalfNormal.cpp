#include "anova/frmHalfNormal.h"

#include "array/basCyk16.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/app.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/reportmenu.h"

namespace {

constexpr double kPlotWidth = 7200, kPlotHeight = 5400;

QString CaptionText() { return QStringLiteral("効果の半正規プロット"); }

} // namespace

frmHalfNormalForm::frmHalfNormalForm() : Form("frmHalfNormal")
{
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmHalfNormalForm::InitializeComponent()
{
    setCaption(CaptionText());
    BorderStyle = 2;
    Move(0, 0, kPlotWidth + 480, kPlotHeight + 1500);
    FileMenu.setCaption(QStringLiteral("ファイル(&F)"));
    reportmenu::AddPictureItems(*this, FileMenu, nullptr, [this] { return Picture(); });
    pf::MenuItem& print = ownMenuItem(QStringLiteral("mnuPrint"));
    print.setCaption(QStringLiteral("印刷(&P)"));
    print.Click = [this] { cmdPrint_Click(); };
    FileMenu.add(print);
    setMenuBar({&FileMenu});
    picPlot.Move(120, 120, kPlotWidth, kPlotHeight);
    cmdPrint.setCaption(QStringLiteral("印刷"));
    cmdPrint.Move(kPlotWidth - 2400, kPlotHeight + 300, 1200, 420);
    cmdClose.setCaption(QStringLiteral("閉じる"));
    cmdClose.Move(kPlotWidth - 1080, kPlotHeight + 300, 1200, 420);
}

void frmHalfNormalForm::Form_Load()
{
    setTop(std::max(0.0, pf::screenHeight() / 2 - Height() / 2));
    setLeft(std::max(0.0, pf::screenWidth() / 2 - Width() / 2));
    reportmenu::AttachPictureMenu(*this, [this] { return Picture(); });
}

void frmHalfNormalForm::ShowPlot(const halfnormal::Plot& plot, const QString& response)
{
    title_.reset();
    plot_ = plot;
    response_ = response;
    Show();
    setCaption(TitleShown().isEmpty() ? CaptionText() : CaptionText() + QStringLiteral("  ") + TitleShown());
    DrawPlot();
}

void frmHalfNormalForm::ShowPlot(const halfnormal::Plot& plot, const QString& response, const QString& title)
{
    ShowPlot(plot, response);
    title_ = title;
    setCaption(title.isEmpty() ? CaptionText() : CaptionText() + QStringLiteral("  ") + title);
}

QString frmHalfNormalForm::TitleShown() const { return title_ ? *title_ : mdlDeclare::StudyTitle; }

void frmHalfNormalForm::DrawPlot()
{
    picPlot.Cls();
    if (plot_)
        halfnormal::Draw(picPlot.surface(), QRectF(0, 0, picPlot.ScaleWidthTwips(), picPlot.ScaleHeightTwips()), *plot_,
                         response_);
    picPlot.refresh();
}

pf::picturefile::Picture frmHalfNormalForm::Picture() const
{
    const QRectF area(0, 0, kPlotWidth, kPlotHeight);
    const std::optional<halfnormal::Plot> plot = plot_;
    const QString response = response_;
    return pf::picturefile::Render({area.size(), area,
                                    [plot, response, area](pf::PrintTarget& t) {
                                        if (plot) halfnormal::Draw(t, area, *plot, response);
                                    }},
                                   reportmenu::PictureTitle(CaptionText()));
}

void frmHalfNormalForm::cmdPrint_Click()
{
    if (plot_) basPrterDiaLog::ShowPrintDialog(halfnormalview::kPrintCode, this);
}

void frmHalfNormalForm::PrintPage(pf::PrintTarget& page)
{
    if (!plot_) return;
    page.setScaleMode(pf::vbTwips);
    const double left = 1000, width = std::min(page.Width() - 2000, 9000.0);
    page.setFontSize(12);
    page.setFontBold(true);
    page.setCurrentX(left);
    page.setCurrentY(1000);
    page.Print(TitleShown() + QStringLiteral("   ") + CaptionText());
    page.setFontBold(false);
    halfnormal::Draw(page, QRectF(left, 1600, width, width * kPlotHeight / kPlotWidth), *plot_, response_);
}

namespace halfnormalview {

std::vector<halfnormal::Column> ColumnsInForce()
{
    // The plan's assignment and levels as the plan state holds them, never the array
    // screen's boxes and labels.
    const std::array<QString, 15> symbols = PlanState::AssignmentInForce().symbols;
    std::array<std::array<QString, 15>, 16> levels;
    std::array<std::array<int, 15>, 16> standard{};
    for (int c = 0; c < 15; ++c) {
        for (int r = 0; r < 16; ++r) {
            levels[size_t(r)][size_t(c)] = basCyk16::ArrayLevels[r][c].toText();
            standard[size_t(r)][size_t(c)] = basCyk16::StandardLevel(r, c);
        }
    }
    return halfnormal::ColumnsOfArray(symbols, levels, standard);
}

void ShowFor(const std::array<double, 16>& responses, const QString& response)
{
    const halfnormal::PlotOrRefusal p = halfnormal::PlotOf(ColumnsInForce(), responses);
    if (!p.plot) {
        pf::MsgBox(p.refusal, pf::vbExclamation | pf::vbOKOnly);
        return;
    }
    frmHalfNormal->ShowPlot(*p.plot, response);
}

namespace {

// The runs' means of the data screen's sheet; a message said and none for a cell that is
// no number or a run without an observation.
std::optional<std::array<double, 16>> RunMeansInForce()
{
    frm5DBfForm& d = *frm5DBf;
    const DataSheetGrid::SheetLayout& l = d.Layout();
    const int kind = mdlDeclare::DataKind;
    const int levels = l.outer ? l.outerLevels : 1;
    const int m = basDateInput::DataColumnsPerLevel(int16_t(kind), l.repetitionCount);
    std::array<double, 16> out{};
    for (int run = 1; run <= 16; ++run) {
        std::vector<std::vector<halfnormal::Cell>> blocks;
        for (int j = 1; j <= levels; ++j) {
            std::vector<halfnormal::Cell>& b = blocks.emplace_back();
            for (int c = 1; c <= m; ++c) b.push_back(halfnormal::CellOf(d.Fgrid.TextMatrix(run + 1, (j - 1) * m + c)));
        }
        const halfnormal::ResponseOrRefusal y = halfnormal::RunResponse(kind, l.repetitionCount, l.varying, blocks, run);
        if (!y.value) {
            pf::MsgBox(y.refusal, pf::vbExclamation | pf::vbOKOnly);
            return std::nullopt;
        }
        out[size_t(run - 1)] = *y.value;
    }
    return out;
}

} // namespace

void ShowForStudyInForce()
{
    // The columns first: a design of other than two-level columns is refused before the data.
    const halfnormal::PlotOrRefusal shape = halfnormal::PlotOf(ColumnsInForce(), {});
    if (!shape.plot) {
        pf::MsgBox(shape.refusal, pf::vbExclamation | pf::vbOKOnly);
        return;
    }
    if (!frm5DBf.loaded() || basKRBnRui::ClassifiedMode == -1) {
        pf::MsgBox(QStringLiteral("データシートの値がないため、効果の半正規プロットを描けません。"),
                   pf::vbExclamation | pf::vbOKOnly);
        return;
    }
    if (const std::optional<std::array<double, 16>> means = RunMeansInForce()) ShowFor(*means, QStringLiteral("平均"));
}

} // namespace halfnormalview
