#include "arrays/QuantityTables.h"

#include <algorithm>


namespace arrays {

std::set<snratio::Response> DefaultQuantities() { return {snratio::Response::Mean, snratio::Response::Eta}; }

std::vector<snratio::Response> ShownQuantities(Response characteristic, const std::set<snratio::Response>& chosen)
{
    const std::vector<snratio::Response> offered = QuantitiesOf(characteristic);
    std::vector<snratio::Response> out;
    for (snratio::Response q : snratio::kResponses)
        if (chosen.count(q) && std::find(offered.begin(), offered.end(), q) != offered.end()) out.push_back(q);
    return out;
}

std::vector<QuantityTable> QuantityTablesOf(const Study& s, const std::vector<snratio::Response>& shown)
{
    std::vector<QuantityTable> out;
    if (shown.empty()) return out;
    const RunRatios runs = RunRatiosOf(s);
    for (snratio::Response q : shown) {
        QuantityTable t;
        t.quantity = q;
        const Responses r = QuantityResponses(s, runs, q);
        if (!r.ok()) {
            t.refusal = r.refusal;
        } else if (r.values.empty()) {
            t.refusal = MissingText(1, 1);
        } else {
            t.grandMean = analysis::AverageOf(r.values);
            t.effects = ResponseTableOf(s, r);
        }
        out.push_back(std::move(t));
    }
    return out;
}

QString QuantityTableTitle(snratio::Response q)
{
    return QStringLiteral("応答の要因効果表（") + snratio::ResponseName(q) + QStringLiteral("）");
}

Table QuantityEffectTable(const QuantityTable& q)
{
    Table t;
    t.title = QuantityTableTitle(q.quantity);
    int levels = 0;
    for (const FactorEffect& e : q.effects) levels = std::max(levels, int(e.levelMeans.size()));
    QStringList head = {QStringLiteral("因子")};
    for (int l = 1; l <= levels; ++l) head << QStringLiteral("第%1水準").arg(l);
    head << QStringLiteral("効果の幅") << QStringLiteral("順位");
    t.rows.push_back(head);
    for (const FactorEffect& e : q.effects) {
        QStringList row = {e.symbol};
        for (int l = 0; l < levels; ++l)
            row << (size_t(l) < e.levelMeans.size() ? snratio::ShownValue(q.quantity, e.levelMeans[size_t(l)]) : QString());
        row << snratio::ShownValue(q.quantity, e.width) << QString::number(e.rank);
        t.rows.push_back(row);
    }
    return t;
}

} // namespace arrays
