// 直交表を選ぶ in the array window: the request searched off the window's thread within one
// budget (ten 4-level factors, whose search on L32(2^31) used to hold the window 15 to 26 s, and
// every request of some seeded hundreds answered within it), its progress dialog shown and
// cancelled (the proposals as they were), its result taken on the window's thread.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <random>

#include "arrays/ArraysWindow.h"
#include "arrays/Catalogue.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "shell/frm0Start.h"

using namespace arrays;

namespace {

ArraysWindow& OpenWithCounts(const std::array<int, 5>& counts)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(0);
    for (size_t l = 0; l < counts.size(); ++l) w.factorCountBoxes[l]->setValue(counts[l]);
    return w;
}

struct ScriptCleared {
    ~ScriptCleared() { pf::LongWorkScript::clear(); }
};

TEST(ArraysChooserWindow, TheSearchShowsItsDialogAndIsCancelledLeavingTheProposalsAsTheyWere)
{
    const ScriptCleared cleared;
    ArraysWindow& w = OpenWithCounts({1, 6, 0, 0, 0});
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    const QString first = w.proposalList->item(0)->text();
    const int count = w.proposalList->count();
    // Ten 4-level factors: the dialog opens at once, and its キャンセル stops the search.
    w.factorCountBoxes[0]->setValue(0);
    w.factorCountBoxes[1]->setValue(0);
    w.factorCountBoxes[2]->setValue(10);
    pf::LongWorkScript::setShowAtOnce(true);
    bool shown = false;
    int steps = 0;
    pf::LongWorkScript::setHook([&](pf::LongWork& work, qint64, qint64) {
        if (QProgressDialog* d = work.dialog()) {
            shown = shown || (d->isVisible() && d->labelText() == QStringLiteral("直交表を探しています。"));
            d->cancel();
        }
        return ++steps > 100;
    });
    w.chooseButton->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.proposalList->count(), count);
    EXPECT_EQ(w.proposalList->item(0)->text(), first);
    EXPECT_TRUE(w.takeProposalButton->isEnabled());
    // Searched to its end: the arrays that take ten 4-level factors, the first of them chosen.
    pf::LongWorkScript::clear();
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    EXPECT_TRUE(w.proposalList->item(0)->text().startsWith(QStringLiteral("L50(2^1×5^11)"))) << w.proposalList->item(0)->text().toStdString();
    EXPECT_EQ(w.proposalList->currentRow(), 0);
    EXPECT_TRUE(w.chooserMessage->text().isEmpty());
}

// The budget counts what the searches visit, not time: every request is answered after about
// as many placements as ten 4-level factors take, so that the slowest stays within the
// second or so they take on two cores. Seeded requests of many factors of mixed levels with
// interactions, each timed: none takes more than a few times the ten 4-level factors' time.
TEST(ArraysChooserWindow, EveryRequestIsAnsweredWithinOneBudget)
{
    const auto timed = [](const ChooserRequest& r) {
        QElapsedTimer t;
        t.start();
        const Proposals p = ProposeArrays(r);
        return std::make_pair(t.elapsed(), p);
    };
    ChooserRequest ten;
    ten.counts[4] = 10;
    const auto [tenMs, tenProposals] = timed(ten);
    EXPECT_TRUE(tenProposals.cut);
    ASSERT_FALSE(tenProposals.proposals.empty());
    EXPECT_EQ(tenProposals.proposals.front().array, ArrayId::L50);
    std::mt19937 g(118);
    qint64 slowest = 0;
    for (int k = 0; k < 40; ++k) {
        ChooserRequest r;
        for (int l = 2; l <= kMostLevels; ++l) r.counts[size_t(l)] = std::uniform_int_distribution<int>(0, l <= 4 ? 6 : 1)(g);
        r.twoLevelInteractions = std::uniform_int_distribution<int>(0, 3)(g);
        if (r.counts[2] < 3) r.twoLevelInteractions = 0;
        const auto [ms, p] = timed(r);
        slowest = std::max(slowest, ms);
        EXPECT_TRUE(!p.proposals.empty() || !p.refusal.isEmpty()) << k;
    }
    EXPECT_LT(slowest, std::max<qint64>(4 * tenMs, 2000));
}

} // namespace
