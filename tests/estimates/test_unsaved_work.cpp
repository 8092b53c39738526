// Work on the evaluation and the confirmation screens is not lost without a question: the
// back button, the window's close box, "トップへ" and the end of the program ask
// "データをセーブしますか？" while the picks (or N and the actual values) differ from those
// loaded, read or saved. Yes saves through the screen's own file (the save dialog when it
// has none) and goes on, No goes on, Cancel and a save that was cancelled or failed stay.
// Nothing asks while a demonstration runs, nor when nothing changed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "shell/frm0Start.h"

namespace {

const QString kAsk = QStringLiteral("データをセーブしますか？");
const QString kSaved = QStringLiteral("データをセーブしました");

using evaltest::RowLabelled;

// The evaluation screen of a measured study (R at 2 levels) with A1 picked and not saved.
frm7KandSForm& PickedEvaluation()
{
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "B", "R"});
    mdlDeclare::CompareOldLevels = 0;
    a.cmdNext.Click();
    frm7KandSForm& f = *frm7KandS;
    f.Command5.Click();
    f.flxGrid.setRow(RowLabelled(f.flxGrid, QStringLiteral("A1")));
    f.flxGrid.setCol(1);
    f.flxGrid.Click();
    pf::DialogScript::clear();
    return f;
}

// The confirmation screen reached with the evaluation's picks saved in `evaluationFile`,
// N typed and not saved.
frm8KkForm& TypedConfirmation(const QString& evaluationFile)
{
    frm7KandSForm& f = PickedEvaluation();
    f.Command3.Click();
    f.Command2.Click();
    f.Myfile = evaluationFile;
    EXPECT_TRUE(f.FileWrite());
    f.Command1.Click();
    frm8KkForm& c = *frm8Kk;
    c.Text1.setText(QStringLiteral("3"));
    pf::DialogScript::clear();
    return c;
}

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A way off a screen, and where it leads when it goes on.
struct Move {
    const char* name;
    std::function<void(StepForm&)> act;
    std::function<bool()> left;
};

// A screen with unsaved work, how to tell the work is still there, a value its file holds
// once saved, and every way off it (the back button first).
struct Screen {
    const char* name;
    std::function<StepForm&(const QTemporaryDir&)> open;
    std::function<bool()> workThere;
    const char* savedValue;
    std::vector<Move> moves;
};

std::vector<Screen> Screens()
{
    const auto backToAnova = [] { return !frm7KandS.loaded() && frm6BS->Visible(); };
    const auto backToEvaluation = [] { return !frm8Kk.loaded() && frm7KandS->Visible(); };
    const auto ended = [] { return pf::App::endRequested(); };
    const auto endItem = [](StepForm& f) { pf::App::dispatch([&f] { f.FileItems[7].click(); }); };
    return {
        {"evaluation", [](const QTemporaryDir&) -> StepForm& { return PickedEvaluation(); },
         [] { return frm7KandS->flxGridS.TextMatrix(0, 2) == QStringLiteral("A1"); }, "\"A1\"",
         {
             {"back button", [](StepForm& f) { f.cmdBack.Click(); }, backToAnova},
             {"close box", [](StepForm& f) { f.userClose(); testsupport::settle(); }, backToAnova},
             {"トップへ", [](StepForm& f) { f.FileItems[5].click(); },
              [] { return !frm7KandS.loaded() && frm0Start->Visible(); }},
             {"終了", endItem, ended},
         }},
        {"confirmation",
         [](const QTemporaryDir& dir) -> StepForm& { return TypedConfirmation(dir.filePath(QStringLiteral("picks.txt"))); },
         [] { return frm8Kk->Text1.Text() == QStringLiteral("3"); }, "\"3\"",
         {
             {"back button", [](StepForm& f) { f.cmdBack.Click(); }, backToEvaluation},
             {"close box", [](StepForm& f) { f.userClose(); testsupport::settle(); }, backToEvaluation},
             {"トップへ", [](StepForm& f) { f.FileItems[5].click(); },
              [] { return !frm8Kk.loaded() && !frm7KandS.loaded() && frm0Start->Visible(); }},
             {"ファイルの終了", endItem, ended},
             {"終了 button", [](StepForm&) { pf::App::dispatch([] { frm8Kk->Command3.Click(); }); }, ended},
         }},
    };
}

