#pragma once
// The files under src/ as the source tests read them: every file at any depth and of any
// extension (the folders' maps aside), its text as the preprocessor reads its directives.
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <vector>

namespace sourcetree {

struct SourceFile {
    QString folder;  // the folder of src/ the file lies in, at any depth
    QString name;    // its path within that folder ("frm6BS.h", "sub/part.cpp")
    QString text;
    QString path() const { return folder + QLatin1Char('/') + name; }
    QString dir() const { return QFileInfo(path()).path(); }  // "anova", "anova/sub"
};

// The folders of the root (src/ unless another is given), by name.
QStringList Folders(const QString& root = QStringLiteral(TEST_SOURCE_DIR));

// The text as the preprocessor reads its directives: lines continued by a backslash joined,
// then comments (// and /* */) blanked, each comment's line ends kept; string and character
// literals, raw ones too, are kept as they are.
QString CodeOf(const QString& raw);

// Every file under the root's folders but the folders' maps, at any depth and of any
// extension, each with the folder of the root it belongs to and its text as CodeOf reads it;
// sorted by folder, then by path within it.
std::vector<SourceFile> ReadSources(const QString& root = QStringLiteral(TEST_SOURCE_DIR));

// Writes a file of a tree a test makes (its folders made as needed); false when it cannot.
bool WriteFile(const QString& root, const QString& path, const QByteArray& text);

} // namespace sourcetree
