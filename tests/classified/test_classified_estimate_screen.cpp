// A classified estimate on the real screens: the data typed and analysed, the ANOVA
// screen's next, "始めます", clicks on the level grid (refused, prompted, picked),
// "新水準選択完了" with the back data it asks for, "工程平均", the comparison with the old
// levels at "Ｒ選択" R2 and its own finish, and the undo.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "anova/frm6BS.h"
#include "anova/mdlHykFnction.h"
#include "array/frm3Ck.h"
#include "classified/classevaluation.h"
#include "classified/classtables.h"
#include "common/filereadback.h"
#include "common/numberedcells.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/EvaluationFile.h"
#include "estimates/basBSto7.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "graphs/basFrmEGlf.h"
#include "processmean/frm8Kk.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "shell/bascmdBack.h"

using namespace classtest;

namespace {

// 多計数値 (or 計量分類値 in per cent), three ordered classes, R at 2 levels, 2 samples, typed
// on the data screen and analysed; A, AB and RA marked (B not: its level averages come from
// the back data).
frm7KandSForm& ClassEstimateScreen(Kind kind = Kind::MultiCount)
{
    frm5DBfForm& d = ClassSheet(kind, true);
    mdlDeclare::CompareOldLevels = -1;
    for (int run = 1; run <= 16; ++run) {
        int v[13] = {};
        for (int col = 1; col <= 12; ++col) {
            const int cls = (col - 1) % 3 + 1, outer = (col - 1) / 6 + 1;
            const int noise = (run * col + col / 3) % 3;
            v[col] = cls == 1 ? 5 + (run <= 8 ? 4 : 0) + run % 3 + outer + noise : cls == 2 ? 7 + noise : 8 - run % 2;
        }
        for (int col = 1; col <= 12; ++col) {
            QString text = QString::number(v[col]);
            if (kind == Kind::Share) {
                // The sample's counts as per cent, the last class what the first two leave.
                const int first = col - (col - 1) % 3, total = v[first] + v[first + 1] + v[first + 2];
                auto pct = [&](int c) { return std::round(1000.0 * v[c] / total) / 10; };
                text = QString::number(col - first < 2 ? pct(col) : 100 - pct(first) - pct(first + 1), 'f', 1);
            }
            d.Fgrid.setTextMatrix(run + 1, col, text);
        }
    }
    frm6BSForm& a = evaltest::AnalysedSheet(d, {"A", "AB", "RA"}, QStringList{"C", "RC"});
    a.cmdNext.Click();
    pf::DialogScript::clear();
    return *frm7KandS;
}

void ClickLevel(frm7KandSForm& f, const QString& label)
{
    int row = 0;
    for (int r = 1; r < f.flxGrid.Rows(); ++r)
        if (f.flxGrid.TextMatrix(r, 0) == label) row = r;
    ASSERT_GT(row, 0) << label.toStdString();
    f.flxGrid.setRow(row);
    f.flxGrid.setCol(3);
    f.flxGrid.Click();
}

QStringList Headings(const pf::FlexGridModel& g, int first)
{
    QStringList l;
    for (int c = first; c < g.Cols() && !g.TextMatrix(0, c).isEmpty(); ++c) l << g.TextMatrix(0, c);
    return l;
}

QStringList Column(const pf::FlexGridModel& g, int col, int first, int last)
{
    QStringList l;
    for (int r = first; r <= last; ++r) l << g.TextMatrix(r, col);
    return l;
}

double Cell(const pf::FlexGridModel& g, int row, int col) { return pf::Val(g.TextMatrix(row, col)); }

int RowOf(const pf::FlexGridModel& g, const QString& label)
{
    int row = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == label) row = r;
    return row;
}

} // namespace

