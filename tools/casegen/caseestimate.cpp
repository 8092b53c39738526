// The estimate of a case study on the calculation modules over the evaluation screen's grids.
#include "caseestimate.h"

#include "anova/AnovaConstruction.h"
#include "anova/frm6BS.h"
#include "conditions/frm4RYN.h"
#include "array/basCyk16.h"
#include "datasheet/basDateInput.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "estimates/mdl6to7toBack.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/mdlDeclarePicks.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/mdlKTHKoGoChoSe.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/mdlDeclare.h"

namespace casestudy {

std::vector<std::pair<int, QString>> ScriptPicks(int number)
{
    if (number == 1) return {{21, QStringLiteral("R1C1")}, {5, QStringLiteral("G1H2")}, {1, QStringLiteral("D1")}};
    return {{7, QStringLiteral("A2H2")},
            {20, QStringLiteral("A2C1")},
            {15, QStringLiteral("I1")},
            {12, QStringLiteral("F1")},
            {10, QStringLiteral("B2")}};
}

Estimate EstimateOnModules(int number)
{
    Estimate e;
    frm7KandSForm& s = *frm7KandS;
    pf::FlexGridModel& anova = frm6BS->flxGrid;
    const mdlF7GtoGsGr::PickGrids grids{s.flxGrid, s.flxGridS, s.flxGridKomeH, anova};
    const bool classes = mdlDeclare::DataKind >= 3;
    pf::DialogScript::clear();
    for (const auto& [row, label] : ScriptPicks(number)) {
        const bool ok = classes ? mdlF7GtoGsGr::PickNewLevelFactorMulti(row, grids)
                                : mdlDeclare::PickNewLevelFactor(row, grids);
        if (!ok) e.refused << label + QStringLiteral(": not picked");
    }
    for (const QString& p : pf::DialogScript::prompts()) e.refused << p;

    // "新水準選択完了": the back data of an unmarked source comes from its own level table.
    const AnovaConstruction::Inputs in = frm5DBfForm::AnovaInputs();
    basDateInput::SumsContext sums{basDateInput::CurrentStudy(in.repetitions), basDateInput::DataCube,
                                   basDateInput::CumulativeCube, basCyk16::ArrayLevels, {}};
    const anova::AnovaContext a{anova, sums, in.plan};
    pf::FlexGridModel& back = frm7Back->flxGrid;
    const mdlKTHKoGoChoSe::Selection sel{s.flxGridS, s.flxGrid, back, anova,
                                         [&](int anovaRow) { mdl6to7toBack::BuildBackData(a, back, anovaRow); },
                                         QStringLiteral("Total"), QString()};
    mdlKTHKoGoChoSe::FinishNewSelection(sel);
    const int first = (mdlDeclare::OuterFactorDf > 0 ? 2 : 1) + (classes ? 1 : 0);
    for (int c = first; c < s.flxGridS.Cols() && !s.flxGridS.TextMatrix(0, c).isEmpty(); ++c)
        e.terms << s.flxGridS.TextMatrix(0, c);

    // "工程平均": the process means, their half-widths and the sums the confirmation
    // screen's limits take.
    mdlKoteiHei::ProcessMeanNew(s.flxGridS, s.flxGridKs);
    const double samples = pf::Val(frm4RYN->Text4.Text());
    const mdlShinraiGen::Marks m{s.flxGrid, s.flxGridKomeH, 1, samples, &anova};
    mdlShinraiGen::FillConfidenceLimits(s.flxGridKs, m, QStringLiteral("Total"));
    mdlPrt::StoreSumStarredDf(m);
    mdlShinraiGen::StoreSumStarredRDf(m);
    for (int r = 1; r < s.flxGridKs.Rows() && !s.flxGridKs.TextMatrix(r, 0).isEmpty(); ++r) {
        e.means << s.flxGridKs.TextMatrix(r, 0);
        e.halfWidths << s.flxGridKs.TextMatrix(r, 1);
    }
    return e;
}

} // namespace casestudy
