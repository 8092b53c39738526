/*
 * Gives the selector's screens their common frame and handles their files. A derived screen calls
 * DesignCommon while building its controls, StartLoad first in its load and EndLoad last, and
 * FocusOnFirstActivate when activated. Menu and toolbar commands meet in FileMenuItem_Click, which
 * leads to the dialogs and on to WriteScreenFile or ReadScreenFile. Those two work on Myfile and
 * ScreenValues and reach the controls through the virtual Fill, Check and Apply methods. Errors in
 * reading or writing end in a message box and a false result, on which the dialogs put the
 * previous file name back.
 */
#include "selector/selectorscreen.h"

#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/helpviewer.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "selector/SelectorFile.h"
#include "selector/basDeclare.h"
#include "selector/basMenue.h"

namespace {
constexpr pf::OleColor kPaleLavender = pf::RGB(230, 230, 255);
// Captions and patterns alternate, split by |. FilterIndex counts from 1, so the value 1 used
// below picks *.txt.
const QString kFilter = QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
} // namespace

// One element more than the file has values, because the values are numbered from 1: a count of 8
// gives the elements 0 to 8.
SelectorScreen::SelectorScreen(const QString& name, int valueCount, bool helpSeparator)
    : Form(name), ScreenValues(size_t(valueCount + 1)), valueCount_(valueCount), helpSeparator_(helpSeparator)
{
    // Slots 0 and 4 stay null, as there is no such menu item. DesignCommon repeats this list and
    // has to stay in step with it.
    for (int i : {1, 2, 3, 5, 6, 7}) {
        fileItems_[size_t(i)] = std::make_unique<pf::MenuItem>(this, QStringLiteral("FileMenuItem"), i);
        fileItems_[size_t(i)]->Click = [this, i] { FileMenuItem_Click(i); };
    }
    Toolbar1.ButtonClick = [this](const QString& key) { Toolbar1_ButtonClick(key); };
    mnuHelpSearchForHelpOn.Click = [this] { mnuHelpSearchForHelpOn_Click(); };
    mnuHelpAbout.Click = [this] { mnuHelpAbout_Click(); };
}

// The range is tested before the array is touched, and the null test catches the gaps: index 4 is
// in range but throws error 340 like index 9 does.
pf::MenuItem& SelectorScreen::FileMenuItem(int index)
{
    if (index < 0 || index > 7 || !fileItems_[size_t(index)])
        throw pf::RuntimeError(QStringLiteral("コントロール配列の要素が存在しません。"), 340);
    return *fileItems_[size_t(index)];
}

QString SelectorScreen::VersionText()
{
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QString::number(pf::App::major()) + QLatin1Char('.')
           + QString::number(pf::App::minor()) + QLatin1Char('.') + QString::number(pf::App::revision());
}

QString SelectorScreen::NoHelpMessage()
{
    return QStringLiteral("ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。");
}

// ------------------------------------------------------------------------ design

