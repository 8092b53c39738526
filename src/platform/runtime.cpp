#include "platform/runtime.h"

#include "platform/app.h"

#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <string>

namespace pf {

namespace {

[[noreturn]] void overflow() { throw RuntimeError(QStringLiteral("オーバーフローしました。"), 6); }
[[noreturn]] void badArgument()
{
    throw RuntimeError(QStringLiteral("プロシージャの呼び出し、または引数が不正です。"), 5);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int digitValue(QChar c)
{
    if (isDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return 99;
}

// "&H..." / "&O..." / "&...": i is just past the '&'.
double radixValue(const QString& s, int i)
{
    const int n = s.size();
    auto skip = [&] { while (i < n && isBlank(s[i])) ++i; };
    skip();
    int base = 8;
    if (i < n && (s[i] == u'H' || s[i] == u'h')) { base = 16; ++i; }
    else if (i < n && (s[i] == u'O' || s[i] == u'o')) ++i;
    quint64 v = 0;
    for (skip(); i < n && digitValue(s[i]) < base; ++i, skip()) {
        v = v * base + digitValue(s[i]);
        if (v > 0xFFFFFFFFull) overflow();
    }
    if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

QString stripNegativeZero(QString t) { return t == QLatin1String("-0") ? QStringLiteral("0") : t; }

// General form with the given significant digits, as the classic runtime writes it.
QString generalText(double v, int digits)
{
    if (v == 0) return QStringLiteral("0");
    QString t = QString::number(v, 'g', digits);   // C locale, trailing zeros dropped
    t.replace(u'e', u'E');
    return stripNegativeZero(t);
}

// The digits of v >= 0 rounded half away from zero to `decimals` places, taken from
// its text of 15 significant digits. intPart has no leading zeros ("" for zero).
void roundedDigits(double v, int decimals, std::string& intPart, std::string& frac)
{
    std::string digits;
    int point;   // digits before the decimal point
    if (v == 0) {
        digits = "0";
        point = 1;
    } else {
        const QByteArray e = QByteArray::number(v, 'e', 14);   // d.dddddddddddddde+XX
        const int ePos = e.indexOf('e');
        const int exp = e.mid(ePos + 1).toInt();
        const std::string mant = e.left(1).toStdString() + e.mid(2, ePos - 2).toStdString();
        if (exp >= 0) {
            digits = mant;
            point = exp + 1;
            if (int(digits.size()) < point) digits.append(point - digits.size(), '0');
        } else {
            digits = std::string(-exp - 1, '0') + mant;
            point = 0;
        }
    }
    const size_t keep = point + decimals;
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    const bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = int(keep) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else { digits.insert(digits.begin(), '1'); ++point; }
    }
    intPart = digits.substr(0, point);
    intPart.erase(0, intPart.find_first_not_of('0') == std::string::npos
                         ? intPart.size() : intPart.find_first_not_of('0'));
    frac = digits.substr(point);
}

struct MaskToken {
    enum Kind { Zero, Hash, Point, Comma, Literal } kind;
    QString text;   // Literal only
};

std::vector<MaskToken> tokenize(const QString& mask, bool& percent)
{
    std::vector<MaskToken> out;
    bool seenPoint = false;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'0') out.push_back({MaskToken::Zero, {}});
        else if (c == u'#') out.push_back({MaskToken::Hash, {}});
        else if (c == u'.' && !seenPoint) { out.push_back({MaskToken::Point, {}}); seenPoint = true; }
        else if (c == u',') out.push_back({MaskToken::Comma, {}});
        else if (c == u'\\' && i + 1 < mask.size()) out.push_back({MaskToken::Literal, QString(mask[++i])});
        else if (c == u'"') {
            const int end = mask.indexOf(u'"', i + 1);
            const int stop = end < 0 ? mask.size() : end;
            out.push_back({MaskToken::Literal, mask.mid(i + 1, stop - i - 1)});
            i = stop;
        } else {
            if (c == u'%') percent = true;
            out.push_back({MaskToken::Literal, QString(c)});
        }
    }
    return out;
}

QStringList sections(const QString& mask)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"') quoted = !quoted;
        if (c == u';' && !quoted) { out << cur; cur.clear(); continue; }
        cur += c;
        if (c == u'\\' && i + 1 < mask.size()) cur += mask[++i];
    }
    out << cur;
    return out;
}

bool isDigitToken(const MaskToken& t) { return t.kind == MaskToken::Zero || t.kind == MaskToken::Hash; }

} // namespace

