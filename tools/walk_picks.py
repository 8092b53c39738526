#!/usr/bin/python3
"""Walks dovrane to an estimate as a user does, under Xvfb over AT-SPI: a plan of measured
data with two samples per run, the outer factor R at two levels and the comparison with
the old levels (conditions, linear graph 1, the array, the level values, the plan saved),
data with effects of A, B, AB, C and R crossed with A, B and AB pasted into the sheet,
"分散分析表へ", 誤差統合, 評価 and 寄与率 (rows among A, B, AB, C, R, RA, RB, RAB without a
mark get one with "*追加"), then the evaluation screen:

- a click on the level table before "始めます", then "始めます";
- clicks by the pointer on level rows that are refused (R1, R2A1, B2 after R1A1B2, C2 after
  C1) or prompted (A1, A1B2, R1A2: the larger block named), each message read and shot;
- R1A1B2 and C1 picked, their columns and the stars of the mark grid read;
- "新水準選択完了" and "工程平均": the process mean of each outer level must equal the mean of
  the typed data at R o, A1, B2 plus the mean at C1 less the grand mean (the fitted value
  of the marked model at the picked levels), to the digits shown;
- "旧水準と比較", "Ｒ選択" twice (R2), R1A2B1 refused ("R　が一致しません。"), R2A2B1 picked,
  "旧水準選択完了", "工程平均": the mean at R2, A2, B1;
- the picks saved as the evaluation file, the new picks cleared by a click on their
  first column, the file read back: the picks grids as before.

Screenshots go to OUT_DIR/shots; the exit status is 1 when anything fell short.

Usage: tools/walk_picks.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-picks', number_shots=True)
out = wl.out
OUTER, SAMPLES = 2, 2
WANTED = ('A', 'B', 'AB', 'C', 'R', 'RA', 'RB', 'RAB')


def value(run, o, s):
    """One datum: effects of A (column 1), B (2), AB (3), C (4), R and R x A, B, AB; a
    small deterministic scatter."""
    a, b, ab, c = (wl.level(col, run) == 2 for col in (1, 2, 3, 4))
    y = 50 + 3 * a + 2 * b + 1.8 * ab + 2.5 * c + 1.5 * o
    if o == 2:
        y += 2.0 * a + 1.6 * b + 1.4 * ab
    return round(y + ((run * 7 + s * 5 + o) % 9) * 0.2, 1)


def sheet_rows():
    rows = []
    for run in range(1, 17):
        cells = []
        for o in range(1, OUTER + 1):
            cells += [f'{value(run, o, s):.1f}' for s in range(1, SAMPLES + 1)] + [str(SAMPLES)]
        rows.append(cells)
    return rows


def mean_at(o=None, **levels):
    """The mean of the typed data at outer level o (every one when None) over the runs whose
    columns stand at the given levels (A=1: column 1 at level 1)."""
    cols = {'A': 1, 'B': 2, 'C': 4}
    vals = [value(run, q, s) for run in range(1, 17) for q in range(1, OUTER + 1) for s in range(1, SAMPLES + 1)
            if (o is None or q == o) and all(wl.level(cols[f], run) == lv for f, lv in levels.items())]
    return sum(vals) / len(vals)


def plan():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=OUTER, samples=SAMPLES, compare=True)
    wl.graph_choice()
    wl.graph1(wl.SYMBOLS)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))


def data():
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    grid = wl.sheet_grid(d)
    wl.paste_block(d, grid, sheet_rows(), 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    return d


def anova(d):
    w = wl.open_anova(d)
    wl.anova_steps(w)
    table = wl.save_anova_as(w, os.path.join(out, 'anova-before-marks.txt'))
    rows = [row[1] for row in table['cells']]
    by = wl.anova_rows(table)
    missing = [s for s in WANTED if s in by and not by[s][6]]
    wl.check(all(s in by for s in WANTED), f'the ANOVA table lacks one of {WANTED}: {sorted(by)}')
    print('marked after 評価:', [s for s in WANTED if s in by and by[s][6]], 'to mark:', missing, flush=True)
    if missing:
        ui.click(ui.find(w, role='radio button', description='*追加　これを押してから評価欄をクリック'), mouse=True)
        grid = wl.sheet_grid(w)
        for sym in missing:
            wl.click_table_cell(grid, wl.table_row(grid, sym), 6)
    wl.shot('anova-marked')
    table = wl.save_anova_as(w, os.path.join(out, 'anova.txt'))
    print(wl.anova_text(table), flush=True)
    by = wl.anova_rows(table)
    wl.check(all(s in by and by[s][6] for s in WANTED), f'not every one of {WANTED} is marked')
    return w


# ---------------------------------------------------------------- the evaluation screen

class Screen:
    def __init__(self, window):
        self.w = window
        self.find_grids()

    def find_grids(self):
        """The level grid (the largest), the mark grid (headed "実効自由度"), the picks grids
        (headed "新旧の別"; the new one above) and the process-mean grids (headed "工程平均";
        the new one above)."""
        tables = [t for t in ui.find_all(self.w, role='table') if 'showing' in t.states]
        heads = {id(t): ui.table_headers(t) for t in tables}
        self.levels = max(tables, key=lambda t: t.extents[2] * t.extents[3])
        self.marks = next(t for t in tables if '実効自由度' in heads[id(t)])
        picks = sorted((t for t in tables if '新旧の別' in heads[id(t)]), key=lambda t: t.extents[1])
        means = sorted((t for t in tables if '工程平均' in heads[id(t)]), key=lambda t: t.extents[1])
        self.picks_new, self.means_new = picks[0], means[0]
        self.picks_old = picks[1] if len(picks) > 1 else None
        self.means_old = means[1] if len(means) > 1 else None

    def labels(self):
        got = []
        for r in range(ui.table_size(self.levels)[0]):
            label = ui.read_text(ui.table_cell(self.levels, r, 0))
            if not label and got and not got[-1]:
                break
            got.append(label)
        return got

    def row_of(self, label):
        return self.labels().index(label)

    def click_level(self, label):
        """A click with the pointer on the mean cell of the row, scrolled into view with the keys
        first when it lies below the grid's edge."""
        r = self.row_of(label)
        gx, gy, gw, gh = self.levels.extents
        for _ in range(40):
            x, y, w, h = ui.table_cell(self.levels, r, 1).extents
            if h > 0 and gy + h <= y and y + h <= gy + gh:
                break
            # A cell out of view has no extents: down when a row above it is in view.
            above = any(ui.table_cell(self.levels, i, 1).extents[3] > 0 for i in range(r))
            # The wheel over the grid: a click would pick the row under the pointer.
            wl.xdo('mousemove', str(int(gx + gw / 2)), str(int(gy + gh / 2)))
            wl.xdo('click', '5' if (h > 0 and y + h > gy + gh) or (h == 0 and above) else '4')
        wl.click_table_cell(self.levels, r, 1)

    def button(self, name):
        return ui.find(self.w, role='button', name=name)

    def press(self, name):
        ui.click(self.button(name), mouse=True)

    @staticmethod
    def grid_text(table, rows):
        n, cols = ui.table_size(table)
        return [[ui.read_text(ui.table_cell(table, r, c)) for c in range(cols)] for r in range(min(rows, n))]

    @staticmethod
    def headers(table):
        return ui.table_headers(table)

    def starred(self, column):
        labels = self.labels()
        return [labels[r] for r in range(len(labels))
                if labels[r] and ui.read_text(ui.table_cell(self.marks, r, column)) == '*']


