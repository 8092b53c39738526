#!/usr/bin/python3
"""Walks the whole L16 road of dovrane by hand as an engineer does, under Xvfb with a window
manager (WALK_WM, openbox unless set) at WALK_SCREEN (1024x768 unless set), over AT-SPI with
the pointer's clicks and the keyboard, and lists what falls short. Each start of the program
is a phase of its own.

  first   start page, 計画, the conditions (measured data, 2 samples, a title), the graph
          choice, linear graph 1 with A, B, AB, C, AC, D, F typed, the array, the level values
          typed, the plan saved, the data: sample 1 typed cell by cell, sample 2 and the
          counts pasted as a spreadsheet gives them, the data saved; the ANOVA screen: ○ on D
          and F, 誤差統合 (the pooled row), 評価, 寄与率, every variation and F against the
          sums of the data, the table saved; ▶, ◀ back to the ANOVA screen and ▶ again; the
          evaluation: 始めます, A2 B2 C2 picked, 新水準選択完了, 工程平均 (against the means of
          the data), the line graph shot and closed by its close box, the picks saved; the
          confirmation: N = 1, 計算 (the process mean and its half-width against the data and
          R's F), グラフ disabled (measured data), the inputs saved, the screen printed to a
          PDF, its close box (back to the evaluation) and forward again, as new; 終了 and its
          question answered. What every screen showed is kept (seen.json).
  again   the program started again: 解析, the plan called up, ◀ and "計画を確認しますか？"
          answered はい: the level values, ◀ the array, ◀ linear graph 1, ◀ the graph choice,
          ◀ the conditions, each as the first run showed it; forward again over 確定 and the
          next buttons, the plan not saved; the data file opened (the sheet as typed); the
          ANOVA file opened (the table as saved, the screen in its first state) and its three
          steps (the same table again); ▶ and the evaluation file opened, 始めます,
          工程平均 (the level table and process means as before); ▶ and the confirmation file
          opened, 計算 (the limit row as before); 終了.

Usage: tools/walk_fullpath.py [BUILD_DIR] [OUT_DIR] [PHASE...]
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
the files the program wrote and the PDF page to OUT_DIR, what fell short to OUT_DIR/faults.txt;
the exit status is 1 when anything did.
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
os.environ.setdefault('WALK_SCREEN', '1024x768')
import walklib as wl  # noqa: E402
from walklib import ui, TITLE, fault, check, shot, xdo, boxes, file_dialog, level  # noqa: E402

args = sys.argv[1:]
keep = '--keep' in args
phases = [a for a in args[2:] if a != '--keep'] or ['first', 'again']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-fullpath', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in
     ('plan.txt', 'data.txt', 'anova.txt', 'evaluation.txt', 'confirm.txt', 'confirm.pdf', 'seen.json')}

SYMBOLS = wl.SYMBOLS   # graph box -> symbol: A 1, B 2, AB 3, C 4, AC 5, D 8, F 15; the rest e
COLUMN = {sym: i + 1 for i, sym in SYMBOLS.items()}
LEVELS = {'A': ('100', '120'), 'B': ('2.0', '2.5'), 'C': ('x', 'y'), 'D': ('1', '2'), 'F': ('on', 'off')}
POOLED = ('D', 'F')
PICKS = ('A2', 'B2', 'C2')
CONFIRM_RUNS = 1
STEP = {'conditions': 'スペック検討 ', 'choice': '線点図選択 ', 'graph1': '線点図 1', 'array': '直交表 ',
        'levels': 'スペックまとめ ', 'data': 'データインプット ', 'anova': '分散分析 ',
        'evaluation': '工程平均 ', 'confirmation': 'まとめ '}


# ---------------------------------------------------------------- the data and what they give

def values():
    """values[(run, s)]: runs 1..16, samples 1 and 2; A, B, C strong, D and F without effect."""
    out = {}
    for run in range(1, 17):
        for s in (1, 2):
            y = (50 + 4 * (level(COLUMN['A'], run) == 2) + 2 * (level(COLUMN['B'], run) == 2)
                 + 1.5 * (level(COLUMN['C'], run) == 2) + ((run * 7 + s * 3) % 11 - 5) * 0.13)
            out[(run, s)] = f'{y:.2f}'
    return out


def expected(vals):
    """The sums the ANOVA screen shows, from the data: each column's variation, the error of
    the e columns (e1), the error within the runs (e2), the pooled error of e1, e2 and the
    columns marked ○, and each factor's F against that pooled error; the means of the
    picked levels and their process mean."""
    ys = {k: float(v) for k, v in vals.items()}
    n, t = len(ys), sum(ys.values())
    col = {}
    for c in range(1, 16):
        d = sum(y if level(c, run) == 1 else -y for (run, s), y in ys.items())
        col[c] = d * d / n
    e1 = sum(col[c] for c in range(1, 16) if SYMBOLS.get(c - 1, 'e') == 'e')
    f1 = sum(1 for c in range(1, 16) if SYMBOLS.get(c - 1, 'e') == 'e')
    e2 = sum((ys[(run, 1)] - ys[(run, 2)]) ** 2 / 2 for run in range(1, 17))
    se = e1 + e2 + sum(col[COLUMN[p]] for p in POOLED)
    fe = f1 + 16 + len(POOLED)
    ve = se / fe
    out = {'St': sum(y * y for y in ys.values()) - t * t / n, 'e1': e1, 'e2': e2, '(e)': se, 'fe': fe}
    for sym, c in COLUMN.items():
        out[sym] = col[c]
        out['F' + sym] = col[c] / ve
    mean = t / n
    out['mean'] = mean
    picked = 0.0
    for p in PICKS:
        c, lv = COLUMN[p[0]], int(p[1])
        m = [y for (run, s), y in ys.items() if level(c, run) == lv]
        out['mean ' + p] = sum(m) / len(m)
        picked += sum(m) / len(m) - mean
    out['process'] = mean + picked
    # The half-widths at 5 %: F(1, fe) Ve over the effective count n / (1 + the df of the
    # terms estimated), and for N confirmation runs that count's share and 1 / N beside it.
    f1 = float(subprocess.run(['Rscript', '-e', f'cat(sprintf("%.12g", qf(0.95, 1, {fe})))'],
                              capture_output=True, text=True).stdout)
    ne = n / (1 + len(PICKS))
    out['half'] = math.sqrt(f1 * ve / ne)
    out['confirm half'] = math.sqrt(f1 * ve * (1 / ne + 1 / CONFIRM_RUNS))
    return out


def digits(text):
    """The decimals a shown number carries."""
    return len(text.split('.')[1]) if '.' in text else 0


def near(text, want, what):
    """A shown number equals `want` to the digits it shows."""
    try:
        got = float(text.replace('±', '').strip())
    except (AttributeError, ValueError):
        fault(f'{what}: {text!r} is no number (the data give {want:.6g})')
        return
    check(abs(got - want) <= 0.5 * 10 ** -digits(text.strip()) + 1e-9,
          f'{what}: shows {text.strip()}, the data give {want:.6f}')


# ---------------------------------------------------------------- what a screen shows

def controls(w):
    """The shown text boxes (name and text), option buttons and check boxes (name and state)
    of a window, in the order AT-SPI gives them."""
    out = []
    for t in ui.find_all(w, role='text'):
        if t.showing:
            out.append(['text', t.name, ui.read_text(t)])
    for role in ('radio button', 'check box'):
        for b in ui.find_all(w, role=role):
            if b.showing:
                out.append([role, b.name, b.checked])
    return out


def tables(w):
    """Every shown table of a window, top to bottom, left to right: its headings and texts."""
    shown = [t for t in ui.find_all(w, role='table') if t.showing and t.extents[2] > 0]
    shown.sort(key=lambda t: (t.extents[1], t.extents[0]))
    return [[ui.table_headers(t)] + ui.table_texts(t) for t in shown]


def seen_now(name):
    w = ui.wait_window(STEP[name], timeout=8)
    return {'controls': controls(w), 'tables': tables(w)}


def same(first, now, what):
    """A screen shows what it showed in the first run; the differences listed."""
    diff = []
    for key in ('controls', 'tables'):
        a, b = first.get(key), now.get(key)
        if a != b:
            if key == 'tables' and a and b and len(a) == len(b):
                for i, (ta, tb) in enumerate(zip(a, b)):
                    cells = [(r, c, x, y) for r, (ra, rb) in enumerate(zip(ta, tb))
                             for c, (x, y) in enumerate(zip(ra, rb)) if x != y]
                    if cells or len(ta) != len(tb):
                        diff.append(f'table {i}: {cells[:6]} ({len(ta)} rows then, {len(tb)} now)')
            else:
                diff.append(f'{key}: first {a} now {b}')
    check(not diff, f'{what} does not show what it showed before the save: ' + '; '.join(diff))


def button(w, name=None, description=None):
    found = ui.find_all(w, role='button', name=name) if name else ui.find_all(w, role='button', description=description)
    found = [b for b in found if b.showing] or found
    if not found:
        raise ui.UidriveError(f'no button {name or description} on {w.name}')
    return found[0]


def press(w, name=None, description=None, wait=0.6):
    ui.click(button(w, name, description), mouse=True)


def quiet(what, timeout=0.8):
    seen = boxes(timeout)
    check(not seen, f'{what} brought {seen}')
    return seen


def came(name, timeout=10):
    w = ui.wait_window(STEP[name], timeout=timeout)
    return w


def save_as(w, path, what):
    wl.remove(path)
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('save', path)
    quiet(f'saving {what}')
    check(os.path.exists(path), f'{what}: no file {path} written')


def open_file(w, path, what, menu=True):
    if menu:
        ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    else:
        press(w, '開く', wait=0.3)
    file_dialog('open', path)
    quiet(f'opening {what}')


def close_graphs(before, what):
    """The graph windows opened since `before` closed by their close box, as a manager sends
    it; each must go."""
    for title in set(ui.windows()) - before:
        ui.close_box(title)
        try:
            ui.wait_until(lambda: title not in ui.windows(), timeout=5, what=f'{title} closed')
        except ui.Timeout:
            fault(f'{what}: the close box of {title!r} left it open')


# ---------------------------------------------------------------- the first run

def level_values():
    lv = came('levels')
    boxes(0.5)
    grid = wl.sheet_grid(lv)
    for sym, typed in LEVELS.items():
        r = wl.table_row(grid, sym, 0)
        if not check(r is not None, f'the level table has no row {sym}'):
            continue
        for j, v in enumerate(typed):
            wl.click_table_cell(grid, r, 2 + j)
            xdo('type', '--delay', '40', v)
            xdo('key', 'Return')
    quiet('typing the level values')
    shot('levels-typed')
    press(lv, '確定', wait=0.4)
    quiet('確定 of the level values')
    return seen_now('levels')


def data_sheet(vals):
    d = came('data')
    boxes(0.8)
    grid = wl.sheet_grid(d)
    wl.click_table_cell(grid, 0, 1)
    for run in range(1, 17):
        xdo('type', '--delay', '30', vals[(run, 1)])
        xdo('key', 'Return')
    quiet('typing sample 1')
    shot('data-typed')
    wl.paste_block(d, grid, [[vals[(run, 2)], '2'] for run in range(1, 17)], 0, 2)
    quiet('pasting sample 2 and the counts')
    shot('data-pasted')
    texts = ui.table_texts(grid)
    got = {(run, s): texts[run - 1][s] for run in range(1, 17) for s in (1, 2)}
    check(got == vals, f'the sheet holds {[k for k in vals if got.get(k) != vals[k]][:5]} other than typed')
    press(d, '保存', wait=0.3)
    wl.remove(F['data.txt'])
    file_dialog('save', F['data.txt'])
    quiet('saving the data')
    check(os.path.exists(F['data.txt']), 'the data file is not written')
    return d


def anova_table(w):
    """The ANOVA table's rows by their symbol: [symbol, φ, S, V, F, mark, ...] as shown."""
    grid = wl.sheet_grid(w)
    heads = ui.table_headers(grid)
    rows = {}
    for r in ui.table_texts(grid):
        if len(r) > 1 and r[1].strip():
            rows[r[1].strip()] = [c.strip() for c in r[1:]]
    return heads, rows


