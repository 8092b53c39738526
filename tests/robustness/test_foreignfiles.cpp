// A file that a screen refuses never becomes its save target: open a file of another
// kind on every screen with a file dialog, press 保存, and the file keeps its bytes
// (the save asks for a name instead). A failed 名前を付けて保存 keeps the name before.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "classified/basKRBnRui.h"
#include "datasheet/PlanFile.h"
#include "datasheet/PlanState.h"
#include "datasheet/frm5DBf.h"
#include "estimates/EvaluationFile.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "processmean/frm8Kk.h"
#include "lineargraph/basL16Only.h"
#include "shell/mdlDeclare.h"
#include "shell/stepform.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A data file of a measured plan with three values a run (18 rows of 5 cells).
QByteArray dataFile()
{
    QStringList cells;
    const QStringList head = {"実験ＮＯ", "1", "2", "3", "n"};
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 5; ++c) {
            if (r == 1) cells << QStringLiteral("\"%1\"").arg(head[c]);
            else if (r >= 2 && c == 0) cells << QStringLiteral("\"%1\"").arg(r - 1);
            else if (r >= 2) cells << QStringLiteral("\"%1.25\"").arg(r + c);
            else cells << QStringLiteral("\"\"");
        }
    return pf::encodeCp932(cells.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A conditions file (31 values): foreign to the data screen.
QByteArray conditionsFile()
{
    QString text = QStringLiteral("\"メモ\"\r\n");
    for (int i = 1; i <= 10; ++i) text += i == 1 ? QStringLiteral("#TRUE#\r\n") : QStringLiteral("#FALSE#\r\n");
    text += QStringLiteral("0\r\n");
    for (int i = 12; i <= 16; ++i) text += QStringLiteral("\"\"\r\n");
    for (int i = 17; i <= 30; ++i) text += QStringLiteral("\r\n");
    return pf::encodeCp932(text);
}

struct Screen {
    const char* name;
    std::function<StepForm&()> show;
    QByteArray foreign;
};

std::vector<Screen> screens()
{
    return {
        {"conditions", [] () -> StepForm& { frm4RYN->Show(); return *frm4RYN; }, dataFile()},
        {"graph choice", [] () -> StepForm& { frm1SseLect->Show(); return *frm1SseLect; }, dataFile()},
        {"linear graph", [] () -> StepForm& { frm2Stz2L->Show(); return *frm2Stz2L; }, dataFile()},
        {"array", [] () -> StepForm& { frm3Ck->Show(); return *frm3Ck; }, dataFile()},
        {"level values",
         [] () -> StepForm& {
             frm4RYN->optTanRyou.setValue(true);
             basSuj::BuildLevelGrid();
             frm2SujHyoki->Show();
             return *frm2SujHyoki;
         },
         dataFile()},
        {"data sheet", [] () -> StepForm& { frm5DBf->Show(); return *frm5DBf; }, conditionsFile()},
        {"ANOVA", [] () -> StepForm& { frm6BS->Show(); return *frm6BS; }, dataFile()},
        {"confirmation", [] () -> StepForm& { frm8Kk->Show(); return *frm8Kk; }, dataFile()},
        {"evaluation",
         [] () -> StepForm& {
             mdlDeclare::DataKind = 1;
             mdlDeclare::OuterFactorDf = 0;
             basKRBnRui::ClassifiedMode = 0;
             frm7KandS->Show();
             return *frm7KandS;
         },
         dataFile()},
    };
}

class ForeignFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        frm1SseLect->Option1[0].setValue(true);
        basL16Only::CurrentGraphForm = &frm2Stz2L.object();
    }
};

} // namespace

TEST_F(ForeignFiles, ARefusedFileIsNeverTheTargetOfTheNextSave)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(pf::kMaxFileBytes + 1));  // sparse: no disk is used
    }
    for (const Screen& s : screens()) {
        SCOPED_TRACE(s.name);
        StepForm& form = s.show();
        const QString foreign = dir.filePath(QStringLiteral("foreign.txt"));
        pf::saveFileAtomically(foreign, s.foreign);
        const QString before = QStringLiteral("/nowhere/before.txt");
        form.Myfile.clear();

        // Open: refused with a message; the screen's file stays as it was (none).
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::FileDialogScript::answer(foreign);
        pf::App::dispatch([&] { form.FileItems_Click(1); });
        EXPECT_EQ(pf::DialogScript::prompts().size(), 1u);
        EXPECT_TRUE(form.Myfile.isEmpty()) << form.Myfile.toStdString();

        // 保存 asks for a name (cancelled here) and the foreign file keeps its bytes.
        pf::FileDialogScript::cancel();
        pf::App::dispatch([&] { form.FileItems_Click(2); });
        ASSERT_EQ(pf::FileDialogScript::records().size(), 2u);
        EXPECT_TRUE(pf::FileDialogScript::records()[1].save);
        EXPECT_EQ(bytesOf(foreign), s.foreign);

        // A device or a file larger than any of the program's: refused unread, with a
        // message, the screen's file as it was.
        for (const QString& path : {QStringLiteral("/dev/zero"), huge}) {
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(path);
            pf::App::dispatch([&] { form.FileItems_Click(1); });
            const std::vector<QString> shown = pf::DialogScript::prompts();
            ASSERT_EQ(shown.size(), 1u) << path.toStdString();
            EXPECT_TRUE(shown[0] == pf::NotRegularFileText() || shown[0] == pf::FileTooLargeText()) << shown[0].toStdString();
            EXPECT_TRUE(form.Myfile.isEmpty());
        }

        // A save that fails under a new name keeps the name the screen had.
        form.Myfile = before;
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(dir.filePath(QStringLiteral("no-such-folder/x.txt")));
        pf::App::dispatch([&] { form.FileItems_Click(3); });
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("パスが見つかりません。")});
        EXPECT_EQ(form.Myfile, before);
        // ... and so does a refused file opened after it.
        pf::FileDialogScript::answer(foreign);
        pf::App::dispatch([&] { form.FileItems_Click(1); });
        EXPECT_EQ(form.Myfile, before);
        form.Myfile.clear();
        form.Hide();
    }
    EXPECT_FALSE(pf::App::endRequested());
}

