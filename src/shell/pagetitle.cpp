#include "shell/pagetitle.h"

#include <algorithm>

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

} // namespace pagetitle
