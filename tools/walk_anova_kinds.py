#!/usr/bin/python3
"""Walks dovrane to the ANOVA screen for one kind of study, as a user does, under Xvfb over
AT-SPI, and keeps what it saw: the conditions typed and clicked, linear graph 1 with its
symbols typed, the array (with the split-plot pattern button pressed once for pattern 1:
groups of 1, 2, 4 and 8 columns), the level values, the plan saved, the data pasted into
the sheet from the clipboard, "分散分析表へ", the table shown, saved as a file and printed
to a PDF. The table's rows are listed and, for the split-plot study, checked against the
rows its layout must have.

Usage: tools/walk_anova_kinds.py CASE [BUILD_DIR] [OUT_DIR]
  CASE: measured (no R, 3 samples), measured-r (R at 2 levels, 2 samples), class3 (counts
  in 3 classes of 10 items, no R), class2 (good items out of 10, no R), split-r (pattern 1 with R at 2 levels, 2 samples).
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

case = sys.argv[1]
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build, sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-anova-' + case,
         shot_tag=case + '-', number_shots=True)
out = wl.out

CASES = {
    'measured': dict(kind='単純計量値', classes=None, outer=1, samples=3, split=False),
    'measured-r': dict(kind='単純計量値', classes=None, outer=2, samples=2, split=False),
    'class3': dict(kind='計数分類値', classes=3, outer=1, samples=10, split=False),
    'class2': dict(kind='計数分類値', classes=2, outer=1, samples=10, split=False),
    'split-r': dict(kind='単純計量値', classes=None, outer=2, samples=2, split=True),
}
C = CASES[case]
SPLIT_ROWS = {3: 'e1', 8: 'e2', 15: 'e3', 26: 'e4', 29: 'R', 45: 'e5', 48: 'e6', 51: 'St'}


def conditions(start):
    wl.conditions(start, kind=C['kind'], outer=C['outer'], samples=C['samples'], split=C['split'],
                  classes=C['classes'])


def array_screen():
    a = ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    if C['split']:
        ui.click(ui.find(a, role='button', name='分割パターン'), mouse=True)
        wl.boxes(0.5)
    wl.shot('array')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    wl.boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)


def level_values():
    # The level values are not needed for the table: the screen confirmed as it stands.
    _, seen = wl.confirm_and_next('スペックまとめ ')
    print('levels:', seen, flush=True)


def save_plan():
    wl.save_plan(os.path.join(out, 'plan.txt'))


def sheet_rows():
    """The 16 rows of the sheet, one outer level after the other, as a spreadsheet gives them."""
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(1, run) == 2 else 0
        b = 2 if wl.level(2, run) == 2 else 0
        cells = []
        for level in range(1, C['outer'] + 1):
            if C['classes'] == 2:
                cells += [str(2 + (run % 3) + (4 if a else 0)), str(C['samples'])]
            elif C['classes']:
                first = 2 + (run % 3) + (2 if a else 0)
                second = 3 + (run % 2)
                cells += [str(first), str(second), str(C['samples'] - first - second), str(C['samples'])]
            else:
                for s in range(1, C['samples'] + 1):
                    cells.append(f'{1000 * (50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4):.1f}'
                                 if case == 'measured' else
                                 f'{50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4:.1f}')
                cells.append(str(C['samples']))
        rows.append(cells)
    return rows


def data_screen():
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.shot('data-loaded')
    grid = wl.sheet_grid(d)
    rows = sheet_rows()
    wl.paste_block(d, grid, rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('data-pasted')
    got = [ui.read_text(ui.table_cell(grid, 15, c + 1)) for c in range(len(rows[0]))]
    wl.check(got == rows[15], f'the last run after the paste: {got}, pasted {rows[15]}')
    return d


def anova(d):
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    seen = wl.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    print('to ANOVA:', seen, flush=True)
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.shot('anova-built')
    table = wl.save_anova_as(w, os.path.join(out, 'anova.txt'))
    print(wl.anova_text(table), flush=True)
    if C['split']:
        got = {r: table['cells'][r][1] if r < len(table['cells']) else None for r in SPLIT_ROWS}
        wl.check(got == SPLIT_ROWS, f'split-plot rows {got}, expected {SPLIT_ROWS}')
    for name in ('誤差（〇印）を決定後このボタンをクリック', '計算します', '寄与率を表示します'):
        ui.click(ui.find(w, role='button', description=name), mouse=True)
        print('step', name, wl.boxes(0.8), flush=True)
    wl.shot('anova-s3')
    print_pdf(w)
    # The table as built read back from its file over the finished one, and saved again.
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', os.path.join(out, 'anova.txt'))
    wl.check(not wl.boxes(0.5), 'reading the ANOVA file brought a message')
    wl.shot('anova-read-back')
    again = wl.save_anova_as(w, os.path.join(out, 'anova-again.txt'))
    wl.check(again == table, 'the ANOVA file read back and saved again differs from the file read')
    wl.end(w)


def print_pdf(w):
    wl.print_pdf(w, os.path.join(out, 'anova.pdf'), png_name='printed', resolution=110)


def main():
    start = wl.start()
    conditions(start)
    wl.graph_choice()
    wl.graph1(wl.SYMBOLS)
    array_screen()
    level_values()
    save_plan()
    d = data_screen()
    anova(d)


if __name__ == '__main__':
    wl.main(main)
