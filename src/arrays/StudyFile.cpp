/*
 * Reads a study from the bytes of a text file and writes one back, as lines of comma-separated
 * fields in CP932. ParseStudy wraps the bytes in Lines, and Read calls the section readers in the
 * order of the file's lines; they fill one Study and stop at the first bad value by throwing a
 * Refusal, which ParseStudy turns into a message with its line. StudyImage writes the same
 * sections in the same order through Image. The order is the format, so a reader and its writer
 * must change together. Later sections are checked against earlier ones: labels and levels mean
 * something only once the factors and interactions are in the study. The optional sections at the
 * end are told apart by how their first line begins.
 */
#include "arrays/StudyFile.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <set>
#include <cmath>

#include "arrays/Characteristics.h"
#include "arrays/ClassifiedData.h"
#include "arrays/Robust.h"
#include "arrays/SplitPlot.h"
#include "platform/app.h"
#include "platform/fieldtext.h"
#include "platform/quotedfile.h"
#include "platform/variant.h"

namespace arrays {

namespace {

// Given for a wrong heading and also for a field quoted the wrong way for its type: texts must be
// quoted and numbers bare.
const QString kNotThisFile = QStringLiteral("直交表による計画と解析のファイルではありません。");
const QString kCountsDiffer = QStringLiteral("値の数が合いません。");

// Thrown by the readers at the first bad value and caught in ParseStudy, so a half-read study
// never leaves this file. The line counts from 1.
struct Refusal {
    int line;
    QString reason;
};

// The file's lines, each read as its values.
class Lines {
public:
    // The bytes are split before they are decoded, which CP932 allows because the second byte of a
    // character is never a line feed. Both CRLF and LF endings are accepted. Empty lines at the
    // end are dropped, so that atEnd() and left() count real content, while an empty line in the
    // middle stays and keeps its number.
    explicit Lines(const QByteArray& bytes)
    {
        lines_ = bytes.split('\n');
        for (QByteArray& l : lines_)
            if (l.endsWith('\r')) l.chop(1);
        while (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    }
    std::vector<pf::QuotedField> next()
    {
        // Raised before the read, at_ is both the number, from 1, of the line just read and the
        // index, from 0, of the next one. A read past the end therefore names the line after the
        // last.
        ++at_;
        if (at_ > lines_.size()) throw Refusal{at_, QStringLiteral("ファイルが途中で終わっています。")};
        pf::QuotedFields f;
        try {
            f = pf::QuotedReader::scanAll(lines_[at_ - 1]);
        } catch (const pf::RuntimeError& e) {
            // The scanner knows nothing of lines, so its error is thrown again with the number of
            // the line it was given.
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
    // Names the line read last, so a check must fail before next() is called again, or the message
    // points at the wrong line.
    [[noreturn]] void fail(const QString& reason) const { throw Refusal{at_, reason}; }
    int line() const { return at_; }
    bool atEnd() const { return at_ >= lines_.size(); }
    // Whether a line of the file begins with these bytes.
    bool hasLineStarting(const QByteArray& start) const
    {
        // Searches the whole file, lines already read included, and leaves the reading position
        // alone. ReadHead uses it to look ahead for a section that comes much later.
        return std::any_of(lines_.begin(), lines_.end(), [&](const QByteArray& l) { return l.startsWith(start); });
    }
    // The lines not read yet.
    int left() const { return int(lines_.size()) - at_; }
    // Whether the next line begins with these bytes.
    bool nextStarts(const QByteArray& start) const { return !atEnd() && lines_[at_].startsWith(start); }
    // Whether the next line begins with a bare value (a count), not a quoted text.
    bool nextBare() const { return !atEnd() && !lines_[at_].isEmpty() && !lines_[at_].startsWith('"'); }

private:
    QList<QByteArray> lines_;
    int at_ = 0;
};

// A text of the study (a name, a unit, a level's value): quoted, and without a NUL, which no
// text typed holds and which would cut a name short where it is shown.
QString Text(const Lines& in, const pf::QuotedField& f)
{
    if (!f.quoted) in.fail(kNotThisFile);
    if (f.text.contains(QChar(0)))
        in.fail(QStringLiteral("「%1」には使えない文字（NUL）があります。").arg(pf::QuotedInMessage(f.text)));
    return f.text;
}

std::optional<double> Number(const Lines& in, const pf::QuotedField& f, bool mayBeEmpty)
{
    // The test for an empty value comes before the test for quotes, because Image writes a missing
    // number as an empty text. With mayBeEmpty false the result always holds a value, which is why
    // callers dereference it without a check.
    if (mayBeEmpty && f.text.isEmpty()) return std::nullopt;
    if (f.quoted) in.fail(kNotThisFile);
    bool beyondRange = false;
    const std::optional<double> v = pf::FiniteNumberOf(f.text, &beyondRange);
    if (!v) in.fail(pf::NotANumberText(f.text, beyondRange));
    return v;
}

int Count(const Lines& in, const pf::QuotedField& f, int least, int most)
{
    // Wholeness and range are tested on the double, before the cast, so a huge value is refused
    // rather than overflowing the int. With 2 to 6 allowed, 3.5 and 7 are both refused. Both
    // limits are inclusive.
    const double v = *Number(in, f, false);
    if (v != std::floor(v) || v < least || v > most)
        in.fail(QStringLiteral("%1 は %2〜%3 の数ではありません。").arg(pf::QuotedInMessage(f.text)).arg(least).arg(most));
    return int(v);
}

// The signal factor after the head's five values: its count of levels and their texts, the
// observations a run a multiple of it.
void ReadSignal(const Lines& in, const std::vector<pf::QuotedField>& f, Study& s)
{
    // Five fields mean no signal factor. ReadHead has already refused six and seven, so f[5]
    // exists here. With k = 3 the line must have 9 fields, and 6 observations a run pass (2 at
    // each level) where 7 are refused.
    if (f.size() == 5) return;
    const int k = Count(in, f[5], 2, kMostSignalLevels);
    if (f.size() != 6 + size_t(k)) in.fail(kCountsDiffer);
    if (s.repeats % k != 0)
        in.fail(QStringLiteral("繰り返し数 %1 は信号因子の水準数 %2 の倍数ではありません。").arg(s.repeats).arg(k));
    for (size_t i = 6; i < f.size(); ++i) s.signalValues.push_back(Text(in, f[i]));
}

// A classified characteristic's classes (2..10) without a signal factor.
void ReadClassLayout(const Lines& in, const Study& s)
{
    // Needs the response, the repeats and the signal levels already set, so it runs after them
    // both in ReadHead and for each further characteristic. For a classified response the repeats
    // are the number of classes.
    if (!IsClassified(s.response)) return;
    if (s.repeats < kLeastClasses || s.repeats > kMostClasses) in.fail(ClassCountText(s.repeats));
    if (!s.signalValues.empty()) in.fail(ClassifiedRefusal(s));
}

// A side's confirmation values of the characteristic.
void CheckConfirmation(const Lines& in, const Study& s, const std::vector<double>& y, bool newSide)
{
    // Called right after the observations' line is read and before the next one, so that a refusal
    // names that line.
    for (double v : y)
        if (s.response == Response::Percent && !IsPercent(v)) in.fail(NotAPercentConfirmationText(newSide, v));
    if (const QString refusal = ClassConfirmationRefusal(s, y, newSide); !refusal.isEmpty()) in.fail(refusal);
}

// The arrays whose columns were once of a construction of the program's own and are now
// the published tables' (a study on them marks its heading line with the tables' edition 2,
// so that a file of the former columns is known and refused rather than read on columns
// that mean other levels).
bool TabledAnew(ArrayId id)
{
    return id == ArrayId::L32_4 || id == ArrayId::L36_2_11 || id == ArrayId::L50 || id == ArrayId::L54;
}
// The one number accepted after the heading. A heading that stands alone counts as edition 1.
constexpr int kTablesEdition = 2;

// Reads the first two lines and returns a study with its array, response and signal factor set and
// its data cells sized but empty. The counts of factors and interactions go back through the
// parameters, because their lines come next and Read loops over them.
Study ReadHead(Lines& in, int& factors, int& interactions)
{
    int edition = 1;
    // The number of fields is tested first, so h[0] exists when it is read as the heading.
    if (const auto h = in.next(); (h.size() != 1 && h.size() != 2) || Text(in, h[0]) != FileHeading())
        in.fail(kNotThisFile);
    else if (h.size() == 2)
        edition = Count(in, h[1], kTablesEdition, kTablesEdition);
    const auto f = in.next();
    // With a signal factor the line has at least 8 fields: the five of every study, the count of
    // levels and at least two level texts.
    if (f.size() != 5 && f.size() < 8) in.fail(kCountsDiffer);
    const std::optional<ArrayId> id = ArrayNamed(Text(in, f[0]));
    if (!id) in.fail(QStringLiteral("「%1」は直交表の名前ではありません。").arg(pf::QuotedInMessage(f[0].text)));
    // The edition matters only for these arrays. For the others a heading with or without it reads
    // the same.
    if (TabledAnew(*id) && edition < kTablesEdition)
        in.fail(QStringLiteral("%1 の列が公表された標準の表の並びに変わる前に保存されたファイルです。"
                               "列の水準が今の表と異なるため読み込めません。")
                    .arg(ArrayOf(*id).name));
    factors = Count(in, f[1], 0, ArrayOf(*id).columns);
    interactions = Count(in, f[2], 0, ArrayOf(*id).columns);
    // More than 50 observations a run only with an outer side (checked again once it is read).
    const bool outer = in.hasLineStarting(pf::encodeCp932(QLatin1Char('"') + OuterHeading() + QLatin1Char('"')));
    // NewStudy gives the data one row for each run of the array. The assign below keeps that
    // number of rows and gives each one `repeats` empty cells, the sizes ReadData goes by.
    Study s = NewStudy(*id);
    s.repeats = Count(in, f[3], 1, outer ? kMostObservations : kMostRepeats);
    s.data.assign(s.data.size(), std::vector<std::optional<double>>(size_t(s.repeats)));
    s.observationNames.assign(size_t(s.repeats), QString());
    const std::optional<Response> r = ResponseNamed(Text(in, f[4]));
    if (!r) in.fail(QStringLiteral("「%1」は特性の名前ではありません。").arg(pf::QuotedInMessage(f[4].text)));
    s.response = *r;
    // Runs after the repeats are set, since it divides them by the signal levels, and before
    // ReadClassLayout, which refuses a classified response that has such levels.
    ReadSignal(in, f, s);
    ReadClassLayout(in, s);
    return s;
}

// One factor a line: symbol, name, levels, the dummy's level, the columns, the level texts and
// then any further dummy levels. No field counts the columns or the further dummies, so the line's
// length has to tell them.
void ReadFactor(Lines& in, Study& s)
{
    const auto f = in.next();
    if (f.size() < 5) in.fail(kCountsDiffer);
    Factor factor;
    factor.symbol = Text(in, f[0]);
    factor.name = Text(in, f[1]);
    factor.levels = Count(in, f[2], 2, kMostLevels);
    factor.dummyAs = Count(in, f[3], 0, factor.levels);
    // On a 2-level array a factor of three or more levels takes three columns; otherwise a factor
    // takes one. A 4-level factor there needs 4 + 3 + 4 = 11 fields.
    const size_t columns = ArrayOf(s.array).series == Series::TwoLevel && factor.levels >= 3 ? 3 : 1;
    const size_t values = 4 + columns + size_t(factor.levels);
    // Fields beyond the level texts are further dummy levels, allowed only when the first dummy is
    // set. In the 11-field case a twelfth field is refused if dummyAs is 0.
    if (f.size() < values || (f.size() > values && factor.dummyAs == 0)) in.fail(kCountsDiffer);
    for (size_t i = 0; i < columns; ++i) factor.columns.push_back(Count(in, f[4 + i], 1, ArrayOf(s.array).columns));
    for (size_t i = 4 + columns; i < values; ++i) factor.levelValues.push_back(Text(in, f[i]));
    for (size_t i = values; i < f.size(); ++i) factor.moreDummies.push_back(Count(in, f[i], 1, factor.levels));
    // The counts above check only the form of the line. Whether the factor fits the study so far
    // is left to AssignFactor, which is why the factors go in one at a time and in the file's
    // order.
    if (const QString refusal = AssignFactor(s, factor); !refusal.isEmpty()) in.fail(refusal);
}

// Works on the sizes and the response already in `s`, so it serves both the file's own layout and
// that of a further characteristic.
void ReadData(Lines& in, Study& s)
{
    const auto names = in.next(size_t(s.repeats));
    for (size_t k = 0; k < names.size(); ++k) s.observationNames[k] = Text(in, names[k]);
    // The five lines after the data: the pooled rows, the levels on each side and the
    // confirmation on each side. Where just they are left, the data lines fall short.
    constexpr int kLinesAfterData = 5;
    for (size_t i = 0; i < s.data.size(); ++i) {
        auto& run = s.data[i];
        // Taken before the line is read. In a complete file at least six lines are left here, this
        // row and the five after the data, so exactly five means that a row is missing.
        const bool tailLeft = in.left() == kLinesAfterData;
        const auto f = in.next();
        // Looks like data: the right number of fields, each bare or empty. A missing observation
        // may be a quoted empty text, so quotes alone do not rule a line out.
        const bool dataLine = f.size() == size_t(s.repeats) &&
                              std::all_of(f.begin(), f.end(), [](const pf::QuotedField& v) { return !v.quoted || v.text.isEmpty(); });
        // Without this, a missing row would make the pooled line be read as data and refused for
        // its count or its quotes, which says nothing of the real cause. The message gives the
        // number of rows needed instead.
        if (tailLeft && !dataLine) in.fail(QStringLiteral("データの行が %1 行必要です。").arg(s.data.size()));
        if (f.size() != size_t(s.repeats)) in.fail(kCountsDiffer);
        for (size_t k = 0; k < f.size(); ++k) {
            run[k] = Number(in, f[k], true);
            if (s.response == Response::Percent && run[k] && !IsPercent(*run[k]))
                in.fail(NotAPercentText(int(i) + 1, int(k) + 1, *run[k]));
        }
        // The classes are judged over the run as a whole, so this waits until its last cell is
        // filled. The run is numbered from 1 for the message.
        if (const QString refusal = ClassRunRefusal(s, int(i) + 1, run); !refusal.isEmpty()) in.fail(refusal);
    }
}

// The labels allowed come from the factors and interactions, so both must be in the study by now.
// A count of 2 needs 3 fields, and a label given twice is refused even though the set would absorb
// it.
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
            in.fail(QStringLiteral("「%1」は割り付けた因子でも交互作用でもありません。").arg(pf::QuotedInMessage(label)));
        s.pooled.insert(label);
    }
}

// A count, then pairs of a factor's symbol and its level: 2 factors make 5 fields. The factors may
// be a part of the study's or none, but each appears once and its level lies within that factor's
// own levels.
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
        if (!factor || out.count(symbol)) in.fail(QStringLiteral("「%1」は割り付けた因子ではありません。").arg(pf::QuotedInMessage(symbol)));
        out[symbol] = Count(in, f[i + 1], 1, factor->levels);
    }
    return out;
}

// Unlike the data cells, these may not be empty; a count of 0 with nothing after it stands for no
// confirmation. Rules that depend on the characteristic are left to CheckConfirmation.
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

// The labels of a line: their count, then each, every one of `allowed` and none twice.
std::set<QString> ReadLabels(Lines& in, const std::vector<QString>& allowed)
{
    // What is allowed is fixed by the caller from what was read before, so this line cannot be
    // read ahead of the sections its labels come from.
    const auto f = in.next();
    if (f.empty()) in.fail(kCountsDiffer);
    const int k = Count(in, f[0], 0, int(allowed.size()));
    if (f.size() != size_t(k) + 1) in.fail(kCountsDiffer);
    std::set<QString> out;
    for (size_t i = 1; i < f.size(); ++i) {
        const QString label = Text(in, f[i]);
        if (std::find(allowed.begin(), allowed.end(), label) == allowed.end() || out.count(label))
            in.fail(QStringLiteral("「%1」は割り付けた因子でも交互作用でもありません。").arg(label));
        out.insert(label);
    }
    return out;
}

// The second characteristics' poolings: the line of one set, the mean's, which a file written
// before each had its own held for the one shown (so it stands for that one too), then, where
// the others differ from that, a line of theirs: their count, and each one's name, its
// count of rows and the rows.
void ReadSecondPoolings(Lines& in, const std::vector<QString>& terms, SecondKind shown, SecondPoolings& out)
{
    // Starts from empty poolings, so nothing of an earlier state remains. The copy to the kind
    // shown is provisional: ReadOtherPoolings drops it when the file has a line of its own for the
    // others.
    out = SecondPoolings{};
    out.mean = ReadLabels(in, terms);
    if (shown != SecondKind::Mean) out.of(shown) = out.mean;
}

// Must follow ReadSecondPoolings on the same poolings, since without a line of its own it leaves
// them as they stand.
void ReadOtherPoolings(Lines& in, const std::vector<QString>& terms, SecondPoolings& out)
{
    // The line is optional and has no heading. It begins with a bare count, while a section
    // heading or the next characteristic's name is quoted, so the first byte tells whether it is
    // there.
    if (!in.nextBare()) return;
    const auto f = in.next();
    const int kinds = Count(in, f[0], 0, int(kSecondKinds.size()) - 1);
    // Once the line exists it is the full list, and a kind it leaves out has nothing pooled. A
    // line of just 0 therefore says that the kind shown has no pooling although the mean has one.
    for (SecondKind k : kSecondKinds)
        if (k != SecondKind::Mean) out.of(k).clear();
    // Index of the next unread field, checked against the line's length before each access. For
    // the fields 1, a name, 2, A, B it goes from 1 to 3 past the name and its count, then to 5,
    // the size of the line.
    size_t at = 1;
    for (int i = 0; i < kinds; ++i) {
        if (at + 2 > f.size()) in.fail(kCountsDiffer);
        const QString name = Text(in, f[at]);
        const auto kind = std::find_if(kSecondKinds.begin() + 1, kSecondKinds.end(),
                                       [&](SecondKind k) { return SecondName(k) == name; });
        // Each kind listed has at least one row, so a pooling that is not empty here means the
        // name came twice.
        if (kind == kSecondKinds.end() || !out.of(*kind).empty())
            in.fail(QStringLiteral("「%1」は第二特性の名前ではありません。").arg(pf::QuotedInMessage(name)));
        const int count = Count(in, f[at + 1], 1, int(terms.size()));
        at += 2;
        if (at + size_t(count) > f.size()) in.fail(kCountsDiffer);
        for (int j = 0; j < count; ++j, ++at) {
            const QString label = Text(in, f[at]);
            if (std::find(terms.begin(), terms.end(), label) == terms.end() || out.of(*kind).count(label))
                in.fail(QStringLiteral("「%1」は割り付けた因子でも交互作用でもありません。").arg(pf::QuotedInMessage(label)));
            out.of(*kind).insert(label);
        }
    }
    // Fields left after the last kind are refused too, so the counts must account for the whole
    // line.
    if (at != f.size()) in.fail(kCountsDiffer);
}

// The robust design's part after the confirmation: the outer side and its noise factors, the
// second characteristic and its pooling, the crossed ANOVA's terms and pooling, the adjustment.
void ReadRobust(Lines& in, Study& s)
{
    const auto f = in.next();
    // Read sends any line after the confirmation that opens none of the later sections here, so
    // this is also where stray text is refused.
    if (f.size() != 5 || !f[0].quoted || f[0].text != OuterHeading())
        in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    OuterSide o;
    const QString kind = Text(in, f[1]);
    const int levels = Count(in, f[2], 0, 3);
    if (kind == QStringLiteral("1因子")) {
        o.kind = OuterKind::Compound;
        if (levels < 2) in.fail(QStringLiteral("1因子の誤差因子は2水準か3水準です。"));
        o.compoundLevels = levels;
    } else if (kind != QStringLiteral("なし")) {
        const std::optional<ArrayId> id = ArrayNamed(kind);
        if (!id || std::find(kOuterArrays.begin(), kOuterArrays.end(), *id) == kOuterArrays.end())
            in.fail(QStringLiteral("「%1」は外側直交表の名前ではありません。").arg(kind));
        o.kind = OuterKind::Array;
        o.array = *id;
    }
    // An outer array can hold as many noise factors as it has columns; without one there is a
    // single column at most.
    const int noise = Count(in, f[3], 0, o.kind == OuterKind::Array ? ArrayOf(o.array).columns : 1);
    const QString second = Text(in, f[4]);
    bool known = false;
    for (SecondKind k : SecondChoices(s.response))
        if (SecondName(k) == second) {
            s.robust.second = k;
            known = true;
        }
    if (!known) in.fail(QStringLiteral("「%1」はこの特性の第二特性ではありません。").arg(second));
    // One complete set of outer runs at each signal level; without a signal factor the max makes
    // it one level. With 3 signal levels and 4 outer runs the unit is 12, so 24 observations a run
    // pass and 30 are refused.
    const int unit = std::max(1, int(s.signalValues.size())) * OuterRunsOf(o);
    if (s.repeats % unit != 0 || (o.kind != OuterKind::None && s.repeats > kMostObservations))
        in.fail(QStringLiteral("1回の実験のデータの数 %1 が外側の実験の数に合いません。").arg(s.repeats));
    // The outer side goes into the study before its factors are read, because AssignNoiseFactor
    // works on the study.
    s.robust.outer = o;
    for (int i = 0; i < noise; ++i) {
        const auto n = in.next();
        if (n.size() < 3) in.fail(kCountsDiffer);
        NoiseFactor factor;
        factor.symbol = Text(in, n[0]);
        factor.name = Text(in, n[1]);
        factor.column = Count(in, n[2], 1, o.kind == OuterKind::Array ? ArrayOf(o.array).columns : 1);
        // The number of level texts is not in the file: it follows from the column of the outer
        // array, or from the compound factor's levels on the first line.
        const int l = o.kind == OuterKind::Array ? ArrayOf(o.array).levelsOf(factor.column) : o.compoundLevels;
        if (n.size() != 3 + size_t(l)) in.fail(kCountsDiffer);
        for (size_t k = 3; k < n.size(); ++k) factor.levelValues.push_back(Text(in, n[k]));
        if (const QString refusal = AssignNoiseFactor(s, factor); !refusal.isEmpty()) in.fail(refusal);
    }
    // Comes after the second characteristic is set, since EffectiveSecond is asked of the study.
    // The lines below build on each other too: the control by noise labels need the noise factors.
    ReadSecondPoolings(in, TermLabels(s), EffectiveSecond(s), s.robust.secondPooled);
    s.robust.crossedTerms = ReadLabels(in, ControlNoiseLabels(s));
    // The crossed ANOVA's rows that may be pooled are the inner terms, the noise factors and the
    // crossed terms just read, so the crossed terms have to come first in the file.
    std::vector<QString> crossed = TermLabels(s);
    for (const NoiseFactor& n : s.robust.outer.factors) crossed.push_back(n.symbol);
    crossed.insert(crossed.end(), s.robust.crossedTerms.begin(), s.robust.crossedTerms.end());
    s.robust.crossedPooled = ReadLabels(in, crossed);
    const auto a = in.next(2);
    s.robust.adjustment = Text(in, a[0]);
    if (!s.robust.adjustment.isEmpty() && !FactorOf(s, s.robust.adjustment))
        in.fail(QStringLiteral("「%1」は割り付けた因子ではありません。").arg(s.robust.adjustment));
    s.robust.target = Number(in, a[1], true);
    // The other kinds' poolings stand after the adjustment and not next to the mean's, the place
    // where WriteRobust puts them.
    ReadOtherPoolings(in, TermLabels(s), s.robust.secondPooled);
}

// ---- Several characteristics, after the robust design's part: the list's heading (count,
// money unit, units a year, the conflicts' threshold), 現行条件 and the levels chosen, then each
// characteristic's name, unit, target and loss data, the first one's layout being the file's
// own above and each other's following its line.
QByteArray CharacteristicsStart()
{
    // Encoded as the file is, because Lines compares raw bytes. Both quotes are part of it, so a
    // longer text with the same beginning does not match.
    return pf::encodeCp932(QLatin1Char('"') + CharacteristicsHeading() + QLatin1Char('"'));
}

std::optional<double> Optional(const Lines& in, const pf::QuotedField& f) { return Number(in, f, true); }

// Reads into a scratch study that borrows the factors, the interactions and the outer side of `s`.
// That lets the readers of the file's own layout, with all their checks, serve a further
// characteristic; the results are copied to `c` at the end.
void ReadCharacteristicLayout(Lines& in, const Study& s, Characteristic& c)
{
    const auto h = in.next();
    if (h.size() < 3) in.fail(kCountsDiffer);
    Study t = NewStudy(s.array);
    t.factors = s.factors;
    t.interactions = s.interactions;
    t.robust.outer = s.robust.outer;
    const bool outer = s.robust.outer.kind != OuterKind::None;
    t.repeats = Count(in, h[0], 1, outer ? kMostObservations : kMostRepeats);
    t.data.assign(t.data.size(), std::vector<std::optional<double>>(size_t(t.repeats)));
    t.observationNames.assign(size_t(t.repeats), QString());
    const std::optional<Response> r = ResponseNamed(Text(in, h[1]));
    if (!r) in.fail(QStringLiteral("「%1」は特性の名前ではありません。").arg(pf::QuotedInMessage(h[1].text)));
    t.response = *r;
    // The count is always written here, 0 for no signal factor, whereas the file's second line
    // leaves it out. A single level is refused, as it is there.
    const int k = Count(in, h[2], 0, kMostSignalLevels);
    if (k == 1 || h.size() != 3 + size_t(k)) in.fail(kCountsDiffer);
    for (size_t i = 3; i < h.size(); ++i) t.signalValues.push_back(Text(in, h[i]));
    if (k > 0 && t.repeats % k != 0)
        in.fail(QStringLiteral("繰り返し数 %1 は信号因子の水準数 %2 の倍数ではありません。").arg(t.repeats).arg(k));
    // The observations must fill whole outer sets at each signal level. With 2 levels and 4 outer
    // runs, 8 or 16 a run pass and 12 is refused.
    if (t.repeats % (std::max(1, k) * OuterRunsOf(s.robust.outer)) != 0)
        in.fail(QStringLiteral("1回の実験のデータの数 %1 が外側の実験の数に合いません。").arg(t.repeats));
    ReadClassLayout(in, t);
    if (const QString refusal = ClassifiedLayoutRefusal(t); !refusal.isEmpty()) in.fail(refusal);
    // From here to the confirmation the lines have the same order as in Read. The pooled rows and
    // the levels are checked against the borrowed factors.
    ReadData(in, t);
    ReadPooled(in, t);
    t.newLevels = ReadLevels(in, t);
    t.oldLevels = ReadLevels(in, t);
    for (const bool newSide : {true, false}) {
        std::vector<double>& y = newSide ? t.confirmation.newObservations : t.confirmation.oldObservations;
        y = ReadObservations(in);
        CheckConfirmation(in, t, y, newSide);
    }
    const auto a = in.next(3);
    const QString second = Text(in, a[0]);
    bool known = false;
    for (SecondKind kind : SecondChoices(t.response))
        if (SecondName(kind) == second) {
            c.second = kind;
            known = true;
        }
    if (!known) in.fail(QStringLiteral("「%1」はこの特性の第二特性ではありません。").arg(second));
    c.adjustment = Text(in, a[1]);
    if (!c.adjustment.isEmpty() && !FactorOf(s, c.adjustment))
        in.fail(QStringLiteral("「%1」は割り付けた因子ではありません。").arg(c.adjustment));
    c.adjustmentTarget = Optional(in, a[2]);
    ReadSecondPoolings(in, TermLabels(t), c.second, c.secondPooled);
    ReadOtherPoolings(in, TermLabels(t), c.secondPooled);
    // Only what differs between characteristics goes back. The factors, interactions and outer
    // side were copies and stay with the study.
    c.repeats = t.repeats;
    c.signalValues = t.signalValues;
    c.observationNames = t.observationNames;
    c.data = t.data;
    c.response = t.response;
    c.pooled = t.pooled;
    c.newLevels = t.newLevels;
    c.oldLevels = t.oldLevels;
    c.confirmation = t.confirmation;
}

void ReadCharacteristics(Lines& in, Study& s)
{
    const auto f = in.next();
    if (f.size() != 5 || !f[0].quoted || f[0].text != CharacteristicsHeading())
        in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    Characteristics& out = s.characteristics;
    const int count = Count(in, f[1], 1, kMostCharacteristics);
    out.moneyUnit = Text(in, f[2]);
    // Handed over as text and not as a number, so the parsing and the refusal are
    // SetUnitsPerYear's.
    if (const QString refusal = SetUnitsPerYear(s, f[3].text); !refusal.isEmpty()) in.fail(refusal);
    out.conflictPercent = *Number(in, f[4], false);
    if (out.conflictPercent < 0 || out.conflictPercent > 100)
        in.fail(QStringLiteral("%1 は 0〜100 の数ではありません。").arg(pf::QuotedInMessage(f[4].text)));
    out.current = ReadLevels(in, s);
    out.chosen = ReadLevels(in, s);
    for (int i = 0; i < count; ++i) {
        // Name, unit and target, then Δ0 and A0 and the upper side's Δ0 and A0.
        const auto c = in.next(7);
        // The refusals of its kind name this line, though its layout follows first.
        const int line = in.line();
        Characteristic ch;
        ch.name = Text(in, c[0]).trimmed();
        ch.unit = Text(in, c[1]);
        // Names must differ only when they are given, so several characteristics may be unnamed.
        // The name is trimmed first, so spaces around it do not make it another one.
        for (const Characteristic& other : out.list)
            if (!ch.name.isEmpty() && other.name == ch.name)
                in.fail(QStringLiteral("特性名「%1」はすでに使われています。").arg(ch.name));
        ch.target = Optional(in, c[2]);
        // Δ0 with A0; ％データ's A0 alone (its kind checked once its layout is read).
        const std::optional<double> d0 = Optional(in, c[3]), a0 = Optional(in, c[4]);
        if (d0 && !a0) in.fail(kCountsDiffer);
        if (a0) ch.loss = analysis::LossData{d0.value_or(0), *a0, Optional(in, c[5]), Optional(in, c[6])};
        // The first characteristic has no layout here, because the study's own is its layout. For
        // the others this must come before the checks below, which need the response it reads.
        if (i > 0) ReadCharacteristicLayout(in, s, ch);
        const std::optional<analysis::LossKind> kind = LossKindOf(i > 0 ? ch.response : s.response);
        // A0 without Δ0 (％データ's, kept where its kind changed since) is checked as A0 alone.
        const std::optional<analysis::LossKind> checked = d0 ? kind : std::optional(analysis::LossKind::Percent);
        if (ch.loss)
            if (const QString refusal = LossDataRefusal(*ch.loss, checked); !refusal.isEmpty()) throw Refusal{line, refusal};
        // Needs the characteristic's own kind, not the one used for the check above, because a
        // lone A0 is checked as a percentage whatever the response is.
        if (ch.loss && (ch.loss->upperDelta0 || ch.loss->upperA0) && !(kind && analysis::HasTwoSides(*kind)))
            throw Refusal{line, QStringLiteral("上側の Δ0、A0 は望目の特性だけに入力できます。")};
        if (const QString refusal = TargetRefusal(i > 0 ? ch.response : s.response, ch.target); !refusal.isEmpty())
            throw Refusal{line, refusal};
        out.list.push_back(ch);
    }
    // The layout held by the study itself is the first characteristic's, so that is the one shown,
    // and it is set before KeepShown runs on the filled list.
    out.shown = 0;
    KeepShown(s);
}

// The split-plot stages: "分割法", their count, the last group of each.
void ReadSplit(Lines& in, Study& s)
{
    const auto f = in.next();
    if (f.size() < 2 || !f[0].quoted || f[0].text != SplitHeading()) in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    // Two to six stages, each given by the number of its last group. Two stages make a line of 4
    // fields; whether the ends fit together is for SetSplitStages to say.
    const int count = Count(in, f[1], 2, 6);
    if (f.size() != 2 + size_t(count)) in.fail(kCountsDiffer);
    std::vector<int> ends;
    for (size_t k = 2; k < f.size(); ++k) ends.push_back(Count(in, f[k], 1, 6));
    if (const QString refusal = SetSplitStages(s, ends); !refusal.isEmpty()) in.fail(refusal);
    // Asked again because the stages have just been added to the study; the earlier check was made
    // without them.
    if (const QString refusal = ClassifiedLayoutRefusal(s); !refusal.isEmpty()) in.fail(refusal);
}

QByteArray SplitStart() { return pf::encodeCp932(QLatin1Char('"') + SplitHeading() + QLatin1Char('"')); }

// 許容差設計, after the stages: its heading, the output's kind, m0, Δ0, A0, A and the count of
// components; then a component a line: its symbol, m, σ, Δ, A_i, its count of grades and each
// grade's name, ratio and cost.
QByteArray ToleranceStart() { return pf::encodeCp932(QLatin1Char('"') + ToleranceHeading() + QLatin1Char('"')); }

// Bounds the count before the expected length of the component's line is worked out from it.
inline constexpr int kMostGrades = 20;

void ReadTolerance(Lines& in, Study& s)
{
    const auto f = in.next();
    if (f.size() != 7 || !f[0].quoted || f[0].text != ToleranceHeading())
        in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    const QString kind = Text(in, f[1]);
    bool known = false;
    for (analysis::LossKind k : ToleranceKinds())
        if (ToleranceKindName(k) == kind) {
            s.tolerance.kind = k;
            known = true;
        }
    if (!known) in.fail(QStringLiteral("「%1」は許容差設計の特性の種類ではありません。").arg(pf::QuotedInMessage(kind)));
    // Fields 0 to 3 are m0, Δ0, A0 and A, found at f[2] to f[5]. Any of them may be empty.
    for (int field = 0; field < 4; ++field)
        if (const QString refusal = SetToleranceLoss(s, field, Number(in, f[2 + size_t(field)], true)); !refusal.isEmpty())
            in.fail(refusal);
    const int count = Count(in, f[6], 0, int(s.factors.size()));
    for (int i = 0; i < count; ++i) {
        const auto c = in.next();
        if (c.size() < 6) in.fail(kCountsDiffer);
        const QString symbol = Text(in, c[0]);
        if (!FactorOf(s, symbol)) in.fail(QStringLiteral("「%1」は割り付けた因子ではありません。").arg(symbol));
        // Columns 0 to 3 are m, σ, Δ and A_i at c[1] to c[4], and an empty one is passed on as no
        // value.
        for (int column = 0; column < 4; ++column)
            if (const QString refusal = SetComponentValue(s, symbol, column, Number(in, c[1 + size_t(column)], true));
                !refusal.isEmpty())
                in.fail(refusal);
        const int grades = Count(in, c[5], 0, kMostGrades);
        // Six fixed fields and three for each grade: two grades make 12, the second one starting
        // at index 9.
        if (c.size() != 6 + 3 * size_t(grades)) in.fail(kCountsDiffer);
        for (int g = 0; g < grades; ++g) {
            const size_t at = 6 + 3 * size_t(g);
            const analysis::ToleranceGrade grade{Text(in, c[at]), *Number(in, c[at + 1], false), *Number(in, c[at + 2], false)};
            if (const QString refusal = AddGrade(s, symbol, grade); !refusal.isEmpty()) in.fail(refusal);
        }
    }
    // Turned on last, when the loss values and the components are already in the study.
    if (const QString refusal = MarkTolerance(s, true); !refusal.isEmpty()) in.fail(refusal);
}

// The order of the file, which is also the order of dependence: interactions name factors, pooled
// rows name both, and the levels are limited by their factor.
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
    for (const bool newSide : {true, false}) {
        std::vector<double>& y = newSide ? s.confirmation.newObservations : s.confirmation.oldObservations;
        y = ReadObservations(in);
        CheckConfirmation(in, s, y, newSide);
    }
    // The robust part is taken for whatever follows the confirmation and opens no other section,
    // so that ReadRobust can refuse a line that belongs nowhere.
    if (!in.atEnd() && !in.nextStarts(CharacteristicsStart()) && !in.nextStarts(SplitStart()) &&
        !in.nextStarts(ToleranceStart())) {
        ReadRobust(in, s);
        if (const QString refusal = ClassifiedLayoutRefusal(s); !refusal.isEmpty()) in.fail(refusal);
    }
    // Each section may be absent, but their order is fixed. One that comes too early for its place
    // is left over and refused at the end.
    if (in.nextStarts(CharacteristicsStart())) ReadCharacteristics(in, s);
    if (in.nextStarts(SplitStart())) ReadSplit(in, s);
    if (in.nextStarts(ToleranceStart())) ReadTolerance(in, s);
    if (s.robust.outer.kind == OuterKind::None && s.repeats > kMostRepeats)
        throw Refusal{2, QStringLiteral("%1 は 1〜%2 の数ではありません。").arg(s.repeats).arg(kMostRepeats)};
    if (!in.atEnd()) {
        // Read only to move on to the surplus line, so that the refusal names it and not the last
        // good one.
        in.next();
        in.fail(QStringLiteral("ファイルの終わりのあとに値があります。"));
    }
    return s;
}

