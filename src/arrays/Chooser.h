#pragma once
// 直交表を選ぶ: the arrays of the catalogue that can take the factors and interactions an
// engineer names, each with a proposed assignment. A pure function of the request.
//
// The factors are named A, B, ... in the order of their levels (the 2-level ones first,
// then 3-, 4-, 5- and 6-level). On each array the factors go first-fit in column order:
// those of an interaction first, each on a column of its own levels where one is free (a 3-
// or 4-level factor of the 2-level series on three columns a, b, a XOR b), else on a column
// of more levels by dummy levels running as 1, each interaction on the columns its table
// gives; an array is searched without dummy levels first. The arrays are listed the
// smallest first; among arrays of equal runs those that need no dummy level first, then the
// one with the most free degrees of freedom, then the one with fewer factors on three
// columns, then the catalogue's order.
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "arrays/Study.h"

namespace arrays {

struct ChooserRequest {
    std::array<int, kMostLevels + 1> counts{};  // counts[l]: the factors of l levels (2..6)
    // Interactions by the factors' symbols ("A", "B").
    std::vector<std::pair<QString, QString>> interactions;
    // Further interactions of 2-level factors, the pairs taken in order A×B, A×C, B×C, A×D, ..
    int twoLevelInteractions = 0;
    // 分割法: the factors of each stage by symbol, the first stage first; the factors named
    // in none make one last stage after them. Empty: no stages.
    std::vector<std::vector<QString>> stages;
};

struct Proposal {
    ArrayId array = ArrayId::L4;
    std::vector<Factor> factors;            // symbols, levels, columns and dummy levels
    std::vector<Interaction> interactions;  // with their columns
    std::vector<int> freeColumns;           // the columns left for the error
    bool dummy = false;                     // a factor takes a column of more levels
    int freeDf = 0;                         // the free columns' degrees of freedom
    // "誤差の列がありません。繰り返すかプールしてください。" where no column is left; under stages
    // where others are, of each stage without a free column of its own: "第1段の単位には誤差が
    // ありません（e1 の自由度が 0）。第1段の A は、ほかの誤差とプールした誤差で検定します。"
    QString note;
    // 分割法: the last group of each stage (analysis as Study::splitStages); empty without.
    std::vector<int> splitStages;
};

struct Proposals {
    std::vector<Proposal> proposals;  // the smallest array first
    QString refusal;                  // why none, where none takes the request
    bool cut = false;                 // an array's search stopped at the request's budget
    bool cancelled = false;           // cancelled: no proposals
};

// The factors' symbols of a request, A, B, .. in the order 2-, 3-, 4-, 5-, 6-level.
std::vector<std::pair<QString, int>> RequestedFactors(const ChooserRequest& r);
// The interactions a request names, with its further 2-level pairs; none for a refusal.
std::vector<std::pair<QString, QString>> RequestedInteractions(const ChooserRequest& r, QString* refusal = nullptr);

// The interactions typed for 直交表を選ぶ: pairs of symbols "A×B", the sign ×, x, X or *, blanks
// around it and full-width letters and signs taken as typed ("A × B", "Ａ×Ｂ", "a*b"), each
// pair matched whole (so that "A×X" and "XxB" name the factor X), pairs apart by commas,
// "、" or blanks; added to `out`. A text that is no pair is refused
// ("「{text}」は交互作用ではありません。A×B のように入力してください。"), `out` unchanged.
QString TypedInteractions(const QString& text, std::vector<std::pair<QString, QString>>& out);

// The factors typed for each stage of 分割法: the stages apart by "｜" or "／" ("|", "/"), the
// symbols of a stage apart by commas, "、", "・" or blanks, full-width letters taken ("A｜B,C":
// A in the first stage, B and C in the second); an empty text no stages. A text that is no
// symbol is refused ("「{text}」は因子の記号ではありません。段ごとの因子は A｜B,C のように入力してください。"),
// `out` unchanged.
QString TypedStages(const QString& text, std::vector<std::vector<QString>>& out);

// Under stages only the arrays that take them (SplitOffered) are proposed, each on the way of
// making its groups into stages that holds every factor in its stage's groups and every
// interaction in the groups of the higher of its factors' stages, the one leaving the most
// stages an error column of their own first. Refused in words: a stage named without a
// factor, a symbol that is no factor, a factor in two stages, one stage only, and stages
// that no array holds.
//
// The searches of one request visit some 1.5 million placements at most on all the arrays
// together (about a second), each array an even share of what the arrays before it left; an
// array whose search stops there is not proposed, and where none is, the refusal says the
// search went no further ("{counts} を割り付けられる直交表は、探せた範囲にありません。").
// `progress` (0..1, the arrays done) returns false to cancel, and `cancel` cancels too: the
// proposals then none, `cancelled` set.
Proposals ProposeArrays(const ChooserRequest& r);
Proposals ProposeArrays(const ChooserRequest& r, const std::function<bool(double)>& progress,
                        const std::atomic<bool>* cancel = nullptr);
// The assignment of a proposal on the array, on `arrays` only (the catalogue's ids).
Proposals ProposeArrays(const ChooserRequest& r, const std::vector<ArrayId>& arrays,
                        const std::function<bool(double)>& progress = {}, const std::atomic<bool>* cancel = nullptr);

// A study of the proposal: the array's, with the repeats, response and observations' names
// of `like`.
Study StudyOf(const Proposal& p, const Study& like);

// "A 1, B 2, C 4, D 7, A×B 3" as the list shows a proposal's assignment.
QString ProposalText(const Proposal& p);

} // namespace arrays
