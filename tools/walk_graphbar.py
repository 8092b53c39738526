#!/usr/bin/python3
"""Walks dovrane to the linear graphs as a user does, under Xvfb over AT-SPI, and looks at
the floating toolbar of each: a plan with an outer factor R at 2 levels, the graph chosen on
"線点図選択 " and confirmed, then on the graph screen the toolbar (its buttons "BS" and "AC"
and the three buttons it carries, "Spec画面参照", "入力開始", "入力アシスト") must lie clear of the comment grid (every row of it,
"R" included, in sight) and inside the screen. A screenshot of each graph goes to OUT_DIR.
The exit status is 1 when anything fell short.

Usage: tools/walk_graphbar.py [BUILD_DIR] [OUT_DIR] [GRAPH...]   (default graphs 1 and 6)
WALK_SCREEN sets the screen (such as 1024x768; default 1280x1024). Uses the helpers of tools/walklib.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, check  # noqa: E402

DIGITS = '１２３４５６'


def inside(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return bx <= ax and by <= ay and ax + aw <= bx + bw and ay + ah <= by + bh


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def walk(n):
    start = wl.start()
    wl.conditions(start, outer=2)
    g = ui.wait_window('線点図選択 ', timeout=8)
    wl.choose(g, DIGITS[n - 1])
    wl.boxes(0.5)
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    wl.boxes(0.5)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)
    w = ui.wait_window(f'線点図 {n}', timeout=8)
    wl.boxes(0.5)
    wl.shot(f'graph{n}')
    frame = w.extents
    grids = [t for t in ui.find_all(w, role='table') if 'showing' in t.states]
    check(len(grids) == 1, f'graph {n}: {len(grids)} comment grids shown')
    names = ('Spec画面参照', '入力開始', '入力アシスト', 'BS', 'AC')
    bar = [b for b in ui.find_all(w, role='button') if b.name in names and 'showing' in b.states]
    check(sorted(b.name for b in bar) == sorted(names), f'graph {n}: the toolbar shows {[b.name for b in bar]}')
    if not grids or not bar:
        return
    grid = grids[0].extents
    xs = [b.extents for b in bar]
    left, top = min(e[0] for e in xs), min(e[1] for e in xs)
    right, bottom = max(e[0] + e[2] for e in xs), max(e[1] + e[3] for e in xs)
    print(f'graph {n}: window {frame}, comment grid {grid}, toolbar buttons {xs}', flush=True)
    rows, cols = ui.table_size(grids[0])
    names = [(ui.read_text(ui.table_cell(grids[0], r, 0)), ui.read_text(ui.table_cell(grids[0], r, 1)))
             for r in range(rows)]
    print(f'graph {n}: comment grid rows {names}', flush=True)
    check(names and names[-1] == ('外側因子', 'R'), f'graph {n}: the last row is not the outer factor R: {names}')
    for r in range(rows):
        cell = ui.table_cell(grids[0], r, 1).extents
        check(inside(cell, grid) and not any(overlap(cell, e) for e in xs),
              f'graph {n}: row {names[r]} at {cell} is not in sight in the grid {grid}')
    for e in xs:
        check(not overlap(e, grid), f'graph {n}: a toolbar button {e} lies over the comment grid {grid}')
        check(inside(e, frame), f'graph {n}: a toolbar button {e} lies outside the screen {frame}')
    print(f'graph {n}: toolbar spans x {left}..{right}, y {top}..{bottom}', flush=True)
    ui.stop()


args = [a for a in sys.argv[1:] if a != '--keep']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-graphbar')
wl.main({n: (lambda n=n: walk(int(n))) for n in '123456'}, [a for a in args[2:] if len(a) == 1 and a in '123456'] or ['1', '6'],
        rerun=[wl.build, wl.out], tags={n: '' for n in '123456'})