void SelectorScreen::DesignCommon(const std::vector<QString>& placeholderKeys)
{
    MinButton = MaxButton = false;
    Toolbar1.Move(0, 0, 10000, 420);
    Toolbar1.ButtonHeight = 390;
    auto place = [](const QString& key) {
        pf::ToolbarButton b;
        b.Key = key;
        b.Style = 4;
        return b;
    };
    auto separator = [] {
        pf::ToolbarButton b;
        b.Style = 3;
        b.Width = 120;
        return b;
    };
    auto button = [](const QString& key, const QString& caption, const QString& tip) {
        pf::ToolbarButton b;
        b.Key = key;
        b.Caption = caption;
        b.ToolTipText = tip;
        b.Width = 600;
        return b;
    };
    // The first key goes before OPEN and the others after SAVE, each with a separator. For cmdback
    // and Command1 the order is cmdback, separator, OPEN, SAVE, separator, Command1. An empty list
    // leaves just OPEN and SAVE.
    if (!placeholderKeys.empty()) {
        Toolbar1.addButton(place(placeholderKeys[0]));
        Toolbar1.addButton(separator());
    }
    Toolbar1.addButton(button(QStringLiteral("OPEN"), QStringLiteral("開く"), QStringLiteral("ファイルを開きます")));
    Toolbar1.addButton(button(QStringLiteral("SAVE"), QStringLiteral("保存"), QStringLiteral("保存します")));
    for (size_t i = 1; i < placeholderKeys.size(); ++i) {
        Toolbar1.addButton(separator());
        Toolbar1.addButton(place(placeholderKeys[i]));
    }
    cmdBack.setContainer(&Toolbar1);

    StatusBar1.Move(0, 5500, 10000, 300);

    mnuFile.setCaption(QStringLiteral("ファイル(&F)"));
    // The array is indexed by menu item number, so the nulls at 0 and 4 hold the gaps and are not
    // read by the loop.
    const char16_t* captions[] = {nullptr, u"開く(&O)", u"上書き保存(&S)", u"名前を付けて保存(&N)", nullptr,
                                  u"トップへ(&T)", u"-", u"終了(&X)"};
    for (int i : {1, 2, 3, 5, 6, 7}) {
        FileMenuItem(i).setCaption(QString::fromUtf16(captions[i]));
        mnuFile.add(FileMenuItem(i));
    }
    mnuHelp.setCaption(QStringLiteral("ヘルプ(&H)"));
    mnuHelpSearchForHelpOn.setCaption(QStringLiteral("トピックの検索(&S)"));
    mnuHelpBar.setCaption(QStringLiteral("-"));
    mnuHelpAbout.setCaption(QStringLiteral("バージョン情報(&A)"));
    mnuHelp.add(mnuHelpSearchForHelpOn);
    if (helpSeparator_) mnuHelp.add(mnuHelpBar);
    mnuHelp.add(mnuHelpAbout);
    setMenuBar({&mnuFile, &mnuHelp});
}

// Puts the screen back to a fresh state: without a file name the next save asks for one, and the
// first activation sets the focus again.
void SelectorScreen::StartLoad()
{
    Myfile.clear();
    ScreenValues.assign(size_t(ValueCount() + 1), pf::Variant());
    firstActivate_ = true;
    Move((pf::screenWidth() - kWidth) / 2, CentredTop(), kWidth, kHeight);
}

double SelectorScreen::CentredTop() { return (pf::screenHeight() - kHeight) / 2; }

void SelectorScreen::EndLoad(const QString& statusText)
{
    SetEndItemCaptions();
    SetStatusPanels(statusText);
    DockStatusBar();
}

// Later activations leave the focus where the user had it. The flag is set again only by
// StartLoad, so hiding and showing a loaded screen does not move the focus.
void SelectorScreen::FocusOnFirstActivate(pf::Control& box)
{
    if (!firstActivate_) return;
    firstActivate_ = false;
    box.SetFocus();
}

void SelectorScreen::SetEndItemCaptions()
{
    const bool fromMain = basDeclare::state().StartedByMainProgram;
    FileMenuItem(5).setCaption(fromMain ? QStringLiteral("－－－") : QStringLiteral("トップへ"));
    FileMenuItem(7).setCaption(fromMain ? QStringLiteral("閉じる") : QStringLiteral("終了"));
}

// The key must be one that was handed to DesignCommon. The button becomes a child of the toolbar,
// so the toolbar's own coordinates fit it unchanged.
void SelectorScreen::OverlayButton(pf::CommandButton& button, const QString& key)
{
    Toolbar1.Buttons(key).Width = 1400;
    // The layout has to be redone after the width changes, because the position and WidthOut read
    // below are results of that layout.
    Toolbar1.refreshButtons();
    const pf::ToolbarButton& laid = Toolbar1.Buttons(key);
    button.setContainer(&Toolbar1);
    button.setWidth(laid.WidthOut);
    button.setTop(laid.Top);
    button.setLeft(laid.Left);
    button.setHeight(laid.Height);
    button.setBackColor(kPaleLavender);
    // Brings the button to the front, so that it is not covered at the place it shares.
    button.ZOrder(0);
}

