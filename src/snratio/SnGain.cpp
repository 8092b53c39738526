/*
 * Turns the observations typed for the new and the old levels into each side's η, the confirmed
 * gain and its reproducibility, and stores those texts as a file. The static and the dynamic road
 * differ in how a side's ratio is formed: each hands a callable to one template, which asks for
 * the new side first and stops at the first refusal. The file holds the typed texts and no
 * results, and its writer and reader must keep the same order of fields.
 */
#include "snratio/SnGain.h"

#include <QFileInfo>
#include <cmath>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace snratio {

QString SideSubject(bool newSide) { return newSide ? QStringLiteral("新水準") : QStringLiteral("旧水準"); }

// The limits themselves count as within: with a mean of 10 and a half-width of 2, an η of 12 gives
// true and 12.5 gives false.
std::optional<bool> WithinLimits(const std::optional<Ratio>& confirmed, const std::optional<double>& mean,
                                 const std::optional<double>& half)
{
    if (!confirmed || !mean || !half) return std::nullopt;
    return std::fabs(confirmed->eta - *mean) <= *half;
}

QString LimitsVerdict(const std::optional<bool>& within)
{
    if (!within) return {};
    return *within ? QStringLiteral("限界内") : QStringLiteral("限界外");
}

namespace {

// The observations of a side's texts (empty ones skipped), or the refusal of a text that is
// not wholly a number ("12abc" is none) or no number a Double holds.
QString ReadSide(const QStringList& texts, bool newSide, std::vector<double>& y)
{
    for (const QString& t : texts) {
        // Blank texts leave no place in y: "1.2", "", "1.4" give two values, so an index in y is
        // not an index in texts.
        if (t.trimmed().isEmpty()) continue;
        bool read = pf::IsNumberText(t);
        if (read) {
            // Val can still throw for a text that passed the form check; caught here, it ends in
            // the same refusal as a malformed one.
            try {
                y.push_back(pf::Val(t));
            } catch (const pf::RuntimeError&) {
                read = false;
            }
        }
        if (!read) return SideSubject(newSide) + QStringLiteral(" の「") + t + QStringLiteral("」は数値として読めません。");
    }
    return {};
}

// The confirmation of the two sides' ratios, each of `ratioOf(side)`.
template <class RatioOfSide>
GainConfirmation Confirmed(const GainPrediction& p, RatioOfSide ratioOf)
{
    GainConfirmation out;
    // Kept apart from the result until both sides have succeeded, so a refusal of the old side
    // does not leave the new side's ratio behind.
    std::optional<Ratio> ratios[2];
    for (int side = 0; side < 2; ++side) {
        const RatioOrRefusal r = ratioOf(side == 0);
        if (!r.ratio) {
            out.refusal = r.refusal;
            return out;
        }
        ratios[side] = r.ratio;
    }
    out.newRatio = ratios[0];
    out.oldRatio = ratios[1];
    out.gain = analysis::GainOf(out.newRatio->eta, out.oldRatio->eta);
    // The gain stands without a prediction; only the percentage needs both process means. A
    // confirmed 3 against a predicted 4 is 75 %.
    if (const std::optional<double> predicted = p.gain()) out.reproducibility = analysis::ReproducibilityOf(*out.gain, *predicted);
    return out;
}

} // namespace

GainConfirmation ConfirmGain(Characteristic c, const GainPrediction& p, const QStringList& newTexts,
                             const QStringList& oldTexts)
{
    return Confirmed(p, [&](bool newSide) -> RatioOrRefusal {
        std::vector<double> y;
        if (QString refusal = ReadSide(newSide ? newTexts : oldTexts, newSide, y); !refusal.isEmpty())
            return {std::nullopt, refusal};
        return RatioOf(c, y, SideSubject(newSide));
    });
}

