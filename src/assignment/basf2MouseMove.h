#pragma once
// The key filter of the column boxes and the small lookups that the mouse-over
// candidate builders compose their hints from.
#include <QString>
#include <cstdint>

class GraphBoxView;

namespace basf2MouseMove {

// Texts of the key filter's two refusals.
QString NotHalfWidthLetterText();  // "原則として英字半角以外不可"
QString ReservedLetterText();      // "E, R, r　は使えません"

// The key filter of every column box, run on KeyPress before the text changes. Digits,
// Space and Backspace pass; other keys outside 65..122 and the letters E, R and r are
// refused with their message, and a refused key becomes Backspace (8), which deletes the
// character before the caret. The first argument (the box index) is not used.
void FilterSymbolKey(GraphBoxView& form, int box, int& keyAscii);

// The next factor letter ("A".."Z" without E and R) that no box uses; the hovered box
// counts too. "A" when no box uses a letter; "" when every letter is taken.
QString NextFreeLetter(const GraphBoxView& form);
// The lower-case form of box `box`'s text when it is one capital A..Z, else " ".
QString LowerCaseOfBoxLetter(const GraphBoxView& form, int box);
// -1 when every box other than `box` is empty, else 0.
int16_t OtherBoxesEmpty(const GraphBoxView& form, int box);
// Among the other boxes, those holding exactly "0" or "ア": that box when there is
// exactly one, 99 when none, 0 when several.
int16_t FindOtherIdleBox(const GraphBoxView& form, int box);
inline int16_t IdleColumnBox(const GraphBoxView& form, int box) { return FindOtherIdleBox(form, box); }
// -1 when the first character of box `box` is a..z, else 0.
int16_t StartsWithLowerCase(const GraphBoxView& form, int box);

} // namespace basf2MouseMove