// The screen stayed with its work: loaded, shown, the program running.
void ExpectStayed(StepForm& f, const std::function<bool()>& workThere)
{
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_TRUE(workThere());
}


// Every way off a screen with unsaved work: No goes, Cancel stays, Yes saves to the
// screen's file, says so once and goes.
void ExpectEveryWayOffAsksFirst(const Screen& s)
{
    QTemporaryDir dir;
    for (const Move& m : s.moves) {
        for (int answer : {pf::vbNo, pf::vbCancel, pf::vbYes}) {
            SCOPED_TRACE(std::string(s.name) + " " + m.name + " " + std::to_string(answer));
            testsupport::resetForTest();
            StepForm& f = s.open(dir);
            const QString file = dir.filePath(QStringLiteral("%1%2.txt").arg(QString::fromUtf8(s.name)).arg(answer));
            f.Myfile = file;
            pf::DialogScript::answer(answer);
            m.act(f);
            const std::vector<pf::DialogRecord>& asked = pf::DialogScript::records();
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked[0].prompt, kAsk);
            EXPECT_EQ(asked[0].title, QStringLiteral("セーブの確認"));
            EXPECT_EQ(asked[0].style & 7, pf::vbYesNoCancel);
            if (answer == pf::vbCancel) {
                EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kAsk});
                ExpectStayed(f, s.workThere);
                EXPECT_FALSE(QFile::exists(file));
                continue;
            }
            EXPECT_TRUE(m.left());
            const std::vector<QString> said =
                answer == pf::vbYes ? std::vector<QString>{kAsk, kSaved} : std::vector<QString>{kAsk};
            EXPECT_EQ(pf::DialogScript::prompts(), said);
            EXPECT_EQ(QFile::exists(file), answer == pf::vbYes);
            if (answer == pf::vbYes) { EXPECT_TRUE(BytesOf(file).contains(s.savedValue)); }
        }
    }
}

} // namespace

// The evaluation screen with an unsaved pick.
TEST(UnsavedWork, EveryWayOffTheEvaluationScreenAsksFirst) { ExpectEveryWayOffAsksFirst(Screens()[0]); }

// The confirmation screen with N typed and not saved.
TEST(UnsavedWork, EveryWayOffTheConfirmationScreenAsksFirst) { ExpectEveryWayOffAsksFirst(Screens()[1]); }

// Yes on a screen without a file of its own: the save dialog; a name chosen saves and goes
// on, a cancelled dialog or a save that fails stays with the work.
TEST(UnsavedWork, YesWithoutAFileAsksForANameAndStaysWhenNoneIsWritten)
{
    QTemporaryDir dir;
    for (const Screen& s : Screens()) {
        SCOPED_TRACE(s.name);
        const Move& back = s.moves.front();
        // The dialog cancelled: nothing said after the question, the screen stays.
        testsupport::resetForTest();
        StepForm& f = s.open(dir);
        ASSERT_TRUE(f.Myfile.isEmpty());
        pf::DialogScript::answer(pf::vbYes);
        pf::FileDialogScript::cancel();
        back.act(f);
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{kAsk});
        ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
        EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
        ExpectStayed(f, s.workThere);
        // A name whose folder does not exist: the failure, not "saved", and the screen stays.
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbYes);
        pf::FileDialogScript::answer(dir.filePath(QStringLiteral("none/x.txt")));
        back.act(f);
        EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{kAsk, QStringLiteral("パスが見つかりません。")}));
        ExpectStayed(f, s.workThere);
        EXPECT_TRUE(f.Myfile.isEmpty());
        // A name that can be written: saved, said, gone; the name is the screen's file.
        const QString file = dir.filePath(QStringLiteral("%1.txt").arg(QString::fromUtf8(s.name)));
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbYes);
        pf::FileDialogScript::answer(file);
        back.act(f);
        EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{kAsk, kSaved}));
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(back.left());
    }
}

