#!/usr/bin/python3
"""Walks dovrane through a whole study as an engineer does, under Xvfb over AT-SPI, and
lists what falls short. Each start of the program runs in a process (and session) of its own.

  plan    start page, 計画, the conditions (measured data, 2 samples, outer factor R at 2
          levels, a title), the graph choice, linear graph 1 with factor symbols typed into
          its boxes, the array, level values typed, the plan saved, the data screen: values
          typed cell by cell with Enter and a block pasted from the clipboard, the data saved,
          "分散分析表へ", the ANOVA screen: "○" marks, 誤差統合, 評価, 寄与率, the ANOVA file
          saved and read back, the table printed to a PDF through the print dialog, back
          through the snapshots to the data screen, and the program ended with 終了;
  again   start again, 解析, 計画呼出, the data file opened, the ANOVA table rebuilt and
          compared with the one saved in the first run;
  support the conditions screen's "サポート ４", which starts pikarro beside dovrane, and
          its three screens.

Usage: tools/walk_study.py [BUILD_DIR] [OUT_DIR] [PHASE...]
Needs xvfb, xdotool, xclip, at-spi2-core, python3-pyatspi, poppler-utils and the driver in
../shared/tools/uidrive (or $UIDRIVE). Screenshots go to OUT_DIR/shots, the PDF page as a PNG
beside them, what fell short to OUT_DIR/faults.txt. The exit status is 1 when anything did.
"""
import json
import os
import re
import subprocess
import sys
import time
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get('UIDRIVE', os.path.join(here, '..', '..', 'shared', 'tools', 'uidrive')))
import uidrive as ui  # noqa: E402

args = sys.argv[1:]
build = os.path.abspath(args[0] if args else os.path.join(here, '..', 'build'))
out = os.path.abspath(args[1] if len(args) > 1 else '/tmp/walk-study')
phases = args[2:] or ['plan', 'again', 'support']
program = os.path.join(build, 'app', 'dovrane', 'dovrane')
shots = os.path.join(out, 'shots')
os.makedirs(shots, exist_ok=True)
F = {name: os.path.join(out, name) for name in
     ('plan.txt', 'data.txt', 'anova.txt', 'anova-again.txt', 'anova.pdf', 'values.json')}
faults_file = os.path.join(out, 'faults.txt')

TITLE = '溶接強度の改善'
SYMBOLS = {0: 'A', 1: 'B', 2: 'AB', 3: 'C', 4: 'AC', 7: 'D', 14: 'E'}  # box -> symbol
LEVELS = {'A': ('100', '120'), 'B': ('2.0', '2.5'), 'C': ('x', 'y'), 'D': ('1', '2'), 'E': ('on', 'off')}
COLW, ROWH = 1000 / 15, 360 / 15  # pixels of a 1000 x 360 twips cell at 96 dpi
session = None
step_no = [0]


def fault(text):
    print('FAULT:', text, flush=True)
    with open(faults_file, 'a') as f:
        f.write(text + '\n')


def check(cond, text):
    if not cond:
        fault(text)
    return cond


def shot(name):
    step_no[0] += 1
    path = os.path.join(shots, f'{phases_tag}{step_no[0]:02d}-{name}.png')
    ui.screenshot(path)
    return path


def xdo(*a):
    subprocess.run(['xdotool', *a], env=session.env, check=True)


def boxes(timeout=1.0, answer=None):
    """Answers the message boxes that come, and returns their (title, text)."""
    seen = []
    while True:
        try:
            box = ui.message_box(timeout=timeout)
        except ui.Timeout:
            return seen
        title, text = tuple(box)
        print('message:', repr(title), repr(text), flush=True)
        seen.append((title, text))
        names = ui.dump(box)
        choice = answer(title, text, names) if answer else None
        if not choice:
            choice = 'いいえ(N)' if 'いいえ' in names else ('OK' if "'OK'" in names else None)
        if not choice:
            m = re.search(r"push button '([^']+)'", names)
            choice = m.group(1) if m else 'OK'
        box.press(choice)
        time.sleep(0.3)