TEST(ClassEstimateScreen, PicksFinishingAndProcessMeans)
{
    frm7KandSForm& f = ClassEstimateScreen();
    ASSERT_TRUE(f.Visible());
    ASSERT_EQ(Column(f.flxGrid, 0, 1, 11), (QStringList{"A1", "A2", "平均", "A1B1", "A1B2", "A2B1", "A2B2", "平均",
                                                        "R1A1", "R1A2", "R2A1"}));
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "Total");
    pf::DialogScript::clear();
    // Refused, prompted and picked clicks.
    ClickLevel(f, "R2A1");
    ClickLevel(f, "A1");
    EXPECT_EQ(pf::DialogScript::prompts(),
              (std::vector<QString>{"R1の付いた因子を選択して下さい。R2・・・の付いた因子は自動表示されます。",
                                    "A1B1orA1B2等を選択して下さい。"}));
    ClickLevel(f, "R1A1");
    ClickLevel(f, "A1B2");
    EXPECT_EQ(Headings(f.flxGridS, 3), (QStringList{"R1A1", "A1B2"}));
    // R1A1's block 2 holds R2A1's cumulative classes (columns 6 .. 8).
    const int r2a1 = RowOf(f.flxGrid, "R2A1");
    EXPECT_EQ(Column(f.flxGridS, 3, 4, 6), (QStringList{f.flxGrid.TextMatrix(r2a1, 6), f.flxGrid.TextMatrix(r2a1, 7),
                                                        f.flxGrid.TextMatrix(r2a1, 8)}));
    // "新水準選択完了": B unmarked -> B's back table and -1*B2 from it; A1 twice -> -1*A1
    // from the level grid.
    const int depth = frm7KandS.object().UndoHistory.depth();
    f.Command3.Click();
    EXPECT_EQ(Headings(f.flxGridS, 3), (QStringList{"R1A1", "A1B2", "-1*B2", "-1*A1", "1*Heikin"}));
    ASSERT_TRUE(frm7Back.loaded());
    frm7BackForm& back = frm7Back.object();
    EXPECT_EQ(Column(back.flxGrid, 0, 1, 4), (QStringList{"B1", "B2", "平均", ""}));
    EXPECT_EQ(f.flxGridS.TextMatrix(1, 5), QStringLiteral("-1*") + pf::CStr(Cell(back.flxGrid, 2, 6)));
    EXPECT_EQ(f.flxGridS.TextMatrix(4, 6), QStringLiteral("-1*") + pf::CStr(Cell(f.flxGrid, 1, 6)));
    EXPECT_TRUE(f.Command2.Enabled());
    // "工程平均": every class at both outer levels, the product of the terms.
    f.Command2.Click();
    for (int h = 1; h <= 6; ++h) {
        double v = 1;
        for (int c = 3; c <= 7; ++c) {
            const QString cell = f.flxGridS.TextMatrix(h, c);
            const double m = pf::Val(f.flxGridS.TextMatrix(0, c));
            v *= m == 0 ? pf::Val(cell) : std::pow(pf::Val(cell.mid(cell.indexOf('*') + 1)), m);
        }
        EXPECT_EQ(f.flxGridKs.TextMatrix(h, 0), pf::Format(v, QStringLiteral("###0.00"))) << h;
    }
    EXPECT_NE(f.flxGridKs.TextMatrix(1, 0), f.flxGridKs.TextMatrix(4, 0));
    // Each process mean has its half-width; for the multi kinds it grows with the root of
    // the mean, with R1A1 starred under both error terms.
    {
        const double N = 16 * 2 * 2 * 3;
        double sf = 0, sr = 0;
        for (int r = 1; r < f.flxGridKomeH.Rows(); ++r) {
            if (f.flxGridKomeH.TextMatrix(r, 1) != "*") continue;
            (f.flxGrid.TextMatrix(r, 0).startsWith('R') ? sr : sf) += pf::Val(f.flxGridKomeH.TextMatrix(r, 0));
        }
        ASSERT_GT(sr, 0);
        const double F1 = *mdlHykFnction::FCritical(mdlDeclare::ErrorDf1);
        const double F2 = *mdlHykFnction::FCritical(mdlDeclare::ErrorDf2);
        const double V = F1 * mdlDeclare::ErrorVariance1 / (N / (sf + 3)) + F2 * mdlDeclare::ErrorVariance2 / (N / sr);
        for (int h = 1; h <= 6; ++h)
            EXPECT_EQ(f.flxGridKs.TextMatrix(h, 1),
                      pf::Format(std::sqrt(Cell(f.flxGridKs, h, 0) * V), QStringLiteral("###0.00")))
                << h;
    }
    // The comparison: the old levels at R2.
    f.Check1.setValue(1);
    f.cmdRsentaku.Click();
    f.cmdRsentaku.Click();
    EXPECT_EQ(f.cmdRsentaku.Caption(), "R2");
    pf::DialogScript::clear();
    ClickLevel(f, "R1A2");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"R　が一致しません。"}));
    ClickLevel(f, "R2A2");
    ClickLevel(f, "A2B1");
    EXPECT_EQ(Headings(f.flxGridR, 3), (QStringList{"R2A2", "A2B1"}));
    f.Command4.Click();
    EXPECT_EQ(Headings(f.flxGridR, 3), (QStringList{"R2A2", "A2B1", "-1*B1", "-1*A2", "1*Heikin"}));
    EXPECT_FALSE(f.cmdRsentaku.Enabled());
    f.Command2.Click();
    for (int h = 1; h <= 3; ++h) EXPECT_FALSE(f.flxGridKr.TextMatrix(h, 0).isEmpty()) << h;
    for (int h = 1; h <= 3; ++h) EXPECT_FALSE(f.flxGridKr.TextMatrix(h, 1).isEmpty()) << h;
    EXPECT_EQ(f.flxGridKr.TextMatrix(4, 0), "");
    // Every number of the record written by its rule: no finished text handed over.
    EXPECT_EQ(recordtest::UnruledCells(f.Current()), QStringList());
    // A click on the process-mean grid computes them again, the same, with their limits.
    const QStringList shown = Column(f.flxGridKr, 0, 1, 3), limits = Column(f.flxGridKr, 1, 1, 3);
    for (int h = 1; h <= 3; ++h) f.flxGridKr.setTextMatrix(h, 1, QString());
    f.flxGridKr.Click();
    EXPECT_EQ(Column(f.flxGridKr, 0, 1, 3), shown);
    EXPECT_EQ(Column(f.flxGridKr, 1, 1, 3), limits);
    // Undo back to before the old finishing (its own step and "工程平均" after it): the
    // picks without their corrections; then back to before the new finishing.
    f.Undo();
    f.Undo();
    EXPECT_EQ(Headings(f.flxGridR, 3), (QStringList{"R2A2", "A2B1"}));
    EXPECT_TRUE(f.Command4.Enabled());
    while (frm7KandS.object().UndoHistory.depth() > depth) f.Undo();
    EXPECT_EQ(Headings(f.flxGridS, 3), (QStringList{"R1A1", "A1B2"}));
    EXPECT_TRUE(f.Command3.Enabled());
    // The back data start afresh with the next build of the tables, in the class layout.
    f.cmdBack.Click();
    frm6BS->cmdNext.Click();
    EXPECT_EQ(basBSto7::NextFreeRow(back.flxGrid), 1);
    EXPECT_EQ(back.flxGrid.Cols(), 15);
    EXPECT_EQ(back.flxGrid.TextMatrix(0, 6), "累積1組");
    frm7KandS.unload();
    frm7Back.unload();
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}

