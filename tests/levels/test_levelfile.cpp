// The level-value file: its lines, the complete read before anything changes, tables
// of any size, failures, and the case-study levels of a demonstration.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "lineargraph/basL16Only.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/basApi.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlDeclare::OuterFactorDf = 0;
        GraphForm& g = ChooseGraph(1);
        FillAllFactors(g);
        basSuj::BuildLevelGrid();
    }
    frm2SujHyokiForm& form() { return *frm2SujHyoki; }
    pf::MSFlexGrid& grid() { return form().SujFlxGrid; }
    QString path(const QString& name) { return QDir(TempDir()).filePath(name); }
};

} // namespace

TEST_F(LevelFileTest, A19By5TableSavesAs57QuotedLinesAndReadsBack)
{
    grid().setTextMatrix(1, 2, QStringLiteral("100A"));
    grid().setTextMatrix(1, 3, QStringLiteral("1,5"));      // a comma
    grid().setTextMatrix(1, 4, QStringLiteral("\"新\"案"));  // quotes
    grid().setTextMatrix(18, 4, QStringLiteral("最後"));
    form().Myfile = path("levels.txt");
    form().FileWrite();
    EXPECT_TRUE(pf::DialogScript::records().empty());

    const QStringList lines = FileLines(form().Myfile);
    ASSERT_EQ(lines.size(), 57);
    EXPECT_EQ(lines[0], "\"水準1\"");
    EXPECT_EQ(lines[1], "\"水準2\"");
    EXPECT_EQ(lines[2], "\"適用\"");
    EXPECT_EQ(lines[3], "\"100A\"");
    EXPECT_EQ(lines[4], "\"1,5\"");
    EXPECT_EQ(lines[5], "\"\"\"新\"\"案\"");
    EXPECT_EQ(lines[6], "\"\"");
    EXPECT_EQ(lines[56], "\"最後\"");
    EXPECT_TRUE(pf::loadFileBytes(form().Myfile).endsWith("\r\n"));

    for (int r = 0; r < grid().Rows(); ++r)
        for (int c = 2; c < grid().Cols(); ++c) grid().setTextMatrix(r, c, QString());
    form().Fileread();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(grid().TextMatrix(0, 2), "水準1");
    EXPECT_EQ(grid().TextMatrix(1, 2), "100A");
    EXPECT_EQ(grid().TextMatrix(1, 3), "1,5");
    EXPECT_EQ(grid().TextMatrix(1, 4), "\"新\"案");
    EXPECT_EQ(grid().TextMatrix(2, 2), "");
    EXPECT_EQ(grid().TextMatrix(18, 4), "最後");
    EXPECT_EQ(grid().TextMatrix(1, 0), "A");  // symbols are not in the file
}

TEST_F(LevelFileTest, AShortFileChangesNothingAndALongOneFillsTheTable)
{
    grid().setTextMatrix(1, 2, QStringLiteral("keep"));
    const QString shortFile = path("short.txt");
    std::vector<pf::Variant> values(56, pf::Variant(QStringLiteral("v")));
    pf::QuotedWriter::writeAll(shortFile, values);
    form().Myfile = shortFile;
    form().Fileread();
    ASSERT_EQ(pf::DialogScript::prompts(), std::vector<QString>{pf::OtherScreensFileText(shortFile, QStringLiteral("水準値表"))});
    EXPECT_EQ(grid().TextMatrix(1, 2), "keep");
    EXPECT_EQ(grid().TextMatrix(0, 2), "水準1");

    pf::DialogScript::clear();
    const QString longFile = path("long.txt");
    std::vector<pf::Variant> more;
    for (int i = 0; i < 60; ++i) more.emplace_back(QString::number(i));
    pf::QuotedWriter::writeAll(longFile, more);
    form().Myfile = longFile;
    // Values left over belong to a larger table or another kind of file: refused, as
    // the data sheet refuses them, and the table stays.
    EXPECT_FALSE(form().Fileread());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{frm2SujHyokiForm::TooManyValuesText(longFile)});
    EXPECT_EQ(grid().TextMatrix(0, 2), "水準1");
    EXPECT_EQ(grid().TextMatrix(1, 2), "keep");
    // Exactly the table's values, and blank lines after them, are read.
    pf::DialogScript::clear();
    more.resize(57);
    pf::QuotedWriter::writeAll(longFile, more);
    pf::saveFileAtomically(longFile, pf::loadFileBytes(longFile) + "\r\n\r\n");
    EXPECT_TRUE(form().Fileread());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(grid().TextMatrix(0, 2), "0");
    EXPECT_EQ(grid().TextMatrix(18, 4), "56");

    // Empty rows of a taller table after them lose nothing: read. One value in them is
    // refused again.
    pf::DialogScript::clear();
    more.resize(78, pf::Variant(QString()));
    pf::QuotedWriter::writeAll(longFile, more);
    EXPECT_TRUE(form().Fileread());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(grid().TextMatrix(18, 4), "56");
    more[70] = pf::Variant(QStringLiteral("x"));
    pf::QuotedWriter::writeAll(longFile, more);
    EXPECT_FALSE(form().Fileread());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{frm2SujHyokiForm::TooManyValuesText(longFile)});
}