def anova(d, vals, want):
    w = wl.open_anova(d)
    shot('anova-built')
    add = [o for role in ('radio button', 'check box', 'push button')
           for o in ui.find_all(w, role=role, description='○追加\u3000これを押してから\u3000選択欄をクリック')]
    if not check(add, 'no ○追加 on the ANOVA screen'):
        return w
    ui.click(add[0], mouse=True)
    grid = wl.sheet_grid(w)
    heads = ui.table_headers(grid)
    mark = next((i for i, h in enumerate(heads) if '選択' in h), 8)
    for sym in POOLED:
        r = wl.table_row(grid, sym, 1)
        if check(r is not None, f'the ANOVA table has no row {sym}'):
            wl.click_table_cell(grid, r, mark)
    shot('anova-marked')
    wl.anova_steps(w, each=lambda: wl.work_area('the ANOVA screen after a step'))
    shot('anova-done')
    heads, rows = anova_table(w)
    print('ANOVA headings', heads, flush=True)
    for sym, row in rows.items():
        print('ANOVA', sym, row, flush=True)
    col = {h.strip(): i - 1 for i, h in enumerate(heads)}
    s_col, f_col = col.get('変動', 2), col.get('分散比', 4)
    for sym in ('A', 'B', 'C', 'AB', 'AC'):
        if check(sym in rows, f'the ANOVA table has no row {sym}'):
            near(rows[sym][s_col], want[sym], f'S of {sym}')
            near(rows[sym][f_col], want['F' + sym], f'F of {sym} against the pooled error')
    if check('(e)' in rows, f'no pooled error row (e) after 誤差統合: {list(rows)}'):
        near(rows['(e)'][s_col], want['(e)'], 'S of the pooled row (e)')
        check(rows['(e)'][col.get('自由度', 1)] == str(want['fe']),
              f'φ of (e) is {rows["(e)"][col.get("自由度", 1)]}, not {want["fe"]}')
    if check('St' in rows, 'no St row'):
        near(rows['St'][s_col], want['St'], 'St')
    save_as(w, F['anova.txt'], 'the ANOVA table')
    return w


