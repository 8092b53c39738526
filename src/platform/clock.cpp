#include "platform/clock.h"

#include <vector>

namespace pf::Clock {

namespace {
struct Entry {
    const void* key;
    int interval;
    qint64 due;
    quint64 order;  // start order: ties fire in the order the timers started
    std::function<void()> fire;
};
bool g_driven = false;
qint64 g_now = 0;
quint64 g_order = 0;
std::vector<Entry> g_entries;
QDateTime g_wallStart;  // the driven wall time at g_now = 0

Entry* find(const void* key)
{
    for (Entry& e : g_entries)
        if (e.key == key) return &e;
    return nullptr;
}
} // namespace

void setDriven(bool on) { g_driven = on; }
bool driven() { return g_driven; }
qint64 now() { return g_now; }

void schedule(const void* key, int intervalMs, std::function<void()> fire)
{
    intervalMs = std::max(1, intervalMs);
    if (Entry* e = find(key)) {
        e->fire = std::move(fire);
        if (e->interval == intervalMs) return;
        e->interval = intervalMs;
        e->due = g_now + intervalMs;
        e->order = ++g_order;
        return;
    }
    g_entries.push_back(Entry{key, intervalMs, g_now + intervalMs, ++g_order, std::move(fire)});
}

void cancel(const void* key)
{
    for (auto it = g_entries.begin(); it != g_entries.end(); ++it)
        if (it->key == key) { g_entries.erase(it); return; }
}

bool scheduled(const void* key) { return find(key) != nullptr; }

void advance(qint64 ms)
{
    const qint64 target = g_now + std::max<qint64>(0, ms);
    for (;;) {
        Entry* next = nullptr;
        for (Entry& e : g_entries)
            if (e.due <= target && (!next || e.due < next->due || (e.due == next->due && e.order < next->order)))
                next = &e;
        if (!next) break;
        g_now = std::max(g_now, next->due);
        next->due += next->interval;
        std::function<void()> fire = next->fire;  // the handler may cancel its entry
        fire();
    }
    g_now = std::max(g_now, target);
}

void reset()
{
    g_entries.clear();
    g_now = 0;
    g_order = 0;
    g_wallStart = QDateTime();
}

QDateTime wallTime()
{
    if (!g_driven) return QDateTime::currentDateTime();
    if (!g_wallStart.isValid()) g_wallStart = QDateTime::currentDateTime().addMSecs(-g_now);
    return g_wallStart.addMSecs(g_now);
}

void setWallTime(const QDateTime& t) { g_wallStart = t.addMSecs(-g_now); }

} // namespace pf::Clock