def refused(s, label, expect, shot):
    s.click_level(label)
    try:
        box = ui.message_box(timeout=4)
    except ui.Timeout:
        wl.fault(f'{label}: no message, expected {expect!r}')
        return
    title, text = tuple(box)
    print(f'click {label}: {title!r} {text!r}', flush=True)
    wl.shot(shot)
    wl.check(text == expect, f'{label}: message {text!r}, expected {expect!r}')
    box.press('OK')


def picked(s, label):
    s.click_level(label)
    seen = wl.boxes(0.8)
    wl.check(not seen, f'the pick of {label} brought {seen}')


def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def evaluation(w):
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    wl.boxes(0.6)
    s = Screen(e)
    print('level labels:', s.labels(), flush=True)
    wl.shot('evaluation')
    # Before the start.
    refused(s, 'A1', '始めます　をクリックしてください', 'before-start')
    s.press('始めます')
    wl.message('Totalの工程平均を求めます')
    wl.shot('started')
    # The refusals and prompts of the new levels.
    refused(s, 'R1', 'この因子はピックアップされません。', 'refused-R1')
    refused(s, 'R2A1', 'R1の付いた因子を選択して下さい。R2・・・の付いた因子は自動表示されます。', 'refused-R2A1')
    refused(s, 'A1', 'R1A1B1orR1A1B2等を選択して下さい。', 'prompt-A1')
    refused(s, 'A1B2', 'R1A1B2等を選択して下さい。', 'prompt-A1B2')
    refused(s, 'R1A2', 'R1A1B1等を選択して下さい。', 'prompt-R1A2')
    picked(s, 'R1A1B2')
    refused(s, 'B2', 'この因子は既にピックアップされています。', 'refused-B2')
    picked(s, 'C1')
    refused(s, 'C2', 'この因子は既にピックアップされています。', 'refused-C2')
    wl.shot('new-picked')
    heads = s.headers(s.picks_new)
    print('new picks:', heads, s.grid_text(s.picks_new, OUTER), flush=True)
    wl.check(heads[2:4] == ['R1A1B2', 'C1'], f'new picks headed {heads}')
    cells = s.grid_text(s.picks_new, OUTER)
    for o in range(1, OUTER + 1):
        row = s.row_of(f'R{o}A1B2')
        want = ui.read_text(ui.table_cell(s.levels, row, 1))
        wl.check(cells[o - 1][2] == want, f'new picks, outer level {o}: {cells[o - 1][2]!r}, table {want!r}')
    stars = s.starred(1)
    want_stars = ['R1', 'A1', 'B2', 'C1', 'A1B2', 'R1A1', 'R1B2', 'R1A1B2']
    print('stars:', stars, flush=True)
    wl.check(sorted(stars) == sorted(want_stars), f'stars {stars}, expected {want_stars}')
    # Finished and computed.
    s.press('新水準選択完了')
    wl.check(not wl.boxes(0.5), '新水準選択完了 brought a message')
    heads = s.headers(s.picks_new)
    print('new terms:', heads, s.grid_text(s.picks_new, OUTER), flush=True)
    wl.check(heads[2:5] == ['R1A1B2', 'C1', '-1*Heikin'], f'new terms {heads}')
    s.press('工程平均')
    wl.check(not wl.boxes(0.5), '工程平均 brought a message')
    wl.shot('new-estimate')
    means = s.grid_text(s.means_new, OUTER)
    print('new process means:', means, flush=True)
    g = mean_at()
    for o in range(1, OUTER + 1):
        want = mean_at(o, A=1, B=2) + mean_at(C=1) - g
        got = number(means[o - 1][0])
        # Three shown means of two decimals each: the sum may lie 0.015 off the exact value.
        wl.check(got is not None and abs(got - want) <= 0.015 + 1e-9,
                 f'process mean at R{o}: {means[o - 1][0]!r}, the fitted value {want:.4f}')
        wl.check(number(means[o - 1][1]) is not None, f'no half-width at R{o}: {means[o - 1]}')
    return s


