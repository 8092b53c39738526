#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pf::Clipboard {

namespace {
const QString kRichFormat = QStringLiteral("application/x-dovrane-richtext");

QClipboard* board() { return QGuiApplication::clipboard(); }
} // namespace

void Clear()
{
    if (auto* b = board()) b->clear();
}

QString GetText()
{
    auto* b = board();
    if (!b) return QString();
    const QMimeData* m = b->mimeData();
    if (!m || !m->hasText()) return QString();
    return m->text();
}

QString GetHtml()
{
    auto* b = board();
    if (!b) return QString();
    const QMimeData* m = b->mimeData();
    if (!m || !m->hasHtml()) return QString();
    return m->html();
}

void SetText(const QString& text)
{
    if (auto* b = board()) b->setText(text);
}

void SetRich(const QString& plainText, const QString& rich)
{
    auto* b = board();
    if (!b) return;
    auto* m = new QMimeData;
    m->setText(plainText);
    m->setData(kRichFormat, rich.toUtf8());
    b->setMimeData(m);
}

QString GetRich()
{
    auto* b = board();
    if (!b) return QString();
    const QMimeData* m = b->mimeData();
    if (!m || !m->hasFormat(kRichFormat)) return QString();
    return QString::fromUtf8(m->data(kRichFormat));
}

} // namespace pf::Clipboard
