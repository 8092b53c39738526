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
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
the PDF page as a PNG
beside them, what fell short to OUT_DIR/faults.txt. The exit status is 1 when anything did.
"""
import json
import os
import shutil
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import (ui, TITLE, fault, check, shot, xdo, boxes, file_dialog,  # noqa: E402,F401
                     read_anova, anova_rows, anova_text, level, save_anova_as)

args = sys.argv[1:]
keep = '--keep' in args
phases = [a for a in args[2:] if a != '--keep'] or ['plan', 'again', 'support']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-study', number_shots=True)
build, out, shots, faults_file = wl.build, wl.out, wl.shots, wl.faults_file
F = {name: os.path.join(out, name) for name in
     ('plan.txt', 'data.txt', 'anova.txt', 'anova-again.txt', 'anova.pdf', 'values.json')}

SYMBOLS = wl.SYMBOLS
LEVELS = {'A': ('100', '120'), 'B': ('2.0', '2.5'), 'C': ('x', 'y'), 'D': ('1', '2'), 'F': ('on', 'off')}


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


# ---------------------------------------------------------------- phase 1: the plan

def conditions(start):
    return wl.conditions(start, outer=2, samples=2)


def graph_choice():
    wl.graph_choice()


def graph1():
    wl.graph1(SYMBOLS)


def array_screen():
    a = ui.wait_window('直交表 ', timeout=8)
    boxes(0.5)
    shot('array')
    heads = [ui.read_text(t) for t in ui.find_all(a, role='text') if 'showing' in t.states][:15]
    want = [SYMBOLS.get(i, 'e') for i in range(15)]
    check(heads == want, f'array screen column heads {heads}, graph had {want}')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)


def level_values():
    lv = ui.wait_window('スペックまとめ ', timeout=8)
    boxes(0.5)
    shot('levels-loaded')
    grid = wl.sheet_grid(lv)
    # Columns: 0 the symbol, 1 the factor's name, 2 and 3 the levels; the rows shown are
    # published, each found by its symbol. Each factor's two levels typed, ended with Enter.
    for sym in [SYMBOLS.get(i, 'e') for i in range(15)]:
        if sym not in LEVELS:
            continue
        r = wl.table_row(grid, sym, 0)
        if not check(r is not None, f'the level table has no row {sym}'):
            continue
        for j, v in enumerate(LEVELS[sym]):
            # Rows scrolled out of sight, or cut by the grid's lower edge, are left.
            cell = ui.table_cell(grid, r, 2 + j)
            gx, gy, gw, gh = grid.extents
            cx, cy, cw, ch = cell.extents
            if 'showing' not in cell.states or cw <= 0 or cy + ch > gy + gh - 18:
                continue
            wl.click_table_cell(grid, r, 2 + j)
            xdo('type', '--delay', '40', v)
            xdo('key', 'Return')
    boxes(0.5)
    shot('levels-typed')
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    return lv


def save_plan():
    wl.save_plan(F['plan.txt'])


# ---------------------------------------------------------------- the data and their sums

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
    boxes(0.8)
    shot('data-loaded')
    grid = wl.sheet_grid(d)
    # Columns: 0 run, R1: 1, 2, ***, R2: 4, 5, ***. Rows below the R boxes and headings: the runs.
    colmap = {(1, 1): 1, (1, 2): 2, (2, 1): 4, (2, 2): 5}
    wl.click_table_cell(grid, 0, 1)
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
    wl.to_clipboard(block)
    xdo('key', 'Right')
    for _ in range(15):
        xdo('key', 'Up')
    for _ in range(15):
        xdo('key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    seen = boxes(0.5)
    check(not seen, f'paste brought {seen}')
    shot('data-pasted')
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    wl.remove(F['data.txt'])
    file_dialog('save', F['data.txt'])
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


# ---------------------------------------------------------------- the ANOVA screen

def anova_window():
    return ui.wait_window('分散分析 ', timeout=15)


def anova_grid(w):
    return wl.sheet_grid(w)


def click_anova_cell(w, table, row, col):
    """A click with the pointer into a cell of the ANOVA grid in the row `row` of the saved
    table (row 0 its headings); the grid publishes its shown rows, so the row is found by
    its symbol."""
    grid = anova_grid(w)
    wl.click_table_cell(grid, wl.table_row(grid, table['cells'][row][1]), col)


def step_button(w, hint):
    return ui.find(w, role='button', description=hint)


def mode_option(w, hint):
    for role in ('radio button', 'check box', 'push button'):
        found = ui.find_all(w, role=role, description=hint)
        if found:
            return found[0]
    raise ui.UidriveError('no option with the hint ' + hint)


HINT_POOL, HINT_EVAL, HINT_RATIO = '誤差（〇印）を決定後このボタンをクリック', '計算します', '寄与率を表示します'
HINT_ERASE = '○*消去\u3000これを押してから\u3000表中の\u3000○\u3000or\u3000*\u3000をクリック'
HINT_ADDO = '○追加\u3000これを押してから\u3000選択欄をクリック'
HINT_ADDSTAR = '*追加\u3000これを押してから評価欄をクリック'


def states(w):
    return tuple(int(x.enabled) for x in (step_button(w, HINT_POOL), step_button(w, HINT_EVAL), step_button(w, HINT_RATIO),
                                           mode_option(w, HINT_ERASE), mode_option(w, HINT_ADDO), mode_option(w, HINT_ADDSTAR),
                                           ui.find(w, role='button', name='▶')))


S0, S1, S2, S3 = (1, 0, 0, 1, 1, 0, 0), (0, 1, 0, 0, 0, 0, 0), (0, 0, 1, 0, 0, 0, 0), (0, 0, 0, 1, 0, 1, 1)


def compare_sums(table, vals):
    exp = expected_sums(vals)
    rows = anova_rows(table)
    bad = []
    want = {'(m)': exp['(m)'], 'St': exp['St'], 'R': exp['R']}
    for i, sym in ((i, SYMBOLS.get(i, 'e')) for i in range(15)):
        if sym != 'e':
            want[sym] = exp[i + 1]
            want['R' + sym] = exp[('R', i + 1)]
    want['e1'] = sum(exp[i + 1] for i in range(15) if SYMBOLS.get(i, 'e') == 'e')
    want['e2'] = sum(exp[('R', i + 1)] for i in range(15) if SYMBOLS.get(i, 'e') == 'e')
    want['e3'] = exp['within']
    for sym, v in want.items():
        got = rows.get(sym)
        if got is None:
            bad.append(f'row {sym} missing')
            continue
        try:
            g = float(got[3])
        except ValueError:
            bad.append(f'{sym}: variation "{got[3]}"')
            continue
        if abs(g - v) > 0.0015 + 1e-6 * abs(v):
            bad.append(f'{sym}: variation {got[3]}, expected {v:.3f}')
    check(not bad, 'ANOVA variations differ from the sums of the typed data: ' + '; '.join(bad))


def anova_phase(d, vals):
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    seen = boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None) if 'セーブしますか' in x else None)
    print('to ANOVA:', seen)
    w = anova_window()
    shot('anova-built')
    check(ui.find_all(w, role='label', name=TITLE + '   分散分析表'),
          'ANOVA title label is not the title followed by "   分散分析表"')
    check(states(w) == S0, f'ANOVA screen after building is not in S0: {states(w)}')
    t0 = save_anova_as(w, os.path.join(out, 'anova-0-built.txt'))
    print(anova_text(t0))
    compare_sums(t0, vals)
    # "○" on the rows of D and F and of RD, RF, which have no effect in the data.
    ui.click(mode_option(w, HINT_ADDO), mouse=True)
    rows = {row[1]: r for r, row in enumerate(t0['cells']) if row[1]}
    for sym in ('D', 'F', 'RD', 'RF'):
        if check(sym in rows, f'ANOVA table has no row {sym}'):
            click_anova_cell(w, t0, rows[sym], 8)
    shot('anova-marked')
    tm = save_anova_as(w, os.path.join(out, 'anova-1-marked.txt'))
    for sym in ('D', 'F', 'RD', 'RF'):
        if sym in rows:
            check(tm['cells'][rows[sym]][8] == '○', f'add-○ click on row {sym} column 選択 wrote "{tm["cells"][rows[sym]][8]}"')
    snaps = {'S0': tm}
    for name, hint, state in (('S1', HINT_POOL, S1), ('S2', HINT_EVAL, S2), ('S3', HINT_RATIO, S3)):
        ui.click(step_button(w, hint), mouse=True)
        seen = boxes(0.8)
        shot('anova-' + name)
        check(states(w) == state, f'after the step to {name} the controls are {states(w)}, not {state}')
        snaps[name] = save_anova_as(w, os.path.join(out, f'anova-2-{name}.txt'))
        print(name, seen)
        print(anova_text(snaps[name]))
    s3 = snaps['S3']
    r3 = anova_rows(s3)
    for sym in ('A', 'B', 'C'):
        check(sym in r3 and r3[sym][6] in ('*', '**'), f'factor {sym} (a strong effect in the data) has no mark: {r3.get(sym)}')
    # Contribution ratio of a marked row: (S - f Ve) / St x 100, Ve the final error variance.
    ve = next((float(r3[sym][4]) for sym in ('(e)', '(e1)', 'e1') if sym in r3 and r3[sym][4]), None)
    st = float(r3['St'][3])
    for sym in ('A', 'B', 'C'):
        if sym in r3 and ve is not None and r3[sym][7]:
            want = (float(r3[sym][3]) - int(r3[sym][2]) * ve) / st * 100
            check(abs(float(r3[sym][7]) - want) < 0.02, f'contribution ratio of {sym} is {r3[sym][7]}, expected {want:.2f}')
        else:
            fault(f'factor {sym} has no contribution ratio: {r3.get(sym)}')
    # Read a saved file back: the table becomes the one built, then the S3 one again.
    shutil.copy(os.path.join(out, 'anova-2-S3.txt'), F['anova.txt'])
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    file_dialog('open', os.path.join(out, 'anova-0-built.txt'))
    boxes(0.5)
    shot('anova-read-built')
    back = save_anova_as(w, os.path.join(out, 'anova-3-read.txt'))
    check(back and back['cells'] == t0['cells'] and back['heights'] == t0['heights'] and back['title'] == t0['title'],
          'the ANOVA file read back and saved again differs from the file read')
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    file_dialog('open', F['anova.txt'])
    boxes(0.5)
    print_pdf(w)
    # Back through the snapshots: S3 -> S2 -> S1 -> S0 -> data screen.
    for name, state in (('S2', S2), ('S1', S1), ('S0', S0)):
        ui.click(ui.find(w, role='button', name='◀'), mouse=True)
        boxes(0.5)
        shot('anova-back-' + name)
        check(states(w) == state, f'back to {name}: controls {states(w)}, not {state}')
        t = save_anova_as(w, os.path.join(out, f'anova-4-back-{name}.txt'))
        if t:
            diff = [(r, c, t['cells'][r][c], snaps[name]['cells'][r][c]) for r in range(1, 50) for c in range(11)
                    if t['cells'][r][c] != snaps[name]['cells'][r][c]]
            check(not diff, f'back to {name}: table differs from the one saved in {name}: {diff[:5]}')
    ui.click(ui.find(w, role='button', name='◀'), mouse=True)
    seen = boxes(0.8)
    d = ui.wait_window('データインプット ', timeout=8)
    shot('back-to-data')
    check('分散分析 ' not in ui.windows(), 'the ANOVA screen is still shown after the back step from S0')
    return d


def print_pdf(w):
    txt = wl.print_pdf(w, F['anova.pdf'], resolution=60)
    if txt:
        print(subprocess.run(['pdfinfo', F['anova.pdf']], capture_output=True, text=True).stdout)
        print(txt[:3000])
        check(TITLE in txt, 'the printed ANOVA page does not carry the study title')
        check('St' in txt and '寄与率' in txt, 'the printed ANOVA page lacks the St row or the 寄与率 heading')


# ---------------------------------------------------------------- the phases

def phase_plan():
    for f in ('plan.txt', 'data.txt', 'anova.pdf'):
        if os.path.exists(F[f]):
            os.remove(F[f])
    vals = make_values()
    json.dump({f'{k[0]},{k[1]},{k[2]}': v for k, v in vals.items()}, open(F['values.json'], 'w'))
    start = wl.start()
    shot('start')
    if step('conditions', conditions, start) is None:
        return
    step('graph choice', graph_choice)
    step('graph 1', graph1)
    step('array', array_screen)
    step('level values', level_values)
    step('plan save', save_plan)
    d = step('data screen', data_screen, vals)
    if d is None:
        return
    step('data file', check_data_file, vals, F['data.txt'])
    d = step('ANOVA', anova_phase, d, vals) or ui.wait_window('データインプット ', timeout=3)
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    check(not [t for t in ui.windows() if t not in ('OrvuSp',)], f'windows left after 終了: {ui.windows()}')
    ui.stop()


def phase_again():
    vals = {tuple(map(int, k.split(','))): v for k, v in json.load(open(F['values.json'])).items()}
    start = wl.start()
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    shot('analysis-only')
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    file_dialog('open', F['plan.txt'])
    boxes(0.8)
    d = ui.wait_window('データインプット ', timeout=8)
    labels = [label.name for label in ui.find_all(d, role='label')]
    check(TITLE in labels, f'the plan called up does not show its title: {labels}')
    ui.click(ui.find(d, role='button', name='開く'), mouse=True)
    file_dialog('open', F['data.txt'])
    boxes(0.8)
    shot('called-up-and-opened')
    ui.menu_select(d, 'ファイル(&F)', '名前を付けて保存(&N)')
    again = os.path.join(out, 'data-again.txt')
    if os.path.exists(again):
        os.remove(again)
    file_dialog('save', again)
    boxes(0.6)
    step('data read back', check_data_file, vals, again)
    check(open(again, 'rb').read() == open(F['data.txt'], 'rb').read(), 'the data read back and saved again differ from the data file')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    print('to ANOVA:', boxes(1.0))
    w = anova_window()
    shot('anova-rebuilt')
    t = save_anova_as(w, F['anova-again.txt'])
    t0 = read_anova(os.path.join(out, 'anova-0-built.txt'))
    if t:
        diff = [(r, c, t['cells'][r][c], t0['cells'][r][c]) for r in range(50) for c in range(11) if t['cells'][r][c] != t0['cells'][r][c]]
        check(not diff, f'the ANOVA table rebuilt after 計画呼出 differs from the first run: {diff[:6]}')
        check(t['heights'] == t0['heights'], 'the rebuilt ANOVA table shows other rows than the first run')
    wl.end(w)


def phase_support():
    start = wl.start()
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.click(ui.find(c, role='button', name='サポート ４'), mouse=True)
    seen = boxes(1.0)
    print('support 4:', seen, ui.windows())
    s1 = ui.wait_window('特性値の選択', timeout=10)
    shot('pikarro-spec')
    wl.choose(s1, '単純計量値')
    boxes(0.5)
    shot('pikarro-spec-chosen')
    ui.click(ui.find(s1, role='button', name='▶'), mouse=True)
    boxes(0.5)
    s2 = ui.wait_window('繰り返し数の算出', timeout=8)
    shot('pikarro-repetitions')
    print(ui.dump(s2))
    ui.click(ui.find(s2, role='button', name='▶'), mouse=True)
    seen = boxes(0.8)
    check(any('繰り返し数を設定してください。' in t for _, t in seen),
          f'pikarro: ▶ with no repetitions set brought {seen}, not "繰り返し数を設定してください。"')
    texts = [t for t in ui.find_all(s2, role='text') if 'showing' in t.states and t.enabled]
    print('repetition boxes', [(t.name, t.extents) for t in texts])
    if texts:
        ui.type_text(texts[-1], '2')
    ui.click(ui.find(s2, role='button', name='▶'), mouse=True)
    boxes(0.5)
    s3 = ui.wait_window('直交表の選択', timeout=8)
    shot('pikarro-arrays')
    print(ui.dump(s3))
    ui.click(ui.find(s3, role='button', name='BACK'), mouse=True)
    ui.wait_window('繰り返し数の算出', timeout=5)
    shot('pikarro-back')
    ui.stop()


if __name__ == '__main__':
    wl.main({'plan': phase_plan, 'again': phase_again, 'support': phase_support}, phases, rerun=[build, out],
            tags={'plan': 'a', 'again': 'b', 'support': 'c'}, fresh_shots=True)
