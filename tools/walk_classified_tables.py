#!/usr/bin/python3
"""Walks dovrane through two classified studies to the evaluation screen, as a user does,
under Xvfb over AT-SPI, and checks the tables of class averages there:

1. counts  多計数値, 3 ordered classes, 2 samples of 20 items, the outer factor R at 2
   levels; A, B and their interaction AB move class 1, and so does R crossed with A. After
   誤差統合, 評価 and 寄与率, A, B, AB and RA carry "*" (given with "*追加" where the test
   did not give it), then the next button.
2. shares  計量分類値, 3 ordered classes in per cent, one sample, no outer factor; a
   3-level factor A (typed "3A" beside the idle column "0") and B move class 1; the idle
   column "ア" is given "○" and pooled into the error before 誤差統合.

The level grid is read over AT-SPI: a table for every marked row in the order of the
table, each cell against the class averages computed here from the data typed (class
means, cumulative classes, the mean rows), a half-width wherever a cumulative class has a
value, and beside every level row the effective degrees of freedom of the mark grid (it
lies beyond the screen's right edge and is read over AT-SPI): the class term (C - 1 for
shares, C for counts) times the factor's own degrees of freedom (1 for a 2-level factor
or an interaction of two, 2 for the 3-level A), times R's beside the outer factor. The
grid is then scrolled sideways and looked at; the group labels must stay over their
columns.

Usage: tools/walk_classified_tables.py STUDY [BUILD_DIR] [OUT_DIR]
  STUDY: counts or shares.
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

study = sys.argv[1] if len(sys.argv) > 1 else 'counts'
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build,
         sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-cltables-' + study,
         shot_tag=study + '-', number_shots=True)
out = wl.out

STUDIES = {
    'counts': dict(kind='多計数値', classes=3, outer=2, samples=2, title='外観不良の改善',
                   symbols=wl.SYMBOLS, marked=('A', 'B', 'AB', 'RA'), pool=()),
    'shares': dict(kind='計量分類値', classes=3, outer=1, samples=1, title='粒度分布の改善',
                   symbols={0: '0', 1: '3A', 3: 'B', 7: 'C', 14: 'D'}, marked=(), pool=('ア',)),
}
S = STUDIES[study]
C, NS, NR = S['classes'], S['samples'], S['outer']
SHARE = S['kind'] == '計量分類値'


def a_level(run):
    """The level of A in a run: a 2-level A on column 1, or the 3-level A of columns 2 and 3
    (level 3 where the idle column 1 and column 2 both have level 2)."""
    if study == 'counts':
        return wl.level(1, run)
    return 3 if wl.level(1, run) == 2 and wl.level(2, run) == 2 else wl.level(2, run)


def values():
    """values[(r, s, run)] = the C class values typed."""
    v = {}
    for r in range(1, NR + 1):
        for s in range(1, NS + 1):
            for run in range(1, 17):
                a, b = a_level(run), wl.level(2 if study == 'counts' else 4, run)
                noise = (run * 7 + s * 5 + r * 3) % 3
                if study == 'counts':
                    c1 = 3 + (3 if a == 2 else 0) + (2 if b == 2 else 0) + (1 if a == b else 0) \
                        + (1 if (r == 1) == (a == 1) else 0) + noise
                    c2 = 5 + (run + s + r) % 3
                    v[(r, s, run)] = [c1, c2, 20 - c1 - c2]
                else:
                    c1 = 15.0 + {1: 0, 2: 10, 3: 8}[a] + (7 if b == 2 else 0) + noise * 1.5
                    c2 = 35.0 + (run % 4) * 1.2
                    v[(r, s, run)] = [round(c1, 1), round(c2, 1), round(100 - c1 - c2, 1)]
    return v


def text_of(x):
    return f'{x:g}' if isinstance(x, float) else str(x)


def sheet_rows(v):
    return [[text_of(x) for r in range(1, NR + 1) for s in range(1, NS + 1) for x in v[(r, s, run)]]
            for run in range(1, 17)]


# ---------------------------------------------------------------- the plan

def graph1(symbols):
    """Linear graph 1 with the symbols typed into their boxes, "e" into the other shown
    boxes; a 3-level factor hides the box of its interaction column."""
    g1 = ui.wait_window('線点図 1', timeout=8)
    wl.boxes(0.8)
    cols = wl.graph_boxes(g1)
    wl.check(len(cols) == 15, f'graph 1 shows {len(cols)} column boxes, not 15')
    ui.mouse_click(wl.centre(cols[0]))
    print('graph notes:', wl.drain(), flush=True)
    for i in sorted(symbols) + [i for i in range(15) if i not in symbols]:
        if 'showing' not in cols[i].states:
            continue
        if i not in symbols and ui.read_text(cols[i]):
            continue
        sym = symbols.get(i, 'e')
        ui.mouse_click(wl.centre(cols[i]))
        seen = wl.boxes(0.3)
        wl.xdo('type', '--delay', '40', sym)
        seen += wl.boxes(0.4)
        wl.check(not seen, f'graph 1: typing "{sym}" into the box of column {i + 1} brought {seen}')
    got = [ui.read_text(b) for b in cols]
    print('graph 1 boxes:', got, flush=True)
    wl.shot('graph1-typed')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    seen = wl.boxes(0.8)
    wl.check(not seen, f'graph 1: 確定 brought {seen}')
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)


def plan():
    start = wl.start()
    wl.conditions(start, kind=S['kind'], outer=NR, samples=NS, classes=C, title=S['title'])
    wl.graph_choice()
    graph1(S['symbols'])
    a = ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    wl.shot('array')
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))


def data_screen(v):
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    grid = wl.sheet_grid(d)
    rows = sheet_rows(v)
    wl.paste_block(d, grid, rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('data-pasted')
    return d


HINT_ADDO = '○追加\u3000これを押してから\u3000選択欄をクリック'


def anova(d):
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    w = ui.wait_window('分散分析 ', timeout=20)
    if S['pool']:
        built = wl.save_anova_as(w, os.path.join(out, 'anova-built.txt'))
        rows = [row[1] for row in built['cells']]
        ui.click(ui.find(w, role='radio button', description=HINT_ADDO), mouse=True)
        grid = wl.sheet_grid(w)
        for sym in S['pool']:
            if wl.check(sym in rows, f'the ANOVA table has no row {sym}'):
                wl.click_table_cell(grid, wl.table_row(grid, sym), 8)
    wl.anova_steps(w)
    table = wl.save_anova_as(w, os.path.join(out, 'anova-evaluated.txt'))
    print(wl.anova_text(table), flush=True)
    rows = [row[1] for row in table['cells']]
    unmarked = [s for s in S['marked'] if not table['cells'][rows.index(s)][6]]
    print('marked by the F tests:', [r[1] for r in table['cells'] if r[1] and r[6] and r[1] != '(m)'],
          '; "*" given to', unmarked, flush=True)
    if unmarked:
        ui.click(ui.find(w, role='radio button', description='*追加　これを押してから評価欄をクリック'), mouse=True)
        grid = wl.sheet_grid(w)
        for sym in unmarked:
            wl.click_table_cell(grid, wl.table_row(grid, sym), 6)
    wl.shot('anova-marked')
    return w, wl.save_anova_as(w, os.path.join(out, 'anova.txt'))


# ---------------------------------------------------------------- the tables, recomputed

def expected_tables(v, table):
    """The labels and cells of the tables of the marked rows: {label: cells} in order,
    cells = class averages, cumulative classes (None for a mean row's half-widths)."""
    last = C - 1 if SHARE else C  # ordered classes: the last of a share is the whole
    rows = [(r, row) for r, row in enumerate(table['cells']) if r >= 2 and row[1] and row[6]
            and not row[1].startswith(('e', '(', 'S'))]
    rows.sort(key=lambda x: (x[0] >= 17, float(x[1][10] or 0)))
    marked = [row[1] for _, row in rows]
    col_of = {sym: box + 1 for box, sym in enumerate(table_symbols(table))}

    def avg(select):
        keys = [k for k in v if select(*k)]
        a = [sum(v[k][c] for k in keys) / len(keys) for c in range(C)]
        return a

    def cum(a):
        out_, acc = [], 0.0
        for x in a[:last]:
            acc += x
            out_.append(acc)
        return out_

    def lvl(sym, run):
        if sym == 'A' and study == 'shares':
            return a_level(run)
        return wl.level(col_of[sym], run)

    overall = avg(lambda r, s, run: True)
    want = []
    done3 = set()
    for sym in marked:
        if sym.endswith(('12', '13')) and not sym.startswith('R'):
            x = sym[0]
            if x in done3:
                continue
            done3.add(x)
            # The components: X12 over the runs whose idle column 1 is at level 1 (levels 1
            # and 2), X13 over the others (levels 1 and 3); level 1 their mean, the other
            # levels shifted by their component's distance from it.
            idle = lambda run: wl.level(1, run)
            a12 = {h: avg(lambda r, s, run, h=h: idle(run) == 1 and a_level(run) == h) for h in (1, 2)}
            a13 = {h: avg(lambda r, s, run, h=h: idle(run) == 2 and a_level(run) == h) for h in (1, 3)}
            base = [(a12[1][c] + a13[1][c]) / 2 for c in range(C)]
            levels = [base, [a12[2][c] + base[c] - a12[1][c] for c in range(C)],
                      [a13[3][c] + base[c] - a13[1][c] for c in range(C)]]
            for h, a in enumerate(levels, 1):
                want.append((f'{x}{h}', a, cum(a), True))
            m = [(2 * levels[0][c] + levels[1][c] + levels[2][c]) / 4 for c in range(C)]
            want.append(('平均', m, cum(m), False))
        elif len(sym) == 1 and sym != 'R':
            for h in (1, 2):
                a = avg(lambda r, s, run, h=h: lvl(sym, run) == h)
                want.append((f'{sym}{h}', a, cum(a), True))
            want.append(('平均', overall, cum(overall), False))
        elif len(sym) == 2 and not sym.startswith('R'):
            cells = []
            for i in (1, 2):
                for j in (1, 2):
                    a = avg(lambda r, s, run, i=i, j=j: lvl(sym[0], run) == i and lvl(sym[1], run) == j)
                    cells.append(a)
                    want.append((f'{sym[0]}{i}{sym[1]}{j}', a, cum(a), True))
            m = [sum(c[k] for c in cells) / 4 for k in range(C)]
            want.append(('平均', m, cum(overall), False))
        elif sym == 'R':
            levs = []
            for q in range(1, NR + 1):
                a = avg(lambda r, s, run, q=q: r == q)
                levs.append(a)
                want.append((f'R{q}', a, cum(a), True))
            m = [sum(x[k] for x in levs) / NR for k in range(C)]
            want.append(('平均', m, cum(overall), False))
        elif len(sym) == 2:
            f = sym[1]
            for q in range(1, NR + 1):
                for h in (1, 2):
                    a = avg(lambda r, s, run, q=q, h=h: r == q and lvl(f, run) == h)
                    want.append((f'R{q}{f}{h}', a, cum(a), True))
            want.append(('平均', overall, cum(overall), False))
    return marked, want


def table_symbols(table):
    """The array's column symbols as the ANOVA table's rows 2..16 carry them before sorting:
    the symbols typed on the graph (a 3-level A shows as A12 and A13)."""
    syms = []
    for box in range(15):
        sym = S['symbols'].get(box, 'e')
        syms.append(sym)
    return syms


def close(x, y):
    return abs(x - y) <= 0.0051


def expected_df(label):
    """The effective degrees of freedom beside a level row, from its label (A1, A1B2, R1,
    R1A2): the class term times the factor's own, times R's beside the outer factor."""
    cls = C - 1 if SHARE else C
    own = lambda f: 2 if study == 'shares' and f == 'A' else 1  # noqa: E731
    if label.startswith('R'):
        rest = label[2:]
        return (NR - 1) * cls * (own(rest[0]) if rest else 1)
    return cls * own(label[0]) * (own(label[2]) if len(label) == 4 else 1)


def evaluation(w, table, v):
    marked, want = expected_tables(v, table)
    print('marked rows:', marked, flush=True)
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'the next button brought {seen}')
    wl.shot('evaluation')
    grid = wl.sheet_grid(e)
    last = C - 1 if SHARE else C
    # The table's columns by their headings: the grid's storage columns 1 and 2 are hidden
    # and not published, so no grid column number holds.
    cols = wl.LevelColumns(grid)
    print('level grid headings:', cols.heads, flush=True)
    wanted = [cols.class_(k) for k in range(1, C + 1)] + [cols.cumulative(n) for n in range(1, last + 1)] \
        + [cols.shared] + [cols.limit(n) for n in range(1, last + 1)]
    wl.check(None not in wanted and cols.cumulative(last + 1) is None and cols.limit(last + 1) is None,
             f'the level grid is headed {cols.heads}: not {C} classes and {last} cumulative classes')
    labels = [ui.read_text(ui.table_cell(grid, r, 0)) for r in range(len(want) + 1)]
    print('level grid labels:', labels, flush=True)
    wl.check(labels == [x[0] for x in want] + [''], f'level labels {labels}, expected {[x[0] for x in want]}')
    checked = 0
    for r, (label, a, cu, level_row) in enumerate(want):
        cell = lambda c: ui.read_text(ui.table_cell(grid, r, c)) if c is not None else None  # noqa: E731
        cls = [cell(cols.class_(k)) for k in range(1, C + 1)]
        cums = [cell(cols.cumulative(n)) for n in range(1, last + 1)]
        halves = [cell(cols.limit(n)) for n in range(1, last + 1)]
        shared = cell(cols.shared)
        print(label, cls, cums, shared, halves, flush=True)
        for k in range(C):
            wl.check(close(float(cls[k] or 'nan'), a[k]), f'{label}: class {k + 1} shows {cls[k]}, the data give {a[k]:.4f}')
        for n in range(last):
            wl.check(close(float(cums[n] or 'nan'), cu[n]),
                     f'{label}: cumulative {n + 1} shows {cums[n]}, the data give {cu[n]:.4f}')
            hw = halves[n]
            if level_row:
                wl.check(hw and len(hw.split('.')[-1]) == 2 and float(hw) > 0, f'{label}: half-width {n + 1} is {hw!r}')
            else:
                wl.check(hw == '', f'{label}: the mean row has a half-width {hw!r}')
        wl.check(shared == '', f'{label}: the "±" column holds {shared!r}')
        checked += 1
    wl.check(checked == len(want), 'not every row was read')
    tables = [t for t in ui.find_all(e, role='table') if 'showing' in t.states]
    marks = next((t for t in tables if '実効自由度' in ui.table_headers(t)), None)
    if wl.check(marks is not None, 'no grid headed 実効自由度'):
        for r, (label, _, _, level_row) in enumerate(want):
            got = ui.read_text(ui.table_cell(marks, r, 0))
            want_df = f'{expected_df(label):g}' if level_row else ''
            wl.check(got == want_df, f'{label}: the mark grid reads {got!r}, the design gives {want_df!r}')
        print('effective degrees of freedom:',
              {label: ui.read_text(ui.table_cell(marks, r, 0)) for r, (label, *_) in enumerate(want) if label != '平均'},
              flush=True)
    return e, grid


