// The back-data tables on worked examples (values only, in the level grid's layout) and
// the viewer that shows them: laid out for the study, closed by hiding, opened from the
// view menus of the evaluation and confirmation screens, emptied for a new study.
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "estimates/levelfixture.h"
#include "estimates/mdl6to7toBack.h"
#include "platform/runtime.h"
#include "processmean/frm8Kk.h"
#include "processmean/mdlKoteiHei.h"
#include "common/multilevelcolumns.h"

using leveltest::LevelStudy;
using leveltest::MakeCase;
using leveltest::Symbols;

namespace {

using multilevelcolumns::ThreeLevelColumns;

const auto kSymbols = Symbols({"A", "B", "AB", "C", "e", "D"});

struct Back {
    pf::FlexGridModel grid;
    explicit Back(int k)
    {
        grid.setRows(400);
        grid.setCols(k < 3 ? 6 : 4 * k + 3);
    }
    QStringList labels(int first, int last) const
    {
        QStringList l;
        for (int r = first; r <= last; ++r) l << grid.TextMatrix(r, 0);
        return l;
    }
    QStringList row(int r, int first, int last) const
    {
        QStringList l;
        for (int c = first; c <= last; ++c) l << grid.TextMatrix(r, c);
        return l;
    }
};


double ThreeLevelValue(int, int i, int) { return i <= 4 ? 10.0 : i <= 8 ? 14.0 : i <= 12 ? 12.0 : 9.0; }

} // namespace

TEST(BackData, MainEffectsValuesOnly)
{
    {
        LevelStudy s(MakeCase(1, 1, 1, kSymbols, [](int, int i, int) { return i <= 8 ? 10.125 : 20.0; }));
        Back b(1);
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("A"));
        EXPECT_EQ(b.labels(1, 4), (QStringList{"A1", "A2", "平均", ""}));
        EXPECT_EQ(b.row(1, 1, 5), (QStringList{"10.13", "", "", "", ""}));
        EXPECT_EQ(b.row(3, 1, 5), QStringList(5, QString()));
        // The same row twice: two tables, one after the other.
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("A"));
        EXPECT_EQ(b.labels(4, 7), (QStringList{"A1", "A2", "平均", ""}));
    }
    {
        // Two-class: a fraction of 0.125 in per cent.
        LevelStudy s(MakeCase(2, 1, 8, kSymbols, [](int, int, int col) { return col == 1 ? 1.0 : 8.0; }));
        Back b(2);
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("A"));
        EXPECT_EQ(b.row(1, 1, 3), (QStringList{"12.50", "", ""}));
    }
}

TEST(BackData, ClassesOrderedAndUnordered)
{
    const auto c = MakeCase(4, 1, 10, kSymbols, [](int, int, int col) { return col == 5 ? 10.0 : double(col); });
    {
        LevelStudy s(c, 1);
        Back b(4);
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("A"));
        EXPECT_EQ(b.row(1, 1, 11), (QStringList{"", "", "10.00", "20.00", "30.00", "40.00", "10.00", "30.00", "60.00", "",
                                                ""}));
        EXPECT_EQ(b.row(3, 1, 11), QStringList(11, QString()));
    }
    {
        LevelStudy s(c, 0);
        Back b(4);
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("A"));
        EXPECT_EQ(b.row(1, 3, 11), (QStringList{"10.00", "20.00", "30.00", "40.00", "10.00", "20.00", "30.00", "40.00",
                                                ""}));
    }
}

TEST(BackData, InteractionOfAFourLevelFactor)
{
    auto fourLevels = [](basDateInput::LevelTable& t) {
        for (int r = 0; r <= 15; ++r) t[size_t(r)][0] = QString::number(r / 4 + 1);
    };
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        const auto c = MakeCase(kind, 1, kind == 1 ? 1 : 10, kSymbols, [kind](int, int i, int col) {
            if (kind == 1) return double(i);
            return col == 4 ? 10.0 : double(2 + (i + col) % 3);
        });
        LevelStudy s(c, 1, fourLevels);
        Back b(kind);
        b.grid.setTextMatrix(20, 0, "x");  // a label further down: the formats stop at the table
        b.grid.setTextMatrix(20, 3, "0.5");
        mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("AB"));
        QStringList want;
        for (int a = 1; a <= 4; ++a)
            for (int bb = 1; bb <= 2; ++bb) want << QStringLiteral("A%1B%2").arg(a).arg(bb);
        want << "平均";
        EXPECT_EQ(b.labels(2, 10), want);  // after the one labelled row
        if (kind == 1) EXPECT_EQ(b.grid.TextMatrix(10, 1), "8.50");  // the grand mean
        else EXPECT_FALSE(b.grid.TextMatrix(10, 6).isEmpty());
        EXPECT_EQ(b.grid.TextMatrix(20, 3), "0.5");
    }
}

