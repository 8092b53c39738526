// Every file reader meets damaged files: cut short at each line, or with a line
// replaced by something of the wrong kind. None may crash; each read either applies a
// whole file or tells the user and keeps what was there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "platform/app.h"
#include "platform/msgbox.h"

namespace {

QList<QByteArray> linesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void writeLines(const QString& path, const QList<QByteArray>& lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& l : lines) f.write(l + '\n');
}

// Reads every damaged form of a good file; `read` runs the screen's reader on a path.
void readDamaged(const QString& good, const std::function<void(const QString&)>& read)
{
    const QList<QByteArray> lines = linesOf(good);
    ASSERT_FALSE(lines.isEmpty());
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.txt");
    const QList<QByteArray> garbage = {"\"unterminated\r", "#TRUE#\r", "99999999999\r", "-5\r",
                                       "1e400\r", "\"\x83\x41\"\r", "\r", "\xff\xfe\r"};
    const int step = lines.size() > 120 ? 7 : 1;
    int reads = 0;
    for (int n = 0; n < lines.size(); n += step) {
        writeLines(bad, lines.mid(0, n));
        pf::App::dispatch([&] { read(bad); });
        ++reads;
        for (const QByteArray& g : garbage) {
            QList<QByteArray> changed = lines;
            changed[n] = g;
            writeLines(bad, changed);
            pf::App::dispatch([&] { read(bad); });
            ++reads;
        }
    }
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_GT(reads, 0);
    // Damaged files were reported to the user.
    EXPECT_FALSE(pf::DialogScript::records().empty());
    // The good file still reads after all that.
    pf::DialogScript::clear();
    pf::App::dispatch([&] { read(good); });
}

void readSpec(const QString& path)
{
    frm4RYN->Myfile = path;
    frm4RYN->Fileread();
}

TEST(BadFiles, SamplingConditionsFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("spec.txt");
    frm4RYN->optTanRyou.setValue(true);
    frm4RYN->Option2[0].setValue(true);
    frm4RYN->Text3.setText("3");
    frm4RYN->Myfile = good;
    frm4RYN->FileWrite();
    readDamaged(good, readSpec);
    EXPECT_TRUE(frm4RYN->optTanRyou.Value());
}

TEST(BadFiles, ArrayFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("array.txt");
    frm3Ck->Myfile = good;
    frm3Ck->FileWrite();
    readDamaged(good, [](const QString& p) {
        frm3Ck->Myfile = p;
        frm3Ck->Fileread();
    });
    EXPECT_EQ(frm3Ck->LevelLabel(15, 0).Caption(), "2");
}

TEST(BadFiles, LevelValueFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("levels.txt");
    frm1SseLect->Option1[0].setValue(true);
    basSuj::BuildLevelGrid();
    frm2SujHyoki->SujFlxGrid.setTextMatrix(1, 2, "100");
    frm2SujHyoki->Myfile = good;
    frm2SujHyoki->FileWrite();
    readDamaged(good, [](const QString& p) {
        frm2SujHyoki->Myfile = p;
        frm2SujHyoki->Fileread();
    });
    EXPECT_EQ(frm2SujHyoki->SujFlxGrid.TextMatrix(1, 2), "100");
}

TEST(BadFiles, PlanFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("plan.txt");
    frm1SseLect->Option1[0].setValue(true);
    frm4RYN->optTanRyou.setValue(true);
    frm5DBf->setPlanFileName(good);
    frm5DBf->WritePlanFile();
    ASSERT_TRUE(QFile::exists(good));
    readDamaged(good, [](const QString& p) {
        frm5DBf->setPlanFileName(p);
        frm5DBf->ReadPlanFile();
    });
}

} // namespace