def evaluation(w, vals, want):
    press(w, '▶', wait=1.0)
    boxes(0.8)
    e = came('evaluation')
    boxes(0.6)
    # ◀ before anything is picked asks nothing and leaves the ANOVA screen as it was.
    press(e, '◀', wait=1.0)
    quiet('◀ from an evaluation not started')
    w = came('anova')
    shot('back-to-anova')
    press(w, '▶', wait=1.0)
    boxes(0.8)
    e = came('evaluation')
    shot('evaluation')
    wl.estimate_new(e, list(PICKS))
    shot('evaluation-estimated')
    g, labels = wl.level_labels(e)
    texts = ui.table_texts(g)
    for p in PICKS:
        if check(p in labels, f'no level row {p}: {labels}'):
            near(texts[labels.index(p)][1], want['mean ' + p], f'the level mean of {p}')
    below = wl.below_level_grid(e)
    if check(below, 'no process mean below the level table'):
        means = ui.table_texts(below[0][1])
        print('process means:', means, flush=True)
        check(means and means[0], f'the process mean grid is empty: {means}')
        if means and means[0]:
            near(means[0][0], want['process'], 'the process mean of A2 B2 C2')
            near(means[0][1], want['half'], 'the half-width of the process mean')
    before = set(ui.windows())
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    wl.new_window(before)
    boxes(0.5)
    check(set(ui.windows()) - before, 'グラフ表示 opened no graph')
    shot('line-graph')
    close_graphs(before, 'the line graph')
    seen = {'evaluation': {'controls': controls(e), 'tables': tables(e)}}
    save_as(e, F['evaluation.txt'], 'the picks')
    return e, seen


