#include "datasheet/PlanFile.h"

#include <cmath>
#include <functional>
#include <initializer_list>

#include "array/SplitStages.h"
#include "conditions/CountLimits.h"
#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace PlanFile {

namespace {

pf::RuntimeError TypeMismatch() { return pf::RuntimeError(QStringLiteral("型が一致しません。"), 13); }
pf::RuntimeError OutOfRange() { return pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9); }

// A value that must read as a Boolean (#TRUE#, #FALSE#, a number, "True"/"False", empty).
pf::Variant AsBool(const pf::Variant& v)
{
    if (v.isEmpty() || v.isBool()) return v;
    try {
        return pf::Variant(v.toBool());  // raises the type mismatch for any other text
    } catch (const pf::RuntimeError&) {
        throw TypeMismatch();  // a number beyond a Double too
    }
}

// A value that must read as a number (empty counts as 0); a number beyond a Double is a
// value of another kind.
double AsNumber(const pf::Variant& v)
{
    if (v.isBool()) return v.toNumber();
    if (v.isText() && !pf::IsNumberText(v.toText())) throw TypeMismatch();
    try {
        return v.toNumber();
    } catch (const pf::RuntimeError&) {
        throw TypeMismatch();
    }
}

// A whole number within [lo, hi], however far beyond it the file's number lies.
int AsWhole(const pf::Variant& v, int lo, int hi)
{
    const double x = AsNumber(v);
    if (!(x > lo - 1 && x < hi + 1)) throw OutOfRange();
    const int n = pf::CLng(x);
    if (n < lo || n > hi) throw OutOfRange();
    return n;
}

// A colour: a 32-bit number; a larger one is a value of another kind.
int AsColour(const pf::Variant& v)
{
    const double x = AsNumber(v);
    if (!(std::fabs(x) < 2147483647.5)) throw TypeMismatch();
    return pf::CLng(x);
}

pf::Variant AsText(const pf::Variant& v) { return v.isEmpty() ? v : pf::Variant(v.toText()); }

struct Source {
    pf::QuotedReader& r;
    pf::Variant next()
    {
        if (r.atEnd()) throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        return r.next();
    }
};

// The counts of block 1 within the ranges the conditions screen confirms: a plan that
// gives 1000 outer levels would lay out a sheet of a million columns. A count is kept as
// the text of its box, whatever its size ("40000", or more than any number holds), and
// refused here by its name, its text and its range; a box the study does not use is read
// as it was written (the conditions screen confirms a study whatever such a box holds).
void CheckCounts(const PlanValues& p, const QString& name)
{
    using countlimits::Kind;
    const Kind kinds[6] = {Kind::Measured,      Kind::Counted,       Kind::ClassMeasured,
                           Kind::ClassCounted,  Kind::MultiMeasured, Kind::MultiCounted};
    countlimits::Conditions c;
    c.outer = p.conditions[8].toBool();
    c.constant = p.conditions[10].toBool();
    c.varying = p.conditions[11].toBool();
    c.classes = p.conditions[17].toText();
    c.levels = p.conditions[18].toText();
    c.samples = p.conditions[19].toText();
    c.maximum = p.conditions[20].toText();
    // Every kind the file chooses is checked (a file of the program chooses one).
    bool chosen = false;
    for (int i = 0; i < 6; ++i) {
        if (!p.conditions[size_t(2 + i)].toBool()) continue;
        chosen = true;
        c.kind = kinds[i];
        if (const auto r = countlimits::FirstOutOfRange(c)) throw pf::RuntimeError(countlimits::RefusalText(name, *r), 6);
    }
    if (!chosen)
        if (const auto r = countlimits::FirstOutOfRange(c)) throw pf::RuntimeError(countlimits::RefusalText(name, *r), 6);
}

// The level captions of block 5: a level of the array is 1 to 8 (a text without a leading
// number, such as a nested level's, or an empty one reads as none). A larger one would lay
// out a level-value table of as many columns.
void CheckArrayLevels(const PlanValues& p, const QString& name)
{
    auto check = [&name](const QString& caption) {
        // A number beyond a Double is refused by name like any level beyond 8.
        const std::optional<double> v = countlimits::LeadingNumber(caption);
        if (v && (*v == 0 || (*v == std::floor(*v) && *v >= 1 && *v <= 8))) return;
        throw pf::RuntimeError(countlimits::RefusalText(name, {QStringLiteral("直交表の水準"), caption, 1, 8}), 6);
    };
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            check(p.savedLevels[size_t(c)][size_t(r)]);
            check(p.currentLevels[size_t(c)][size_t(r)].toText());
        }
}

