#!/usr/bin/python3
"""Checks over AT-SPI that a grid of the running program is published as a table.

Starts dovrane under Xvfb with the accessibility bus (../shared/tools/uidrive), walks
from the start page through the conditions screen and the graph choice to linear graph 1,
and reads its comment grid as assistive technology does: the table's size, its column
headers, its cells, and the press action of a cell. Run: /usr/bin/python3 tools/a11y_grid_check.py
"""
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, '..', 'shared', 'tools', 'uidrive'))
sys.path.insert(0, '/work/shared/tools/uidrive')
import uidrive as ui  # noqa: E402

binary = os.environ.get('DOVRANE_BIN', os.path.join(ROOT, 'build', 'app', 'dovrane', 'dovrane'))
s = ui.start_session()
ui.launch([binary], cwd=os.path.dirname(binary), env={'XDG_CONFIG_HOME': s.dir + '/cfg'})
start = ui.wait_window('計画 or 解析 ', timeout=20)
ui.click(ui.find(start, role='button', name='計画'), mouse=True)
cond = ui.wait_window('スペック検討 ', timeout=10)
for option in ['単純計量値', '外側因子無し', '一定', '使わない', '比較しない']:
    ui.click(ui.find(cond, role='checkbox', name=option), mouse=True)
    time.sleep(0.2)
count = [t for t in ui.find_all(cond, role='text', name='サンプリング数（繰り返し数）') if t.showing]
ui.type_text(count[0], '4')
ui.click(ui.find(cond, role='button', name='確定'), mouse=True)
time.sleep(0.5)
ui.click(ui.find(cond, role='button', name='次へ ▶'), mouse=True)
choice = ui.wait_window('線点図選択 ', timeout=5)
ui.click(ui.find(choice, role='button', name='確定'), mouse=True)
time.sleep(0.5)
ui.click(ui.find(choice, role='button', name='▶'), mouse=True)
graph = ui.wait_window('線点図 1', timeout=5)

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
ui.screenshot('/tmp/a11y_grid_check.png')
print('ok: the comment grid is a table; the press action makes its cell the focused one')
ui.stop()
