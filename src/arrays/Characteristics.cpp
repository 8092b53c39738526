// Several characteristics in one study: the list, the one shown, and their actions.
#include "arrays/Characteristics.h"

#include <algorithm>
#include <cmath>

#include "arrays/Robust.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

// The study's fields of the characteristic shown, taken into `c` (its name and loss kept).
void Keep(const Study& s, Characteristic& c)
{
    c.repeats = s.repeats;
    c.signalValues = s.signalValues;
    c.observationNames = s.observationNames;
    c.data = s.data;
    c.response = s.response;
    c.pooled = s.pooled;
    c.newLevels = s.newLevels;
    c.oldLevels = s.oldLevels;
    c.confirmation = s.confirmation;
    c.second = s.robust.second;
    c.secondPooled = s.robust.secondPooled;
    c.adjustment = s.robust.adjustment;
    c.adjustmentTarget = s.robust.target;
}

// The characteristic's parts in the study's fields fitted to what they share, which may have
// changed while another was shown: rows and levels of factors taken off or of fewer levels
// forgotten, the observations a run laid out for another outer side (each run's first kept).
void Fit(Study& t)
{
    const std::vector<QString> terms = TermLabels(t);
    SecondPoolings& second = t.robust.secondPooled;
    for (std::set<QString>* labels : {&t.pooled, &second.mean, &second.sensitivity, &second.beta, &second.logSd})
        for (auto it = labels->begin(); it != labels->end();)
            it = std::find(terms.begin(), terms.end(), *it) == terms.end() ? labels->erase(it) : std::next(it);
    t.newLevels = FittedLevels(t, t.newLevels);
    t.oldLevels = FittedLevels(t, t.oldLevels);
    if (!t.robust.adjustment.isEmpty() && !FactorOf(t, t.robust.adjustment)) t.robust.adjustment.clear();
    const int per = std::max(1, int(t.signalValues.size())) * OuterRuns(t);
    if (t.repeats % per == 0 && t.repeats <= kMostObservations) return;
    const int repeats = std::max(per, std::min(kMostObservations / per, (t.repeats + per - 1) / per) * per);
    t.repeats = repeats;
    for (auto& run : t.data) run.resize(size_t(repeats));
    t.observationNames.resize(size_t(repeats));
}

// The characteristic's parts put into the study's fields.
void Put(const Characteristic& c, Study& s)
{
    s.repeats = c.repeats;
    s.signalValues = c.signalValues;
    s.observationNames = c.observationNames;
    s.data = c.data;
    s.response = c.response;
    s.pooled = c.pooled;
    s.newLevels = c.newLevels;
    s.oldLevels = c.oldLevels;
    s.confirmation = c.confirmation;
    s.robust.second = c.second;
    s.robust.secondPooled = c.secondPooled;
    s.robust.adjustment = c.adjustment;
    s.robust.target = c.adjustmentTarget;
    Fit(s);
}

// The list made, with the study's one characteristic as its first.
void Listed(Study& s)
{
    if (!s.characteristics.list.empty()) return;
    Characteristic first;
    Keep(s, first);
    s.characteristics.list.push_back(first);
    s.characteristics.shown = 0;
}

bool Valid(const Study& s, int index) { return index >= 0 && index < CharacteristicCount(s); }

QString NameRefusal(const Study& s, int index, const QString& name)
{
    if (const QString r = TextRefusal(name); !r.isEmpty()) return r;
    const QString typed = name.trimmed();
    if (typed.isEmpty()) return {};
    for (int i = 0; i < CharacteristicCount(s); ++i)
        if (i != index && CharacteristicName(s, i) == typed)
            return QStringLiteral("特性名「%1」はすでに使われています。").arg(typed);
    return {};
}

} // namespace

