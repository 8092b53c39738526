// pikarro: advice on the number of repetitions and on the orthogonal array to use.
#include <QApplication>

#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/style.h"
#include "platform/translations.h"
#include "platform/x11window.h"
#include "selector/F0BackG.h"

int main(int argc, char** argv)
{
    pf::askForPlatform();
    QApplication app(argc, argv);
    pf::installProgramStyle();
    // The selector ends only by its own end commands.
    QApplication::setQuitOnLastWindowClosed(false);
    pf::installFontSubstitutions();
    pf::installDefaultFont();
    pf::installQtTranslations();
    basMain::InitProgram();
    // A newer install reaches the per-user folder: the start says what it kept as it was.
    pf::SayProgramFolderNews();
    basMain::Main();
    return app.exec();
}
