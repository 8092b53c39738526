#pragma once
// The system clipboard. Besides plain text it carries the rich form of a memo
// selection under a format of this program (an HTML fragment), so that a cut or
// copy comes back with its formatting while other programs see the plain text.
#include <QString>

namespace pf::Clipboard {

void Clear();
// The plain text on the clipboard; empty when it holds none.
QString GetText();
void SetText(const QString& text);
// The HTML on the clipboard; empty when it holds none.
QString GetHtml();
// Puts a rich selection on the clipboard: its plain text for every program and its
// rich form for this one.
void SetRich(const QString& plainText, const QString& rich);
// The rich form put there by SetRich; empty when the clipboard holds none (for
// instance after another program put text there).
QString GetRich();

} // namespace pf::Clipboard
