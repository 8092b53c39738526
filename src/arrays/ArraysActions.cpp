// The window's actions: each changes the record through the study's own functions (or
// refuses, changing nothing) and draws every tab again.
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "anova/frmHalfNormal.h"
#include "arrays/StudyAnalysis.h"
#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/ClassifiedData.h"
#include "arrays/SplitPlot.h"
#include "arrays/DataCsv.h"
#include "arrays/InteractionPlots.h"
#include "arrays/RobustTables.h"
#include "arrays/Tuning.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/commondialog.h"
#include "platform/fieldtext.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"

namespace arrays {

namespace {

// A text that is wholly a number, as the study's file reads one (none beyond a double).
std::optional<double> NumberIn(const QString& text) { return pf::FiniteNumberOf(text.trimmed()); }

QString NotANumber(int run, int k, const QString& text)
{
    return QStringLiteral("実験ＮＯ%1 の %2 番目「%3」は数値ではありません。").arg(run).arg(k).arg(pf::QuotedInMessage(text));
}

bool HasData(const Study& s)
{
    for (const auto& run : s.data)
        for (const auto& y : run)
            if (y) return true;
    return false;
}

// The proposals of a request searched on a thread of their own while the window paints, the
// progress dialog with キャンセル over it once the search takes a while; none where cancelled
// (the worker touches no widget: the caller takes what it found on the window's thread).
std::optional<Proposals> ProposalsOffThread(const ChooserRequest& r)
{
    std::atomic<bool> cancel{false}, done{false};
    std::atomic<double> share{0};
    Proposals found;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            found = ProposeArrays(r, [&](double f) {
                share = f;
                return !cancel.load();
            }, &cancel);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    {
        pf::LongWork work(QStringLiteral("直交表を探しています。"));
        while (!done.load()) {
            if (!work.step(qint64(share.load() * 1000), 1000)) cancel = true;
            if (!done.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
    if (cancel.load() || found.cancelled) return std::nullopt;
    return found;
}

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int c = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(c) : std::nullopt;
}

} // namespace

void ArraysWindow::ChooseArray(ArrayId id)
{
    if (id == study_.array) return;
    if (!study_.factors.empty() || HasData(study_)) {
        const int answer = pf::MsgBox(QStringLiteral("直交表を変更すると、割り付けとデータが消えます。よろしいですか？"),
                                      pf::vbYesNo | pf::vbQuestion);
        if (answer != pf::vbYes) {
            Draw();
            return;
        }
    }
    Study fresh = arrays::NewStudy(id, study_.repeats);
    fresh.observationNames = study_.observationNames;
    fresh.observationNames.resize(size_t(fresh.repeats));
    fresh.response = study_.response;
    Replace(fresh);
}

void ArraysWindow::ProposeFromControls()
{
    ChooserRequest r;
    for (int l = 2; l <= kMostLevels; ++l) r.counts[size_t(l)] = factorCountBoxes[size_t(l - 2)]->value();
    r.twoLevelInteractions = twoLevelInteractionBox->value();
    if (const QString refusal = TypedInteractions(chooserInteractionEdit->text(), r.interactions); !refusal.isEmpty())
        return Refuse(refusal);
    if (const QString refusal = TypedStages(chooserStagesEdit->text(), r.stages); !refusal.isEmpty()) return Refuse(refusal);
    // Cancelled: the proposals as they were.
    const std::optional<Proposals> found = ProposalsOffThread(r);
    if (!found) return;
    const Proposals& p = *found;
    proposals_ = p.proposals;
    proposalList->clear();
    for (const Proposal& proposal : proposals_) proposalList->addItem(ArrayOf(proposal.array).name + QStringLiteral("　") + ProposalText(proposal));
    chooserMessage->setText(p.refusal);
    if (!proposals_.empty()) proposalList->setCurrentRow(0);
    takeProposalButton->setEnabled(!proposals_.empty());
}

void ArraysWindow::TakeProposal()
{
    const int row = proposalList->currentRow();
    if (row < 0 || size_t(row) >= proposals_.size()) return;
    if (!study_.factors.empty() || HasData(study_)) {
        const int answer = pf::MsgBox(QStringLiteral("この割り付けにすると、今の割り付けとデータが消えます。よろしいですか？"),
                                      pf::vbYesNo | pf::vbQuestion);
        if (answer != pf::vbYes) return;
    }
    Replace(StudyOf(proposals_[size_t(row)], study_));
    tabs->setCurrentIndex(1);
    Draw();
}

void ArraysWindow::AssignFromControls()
{
    Factor f;
    f.symbol = symbolEdit->text().trimmed();
    f.levels = levelsBox->currentText().toInt();
    f.dummyAs = dummyBox->currentIndex();
    const OrthogonalArray& array = ArrayOf(study_.array);
    const bool threeColumns = array.series == Series::TwoLevel && f.levels >= 3;
    const QString typed = threeColumns ? fourColumnsBox->currentText() : columnEdit->text();
    if (threeColumns && typed.isEmpty()) return;  // no three columns are free for it
    const QStringList parts = typed.split(QRegularExpression(QStringLiteral("[,、\\s]+")), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const std::optional<int> c = WholeNumber(p);
        if (!c) return Refuse(QStringLiteral("「%1」は列の番号ではありません。").arg(pf::QuotedInMessage(p)));
        f.columns.push_back(*c);
    }
    const bool oneColumn = f.columns.size() == 1 && f.columns[0] >= 1 && f.columns[0] <= array.columns;
    const QStringList typedMap = dummyMapEdit->text().split(QRegularExpression(QStringLiteral("[,、\\s]+")), Qt::SkipEmptyParts);
    if (!typedMap.isEmpty()) {
        // Each level of the column beyond the factor's runs as the level typed in its place.
        const int extra = oneColumn ? array.levelsOf(f.columns[0]) - f.levels : 0;
        if (extra <= 0)
            return Refuse(QStringLiteral("擬水準の割り当ては、因子の水準数より水準の多い列に割り付けるときに入力します。"));
        if (typedMap.size() != extra)
            return Refuse(QStringLiteral("擬水準の割り当てには、列%1の第%2〜第%3水準が実施する水準を %4 個入力します。")
                              .arg(f.columns[0])
                              .arg(f.levels + 1)
                              .arg(array.levelsOf(f.columns[0]))
                              .arg(extra));
        std::vector<int> levels;
        for (const QString& p : typedMap) {
            const std::optional<int> l = WholeNumber(p);
            if (!l || *l < 1 || *l > f.levels)
                return Refuse(QStringLiteral("擬水準の割り当ての「%1」は第1〜第%2水準の番号ではありません。").arg(pf::QuotedInMessage(p)).arg(f.levels));
            levels.push_back(*l);
        }
        f.dummyAs = levels.front();
        f.moreDummies.assign(levels.begin() + 1, levels.end());
    } else if (f.dummyAs && oneColumn) {
        // Every level of the column beyond the factor's runs as the level 擬水準 names.
        f.moreDummies.assign(size_t(std::max(0, array.levelsOf(f.columns[0]) - f.levels - 1)), f.dummyAs);
    }
    if (const QString refusal = AssignFactor(study_, f); !refusal.isEmpty()) return Refuse(refusal);
    dummyMapEdit->clear();
    Draw();
}

void ArraysWindow::RemoveFromControls()
{
    RemoveFactor(study_, symbolEdit->text().trimmed());
    Draw();
}

void ArraysWindow::AddInteractionFromControls()
{
    if (const QString refusal = AddInteraction(study_, firstEdit->text().trimmed(), secondEdit->text().trimmed());
        !refusal.isEmpty())
        return Refuse(refusal);
    Draw();
}

void ArraysWindow::RemoveInteractionFromControls()
{
    if (const QString refusal = RemoveInteractionOf(study_, firstEdit->text().trimmed(), secondEdit->text().trimmed());
        !refusal.isEmpty())
        return Refuse(refusal);
    Draw();
}

void ArraysWindow::AssignmentCellTyped(int row, int column, const QString& text)
{
    const QString owner = ColumnOwner(study_, row + 1);
    QString refusal;
    if (FactorOf(study_, owner)) {
        if (column == 3) refusal = NameFactor(study_, owner, text);
        if (column >= 4) refusal = SetLevelValue(study_, owner, column - 3, text);
    }
    Draw();
    if (!refusal.isEmpty()) Refuse(refusal);
}

bool ArraysWindow::KeepsObservations(const Study& changed, const QString& what)
{
    const int dropped = ObservationsDropped(study_, changed);
    if (dropped == 0) return true;
    const int answer = pf::MsgBox(QStringLiteral("%1にすると、%2 個のデータが消えます。よろしいですか？").arg(what).arg(dropped),
                                  pf::vbYesNo | pf::vbQuestion);
    return answer == pf::vbYes;
}

void ArraysWindow::SetRepeats(int n)
{
    Study changed = study_;
    // With an outer side the box holds the repeats at each outer run.
    const bool outer = study_.robust.outer.kind != OuterKind::None;
    if (outer) {
        if (const QString refusal = SetRepeatsPerOuterRun(changed, n); !refusal.isEmpty()) {
            Draw();
            return Refuse(QStringLiteral("繰り返し数を %1 にできません。").arg(n) + refusal);
        }
    } else {
        arrays::SetRepeats(changed, n);
    }
    // A classified characteristic's classes: one column a class.
    if (IsClassified(study_.response)) {
        if (n < kLeastClasses || n > kMostClasses) {
            Draw();
            return Refuse(ClassCountText(n));
        }
        if (const QString refusal = ClassifiedRefusal(changed); !refusal.isEmpty()) {
            Draw();
            return Refuse(QStringLiteral("分類数を %1 にできません。").arg(n) + refusal);
        }
    }
    const int shown = outer ? RepeatsPerOuterRun(changed) : changed.repeats;
    if (KeepsObservations(changed, QStringLiteral("繰り返し数を %1 ").arg(shown))) study_ = changed;
    Draw();
}

void ArraysWindow::SetSignalLevels(int k)
{
    Study changed = study_;
    QString refusal = arrays::SetSignalLevels(changed, k);
    if (refusal.isEmpty()) refusal = ClassifiedRefusal(changed);
    if (!refusal.isEmpty()) {
        Draw();
        return Refuse(QStringLiteral("信号因子の水準数を %1 にできません。").arg(k) + refusal);
    }
    const QString what = study_.robust.outer.kind == OuterKind::None
                             ? QStringLiteral("繰り返し数を %1 ").arg(changed.repeats)
                             : k >= 2 ? QStringLiteral("信号因子の水準数を %1 ").arg(k) : QStringLiteral("信号因子をなし");
    if (KeepsObservations(changed, what)) study_ = changed;
    Draw();
}

void ArraysWindow::SignalValuesTyped(const QString& text)
{
    if (const QString refusal = TextRefusal(text); !refusal.isEmpty()) {
        Draw();
        return Refuse(refusal);
    }
    const QStringList values = text.split(QRegularExpression(QStringLiteral("[,、\\s]+")), Qt::SkipEmptyParts);
    const size_t k = study_.signalValues.size();
    if (k == 0) return;
    if (size_t(values.size()) != k) {
        Refuse(QStringLiteral("信号因子の水準値を %1 個入力してください。").arg(k));
        return Draw();
    }
    study_.signalValues.assign(values.begin(), values.end());
    Draw();
}

void ArraysWindow::DataCellTyped(int row, int column, const QString& text)
{
    if (row == 0) {
        const QString refusal = TextRefusal(text);
        if (refusal.isEmpty()) study_.observationNames[size_t(column - 1)] = text;
        else drawnData_.reset();  // the cell shows the study's heading again
        Draw();
        if (!refusal.isEmpty()) Refuse(refusal);
        return;
    }
    std::optional<double> value;
    if (!text.trimmed().isEmpty()) {
        value = NumberIn(text);
        QString refusal;
        if (!value)
            refusal = NotANumber(row, column, text);
        else if (study_.response == Response::Percent && !IsPercent(*value))
            refusal = NotAPercentText(row, column, *value);
        if (refusal.isEmpty() && IsClassified(study_.response)) {
            std::vector<std::optional<double>> amounts = study_.data[size_t(row - 1)];
            amounts[size_t(column - 1)] = value;
            refusal = ClassRunRefusal(study_, row, amounts);
        }
        if (!refusal.isEmpty()) {
            drawnData_.reset();  // the cell shows the study's value again
            Draw();
            return Refuse(refusal);
        }
    }
    study_.data[size_t(row - 1)][size_t(column - 1)] = value;
    Draw();
}

void ArraysWindow::PasteClipboard()
{
    PasteData(pf::tableexport::PastedCells(pf::Clipboard::GetText(), pf::Clipboard::GetHtml(), DataTableSource()));
}

void ArraysWindow::PasteData(const QString& text)
{
    const int top = std::max(1, dataGrid->currentRow()), left = std::max(0, dataGrid->currentColumn());
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return;
    Study changed = study_;
    bool beyond = false;
    qsizetype width = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        if (width >= 0 && cells.size() != width) beyond = true;  // a ragged block
        width = cells.size();
        const int run = top + i;
        if (run > int(changed.data.size())) {
            beyond = true;
            break;
        }
        for (int j = 0; j < cells.size(); ++j) {
            if (left + j >= changed.repeats) {
                beyond = true;
                break;
            }
            std::optional<double> v;
            if (!cells[j].trimmed().isEmpty() && !(v = NumberIn(cells[j])))
                return Refuse(NotANumber(run, left + j + 1, cells[j]));
            changed.data[size_t(run - 1)][size_t(left + j)] = v;
        }
    }
    if (const QString refusal = PercentRefusal(changed); !refusal.isEmpty()) return Refuse(refusal);
    if (const QString refusal = ClassifiedRefusal(changed); !refusal.isEmpty()) return Refuse(refusal);
    if (beyond && pf::MsgBox(QStringLiteral("貼り付ける値が表に入りきりません。入る分だけ貼り付けますか？"),
                             pf::vbYesNo | pf::vbQuestion) != pf::vbYes)
        return;
    Replace(changed);
}

void ArraysWindow::ReadDataCsv()
{
    pf::CommonDialog d;
    d.Filter = QStringLiteral("CSV ファイル(*.csv)|*.csv|すべて(*.*)|*.*");
    d.Flags = pf::cdlOFNFileMustExist;
    if (!d.ShowOpen(this)) return;
    CsvCells csv;
    try {
        csv = DataCsvCells(pf::loadFileBytes(d.FileName), int(study_.data.size()), study_.repeats);
    } catch (const pf::RuntimeError& e) {
        return Refuse(e.description());
    }
    if (!csv.refusal.isEmpty()) return Refuse(csv.refusal);
    Study changed = study_;
    for (size_t r = 0; r < csv.runs.size(); ++r)
        for (qsizetype k = 0; k < csv.runs[r].size(); ++k) {
            const QString& cell = csv.runs[r][k];
            std::optional<double> v;
            if (!cell.trimmed().isEmpty() && !(v = NumberIn(cell))) return Refuse(NotANumber(int(r) + 1, int(k) + 1, cell));
            changed.data[r][size_t(k)] = v;
        }
    if (const QString refusal = PercentRefusal(changed); !refusal.isEmpty()) return Refuse(refusal);
    if (const QString refusal = ClassifiedRefusal(changed); !refusal.isEmpty()) return Refuse(refusal);
    Replace(changed);
}

void ArraysWindow::ChooseResponse(int index)
{
    Study changed = study_;
    changed.response = kResponses[size_t(index)];
    // Percentages only over observations and confirmations that are all percentages.
    if (const QString refusal = PercentRefusal(changed); !refusal.isEmpty()) {
        Draw();
        return Refuse(NameOf(Response::Percent) + QStringLiteral("にできません。") + refusal);
    }
    // Classes only over runs whose observations are amounts of 2 to 10 classes.
    if (const QString refusal = ClassifiedRefusal(changed); !refusal.isEmpty()) {
        Draw();
        const QString count = changed.repeats < kLeastClasses || changed.repeats > kMostClasses
                                  ? QStringLiteral("繰り返し数を分類の数（%1〜%2）にしてから選んでください。").arg(kLeastClasses).arg(kMostClasses)
                                  : QString();
        return Refuse(NameOf(changed.response) + QStringLiteral("にできません。") + refusal + count);
    }
    study_ = changed;
    Draw();
}

void ArraysWindow::ShowHalfNormal()
{
    const halfnormal::PlotOrRefusal p = HalfNormalOf(study_, ResponsesOf(study_));
    if (!p.plot) return Refuse(p.refusal);
    const QString file = path_.isEmpty() ? QString() : QStringLiteral("  ") + QFileInfo(path_).fileName();
    frmHalfNormal->ShowPlot(*p.plot, HalfNormalResponseName(study_.response), ArrayOf(study_.array).name + file);
}

void ArraysWindow::ChooseSplit(int index)
{
    const std::vector<std::vector<int>> patterns = StagePatterns(study_.array);
    const std::vector<int> ends = index <= 0 || size_t(index) > patterns.size() ? std::vector<int>{} : patterns[size_t(index - 1)];
    if (ends == study_.splitStages) return;
    Study changed = study_;
    QString refusal = SetSplitStages(changed, ends);
    if (refusal.isEmpty()) refusal = ClassifiedLayoutRefusal(changed);
    if (!refusal.isEmpty()) {
        Draw();
        return Refuse(refusal);
    }
    study_ = changed;
    Draw();
}

void ArraysWindow::AnovaRowClicked(int row)
{
    const Anova a = analysed_ && analysed_->study == study_ ? analysed_->anova : AnovaOf(study_, ResponsesOf(study_));
    if (row < 0 || size_t(row) >= a.rows.size() || a.rows[size_t(row)].kind != RowKind::Term) return;
    TogglePooling(study_, a.rows[size_t(row)].label);
    Draw();
}

void ArraysWindow::LevelCellTyped(int row, int column, const QString& text)
{
    if (row < 0 || size_t(row) >= study_.factors.size() || column < 1) return;
    const Factor& f = study_.factors[size_t(row)];
    std::map<QString, int>& levels = column == 1 ? study_.newLevels : study_.oldLevels;
    if (text.trimmed().isEmpty()) {
        levels.erase(f.symbol);
        return Draw();
    }
    const std::optional<int> l = WholeNumber(text);
    if (!l || *l < 1 || *l > f.levels) {
        Draw();
        return Refuse(QStringLiteral("%1 の水準は 1〜%2 です。").arg(f.symbol).arg(f.levels));
    }
    levels[f.symbol] = *l;
    Draw();
}

void ArraysWindow::ConfirmationTyped()
{
    Confirmation c;
    for (auto [edit, out] : {std::pair{confirmNewEdit, &c.newObservations}, std::pair{confirmOldEdit, &c.oldObservations}}) {
        for (const QString& t : edit->text().split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
            const std::optional<double> v = NumberIn(t);
            QString refusal;
            if (!v)
                refusal = QStringLiteral("確認実験の「%1」は数値ではありません。").arg(pf::QuotedInMessage(t));
            else if (study_.response == Response::Percent && !IsPercent(*v))
                refusal = NotAPercentConfirmationText(out == &c.newObservations, *v);
            if (!refusal.isEmpty()) {
                // The boxes show the study's values again: the refused text leaves them, and
                // their focus going elsewhere does not refuse it a second time.
                Draw();
                return Refuse(refusal);
            }
            out->push_back(*v);
        }
    }
    if (std::max(c.newObservations.size(), c.oldObservations.size()) > size_t(kMostConfirmations)) {
        Draw();
        return Refuse(QStringLiteral("確認実験の値は %1 個までです。").arg(kMostConfirmations));
    }
    for (const bool newSide : {true, false})
        if (const QString refusal = ClassConfirmationRefusal(study_, newSide ? c.newObservations : c.oldObservations, newSide);
            !refusal.isEmpty()) {
            Draw();
            return Refuse(refusal);
        }
    if (c == study_.confirmation) return;
    study_.confirmation = c;
    Draw();
}

void ArraysWindow::ChooseOuter(int index)
{
    if (index < 0 || index >= 3 + int(kOuterArrays.size()) || index == OuterChoiceOf(study_)) return Draw();
    Study changed = study_;
    QString refusal;
    if (index == 0)
        RemoveOuter(changed);
    else if (index <= 2)
        refusal = SetCompoundOuter(changed, index + 1);
    else
        refusal = SetOuterArray(changed, kOuterArrays[size_t(index - 3)]);
    if (refusal.isEmpty()) refusal = ClassifiedLayoutRefusal(changed);
    if (!refusal.isEmpty()) {
        Draw();
        return Refuse(refusal);
    }
    if (HasData(study_)) {
        // The question says how many observations the new layout leaves out.
        const int dropped = ObservationsDropped(study_, changed);
        const QString question =
            dropped > 0 ? QStringLiteral("誤差因子（外側）を変更すると、データの並びが変わり、%1 個のデータが消えます。よろしいですか？")
                              .arg(dropped)
                        : QStringLiteral("誤差因子（外側）を変更すると、データの並びが変わります。よろしいですか？");
        if (pf::MsgBox(question, pf::vbYesNo | pf::vbQuestion) != pf::vbYes) return Draw();
    }
    study_ = changed;
    Draw();
}

void ArraysWindow::AssignNoiseFromControls()
{
    NoiseFactor n;
    n.symbol = noiseSymbolEdit->text().trimmed();
    const QString column = noiseColumnEdit->text().trimmed();
    const std::optional<int> c = column.isEmpty() && study_.robust.outer.kind == OuterKind::Compound
                                     ? std::optional<int>(1)
                                     : WholeNumber(column);
    if (!c) return Refuse(QStringLiteral("「%1」は列の番号ではありません。").arg(pf::QuotedInMessage(column)));
    n.column = *c;
    if (const QString refusal = AssignNoiseFactor(study_, n); !refusal.isEmpty()) return Refuse(refusal);
    Draw();
}

void ArraysWindow::RemoveNoiseFromControls()
{
    RemoveNoiseFactor(study_, noiseSymbolEdit->text().trimmed());
    Draw();
}

void ArraysWindow::OuterCellTyped(int row, int column, const QString& text)
{
    for (NoiseFactor& n : study_.robust.outer.factors) {
        if (n.column != row + 1) continue;
        if (column == 3) n.name = text;
        if (column >= 4 && size_t(column - 4) < n.levelValues.size()) n.levelValues[size_t(column - 4)] = text;
    }
    Draw();
}

void ArraysWindow::ChooseSecond(int index)
{
    const std::vector<SecondKind> choices = SecondChoices(study_.response);
    if (index >= 0 && size_t(index) < choices.size()) study_.robust.second = choices[size_t(index)];
    Draw();
}

void ArraysWindow::SecondAnovaRowClicked(int row)
{
    const Anova a =
        SecondAnovaOf(study_, SecondResponses(study_, RunRatiosOf(study_)));
    if (row < 0 || size_t(row) >= a.rows.size() || a.rows[size_t(row)].kind != RowKind::Term) return;
    ToggleSecondPooling(study_, a.rows[size_t(row)].label);
    Draw();
}

void ArraysWindow::ChooseAdjustment(int index)
{
    study_.robust.adjustment = index >= 1 && size_t(index) <= study_.factors.size() ? study_.factors[size_t(index - 1)].symbol
                                                                                   : QString();
    Draw();
}

void ArraysWindow::TargetTyped(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        study_.robust.target.reset();
        return Draw();
    }
    const std::optional<double> v = NumberIn(text);
    if (!v) {
        Refuse(QStringLiteral("目標値「%1」は数値ではありません。").arg(pf::QuotedInMessage(text.trimmed())));
        return Draw();
    }
    study_.robust.target = *v;
    Draw();
}

void ArraysWindow::CrossedTermToggled(const QString& label)
{
    ToggleCrossedTerm(study_, label);
    Draw();
}

void ArraysWindow::CrossedRowClicked(int row)
{
    const CrossedAnova a = CrossedAnovaOf(study_, LongDataOf(study_));
    if (row < 0 || size_t(row) >= a.rows.size() || a.rows[size_t(row)].row.kind != RowKind::Term) return;
    ToggleCrossedPooling(study_, a.rows[size_t(row)].row.label);
    Draw();
}

std::vector<InteractionPlots::Panel> ArraysWindow::InteractionPanels(QString* refusal) const
{
    const auto refused = [refusal](const QString& why) {
        if (refusal) *refusal = why;
        return std::vector<InteractionPlots::Panel>();
    };
    if (study_.interactions.empty()) return refused(QStringLiteral("交互作用が割り付けられていません。"));
    const Responses r = ResponsesOf(study_);
    if (!r.ok()) return refused(r.refusal);
    Study mean = study_;
    mean.response = Response::Mean;
    const Responses m = ResponsesOf(mean);
    std::vector<InteractionPlots::Panel> panels;
    for (const Interaction& i : study_.interactions) {
        if (IsRatio(study_.response))
            panels.push_back({InteractionPlotOf(study_, r, i),
                              snratio::ResponseName(study_.response == Response::Sensitivity ? snratio::Response::Sensitivity
                                                                                             : snratio::Response::Eta)});
        panels.push_back({InteractionPlotOf(study_, m, i), snratio::ResponseName(snratio::Response::Mean)});
    }
    return panels;
}

void ArraysWindow::ShowInteractionPlots()
{
    QString refusal;
    std::vector<InteractionPlots::Panel> panels = InteractionPanels(&refusal);
    if (panels.empty()) return Refuse(refusal);
    if (!interactionWindow_) {
        interactionWindow_ = new QDialog(this);
        interactionWindow_->setWindowTitle(QStringLiteral("交互作用図"));
        auto* layout = new QVBoxLayout(interactionWindow_);
        auto* scroll = new QScrollArea(interactionWindow_);
        interactionPlots = new InteractionPlots(scroll);
        scroll->setWidget(interactionPlots);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        interactionWindow_->resize(760, 520);
    }
    interactionPlots->setPanels(std::move(panels), IsRatio(study_.response) ? 2 : 1);
    interactionWindow_->show();
    interactionWindow_->raise();
}

} // namespace arrays
