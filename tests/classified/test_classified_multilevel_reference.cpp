// Classified studies with a 3- or 7-level factor beside the idle column, against R
// (tools/classified_multilevel_reference.R): with the error terms given, every label,
// class average (the idle-adjusted combination of the factor's two component columns),
// cumulative class, half-width and effective df of the level tables, with and without the
// outer factor: the 3-level factor's 2 degrees of freedom times the class term, the
// 7-level factor's 4 from the per-level rule. Where the study has no outer factor, a
// level of the factor and one of a 2-level factor picked for the new levels: the process
// mean of each class, its half-width over the starred degrees of freedom, and the limits
// of a confirmation of 1 and 5 runs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <map>

#include "classified/basKRBnRui.h"
#include "classified/basKRKoteiHei.h"
#include "classified/classtables.h"
#include "common/recordnumbers.h"
#include "common/testsupport.h"
#include "estimates/mdl6to7toBack.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/picksupport.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"

using namespace classtest;

namespace {

struct Line {
    QString label;
    std::map<int, double> cells;
    bool hasDf = false;
    double df = 0;
};

struct Estimate {
    int cls = 0;
    QString mean;
    double half = 0;
    std::map<int, double> confirm;  // Nc -> half-width
};

struct Ref {
    QString name;
    std::map<int, QStringList> levels;  // relabelled columns (0-based)
    double ve1 = 0, df1 = 0, ve2 = 0, df2 = 0;
    QStringList marked, picks;
    std::vector<Line> lines;
    std::vector<Estimate> estimates;
};

std::vector<Ref> ReadRefs(const QString& path)
{
    std::vector<Ref> refs;
    Ref cur;
    bool data = false;
    for (const QStringList& t : ReferenceLines(path)) {
        if (t[0] == "case") {
            cur = Ref();
            cur.name = t[1];
            data = false;
        } else if (t[0] == "end") {
            refs.push_back(cur);
        } else if (data) {
            continue;
        } else if (t[0] == "data") {
            data = true;
        } else if (t[0] == "levels") {
            QStringList lv;
            for (int i = 2; i < t.size(); ++i) lv << (t[i] == QLatin1String("-") ? QString() : t[i]);
            cur.levels[t[1].toInt() - 1] = lv;
        } else if (t[0] == "errors") {
            cur.ve1 = t[1].toDouble();
            cur.df1 = t[2].toDouble();
            cur.ve2 = t[3].toDouble();
            cur.df2 = t[4].toDouble();
        } else if (t[0] == "marked") {
            cur.marked = t.mid(1);
        } else if (t[0] == "picks") {
            cur.picks = t.mid(1);
        } else if (t[0] == "estimate") {
            cur.estimates.push_back({t[1].toInt(), t[2], t[3].toDouble(), {}});
        } else if (t[0] == "confirm") {
            for (Estimate& e : cur.estimates)
                if (e.cls == t[2].toInt()) e.confirm[t[1].toInt()] = t[3].toDouble();
        } else if (t[0] == "line") {
            Line l;
            l.label = t[1] == "MEAN" ? QStringLiteral("平均") : t[1];
            for (int i = 2; i < t.size(); ++i) {
                const QString key = t[i].section(':', 0, 0);
                const double value = t[i].section(':', 1).toDouble();
                if (key == "df") {
                    l.hasDf = true;
                    l.df = value;
                } else {
                    l.cells[key.toInt()] = value;
                }
            }
            cur.lines.push_back(l);
        }
    }
    return refs;
}

// A shown value within the rounding of its last digit.
void ExpectShown(const QString& shown, double ref, const QString& prefix = QString())
{
    ASSERT_TRUE(shown.startsWith(prefix)) << shown.toStdString();
    EXPECT_LE(std::fabs(pf::Val(shown.mid(prefix.size())) - ref), 0.005 + 1e-9) << shown.toStdString() << " vs " << ref;
    EXPECT_EQ(shown.section('.', 1).size(), 2) << shown.toStdString();
}

} // namespace

