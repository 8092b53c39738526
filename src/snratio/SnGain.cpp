#include "snratio/SnGain.h"

#include <QFileInfo>
#include <cmath>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace snratio {

QString SideSubject(bool newSide) { return newSide ? QStringLiteral("新水準") : QStringLiteral("旧水準"); }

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

GainConfirmation ConfirmGain(Characteristic c, const GainPrediction& p, const QStringList& newTexts,
                             const QStringList& oldTexts)
{
    GainConfirmation out;
    std::optional<Ratio> ratios[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<double> y;
        for (const QString& t : side == 0 ? newTexts : oldTexts) {
            if (t.trimmed().isEmpty()) continue;
            // A value is a number wholly ("12abc" is none), and one a Double holds.
            bool read = pf::IsNumberText(t);
            if (read) {
                try {
                    y.push_back(pf::Val(t));
                } catch (const pf::RuntimeError&) {
                    read = false;
                }
            }
            if (!read) {
                out.refusal = SideSubject(side == 0) + QStringLiteral(" の「") + t + QStringLiteral("」は数値として読めません。");
                return out;
            }
        }
        RatioOrRefusal r = RatioOf(c, y, SideSubject(side == 0));
        if (!r.ratio) {
            out.refusal = r.refusal;
            return out;
        }
        ratios[side] = r.ratio;
    }
    out.newRatio = ratios[0];
    out.oldRatio = ratios[1];
    out.gain = out.newRatio->eta - out.oldRatio->eta;
    if (const std::optional<double> predicted = p.gain(); predicted && *predicted > 0)
        out.reproducibility = *out.gain / *predicted * 100;
    return out;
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
    for (const QStringList* side : {&c.newTexts, &c.oldTexts}) {
        w.write(pf::Variant(QString::number(side->size())));
        for (const QString& t : *side) w.write(pf::Variant(t));
    }
    return w.bytes();
}

GainFileContents ParseGainFile(const QByteArray& bytes, const QString& name, Characteristic characteristic)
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
    for (QStringList* side : {&c.newTexts, &c.oldTexts}) {
        bool ok = false;
        const int k = text().toInt(&ok);
        if (!ok || k < 0 || k > kMostGainObservations) throw refuse();
        for (int i = 0; i < k; ++i) {
            const QString value = text();
            if (!pf::IsNumberText(value)) throw pf::RuntimeError(GainFileValueRefusal(name, int(next), value), 13);
            *side << value;
        }
    }
    // Nothing but empty lines after the last value.
    for (; next < all.fields.size(); ++next)
        if (!all.fields[next].isEmpty()) throw refuse();
    return c;
}

} // namespace snratio
