// The recovery copy of the L16 road's study as a whole. While only the data sheet is reached
// it is the sheet's copy (the plan and the cells, datasheetrecovery.cpp); once the study
// reached the evaluation screen it holds beside them the ANOVA table the evaluation stands
// on (as the ANOVA screen's file holds it) and the evaluation's picks (its file), and once
// it reached the confirmation screen that screen's inputs (its file). A copy is put back on
// the screen it reached: the sheet first, then the ANOVA table's steps taken again on the
// data with the copy's candidates and marks (the table they give must be the copy's), the
// picks read as the evaluation's file is read, and the confirmation's inputs as its file
// is read, each marked changed, so that a save or the program's end asks.
#include <QCoreApplication>
#include <functional>
#include <map>
#include <optional>

#include "anova/AnovaFile.h"
#include "anova/frm6BS.h"
#include "anova/frm6BSPool.h"
#include "datasheet/frm5DBf.h"
#include "estimates/EvaluationFile.h"
#include "estimates/frm7KandS.h"
#include "estimates/l16recovery.h"
#include "platform/app.h"
#include "platform/quotedfile.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/ConfirmationRecord.h"
#include "processmean/frm8Kk.h"
#include "processmean/frm8KkGrids.h"
#include "shell/mdlDeclare.h"
#include "shell/recovery.h"

namespace {

const QString kRoad = QStringLiteral("l16");
const QString kEvaluation = QStringLiteral("evaluation");
const QString kConfirmation = QStringLiteral("confirmation");
const QString kAnovaPart = QStringLiteral("anova");
const QString kEvaluationPart = QStringLiteral("evaluation");
const QString kConfirmationPart = QStringLiteral("confirmation");
const QString kEvaluationStatePart = QStringLiteral("evaluation-state");

bool Changed()
{
    if (!frm5DBf.loaded()) return false;
    return frm5DBf.object().DataChangeCount() > 0 || (frm7KandS.loaded() && frm7KandS.object().HasUnsavedWork()) ||
           (frm8Kk.loaded() && frm8Kk.object().InputsChanged());
}

// The evaluation screen was reached from the ANOVA screen (both are loaded while it is).
bool EvaluationReached() { return frm6BS.loaded() && frm7KandS.loaded(); }

// How far the evaluation screen had gone beyond its picks: whether each side's process mean
// stands, whether the old levels are compared and whether its next button leads on.
QByteArray EvaluationState(const frm7KandSForm& k)
{
    const evaluationrecord::EvaluationRecord& r = k.Current();
    return "new-means " + QByteArray::number(evaluationrecord::HoldsEstimate(r.newSide.means)) + "\nold-means " +
           QByteArray::number(evaluationrecord::HoldsEstimate(r.oldSide.means)) + "\ncompared " +
           QByteArray::number(r.compared) + "\nnext " + QByteArray::number(k.Command1.Enabled()) + '\n';
}

recovery::Copy CopyOfStudy()
{
    recovery::Copy c = frm5DBf.object().RecoveryCopy();
    if (!EvaluationReached()) return c;
    const frm6BSForm& a = frm6BS.object();
    c.screen = kEvaluation;
    c.parts.emplace_back(kAnovaPart, AnovaFile::Image(AnovaFile::FromGrid(a.flxGrid, a.LabelJmei.Caption())));
    c.parts.emplace_back(kEvaluationPart, EvaluationFile::Image(EvaluationFile::FromRecord(frm7KandS.object().Current())));
    c.parts.emplace_back(kEvaluationStatePart, EvaluationState(frm7KandS.object()));
    if (frm8Kk.loaded()) {
        c.screen = kConfirmation;
        c.parts.emplace_back(kConfirmationPart, ConfirmationFile::Image(confirmationrecord::Contents(frm8Kk.object().Record())));
    }
    return c;
}

// The later screens' parts of a copy that reached them, as their files' bytes are read
// before a study gives them their meaning; throws pf::RuntimeError.
struct LaterParts {
    AnovaFile::Contents anova;
    EvaluationFile::Record evaluation;
    std::optional<ConfirmationFile::Record> confirmation;
};

std::optional<LaterParts> ReadLater(const recovery::Copy& copy)
{
    if (copy.screen != kEvaluation && copy.screen != kConfirmation) return std::nullopt;
    const QByteArray* anova = copy.part(kAnovaPart);
    const QByteArray* evaluation = copy.part(kEvaluationPart);
    const QByteArray* confirmation = copy.part(kConfirmationPart);
    if (!anova || !evaluation || (copy.screen == kConfirmation && !confirmation))
        throw pf::RuntimeError(QStringLiteral("分散分析表か工程平均かまとめがありません。"));
    LaterParts p{AnovaFile::Parse(*anova, QStringLiteral("分散分析")), EvaluationFile::Parse(*evaluation), std::nullopt};
    if (confirmation) {
        p.confirmation = ConfirmationFile::Parse(*confirmation);
        if (p.confirmation->cutShort) throw pf::RuntimeError(QStringLiteral("まとめが途中で切れています。"));
    }
    return p;
}

} // namespace

QString l16recovery::Refusal(const recovery::Copy& copy)
{
    // No file of the road's screens holds a NUL byte.
    for (const auto& [name, bytes] : copy.parts)
        if (bytes.contains('\0')) return QStringLiteral("壊れています。");
    const QString sheet = frm5DBfForm::CopyRefusal(copy);
    if (!sheet.isEmpty()) return sheet;
    try {
        ReadLater(copy);
    } catch (const pf::RuntimeError& e) {
        return e.description();
    }
    return QString();
}

