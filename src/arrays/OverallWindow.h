#pragma once
// The window "総合評価" of the array window's study: its characteristics with their units,
// targets and loss data, the money unit and the units produced a year; 総合評価 (a factor a
// row, each characteristic's best level and ρ, conflicts marked), 現行条件 and the levels
// chosen, the predictions of every characteristic at the chosen levels, the quality loss at
// both and the savings, and 損失最小の水準, searched off the window's thread with a progress
// bar and キャンセル (a search cancelled shows the best it found, with how far above the least
// it may be), its result taken into the levels chosen by one click. It draws the study
// of its owner and changes it through the owner's ChangeStudy; its tables copy and save as
// CSV through the report services.
#include <QDialog>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "arrays/Overall.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace arrays {

class ArraysWindow;

// "探索のあいだに条件が変わったため、この探索の結果は使いません。もう一度探してください。": a
// search whose study changed while it ran (a value typed, a pooling) ends with its result
// dropped, and says so.
QString StaleSearchText();

class OverallWindow : public QDialog {
public:
    explicit OverallWindow(ArraysWindow& owner);
    // A search still running is cancelled and waited for.
    ~OverallWindow() override;

    // Every table drawn again from the study.
    void DrawFrom(const Study& s);
    // The tables as the reports take them: the characteristics, 総合評価, the levels, the
    // predictions, the loss.
    std::vector<pf::tableexport::Table> Tables() const;

    // 特性: a row a characteristic: "特性名", "単位", "種類", "目標値", "Δ0", "A0", "Δ0（上側）",
    // "A0（上側）" (the kind as analysed, not typed).
    QTabWidget* pages = nullptr;  // "特性と水準", "総合評価と損失"
    QTableWidget* characteristicGrid = nullptr;
    QLineEdit* moneyEdit = nullptr;      // "金額の単位"
    QLineEdit* unitsEdit = nullptr;      // "年間生産数"
    QLineEdit* thresholdEdit = nullptr;  // "競合とする寄与率(%)"
    QTableWidget* overallGrid = nullptr;     // OverallTable
    QLabel* leftOutLabel = nullptr;          // the characteristics left out, named
    QTableWidget* levelGrid = nullptr;       // a factor a row: "現行条件", "選んだ水準" (typed)
    QTableWidget* predictionGrid = nullptr;  // PredictionsTable at the levels chosen
    QTableWidget* lossGrid = nullptr;        // LossTable
    QPushButton* searchButton = nullptr;     // "損失最小の水準を探す"
    QProgressBar* progress = nullptr;
    QPushButton* cancelButton = nullptr;     // "キャンセル"
    QLabel* searchResult = nullptr;          // LeastLossText
    QPushButton* takeButton = nullptr;       // "総合評価に取り込む"
    QPushButton* copyButton = nullptr;       // "表をコピー"
    QPushButton* csvButton = nullptr;        // "CSVで保存..."
    QPushButton* printButton = nullptr;      // "印刷...": the tables through the print dialog

    // Actions (public for the tests and walks).
    void CharacteristicCellTyped(int row, int column, const QString& text);
    void LevelCellTyped(int row, int column, const QString& text);
    void StartSearch();
    void CancelSearch();
    bool Searching() const { return bool(worker_); }
    // The result of the last search, once it is done.
    const std::optional<LeastLoss>& Result() const { return result_; }
    void TakeResult();

private:
    void BuildCharacteristicsPage();
    void BuildEvaluationPage();
    void BuildButtons(QVBoxLayout& outer);
    void ConnectActions();
    void Poll();
    void Finish();
    // The last search's result forgotten when the study differs from the one searched in
    // anything the search reads (another study read or made, an observation or pooling changed).
    void ForgetIfStale(const Study& s);

    ArraysWindow& owner_;
    bool drawing_ = false;
    std::vector<pf::tableexport::Table> tables_;
    // The search: its thread, its progress (0..1) and cancel flag, what it found.
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::atomic<double> fraction_{0};
    std::shared_ptr<LeastLoss> found_;
    std::optional<Study> searchedStudy_;
    std::optional<LeastLoss> result_;
    QTimer* poll_ = nullptr;
};

// The test script of the searches: while held, a search waits before its first set until it
// is cancelled or let go.
namespace SearchScript {
void setHeld(bool held);
} // namespace SearchScript

} // namespace arrays
