#include "platform/popupmenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <deque>

#include "platform/form.h"
#include "platform/modaldialog.h"

namespace pf {

namespace {
bool g_active = false;
std::deque<int> g_answers;
std::vector<PopupMenuScript::Record> g_records;
} // namespace

int PopupMenu(QWidget* parent, const QStringList& captions, const QPoint& globalPos)
{
    if (g_active) {
        g_records.push_back({captions, globalPos});
        if (g_answers.empty()) return -1;
        const int chosen = g_answers.front();
        g_answers.pop_front();
        return chosen >= 0 && chosen < captions.size() ? chosen : -1;
    }
    ModalDialog<QMenu> menu(parent ? parent->window() : frontWindow());
    std::vector<QAction*> actions;
    for (const QString& c : captions) actions.push_back(menu->addAction(c));
    QPointer<QAction> chosen = menu->exec(globalPos);
    // A menu its window took while it waited chose nothing.
    if (!menu) return -1;
    for (size_t i = 0; i < actions.size(); ++i)
        if (chosen && actions[i] == chosen.data()) return int(i);
    return -1;
}

namespace PopupMenuScript {
void activate(bool on) { g_active = on; }
bool active() { return g_active; }
void answer(int index) { g_answers.push_back(index); }
void clear()
{
    g_answers.clear();
    g_records.clear();
}
const std::vector<Record>& records() { return g_records; }
} // namespace PopupMenuScript

} // namespace pf
