#pragma once
// The study's file on the disk: read whole and checked before anything is applied (a
// refusal or a failure shown in a message box, nothing handed back), and written through
// the program's one writer.
#include <QString>
#include <optional>

#include "arrays/Study.h"

class QWidget;

namespace arrays {

// The study of the file, or none after the message box that tells why.
std::optional<Study> ReadStudyFile(const QString& path);
// Whether the study was written (else the message box told why).
bool WriteStudyFile(const QString& path, const Study& s, QWidget* asker);

} // namespace arrays
