// The whole road of a plan through the step screens, forward, back, to the top and to the
// end, with the buttons as the user presses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>
#include <malloc.h>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/screensnapshot.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "platform/program.h"
#include "processmean/frm8Kk.h"
#include "array/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

// Measured data, two per run: the sheet the analysis of variance reads.
inline void MeasuredTwice()
{
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
}

// Data on the sheet, so that the analysis of variance has errors to work with.
inline void FillSheet(pf::FlexGridModel& sheet)
{
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c)
            sheet.setTextMatrix(r, c, QString::number(10 + (r * 7 + c * 13 + r * c) % 11));
}
void Press(pf::CommandButton& b) { b.setValue(true); }

// Only the one screen of the list is visible.
::testing::AssertionResult OnlyVisible(const pf::Form& shown)
{
    for (pf::Form* f : pf::allForms()) {
        if (f->Name() == QLatin1String("frm0Bgr"))
            continue;
        const bool visible = f->isLoaded() && f->Visible();
        if (visible != (f == &shown))
            return ::testing::AssertionFailure()
                   << f->Name().toStdString() << (visible ? " is visible" : " is not visible");
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(EndToEnd, ForwardThroughEveryStepBackToTheStartAndEnd)
{
    frm0Start->Show();
    Press(frm0Start->Command1);  // "計画"
    ASSERT_TRUE(OnlyVisible(*frm4RYN));
    basF4Load::ArmNextButton(*frm4RYN);  // the conditions confirmed
    Press(frm4RYN->Command1);
    ASSERT_TRUE(OnlyVisible(*frm1SseLect));
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    ASSERT_TRUE(OnlyVisible(*frm2Stz2L));
    for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    // The graph screen stays open beneath the array screen, and so on.
    EXPECT_TRUE(frm2Stz2L->Visible());
    EXPECT_TRUE(frm3Ck->Visible());
    basF4Load::ArmNextButton(*frm3Ck);  // the array confirmed
    Press(frm3Ck->Command1);
    EXPECT_TRUE(frm2SujHyoki->Visible());
    MeasuredTwice();
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);  // what the save prompt does at its end
    EXPECT_TRUE(frm5DBf->Visible());
    FillSheet(frm5DBf->Fgrid);
    Press(frm5DBf->Command1);
    frm6BSForm& a = *frm6BS;
    EXPECT_TRUE(a.Visible());
    Press(a.cmdGtougou);
    Press(a.cmdFhyouka);
    Press(a.cmdKiyo);
    Press(a.cmdNext);
    EXPECT_TRUE(frm7KandS->Visible());
    // The estimate of the whole experiment, then on to the confirmation.
    EXPECT_TRUE(pf::DialogScript::records().empty());
    Press(frm7KandS->Command5);
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{QStringLiteral("Totalの工程平均を求めます")}));
    pf::DialogScript::clear();
    Press(frm7KandS->Command3);
    Press(frm7KandS->Command2);
    Press(frm7KandS->Command1);
    EXPECT_TRUE(frm8Kk->Visible());
    EXPECT_FALSE(frm6BS->Visible());
    EXPECT_FALSE(frm7KandS->Visible());
    EXPECT_TRUE(pf::DialogScript::records().empty());

    // Back, screen by screen.
    Press(frm8Kk->cmdBack);
    EXPECT_TRUE(frm7KandS->Visible());
    // The picks were not saved: the question, answered No.
    pf::DialogScript::answer(pf::vbNo);
    Press(frm7KandS->cmdBack);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("データをセーブしますか？")});
    pf::DialogScript::clear();
    EXPECT_TRUE(frm6BS->Visible());
    for (int stage = 4; stage >= 1; --stage)
        Press(frm6BS->cmdBack);
    EXPECT_FALSE(frm6BS.loaded());
    EXPECT_TRUE(frm5DBf->Visible());
    Press(frm5DBf->cmdBack);
    EXPECT_FALSE(frm5DBf.loaded());
    EXPECT_TRUE(frm2SujHyoki->Visible());
    Press(frm2SujHyoki->cmdBack);
    EXPECT_FALSE(frm2SujHyoki->Visible());
    EXPECT_TRUE(frm3Ck->Visible());
    Press(frm3Ck->cmdBack);
    EXPECT_FALSE(frm3Ck->Visible());
    Press(frm2Stz2L->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm1SseLect));
    Press(frm1SseLect->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm4RYN));
    Press(frm4RYN->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm0Start));
    EXPECT_FALSE(pf::App::endRequested());

    // Again forward, then "トップへ" from the array screen, then "終了".
    Press(frm0Start->Command1);
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    basBnksDeclare::GoToTop();  // "トップへ" on the array screen
    ASSERT_TRUE(OnlyVisible(*frm0Start));
    EXPECT_FALSE(frm3Ck.loaded());
    EXPECT_FALSE(frm2Stz2L.loaded());
    EXPECT_FALSE(frm4RYN.loaded());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    frm0Start->SyuRyou.click();
    EXPECT_TRUE(pf::App::endRequested());
}

