#pragma once
// The welding-strength case study as the SN tests plan it on the planning screens: its data
// typed, its reference values from R (tools/sn_reference.R), its files saved, and the window
// of the SN ratios opened from its data screen. Header-only.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <map>

#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "shell/frm0Start.h"
#include "snratio/frmSnRatio.h"

namespace snratiotest {

inline void Press(pf::CommandButton& b) { pf::App::dispatch([&] { b.setValue(true); }); }

inline const char* const kCase2Symbols[15] = {"A", "H", "AH", "B", "F", "I", "D", "C", "AC", "", "", "", "", "", "G"};

// The case's larger-the-better η rounded to 4 decimals, and R's aov of them.
struct Case2 {
    std::array<QString, 16> eta;
    std::map<QString, std::pair<int, double>> ss;
};

inline Case2 Case2Reference()
{
    Case2 c;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("sn/sn_reference.txt")))) {
        if (t[0] == "case2") c.eta[size_t(t[1].toInt() - 1)] = t[2];
        if (t[0] == "case2ss") c.ss[t[1]] = {t[2].toInt(), t[3].toDouble()};
    }
    return c;
}

// The case's data as its data file holds them: run i's two samples.
inline std::array<QStringList, 16> Case2Data()
{
    const QString file = QDir(pf::App::path()).filePath(QStringLiteral("データファイル/KS16-2_4溶接強度-データ.txt"));
    const std::vector<pf::Variant> values = pf::QuotedReader::readAll(file);
    std::array<QStringList, 16> out;
    for (int run = 0; run < 16; ++run)
        for (int s = 1; s <= 2; ++s) out[size_t(run)] << values[size_t((run + 2) * 4 + s)].toText();
    return out;
}

// From the start page's "計画" to the data sheet of the welding-strength case (its title,
// measured data, two samples a run, no outer factor, the old levels compared), its data typed.
inline void PlanCase2(int outer = 1)
{
    frm0Start->Show();
    Press(frm0Start->Command1);
    frm4RYNForm& cond = *frm4RYN;
    cond.Text1.setText(QStringLiteral("溶接強度"));
    cond.optTanRyou.setValue(true);
    cond.Option2[outer > 1 ? 0 : 1].setValue(true);
    if (outer > 1) cond.Text3.setText(QString::number(outer));
    cond.Option4[0].setValue(true);
    cond.Option3[0].setValue(true);
    cond.Text4.setText(QStringLiteral("2"));
    cond.Option5[0].setValue(true);
    Press(cond.cmdKakutei);
    Press(cond.Command1);
    ASSERT_TRUE(frm1SseLect.loaded() && frm1SseLect->Visible());
    frm1SseLect->Option1[0].setValue(true);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    GraphForm& g = *frm2Stz2L;
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(QString::fromUtf8(kCase2Symbols[i]));
    Press(g.cmdKakutei);
    Press(g.Command1);
    ASSERT_TRUE(frm3Ck->Visible());
    Press(frm3Ck->cmdKakutei);
    Press(frm3Ck->Command1);
    ASSERT_TRUE(frm2SujHyoki->Visible());
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    frm5DBfForm& d = *frm5DBf;
    ASSERT_TRUE(d.Visible());
    ASSERT_EQ(d.Layout().repetitionCount, 2);
    const std::array<QStringList, 16> data = Case2Data();
    const DataSheetGrid::SheetLayout& l = d.Layout();
    for (int j = 1; j <= outer; ++j) {
        const int first = l.outer ? DataSheetGrid::BlockFirstColumn(l, j) : 1;
        for (int run = 0; run < 16; ++run)
            for (int s = 0; s < 2; ++s)
                d.Fgrid.setTextMatrix(run + 2, first + s, QString::number(pf::Val(data[size_t(run)][s]) + 5 * (j - 1)));
    }
    d.setDataChangeCount(32);
    pf::DialogScript::clear();
}

inline QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The plan and the data saved under these names through their save dialogs.
inline void SaveStudy(const QString& plan, const QString& data)
{
    frm5DBfForm& d = *frm5DBf;
    pf::FileDialogScript::answer(plan);
    ASSERT_TRUE(d.cmdKeikakuSave_Click());
    pf::FileDialogScript::answer(data);
    d.FileItems_Click(3);
    ASSERT_EQ(d.DataChangeCount(), 0);
    ASSERT_TRUE(QFile::exists(plan) && QFile::exists(data));
    pf::DialogScript::clear();
}

// Run 12 of the case has two equal samples, which 望目特性 refuses: its second one moved.
inline void SpreadRun12()
{
    frm5DBfForm& d = *frm5DBf;
    d.Fgrid.setTextMatrix(13, 2, QString::number(pf::Val(d.Fgrid.TextMatrix(13, 2)) + 10));
}

inline frmSnRatioForm& OpenWindow()
{
    frm5DBf->menuSnRatio.click();
    return *frmSnRatio;
}

} // namespace snratiotest