def file_dialog(title, path, timeout=8):
    d = ui.wait_window(title, timeout=timeout)
    ui.type_text(ui.find(d, role='text', name='File name:'), path)
    ui.press_keys('Return')
    time.sleep(0.8)


def launch():
    global session
    session = ui.start_session()
    app = ui.launch([program], cwd=out, env={'XDG_CONFIG_HOME': os.path.join(out, 'cfg'), 'LANG': 'ja_JP.UTF-8'})
    time.sleep(1)
    if not app.alive():
        print(app.log())
    return app


def grid_of(window, wmin, wmax, hmin, hmax):
    cands = [c for c in ui.find_all(window, role='filler')
             if wmin < c.extents[2] < wmax and hmin < c.extents[3] < hmax]
    return cands[0] if cands else None


def click_cell(grid, row, col, colw=COLW, rowh=ROWH, col0w=None):
    gx, gy, _, _ = grid.extents
    c0 = colw if col0w is None else col0w
    x = gx + 2 + c0 + colw * (col - 1) + colw / 2 if col > 0 else gx + 2 + c0 / 2
    y = gy + 2 + rowh * row + rowh / 2
    ui.mouse_click((x, y))
    time.sleep(0.2)


def step(name, fn, *a):
    """Runs one step; a failure is a fault (with its screenshot) and the walk goes on."""
    try:
        return fn(*a)
    except Exception as e:  # noqa: BLE001
        p = shot('FAILED-' + name)
        fault(f'step "{name}" failed: {type(e).__name__}: {e} (screen: {p}); windows {ui.windows()}')
        traceback.print_exc()
        boxes(0.5)
        return None


phases_tag = ''


# ---------------------------------------------------------------- the ANOVA file

def read_anova(path):
    """The ANOVA file: 11 columns x 50 rows of cell texts (column-major), the title, 50 heights."""
    raw = open(path, 'rb').read()
    text = subprocess.run(['iconv', '-f', 'CP932', '-t', 'UTF-8'], input=raw, capture_output=True).stdout.decode()
    lines = text.split('\r\n')
    if lines and lines[-1] == '':
        lines.pop()
    vals = [v[1:-1].replace('""', '"') if v.startswith('"') else v for v in lines]
    cells = [[vals[c * 50 + r] for c in range(11)] for r in range(50)]
    return {'cells': cells, 'title': vals[550] if len(vals) > 550 else None,
            'heights': [int(float(h)) for h in vals[551:601]], 'count': len(vals)}


def anova_rows(table):
    return {row[1]: row for row in table['cells'][1:] if row[1]}


def anova_text(table):
    return '\n'.join(' | '.join(f'{v:>9}' for v in row[:10]) for row, h in zip(table['cells'], table['heights']) if h and any(row[:10]))


# ---------------------------------------------------------------- phase 1: the plan

def conditions(start):
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    shot('conditions-loaded')
    ui.type_text(ui.find(c, role='text', text='実験名'), TITLE)
    for name in ['単純計量値', '外側因子有り']:
        ui.click(ui.find(c, role='check box', name=name), mouse=True)
    ui.type_text(ui.find(c, role='text', name='直交表の外側に因子を置きますか'), '2')
    for name in ['使わない', '一定', '比較しない']:
        ui.click(ui.find(c, role='check box', name=name), mouse=True)
    ui.type_text(ui.find(c, role='text', name='サンプリング数（繰り返し数）', states=('showing',)), '2')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    check(not boxes(0.8), 'the conditions screen complained about complete answers')
    shot('conditions-confirmed')
    nxt = ui.find(c, role='button', name='次へ ▶')
    check(nxt.enabled, 'conditions: 次へ is not enabled after 確定')
    ui.click(nxt, mouse=True)
    return c


def graph_choice():
    g = ui.wait_window('線点図選択 ', timeout=8)
    time.sleep(0.3)
    shot('graph-choice')
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    time.sleep(0.3)
    boxes(0.5)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)


