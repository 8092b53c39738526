#include "arrays/StudyFileIo.h"

#include <QFileInfo>

#include "arrays/StudyFile.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"

namespace arrays {

std::optional<Study> ReadStudyFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = pf::loadFileBytes(path);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbExclamation);
        return std::nullopt;
    }
    StudyOrRefusal r = ParseStudy(bytes, QFileInfo(path).fileName());
    if (!r.study) {
        pf::MsgBox(r.refusal, pf::vbExclamation);
        return std::nullopt;
    }
    return r.study;
}

bool WriteStudyFile(const QString& path, const Study& s, QWidget* asker)
{
    QByteArray bytes;
    try {
        bytes = StudyImage(s);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbExclamation);
        return false;
    }
    return pf::WriteFile(path, bytes, asker);
}

} // namespace arrays