double Val(const QString& s)
{
    const int n = s.size();
    if (n > 0 && n <= 64) {
        // A plain decimal ("-12.345", "3", ".5"), the common case, read directly: the same
        // characters go to the conversion as below.
        char plain[64];
        bool digit = false, point = false, isPlain = true;
        for (int k = 0; k < n && isPlain; ++k) {
            const char16_t c = s[k].unicode();
            if (c >= u'0' && c <= u'9') digit = true;
            else if (c == u'.' && !point) point = true;
            else if (!(c == u'-' && k == 0)) isPlain = false;
            plain[k] = char(c);
        }
        double v = 0;
        if (isPlain && digit) {
            const auto [ptr, ec] = std::from_chars(plain, plain + n, v);
            if (ec == std::errc() && ptr == plain + n) return v == 0 ? 0.0 : v;
        }
    }
    int i = 0;
    auto skip = [&] { while (i < n && isBlank(s[i])) ++i; };
    skip();
    if (i < n && s[i] == u'&') return radixValue(s, i + 1);

    std::string buf;
    int intDigits = 0, leadingFracZeros = 0;   // for the magnitude of an out-of-range result
    bool anyDigit = false, nonZeroSeen = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) { if (s[i] == u'-') buf += '-'; ++i; }
    for (skip(); i < n && isDigit(s[i]); ++i, skip()) {
        buf += char(s[i].unicode());
        anyDigit = true;
        if (s[i] != u'0') nonZeroSeen = true;
        if (nonZeroSeen) ++intDigits;
    }
    if (i < n && s[i] == u'.') {
        buf += '.';
        for (++i, skip(); i < n && isDigit(s[i]); ++i, skip()) {
            buf += char(s[i].unicode());
            anyDigit = true;
            if (s[i] != u'0') nonZeroSeen = true;
            else if (!nonZeroSeen) ++leadingFracZeros;
        }
    }
    if (!anyDigit) return 0;
    long long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        auto skipJ = [&] { while (j < n && isBlank(s[j])) ++j; };
        skipJ();
        bool negative = false;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) { negative = s[j] == u'-'; ++j; skipJ(); }
        if (j < n && isDigit(s[j])) {
            for (; j < n && isDigit(s[j]); ++j, skipJ())
                if (exponent < 100000) exponent = exponent * 10 + (s[j].unicode() - u'0');
            if (negative) exponent = -exponent;
            buf += 'e' + std::to_string(exponent);
        }
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (!nonZeroSeen) return 0;
        const long long magnitude = exponent + (intDigits > 0 ? intDigits : -leadingFracZeros);
        if (magnitude > 0) overflow();
        return 0;   // underflow
    }
    return v == 0 ? 0.0 : v;   // no negative zero
}

bool IsNumberText(const QString& text)
{
    // Spaces, a sign, digits with a point (or a point and digits), an exponent of E or D
    // with its digits, spaces; nothing else, but for a line feed that ends the text.
    const QChar* c = text.constData();
    qsizetype n = text.size();
    if (n > 0 && c[n - 1] == u'\n') --n;
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && c[k] >= u'0' && c[k] <= u'9'; };
    auto digits = [&] {
        const qsizetype start = i;
        while (digit(i)) ++i;
        return i > start;
    };
    while (i < n && (c[i] == u' ' || c[i] == u'\t')) ++i;
    if (i < n && (c[i] == u'+' || c[i] == u'-')) ++i;
    if (digits()) {
        if (i < n && c[i] == u'.') {
            ++i;
            digits();
        }
    } else {
        if (!(i < n && c[i] == u'.')) return false;
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (c[i] == u'e' || c[i] == u'E' || c[i] == u'd' || c[i] == u'D')) {
        ++i;
        if (i < n && (c[i] == u'+' || c[i] == u'-')) ++i;
        if (!digits()) return false;
    }
    while (i < n && (c[i] == u' ' || c[i] == u'\t')) ++i;
    return i == n;
}

int16_t CInt(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) overflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) overflow();
    return static_cast<int32_t>(r);
}

float CSng(double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        // Values just above FLT_MAX still round to it.
        const float f = static_cast<float>(value);
        if (std::isinf(f)) overflow();
        return f;
    }
    return static_cast<float>(value);
}