TEST(BackData, ThreeLevelFactor)
{
    LevelStudy s(MakeCase(1, 1, 1, Symbols({"X12", "X13", "", "B", "", "e"}), ThreeLevelValue), -1, ThreeLevelColumns);
    Back b(1);
    // A two-way table of X stands first; the factor's own table still comes.
    b.grid.setTextMatrix(1, 0, "X1B1");
    b.grid.setTextMatrix(2, 0, "平均");
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("X12"));
    EXPECT_EQ(b.labels(3, 6), (QStringList{"X1", "X2", "X3", "平均"}));
    QStringList values;
    for (int r = 3; r <= 6; ++r) values << b.grid.TextMatrix(r, 1);
    EXPECT_EQ(values, (QStringList{"11.00", "15.00", "8.00", ""}));
    // The second component row: nothing more.
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("X13"));
    EXPECT_EQ(mdl6to7toBack::NextFreeBackRow(b.grid), 7);
}

TEST(BackData, SevenLevelFactorAndMissingSources)
{
    const int second[4] = {1, 5, 6, 7};
    LevelStudy s(MakeCase(1, 1, 1, Symbols({"B", "X14", "X17", "C", "", "e"}), [](int, int i, int) { return i; }), -1,
                 [&](basDateInput::LevelTable& t) {
                     for (int r = 0; r <= 15; ++r) {
                         t[size_t(r)][1] = r < 8 ? QString::number(r / 2 + 1) : QString();
                         t[size_t(r)][2] = r >= 8 ? QString::number(second[(r - 8) / 2]) : QString();
                     }
                 });
    Back b(1);
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("X17"));
    EXPECT_EQ(b.labels(1, 9), (QStringList{"X1", "X2", "X3", "X4", "X5", "X6", "X7", "平均", ""}));
    // X1: both level-1 means (runs 1-2: 1.5; runs 9-10: 9.5) averaged.
    EXPECT_EQ(b.grid.TextMatrix(1, 1), "5.50");
    // Without its second component row a 3-level factor gets nothing.
    s.anova().setTextMatrix(s.row("X17"), 1, QString());
    Back none(1);
    mdl6to7toBack::BuildBackData(s.a(), none.grid, s.row("X14"));
    EXPECT_EQ(mdl6to7toBack::NextFreeBackRow(none.grid), 1);
}

TEST(BackData, OuterFactorCrossedRows)
{
    // The value is 10 x the outer level plus the run.
    LevelStudy s(MakeCase(1, 2, 1, kSymbols, [](int j, int i, int) { return 10.0 * j + i; }));
    Back b(1);
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("RA"));
    EXPECT_EQ(b.labels(1, 5), (QStringList{"R1A1", "R1A2", "R2A1", "R2A2", "平均"}));
    // A2: runs 9..16, at R1 only: 10 + 12.5.
    EXPECT_EQ(b.grid.TextMatrix(2, 1), "22.50");
    EXPECT_EQ(b.grid.TextMatrix(4, 1), "32.50");
    EXPECT_EQ(b.grid.TextMatrix(5, 1), "");
    // An interaction row of the factor block passed to the outer tables, and an outer row
    // to the factor tables: nothing.
    const int next = mdl6to7toBack::NextFreeBackRow(b.grid);
    mdl6to7toBack::BackTablesOuter(s.a(), b.grid, s.row("AB"));
    mdl6to7toBack::BackTablesMeasured(s.a(), b.grid, s.row("RAB"));
    EXPECT_EQ(mdl6to7toBack::NextFreeBackRow(b.grid), next);
}

TEST(BackData, OuterFactorCrossedThreeLevelFactor)
{
    LevelStudy s(MakeCase(1, 2, 1, Symbols({"X12", "X13", "", "B", "", "e"}),
                          [](int j, int i, int c) { return 10.0 * j + ThreeLevelValue(j, i, c); }),
                 -1, ThreeLevelColumns);
    Back b(1);
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("RX12"));
    EXPECT_EQ(b.labels(1, 7), (QStringList{"R1X1", "R1X2", "R1X3", "R2X1", "R2X2", "R2X3", "平均"}));
    QStringList values;
    for (int r = 1; r <= 7; ++r) values << b.grid.TextMatrix(r, 1);
    EXPECT_EQ(values, (QStringList{"21.00", "25.00", "18.00", "31.00", "35.00", "28.00", ""}));
    // The other component row: a second copy.
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("RX13"));
    EXPECT_EQ(b.grid.TextMatrix(14, 0), "平均");
}

