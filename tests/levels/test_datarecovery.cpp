// The recovery copy of the L16 road: the data typed on the sheet of a confirmed plan is on the
// disk within the delay as the plan file's and the data file's images; the next start offers
// it, はい shows the sheet of that plan with the data typed, marked typed, and the end asks
// and then removes the copy; a copy whose data does not fit its plan is moved aside with words.
// A study that reached the evaluation or the confirmation screen is copied with the ANOVA
// table, the picks and the confirmation's inputs as their files hold them, and put back on
// that screen, marked changed, and able to go on (the evaluation screen with its process
// means and its next button as they were); a copy whose later parts are cut short or bad is
// moved aside with words and restores nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <unistd.h>

#include "anova/AnovaFile.h"
#include "anova/frm6BS.h"
#include "common/evaluationwalk.h"
#include "estimates/EvaluationFile.h"
#include "estimates/frm7KandS.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/ConfirmationRecord.h"
#include "processmean/frm8Kk.h"
#include "shell/basMenue.h"
#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm2tHozon.h"
#include "conditions/frm4RYN.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanFile.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "common/recoveryfolder.h"
#include "common/testsupport.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shell/recovery.h"

using namespace levels;

namespace {

void Click(pf::CommandButton& b)
{
    pf::App::dispatch([&] { b.setValue(true); });
}

// A confirmed plan of graph 1 with factors A..O, measured data with 3 samples, and its
// data sheet shown (the plan not saved).
frm5DBfForm& SheetOfAPlan()
{
    MakeMeasuredPlan(QStringLiteral("溶接外観の改善"));
    Click(frm2SujHyoki->Command1);
    frm2tHozonForm& prompt = frm2tHozon.object();
    prompt.Option1[1].setValue(true);  // 保存しない
    prompt.Option2[1].setValue(true);  // 進む
    Click(prompt.Command1);
    EXPECT_TRUE(frm5DBf.loaded() && frm5DBf->Visible());
    return frm5DBf.object();
}

// A value typed into a cell of the sheet as the keys type it.
void TypeInto(frm5DBfForm& d, int row, int col, const QString& text)
{
    d.Fgrid.setRow(row);
    d.Fgrid.setCol(col);
    int k = text[0].unicode();
    d.Fgrid_KeyPress(k);
    d.txtForEdit.typeText(text.mid(1));
    d.txtForEdit.typeKey(pf::vbKeyReturn, QString(), 0);
}

// The sheet filled with the data of every run, A and B with large effects, the rest with
// small ones; one value typed as the keys type it, so that the sheet is changed.
void FillTheSheet(frm5DBfForm& d)
{
    for (int run = 0; run < 16; ++run)
        for (int s = 0; s < 3; ++s) {
            const double y = 50 + (run < 8 ? 0 : 6) + (run % 8 < 4 ? 0 : 3) + ((run * 13 + s * 7) % 5) * 0.3 +
                             ((run * 5) % 3) * 0.2;
            d.Fgrid.setTextMatrix(run + 2, s + 1, QString::number(y));
        }
    TypeInto(d, 2, 1, QStringLiteral("50.1"));
}

// The row of the ANOVA table whose source is `symbol`; 0 when none is.
int SourceRow(const pf::FlexGridModel& table, const QString& symbol)
{
    for (int r = 1; r < table.Rows(); ++r)
        if (table.TextMatrix(r, 1) == symbol) return r;
    return 0;
}

// A click on the cell of `symbol`'s row in column `col` of the ANOVA table.
void ClickSource(frm6BSForm& a, const QString& symbol, int col)
{
    const int r = SourceRow(a.flxGrid, symbol);
    ASSERT_GT(r, 0) << symbol.toStdString();
    a.flxGrid.setRow(r);
    a.flxGrid.setCol(col);
    pf::App::dispatch([&] { a.flxGrid_Click(); });
}

// The filled sheet analysed as a user analyses it: next (いいえ to the data's save), K and L
// pooled, the F test, the contribution ratios, A and B marked, next; on the evaluation
// screen A2 and B2 picked and their process mean taken.
frm7KandSForm& EvaluatedStudy(frm5DBfForm& d)
{
    FillTheSheet(d);
    pf::DialogScript::answer(pf::vbNo);
    Click(d.Command1);
    frm6BSForm& a = *frm6BS;
    EXPECT_TRUE(frm6BS.loaded() && a.Visible());
    a.optMarutuika.setValue(true);
    ClickSource(a, QStringLiteral("K"), 8);
    ClickSource(a, QStringLiteral("L"), 8);
    Click(a.cmdGtougou);
    Click(a.cmdFhyouka);
    Click(a.cmdKiyo);
    a.optKometuika.setValue(true);
    ClickSource(a, QStringLiteral("A"), 6);
    ClickSource(a, QStringLiteral("B"), 6);
    Click(a.cmdNext);
    frm7KandSForm& k = *frm7KandS;
    EXPECT_TRUE(frm7KandS.loaded() && k.Visible());
    EXPECT_EQ(evaluationwalk::PickNewLevels(k, {QStringLiteral("A2"), QStringLiteral("B2")}).join(' ').toStdString(), "");
    pf::DialogScript::clear();
    return k;
}

QByteArray EvaluationImage() { return EvaluationFile::Image(EvaluationFile::FromRecord(frm7KandS->Current())); }

QByteArray AnovaImage() { return AnovaFile::Image(AnovaFile::FromGrid(frm6BS->flxGrid, frm6BS->LabelJmei.Caption())); }

class DataRecovery : public recoveryfolder::Test {
protected:
    void TearDown() override
    {
        recoveryfolder::Test::TearDown();
        pf::App::resetEndRequested();
    }
    // The run killed: its files left under the number of a process that is gone; every
    // screen and value of the study forgotten, as a new process starts.
    void DieAndForget()
    {
        Die();
        frm5DBf.object().ResetRunState();
        frm2SujHyoki.unload();
        frm3Ck.unload();
        frm2Stz2L.unload();
        bascmdBack::AnalysisOnly = -1;
        frm4RYN.unload();
        mdlDeclare::StudyTitle.clear();
        frm0Start->Show();
        pf::DialogScript::clear();
    }
    // The run killed on a later screen: its files left so, and the program started again.
    void DieAndStartAgain()
    {
        Die();
        testsupport::resetForTest();
        pf::DialogScript::activate(true);
        frm0Start->Show();
    }
};

TEST_F(DataRecovery, DataTypedOnTheSheetIsRestoredWithItsPlanAndTheEndAsksThenRemovesTheCopy)
{
    recovery::Start();
    frm5DBfForm& d = SheetOfAPlan();
    const QByteArray plan = PlanFile::Image(PlanState::Collect());
    TypeInto(d, 2, 1, QStringLiteral("12.5"));
    TypeInto(d, 5, 3, QStringLiteral("-3"));
    ASSERT_GT(d.DataChangeCount(), 0);
    const std::vector<QString> typed = DataSheetFile::Cells(d.Fgrid);
    const QString copy = recovery::CopyPath(QStringLiteral("l16"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(copy); }));
    recovery::Flush();
    const recovery::Decoded written = recovery::Decode(pf::loadFileBytes(copy));
    ASSERT_TRUE(written.copy) << written.refusal.toStdString();
    EXPECT_EQ(*written.copy->part(QStringLiteral("plan")), plan);
    EXPECT_EQ(*written.copy->part(QStringLiteral("data")), DataSheetFile::Image(typed));

