#!/usr/bin/python3
"""Walks dovrane through two studies in one run, as a user does, under Xvfb over AT-SPI, on
the routes where a process mean could outlive its picks, and compares every number the
evaluation screen "工程平均 " and the confirmation screen "まとめ " show with R
(tools/walk_picks_reference.R, which computes them from the saved data file alone).

  Study 1: measured data, 2 samples, the outer factor R at 2 levels, old levels compared
    (比較する). On the evaluation screen: 始めます, the new levels A1 and B1, 新水準選択完了,
    工程平均; a click on the level grid's "平均" row (nothing picked: the picks and the means
    stay) and on a level of the finished side (refused with a message, or the side begun
    afresh with its mean emptied); 旧水準と比較, Ｒ選択, the old levels A2 and B2, 旧水準選択完了,
    工程平均; "平均" and a level clicked again on the finished old side. Every level row's mean
    and ±, every pick's value and the process means and ± against R; then the next button: the confirmation screen's means, N, 計算 at R1 and R2 and
    the limits against R; then トップへ.
  Study 2, in the same run: measured data, 2 samples, no R, no old levels (比較しない), ten
    factors. The picks A1 B2 D1 I1, 新水準選択完了, 工程平均; "平均" and a level clicked on the
    finished side; a click on the picks grid's first cell clears the picks: the process mean, its stars and
    the next button go with them; A1 picked again, finished and estimated: A1's own process
    mean. Every number against R as above; the confirmation screen shows no 旧水準 row and no
    field section of the study before, and its numbers against R.

Screenshots and files go to OUT_DIR; the exit status is 1 when anything fell short.

Usage: tools/walk_picks_routes.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs Rscript (r-base-core).
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui
button = wl.button

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-picks-routes', number_shots=True)
out = wl.out
EVAL, CONFIRM = '工程平均 ', 'まとめ '
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'walk_picks_reference.R')
LETTERS = 'ABCDFGHIJK'


def number(text):
    try:
        return float((text or '').replace('±', '').strip())
    except ValueError:
        return math.nan


def near(shown, want, tol):
    return not math.isnan(number(shown)) and abs(number(shown) - want) <= tol


# ---------------------------------------------------------------- the data

def sheet_rows(outer, seed):
    """Measured data, 2 samples per outer level and run: A, B, C and D with effects."""
    rows = []
    for run in range(1, 17):
        eff = sum(e * (1 if wl.level(c, run) == 1 else -1) for c, e in ((1, 3), (2, 2), (4, 1.2), (8, 0.8)))
        cells = []
        for level in range(1, outer + 1):
            for s in (1, 2):
                cells.append(f'{50 + eff + level * 1.5 + ((run * seed + s * 5 + level) % 9) * 0.4:.1f}')
            cells.append('2')
        rows.append(cells)
    return rows


def plan_and_anova(outer, compare, seed, tag):
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=outer, samples=2, compare=compare, title=f'工程平均の検討{tag}')
    wl.graph_choice()
    symbols = wl.graph1({i: letter for i, letter in enumerate(LETTERS)}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, f'plan{tag}.txt'))
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), sheet_rows(outer, seed), 0, 1)
    wl.boxes(0.5)
    data = os.path.join(out, f'data{tag}.txt')
    wl.remove(data)
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='はい(Y)')
    wl.file_dialog('save', data)
    wl.message('データをセーブしました')
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.anova_steps(w)
    wl.shot(f'anova{tag}')
    table = wl.save_anova_as(w, os.path.join(out, f'anova{tag}.txt'))
    print(wl.anova_text(table), flush=True)
    return w, table, data, symbols


def sources(table):
    """What the evaluated ANOVA decided: the sources it keeps (starred in the mark column),
    the sources it pools (○ in the choice column), as the array's symbols ("A", "R", "RA"),
    and whether its errors end in one pooled error "(e)" ("one") or stay by stratum."""
    kept, pooled, errors = [], [], 'strata'
    for row in table['cells'][1:]:
        sym = row[1].strip()
        if sym == '(e)':
            errors = 'one'
        if not sym or sym.startswith(('(', 'e', 'St')):
            continue
        if '*' in row[6]:
            kept.append(sym)
        elif '○' in row[8]:
            pooled.append(sym)
    return kept, pooled, errors


def reference(data, outer, symbols, decided, labels, picks, runs=()):
    """The R reference: {'level': {label: (mean, half)}, 'pmean': {(side, o): (fit, half)},
    'limit': {(side, o, N): h}, 'errors': [...]}."""
    kept, pooled, errors = decided
    cmd = ['Rscript', REFERENCE, data, str(outer), '2', ','.join(s if s else 'e' for s in symbols), ','.join(kept),
           ','.join(pooled) or '-', errors]
    cmd += sorted({'MEAN' if lb == '平均' else lb for lb in labels})
    cmd += [f'pick:{side}:{o}:{"+".join(p) or "-"}' for (side, o), p in picks.items()]
    cmd += [f'confirm:{n}' for n in runs]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if not wl.check(res.returncode == 0, f'the R reference failed: {res.stderr.strip()[-400:]}'):
        return {'level': {}, 'pmean': {}, 'limit': {}, 'errors': []}
    ref = {'level': {}, 'pmean': {}, 'limit': {}, 'errors': []}
    for line in res.stdout.splitlines():
        f = line.split()
        if f[0] == 'errors':
            ref['errors'] = [float(x) for x in f[1:]]
        elif f[0] == 'level':
            ref['level']['平均' if f[1] == 'MEAN' else f[1]] = (float(f[2]), float(f[3]) if f[3] != 'NA' else math.nan)
        elif f[0] == 'pmean':
            ref['pmean'][(f[1], int(f[2]))] = (float(f[3]), float(f[4]))
        elif f[0] == 'limit':
            ref['limit'][(f[1], int(f[2]), int(float(f[4])))] = float(f[3])
    print('R reference:', ref['errors'], ref['pmean'], ref['limit'], flush=True)
    return ref


# ---------------------------------------------------------------- the evaluation screen

def press(w, name=None, description=None, wait=0.5):
    b = button(w, name, description)
    if b is not None:
        ui.click(b, mouse=True)
    return wl.boxes(0.8)


def to_evaluation(w):
    """The ANOVA screen's next button, then "始めます"."""
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window(EVAL, timeout=10)
    wl.boxes(0.6)
    press(e, '始めます')
    return e


