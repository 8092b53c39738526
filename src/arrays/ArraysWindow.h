#pragma once
// The window "直交表による計画と解析": a study on any standard array in its tabs, "直交表",
// "割り付け", "データ", "解析", "推定と確認" and, with an outer side, "誤差因子の効果", with its
// ファイル menu. The window holds the study's record; each tab draws it and each control sends
// an action that changes the record through the study's own functions, after which every tab
// is drawn again. It stands in place of the start page, which comes back when it closes.
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <set>

#include "arrays/StudyAnalysis.h"
#include "arrays/Chooser.h"
#include "arrays/InteractionPlots.h"
#include "arrays/QuantityTables.h"
#include "platform/reportdocument.h"
#include "platform/tableexport.h"
#include "shell/recovery.h"

class QAction;
class QCheckBox;
class QDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace pf {
class PrintTarget;
}

namespace arrays {

class OverallWindow;
class ToleranceWindow;
class ResponseGraph;
class BandGraph;
struct ClassifiedView;

class ArraysWindow : public QMainWindow {
public:
    ArraysWindow();
    // No action of its controls runs while it is taken down (a box losing its focus then
    // ends its editing).
    ~ArraysWindow() override;

    const Study& study() const { return study_; }
    const QString& path() const { return path_; }
    // Whether the study changed since it was made, read or saved (a study that holds
    // nothing yet has nothing to lose).
    bool changed() const;
    // Over a changed study, "データをセーブしますか？": はい saves (a study never saved through
    // 名前を付けて保存), いいえ gives the changes up, キャンセル stays. True when the caller may
    // go on (nothing changed, the study saved, or いいえ).
    bool AskSaveWork();
    // The same before the program ends: a window closed over a changed study (いいえ) is
    // shown for the question, and hidden again after it.
    bool AskSaveWorkBeforeEnd();

    // The ファイル menu's items, in order.
    QAction* newAction = nullptr;     // "新規(&N)"
    QAction* openAction = nullptr;    // "開く(&O)..."
    QAction* saveAction = nullptr;    // "保存(&S)"
    QAction* saveAsAction = nullptr;  // "名前を付けて保存(&A)..."
    QAction* copyAction = nullptr;    // "表をコピー(&C)"
    QAction* csvAction = nullptr;     // "CSVで保存(&V)..."
    QAction* bookAction = nullptr;    // "ブック（.xlsx）で保存(&B)..."
    QAction* longCsvAction = nullptr; // "縦長CSVで保存(&L)..."
    QAction* reportAction = nullptr;  // "報告書として保存(&R)..."
    QAction* printAction = nullptr;   // "印刷(&P)..."
    QAction* closeAction = nullptr;   // "閉じる(&X)"