std::optional<analysis::LossKind> LossKindOf(Response r)
{
    using K = analysis::LossKind;
    switch (r) {
    case Response::Nominal:
    case Response::Sensitivity: return K::Nominal;
    case Response::NominalVariation: return K::NominalVariation;
    case Response::Smaller: return K::Smaller;
    case Response::Larger: return K::Larger;
    case Response::DynamicZero:
    case Response::DynamicReference: return K::Dynamic;
    case Response::Percent: return K::Percent;
    case Response::ClassCounts: return K::Classified;
    case Response::Mean:
    case Response::ClassPercent: return std::nullopt;
    }
    return std::nullopt;
}

QString LossKindName(analysis::LossKind k)
{
    using K = analysis::LossKind;
    switch (k) {
    case K::Nominal: return QStringLiteral("望目");
    case K::NominalVariation: return QStringLiteral("望目（ばらつきのみ）");
    case K::Smaller: return QStringLiteral("望小");
    case K::Larger: return QStringLiteral("望大");
    case K::Dynamic: return QStringLiteral("動特性");
    case K::Percent: return QStringLiteral("％データ");
    case K::Classified: return QStringLiteral("計数分類値");
    }
    return {};
}

int CharacteristicCount(const Study& s) { return std::max(1, int(s.characteristics.list.size())); }

Characteristic CharacteristicInfo(const Study& s, int index)
{
    if (s.characteristics.list.empty() || !Valid(s, index)) {
        Characteristic c;
        Keep(s, c);
        return c;
    }
    Characteristic c = s.characteristics.list[size_t(index)];
    if (index == s.characteristics.shown) Keep(s, c);
    return c;
}

QString CharacteristicName(const Study& s, int index)
{
    const QString name = s.characteristics.list.empty() || !Valid(s, index)
                             ? QString()
                             : s.characteristics.list[size_t(index)].name.trimmed();
    return name.isEmpty() ? QStringLiteral("特性%1").arg(index + 1) : name;
}

Study CharacteristicStudy(const Study& s, int index)
{
    Study t = s;
    if (s.characteristics.list.empty() || index == s.characteristics.shown || !Valid(s, index)) return t;
    Put(s.characteristics.list[size_t(index)], t);
    return t;
}

void ShowCharacteristic(Study& s, int index)
{
    if (s.characteristics.list.empty() || !Valid(s, index) || index == s.characteristics.shown) return;
    Keep(s, s.characteristics.list[size_t(s.characteristics.shown)]);
    Put(s.characteristics.list[size_t(index)], s);
    s.characteristics.shown = index;
}

std::map<QString, int> FittedLevels(const Study& s, const std::map<QString, int>& levels)
{
    std::map<QString, int> out;
    for (const auto& [symbol, level] : levels)
        if (const Factor* f = FactorOf(s, symbol); f && level >= 1 && level <= f->levels) out[symbol] = level;
    return out;
}

void KeepShown(Study& s)
{
    if (s.characteristics.list.empty()) return;
    Keep(s, s.characteristics.list[size_t(s.characteristics.shown)]);
}

QString AddCharacteristic(Study& s, const QString& name)
{
    if (CharacteristicCount(s) >= kMostCharacteristics)
        return QStringLiteral("特性は %1 個までです。").arg(kMostCharacteristics);
    if (const QString r = NameRefusal(s, -1, name); !r.isEmpty()) return r;
    Listed(s);
    Characteristic c;
    c.name = name.trimmed();
    c.data.assign(size_t(ArrayOf(s.array).runs), std::vector<std::optional<double>>(1));
    // With an outer side a run holds one observation at each outer run.
    const int outer = s.robust.outer.kind == OuterKind::None ? 1 : OuterRunsOf(s.robust.outer);
    c.repeats = outer;
    for (auto& run : c.data) run.assign(size_t(outer), std::nullopt);
    c.observationNames.assign(size_t(outer), QString());
    s.characteristics.list.push_back(c);
    ShowCharacteristic(s, int(s.characteristics.list.size()) - 1);
    return {};
}