// Twenty round trips over the analysis screens keep no memory: from the data sheet to the
// ANOVA table and its three steps, to the evaluation screen and its line graph, to the
// confirmation screen, and back with ◀ screen by screen to the data sheet, the events and
// deferred deletions handled after each click as the program's loop handles them. Each
// round ends with as many widgets as the one before, and once the first two rounds have
// filled the caches the heap in use grows by less than 100 KB a round: screens, grids or
// undo slots kept per visit, or pictures cached under the identity of widgets that the
// next load replaces (the palette of each control, the icon of each picture button), would
// hold half a megabyte a round. The heap is counted beside the windows' pixel buffers,
// which a window makes again at each new size it paints (the ANOVA screen three times a
// round, near 2 MB each) and which another window's buffer may replace: one more or less
// at a round's end is no memory kept, and a window kept per visit is counted among the
// widgets. The resident memory after ten rounds is within a megabyte of that after two,
// each read once the allocator has handed back the pages it holds free: the free block at
// the top of a heap that earlier work has split is no memory the program keeps (the
// allocator leaves up to twice the largest block it has mapped apart and freed unreturned).
TEST(EndToEnd, RoundTripsOverTheAnalysisScreensKeepNoMemory)
{
    frm0Start->Show();
    Press(frm0Start->Command1);  // "計画"
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    basF4Load::ArmNextButton(*frm3Ck);
    Press(frm3Ck->Command1);
    MeasuredTwice();
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    ASSERT_TRUE(frm5DBf->Visible());
    FillSheet(frm5DBf->Fgrid);

    const auto settle = [] {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const auto click = [&](pf::CommandButton& b) {
        Press(b);
        settle();
    };
    const auto round = [&] {
        click(frm5DBf->Command1);  // "分散分析表へ"
        ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
        click(frm6BS->cmdGtougou);
        click(frm6BS->cmdFhyouka);
        click(frm6BS->cmdKiyo);
        click(frm6BS->cmdNext);
        ASSERT_TRUE(frm7KandS->Visible());
        frm7KandS->formVewItem[4].click();  // "グラフ表示"
        settle();
        ASSERT_TRUE(frm7GlfA.loaded() && frm7GlfA->Visible());
        click(frm7KandS->Command5);
        click(frm7KandS->Command3);
        click(frm7KandS->Command2);
        click(frm7KandS->Command1);
        ASSERT_TRUE(frm8Kk->Visible());
        click(frm8Kk->cmdBack);
        ASSERT_TRUE(frm7KandS->Visible());
        pf::DialogScript::answer(pf::vbNo);  // the picks are not saved
        click(frm7KandS->cmdBack);
        ASSERT_FALSE(frm7KandS.loaded());
        for (int stage = 4; stage >= 1; --stage) click(frm6BS->cmdBack);
        ASSERT_FALSE(frm6BS.loaded());
        ASSERT_TRUE(frm5DBf->Visible());
        pf::DialogScript::clear();
    };
    // The bytes of the top-level windows' pixel buffers.
    const auto pixelBuffers = [] {
        std::int64_t bytes = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QBackingStore* store = w->backingStore();
            QPaintDevice* device = store && !store->size().isEmpty() ? store->paintDevice() : nullptr;
            if (device && device->devType() == QInternal::Image) bytes += static_cast<QImage*>(device)->sizeInBytes();
        }
        return bytes;
    };
    // The bytes allocated (in the heap and in blocks mapped apart), the buffers set aside.
    const auto inUse = [&] {
        const struct mallinfo2 m = mallinfo2();
        return std::int64_t(m.uordblks + m.hblkhd) - pixelBuffers();
    };
    // The process's resident set (VmRSS, in kB), the allocator's free pages handed back.
    const auto resident = [] {
        malloc_trim(0);
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return std::int64_t(-1);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) return std::int64_t(line.mid(6).trimmed().split(' ').value(0).toLongLong());
        return std::int64_t(-1);
    };
    std::vector<std::int64_t> heap{inUse()};
    std::vector<std::int64_t> rss{resident()};
    std::vector<qsizetype> widgets;
    constexpr int kRounds = 20;
    for (int i = 0; i < kRounds; ++i) {
        round();
        if (HasFatalFailure()) return;
        heap.push_back(inUse());
        rss.push_back(resident());
        widgets.push_back(QApplication::allWidgets().size());
        // From the second round on: a screen kept across visits keeps what its first visit
        // made beyond a new window (the scroll bars its grids made when they needed them).
        if (i > 1) {
            EXPECT_EQ(widgets[i], widgets[i - 1]) << "widgets after round " << i + 1;
        }
    }
    const std::int64_t perRound = (heap[kRounds] - heap[2]) / (kRounds - 2);
    RecordProperty("bytes_kept_per_round", int(perRound));
    std::string rounds;
    for (int i = 1; i <= kRounds; ++i) rounds += ' ' + std::to_string(heap[i] - heap[i - 1]);
    EXPECT_LT(perRound, 100 * 1024) << perRound << " bytes kept a round; bytes by round:" << rounds;
    ASSERT_GT(rss[2], 0);
    RecordProperty("resident_kb_rounds_2_to_10", int(rss[10] - rss[2]));
    EXPECT_LE(rss[10] - rss[2], 1024) << "resident kB after two rounds " << rss[2] << ", after ten " << rss[10];
}

