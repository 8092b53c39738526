#pragma once
// "報告書として保存": the whole study as one document (platform/reportdocument.h) in the
// format the user chooses by the file's ending (ODT, PDF, HTML); a PDF is laid out on the
// page the current printer's page setup gives, within its printable area (印刷's page, the
// same on both roads). The save dialog asks the
// title, the author and a comment, and which sections the document takes; the file dialog
// the name; the document goes through the one writer (a kept file refused, the old file
// replaced only by the whole new one, a failure told as a save tells it). A progress bar
// shows while a study of many sections is written.
//
// The L16 road's screens that show results give their sections through the report
// services: every screen that adds the table items (reportmenu::AddTableItems) or a
// graph's picture items is a section of the document while it is loaded, in the study's
// order (the linear graph, the orthogonal array with its assignment, the level values, the
// data, the ANOVA, the evaluation and its graphs, the back data, the confirmation, the SN
// window).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/reportdocument.h"

class QWidget;

namespace pf {
class Form;
class MenuItem;
}

namespace studyreport {

using Section = pf::reportdocument::Section;

// What the save dialog asks.
struct Options {
    QString title, author, comment;
    std::vector<bool> sections;  // each section taken (true) or left out
};

// The save dialog "報告書として保存" over `window`: the title (the study's name at first), the
// author, the comment and a check box a section (each ticked); none when cancelled.
std::optional<Options> AskOptions(QWidget* window, const Options& offered, const QStringList& sections);
// For the tests: answers the dialog in place of the user (unset: the dialog shows).
extern std::function<std::optional<Options>(const Options& offered, const QStringList& sections)> answerScript;

// The whole report: the dialog, the file dialog ("ODF テキスト(*.odt)", "PDF(*.pdf)",
// "HTML(*.html)"; a name of none of their endings given the chosen kind's), the document
// written whole through the one writer. True when the file was written.
bool SaveReport(QWidget* window, const QString& study, const std::vector<Section>& sections);
QString ReportFilter();

// The screens' sections: what a screen gives (its tables, or its graph), entered by the
// report services when a screen adds its items.
void EnterTables(pf::Form& form, std::function<std::vector<pf::tableexport::Table>()> tables);
void EnterGraph(pf::Form& form, std::function<pf::picturefile::Picture()> picture);
// A graph of the study drawn from its records (the screens' tables and records as they
// stand), whether its window is open or not: it stands for the picture of the window named
// `window` (that window's own picture is not taken again) and is placed where that window's
// section would stand, titled `title`. `picture` gives none while the study has no such
// graph (the screen it is drawn from not loaded).
void EnterStudyGraph(const QString& window, const QString& title,
                     std::function<std::optional<pf::picturefile::Picture>()> picture);
// A section of the study drawn from its records (its tables and graphs), standing for the
// section of the window named `window` as EnterStudyGraph's graph does; `section` gives none
// while the study has no such section.
void EnterStudySection(const QString& window, std::function<std::optional<Section>()> section);
// The sections of the screens loaded now (a graph window's while it shows), and the study's
// graphs drawn from its records, in the study's order, each titled by its screen; saved
// from the screen `from`, the screens after it in the study's order (left behind by ◀)
// left out.
std::vector<Section> LoadedSections(const pf::Form* from = nullptr);

// "報告書として保存(&R)" in `menu` in front of `before`: the loaded screens' sections.
void AddReportItem(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before);

} // namespace studyreport