def confirmation(e, want):
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    boxes(0.6)
    k = came('confirmation')
    shot('confirmation')
    ui.type_text(wl.text_box(k, 'Ｎ＝'), str(CONFIRM_RUNS))
    press(k, '計算', wait=0.8)
    quiet('計算')
    shot('confirmation-computed')
    grids = tables(k)
    limit = grids[1][1] if len(grids) > 1 and len(grids[1]) > 1 else []
    print('limit row:', limit, flush=True)
    if check(len(limit) > 2, f'no limit row after 計算: {grids}'):
        near(limit[1], want['process'], 'the confirmation\'s process mean')
        near(limit[2], want['confirm half'], f'the half-width for {CONFIRM_RUNS} confirmation run')
    # The bar graph is drawn for classes only: measured data leave its button disabled.
    graph = ui.find(k, role='push button', name='グラフ')
    check(not graph.enabled, 'the confirmation screen\'s グラフ is enabled for measured data')
    seen = {'controls': controls(k), 'tables': tables(k)}
    save_as(k, F['confirm.txt'], 'the confirmation inputs')
    text = wl.print_pdf(k, F['confirm.pdf'], png_name='confirmation-printed')
    check(TITLE in text or '工程平均' in text, f'the printed confirmation lacks its headings: {text[:200]!r}')
    # Its close box goes back as ◀ does (its inputs saved: nothing asked), and the
    # evaluation's next button brings it again as new.
    ui.close_box(STEP['confirmation'])
    quiet('the close box of the saved confirmation')
    e = came('evaluation')
    check(STEP['confirmation'] not in wl.mapped_titles(), 'the confirmation screen stays after its close box')
    shot('closed-to-evaluation')
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    boxes(0.6)
    k = came('confirmation')
    check(ui.read_text(wl.text_box(k, 'Ｎ＝')) == '', 'the confirmation screen came again with its N')
    shot('confirmation-again')
    return k, seen


