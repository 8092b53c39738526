#pragma once
// A study evaluated on the ANOVA screen for the evaluation screen's tests: measured data
// with R at 2 levels through the ANOVA screen to its last state, marks as given.
#include <QStringList>
#include <optional>

#include "anova/frm6BS.h"
#include "common/studysheet.h"
#include "datasheet/frm5DBf.h"
#include "platform/flexgrid.h"

namespace evaltest {

// The first row from 1 on whose label (column 0) is `label`; 0 when none is.
inline int RowLabelled(const pf::FlexGridModel& g, const QString& label)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == label) return r;
    return 0;
}

// The data sheet's values analysed on the ANOVA screen to S3: the table built, the
// sources of `pooled` pooled (and no others) when given, pooled, F-tested and given their
// contributions, then the sources of `marked` marked and no others.
inline frm6BSForm& AnalysedSheet(frm5DBfForm& d, const QStringList& marked,
                                 const std::optional<QStringList>& pooled = std::nullopt)
{
    d.setDataChangeCount(0);
    d.Command1_Click();
    frm6BSForm& a = *frm6BS;
    if (pooled)
        for (int r = 2; r < a.flxGrid.Rows(); ++r)
            a.flxGrid.setTextMatrix(r, 8, pooled->contains(a.flxGrid.TextMatrix(r, 1)) ? QStringLiteral("○") : QString());
    a.cmdGtougou.Click();
    a.cmdFhyouka.Click();
    a.cmdKiyo.Click();
    for (int r = 2; r < a.flxGrid.Rows(); ++r) {
        const QString s = a.flxGrid.TextMatrix(r, 1);
        if (s.isEmpty() || s.startsWith('e') || s.startsWith('(') || s == "St") continue;
        a.flxGrid.setTextMatrix(r, 6, marked.contains(s) ? QStringLiteral("*") : QString());
    }
    return a;
}

// A measured study with R at 2 levels (or `outer`) through the ANOVA screen to S3, marks as
// given; the first value of run 1 raised by `shift` (another data set of the same plan).
inline frm6BSForm& EvaluatedTable(const QStringList& marked, double shift = 0, int outer = 2)
{
    studysheet::Measured m;
    m.outer = outer;
    m.typeOuterLevels = true;
    frm5DBfForm& d = studysheet::MeasuredSheet(m);
    for (int r = 2; r <= 17; ++r)
        for (int col = 1; col < d.Fgrid.Cols(); ++col) {
            const int run = r - 1;
            const double a = (run <= 8 ? 3 : -3), b = ((run - 1) % 8 < 4 ? 2 : -2);
            const double bump = r == 2 && col == 1 ? shift : 0;
            d.Fgrid.setTextMatrix(r, col, QString::number(50 + a + b + ((run * 7 + col * 5) % 9) * 0.5 + bump));
        }
    return AnalysedSheet(d, marked);
}


} // namespace evaltest
