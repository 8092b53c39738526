/*
 * Lays out and places the support pop-ups from the Design each derived form passes in.
 * InitializeComponent gives the controls their sizes; Form_Load then asks popuphost for the
 * conditions screen, moves the window under the anchor control and stacks the controls from top to
 * bottom. The conditions screen must have been entered before a pop-up loads.
 */
#include "guidance/supportpopup.h"

namespace {
// The designed client height of the four pop-ups.
constexpr double kClientHeight = 3090;
} // namespace

SupportPopupForm::SupportPopupForm(const Design& design) : Form(QString::fromLatin1(design.name)), design_(design)
{
    Command1.Click = [this] { Hide(); };
}

void SupportPopupForm::InitializeComponent()
{
    setCaption(design_.caption);
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(0, 0, design_.clientWidth, kClientHeight);
    lblDaimei.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    lblDaimei.setFontSize(9);
    lblDaimei.setWordWrap(true);
    lblDaimei.Move(0, 200, 9000, 1080);
    Frame1.Move(0, 0, 4000, 495);
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(240 + 1800 * i, 180, 1500, 255);
    }
    Command1.setCaption(QStringLiteral("完了"));
    Command1.Move(0, 0, 1200, 375);
}

void SupportPopupForm::Form_Load()
{
    const popuphost::ConditionsView host = popuphost::Conditions();
    // Must come before the centring, which reads the new Width().
    Move(host.screen.Left(), host.screen.Top() + design_.anchor(host).Top() + 1000, host.screen.Width(), Height());
    auto centre = [this](pf::Control& c) { c.setLeft((Width() - c.Width()) / 2); };
    lblDaimei.setTop(200);
    centre(lblDaimei);
    lblDaimei.setCaption(Explanation());
    // Each top builds on the control above: with the designed heights, 200 + 1080 + 200 puts the
    // frame at 1480 and 1480 + 495 + 400 puts the button at 2375. The hidden frame still takes up
    // its room.
    Frame1.setTop(lblDaimei.Top() + lblDaimei.Height() + 200);
    centre(Frame1);
    Frame1.setVisible(false);
    Command1.setTop(Frame1.Top() + Frame1.Height() + 400);
    centre(Command1);
}