def to_confirmation(e):
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    k = ui.wait_window(CONFIRM, timeout=10)
    return k


def next_enabled(e):
    return ui.find(e, role='button', description='確認実験とフイードバック画面へ').enabled


def level_grid(e):
    return wl.sheet_grid(e)


def level_table(e):
    """The level grid: its headings and, per row label, the row's cells."""
    g = level_grid(e)
    heads = ui.table_headers(g)
    rows = {}
    order = []
    for r in range(ui.table_size(g)[0]):
        cells = [ui.read_text(ui.table_cell(g, r, c)) for c in range(len(heads))]
        if not cells[0]:
            continue
        rows[cells[0]] = cells
        order.append(cells[0])
    return heads, rows, order


below = wl.below_level_grid


def cells(table, rows):
    """The headings and the first `rows` rows a grid publishes (rows of height 0 are not)."""
    heads = ui.table_headers(table)
    rows = min(rows, ui.table_size(table)[0])
    return heads, [[ui.read_text(ui.table_cell(table, r, c)) for c in range(len(heads))] for r in range(rows)]


def click_label(e, label):
    return wl.pick_level(e, label, 0.8)


def picks_of(picks):
    """The picks grid's labels (its heading row, the row-label column and the empty ones left out)."""
    heads, _ = cells(picks, 0)
    return [h for h in heads[1:] if h and not h.startswith('R') or (h.startswith('R') and len(h) > 2)]


def check_level_grid(e, ref, tag):
    """Every row of the level grid: its mean and its ± against R."""
    heads, rows, order = level_table(e)
    print(f'{tag} level grid headings:', heads, flush=True)
    half_col = heads.index('信頼限界') if '信頼限界' in heads else None
    compared = 0
    for label in order:
        if label not in ref['level']:
            continue
        mean, half = ref['level'][label]
        row = rows[label]
        wl.check(near(row[1], mean, 0.0051), f'{tag}: level row {label} shows {row[1]}, R {mean:.4f}')
        if label != '平均' and wl.check(half_col is not None, f'{tag}: no half-width column in {heads}'):
            wl.check(near(row[half_col], half, 0.0051), f'{tag}: level row {label} ± {row[half_col]!r}, R {half:.4f}')
        compared += 1
    wl.check(compared == len(order), f'{tag}: {compared} of the level rows {order} compared with R')
    return order


