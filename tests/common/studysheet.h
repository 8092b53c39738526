#pragma once
// A study set up as the planning screens leave it, for the tests that begin at the data
// sheet: the conditions screen's answers and the settings its confirm leaves, the array's
// column symbols, the data sheet reset and shown (its cells left to the test).
// Header-only: the test programs that use it link the program's library.
#include <QString>
#include <cstdint>
#include <optional>

#include "array/frm3Ck.h"
#include "classified/basKRBnRui.h"
#include "conditions/basAllConditions.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"

namespace studysheet {

// The array's symbols of most tests: A, B and their interaction, C, an error column, D, F, G.
inline constexpr const char* kSymbols[15] = {"A", "B", "AB", "C", "e", "D", "", "F", "", "", "G", "", "", "", ""};

// The 15 column symbols of the array screen.
inline void SetArraySymbols(const char* const (&symbols)[15] = kSymbols)
{
    for (int i = 0; i < 15; ++i) frm3Ck->Text1[i].setText(QString::fromUtf8(symbols[i]));
}

// A plan of measured data.
struct Measured {
    int samples = 2;               // per run (and outer level)
    int outer = 1;                 // levels of R
    bool varying = false;          // the samples vary from run to run (one per run typed)
    bool typeOuterLevels = false;  // R's level count typed into its box
    bool typeMostSamples = false;  // the most samples typed into their box
    std::optional<int16_t> compareOldLevels = std::nullopt;  // the comparison with the old levels answered
};

// The measured plan's answers on the conditions screen and the settings its confirm leaves,
// the array's symbols, and the data sheet reset and shown.
inline frm5DBfForm& MeasuredSheet(const Measured& m)
{
    frm4RYNForm& c = *frm4RYN;
    c.Option3[m.varying ? 1 : 0].setValue(true);
    c.Option2[m.outer > 1 ? 0 : 1].setValue(true);
    if (m.typeOuterLevels && m.outer > 1) c.Text3.setText(QString::number(m.outer));
    c.Text4.setText(m.varying ? QStringLiteral("1") : QString::number(m.samples));
    if (m.typeMostSamples) c.Text5.setText(QString::number(m.samples));
    mdlDeclare::DataKind = 1;
    mdlDeclare::OuterFactorDf = int16_t(m.outer - 1);
    mdlDeclare::RepetitionsVary = m.varying ? 1 : 0;
    // What the confirm leaves: the data of a run over all levels of R.
    mdlDeclare::DataPerRun = int16_t((m.varying ? 1 : m.samples) * m.outer);
    mdlDeclare::StudyTitle = QStringLiteral("溶接強度");
    if (m.compareOldLevels) mdlDeclare::CompareOldLevels = *m.compareOldLevels;
    // The conditions as confirmed in the plan state, which the analysis reads.
    basAll::SaveConditions();
    basKRBnRui::ClassifiedMode = 0;
    bascmdBack::AnalysisOnly = 0;
    bascmdBack::PlanCalled = 0;
    SetArraySymbols();
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    return *frm5DBf;
}

} // namespace studysheet