// A file of another screen is refused by what it is: never by a runtime error's bare text
// ("型が一致しません。", "ファイルの終わりを超えて読み込もうとしました。"), but by a message that
// says why it cannot be read and asks whether it is another screen's or another plan's file.
TEST_F(ForeignFiles, EachRefusalSaysTheFileIsAnotherScreens)
{
    QTemporaryDir dir;
    const QByteArray choice("0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n");
    const QByteArray texts = pf::encodeCp932(QStringLiteral("\"a\"\r\n\"b\"\r\n"));
    const std::vector<QString> bare = {QStringLiteral("型が一致しません。"),
                                       QStringLiteral("ファイルの終わりを超えて読み込もうとしました。")};
    for (const Screen& s : screens()) {
        StepForm& form = s.show();
        for (const QByteArray& foreign : {s.foreign, choice, texts}) {
            if (foreign == choice && std::string(s.name) == "graph choice") continue;  // its own kind
            SCOPED_TRACE(std::string(s.name) + " " + foreign.left(12).toStdString());
            const QString path = dir.filePath(QStringLiteral("foreign.txt"));
            pf::saveFileAtomically(path, foreign);
            form.Myfile.clear();
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(path);
            pf::App::dispatch([&] { form.FileItems_Click(1); });
            const std::vector<QString> shown = pf::DialogScript::prompts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(std::count(bare.begin(), bare.end(), shown[0]), 0) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("読み込めません"))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("別の画面")) || shown[0].contains(QStringLiteral("別の計画")))
                << shown[0].toStdString();
            EXPECT_TRUE(form.Myfile.isEmpty());
        }
        form.Hide();
    }
    // The data screen's plan call-up: a data file is no plan.
    const QString data = dir.filePath(QStringLiteral("data.txt"));
    pf::saveFileAtomically(data, dataFile());
    frm5DBf->Show();
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(data);
    frm5DBf->cmdYobidashi_Click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{pf::OtherScreensFileText(data, QStringLiteral("計画"))});
    EXPECT_FALSE(pf::App::endRequested());
}

// A longer file of another screen (an evaluation file, an ANOVA file, a plan) is refused
// by name as the shorter ones are: the message names the file and the kind of file this
// screen reads, whether its values run out, are of another kind or are too many.
TEST_F(ForeignFiles, ALongerFileOfAnotherScreenIsRefusedByName)
{
    QTemporaryDir dir;
    // The foreign files, each written by its own screen's writer.
    const QString evaluation = dir.filePath(QStringLiteral("評価.txt"));
    {
        frm7KandSForm& f = static_cast<frm7KandSForm&>(screens().back().show());
        f.flxGridS.setTextMatrix(0, 1, QStringLiteral("A1"));
        EvaluationFile::Write(evaluation, EvaluationFile::FromGrids({&f.flxGridS, &f.flxGridR, &f.flxGridKomeH}));
        f.Hide();
    }
    const QString anova = dir.filePath(QStringLiteral("分散分析.txt"));
    frm6BS->Show();
    frm6BS->flxGrid.setTextMatrix(1, 1, QStringLiteral("A"));
    frm6BS->Myfile = anova;
    ASSERT_TRUE(frm6BS->FileWrite());
    frm6BS->Myfile.clear();
    frm6BS->Hide();
    const QString plan = dir.filePath(QStringLiteral("計画.txt"));
    PlanFile::Write(plan, PlanState::Collect());

    const std::map<std::string, QString> kinds{
        {"conditions", QStringLiteral("サンプリング諸元")}, {"graph choice", QStringLiteral("線点図選択")},
        {"array", QStringLiteral("直交表")},                 {"level values", QStringLiteral("水準値表")},
        {"data sheet", QStringLiteral("データ")},            {"evaluation", QStringLiteral("工程平均")}};
    for (const Screen& s : screens()) {
        const auto kind = kinds.find(s.name);
        if (kind == kinds.end()) continue;
        StepForm& form = s.show();
        for (const QString& path : {evaluation, anova, plan}) {
            if (path == evaluation && kind->first == "evaluation") continue;  // its own kind
            const QString name = QFileInfo(path).fileName();
            SCOPED_TRACE(std::string(s.name) + " " + name.toStdString());
            const QByteArray bytes = bytesOf(path);
            form.Myfile.clear();
            pf::DialogScript::clear();
            pf::FileDialogScript::answer(path);
            pf::App::dispatch([&] { form.FileItems_Click(1); });
            const std::vector<QString> shown = pf::DialogScript::prompts();
            ASSERT_EQ(shown.size(), 1u);
            const QString& text = shown[0];
            EXPECT_TRUE(text == pf::OtherScreensFileText(path, kind->second) ||
                        text == pf::TooManyValuesText(path, kind->second))
                << text.toStdString();
            EXPECT_TRUE(form.Myfile.isEmpty());
            EXPECT_EQ(bytesOf(path), bytes);
        }
        form.Hide();
    }
}
