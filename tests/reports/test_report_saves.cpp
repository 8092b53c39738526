// The report's files are saved as a save is: a name among the files the program keeps is
// refused with the save's refusal and nothing is written; an old file is replaced only by a
// whole new one; a full disk and a folder that cannot be written are told with the same words
// as the screen's own save, and the old file keeps its bytes. For the CSV file and the workbook
// of the ANOVA screen, and the PNG and the SVG picture of a linear graph screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>
#include <QFile>
#include <functional>

#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "family/keptfiles.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "reportsupport.h"
#include "shell/basReadWrite.h"
#include "shell/studyreport.h"

namespace {

using namespace reportcheck;

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The messages of one save through the dialog answered with `path`.
QString Said(const std::function<void()>& save, const QString& path)
{
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(path);
    save();
    QStringList all;
    for (const QString& p : pf::DialogScript::prompts()) all << p;
    return all.join(QLatin1Char('\n'));
}

struct Writer {
    const char* name;
    const char* file;
    std::function<pf::Form&()> screen;
    const char* item;
    const char* start;  // how a whole file of its kind begins
};

} // namespace

TEST(ReportSaves, KeptFilesFullDiskReadOnlyFolderAndReplacing)
{
    testsupport::SmallDisk disk(2048);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    evaltest::EvaluatedTable({QStringLiteral("A")});
    const Writer writers[] = {
        {"csv", "report.csv", [] () -> pf::Form& { return *frm6BS; }, "CSVで保存(&V)", "\xEF\xBB\xBF"},
        {"png", "graph.png", [] () -> pf::Form& { return *frm2Stz2L; }, "画像として保存(&I)", "\x89PNG"},
        {"svg", "graph.svg", [] () -> pf::Form& { return *frm2Stz2L; }, "画像として保存(&I)", "<?xml"},
        {"xlsx", "report.xlsx", [] () -> pf::Form& { return *frm6BS; }, "ブック（.xlsx）で保存(&B)", "PK\x03\x04"},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        pf::Form& screen = w.screen();
        const auto save = [&] { ASSERT_TRUE(Click(screen, QString::fromUtf8(w.item))); };
        // The screen's own save of its file, for the words a save says.
        const auto ownSave = [&] { basReadWrite::SaveAsDialog(*frm6BS); };

        // A kept file: refused as a save refuses it, nothing written there.
        const QString kept = QDir(pf::App::path()).filePath(QStringLiteral("データファイル/") + QString::fromUtf8(w.file));
        EXPECT_EQ(Said(save, kept), keptfiles::SaveRefusal(kept));
        EXPECT_FALSE(QFile::exists(kept));

        // An old file replaced whole, nothing said.
        const QString path = disk.filePath(QString::fromUtf8(w.file));
        QFile::remove(path);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        EXPECT_EQ(Said(save, path), QString());
        const QByteArray whole = BytesOf(path);
        EXPECT_TRUE(whole.startsWith(w.start));
        EXPECT_EQ(disk.files(), QStringList{QString::fromUtf8(w.file)});

        // A full disk: said as the screen's save says it; the old bytes stay, nothing beside.
        disk.fill();
        const QString full = Said(save, path);
        EXPECT_TRUE(full.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << full.toStdString();
        EXPECT_EQ(full, Said(ownSave, disk.filePath(QStringLiteral("anova.txt"))));
        EXPECT_EQ(BytesOf(path), whole);
        disk.unfill();
        EXPECT_EQ(disk.files(), QStringList{QString::fromUtf8(w.file)});

        // A folder that cannot be written: the same.
        ASSERT_TRUE(disk.makeReadOnly());
        const QString readOnly = Said(save, path);
        EXPECT_TRUE(readOnly.contains(QStringLiteral("書き込みできません。"))) << readOnly.toStdString();
        EXPECT_EQ(readOnly, Said(ownSave, disk.filePath(QStringLiteral("anova.txt"))));
        EXPECT_EQ(BytesOf(path), whole);
        ASSERT_TRUE(disk.makeWritable());
        EXPECT_EQ(disk.files(), QStringList{QString::fromUtf8(w.file)});
        QFile::remove(path);
    }
}

// The report's options dialog over a window that goes while it waits, alone or as the
// program ends (which takes every window): the dialog goes with it once, and the save stops
// there, no file dialog asked and nothing written.
TEST(ReportSaves, TheOptionsDialogGoesWithItsWindowAndTheSaveStops)
{
    studyreport::Section section;
    section.title = QStringLiteral("分散分析表");
    pf::tableexport::Table table;
    table.title = QStringLiteral("分散分析表");
    table.rows = {{QStringLiteral("要因"), QStringLiteral("F")}, {QStringLiteral("A"), QStringLiteral("23.11**")}};
    section.tables.push_back(table);
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "the program's end" : "the window closed");
        auto* window = new QWidget;
        window->show();
        const QPointer<QWidget> kept(window);
        pf::FileDialogScript::clear();
        testsupport::onceWhen([] { return QApplication::activeModalWidget() != nullptr; }, [window, end] {
            if (!end) return delete window;
            pf::App::dispatch([window] {
                delete window;
                pf::App::End();
            });
        });
        bool saved = true;
        pf::App::dispatch([&] { saved = studyreport::SaveReport(window, QStringLiteral("study"), {section}); });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(kept.isNull());
        EXPECT_TRUE(pf::FileDialogScript::records().empty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        pf::App::resetEndRequested();
    }
}
