#!/usr/bin/python3
"""Walks dovrane through a classified study to its end, as a user does, under Xvfb over
AT-SPI, and shoots every state: the half-widths of the process means, the step button and
the confirmation screen of class data.

  counts, shares  the two studies of tools/walk_classified_estimates.py, walked as it walks
    them through "工程平均" of the new and the old levels; then every process mean's "±" is
    read and checked (one error sum for the grid: h² / m, or h² / p(1 - p) for shares, the
    same in every row); the step button reads "Total" and the next button goes on to the
    confirmation screen. There: N typed, "計算" before "Ｒ選択" (with R: its message, nothing
    written), "Ｒ選択" to the outer level of the old levels, "計算": the class means of that
    level and their "±" in the limit row, each wider than on the evaluation screen and with
    one error sum for the row; the plant's values typed class by class, "計算" again: the
    estimate for the new levels (act / (old / new) for counts, the omega rule for shares);
    the inputs saved, typed over and read back; the screen printed to a PDF; a plant value
    that is no number refused, then class 1 alone typed: no estimate, and the bar graph
    draws the plant's bar as its label alone.
  steps  多計数値, 3 ordered classes, no R, the pseudo factor A nesting B under A1 and C
    under A2 ("aB2C2"): "始めます" steps A1 and A2, each with its nested level picked,
    finished, estimated and written back with the next button ("A1データ変更": the step's
    process means and "±" in its level row), then Total: A1 and D picked, "工程平均", the
    next button, and the confirmation screen with N typed and "計算".
  zero  多計数値, 3 ordered classes, no R, 1 sample, class 1 never counted at A1: the level
    table's A1 has the cumulative class 1 average 0.00 with a half-width (the term the tables
    give an average of 0); A1 picked alone, "工程平均": the process mean of class 1 is 0.00 and
    its "±" is the table's (the same error and ne), not 0.00; on the confirmation screen N = 8
    and "計算": class 1's "±" is that half-width times sqrt(1 + ne / N) = sqrt(2).

Screenshots, files and the PDF go to OUT_DIR; the exit status is 1 when anything fell short.

Usage: tools/walk_classified_limits.py STUDY [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py, tools/walk_classified_estimates.py,
tools/walk_classified_tables.py and tools/walk_evaluation.py; needs what they need.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
study = sys.argv[1] if len(sys.argv) > 1 else 'counts'
build_dir = sys.argv[2] if len(sys.argv) > 2 else ''
out_dir = sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-cllimits-' + study
_argv = list(sys.argv)
# The estimates walk sets the session up for its study; the steps study borrows the counts
# study's helpers and sets its own.
sys.argv = [sys.argv[0], 'counts' if study in ('steps', 'zero') else study, build_dir, out_dir]
import walklib as wl  # noqa: E402
if not sys.argv[2]:
    sys.argv[2] = wl.build
import walk_classified_estimates as wce  # noqa: E402
import walk_classified_tables as wt  # noqa: E402
import walk_evaluation as we  # noqa: E402
sys.argv = _argv
wl.setup(build_dir or wl.build, out_dir, shot_tag=study + '-', number_shots=True)
ui = wl.ui
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'confirm.txt', 'confirm.pdf')}

if study == 'steps':
    wt.S = dict(kind='多計数値', classes=3, outer=1, samples=1, title='外観不良の改善',
                symbols={0: 'A', 1: 'aB2C2', 3: 'D', 4: 'F', 7: 'G'}, marked=('A', 'B', 'C', 'D'), pool=())
    wt.C, wt.NS, wt.NR, wt.SHARE = 3, 1, 1, False
    wce.S, wce.C, wce.NS, wce.NR, wce.SHARE, wce.ANALYSED = wt.S, 3, 1, 1, False, 3
elif study == 'zero':
    wt.S = dict(kind='多計数値', classes=3, outer=1, samples=1, title='外観不良の改善',
                symbols={0: 'A', 1: 'B', 3: 'C', 7: 'D'}, marked=('A', 'B'), pool=())
    wt.C, wt.NS, wt.NR, wt.SHARE = 3, 1, 1, False
    wce.S, wce.C, wce.NS, wce.NR, wce.SHARE, wce.ANALYSED = wt.S, 3, 1, 1, False, 3
S = wt.S
C, NR, NS = wt.C, wt.NR, wt.NS
SHARE = wt.SHARE
ANALYSED = C - 1 if SHARE else C
NEXT = '確認実験とフイードバック画面へ'


def num(text):
    try:
        return float((text or '').replace('±', ''))
    except ValueError:
        return math.nan


def factor(mean):
    """The class factor of a half-width: p(1 - p) for shares, m for the multi kinds."""
    if SHARE:
        p = mean / 100
        return p * (1 - p)
    return mean


def one_error_sum(name, pairs, scale):
    """Every (mean, half-width) pair of one grid or row has the same error sum h² / factor
    (h as shown, to two decimals: the sums agree within that rounding)."""
    sums = []
    for m, h in pairs:
        f = factor(m)
        if f <= 0:
            continue
        lo, hi = max(h - 0.005, 0) / scale, (h + 0.005) / scale
        sums.append((lo * lo / f, hi * hi / f))
    low, high = max(s[0] for s in sums), min(s[1] for s in sums)
    wl.check(low <= high * (1 + 1e-9), f'{name}: no one error sum fits every half-width {pairs}')


def limits_of(grid, rows, name):
    cells = we.texts(grid, rows, 2)
    print(name, 'means and half-widths:', cells, flush=True)
    pairs = []
    for m, h in cells:
        if not m:
            continue
        ok = h and len(h.split('.')[-1]) == 2 and num(h) > 0
        wl.check(ok, f'{name}: the mean {m} has the half-width {h!r}')
        if ok:
            pairs.append((num(m), num(h)))
    if pairs:
        one_error_sum(name, pairs, 100 if SHARE else 1)
    return cells


# ---------------------------------------------------------------- the confirmation screen

def grids(k):
    return sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])


def type_cell(table, row, col, text):
    wl.click_table_cell(table, row, col)
    wl.xdo('type', '--delay', '80', text)
    wl.xdo('key', 'Return')


def omega(p):
    q = min(max(p / 100, 1e-11), 0.999999999999)
    return 10 * math.log10(q / (1 - q))


def to_confirmation(e):
    wl.check(not ui.find_all(e, role='button', name='始めます'), 'the step button reads 始めます at the end')
    nxt = ui.find(e, role='button', description=NEXT)
    wl.check(nxt.enabled, 'the next button is not enabled at Total')
    ui.click(nxt, mouse=True)
    seen = wl.boxes(0.8)
    wl.check(not seen, f'the next button brought {seen}')
    k = ui.wait_window('まとめ ', timeout=10)
    wl.shot('confirm-arrived')
    return k


def confirmation(k, evaluation_limits, old_compared, chosen):
    """N typed, Ｒ選択 to `chosen`, 計算; the plant's values and 計算 again when the old levels
    were compared. evaluation_limits: {outer level: [(mean, half-width)] by class}."""
    tables = grids(k)
    # The field-value grids show after an old-level comparison only.
    want = 4 if old_compared else 2
    wl.check(len(tables) == want, f'the confirmation screen shows {len(tables)} grids, not {want}')
    g8, limits, honto, suitei = (tables + [None] * 4)[:4]
    # The process means: the old levels' row is shown (and published) after an old-level
    # comparison only, then a row for each outer level (one "新水準" row without R).
    rows8 = NR + (1 if old_compared else 0)
    shown8 = ui.table_size(g8)[0]
    wl.check(shown8 == rows8, f'flxGrid8 shows {shown8} rows, not {rows8}')
    cells8 = we.texts(g8, min(rows8, shown8), ANALYSED + 1)
    print('flxGrid8:', cells8, flush=True)
    n_box = wl.text_box(k, 'Ｎ＝')
    ui.type_text(n_box, '5')
    if NR > 1:
        we.press(k, '計算', ['これをクリックしてＲを選択して下さい'])
        wl.check(all(x == '' for x in we.texts(limits, 1, 2 * ANALYSED + 1)[0][1:]), 'a limit was written before Ｒ選択')
        for i in range(chosen):
            we.press(k, 'Ｒ選択' if i == 0 else f'R{i}', [])
        wl.check(ui.read_text(ui.table_cell(limits, 0, 0)) == f'R{chosen}',
                 f'Ｒ選択 {chosen} times reads {ui.read_text(ui.table_cell(limits, 0, 0))!r}')
    we.press(k, '計算', [])
    row = we.texts(limits, 1, 2 * ANALYSED + 1)[0]
    print('limit row:', row, flush=True)
    label = f'R{chosen}' if NR > 1 else '新水準'
    label_row = next((r for r in cells8 if r[0] == label), None)
    wl.check(label_row is not None, f'flxGrid8 has no row {label}: {cells8}')
    pairs = []
    for i in range(1, ANALYSED + 1):
        m, h = row[2 * i - 1], row[2 * i]
        if label_row:
            wl.check(m == label_row[i], f'class {i}: the limit row holds {m!r}, flxGrid8 {label_row[i]!r}')
        wl.check(h.startswith('±') and num(h) > 0, f'class {i}: the limit reads {h!r}')
        ev = evaluation_limits.get(chosen, [])
        if len(ev) >= i:
            wl.check(num(h) > ev[i - 1][1], f'class {i}: the confirmation limit {h} is not wider than {ev[i - 1][1]}')
        pairs.append((num(m), num(h)))
    one_error_sum('the limit row', pairs, 100 if SHARE else 1)
    wl.shot('confirm-limits')
    if not old_compared:
        return tables, None
    # The plant's values measured under the old levels, class by class; "計算" again.
    act = [f'{x:.1f}' for x in ([24.0, 38.5, 61.0] if SHARE else [6.5, 12.0, 19.5])][:ANALYSED]
    for i, a in enumerate(act, start=1):
        type_cell(honto, 0, i, a)
    wl.shot('confirm-typed')
    typed = we.texts(honto, 1, ANALYSED + 1)[0][1:]
    wl.check(typed == act, f'the plant values read {typed}, typed {act}')
    we.press(k, '計算', [])
    est = we.texts(suitei, 1, ANALYSED + 1)[0]
    print('estimate row:', est, flush=True)
    old = cells8[0]
    new = next((r for r in cells8[1:] if est[0] and r[0] == est[0][:2]), None) if NR > 1 else cells8[-1]
    if wl.check(new is not None, f'the estimate row {est[0]!r} names no row of {cells8}'):
        for i in range(1, ANALYSED + 1):
            a, o, n = float(act[i - 1]), num(old[i]), num(new[i])
            want = 100 / (1 + 10 ** (-(omega(a) - omega(o) + omega(n)) / 10)) if SHARE else a / (o / n)
            wl.check(est[i] == f'{wce.half_up(want, 2):.2f}', f'class {i}: the estimate {est[i]}, the rule gives {want:.4f}')
    wl.shot('confirm-estimate')
    return tables, act


def file_and_print(k, tables, act):
    g8, limits, honto, suitei = (tables + [None] * 4)[:4]
    ui.menu_select(k, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', F['confirm.txt'])
    wl.check(not wl.boxes(0.6), 'the save brought a message')
    with open(F['confirm.txt'], 'rb') as fh:
        saved = fh.read().decode('cp932')
    print('confirmation file:', repr(saved), flush=True)
    wl.check('"5"' in saved, f'the confirmation file lacks N: {saved!r}')
    for a in act or []:
        wl.check(f'"{a}"' in saved, f'the confirmation file lacks the plant value {a}: {saved!r}')
    # Typed over, then read back.
    n_box = wl.text_box(k, 'Ｎ＝')
    ui.type_text(n_box, '9')
    if act:
        type_cell(honto, 0, 1, '1')
    ui.menu_select(k, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['confirm.txt'])
    wl.check(not wl.boxes(0.6), 'the read brought a message')
    wl.check(ui.read_text(n_box) == '5', f'N after the read: {ui.read_text(n_box)!r}')
    if act:
        back = we.texts(honto, 1, ANALYSED + 1)[0][1:]
        wl.check(back == act, f'the plant values read back {back}, saved {act}')
    wl.shot('confirm-read-back')
    text = wl.print_pdf(k, F['confirm.pdf'], png_name='confirm-printed')
    print('printed text:', text[:600].replace('\n', ' | '), flush=True)
    wl.check('工程平均' in text and '信頼限界' in text, f'the printed page lacks the headings: {text[:200]!r}')
    wl.shot('confirm-after-print')


def field_value_of_one_class(k, tables, act):
    """The plant's values are refused when one is no number (its cell named); with class 1
    alone typed, "計算" leaves every estimate empty and the bar graph draws the field value's
    bar as its label alone, no empty class read as 0."""
    g8, limits, honto, suitei = (tables + [None] * 4)[:4]
    if not act or ANALYSED < 2:
        return
    type_cell(honto, 0, 2, 'abc')
    we.press(k, '計算', ['現場工程平均（旧）の「2組 工程平均」の値「abc」は数値ではありません。数値を入力してください。'])
    est = we.texts(suitei, 1, ANALYSED + 1)[0][1:]
    wl.check(all(x == '' for x in est), f'an estimate stays beside a refused value: {est}')
    for i in range(2, ANALYSED + 1):
        wl.click_table_cell(honto, 0, i)
        wl.xdo('key', 'Delete')
        wl.xdo('key', 'Return')
    we.press(k, '計算', [])
    est = we.texts(suitei, 1, ANALYSED + 1)[0][1:]
    wl.check(all(x == '' for x in est), f'estimates beside a missing class value: {est}')
    wl.shot('confirm-one-class-typed')
    before = set(ui.windows())
    ui.click(ui.find(k, role='push button', name='グラフ'), mouse=True)
    wl.boxes(0.5)
    opened = [t for t in set(ui.windows()) - before if t.startswith('工程平均のグラフ')]
    wl.check(opened, f'グラフ opened {set(ui.windows()) - before}')
    wl.shot('bar-graph-one-class-typed')
    for title in opened:
        close = [b for b in ui.find_all(ui.wait_window(title, timeout=2), role='push button', name='閉じる')]
        if close:
            ui.click(close[0], mouse=True)


# ---------------------------------------------------------------- the walks

def walk_study():
    v = wce.values()
    wce.plan()
    d = wt.data_screen(v)
    w, table = wt.anova(d)
    e, grid = wt.evaluation(w, table, v)
    if study == 'counts':
        wce.walk_counts(e)
    else:
        wce.walk_shares(e)
    below = we.below(e)
    n_rows = ANALYSED * NR
    new = limits_of(below[0][1], n_rows, 'new')
    old = limits_of(below[1][1], ANALYSED, 'old') if len(below) > 1 else []
    wl.shot('limits')
    step = [c for c in ('始めます', 'Total') if ui.find_all(e, role='button', name=c)]
    wl.check(step == ['Total'], f'the step button reads {step}')
    chosen = NR  # the old levels were compared at the last outer level (R2)
    ev = {r: [(num(m), num(h)) for m, h in new[ANALYSED * (r - 1):ANALYSED * r]] for r in range(1, NR + 1)}
    k = to_confirmation(e)
    tables, act = confirmation(k, ev, bool(old), chosen if NR > 1 else 1)
    file_and_print(k, tables, act)
    field_value_of_one_class(k, tables, act)
    return k


def steps_values():
    """多計数値 of 20 items: class 1 moves with A, with B under A1 and with C under A2 (both on
    column 2), and with D."""
    v = {}
    for run in range(1, 17):
        a, c2, d = wl.level(1, run), wl.level(2, run), wl.level(4, run)
        c1 = 4 + (3 if a == 2 else 0) + (2 if a == 1 and c2 == 2 else 0) + (3 if a == 2 and c2 == 1 else 0) \
            + (1 if d == 2 else 0) + run % 2
        c2v = 6 + run % 3
        v[(1, 1, run)] = [c1, c2v, 20 - c1 - c2v]
    return v


def walk_steps():
    v = steps_values()
    start = wl.start()
    wl.conditions(start, kind=S['kind'], outer=1, samples=1, classes=C, title=S['title'])
    wl.graph_choice()
    # The pseudo-factor entry takes the interaction column 3 with it: its box is hidden.
    check = wl.check
    wl.check = lambda cond, text: cond or text.startswith('graph 1: typing') or check(cond, text)
    wt.graph1(S['symbols'])
    wl.check = check
    ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    wl.shot('array')
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = wt.data_screen(v)
    w, table = wt.anova(d)
    e = we.to_evaluation(w)
    rows = we.labels(e)
    print('level rows:', rows, flush=True)
    wl.shot('evaluation')
    # The cumulative classes and their half-widths, found by their headings (the grid's
    # storage columns 1 and 2 are hidden and not published).
    cols = wl.LevelColumns(we.level_grid(e))
    cum_cols = [cols.cumulative(k) for k in range(1, ANALYSED + 1)]
    lim_cols = [cols.limit(k) for k in range(1, ANALYSED + 1)]
    wl.check(None not in cum_cols + lim_cols, f'the level grid is headed {cols.heads}')
    steps = []
    seen = we.press(e, '始めます')
    for n in range(4):
        caption = next((c for c in ('A1', 'A2', 'Total') if ui.find_all(e, role='button', name=c)), None)
        steps.append(caption)
        print('step', n, caption, seen, flush=True)
        wl.check([t for _, t in seen] == [f'{caption}の工程平均を求めます'], f'step {caption}: the messages {seen}')
        wl.shot(f'step-{caption}')
        if caption != 'A1' and caption != 'A2':
            break
        sub = 'B1' if caption == 'A1' else 'C1'
        got = wce.pick(e, sub)
        wl.check(not got, f'{caption}: picking {sub} brought {got}')
        we.press(e, '新水準選択完了', [])
        we.press(e, '工程平均', [])
        (_, means), = we.below(e)
        pm = limits_of(means, ANALYSED, f'step {caption}')
        wl.shot(f'step-{caption}-estimate')
        nxt = ui.find(e, role='button', description=NEXT)
        wl.check(nxt.name == caption + 'データ変更', f'{caption}: the next button reads {nxt.name!r}')
        ui.click(nxt, mouse=True)
        seen = wl.boxes(0.8)
        r = we.labels(e).index(caption)
        grid = we.level_grid(e)
        row = [ui.read_text(ui.table_cell(grid, r, c)) for c in cum_cols if c is not None]
        lim = [ui.read_text(ui.table_cell(grid, r, c)) for c in lim_cols if c is not None]
        print(caption, 'row after next:', row, lim, flush=True)
        wl.check(row == [m for m, _ in pm], f'{caption}: the level row reads {row}, the estimate {pm}')
        wl.check(lim == [h for _, h in pm], f'{caption}: the level row\'s limits read {lim}, the estimate {pm}')
    wl.check(steps == ['A1', 'A2', 'Total'], f'the steps were {steps}')
    for lb in ('A1', 'D2'):
        got = wce.pick(e, lb)
        wl.check(not got, f'Total: picking {lb} brought {got}')
    we.press(e, '新水準選択完了', [])
    we.press(e, '工程平均', [])
    (_, means), = we.below(e)
    total = limits_of(means, ANALYSED, 'Total')
    wl.shot('total-estimate')
    k = to_confirmation(e)
    tables, _ = confirmation(k, {1: [(num(m), num(h)) for m, h in total]}, False, 1)
    file_and_print(k, tables, None)
    return k


def zero_values():
    """多計数値 of 20 items: class 1 is never counted at A1, and grows with B at A2."""
    v = {}
    for run in range(1, 17):
        a, b = wl.level(1, run), wl.level(2, run)
        c1 = 0 if a == 1 else 3 + (2 if b == 2 else 0) + run % 3
        c2 = 6 + run % 3
        v[(1, 1, run)] = [c1, c2, 20 - c1 - c2]
    return v


def walk_zero():
    v = zero_values()
    start = wl.start()
    wl.conditions(start, kind=S['kind'], outer=1, samples=1, classes=C, title=S['title'])
    wl.graph_choice()
    wt.graph1(S['symbols'])
    ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = wt.data_screen(v)
    w, table = wt.anova(d)
    e = we.to_evaluation(w)
    rows = we.labels(e)
    print('level rows:', rows, flush=True)
    grid = we.level_grid(e)
    # Cumulative class 1 and its half-width, found by their headings (the grid's storage
    # columns 1 and 2 are hidden and not published).
    cols = wl.LevelColumns(grid)
    wl.check(cols.cumulative(1) is not None and cols.limit(1) is not None, f'the level grid is headed {cols.heads}')
    a1 = rows.index('A1')
    mean_a1 = ui.read_text(ui.table_cell(grid, a1, cols.cumulative(1)))
    half_a1 = ui.read_text(ui.table_cell(grid, a1, cols.limit(1)))
    print('A1, cumulative class 1:', mean_a1, half_a1, flush=True)
    wl.check(mean_a1 == '0.00' and num(half_a1) > 0, f'A1 class 1 reads {mean_a1} ± {half_a1!r}')
    wl.shot('table-zero')
    we.press(e, '始めます')
    got = wce.pick(e, 'A1')
    wl.check(not got, f'picking A1 brought {got}')
    we.press(e, '新水準選択完了', [])
    we.press(e, '工程平均', [])
    (_, means), = we.below(e)
    cells = we.texts(means, ANALYSED, 2)
    print('process means:', cells, flush=True)
    wl.check(cells[0] == ['0.00', half_a1], f'class 1: the process mean reads {cells[0]}, the table 0.00 ± {half_a1}')
    for m, h in cells[1:]:
        wl.check(num(m) > 0 and num(h) > 0, f'a class reads {m} ± {h}')
    wl.shot('process-mean-zero')
    k = to_confirmation(e)
    tables = grids(k)
    limits = tables[1]
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '8')
    we.press(k, '計算', [])
    row = we.texts(limits, 1, 2 * ANALYSED + 1)[0]
    print('limit row:', row, flush=True)
    want = num(half_a1) * math.sqrt(2)
    wl.check(row[1] == '0.00' and row[2].startswith('±') and abs(num(row[2]) - want) <= 0.005 * math.sqrt(2) + 0.005,
             f'class 1 of the confirmation reads {row[1]} {row[2]}, not about ±{want:.3f}')
    wl.shot('confirm-zero')
    return k


def main():
    wl.remove(*F.values())
    k = walk_steps() if study == 'steps' else walk_zero() if study == 'zero' else walk_study()
    wl.end(k)


if __name__ == '__main__':
    wl.main(main)