    QTabWidget* tabs = nullptr;
    // 直交表
    QListWidget* arrayList = nullptr;
    QTableWidget* arrayGrid = nullptr;
    // 直交表を選ぶ: the factors of 2 .. 6 levels, the interactions ("A×B A×C"), a count of
    // further 2-level interactions, the arrays that take them with their assignments.
    std::array<QSpinBox*, kMostLevels - 1> factorCountBoxes{};
    QLineEdit* chooserInteractionEdit = nullptr;
    QLineEdit* chooserStagesEdit = nullptr;      // 分割法: the factors of each stage, "A｜B,C"
    QSpinBox* twoLevelInteractionBox = nullptr;
    QPushButton* chooseButton = nullptr;         // "直交表を選ぶ"
    QListWidget* proposalList = nullptr;
    QLabel* chooserMessage = nullptr;            // why none, or the proposal's note
    QPushButton* takeProposalButton = nullptr;   // "この割り付けにする"
    // 割り付け
    QTableWidget* assignGrid = nullptr;
    QLabel* interactionList = nullptr;  // "交互作用：A×B（列3）　A×C（列5）"
    QLineEdit* symbolEdit = nullptr;   // 因子記号
    QLineEdit* columnEdit = nullptr;   // 列 (a 4-level factor: its two columns "1,2")
    // 水準数: "2" .. "6", each only where a column takes it (on the 2-level series "3" and
    // "4" only while three columns are free for them)
    QComboBox* levelsBox = nullptr;
    QComboBox* fourColumnsBox = nullptr;  // 4水準の列: the free sets "1,2,3" a 3- or 4-level factor can take
    QComboBox* dummyBox = nullptr;     // 擬水準: "なし", "第1水準" .. "第5水準", the level every extra level runs as
    // 擬水準の割り当て: the level each extra level of the column runs as, in order ("2 1": its
    // levels + 1 as 2, its levels + 2 as 1); empty: every one as 擬水準 names
    QLineEdit* dummyMapEdit = nullptr;
    QPushButton* assignButton = nullptr;
    QPushButton* removeButton = nullptr;
    QLineEdit* firstEdit = nullptr;    // 交互作用 A × B
    QLineEdit* secondEdit = nullptr;
    QPushButton* interactionButton = nullptr;
    QPushButton* removeInteractionButton = nullptr;  // "交互作用を外す"
    // 分割法: "なし", then the array's stages (StagePatterns, as StagePatternText shows them);
    // disabled on an array without stages
    QComboBox* splitBox = nullptr;
    // 割り付け: 誤差因子（外側）
    QComboBox* outerBox = nullptr;          // OuterChoices(): "なし", "1因子（2水準）", .., "L4(2^3)", ..
    QTableWidget* outerGrid = nullptr;      // OuterAssignmentTable: a column of the outer side a row
    QLineEdit* noiseSymbolEdit = nullptr;   // 誤差因子の因子記号
    QLineEdit* noiseColumnEdit = nullptr;   // its column of the outer side
    QPushButton* noiseAssignButton = nullptr;
    QPushButton* noiseRemoveButton = nullptr;
    // データ
    QSpinBox* repeatsBox = nullptr;    // 繰り返し数
    QComboBox* signalBox = nullptr;    // 信号因子の水準数: "なし", "2" .. "10"
    QLineEdit* signalEdit = nullptr;   // its level values M1..Mk, separated by blanks
    QPushButton* csvButton = nullptr;  // "CSVから読み込み..."
    QTableWidget* dataGrid = nullptr;  // row 0: the headings; rows 1..runs: the observations
    // データ: several characteristics (Characteristics.h), one shown at a time: the box that
    // chooses it ("表示する特性"), its name ("特性名"), "特性を追加", "特性を削除" (asked first
    // when it holds observations) and "総合評価..." (the window of them all).
    QComboBox* characteristicBox = nullptr;
    QLineEdit* characteristicNameEdit = nullptr;
    QPushButton* addCharacteristicButton = nullptr;
    QPushButton* removeCharacteristicButton = nullptr;
    QPushButton* overallButton = nullptr;
    OverallWindow* overall = nullptr;  // made at its first showing
    QPushButton* toleranceButton = nullptr;  // "許容差設計..."
    ToleranceWindow* tolerance = nullptr;    // made at its first showing
    // 分割の単位 (SplitUnitsTable) with stages, 部品の値 (ComponentValuesTable) of a tolerance
    // study; hidden otherwise.
    QTableWidget* splitGrid = nullptr;
    QLabel* splitReason = nullptr;  // beside the 分割法 box: why an array takes no stages
    QLabel* repeatsCaption_ = nullptr;  // "繰り返し数", or "分類数" for a classified characteristic
    // 解析
    QComboBox* responseBox = nullptr;  // 特性
    QLabel* analysisMessage = nullptr;
    QTableWidget* runGrid = nullptr;
    QTableWidget* anovaGrid = nullptr;
    QLabel* poolHint = nullptr;  // the line under the ANOVA that says a click pools a row
    // What each ANOVA says beside it (its stages' errors), under it; hidden when nothing.
    QLabel* anovaNotes = nullptr;
    QLabel* secondAnovaNotes = nullptr;
    QTableWidget* effectGrid = nullptr;
    ResponseGraph* graph = nullptr;
    QPushButton* halfNormalButton = nullptr;  // "効果の半正規プロット(&H)"
    QPushButton* interactionPlotButton = nullptr;  // "交互作用図(&I)": the plots in their own window
    InteractionPlots* interactionPlots = nullptr;  // there: η (or S) and the mean of each interaction
    // Beside η's: the second characteristic (SecondChoices of the characteristic), its ANOVA
    // (a click on a row pools it, or back) and its response table; hidden without η.
    QComboBox* secondBox = nullptr;           // 第二特性
    QTableWidget* secondAnovaGrid = nullptr;  // "第二特性の分散分析表"
    QTableWidget* secondEffectGrid = nullptr; // "第二特性の要因効果表"
    // Below them, the responses side by side (QuantityTables.h): a check box for each of
    // snratio::kResponses ("平均", "ＳＮ比 η", "感度 S", "β", "標準偏差"; those the
    // characteristic lacks disabled; 平均 and η ticked at the start), and a chooser of what to
    // show: "要因効果図" (`graph`, a row of panels for each quantity ticked, scrolled) and
    // "応答の要因効果表" (each one's table, side by side, scrolled; hidden when unticked).
    std::array<QCheckBox*, 5> quantityBoxes{};
    QTabWidget* responseViews = nullptr;
    std::array<QTableWidget*, 5> quantityGrids{};
    // A classified characteristic's (ClassifiedTables.h), in place of the responses' views:
    // the cumulative classes' weights beside the ANOVA and the band graph below.
    QTableWidget* classWeightGrid = nullptr;  // "累積分類の重み"
    QLabel* classWeightNote = nullptr;        // under it: a class left out and why (NoteRows)
    BandGraph* bandGraph = nullptr;           // "帯グラフ"
    QScrollArea* bandScroll_ = nullptr;       // the band graph scrolled
    // 推定と確認
    QTableWidget* levelGrid = nullptr;    // a factor a row: 新水準, 旧水準 (the level number)
    QLineEdit* confirmNewEdit = nullptr;  // the confirmation's observations, separated by blanks
    QLineEdit* confirmOldEdit = nullptr;
    QTableWidget* predictionGrid = nullptr;
    QLabel* predictionNote = nullptr;     // under it: the lines a classified table says (NoteRows)
    // Below it, with η: the two-step tuning of η and the second characteristic.
    QComboBox* adjustmentBox = nullptr;   // 調整因子: "なし", then the factors
    QLineEdit* targetEdit = nullptr;      // 目標値 of the second characteristic
    QTableWidget* twoStepGrid = nullptr;  // TwoStepTable
    QTableWidget* adjustGrid = nullptr;   // AdjustmentTable of the adjustment factor chosen
    QLabel* adjustNote = nullptr;         // under it: the lines its table says (NoteRows)
    // 誤差因子の効果 (with noise factors): the control × noise terms to take into the crossed
    // ANOVA (checkable), the noise factors' response table, the crossed ANOVA (a click on a
    // term's row pools it, or back), the control factors' level means at each noise level.
    QListWidget* crossedTermList = nullptr;     // "取る交互作用"
    QLabel* crossedMessage = nullptr;
    QTableWidget* noiseEffectGrid = nullptr;    // "誤差因子の要因効果表"
    QTableWidget* crossedGrid = nullptr;        // "内側と外側の分散分析表"
    QTableWidget* controlNoiseGrid = nullptr;   // "制御因子×誤差因子"
    InteractionPlots* controlNoisePlots = nullptr;  // a panel a pair, a line a noise level