def graph1():
    g1 = ui.wait_window('線点図 1', timeout=8)
    time.sleep(0.5)
    boxes(0.8)
    shot('graph1-loaded')
    start_input = ui.find_all(g1, role='button', name='入力開始')
    if start_input:
        ui.click(start_input[0], mouse=True)
        boxes(1.0)
    cols = [b for b in ui.find_all(g1, role='text') if 'showing' in b.states and b.extents[2] < 80]
    check(len(cols) == 15, f'graph 1 shows {len(cols)} column boxes, not 15')
    for i in range(len(cols)):
        sym = SYMBOLS.get(i, 'e')
        ui.type_text(cols[i], sym)
        ui.press_keys('Tab')
        time.sleep(0.15)
        seen = boxes(0.4)
        check(not seen, f'graph 1: typing "{sym}" into box {i + 1} brought {seen}')
    got = [ui.read_text(b) for b in cols]
    want = [SYMBOLS.get(i, 'e') for i in range(15)]
    check(got == want, f'graph 1 boxes read {got}, typed {want}')
    shot('graph1-typed')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    seen = boxes(0.8)
    check(not seen, f'graph 1: 確定 of a complete graph brought {seen}')
    shot('graph1-confirmed')
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)


def array_screen():
    a = ui.wait_window('直交表 ', timeout=8)
    time.sleep(0.5)
    boxes(0.5)
    shot('array')
    heads = [ui.read_text(t) for t in ui.find_all(a, role='text') if 'showing' in t.states][:15]
    want = [SYMBOLS.get(i, 'e') for i in range(15)]
    check(heads == want, f'array screen column heads {heads}, graph had {want}')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)


def level_values():
    lv = ui.wait_window('スペックまとめ ', timeout=8)
    time.sleep(0.5)
    boxes(0.5)
    shot('levels-loaded')
    grid = grid_of(lv, 400, 700, 200, 320)
    gx, gy, gw, gh = grid.extents
    # Column 0 is 850 twips, the others 2835; rows 270; rows of columns without symbol hidden
    # (none here). Each factor's two levels typed, ended with Enter.
    c0, cw, rh = 850 / 15, 2835 / 15, 270 / 15
    for r, sym in enumerate([SYMBOLS.get(i, 'e') for i in range(15)], start=1):
        if sym not in LEVELS:
            continue
        for j, v in enumerate(LEVELS[sym]):
            x = gx + 2 + c0 + cw + cw * j + cw / 2
            y = gy + 2 + rh * r + rh / 2
            if y > gy + gh - 20:
                continue
            ui.mouse_click((x, y))
            time.sleep(0.15)
            xdo('type', '--delay', '40', v)
            xdo('key', 'Return')
            time.sleep(0.15)
    boxes(0.5)
    shot('levels-typed')
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    time.sleep(0.4)
    boxes(0.5)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    time.sleep(0.5)
    return lv


def save_plan():
    box = ui.message_box(timeout=5)
    print('message:', tuple(box))
    box.press('OK')
    hz = ui.wait_window('計画の保存', timeout=5)
    shot('plan-save-question')
    ui.click(ui.find(hz, role='check box', name='保存する'), mouse=True)
    ui.click(ui.find(hz, role='check box', name='次のデータ入力画面へ進む'), mouse=True)
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    file_dialog('Save As', F['plan.txt'])
    seen = boxes(1.0)
    check(any('計画を保存しました' in t for _, t in seen), f'plan save: no "計画を保存しました" ({seen})')
    check(os.path.exists(F['plan.txt']), 'plan file not written')


# ---------------------------------------------------------------- the data and their sums

def level(col, run):
    """Level (1 or 2) of L16 column col (1..15) in run (1..16)."""
    mask = int(f'{col:04b}'[::-1], 2)
    return 1 + bin(mask & (run - 1)).count('1') % 2


def make_values():
    """values[(run, r, s)] for runs 1..16, outer level r 1..2, sample s 1..2, as typed."""
    cols = {sym: i + 1 for i, sym in SYMBOLS.items()}
    vals = {}
    for run in range(1, 17):
        for r in (1, 2):
            for s in (1, 2):
                y = (50 + 4 * (level(cols['A'], run) == 2) + 2 * (level(cols['B'], run) == 2)
                     + 1.5 * (level(cols['C'], run) == 2) + 1.0 * (r == 2)
                     + 0.8 * (r == 2) * (level(cols['A'], run) == 2)
                     + ((run * 7 + s * 3 + r * 5) % 11 - 5) * 0.1)
                vals[(run, r, s)] = f'{y:.2f}'
    return vals


