// The spots of a graph box as push buttons for assistive technology.
#include "graphs/graphaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/app.h"
#include "platform/twips.h"

namespace graphaccessible {

namespace {

struct Entry {
    std::function<std::vector<Spot>()> spots;
    std::function<void(int)> press;
};

QHash<const QObject*, Entry>& Registry()
{
    static QHash<const QObject*, Entry> registry;
    return registry;
}

void (*g_observer)(QAccessibleEvent*) = nullptr;

class BoxAccessible;

// One spot: a push button with the press action.
class SpotAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SpotAccessible(QWidget* widget, Spot spot) : widget_(widget), spot_(std::move(spot)) {}

    bool isValid() const override { return widget_ && Registry().contains(widget_.data()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        if (!widget_) return nullptr;
        QWidget* w = widget_->window();
        return w ? w->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return spot_.name;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !widget_->isVisible()) return QRect();
        const QRectF& r = spot_.twips;
        const QPoint topLeft(pf::toPixelsX(r.left()), pf::toPixelsY(r.top()));
        const QPoint bottomRight(pf::toPixelsX(r.right()), pf::toPixelsY(r.bottom()));
        QRect local = QRect(topLeft, bottomRight).intersected(widget_->rect());
        if (local.isEmpty()) return QRect();
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (rect().isEmpty()) {
            s.offscreen = true;
            s.invisible = !widget_->isVisible();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (!isValid() || name != pressAction()) return;
        auto press = Registry().value(widget_.data()).press;
        const int id = spot_.id;
        if (press) pf::App::dispatch([press, id] { press(id); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int id() const { return spot_.id; }

private:
    QPointer<QWidget> widget_;
    Spot spot_;
};

// The box: its spots are its children.
class BoxAccessible : public QAccessibleWidget {
public:
    explicit BoxAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}
    ~BoxAccessible() override { drop(); }

    std::vector<Spot> spots() const
    {
        auto it = Registry().constFind(widget());
        return it == Registry().constEnd() || !it->spots ? std::vector<Spot>() : it->spots();
    }
    int childCount() const override { return int(current().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<Spot>& s = current();
        if (index < 0 || index >= int(s.size())) return nullptr;
        auto it = children_.constFind(s[size_t(index)].id);
        if (it != children_.constEnd()) return QAccessible::accessibleInterface(*it);
        auto* c = new SpotAccessible(widget(), s[size_t(index)]);
        children_.insert(s[size_t(index)].id, QAccessible::registerAccessibleInterface(c));
        return c;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* c = dynamic_cast<const SpotAccessible*>(child);
        if (!c) return -1;
        const std::vector<Spot>& s = current();
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].id == c->id()) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    void drop()
    {
        for (QAccessible::Id id : std::as_const(children_)) QAccessible::deleteAccessibleInterface(id);
        children_.clear();
        snapshot_.reset();
    }

private:
    // The spots as the children were last made from them.
    const std::vector<Spot>& current() const
    {
        if (!snapshot_) snapshot_ = std::make_unique<std::vector<Spot>>(spots());
        return *snapshot_;
    }
    mutable QHash<int, QAccessible::Id> children_;
    mutable std::unique_ptr<std::vector<Spot>> snapshot_;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && Registry().contains(object))
        return new BoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void send(QAccessibleEvent& ev)
{
    if (g_observer) g_observer(&ev);
    QAccessible::updateAccessibility(&ev);
}

} // namespace

void setObserver(void (*observer)(QAccessibleEvent*)) { g_observer = observer; }

void publish(QWidget* widget, std::function<std::vector<Spot>()> spots, std::function<void(int)> press)
{
    if (!widget) return;
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(factory);
    }
    const bool known = Registry().contains(widget);
    Registry().insert(widget, Entry{std::move(spots), std::move(press)});
    if (!known) {
        QObject::connect(widget, &QObject::destroyed, [widget] { Registry().remove(widget); });
        // An interface made for the widget before it was published is not ours.
        if (QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)); id) {
            if (!dynamic_cast<BoxAccessible*>(QAccessible::accessibleInterface(id)))
                QAccessible::deleteAccessibleInterface(id);
        }
    }
    changed(widget);
}

bool onSpot(const QWidget* widget, const QPoint& pixel)
{
    const auto it = Registry().constFind(widget);
    if (it == Registry().constEnd() || !it->spots) return false;
    for (const Spot& s : it->spots()) {
        const QRect r(QPoint(pf::toPixelsX(s.twips.left()), pf::toPixelsY(s.twips.top())),
                      QPoint(pf::toPixelsX(s.twips.right()), pf::toPixelsY(s.twips.bottom())));
        if (r.contains(pixel)) return true;
    }
    return false;
}

void changed(QWidget* widget)
{
    if (!widget || !Registry().contains(widget)) return;
    if (!(QAccessible::isActive() || g_observer)) return;
    auto* box = dynamic_cast<BoxAccessible*>(QAccessible::queryAccessibleInterface(widget));
    if (!box) return;
    box->drop();
    QAccessibleEvent ev(box, QAccessible::ObjectReorder);
    send(ev);
}

} // namespace graphaccessible