TEST(BackData, TablesPastTheLastRowGrowTheGrid)
{
    LevelStudy s(MakeCase(1, 1, 1, kSymbols, [](int, int i, int) { return i; }));
    Back b(1);
    for (int r = 1; r <= 398; ++r) b.grid.setTextMatrix(r, 0, "x");
    mdl6to7toBack::BuildBackData(s.a(), b.grid, s.row("AB"));
    EXPECT_EQ(b.grid.Rows(), 404);
    EXPECT_EQ(b.grid.TextMatrix(403, 0), "平均");
}

// ---------------------------------------------------------------- the viewer

namespace {

void Kind(int k, int d = 1)
{
    mdlDeclare::DataKind = int16_t(k);
    basDateInput::DroppedClassCount = int16_t(d);
    mdlDeclare::OuterFactorDf = 0;
    basKRBnRui::ClassifiedMode = 0;
}

} // namespace

TEST(BackViewer, LaidOutForTheKindAndClosedByHiding)
{
    Kind(1);
    frm7BackForm& v = *frm7Back;
    EXPECT_EQ(v.Caption(), "Form1");
    EXPECT_EQ(v.Command1.Caption(), "閉じる");
    EXPECT_EQ(v.Height(), 6250);
    EXPECT_EQ(v.Width(), 10000);
    EXPECT_EQ(v.flxGrid.TextMatrix(0, 1), "データ");
    EXPECT_EQ(v.flxGrid.Rows(), 400);
    v.flxGrid.setLeftCol(2);
    v.flxGrid.Scroll();
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(v.lblNamae[i].Visible());
    v.Show();
    v.flxGrid.setTextMatrix(1, 0, "A1");
    v.Command1.Click();
    EXPECT_FALSE(v.Visible());
    EXPECT_TRUE(frm7Back.loaded());
    EXPECT_EQ(frm7Back->flxGrid.TextMatrix(1, 0), "A1");
}

TEST(BackViewer, AnotherKindOfStudyStartsAfreshInItsOwnLayout)
{
    Kind(1);
    LevelStudy first(MakeCase(1, 1, 1, kSymbols, [](int, int i, int) { return i; }));
    mdl6to7toBack::BuildBackData(first.a(), frm7Back->flxGrid, first.row("A"));
    ASSERT_EQ(frm7Back->flxGrid.TextMatrix(1, 0), "A1");
    const auto c = MakeCase(3, 1, 10, kSymbols, [](int, int i, int col) { return col == 4 ? 10.0 : 2.0 + (i + col) % 3; });
    LevelStudy second(c, 1);
    frm7Back->LayOutForStudy();
    pf::MSFlexGrid& g = frm7Back->flxGrid;
    EXPECT_EQ(g.Cols(), 15);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    EXPECT_EQ(g.TextMatrix(0, 8), "±");
    mdl6to7toBack::BuildBackData(second.a(), g, second.row("A"));
    EXPECT_EQ(g.TextMatrix(1, 0), "A1");
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_FALSE(g.TextMatrix(1, 3).isEmpty());
    EXPECT_FALSE(g.TextMatrix(1, 7).isEmpty());
    // Scrolled sideways, the group labels stay over their columns.
    g.setLeftCol(6);
    g.Scroll();
    EXPECT_DOUBLE_EQ(frm7Back->lblNamae[2].Left(), g.ColPos(6));
    EXPECT_TRUE(frm7Back->lblNamae[2].Visible());
}

TEST(BackViewer, OpenedModallyFromTheViewMenus)
{
    Kind(1);
    frm7Back->flxGrid.setTextMatrix(1, 0, "A1");
    int shown = 0;
    auto closeWhenModal = [&] {
        testsupport::onceWhen([] { return frm7Back.loaded() && frm7Back->isModal(); }, [&] {
            ++shown;
            EXPECT_EQ(frm7Back->flxGrid.TextMatrix(1, 0), "A1");
            frm7Back->Command1.Click();
        });
    };
    frm7KandS->Show();
    EXPECT_EQ(frm7KandS->formVewItem[3].Caption(), "バックデータ(&D)");
    closeWhenModal();
    frm7KandS->formVewItem_Click(3);
    EXPECT_TRUE(frm6BS.object().ViewedFromEvaluation);
    frm8Kk->Show();
    EXPECT_EQ(frm8Kk->formVewItem[3].Caption(), "バックデータ(&D)");
    closeWhenModal();
    frm8Kk->formVewItem_Click(3);
    EXPECT_TRUE(frm8Kk.object().ShowsForReading);
    EXPECT_FALSE(frm6BS.object().ViewedFromEvaluation);
    EXPECT_TRUE(frm8Kk->Visible());
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(frm7Back->Visible());
}