    DieAndForget();
    ASSERT_FALSE(frm5DBf.loaded() && frm5DBf->Visible());
    recovery::Start();
    pf::DialogScript::answer(pf::vbYes);
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("\n前回、保存されていない作業があります。復元しますか？\n")))
        << pf::DialogScript::prompts()[0].toStdString();
    EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("溶接外観の改善")));
    ASSERT_TRUE(frm5DBf.loaded() && frm5DBf->Visible());
    EXPECT_FALSE(frm0Start->Visible());
    EXPECT_EQ(DataSheetFile::Cells(frm5DBf->Fgrid), typed);
    EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(2, 1), QStringLiteral("12.5"));
    EXPECT_EQ(mdlDeclare::StudyTitle, QStringLiteral("溶接外観の改善"));
    EXPECT_EQ(frm5DBf->LabelJmei.Caption(), QStringLiteral("溶接外観の改善"));
    EXPECT_EQ(PlanFile::Image(PlanState::Collect()), plan);
    EXPECT_GT(frm5DBf->DataChangeCount(), 0);

    // The end asks over the restored data; いいえ ends, and the copy and the marker go.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    frm5DBf->FileItem(7).click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("データをセーブしますか？")});
    EXPECT_TRUE(pf::App::endRequested());
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(DataRecovery, ACopyWhoseDataDoesNotFitItsPlanIsMovedAsideWithWords)
{
    recovery::Start();
    frm5DBfForm& d = SheetOfAPlan();
    TypeInto(d, 2, 1, QStringLiteral("7"));
    recovery::Flush();
    recovery::Decoded written = recovery::Decode(pf::loadFileBytes(recovery::CopyPath(QStringLiteral("l16"))));
    ASSERT_TRUE(written.copy);
    DieAndForget();
    // The same frame around a plan cut short: the frame reads, the plan does not.
    recovery::Copy bad = *written.copy;
    for (auto& [name, bytes] : bad.parts)
        if (name == QStringLiteral("plan")) bytes = bytes.left(bytes.size() / 3);
    const QString file = Folder() + QStringLiteral("/l16-%1.dvrec").arg(DeadPid());
    pf::saveFileAtomically(file, recovery::Encode(bad));
    recovery::Start();
    recovery::Offer();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("は読み込めません（")));
    EXPECT_FALSE(pf::DialogScript::prompts()[0].contains(QStringLiteral("復元しますか")));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Files(QStringLiteral("unreadable")).size(), 1);
    EXPECT_FALSE(frm5DBf.loaded() && frm5DBf->Visible());
}

