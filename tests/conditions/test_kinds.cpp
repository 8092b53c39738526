// The six kinds of sampled data: what each shows and hides, its status text, and the
// classified switches and mirror group a confirm leaves behind.
#include "datasheet/basDateInput.h"
#include "conditions_support.h"

#include <QDir>
#include <QImage>

#include "classified/basKRBnRui.h"
#include "platform/runtime.h"
#include "shell/basBnksDeclare_top.h"
#include "shell/frm0Start.h"
#include "conditions/mdlDeclareConditions.h"
#include "datasheet/frm5DBf.h"
#include "shell/basAll.h"
#include "shell/mdlDeclare.h"

using namespace conditionstest;

namespace {

struct KindCase {
    const char* option;
    const char16_t* status;
    bool classBox, percentBox, varyingOption, maximum;
};

const KindCase kKinds[] = {
    {"optTanRyou", u"長さ、重さ、時間　等普通の計量データ。％表示のデータで１００％を超えない場合はチェックします。", false, true, true, true},
    {"optTanKSuu", u"一ヶ、ニケと数えられるデータ。", false, false, true, true},
    {"optBunRyou", u"上、中、下　等に分類し、全体を　100％　として　データを　％　で取り扱う。", true, false, false, false},
    {"optBunKSuu", u"良品か不良品(２分類)あるいは上,中,下(３分類)等に分類してデータを個数で取り扱う。", true, false, true, false},
    {"optTARyou", u"幾つかのグレードに分けて,グレード毎に量(計量値)で取り扱う。このデータの取りうる最大量は不明である。", true, false, false, false},
    {"optTAKSuu", u"幾つかのグレードに分けて、グレード毎に個数で取り扱う。このデータの取りうる最大個数は不明である。", true, false, false, false},
};

// Confirms a study of the kind with n classes (empty: none typed).
void confirmKind(frm4RYNForm& f, const char* option, const QString& classes, const QString& samples = "4")
{
    f.find<pf::OptionButton>(option)->setValue(true);
    if (f.TxtBurTi.Visible()) f.TxtBurTi.setText(classes);
    f.Option2[1].setValue(true);
    f.Option3[0].setValue(true);
    f.Text4.setText(samples);
    f.Option4[0].setValue(true);
    f.Option5[1].setValue(true);
    pf::DialogScript::clear();
    f.cmdKakutei.setValue(true);
    ASSERT_TRUE(shown().empty()) << shown()[0].toStdString();
}

} // namespace

TEST(ConditionsKinds, EachKindShowsItsBoxesAndStatusText)
{
    frm4RYNForm& f = shownScreen();
    const QString shotDir = qEnvironmentVariable("DOVRANE_SHOT_DIR");
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.option);
        f.Check2.setValue(1);
        f.find<pf::OptionButton>(k.option)->setValue(true);
        EXPECT_EQ(f.StatusBar1.Panels(1).Text, QString::fromUtf16(k.status));
        EXPECT_EQ(f.TxtBurTi.Visible(), k.classBox);
        EXPECT_EQ(f.lblBurKoment.Visible(), k.classBox);
        EXPECT_EQ(f.Check2.Visible(), k.percentBox);
        if (!k.percentBox) { EXPECT_EQ(f.Check2.Value(), 0); }
        EXPECT_EQ(f.Option3[1].Visible(), k.varyingOption);
        EXPECT_EQ(f.Text5.Visible(), k.maximum);
        EXPECT_EQ(f.Label10.Visible(), k.maximum);
        if (k.classBox) { EXPECT_TRUE(f.TxtBurTi.hasFocus()); }
        const QImage shot = f.grabImage();
        EXPECT_FALSE(shot.isNull());
        if (!shotDir.isEmpty()) shot.save(QDir(shotDir).filePath(QString("kind-%1.png").arg(k.option)));
    }
}

TEST(ConditionsKinds, SimpleKindClearsClassCountAndOrderedClasses)
{
    frm4RYNForm& f = shownScreen();
    f.optBunKSuu.setValue(true);
    f.TxtBurTi.setText("3");
    f.optDoSu.setValue(true);
    f.optTanKSuu.setValue(true);
    EXPECT_EQ(f.TxtBurTi.Text(), QString());
    EXPECT_FALSE(f.optDoSu.Value());
    EXPECT_FALSE(f.optRuiSeki.Value());
}

TEST(ConditionsKinds, MultiMeasuredHidesTheDatePanelForGood)
{
    frm4RYNForm& f = shownScreen();
    const double before = f.StatusBar1.Panels(2).Width;
    EXPECT_GT(before, 0);
    f.optTARyou.setValue(true);
    EXPECT_EQ(f.StatusBar1.Panels(2).Width, 0);
    f.optTanRyou.setValue(true);
    EXPECT_EQ(f.StatusBar1.Panels(2).Width, 0);
}

