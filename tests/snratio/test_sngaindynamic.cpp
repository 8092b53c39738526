// The gain window of a dynamic characteristic: each side's confirmation observations by
// signal level, its η, the confirmed gain and the reproducibility against R
// (tools/sn_gain_dynamic_reference.R); the refusals in the window's words; the file of the
// observations by level, read back and refused; and the road from a zero-point SN study through
// its ANOVA and the evaluation with the old levels to the window.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "processmean/frm8Kk.h"
#include "shell/mdlDeclare.h"
#include "snratio/SnGain.h"
#include "snratio/SnStudy.h"
#include "snratio/frmSnGain.h"
#include "snratio/frmSnRatio.h"
#include "snratiotest.h"

using namespace snratio;

namespace {

struct GainCase {
    QString name;
    Characteristic c = Characteristic::DynamicZero;
    double predicted = 0;
    std::vector<double> signal;
    LevelTexts texts[2];  // new, old
    int n[2] = {0, 0};
    double eta[2] = {0, 0}, s[2] = {0, 0}, beta[2] = {0, 0};
    double gain = 0;
    std::optional<double> repro;
};

std::vector<GainCase> Cases()
{
    std::vector<GainCase> out;
    for (const QStringList& t :
         testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_gain_dynamic_reference.txt")))) {
        if (t[0] == "case") {
            out.emplace_back();
            out.back().name = t[1];
            out.back().c = t[2] == "zero" ? Characteristic::DynamicZero : Characteristic::DynamicReference;
            out.back().predicted = t[3].toDouble();
        } else if (t[0] == "signal") {
            for (int i = 1; i < t.size(); ++i) out.back().signal.push_back(t[i].toDouble());
            for (LevelTexts& side : out.back().texts) side.resize(out.back().signal.size());
        } else if (t[0] == "obs") {
            out.back().texts[t[1] == "new" ? 0 : 1][size_t(t[2].toInt() - 1)] = t.mid(3);
        } else if (t[0] == "side") {
            const int side = t[1] == "new" ? 0 : 1;
            out.back().n[side] = t[2].toInt();
            out.back().eta[side] = t[3].toDouble();
            out.back().s[side] = t[4].toDouble();
            out.back().beta[side] = t[5].toDouble();
        } else if (t[0] == "gain") {
            out.back().gain = t[1].toDouble();
            if (t[2] != "NA") out.back().repro = t[2].toDouble();
        }
    }
    return out;
}

QStringList SignalTexts(const std::vector<double>& signal)
{
    QStringList out;
    for (double m : signal) out << QString::number(m, 'g', 15);
    return out;
}

} // namespace

TEST(SnGainDynamic, EachSidesEtaTheGainAndTheReproducibilityAgreeWithR)
{
    const std::vector<GainCase> cases = Cases();
    ASSERT_EQ(cases.size(), 5u);
    for (const GainCase& k : cases) {
        SCOPED_TRACE(k.name.toStdString());
        GainPrediction p;
        p.newMean = 10 + k.predicted;
        p.oldMean = 10;
        const SignalOrRefusal signal = SignalOf(int(k.signal.size()), SignalTexts(k.signal));
        const GainConfirmation g = ConfirmDynamicGain(k.c, p, signal, k.texts[0], k.texts[1]);
        ASSERT_TRUE(g.refusal.isEmpty()) << g.refusal.toStdString();
        ASSERT_TRUE(g.newRatio && g.oldRatio && g.gain);
        const Ratio* ratios[2] = {&*g.newRatio, &*g.oldRatio};
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(ratios[side]->n, k.n[side]);
            EXPECT_NEAR(ratios[side]->eta, k.eta[side], 1e-8);
            EXPECT_NEAR(*ratios[side]->sensitivity, k.s[side], 1e-8);
            EXPECT_NEAR(*ratios[side]->beta, k.beta[side], 1e-9);
        }
        EXPECT_NEAR(*g.gain, k.gain, 1e-8);
        ASSERT_EQ(g.reproducibility.has_value(), k.repro.has_value());
        if (k.repro) {
            EXPECT_NEAR(*g.reproducibility, *k.repro, 1e-7);
        }
    }
}