def check_picks(picks_grid, ref, rows, tag):
    """Every value in a picks grid against R: a pick's level mean, "k*" the outer level's
    mean (RHeikin) or the grand mean (Heikin) of a finishing term."""
    heads, body = cells(picks_grid, rows)
    print(f'{tag} picks:', heads, body, flush=True)
    for row in body:
        outer = row[1].replace('Ｒ', 'R') if len(row) > 1 else ''
        for c, h in enumerate(heads):
            if c < 2 or not h or not row[c]:
                continue
            v = row[c].split('*')[-1]
            term = h.split('*')[-1]
            label = {'RHeikin': outer, 'Heikin': '平均'}.get(term, term)
            if label.startswith('-'):
                label = label[1:]
            if wl.check(label in ref['level'], f'{tag}: the pick {h} ({label}) is no level row'):
                wl.check(near(v, ref['level'][label][0], 0.0051), f'{tag}: pick {h} at {outer} shows {v}, R {ref["level"][label][0]:.4f}')


def check_means(means_grid, ref, side, outers, tag, terms=3):
    """A process-mean grid: per outer level its mean and ± (the row labels are not published);
    the mean is the sum of `terms` shown terms."""
    heads, body = cells(means_grid, len(outers))
    print(f'{tag} process means:', heads, body, flush=True)
    wl.check(len(body) == len(outers), f'{tag}: {len(body)} rows of process means for {len(outers)} outer levels')
    for row, o in zip(body, outers):
        fit, half = ref['pmean'][(side, o)]
        # The screen sums its terms as it shows them, each rounded to two decimals.
        wl.check(near(row[0], fit, 0.005 * terms + 0.001), f'{tag}: the process mean at {o} shows {row[0]}, R {fit:.4f}')
        wl.check(near(row[1], half, 0.0051), f'{tag}: its ± at {o} shows {row[1]}, R {half:.4f}')
    return body


# ---------------------------------------------------------------- the confirmation screen

def confirmation(k, ref, outer, runs, old, tag, terms):
    """The means carried over, then N, Ｒ選択 and 計算 at each outer level: every number
    against R. `old`: whether the old levels' parts should show; `terms`: the terms the
    process means sum as they show them."""
    tol = 0.005 * terms + 0.001
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    print(f'{tag} confirmation grids:', len(tables), flush=True)
    wl.shot(f'{tag}-confirmation')
    g8, limits = tables[0], tables[1]
    heads8, body8 = cells(g8, 1 + outer)
    print(f'{tag} means carried over:', heads8, body8, flush=True)
    labels8 = [r[0] for r in body8 if r[0]]
    has_old = any('旧水準' in lb for lb in labels8)
    wl.check(has_old == old, f'{tag}: the 旧水準 row is {"missing" if old else "shown"}: {labels8}')
    wl.check((len(tables) == 4) == old, f'{tag}: the confirmation shows {len(tables)} grids')
    wl.check(bool([lb for lb in ui.find_all(k, role='label') if 'showing' in lb.states and '現場' in (lb.name or '')]) == old,
             f'{tag}: the field section is {"missing" if old else "shown"}')
    for row in body8:
        if not row[0] or '旧水準' in row[0]:
            if row[0] and ('old', 1) in ref['pmean']:
                o = int(row[0][1]) if row[0].startswith('R') else 1
                wl.check(near(row[1], ref['pmean'][('old', o)][0], tol), f'{tag}: the old mean {row}, R {ref["pmean"][("old", o)]}')
            continue
        o = int(row[0][1:]) if row[0].startswith('R') else 1
        wl.check(near(row[1], ref['pmean'][('new', o)][0], tol), f'{tag}: the carried mean {row}, R {ref["pmean"][("new", o)][0]:.4f}')
    chosen = None  # "Ｒ選択" steps through the outer levels, its caption the level chosen
    for n in runs:
        ui.type_text(wl.text_box(k, 'Ｎ＝'), str(n))
        for o in range(1, outer + 1):
            while outer > 1 and chosen != o:
                press(k, 'Ｒ選択' if chosen is None else f'R{chosen}')
                chosen = 1 if chosen is None or chosen == outer else chosen + 1
            seen = press(k, '計算')
            wl.check(not seen, f'{tag}: 計算 at N {n} R{o} brought {seen}')
            _, lim = cells(limits, 1)
            print(f'{tag} N {n} outer {o}:', lim, flush=True)
            if outer > 1:
                wl.check(lim[0][0] == f'R{o}', f'{tag}: the limit row reads {lim[0]}, not R{o}\'s')
            fit = ref['pmean'][('new', o)][0]
            h = ref['limit'][('new', o, n)]
            wl.check(near(lim[0][1], fit, tol), f'{tag}: N {n} R{o}: the mean {lim[0]}, R {fit:.4f}')
            wl.check(near(lim[0][2], h, 0.0051), f'{tag}: N {n} R{o}: the limit {lim[0]}, R {h:.4f}')
        wl.shot(f'{tag}-confirmation-N{n}')