def look_sideways(e, grid):
    """The level grid scrolled to the right, key by key; the group labels stay over their
    columns."""
    # The grid has the focus as the screen loads. A click on it before "始めます" would only
    # bring that button's prompt, and with no window manager the keys then reach no window.
    labels = {lb.name: lb for lb in ui.find_all(e, role='label') if lb.name in ('データ', '累積データ', '信頼限界')}
    before = {n: lb.extents[0] for n, lb in labels.items()}
    print('group labels before:', before, flush=True)
    for i in range(2 * C + 4):
        wl.xdo('key', 'Right')
    wl.shot('evaluation-right')
    labels = {lb.name: lb for lb in ui.find_all(e, role='label') if lb.name in ('データ', '累積データ', '信頼限界')}
    after = {n: lb.extents[0] for n, lb in labels.items()}
    print('group labels after:', after, flush=True)
    wl.check('信頼限界' in after and after['信頼限界'] < before.get('信頼限界', 0),
             f'the label 信頼限界 did not move with the scrolled columns: {before} -> {after}')
    for i in range(2 * C + 4):
        wl.xdo('key', 'Left')
    wl.shot('evaluation-left-again')


def main():
    v = values()
    plan()
    d = data_screen(v)
    w, table = anova(d)
    print(wl.anova_text(table), flush=True)
    e, grid = evaluation(w, table, v)
    look_sideways(e, grid)
    wl.end(e)


if __name__ == '__main__':
    wl.main(main)
