// casegen: writes the files of the two case studies into the program's data folder.
//
//   casegen [FOLDER]        FOLDER defaults to data/データファイル of the source tree
//
// For each case it draws the data seed by seed (1, 2, ...) and analyses them on the
// calculation modules as the demonstration will (construction, the script's marks,
// pooling, evaluation): the first seed whose every decision holds with 15 % to spare, and
// whose class means put the guide's levels first, is kept. The plan is made on the
// planning screens and the files are written by the screens' own writers into a scratch
// program folder; both demonstrations are then played from it through the screens (on
// a screen of 1920 x 1200 and one of 1024 x 768), and their ANOVA tables must
// equal the modules', the only messages the start question and the estimate's start, up to
// the confirmation screen. Only then are the files copied into FOLDER. A report of the seeds,
// the candidates and every decision with its threshold goes to the standard output.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "caseanalysis.h"
#include "caseestimate.h"
#include "casedemo.h"
#include "casestudies.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/program.h"

namespace {

constexpr uint64_t kLastSeed = 1000000;

void say(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

int fail(const QString& why)
{
    say(QStringLiteral("casegen: ") + why);
    return 1;
}

QString startQuestion(int n) { return QStringLiteral("ケーススタディ%1 オートラン　を始めます").arg(n == 1 ? "１" : "２"); }

} // namespace

int main(int argc, char** argv)
{
    // Qt's offscreen platform with a screen of 1920 x 1200 at 96 dpi: the largest screen the
    // demonstrations are played on; the smaller one is a size the program lays out for.
    QTemporaryDir config;
    const QString screens = QDir(config.path()).filePath(QStringLiteral("screens.json"));
    {
        QFile f(screens);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens": [{"name": "casegen", "x": 0, "y": 0, "width": 1920, "height": 1200,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.toLocal8Bit()).constData(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    // The offscreen platform's notes on window hints it does not have say nothing here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        if (type == QtFatalMsg) std::abort();
    });
    QApplication app(argc, argv);
    pf::DialogScript::activate(true);
    pf::FileDialogScript::activate(true);
    pf::App::setTestMode(true);
    pf::Clock::setDriven(true);
    pf::installFontSubstitutions();
    pf::installDefaultFont();

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QString::fromUtf8(CASEGEN_DATA_DIR) + QStringLiteral("/データファイル");
    QTemporaryDir program;
    const QString scratch = QDir(program.path()).filePath(QStringLiteral("データファイル"));

    // ---- The search, on the modules.
    uint64_t seeds[3] = {0, 0, 0};
    casestudy::Analysis found[3];
    for (int n = 1; n <= 2; ++n) {
        const casestudy::Design& d = casestudy::Case(n);
        pf::resetProgram();
        const QString why = casestudy::PlanOnScreens(d);
        if (!why.isEmpty()) return fail(QStringLiteral("case %1: the plan: ").arg(n) + why);
        QElapsedTimer clock;
        clock.start();
        for (uint64_t seed = 1; seed <= kLastSeed && !seeds[n]; ++seed) {
            const casestudy::Data data = casestudy::Draw(n, seed);
            if (const QString p = casestudy::CountsProblem(d, data); !p.isEmpty())
                return fail(QStringLiteral("case %1 seed %2: %3").arg(n).arg(seed).arg(p));
            casestudy::TypeData(d, data);
            casestudy::Analysis a = casestudy::Analyse(d);
            if (casestudy::Problems(d, a).isEmpty() && casestudy::BestLevelProblems(d).isEmpty()) {
                seeds[n] = seed;
                found[n] = a;
            }
        }
        if (!seeds[n]) return fail(QStringLiteral("case %1: no seed up to %2 passes").arg(n).arg(kLastSeed));
        say(QStringLiteral("case %1 (%2): seed %3, %4 ms of search")
                .arg(n)
                .arg(d.fileStem)
                .arg(seeds[n])
                .arg(clock.elapsed()));
        for (const QString& line : casestudy::Report(d, found[n])) say(QStringLiteral("  ") + line);
    }

    // ---- The files, by the screens' own writers.
    for (int n = 1; n <= 2; ++n) {
        const casestudy::Design& d = casestudy::Case(n);
        pf::resetProgram();
        if (const QString why = casestudy::PlanOnScreens(d); !why.isEmpty()) return fail(why);
        casestudy::TypeData(d, casestudy::Draw(n, seeds[n]));
        if (const QString why = casestudy::WriteFiles(d, scratch); !why.isEmpty())
            return fail(QStringLiteral("case %1: ").arg(n) + why);
    }

    // ---- The proof: both demonstrations through the screens, on three screens.
    const struct {
        const char* name;
        double w, h;
    } sizes[] = {{"1920 x 1200", 0, 0}, {"1024 x 768", 15360, 11520}};
    for (int n = 1; n <= 2; ++n)
        for (const auto& size : sizes) {
            const casestudy::Play p = casestudy::PlayDemonstration(n, program.path(), 0, size.w, size.h);
            const QString where = QStringLiteral("case %1 on %2: ").arg(n).arg(QString::fromUtf8(size.name));
            if (!p.finished) return fail(where + QStringLiteral("the scripts still ran after %1 s").arg(p.ticks));
            if (p.prompts != QStringList{startQuestion(n), QStringLiteral("Totalの工程平均を求めます")})
                return fail(where + QStringLiteral("message boxes: ") + p.prompts.join(QStringLiteral(" | ")));
            if (!p.anova) return fail(where + QStringLiteral("the estimates screen never came: ") + p.screens.join(' '));
            if (p.screens.last() != QLatin1String("frm8Kk"))
                return fail(where + QStringLiteral("the confirmation screen never came: ") + p.screens.join(' '));
            const QStringList diff = casestudy::TableDifferences(*found[n].handedOver, *p.anova);
            if (!diff.isEmpty())
                return fail(where + QStringLiteral("the ANOVA screen differs from the modules: ") + diff.mid(0, 8).join(" / "));
            // The estimate the scripts made: the guide's picks, none refused (a refusal is
            // a message), and the confirmation of one run.
            const casestudy::Estimate est = casestudy::EstimateShown();
            if (est.means.isEmpty()) return fail(where + QStringLiteral("no process mean"));
            QStringList means;
            for (int i = 0; i < est.means.size(); ++i) means << est.means[i] + QStringLiteral(" ±") + est.halfWidths[i];
            say(where + QStringLiteral("%1 s, %2, ANOVA table as on the modules").arg(p.ticks).arg(p.screens.join(QStringLiteral(" > "))));
            say(QStringLiteral("  picks ") + est.terms.join(' ') + QStringLiteral(": process means ") + means.join(QStringLiteral(", ")));
            say(QStringLiteral("  one confirmation run: ") + casestudy::ConfirmationShown().join(' '));
        }

    // ---- Into the data folder.
    QDir().mkpath(out);
    for (const QString& name : QDir(scratch).entryList(QDir::Files, QDir::Name)) {
        const QString to = QDir(out).filePath(name);
        QFile::remove(to);
        if (!QFile::copy(QDir(scratch).filePath(name), to)) return fail(QStringLiteral("cannot write ") + to);
        say(QStringLiteral("wrote ") + to);
    }
    return 0;
}
