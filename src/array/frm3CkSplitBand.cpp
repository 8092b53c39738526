// The array screen's split-plot band (the group labels over the columns, its note and the
// pattern button) and the confirmation of the array screen.
#include "array/basBnksDeclare.h"

#include <cassert>
#include <exception>

#include "array/SplitStages.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "array/basAllArray.h"
#include "shell/basF4Load.h"
#include "shell/bascmdBack.h"
#include "array/bascmdBackArray.h"
#include "shell/bascmdKakutei.h"

namespace basBnksDeclare {

namespace {

constexpr pf::OleColor kButtonOn = pf::RGB(250, 250, 200);
constexpr pf::OleColor kGroupLabel = pf::RGB(255, 255, 200);
// Width of one array column in the band, in twips.
constexpr double kColumnPitch = 600;

// Runs one statement of a layout that goes on whatever fails.
template <class F>
void tolerant(F&& statement)
{
    try {
        statement();
    } catch (const std::exception&) {
    }
}

// The note under the band for the group sizes laid out: the basic pattern has one.
QString NoteOfLaidOutPattern(const frm3CkForm& f)
{
    std::array<int16_t, 7> basic{};
    PatternSizes(1, basic);
    for (int i = 1; i <= 4; ++i)
        if (!f.LblBnks.exists(i) || GroupSize[size_t(i)] != basic[size_t(i)]) return QString();
    return QStringLiteral("上の分割は基本パターンです");
}

} // namespace

void SwitchSplitPlotOn()
{
    frm3CkForm& f = *frm3Ck;
    SplitPlotFlag = -1;
    f.Frame2.setVisible(true);
    f.LblBunkatu.setCaption(NoteOfLaidOutPattern(f));
    f.LblBunkatu.setVisible(true);
    f.LblBunkatu.setBackColor(f.BackColor());
    f.Command3.setEnabled(true);
    f.Command3.setBackColor(kButtonOn);
}

void HideSplitBand(frm3CkForm& form)
{
    form.Frame2.setVisible(false);
    form.LblBunkatu.setVisible(false);
    form.LblBunkatu.setCaption(QString());
}

void SwitchSplitPlotOff()
{
    frm3CkForm& f = *frm3Ck;
    SplitPlotFlag = 0;
    HideSplitBand(f);
    f.Command3.setEnabled(false);
    f.Command3.setBackColor(f.BackColor());
}

void SelectSplitPattern(int n)
{
    frm3CkForm& f = *frm3Ck;
    f.LblBunkatu.setVisible(true);
    QString note;
    if (PatternSizes(n, GroupSize) && n == 1)
        note = QStringLiteral("上の分割は基本パターンです");
    for (int i = 1; i <= 4; ++i)
        if (f.LblBnks.exists(i)) f.LblBnks[i].setBackColor(kGroupLabel);
    f.LblBunkatu.setCaption(note);
    CaptionGroupLabels();
}

void CaptionGroupLabels()
{
    frm3CkForm& f = *frm3Ck;
    for (int i = 1; i <= 4; ++i)
        if (f.LblBnks.exists(i)) f.LblBnks[i].setCaption(QString::number(i) + QStringLiteral("群"));
}

void LayOutGroupLabels(frm3CkForm& form)
{
    double left = 0;
    for (int i = 1; i <= 4; ++i) {
        if (!form.LblBnks.exists(i)) continue;
        pf::Label& l = form.LblBnks[i];
        l.setWidth(GroupSize[size_t(i)] * kColumnPitch);
        l.setLeft(left);
        left = l.Left() + l.Width();
    }
}

void PlaceGroupFrame(frm3CkForm& form)
{
    pf::Label& first = form.LevelLabel(7, 0);
    pf::Label& last = form.LevelLabel(7, 14);
    form.Frame2.setTop(4330);
    form.Frame2.setLeft(first.Left());
    form.Frame2.setWidth(last.Left() + last.Width() - first.Left());
    form.Frame2.setHeight(form.Label2[7].Height() - 50);
    PlaceSplitNote(form);
}

void PlaceSplitNote(frm3CkForm& form)
{
    form.LblBunkatu.setTop(form.Frame2.Top() + form.Frame2.Height() + 189);
    form.LblBunkatu.setLeft(form.Frame2.Left() + (form.Frame2.Width() - form.LblBunkatu.Width()) / 2);
}

void PaintSplitPattern(frm3CkForm& form)
{
    PlaceGroupFrame(form);
    form.LblBnks[0].setVisible(false);
    for (int i = 4; i >= 1; --i) {
        tolerant([&] {
            pf::Label& l = form.LblBnks.Load(i);
            l.setVisible(true);
            l.setTop(0);
            l.setHeight(form.Text1[0].Height() * 3 / 4);
            l.setFontBold(true);
            l.setFontSize(12);
        });
    }
    static const double widths[5] = {0, 600, 1200, 2400, 4800};
    double left = 0;
    for (int i = 1; i <= 4; ++i) {
        tolerant([&] {
            if (!form.LblBnks.exists(i)) return;
            pf::Label& l = form.LblBnks[i];
            l.setWidth(widths[i]);
            l.setLeft(left);
            left = l.Left() + l.Width();
        });
    }
}

void RepaintSplitPattern(frm3CkForm& form) { PaintSplitPattern(form); }

} // namespace basBnksDeclare

namespace basCyk16 {

namespace {

void BuildLevelTable()
{
    const auto& build = EnteredLevelTableBuild();
    assert(build && "the level-value table's build was not entered for the array screen");
    if (!build)
        pf::RaiseObjectNotSet();
    build();
}

} // namespace

void ConfirmSplitPlot(frm3CkForm& form)
{
    using namespace basBnksDeclare;
    // A pattern number 5 means the button switched split-plot off; when split-plot has
    // been switched on again since, no pattern is in force: ask as for none.
    const bool noPattern = form.BuN == 0 || form.BuN == 5;
    if (noPattern && SplitPlotFlag == -1) {
        const int answer = pf::MsgBox(QStringLiteral("分割法を続けますか？"), pf::vbYesNo,
                                      QStringLiteral("分割法の確認"));
        if (answer == pf::vbYes) {
            pf::MsgBox(QStringLiteral("分割パターンのボタンを押して選択してください"));
            form.Command3.SetFocus();
            return;
        }
        pf::MsgBox(QStringLiteral("分割法を中止します"));
        SwitchSplitPlotOff();
    }
    // A multi-level factor keeps its columns in one group: the pattern is chosen again
    // (or split-plot given up) before anything is confirmed.
    if (SplitPlotFlag == -1) {
        basCyk16::ReadArrayScreen();
        std::array<QString, 15> symbols;
        for (int c = 0; c <= 14; ++c) symbols[size_t(c)] = form.Text1[c].Text();
        const auto spread = SplitStages::SpreadFactor(
            [](int run, int column) { return basCyk16::ArrayLevels[run][column].toText(); }, symbols, GroupSize);
        if (spread) {
            pf::MsgBox(SplitStages::ConfirmText(*spread));
            form.Command3.SetFocus();
            return;
        }
    }
    bascmdBack::AnalysisOnly = 0;
    bascmdBack::SaveArrayLevels();
    basAll::SaveArrayHeaders();
    BuildLevelTable();
    basF4Load::ArmNextButton(form);
}

void ShowNextStepPlain(frm3CkForm& form, pf::Form& next, int16_t step)
{
    bascmdKakutei::ShowNextStep(form, next, step, QString());
}

} // namespace basCyk16