TEST(ClassMultiLevelReference, TablesPicksAndLimitsEqualR)
{
    const QString path = testsupport::fixture("classified/classified_multilevel_reference.txt");
    std::vector<ClassCase> studies = readClassCases(path);
    const std::vector<Ref> refs = ReadRefs(path);
    ASSERT_EQ(refs.size(), 4u);
    ASSERT_EQ(studies.size(), refs.size());
    int values = 0, estimates = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        const Ref& ref = refs[i];
        ClassCase& study = studies[i];
        SCOPED_TRACE(ref.name.toStdString());
        ASSERT_EQ(study.name, ref.name);
        // The absorbed columns of a 7-level factor hold no symbol and no level.
        for (QString& sym : study.symbols)
            if (sym == QLatin1String("-")) sym.clear();
        const auto symbols = study.symbols;
        const auto relabel = ref.levels;
        TableStudy s(study, [relabel, symbols](basDateInput::LevelTable& t) {
            for (const auto& [col, lv] : relabel)
                for (int r = 0; r <= 15; ++r) t[size_t(r)][size_t(col)] = lv.value(r);
            for (int col = 0; col <= 14; ++col)
                if (symbols[size_t(col)].isEmpty())
                    for (int r = 0; r <= 15; ++r) t[size_t(r)][size_t(col)] = QString();
        });
        ASSERT_TRUE(s.built);
        TableStudy::errors(ref.ve1, ref.df1, ref.ve2, ref.df2);
        for (const QString& m : ref.marked) {
            ASSERT_GT(s.row(m), 0) << m.toStdString();
            s.table.setTextMatrix(s.row(m), 6, QStringLiteral("*"));
        }
        s.build();

        // The level tables.
        for (size_t j = 0; j < ref.lines.size(); ++j) {
            const Line& l = ref.lines[j];
            const int row = int(j) + 1;
            SCOPED_TRACE(l.label.toStdString());
            ASSERT_EQ(s.grid.TextMatrix(row, 0), l.label) << "row " << row;
            for (int col = 1; col < s.grid.Cols(); ++col) {
                const QString cell = s.grid.TextMatrix(row, col);
                const auto it = l.cells.find(col);
                if (it == l.cells.end()) {
                    EXPECT_EQ(cell, QString()) << "column " << col;
                    continue;
                }
                ExpectShown(cell, it->second);
                ++values;
            }
            if (l.hasDf) EXPECT_EQ(pf::Val(s.marks.TextMatrix(row, 0)), l.df);
            else EXPECT_EQ(s.marks.TextMatrix(row, 0), QString());
        }
        EXPECT_EQ(s.grid.TextMatrix(int(ref.lines.size()) + 1, 0), QString());
        if (ref.picks.isEmpty()) continue;

        // The picks of the new levels, the selection finished, "工程平均" and the limits.
        const auto ctx = s.context();
        const int C = study.classes, T = study.kind == Kind::Share && study.ordered ? 1 : 0;
        const int rows = C - T + 2;
        pf::FlexGridModel picks, means, back;
        picks.setRows(rows);
        picks.setCols(50);
        picks.setTextMatrix(0, 1, QStringLiteral("組"));
        means.setRows(rows);
        means.setCols(2);
        back.setRows(400);
        back.setCols(3 + 4 * C);
        const mdlF7GtoGsGr::PickGrids pg{s.grid, picks, s.marks, s.table};
        pf::DialogScript::clear();
        for (const QString& p : ref.picks) {
            const int row = basGandS2::LastRowLabelled(s.grid, p);
            ASSERT_GT(row, 0) << p.toStdString();
            EXPECT_TRUE(pickstest::Pick(row, pg, true, pickstest::ClassifiedClasses())) << p.toStdString();
        }
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        pickstest::FinishGrid(picks, true, s.grid, s.table, back,
                              [&](int row) { mdl6to7toBack::BuildBackData(ctx->a, back, row); },
                              pickstest::ClassifiedInputs(QStringLiteral("Total"), QStringLiteral("Ｒ選択")));
        recordtest::ProcessMeanNew(picks, means);
        const mdlShinraiGen::Marks mk{s.grid, s.marks, 1, 0, &s.table};
        recordtest::FillConfidenceLimits(means, mk, "Total");
        for (const Estimate& e : ref.estimates) {
            SCOPED_TRACE(e.cls);
            EXPECT_EQ(means.TextMatrix(e.cls, 0).toStdString(), e.mean.toStdString());
            ExpectShown(means.TextMatrix(e.cls, 1), e.half);
            ++estimates;
        }
        for (const int Nc : {1, 5}) {
            SCOPED_TRACE(Nc);
            pf::FlexGridModel row;
            row.setRows(2);
            row.setCols(2 * (C - T) + 1);
            for (int k = 1; k <= C - T; ++k) row.setTextMatrix(1, 2 * k - 1, means.TextMatrix(k, 0));
            recordtest::ConfirmationLimits(row, QString::number(Nc), mk);
            for (const Estimate& e : ref.estimates) ExpectShown(row.TextMatrix(1, 2 * e.cls), e.confirm.at(Nc), QStringLiteral("±"));
        }
    }
    EXPECT_GT(values, 400);
    EXPECT_EQ(estimates, 5);
}
