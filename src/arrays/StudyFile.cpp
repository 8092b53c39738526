#include "arrays/StudyFile.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/variant.h"

namespace arrays {

namespace {

const QString kNotThisFile = QStringLiteral("直交表による計画と解析のファイルではありません。");
const QString kCountsDiffer = QStringLiteral("値の数が合いません。");

struct Refusal {
    int line;
    QString reason;
};

// The file's lines, each read as its values.
class Lines {
public:
    explicit Lines(const QByteArray& bytes)
    {
        lines_ = bytes.split('\n');
        for (QByteArray& l : lines_)
            if (l.endsWith('\r')) l.chop(1);
        while (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    }
    std::vector<pf::QuotedField> next()
    {
        ++at_;
        if (at_ > lines_.size()) throw Refusal{at_, QStringLiteral("ファイルが途中で終わっています。")};
        pf::QuotedFields f;
        try {
            f = pf::QuotedReader::scanAll(lines_[at_ - 1]);
        } catch (const pf::RuntimeError& e) {
            throw Refusal{at_, e.description()};
        }
        if (f.cutShort) throw Refusal{at_, QStringLiteral("引用符が閉じていません。")};
        return f.fields;
    }
    // Values in place of the line's, a count of them or at least one.
    std::vector<pf::QuotedField> next(size_t count)
    {
        std::vector<pf::QuotedField> f = next();
        if (f.size() != count) fail(kCountsDiffer);
        return f;
    }
    [[noreturn]] void fail(const QString& reason) const { throw Refusal{at_, reason}; }
    int line() const { return at_; }
    bool atEnd() const { return at_ >= lines_.size(); }
    // The lines not read yet.
    int left() const { return int(lines_.size()) - at_; }

private:
    QList<QByteArray> lines_;
    int at_ = 0;
};

QString Text(const Lines& in, const pf::QuotedField& f)
{
    if (!f.quoted) in.fail(kNotThisFile);
    return f.text;
}

std::optional<double> Number(const Lines& in, const pf::QuotedField& f, bool mayBeEmpty)
{
    if (mayBeEmpty && f.text.isEmpty()) return std::nullopt;
    if (f.quoted) in.fail(kNotThisFile);
    const pf::Variant v = f.value();
    if (!v.isNumber() || !std::isfinite(v.toNumber())) in.fail(QStringLiteral("「%1」は数値ではありません。").arg(f.text));
    return v.toNumber();
}

int Count(const Lines& in, const pf::QuotedField& f, int least, int most)
{
    const double v = *Number(in, f, false);
    if (v != std::floor(v) || v < least || v > most)
        in.fail(QStringLiteral("%1 は %2〜%3 の数ではありません。").arg(f.text).arg(least).arg(most));
    return int(v);
}

// The signal factor after the head's five values: its count of levels and their texts, the
// observations a run a multiple of it.
void ReadSignal(const Lines& in, const std::vector<pf::QuotedField>& f, Study& s)
{
    if (f.size() == 5) return;
    const int k = Count(in, f[5], 2, kMostSignalLevels);
    if (f.size() != 6 + size_t(k)) in.fail(kCountsDiffer);
    if (s.repeats % k != 0)
        in.fail(QStringLiteral("繰り返し数 %1 は信号因子の水準数 %2 の倍数ではありません。").arg(s.repeats).arg(k));
    for (size_t i = 6; i < f.size(); ++i) s.signalValues.push_back(Text(in, f[i]));
}

Study ReadHead(Lines& in, int& factors, int& interactions)
{
    if (const auto h = in.next(); h.size() != 1 || Text(in, h[0]) != FileHeading()) in.fail(kNotThisFile);
    const auto f = in.next();
    if (f.size() != 5 && f.size() < 8) in.fail(kCountsDiffer);
    const std::optional<ArrayId> id = ArrayNamed(Text(in, f[0]));
    if (!id) in.fail(QStringLiteral("「%1」は直交表の名前ではありません。").arg(f[0].text));
    factors = Count(in, f[1], 0, ArrayOf(*id).columns);
    interactions = Count(in, f[2], 0, ArrayOf(*id).columns);
    Study s = NewStudy(*id, Count(in, f[3], 1, kMostRepeats));
    const std::optional<Response> r = ResponseNamed(Text(in, f[4]));
    if (!r) in.fail(QStringLiteral("「%1」は特性の名前ではありません。").arg(f[4].text));
    s.response = *r;
    ReadSignal(in, f, s);
    return s;
}

void ReadFactor(Lines& in, Study& s)
{
    const auto f = in.next();
    if (f.size() < 5) in.fail(kCountsDiffer);
    Factor factor;
    factor.symbol = Text(in, f[0]);
    factor.name = Text(in, f[1]);
    factor.levels = Count(in, f[2], 2, kMostLevels);
    factor.dummyAs = Count(in, f[3], 0, 2);
    const size_t columns = factor.levels == 4 ? 3 : 1;
    if (f.size() != 4 + columns + size_t(factor.levels)) in.fail(kCountsDiffer);
    for (size_t i = 0; i < columns; ++i) factor.columns.push_back(Count(in, f[4 + i], 1, ArrayOf(s.array).columns));
    for (size_t i = 4 + columns; i < f.size(); ++i) factor.levelValues.push_back(Text(in, f[i]));
    if (const QString refusal = AssignFactor(s, factor); !refusal.isEmpty()) in.fail(refusal);
}

void ReadData(Lines& in, Study& s)
{
    const auto names = in.next(size_t(s.repeats));
    for (size_t k = 0; k < names.size(); ++k) s.observationNames[k] = Text(in, names[k]);
    // The five lines after the data: the pooled rows, the levels on each side and the
    // confirmation on each side. Where just they are left, the data lines fall short.
    constexpr int kLinesAfterData = 5;
    for (auto& run : s.data) {
        const bool tailLeft = in.left() == kLinesAfterData;
        const auto f = in.next();
        const bool dataLine = f.size() == size_t(s.repeats) &&
                              std::all_of(f.begin(), f.end(), [](const pf::QuotedField& v) { return !v.quoted || v.text.isEmpty(); });
        if (tailLeft && !dataLine) in.fail(QStringLiteral("データの行が %1 行必要です。").arg(s.data.size()));
        if (f.size() != size_t(s.repeats)) in.fail(kCountsDiffer);
        for (size_t k = 0; k < f.size(); ++k) run[k] = Number(in, f[k], true);
    }
}

void ReadPooled(Lines& in, Study& s)
{
    const std::vector<QString> terms = TermLabels(s);
    const auto f = in.next();
    if (f.empty()) in.fail(kCountsDiffer);
    const int k = Count(in, f[0], 0, int(terms.size()));
    if (f.size() != size_t(k) + 1) in.fail(kCountsDiffer);
    for (size_t i = 1; i < f.size(); ++i) {
        const QString label = Text(in, f[i]);
        if (std::find(terms.begin(), terms.end(), label) == terms.end() || s.pooled.count(label))
            in.fail(QStringLiteral("「%1」は割り付けた因子でも交互作用でもありません。").arg(label));
        s.pooled.insert(label);
    }
}

std::map<QString, int> ReadLevels(Lines& in, const Study& s)
{
    const auto f = in.next();
    if (f.empty()) in.fail(kCountsDiffer);
    const int k = Count(in, f[0], 0, int(s.factors.size()));
    if (f.size() != size_t(2 * k) + 1) in.fail(kCountsDiffer);
    std::map<QString, int> out;
    for (size_t i = 1; i < f.size(); i += 2) {
        const QString symbol = Text(in, f[i]);
        const Factor* factor = FactorOf(s, symbol);
        if (!factor || out.count(symbol)) in.fail(QStringLiteral("「%1」は割り付けた因子ではありません。").arg(symbol));
        out[symbol] = Count(in, f[i + 1], 1, factor->levels);
    }
    return out;
}

std::vector<double> ReadObservations(Lines& in)
{
    const auto f = in.next();
    if (f.empty()) in.fail(kCountsDiffer);
    const int k = Count(in, f[0], 0, kMostConfirmations);
    if (f.size() != size_t(k) + 1) in.fail(kCountsDiffer);
    std::vector<double> out;
    for (size_t i = 1; i < f.size(); ++i) out.push_back(*Number(in, f[i], false));
    return out;
}

Study Read(Lines& in)
{
    int factors = 0, interactions = 0;
    Study s = ReadHead(in, factors, interactions);
    for (int i = 0; i < factors; ++i) ReadFactor(in, s);
    for (int i = 0; i < interactions; ++i) {
        const auto f = in.next(2);
        if (const QString refusal = AddInteraction(s, Text(in, f[0]), Text(in, f[1])); !refusal.isEmpty())
            in.fail(refusal);
    }
    ReadData(in, s);
    ReadPooled(in, s);
    s.newLevels = ReadLevels(in, s);
    s.oldLevels = ReadLevels(in, s);
    s.confirmation.newObservations = ReadObservations(in);
    s.confirmation.oldObservations = ReadObservations(in);
    if (!in.atEnd()) {
        in.next();
        in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    }
    return s;
}

pf::Variant Num(double v) { return pf::Variant(v); }
pf::Variant Txt(const QString& t) { return pf::Variant(t); }

} // namespace

QString FileHeading() { return QStringLiteral("直交表による計画と解析"); }

QString LineRefusal(const QString& name, int line, const QString& reason)
{
    if (line <= 0) return QStringLiteral("「%1」を読み込めません。%2").arg(name, reason);
    return QStringLiteral("「%1」の %2 行目を読み込めません。%3").arg(name).arg(line).arg(reason);
}

QByteArray StudyImage(const Study& s)
{
    pf::QuotedWriter w;
    w.writeLine({Txt(FileHeading())});
    std::vector<pf::Variant> head = {Txt(ArrayOf(s.array).name), Num(double(s.factors.size())),
                                     Num(double(s.interactions.size())), Num(s.repeats), Txt(NameOf(s.response))};
    if (!s.signalValues.empty()) {
        head.push_back(Num(double(s.signalValues.size())));
        for (const QString& m : s.signalValues) head.push_back(Txt(m));
    }
    w.writeLine(head);
    for (const Factor& f : s.factors) {
        std::vector<pf::Variant> line = {Txt(f.symbol), Txt(f.name), Num(f.levels), Num(f.dummyAs)};
        for (int c : f.columns) line.push_back(Num(c));
        for (int l = 0; l < f.levels; ++l) line.push_back(Txt(f.levelValues.size() > size_t(l) ? f.levelValues[size_t(l)] : QString()));
        w.writeLine(line);
    }
    for (const Interaction& i : s.interactions) w.writeLine({Txt(i.first), Txt(i.second)});
    std::vector<pf::Variant> names;
    for (int k = 0; k < s.repeats; ++k) names.push_back(Txt(s.observationNames.size() > size_t(k) ? s.observationNames[size_t(k)] : QString()));
    w.writeLine(names);
    for (const auto& run : s.data) {
        std::vector<pf::Variant> line;
        for (const auto& y : run) line.push_back(y ? Num(*y) : Txt(QString()));
        w.writeLine(line);
    }
    std::vector<pf::Variant> pooled = {Num(double(s.pooled.size()))};
    for (const QString& p : s.pooled) pooled.push_back(Txt(p));
    w.writeLine(pooled);
    for (const auto* levels : {&s.newLevels, &s.oldLevels}) {
        std::vector<pf::Variant> line = {Num(double(levels->size()))};
        for (const auto& [symbol, level] : *levels) line.insert(line.end(), {Txt(symbol), Num(level)});
        w.writeLine(line);
    }
    for (const auto* y : {&s.confirmation.newObservations, &s.confirmation.oldObservations}) {
        std::vector<pf::Variant> line = {Num(double(y->size()))};
        for (double v : *y) line.push_back(Num(v));
        w.writeLine(line);
    }
    return w.bytes();
}

StudyOrRefusal ParseStudy(const QByteArray& bytes, const QString& name)
{
    if (bytes.size() > pf::kMaxFileBytes) return {std::nullopt, LineRefusal(name, 0, pf::FileTooLargeText()), 0};
    Lines in(bytes);
    try {
        return {Read(in), {}, 0};
    } catch (const Refusal& r) {
        return {std::nullopt, LineRefusal(name, r.line, r.reason), r.line};
    }
}

} // namespace arrays