// The analysis screens kept across visits show at each visit what new windows show: the same
// road (with grids scrolled, cells made current, a focus moved and runs typed on the way)
// walked with the windows dropped at each unload and kept; each screen's snapshot as it
// comes back is the same.
TEST(EndToEnd, ScreensKeptAcrossVisitsShowWhatNewWindowsShow)
{
    QApplication::setCursorFlashTime(0);  // a text cursor shown steadily, not blinking
    std::vector<std::pair<std::string, screensnapshot::Snapshot>> shown[2];
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept windows" : "new windows");
        pf::resetProgram();
        testsupport::resetForTest();
        pf::Form::keepWindowsAcrossVisits(kept);
        frm0Start->Show();
        Press(frm0Start->Command1);  // "計画"
        basF4Load::ArmNextButton(*frm4RYN);
        Press(frm4RYN->Command1);
        Press(frm1SseLect->cmdKakutei);
        Press(frm1SseLect->Command1);
        for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
        Press(frm2Stz2L->cmdKakutei);
        Press(frm2Stz2L->Command1);
        basF4Load::ArmNextButton(*frm3Ck);
        Press(frm3Ck->Command1);
        MeasuredTwice();
        basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
        ASSERT_TRUE(frm5DBf->Visible());
        FillSheet(frm5DBf->Fgrid);
        const auto click = [](pf::CommandButton& b) {
            Press(b);
            testsupport::settle();
        };
        const auto look = [&](const char* what, const pf::Form& screen) {
            testsupport::settle();
            shown[kept].emplace_back(what, screensnapshot::Take(screen));
        };
        for (int round = 0; round < 3; ++round) {
            click(frm5DBf->Command1);  // "分散分析表へ"
            ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
            look("ANOVA table", *frm6BS);
            frm6BS->flxGrid.setTopRow(5);
            frm6BS->flxGrid.setRow(8);
            frm6BS->flxGrid.setCol(3);
            frm6BS->optSyokyo.setValue(true);
            click(frm6BS->cmdGtougou);
            click(frm6BS->cmdFhyouka);
            click(frm6BS->cmdKiyo);
            click(frm6BS->cmdNext);
            ASSERT_TRUE(frm7KandS->Visible());
            look("evaluation", *frm7KandS);
            frm7KandS->flxGrid.setTopRow(3);
            frm7KandS->formVewItem[4].click();  // "グラフ表示"
            testsupport::settle();
            ASSERT_TRUE(frm7GlfA.loaded() && frm7GlfA->Visible());
            look("line graph", *frm7GlfA);
            click(frm7KandS->Command5);
            click(frm7KandS->Command3);
            click(frm7KandS->Command2);
            click(frm7KandS->Command1);
            ASSERT_TRUE(frm8Kk->Visible());
            look("confirmation", *frm8Kk);
            frm8Kk->Text1.setText(QStringLiteral("12"));
            frm8Kk->Text1.SetFocus();
            pf::DialogScript::answer(pf::vbNo);  // the runs are not saved
            click(frm8Kk->cmdBack);
            ASSERT_TRUE(frm7KandS->Visible());
            pf::DialogScript::answer(pf::vbNo);  // the picks are not saved
            click(frm7KandS->cmdBack);
            ASSERT_FALSE(frm7KandS.loaded());
            EXPECT_EQ(frm7KandS.object().isKept(), kept);
            EXPECT_EQ(frm8Kk.object().isKept(), kept);
            for (int stage = 4; stage >= 1; --stage) click(frm6BS->cmdBack);
            ASSERT_FALSE(frm6BS.loaded());
            EXPECT_EQ(frm6BS.object().isKept(), kept);
            pf::DialogScript::clear();
        }
    }
    ASSERT_EQ(shown[0].size(), shown[1].size());
    for (size_t i = 0; i < shown[0].size(); ++i)
        EXPECT_EQ(screensnapshot::Differences(shown[0][i].second, shown[1][i].second), QString())
            << shown[0][i].first << ", visit " << i / 4 + 1;
}

