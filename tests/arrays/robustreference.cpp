/*
 * Replays fixture lines, each a keyword with its words, on study records and keeps two lists of
 * such cases. Line order matters: a study line starts the case that later lines change, and a data
 * line is checked against the repeat count the study has by then. Lines with other keywords are
 * stored as word lists, which Case::find picks out by their first word. Both lists are read once
 * and kept, so references into them stay valid.
 */
#include "robustreference.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "arrays/Robust.h"

using namespace arrays;

namespace arraystest {

namespace {


void ReadLine(Case& c, const QStringList& w)
{
    Study& s = c.study;
    const QString& k = w[0];
    if (k == QLatin1String("signal")) {
        SetSignalLevels(s, w[1].toInt());
        s.signalValues.assign(w.begin() + 2, w.end());
    } else if (k == QLatin1String("outer")) {
        EXPECT_EQ(SetOuterArray(s, *ArrayNamed(w[1])), QString());
    } else if (k == QLatin1String("compound")) {
        EXPECT_EQ(SetCompoundOuter(s, w[1].toInt()), QString());
    } else if (k == QLatin1String("noise")) {
        NoiseFactor n;
        n.symbol = w[1];
        n.column = w[2].toInt();
        EXPECT_EQ(AssignNoiseFactor(s, n), QString());
    } else if (k == QLatin1String("percell")) {
        EXPECT_EQ(SetRepeatsPerOuterRun(s, w[1].toInt()), QString());
    } else if (k == QLatin1String("factor")) {
        Factor f;
        f.symbol = w[1];
        f.levels = w[2].toInt();
        // Takes a single column from the fifth word and passes over the fourth: "factor A 2 1 4"
        // puts A on column 4.
        f.columns = {w[4].toInt()};
        EXPECT_EQ(AssignFactor(s, f), QString());
    } else if (k == QLatin1String("interaction")) {
        EXPECT_EQ(AddInteraction(s, w[1], w[2]), QString());
    } else if (k == QLatin1String("pool")) {
        TogglePooling(s, w[1]);
    } else if (k == QLatin1String("pool2")) {
        ToggleSecondPooling(s, w[1]);
    } else if (k == QLatin1String("crossed")) {
        ToggleCrossedTerm(s, w[1]);
    } else if (k == QLatin1String("crosspool")) {
        ToggleCrossedPooling(s, w[1]);
    } else if (k == QLatin1String("second")) {
        // Any word but "S" and "beta" selects the mean, which needs no swap. The kind must be set
        // before the swap below, because it decides which pooling list changes places with the
        // mean's.
        s.robust.second = w[1] == QLatin1String("S")      ? SecondKind::Sensitivity
                          : w[1] == QLatin1String("beta") ? SecondKind::Beta
                                                          : SecondKind::Mean;
        // A case's "pool2" lines pool its second characteristic, named before or after them.
        if (s.robust.second != SecondKind::Mean)
            std::swap(s.robust.secondPooled.of(s.robust.second), s.robust.secondPooled.mean);
    } else if (k == QLatin1String("new") || k == QLatin1String("old")) {
        // Entries are merged into the map, so a second line of the same kind adds symbols or
        // overwrites their levels.
        std::map<QString, int>& levels = k == QLatin1String("new") ? s.newLevels : s.oldLevels;
        for (int i = 1; i + 1 < w.size(); i += 2) levels[w[i]] = w[i + 1].toInt();
    } else if (k == QLatin1String("confirm")) {
        std::vector<double>& y =
            w[1] == QLatin1String("old") ? s.confirmation.oldObservations : s.confirmation.newObservations;
        for (int i = 2; i < w.size(); ++i) y.push_back(w[i].toDouble());
    } else if (k == QLatin1String("data")) {
        // Guards the row against a wrong number of values: with 4 repeats the line needs 6 words.
        // A mismatch leaves only this function, so the row stays unfilled and the reading goes on
        // with the next line.
        ASSERT_EQ(w.size() - 2, s.repeats) << w.join(' ').toStdString();
        for (int i = 2; i < w.size(); ++i) s.data[size_t(w[1].toInt() - 1)][size_t(i - 2)] = w[i].toDouble();
    } else if (k == QLatin1String("adjust")) {
        s.robust.adjustment = w[1];
        s.robust.target = w[2].toDouble();
    } else {
        // Never an empty list, as blank lines are skipped before this call; find relies on that
        // when it reads the first word.
        c.lines.push_back(w);
    }
}

std::vector<Case> ReadCases(const QString& fixture)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/") + fixture);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    static const std::map<QString, Response> responses = {{"nominal", Response::Nominal},
                                                          {"smaller", Response::Smaller},
                                                          {"zero", Response::DynamicZero},
                                                          {"percent", Response::Percent}};
    std::vector<Case> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "end" closes nothing; a case runs until the next study line.
        if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')) || w[0] == QLatin1String("end")) continue;
        if (w[0] == QLatin1String("study")) {
            Case c;
            c.name = w[1];
            c.study = NewStudy(*ArrayNamed(w[2]), 1);
            // Only these four words are accepted; at() throws for another one.
            c.study.response = responses.at(w[3]);
            out.push_back(c);
            continue;
        }
        ReadLine(out.back(), w);
    }
    return out;
}

} // namespace

// Returns copies in fixture order, and an empty list when no line starts with that word.
std::vector<QStringList> Case::find(const QString& head) const
{
    std::vector<QStringList> out;
    for (const QStringList& w : lines)
        if (w[0] == head) out.push_back(w);
    return out;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> all = ReadCases(QStringLiteral("robust_reference.txt"));
    return all;
}

const std::vector<Case>& CrossedCases()
{
    static const std::vector<Case> all = ReadCases(QStringLiteral("crossed_reference.txt"));
    return all;
}

// Searches the robust cases only, not the crossed ones. An unknown name fails the test but still
// returns the first case, because a reference has to refer to something; the list must therefore
// hold at least one case.
const Case& CaseNamed(const QString& name)
{
    for (const Case& c : Cases())
        if (c.name == name) return c;
    ADD_FAILURE() << name.toStdString();
    return Cases().front();
}

} // namespace arraystest