TEST(SnGainDynamic, ASignalOrASideWithoutARatioIsRefusedInTheWindowsWords)
{
    const GainPrediction p;
    const SignalOrRefusal signal = SignalOf(2, {"1", "3"});
    const LevelTexts good = {{"10.1", "9.8"}, {"30.2", "29.7"}};
    const QString tail = QStringLiteral("、動特性のＳＮ比を求められません。");
    struct Case {
        SignalOrRefusal signal;
        Characteristic c;
        LevelTexts fresh, old;
        QString refusal;
    };
    const Case cases[] = {
        {SignalOf(2, {"1", "3kg"}), Characteristic::DynamicZero, good, good,
         "信号因子（外側因子Ｒ）の水準値が数値でないため" + tail},
        {SignalOf(1, {"1"}), Characteristic::DynamicZero, good, good, "動特性には外側因子Ｒ（信号因子）が必要です。"},
        {SignalOf(2, {"2", "2"}), Characteristic::DynamicReference, good, good, "信号因子の水準値がすべて同じため" + tail},
        {signal, Characteristic::DynamicZero, good, {{"10.1", "abc"}, {"30"}}, "旧水準 の「abc」は数値として読めません。"},
        {signal, Characteristic::DynamicZero, {{"12abc"}, {"30"}}, good, "新水準 の「12abc」は数値として読めません。"},
        {signal, Characteristic::DynamicZero, good, {{"10"}, {"30"}}, "旧水準 はデータのばらつきが 0 のため" + tail},
        {signal, Characteristic::DynamicZero, {{"10", "-10"}, {"1", "-1"}}, good, "新水準 は Sβ が誤差分散以下のため" + tail},
        {signal, Characteristic::DynamicReference, good, {{}, {"30", "31", "29"}},
         "旧水準 は信号因子の第1水準のデータがないため" + tail},
    };
    for (const Case& c : cases) {
        const GainConfirmation g = ConfirmDynamicGain(c.c, p, c.signal, c.fresh, c.old);
        EXPECT_EQ(g.refusal, c.refusal);
        EXPECT_FALSE(g.newRatio || g.oldRatio || g.gain || g.reproducibility);
    }
    // Too few observations: the message of the ratios themselves, naming the side.
    const GainConfirmation few = ConfirmDynamicGain(Characteristic::DynamicReference, p, signal, good, {{"10"}, {"30"}});
    EXPECT_TRUE(few.refusal.startsWith("旧水準 ")) << few.refusal.toStdString();
    EXPECT_EQ(few.refusal, DynamicRatioOf(Characteristic::DynamicReference, {1, 3}, {{10}, {30}}, "旧水準").refusal);
}

TEST(SnGainDynamic, TheFileKeepsTheObservationsByLevelAndRefusesAnyOtherByNameOrLine)
{
    GainFileContents c{Characteristic::DynamicReference, {}, {}};
    c.newLevels = {{"10.5", "11"}, {}, {"30", "31.5 "}};
    c.oldLevels = {{"9"}, {"20", "21"}, {"29"}};
    const QByteArray image = GainFileImage(c);
    EXPECT_EQ(image, pf::QuotedWriter::imageOf({"利得と確認実験", "動特性（基準点比例）", "3", "2", "10.5", "11", "0", "2",
                                                "30", "31.5 ", "1", "9", "2", "20", "21", "1", "29"}));
    EXPECT_EQ(ParseGainFile(image, "gain.txt", Characteristic::DynamicReference, 3), c);
    const QString refusal = "「gain.txt」は、この実験の利得と確認実験のファイルではありません。";
    const auto refused = [&](const QByteArray& bytes, Characteristic ch, int levels) {
        try {
            ParseGainFile(bytes, "/tmp/x/gain.txt", ch, levels);
        } catch (const pf::RuntimeError& e) {
            return e.description() == refusal;
        }
        return false;
    };
    EXPECT_TRUE(refused(image, Characteristic::DynamicZero, 3));   // another characteristic
    EXPECT_TRUE(refused(image, Characteristic::DynamicReference, 2));  // other levels of R
    EXPECT_TRUE(refused(image, Characteristic::Larger, 0));
    EXPECT_TRUE(refused(image.left(image.size() - 6), Characteristic::DynamicReference, 3));  // a value missing
    EXPECT_TRUE(refused(image + "\"1\"\r\n", Characteristic::DynamicReference, 3));           // one left over
    EXPECT_TRUE(refused(QByteArray(image).replace("\"0\"", "\"51\""), Characteristic::DynamicReference, 3));
    EXPECT_TRUE(refused(QByteArray(image).replace("\"3\"", "\"1\""), Characteristic::DynamicReference, 1));
    EXPECT_TRUE(refused(QByteArray(image).replace("\"3\"", "\"51\""), Characteristic::DynamicReference, 51));
    EXPECT_FALSE(refused(image + "\r\n", Characteristic::DynamicReference, 3));
    // A static file is none of a dynamic study's, nor a dynamic file a static study's.
    const QByteArray statics = GainFileImage({Characteristic::Larger, {"512", "498"}, {"470", "488"}});
    EXPECT_TRUE(refused(QByteArray(statics).replace("望大特性", "動特性（基準点比例）"), Characteristic::DynamicReference, 3));
    EXPECT_TRUE(refused(QByteArray(image).replace("動特性（基準点比例）", "望大特性"), Characteristic::Larger, 3));
    // A value that is no number is refused by its line (line 14 holds the old side's 20).
    for (const char* text : {"abc", "20x", ""}) {
        SCOPED_TRACE(text);
        try {
            ParseGainFile(QByteArray(image).replace("\"20\"", QByteArray("\"") + text + "\""), "/tmp/x/gain.txt",
                          Characteristic::DynamicReference, 3);
            ADD_FAILURE() << "a value that is no number passed";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("「gain.txt」の 14 行目「%1」は数値として読めません。").arg(QString::fromUtf8(text)));
        }
    }
}

