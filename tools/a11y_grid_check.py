#!/usr/bin/python3
"""Checks over AT-SPI that a grid of the running program is published as a table.

Starts dovrane under Xvfb with the accessibility bus (tools/walklib.py), walks
from the start page through the conditions screen and the graph choice to linear graph 1,
and reads its comment grid as assistive technology does: the table's size, its column
headers, its cells, and the press action of a cell. Run: /usr/bin/python3 tools/a11y_grid_check.py
"""
import os
import sys
import time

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
wl.conditions(start, samples=4)
wl.graph_choice()
graph = ui.wait_window('線点図 1', timeout=5)
time.sleep(0.5)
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
ui.stop()
if wl.faulty():
    sys.exit(1)
print('ok: the comment grid is a table; the press action makes its cell the focused one')
