#!/usr/bin/python3
"""Walks both case studies' demonstrations to the confirmation screen, under Xvfb over
AT-SPI, on a 1280 x 1024 and a 1024 x 768 screen, and looks at what shows:

  - the confirmation screen: every cell of the limit row shown whole (the cells of each
    kind as wide as each other, none past the grid's edge), the process means of every
    outer level in sight, the note "分類値は累積表示" clear of the study's name;
  - its page printed to PDF (a PNG of it beside the shots);
  - the evaluation screen shown from the view menu "要因評価(&C)": the prompt clear of the
    study's name, the last rows of the picks and process-mean grids in sight (a grid that
    lies wholly outside the window, as the mark grid beyond its right edge, is not looked at).

Usage: tools/walk_layout.py [BUILD_DIR] [OUT_DIR] [case1-1280 case1-1024 case2-1280 case2-1024]
Screenshots go to OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is 1
when anything did.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, fault, check  # noqa: E402

WALKS = ('case1-1280', 'case1-1024', 'case2-1280', 'case2-1024')
MENU = {1: ('ケーススタディ１（計数３分類値）(&A)', 'オート(&F)'), 2: ('ケーススタディ２（計量値）(&B)', 'オート(&H)')}
QUESTION = {1: 'ケーススタディ１ オートラン\u3000を始めます', 2: 'ケーススタディ２ オートラン\u3000を始めます'}


def meets(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def shown(widgets):
    return [w for w in widgets if 'showing' in w.states and w.extents[2] > 0 and w.extents[3] > 0]


def title_label(window):
    labels = [w for w in shown(ui.find_all(window, role='label')) if w.name and w.name.startswith('薄板') or
              (w.name or '').startswith('溶接')]
    return labels[0] if labels else None


def play(case, screen):
    page = wl.start(screen=screen)
    ui.click(ui.find(page, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.menu_select(c, 'ケーススタディ(&K)', *MENU[case], mouse=True)
    wl.message(QUESTION[case])
    t0, confirm = time.time(), None
    while time.time() - t0 < 300:
        try:
            box = ui.message_box(timeout=0.3)
            print('message:', tuple(box), flush=True)
            box.press('OK')
            continue
        except ui.Timeout:
            pass
        except Exception:  # noqa: BLE001  (a window came or went under the look-up)
            time.sleep(0.1)
            continue
        if confirm is None and 'まとめ ' in ui.windows():
            confirm = time.time()
        if confirm is not None and time.time() > confirm + 18:
            return True
    fault(f'case {case} at {screen}: the confirmation screen did not come: {ui.windows()}')
    return False


def look_at_confirmation(case, screen):
    k = ui.wait_window('まとめ ', timeout=2)
    wl.shot('confirmation')
    x, y, w, h = k.extents
    sw, sh = map(int, screen.split('x'))
    check(x >= 0 and y >= 0 and x + w <= sw and y + h <= sh, f'the confirmation screen {k.extents} leaves the screen')
    tables = sorted(shown(ui.find_all(k, role='table')), key=lambda t: t.extents[1])
    check(len(tables) >= 2, f'{len(tables)} grids shown')
    if len(tables) < 2:
        return
    means, limits = tables[0], tables[1]
    # Every cell of the limit grid whole: inside the grid, as wide as the others of its kind.
    gx, gy, gw, gh = limits.extents
    rows, cols = ui.table_size(limits)
    widths = []
    for r in range(rows):
        for c in range(cols):
            cx, cy, cw, ch = ui.table_cell(limits, r, c).extents
            check(cw > 0 and ch > 0 and cx >= gx and cx + cw <= gx + gw and cy + ch <= gy + gh,
                  f'limit cell ({r}, {c}) at {(cx, cy, cw, ch)} is not whole inside the grid {limits.extents}')
            if c > 0:
                widths.append(cw)
    check(not widths or max(widths) - min(widths) <= 1, f'the limit cells differ in width: {widths}')
    row = [ui.read_text(ui.table_cell(limits, rows - 1, c)) for c in range(cols)]
    print('limit row:', row, flush=True)
    check(sum(1 for v in row if v.startswith('±')) == (2 if case == 1 else 1), f'the limits shown: {row}')
    # The process means of every outer level in sight.
    mx, my, mw, mh = means.extents
    mrows, mcols = ui.table_size(means)
    for r in range(mrows):
        cx, cy, cw, ch = ui.table_cell(means, r, mcols - 1).extents
        if ch > 0:
            check(cy + ch <= my + mh and cx + cw <= mx + mw, f'process-mean cell ({r}, {mcols - 1}) out of sight')
    # The note on classes clear of the study's name.
    name = title_label(k)
    note = [t for t in shown(ui.find_all(k, role='text')) if ui.read_text(t) == '分類値は累積表示']
    if case == 1:
        check(bool(note), 'no note on classes')
    if name is not None and note:
        check(not meets(name.extents, note[0].extents), f'the note {note[0].extents} meets the name {name.extents}')
    wl.print_pdf(k, os.path.join(wl.out, f'{wl.tag}confirmation.pdf'), png_name='confirmation-page')


def look_at_evaluation(case, screen):
    k = ui.wait_window('まとめ ', timeout=2)
    ui.menu_select(k, 'フォームビュウ(&V)', '要因評価(&C)', mouse=True)
    e = ui.wait_window('工程平均 ', timeout=5)
    wl.shot('evaluation')
    name = title_label(e)
    prompt = [p for p in shown(ui.find_all(e, role='label')) if (p.name or '').startswith('下表のデータを')]
    if name is not None and prompt:
        check(not meets(name.extents, prompt[0].extents), f'the prompt {prompt[0].extents} meets the name {name.extents}')
    # A grid that lies wholly outside the window is one the screen keeps out of sight by
    # design (the mark grid beyond its right edge): only the grids in the window are looked at.
    tables = sorted((t for t in shown(ui.find_all(e, role='table')) if meets(t.extents, e.extents)),
                    key=lambda t: (t.extents[1], t.extents[0]))
    for t in tables[1:]:
        tx, ty, tw, th = t.extents
        rows, cols = ui.table_size(t)
        if rows == 0:
            continue
        bottom = rows - 1 if case == 2 else min(rows - 1, 1)
        cx, cy, cw, ch = ui.table_cell(t, bottom, 0).extents
        check(ch > 0 and cy + ch <= ty + th, f'row {bottom} of the grid at {t.extents} is out of sight ({cy}, {ch})')


def one(name):
    case, screen = int(name[4]), {'1280': '1280x1024', '1024': '1024x768'}[name.split('-')[1]]
    if play(case, screen):
        look_at_confirmation(case, screen)
        look_at_evaluation(case, screen)


if __name__ == '__main__':
    args = [a for a in sys.argv[1:] if a != '--keep']
    wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-layout')
    wl.main({n: (lambda n=n: one(n)) for n in WALKS}, [a for a in args[2:] if a in WALKS] or list(WALKS),
            rerun=[wl.build, wl.out])
