#!/usr/bin/python3
"""Walks dovrane to the estimate and the confirmation of a 3-level factor, as a user does,
under Xvfb over AT-SPI: measured data with two samples per run and no outer factor; on
linear graph 1 the idle column "0" in box 1, the 3-level factor "3A" in box 2, B, C and D,
"e" in the other shown boxes; data in which A and B are strong pasted into the sheet;
"分散分析表へ", 誤差統合, 評価 and 寄与率 (A12, A13 and B given "*" where the F tests did not
give it); then the evaluation screen:

- the mark grid beside A1, A2 and A3 must read 2 (the factor's two degrees of freedom) and
  beside B1 and B2 1 (the grid stands beyond the screen's right edge, as laid out; it is
  read over AT-SPI);
- "始めます", the best level of A (the largest mean) picked alone, "新水準選択完了",
  "工程平均": the estimate is that level's mean, and its half-width is
  sqrt(qf(.95, 1, fe) * Ve / (32 / 3)), computed by R, with Ve and fe the error term that
  the ANOVA screen tests A against (the row whose variance divides A12's variance into its
  F value);
- on to the confirmation screen, N = 5, "計算": the limit is
  sqrt((3 / 32 + 1 / 5) * qf(.95, 1, fe) * Ve), computed by R.

Screenshots go to OUT_DIR/shots; the exit status is 1 when anything fell short.

Usage: tools/walk_threelevel.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs, and Rscript.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-threelevel', number_shots=True)
out = wl.out
SAMPLES = 2
N = 16 * SAMPLES
SYMBOLS = {0: '0', 1: '3A', 3: 'B', 7: 'C', 14: 'D'}  # graph box -> symbol; the other shown boxes "e"


def a_level(run):
    """The 3-level A of columns 2 and 3: level 3 where the idle column 1 and column 2 both
    have level 2, else column 2's level."""
    return 3 if wl.level(1, run) == 2 and wl.level(2, run) == 2 else wl.level(2, run)


def value(run, s):
    a, b, c, d = a_level(run), wl.level(4, run), wl.level(8, run), wl.level(15, run)
    y = 50 + {1: 0, 2: 5, 3: 9}[a] + 4 * (b == 2) + 0.6 * (c == 2) + 0.3 * (d == 2)
    return round(y + ((run * 7 + s * 5) % 9) * 0.3, 1)


def sheet_rows():
    return [[f'{value(run, s):.1f}' for s in range(1, SAMPLES + 1)] + [str(SAMPLES)] for run in range(1, 17)]


def number(text):
    try:
        return float(str(text).replace('±', ''))
    except (TypeError, ValueError):
        return None


def r_values(fe, ve):
    """The half-widths computed by R: the process mean of one level of A (ne = N / (1 + 2))
    and the confirmation of 5 runs."""
    expr = (f'F <- qf(.95, 1, {fe}); ne <- {N} / 3; '
            f'cat(sprintf("%.10f %.10f", sqrt(F * {ve!r} / ne), sqrt((1 / ne + 1 / 5) * F * {ve!r})))')
    got = subprocess.run(['Rscript', '-e', expr], capture_output=True, text=True)
    wl.check(got.returncode == 0, f'Rscript failed: {got.stderr}')
    h, k = (float(x) for x in got.stdout.split())
    return h, k


# ---------------------------------------------------------------- plan, data, ANOVA

def graph1():
    """Linear graph 1 with the symbols typed into their boxes, "e" into the other shown boxes
    (the 3-level factor hides the box of its column with the idle one)."""
    g1 = ui.wait_window('線点図 1', timeout=8)
    wl.boxes(0.8)
    cols = wl.graph_boxes(g1)
    wl.check(len(cols) == 15, f'graph 1 shows {len(cols)} column boxes, not 15')
    ui.mouse_click(wl.centre(cols[0]))
    print('graph notes:', wl.drain(), flush=True)
    for i in sorted(SYMBOLS) + [i for i in range(15) if i not in SYMBOLS]:
        if 'showing' not in cols[i].states:
            continue
        if i not in SYMBOLS and ui.read_text(cols[i]):
            continue
        sym = SYMBOLS.get(i, 'e')
        ui.mouse_click(wl.centre(cols[i]))
        seen = wl.boxes(0.3)
        wl.xdo('type', '--delay', '40', sym)
        seen += wl.boxes(0.4)
        wl.check(not seen, f'graph 1: typing "{sym}" into the box of column {i + 1} brought {seen}')
    got = [ui.read_text(b) for b in cols]
    print('graph 1 boxes:', got, flush=True)
    wl.check(got[0] == 'ア' and got[1] == '3A', f'graph 1 boxes read {got}')
    wl.shot('graph1-typed')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    seen = wl.boxes(0.8)
    wl.check(not seen, f'graph 1: 確定 brought {seen}')
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)


def plan():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=1, samples=SAMPLES)
    wl.graph_choice()
    graph1()
    ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    wl.shot('array')
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))


def data():
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), sheet_rows(), 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('data-pasted')
    return d


def error_of(table, sym):
    """The error term the table tests row sym against: the error row whose variance V (S /
    df) makes V(sym) / V the F value shown beside sym, with its df and V."""
    rows = wl.anova_rows(table)
    v, f0 = number(rows[sym][3]) / number(rows[sym][2]), number(rows[sym][5])
    best = None
    for s, row in rows.items():
        if s.startswith(('(e', 'e')) and number(row[2]) and number(row[3]):
            ve = number(row[3]) / number(row[2])
            # S shown with three decimals: the ratio may lie a little off the F value shown.
            if abs(v / ve - f0) <= 0.005 + 1e-3 * f0 and (best is None or abs(v / ve - f0) < best[3]):
                best = (s, int(number(row[2])), ve, abs(v / ve - f0))
    return best and best[:3]