// The table of the switches after a confirm.
TEST(ConditionsKinds, ConfirmSetsSwitchesAndMirror)
{
    struct Row {
        const char* option;
        const char* classes;
        bool percent;
        int16_t mode, measured, multiMeasured, multiCount;
        int mirror;  // -1: not looked at
        int16_t dataKind, isPercent;
    };
    const Row rows[] = {
        {"optTanRyou", "", true, 0, 0, 0, 0, 2, 1, 1},
        {"optTanRyou", "", false, 0, 0, 0, 0, 2, 1, 0},
        {"optTanKSuu", "", false, 0, 0, 0, 0, 2, 1, 0},
        {"optBunKSuu", "2", false, 0, 0, 0, 0, 0, 2, 0},
        {"optBunKSuu", "3", false, 0, 0, 0, 0, 1, 3, 0},
        {"optBunKSuu", "5", false, 0, 0, 0, 0, 3, 5, 0},
        {"optBunKSuu", "4", false, 0, 0, 0, 0, 3, 4, 0},
        {"optBunRyou", "2", false, 0, 0, 0, 0, 2, 1, 0},
        {"optBunRyou", "3", false, -1, -1, 0, 0, -1, 0, 0},
        {"optTARyou", "4", false, -1, 0, -1, 0, -1, 0, 0},
        {"optTAKSuu", "2", false, -1, 0, 0, -1, -1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.option) + " " + r.classes);
        frm4RYNForm& f = shownScreen();
        basKRBnRui::ResetSwitches();
        mdlDeclare::DataKind = 0;
        mdlDeclare::IsPercentData = 0;
        f.find<pf::OptionButton>(r.option)->setValue(true);
        f.Check2.setValue(r.percent ? 1 : 0);
        confirmKind(f, r.option, r.classes);
        EXPECT_EQ(basKRBnRui::ClassifiedMode, r.mode);
        EXPECT_EQ(basKRBnRui::IsClassifiedMeasured, r.measured);
        EXPECT_EQ(basKRBnRui::IsMultiMeasured, r.multiMeasured);
        EXPECT_EQ(basKRBnRui::IsMultiCount, r.multiCount);
        EXPECT_EQ(mdlDeclare::DataKind, r.dataKind);
        EXPECT_EQ(mdlDeclare::IsPercentData, r.isPercent);
        if (r.mirror >= 0) { EXPECT_TRUE(f.Option1[r.mirror].Value()); }
        if (r.mirror == 3) { EXPECT_EQ(f.Text2.Text(), QString::number(r.dataKind)); }
        if (r.mode == -1) {
            EXPECT_EQ(basKRBnRui::ClassCount, pf::CInt(pf::Val(r.classes)));
            EXPECT_EQ(basKRBnRui::SampleCount, 4);
        }
        EXPECT_EQ(basKRBnRui::UnorderedClasses, 0);
        EXPECT_EQ(basDateInput::DroppedClassCount, 1);
        frm4RYN.unload();
    }
}

TEST(ConditionsKinds, SwitchesKeepCountsAndFollowTheOrderedClasses)
{
    frm4RYNForm& f = shownScreen();
    confirmKind(f, "optTAKSuu", "6", "5");
    EXPECT_EQ(basKRBnRui::ClassCount, 6);
    EXPECT_EQ(basKRBnRui::SampleCount, 5);
    // A simple kind afterwards: the kind switches go off, the counts stay.
    confirmKind(f, "optTanRyou", "");
    EXPECT_EQ(basKRBnRui::ClassifiedMode, 0);
    EXPECT_EQ(basKRBnRui::IsMultiCount, 0);
    EXPECT_EQ(basKRBnRui::ClassCount, 6);
    EXPECT_EQ(basKRBnRui::SampleCount, 5);
    // Unordered classes (from a file or a plan): frequency method.
    f.optBunKSuu.setValue(true);
    f.TxtBurTi.setText("3");
    f.optDoSu.setValue(true);
    f.frm4ValueSituation();
    EXPECT_EQ(basKRBnRui::UnorderedClasses, -1);
    EXPECT_EQ(basDateInput::DroppedClassCount, 0);
}

TEST(ConditionsKinds, ClassifiedModeLeavesTheMirrorAlone)
{
    frm4RYNForm& f = shownScreen();
    confirmKind(f, "optBunKSuu", "5");
    EXPECT_EQ(mdlDeclare::DataKind, 5);
    confirmKind(f, "optTARyou", "3");
    EXPECT_TRUE(f.Option1[3].Value());
    EXPECT_EQ(mdlDeclare::DataKind, 5);  // unchanged
}

