#pragma once
// The studies of tools/arrays_reference.R (tests/fixtures/arrays/arrays_reference.txt): each
// study's record, built through the study's actions as a user assigns it, and the lines of
// what R found.
#include <QStringList>
#include <optional>
#include <vector>

#include "arrays/Study.h"

namespace arraystest {

struct Reference {
    QString name;
    arrays::Study study;
    QStringList lines;  // what R found, one line each
};
const std::vector<Reference>& References();
// A number of R's ("-": none).
std::optional<double> Num(const QString& t);

} // namespace arraystest