# ---------------------------------------------------------------- the studies

def refused_mean_row(e, picks_grid, means_grid, rows, tag, level):
    """On a finished side: a click on the level grid's "平均" row picks nothing (a message at
    most), the picks and the process means as they were; a click on a level of the grid is
    refused with a message, or starts the side afresh with its process mean emptied and
    the next button off, never a pick beside the mean computed."""
    before_picks, before_means = cells(picks_grid, rows), cells(means_grid, rows)
    seen = click_label(e, '平均')
    wl.shot(f'{tag}-mean-row-clicked')
    print(f'{tag} "平均" clicked:', seen, flush=True)
    wl.check(len(seen) <= 1, f'{tag}: a click on "平均" brought {seen}')
    wl.check(cells(picks_grid, rows) == before_picks, f'{tag}: a click on "平均" changed the picks: {cells(picks_grid, rows)}')
    wl.check(cells(means_grid, rows) == before_means, f'{tag}: a click on "平均" changed the process means')
    wl.check('平均' not in cells(picks_grid, rows)[0], f'{tag}: "平均" stands among the picks')
    seen = click_label(e, level)
    wl.shot(f'{tag}-finished-side-clicked')
    print(f'{tag} {level} clicked on the finished side:', seen, flush=True)
    if cells(picks_grid, rows) == before_picks:
        wl.check(len(seen) == 1, f'{tag}: a pick of {level} on the finished side brought {seen}, not one refusal')
        wl.check(cells(means_grid, rows) == before_means, f'{tag}: a refused pick of {level} changed the process means')
    else:
        _, after = cells(means_grid, rows)
        wl.check(all(not x for r in after for x in r), f'{tag}: {level} picked beside the process mean {after}')
        wl.check(not next_enabled(e), f'{tag}: the next button stays on after {level} started the side afresh')


