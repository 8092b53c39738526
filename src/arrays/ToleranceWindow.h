#pragma once
// The window "許容差設計" of the array window's study: its components with their nominal
// values, σ or tolerances and the levels they give, the output's kind and loss data, the
// grades each component can be bought in; the variance split into the components' linear and
// quadratic parts with each part's share of the loss, each grade's saving against its cost,
// the set of grades of least loss plus cost (every set tried, off the window's thread with a
// progress bar and キャンセル) and the tolerances from the loss function. It draws the study
// of its owner and changes it through the owner's ChangeStudy.
#include <QDialog>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "arrays/Study.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace arrays {

class ArraysWindow;

class ToleranceWindow : public QDialog {
public:
    explicit ToleranceWindow(ArraysWindow& owner);
    ~ToleranceWindow() override;

    void DrawFrom(const Study& s);
    // The tables as the reports take them, the least-cost set's once it is found: money plain
    // for a copy, a CSV and a workbook, grouped by thousands for print and the report.
    std::vector<pf::tableexport::Table> Tables(bool grouped = false) const;

    QCheckBox* markBox = nullptr;            // "許容差設計にする"
    QLabel* refusalLabel = nullptr;          // why the study cannot be one
    QTableWidget* componentGrid = nullptr;   // ComponentTable; m, σ, Δ, A_i typed
    QComboBox* kindBox = nullptr;            // "望目", "望小", "望大"
    std::array<QLineEdit*, 4> lossEdits{};   // "目標値 m0", "Δ0", "A0", "工場の損失 A"
    QLineEdit* unitsEdit = nullptr;          // "年間生産数"
    QTableWidget* gradeGrid = nullptr;       // GradeTable; name, r and cost typed
    QComboBox* gradeComponentBox = nullptr;  // the component a grade is added to
    QPushButton* addGradeButton = nullptr;   // "等級を追加"
    QPushButton* removeGradeButton = nullptr;  // "等級を削除"
    QLabel* summaryLabel = nullptr;          // ToleranceSummary
    QTableWidget* varianceGrid = nullptr;
    QTableWidget* effectGrid = nullptr;
    QTableWidget* toleranceGrid = nullptr;
    QPushButton* searchButton = nullptr;     // "損失と費用が最小の等級を探す"
    QProgressBar* progress = nullptr;
    QPushButton* cancelButton = nullptr;     // "キャンセル"
    QLabel* searchResult = nullptr;
    QTableWidget* leastGrid = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* printButton = nullptr;

    // Actions (public for the tests and walks).
    void ComponentCellTyped(int row, int column, const QString& text);
    void GradeCellTyped(int row, int column, const QString& text);
    void LossTyped(int field, const QString& text);
    void AddGradeToChosen();
    void RemoveChosenGrade();
    void StartSearch();
    void CancelSearch();
    bool Searching() const { return bool(worker_); }
    const std::optional<analysis::GradeChoice>& Result() const { return result_; }

private:
    void Poll();
    void Finish();
    ArraysWindow& owner_;
    bool drawing_ = false;
    std::vector<pf::tableexport::Table> TablesOf(const Study& s, const ToleranceResult& r, bool grouped) const;
    std::vector<pf::tableexport::Table> tables_, printed_;
    QTimer* poll_ = nullptr;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> cancel_{false}, done_{false};
    std::atomic<double> fraction_{0};
    std::shared_ptr<analysis::GradeChoice> found_;
    std::optional<Study> searched_;
    std::optional<analysis::GradeChoice> result_;
};

} // namespace arrays
