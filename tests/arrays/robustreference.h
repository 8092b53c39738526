#pragma once
// The robust designs of tools/robust_reference.R (tests/fixtures/arrays/robust_reference.txt):
// each study's record, built through the study's actions as a user assigns it, and the lines
// of what R found.
#include <QStringList>
#include <vector>

#include "arrays/Study.h"

namespace arraystest {

struct Case {
    QString name;
    arrays::Study study;
    std::vector<QStringList> lines;  // what R found, a line each split at its blanks
    std::vector<QStringList> find(const QString& head) const;
};
const std::vector<Case>& Cases();
// The crossed ANOVA's studies of tools/crossed_reference.R (tests/fixtures/arrays/
// crossed_reference.txt): one study and the same with 10^k added to every observation.
const std::vector<Case>& CrossedCases();
const Case& CaseNamed(const QString& name);

} // namespace arraystest
