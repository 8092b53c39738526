// Every folder of src/ has its map (README.md), and the map names every file of the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

TEST(FolderMaps, EveryFolderHasAMapThatNamesEveryFile)
{
    const QDir src(QStringLiteral(TEST_SOURCE_DIR));
    const QStringList folders = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(folders.isEmpty());
    for (const QString& folder : folders) {
        const QDir dir(src.filePath(folder));
        QFile map(dir.filePath(QStringLiteral("README.md")));
        if (!map.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "src/" << folder.toStdString() << " has no README.md";
            continue;
        }
        const QString text = QString::fromUtf8(map.readAll());
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (file == QLatin1String("README.md")) continue;
            // A file is named by its stem as a word ("frm6BS.h/.cpp" names both).
            const QString stem = QFileInfo(file).completeBaseName();
            const QRegularExpression word(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(stem) +
                                          QStringLiteral("(?![\\w])"));
            EXPECT_TRUE(text.contains(word)) << "src/" << folder.toStdString() << "/README.md does not name "
                                             << file.toStdString();
        }
    }
}
