/*
 * Copies the inputs of the conditions screen, the study title and the pseudo-factor flag into
 * slots 1 to 24 of ConditionsState, and writes them back from there. The two functions mirror each
 * other: a slot number stands for the same item in both, so a slot added, moved or retyped in one
 * must change in the other too. The slots take values of mixed kinds, and restoring converts each
 * one to the text, truth value or number its target takes.
 */
#include "conditions/basAllConditions.h"

#include "assignment/basGandS2.h"
#include "conditions/frm4RYN.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

namespace basAll {

void SaveConditions()
{
    frm4RYNForm& f = *frm4RYN;
    auto& s = ConditionsState;
    s[1] = mdlDeclare::StudyTitle;
    s[2] = f.RichTextBox1.Text();
    s[3] = f.optTanRyou.Value();
    s[4] = f.optTanKSuu.Value();
    s[5] = f.optBunRyou.Value();
    s[6] = f.optBunKSuu.Value();
    s[7] = f.optTARyou.Value();
    s[8] = f.optTAKSuu.Value();
    s[9] = f.Option2[0].Value();
    s[10] = f.Option2[1].Value();
    s[11] = f.Option3[0].Value();
    s[12] = f.Option3[1].Value();
    s[13] = f.Option4[0].Value();
    s[14] = f.Option4[1].Value();
    s[15] = f.Option5[0].Value();
    s[16] = f.Option5[1].Value();
    // Kept as a number, unlike the option buttons, which are kept as truth values; restoring reads
    // it back through toNumber and CInt.
    s[17] = int16_t(f.Check2.Value());
    s[18] = f.TxtBurTi.Text();
    s[19] = f.Text3.Text();
    s[20] = f.Text4.Text();
    s[21] = f.Text5.Text();
    s[22] = f.optRuiSeki.Value();
    s[23] = f.optDoSu.Value();
    // Reduced to a truth value, so a nonzero flag of 1 is saved as true and comes back as -1.
    s[24] = basGandS2::PseudoFactorUsed != 0;
}

void RestoreConditions()
{
    const auto& s = ConditionsState;
    mdlDeclare::StudyTitle = s[1].toText();
    frm4RYN->RichTextBox1.setText(s[2].toText());
    frm4RYN->optTanRyou.setValue(s[3].toBool());
    frm4RYN->optTanKSuu.setValue(s[4].toBool());
    frm4RYN->optBunRyou.setValue(s[5].toBool());
    frm4RYN->optBunKSuu.setValue(s[6].toBool());
    frm4RYN->optTARyou.setValue(s[7].toBool());
    frm4RYN->optTAKSuu.setValue(s[8].toBool());
    frm4RYN->Option2[0].setValue(s[9].toBool());
    frm4RYN->Option2[1].setValue(s[10].toBool());
    frm4RYN->Option3[0].setValue(s[11].toBool());
    frm4RYN->Option3[1].setValue(s[12].toBool());
    frm4RYN->Option4[0].setValue(s[13].toBool());
    frm4RYN->Option4[1].setValue(s[14].toBool());
    frm4RYN->Option5[0].setValue(s[15].toBool());
    frm4RYN->Option5[1].setValue(s[16].toBool());
    frm4RYN->Check2.setValue(pf::CInt(s[17].toNumber()));
    frm4RYN->TxtBurTi.setText(s[18].toText());
    frm4RYN->Text3.setText(s[19].toText());
    frm4RYN->Text4.setText(s[20].toText());
    frm4RYN->Text5.setText(s[21].toText());
    frm4RYN->optRuiSeki.setValue(s[22].toBool());
    frm4RYN->optDoSu.setValue(s[23].toBool());
    basGandS2::PseudoFactorUsed = s[24].toBool() ? int16_t(-1) : int16_t(0);
}

} // namespace basAll