TEST(ClassEstimateScreen, LimitsStepsAndConfirmation)
{
    frm7KandSForm& f = ClassEstimateScreen();
    ASSERT_TRUE(f.Visible());
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "Total");
    ClickLevel(f, "R1A1");
    ClickLevel(f, "A1B2");
    f.Command3.Click();
    f.Command2.Click();
    for (int h = 1; h <= 6; ++h) EXPECT_FALSE(f.flxGridKs.TextMatrix(h, 1).isEmpty()) << h;
    const QStringList r2 = Column(f.flxGridKs, 0, 4, 6);
    // A click on the new levels' process-mean grid gives the limits again.
    const QStringList limits = Column(f.flxGridKs, 1, 1, 6);
    for (int h = 1; h <= 6; ++h) f.flxGridKs.setTextMatrix(h, 1, QString());
    f.flxGridKs.Click();
    EXPECT_EQ(Column(f.flxGridKs, 1, 1, 6), limits);
    // At Total the next button goes on to the confirmation screen with the process means.
    f.Command1.Click();
    ASSERT_TRUE(frm8Kk.loaded());
    frm8KkForm& k = frm8Kk.object();
    EXPECT_EQ(k.flxGrid8.TextMatrix(3, 0), "R2");
    EXPECT_EQ(QStringList({k.flxGrid8.TextMatrix(3, 1), k.flxGrid8.TextMatrix(3, 2), k.flxGrid8.TextMatrix(3, 3)}), r2);
    // "計算" before an outer level is chosen: its message, nothing changed.
    pf::DialogScript::clear();
    k.Text1.setText("5");
    k.Command1.Click();
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"これをクリックしてＲを選択して下さい"}));
    EXPECT_TRUE(k.cmdRsentaku.hasFocus() || !k.window()->isActiveWindow());
    for (int c = 1; c < k.flxGridShinRai.Cols(); ++c) EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, c), "") << c;
    // R2 chosen: its class means and their limits for 5 runs, each wider than on the
    // evaluation screen.
    k.cmdRsentaku.Click();
    k.cmdRsentaku.Click();
    EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 0), "R2");
    k.Command1.Click();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 2 * i - 1), r2[i - 1]) << i;
        const QString lim = k.flxGridShinRai.TextMatrix(1, 2 * i);
        ASSERT_TRUE(lim.startsWith(QStringLiteral("±"))) << i;
        EXPECT_GT(pf::Val(lim.mid(1)), pf::Val(f.flxGridKs.TextMatrix(3 + i, 1))) << i;
    }
    EXPECT_TRUE(frm8Kk.object().FieldEstimateComputed);
    frm8Kk.unload();
    frm7KandS.unload();
    frm7Back.unload();
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}

