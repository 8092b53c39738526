// The analysis of variance the way the user reaches it: the conditions confirmed on the
// conditions screen, linear graph 1 chosen and its boxes typed, the array screen (with its
// split pattern) and the level values passed, the data typed on the data sheet, then the
// data screen's "分散分析表へ", which builds the table from the screens' own inputs. Every
// row's df and variation is compared with R's aov (the committed reference tables of
// tools/anova_reference.R and tools/split_reference.R), for measured data with R, three
// classes (ordered and not) and split-plot pattern 1 with R.
#include <gtest/gtest.h>

#include <cmath>

#include "anova/AnovaRows.h"
#include "anova/anovacase.h"
#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "shell/frm0Start.h"

namespace {

anovatest::AnovaCase findCase(const char* file, const char* name)
{
    for (const anovatest::AnovaCase& c : anovatest::readAnovaCases(testsupport::fixture(QString::fromLatin1(file))))
        if (c.name == QLatin1String(name)) return c;
    ADD_FAILURE() << "no case " << name;
    return {};
}

QString prompts()
{
    QString all;
    for (const QString& p : pf::DialogScript::prompts()) all += p + QLatin1Char('|');
    return all;
}

void Press(pf::CommandButton& b) { pf::App::dispatch([&] { b.setValue(true); }); }

// From the start page's "計画" to the data sheet, as the case's plan says; `typed`, when
// given, are the graph boxes' entries (a 3-level factor and its idle column are typed as
// "3A" and "0", the array then shows "A12", "A13" and "ア").
::testing::AssertionResult PlanThroughTheScreens(const anovatest::AnovaCase& c, const QStringList& typed = {})
{
    frm0Start->Show();
    Press(frm0Start->Command1);
    frm4RYNForm& cond = *frm4RYN;
    if (c.kind == 1) {
        cond.optTanRyou.setValue(true);
    } else {
        cond.optBunKSuu.setValue(true);
        cond.TxtBurTi.setText(QString::number(c.kind));
        if (c.kind >= 3) (c.dropped == 0 ? cond.optDoSu : cond.optRuiSeki).setValue(true);
    }
    cond.Option2[c.outer > 1 ? 0 : 1].setValue(true);
    if (c.outer > 1) cond.Text3.setText(QString::number(c.outer));
    cond.Option4[c.pattern.empty() ? 0 : 1].setValue(true);
    cond.Option3[0].setValue(true);
    cond.Text4.setText(QString::number(c.perRun));
    cond.Option5[1].setValue(true);
    Press(cond.cmdKakutei);
    Press(cond.Command1);
    if (!frm1SseLect.loaded() || !frm1SseLect->Visible())
        return ::testing::AssertionFailure() << "conditions not confirmed: " << prompts().toStdString();
    frm1SseLect->Option1[0].setValue(true);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    GraphForm& g = *frm2Stz2L;
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(typed.isEmpty() ? c.symbols[size_t(i)] : typed[i]);
    Press(g.cmdKakutei);
    Press(g.Command1);
    frm3CkForm& a = *frm3Ck;
    if (!a.Visible()) return ::testing::AssertionFailure() << "graph not confirmed: " << prompts().toStdString();
    if (!c.pattern.empty()) {
        a.BuN = 0;
        a.Command3.Click();  // pattern 1: groups of 1, 2, 4 and 8 columns
    }
    Press(a.cmdKakutei);
    Press(a.Command1);
    if (!frm2SujHyoki->Visible()) return ::testing::AssertionFailure() << "array not confirmed: " << prompts().toStdString();
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    if (!frm5DBf->Visible()) return ::testing::AssertionFailure() << "no data sheet";
    return ::testing::AssertionSuccess();
}

// The case's data typed on the sheet, block by block: the values or class counts, and
// the sample count under the count heading.
void TypeData(const anovatest::AnovaCase& c)
{
    frm5DBfForm& d = *frm5DBf;
    const DataSheetGrid::SheetLayout& l = d.Layout();
    const int width = l.outer ? l.blockWidth : d.Fgrid.Cols() - 1;
    for (int j = 1; j <= c.outer; ++j) {
        const int first = l.outer ? DataSheetGrid::BlockFirstColumn(l, j) : 1;
        for (int run = 1; run <= 16; ++run) {
            const QStringList& values = c.data[size_t((j - 1) * 16 + run - 1)];
            for (int k = 0; k < width; ++k) {
                const bool count = k == width - 1;
                d.Fgrid.setTextMatrix(run + 1, first + k, count ? QString::number(c.perRun) : values.value(k));
            }
        }
    }
    d.setDataChangeCount(0);
}

// Every reference row of the case in the table: its df exactly, its variation to the
// digits shown. Returns the rows compared.
int CompareWithAov(const pf::FlexGridModel& g, const anovatest::AnovaCase& c)
{
    int compared = 0;
    for (const auto& [symbol, ref] : c.rows) {
        SCOPED_TRACE(symbol.toStdString());
        const int row = anovatest::rowOf(g, symbol);
        EXPECT_GT(row, 0);
        if (row <= 0) continue;
        EXPECT_EQ(g.TextMatrix(row, 2), QString::number(ref.df));
        EXPECT_LE(std::fabs(pf::Val(g.TextMatrix(row, 3)) - ref.ss), 0.001)
            << g.TextMatrix(row, 3).toStdString() << " vs " << ref.ss;
        EXPECT_LE(std::fabs(anova::VariationOf(g, row) - ref.ss), 1e-9 * (1 + std::fabs(ref.ss)));
        ++compared;
    }
    return compared;
}

} // namespace

