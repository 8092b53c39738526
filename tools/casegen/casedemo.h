#pragma once
// A case study played as the user starts it: the start page's "計画", the conditions
// screen's menu "ケーススタディ" > the case > "オート", OK to the question, and then the
// scripts of the step screens one tick a second on the driven clock, until the last
// script has ended. The files are read from the program folder.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/flexgrid.h"

namespace casestudy {

struct Play {
    QStringList prompts;      // every message box of the run, the start question first
    QStringList screens;      // the step screens in the order they were shown
    int ticks = 0;            // seconds until every script had ended
    bool finished = false;    // every script ended within the limit
    // The ANOVA screen's table when its script had ended (its cells), empty when it never came.
    std::shared_ptr<pf::FlexGridModel> anova;
    // The settings after the run.
    int dataKind = 0, outerFactorDf = 0;
    long long dataPerRun = 0;
    bool classifiedMode = false;
};

// Plays case `number` from the program folder `folder` (its データファイル holds the files).
// guideCase 1 or 2 chooses that guided case ("コメントつき") before the start; the guide's
// messages are answered as they come. A screen size in twips (0: the platform's) is set
// before the start. The program is reset first. With `until` the name of a step screen,
// the demonstration is stopped at the tick that shows it, before its script acts (the
// evaluation screen "frm7KandS" then holds the level tables as the ANOVA screen built
// them, no pick made); without, it plays to the end of the confirmation screen's script.
Play PlayDemonstration(int number, const QString& folder, int guideCase = 0, double screenWidth = 0,
                       double screenHeight = 0, int limitSeconds = 200, const QString& until = {});

// The cells of columns 1..8 of two tables that differ, "row,col: a | b"; empty when none.
QStringList TableDifferences(const pf::FlexGridModel& a, const pf::FlexGridModel& b);

} // namespace casestudy
