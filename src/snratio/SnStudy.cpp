#include "snratio/SnStudy.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "platform/runtime.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/evaluationlink.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"

namespace snstudy {

snratio::DataKindOfStudy KindInForce()
{
    snratio::DataKindOfStudy k;
    k.dataKind = mdlDeclare::DataKind;
    k.percent = mdlDeclare::IsPercentData == 1;
    k.classified = basKRBnRui::ClassifiedMode == -1;
    k.simpleKind = frm4RYN.loaded() && (frm4RYN->optTanRyou.Value() || frm4RYN->optTanKSuu.Value());
    return k;
}

snratio::Observations ObservationsInForce()
{
    frm5DBfForm& d = *frm5DBf;
    const DataSheetGrid::SheetLayout& l = d.Layout();
    snratio::SheetShape shape;
    shape.outerLevels = l.outer ? l.outerLevels : 1;
    shape.repetitions = l.repetitionCount;
    shape.varying = l.varying;
    return snratio::ObservationsOf(d.Fgrid, shape);
}

std::vector<snratio::Factor> FactorsInForce()
{
    basCyk16::ReadArrayScreen();
    std::array<QString, 15> symbols;
    std::array<std::array<QString, 15>, 16> levels;
    for (int c = 0; c < 15; ++c) {
        symbols[size_t(c)] = frm3Ck->Text1[c].Text();
        for (int r = 0; r < 16; ++r) levels[size_t(r)][size_t(c)] = basCyk16::ArrayLevels[r][c].toText();
    }
    return snratio::FactorsOfArray(symbols, levels);
}

snratio::GainPrediction GainPredictionInForce()
{
    snratio::GainPrediction p;
    if (!frm8Kk.loaded()) return p;
    const auto mean = [](const QString& t) -> std::optional<double> {
        if (t.trimmed().isEmpty()) return std::nullopt;
        return pf::Val(t);
    };
    p.newMean = mean(frm8Kk->flxGrid8.TextMatrix(2, 1));
    p.oldMean = mean(frm8Kk->flxGrid8.TextMatrix(1, 1));
    if (const std::optional<evaluationlink::Parts> parts = evaluationlink::IfLoaded()) {
        if (p.newMean)
            p.newHalf = evaluationrecord::ConfirmationHalfWidth(parts->study, parts->record.newSide.stars, *p.newMean, 1);
        if (p.oldMean)
            p.oldHalf = evaluationrecord::ConfirmationHalfWidth(parts->study, parts->record.oldSide.stars, *p.oldMean, 1);
    }
    return p;
}

bool GainOffered()
{
    const std::optional<snratio::StudyKind> k = snratio::KindOfTitle(mdlDeclare::StudyTitle);
    return k && !k->sensitivity && !snratio::IsDynamic(k->characteristic) && mdlDeclare::CompareOldLevels == -1;
}

} // namespace snstudy
