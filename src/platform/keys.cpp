/*
 * Turns Qt key events into classic virtual key codes, shift bits and KeyPress codes, and a
 * KeyPress code back into its character. keyAsciiOf() answers for the keys with fixed codes itself
 * and passes typed text to ansiCodeOf(), which converts to CP932 through iconv; charOfAnsiCode()
 * runs the other way. The functions keep no state between calls.
 */
#include "platform/keys.h"

#include <QKeyEvent>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace pf {

int keyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    // Both numberings run without gaps within these three ranges, so an offset is enough:
    // Qt::Key_C gives 65 + 2 = 67 and F12 gives 112 + 11 = 123.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as Backtab; the Shift itself comes from shiftOf().
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

// The masks are separate bits, so Shift with Alt gives 1 + 4 = 5.
int shiftOf(const QKeyEvent* e)
{
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= vbShiftMask;
    if (e->modifiers() & Qt::ControlModifier) s |= vbCtrlMask;
    if (e->modifiers() & Qt::AltModifier) s |= vbAltMask;
    return s;
}

static QByteArray toCp932(const QString& s)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) return {};
    QByteArray in = s.toUtf8();
    QByteArray out(in.size() * 2 + 8, '\0');
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // A character that CP932 lacks makes iconv fail, and the empty result becomes code 0 in
    // ansiCodeOf().
    if (r == size_t(-1)) return {};
    // iconv counts ol down by the bytes it writes. "あ" is 3 bytes in UTF-8, so out starts with 14;
    // 12 are left over and the result is 2 bytes long.
    out.resize(int(out.size() - int(ol)));
    return out;
}

static QString fromCp932(const QByteArray& b)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1) return {};
    QByteArray in = b;
    // The text can grow: half-width katakana take 1 byte in CP932 and 3 in UTF-8.
    QByteArray out(in.size() * 4 + 8, '\0');
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == size_t(-1)) return {};
    out.resize(int(out.size() - int(ol)));
    return QString::fromUtf8(out);
}

int ansiCodeOf(QChar ch)
{
    if (ch.unicode() < 0x80) return ch.unicode();
    QByteArray b = toCp932(QString(ch));
    if (b.size() == 1) return uint8_t(b[0]);
    // Lead bytes are 0x81 or higher, so the sign bit is set: "あ" is 0x82A0 = 33440 and becomes
    // 33440 - 65536 = -32096.
    if (b.size() == 2) return int(int16_t((uint8_t(b[0]) << 8) | uint8_t(b[1])));
    return 0;
}

int keyCodeOfCharacter(char32_t ch)
{
    if (ch < 0x10000) {
        if (QChar::isSurrogate(ch)) return 0;
        const int code = ansiCodeOf(QChar(char16_t(ch)));
        // A 0 from ansiCodeOf() means no code, except for the null character, whose code it is.
        if (code != 0 || ch == 0) return code;
    }
    // U+1F600 gives 0x200000 + 0x1F600 = 0x21F600, above the range of the 16-bit codes.
    return ch <= 0x10FFFF ? kUncodedCharBase + int(ch) : 0;
}

QString charOfAnsiCode(int code)
{
    if (code >= kUncodedCharBase) {
        const char32_t ch = char32_t(code - kUncodedCharBase);
        return QString::fromUcs4(&ch, 1);
    }
    if (code >= 0 && code < 0x80) return QString(QChar(code));
    QByteArray b;
    if (code >= 0 && code < 0x100) {
        b.append(char(code));
    } else {
        // -32096 turns back into 0x82A0, whose lead byte 0x82 has to come first.
        uint16_t v = uint16_t(int16_t(code));
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    }
    return fromCp932(b);
}

int keyAsciiOf(const QKeyEvent* e)
{
    // These keys are settled before the modifiers are looked at, so Ctrl+Return gives 13 too.
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 0;  // Delete types nothing
    default: break;
    }
    const QString t = e->text();
    if (t == QStringLiteral("\x7f")) return 0;
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Ctrl+C gives 1 + 2 = 3; other keys that reach this point with Ctrl or Alt held give 0.
        if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return 1 + (e->key() - Qt::Key_A);  // Ctrl+letter control codes
        return 0;
    }
    if (t.at(0).unicode() < 0x20) return t.at(0).unicode();
    return ansiCodeOf(t.at(0));
}

} // namespace pf