def study_with_outer():
    """Study 1: R at 2 levels, the old levels compared; returns nothing, ends at トップへ."""
    tag = 'r2'
    w, table, data, symbols = plan_and_anova(2, True, 7, '-r2')
    decided = sources(table)
    print('kept, pooled, errors:', decided, flush=True)
    e = to_evaluation(w)
    for lb in ('A1', 'B1'):
        wl.check(not click_label(e, lb), f'{tag}: picking {lb} brought a message')
    press(e, '新水準選択完了')
    press(e, '工程平均')
    (picks_new, means_new), = below(e)
    wl.shot(f'{tag}-new-estimate')
    refused_mean_row(e, picks_new, means_new, 2, f'{tag}-new', 'D1')
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.5)
    press(e, 'Ｒ選択')
    for lb in ('A2', 'B2'):
        wl.check(not click_label(e, lb), f'{tag}: picking the old {lb} brought a message')
    press(e, '旧水準選択完了')
    press(e, '工程平均')
    (picks_new, means_new), (picks_old, means_old) = below(e)
    wl.shot(f'{tag}-old-estimate')
    refused_mean_row(e, picks_old, means_old, 1, f'{tag}-old', 'D2')
    _, _, order = level_table(e)
    ref = reference(data, 2, symbols, decided, order,
                    {('new', 1): ['A1', 'B1'], ('new', 2): ['A1', 'B1'], ('old', 1): ['A2', 'B2']}, runs=(1, 4))
    check_level_grid(e, ref, tag)
    check_picks(picks_new, ref, 2, f'{tag}-new')
    check_picks(picks_old, ref, 1, f'{tag}-old')
    check_means(means_new, ref, 'new', (1, 2), f'{tag}-new', 4)
    check_means(means_old, ref, 'old', (1,), f'{tag}-old', 4)
    wl.check(next_enabled(e), f'{tag}: the next button is off with both sides estimated')
    k = to_confirmation(e)
    confirmation(k, ref, 2, (1, 4), True, tag, 4)
    ui.menu_select(k, 'ファイル(&F)', 'トップへ(&T)')
    wl.boxes(1.5, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    ui.wait_window('計画 or 解析 ', timeout=10)
    wl.shot('top')


def study_without_outer():
    """Study 2: no R, no old levels, after study 1 in the same run."""
    tag = 'plain'
    w, table, data, symbols = plan_and_anova(1, False, 5, '-plain')
    decided = sources(table)
    print('kept, pooled, errors:', decided, flush=True)
    e = to_evaluation(w)
    four = ['A1', 'B2', 'D1', 'I1']
    for lb in four:
        wl.check(not click_label(e, lb), f'{tag}: picking {lb} brought a message')
    press(e, '新水準選択完了')
    press(e, '工程平均')
    (picks, means), = below(e)
    wl.shot(f'{tag}-four-estimate')
    _, _, order = level_table(e)
    ref = reference(data, 1, symbols, decided, order, {('new', 1): four, ('one', 1): ['A1']}, runs=(1, 4))
    check_level_grid(e, ref, tag)
    check_picks(picks, ref, 1, tag)
    check_means(means, ref, 'new', (1,), f'{tag}-four', 5)
    refused_mean_row(e, picks, means, 1, tag, 'I2')
    # The picks cleared by a click on the picks grid's first cell: the process mean, its
    # stars and the next button go with them.
    wl.click_table_cell(picks, 0, 0)
    seen = wl.boxes(0.8)
    wl.shot(f'{tag}-picks-cleared')
    heads, body = cells(picks, 1)
    print(f'{tag} picks after the clear:', heads, body, seen, flush=True)
    wl.check(not any(h for h in heads[1:] if h and h != '-1*Heikin'), f'{tag}: the picks after the clear: {heads}')
    _, mb = cells(means, 1)
    wl.check(all(not x for x in mb[0][1:]), f'{tag}: the process mean stays after the picks were cleared: {mb}')
    wl.check(not next_enabled(e), f'{tag}: the next button stays on after the picks were cleared')
    _, rows, _ = level_table(e)
    starred = [lb for lb, r in rows.items() if any(x.strip() == '*' for x in r[1:])]
    print(f'{tag} level rows with a star after the clear:', starred, flush=True)
    wl.check(not click_label(e, 'A1'), f'{tag}: picking A1 again brought a message')
    seen = press(e, '新水準選択完了')
    seen += press(e, '工程平均')
    wl.shot(f'{tag}-A1-estimate')
    (picks, means), = below(e)
    body = check_means(means, {'pmean': {('new', 1): ref['pmean'][('one', 1)]}}, 'new', (1,), f'{tag}-A1', 2)
    wl.check(next_enabled(e), f'{tag}: the next button is off with A1 estimated')
    k = to_confirmation(e)
    one = {'level': ref['level'], 'pmean': {('new', 1): ref['pmean'][('one', 1)]},
           'limit': {(s, o, n): h for (s, o, n), h in ref['limit'].items() if s == 'one'}}
    one['limit'] = {('new', o, n): h for (_, o, n), h in one['limit'].items()}
    confirmation(k, one, 1, (1, 4), False, tag, 2)
    return body


def main():
    wl.launch()
    study_with_outer()
    study_without_outer()


if __name__ == '__main__':
    wl.main(main)