// After a classified confirm the mirror stays as it was until the next confirm: a simple
// kind chosen since still shows "ＭＡＸ" with "一定でない" (clicked again after "一定" too), so
// that the maximum the confirm asks for can be typed. A new study after "トップへ" starts
// with the classified switch off.
TEST(ConditionsKinds, ASimpleKindAfterAClassifiedConfirmShowsItsMaximum)
{
    frm4RYNForm& f = shownScreen();
    confirmKind(f, "optTARyou", "3");
    ASSERT_EQ(basKRBnRui::ClassifiedMode, -1);
    ASSERT_FALSE(f.Option1[2].Value());
    for (pf::OptionButton* kind : {&f.optTanRyou, &f.optTanKSuu}) {
        kind->setValue(true);
        f.Option3[1].setValue(true);
        f.Option3[0].setValue(true);
        EXPECT_FALSE(f.Text5.Visible());
        f.Option3[1].setValue(true);
        EXPECT_TRUE(f.Text5.Visible()) << kind->Name().toStdString();
        EXPECT_TRUE(f.Label10.Visible()) << kind->Name().toStdString();
    }
    // "計数分類値" has no maximum.
    f.optBunKSuu.setValue(true);
    f.TxtBurTi.setText("3");
    f.Option3[0].setValue(true);
    f.Option3[1].setValue(true);
    EXPECT_FALSE(f.Text5.Visible());
    // The maximum typed, the confirm passes and the study is plain.
    f.optTanRyou.setValue(true);
    f.Option3[0].setValue(true);
    f.Option3[1].setValue(true);
    f.Text5.setText("3");
    pf::DialogScript::clear();
    f.cmdKakutei.setValue(true);
    EXPECT_TRUE(shown().empty()) << shown()[0].toStdString();
    EXPECT_EQ(basKRBnRui::ClassifiedMode, 0);
    EXPECT_EQ(mdlDeclare::RepetitionsVary, 1);

    // A classified study ended at "トップへ"; the next one from "計画".
    confirmKind(f, "optTARyou", "3");
    basBnksDeclare::GoToTop();
    frm0Start->Command1.setValue(true);
    frm4RYNForm& g = *frm4RYN;
    EXPECT_EQ(basKRBnRui::ClassifiedMode, 0);
    g.optTanRyou.setValue(true);
    g.Option3[0].setValue(true);
    g.Option3[1].setValue(true);
    EXPECT_TRUE(g.Text5.Visible());
}

// The settings read the counts the confirm put into the plan state: a count typed into a
// box since, not confirmed, is not the study's. The samples of a run the analysis takes
// are those the confirm counted (the data of a run over the outer levels).
TEST(ConditionsKinds, TheSettingsTakeTheConfirmedCountsNotTheBoxes)
{
    frm4RYNForm& f = shownScreen();
    f.optTanRyou.setValue(true);
    f.Option2[0].setValue(true);
    f.Text3.setText("3");
    f.Option3[0].setValue(true);
    f.Text4.setText("2");
    f.Option4[0].setValue(true);
    f.Option5[1].setValue(true);
    pf::DialogScript::clear();
    f.cmdKakutei.setValue(true);
    ASSERT_TRUE(shown().empty()) << shown()[0].toStdString();
    ASSERT_EQ(mdlDeclare::OuterFactorDf, 2);
    EXPECT_EQ(mdlDeclare::DataPerRun, 6);
    EXPECT_EQ(mdlDeclare::SamplesPerRun(), 2.0);
    EXPECT_EQ(frm5DBfForm::AnovaInputs().repetitions, 2.0);
    f.Text3.setText("5");
    mdlDeclare::ReadExperimentSettings();
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 2);
}

// The samples of a run the analysis takes are the plan state's: the same whether the
// conditions screen is open or was closed since its confirmation, and the data sheet's
// repetitions while no confirmation (nor a plan called up) put them there.
TEST(ConditionsKinds, TheAnalysisTakesTheSamplesOfARunFromThePlanStateOpenOrClosed)
{
    ASSERT_TRUE(frm4RYN.unload());
    basAll::ConditionsState = {};
    const int32_t sheetRepetitions = basDateInput::RepetitionCount;
    basDateInput::RepetitionCount = 3;
    EXPECT_EQ(frm5DBfForm::AnovaInputs().repetitions, 3.0);
    frm4RYNForm& f = shownScreen();
    EXPECT_EQ(frm5DBfForm::AnovaInputs().repetitions, 3.0);
    fillValidStudy(f);
    f.Text4.setText("2");
    f.cmdKakutei.setValue(true);
    ASSERT_TRUE(shown().empty()) << shown()[0].toStdString();
    EXPECT_EQ(frm5DBfForm::AnovaInputs().repetitions, 2.0);
    ASSERT_TRUE(frm4RYN.unload());
    EXPECT_EQ(frm5DBfForm::AnovaInputs().repetitions, 2.0);
    basDateInput::RepetitionCount = sheetRepetitions;
}
