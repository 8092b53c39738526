#pragma once
// The program's windows walked by random routes: from the start page or from a study
// prepared at a step, the buttons and toolbar buttons of every window that takes input,
// the menu items (トップへ, 終了, the view menus, 印刷, the saves into a scratch folder),
// each window's close box and Escape, typing into the data sheet. After every action:
// while the program runs a window is shown that takes input, no modal window blocks what
// the user cannot get past, unsaved work goes only after a question answered いいえ, no
// later step screen is kept loaded and hidden, the confirmation screen never shows a
// process mean the evaluation screen does not, modal loops nest no deeper than the windows
// shown, every window lies within the display, and no file changes unless a save did it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "routes/routes.h"

namespace pf {
class Form;
}

namespace windowroutes {

enum class Start { StartPage, DataScreen, Evaluation, Confirmation };

class WindowWorld : public routes::World {
public:
    explicit WindowWorld(Start start);
    void start() override;
    void perform(const routes::Action& action) override;
    QString check() override;
    void finish() override;
    routes::Action next(routes::Generator& g) override;

private:
    QString checkNow();
    void startState();
    // Gives each shown window its place in the order they came up.
    void noteShown();
    std::map<QString, QByteArray> files() const;

    Start start_;
    std::unique_ptr<QTemporaryDir> scratch_;
    QString dataFolder_;
    QByteArray dataBytes_;
    std::map<QString, QByteArray> saved_;
    std::vector<pf::Form*> unsavedBefore_;
    bool saving_ = false;
    // The last action was the close box of a screen viewed from the confirmation screen.
    bool closedViewed_ = false;
    int actions_ = 0;
    QString last_;
    // The shown windows in the order they came up.
    std::map<const void*, int> shownOrder_;
    int shownCount_ = 0;
};

} // namespace windowroutes