def end_program(w):
    """ファイル > 終了; a save question answered いいえ (everything is saved), any other
    question はい; every window gone."""
    ui.menu_select(w, 'ファイル(&F)', '終了(&X)')
    asked = boxes(1.5, answer=lambda t, x, n: next(
        (b for b in n if b.startswith('いいえ' if ('保存' in x or 'セーブ' in x) else 'はい')), None))
    print('終了 asked:', asked, flush=True)
    try:
        ui.wait_until(lambda: not ui.windows(), timeout=10, what='the end of the program')
    except ui.Timeout:
        fault(f'windows left after 終了: {ui.windows()}')


def phase_first():
    vals = values()
    want = expected(vals)
    seen = {'values': {f'{r},{s}': v for (r, s), v in vals.items()}}
    start = wl.start()
    shot('start')
    wl.conditions(start, outer=1, samples=2)
    # The conditions screen is hidden once its next button is pressed: what it showed is
    # read when the plan is reviewed in the second run against what was typed.
    wl.graph_choice()
    wl.graph1(SYMBOLS)
    seen['graph1'] = seen_now('graph1')
    a = came('array')
    boxes(0.5)
    press(a, '確定', wait=0.5)
    quiet('確定 of the array')
    shot('array')
    seen['array'] = seen_now('array')
    heads = [ui.read_text(t) for t in ui.find_all(a, role='text') if t.showing][:15]
    check(heads == [SYMBOLS.get(i, 'e') for i in range(15)], f'the array\'s column heads {heads}')
    press(a, '次へ', wait=0.5)
    seen['levels'] = level_values()
    press(ui.wait_window(STEP['levels']), '次へ', wait=0.5)
    wl.save_plan(F['plan.txt'])
    d = data_sheet(vals)
    seen['data'] = seen_now('data')
    w = anova(d, vals, want)
    seen['anova'] = seen_now('anova')
    e, got = evaluation(w, vals, want)
    seen.update(got)
    k, seen['confirmation'] = confirmation(e, want)
    json.dump(seen, open(F['seen.json'], 'w'), ensure_ascii=False, indent=0)
    end_program(k)


# ---------------------------------------------------------------- the second run