// The copy of a study on the evaluation or the confirmation screen holds the ANOVA table, the
// picks and the confirmation's inputs as their files do; はい puts it back on that screen:
// the sheet's data under it, the table its steps give again, the picks, the inputs, each
// marked changed, and the end asks.
TEST_F(DataRecovery, AStudyOnTheEvaluationOrConfirmationScreenIsRestoredThereMarkedChanged)
{
    for (const bool confirmation : {false, true}) {
        SCOPED_TRACE(confirmation ? "confirmation" : "evaluation");
        recovery::Start();
        frm5DBfForm& d = SheetOfAPlan();
        frm7KandSForm& k = EvaluatedStudy(d);
        const std::vector<QString> data = DataSheetFile::Cells(d.Fgrid);
        const QByteArray plan = PlanFile::Image(PlanState::Collect());
        const QByteArray anova = AnovaImage();
        ASSERT_FALSE(frm6BS->flxGrid.TextMatrix(SourceRow(frm6BS->flxGrid, QStringLiteral("K")), 8).isEmpty());
        const QByteArray picks = EvaluationImage();
        QByteArray inputs;
        if (confirmation) {
            evaluationwalk::Press(k.Command1);
            ASSERT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());
            frm8Kk->Text1.setText(QStringLiteral("4"));
            inputs = ConfirmationFile::Image(confirmationrecord::Contents(frm8Kk->Record()));
        }
        ASSERT_TRUE(WaitFor([] { return QFileInfo::exists(recovery::CopyPath(QStringLiteral("l16"))); }));
        recovery::Flush();
        const recovery::Decoded written = recovery::Decode(pf::loadFileBytes(recovery::CopyPath(QStringLiteral("l16"))));
        ASSERT_TRUE(written.copy) << written.refusal.toStdString();
        EXPECT_EQ(written.copy->screen, confirmation ? QStringLiteral("confirmation") : QStringLiteral("evaluation"));
        ASSERT_TRUE(written.copy->part(QStringLiteral("anova")) && written.copy->part(QStringLiteral("evaluation")));
        EXPECT_EQ(*written.copy->part(QStringLiteral("anova")), anova);
        EXPECT_EQ(*written.copy->part(QStringLiteral("evaluation")), picks);
        EXPECT_EQ(written.copy->part(QStringLiteral("confirmation")) != nullptr, confirmation);
        if (confirmation) {
            EXPECT_EQ(*written.copy->part(QStringLiteral("confirmation")), inputs);
        }

        DieAndStartAgain();
        recovery::Start();
        pf::DialogScript::answer(pf::vbYes);
        recovery::Offer();
        // The question, then what the screens say as their steps are taken again.
        ASSERT_FALSE(pf::DialogScript::prompts().empty());
        EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("復元しますか？")));
        for (const QString& p : pf::DialogScript::prompts()) EXPECT_FALSE(p.contains(QStringLiteral("読み込めません"))) << p.toStdString();
        ASSERT_TRUE(frm5DBf.loaded() && frm6BS.loaded() && frm7KandS.loaded());
        EXPECT_EQ(DataSheetFile::Cells(frm5DBf->Fgrid), data);
        EXPECT_EQ(PlanFile::Image(PlanState::Collect()), plan);
        EXPECT_EQ(AnovaImage(), anova);
        EXPECT_EQ(EvaluationImage(), picks);
        EXPECT_TRUE(frm7KandS->HasUnsavedWork());
        if (confirmation) {
            ASSERT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());
            EXPECT_FALSE(frm7KandS->Visible());
            EXPECT_EQ(frm8Kk->Text1.Text(), QStringLiteral("4"));
            EXPECT_EQ(ConfirmationFile::Image(confirmationrecord::Contents(frm8Kk->Record())), inputs);
            EXPECT_TRUE(frm8Kk->InputsChanged());
        } else {
            EXPECT_TRUE(frm7KandS->Visible());
            EXPECT_FALSE(frm8Kk.loaded());
        }
        // The restored study is copied again only when it changes; the end asks over it.
        recovery::Flush();
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        pf::DialogScript::answer(pf::vbNo);
        pf::DialogScript::answer(pf::vbNo);
        EXPECT_TRUE(basMenue::AskUnsavedWork());
        EXPECT_FALSE(pf::DialogScript::prompts().empty());
        recovery::Abandon();
        testsupport::resetForTest();
        pf::DialogScript::activate(true);
        for (const QString& f : Files()) QFile::remove(Folder() + QLatin1Char('/') + f);
    }
}

