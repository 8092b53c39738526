#pragma once
// The back data of a classified study: which table of basKR6to7Back an ANOVA row asks for
// (the printed class sheet of the same namespace is in src/datasheet/basKR5DBfPrint.h).
// mdl6to7toBack::BuildBackData hands every ANOVA row to both dispatchers; each appends at
// most one table for it.

namespace pf {
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}
namespace basKR5DBfPrint {

// A row of the factor block (up to the end of the factor rows, its symbol not beginning
// with "R"): one letter its main-effect table, two its interaction table (when both factors
// have rows of their own), three a 3-level (X12, X13) or 7-level (X14, X17) factor.
void RebuildBackTables(const anova::AnovaContext& a, pf::FlexGridModel& back, int row);
// A row of the outer block: two characters (R and a factor) the outer factor by the factor,
// four characters (R and a 3- or 7-level component row) that factor by the outer factor.
void RebuildBackTablesWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& back, int row);

} // namespace basKR5DBfPrint
