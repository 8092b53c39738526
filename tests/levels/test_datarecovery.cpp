// The recovery copy of the L16 road: the data typed on the sheet of a confirmed plan is on the
// disk within the delay as the plan file's and the data file's images; the next start offers
// it, はい shows the sheet of that plan with the data typed, marked typed, and the end asks
// and then removes the copy; a copy whose data does not fit its plan is moved aside with words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm2tHozon.h"
#include "conditions/frm4RYN.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanFile.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "common/recoveryfolder.h"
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

} // namespace
