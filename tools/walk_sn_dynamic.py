#!/usr/bin/python3
"""Walks a dynamic characteristic of dovrane's SN window as a user does, under Xvfb with a
window manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI
with the pointer's clicks and the keyboard: a study of measured data with the outer factor R at
two levels as the signal factor, R's level values 1 and 3 typed on スペックまとめ, its plan saved
and its data pasted (each run's outputs proportional to the signal); the data screen's 解析 >
ＳＮ比と感度, 動特性（ゼロ点比例） chosen (the run table with β), the responses 平均 and 標準偏差
checked beside η (the tables side by side, the graph's panels), 交互作用図 and
効果の半正規プロット opened; ＳＮ比を解析, the SN study's ANOVA and its フォームビュウ >
効果の半正規プロット(&H), the evaluation of the SN study with the new and the old levels, the
confirmation screen's フォームビュウ > 利得と確認実験: the confirmation's observations typed by
signal level (a column a side and level, headed by R's level value), each side's η and 判定,
the gain and 再現性 read, a value that is no number named, the observations saved. Every window
is checked to stand within the work area.

Usage: tools/walk_sn_dynamic.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is 1
when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-sn-dynamic', number_shots=True)
PLAN = os.path.join(wl.out, 'plan.txt')
GAIN = os.path.join(wl.out, 'gain.txt')
# The confirmation: two observations a side at M = 1 and at M = 3, the new levels' slope
# steeper and their scatter smaller (η 29.02 and 18.58 db).
CONFIRMATION = {1: (['12.0', '12.7'], ['37.3', '36.5']), 3: (['7.1', '8.2'], ['23.8', '21.9'])}


def signal_rows():
    """Two samples at M = 1 and at M = 3 a run, the slope raised by A and B, a small noise."""
    rows = []
    for run in range(1, 17):
        beta = 10 + (1.5 if wl.level(1, run) == 1 else -1.5) + (0.8 if wl.level(2, run) == 1 else -0.8)
        row = []
        for m in (1, 3):
            row += [f'{beta * m + ((run * 7 + s * 5 + m) % 9 - 4) * 0.15:.2f}' for s in (1, 2)] + ['2']
        rows.append(row)
    return rows


def type_level_values(s):
    """R's level values 1 and 3 typed into the level-value table."""
    table = [t for t in ui.find_all(s, role='table')][0]
    row = wl.table_row(table, 'R', col=0)
    first = wl.table_column(table, '水準1')
    if not wl.check(row is not None and first is not None, 'no row of R or no 水準1 on スペックまとめ'):
        return
    for k, value in enumerate(('1', '3')):
        wl.click_table_cell(table, row, first + k)
        wl.xdo('key', 'Return')
        wl.xdo('type', '--delay', '60', value)
        wl.xdo('key', 'Return')
    wl.shot('level-values')


def open_and_close(w, button, title, shot):
    wl.click_button(w, button, wait=1.0)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'{button} brought {seen}')
    p = ui.wait_window(title, timeout=8)
    wl.work_area(title)
    wl.shot(shot)
    wl.click_button(p, '閉じる')


def walk():
    wl.remove(PLAN)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.conditions(start, outer=2, samples=2, compare=True)
    wl.graph_choice()
    wl.graph1(wl.SYMBOLS)
    wl.confirm_and_next('直交表 ')
    s = ui.wait_window('スペックまとめ ', timeout=8)
    type_level_values(s)
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(PLAN)
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), signal_rows(), 0, 1)
    wl.boxes(0.5)
    wl.shot('data')

    ui.menu_select(d, '解析(&A)', 'ＳＮ比と感度(&N)')
    w = ui.wait_window('ＳＮ比と感度', timeout=10)
    wl.work_area('the SN window')
    wl.choose(w, '動特性（ゼロ点比例）')
    seen = wl.boxes(0.5)
    wl.check(not seen, f'the zero-point ratios brought {seen}')
    grids = ui.find_all(w, role='table')
    if wl.check(len(grids) >= 2, f'the window shows {len(grids)} tables'):
        heads = ui.table_headers(grids[0])
        wl.check([h.strip() for h in heads][:7] == ['実験ＮＯ', 'ｎ', '平均', '標準偏差', 'ＳＮ比 η(db)', '感度 S(db)', 'β'],
                 f'the run table heads {heads}')
        n = ui.read_text(ui.table_cell(grids[0], 0, 1))
        wl.check(n.strip() == '4', f'run 1 has {n} observations')
    wl.shot('sn-dynamic')
    for name in ('平均', '標準偏差'):
        boxes = [c for c in ui.find_all(w, role='check box', name=name) if 'showing' in c.states]
        if wl.check(boxes, f'no check box {name}'):
            ui.click(boxes[0], mouse=True)
    wl.shot('sn-dynamic-three-responses')
    open_and_close(w, '交互作用図', f'交互作用図  {wl.TITLE}', 'interaction-plots')
    open_and_close(w, '効果の半正規プロット', f'効果の半正規プロット  {wl.TITLE}', 'half-normal-eta')

    wl.click_button(w, 'ＳＮ比を解析', wait=1.0)
    seen = wl.boxes(0.8)
    wl.check([t for _, t in seen] == ['データをセーブしますか？'], f'ＳＮ比を解析 asked {seen}')
    d = ui.wait_window('データインプット ', timeout=8)
    labels = [l.name for l in ui.find_all(d, role='label') if 'ＳＮ比' in (l.name or '')]
    wl.check(any(l.endswith('（ＳＮ比　動特性ゼロ点比例）') for l in labels), f'the data screen is titled {labels}')
    wl.shot('sn-study-data')
    a = wl.open_anova(d)
    wl.anova_steps(a)
    wl.shot('sn-anova')
    ui.menu_select(a, 'フォームビュウ(&V)', '効果の半正規プロット(&H)')
    seen = wl.boxes(0.6)
    wl.check(not seen, f'the half-normal plot brought {seen}')
    h = ui.wait_window(f'効果の半正規プロット  {wl.TITLE}（ＳＮ比　動特性ゼロ点比例）', timeout=8)
    wl.work_area('the half-normal plot')
    wl.shot('half-normal-anova')
    wl.click_button(h, '閉じる')
    c = wl.sn_evaluation_to_confirmation(a)
    gain_window(c)
    wl.end(c, answer=True)


