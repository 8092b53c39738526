#pragma once
// Support 4 of the conditions screen: the start of the array selector pikarro, which
// advises on the number of repetitions and the orthogonal array to use. The conditions
// screen calls Rsenteigo without showing this pop-up.
#include <QString>

#include "guidance/supportpopup.h"

class frm44SptForm : public SupportPopupForm {
public:
    frm44SptForm();

    // Starts pikarro from the program folder in a window of its own. When it cannot be
    // started the user is told why, and the signal "Kend2" left for it is removed again.
    void Rsenteigo();

    // The executable of the array selector in the program folder.
    static QString SelectorPath();

};

inline pf::Screen<frm44SptForm> frm44Spt;