// The file's text, a line at a time: a text quoted, a number bare in the digits that read
// back to the same value.
class Image {
public:
    // Fields gather until endLine() joins them, so each line needs that call, or its values run
    // into the next one.
    Image& operator<<(const QString& text)
    {
        fields_ << pf::QuotedWriter::field(pf::Variant(text));
        return *this;
    }
    Image& operator<<(double v)
    {
        fields_ << pf::RoundTripText(v);
        return *this;
    }
    // Counts go through the double form, so all numbers are written alike; an int converts to a
    // double exactly.
    Image& operator<<(int v) { return *this << double(v); }
    Image& operator<<(size_t v) { return *this << double(v); }
    // A missing value still takes its field, as an empty text. Leaving it out would change the
    // count of fields that the readers check.
    Image& operator<<(const std::optional<double>& v) { return v ? *this << *v : *this << QString(); }
    void endLine()
    {
        text_ += fields_.join(QLatin1Char(',')) + QLatin1String("\r\n");
        fields_.clear();
    }
    // Encoded once for the whole text, in the code page that the heading tests of the reader
    // compare against.
    QByteArray bytes() const { return pf::encodeCp932(text_); }

private:
    QStringList fields_;
    QString text_;
};

// The set hands out its labels in sorted order, so the same pooling gives the same line however it
// was chosen. ReadLabels and ReadSecondPoolings expect this form.
void WriteLabels(Image& w, const std::set<QString>& labels)
{
    w << labels.size();
    for (const QString& l : labels) w << l;
    w.endLine();
}