def phase_again():
    seen = json.load(open(F['seen.json']))
    start = wl.start()
    press(start, '解析', wait=0.5)
    d = came('data')
    press(d, '呼出', wait=0.3)
    file_dialog('open', F['plan.txt'])
    quiet('calling up the plan')
    d = came('data')
    check(TITLE in [lb.name for lb in ui.find_all(d, role='label')], 'the plan called up does not show its title')
    shot('plan-called')
    # The plan reviewed: ◀ and its question answered はい, then back over the plan's screens.
    press(d, '◀', wait=0.6)
    asked = boxes(1.5, answer=lambda t, x, n: next((b for b in n if b.startswith('はい')), None)
                  if '計画を確認しますか' in x else None)
    check(any('計画を確認しますか' in x for _, x in asked), f'◀ after the call-up asked {asked}')
    came('levels')
    boxes(0.5)
    shot('review-levels')
    same(seen['levels'], seen_now('levels'), 'the level values reviewed')
    for here, there in (('levels', 'array'), ('array', 'graph1'), ('graph1', 'choice'), ('choice', 'conditions')):
        press(ui.wait_window(STEP[here]), '戻る' if here in ('levels', 'array') else '◀', wait=0.8)
        boxes(0.6)
        came(there)
        shot('review-' + there)
        if there in seen:
            same(seen[there], seen_now(there), f'the {there} screen reviewed')
    c = ui.wait_window(STEP['conditions'])
    got = controls(c)
    check(['text', '実験名', TITLE] in got or any(g[0] == 'text' and g[2] == TITLE for g in got),
          f'the conditions reviewed do not show the title {TITLE}: {got}')
    # Forward again over the plan as it stands, the plan not saved again.
    press(c, '確定', wait=0.5)
    boxes(0.6)
    press(c, '次へ ▶', wait=0.6)
    for name, nxt in (('choice', '▶'), ('graph1', '▶'), ('array', '次へ'), ('levels', '次へ')):
        w = came(name)
        boxes(0.6)
        press(w, '確定', wait=0.5)
        boxes(0.6)
        press(w, nxt, wait=0.6)
    wl.message('保存するかを選択')
    hz = ui.wait_window('計画の保存', timeout=5)
    wl.choose(hz, '保存しない', '次のデータ入力画面へ進む')
    press(hz, '計画を保存せずデータインプット画面へ進みます', wait=0.8)
    d = came('data')
    boxes(0.8)
    open_file(d, F['data.txt'], 'the data', menu=False)
    shot('data-read')
    same(seen['data'], seen_now('data'), 'the data sheet read back')
    w = wl.open_anova(d)
    open_file(w, F['anova.txt'], 'the ANOVA table')
    shot('anova-read')
    same(seen['anova'], seen_now('anova'), 'the ANOVA screen read back')
    # The read shows the table saved and leaves the screen in its first state: its steps act
    # on the marks read and give the same table.
    check(not button(w, '▶').enabled, 'the ANOVA table read into the first state enables ▶')
    wl.anova_steps(w, each=lambda: wl.work_area('the ANOVA screen after a step'))
    shot('anova-again')
    same(seen['anova'], seen_now('anova'), 'the ANOVA screen after its steps on the table read')
    press(w, '▶', wait=1.0)
    boxes(0.8)
    e = came('evaluation')
    open_file(e, F['evaluation.txt'], 'the picks')
    press(e, '始めます', wait=0.8)
    boxes(0.8)
    press(e, '工程平均', wait=0.8)
    boxes(0.6)
    shot('evaluation-read')
    same(seen['evaluation'], {'controls': controls(e), 'tables': tables(e)}, 'the evaluation read back')
    before = set(ui.windows())
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    wl.new_window(before)
    boxes(0.5)
    shot('line-graph-again')
    close_graphs(before, 'the line graph')
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    boxes(0.6)
    k = came('confirmation')
    open_file(k, F['confirm.txt'], 'the confirmation inputs')
    press(k, '計算', wait=0.8)
    quiet('計算 after the read')
    shot('confirmation-read')
    same(seen['confirmation'], {'controls': controls(k), 'tables': tables(k)}, 'the confirmation read back')
    end_program(k)


if __name__ == '__main__':
    wl.main({'first': phase_first, 'again': phase_again}, phases, rerun=[wl.build, wl.out],
            tags={'first': 'a', 'again': 'b'}, fresh_shots=True)