TEST_F(LevelFileTest, AMissingFileIsReportedAndChangesNothing)
{
    grid().setTextMatrix(1, 2, QStringLiteral("keep"));
    form().Myfile = path("nothing-here.txt");
    form().Fileread();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"ファイルが見つかりません。"});
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
    EXPECT_EQ(grid().TextMatrix(1, 2), "keep");
}

TEST_F(LevelFileTest, AFailedSaveKeepsThePreviousFile)
{
    const QString file = path("keep.txt");
    pf::QuotedWriter::writeAll(file, {pf::Variant(QStringLiteral("old"))});
    grid().setTextMatrix(1, 2, QString::fromUtf16(u"\U0001F600"));  // not in the code page
    form().Myfile = file;
    form().FileWrite();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(FileLines(file), QStringList{"\"old\""});

    pf::DialogScript::clear();
    form().Myfile = TempDir();  // a folder
    grid().setTextMatrix(1, 2, QStringLiteral("ok"));
    form().FileWrite();
    EXPECT_EQ(pf::DialogScript::records().size(), 1u);
}

TEST_F(LevelFileTest, ATableOf27RowsOrMoreSavesAndLoads)
{
    // Only three factors: twelve rows hidden, twelve empty rows added: 31 rows.
    GraphForm& g = *basL16Only::CurrentGraphForm;
    for (int c = 4; c <= 15; ++c) SetFactor(g, c, QString(), QString());
    basSuj::BuildLevelGrid();
    ASSERT_EQ(grid().Rows(), 31);
    for (int r = 0; r < 31; ++r)
        for (int c = 2; c < 5; ++c) grid().setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    form().Myfile = path("tall.txt");
    form().FileWrite();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(FileLines(form().Myfile).size(), 31 * 3);

    for (int r = 0; r < 31; ++r)
        for (int c = 2; c < 5; ++c) grid().setTextMatrix(r, c, QString());
    form().Fileread();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(grid().TextMatrix(30, 4), "r30c4");
    EXPECT_EQ(grid().TextMatrix(27, 2), "r27c2");
}

TEST_F(LevelFileTest, TheFileMenuSavesThroughTheDialogThenOverwrites)
{
    const QString file = path("menu.txt");
    grid().setTextMatrix(1, 2, QStringLiteral("first"));
    pf::FileDialogScript::answer(file);
    form().FileItem(2).click();  // no file yet: the save dialog
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(form().Myfile, file);
    EXPECT_EQ(FileLines(file)[3], "\"first\"");

    grid().setTextMatrix(1, 2, QStringLiteral("second"));
    form().Toolbar2.clickButton("SAVE");  // overwrite without asking
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_EQ(FileLines(file)[3], "\"second\"");

    grid().setTextMatrix(1, 2, QString());
    pf::FileDialogScript::answer(file);
    form().Toolbar2.clickButton("OPEN");
    EXPECT_EQ(grid().TextMatrix(1, 2), "second");
}

TEST_F(LevelFileTest, ADemonstrationOpensTheCaseFileWithoutADialogAndGoesOn)
{
    const QString folder = path("prog");
    QDir().mkpath(folder + "/データファイル");
    std::vector<pf::Variant> values;
    for (int i = 0; i < 57; ++i) values.emplace_back(QStringLiteral("case%1").arg(i));
    pf::QuotedWriter::writeAll(folder + "/データファイル/KS16-2_3溶接強度-因子と水準値詳細.txt", values);
    const QString oldPath = pf::App::path();
    pf::App::setPath(folder);
    basApi::DemoCase = 2;
    form().Timer1.setEnabled(false);
    form().Toolbar2.clickButton("OPEN");
    pf::App::setPath(oldPath);
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(grid().TextMatrix(1, 2), "case3");
    EXPECT_TRUE(form().Timer1.Enabled());
    // The bundled file is not the target of the next overwrite: it asks for a name.
    EXPECT_TRUE(form().Myfile.isEmpty());
    form().Timer1.setEnabled(false);
    basApi::DemoCase = 0;
}

// A case file that cannot be read is named with its full path, and the demonstration
// ends: no case, the timer off, so no later step clicks on a screen without the levels.
TEST_F(LevelFileTest, AFailedCaseReadNamesTheFileAndEndsTheDemonstration)
{
    basApi::DemoCase = 1;
    const QString oldPath = pf::App::path();
    pf::App::setPath(path("empty-prog"));
    const QString caseFile = pf::App::programFile(QString::fromUtf8(R"(データファイル\KS16-1_3溶接外観-因子と水準値詳細.txt)"));
    form().Timer1.setEnabled(false);
    form().FileItem(1).click();
    pf::App::setPath(oldPath);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"パスが見つかりません。\n" + caseFile});
    EXPECT_FALSE(form().Timer1.Enabled());
    EXPECT_EQ(basApi::DemoCase, 0);
}