def expected_sums(vals):
    """Variations of the columns, R, R x column, the within-run error and the total."""
    ys = {k: float(v) for k, v in vals.items()}
    n = len(ys)
    t = sum(ys.values())
    out = {'(m)': t * t / n, 'St': sum(y * y for y in ys.values()) - t * t / n}
    for c in range(1, 16):
        d = sum(y if level(c, run) == 1 else -y for (run, r, s), y in ys.items())
        out[c] = d * d / n
        d = sum(y if (level(c, run) == 1) == (r == 1) else -y for (run, r, s), y in ys.items())
        out[('R', c)] = d * d / n
    d = sum(y if r == 1 else -y for (run, r, s), y in ys.items())
    out['R'] = d * d / n
    within = 0.0
    for run in range(1, 17):
        for r in (1, 2):
            a, b = ys[(run, r, 1)], ys[(run, r, 2)]
            within += (a - b) ** 2 / 2
    out['within'] = within
    return out


def data_screen(vals):
    d = ui.wait_window('データインプット ', timeout=8)
    time.sleep(0.5)
    boxes(0.8)
    shot('data-loaded')
    grid = grid_of(d, 300, 700, 200, 420)
    gx, gy, gw, gh = grid.extents
    print('data grid', grid.extents)
    # Columns: 0 run, R1: 1, 2, ***, R2: 4, 5, ***. Rows: 0 the R boxes, 1 headings, 2.. runs.
    colmap = {(1, 1): 1, (1, 2): 2, (2, 1): 4, (2, 2): 5}
    ui.mouse_click((gx + 2 + COLW * 1.5, gy + 2 + ROWH * 2.5))
    time.sleep(0.2)
    # R1 samples 1 and 2 and R2 sample 1 typed cell by cell, each value ended with Enter.
    for k, (r, s) in enumerate([(1, 1), (1, 2), (2, 1)]):
        if k:
            for _ in range(colmap[(r, s)] - colmap[[(1, 1), (1, 2), (2, 1)][k - 1]]):
                xdo('key', 'Right')
            for _ in range(15):
                xdo('key', 'Up')
        for run in range(1, 17):
            xdo('type', '--delay', '30', vals[(run, r, s)])
            xdo('key', 'Return')
    seen = boxes(0.5)
    check(not seen, f'data typing brought {seen}')
    shot('data-typed')
    # R2 sample 2 pasted as a block (CR LF rows as a spreadsheet gives them), "貼付".
    block = '\r\n'.join(vals[(run, 2, 2)] for run in range(1, 17)) + '\r\n'
    subprocess.run(['xclip', '-selection', 'clipboard'], input=block.encode(), env=session.env, check=True)
    xdo('key', 'Right')
    for _ in range(15):
        xdo('key', 'Up')
    for _ in range(15):
        xdo('key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    time.sleep(0.5)
    seen = boxes(0.5)
    check(not seen, f'paste brought {seen}')
    shot('data-pasted')
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    file_dialog('Save As', F['data.txt'])
    boxes(0.8)
    check(os.path.exists(F['data.txt']), 'data file not written')
    return d


def check_data_file(vals, path):
    raw = open(path, 'rb').read().decode('cp932')
    lines = [v.strip('"') for v in raw.split('\r\n')[:-1]]
    colmap = {(1, 1): 1, (1, 2): 2, (2, 1): 4, (2, 2): 5}
    cols = 7
    bad = []
    for (run, r, s), v in vals.items():
        idx = (run + 1) * cols + colmap[(r, s)]
        got = lines[idx] if idx < len(lines) else None
        if got != v:
            bad.append(((run, r, s), got, v))
    check(not bad, f'data file {path}: {len(bad)} cells differ from what was typed/pasted, e.g. {bad[:4]}')