void SelectorScreen::DockStatusBar()
{
    // The bar's top is the inner height less its own height, but not below 0: an inner height of
    // 200 and a bar of 300 give 0 instead of -100.
    StatusBar1.Move(0, std::max(0.0, ScaleHeight() - StatusBar1.Height()), ScaleWidth(), StatusBar1.Height());
    StatusBar1.refreshPanels();
}

void SelectorScreen::Form_Resize()
{
    Toolbar1.setWidth(ScaleWidth());
    DockStatusBar();
}

// The text is kept in statusText_ even while the bar is in its simple style, so it appears when
// the panels return. Passing the current mode and SimpleText rebuilds the bar without changing its
// style.
void SelectorScreen::SetStatusPanels(const QString& text)
{
    statusText_ = text;
    StatusBar1.setToolTipText(text);
    SetStatusSimple(statusSimple_, StatusBar1.SimpleText);
}

void SelectorScreen::SetStatusSimple(bool simple, const QString& text)
{
    statusSimple_ = simple;
    // The panels are removed first, since both branches add theirs anew and repeated calls would
    // otherwise pile them up.
    StatusBar1.clearPanels();
    if (simple) {
        // The simple style: one text over the whole bar.
        StatusBar1.SimpleText = text;
        pf::StatusPanel p;
        p.Text = text;
        p.AutoSize = 1;
        StatusBar1.addPanel(p);
        return;
    }
    pf::StatusPanel p;
    // The panel style shows the remembered text and ignores the text argument.
    p.Text = statusText_;
    p.AutoSize = 1;
    StatusBar1.addPanel(p);
    pf::StatusPanel date;
    date.Width = 1500;
    date.Style = 6;
    StatusBar1.addPanel(date);
    pf::StatusPanel time;
    time.Width = 1100;
    time.Style = 5;
    StatusBar1.addPanel(time);
}

// Other ways of unloading pass through here with no action, and cancel is left as it came.
void SelectorScreen::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Closing a screen's window ends the selector, as "閉じる" does: a hidden screen
    // left loaded would keep the program running with nothing to end it.
    if (unloadMode == pf::vbFormControlMenu) basMenue::CloseByWindow();
}

// ------------------------------------------------------------------------ commands

void SelectorScreen::FileMenuItem_Click(int index)
{
    // Every file command withdraws the main program's start signal first.
    basMenue::ClearStartSignal();
    const bool fromMain = basDeclare::state().StartedByMainProgram;
    switch (index) {
    case 1: ShowOpenDialog(); break;
    case 2:
        // A file the program keeps (opened by hand) is no target of the save: it asks
        // for a name.
        if (Myfile.isEmpty() || !keptfiles::SaveRefusal(Myfile).isEmpty()) ShowSaveDialog();
        else WriteScreenFile();
        break;
    case 3: ShowSaveDialog(); break;
    case 5:
        if (fromMain) basMenue::EndSelector();
        basMenue::ReturnToTop();
    case 7:
        if (fromMain) basMenue::EndSelector();
        basMenue::QuitFamily();
    default: break;
    }
}

// The buttons run the menu commands 1 and 2, so they withdraw the start signal too. Any other key
// is ignored.
void SelectorScreen::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("OPEN")) FileMenuItem_Click(1);
    else if (key == QLatin1String("SAVE")) FileMenuItem_Click(2);
}

void SelectorScreen::ShowSaveDialog()
{
    try {
        // Opening and saving use the same CommonDialog1, so each sets these fields anew; a flag
        // left over from the other command would otherwise apply.
        CommonDialog1.Filter = kFilter;
        CommonDialog1.FilterIndex = 1;
        CommonDialog1.Flags = pf::cdlOFNOverwritePrompt;
        // Makes a cancelled dialog throw, which is what takes the command to the catch below.
        CommonDialog1.CancelError = true;
        // A file the program keeps is refused (the program's own refusal) before the
        // dialog asks whether to replace it.
        CommonDialog1.ShowSave(window());
    } catch (const pf::RuntimeError&) {
        // A cancelled dialog ends the command silently.
        return;
    }
    // The name stays the screen's file only when the file was written.
    if (CommonDialog1.FileName.isEmpty()) return;
    // WriteScreenFile takes its target from Myfile, so the new name has to be in place before the
    // call and the old one is kept for a failure.
    const QString previous = Myfile;
    Myfile = CommonDialog1.FileName;
    if (!WriteScreenFile()) Myfile = previous;
}

