#include "routes/recordmodel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace recordmodel {

namespace {

const std::string kStart = "始めます";
const std::string kTotal = "Total";

// A level's label: letter and digit pairs (A1, R1, A1B2, R1A2, R1A1B2).
bool IsLevel(const std::string& s)
{
    if (s.empty() || s.size() % 2 || s.size() > 6) return false;
    for (size_t i = 0; i < s.size(); i += 2)
        if (s[i] < 'A' || s[i] > 'Z' || s[i + 1] < '0' || s[i + 1] > '9') return false;
    return true;
}

std::string Right(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

} // namespace

char Ch(const std::string& s, size_t n)
{
    if (s.empty()) return 0;
    return s.size() < n ? s[0] : s[s.size() - n];
}

void Evaluation::startVisit(Design d)
{
    design_ = std::move(d);
    const int oldOuter = r_.oldOuter;
    r_ = Record{};
    r_.oldOuter = oldOuter;
    history_.clear();
    // The screen is loaded anew, its grids with it: their current cells are the first ones.
    current_[0] = current_[1] = design_.fixedCols;
}

// ---------------------------------------------------------------- the rule

bool Evaluation::oldPicksHidden() const { return !r_.oldShown || (r_.check == 0 && !r_.side[1].mean); }

bool Evaluation::sideOpen(bool old) const { return old ? !oldPicksHidden() : r_.step != kStart; }

// The side's picks grid holds labels: picks, or the terms a finishing wrote (one with no
// pick writes the grand mean's).
bool Evaluation::labels(bool old) const { return !r_.side[old].picks.empty() || r_.side[old].terms; }

bool Evaluation::selectionFinished(bool old) const { return labels(old) && (r_.side[old].finished || !sideOpen(old)); }

bool Evaluation::meansStand() const
{
    if (r_.step != kTotal) return r_.side[r_.check == 1].mean;
    // The old levels stay compared while they are in work, shown or hold picks.
    const bool compared = r_.compared && (r_.check == 1 || !oldPicksHidden() || labels(true));
    return r_.side[0].mean && (!compared || r_.side[1].mean);
}

Lit Evaluation::lit() const
{
    Lit l;
    l.finishNew = sideOpen(false) && !r_.side[0].finished;
    l.finishOld = sideOpen(true) && !r_.side[1].finished;
    const bool old = r_.check == 1;
    l.mean = sideOpen(old) && selectionFinished(old) && !r_.side[old].mean;
    l.next = r_.step != kStart && !r_.nextHeld && meansStand();
    l.start = r_.step != kTotal;
    l.compare = r_.compareOpen && r_.step == kTotal && r_.check == 0;
    l.chooseOuter = design_.outerLevels > 1 && r_.compared && !r_.side[1].finished;
    return l;
}

std::set<std::string> Evaluation::stars(bool old) const
{
    std::set<std::string> labelsOfTable;
    for (const std::string& l : design_.rows)
        if (IsLevel(l)) labelsOfTable.insert(l);
    std::set<std::string> s;
    // A step of a pseudo factor stars its own level on the new side.
    if (!old && labelsOfTable.count(r_.step)) s.insert(r_.step);
    for (const std::string& p : r_.side[old].picks) {
        s.insert(p);
        // The parts of the pick: two-factor labels their two levels; with the outer level
        // and two factors every part: its six forms.
        std::vector<std::string> parts;
        if (p.size() == 4) parts = {p.substr(0, 2), p.substr(2, 2)};
        if (p.size() == 6) parts = {Right(p, 4), p.substr(0, 4), p.substr(0, 2) + Right(p, 2), p.substr(0, 2), p.substr(2, 2), Right(p, 2)};
        for (const std::string& part : parts)
            if (labelsOfTable.count(part)) s.insert(part);
    }
    return s;
}

// ---------------------------------------------------------------- the picks

std::string Evaluation::promptText(const std::string& x, bool old) const
{
    // The outer level a prompt names: R1 on the new side, the chosen one on the old.
    const std::string first = old && r_.outer.size() == 2 && r_.outer[0] == 'R' ? r_.outer : "R1";
    std::vector<std::string> list(std::max<size_t>(10, design_.rows.size()));
    const std::string suffix = "等を選択して下さい。";
    if (x.size() == 4) {
        // The cells the side can take: of the outer level of x, or of the one a prompt names.
        size_t j = 0;
        for (const std::string& l : design_.rows) {
            if (l.size() != 6 || !IsLevel(l)) continue;
            const bool candidate = x[0] == 'R' ? l.substr(0, 2) == x.substr(0, 2) &&
                                                     (std::string{Ch(l, 6), Ch(l, 4)} == std::string{Ch(x, 4), Ch(x, 2)} ||
                                                      std::string{Ch(l, 6), Ch(l, 2)} == std::string{Ch(x, 4), Ch(x, 2)})
                                               : l.substr(0, 2) == first && Right(l, 4) == x;
            if (candidate) list[j++] = l;
        }
        return j > 0 ? list[0] + suffix : std::string();
    }
    if (x.size() != 2) return std::string();
    int p = 0, q = 0, u = 0;
    std::string s;
    for (const std::string& l : design_.rows) {
        if (!IsLevel(l)) continue;
        if (l.size() == 6) {
            if (l.substr(0, 2) == first && (Right(l, 2) == x || l.substr(2, 2) == x)) {
                list[size_t(p++)] = l;
                s = "or" + list[1];
            }
        } else if (l.size() == 4) {
            if (l[0] != 'R' && p == 0 && (Right(l, 2) == x || l.substr(0, 2) == x)) {
                list[size_t(q++)] = l;
                s = "or" + list[1];
            } else if (l.substr(0, 2) == first && Right(l, 2) == x && q == 0 && p == 0) {
                list[size_t(u++)] = l;
            }
        }
    }
    return p > 0 || q > 0 ? list[0] + s + suffix : list[0] + "を選択して下さい。";
}

std::string Evaluation::refusal(const std::string& x, bool old) const
{
    const size_t n = x.size();
    if (selectionFinished(old)) return "選択は完了しています。選び直すときは、選択の表をクリックして消してください。";
    const bool outer = x[0] == 'R';
    if (!old && outer && x[1] != '1') return "R1の付いた因子を選択して下さい。R2・・・の付いた因子は自動表示されます。";
    if (old && outer && x.substr(0, 2) != r_.outer) return "R　が一致しません。";
    if (n == 2 && outer) return "この因子はピックアップされません。";
    // Every filled heading of the picks grid before the next free column: its fixed
    // headings (the outer factor's "Ｒ"), the picks and the terms.
    std::vector<std::string> headings;
    if (design_.outerLevels > 1) headings.push_back("Ｒ");
    for (const std::string& p : r_.side[old].picks) headings.push_back(p);
    bool covered = false;
    for (const std::string& h : headings) {
        if (n == 2) covered = covered || Ch(x, 2) == Ch(h, 4) || Ch(x, 2) == Ch(h, 2);
        else if (n == 4 && outer)
            covered = covered || (h.size() == 6 && (Ch(x, 2) == Ch(h, 4) || Ch(x, 2) == Ch(h, 2))) || (h.size() == 4 && Ch(x, 2) == Ch(h, 2));
        else if (n == 4)
            covered = covered || (Ch(x, 4) == Ch(h, 4) && Ch(x, 2) == Ch(h, 2));
        else
            covered = covered || (h.size() == 6 && h[0] == 'R' && Ch(h, 4) == Ch(x, 4) && Ch(h, 2) == Ch(x, 2));
    }
    if (covered) return "この因子は既にピックアップされています。";
    if (inLargerBlock(x)) {
        const std::string text = promptText(x, old);
        return text.empty() ? std::string("\x01") : text;
    }
    return std::string();
}

bool Evaluation::inLargerBlock(const std::string& x) const
{
    const size_t n = x.size();
    const bool outer = x[0] == 'R';
    bool larger = false;
    for (const std::string& l : design_.rows) {
        if (!IsLevel(l)) continue;
        if (n == 2) larger = larger || ((l.size() == 4 || l.size() == 6) && (Ch(x, 2) == Ch(l, 4) || Ch(x, 2) == Ch(l, 2)));
        else if (n == 4 && outer) larger = larger || (l.size() == 6 && (Ch(x, 2) == Ch(l, 4) || Ch(x, 2) == Ch(l, 2)));
        else if (n == 4) larger = larger || (l.size() == 6 && Right(l, 4) == x && l.substr(0, 2) == "R1");
    }
    return larger;
}

void Evaluation::push()
{
    history_.push_back(r_);
    if (history_.size() > 50) history_.erase(history_.begin());
}

std::string Evaluation::click(int row)
{
    if (r_.step == kStart) return "始めます　をクリックしてください";
    const bool old = r_.check == 1;
    if (old && oldPicksHidden()) return "Ｒ選択　をクリックしてください";
    if (row < 1 || size_t(row) > design_.rows.size()) return std::string();
    const std::string& x = design_.rows[size_t(row) - 1];
    if (!IsLevel(x)) return std::string();
    std::string why = refusal(x, old);
    if (why == "\x01") return std::string();  // a prompt with no candidate: nothing said
    if (!why.empty()) return why;
    push();
    r_.side[old].picks.push_back(x);
    return std::string();
}

// ---------------------------------------------------------------- the buttons

std::string Evaluation::start()
{
    if (!lit().start) return std::string();
    return advance();
}

std::string Evaluation::advance()
{
    const auto& steps = design_.steps;
    const auto at = std::find(steps.begin(), steps.end(), r_.step);
    r_.step = r_.step == kStart ? (steps.empty() ? kTotal : steps.front()) : at != steps.end() && at + 1 != steps.end() ? *(at + 1) : kTotal;
    // With a pseudo factor each step starts from no new picks.
    if (!steps.empty()) r_.side[0] = Side{};
    else {
        // Picks read before the start stay, finished as they stand; a process mean computed of
        // them before leads on as "工程平均" would have.
        const bool old = r_.check == 1;
        Side& s = r_.side[old];
        s.finished = labels(old) && (s.terms || finishingAddsNothing(s.picks));
        if (!old && s.mean && design_.compareOld) r_.compareOpen = true;
    }
    return r_.step + "の工程平均を求めます";
}

std::string Evaluation::finish(bool old)
{
    if (!(old ? lit().finishOld : lit().finishNew)) return std::string();
    push();
    r_.side[old].written = finishingTerms(r_.side[old].picks, old);
    r_.side[old].terms = true;
    r_.side[old].finished = true;
    return std::string();
}

std::string Evaluation::mean()
{
    if (!lit().mean) return std::string();
    push();
    if (r_.check == 1) {
        // After a read the new levels' estimate is made again too.
        if (!r_.side[0].mean && selectionFinished(false)) r_.side[0].mean = true;
        r_.side[1].mean = true;
        r_.side[1].finished = true;
        if (r_.step == kTotal) r_.compareOpen = false;
    } else {
        r_.side[0].mean = true;
        if (r_.step == kTotal && design_.compareOld) r_.compareOpen = true;
    }
    r_.nextHeld = false;
    return std::string();
}

std::string Evaluation::compare()
{
    if (!lit().compare) return std::string();
    push();
    // The undo puts the box back as it was: this entry keeps the record before the tick.
    r_.check = 1;
    if (design_.outerLevels < 2) r_.oldShown = true;
    // The old selection is open to picks again, as its plain picks.
    r_.side[1].terms = false;
    r_.side[1].written.clear();
    r_.side[1].mean = false;
    r_.side[1].finished = false;
    r_.compared = true;
    r_.compareOpen = false;
    return std::string();
}

std::string Evaluation::chooseOuter()
{
    if (!lit().chooseOuter) return std::string();
    push();
    int b = r_.oldOuter + 1;
    if (b > design_.outerLevels) b = 1;
    r_.outer = "R" + std::to_string(b);
    r_.oldOuter = b;
    r_.oldShown = true;
    Side& old = r_.side[1];
    // Old picks of another outer level go with it.
    for (const std::string& p : old.picks)
        if (p[0] == 'R' && p.substr(0, 2) != r_.outer) {
            old.picks.clear();
            break;
        }
    old.terms = false;
    old.written.clear();
    old.finished = false;
    old.mean = false;
    r_.nextHeld = false;
    return std::string();
}

std::string Evaluation::next()
{
    if (!lit().next) return std::string();
    push();
    // Leaving unticks "旧水準と比較": a change of the box records a step of its own, which
    // an undo takes back to the same record.
    if (r_.step == kTotal && r_.check == 1) push();
    if (r_.step == kTotal) {
        r_.check = 0;
        r_.nextHeld = true;
        r_.side[1].finished = true;
        return std::string();
    }
    // A step's write-back, then the start button's press.
    r_.writes.emplace_back(r_.step, r_.side[0].picks);
    return advance();
}

void Evaluation::clickMeans(bool old)
{
    if (old && !r_.oldShown) return;
    // The box follows the grid clicked; its change records a step.
    if (r_.check != (old ? 1 : 0)) push();
    r_.check = old ? 1 : 0;
    Side& s = r_.side[old];
    const bool finishedPicks = labels(old) && (s.terms || s.finished);
    if (!s.mean && !(selectionFinished(old) && finishedPicks)) return;
    s.mean = true;
    r_.nextHeld = false;
}

void Evaluation::clickPicks(bool old, int row, int column)
{
    if (old && oldPicksHidden()) return;
    int& current = current_[old];
    if (column >= design_.fixedCols) current = column;
    else if (row >= 1) current = design_.fixedCols;
    Side& s = r_.side[old];
    const int keep = std::max(0, current - design_.fixedCols);
    if (size_t(keep) < s.picks.size()) s.picks.resize(size_t(keep));
    s.terms = false;
    s.written.clear();
    s.finished = false;
    s.mean = false;
    r_.nextHeld = false;
}

void Evaluation::keyPicks(bool old, int step)
{
    constexpr int kPickColumns = 50;
    int& current = current_[old];
    current = std::clamp(current + step, design_.fixedCols, kPickColumns - 1);
}

bool Evaluation::finishingAddsNothing(const std::vector<std::string>& picks) const
{
    if (picks.size() != 1) return false;
    const std::string& p = picks.front();
    if (design_.outerLevels > 1 && p[0] != 'R') return false;
    std::set<std::string> marked;
    for (const std::string& l : design_.rows) {
        if (!IsLevel(l)) continue;
        std::string source;
        for (size_t i = 0; i < l.size(); i += 2) source += l[i];
        marked.insert(source);
    }
    std::vector<std::string> contained;
    if (p.size() == 4 && p[0] == 'R') contained = {std::string(1, p[2])};
    else if (p.size() == 4) contained = {std::string(1, p[0]), std::string(1, p[2])};
    else if (p.size() == 6)
        contained = {std::string{p[2], p[4]}, std::string{'R', p[2]}, std::string{'R', p[4]}, std::string(1, p[2]), std::string(1, p[4])};
    return std::all_of(contained.begin(), contained.end(), [&](const std::string& s) { return marked.count(s) > 0; });
}

bool Evaluation::sameGrids(const Record& a, const Record& b) const
{
    const auto shownTerms = [this](const Side& s) { return s.terms && !(!s.picks.empty() && finishingAddsNothing(s.picks)); };
    for (bool old : {false, true}) {
        const Side &x = a.side[old], &y = b.side[old];
        if (x.picks != y.picks || x.mean != y.mean || shownTerms(x) != shownTerms(y)) return false;
    }
    return design_.steps.empty() || (a.step == b.step && a.writes == b.writes);
}

void Evaluation::read(const Record& file)
{
    if (file.outer.size() >= 2 && file.outer[0] == 'R') {
        r_.outer = file.outer;
        r_.oldOuter = std::atoi(file.outer.c_str() + 1);
    }
    const bool outerChosen = r_.outer.size() >= 2 && r_.outer[0] == 'R';
    for (bool old : {false, true}) {
        Side& s = r_.side[old];
        const bool wasFinished = s.finished;
        s.picks = file.side[old].picks;
        // The terms of a finished selection are those the tables in force finish its picks
        // with, whatever pooling wrote the file; with pseudo-factor steps (or old picks of no
        // outer level chosen) those the file holds.
        s.written = file.side[old].written;
        if (!s.written.empty() && design_.steps.empty() && (!old || design_.outerLevels == 1 || outerChosen))
            s.written = finishingTerms(s.picks, old);
        s.terms = !s.written.empty();
        s.mean = false;
        s.finished = labels(old) && (s.terms || finishingAddsNothing(s.picks));
        // The old side's finishing is told only while its picks show.
        if (old && oldPicksHidden()) s.finished = wasFinished;
    }
    r_.nextHeld = false;
}

bool Evaluation::undo()
{
    if (history_.empty()) return false;
    r_ = history_.back();
    history_.pop_back();
    // The next button follows the means the restored record holds.
    r_.nextHeld = false;
    return true;
}

std::optional<int> Multiplier(const std::string& text)
{
    const size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    size_t to = from;
    while (to < text.size() && to - from < 9 && std::isdigit(static_cast<unsigned char>(text[to]))) ++to;
    if (to == from || to >= text.size() || text[to] != '*') return std::nullopt;
    const int v = std::atoi(text.substr(from, to - from).c_str());
    return text[0] == '-' ? -v : v;
}

// ---------------------------------------------------------------- the finishing's terms

namespace {

// What a multiplied label names, the blank after its "*" dropped ("-1* R1A1": R1A1).
std::string AfterStar(const std::string& s)
{
    std::string rest = s.substr(s.find('*') + 1);
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

// A label's coefficient in the sums the grand-mean terms complete to 1.
int Coefficient(const std::string& label)
{
    const int m = Multiplier(label).value_or(0);
    return m != 0 ? m : label[0] == '-' ? -1 : 1;
}

// A term of R's: an "R" among its first four characters or after its multiplier.
bool OfR(const std::string& label)
{
    return label.substr(0, 4).find('R') != std::string::npos ||
           (Multiplier(label).value_or(0) != 0 && AfterStar(label)[0] == 'R');
}

} // namespace

std::optional<bool> Evaluation::marked(const std::string& symbol) const
{
    std::optional<bool> m;
    for (const auto& [name, mark] : design_.anova)
        if (name == symbol) m = mark;
    return m;
}

std::vector<std::string> Evaluation::finishingTerms(const std::vector<std::string>& picks, bool old) const
{
    if (old && design_.outerLevels > 1 && !(r_.outer.size() == 2 && r_.outer[0] == 'R')) return {};
    std::vector<std::string> terms;
    // R x pair picks: the pair taken off where it has no mark; R x each of its factors, its
    // first factors' parts then its second's, once: taken off where it has no mark, its
    // repeats taken off where it has one.
    std::vector<std::string> parts, second;
    for (const std::string& h : picks)
        if (h.size() == 6) {
            if (marked({h[2], h[4]}) == false) terms.push_back("-" + h.substr(2));
            parts.push_back(h.substr(0, 4));
            second.push_back(h.substr(0, 2) + h.substr(4, 2));
        }
    parts.insert(parts.end(), second.begin(), second.end());
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        int n = 0;
        for (size_t j = 0; j < parts.size(); ++j)
            if (j != i && parts[j] == parts[i]) {
                parts[j].clear();
                ++n;
            }
        const std::optional<bool> m = marked({parts[i][0], parts[i][2]});
        if (m == false) terms.push_back("-" + std::to_string(n + 1) + "*" + parts[i]);
        else if (m == true && n >= 1) terms.push_back("-" + std::to_string(n) + "* " + parts[i]);
    }
    // Each main-effect level the picks and corrections count: a pair pick (A1B2, R1A1B2) +1
    // for each level, R x a factor +1 for the factor's, a negated pair -1 for each, R x a
    // factor taken off n times -n; merged at the first taken off.
    std::vector<std::string> labels = picks;
    labels.insert(labels.end(), terms.begin(), terms.end());
    std::vector<std::pair<std::string, int>> pairs, outer, negOuter, negPairs;
    for (const std::string& h : labels) {
        const int m = Multiplier(h).value_or(0);
        const std::string t = m > 0 ? AfterStar(h) : m < 0 ? "-" + AfterStar(h) : h;
        if (t[0] == '-' && t.size() == 5) (t[1] == 'R' ? negOuter : negPairs).emplace_back(h, m);
        else if (t[0] != '-' && t.size() >= 4 && Ch(t, 4) != 'R') pairs.emplace_back(h, m);
        else if (t[0] != '-' && t.size() == 4) outer.emplace_back(h, m);
    }
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [h, m] : pairs) entries.emplace_back(Right(h, 2), 1);
    for (const auto& [h, m] : pairs) entries.emplace_back(h.substr(h.size() - 4, 2), 1);
    for (const auto& [h, m] : negOuter) entries.emplace_back("-" + Right(h, 2), m);
    for (const auto& [h, m] : negPairs) entries.emplace_back("-" + Right(h, 2), -1);
    for (const auto& [h, m] : negPairs) entries.emplace_back("-" + h.substr(h.size() - 4, 2), -1);
    for (const auto& [h, m] : outer) entries.emplace_back(Right(h, 2), 1);
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = 0; j < entries.size() && !entries[i].first.empty(); ++j)
            if (j != i && !entries[j].first.empty() &&
                (entries[j].first == entries[i].first || "-" + entries[j].first == entries[i].first)) {
                entries[i].second += entries[j].second;
                entries[j].first.clear();
            }
    for (const auto& [text, M] : entries) {
        if (text.empty()) continue;
        const std::string level = Right(text, 2);
        const std::optional<bool> m = marked(level.substr(0, 1));
        if (m == false && M != 0) terms.push_back(std::to_string(-M) + "*" + level);
        else if (m == true && M != 1) terms.push_back(std::to_string(1 - M) + "*" + level);
    }
    // The grand-mean terms: with R its levels' means to make R's terms add up to 1, the grand
    // mean the others to 0; without, the grand mean all of them to 1.
    labels = picks;
    labels.insert(labels.end(), terms.begin(), terms.end());
    int ofR = 0, others = 0;
    for (const std::string& h : labels) (OfR(h) ? ofR : others) += Coefficient(h);
    if (design_.outerLevels > 1) {
        if (ofR != 1) terms.push_back(std::to_string(1 - ofR) + "*RHeikin");
        if (others != 0) terms.push_back(std::to_string(-others) + "*Heikin");
    } else if (others != 1) {
        terms.push_back(std::to_string(1 - others) + "*Heikin");
    }
    return terms;
}

