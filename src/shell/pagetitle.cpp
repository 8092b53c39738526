#include "shell/pagetitle.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/printsurface.h"

namespace pagetitle {

QString Fit(pf::PrintTarget& target, const QString& text, double room)
{
    if (room <= 0 || text.isEmpty() || target.TextWidth(text) <= room) return text;
    constexpr double kSmallest = 6;
    if (target.FontSize() > kSmallest) {
        target.setFontSize(std::max(kSmallest, target.FontSize() * room / target.TextWidth(text)));
        while (target.TextWidth(text) > room && target.FontSize() > kSmallest)
            target.setFontSize(std::max(kSmallest, target.FontSize() - 0.25));
    }
    if (target.TextWidth(text) <= room) return text;
    const QString ellipsis = QStringLiteral("…");
    QString shown = text;
    while (!shown.isEmpty() && target.TextWidth(shown + ellipsis) > room) shown.chop(1);
    return shown + ellipsis;
}

void FitLabel(pf::Label& label, const QString& text, double room, double largest)
{
    constexpr double kSmallest = 6;
    label.setCaption(text);
    label.setFontSize(largest);
    label.setAutoSize(true);
    if (room > 0) {
        for (double size = largest; label.Width() > room && size > kSmallest;) {
            size = std::max(kSmallest, size - 0.25);
            label.setFontSize(size);
            label.setAutoSize(true);
        }
        if (label.Width() > room) {
            const QString ellipsis = QStringLiteral("…");
            QString shown = text;
            while (!shown.isEmpty() && label.Width() > room) {
                shown.chop(shown.size() > 1 && shown.back().isLowSurrogate() ? 2 : 1);
                label.setCaption(shown + ellipsis);
            }
        }
    }
    label.setAutoSize(false);
    if (room > 0) label.setWidth(std::min(label.Width(), room));
}

} // namespace pagetitle
