#include "shell/frmPageSetup.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/msgbox.h"
#include "platform/twips.h"

namespace {

// The sides in the order the margins are shown: top, bottom, left, right.
const std::array<const char*, 4> kSides = {"上", "下", "左", "右"};

// A margin as the page setup shows it: millimetres to a tenth.
QString MillimetreText(double mm)
{
    QString text = QString::number(std::round(mm * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text;
}

// A margin or a minimum as the page setup shows it: both rounded alike, to the tenth, up
// where the nearest tenth would lie under it (a margin at the minimum shows the minimum).
QString MarginText(double mm) { return MillimetreText(pf::ShownMinimum(mm)); }

QString MinimumText(double mm) { return QStringLiteral("最小 %1 mm").arg(MarginText(mm)); }

double Side(const QMarginsF& m, int i)
{
    switch (i) {
    case 0: return m.top();
    case 1: return m.bottom();
    case 2: return m.left();
    default: return m.right();
    }
}

// A typed margin: a number of millimetres, full-width digits and a trailing "mm" taken as
// typed; nothing when the text is no number.
std::optional<double> TypedMillimetres(const QString& text)
{
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (t.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) t = t.chopped(2).trimmed();
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

frmPageSetupForm::frmPageSetupForm() : Form("frmPageSetup")
{
    Combo1.Click = [this] { Combo1_Click(); };
    optPortrait.Click = [this] { Orientation_Click(); };
    optLandscape.Click = [this] { Orientation_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPageSetupForm::InitializeComponent()
{
    setCaption(QStringLiteral("ページ設定"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    ShowInTaskbar = false;
    Move(0, 0, 5520, 5130);
    lblPrinter.Move(240, 180, 4920, 255);
    Label1.setCaption(QStringLiteral("用紙"));
    Label1.Move(240, 660, 700, 255);
    Combo1.Style = 2;
    Combo1.Move(1020, 600, 4140, 330);
    Frame1.setCaption(QStringLiteral("向き"));
    Frame1.Move(240, 1140, 4920, 700);
    optPortrait.setCaption(QStringLiteral("縦"));
    optPortrait.setContainer(&Frame1);
    optPortrait.Move(300, 300, 1400, 300);
    optLandscape.setCaption(QStringLiteral("横"));
    optLandscape.setContainer(&Frame1);
    optLandscape.Move(2000, 300, 1400, 300);
    Frame2.setCaption(QStringLiteral("余白 (mm)"));
    Frame2.Move(240, 1980, 4920, 1920);
    for (int i = 0; i < 4; ++i) {
        const double y = 330 + i * 380;
        pf::Label& name = lblSide[i];
        name.setContainer(&Frame2);
        name.setCaption(QString::fromUtf8(kSides[size_t(i)]));
        name.Move(300, y + 30, 500, 255);
        pf::TextBox& box = txtMargin[i];
        box.setContainer(&Frame2);
        box.setAlignment(1);
        box.Move(840, y, 1100, 315);
        box.setLabel(name);
        pf::Label& least = lblMinimum[i];
        least.setContainer(&Frame2);
        least.Move(2100, y + 30, 2600, 255);
    }
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.Move(2280, 4140, 1300, 420);
    cmdOK.Default = true;
    cmdCancel.setCaption(QStringLiteral("キャンセル"));
    cmdCancel.Move(3720, 4140, 1300, 420);
    cmdCancel.Cancel = true;
}

void frmPageSetupForm::Open(const QString& deviceName, pf::Form* over)
{
    Load();
    deviceName_ = deviceName;
    setup_ = pf::PageSetupOf(deviceName);
    lblPrinter.setCaption(QStringLiteral("プリンター: %1").arg(deviceName));
    // The printer's papers, the one in force among them.
    papers_ = pf::PapersOf(deviceName);
    if (std::none_of(papers_.begin(), papers_.end(), [&](const QPageSize& p) { return p.isEquivalentTo(setup_.paper); }))
        papers_.prepend(setup_.paper);
    Combo1.Clear();
    int chosen = 0;
    for (int i = 0; i < papers_.size(); ++i) {
        Combo1.AddItem(papers_[i].name());
        if (papers_[i].isEquivalentTo(setup_.paper)) chosen = i;
    }
    Combo1.setListIndex(chosen);
    (setup_.orientation == pf::vbPRORLandscape ? optLandscape : optPortrait).setValue(true);
    for (int i = 0; i < 4; ++i) txtMargin[i].setText(MarginText(Side(setup_.margins, i)));
    ShowMinimums();
    Move((pf::screenWidth() - Width()) / 2, (pf::screenHeight() - Height()) / 2);
    Show(1, over);
}

void frmPageSetupForm::ShowMinimums()
{
    if (deviceName_.isEmpty()) return;
    const int paper = Combo1.ListIndex();
    if (paper >= 0 && paper < papers_.size()) setup_.paper = papers_[paper];
    setup_.orientation = optLandscape.Value() ? pf::vbPRORLandscape : pf::vbPRORPortrait;
    setup_.minimum = pf::MinimumMarginsOf(deviceName_, setup_.paper, setup_.orientation);
    for (int i = 0; i < 4; ++i) lblMinimum[i].setCaption(MinimumText(Side(setup_.minimum, i)));
}

void frmPageSetupForm::Combo1_Click() { ShowMinimums(); }

void frmPageSetupForm::Orientation_Click() { ShowMinimums(); }

void frmPageSetupForm::cmdOK_Click()
{
    ShowMinimums();
    // The page as it lies: a margin may take at most a quarter of the paper across it.
    const QSizeF mm = setup_.paper.size(QPageSize::Millimeter);
    const double shortSide = std::min(mm.width(), mm.height()), longSide = std::max(mm.width(), mm.height());
    const bool landscape = setup_.orientation == pf::vbPRORLandscape;
    const double across[] = {landscape ? shortSide : longSide, landscape ? shortSide : longSide,
                             landscape ? longSide : shortSide, landscape ? longSide : shortSide};
    double typed[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString side = QString::fromUtf8(kSides[size_t(i)]);
        const std::optional<double> v = TypedMillimetres(txtMargin[i].Text());
        const double most = std::floor(across[i] / 4 * 10) / 10;
        QString refusal;
        if (!v || *v < 0)
            refusal = QStringLiteral("%1の余白には 0 以上の数を mm で入力してください。").arg(side);
        else if (*v > most)
            refusal = QStringLiteral("%1の余白は %2 mm までにしてください。").arg(side, MillimetreText(most));
        if (!refusal.isEmpty()) {
            pf::MsgBox(refusal, pf::vbOKOnly | pf::vbExclamation);
            if (txtMargin[i].widget()) txtMargin[i].widget()->setFocus();
            return;
        }
        typed[i] = std::round(*v * 10) / 10;  // to the tenth shown
    }
    setup_.margins = QMarginsF(typed[2], typed[0], typed[3], typed[1]);
    // What the printer cannot print is raised to its minimum; the page setup shows what the
    // next print uses, then says what it raised.
    const QStringList raised = pf::ApplyPageSetup(deviceName_, setup_);
    for (int i = 0; i < 4; ++i) txtMargin[i].setText(MarginText(Side(setup_.margins, i)));
    for (const QString& text : raised) pf::MsgBox(text, pf::vbOKOnly | pf::vbInformation);
    Unload();
}

void frmPageSetupForm::cmdCancel_Click() { Unload(); }
