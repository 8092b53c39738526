#include "snratio/frmSnRatio.h"

#include <algorithm>
#include <cmath>

#include "anova/frmHalfNormal.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"
#include "shell/studyreport.h"
#include "snratio/SnSignal.h"
#include "snratio/frmSnInteraction.h"
#include "snratio/SnStudy.h"
#include "snratio/snstudymake.h"

namespace {

constexpr double kRowHeight = 255;
// The graph's box: a panel row of the response graph keeps the height the graph of η has
// always had, the rows beyond it scrolled into the box.
constexpr double kPanelHeight = 3200;
constexpr double kGraphWidth = 6600;
const std::vector<int> kRunWidths = {780, 360, 780, 780, 1050, 960, 810};

// A grid's cells from rows of texts (the first `fixedRows` its fixed heading rows, the first
// `fixedCols` columns fixed), the columns as wide as `widths` gives them.
void Fill(pf::MSFlexGrid& g, const std::vector<QStringList>& rows, const std::vector<int>& widths, int fixedRows = 1,
          int fixedCols = 0)
{
    int cols = 0;
    for (const QStringList& r : rows) cols = std::max(cols, int(r.size()));
    g.Clear();
    g.setRows(std::max<int>(fixedRows + 1, int(rows.size())));
    g.setCols(std::max(1, cols));
    g.setFixedCols(std::clamp(fixedCols, 0, g.Cols() - 1));
    g.setFixedRows(std::clamp(fixedRows, 1, g.Rows() - 1));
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
    for (int i = 0; i < int(snratio::kAllCharacteristics.size()); ++i) Option1[i].Click = [this, i] { Option1_Click(i); };
    for (int i = 0; i < int(snratio::kResponses.size()); ++i) chkResponse[i].Click = [this] { ShowValues(); };
    vsbGraph.Change = [this] { DrawGraph(); };
    cmdSnStudy.Click = [this] { cmdSnStudy_Click(); };
    cmdSensStudy.Click = [this] { cmdSensStudy_Click(); };
    cmdInteraction.Click = [this] { cmdInteraction_Click(); };
    cmdHalfNormal.Click = [this] { cmdHalfNormal_Click(); };
    cmdCopy.Click = [this] { cmdCopy_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmSnRatioForm::InitializeComponent()
{
    setCaption(QStringLiteral("ＳＮ比と感度"));
    BorderStyle = 2;
    Move(0, 0, 13260, 7560);
    FileMenu.setCaption(QStringLiteral("ファイル(&F)"));
    reportmenu::AddTableItems(*this, FileMenu, nullptr, [this] { return ReportTables(); });
    studyreport::AddReportItem(*this, FileMenu, nullptr);
    setMenuBar({&FileMenu});
    Frame1.setCaption(QStringLiteral("特性"));
    Frame1.Move(120, 60, 5880, 1440);
    for (int i = 0; i < int(snratio::kAllCharacteristics.size()); ++i) {
        pf::OptionButton& o = Option1[i];
        o.setContainer(&Frame1);
        o.setCaption(snratio::NameOf(snratio::kAllCharacteristics[size_t(i)]));
        o.Move(i % 2 == 0 ? 150 : 2940, 300 + (i / 2) * 360, 2760, 330);
        o.setDesignValue(false);
    }
    flxRuns.Move(120, 1620, 5880, kRowHeight * 17 + 90);
    lblEffects.setCaption(QStringLiteral("要因効果表"));
    lblEffects.Move(6180, 60, 1300, 255);
    for (int i = 0; i < int(snratio::kResponses.size()); ++i) {
        pf::CheckBox& c = chkResponse[i];
        c.setCaption(snratio::ResponseName(snratio::kResponses[size_t(i)]));
        c.Move(7500 + i * 1110, 30, 1090, 300);
        c.setValue(snratio::kResponses[size_t(i)] == snratio::Response::Eta ? 1 : 0);
    }
    flxEffects.Move(6180, 360, 6840, 2460);
    lblGraph.setCaption(QStringLiteral("要因効果図"));
    lblGraph.Move(6180, 2940, 3000, 255);
    picGraph.Move(6180, 3210, kGraphWidth, kPanelHeight);
    vsbGraph.Move(6180 + kGraphWidth, 3210, 240, kPanelHeight);
    vsbGraph.setVisible(false);
    const double top = 6660;
    cmdSnStudy.setCaption(QStringLiteral("ＳＮ比を解析"));
    cmdSnStudy.Move(120, top, 1560, 420);
    cmdSensStudy.setCaption(QStringLiteral("感度を解析"));
    cmdSensStudy.Move(1800, top, 1560, 420);
    cmdInteraction.setCaption(QStringLiteral("交互作用図"));
    cmdInteraction.Move(3480, top, 1560, 420);
    cmdHalfNormal.setCaption(QStringLiteral("効果の半正規プロット"));
    cmdHalfNormal.Move(5160, top, 2400, 420);
    cmdCopy.setCaption(QStringLiteral("コピー"));
    cmdCopy.Move(9180, top, 1200, 420);
    cmdPrint.setCaption(QStringLiteral("印刷"));
    cmdPrint.Move(10500, top, 1200, 420);
    cmdClose.setCaption(QStringLiteral("閉じる"));
    cmdClose.Move(11820, top, 1200, 420);
}

void frmSnRatioForm::Form_Load()
{
    // In the middle of the screen at its designed size.
    setTop(std::max(0.0, pf::screenHeight() / 2 - Height() / 2));
    setLeft(std::max(0.0, pf::screenWidth() / 2 - Width() / 2));
    values_.reset();
    ShowValues();
    reportmenu::AttachPictureMenu(*this, [this] {
        const std::vector<snratio::Response> shown = ShownResponses();
        const QRectF area(0, 0, kGraphWidth, kPanelHeight * double(std::max<size_t>(1, shown.size())));
        return pf::picturefile::Render(
            {area.size(), area,
             [this, area, shown](pf::PrintTarget& t) {
                 if (values_) snratio::DrawResponseGraph(t, area, *values_, shown);
             }},
            reportmenu::PictureTitle(QStringLiteral("要因効果図")));
    });
}

void frmSnRatioForm::Option1_Click(int index)
{
    if (index < 0 || index >= int(snratio::kAllCharacteristics.size()) || !Option1[index].Value() ||
        !DataScreenShown())
        return;
    const snratio::Characteristic c = snratio::kAllCharacteristics[size_t(index)];
    values_.reset();
    QString refusal;
    try {
        snratio::WindowValuesOrRefusal v = ValuesInForce(c);
        if (v.values) values_ = std::move(v.values);
        else refusal = v.refusal;
    } catch (const pf::RuntimeError& e) {
        refusal = e.description();
    }
    ShowValues();
    if (!refusal.isEmpty()) pf::MsgBox(refusal, pf::vbExclamation | pf::vbOKOnly);
}

snratio::WindowValuesOrRefusal frmSnRatioForm::ValuesInForce(snratio::Characteristic c)
{
    factors_ = snstudy::FactorsInForce();
    if (!snratio::IsDynamic(c)) return snratio::ValuesOf(c, snstudy::ObservationsInForce(), factors_);
    const snratio::SignalOrRefusal signal =
        snratio::SignalOf(snstudy::OuterLevelsInForce(), snstudy::SignalTextsInForce());
    if (!signal.values) return {std::nullopt, signal.refusal};
    return snratio::DynamicValuesOf(c, *signal.values, snstudy::LevelObservationsInForce(), factors_);
}

std::vector<snratio::Response> frmSnRatioForm::ShownResponses()
{
    std::vector<snratio::Response> chosen;
    for (int i = 0; i < int(snratio::kResponses.size()); ++i)
        if (chkResponse[i].Value() == 1) chosen.push_back(snratio::kResponses[size_t(i)]);
    if (!values_) return chosen;
    return snratio::ShownResponses(*values_, chosen);
}

std::vector<reportmenu::ScreenTable> frmSnRatioForm::ReportTables() const
{
    if (!values_) return {};
    return {{&flxRuns, reportmenu::TitleOf(QStringLiteral("ＳＮ比と感度")), {}},
            {&flxEffects, reportmenu::TitleOf(QStringLiteral("要因効果表")), {}}};
}

void frmSnRatioForm::ShowValues()
{
    std::optional<snratio::Characteristic> chosen;
    for (int i = 0; i < int(snratio::kAllCharacteristics.size()); ++i)
        if (Option1[i].Value()) chosen = snratio::kAllCharacteristics[size_t(i)];
    for (int i = 0; i < int(snratio::kResponses.size()); ++i)
        chkResponse[i].setEnabled(!values_ || values_->has(snratio::kResponses[size_t(i)]));
    if (values_) {
        Fill(flxRuns, snratio::RunRows(*values_), kRunWidths);
        Fill(flxEffects, snratio::EffectRows(*values_, ShownResponses()), {495, 810}, 2, 1);
    } else {
        Fill(flxRuns, {snratio::RunHeadings(chosen)}, kRunWidths);
        Fill(flxEffects, {{QString(), QString()}, {QStringLiteral("因子"), QStringLiteral("第1水準")}}, {495, 810}, 2, 1);
    }
    cmdSnStudy.setEnabled(values_.has_value());
    cmdSensStudy.setEnabled(values_ && values_->hasSensitivity());
    cmdInteraction.setEnabled(values_ && !interactionview::InteractionsInForce(factors_).empty());
    cmdHalfNormal.setEnabled(values_.has_value());
    cmdCopy.setEnabled(values_.has_value());
    cmdPrint.setEnabled(values_.has_value());
    DrawGraph();
}

void frmSnRatioForm::DrawGraph()
{
    // The panels keep their height; those below the box are scrolled into it.
    const std::vector<snratio::Response> shown = ShownResponses();
    const double box = picGraph.ScaleHeightTwips();
    const double whole = box * double(std::max<size_t>(1, shown.size()));
    const int beyond = int(std::ceil(whole - box));
    vsbGraph.setVisible(values_ && beyond > 0);
    vsbGraph.setMax(std::max(0, beyond));
    vsbGraph.SmallChange = int(box / 8);
    vsbGraph.LargeChange = int(box);
    if (vsbGraph.Value() > vsbGraph.Max()) vsbGraph.setValue(vsbGraph.Max());
    const double scrolled = vsbGraph.Visible() ? vsbGraph.Value() : 0;
    picGraph.Cls();
    if (values_)
        snratio::DrawResponseGraph(picGraph.surface(), QRectF(0, -scrolled, picGraph.ScaleWidthTwips(), whole),
                                   *values_, shown);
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
    const int index = int(std::find(snratio::kAllCharacteristics.begin(), snratio::kAllCharacteristics.end(),
                                    values_->characteristic) -
                          snratio::kAllCharacteristics.begin());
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

void frmSnRatioForm::cmdInteraction_Click()
{
    if (!values_) return;
    std::vector<snratio::InteractionPlot> eta, mean;
    for (const snratio::InteractionPair& p : interactionview::InteractionsInForce(factors_)) {
        eta.push_back(snratio::InteractionOf(factors_[p.first], factors_[p.second],
                                             values_->runValues(snratio::Response::Eta)));
        mean.push_back(snratio::InteractionOf(factors_[p.first], factors_[p.second],
                                              values_->runValues(snratio::Response::Mean)));
    }
    if (!eta.empty()) frmSnInteraction->ShowPlots(std::move(eta), std::move(mean));
}

void frmSnRatioForm::cmdHalfNormal_Click()
{
    if (!values_) return;
    halfnormalview::ShowFor(values_->runValues(snratio::Response::Eta), snratio::ResponseAxisName(snratio::Response::Eta));
}

void frmSnRatioForm::cmdCopy_Click()
{
    reportmenu::CopyTables(ReportTables());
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
    const double left = 1000, width = page.Width() - 2000, bottom = page.Height() - 1000;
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
    // Room for `height` below the cursor, on a new page when this one has none left.
    const auto room = [&](double height) {
        if (y + height <= bottom) return;
        page.NewPage();
        y = 1000;
    };
    // A table as its rows of texts, columns of equal width.
    const auto table = [&](const std::vector<QStringList>& rows, double colWidth) {
        page.setFontSize(9);
        const double h = page.TextHeight(QStringLiteral("0")) * 1.3;
        room(h * double(rows.size()));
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
    const std::vector<QStringList> runs = snratio::RunRows(*values_);
    table(runs, std::min(1500.0, width / std::max<qsizetype>(1, runs.front().size())));
    // The response tables one under another on paper, each its own block.
    const std::vector<snratio::Response> shown = ShownResponses();
    for (snratio::Response r : shown) {
        const std::vector<QStringList> effects = snratio::EffectRows(*values_, {r});
        table(effects, std::min(1300.0, width / std::max<qsizetype>(1, effects.back().size())));
    }
    // The graph's panels, each as high as it fits (3600 at most, 2400 at least).
    const double panel = std::clamp((bottom - y - 400) / double(std::max<size_t>(1, shown.size())), 2400.0, 3600.0);
    room(400 + panel);
    page.setFontSize(10);
    page.setCurrentX(left);
    page.setCurrentY(y);
    page.Print(QStringLiteral("要因効果図"));
    y += 400;
    for (snratio::Response r : shown) {
        room(panel);
        snratio::DrawResponseGraph(page, QRectF(left, y, width, panel), *values_, {r});
        y += panel;
    }
}