// ---------------------------------------------------------------- a file read under the tables in force

std::string Evaluation::labelRefusal(bool old, const std::vector<std::string>& labels) const
{
    const std::string side = old ? "旧水準" : "新水準";
    // The unmarked source a level names (A1: A, A1B2: AB, R1A1: RA with R1 a level of R).
    const auto unmarkedSource = [this](const std::string& x) {
        const auto pair = [&](size_t at) { return x[at] >= 'A' && x[at] <= 'Z' && x[at + 1] >= '1' && x[at + 1] <= '9'; };
        if (x.size() == 2 && pair(0)) return marked(x.substr(0, 1)) == false;
        if (x.size() != 4 || !pair(0) || !pair(2) || (x[0] == 'R' && x[1] - '0' > design_.outerLevels)) return false;
        return marked({x[0], x[2]}) == false;
    };
    for (const std::string& text : labels) {
        // A label: its multiplier ("-2*", "-1* "), or a "-", and the name after it.
        const std::optional<int> multiplier = Multiplier(text);
        const bool multiplied = multiplier.has_value();
        const bool negated = !multiplied && text[0] == '-';
        const std::string name = multiplied ? AfterStar(text) : negated ? text.substr(1) : text;
        const bool valid = !name.empty() && multiplier != 0;
        const bool mean = name == "Heikin" || name == "RHeikin";
        const bool row = !mean && std::find(design_.rows.begin(), design_.rows.end(), name) != design_.rows.end();
        const bool known = valid && (mean || row || unmarkedSource(name));
        const bool plain = !multiplied && !negated;
        if (plain && known && !row && !mean)
            return "ファイルの" + side + "の選択「" + text + "」は、いまの分散分析表による水準の表にない水準のため、読み込めません。";
        if (plain && row && inLargerBlock(name))
            return "ファイルの" + side + "の選択「" + text + "」は、いまの分散分析表では組み合わせの水準の表から選ぶ水準のため、読み込めません。";
        if (!known)
            return "ファイルの" + side + "の選択「" + text + "」は、この計画の因子の水準名でも Heikin、RHeikin でもないため、読み込めません。"
                   "別の計画の工程平均のファイルではありませんか。";
    }
    return std::string();
}

std::string Evaluation::readRefusal(const Record& file) const
{
    for (bool old : {false, true}) {
        std::vector<std::string> labels = file.side[old].picks;
        labels.insert(labels.end(), file.side[old].written.begin(), file.side[old].written.end());
        if (std::string why = labelRefusal(old, labels); !why.empty()) return why;
    }
    return std::string();
}

} // namespace recordmodel