// A second study after "トップへ" in the same program, on the ANOVA screen kept from the
// first: its candidate marks edited with the pointer (one taken away, one added) and its
// steps clicked as the user clicks them reach the screen as they reach a new window, which
// windows made since the first study do not cover; each study's table shows what a new
// window shows.
TEST(EndToEnd, ASecondStudyAfterTheTopTakesTheClicksOnTheKeptAnovaScreenAsOnANewWindow)
{
    QApplication::setCursorFlashTime(0);  // a text cursor shown steadily, not blinking
    std::vector<screensnapshot::Snapshot> shown[2];
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept windows" : "new windows");
        pf::resetProgram();
        testsupport::resetForTest();
        pf::Form::keepWindowsAcrossVisits(kept);
        frm0Start->Show();
        for (int study = 1; study <= 2; ++study) {
            SCOPED_TRACE("study " + std::to_string(study));
            Press(frm0Start->Command1);  // "計画"
            basF4Load::ArmNextButton(*frm4RYN);
            Press(frm4RYN->Command1);
            Press(frm1SseLect->cmdKakutei);
            Press(frm1SseLect->Command1);
            for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
            Press(frm2Stz2L->cmdKakutei);
            Press(frm2Stz2L->Command1);
            basF4Load::ArmNextButton(*frm3Ck);
            Press(frm3Ck->Command1);
            MeasuredTwice();
            basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
            ASSERT_TRUE(frm5DBf->Visible());
            FillSheet(frm5DBf->Fgrid);
            Press(frm5DBf->Command1);  // "分散分析表へ"
            testsupport::settle();
            ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
            EXPECT_EQ(frm6BS.object().isKept(), false);
            frm6BSForm& a = *frm6BS;
            int marked = 0, unmarked = 0;
            for (int r = 1; r < a.flxGrid.Rows(); ++r) {
                if (!a.flxGrid.RowIsVisible(r) || a.flxGrid.TextMatrix(r, 4).isEmpty()) continue;
                const QString symbol = a.flxGrid.TextMatrix(r, 1);
                if (symbol.startsWith('e') || symbol.startsWith('(')) continue;
                if (a.flxGrid.TextMatrix(r, 8) == QStringLiteral("○")) {
                    if (!marked) marked = r;
                } else if (!unmarked) {
                    unmarked = r;
                }
            }
            ASSERT_GT(marked, 0);
            ASSERT_GT(unmarked, 0);
            ASSERT_TRUE(pf::clickAt(a.optSyokyo));
            ASSERT_TRUE(pf::clickAt(a.flxGrid, marked, 8));
            EXPECT_EQ(a.flxGrid.TextMatrix(marked, 8), QString());
            ASSERT_TRUE(pf::clickAt(a.optMarutuika));
            ASSERT_TRUE(pf::clickAt(a.flxGrid, unmarked, 8));
            EXPECT_EQ(a.flxGrid.TextMatrix(unmarked, 8), QStringLiteral("○"));
            for (pf::CommandButton* step : {&a.cmdGtougou, &a.cmdFhyouka, &a.cmdKiyo}) {
                ASSERT_TRUE(pf::clickAt(*step));
                testsupport::settle();
            }
            shown[kept].push_back(screensnapshot::Take(a));
            pf::DialogScript::answer(pf::vbNo);  // the work is not saved
            ASSERT_EQ(a.FileItems[5].Caption().left(4), QStringLiteral("トップへ"));
            a.FileItems[5].click();
            testsupport::settle();
            pf::DialogScript::clear();
            ASSERT_TRUE(frm0Start->Visible());
            ASSERT_FALSE(frm6BS.loaded());
            EXPECT_EQ(frm6BS.object().isKept(), kept);
        }
    }
    ASSERT_EQ(shown[0].size(), shown[1].size());
    for (size_t i = 0; i < shown[0].size(); ++i)
        EXPECT_EQ(screensnapshot::Differences(shown[0][i], shown[1][i], false), QString()) << "study " << i + 1;
}
