#include "snratio/frmSnRatio.h"

#include <algorithm>

#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"
#include "snratio/SnStudy.h"
#include "snratio/snstudymake.h"

namespace {

constexpr double kRowHeight = 255;
constexpr double kGraphWidth = 6000, kGraphHeight = 3200;
// The response table grows by five rows into the band the window left empty below its
// buttons; the graph and the buttons move down by as much.
constexpr double kEffectsGrowth = 5 * kRowHeight;

// A grid's cells from rows of texts (the first its fixed heading row), the columns as wide
// as `widths` gives them.
void Fill(pf::MSFlexGrid& g, const std::vector<QStringList>& rows, const std::vector<int>& widths)
{
    int cols = 0;
    for (const QStringList& r : rows) cols = std::max(cols, int(r.size()));
    g.Clear();
    g.setRows(std::max<int>(2, int(rows.size())));
    g.setCols(std::max(1, cols));
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColWidth(c, c < int(widths.size()) ? widths[size_t(c)] : widths.back());
        g.setColAlignment(c, c == 0 ? 4 : 7);
        g.setFixedAlignment(c, 4);
    }
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) g.setTextMatrix(r, c, rows[size_t(r)][c]);
}

} // namespace

frmSnRatioForm::frmSnRatioForm() : Form("frmSnRatio")
{
    for (int i = 0; i < 4; ++i) Option1[i].Click = [this, i] { Option1_Click(i); };
    cmdSnStudy.Click = [this] { cmdSnStudy_Click(); };
    cmdSensStudy.Click = [this] { cmdSensStudy_Click(); };
    cmdCopy.Click = [this] { cmdCopy_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmSnRatioForm::InitializeComponent()
{
    setCaption(QStringLiteral("ＳＮ比と感度"));
    BorderStyle = 2;
    Move(0, 0, 11400, 7900);
    Frame1.setCaption(QStringLiteral("特性"));
    Frame1.Move(120, 60, 4560, 1320);
    for (int i = 0; i < 4; ++i) {
        pf::OptionButton& o = Option1[i];
        o.setContainer(&Frame1);
        o.setCaption(snratio::NameOf(snratio::kCharacteristics[size_t(i)]));
        o.Move(i % 2 == 0 ? 150 : 1950, i < 2 ? 330 : 780, i == 3 ? 2520 : 1700, 330);
        o.setDesignValue(false);
    }
    flxRuns.Move(120, 1500, 4560, kRowHeight * 17 + 90);
    lblEffects.setCaption(QStringLiteral("要因効果表"));
    lblEffects.Move(4860, 60, 3000, 255);
    flxEffects.Move(4860, 330, 6360, 1950 + kEffectsGrowth);
    lblGraph.setCaption(QStringLiteral("要因効果図"));
    lblGraph.Move(4860, 2400 + kEffectsGrowth, 3000, 255);
    picGraph.Move(4860, 2670 + kEffectsGrowth, 6360, kGraphHeight);
    const double top = 6120 + kEffectsGrowth;
    cmdSnStudy.setCaption(QStringLiteral("ＳＮ比を解析"));
    cmdSnStudy.Move(120, top, 1800, 420);
    cmdSensStudy.setCaption(QStringLiteral("感度を解析"));
    cmdSensStudy.Move(2040, top, 1800, 420);
    cmdCopy.setCaption(QStringLiteral("コピー"));
    cmdCopy.Move(6060, top, 1200, 420);
    cmdPrint.setCaption(QStringLiteral("印刷"));
    cmdPrint.Move(7380, top, 1200, 420);
    cmdClose.setCaption(QStringLiteral("閉じる"));
    cmdClose.Move(10020, top, 1200, 420);
}

void frmSnRatioForm::Form_Load()
{
    // In the middle of the screen at its designed size.
    setTop(std::max(0.0, pf::screenHeight() / 2 - Height() / 2));
    setLeft(std::max(0.0, pf::screenWidth() / 2 - Width() / 2));
    values_.reset();
    ShowValues();
    reportmenu::AttachPictureMenu(*this, [this] {
        const QRectF area(0, 0, kGraphWidth, kGraphHeight);
        return pf::picturefile::Render(
            {area.size(), area,
             [this, area](pf::PrintTarget& t) {
                 if (values_) snratio::DrawResponseGraph(t, area, *values_);
             }},
            reportmenu::PictureTitle(QStringLiteral("要因効果図")));
    });
}

void frmSnRatioForm::Option1_Click(int index)
{
    if (index < 0 || index > 3 || !Option1[index].Value() || !DataScreenShown()) return;
    const snratio::Characteristic c = snratio::kCharacteristics[size_t(index)];
    values_.reset();
    QString refusal;
    try {
        snratio::WindowValuesOrRefusal v =
            snratio::ValuesOf(c, snstudy::ObservationsInForce(), snstudy::FactorsInForce());
        if (v.values) values_ = std::move(v.values);
        else refusal = v.refusal;
    } catch (const pf::RuntimeError& e) {
        refusal = e.description();
    }
    ShowValues();
    if (!refusal.isEmpty()) pf::MsgBox(refusal, pf::vbExclamation | pf::vbOKOnly);
}

void frmSnRatioForm::ShowValues()
{
    std::optional<snratio::Characteristic> chosen;
    for (int i = 0; i < 4; ++i)
        if (Option1[i].Value()) chosen = snratio::kCharacteristics[size_t(i)];
    if (values_) {
        Fill(flxRuns, snratio::RunRows(*values_), {855, 495, 1035, 1035, 1035});
        Fill(flxEffects, snratio::EffectRows(*values_), {840, 495, 810});
    } else {
        Fill(flxRuns, {snratio::RunHeadings(chosen)}, {855, 495, 1035, 1035, 1035});
        Fill(flxEffects, {{QString(), QStringLiteral("因子"), QStringLiteral("第1水準"), QStringLiteral("第2水準"),
                           QStringLiteral("効果の幅"), QStringLiteral("順位")}},
             {840, 495, 810});
    }
    cmdSnStudy.setEnabled(values_.has_value());
    cmdSensStudy.setEnabled(values_ && values_->hasSensitivity());
    cmdCopy.setEnabled(values_.has_value());
    cmdPrint.setEnabled(values_.has_value());
    DrawGraph();
}

void frmSnRatioForm::DrawGraph()
{
    picGraph.Cls();
    if (values_)
        snratio::DrawResponseGraph(picGraph.surface(),
                                   QRectF(0, 0, picGraph.ScaleWidthTwips(), picGraph.ScaleHeightTwips()), *values_);
    picGraph.refresh();
}

bool frmSnRatioForm::DataScreenShown()
{
    if (frm5DBf.loaded() && frm5DBf->Visible()) return true;
    // The study's sheet is gone (the steps went on, or back to the top): nothing to read.
    Unload();
    return false;
}

bool frmSnRatioForm::ValuesAfresh()
{
    if (!values_ || !DataScreenShown()) return false;
    const int index = int(std::find(snratio::kCharacteristics.begin(), snratio::kCharacteristics.end(),
                                    values_->characteristic) -
                          snratio::kCharacteristics.begin());
    Option1_Click(index);
    return values_.has_value();
}

void frmSnRatioForm::cmdSnStudy_Click()
{
    // The study is made of the sheet as it stands now.
    if (!ValuesAfresh()) return;
    const snratio::WindowValues v = *values_;
    snstudy::MakeStudy({false, v.characteristic}, v);
}

void frmSnRatioForm::cmdSensStudy_Click()
{
    if (!ValuesAfresh() || !values_->hasSensitivity()) return;
    const snratio::WindowValues v = *values_;
    snstudy::MakeStudy({true, v.characteristic}, v);
}

void frmSnRatioForm::cmdCopy_Click()
{
    reportmenu::CopyTables({{&flxRuns, reportmenu::TitleOf(QStringLiteral("ＳＮ比と感度")), {}},
                            {&flxEffects, reportmenu::TitleOf(QStringLiteral("要因効果表")), {}}});
}

void frmSnRatioForm::cmdPrint_Click()
{
    if (!values_) return;
    basPrterDiaLog::ShowPrintDialog(9, this);
}

void frmSnRatioForm::PrintPage(pf::PrintTarget& page)
{
    if (!values_) return;
    page.setScaleMode(pf::vbTwips);
    const double left = 1000, width = page.Width() - 2000;
    double y = 1000;
    page.setFontSize(12);
    page.setFontBold(true);
    const QString title = mdlDeclare::StudyTitle + QStringLiteral("   ＳＮ比と感度（") +
                          snratio::NameOf(values_->characteristic) + QStringLiteral("）");
    page.setCurrentX(left);
    page.setCurrentY(y);
    page.Print(title);
    page.setFontBold(false);
    y += 600;
    // A table as its rows of texts, columns of equal width.
    const auto table = [&](const std::vector<QStringList>& rows, double colWidth) {
        page.setFontSize(9);
        const double h = page.TextHeight(QStringLiteral("0")) * 1.3;
        for (const QStringList& row : rows) {
            for (int c = 0; c < row.size(); ++c) {
                page.setCurrentX(left + c * colWidth + colWidth - 100 - page.TextWidth(row[c]));
                page.setCurrentY(y);
                page.Print(row[c]);
            }
            y += h;
        }
        y += h;
    };
    table(snratio::RunRows(*values_), std::min(1500.0, width / 5));
    const std::vector<QStringList> effects = snratio::EffectRows(*values_);
    table(effects, std::min(1300.0, width / std::max<qsizetype>(1, effects.front().size())));
    page.setFontSize(10);
    page.setCurrentX(left);
    page.setCurrentY(y);
    page.Print(QStringLiteral("要因効果図"));
    y += 400;
    snratio::DrawResponseGraph(page, QRectF(left, y, width, values_->hasSensitivity() ? 5600 : 3600), *values_);
}
