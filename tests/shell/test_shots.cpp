// Pictures of the shell's screens for looking at them (run by hand):
//   DOVRANE_SHOTS=/tmp/shots test_shell --gtest_also_run_disabled_tests --gtest_filter='Shots.*'
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "processmean/frm8Kk.h"
#include "platform/helpviewer.h"
#include "shell/basApi.h"
#include "shell/frm0Start.h"
#include "shell/frmPrint.h"
#include "shell/mdlDeclare.h"

// Takes a picture of each step screen, the print window and the help viewer, and writes them as
// PNG files into one folder. It asserts nothing, so its result is the set of pictures, and the
// DISABLED_ prefix keeps it out of ordinary runs. Forms go through one helper that shows, settles
// and then grabs, because a grab before the events are handled could miss part of the drawing. The
// second test instead leaves a single screen standing for an outside script to photograph.
TEST(Shots, DISABLED_SaveScreens)
{
    // The temporary folder is used only when the variable is unset. The folder is created first
    // because saving an image does not create directories.
    const QString dir = qEnvironmentVariable("DOVRANE_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    mdlDeclare::StudyTitle = QStringLiteral("溶接強度の改善");
    auto save = [&](pf::Form& f, const char* name) {
        f.Show();
        testsupport::settle();
        f.grabImage().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
    };
    save(*frm0Start, "start");
    save(*frm4RYN, "conditions");
    save(*frm3Ck, "array");
    save(*frm2SujHyoki, "levels");
    save(*frm1SseLect, "graphselect");
    save(*frm2Stz2L, "graph1");
    save(*frm2Stz2L_2, "graph2");
    save(*frm2Stz2L_3, "graph3");
    save(*frm2Stz2L_4, "graph4");
    save(*frm2Stz2L_5, "graph5");
    save(*frm2Stz2L_6, "graph6");
    save(*frm5DBf, "data");
    save(*frm6BS, "anova");
    save(*frm7KandS, "estimates");
    save(*frm8Kk, "confirm");
    save(*frmPrint, "print");
    basApi::HelpMenu(2, *frm0Start);
    testsupport::settle();
    // The viewer is not passed as a form here, so it is found among the visible top-level windows
    // by the end of its title.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().endsWith(QStringLiteral("ヘルプ")))
            w->grab().save(QDir(dir).filePath(QStringLiteral("help.png")));
    // The search changes the page shown, so the same window is grabbed again under a second file
    // name.
    pf::HelpViewerState::searchAndOpen(QStringLiteral("分散"));
    testsupport::settle();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().endsWith(QStringLiteral("ヘルプ")))
            w->grab().save(QDir(dir).filePath(QStringLiteral("help2.png")));
}

// A step screen in front of the main window for the screenshot script:
//   tools/screenshot.sh out.png 6 test_shell -- --gtest_also_run_disabled_tests --gtest_filter=Shots.DISABLED_HoldStepScreen
TEST(Shots, DISABLED_HoldStepScreen)
{
    mdlDeclare::StudyTitle = QStringLiteral("溶接強度の改善");
    frm1SseLect->Show();
    frm1SseLect->Option1[1].setValue(true);
    frm1SseLect->cmdKakutei.Click();
    // Shown until the screenshot script, its picture taken, ends the program.
    testsupport::waitUntil([] { return false; }, 60000);
}