// A copy of the evaluation or confirmation screen whose later parts are cut short or hold
// bytes no file of theirs holds is moved aside with words before anything is asked or shown.
TEST_F(DataRecovery, ACopyWhoseLaterPartsAreCutShortOrBadIsMovedAsideWithWords)
{
    recovery::Start();
    frm5DBfForm& d = SheetOfAPlan();
    frm7KandSForm& k = EvaluatedStudy(d);
    evaluationwalk::Press(k.Command1);
    ASSERT_TRUE(frm8Kk.loaded());
    frm8Kk->Text1.setText(QStringLiteral("2"));
    recovery::Flush();
    const recovery::Decoded written = recovery::Decode(pf::loadFileBytes(recovery::CopyPath(QStringLiteral("l16"))));
    ASSERT_TRUE(written.copy);
    DieAndStartAgain();
    // Each case: the part spoilt (no spoiling: the part left out).
    const struct {
        QString part;
        std::function<QByteArray(const QByteArray&)> spoil;
    } cases[] = {
        {QStringLiteral("anova"), [](const QByteArray& b) { return b.left(b.size() / 2); }},
        {QStringLiteral("anova"), [](const QByteArray&) { return QByteArray("\"x\"\r\n"); }},
        {QStringLiteral("evaluation"), [](const QByteArray& b) { return b.left(b.size() / 2) + "\x81"; }},
        {QStringLiteral("evaluation"), [](const QByteArray& b) { return QByteArray(b).replace('"', '\0'); }},
        {QStringLiteral("confirmation"), [](const QByteArray& b) { return b.left(b.indexOf('"') + 2); }},
        {QStringLiteral("confirmation"), nullptr},
    };
    const QString file = Folder() + QStringLiteral("/l16-%1.dvrec").arg(DeadPid());
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        recovery::Copy bad = *written.copy;
        for (auto& [name, bytes] : bad.parts)
            if (name == c.part && c.spoil) bytes = c.spoil(bytes);
        if (!c.spoil)
            bad.parts.erase(std::remove_if(bad.parts.begin(), bad.parts.end(), [&](const auto& p) { return p.first == c.part; }),
                            bad.parts.end());
        pf::saveFileAtomically(file, recovery::Encode(bad));
        recovery::Start();
        pf::DialogScript::clear();
        recovery::Offer();
        ASSERT_EQ(pf::DialogScript::prompts().size(), 1u) << n;
        EXPECT_TRUE(pf::DialogScript::prompts()[0].contains(QStringLiteral("は読み込めません（"))) << n;
        EXPECT_FALSE(pf::DialogScript::prompts()[0].contains(QStringLiteral("復元しますか"))) << n;
        EXPECT_FALSE(QFileInfo::exists(file)) << n;
        EXPECT_FALSE(frm5DBf.loaded() && frm5DBf->Visible()) << n;
        EXPECT_FALSE(frm7KandS.loaded()) << n;
        recovery::Abandon();
    }
    EXPECT_EQ(Files(QStringLiteral("unreadable")).size(), 5);
}