// The poolings of the second characteristics other than the mean, a line of them where they
// differ from what the mean's line stands for when read (ReadSecondPoolings): none for a study
// whose one shown is pooled as the mean, so that it is written as before.
void WriteOtherPoolings(Image& w, const SecondPoolings& p, SecondKind shown)
{
    // Compares with what a reader would assume if there were no line: the mean's rows for the kind
    // shown and none for the others. With A pooled for both the mean and the kind shown, nothing
    // is written.
    bool differ = false;
    std::vector<SecondKind> kinds;
    for (SecondKind k : kSecondKinds) {
        if (k == SecondKind::Mean) continue;
        differ = differ || p.of(k) != (k == shown ? p.mean : std::set<QString>{});
        // Only kinds with rows are listed. If the mean has A pooled and the kind shown has
        // nothing, the poolings differ but the list is empty, and the line is a lone 0.
        if (!p.of(k).empty()) kinds.push_back(k);
    }
    if (!differ) return;
    w << kinds.size();
    for (SecondKind k : kinds) {
        w << SecondName(k) << p.of(k).size();
        for (const QString& l : p.of(k)) w << l;
    }
    w.endLine();
}

// The robust design's part, written only when the study has one.
void WriteRobust(Image& w, const Study& s)
{
    if (s.robust == Robust{}) return;
    const OuterSide& o = s.robust.outer;
    const QString kind = o.kind == OuterKind::Array      ? ArrayOf(o.array).name
                         : o.kind == OuterKind::Compound ? QStringLiteral("1因子")
                                                         : QStringLiteral("なし");
    // The levels are written for a compound factor alone. An outer array is known by its name and
    // sets its own levels, so 0 stands in the field.
    w << OuterHeading() << kind << (o.kind == OuterKind::Compound ? o.compoundLevels : 0) << o.factors.size()
      << SecondName(EffectiveSecond(s));
    w.endLine();
    for (const NoiseFactor& n : o.factors) {
        w << n.symbol << n.name << n.column;
        // Missing level texts are filled up with empty ones, because ReadRobust demands one for
        // each level.
        for (int l = 0; l < n.levels; ++l) w << (n.levelValues.size() > size_t(l) ? n.levelValues[size_t(l)] : QString());
        w.endLine();
    }
    WriteLabels(w, s.robust.secondPooled.mean);
    WriteLabels(w, s.robust.crossedTerms);
    WriteLabels(w, s.robust.crossedPooled);
    w << s.robust.adjustment << s.robust.target;
    w.endLine();
    WriteOtherPoolings(w, s.robust.secondPooled, EffectiveSecond(s));
}

