#include "conditions/CountLimits.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/runtime.h"

namespace countlimits {

std::optional<double> LeadingNumber(const QString& text)
{
    try {
        return pf::Val(text);
    } catch (const pf::RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int> Whole16(const QString& text)
{
    const std::optional<double> v = LeadingNumber(text);
    if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < -32768.0 || *v > 32767.0) return std::nullopt;
    return int(*v);
}

namespace {

bool Within(const QString& text, int lowest, int highest)
{
    const std::optional<int> n = Whole16(text);
    return n && *n >= lowest && *n <= highest;
}

} // namespace

bool TakesClasses(Kind kind)
{
    return kind == Kind::ClassMeasured || kind == Kind::ClassCounted || kind == Kind::MultiMeasured
           || kind == Kind::MultiCounted;
}

int WholeCount(const QString& text) { return Whole16(text).value_or(0); }

int MaxSamples(Kind kind, int outerLevels, int classes)
{
    const int L = std::max(1, outerLevels);
    // Measured values: a block of the samples and their count column per outer level,
    // after the run numbers.
    if (kind == Kind::Measured) return (kMaxSheetColumns - 1) / L - 1;
    // The classified sheet: every sample's classes in each outer level's block, after the
    // run numbers and one more column.
    const bool classifiedSheet = kind == Kind::MultiMeasured || kind == Kind::MultiCounted
                                 || (kind == Kind::ClassMeasured && classes > 2);
    if (classifiedSheet) return (kMaxSheetColumns - 2) / (L * std::max(1, classes));
    return kMaxCount16;
}

std::optional<OutOfRange> FirstOutOfRange(const Conditions& c)
{
    const int C = WholeCount(c.classes);
    if (TakesClasses(c.kind) && !Within(c.classes, 2, kMaxClasses))
        return OutOfRange{QStringLiteral("分類の数"), c.classes, 2, kMaxClasses};
    if (c.outer && !Within(c.levels, 2, kMaxOuterLevels))
        return OutOfRange{QStringLiteral("外側因子の水準数"), c.levels, 2, kMaxOuterLevels};
    if (c.kind == Kind::None) return std::nullopt;  // no sheet is laid out for no kind
    const int L = c.outer ? WholeCount(c.levels) : 1;
    const int most = MaxSamples(c.kind, L, C);
    const int fewest = c.constant ? 1 : 0;
    if (!c.varying && !Within(c.samples, fewest, most))
        return OutOfRange{QStringLiteral("繰り返し数又はサンプリング数"), c.samples, fewest, most};
    if (c.varying && (c.kind == Kind::Measured || c.kind == Kind::Counted) && !Within(c.maximum, 2, most))
        return OutOfRange{QStringLiteral("繰り返し数のＭＡＸ"), c.maximum, 2, most};
    return std::nullopt;
}

QString RefusalText(const QString& path, const OutOfRange& r)
{
    const QString name = QFileInfo(path).fileName();
    const QString given = r.text.trimmed().isEmpty() ? QStringLiteral("空欄") : QStringLiteral("「%1」").arg(r.text);
    return QStringLiteral("「%1」は%2が%3で、%4～%5 の範囲にないため、読み込めません。")
        .arg(name, r.name, given, QString::number(r.lowest), QString::number(r.highest));
}

} // namespace countlimits
