/*
 * Moves class values from the data sheet's grid into a cube indexed by outer level, sample, class
 * and run, and derives the cumulative cube from it. CheckShareSums tests percentage data on the
 * grid itself and changes nothing. AccumulateClasses works from the stored cube and takes its
 * dimensions from there, so ReadClassData has to run before it. Both cubes are built locally and
 * moved into place once complete.
 */
#include "datasheet/basKRBnRuiClasses.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/modulestate.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

namespace basKRBnRui {

ClassDataState classDataState;
const pf::RegisteredState registeredClassData(classDataState, pf::StateScope::Study);
// These references are bound to the members of classDataState; reset() assigns into the same
// object, so they stay valid.
basDateInput::ClassCube& ClassData = classDataState.ClassData;
basDateInput::ClassCube& CumClassData = classDataState.CumClassData;

// ---- The class data

void ReadClassData(const pf::FlexGridModel& sheet)
{
    ReadClassData(sheet, int(mdlDeclare::OuterFactorDf) + 1, SampleCount, ClassCount);
}

void ReadClassData(const pf::FlexGridModel& sheet, int outerLevels, int samples, int classes)
{
    // Negative counts become 0, which leaves an empty cube and needs just the one label column.
    const int nR = std::max(0, outerLevels), nS = std::max(0, samples), C = std::max(0, classes);
    // A sheet laid out for other counts (the conditions changed since) is not read.
    if (sheet.Rows() < 18 || int64_t(sheet.Cols()) < int64_t(nR) * nS * C + 1)
        throw pf::RuntimeError(QStringLiteral("データシートの行数または列数が実験の条件と合いません。"), 9);
    // Filling a local cube means that an exception part way through leaves the previous ClassData
    // whole.
    basDateInput::ClassCube cube;
    cube.resize(nR, nS, C);
    for (int r = 1; r <= nR; ++r)
        for (int s = 1; s <= nS; ++s)
            for (int c = 1; c <= C; ++c) {
                // Column 0 holds no class value, hence the 1-based result: with 2 samples of 3
                // classes, level 2, sample 1, class 2 is column 6 + 0 + 2 = 8.
                const int col = (r - 1) * nS * C + (s - 1) * C + c;
                // Run 1 is in grid row 2, below the caption row and the class headings. The level
                // is passed as 0 when there is a single one.
                for (int run = 1; run <= 16; ++run)
                    cube.set(r, s, c, run, basDateInput::CellNumber(sheet.TextMatrix(run + 1, col), run, nR > 1 ? r : 0, [&] {
                                 return QStringLiteral("%1回の分類値の %2 番目").arg(s).arg(c);
                             }));
            }
    ClassData = std::move(cube);
}

namespace {

// The unit of the last decimal typed in a cell ("33.3" 0.1, "40" 1, "3.33e1" 0.1), read as
// the leading number is read (blanks anywhere skipped); empty for a cell without a number.
std::optional<double> TypedUnit(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    if (t.startsWith(QLatin1Char('&'))) return 1.0;   // a hexadecimal or octal number is whole
    // Every part of the pattern is optional, so it matches any text; the digit test below is what
    // detects a cell without a number.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eEdD]([+-]?[0-9]+))?"));
    const QRegularExpressionMatch m = number.match(t);
    if (m.captured(1).isEmpty() && m.captured(2).isEmpty()) return std::nullopt;
    // Bounding the exponent keeps the conversion to int within range.
    const int exponent = int(std::clamp<qlonglong>(m.captured(3).toLongLong(), -400, 400));
    return std::pow(10.0, double(exponent - m.captured(2).size()));
}

QString ShareSumText(int run, int level, int sample, bool withOuter, const QString& fault)
{
    const QString where = QStringLiteral("実験 %1、").arg(run)
                          + (withOuter ? QStringLiteral("Ｒ%1、").arg(level) : QString())
                          + QStringLiteral("%1回の分類値").arg(sample);
    return where + fault + QStringLiteral("各サンプルの分類値は合計が 100 になるように入力してください。");
}

QString NoNumberText(int run, int level, int sample, int cls, bool withOuter, const QString& text)
{
    return QStringLiteral("実験 %1、").arg(run) + (withOuter ? QStringLiteral("Ｒ%1、").arg(level) : QString())
           + QStringLiteral("%1回の分類値の %2 番目「%3」は数値ではありません。分類値は数値で入力してください。")
                 .arg(sample)
                 .arg(cls)
                 .arg(text);
}

} // namespace

void CheckShareSums(const pf::FlexGridModel& sheet)
{
    // Only measured values entered as shares have a total to keep; other kinds pass unchecked.
    if (IsClassifiedMeasured != -1) return;
    CheckShareSums(sheet, int(mdlDeclare::OuterFactorDf) + 1, SampleCount, ClassCount);
}

void CheckShareSums(const pf::FlexGridModel& sheet, int outerLevels, int samples, int classes)
{
    const int nR = std::max(0, outerLevels), nS = std::max(0, samples), C = std::max(0, classes);
    if (sheet.Rows() < 18 || int64_t(sheet.Cols()) < int64_t(nR) * nS * C + 1) return;
    for (int run = 1; run <= 16; ++run)
        for (int r = 1; r <= nR; ++r)
            for (int s = 1; s <= nS; ++s) {
                double sum = 0, unit = 0;
                bool typed = false;
                for (int c = 1; c <= C; ++c) {
                    const QString text = sheet.TextMatrix(run + 1, (r - 1) * nS * C + (s - 1) * C + c);
                    // A blank cell counts as 0 if its sample has another entry; a sample with
                    // nothing but blanks is refused after the loop.
                    if (text.trimmed().isEmpty()) continue;
                    typed = true;
                    // A cell with no number is no share of 0: it is named, not summed.
                    const std::optional<double> u = TypedUnit(text);
                    if (!u)
                        throw pf::RuntimeError(NoNumberText(run, r, s, c, nR > 1, text), 13);
                    sum += pf::Val(text);
                    // The coarsest cell sets the tolerance: "33.3" beside "33" gives a unit of 1.
                    unit = std::max(unit, *u);
                }
                if (!typed)
                    throw pf::RuntimeError(ShareSumText(run, r, s, nR > 1, QStringLiteral("が入力されていません。")), 5);
                // A unit of 0 arises when the typed exponent is so low that the power underflows;
                // 1 is used then.
                if (unit == 0) unit = 1;
                // Decimal fractions add up only nearly in binary: a sum on the border passes.
                const double allowed = C * unit / 2 * (1 + 1e-9) + 1e-9;
                // Three cells of "33.3" sum to 99.9 and pass, as 3 * 0.1 / 2 allows 0.15; a sum of
                // 98 typed in whole numbers fails against 1.5. The negated <= also rejects a sum
                // that is not a number.
                if (!(std::fabs(sum - 100) <= allowed))
                    throw pf::RuntimeError(
                        ShareSumText(run, r, s, nR > 1, QStringLiteral("の合計が %1 です。").arg(pf::CStr(sum))), 5);
            }
}

void AccumulateClasses()
{
    const int nR = ClassData.levels(), nS = ClassData.samples(), C = ClassData.classes();
    basDateInput::ClassCube cube;
    cube.resize(nR, nS, C);
    for (int s = 1; s <= nS; ++s)
        for (int run = 1; run <= 16; ++run)
            for (int r = 1; r <= nR; ++r) {
                // The sum restarts for each sample, run and level: ordered classes 20, 30, 50
                // become 20, 50, 100, so the last class holds the total. Unordered classes are
                // copied unchanged.
                double sum = 0.0;
                for (int c = 1; c <= C; ++c) {
                    sum += ClassData.at(r, s, c, run);
                    cube.set(r, s, c, run, UnorderedClasses == -1 ? ClassData.at(r, s, c, run) : sum);
                }
            }
    CumClassData = std::move(cube);
}

} // namespace basKRBnRui