void SelectorScreen::ShowOpenDialog()
{
    try {
        CommonDialog1.Filter = kFilter;
        CommonDialog1.FilterIndex = 1;
        CommonDialog1.Flags = pf::cdlOFNFileMustExist;
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowOpen(window());
    } catch (const pf::RuntimeError&) {
        return;
    }
    // A refused file never becomes the target of the next save.
    if (CommonDialog1.FileName.isEmpty()) return;
    // If a.txt is current and b.txt is refused, Myfile goes back to a.txt and the next save still
    // writes there.
    const QString previous = Myfile;
    Myfile = CommonDialog1.FileName;
    if (!ReadScreenFile()) Myfile = previous;
}

// For the caption 繰り返し数の算出 this gives 「繰り返し数の算出」の画面.
QString SelectorScreen::FileKind() const { return QStringLiteral("「%1」の画面").arg(Caption().trimmed()); }

QString SelectorScreen::TooManyValuesText(const QString& path) const { return pf::TooManyValuesText(path, FileKind()); }

bool SelectorScreen::WriteScreenFile()
{
    try {
        // The controls are read at the moment of saving, so ScreenValues need not follow each
        // edit. Element 0 is left out of the file.
        FillScreenValues();
        // Written to a temporary file and renamed over the old one: a failed save keeps it.
        pf::writeUserFile(Myfile, SelectorFile::Image({ScreenValues.begin() + 1, ScreenValues.end()}));
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
        return false;
    }
    return true;
}

bool SelectorScreen::ReadScreenFile()
{
    SelectorFile::Values values;
    try {
        // The whole file is read and checked before anything changes.
        values = SelectorFile::Parse(pf::loadFileBytes(Myfile), Myfile, valueCount_, FileKind());
        // The derived screen's check runs inside the try, so its refusal is shown like a parse
        // error and leaves ScreenValues and the controls untouched.
        CheckScreenValues(values);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
        return false;
    }
    // Parse numbers the values from 0 and ScreenValues from 1. Inserting the old element 0 in
    // front shifts them, so the first value of the file becomes ScreenValues[1].
    values.insert(values.begin(), ScreenValues[0]);
    ScreenValues = std::move(values);
    // Runs only after the new values are in place, since the derived screens copy them from
    // ScreenValues.
    ApplyScreenValues();
    return true;
}

void SelectorScreen::mnuHelpAbout_Click() { pf::MsgBox(VersionText(), pf::vbOKOnly); }

void SelectorScreen::mnuHelpSearchForHelpOn_Click()
{
    const QString help = pf::App::helpFile();
    // Without a help file name, or when the named file does not exist, a message replaces the call
    // to the help viewer.
    if (help.isEmpty() || !pf::HelpFileExists(help)) {
        pf::MsgBox(NoHelpMessage(), pf::vbInformation, Caption());
        return;
    }
    try {
        pf::WinHelp(window(), help, pf::HELP_PARTIALKEY, QString());
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
}

// Screens call this from their mouse handlers with a fixed topic, such as 116, which is passed on
// as the help context number. Buttons other than the right one do nothing.
void SelectorScreen::WhatsThis(int button, int topic)
{
    if (button != pf::vbRightButton) return;
    const QString help = pf::App::helpFile();
    if (help.isEmpty() || !pf::HelpFileExists(help)) {
        pf::MsgBox(NoHelpMessage(), pf::vbInformation, Caption());
        return;
    }
    try {
        pf::WinHelp(window(), help, pf::HELP_CONTEXT, QString(), topic);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
}
