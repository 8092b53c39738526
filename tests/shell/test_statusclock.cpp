// The status bar's date and time follow the clock on every step screen and the start
// page, as the original's time panel did.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "processmean/frm8Kk.h"
#include "platform/clock.h"
#include "shell/frm0Start.h"

namespace {

// The texts the bar's panels show.
QStringList shown(pf::StatusBar& bar)
{
    QStringList out;
    if (!bar.widget()) return out;
    for (QObject* o : bar.widget()->children())
        if (auto* l = qobject_cast<QLabel*>(o)) out << l->text();
    return out;
}

} // namespace

TEST(StatusClock, TheTimeAndDateMoveOnWithTheClock)
{
    ASSERT_TRUE(pf::Clock::driven());
    pf::Clock::setWallTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
    // Every step screen, loaded as the program loads it, and the start page.
    std::vector<pf::StatusBar*> bars = {&frm4RYN->StatusBar1,   &frm1SseLect->StatusBar1, &frm2Stz2L->StatusBar1,
                                        &frm3Ck->StatusBar1,    &frm2SujHyoki->StatusBar1, &frm5DBf->StatusBar1,
                                        &frm6BS->StatusBar1,    &frm7KandS->StatusBar1,   &frm8Kk->StatusBar1,
                                        &frm0Start->StatusBar1};
    // The evaluation screen's bar has no date panel, the others have one.
    std::vector<bool> dated;
    for (pf::StatusBar* bar : bars) {
        EXPECT_TRUE(shown(*bar).contains(QStringLiteral("23:59"))) << shown(*bar).join('|').toStdString();
        dated.push_back(shown(*bar).contains(QStringLiteral("2026/12/31")));
    }
    EXPECT_EQ(std::count(dated.begin(), dated.end(), false), 1);
    pf::Clock::advance(60000);
    for (size_t i = 0; i < bars.size(); ++i) {
        const QStringList texts = shown(*bars[i]);
        EXPECT_TRUE(texts.contains(QStringLiteral("0:00"))) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("23:59")));
        EXPECT_EQ(texts.contains(QStringLiteral("2027/01/01")), dated[i]) << texts.join('|').toStdString();
    }
}