TEST(ClassEstimateScreen, SharesFillTheLimitsOfTwoClasses)
{
    // 計量分類値, three ordered classes: two analysed. At R2 "計算" fills columns 2 and 4 of
    // the limit row for 5 runs, and column 6 (a third class) stays empty.
    frm7KandSForm& f = ClassEstimateScreen(Kind::Share);
    ASSERT_TRUE(f.Visible());
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "Total");
    ClickLevel(f, "R1A1");
    ClickLevel(f, "A1B2");
    f.Command3.Click();
    f.Command2.Click();
    for (int h = 1; h <= 4; ++h) {
        EXPECT_FALSE(f.flxGridKs.TextMatrix(h, 0).isEmpty()) << h;
        EXPECT_FALSE(f.flxGridKs.TextMatrix(h, 1).isEmpty()) << h;
    }
    EXPECT_EQ(f.flxGridKs.TextMatrix(5, 0), "");
    const QStringList r2 = Column(f.flxGridKs, 0, 3, 4);
    f.Command1.Click();
    ASSERT_TRUE(frm8Kk.loaded());
    frm8KkForm& k = frm8Kk.object();
    k.Text1.setText("5");
    k.cmdRsentaku.Click();
    k.cmdRsentaku.Click();
    ASSERT_EQ(k.flxGridShinRai.TextMatrix(1, 0), "R2");
    pf::DialogScript::clear();
    k.Command1.Click();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 2 * i - 1), r2[i - 1]) << i;
        const QString lim = k.flxGridShinRai.TextMatrix(1, 2 * i);
        ASSERT_TRUE(lim.startsWith(QStringLiteral("±"))) << i;
        EXPECT_GT(pf::Val(lim.mid(1)), pf::Val(f.flxGridKs.TextMatrix(2 + i, 1))) << i;
    }
    if (k.flxGridShinRai.Cols() > 6) { EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 6), ""); }
    if (k.flxGridShinRai.Cols() > 5) { EXPECT_EQ(k.flxGridShinRai.TextMatrix(1, 5), ""); }
    frm8Kk.unload();
    frm7KandS.unload();
    frm7Back.unload();
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}