def type_cell(table, row, col, text):
    wl.click_table_cell(table, row, col)
    wl.xdo('type', '--delay', '60', text)
    wl.xdo('key', 'Return')


def gain_window(c):
    """The gain window of the dynamic study: the observations typed by signal level, the
    verdicts read, a value that is no number named, the observations saved."""
    ui.menu_select(c, 'フォームビュウ(&V)', '利得と確認実験(&G)')
    seen = wl.boxes(0.6)
    wl.check(not seen, f'the gain window brought {seen}')
    g = ui.wait_window('利得と確認実験', timeout=10)
    wl.work_area('the gain window')
    tables = [t for t in ui.find_all(g, role='table') if 'showing' in t.states]
    if not wl.check(len(tables) >= 2, f'the gain window shows {len(tables)} tables'):
        return
    data, result = sorted(tables, key=lambda t: t.extents[0])[:2]
    # The grid's last heading row: each column's signal level (the sides above it in sight).
    heads = [h.strip() for h in ui.table_headers(data)]
    wl.check(heads[1:5] == ['M1=1', 'M2=3', 'M1=1', 'M2=3'], f'the data grid heads {heads}')
    texts = ui.table_texts(data)
    first = next((i for i, r in enumerate(texts) if r and r[0].strip() == '1'), None)
    if not wl.check(first is not None, 'no row 1 in the data grid'):
        return
    for side, (m1, m3) in enumerate((CONFIRMATION[1], CONFIRMATION[3])):
        for level, values in enumerate((m1, m3)):
            for i, value in enumerate(values):
                type_cell(data, first + i, 1 + 2 * side + level, value)
    wl.shot('gain-dynamic')
    rows = ui.table_texts(result)
    print('gain results', rows, flush=True)
    etas = [r[2].strip() for r in rows[:2]] if len(rows) >= 2 and len(rows[0]) > 5 else []
    wl.check(etas == ['29.02', '18.58'], f'each side\'s η reads {rows}')
    # Each side's verdict as its η stands to its predicted η and limits on the screen.
    for r in rows[:2]:
        try:
            within = abs(float(r[2]) - float(r[3])) <= float(r[4].strip().lstrip('±'))
        except ValueError:
            wl.check(False, f'a side reads {r}')
            continue
        wl.check(r[5].strip() == ('限界内' if within else '限界外'), f'the verdict of {r}')
    values = [ui.read_text(t) for t in ui.find_all(g, role='text') if 'showing' in t.states]
    print('gain texts', values, flush=True)
    wl.check(sum(1 for v in values if str(v).endswith(' db')) >= 2, f'the gains read {values}')
    wl.check(any(str(v).endswith(' %') for v in values) or not any('再現性' == (l.name or '') and 'showing' in l.states
             for l in ui.find_all(g, role='label')), f'no 再現性 among {values}')
    # A value that is no number: named, nothing computed; then typed again.
    type_cell(data, first, 3, 'abc')
    notes = [l.name for l in ui.find_all(g, role='label') if 'showing' in l.states and '数値として読めません' in (l.name or '')]
    wl.check(notes == ['旧水準 の「abc」は数値として読めません。'], f'the note reads {notes}')
    wl.shot('gain-dynamic-refused')
    type_cell(data, first, 3, CONFIRMATION[3][0][0])
    wl.remove(GAIN)
    wl.click_button(g, '保存')
    wl.file_dialog('save', GAIN)
    wl.check(not wl.boxes(0.6), 'saving the gain brought a message')
    wl.check(os.path.exists(GAIN), 'the gain file was not written')
    wl.click_button(g, '閉じる')


if __name__ == '__main__':
    wl.main(walk)