    // Actions, as the controls send them (public for the walks and tests).
    void ChooseArray(ArrayId id);
    // 直交表を選ぶ: the arrays that take the factors and interactions typed, listed.
    void ProposeFromControls();
    // "この割り付けにする": the proposal chosen in the list as the study's assignment.
    void TakeProposal();
    void AssignFromControls();
    void RemoveFromControls();
    void AddInteractionFromControls();
    // The interaction of the two factors named in the 交互作用 boxes taken off.
    void RemoveInteractionFromControls();
    // 分割法 chosen: item 0 none, else the array's stages in StagePatterns' order.
    void ChooseSplit(int index);
    // 因子名 or a level value typed in the row of a column (row 0..columns - 1).
    void AssignmentCellTyped(int row, int column, const QString& text);
    // The outer side chosen (an index of OuterChoices), asked first when there are data; a
    // noise factor assigned from the controls or taken off; its 因子名 or level value typed
    // in the outer table's row of its column.
    void ChooseOuter(int index);
    void AssignNoiseFromControls();
    void RemoveNoiseFromControls();
    void OuterCellTyped(int row, int column, const QString& text);
    // 繰り返し数: the observations a run, or with an outer side the repeats at each outer run
    // (refused in words beyond the observations' limit); asked first when observations go.
    void SetRepeats(int n);
    // The signal factor of k levels (0: none; with an outer side refused in words beyond the
    // observations' limit), and its level values typed (k of them).
    void SetSignalLevels(int k);
    void SignalValuesTyped(const QString& text);
    // A data cell typed (row 1..runs, column 1..n; row 0 names the observation).
    void DataCellTyped(int row, int column, const QString& text);
    // Tab-separated cells pasted from the current cell of the data table; a block that runs
    // past the last run or observation, or whose lines differ in length, asks whether what
    // fits is written.
    void PasteData(const QString& text);
    // Ctrl+V: the clipboard pasted so; the report's copy of this table (表をコピー on the data
    // tab) without its headings and run numbers.
    void PasteClipboard();
    // The observations of a CSV file through the open dialog (DataCsv.h): the whole data
    // table replaced, or refused with nothing written; its cells refused as typed ones are.
    void ReadDataCsv();
    // The characteristic shown (0..), a new one added and shown, the one shown taken off
    // ("特性「{name}」のデータ {n} 個が消えます。よろしいですか？" when it holds observations), its
    // name typed; the window 総合評価 shown and drawn.
    void ShowCharacteristicAt(int index);
    void AddCharacteristicFromControls();
    void RemoveShownCharacteristic();
    void CharacteristicNameTyped(const QString& text);
    void ShowOverall();
    void ShowTolerance();
    // An action of another window of the study (総合評価) run under the program's one catch,
    // `owner` the owner of its boxes and dialogs; a change of the study from there: refused
    // by the message `change` returns (the study unchanged), or taken and drawn.
    void RunAction(const std::function<void()>& action, QWidget* owner);
    void ChangeStudy(const std::function<QString(Study&)>& change);
    // The print dialog for the tables of 総合評価 (OverallTables) in place of the tab's; they
    // are printed when its 印刷 is pressed, until the window's own 印刷 asks for the tab's.
    void PrintOverall();
    // The print dialog for 許容差設計's tables.
    void PrintTolerance();
    // 許容差設計's tables for the print, the report (money grouped) and the workbook (plain).
    std::vector<pf::tableexport::Table> ToleranceTablesNow(bool grouped) const;
    // 総合評価 hidden with its search cancelled (the window closed, another study made or read).
    void CloseOverall();
    void CloseTolerance();
    void ChooseResponse(int index);
    // A click on a row of the ANOVA table: a term pooled, or back.
    void AnovaRowClicked(int row);
    // The second characteristic chosen (an index of SecondChoices), and a click on a row of
    // its ANOVA table: a term pooled in it, or back.
    void ChooseSecond(int index);
    void SecondAnovaRowClicked(int row);
    // A quantity's check box ticked or unticked: its table and row of panels shown or hidden.
    void QuantityToggled(snratio::Response q, bool on);
    // The quantities ticked that the characteristic has, in the order of kResponses.
    std::vector<snratio::Response> ShownQuantities() const;
    // The half-normal plot of the columns' effects on the responses in its window, or the
    // refusal said.
    void ShowHalfNormal();
    // The interaction plots of every interaction assigned in their window, or the refusal said.
    void ShowInteractionPlots();
    // Their panels: η (or S) and the mean of each interaction; none where the study has no
    // interaction or its responses are refused, `refusal` (when given) saying why.
    std::vector<InteractionPlots::Panel> InteractionPanels(QString* refusal) const;
    void LevelCellTyped(int row, int column, const QString& text);
    void ConfirmationTyped();
    // The adjustment factor chosen (0: none, i: the i-th factor) and the target typed (empty:
    // none; a text that is not wholly a number refused).
    void ChooseAdjustment(int index);
    void TargetTyped(const QString& text);
    // A control × noise term ticked or unticked, and a click on a row of the crossed ANOVA.
    void CrossedTermToggled(const QString& label);
    void CrossedRowClicked(int row);