// What the sheet's copy reader meets at its edges, each in a whole copy with its checksum. A NUL
// byte, in the cells or in the plan, and a line of 3 MB in the plan are no file of the road's:
// moved aside with words, nothing shown. A number past the largest double and a cell of 3 MB
// of digits are texts the sheet holds as typed (its data file reads them so): put back as
// they were typed, and the analysis names the cell in words; never a crash.
TEST_F(DataRecovery, ACopyWithAHugeNumberANulByteOrAVeryLongLineIsMovedAsideOrPutBackAsTyped)
{
    recovery::Start();
    frm5DBfForm& typed = SheetOfAPlan();
    FillTheSheet(typed);
    TypeInto(typed, 2, 1, QStringLiteral("7.25"));
    recovery::Flush();
    const recovery::Copy whole = *recovery::Decode(pf::loadFileBytes(recovery::CopyPath(QStringLiteral("l16")))).copy;
    const QByteArray data = *whole.part(QStringLiteral("data"));
    const QByteArray plan = *whole.part(QStringLiteral("plan"));
    ASSERT_TRUE(data.contains("\"7.25\""));
    const QByteArray digits(3 * 1024 * 1024, '7');
    const auto with = [&](const QString& part, const QByteArray& bytes) {
        recovery::Copy c = whole;
        for (auto& [name, b] : c.parts)
            if (name == part) b = bytes;
        return recovery::Encode(c);
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString putBack;  // the first cell's text when the copy is put back; empty: moved aside
    } cases[] = {
        {"1E+309 in a cell", with(QStringLiteral("data"), QByteArray(data).replace("\"7.25\"", "\"1E+309\"")),
         QStringLiteral("1E+309")},
        {"-1E+309 in a cell", with(QStringLiteral("data"), QByteArray(data).replace("\"7.25\"", "\"-1E+309\"")),
         QStringLiteral("-1E+309")},
        {"a cell of 3 MB", with(QStringLiteral("data"), QByteArray(data).replace("\"7.25\"", "\"" + digits + "\"")),
         QString::fromLatin1(digits)},
        {"a NUL in a cell", with(QStringLiteral("data"), QByteArray(data).replace("7.25", QByteArray("7\0" "25", 4))), QString()},
        {"a NUL in the plan", with(QStringLiteral("plan"), QByteArray(plan).insert(plan.size() / 2, '\0')), QString()},
        {"a 3 MB line in the plan",
         with(QStringLiteral("plan"), QByteArray(plan).insert(plan.indexOf('\n') + 1, digits + "\r\n")), QString()},
    };
    DieAndForget();
    const QString file = Folder() + QStringLiteral("/l16-%1.dvrec").arg(DeadPid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::saveFileAtomically(file, c.bytes);
        recovery::Start();
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbYes);
        recovery::Offer();
        const std::vector<QString> said = pf::DialogScript::prompts();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_LT(said[0].size(), 2000);
        if (c.putBack.isEmpty()) {
            EXPECT_TRUE(said[0].contains(QStringLiteral("は読み込めません（"))) << said[0].left(300).toStdString();
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_FALSE(frm5DBf.loaded() && frm5DBf->Visible());
        } else {
            EXPECT_TRUE(said[0].contains(QStringLiteral("復元しますか？"))) << said[0].left(300).toStdString();
            ASSERT_TRUE(frm5DBf.loaded() && frm5DBf->Visible());
            EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(2, 1), c.putBack);
            pf::DialogScript::clear();
            pf::DialogScript::answer(pf::vbNo);
            Click(frm5DBf->Command1);
            const std::vector<QString> analysis = pf::DialogScript::prompts();
            ASSERT_FALSE(analysis.empty());
            EXPECT_TRUE(analysis.back().contains(QStringLiteral("大きすぎて数として扱えません"))) << analysis.back().left(300).toStdString();
            EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
        }
        recovery::Abandon();
        DieAndForget();
        for (const QString& f : Files()) QFile::remove(Folder() + QLatin1Char('/') + f);
    }
}