// Nothing asks while nothing changed since the load, the read or the save, nor while a
// demonstration runs.
TEST(UnsavedWork, NoQuestionWithoutUnsavedWorkOrInADemonstration)
{
    QTemporaryDir dir;
    const QString picks = dir.filePath(QStringLiteral("picks.txt"));
    // Just loaded: the tables built, nothing picked.
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "B", "R"});
    a.cmdNext.Click();
    pf::DialogScript::clear();
    EXPECT_FALSE(frm7KandS->HasUnsavedWork());
    frm7KandS->cmdBack.Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_FALSE(frm7KandS.loaded());

    // Saved, then read back into a fresh screen: no question on either.
    testsupport::resetForTest();
    frm7KandSForm& f = PickedEvaluation();
    EXPECT_TRUE(f.HasUnsavedWork());
    pf::FileDialogScript::answer(picks);
    f.FileItems[3].click();
    EXPECT_FALSE(f.HasUnsavedWork());
    f.cmdBack.Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    frm6BS->cmdNext.Click();
    frm7KandSForm& g = *frm7KandS;
    pf::FileDialogScript::answer(picks);
    g.FileItems[1].click();
    ASSERT_EQ(g.flxGridS.TextMatrix(0, 2), QStringLiteral("A1"));
    pf::DialogScript::clear();
    EXPECT_FALSE(g.HasUnsavedWork());
    // A pick taken back by a click on its column is a change again.
    g.flxGridS.setRow(0);
    g.flxGridS.setCol(2);
    g.flxGridS.Click();
    EXPECT_TRUE(g.HasUnsavedWork());

    // The confirmation screen: N typed and taken back is no change; "Ｒ選択" pressed is.
    testsupport::resetForTest();
    frm8KkForm& c = TypedConfirmation(picks);
    EXPECT_TRUE(c.HasUnsavedWork());
    c.Text1.setText(QString());
    EXPECT_FALSE(c.HasUnsavedWork());
    c.cmdRsentaku.Click();
    EXPECT_TRUE(c.HasUnsavedWork());

    // A running demonstration (the screen's script on): no question, the move goes on.
    for (bool evaluation : {true, false}) {
        testsupport::resetForTest();
        StepForm& s = evaluation ? static_cast<StepForm&>(PickedEvaluation()) : TypedConfirmation(picks);
        basApi::DemoCase = 2;
        s.Timer1.setEnabled(true);
        s.cmdBack.Click();
        EXPECT_TRUE(pf::DialogScript::records().empty()) << evaluation;
        EXPECT_FALSE(s.isLoaded()) << evaluation;
    }
}

// The end of the program and "トップへ" from the confirmation screen lose the evaluation's
// picks as well: its question comes second, and its Cancel stays too.
TEST(UnsavedWork, TheConfirmationsEndAsksForBothScreens)
{
    QTemporaryDir dir;
    for (int second : {pf::vbCancel, pf::vbNo}) {
        SCOPED_TRACE(second);
        testsupport::resetForTest();
        frm8KkForm& c = TypedConfirmation(dir.filePath(QStringLiteral("picks.txt")));
        frm7KandSForm& e = *frm7KandS;
        // A pick taken back after the save: the evaluation has unsaved work again.
        e.flxGridS.setRow(0);
        e.flxGridS.setCol(2);
        e.flxGridS.Click();
        ASSERT_TRUE(e.HasUnsavedWork());
        pf::DialogScript::answer(pf::vbNo);
        pf::DialogScript::answer(second);
        pf::App::dispatch([&c] { c.Command3.Click(); });
        EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{kAsk, kAsk}));
        EXPECT_EQ(pf::App::endRequested(), second == pf::vbNo);
        if (second == pf::vbCancel) {
            EXPECT_TRUE(c.Visible());
            EXPECT_EQ(c.Text1.Text(), QStringLiteral("3"));
        }
    }
}
