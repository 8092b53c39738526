#pragma once
// Key codes and character codes in the classic form: KeyDown/KeyUp get virtual key
// codes (vbKeyReturn = 13, vbKeyLeft = 37, letters as upper-case ASCII ...), KeyPress gets
// the ANSI code of the typed character; a double-byte CP932 character arrives as its
// two-byte value taken as a signed 16-bit number (so it is negative).
#include <QString>

class QKeyEvent;

namespace pf {

enum KeyCodes : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
    vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112, vbKeyF2 = 113
};
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButtons : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The virtual key code of a Qt key event (0 when it has none).
int keyCodeOf(const QKeyEvent* e);
int shiftOf(const QKeyEvent* e);
// The KeyPress code of a character: ASCII and half-width katakana as their byte,
// a double-byte character as the negative signed 16-bit CP932 value; 0 when the
// character has no code page form.
int ansiCodeOf(QChar ch);
// The KeyPress code of a typed character (a code point, a character beyond the 16-bit
// range included): its ansiCodeOf code, or, for a character the code page does not
// hold, kUncodedCharBase + the code point, so that the character still arrives whole
// and a handler that takes only certain codes refuses it as any other character.
constexpr int kUncodedCharBase = 0x200000;
int keyCodeOfCharacter(char32_t ch);
// The character of a KeyPress code (inverse of ansiCodeOf and keyCodeOfCharacter).
QString charOfAnsiCode(int code);
// The KeyPress code of a key event: its text, or 13/8/27/9 for Return/Backspace/Escape/Tab;
// 0 when the key types no character.
int keyAsciiOf(const QKeyEvent* e);

} // namespace pf
