/*
 * Drives the real planning screens so that tests start from a plan built through the forms' own
 * controls. The plan builder sets the conditions first, then has a graph chosen and its factors
 * filled, and only then builds and confirms the level grid. State lives in the global forms and
 * mdlDeclare, so it carries over between calls.
 */
#include "levels/levelsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/basL16Only.h"
#include "platform/quotedfile.h"
#include "shell/mdlDeclare.h"

namespace levels {

GraphForm& ChooseGraph(int n)
{
    // The choice puts the standard array back on the array screen: it is taken from the
    // screen's design once, as the start-up does.
    if (basCyk16::StandardArray[0][0].isEmpty()) basCyk16::LoadStandardArray();
    // An option that is already on gets its selection handling called directly; the others go
    // through setValue.
    if (frm1SseLect->Option1[n - 1].Value()) basL16Only::SelectGraphForm();  // chosen by design
    else frm1SseLect->Option1[n - 1].setValue(true);
    GraphForm* g = basL16Only::CurrentGraphForm;
    if (!g->isLoaded()) g->Load();
    return *g;
}

// The L16 column number serves as the grid's row.
void SetFactor(GraphForm& g, int column, const QString& symbol, const QString& name)
{
    g.Fgrid.setTextMatrix(column, 1, symbol);
    g.Fgrid.setTextMatrix(column, 2, name);
}

void FillAllFactors(GraphForm& g)
{
    // Column 1 gives "A" and column 15 gives "O".
    for (int c = 1; c <= 15; ++c) {
        const QString s(QChar('A' + c - 1));
        SetFactor(g, c, s, QStringLiteral("因子") + s);
    }
}

void MakeMeasuredPlan(const QString& title, bool boldTitle)
{
    frm4RYNForm& c = *frm4RYN;
    c.optTanRyou.setValue(true);
    c.Option2[1].setValue(true);
    c.Option3[0].setValue(true);
    c.Text4.setText(QStringLiteral("3"));
    if (boldTitle) c.Text1.setFontBold(true);
    c.Text1.setText(title);
    mdlDeclare::DataKind = 1;
    mdlDeclare::OuterFactorDf = 0;
    GraphForm& g = ChooseGraph(1);
    FillAllFactors(g);
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(QString(QChar('A' + i)));
    basSuj::BuildLevelGrid();
    frm2SujHyoki->Show();
    frm2SujHyoki->cmdKakutei.setValue(true);
}

void SetColumnLevels(int column, const std::vector<int>& levels)
{
    // Needs at least 16 entries, as the index is unchecked; a level of 0 empties the label.
    for (int r = 0; r < 16; ++r)
        frm3Ck->LevelLabel(r, column).setCaption(levels[size_t(r)] ? QString::number(levels[size_t(r)]) : QString());
}

void ClearAllLevels()
{
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 16; ++r) frm3Ck->LevelLabel(r, c).setCaption(QString());
}

QStringList FileLines(const QString& path)
{
    QString text = pf::decodeCp932(pf::loadFileBytes(path));
    // Drops one final CR LF only, so "a\r\nb\r\n" gives two lines; an empty file gives one empty
    // line.
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

QString TempDir()
{
    // Being static, one folder serves every call in the process and is removed when it exits
    // normally.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/dovrane-levels-XXXXXX"));
    return dir.path();
}

} // namespace levels