// Several characteristics, written only when the study has them (or loss data, money).
void WriteLevels(Image& w, const std::map<QString, int>& levels)
{
    w << levels.size();
    for (const auto& [symbol, level] : levels) w << symbol << level;
    w.endLine();
}

void WriteCharacteristics(Image& w, const Study& s)
{
    const Characteristics& c = s.characteristics;
    if (c == Characteristics{}) return;
    w << CharacteristicsHeading() << CharacteristicCount(s) << c.moneyUnit;
    // No number of units is written as an empty field, so the heading keeps its five fields.
    if (c.unitsPerYear) w << double(*c.unitsPerYear);
    else w << std::optional<double>();
    w << c.conflictPercent;
    w.endLine();
    // The levels go through FittedLevels first, since ReadLevels would refuse a factor that is no
    // longer assigned or a level it does not have.
    WriteLevels(w, FittedLevels(s, c.current));
    WriteLevels(w, FittedLevels(s, c.chosen));
    for (int i = 0; i < CharacteristicCount(s); ++i) {
        const Characteristic ch = CharacteristicInfo(s, i);
        // A target and the upper side's loss only where the kind analysed now has them.
        const std::optional<analysis::LossKind> kind = LossKindOf(ch.response);
        // Values left from an earlier kind are held back here. ReadCharacteristics refuses an
        // upper side for a kind without two sides, so writing it would make a file that cannot be
        // read again.
        const bool target = kind && analysis::HasTarget(*kind), sides = kind && analysis::HasTwoSides(*kind);
        w << ch.name << ch.unit << (target ? ch.target : std::nullopt);
        // A Δ0 of 0 means none and is written as an empty field, which the reader turns back into
        // 0. Without loss data four empty fields keep the line at seven.
        if (ch.loss)
            w << (ch.loss->delta0 > 0 ? std::optional(ch.loss->delta0) : std::nullopt) << ch.loss->a0
              << (sides ? ch.loss->upperDelta0 : std::nullopt)
              << (sides ? ch.loss->upperA0 : std::nullopt);
        else
            w << std::optional<double>() << std::optional<double>() << std::optional<double>() << std::optional<double>();
        w.endLine();
        // The first one's layout is already at the top of the file, written by StudyImage.
        if (i == 0) continue;
        // Its layout as it fits the shared parts (CharacteristicStudy).
        const Study t = CharacteristicStudy(s, i);
        w << t.repeats << NameOf(t.response) << t.signalValues.size();
        for (const QString& m : t.signalValues) w << m;
        w.endLine();
        for (int k = 0; k < t.repeats; ++k)
            w << (t.observationNames.size() > size_t(k) ? t.observationNames[size_t(k)] : QString());
        w.endLine();
        for (const auto& run : t.data) {
            for (const auto& y : run) w << y;
            w.endLine();
        }
        w << t.pooled.size();
        for (const QString& p : t.pooled) w << p;
        w.endLine();
        WriteLevels(w, t.newLevels);
        WriteLevels(w, t.oldLevels);
        for (const auto* y : {&t.confirmation.newObservations, &t.confirmation.oldObservations}) {
            w << y->size();
            for (double v : *y) w << v;
            w.endLine();
        }
        // The adjustment comes before the mean's pooling here, the reverse of WriteRobust.
        // ReadCharacteristicLayout relies on this order.
        w << SecondName(EffectiveSecond(t)) << t.robust.adjustment << t.robust.target;
        w.endLine();
        WriteLabels(w, t.robust.secondPooled.mean);
        WriteOtherPoolings(w, t.robust.secondPooled, EffectiveSecond(t));
    }
}

