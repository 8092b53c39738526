#!/usr/bin/python3
"""Checks over AT-SPI that the grids of the running program are published as tables.

Starts dovrane under Xvfb with the accessibility bus (tools/walklib.py) and reads the
grids as a screen reader does:
1. linear graph 1's comment grid: the table's size, its column headers, its cells and the
   press action of a cell;
2. the data sheet (measured data, R at two levels): its column headers (the heading row,
   not the band of the outer levels), its row headers (the run numbers), the outer-level
   boxes by their names, and a value typed through the in-place editor found by its name;
3. the ANOVA table built from the sheet: its column headers, none blank (its hidden storage
   columns are not published), and its rows up to St, each with its symbol (nor are its
   hidden rows).
Run: /usr/bin/python3 tools/a11y_grid_check.py
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tools'))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

binary = os.environ.get('DOVRANE_BIN', os.path.join(ROOT, 'build', 'app', 'dovrane', 'dovrane'))
wl.setup(os.path.dirname(os.path.dirname(os.path.dirname(binary))), os.environ.get('OUT_DIR', '/tmp/a11y_grid_check'))
wl.remove(wl.faults_file)
wl.launch()
start = ui.wait_window('計画 or 解析 ', timeout=20)
wl.conditions(start, outer=2, samples=2)
wl.graph_choice()
graph = ui.wait_window('線点図 1', timeout=5)
wl.boxes(0.8)

grid = ui.find(graph, role='table')
size = ui.table_size(grid)
heads = ui.table_headers(grid)
texts = ui.table_texts(grid)
print('size', size, 'headers', heads)
assert size == (16, 3), size
assert heads == ['列番号', '因子記号', '因子名'], heads
assert [row[0] for row in texts[:15]] == [str(i) for i in range(1, 16)], texts
cell = ui.table_cell(grid, 4, 2)
assert cell.role == 'table cell', cell.role
x, y, w, h = cell.extents
assert w > 0 and h > 0 and 'showing' in cell.states, (cell.extents, cell.states)
ui.click(cell)  # the cell's press action: a click on it
ui.wait_until(lambda: 'focused' in ui.table_cell(grid, 4, 2).states, timeout=5, what='cell focused')
wl.shot('graph1-cell-focused')
wl.boxes(0.5)

# The data sheet of the plan.
wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
wl.confirm_and_next('直交表 ')
wl.confirm_and_next('スペックまとめ ')
wl.save_plan(os.path.join(wl.out, 'plan.txt'))
d = ui.wait_window('データインプット ', timeout=8)
wl.boxes(0.5)
sheet = wl.sheet_grid(d)
size = ui.table_size(sheet)
heads = ui.table_headers(sheet)
print('sheet', size, 'headers', heads)
wl.check(size == (16, 7), f'the sheet is a table of {size}')
wl.check(heads == ['実験ＮＯ', '1', '2', '***', '1', '2', '***'], f'the sheet reads its columns as {heads}')
Atspi = ui._atspi()
row_heads = []
for r in range(16):
    h = Atspi.Table.get_row_header(sheet.acc, r)
    row_heads.append(h.get_name() if h is not None else '')
wl.check(row_heads == [str(r) for r in range(1, 17)], f'the sheet reads its rows as {row_heads}')
names = sorted(b.name for b in ui.find_all(d, role='text') if 'showing' in b.states and b.name in ('R1', 'R2'))
wl.check(names == ['R1', 'R2'], f'the outer-level boxes read {names}')
# A value typed into run 3, second sample of R1: the editor is found by its name.
wl.click_table_cell(sheet, 2, 2)
wl.xdo('type', '7')
editor = ui.find(d, role='text', name='3 2', timeout=5)
ui.type_text(editor, '5.5', how='set')
wl.xdo('key', 'Return')
got = ui.read_text(ui.table_cell(sheet, 2, 2))
wl.check(got == '5.5', f'the value typed through the editor "3 2" reads {got!r} in its cell')
wl.shot('sheet-edited')

# The ANOVA table built from the sheet.
rows = []
for run in range(1, 17):
    a_eff = 3 if run <= 8 else -3
    cells = []
    for lv in (1, 2):
        for smp in (1, 2):
            cells.append(f'{50 + a_eff + lv * 1.5 + ((run * 7 + smp * 5 + lv) % 9) * 0.4:.1f}')
        cells.append('2')
    rows.append(cells)
wl.paste_block(d, sheet, rows, 0, 1)
wl.boxes(0.5)
ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
wl.message('データをセーブしますか', press='いいえ(N)')
w = ui.wait_window('分散分析 ', timeout=15)
anova = max((t for t in ui.find_all(w, role='table') if 'showing' in t.states),
            key=lambda t: t.extents[2] * t.extents[3])
heads = ui.table_headers(anova)
print('anova headers', heads)
# The hidden storage columns (order numbers, precise variation) are not published: no
# blank header; nor are the hidden rows: every row read up to St holds a symbol.
wl.check(heads == ['因子名', '記号', '自由度', '変動', '分散', '分散比', '評価', '寄与率', '選択', '擬因子'],
         f'the ANOVA table reads its columns as {heads}')
symbols = [ui.read_text(ui.table_cell(anova, r, 1)) for r in range(ui.table_size(anova)[0])]
table = symbols[:symbols.index('St') + 1] if 'St' in symbols else symbols
wl.check(symbols[0] == '(m)' and 'St' in symbols and all(table), f'the rows of the ANOVA table read {table}')
wl.shot('anova-read')
ui.stop()
if wl.faulty():
    sys.exit(1)
print('ok: the comment grid, the data sheet and the ANOVA table are tables with their headers; '
      'the editor of the sheet is found by its name and writes its cell')
