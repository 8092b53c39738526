#pragma once
// A classified study through the screens to the ANOVA screen's last state, for the tests of
// the evaluation screen that stand on one.
#include <QStringList>
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "classified/classcase.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"

namespace classtest {

// The data sheet of a classified study of three classes (ordered or not), R at 2 levels and
// 2 samples, shown empty after the screens of the study before were closed; the array's
// symbols A, B, AB, C, D, F, G.
inline frm5DBfForm& ClassSheet(Kind kind, bool ordered)
{
    pf::DialogScript::clear();
    frm6BS.unload();
    frm7KandS.unload();
    frm7Back.unload();
    frm4RYN->Option2[0].setValue(true);  // with the outer factor (the conditions first)
    applyStudy(kind, 3, ordered, 2, 2);
    mdlDeclare::StudyTitle = QStringLiteral("外観不良");
    bascmdBack::AnalysisOnly = 0;
    bascmdBack::PlanCalled = 0;
    studysheet::SetArraySymbols();
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    return *frm5DBf;
}

// 多計数値, three unordered classes, R at 2 levels, 2 samples: typed on the data screen,
// built, pooled and evaluated on the ANOVA screen; then the marks as given.
inline frm6BSForm& EvaluatedClassTable(const QStringList& marked)
{
    frm5DBfForm& d = ClassSheet(Kind::MultiCount, false);
    for (int run = 1; run <= 16; ++run)
        for (int col = 1; col <= 12; ++col) {
            const int cls = (col - 1) % 3 + 1, outer = (col - 1) / 6 + 1;
            // Samples and outer levels differ by a pattern of their own (the errors).
            const int noise = (run * col + col / 3) % 3;
            const int v = cls == 1 ? 5 + (run <= 8 ? 4 : 0) + run % 3 + outer + noise : cls == 2 ? 7 + noise : 8 - run % 2;
            d.Fgrid.setTextMatrix(run + 1, col, QString::number(v));
        }
    // Pool only C and RC.
    frm6BSForm& a = evaltest::AnalysedSheet(d, marked, QStringList{"C", "RC"});
    for (const QString& p : pf::DialogScript::prompts()) ADD_FAILURE() << p.toStdString();
    return a;
}

} // namespace classtest