// A split plot keeps each 4- or 8-level factor in one group of its pattern: the array's
// levels as the screen shows them and as they were last confirmed.
void CheckSplitPlot(const PlanValues& p, const QString& name)
{
    std::array<int16_t, 7> sizes{};
    if (!p.split[15].toBool() || !SplitStages::PatternSizes(int(p.split[19].toNumber()), sizes)) return;
    std::array<QString, 15> symbols;
    for (int c = 0; c <= 14; ++c) symbols[size_t(c)] = p.split[size_t(c)].toText();
    for (const auto& level : std::initializer_list<std::function<QString(int, int)>>{
             [&p](int run, int column) { return p.currentLevels[size_t(column)][size_t(run)].toText(); },
             [&p](int run, int column) { return p.savedLevels[size_t(column)][size_t(run)]; }})
        if (const auto spread = SplitStages::SpreadFactor(level, symbols, sizes))
            throw pf::RuntimeError(SplitStages::FileText(name, *spread), 6);
}

PlanValues ReadFrom(pf::QuotedReader& reader, const QString& name)
{
    Source in{reader};
    PlanValues p;
    for (int k = 1; k <= kConditions; ++k) {
        pf::Variant v = in.next();
        if ((k >= 3 && k <= 16) || k >= 22) v = AsBool(v);
        else if (k == 17) v = pf::Variant(AsWhole(v, 0, 2));
        else v = AsText(v);  // the counts (18..21) too: checked below, by name, once all is read
        p.conditions[size_t(k - 1)] = v;
    }
    for (auto& g : p.graphs) g = AsBool(in.next());
    for (auto& g : p.grid) g = AsText(in.next());
    for (int k = 1; k <= kSplit; ++k) {
        pf::Variant v = in.next();
        if (k == 16 || k == 17) v = AsBool(v);
        else if (k == 18) v = pf::Variant(AsColour(v));
        else if (k == 20) v = pf::Variant(AsWhole(v, 0, 5));
        else v = AsText(v);
        p.split[size_t(k - 1)] = v;
    }
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            p.savedLevels[size_t(c)][size_t(r)] = in.next().toText();
            p.currentLevels[size_t(c)][size_t(r)] = in.next();
        }
    p.rows = AsWhole(in.next(), 0, kMaxLevelCells);
    p.cols = AsWhole(in.next(), 2, kMaxLevelCells);
    p.cells.reserve(size_t(p.rows) * size_t(p.cols - 2));
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) p.cells.push_back(in.next());
    for (auto& h : p.headers) h = AsText(in.next());
    // A whole plan whose counts the screens cannot take (a shorter file or one of another
    // kind is refused as such first).
    CheckCounts(p, name);
    CheckArrayLevels(p, name);
    CheckSplitPlot(p, name);

    // The optional block: taken only when complete and well formed; anything else after
    // block 8 is ignored, as older files never reach it.
    try {
        std::array<bool, kAllGraphs> graphs{};
        for (auto& g : graphs) {
            const pf::Variant v = AsBool(in.next());
            g = v.toBool();
        }
        const pf::Variant name = in.next();
        if (name.isBool()) throw TypeMismatch();
        p.allGraphs = graphs;
        p.firstColumnName = AsText(name);
        p.hasAllGraphs = true;
    } catch (const pf::RuntimeError&) {
        p.hasAllGraphs = false;
    }
    return p;
}

void WriteTo(pf::QuotedWriter& w, const PlanValues& p)
{
    for (const auto& v : p.conditions) w.write(v);
    for (const auto& v : p.graphs) w.write(v);
    for (const auto& v : p.grid) w.write(v);
    for (const auto& v : p.split) w.write(v);
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) {
            // A caption never saved is an empty line.
            const QString& saved = p.savedLevels[size_t(c)][size_t(r)];
            w.write(saved.isEmpty() ? pf::Variant() : pf::Variant(saved));
            w.write(p.currentLevels[size_t(c)][size_t(r)]);
        }
    w.write(pf::Variant(p.rows));
    w.write(pf::Variant(p.cols));
    size_t n = 0;
    for (int h = 0; h < p.rows; ++h)
        for (int i = 2; i < p.cols; ++i) w.write(n < p.cells.size() ? p.cells[n++] : pf::Variant());
    for (const auto& v : p.headers) w.write(v);
    for (bool g : p.allGraphs) w.write(pf::Variant(g));
    w.write(p.firstColumnName);
}

} // namespace

void Write(const QString& path, const PlanValues& plan)
{
    pf::QuotedWriter w(path);
    WriteTo(w, plan);
    w.commit();
}

QString Text(const PlanValues& plan)
{
    pf::QuotedWriter w(QString{});
    WriteTo(w, plan);
    return w.text();
}

PlanValues Read(const QString& path)
{
    pf::QuotedReader r(path);
    return ReadFrom(r, path);
}

QByteArray Image(const PlanValues& plan)
{
    pf::QuotedWriter w;
    WriteTo(w, plan);
    return w.bytes();
}

PlanValues Parse(const QByteArray& bytes, const QString& name)
{
    try {
        pf::QuotedReader r = pf::QuotedReader::fromBytes(bytes);
        return ReadFrom(r, name);
    } catch (const pf::RuntimeError& e) {
        // Fewer values, or values of another kind, belong to another screen's file.
        throw pf::OwnFileError(e, name, QStringLiteral("計画"));
    }
}

PlanValues ReadText(const QString& text)
{
    pf::QuotedReader r = pf::QuotedReader::fromText(text);
    return ReadFrom(r, QString());
}

} // namespace PlanFile
