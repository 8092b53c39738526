// Every window of the selector closed by its close box (a real close event, as the window
// manager's close button sends it), by Escape and by its own way, over screens with nothing
// typed, with one screen's values typed and with all three's: the background and the three
// screens end the selector, their close box as "閉じる" does when the main program started
// it and without any signal of the family; the data-kind questions and the help viewer go
// and leave their screen in front; no question comes that the own way does not ask, and no
// screen file is written.
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "common/closeways.h"
#include "platform/helpviewer.h"
#include "platform/pointer.h"
#include "selector/frm41Spt.h"
#include "selectortest.h"

using namespace selectortest;

namespace {

using testsupport::CloseBox;
using testsupport::Escape;
using testsupport::OwnWay;

// The screens of the selector in their order.
SelectorScreen& Step(int step)
{
    if (step == 0) return *frm0Syogen_3;
    if (step == 1) return *frm1CKSelect_0;
    return *frm1CKSelect_3;
}

void Type(int step)
{
    if (step == 0) {
        frm0Syogen_3->OptionOf(basSelectorRules::TanRyou).setValue(true);
    } else if (step == 1) {
        frm1CKSelect_0->txtInpC1.setText(QStringLiteral("100"));
        frm1CKSelect_0->txtInpC2.setText(QStringLiteral("300"));
        frm1CKSelect_0->txtInpR.setText(QStringLiteral("3"));
    } else {
        frm1CKSelect_3->txtInpA.setText(QStringLiteral("2"));
        frm1CKSelect_3->txtinpB.setText(QStringLiteral("1"));
    }
}

// The family's signals as the store holds them.
std::map<QString, QString> Signals()
{
    std::map<QString, QString> s;
    for (const char* section : {"Kend", "Kend2", "Kstudy", "KeikakuSave"})
        for (const QString& key : pf::GetAllKeys(family(), QString::fromLatin1(section)))
            s[QString::fromLatin1(section) + QLatin1Char('/') + key] = setting(section, key.toLatin1().constData());
    return s;
}

} // namespace

class SelectorCloseBoxes : public SelectorTest {
protected:
    // The program started, the screen `step` reached with values typed on `typed` screens
    // (0: only the kind the way on needs, 1: the screen reached, 3: every screen, the later
    // ones left by BACK), each screen's file named in `dir` and never written.
    void Reach(int step, int typed, bool fromMainProgram, const QTemporaryDir& dir)
    {
        start(fromMainProgram);
        const int last = typed == 3 ? 2 : step;
        for (int s = 0; s <= last; ++s) {
            Step(s).Myfile = dir.filePath(QStringLiteral("screen%1.txt").arg(s));
            if (typed == 3 || (typed == 1 && s == step) || s < last) Type(s);
            if (s == 0 && s < last) frm0Syogen_3->Command1.setValue(true);
            if (s == 1 && s < last) frm1CKSelect_0->Command1.setValue(true);
        }
        for (int s = last; s > step; --s) Step(s).cmdBack.setValue(true);
        pf::DialogScript::clear();
        ASSERT_TRUE(Step(step).Visible());
    }
};

TEST_F(SelectorCloseBoxes, EveryWindowClosesByEachWay)
{
    enum After { Ends, Goes };
    struct Window {
        const char* name;
        int step;  // the screen the window is or lies over
        std::function<QWidget*()> open;
        std::function<void()> own;  // none: the window has no close of its own
        After after;
        bool ownAsksItsNote;  // the own way asks the note of the answers
    };
    const Window windows[] = {
        {"background", 0, [] { return F0BackG->window(); }, nullptr, Ends, false},
        {"kind of data", 0, [] { return frm0Syogen_3->window(); }, [] { frm0Syogen_3->FileMenuItem(7).click(); },
         Ends, false},
        {"repetitions", 1, [] { return frm1CKSelect_0->window(); }, [] { frm1CKSelect_0->FileMenuItem(7).click(); },
         Ends, false},
        {"arrays", 2, [] { return frm1CKSelect_3->window(); }, [] { frm1CKSelect_3->FileMenuItem(7).click(); },
         Ends, false},
        {"data-kind questions", 0,
         [] {
             frm0Syogen_3->cmdSupport.setValue(true);
             frm41Spt->Option1[0].setValue(true);
             frm41Spt->Option2[0].setValue(true);
             return frm41Spt->window();
         },
         [] { frm41Spt->Command1.setValue(true); }, Goes, true},
        {"help viewer", 1,
         [] {
             frm1CKSelect_0->mnuHelpSearchForHelpOn.click();
             return pf::CurrentHelpWindow();
         },
         nullptr, Goes, false},
    };
    for (const Window& w : windows) {
        for (int typed : {0, 1, 3}) {
            for (bool fromMain : {false, true}) {
                for (testsupport::CloseWay way : {CloseBox, Escape, OwnWay}) {
                    if (way == OwnWay && !w.own) continue;
                    SCOPED_TRACE(std::string(w.name) + " / typed " + std::to_string(typed) +
                                 (fromMain ? " / from the main program" : " / alone") + " / way " +
                                 std::to_string(way));
                    basMain::ResetProgram();
                    pf::App::resetEndRequested();
                    clearFamilyStore();
                    pf::SaveSetting(family(), "Kstudy", "x", "1");
                    QTemporaryDir dir;
                    Reach(w.step, typed, fromMain, dir);
                    pf::DialogScript::answer(pf::vbOK);
                    // The help viewer is deleted when it closes.
                    QPointer<QWidget> opened = w.open();
                    ASSERT_NE(opened, nullptr);
                    ASSERT_TRUE(opened->isVisible());
                    EXPECT_TRUE(opened->isEnabled());
                    EXPECT_FALSE(pf::Pointer::blockedByModal(opened));
                    pf::DialogScript::clear();
                    pf::DialogScript::answer(pf::vbOK);
                    const std::map<QString, QString> before = Signals();
                    std::vector<QString> ownAsks;
                    if (w.ownAsksItsNote) ownAsks = {frm41SptForm::PatternNote(frm41Spt->AnswerPattern())};
                    opened->activateWindow();
                    testsupport::closeBy(opened, way, w.own);
                    const bool closes = way != Escape || w.name == std::string("help viewer");
                    EXPECT_EQ(pf::DialogScript::prompts(), way == OwnWay ? ownAsks : std::vector<QString>{});
                    EXPECT_EQ(pf::App::endRequested(), closes && w.after == Ends);
                    std::map<QString, QString> expected = before;
                    if (closes && w.after == Ends) {
                        // Every end takes the start signal away; only "終了" of the program
                        // started alone tells the family it ended.
                        expected.erase(QStringLiteral("Kend2/KToLx"));
                        if (way == OwnWay && !fromMain) expected = {{QStringLiteral("Kend/Koff"), QStringLiteral("True")}};
                    } else {
                        EXPECT_EQ(opened && opened->isVisible(), !closes);
                        EXPECT_TRUE(Step(w.step).Visible());
                    }
                    EXPECT_EQ(Signals(), expected);
                    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
                }
            }
        }
    }
}
