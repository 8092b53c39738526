/*
 * Turns a text fixture into study records together with the results expected of them. A study line
 * opens a record, and the lines after it are applied to the newest record, through the study's
 * actions or straight into its fields, until the next study line. Lines with an unknown first word
 * are kept as text. The list is built at the first request and shared from then on.
 */
#include "arraysreference.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "arrays/StudyAnalysis.h"

using namespace arrays;

namespace arraystest {

std::optional<double> Num(const QString& t)
{
    if (t == QLatin1String("-")) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << t.toStdString();
    return v;
}

namespace {

Response ResponseOf(const QString& t)
{
    static const std::map<QString, Response> names = {
        {"mean", Response::Mean},       {"smaller", Response::Smaller},
        {"larger", Response::Larger},   {"nominal", Response::Nominal},
        {"variation", Response::NominalVariation}, {"S", Response::Sensitivity},
        {"zero", Response::DynamicZero}, {"reference", Response::DynamicReference}};
    // at() throws for a word outside the table, so a misspelt response stops the reading instead
    // of falling back to a default.
    return names.at(t);
}

std::map<QString, int> Levels(const QStringList& w)
{
    std::map<QString, int> out;
    // Symbols and levels come in pairs after the keyword: "new A 2 B 1" gives A=2 and B=1. A last
    // symbol without a level is dropped, and a repeated symbol keeps its last level.
    for (int i = 1; i + 1 < w.size(); i += 2) out[w[i]] = w[i + 1].toInt();
    return out;
}

// Reads the study lines into the record through its actions, as a user assigns it.
void ReadStudyLine(Reference& r, const QStringList& w)
{
    Study& s = r.study;
    const QString& k = w[0];
    if (k == QLatin1String("factor")) {
        Factor f;
        f.symbol = w[1];
        f.levels = w[2].toInt();
        // The level the first extra level runs as, then those of the others: "1" or "1,4".
        const QStringList dummies = w[3].split(QLatin1Char(','));
        f.dummyAs = dummies[0].toInt();
        for (int i = 1; i < dummies.size(); ++i) f.moreDummies.push_back(dummies[i].toInt());
        // "factor A 3 1 1 2 3" is a 3-level factor with dummy level 1 on columns 1, 2 and 3.
        for (int i = 4; i < w.size(); ++i) f.columns.push_back(w[i].toInt());
        EXPECT_EQ(AssignFactor(s, f), QString());
    } else if (k == QLatin1String("signal")) {
        SetSignalLevels(s, w[1].toInt());
        EXPECT_EQ(s.repeats % w[1].toInt(), 0);
        s.signalValues.assign(w.begin() + 2, w.end());
    } else if (k == QLatin1String("interaction")) {
        EXPECT_EQ(AddInteraction(s, w[1], w[2]), QString());
    } else if (k == QLatin1String("pool")) {
        TogglePooling(s, w[1]);
    } else if (k == QLatin1String("new")) {
        s.newLevels = Levels(w);
    } else if (k == QLatin1String("old")) {
        s.oldLevels = Levels(w);
    } else if (k == QLatin1String("confirm")) {
        auto& side = w[1] == QLatin1String("new") ? s.confirmation.newObservations : s.confirmation.oldObservations;
        for (int i = 2; i < w.size(); ++i) side.push_back(w[i].toDouble());
    } else if (k == QLatin1String("data")) {
        // Run numbers start at 1 and rows at 0: "data 3 5.1 4.9" fills data[2][0] and data[2][1].
        for (int i = 2; i < w.size(); ++i) s.data[size_t(w[1].toInt() - 1)][size_t(i - 2)] = w[i].toDouble();
    } else {
        r.lines << w.join(QLatin1Char(' '));
    }
}

std::vector<Reference> ReadReferences()
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/arrays_reference.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Reference> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')) || w[0] == QLatin1String("end")) continue;
        if (w[0] == QLatin1String("study")) {
            Reference r;
            r.name = w[1];
            r.study = NewStudy(*ArrayNamed(w[2]), w[4].toInt());
            r.study.response = ResponseOf(w[3]);
            out.push_back(r);
            continue;
        }
        // Needs a study line earlier in the fixture, since back() has no element to give on an
        // empty list.
        ReadStudyLine(out.back(), w);
    }
    return out;
}

} // namespace

const std::vector<Reference>& References()
{
    static const std::vector<Reference> all = ReadReferences();
    return all;
}


} // namespace arraystest
