#include "snratio/snstudymake.h"

#include "anova/frmHalfNormal.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "platform/msgbox.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/stepscreens.h"
#include "snratio/frmSnInteraction.h"
#include "snratio/frmSnRatio.h"

namespace snstudy {

namespace {

// Slots of the conditions block (0-based): the title, the six kinds of data, the outer
// factor (with, without), the sample counts (fixed, varying), the percent check, the
// number of classes, R's levels, the samples, the most samples.
enum Slot {
    kTitle = 0, kFirstKind = 2, kLastKind = 7, kWithOuter = 8, kWithoutOuter = 9, kFixedCount = 10,
    kVaryingCount = 11, kPercent = 16, kOuterLevels = 18, kSamples = 19, kMostSamples = 20
};

} // namespace

PlanFile::PlanValues SnPlan(const PlanFile::PlanValues& plan, const snratio::StudyKind& kind)
{
    PlanFile::PlanValues p = plan;
    auto& c = p.conditions;
    c[kTitle] = snratio::SnTitle(plan.conditions[kTitle].toText(), kind);
    for (int k = kFirstKind; k <= kLastKind; ++k) c[size_t(k)] = k == kFirstKind;
    c[kWithOuter] = false;
    c[kWithoutOuter] = true;
    c[kFixedCount] = true;
    c[kVaryingCount] = false;
    c[kPercent] = int16_t(0);
    c[kOuterLevels] = QString();
    c[kSamples] = QStringLiteral("1");
    c[kMostSamples] = QString();
    return p;
}

std::array<QString, 16> SnData(const snratio::StudyRatios& ratios, bool sensitivity)
{
    std::array<QString, 16> out;
    for (size_t i = 0; i < 16; ++i) {
        const snratio::Ratio& r = ratios.runs[i];
        out[i] = snratio::SheetValue(sensitivity ? r.sensitivity.value_or(0) : r.eta);
    }
    return out;
}

QString SavePlanQuestion() { return QStringLiteral("ここまでの計画を保存しますか？"); }

bool MakeStudy(const snratio::StudyKind& kind, const snratio::WindowValues& values)
{
    frm5DBfForm& d = *frm5DBf;
    if (d.PlanFileName().isEmpty()) {
        const int answer = pf::MsgBox(SavePlanQuestion(), pf::vbYesNoCancel | pf::vbQuestion, QStringLiteral("計画の保存"));
        if (answer == pf::vbCancel) return false;
        if (answer == pf::vbYes && !d.cmdKeikakuSave_Click()) return false;
    }
    if (!d.AskSaveWork()) return false;

    const PlanFile::PlanValues plan = SnPlan(PlanState::Collect(), kind);
    const std::array<QString, 16> data = SnData(values.ratios, kind.sensitivity);
    frmSnRatio.unload();
    // The plots of the study before go with its window.
    frmSnInteraction.unload();
    frmHalfNormal.unload();
    // As a plan called up: every value and file of the study before is forgotten, the plan
    // applied to the planning screens, the data screen laid out for it afresh.
    stepscreens::BeginStudy();
    d.ResetRunState();
    d.ApplyPlan(plan);
    bascmdBack::AnalysisOnly = -1;
    bascmdBack::PlanCalled = -1;
    d.Show();
    frm0StartForm::KeikakuOpenOnly(d, -1);
    for (int run = 1; run <= 16; ++run) d.Fgrid.setTextMatrix(run + 1, 1, data[size_t(run - 1)]);
    d.setDataChangeCount(16);
    return true;
}

} // namespace snstudy