TEST(AnovaRoad, TablesBuiltFromTheScreensEqualAov)
{
    struct Road {
        const char* file;
        const char* name;
        int rows;  // rows compared at least
    };
    const Road roads[] = {
        {"anova/aov_table_reference.txt", "measured_n3_R3_full", 35},
        {"anova/aov_table_reference.txt", "classes3_unordered_R2_full", 35},
        {"anova/aov_table_reference.txt", "classes3_ordered_R3", 25},
        {"anova/aov_split_reference.txt", "split1_measured_n2_R2", 20},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        testsupport::resetForTest();
        const anovatest::AnovaCase c = findCase(road.file, road.name);
        ASSERT_TRUE(PlanThroughTheScreens(c));
        TypeData(c);
        pf::DialogScript::clear();
        Press(frm5DBf->Command1);
        ASSERT_TRUE(pf::DialogScript::records().empty()) << prompts().toStdString();
        ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
        EXPECT_GE(CompareWithAov(frm6BS->flxGrid, c), road.rows);
    }
    testsupport::resetForTest();
}

// A 3-level factor beside its idle column (graph 1: "0" in box 0, "3A" in box 1): its
// component rows A12 and A13 and the idle column's row equal R's, and so they do again
// after the ANOVA screen's back step and a second "分散分析表へ" (the linear graph's
// conversions start again from the array the planning screens left, not from the
// converted one, which lost A13 and gave its df to e1).
TEST(AnovaRoad, AThreeLevelFactorBesideItsIdleColumnTwice)
{
    testsupport::resetForTest();
    const anovatest::AnovaCase c = findCase("anova/aov_table_reference.txt", "measured_idle_R1");
    QStringList typed;
    for (const QString& s : c.symbols) typed << s;
    typed[0] = QStringLiteral("0");
    typed[1] = QStringLiteral("3A");
    typed[2] = QString();
    ASSERT_TRUE(PlanThroughTheScreens(c, typed));
    TypeData(c);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        pf::DialogScript::clear();
        Press(frm5DBf->Command1);
        ASSERT_TRUE(pf::DialogScript::records().empty()) << prompts().toStdString();
        ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
        EXPECT_EQ(frm3Ck->Text1[0].Text(), QStringLiteral("ア"));
        EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("A13"));
        EXPECT_GE(CompareWithAov(frm6BS->flxGrid, c), 14);
        Press(frm6BS->cmdBack);
        ASSERT_TRUE(frm5DBf->Visible());
    }
    testsupport::resetForTest();
}
