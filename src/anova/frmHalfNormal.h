#pragma once
// The window "効果の半正規プロット": the half-normal plot of the effects of the array's columns
// on the runs' responses (anova/HalfNormal.h), opened from the ANOVA screen's
// "効果の半正規プロット(&H)" (the run means of the data on the data screen's sheet) or from the
// SN window (η of its characteristic). Its ファイル menu copies and saves the picture and
// prints it (print code 91); a right click on the window offers the picture's two items too.
#include <optional>

#include "anova/HalfNormal.h"
#include "platform/form.h"
#include "platform/picturefile.h"

class frmHalfNormalForm : public pf::Form {
public:
    frmHalfNormalForm();

    pf::MenuItem FileMenu{this, "menuFile"};  // "ファイル(&F)"
    pf::PictureBox picPlot{this, "picPlot"};
    pf::CommandButton cmdPrint{this, "cmdPrint"};  // "印刷"
    pf::CommandButton cmdClose{this, "cmdClose"};  // "閉じる"

    // Shows the plot of `response` ("平均", "ＳＮ比 η(db)") and brings the window up, titled
    // by the study in force.
    void ShowPlot(const halfnormal::Plot& plot, const QString& response);
    // The same for a study of another window, titled `title` in the caption and on the page.
    void ShowPlot(const halfnormal::Plot& plot, const QString& response, const QString& title);
    // The title of the other window's study shown; none for the study in force.
    const std::optional<QString>& Title() const { return title_; }
    const std::optional<halfnormal::Plot>& Plot() const { return plot_; }
    const QString& Response() const { return response_; }
    // The plot as a report's picture, and on a page (the print routine of code 91).
    pf::picturefile::Picture Picture() const;
    void PrintPage(pf::PrintTarget& page);
    void cmdPrint_Click();

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    void DrawPlot();
    std::optional<halfnormal::Plot> plot_;
    QString response_;
    std::optional<QString> title_;
    QString TitleShown() const;
};

inline pf::Screen<frmHalfNormalForm> frmHalfNormal;

namespace halfnormalview {

// The print code of the window.
inline constexpr int kPrintCode = 91;
// The columns of the array screen with each run's level.
std::vector<halfnormal::Column> ColumnsInForce();
// The ANOVA screen's item: the plot of the run means of the study in force (its data sheet as
// the data screen holds it), or the refusal said in a message box.
void ShowForStudyInForce();
// The plot of the runs' values `responses` named `response`, or the refusal said.
void ShowFor(const std::array<double, 16>& responses, const QString& response);

} // namespace halfnormalview
