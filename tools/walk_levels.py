#!/usr/bin/python3
"""Walks dovrane to the evaluation screen, as a user does, under Xvfb over AT-SPI: the plan
(conditions, linear graph 1, the array, the level values, the plan saved), the data pasted
into the sheet, "分散分析表へ", 誤差統合, 評価 and 寄与率, optionally more marks "*" given
with the ANOVA screen's "*追加", the table saved as a file, then the next button. The
evaluation screen's level grid is read over AT-SPI and checked against the marks of the
saved table: a block of labelled level rows and a row "平均" for every marked row, in the
order of the table, values with two decimals. Then the back-data viewer is opened from the
view menu, closed with "閉じる" and opened again. Screenshots go to OUT_DIR; the exit
status is 1 when anything fell short.

Usage: tools/walk_levels.py CASE [BUILD_DIR] [OUT_DIR]
  CASE: measured-r (measured data, 2 samples, R at 2 levels), class3 (counts in 3 ordered
  classes of 10 items, no R), measured-rx (as measured-r, with RA and RAB marked at S3).
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

case = sys.argv[1]
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build, sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-levels-' + case,
         shot_tag=case + '-', number_shots=True)
out = wl.out

CASES = {
    'measured-r': dict(kind='単純計量値', classes=None, outer=2, samples=2, extra=()),
    'measured-rx': dict(kind='単純計量値', classes=None, outer=2, samples=2, extra=('RA', 'RAB')),
    'class3': dict(kind='計数分類値', classes=3, outer=1, samples=10, extra=()),
}
C = CASES[case]


def sheet_rows():
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(1, run) == 2 else 0
        b = 2 if wl.level(2, run) == 2 else 0
        cells = []
        for level in range(1, C['outer'] + 1):
            if C['classes']:
                first = 2 + (run % 3) + (2 if a else 0)
                second = 3 + (run % 2)
                cells += [str(first), str(second), str(C['samples'] - first - second), str(C['samples'])]
            else:
                for s in range(1, C['samples'] + 1):
                    cells.append(f'{50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4:.1f}')
                cells.append(str(C['samples']))
        rows.append(cells)
    return rows


def plan():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, kind=C['kind'], outer=C['outer'], samples=C['samples'], classes=C['classes'])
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
    if C['extra']:
        add_marks(w, C['extra'])
    wl.shot('anova-s3')
    return w, wl.save_anova_as(w, os.path.join(out, 'anova.txt'))


def add_marks(w, symbols):
    """The "*追加" option, then a click into the 評価 column of each row."""
    table = wl.save_anova_as(w, os.path.join(out, 'anova-before-marks.txt'))
    rows = [row[1] for row in table['cells']]
    ui.click(ui.find(w, role='radio button', description='*追加　これを押してから評価欄をクリック'), mouse=True)
    grid = wl.sheet_grid(w)
    for sym in symbols:
        # The grid publishes its shown rows: the row is found by its symbol.
        wl.check(sym in rows, f'the ANOVA table has no row {sym}')
        wl.click_table_cell(grid, wl.table_row(grid, sym), 6)


def expected_labels(table):
    """The level labels the marked rows of the saved table must give, in table order."""
    # The next button puts the rows back in the order of their numbers (column 10), the
    # factor rows and the outer block each.
    rows = [(r, row) for r, row in enumerate(table['cells']) if r >= 2 and row[1] and row[6]
            and not row[1].startswith(('e', '(', 'S'))]
    rows.sort(key=lambda x: (x[0] >= 17, float(x[1][10] or 0)))
    marked = [row[1] for _, row in rows]
    outer = C['outer']
    labels = []
    for s in marked:
        if len(s) == 1 and s != 'R':
            labels += [f'{s}1', f'{s}2', '平均']
        elif len(s) == 2 and not s.startswith('R'):
            labels += [f'{s[0]}{i}{s[1]}{j}' for i in (1, 2) for j in (1, 2)] + ['平均']
        elif s == 'R':
            labels += [f'R{q}' for q in range(1, outer + 1)] + ['平均']
        elif len(s) == 2:
            labels += [f'R{q}{s[1]}{i}' for q in range(1, outer + 1) for i in (1, 2)] + ['平均']
        elif len(s) == 3:
            labels += [f'R{q}{s[1]}{i}{s[2]}{j}' for q in range(1, outer + 1) for i in (1, 2) for j in (1, 2)] + ['平均']
    return marked, labels


def evaluation(w, table):
    marked, want = expected_labels(table)
    print('marked rows:', marked, flush=True)
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'the next button brought {seen}')
    wl.shot('evaluation')
    grid = wl.sheet_grid(e)
    got = []
    for r in range(len(want) + 1):
        label = ui.read_text(ui.table_cell(grid, r, 0))
        got.append(label)
    print('level grid labels:', got, flush=True)
    wl.check(got[:len(want)] == want and got[len(want)] == '', f'level labels {got}, expected {want}')
    # The first value column: grid column 3 for classes, published as 1 (the hidden columns
    # 1 and 2 are not published).
    first = 1
    for r in range(len(want)):
        v = ui.read_text(ui.table_cell(grid, r, first))
        wl.check(v and v.split('.')[-1].isdigit() and len(v.split('.')[-1]) == 2, f'row {r + 1}: value {v!r}')
    if len(want) > 8:
        # A click on the table before "始めます" picks nothing: it is refused with its note,
        # and the table keeps the focus for the keys that scroll it.
        ui.mouse_click(wl.centre(ui.table_cell(grid, 2, first)))
        wl.message('始めます')
        for _ in range(len(want)):
            wl.xdo('key', 'Down')
        wl.shot('evaluation-scrolled')
    if C['classes']:
        for _ in range(12):
            wl.xdo('key', 'Right')
        wl.shot('evaluation-right')
    return e


def back_viewer(e):
    """The view menu's "バックデータ(&D)": the viewer, laid out for the kind of data; "閉じる"
    hides it; opened again it shows the same grid."""
    seen = []
    for n in (1, 2):
        ui.menu_select(e, 'フォームビュウ(&V)', 'バックデータ(&D)')
        v = ui.wait_window('Form1', timeout=8)
        wl.shot(f'back-viewer-{n}')
        grid = wl.sheet_grid(v)
        seen.append([ui.read_text(ui.table_cell(grid, 0, c)) for c in range(4)])
        ui.click(ui.find(v, role='button', name='閉じる'), mouse=True)
        wl.check('Form1' not in ui.windows(), '閉じる left the back-data viewer open')
    print('back data grid, first row:', seen, flush=True)
    wl.check(seen[0] == seen[1], f'the viewer reopened shows another grid: {seen}')


def main():
    wl.launch()
    plan()
    d = data()
    w, table = anova(d)
    print(wl.anova_text(table), flush=True)
    e = evaluation(w, table)
    back_viewer(e)
    wl.end(e)


if __name__ == '__main__':
    wl.main(main)
