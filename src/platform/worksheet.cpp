#include "platform/worksheet.h"

#include "platform/app.h"
#include "platform/runtime.h"

#include <QRegularExpression>
#include <boost/math/distributions/fisher_f.hpp>

#include <cmath>
#include <set>

namespace pf {

std::optional<double> Finv(double p, double d1, double d2)
{
    if (!(p > 0 && p <= 1)) return std::nullopt;
    if (!std::isfinite(d1) || !std::isfinite(d2)) return std::nullopt;
    d1 = std::trunc(d1);
    d2 = std::trunc(d2);
    if (d1 < 1 || d2 < 1 || d1 >= 1e10 || d2 >= 1e10) return std::nullopt;
    try {
        const double x = boost::math::quantile(
            boost::math::complement(boost::math::fisher_f_distribution<double>(d1, d2), p));
        if (!std::isfinite(x)) return std::nullopt;
        return x;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> Fdist(double x, double d1, double d2)
{
    if (!(x >= 0) || !std::isfinite(x)) return std::nullopt;
    if (!std::isfinite(d1) || !std::isfinite(d2)) return std::nullopt;
    d1 = std::trunc(d1);
    d2 = std::trunc(d2);
    if (d1 < 1 || d2 < 1 || d1 >= 1e10 || d2 >= 1e10) return std::nullopt;
    try {
        const double p = boost::math::cdf(
            boost::math::complement(boost::math::fisher_f_distribution<double>(d1, d2), x));
        if (!std::isfinite(p)) return std::nullopt;
        return p;
    } catch (...) {
        return std::nullopt;
    }
}

namespace {

const QString kNum = QStringLiteral("#NUM!");
const QString kValue = QStringLiteral("#VALUE!");
const QString kName = QStringLiteral("#NAME?");
const QString kRef = QStringLiteral("#REF!");

void checkCell(int row, int column)
{
    if (row < 1 || row > Worksheet::MaxRows || column < 1 || column > Worksheet::MaxColumns)
        throw RuntimeError(QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"), 1004);
}

bool isFormula(const Variant& v) { return v.isText() && v.toText().startsWith(QLatin1Char('=')); }

} // namespace

// Evaluates the formula of one cell; `visiting` guards against a formula that
// refers to itself through other cells.
class FormulaEvaluator {
public:
    FormulaEvaluator(const Worksheet& sheet, std::set<std::pair<int, int>>& visiting)
        : sheet_(sheet), visiting_(visiting) {}

    Variant cellValue(int row, int column)
    {
        const Variant content = sheet_.content(row, column);
        if (!isFormula(content)) return content;
        const auto key = std::make_pair(row, column);
        if (!visiting_.insert(key).second) return kRef;
        text_ = content.toText();
        pos_ = 1;
        Variant v = term();
        skip();
        if (!failed_.isEmpty()) v = failed_;
        else if (pos_ < text_.size()) v = kName;
        visiting_.erase(key);
        return v;
    }

private:
    void skip() { while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_; }
    bool take(QChar c)
    {
        skip();
        if (pos_ < text_.size() && text_[pos_] == c) { ++pos_; return true; }
        return false;
    }
    Variant fail(const QString& error)
    {
        if (failed_.isEmpty()) failed_ = error;
        return failed_;
    }

    Variant term()
    {
        skip();
        if (take(u'-')) { const Variant v = term(); return v.isNumber() ? Variant(-v.toNumber()) : v; }
        if (take(u'+')) return term();
        static const QRegularExpression number(
            QStringLiteral("\\G(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
        static const QRegularExpression word(QStringLiteral("\\G[A-Za-z_$][A-Za-z0-9_$]*"));
        if (auto m = number.match(text_, pos_); m.hasMatch()) {
            pos_ += m.capturedLength();
            return Val(m.captured());
        }
        const auto m = word.match(text_, pos_);
        if (!m.hasMatch()) return fail(kName);
        pos_ += m.capturedLength();
        const QString name = m.captured();
        if (take(u'(')) return call(name.toUpper());
        const auto address = Worksheet::parseAddress(name);
        if (!address) return fail(kName);
        if (address->first < 1 || address->first > Worksheet::MaxRows || address->second < 1
            || address->second > Worksheet::MaxColumns)
            return fail(kRef);
        FormulaEvaluator inner(sheet_, visiting_);
        return inner.cellValue(address->first, address->second);
    }

    Variant call(const QString& name)
    {
        std::vector<Variant> args;
        if (!take(u')')) {
            do args.push_back(term());
            while (take(u','));
            if (!take(u')')) return fail(kName);
        }
        if (name != QLatin1String("FINV")) return fail(kName);
        if (args.size() != 3) return fail(kValue);
        double x[3];
        for (int k = 0; k < 3; ++k) {
            const Variant& a = args[k];
            if (Worksheet::isError(a)) return fail(a.toText());
            if (a.isText() || a.isBool()) return fail(kValue);
            x[k] = a.toNumber();   // Empty counts as 0
        }
        const auto f = Finv(x[0], x[1], x[2]);
        return f ? Variant(*f) : fail(kNum);
    }

    const Worksheet& sheet_;
    std::set<std::pair<int, int>>& visiting_;
    QString text_;
    qsizetype pos_ = 0;
    QString failed_;
};

// ---------------------------------------------------------------- Worksheet

bool Worksheet::isError(const Variant& value)
{
    if (!value.isText()) return false;
    const QString t = value.toText();
    return t == kNum || t == kValue || t == kName || t == kRef;
}

std::optional<std::pair<int, int>> Worksheet::parseAddress(const QString& address)
{
    QString a = address.trimmed().toUpper();
    a.remove(QLatin1Char('$'));
    static const QRegularExpression r1c1(QStringLiteral("^R([0-9]{1,8})C([0-9]{1,6})$"));
    static const QRegularExpression a1(QStringLiteral("^([A-Z]{1,3})([0-9]{1,8})$"));
    if (const auto m = r1c1.match(a); m.hasMatch()) return std::make_pair(m.captured(1).toInt(), m.captured(2).toInt());
    if (const auto m = a1.match(a); m.hasMatch()) {
        int column = 0;
        for (QChar c : m.captured(1)) column = column * 26 + (c.unicode() - u'A' + 1);
        return std::make_pair(m.captured(2).toInt(), column);
    }
    return std::nullopt;
}

void Worksheet::setCell(int row, int column, const Variant& content)
{
    checkCell(row, column);
    if (content.isEmpty()) cells_.erase({row, column});
    else cells_[{row, column}] = content;
}

Variant Worksheet::content(int row, int column) const
{
    checkCell(row, column);
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? Variant() : it->second;
}

Variant Worksheet::value(int row, int column) const
{
    std::set<std::pair<int, int>> visiting;
    return FormulaEvaluator(*this, visiting).cellValue(row, column);
}

std::optional<double> Worksheet::number(int row, int column) const
{
    const Variant v = value(row, column);
    if (!v.isNumber()) return std::nullopt;
    return v.toNumber();
}

Worksheet::Cell Worksheet::Cells(int row, int column)
{
    checkCell(row, column);
    return Cell(this, row, column);
}

Worksheet::Cell Worksheet::Range(const QString& address)
{
    const auto a = parseAddress(address);
    if (!a) throw RuntimeError(QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"), 1004);
    return Cells(a->first, a->second);
}

Worksheet::Cell& Worksheet::Cell::operator=(const Variant& content)
{
    sheet_->setCell(row_, column_, content);
    return *this;
}

Worksheet::Cell& Worksheet::Cell::operator=(const Cell& other)
{
    return *this = other.value();
}

Variant Worksheet::Cell::value() const { return sheet_->value(row_, column_); }
QString Worksheet::Cell::formula() const { return sheet_->content(row_, column_).toText(); }
bool Worksheet::Cell::hasFormula() const { return isFormula(sheet_->content(row_, column_)); }

Worksheet& theWorksheet()
{
    static Worksheet sheet;
    return sheet;
}

} // namespace pf