QString RemoveCharacteristic(Study& s, int index)
{
    if (CharacteristicCount(s) <= 1) return QStringLiteral("特性が 1 個のときは削除できません。");
    if (!Valid(s, index)) return {};
    ShowCharacteristic(s, index == 0 ? 1 : 0);
    std::vector<Characteristic>& list = s.characteristics.list;
    list.erase(list.begin() + index);
    if (s.characteristics.shown > index) --s.characteristics.shown;
    ShowCharacteristic(s, 0);
    return {};
}

QString RenameCharacteristic(Study& s, int index, const QString& name)
{
    if (!Valid(s, index)) return {};
    if (const QString r = NameRefusal(s, index, name); !r.isEmpty()) return r;
    Listed(s);
    s.characteristics.list[size_t(index)].name = name.trimmed();
    return {};
}

QString SetCharacteristicUnit(Study& s, int index, const QString& unit)
{
    if (!Valid(s, index)) return {};
    if (const QString r = TextRefusal(unit); !r.isEmpty()) return r;
    Listed(s);
    s.characteristics.list[size_t(index)].unit = unit;
    return {};
}

QString TargetRefusal(Response r, std::optional<double> target)
{
    if (!target) return {};
    const std::optional<analysis::LossKind> k = LossKindOf(r);
    if (!k || !analysis::HasTarget(*k))
        return QStringLiteral("%1 には目標値がありません。").arg(k ? LossKindName(*k) : NameOf(r));
    return {};
}

QString SetCharacteristicTarget(Study& s, int index, std::optional<double> target)
{
    if (!Valid(s, index)) return {};
    if (const QString r = TargetRefusal(CharacteristicInfo(s, index).response, target); !r.isEmpty()) return r;
    Listed(s);
    s.characteristics.list[size_t(index)].target = target;
    return {};
}

QString LossDataRefusal(const analysis::LossData& d, std::optional<analysis::LossKind> kind)
{
    const bool percent = kind == analysis::LossKind::Percent;
    if (!(d.delta0 > 0 || (percent && d.delta0 == 0)) || (d.upperDelta0 && !(*d.upperDelta0 > 0)))
        return QStringLiteral("Δ0 は 0 より大きい値にしてください。");
    if (d.a0 < 0 || (d.upperA0 && *d.upperA0 < 0)) return QStringLiteral("A0 は 0 以上の値にしてください。");
    if (kind && !percent && *kind != analysis::LossKind::Classified &&
        (!analysis::CoefficientFits(*kind, d.delta0, d.a0) || !analysis::CoefficientFits(*kind, d.UpperDelta0(), d.UpperA0())))
        return analysis::CoefficientRefusal(*kind);
    return {};
}

QString SetLossData(Study& s, int index, std::optional<analysis::LossData> loss)
{
    if (!Valid(s, index)) return {};
    if (loss) {
        const std::optional<analysis::LossKind> kind = LossKindOf(CharacteristicInfo(s, index).response);
        if (const QString r = LossDataRefusal(*loss, kind); !r.isEmpty()) return r;
        if ((loss->upperDelta0 || loss->upperA0) && !(kind && analysis::HasTwoSides(*kind)))
            return QStringLiteral("上側の Δ0、A0 は望目の特性だけに入力できます。");
    }
    Listed(s);
    s.characteristics.list[size_t(index)].loss = loss;
    return {};
}

QString SetMoneyUnit(Study& s, const QString& unit)
{
    if (const QString r = TextRefusal(unit); !r.isEmpty()) return r;
    s.characteristics.moneyUnit = unit.trimmed().isEmpty() ? QStringLiteral("円") : unit.trimmed();
    return {};
}

QString SetUnitsPerYear(Study& s, const QString& typed)
{
    if (typed.trimmed().isEmpty()) {
        s.characteristics.unitsPerYear.reset();
        return {};
    }
    const std::optional<double> v = pf::FiniteNumberOf(typed);
    if (!v || *v < 0 || *v != std::floor(*v) || *v > 9e15)
        return QStringLiteral("年間生産数は 0 以上の整数にしてください。");
    s.characteristics.unitsPerYear = static_cast<long long>(*v);
    return {};
}

} // namespace arrays