GainConfirmation ConfirmDynamicGain(Characteristic c, const GainPrediction& p, const SignalOrRefusal& signal,
                                    const LevelTexts& newTexts, const LevelTexts& oldTexts)
{
    if (!signal.values) {
        GainConfirmation out;
        out.refusal = signal.refusal;
        return out;
    }
    return Confirmed(p, [&](bool newSide) -> RatioOrRefusal {
        const LevelTexts& texts = newSide ? newTexts : oldTexts;
        SignalObservations y(signal.values->size());
        // Lists beyond the signal's levels are not read, and levels without a list stay empty:
        // three signal values and two lists leave y[2] empty.
        for (size_t k = 0; k < y.size() && k < texts.size(); ++k)
            if (QString refusal = ReadSide(texts[k], newSide, y[k]); !refusal.isEmpty()) return {std::nullopt, refusal};
        return DynamicRatioOf(c, *signal.values, y, SideSubject(newSide));
    });
}

namespace {

const QString kHeading = QStringLiteral("利得と確認実験");

} // namespace

QString GainFileRefusal(const QString& name)
{
    return QStringLiteral("「") + QFileInfo(name).fileName() + QStringLiteral("」は、この実験の利得と確認実験のファイルではありません。");
}

QString GainFileValueRefusal(const QString& name, int line, const QString& text)
{
    return QStringLiteral("「") + QFileInfo(name).fileName() + QStringLiteral("」の ") + QString::number(line) +
           QStringLiteral(" 行目「") + text + QStringLiteral("」は数値として読めません。");
}

QByteArray GainFileImage(const GainFileContents& c)
{
    pf::QuotedWriter w;
    w.write(pf::Variant(kHeading));
    w.write(pf::Variant(NameOf(c.characteristic)));
    const auto texts = [&](const QStringList& side) {
        w.write(pf::Variant(QString::number(side.size())));
        for (const QString& t : side) w.write(pf::Variant(t));
    };
    if (IsDynamic(c.characteristic)) {
        w.write(pf::Variant(QString::number(c.newLevels.size())));
        // One level count serves both sides, so the old side is fitted to the new one's: a missing
        // level is written as a count of 0, a surplus one is dropped.
        for (const LevelTexts* side : {&c.newLevels, &c.oldLevels})
            for (size_t k = 0; k < c.newLevels.size(); ++k) texts(k < side->size() ? (*side)[k] : QStringList());
    } else {
        texts(c.newTexts);
        texts(c.oldTexts);
    }
    return w.bytes();
}

GainFileContents ParseGainFile(const QByteArray& bytes, const QString& name, Characteristic characteristic,
                               int signalLevels)
{
    const auto refuse = [&] { return pf::RuntimeError(GainFileRefusal(name), 13); };
    pf::QuotedFields all;
    try {
        all = pf::QuotedReader::scanAll(bytes);
    } catch (const pf::RuntimeError&) {
        throw refuse();
    }
    if (all.cutShort) throw refuse();
    size_t next = 0;
    const auto text = [&]() -> QString {
        if (next >= all.fields.size()) throw refuse();
        return all.fields[next++].asText();
    };
    if (text() != kHeading || text() != NameOf(characteristic)) throw refuse();
    GainFileContents c;
    c.characteristic = characteristic;
    const auto count = [&](int least, int most) {
        bool ok = false;
        const int k = text().toInt(&ok);
        if (!ok || k < least || k > most) throw refuse();
        return k;
    };
    const auto side = [&](QStringList& texts) {
        const int k = count(0, kMostGainObservations);
        for (int i = 0; i < k; ++i) {
            const QString value = text();
            if (!pf::IsNumberText(value)) throw pf::RuntimeError(GainFileValueRefusal(name, int(next), value), 13);
            texts << value;
        }
    };
    if (IsDynamic(characteristic)) {
        const int levels = count(2, kMostSignalLevels);
        // signalLevels left at its default of 0 matches no file, since count already demands at
        // least 2; a caller reading a dynamic file has to pass the study's count.
        if (levels != signalLevels) throw refuse();
        for (LevelTexts* s : {&c.newLevels, &c.oldLevels}) {
            s->resize(size_t(levels));
            for (QStringList& texts : *s) side(texts);
        }
    } else {
        side(c.newTexts);
        side(c.oldTexts);
    }
    // Nothing but empty lines after the last value.
    for (; next < all.fields.size(); ++next)
        if (!all.fields[next].isEmpty()) throw refuse();
    return c;
}

} // namespace snratio
