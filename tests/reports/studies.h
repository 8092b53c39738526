#pragma once
// The studies the report tests copy and save, each brought through the screens to the
// confirmation screen as a user brings it: both case studies played from the program
// folder's files, a classified study (three unordered classes, R at two levels) and a
// split-plot study (split pattern 1, R at three levels, two samples).
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "array/basBnksDeclare.h"
#include "array/frm3Ck.h"
#include "casedemo.h"
#include "classified/classevaluation.h"
#include "common/evaluationwalk.h"
#include "common/studysheet.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"

namespace studies {

enum class Study { Case1, Case2, Classified, SplitPlot };

inline const char* NameOf(Study s)
{
    switch (s) {
    case Study::Case1: return "case1";
    case Study::Case2: return "case2";
    case Study::Classified: return "classified";
    case Study::SplitPlot: return "splitplot";
    }
    return "";
}

// Case study n played to the end of its demonstration from a copy of the program folder's
// files in `program`.
inline void PlayCase(int n, const QTemporaryDir& program)
{
    const QString shipped = QDir(pf::App::path()).filePath(QStringLiteral("データファイル"));
    const QString folder = QDir(program.path()).filePath(QStringLiteral("データファイル"));
    QDir().mkpath(folder);
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(shipped).filePath(name), QDir(folder).filePath(name)));
    const casestudy::Play p = casestudy::PlayDemonstration(n, program.path());
    ASSERT_TRUE(p.finished);
    ASSERT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());
    pf::DialogScript::clear();
}

inline void Classified()
{
    frm6BSForm& a = classtest::EvaluatedClassTable({"A", "B", "AB", "RA"});
    ASSERT_TRUE(a.cmdNext.Enabled());
    a.cmdNext.Click();
    frm7KandSForm& k = *frm7KandS;
    ASSERT_TRUE(k.Visible());
    ASSERT_EQ(evaluationwalk::PickNewLevels(k, {"A1", "B2"}).join(' ').toStdString(), "");
    evaluationwalk::Press(k.Command1);
    ASSERT_TRUE(frm8Kk.loaded() && frm8Kk->Visible());
    pf::DialogScript::clear();
}

// The split-plot study of tests/estimates/test_split_walk.cpp, from its reference data.
inline void SplitPlot()
{
    QStringList symbols, picks;
    std::vector<QStringList> data;
    bool inData = false;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("anova/split_walk_reference.txt")))) {
        if (t[0] == "symbols") symbols = t.mid(1);
        else if (t[0] == "data") inData = true;
        else if (t[0] == "row") inData = false;
        else if (t[0] == "picks") picks = t.mid(1);
        else if (inData) data.push_back(t);
    }
    constexpr int kOuter = 3, kSamples = 2;
    ASSERT_EQ(symbols.size(), 15);
    ASSERT_EQ(data.size(), size_t(16 * kOuter));
    studysheet::Measured plan;
    plan.samples = kSamples;
    plan.outer = kOuter;
    plan.typeOuterLevels = true;
    frm5DBfForm& d = studysheet::MeasuredSheet(plan);
    for (int i = 0; i < 15; ++i) frm3Ck->Text1[i].setText(symbols[i]);
    basBnksDeclare::SwitchSplitPlotOn();
    frm3Ck->BuN = 0;
    frm3Ck->Command3.Click();
    ASSERT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    const int perLevel = (d.Fgrid.Cols() - 1) / kOuter;
    for (int j = 0; j < kOuter; ++j)
        for (int i = 0; i < 16; ++i)
            for (int s = 0; s < kSamples; ++s)
                d.Fgrid.setTextMatrix(i + 2, j * perLevel + s + 1, data[size_t(j * 16 + i)][s]);
    d.setDataChangeCount(0);
    pf::DialogScript::clear();
    d.Command1_Click();
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(a.Visible());
    ASSERT_TRUE(pf::clickAt(a.cmdGtougou));
    ASSERT_TRUE(pf::clickAt(a.cmdFhyouka));
    ASSERT_TRUE(pf::clickAt(a.cmdKiyo));
    ASSERT_TRUE(pf::clickAt(a.cmdNext));
    frm7KandSForm& k = *frm7KandS;
    ASSERT_EQ(evaluationwalk::PickNewLevels(k, picks).join(' ').toStdString(), "");
    evaluationwalk::Press(k.Command1);
    frm8KkForm& f = *frm8Kk;
    ASSERT_TRUE(f.Visible());
    evaluationwalk::Press(f.cmdRsentaku);
    f.Text1.setText(QStringLiteral("2"));
    evaluationwalk::Press(f.Command1);
    pf::DialogScript::clear();
}

// The study brought to its confirmation screen; `program` holds the case studies' files.
inline void Bring(Study s, const QTemporaryDir& program)
{
    switch (s) {
    case Study::Case1: PlayCase(1, program); break;
    case Study::Case2: PlayCase(2, program); break;
    case Study::Classified: Classified(); break;
    case Study::SplitPlot: SplitPlot(); break;
    }
}

} // namespace studies