def anova(d):
    w = wl.open_anova(d)
    wl.anova_steps(w)
    table = wl.save_anova_as(w, os.path.join(out, 'anova-evaluated.txt'))
    print(wl.anova_text(table), flush=True)
    rows = [row[1] for row in table['cells']]
    by = wl.anova_rows(table)
    wanted = ('A12', 'A13', 'B')
    wl.check(all(s in by for s in wanted), f'the ANOVA table lacks one of {wanted}: {sorted(by)}')
    missing = [s for s in wanted if s in by and not by[s][6]]
    print('marked by the F tests:', [s for s in by if by[s][6] and s != '(m)'], '; "*" given to', missing, flush=True)
    if missing:
        ui.click(ui.find(w, role='radio button', description='*追加　これを押してから評価欄をクリック'), mouse=True)
        grid = wl.sheet_grid(w)
        for sym in missing:
            wl.click_table_cell(grid, wl.table_row(grid, sym), 6)
    wl.shot('anova-marked')
    table = wl.save_anova_as(w, os.path.join(out, 'anova.txt'))
    err = error_of(table, 'A12')
    wl.check(err is not None, 'no error row explains the F value of A12')
    print('A is tested against', err, flush=True)
    return w, err


# ---------------------------------------------------------------- evaluation and confirmation

def tables_of(window):
    tables = [t for t in ui.find_all(window, role='table') if 'showing' in t.states]
    return tables, {id(t): ui.table_headers(t) for t in tables}


def evaluation(w, err):
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    wl.boxes(0.6)
    tables, heads = tables_of(e)
    levels = max(tables, key=lambda t: t.extents[2] * t.extents[3])
    marks = next(t for t in tables if '実効自由度' in heads[id(t)])
    labels = []
    for r in range(ui.table_size(levels)[0]):
        label = ui.read_text(ui.table_cell(levels, r, 0))
        if not label and labels and not labels[-1]:
            break
        labels.append(label)
    print('level labels:', labels, flush=True)
    wl.shot('evaluation')
    df = {lab: ui.read_text(ui.table_cell(marks, r, 0)) for r, lab in enumerate(labels) if lab and lab != '平均'}
    print('effective degrees of freedom:', df, flush=True)
    for lab in ('A1', 'A2', 'A3'):
        wl.check(df.get(lab) == '2', f'the mark grid beside {lab} reads {df.get(lab)!r}, not 2')
    for lab in ('B1', 'B2'):
        wl.check(df.get(lab) == '1', f'the mark grid beside {lab} reads {df.get(lab)!r}, not 1')
    means = {lab: ui.read_text(ui.table_cell(levels, labels.index(lab), 1)) for lab in ('A1', 'A2', 'A3')}
    best = max(means, key=lambda lab: number(means[lab]))
    print('A means:', means, 'best:', best, flush=True)
    ui.click(ui.find(e, role='button', name='始めます'), mouse=True)
    wl.boxes(1.0)
    wl.click_table_cell(levels, labels.index(best), 1)
    seen = wl.boxes(0.8)
    wl.check(not seen, f'the pick of {best} brought {seen}')
    for name in ('新水準選択完了', '工程平均'):
        ui.click(ui.find(e, role='button', name=name), mouse=True)
        seen = wl.boxes(0.6)
        wl.check(not seen, f'{name} brought {seen}')
    tables, heads = tables_of(e)
    pm = sorted((t for t in tables if heads[id(t)] and heads[id(t)][0] == '工程平均'), key=lambda t: t.extents[1])[0]
    mean, half = (ui.read_text(ui.table_cell(pm, 0, c)) for c in (0, 1))
    wl.shot('estimate')
    print(f'estimate {best}: {mean} ± {half}', flush=True)
    wl.check(mean == means[best], f'the estimate {mean!r} is not the mean of {best}, {means[best]!r}')
    _, fe, ve = err
    h, k = r_values(fe, ve)
    print(f'R: sqrt(qf(.95, 1, {fe}) * {ve:.6f} / (32 / 3)) = {h:.6f}; confirmation of 5 runs {k:.6f}', flush=True)
    # Ve from the table's S / df, both shown with three decimals: a tie of the last digit may
    # fall either way.
    wl.check(half == f'{h:.2f}' or abs(number(half) - h) <= 0.0051,
             f'the half-width {half!r}, R gives {h:.4f} (twice the df would give {h * (5 / 3) ** 0.5:.4f})')
    return e, mean, k


def confirmation(e, mean, k_want):
    ui.click(ui.find(e, role='button', description='確認実験とフイードバック画面へ'), mouse=True)
    wl.boxes(0.6)
    k = ui.wait_window('まとめ ', timeout=10)
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    limits = tables[1]
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '5')
    ui.click(ui.find(k, role='button', name='計算'), mouse=True)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'計算 brought {seen}')
    row = [ui.read_text(ui.table_cell(limits, 0, c)) for c in range(3)]
    print('confirmation limit row:', row, flush=True)
    wl.shot('confirmation')
    wl.check(row[1] == mean, f'the confirmation screen carries {row[1]!r}, the estimate was {mean!r}')
    got = number(row[2])
    wl.check(got is not None and (row[2] == f'±{k_want:.2f}' or abs(got - k_want) <= 0.0051),
             f'the limit of 5 runs {row[2]!r}, R gives {k_want:.4f}')
    return k


def main():
    wl.launch()
    plan()
    w, err = anova(data())
    e, mean, k = evaluation(w, err)
    k = confirmation(e, mean, k)
    wl.end(k)


if __name__ == '__main__':
    wl.main(main)