QString CStr(double value) { return generalText(value, 15); }
QString CStr(float value) { return generalText(static_cast<double>(value), 7); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString Str(double value) { return value < 0 ? CStr(value) : QLatin1Char(' ') + CStr(value); }
QString Str(float value) { return value < 0 ? CStr(value) : QLatin1Char(' ') + CStr(value); }

QString Format(double value, const QString& mask)
{
    if (mask.isEmpty()) return CStr(value);
    // No digits to show for an infinity or NaN (nor for a number a percent sign takes
    // past the largest double): the cell stays empty, as for a value not computed.
    if (!std::isfinite(value)) return QString();
    const QStringList secs = sections(mask);
    QString m = secs[0];
    bool signInSection = false;
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty()) { m = secs[1]; signInSection = true; }
    else if (value == 0 && secs.size() >= 3 && !secs[2].isEmpty()) m = secs[2];

    bool percent = false;
    const std::vector<MaskToken> tokens = tokenize(m, percent);
    size_t pointAt = tokens.size();
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k].kind == MaskToken::Point) { pointAt = k; break; }

    // Integer section: placeholders, grouping, scaling.
    int firstDigit = -1, lastDigit = -1;
    for (size_t k = 0; k < pointAt; ++k)
        if (isDigitToken(tokens[k])) { if (firstDigit < 0) firstDigit = int(k); lastDigit = int(k); }
    bool grouping = false;
    int scale = 0;
    for (size_t k = 0; k < pointAt; ++k) {
        if (tokens[k].kind != MaskToken::Comma) continue;
        if (firstDigit >= 0 && int(k) > firstDigit && int(k) < lastDigit) grouping = true;
        else if (lastDigit >= 0 && int(k) > lastDigit) ++scale;
    }
    // Integer digits shown at least: from the first '0' placeholder to the point.
    int intPlaces = 0, firstZero = -1, decimals = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (!isDigitToken(tokens[k])) continue;
        if (k > pointAt) { ++decimals; continue; }
        if (tokens[k].kind == MaskToken::Zero && firstZero < 0) firstZero = intPlaces;
        ++intPlaces;
    }
    const int minDigits = firstZero < 0 ? 0 : intPlaces - firstZero;

    double v = std::fabs(value);
    if (percent) v *= 100;
    for (int k = 0; k < scale; ++k) v /= 1000;
    if (!std::isfinite(v)) return QString();
    std::string intDigits, frac;
    roundedDigits(v, decimals, intDigits, frac);
    const bool allZero = intDigits.empty() && frac.find_first_not_of('0') == std::string::npos;

    std::string d = intDigits;
    if (int(d.size()) < minDigits) d.insert(0, minDigits - d.size(), '0');

    // Which trailing decimal '#' places drop their zeros.
    std::vector<bool> shown(decimals, true);
    {
        int j = decimals - 1;
        for (size_t k = tokens.size(); k-- > pointAt && j >= 0;) {
            if (!isDigitToken(tokens[k])) continue;
            if (tokens[k].kind == MaskToken::Hash && frac[j] == '0') shown[j--] = false;
            else break;
        }
    }

    auto emitDigits = [&](QString& out, int from, int to) {   // d[from, to)
        for (int i = from; i < to; ++i) {
            out += QLatin1Char(d[i]);
            const int fromRight = int(d.size()) - 1 - i;
            if (grouping && fromRight > 0 && fromRight % 3 == 0) out += QLatin1Char(',');
        }
    };

    // Integer part, right to left: one digit per placeholder, the leftmost takes the rest.
    QStringList pieces;
    int remaining = int(d.size());
    for (int k = int(pointAt) - 1; k >= 0; --k) {
        const MaskToken& t = tokens[k];
        QString piece;
        if (t.kind == MaskToken::Literal) piece = t.text;
        else if (isDigitToken(t)) {
            const int take = k == firstDigit ? remaining : std::min(remaining, 1);
            emitDigits(piece, remaining - take, remaining);
            remaining -= take;
        }
        pieces.prepend(piece);
    }
    QString out = pieces.join(QString());
    if (firstDigit < 0 && pointAt < tokens.size()) emitDigits(out, 0, int(d.size()));

    int j = 0;
    for (size_t k = pointAt; k < tokens.size(); ++k) {
        const MaskToken& t = tokens[k];
        if (t.kind == MaskToken::Point) out += QLatin1Char('.');
        else if (t.kind == MaskToken::Literal) out += t.text;
        else if (isDigitToken(t)) { if (shown[j]) out += QLatin1Char(frac[j]); ++j; }
    }
    if (value < 0 && !signInSection && !allZero) out.prepend(QLatin1Char('-'));
    return out;
}

QString LTrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\u3000')) ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && (s[n - 1] == u' ' || s[n - 1] == u'\u3000')) --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
int Len(const QString& s) { return int(s.size()); }

QString Left(const QString& s, int length)
{
    if (length < 0) badArgument();
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0) badArgument();
    return s.right(length);
}

QString Mid(const QString& s, int start, int length)
{
    if (start < 1) badArgument();
    if (start > s.size()) return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

} // namespace pf
