#include "arrays/RobustTables.h"

namespace arrays {

Table OuterAssignmentTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("誤差因子（外側）");
    t.rows.push_back({QStringLiteral("列"), QStringLiteral("水準数"), QStringLiteral("因子記号"), QStringLiteral("因子名"),
                      QStringLiteral("第1水準"), QStringLiteral("第2水準"), QStringLiteral("第3水準")});
    const OuterSide& o = s.robust.outer;
    if (o.kind == OuterKind::None) return t;
    const int columns = o.kind == OuterKind::Array ? ArrayOf(o.array).columns : 1;
    for (int c = 1; c <= columns; ++c) {
        const int levels = o.kind == OuterKind::Array ? ArrayOf(o.array).levelsOf(c) : o.compoundLevels;
        QStringList row = {QString::number(c), QString::number(levels), QString(), QString()};
        for (const NoiseFactor& n : o.factors) {
            if (n.column != c) continue;
            row[2] = n.symbol;
            row[3] = n.name;
            for (const QString& v : n.levelValues) row << v;
        }
        while (row.size() < 7) row << QString();
        t.rows.push_back(row);
    }
    return t;
}

QStringList OuterChoices()
{
    QStringList out = {QStringLiteral("なし"), QStringLiteral("1因子（2水準）"), QStringLiteral("1因子（3水準）")};
    for (ArrayId id : kOuterArrays) out << ArrayOf(id).name;
    return out;
}

int OuterChoiceOf(const Study& s)
{
    const OuterSide& o = s.robust.outer;
    if (o.kind == OuterKind::None) return 0;
    if (o.kind == OuterKind::Compound) return o.compoundLevels - 1;
    return 3 + int(std::find(kOuterArrays.begin(), kOuterArrays.end(), o.array) - kOuterArrays.begin());
}

} // namespace arrays