namespace {

// Run i's level of L16 column 4 (B) and column 6 (I).
int LevelB(int run) { return ((run - 1) >> 1 & 1) + 1; }
int LevelI(int run) { return (((run - 1) >> 1 ^ (run - 1) >> 2) & 1) + 1; }

// From the SN window of a zero-point study (R at 1 and 3; at 3 each sample three times its
// value at 1 and a scatter four times as wide at B1 and at I2, so that B and I stand out) through its SN study, the ANOVA and
// the evaluation with new levels B2 I1 and old levels B1 I2 to the confirmation screen.
frm8KkForm* ConfirmationOfADynamicStudy()
{
    using namespace snratiotest;
    const auto fail = [](const char* where) -> frm8KkForm* {
        std::string said;
        for (const QString& t : pf::DialogScript::prompts()) said += " / " + t.toStdString();
        ADD_FAILURE() << where << said;
        return nullptr;
    };
    PlanCase2(2);
    frm5DBfForm& d = *frm5DBf;
    const DataSheetGrid::SheetLayout& l = d.Layout();
    for (int run = 1; run <= 16; ++run)
        for (int s = 0; s < 2; ++s) {
            const double y = pf::Val(d.Fgrid.TextMatrix(run + 1, DataSheetGrid::BlockFirstColumn(l, 1) + s));
            d.Fgrid.setTextMatrix(run + 1, DataSheetGrid::BlockFirstColumn(l, 2) + s,
                                  QString::number(3 * y + (s == 0 ? 20 : -20) * (LevelB(run) == 1 ? 4 : 1) *
                                                                      (LevelI(run) == 2 ? 4 : 1)));
        }
    pf::MSFlexGrid& levels = frm2SujHyoki->SujFlxGrid;
    levels.setTextMatrix(16, 2, QStringLiteral("1"));
    levels.setTextMatrix(16, 3, QStringLiteral("3"));
    frmSnRatioForm& w = OpenWindow();
    w.Option1[4].setValue(true);
    if (!w.Values()) return fail("the SN ratios");
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbNo);
    Press(w.cmdSnStudy);
    if (mdlDeclare::StudyTitle != "溶接強度（ＳＮ比　動特性ゼロ点比例）") return fail("the SN study");
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    frm5DBf->Command1_Click();
    frm6BSForm& a = *frm6BS;
    if (!a.Visible()) return fail("the ANOVA");
    for (pf::CommandButton* b : {&a.cmdGtougou, &a.cmdFhyouka, &a.cmdKiyo, &a.cmdNext})
        if (!pf::clickAt(*b)) return fail("the ANOVA's steps");
    frm7KandSForm& k = *frm7KandS;
    if (!k.Visible()) return fail("the evaluation");
    const auto pick = [&](const QString& label) {
        for (int i = 1; i < k.flxGrid.Rows(); ++i)
            if (k.flxGrid.TextMatrix(i, 0) == label) {
                k.flxGrid.setRow(i);
                k.flxGrid.setCol(1);
                pf::App::dispatch([&] { k.flxGrid_Click(); });
                return true;
            }
        std::string all;
        for (int i = 1; i < k.flxGrid.Rows(); ++i) all += k.flxGrid.TextMatrix(i, 0).toStdString() + " ";
        ADD_FAILURE() << "no level " << label.toStdString() << " in " << all;
        return false;
    };
    Press(k.Command5);
    if (!pick(QStringLiteral("B2")) || !pick(QStringLiteral("I1"))) return fail("the picks");
    Press(k.Command3);
    Press(k.Command2);
    k.Check1.setValue(1);
    if (!pick(QStringLiteral("B1")) || !pick(QStringLiteral("I2"))) return fail("the picks");
    Press(k.Command4);
    Press(k.Command2);
    Press(k.Command1);
    return frm8Kk->Visible() ? &*frm8Kk : fail("the confirmation");
}

} // namespace

