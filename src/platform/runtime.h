#pragma once
// The classic runtime's conversion and text functions, with its exact rules.
// Every failure throws pf::RuntimeError with the runtime's number and description.
#include <QString>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace pf {

// The leading number of a text. Blanks, tabs and line feeds are skipped anywhere
// ("1 2.5" -> 12.5); "&H10" -> 16 and "&O17" (or "&17") -> 15, a hexadecimal or
// octal value up to FFFF being a 16-bit and up to FFFFFFFF a 32-bit signed number
// ("&HFFFF" -> -1); "1e3" and "1d3" -> 1000; no number -> 0 ("ア", "", "abc").
// Only ASCII digits count. A number too large for a Double raises error 6.
double Val(const QString& text);
// True when the whole text, blanks around it aside, is one plain decimal number
// ("-2.5", ".5", "1e3", "3."): what a file reader accepts as a number.
bool IsNumberText(const QString& text);

// Whole numbers: round half to even ("banker's rounding"); a result outside the
// type (or NaN) raises error 6 "オーバーフローしました。".
int16_t CInt(double value);
int32_t CLng(double value);
// Single precision; a value beyond the range of a Single raises error 6.
float CSng(double value);

// Shortest general text of a number: 15 significant digits for a Double, 7 for a
// Single; trailing zeros dropped; exponent form for exponents below -4 or from the
// precision on, as "1E+15", "1E-05". 1 -> "1", 2.5 -> "2.5", 1/3 -> "0.333333333333333".
QString CStr(double value);
QString CStr(float value);
QString CStr(bool value);   // "True" / "False"
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString CStr(T value) { return QString::number(value); }

// CStr with a leading blank for a non-negative number.
QString Str(double value);
QString Str(float value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString Str(T value)
{
    if constexpr (std::is_signed_v<T>)
        if (value < 0) return CStr(value);
    return QLatin1Char(' ') + CStr(value);
}

// Numeric display masks: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point (always shown: Format(2, "#.##") = "2."),
// "," between integer digits a thousands separator, "," just before the point
// (or at the end of the integer digits) divides by 1000, "%" multiplies by 100;
// anything else is literal text ("#0.0cm"), also "\x" and "quoted" text. Up to
// three sections "positive;negative;zero". Digits come from the number's text of
// 15 significant digits, rounded half away from zero. A negative number whose
// shown digits are all zero has no minus sign. An empty mask gives CStr. An
// infinity or NaN (also one the "%" scaling makes) gives "": no digits to show.
QString Format(double value, const QString& mask);

// Text helpers. Trim removes blanks (U+0020) and ideographic spaces (U+3000).
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
int Len(const QString& s);
// Left/Right: a negative length raises error 5; a length past the end gives all.
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
// Mid from the 1-based position start; length < 0 means "to the end". start < 1
// raises error 5; a start past the end gives "".
QString Mid(const QString& s, int start, int length = -1);

} // namespace pf
