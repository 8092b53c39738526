#!/usr/bin/python3
"""Walks dovrane through a classified estimate, as a user does, under Xvfb over AT-SPI,
and shoots every state. The two studies of tools/walk_classified_tables.py, planned with
the old levels compared:

  counts  多計数値, 3 ordered classes, 2 samples, R at 2 levels; class 1 moves with A, with
    the cells of A x B (B alone has no effect) and with R x A. A, AB and RA carry "*".
    "始めます"; a refused click (R2A1) and a prompted one (A1); R1A1 and A1B2 picked;
    "新水準選択完了" (B is unmarked: its back table and -1*B2; A twice: -1*A1); "工程平均"
    at both outer levels; "旧水準と比較", "Ｒ選択" twice (R2), a refused R1A2, R2A2 and A2B1,
    "旧水準選択完了", "工程平均"; one undo and "工程平均" again; the back data viewed.
  shares  計量分類値, 3 ordered classes in per cent, no outer factor, a 3-level factor A:
    A's and B's best levels picked, "新水準選択完了", "工程平均" (the omega rule), then the
    old levels picked, finished and estimated.

Every process mean shown is recomputed here from the terms the picks grid shows (the
product rule of the counts, the omega rule of the shares). The band graph's set names
are not walked: the band graph is not part of the program yet.

Usage: tools/walk_classified_estimates.py STUDY [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py, tools/walk_classified_tables.py and
tools/walk_evaluation.py; needs what they need.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
study = sys.argv[1] if len(sys.argv) > 1 else 'counts'
_argv = list(sys.argv)
sys.argv = [sys.argv[0], study, sys.argv[2] if len(sys.argv) > 2 else '',
            sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-clestimates-' + study]
import walklib as wl  # noqa: E402
if not sys.argv[2]:
    sys.argv[2] = wl.build
import walk_classified_tables as wt  # noqa: E402
import walk_evaluation as we  # noqa: E402
wl.setup(sys.argv[2], sys.argv[3], shot_tag=study + '-', number_shots=True)
sys.argv = _argv
ui = wl.ui
out = wl.out
S = wt.S
C, NR, NS = wt.C, wt.NR, wt.NS
SHARE = wt.SHARE
ANALYSED = C - 1 if SHARE else C


def values():
    """The counts study without a main effect of B (its cells move with A x B); the shares
    study as the level-tables walk types it."""
    if study != 'counts':
        return wt.values()
    v = {}
    for r in range(1, NR + 1):
        for s in range(1, NS + 1):
            for run in range(1, 17):
                a, b = wl.level(1, run), wl.level(2, run)
                noise = (run * 7 + s * 5 + r * 3) % 3
                c1 = 3 + (3 if a == 2 else 0) + (3 if a == b else 0) + (1 if (r == 1) == (a == 1) else 0) + noise
                c2 = 5 + (run + s + r) % 3
                v[(r, s, run)] = [c1, c2, 20 - c1 - c2]
    return v


if study == 'counts':
    S['marked'] = ('A', 'AB', 'RA')


def plan():
    start = wl.start()
    wl.conditions(start, kind=S['kind'], outer=NR, samples=NS, classes=C, title=S['title'], compare=True)
    wl.graph_choice()
    wt.graph1(S['symbols'])
    ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))


# ---------------------------------------------------------------- the screen's parts

def cum_value(e, label, k):
    """Cumulative class k of a level row, its column found by its heading (the grid's
    storage columns 1 and 2 are hidden and not published)."""
    rows = we.labels(e)
    grid = we.level_grid(e)
    col = wl.LevelColumns(grid).cumulative(k)
    if not wl.check(col is not None, f'the level grid has no cumulative class {k}'):
        return None
    return ui.read_text(ui.table_cell(grid, rows.index(label), col))


def pick(e, label):
    rows = we.labels(e)
    if not wl.check(label in rows, f'no level row {label} in {rows}'):
        return []
    # Grid column 3, the first class (columns 1 and 2 are hidden, not published).
    wl.click_table_cell(we.level_grid(e), rows.index(label), 1)
    return [t for _, t in wl.boxes(0.6)]


def first_term():
    return 3 if NR > 1 else 2


def terms(picks, rows):
    """The term columns of a picks grid: [(heading, [cell of row 1 .. rows])]."""
    heads = ui.table_headers(picks)[:50]
    got = []
    for c in range(first_term(), 50):
        if c >= len(heads) or not heads[c]:
            break
        got.append((heads[c], [ui.read_text(ui.table_cell(picks, r, c)) for r in range(rows)]))
    return got


def num(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return math.nan


def omega(p):
    q = p / 100
    q = 1e-11 if q == 0 else 0.999999999999 if q == 1 else q
    return -10 * math.log10(1 / q - 1)


def half_up(x, d):
    return math.copysign(math.floor(abs(x) * 10 ** d + 0.5 + 1e-9), x) / 10 ** d


def expected_means(cols, rows):
    """The process mean of each class row from the terms as shown: a label its cell, a "-"
    label the negated cell with weight -1, m*name the number after the "*" with weight m;
    the product rule (counts) or the omega rule (shares)."""
    want = []
    for r in range(rows):
        acc = 0.0 if SHARE else 1.0
        for head, cells in cols:
            cell = cells[r]
            if '*' in head:
                w, x = float(head.split('*')[0]), num(cell.split('*', 1)[1])
            elif head.startswith('-'):
                w, x = -1.0, -num(cell)
            else:
                w, x = 1.0, num(cell)
            acc = acc + w * omega(x) if SHARE else acc * x ** w
        if SHARE:
            acc = half_up(100 / (1 + 10 ** (-acc / 10)), 3)
        want.append(f'{half_up(acc, 2):.2f}')
    return want


def estimate(e, picks, means, rows, name):
    """"工程平均" and the process means it shows against those of the terms."""
    we.press(e, '工程平均', [])
    cols = terms(picks, rows)
    shown = [r[0] for r in we.texts(means, rows, 1)]
    want = expected_means(cols, rows)
    print(name, 'terms:', cols, flush=True)
    print(name, 'process means:', shown, 'recomputed:', want, flush=True)
    wl.check(shown == want, f'{name}: the process means read {shown}, the terms give {want}')
    return shown


def undo(e):
    ui.click(ui.find(e, role='button', description='ピックアップ操作を一つ戻します'), mouse=True)


def back_data(e, expect):
    ui.menu_select(e, 'フォームビュウ(&V)', 'バックデータ(&D)')
    b = ui.wait_window('Form1', timeout=8)
    grid = wl.sheet_grid(b)
    got = []
    for r in range(30):
        t = ui.read_text(ui.table_cell(grid, r, 0))
        if not t:
            break
        got.append(t)
    print('back data labels:', got, flush=True)
    wl.check(got == expect, f'the back data read {got}, expected {expect}')
    wl.shot('back-data')
    ui.click(ui.find(b, role='button', name='閉じる'), mouse=True)


# ---------------------------------------------------------------- the walks

def walk_counts(e):
    rows = we.labels(e)
    print('level rows:', rows, flush=True)
    got = pick(e, rows[0])
    wl.check(got == ['始めます　をクリックしてください'], f'a click before the start brought {got}')
    we.press(e, '始めます', ['Totalの工程平均を求めます'])
    wl.shot('started')
    got = pick(e, 'R2A1')
    wl.check(got == ['R1の付いた因子を選択して下さい。R2・・・の付いた因子は自動表示されます。'], f'R2A1 brought {got}')
    got = pick(e, 'A1')
    wl.check(len(got) == 1 and got[0].endswith('を選択して下さい。'), f'A1 brought {got}')
    for lb in ('R1A1', 'A1B2'):
        got = pick(e, lb)
        wl.check(not got, f'picking {lb} brought {got}')
    (picks_new, means_new), = we.below(e)
    n_rows = ANALYSED * NR
    cols = terms(picks_new, n_rows)
    wl.check([h for h, _ in cols] == ['R1A1', 'A1B2'], f'the new picks read {cols}')
    wl.check(cols[0][1][ANALYSED:] == [cum_value(e, 'R2A1', k) for k in range(1, ANALYSED + 1)],
             f'R1A1 at R2 reads {cols[0][1][ANALYSED:]}')
    wl.shot('new-picked')
    we.press(e, '新水準選択完了', [])
    heads = [h for h, _ in terms(picks_new, n_rows)]
    print('new terms:', heads, flush=True)
    wl.check(heads == ['R1A1', 'A1B2', '-1*B2', '-1*A1', '1*Heikin'], f'the finished new picks read {heads}')
    wl.shot('new-finished')
    new_means = estimate(e, picks_new, means_new, n_rows, 'new')
    wl.check(new_means[:ANALYSED] != new_means[ANALYSED:], 'the two outer levels give the same process means')
    wl.shot('new-estimate')
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.5)
    we.press(e, 'Ｒ選択', [])
    we.press(e, 'R1', [])
    wl.check(ui.find_all(e, role='button', name='R2'), 'Ｒ選択 twice does not read R2')
    got = pick(e, 'R1A2')
    wl.check(got == ['R　が一致しません。'], f'the old R1A2 at R2 brought {got}')
    for lb in ('R2A2', 'A2B1'):
        got = pick(e, lb)
        wl.check(not got, f'picking the old {lb} brought {got}')
    (_, _), (picks_old, means_old) = we.below(e)
    wl.shot('old-picked')
    we.press(e, '旧水準選択完了', [])
    heads = [h for h, _ in terms(picks_old, ANALYSED)]
    print('old terms:', heads, flush=True)
    wl.check(heads == ['R2A2', 'A2B1', '-1*B1', '-1*A2', '1*Heikin'], f'the finished old picks read {heads}')
    old_means = estimate(e, picks_old, means_old, ANALYSED, 'old')
    wl.shot('old-estimate')
    undo(e)
    wl.check(we.texts(means_old, 1, 1)[0][0] == '', 'the undo left the old process mean')
    wl.check('工程平均' in we.enabled(e), f'after the undo: enabled {we.enabled(e)}')
    wl.shot('undone')
    again = estimate(e, picks_old, means_old, ANALYSED, 'old again')
    wl.check(again == old_means, f'the old process means again read {again}, before {old_means}')
    # Each finishing asked for B's table; a table asked for again is appended again.
    back_data(e, ['B1', 'B2', '平均'] * 2)


def walk_shares(e):
    rows = we.labels(e)
    print('level rows:', rows, flush=True)
    we.press(e, '始めます', ['Totalの工程平均を求めます'])
    best = lambda f, n: max((f + str(h) for h in range(1, n + 1)), key=lambda lb: num(cum_value(e, lb, 1)))
    new = [best('A', 3), best('B', 2)]
    for lb in new:
        got = pick(e, lb)
        wl.check(not got, f'picking {lb} brought {got}')
    (picks_new, means_new), = we.below(e)
    wl.shot('new-picked')
    we.press(e, '新水準選択完了', [])
    heads = [h for h, _ in terms(picks_new, ANALYSED)]
    print('new terms:', heads, flush=True)
    wl.check(heads == new + ['-1*Heikin'], f'the finished new picks read {heads}')
    estimate(e, picks_new, means_new, ANALYSED, 'new')
    wl.shot('new-estimate')
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.5)
    old = ['A1' if new[0] != 'A1' else 'A2', 'B1' if new[1] == 'B2' else 'B2']
    for lb in old:
        got = pick(e, lb)
        wl.check(not got, f'picking the old {lb} brought {got}')
    (_, _), (picks_old, means_old) = we.below(e)
    we.press(e, '旧水準選択完了', [])
    estimate(e, picks_old, means_old, ANALYSED, 'old')
    wl.shot('old-estimate')
    back_data(e, [])


def main():
    v = values()
    plan()
    d = wt.data_screen(v)
    w, table = wt.anova(d)
    e, grid = wt.evaluation(w, table, v)
    if study == 'counts':
        walk_counts(e)
    else:
        walk_shares(e)
    wl.end(e)


if __name__ == '__main__':
    wl.main(main)
