// dovrane: planning and analysis of experiments with the L16 orthogonal array.
#include <QApplication>

#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/paintprobe.h"
#include "platform/style.h"
#include "platform/translations.h"
#include "platform/x11window.h"
#include "shell/basApi.h"
#include "shell/frm0Bgr.h"
#include "shell/recovery.h"

int main(int argc, char** argv)
{
    pf::askForPlatform();
    QApplication app(argc, argv);
    pf::installProgramStyle();
    pf::installPaintProbe();  // only when a benchmark asks
    // The program ends by its own end routines or when its last screen is unloaded.
    QApplication::setQuitOnLastWindowClosed(false);
    pf::installFontSubstitutions();
    pf::installDefaultFont();
    pf::installQtTranslations();
    pf::App::setTitle("dovrane");
    pf::App::setVersion(1, 0, 0);
    basApi::InitHelpFile();
    // A newer install reaches the per-user folder: the start says what it kept as it was.
    pf::SayProgramFolderNews();
    // This run's copies of its changed studies (what the last run left is offered once the
    // start page shows); they go at its clean end. A benchmark measures the program without
    // them with DOVRANE_RECOVERY=off.
    if (qEnvironmentVariable("DOVRANE_RECOVERY") != QLatin1String("off")) recovery::Start();
    basMain::Main();
    return app.exec();
}