TEST(ClassEstimateScreen, ItsPicksFileReadsBackAndAnotherClassValueIsRefused)
{
    // Shares: two analysed classes at each of R1, R2 (new picks rows 1 .. 4), and the old
    // picks at R2. The screen's own file reads back whole; a class value of R1A1 in R2's
    // rows that is not R2A1's is refused, naming the row the table shows.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("picks.txt"));
    frm7KandSForm& f = ClassEstimateScreen(Kind::Share);
    f.Command5.Click();
    ClickLevel(f, "R1A1");
    ClickLevel(f, "A1B2");
    f.Command3.Click();
    f.Command2.Click();
    f.Check1.setValue(1);
    f.cmdRsentaku.Click();
    f.cmdRsentaku.Click();
    ClickLevel(f, "R2A2");
    f.Command4.Click();
    f.Command2.Click();
    pf::FileDialogScript::answer(saved);
    f.FileItems[3].click();
    ASSERT_EQ(f.Myfile, saved);
    const QStringList picks = Column(f.flxGridS, 3, 0, 4), old = Column(f.flxGridR, 3, 0, 2);
    const QStringList means[] = {Column(f.flxGridKs, 0, 1, 4), Column(f.flxGridKs, 1, 1, 4),
                                 Column(f.flxGridKr, 0, 1, 2), Column(f.flxGridKr, 1, 1, 2)};
    f.flxGridS.setCol(3);
    f.flxGridS.Click();
    f.flxGridR.setCol(3);
    f.flxGridR.Click();
    ASSERT_EQ(f.flxGridS.TextMatrix(0, 3), "");
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(saved);
    f.FileItems[1].click();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(Column(f.flxGridS, 3, 0, 4), picks);
    EXPECT_EQ(Column(f.flxGridR, 3, 0, 2), old);
    // Saved, read and saved again: the same bytes.
    const auto [first, again] = filereadback::SavedReadSaved(f, saved);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(again, first);
    // The process means of the picks before are gone; "工程平均" gives those of the picks
    // read, on both sides, and only then the next button. The old levels' single pick holds
    // no term, and finishing it would add none: it reads back finished.
    for (const pf::FlexGridModel* g : {&f.flxGridKs, &f.flxGridKr})
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(g->TextMatrix(r, c), "") << r << "," << c;
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_FALSE(f.Command4.Enabled());
    EXPECT_EQ(Column(f.flxGridR, 3, 0, 2), old);
    ASSERT_TRUE(f.Command2.Enabled());
    f.Command2.Click();
    EXPECT_EQ(Column(f.flxGridKs, 0, 1, 4), means[0]);
    EXPECT_EQ(Column(f.flxGridKs, 1, 1, 4), means[1]);
    EXPECT_EQ(Column(f.flxGridKr, 0, 1, 2), means[2]);
    EXPECT_EQ(Column(f.flxGridKr, 1, 1, 2), means[3]);
    EXPECT_TRUE(f.Command1.Enabled());

    // R2's class 2 of R1A1 (row 4) set to R1's (row 2).
    ASSERT_EQ(picks[0], "R1A1");
    ASSERT_NE(picks[2], picks[4]);
    const EvaluationFile::ConstGrids grids{&f.flxGridS, &f.flxGridR, &f.flxGridKomeH};
    EvaluationFile::Contents c = EvaluationFile::FromGrids(grids);
    c.blocks[0][size_t(4 * f.flxGridS.Cols() + 3)] = picks[2];
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    EvaluationFile::Write(other, c);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(other);
    f.FileItems[1].click();
    const int r2a1 = RowOf(f.flxGrid, "R2A1");
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("ファイルの新水準の選択「R1A1」の値「%1」が、この画面の表の R2A1 の値「%2」"
                                                  "と違うため、読み込めません。別の計画のファイルか、保存した後でデータが変わ"
                                                  "っています。")
                                       .arg(picks[2], f.flxGrid.TextMatrix(r2a1, 7))});
    EXPECT_EQ(f.Myfile, saved);
    frm7KandS.unload();
    frm7Back.unload();
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}
