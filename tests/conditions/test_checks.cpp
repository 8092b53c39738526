// The two input checks between steps: factor symbols of a linear graph and the
// sampling numbers of the data.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"
#include "shell/mdlDeclare.h"
#include "datasheet/basDateInput.h"
#include "datasheet/mdlProTectSampling.h"
#include "lineargraph/mdlProTectSymbols.h"

TEST(InputChecks, FactorSymbols)
{
    GraphForm& g = GraphFormObject(1);
    g.Load();
    for (int i = 0; i < 15; ++i) g.Text1[i].setText("A");
    struct Case {
        std::vector<int> empty, hidden;
        const char16_t* message;  // nullptr: passes
    };
    const Case cases[] = {
        {{}, {}, nullptr},
        {{2, 11}, {}, u"3,12 が空欄です。因子記号を入力してください。"},
        {{0}, {}, u"1 が空欄です。因子記号を入力してください。"},
        {{4, 5}, {4, 5}, nullptr},  // hidden boxes belong to a multi-level factor
    };
    for (const Case& c : cases) {
        pf::DialogScript::clear();
        for (int i = 0; i < 15; ++i) {
            g.Text1[i].setText("A");
            g.Text1[i].setVisible(true);
        }
        for (int i : c.empty) g.Text1[i].setText("");
        for (int i : c.hidden) g.Text1[i].setVisible(false);
        mdlProTect::CheckFactorSymbols(g);
        if (!c.message) {
            EXPECT_EQ(mdlProTect::SymbolCheckResult, 0);
            EXPECT_TRUE(pf::DialogScript::records().empty());
            continue;
        }
        EXPECT_EQ(mdlProTect::SymbolCheckResult, 1);
        ASSERT_EQ(pf::DialogScript::records().size(), 1u);
        EXPECT_EQ(pf::DialogScript::records()[0].prompt, QString::fromUtf16(c.message));
        EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
        EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbCritical);
    }
    // A single blank is a symbol.
    pf::DialogScript::clear();
    g.Text1[7].setText(" ");
    mdlProTect::CheckFactorSymbols(g);
    EXPECT_EQ(mdlProTect::SymbolCheckResult, 0);
}

TEST(InputChecks, SamplingNumbers)
{
    struct Case {
        int16_t kind, outerDf, vary, repetitions;
        int column;              // where the sampling number is read
        std::vector<std::pair<int, int>> missing;  // (level, run) left empty or below 1
        double missingValue;
        bool fails;
        const char* message = "サンプリング数の入力が必要です（１以上）";
    };
    const Case cases[] = {
        {1, 0, 1, 4, 5, {}, 0, false},
        {1, 0, 1, 4, 5, {{1, 5}, {1, 9}}, 0, true},
        {3, 0, 1, 0, 4, {{1, 16}}, 0, true},
        {2, 0, 1, 0, 2, {{1, 1}}, -2, true},   // a negative number is missing too
        {1, 0, 1, 4, 5, {{1, 3}}, 0.5, true},  // so is one below 1
        {1, 2, 1, 4, 5, {{3, 16}}, 0, true},   // all 48 cells of three levels are looked at
        {1, 0, 0, 4, 5, {{1, 5}}, 0, false},   // constant samples: always passes
        // Measured data: at most the repetitions laid out; classes and counts have no such bound.
        {1, 0, 1, 4, 5, {{1, 7}}, 5, true, "サンプル数は 1～4 の範囲で入力してください。"},
        {1, 1, 1, 4, 5, {{2, 16}}, 4.5, true, "サンプル数は 1～4 の範囲で入力してください。"},
        {1, 0, 1, 4, 5, {{1, 7}}, 4, false},
        {1, 0, 1, 4, 5, {{1, 7}, {1, 8}}, 0, true},  // missing is said first
        {3, 0, 1, 0, 4, {{1, 16}}, 50, false},
        {2, 0, 1, 0, 2, {{1, 1}}, 50, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        mdlDeclare::DataKind = c.kind;
        mdlDeclare::OuterFactorDf = c.outerDf;
        mdlDeclare::RepetitionsVary = c.vary;
        basDateInput::RepetitionCount = c.repetitions;
        basDateInput::DataCube.clear();
        for (int r = 1; r <= c.outerDf + 1; ++r)
            for (int run = 1; run <= 16; ++run) basDateInput::DataCube.set(r, run, c.column, 3);
        for (auto [r, run] : c.missing) basDateInput::DataCube.set(r, run, c.column, c.missingValue);
        pf::DialogScript::clear();
        mdlProTect::CheckSamplingNumber();
        EXPECT_EQ(mdlProTect::SamplingCheckResult, c.fails ? 1 : 0);
        if (c.fails) {
            ASSERT_EQ(pf::DialogScript::records().size(), 1u);
            EXPECT_EQ(pf::DialogScript::records()[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
        } else {
            EXPECT_TRUE(pf::DialogScript::records().empty());
        }
    }
}