// The evaluation screen comes back as it was, not only with its picks: the process means of
// the picks taken before the kill stand in their grids (the old levels' too where they were
// compared), the next button leads on, "工程平均" gives the same means again, and the next
// button leads to the confirmation screen.
TEST_F(DataRecovery, TheEvaluationScreenComesBackWithItsProcessMeansAndGoesOn)
{
    for (const bool compared : {false, true}) {
        SCOPED_TRACE(compared ? "compared with the old levels" : "the new levels");
        recovery::Start();
        frm4RYN->Option5[compared ? 0 : 1].setValue(true);  // the plan offers the comparison
        frm5DBfForm& d = SheetOfAPlan();
        frm7KandSForm& k = EvaluatedStudy(d);
        if (compared) {
            ASSERT_TRUE(k.Check1.Enabled());
            k.Check1.setValue(1);
            for (const QString& label : {QStringLiteral("A1"), QStringLiteral("B1")}) {
                k.flxGrid.setRow(evaluationwalk::LevelRow(k.flxGrid, label));
                k.flxGrid.setCol(1);
                pf::App::dispatch([&] { k.flxGrid_Click(); });
            }
            evaluationwalk::Press(k.Command4);
            evaluationwalk::Press(k.Command2);
            ASSERT_TRUE(evaluationrecord::HoldsEstimate(k.Current().oldSide.means));
        }
        const evaluationrecord::Cells means = frm7KandSForm::CellsOf(k.flxGridKs);
        const evaluationrecord::Cells oldMeans = frm7KandSForm::CellsOf(k.flxGridKr);
        ASSERT_TRUE(evaluationrecord::HoldsEstimate(k.Current().newSide.means));
        ASSERT_TRUE(k.Command1.Enabled());
        const QByteArray picks = EvaluationImage();
        ASSERT_TRUE(WaitFor([] { return QFileInfo::exists(recovery::CopyPath(QStringLiteral("l16"))); }));
        recovery::Flush();

        DieAndStartAgain();
        recovery::Start();
        pf::DialogScript::answer(pf::vbYes);
        recovery::Offer();
        ASSERT_FALSE(pf::DialogScript::prompts().empty());
        for (const QString& p : pf::DialogScript::prompts())
            EXPECT_FALSE(p.contains(QStringLiteral("読み込めません"))) << p.toStdString();
        ASSERT_TRUE(frm7KandS.loaded() && frm7KandS->Visible());
        frm7KandSForm& back = frm7KandS.object();
        EXPECT_EQ(EvaluationImage(), picks);
        EXPECT_EQ(frm7KandSForm::CellsOf(back.flxGridKs), means);
        EXPECT_EQ(back.Current().compared, compared);
        EXPECT_EQ(frm7KandSForm::CellsOf(back.flxGridKr), oldMeans);
        EXPECT_TRUE(back.Command1.Enabled());
        EXPECT_TRUE(back.HasUnsavedWork());
        if (back.Command2.Enabled()) {
            evaluationwalk::Press(back.Command2);
            EXPECT_EQ(frm7KandSForm::CellsOf(back.flxGridKs), means);
        }
        pf::DialogScript::clear();
        evaluationwalk::Press(back.Command1);
        EXPECT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());
        recovery::Abandon();
        testsupport::resetForTest();
        pf::DialogScript::activate(true);
        for (const QString& f : Files()) QFile::remove(Folder() + QLatin1Char('/') + f);
    }
}

} // namespace
