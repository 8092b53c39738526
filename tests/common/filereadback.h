#pragma once
// A screen's file saved, read back and saved again: a file the screen writes reads back
// whole when the save that follows the read holds the same bytes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

#include "platform/commondialog.h"
#include "shell/stepform.h"

namespace filereadback {

// The screen's file saved at `path` ("上書き保存" with that file), read back from it
// ("開く") and saved again: the bytes of both saves.
inline std::pair<QByteArray, QByteArray> SavedReadSaved(StepForm& f, const QString& path)
{
    const auto save = [&f] {
        f.FileItems[2].click();
        QFile file(f.Myfile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    f.Myfile = path;
    const QByteArray saved = save();
    pf::FileDialogScript::answer(path);
    f.FileItems[1].click();
    return {saved, save()};
}

} // namespace filereadback