TEST(SnGainDynamic, TheRoadFromADynamicStudyToItsConfirmedGain)
{
    using namespace snratiotest;
    QTemporaryDir dir;
    frm8KkForm* f = ConfirmationOfADynamicStudy();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->formVewGain.Visible());
    pf::DialogScript::clear();
    f->formVewGain.click();
    ASSERT_TRUE(frmSnGain.loaded() && frmSnGain->Visible());
    frmSnGainForm& g = *frmSnGain;
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    // A column a side and a signal level, headed by the level value; the window within the screen.
    ASSERT_EQ(g.flxData.Cols(), 5);
    ASSERT_EQ(g.flxData.FixedRows(), 2);
    const char* heads[4][2] = {{"新水準", "M1=1"}, {"新水準", "M2=3"}, {"旧水準", "M1=1"}, {"旧水準", "M2=3"}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.flxData.TextMatrix(0, c + 1), QString::fromUtf8(heads[c][0]));
        EXPECT_EQ(g.flxData.TextMatrix(1, c + 1), QString::fromUtf8(heads[c][1]));
    }
    EXPECT_EQ(g.flxData.TextMatrix(2, 0), "1");
    EXPECT_LE(g.Left() + g.Width(), pf::screenWidth() + 1);
    EXPECT_GE(g.flxResult.Left(), g.flxData.Left() + g.flxData.Width());
    const GainPrediction p = snstudy::GainPredictionInForce();
    ASSERT_TRUE(p.gain() && p.newMean && p.oldMean && p.newHalf && p.oldHalf);
    EXPECT_EQ(g.txtPredicted.Text(), Shown(*p.gain()) + " db");

    // R's case of two levels at 1 and 3 typed by level: each side's η, the gain, 再現性.
    const std::vector<GainCase> cases = Cases();
    const GainCase& k = cases[0];
    ASSERT_EQ(k.signal, (std::vector<double>{1, 3}));
    for (int side = 0; side < 2; ++side)
        for (int level = 0; level < 2; ++level) {
            const QStringList& texts = k.texts[side][size_t(level)];
            for (int i = 0; i < texts.size(); ++i) g.flxData.setTextMatrix(2 + i, g.DataColumn(side == 0, level), texts[i]);
        }
    g.Recompute();
    EXPECT_EQ(g.lblNote.Caption(), "");
    for (int side = 0; side < 2; ++side) {
        const double mean = side == 0 ? *p.newMean : *p.oldMean, half = side == 0 ? *p.newHalf : *p.oldHalf;
        EXPECT_EQ(g.flxResult.TextMatrix(side + 1, 1), QString::number(k.n[side]));
        EXPECT_EQ(g.flxResult.TextMatrix(side + 1, 2), QString::number(k.eta[side], 'f', 2));
        EXPECT_EQ(g.flxResult.TextMatrix(side + 1, 5), std::fabs(k.eta[side] - mean) <= half ? "限界内" : "限界外");
    }
    EXPECT_EQ(g.txtConfirmed.Text(), QString::number(k.gain, 'f', 2) + " db");
    EXPECT_EQ(g.txtRepro.Visible(), *p.gain() > 0);
    if (*p.gain() > 0) {
        EXPECT_EQ(g.txtRepro.Text(), QString::number(k.gain / *p.gain() * 100, 'f', 1) + " %");
    }

    // A value that is no number is named in the window, nothing computed.
    g.flxData.setTextMatrix(3, g.DataColumn(false, 1), QStringLiteral("abc"));
    g.Recompute();
    EXPECT_EQ(g.lblNote.Caption(), "旧水準 の「abc」は数値として読めません。");
    EXPECT_EQ(g.txtConfirmed.Text(), "");
    EXPECT_EQ(g.flxResult.TextMatrix(1, 2), "");
    g.flxData.setTextMatrix(3, g.DataColumn(false, 1), k.texts[1][1][1]);
    g.Recompute();
    const QString confirmed = g.txtConfirmed.Text();
    ASSERT_NE(confirmed, "");

    // Saved by level and read back on a fresh window.
    const QString file = dir.filePath(QStringLiteral("gain.txt"));
    pf::FileDialogScript::answer(file);
    Press(g.cmdSave);
    ASSERT_TRUE(QFile::exists(file));
    GainFileContents saved{Characteristic::DynamicZero, {}, {}};
    saved.newLevels = k.texts[0];
    saved.oldLevels = k.texts[1];
    EXPECT_EQ(Bytes(file), GainFileImage(saved));
    Press(g.cmdClose);
    f->formVewGain.click();
    frmSnGainForm& again = *frmSnGain;
    EXPECT_EQ(again.txtConfirmed.Text(), "");
    pf::FileDialogScript::answer(file);
    Press(again.cmdOpen);
    EXPECT_EQ(again.flxData.TextMatrix(3, again.DataColumn(false, 1)), k.texts[1][1][1]);
    EXPECT_EQ(again.txtConfirmed.Text(), confirmed);

    // A file of the static ratios is refused by name, the cells staying.
    const QString other = dir.filePath(QStringLiteral("static.txt"));
    QFile o(other);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(GainFileImage({Characteristic::Larger, {"512", "498"}, {"470", "488"}}));
    o.close();
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(other);
    Press(again.cmdOpen);
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "「static.txt」は、この実験の利得と確認実験のファイルではありません。");
    EXPECT_EQ(again.txtConfirmed.Text(), confirmed);
    pf::DialogScript::clear();
    Press(again.cmdClose);

    // The signal values are those R had in the study before, kept by the SN study's level
    // table: one that is no number, or none, is named in the window.
    pf::MSFlexGrid& levels = frm2SujHyoki->SujFlxGrid;
    const QString tail = QStringLiteral("、動特性のＳＮ比を求められません。");
    const struct {
        const char* second;
        QString refusal;
        int cols;
    } kept[] = {{"3kg", "信号因子（外側因子Ｒ）の水準値が数値でないため" + tail, 5},
                 {"", "動特性には外側因子Ｒ（信号因子）が必要です。", 3}};
    for (const auto& c : kept) {
        levels.setTextMatrix(16, 3, QString::fromUtf8(c.second));
        f->formVewGain.click();
        frmSnGainForm& w = *frmSnGain;
        EXPECT_EQ(w.flxData.Cols(), c.cols);
        pf::FileDialogScript::answer(file);
        Press(w.cmdOpen);
        w.Recompute();
        EXPECT_EQ(w.lblNote.Caption(), c.refusal);
        EXPECT_EQ(w.txtConfirmed.Text(), "");
        pf::DialogScript::clear();
        Press(w.cmdClose);
    }

    // Twelve signal levels (a level table as a study of R at twelve levels keeps it): the
    // window widens up to the screen, the results beside the grid, the grid scrolling beyond.
    levels.setCols(14);
    for (int c = 0; c < 12; ++c) levels.setTextMatrix(16, 2 + c, QString::number(c + 1));
    f->formVewGain.click();
    frmSnGainForm& wide = *frmSnGain;
    EXPECT_EQ(wide.flxData.Cols(), 25);
    EXPECT_EQ(wide.flxData.TextMatrix(1, 24), "M12=12");
    EXPECT_GE(wide.Left(), 0);
    EXPECT_LE(wide.Left() + wide.Width(), pf::screenWidth() + 1);
    EXPECT_GE(wide.flxResult.Left(), wide.flxData.Left() + wide.flxData.Width());
    EXPECT_LE(wide.cmdClose.Left() + wide.cmdClose.Width(), wide.Width());
    Press(wide.cmdClose);
}