namespace {

[[noreturn]] void NotAsBefore(const QString& what)
{
    throw pf::RuntimeError(what + QStringLiteral("を作業のときのように開けませんでした。"));
}

// The ANOVA screen's steps taken again on the table the data gave: the candidates of the
// copy's table before the pooling, its marks after the contribution ratios, each by its
// source's symbol; the table they give handed on to the evaluation screen.
void RetakeAnovaSteps(frm6BSForm& a, const AnovaFile::Contents& table)
{
    // The k-th row of a symbol in the copy's table.
    std::map<std::pair<QString, int>, size_t> rowOf;
    {
        std::map<QString, int> seen;
        for (size_t r = 1; r < table.cells.size(); ++r) {
            const QString symbol = table.cells[r].value(1);
            if (!symbol.isEmpty()) rowOf[{symbol, seen[symbol]++}] = r;
        }
    }
    const auto copyColumn = [&](int col, bool candidatesOnly) {
        std::map<QString, int> seen;
        for (int r = 1; r < a.flxGrid.Rows(); ++r) {
            const QString symbol = a.flxGrid.TextMatrix(r, 1);
            if (symbol.isEmpty() || (candidatesOnly && !frm6BSPool::TakesCandidateMark(symbol))) continue;
            const auto found = rowOf.find({symbol, seen[symbol]++});
            if (found != rowOf.end()) a.flxGrid.setTextMatrix(r, col, table.cells[found->second].value(col));
        }
    };
    if (!a.cmdGtougou.Enabled()) NotAsBefore(QStringLiteral("分散分析表"));
    copyColumn(8, true);
    a.cmdGtougou_Click();
    a.cmdFhyouka_Click();
    if (!a.cmdKiyo.Enabled()) NotAsBefore(QStringLiteral("分散分析表"));
    a.cmdKiyo_Click();
    copyColumn(6, false);
    a.cmdNext_Click();
    const AnovaFile::Contents now = AnovaFile::FromGrid(a.flxGrid, a.LabelJmei.Caption());
    if (now.cells != table.cells) NotAsBefore(QStringLiteral("分散分析表"));
}

// The steps after the picks read, as the user takes them after a read: "始めます" (without
// its message), each side's "選択完了" and "工程平均", "旧水準と比較" where the old levels were
// compared (`compare`), until `reached` holds or no step leads on (a study whose pseudo
// factors step through their levels is not taken on so).
void TakeStepsUntil(frm7KandSForm& k, bool compare, const std::function<bool()>& reached)
{
    for (int press = 0; press < 10 && !reached(); ++press) {
        const evaluationrecord::EvaluationRecord before = k.Current();
        if (k.Command3.Enabled()) k.Command3_Click();
        else if (k.Command4.Enabled()) k.Command4_Click();
        else if (k.Command2.Enabled()) k.Command2_Click();
        else if (compare && !k.Current().compared && k.Check1.Enabled()) k.Check1.setValue(1);
        else if (k.Command5.Enabled() && press == 0) k.TakeNextStep();
        else break;
        if (k.Current() == before) break;  // a step that leads no further
    }
}

void RestoreStudy(const recovery::Copy& copy)
{
    const std::optional<LaterParts> later = ReadLater(copy);
    frm5DBfForm::RestoreCopy(copy);
    if (!later) return;
    // The data as restored goes on to its analysis without the save question, and stays
    // typed.
    frm5DBfForm& d = frm5DBf.object();
    const int64_t typed = d.DataChangeCount();
    d.setDataChangeCount(0);
    d.Command1_Click();
    d.setDataChangeCount(typed);
    if (!frm6BS.loaded() || !frm6BS->Visible()) NotAsBefore(QStringLiteral("分散分析表"));
    RetakeAnovaSteps(frm6BS.object(), later->anova);
    if (!frm7KandS.loaded() || !frm7KandS->Visible()) NotAsBefore(QStringLiteral("工程平均"));

    frm7KandSForm& k = frm7KandS.object();
    const evaluationrecord::StudyRecord study = k.StudyForFile();
    k.ApplyFileRecord(EvaluationFile::RecordOf(EvaluationFile::Fit(later->evaluation, EvaluationFile::CellCounts(study),
                                                                   QStringLiteral("工程平均")),
                                               study),
                      study);
    // The screen as it was: its steps after the picks taken again until it stands where the
    // copy's did (a copy without its state: until the next button leads on), and on to the
    // confirmation screen where the copy is of that screen.
    const QByteArray* state = copy.part(kEvaluationStatePart);
    const bool compare = state && state->contains("\ncompared 1\n");
    if (!later->confirmation) {
        TakeStepsUntil(k, compare, [&] { return state ? EvaluationState(k) == *state : k.Command1.Enabled(); });
        return;
    }
    TakeStepsUntil(k, compare, [&] { return k.Command1.Enabled() && k.Current().compared == compare; });
    if (!k.Command1.Enabled()) NotAsBefore(QStringLiteral("まとめ"));
    k.Command1_Click();
    if (!frm8Kk.loaded() || !frm8Kk->Visible()) NotAsBefore(QStringLiteral("まとめ"));
    frm8KkForm& f = frm8Kk.object();
    const int outerLevels = mdlDeclare::OuterFactorDf > 0 ? frm8KkGrids::OuterLevels() : 0;
    f.ApplyContents(ConfirmationFile::Check(*later->confirmation, f.flxGridHonto.Cols() - 1, outerLevels));
}

const recovery::Enter road({.key = kRoad,
                            .changed = Changed,
                            .copy = CopyOfStudy,
                            .refusal = l16recovery::Refusal,
                            .restore = RestoreStudy});

} // namespace
