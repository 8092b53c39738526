#pragma once
// The worksheet in place of the spreadsheet object: cells addressed (row, column)
// from 1, holding pf::Variant values or formulas, and the F quantile FINV.
//
// A cell set to a text that begins with "=" holds a formula, evaluated whenever the
// cell is read. Formulas: a number, a cell reference (A1, $A$1, R1C1; letters in any
// case) or FINV(p, d1, d2) (any case) whose arguments are again such terms, e.g.
// "=finv(a2,b1,c1)". In an argument an empty cell counts as 0.
//
// Reading a formula cell gives a number, or one of the worksheet's error values as
// a text (test with Worksheet::isError):
//   "#NUM!"   FINV with p outside (0, 1] or a degree of freedom below 1 (see Finv)
//   "#VALUE!" an argument that is a text or a Boolean, or a wrong argument count
//   "#NAME?"  an unknown function or a formula that cannot be read
//   "#REF!"   a reference outside the sheet or a formula that refers to itself
// An error value of a referenced cell passes through. Note that Val/toNumber() of
// an error value is 0: callers must check isError (or use number()) first.
#include "platform/variant.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>

namespace pf {

// The spreadsheet's FINV: the x with P(F(d1, d2) > x) = p, by Boost.Math's
// quantile(complement(fisher_f_distribution(d1, d2), p)). The degrees of freedom are
// truncated to whole numbers as the spreadsheet does. No value (never an exception)
// for p not in (0, 1], a degree of freedom below 1 or from 1e10 on, or NaN.
std::optional<double> Finv(double p, double d1, double d2);
// The spreadsheet's FDIST: P(F(d1, d2) > x), the p-value of a ratio x, by Boost.Math's
// cdf(complement(fisher_f_distribution(d1, d2), x)), degrees of freedom truncated as for
// Finv. No value for x below 0 or not finite, or degrees of freedom Finv refuses.
std::optional<double> Fdist(double x, double d1, double d2);

class Worksheet {
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    // A cell of the sheet, as Cells(r, c) gives it: assign to set its content,
    // convert to Variant (or call value()) to read its value.
    class Cell {
    public:
        Cell(const Cell&) = default;
        Cell& operator=(const Variant& content);
        Cell& operator=(const Cell& other);   // copies the other cell's value
        operator Variant() const { return value(); }
        Variant value() const;
        // The content as entered: the formula text, or the value's text.
        QString formula() const;
        bool hasFormula() const;
        int row() const { return row_; }
        int column() const { return column_; }

    private:
        friend class Worksheet;
        Cell(Worksheet* sheet, int row, int column) : sheet_(sheet), row_(row), column_(column) {}
        Worksheet* sheet_;
        int row_, column_;
    };

    // A row or column outside the sheet raises error 1004.
    Cell Cells(int row, int column);
    // By address: "E2", "$E$2" or "R2C5".
    Cell Range(const QString& address);

    void setCell(int row, int column, const Variant& content);
    // The content as set (a formula stays its "=..." text).
    Variant content(int row, int column) const;
    // The value: a formula evaluated, else the content.
    Variant value(int row, int column) const;
    // The value when it is a number, else no value (Empty, text, error value).
    std::optional<double> number(int row, int column) const;

    void clear() { cells_.clear(); }

    static bool isError(const Variant& value);
    // (row, column) of an A1 or R1C1 address, or no value when it is none.
    static std::optional<std::pair<int, int>> parseAddress(const QString& address);

private:
    friend class FormulaEvaluator;
    std::map<std::pair<int, int>, Variant> cells_;
};

// The one worksheet of the program; always available.
Worksheet& theWorksheet();

} // namespace pf
