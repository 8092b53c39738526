// A study whose sample counts vary by run, walked through the screens as a user walks it:
// its runs typed into the data sheet with their counts, the ANOVA screen's 誤差統合 (no
// candidate marked), 評価 and 寄与率, the level table, the higher level of each marked factor
// picked, "新水準選択完了", "工程平均", and on the confirmation screen N runs and "計算".
// Every number shown is the reference's (tools/varying_walk_reference.R wrote the fixture
// from the data alone): the variances with four decimals, the within-run error over the
// harmonic mean of the run sizes, the process mean's effective replication over 16 values,
// and the confirmation runs weighted by that harmonic mean.
#include <gtest/gtest.h>

#include <map>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/evaluationwalk.h"
#include "common/studysheet.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"

namespace {

struct Reference {
    QStringList symbols;
    std::vector<QStringList> runs;
    std::map<QString, QStringList> rows;    // symbol -> df S V F mark contribution
    std::map<QString, QStringList> pooled;  // symbol -> df S V
    std::map<QString, QStringList> levels;  // label -> mean half
    QStringList picks;
    QString mean, half;
    std::vector<std::pair<int, QString>> confirm;
};

Reference Read()
{
    Reference ref;
    bool runs = false;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("processmean/varying_walk_reference.txt")))) {
        const QString& k = t[0];
        if (k == "symbols") ref.symbols = t.mid(1);
        else if (k == "runs") runs = true;
        else if (k == "row") { runs = false; ref.rows[t[1]] = t.mid(2); }
        else if (k == "pooled") ref.pooled[t[1]] = t.mid(2);
        else if (k == "level") ref.levels[t[1]] = t.mid(2);
        else if (k == "picks") ref.picks = t.mid(1);
        else if (k == "pmean") { ref.mean = t[1]; ref.half = t[2]; }
        else if (k == "confirm") ref.confirm.emplace_back(t[1].toInt(), t[2]);
        else if (runs) ref.runs.push_back(t);
    }
    return ref;
}

int RowOf(const pf::FlexGridModel& g, int column, const QString& text)
{
    int found = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, column) == text) found = r;
    return found;
}

} // namespace

TEST(VaryingWalk, EveryNumberShownFromTheDataToTheConfirmationIsTheReferences)
{
    const Reference ref = Read();
    ASSERT_EQ(ref.symbols.size(), 15);
    ASSERT_EQ(ref.runs.size(), 16u);
    int most = 0;
    for (const QStringList& run : ref.runs) most = std::max(most, int(run.size()));

    // The plan: measured data whose counts vary by run, no outer factor; the array's symbols.
    studysheet::Measured plan;
    plan.samples = most;
    plan.varying = true;
    plan.typeMostSamples = true;
    frm5DBfForm& d = studysheet::MeasuredSheet(plan);
    for (int i = 0; i < 15; ++i) frm3Ck->Text1[i].setText(ref.symbols[i] == QLatin1String("e") ? QStringLiteral("e") : ref.symbols[i]);
    // Each run's values, then its count in the last column.
    const int countColumn = d.Fgrid.Cols() - 1;
    ASSERT_GE(countColumn, most + 1) << "the sheet has no room for " << most << " values and the count";
    for (int i = 0; i < 16; ++i) {
        const QStringList& run = ref.runs[size_t(i)];
        for (int s = 0; s < run.size(); ++s) d.Fgrid.setTextMatrix(i + 2, s + 1, run[s]);
        d.Fgrid.setTextMatrix(i + 2, countColumn, QString::number(run.size()));
    }
    d.setDataChangeCount(0);
    pf::DialogScript::clear();
    d.Command1_Click();
    ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible()) << pf::DialogScript::prompts().size();

    // The ANOVA screen's three steps with no candidate marked.
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(pf::clickAt(a.cmdGtougou));
    ASSERT_TRUE(pf::clickAt(a.cmdFhyouka));
    ASSERT_TRUE(pf::clickAt(a.cmdKiyo));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    const pf::FlexGridModel& g = a.flxGrid;
    for (const auto& [symbol, want] : ref.rows) {
        SCOPED_TRACE(symbol.toStdString());
        const int r = RowOf(g, 1, symbol);
        ASSERT_GT(r, 0);
        QStringList shown;
        for (int c = 2; c <= 7; ++c) shown << testsupport::shownCell(g, r, c);
        EXPECT_EQ(shown.join(' ').toStdString(), want.join(' ').toStdString()) << "df S V F mark contribution";
    }
    for (const auto& [symbol, want] : ref.pooled) {
        SCOPED_TRACE(symbol.toStdString());
        const int r = RowOf(g, 1, symbol);
        ASSERT_GT(r, 0);
        EXPECT_EQ(QStringList({testsupport::shownCell(g, r, 2), testsupport::shownCell(g, r, 3), testsupport::shownCell(g, r, 4)}).join(' ').toStdString(),
                  want.join(' ').toStdString());
    }
    ASSERT_TRUE(pf::clickAt(a.cmdNext));

    // The level table: every level of a marked factor and the grand mean.
    frm7KandSForm& k = *frm7KandS;
    ASSERT_TRUE(k.Visible());
    for (const auto& [label, want] : ref.levels) {
        SCOPED_TRACE(label.toStdString());
        const int r = RowOf(k.flxGrid, 0, label == QLatin1String("MEAN") ? QStringLiteral("平均") : label);
        ASSERT_GT(r, 0);
        EXPECT_EQ(testsupport::shownCell(k.flxGrid, r, 1).toStdString(), want[0].toStdString());
        if (want[1] != QLatin1String("-")) {
            EXPECT_EQ(testsupport::shownCell(k.flxGrid, r, 3).toStdString(), want[1].toStdString());
        }
    }

    // The picks, the selection finished, the process mean with its half-width.
    EXPECT_EQ(evaluationwalk::PickNewLevels(k, ref.picks).join(' ').toStdString(), "") << "levels not in the table";
    EXPECT_EQ(k.flxGridKs.TextMatrix(1, 0).trimmed().toStdString(), ref.mean.toStdString());
    EXPECT_EQ(k.flxGridKs.TextMatrix(1, 1).trimmed().toStdString(), ref.half.toStdString());

    // On to the confirmation screen: N runs, "計算".
    evaluationwalk::Press(k.Command1);
    frm8KkForm& f = *frm8Kk;
    ASSERT_TRUE(f.Visible());
    for (const auto& [N, limit] : ref.confirm) {
        SCOPED_TRACE(N);
        f.Text1.setText(QString::number(N));
        evaluationwalk::Press(f.Command1);
        EXPECT_EQ(f.flxGridShinRai.TextMatrix(1, 1).trimmed().toStdString(), ref.mean.toStdString());
        EXPECT_EQ(f.flxGridShinRai.TextMatrix(1, 2).trimmed().toStdString(), ("±" + limit).toStdString());
    }
}
