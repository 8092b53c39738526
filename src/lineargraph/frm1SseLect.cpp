#include "lineargraph/frm1SseLect.h"

#include "conditions/frm4RYN.h"
#include "lineargraph/basStz.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/quotedfile.h"
#include "shell/basApi.h"
#include "shell/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/basHyoudai.h"
#include "shell/basL16Only.h"
#include "shell/bascmdBack.h"
#include "shell/bascmdKakutei.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"

frm1SseLectForm::frm1SseLectForm()
    : ConfirmStepForm("frm1SseLect", {"Toolbar1", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                                      basBnksDeclare::StepGraphSelect, -1})
{
    Option1.Click = [this](int i) { Option1_Click(i); };
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    PutStepControlsLast();
}

void frm1SseLectForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    DesignToolbar();
    DesignSheet();
    AddStatusPanels(QStringLiteral("線点図を選択して確定を押して下さい"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
}

void frm1SseLectForm::DesignToolbar()
{
    AddFileButtons(false);
    AddSeparator();
    AddPlace("cmdback", 1400);
    AddPlace("cmdKakutei", 750);
    AddPlace("command1", 1400);
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdKakutei.setCaption(QStringLiteral("確定"));
    Command1.setCaption(QStringLiteral("▶"));
    Command1.setToolTipText(QStringLiteral("線点図入力画面へ"));
}

void frm1SseLectForm::DesignSheet()
{
    Frame2.Move(50, 450, 9800, 4900);
    Frame1.setContainer(&Frame2);
    Frame1.Move(150, 900, 9500, 3800);
    LabelJmei.setContainer(&Frame2);
    LabelJmei.Move(2000, 150, 5800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setContainer(&Frame2);
    Label2.setCaption(QStringLiteral("線点図を選択して下さい"));
    Label2.setForeColor(pf::RGB(0, 0, 255));
    Label2.Move(3500, 550, 3000, 300);
    Label2.setAlignment(2);
    Label2.setBackStyle(0);
    const char* digits[] = {"１", "２", "３", "４", "５", "６"};
    pf::FontSpec font;
    font.size = 12;
    font.bold = true;
    for (int i = 0; i < 6; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].setCaption(QString::fromUtf8(digits[i]));
        Option1[i].setFont(font);
        Option1[i].Move(300 + 1550 * i, 240, 900, 360);
    }
    Option1[0].setDesignValue(true);
}

void frm1SseLectForm::DesignMenus()
{
    BuildFileMenu(QStringLiteral("上書き保存(&S)"), QString());
    BuildHelpMenu();
    setMenuBar({&FileMenu, &HelpMenu});
}

void frm1SseLectForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 2, QString());
    mdlFrmLocation::CenterStepForm(*this);
    basF4Load::SetupStepButtons(*this);
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    DockStatusBar();
}

void frm1SseLectForm::Option1_Click(int index)
{
    if (!Option1[index].Value())
        return;
    basL16Only::SelectGraphForm();
    basStzLandSave::ClearGraphBoxes();
    basF4Load::ArmConfirmButton(*this);
}

void frm1SseLectForm::cmdKakutei_Click()
{
    basL16Only::SelectGraphForm();
    bascmdBack::AnalysisOnly = 0;
    basF4Load::ArmNextButton(*this);
}

void frm1SseLectForm::Command1_Click()
{
    if (!basL16Only::CurrentGraphForm)
        basL16Only::SelectGraphForm();
    if (!basL16Only::CurrentGraphForm)
        return;
    Hide();
    bascmdKakutei::ShowNextStep(*this, *basL16Only::CurrentGraphForm, 1, QString());
    // A running demonstration goes on on the graph screen (graph 1 carries the script).
    if (basApi::DemoCase != 0)
        basL16Only::CurrentGraphForm->Timer1.setEnabled(true);
}

void frm1SseLectForm::cmdBack_Click() { bascmdBack::HideAndShow(*this, *frm4RYN); }

void frm1SseLectForm::FileWrite()
{
    std::vector<pf::Variant> values;
    for (int i = 0; i < 6; ++i)
        values.emplace_back(Option1[i].Value());
    pf::QuotedWriter::writeAll(Myfile, values);
}

void frm1SseLectForm::Fileread()
{
    const std::vector<pf::Variant> values = pf::QuotedReader::readAll(Myfile);
    if (values.size() < 6)
        throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    std::array<bool, 6> chosen{};
    for (int i = 0; i < 6; ++i)
        chosen[size_t(i)] = values[size_t(i)].toBool();
    for (int i = 0; i < 6; ++i)
        if (chosen[size_t(i)])
            Option1[i].setValue(true);
}
