#pragma once
// Shared set-up of the selector's tests: a fresh program, an empty family store, and
// the program started as the user starts it (alone or from the main program).
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <vector>

#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "selector/F0BackG.h"
#include "selector/basDeclare.h"
#include "selector/basMenue.h"
#include "selector/frm0Syogen_3.h"
#include "selector/frm1CKSelect_0.h"
#include "selector/frm1CKSelect_3.h"

namespace selectortest {

inline QString family() { return basMenue::FamilyApp(); }
inline QString setting(const char* section, const char* key)
{
    return pf::GetSetting(family(), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
}
inline void clearFamilyStore()
{
    for (const char* s : {"Kend", "Kend2", "Kstudy", "KeikakuSave"}) pf::DeleteSetting(family(), QString::fromLatin1(s));
}

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        basMain::ResetProgram();
        basMain::InitProgram();
        clearFamilyStore();
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
    }
    void TearDown() override
    {
        basMain::ResetProgram();
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
    }
    // Starts the program and lets the background's timer show the first screen.
    frm0Syogen_3Form& start(bool fromMainProgram = false)
    {
        if (fromMainProgram)
            pf::SaveSetting(family(), QStringLiteral("Kend2"), QStringLiteral("KToLx"), QStringLiteral("True"));
        basMain::Main();
        F0BackG->Timer1.tick();
        pf::DialogScript::clear();
        return *frm0Syogen_3;
    }
    // The repetitions screen, reached with the kind chosen on the first screen.
    frm1CKSelect_0Form& repetitions(basSelectorRules::SampleKind kind, const QString& classes = QString())
    {
        frm0Syogen_3Form& spec = start();
        spec.OptionOf(kind).setValue(true);
        if (!classes.isEmpty()) spec.TxtBurTi.setText(classes);
        spec.Command1.setValue(true);
        pf::DialogScript::clear();
        return *frm1CKSelect_0;
    }
    frm1CKSelect_3Form& arrayScreen()
    {
        frm1CKSelect_0Form& rep = repetitions(basSelectorRules::TanRyou);
        rep.txtInpR.setText(QStringLiteral("3"));
        rep.Command1.setValue(true);
        pf::DialogScript::clear();
        return *frm1CKSelect_3;
    }
    static std::vector<QString> shown() { return pf::DialogScript::prompts(); }
    static bool focused(const pf::Form& f, const pf::Control& c)
    {
        return f.window() && c.widget() && f.window()->focusWidget() == c.widget();
    }
};

} // namespace selectortest