def old_levels(s):
    box = ui.find(s.w, role='check box', name='旧水準と比較')
    wl.check(box.enabled, '旧水準と比較 is not enabled after the new estimate')
    ui.click(box, mouse=True)
    wl.boxes(0.5)
    s.press('Ｒ選択')
    s.press('R1')
    wl.check(s.button('R2') is not None, 'Ｒ選択 pressed twice does not read R2')
    s.find_grids()
    wl.shot('comparing-R2')
    refused(s, 'R1A2B1', 'R　が一致しません。', 'refused-old-R1A2B1')
    picked(s, 'R2A2B1')
    s.press('旧水準選択完了')
    wl.check(not wl.boxes(0.5), '旧水準選択完了 brought a message')
    s.press('工程平均')
    wl.check(not wl.boxes(0.5), '工程平均 (old levels) brought a message')
    wl.shot('old-estimate')
    heads = s.headers(s.picks_old)
    means = s.grid_text(s.means_old, 1)
    print('old terms:', heads, s.grid_text(s.picks_old, 1), 'mean:', means, flush=True)
    wl.check(heads[2:3] == ['R2A2B1'], f'old terms {heads}')
    want = mean_at(2, A=2, B=1)
    got = number(means[0][0])
    wl.check(got is not None and abs(got - want) <= 0.005 + 1e-9,
             f'old process mean: {means[0][0]!r}, the fitted value {want:.4f}')
    stars = s.starred(2)
    wl.check(sorted(stars) == sorted(['R2', 'A2', 'B1', 'A2B1', 'R2A2', 'R2B1', 'R2A2B1']), f'old stars {stars}')


def file_round_trip(s):
    path = os.path.join(out, 'picks.txt')
    wl.remove(path)
    before = (s.grid_text(s.picks_new, OUTER + 1), s.grid_text(s.picks_old, 2))
    ui.menu_select(s.w, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', path)
    print('save:', wl.boxes(0.6), flush=True)
    wl.check(os.path.exists(path), 'the evaluation file was not written')
    # A click on the first term column of the new picks empties it and everything after it.
    wl.click_table_cell(s.picks_new, 0, 2)
    wl.check(s.headers(s.picks_new)[2] == '', 'a click on the first term column left its pick')
    ui.menu_select(s.w, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', path)
    print('open:', wl.boxes(0.6), flush=True)
    after = (s.grid_text(s.picks_new, OUTER + 1), s.grid_text(s.picks_old, 2))
    wl.shot('read-back')
    wl.check(after == before, f'picks read back {after}, saved {before}')


def main():
    wl.launch()
    plan()
    w = anova(data())
    s = evaluation(w)
    old_levels(s)
    file_round_trip(s)
    wl.end(s.w)


if __name__ == '__main__':
    wl.main(main)
