// The array window's actions on several characteristics, and the window 総合評価.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "arrays/ArraysWindow.h"
#include "arrays/Characteristics.h"
#include "arrays/OverallWindow.h"
#include "arrays/ToleranceWindow.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/msgbox.h"

namespace arrays {

void ArraysWindow::ShowCharacteristicAt(int index)
{
    Study changed = study_;
    ShowCharacteristic(changed, index);
    if (changed == study_) return;
    study_ = changed;
    Draw();
}

void ArraysWindow::AddCharacteristicFromControls()
{
    Study changed = study_;
    if (const QString refusal = AddCharacteristic(changed, QString()); !refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    study_ = changed;
    Draw();
}

void ArraysWindow::RemoveShownCharacteristic()
{
    Study changed = study_;
    const int shown = changed.characteristics.shown;
    if (const QString refusal = RemoveCharacteristic(changed, shown); !refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    int observations = 0;
    for (const auto& run : study_.data)
        for (const auto& y : run) observations += y ? 1 : 0;
    if (observations > 0) {
        const int answer = pf::MsgBox(QStringLiteral("特性「%1」のデータ %2 個が消えます。よろしいですか？")
                                          .arg(CharacteristicName(study_, shown))
                                          .arg(observations),
                                      pf::vbYesNo | pf::vbQuestion);
        if (answer != pf::vbYes) return;
    }
    study_ = changed;
    Draw();
}

void ArraysWindow::CharacteristicNameTyped(const QString& text)
{
    ChangeStudy([&](Study& s) { return RenameCharacteristic(s, s.characteristics.shown, text); });
}

void ArraysWindow::ShowOverall()
{
    if (!overall) overall = new OverallWindow(*this);
    overall->show();
    overall->raise();
    overall->DrawFrom(study_);
}

void ArraysWindow::ShowTolerance()
{
    if (!tolerance) tolerance = new ToleranceWindow(*this);
    tolerance->show();
    tolerance->raise();
    tolerance->DrawFrom(study_);
}

void ArraysWindow::RunAction(const std::function<void()>& action, QWidget* owner)
{
    const pf::FrontWindowFor over(owner);
    pf::App::dispatch(action);
}

void ArraysWindow::ChangeStudy(const std::function<QString(Study&)>& change)
{
    Study changed = study_;
    const QString refusal = change(changed);
    if (!refusal.isEmpty()) {
        // Owned by the window in front of the action (総合評価's own, or this one).
        pf::MsgBox(refusal, pf::vbExclamation);
        Draw();  // the cell typed shows the study's value again
        return;
    }
    if (changed == study_) return;
    study_ = changed;
    Draw();
}

void ArraysWindow::DrawCharacteristicChoice()
{
    const int count = CharacteristicCount(study_);
    QStringList names;
    for (int i = 0; i < count; ++i) names << CharacteristicName(study_, i);
    bool same = characteristicBox->count() == count;
    for (int i = 0; same && i < count; ++i) same = characteristicBox->itemText(i) == names[i];
    if (!same) {
        characteristicBox->clear();
        characteristicBox->addItems(names);
    }
    const int shown = study_.characteristics.list.empty() ? 0 : study_.characteristics.shown;
    if (characteristicBox->currentIndex() != shown) characteristicBox->setCurrentIndex(shown);
    const QString name = study_.characteristics.list.empty() ? QString() : study_.characteristics.list[size_t(shown)].name;
    if (characteristicNameEdit->text() != name) characteristicNameEdit->setText(name);
    removeCharacteristicButton->setEnabled(count > 1);
    addCharacteristicButton->setEnabled(count < kMostCharacteristics);
}

void ArraysWindow::CloseOverall()
{
    if (!overall) return;
    overall->CancelSearch();
    overall->hide();
}

void ArraysWindow::CloseTolerance()
{
    if (!tolerance) return;
    tolerance->CancelSearch();
    tolerance->hide();
}

void ArraysWindow::DrawOverall()
{
    if (overall && overall->isVisible()) overall->DrawFrom(study_);
    if (tolerance && tolerance->isVisible()) tolerance->DrawFrom(study_);
}

} // namespace arrays