// The split-plot stages, written only when the study has them.
void WriteSplit(Image& w, const Study& s)
{
    if (s.splitStages.empty()) return;
    w << SplitHeading() << s.splitStages.size();
    for (int end : s.splitStages) w << end;
    w.endLine();
}


// 許容差設計, written only when the study is one.
void WriteTolerance(Image& w, const Study& s)
{
    const ToleranceStudy& t = s.tolerance;
    if (!t.on) return;
    std::vector<const Factor*> components;
    // Takes the components in the order of the factors and leaves out those with nothing entered,
    // as well as any whose factor is gone. They are gathered first because their count stands on
    // the heading line.
    for (const Factor& f : s.factors)
        if (t.components.count(f.symbol) && t.components.at(f.symbol) != ToleranceComponent{}) components.push_back(&f);
    w << ToleranceHeading() << ToleranceKindName(t.kind) << t.target << t.delta0 << t.a0 << t.factoryCost << components.size();
    w.endLine();
    for (const Factor* f : components) {
        const ToleranceComponent& c = t.components.at(f->symbol);
        w << f->symbol << c.nominal << c.sigma << c.tolerance << c.outCost << c.grades.size();
        for (const analysis::ToleranceGrade& g : c.grades) w << g.name << g.ratio << g.cost;
        w.endLine();
    }
}

} // namespace