    // The recovery copy of the study as it stands (recovery.h): its file's image, the tab in
    // front and the file it was read from or saved to.
    recovery::Copy RecoveryCopy() const;
    // A copy's study put back on the tab it was on, marked changed (a save or the end asks);
    // throws pf::RuntimeError with the refusal of a copy whose study cannot be read.
    void RestoreCopy(const recovery::Copy& copy);
    // Why a copy's study cannot be read (empty: it can).
    static QString CopyRefusal(const recovery::Copy& copy);

    void NewStudy();
    void OpenFile();
    bool Save();
    bool SaveAs();
    void CopyTables();
    bool SaveCsv();
    // "ブック（.xlsx）で保存(&B)...": the tables of every tab as one workbook, a sheet a tab
    // named by its caption (a tab without tables left out); a study of several
    // characteristics: the plan's tabs, then a sheet a characteristic named by it (its data,
    // analysis, prediction and noise tables), then 総合評価.
    bool SaveWorkbook();
    // "縦長CSVで保存(&L)...": the data one row an observation (LongCsv.h), through the save
    // dialog titled "縦長CSVで保存".
    bool SaveLongCsv();
    // "報告書として保存(&R)...": the whole study as one document (shell/studyreport.h), its
    // sections those of ReportSections.
    bool SaveReport();
    // The study's sections in its order: "直交表と割り付け", "データ", "解析" (with the response
    // graph and the interaction plots, whether their window is open or not), "推定と確認", and
    // with noise factors "誤差因子の効果" (with its plots); a tab
    // without tables left out. A study of several characteristics: "直交表と割り付け", then
    // a section a characteristic titled by its name (its data, analysis with its graphs,
    // prediction and noise effects), then "総合評価". The tab in front and the
    // characteristic shown stay.
    std::vector<pf::reportdocument::Section> ReportSections();
    // The tables of tab `tab` (0 .. 5) as the reports take them, whichever tab is in front.
    std::vector<pf::tableexport::Table> TablesOfTab(int tab) const;
    // "印刷(&P)...": the print dialog (code 10), which prints PrintPage.
    void Print();
    void PrintPage(pf::PrintTarget& page) const;

protected:
    // 閉じる and the close box: the save question first (キャンセル keeps the window).
    void closeEvent(QCloseEvent* e) override;

private:
    // An action of the user run under the program's one catch of errors (a message, never
    // an end), its message boxes and dialogs owned by this window.
    void Run(const std::function<void()>& action);
    // Whether the study may change to `changed`: asked when the change drops observations
    // ("{what}にすると、{n} 個のデータが消えます。よろしいですか？").
    bool KeepsObservations(const Study& changed, const QString& what);
    // The study as made, read or saved: what changed() compares with.
    void MarkSaved();
    void BuildMenu();
    QWidget* BuildArrayPage();
    QWidget* BuildAssignmentPage();
    QWidget* BuildOuterPart(QWidget* page);
    QWidget* BuildDataPage();
    QWidget* BuildAnalysisPage();
    QWidget* BuildResponseViews(QWidget* page);
    // The 解析 tab of a classified characteristic, and whether the responses' views show.
    void DrawClassified(const Anova& a, const ClassifiedView& view);
    void ShowClassifiedViews(bool classified);
    QWidget* BuildPredictionPage();
    QWidget* BuildNoisePage();
    // The tab in front drawn from the record (each tab is drawn again when it comes to the
    // front).
    void Draw();
    void DrawAssignment();
    // 分割法's box: the array's stages offered, the study's chosen.
    void DrawSplitChoice();
    void DrawOuter();
    // 水準数 "4" offered, and the column sets listed, only where three columns are free for it.
    void DrawFourLevelOffer();
    void DrawData();
    // The box of the characteristic shown and its name; the window 総合評価 when shown.
    void DrawCharacteristicChoice();
    void DrawOverall();
    void DrawAnalysis(const Responses& r, const Anova& a, const ClassifiedView& view);
    void DrawSecond(bool shown);
    // The responses side by side: their tables and the graph's rows (empty when not shown).
    void DrawQuantities(bool shown);
    void DrawPrediction(const Responses& r, const Anova& a, const ClassifiedView& view);
    void DrawTwoStep(bool shown);
    void DrawNoise();
    // The two-step tables (TwoStepTable, AdjustmentTable: empty without an adjustment factor).
    std::vector<pf::tableexport::Table> TwoStepTables() const;
    // The study replaced (a new one, one read, another array).
    void Replace(const Study& s);
    // The tables of the tab in front, as the reports take them (on the 解析 tab the
    // responses' tables after those of FrontTables).
    std::vector<pf::tableexport::Table> TablesInFront() const;
    std::vector<pf::tableexport::Table> FrontTables(int tab) const;
    // The sections of the characteristic shown (the tabs from データ on), its graphs as
    // the tabs draw them.
    std::vector<pf::reportdocument::Section> CharacteristicSections();
    // `take` with each characteristic shown in turn (its index), then the study, the
    // characteristic shown and the tab in front as they were, whatever `take` throws.
    void ForEachCharacteristic(const std::function<void(int)>& take);
    void Refuse(const QString& message);

