/*
 * Builds a table of file writers, where an entry joins a label, an edit of the data to be saved, a
 * save to a given path and a function that parses a file's bytes and builds them again. The edits
 * and saves work on the program's global forms, so what one entry changes is still there for the
 * next. Saves made through a form return the prompts they raised, and the one made without a form
 * returns the error's description. Several of the rebuilding functions take sizes from the live
 * grids, so they fit bytes saved while those grids had the same size.
 */
#include "screenwriters.h"

#include "anova/AnovaFile.h"
#include "anova/frm6BS.h"
#include "array/ArrayFile.h"
#include "array/frm3Ck.h"
#include "classified/basKRBnRui.h"
#include "conditions/ConditionsFile.h"
#include "conditions/LevelsFile.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanFile.h"
#include "datasheet/frm5DBf.h"
#include "estimates/EvaluationFile.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/LinearGraphFile.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/frm8Kk.h"
#include "processmean/frm8KkGrids.h"
#include "shell/mdlDeclare.h"

namespace robustness {

namespace {

const QString kName = QStringLiteral("file.txt");

// Each prompt is closed by a bar, so "a" and "b" give "a|b|", and even one prompt without text
// gives "|". An empty result therefore means that no prompt was recorded.
QString shown()
{
    const auto prompts = pf::DialogScript::prompts();
    QString all;
    for (const QString& p : prompts) all += p + u'|';
    return all;
}

QString throughScreen(const std::function<void()>& save)
{
    // Prompts left from an earlier save would otherwise be returned as this one's.
    pf::DialogScript::clear();
    pf::App::dispatch(save);
    return shown();
}

QString direct(const std::function<void()>& save)
{
    // Only pf::RuntimeError becomes a text; any other exception passes on to the caller. An empty
    // result stands for success.
    try {
        save();
    } catch (const pf::RuntimeError& e) {
        return e.description();
    }
    return QString();
}

// Both factors are widened before the product, so it is not computed in int: 3 rows of 4 columns
// give 12.
size_t CellsOf(const pf::FlexGridModel& g) { return size_t(g.Rows()) * size_t(g.Cols()); }

QByteArray GraphChoiceAgain(const QByteArray& b)
{
    return GraphSelectionFile::Image(GraphSelectionFile::Parse(b, kName));
}

} // namespace

void PrepareScreens()
{
    frm1SseLect->Option1[0].setValue(true);
    frm4RYN->optTanRyou.setValue(true);
    basSuj::BuildLevelGrid();
}

std::vector<Writer> writers()
{
    // The lambdas capture nothing and look the forms up when called, so they act on the state of
    // that moment, not of the moment the table was built.
    return {
        {"conditions", [] { frm4RYN->RichTextBox1.setText(frm4RYN->RichTextBox1.Text() + "1"); },
         [](const QString& p) {
             // The inner lambda holds p by reference, so the save has to finish before this call
             // returns.
             return throughScreen([&] {
                 frm4RYN->Myfile = p;
                 frm4RYN->FileWrite();
             });
         },
         [](const QByteArray& b) { return ConditionsFile::Image(ConditionsFile::Parse(b, kName)); }},
        {"level values",
         [] {
             // The grid must already have row 1 and column 2. Each call lengthens the cell by one
             // character, so repeated edits keep giving new content.
             frm2SujHyoki->SujFlxGrid.setTextMatrix(1, 2, frm2SujHyoki->SujFlxGrid.TextMatrix(1, 2) + "1");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm2SujHyoki->Myfile = p;
                 frm2SujHyoki->FileWrite();
             });
         },
         [](const QByteArray& b) {
             const pf::FlexGridModel& g = frm2SujHyoki->SujFlxGrid;
             // The parsed values are fitted to the grid's present rows and columns.
             return LevelsFile::Image(LevelsFile::Fit(LevelsFile::Parse(b, kName), g.Rows(), g.Cols(), kName));
         }},
        {"array", [] { frm3Ck->Text1[0].setText(frm3Ck->Text1[0].Text() + "A"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm3Ck->Myfile = p;
                 frm3Ck->FileWrite();
             });
         },
         [](const QByteArray& b) { return ArrayFile::Image(ArrayFile::Parse(b, kName)); }},
        {"plan", [] { frm4RYN->RichTextBox1.setText(frm4RYN->RichTextBox1.Text() + "2"); },
         [](const QString& p) {
             return throughScreen([&] {
                 // The path goes in through a setter here, leaving Myfile, which the data sheet's
                 // save uses, alone. The edit is made in the same text box as that of the
                 // conditions.
                 frm5DBf->setPlanFileName(p);
                 frm5DBf->WritePlanFile();
             });
         },
         [](const QByteArray& b) { return PlanFile::Image(PlanFile::Parse(b, kName)); }},
        {"graph choice (screen)", [] { frm1SseLect->Option1[frm1SseLect->Option1[0].Value() ? 1 : 0].setValue(true); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm1SseLect->Myfile = p;
                 // This save starts from the menu item's click instead of calling FileWrite.
                 frm1SseLect->menuFileIndex[2].click();
             });
         },
         GraphChoiceAgain},
        {"graph choice (module)", [] {},
         [](const QString& p) {
             // No form is involved: the flags are fixed, the first of six set, and the edit is
             // empty, so repeated saves ask for the same content.
             return direct([&] { GraphSelectionFile::Write(p, {true, false, false, false, false, false}); });
         },
         GraphChoiceAgain},
        {"data sheet",
         [] {
             pf::MSFlexGrid& g = frm5DBf->Fgrid;
             g.setTextMatrix(0, 0, g.TextMatrix(0, 0) + "9");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm5DBf->Myfile = p;
                 frm5DBf->FileWrite();
             });
         },
         [](const QByteArray& b) {
             const pf::FlexGridModel& g = frm5DBf->Fgrid;
             return DataSheetFile::Image(DataSheetFile::Fit(DataSheetFile::Parse(b), g.Rows(), g.Cols(), kName));
         }},
        {"ANOVA",
         [] {
             pf::MSFlexGrid& g = frm6BS->flxGrid;
             g.setTextMatrix(2, 0, g.TextMatrix(2, 0) + "A");
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm6BS->Myfile = p;
                 frm6BS->FileWrite();
             });
         },
         [](const QByteArray& b) { return AnovaFile::Image(AnovaFile::Parse(b, kName)); }},
        {"evaluation",
         [] {
             // The study's settings are put in place before the form is shown, and only if it is
             // not loaded yet. They stay set afterwards, and the confirmation's check reads
             // OuterFactorDf too.
             if (!frm7KandS.object().isLoaded()) {
                 mdlDeclare::DataKind = 1;
                 mdlDeclare::OuterFactorDf = 0;
                 basKRBnRui::ClassifiedMode = 0;
                 frm7KandS->Show();
             }
             pf::MSFlexGrid& g = frm7KandS->flxGridKomeH;
             // The mark is toggled: an empty cell gets "*", a filled one is emptied, so a second
             // edit of an empty cell restores it.
             g.setTextMatrix(1, 1, g.TextMatrix(1, 1).isEmpty() ? QStringLiteral("*") : QString());
         },
         [](const QString& p) {
             return throughScreen([&] {
                 frm7KandS->Myfile = p;
                 frm7KandS->FileWrite();
             });
         },
         [](const QByteArray& b) {
             const frm7KandSForm& f = *frm7KandS;
             // The three cell counts must keep this order: S, R, KomeH.
             return EvaluationFile::Image(EvaluationFile::Fit(
                 EvaluationFile::Parse(b), {CellsOf(f.flxGridS), CellsOf(f.flxGridR), CellsOf(f.flxGridKomeH)}, kName));
         }},
        {"linear graph", [] { frm2Stz2L->Text1[0].setText(frm2Stz2L->Text1[0].Text() == "A" ? "B" : "A"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm2Stz2L->Myfile = p;
                 frm2Stz2L->FileWrite();
             });
         },
         [](const QByteArray& b) {
             return LinearGraphFile::Image(LinearGraphFile::Parse(b, kName, frm2Stz2L->Fgrid.Cols()));
         }},
        {"confirmation", [] { frm8Kk->Text1.setText(frm8Kk->Text1.Text() + "1"); },
         [](const QString& p) {
             return throughScreen([&] {
                 frm8Kk->Myfile = p;
                 frm8Kk->FileWrite();
             });
         },
         [](const QByteArray& b) {
             // As the screen reads it: its value columns, the outer levels of its study.
             const int outerLevels = mdlDeclare::OuterFactorDf > 0 ? frm8KkGrids::OuterLevels() : 0;
             // One column is left out of the count, so a grid of 5 columns is checked for 4. With
             // OuterFactorDf at 0 the outer levels are passed as 0 and OuterLevels is not called.
             return ConfirmationFile::Image(
                 ConfirmationFile::Check(ConfirmationFile::Parse(b), frm8Kk->flxGridHonto.Cols() - 1, outerLevels));
         }},
    };
}

} // namespace robustness