QString FileHeading() { return QStringLiteral("直交表による計画と解析"); }

QString SplitHeading() { return QStringLiteral("分割法"); }

QString ToleranceHeading() { return QStringLiteral("許容差設計"); }

QString OuterHeading() { return QStringLiteral("誤差因子（外側）"); }

QString LineRefusal(const QString& name, int line, const QString& reason)
{
    // Used when the file is refused as a whole, as for its size, and no line is to blame.
    if (line <= 0) return QStringLiteral("「%1」を読み込めません。%2").arg(name, reason);
    return QStringLiteral("「%1」の %2 行目を読み込めません。%3").arg(name).arg(line).arg(reason);
}

QString CharacteristicsHeading() { return QStringLiteral("特性の一覧"); }

QByteArray StudyImage(const Study& shown)
{
    // The first characteristic's layout is the file's own; the others follow the list.
    Study s = shown;
    // Works on a copy, because this changes which characteristic's layout the study holds.
    // Whichever one is on the screen, the file begins with the first, as ReadCharacteristics
    // assumes.
    ShowCharacteristic(s, 0);
    Image w;
    w << FileHeading();
    // Written just for the arrays whose columns changed. Without it ReadHead would take the file
    // for one with the former columns and refuse it.
    if (TabledAnew(s.array)) w << kTablesEdition;
    w.endLine();
    w << ArrayOf(s.array).name << s.factors.size() << s.interactions.size() << s.repeats << NameOf(s.response);
    // The line stays at five fields without a signal factor, which is how the reader knows there
    // is none.
    if (!s.signalValues.empty()) {
        w << s.signalValues.size();
        for (const QString& m : s.signalValues) w << m;
    }
    w.endLine();
    for (const Factor& f : s.factors) {
        w << f.symbol << f.name << f.levels << f.dummyAs;
        for (int c : f.columns) w << c;
        // Filled up to the number of levels, so that ReadFactor can tell the further dummies
        // behind them by position.
        for (int l = 0; l < f.levels; ++l) w << (f.levelValues.size() > size_t(l) ? f.levelValues[size_t(l)] : QString());
        for (int d : f.moreDummies) w << d;
        w.endLine();
    }
    for (const Interaction& i : s.interactions) {
        w << i.first << i.second;
        w.endLine();
    }
    for (int k = 0; k < s.repeats; ++k) w << (s.observationNames.size() > size_t(k) ? s.observationNames[size_t(k)] : QString());
    w.endLine();
    for (const auto& run : s.data) {
        for (const auto& y : run) w << y;
        w.endLine();
    }
    w << s.pooled.size();
    for (const QString& p : s.pooled) w << p;
    w.endLine();
    for (const auto* levels : {&s.newLevels, &s.oldLevels}) {
        w << levels->size();
        for (const auto& [symbol, level] : *levels) w << symbol << level;
        w.endLine();
    }
    for (const auto* y : {&s.confirmation.newObservations, &s.confirmation.oldObservations}) {
        w << y->size();
        for (double v : *y) w << v;
        w.endLine();
    }
    // The optional parts, in the order Read looks for them. Each writes nothing when the study has
    // no such part.
    WriteRobust(w, s);
    WriteCharacteristics(w, s);
    WriteSplit(w, s);
    WriteTolerance(w, s);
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
    } catch (const pf::RuntimeError& e) {
        // Whatever a value's conversion raises refuses the file at the line it stands on.
        const int line = std::max(1, in.line());
        return {std::nullopt, LineRefusal(name, line, e.description()), line};
    }
}

} // namespace arrays