    Study study_;
    Study saved_;
    bool printingOverall_ = false;  // the print dialog prints 総合評価's tables
    bool printingTolerance_ = false;  // or 許容差設計's
    bool restored_ = false;  // a recovery copy put back: changed until saved or given up
    QString path_;
    std::vector<Proposal> proposals_;
    bool drawing_ = false;
    QWidget* outerPart_ = nullptr;
    QLabel* secondCaption_ = nullptr;
    std::set<snratio::Response> quantities_ = DefaultQuantities();  // the check boxes ticked
    std::array<QLabel*, 5> quantityCaptions_{};  // each table's name (and refusal) over it
    QWidget* twoStepPart_ = nullptr;
    QDialog* interactionWindow_ = nullptr;  // the assignment tab's outer side, its table hidden without one
    // The study the analysis tab was last drawn for and its ANOVA: a click on a row pools the
    // row drawn, without the ANOVA computed again.
    struct Analysed {
        Study study;
        Anova anova;
    };
    std::optional<Analysed> analysed_;
    // The free sets of three columns the 4水準の列 box offers, in its order.
    std::vector<std::array<int, 3>> offeredSets_;
    // What the array and data tabs show, drawn again only when it changes.
    std::optional<ArrayId> drawnArray_;
    std::optional<Study> drawnData_;
};

// The one window (made at the first touch, dropped by a program reset).
ArraysWindow& Window();
bool WindowMade();
// The window shown in place of the start page.
void OpenWindow();

} // namespace arrays
