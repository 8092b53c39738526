#!/usr/bin/python3
"""Walks dovrane to the band graph and the process-mean bar graph, as a user does, under
Xvfb over AT-SPI: counts in three ordered classes of 10 items (計数分類値) with the outer
factor R at two levels and the old levels compared (比較する); the plan, the data pasted,
the ANOVA table to its last step and its next button. On the evaluation screen the view
menu "グラフ表示(&G)" opens the band graph: a set name clicked before the start (the
message), "始めます", an R2 name clicked (refused), A1 clicked and its pick read in the pick
grid; the graph printed to a PDF. Then the evaluation finished (new levels A1 and B1, the
old level A2 at Ｒ選択), the confirmation screen: N, Ｒ選択, 計算, the field values
typed, 計算, then "GLF": the bar graph, "PRINT" to a PDF, "UNLOAD". Every state is shot in
OUT_DIR; the exit status is 1 when anything fell short.

Usage: tools/walk_bandgraph.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui
button = wl.button

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-bandgraph', number_shots=True)
out = wl.out
BAND = '帯グラフ'
BAR = '工程平均のグラフ   ' + wl.TITLE


def sheet_rows():
    """Per run and outer level: the counts of classes 1..3 and the 10 items; A and B tell."""
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(1, run) == 2 else 0
        b = 1 if wl.level(2, run) == 2 else 0
        cells = []
        for level in (1, 2):
            first = 1 + (run % 3) + a + (level - 1)
            second = 2 + (run % 2) + b
            cells += [str(first), str(second), str(10 - first - second), '10']
        rows.append(cells)
    return rows


def press(w, name=None, description=None, wait=0.6):
    b = button(w, name, description)
    if b is not None:
        ui.mouse_click(wl.centre(b))
    return b


def to_evaluation():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, kind='計数分類値', outer=2, samples=10, classes=3, compare=True)
    wl.graph_choice()
    wl.graph1(wl.SYMBOLS)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), sheet_rows(), 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    w = wl.open_anova(d)
    wl.anova_steps(w)
    wl.shot('anova-s3')
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    wl.check(not wl.boxes(0.6), 'the next button brought a message')
    wl.shot('evaluation')
    return e


def names(g):
    """The set names of the band graph: push buttons named by their captions."""
    return {b.name: b for b in ui.find_all(g, role='push button')
            if 'showing' in b.states and b.name and b.name not in ('印刷', '閉じる')}


def pick_rows(e):
    """The first rows of every shown table of the evaluation screen."""
    found = []
    for t in [t for t in ui.find_all(e, role='table') if 'showing' in t.states]:
        rows, cols = ui.table_size(t)
        found.append([[ui.read_text(ui.table_cell(t, r, c)) for c in range(min(cols, 8))] for r in range(min(rows, 7))])
    return found


def print_to_pdf(pdf, png):
    pd = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(pd, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdfs = [i for i in items if 'PDF' in i]
    if wl.check(pdfs, f'no PDF printer in the print dialog: {items}'):
        ui.select_item(combo, pdfs[0])
    ui.click(ui.find(pd, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', pdf)
    wl.file_written(pdf)
    seen = wl.boxes(0.5)
    wl.check(not seen, f'printing brought {seen}')
    if '印刷設定' in ui.windows():
        ui.click(ui.find(pd, role='button', name='キャンセル'), mouse=True)
    if not wl.check(os.path.exists(pdf), f'no PDF {pdf} written'):
        return ''
    subprocess.run(['pdftoppm', '-r', '80', '-png', pdf, os.path.join(wl.shots, png)], check=True)
    return subprocess.run(['pdftotext', '-layout', pdf, '-'], capture_output=True, text=True).stdout


def band_graph(e):
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    g = ui.wait_window(BAND, timeout=8)
    wl.shot('band-opened')
    shown = names(g)
    print('set names:', list(shown), flush=True)
    wl.check('A1' in shown, f'the band graph names {list(shown)}')
    ui.mouse_click(wl.centre(shown['A1']))
    seen = wl.boxes(1.0)
    wl.check(any('最初に，評価と工程平均」の画面でボタン(始めます)をクリックしてください' in t for _, t in seen),
             f'a name before the start brought {seen}')
    # The band graph leaves the evaluation screen's buttons in sight: the start button
    # clicked as a user clicks it, the screen raised by the click.
    press(e, '始めます', wait=0.8)
    wl.boxes(0.8)
    second = [n for n in shown if n.startswith('R2')]
    if wl.check(second, f'no set of outer level 2 among {list(shown)}'):
        ui.mouse_click(wl.centre(names(g)[second[0]]))
        seen = wl.boxes(1.0)
        wl.check(any('R1の付いた因子を選択して下さい' in t for _, t in seen), f'{second[0]} brought {seen}')
    before = pick_rows(e)
    ui.mouse_click(wl.centre(names(g)['A1']))
    seen = wl.boxes(1.0)
    after = pick_rows(e)
    print('A1 from the graph:', seen, after, flush=True)
    wl.check(after != before or seen, 'A1 from the graph picked nothing and said nothing')
    wl.shot('band-after-pick')
    # Printed.
    press(g, '印刷')
    text = print_to_pdf(os.path.join(out, 'band.pdf'), 'band-page')
    wl.check('3組' in text and 'A1' in text, f'the band page reads {text!r}')
    return g


def finish_evaluation(e, g):
    """The graph closed; B1 picked beside the graph's A1, 新水準選択完了 and 工程平均, then the
    old level A2 at Ｒ選択, 旧水準選択完了 and 工程平均."""
    ui.click(button(g, '閉じる'), mouse=True)
    grid, labels = wl.level_labels(e)
    print('level rows:', labels, flush=True)
    if 'B1' in labels:
        # Grid column 3, the first class (the hidden columns 1 and 2 are not published).
        wl.click_table_cell(grid, labels.index('B1'), 1)
        print('new pick B1', wl.boxes(0.8), flush=True)
    press(e, '新水準選択完了')
    print('new done:', wl.boxes(0.8), flush=True)
    press(e, '工程平均')
    print('process mean:', wl.boxes(0.8), flush=True)
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.6)
    press(e, 'Ｒ選択')
    wl.boxes(0.6)
    for label in ('A2',):
        if label in labels:
            wl.click_table_cell(grid, labels.index(label), 1)
            print('old pick', label, wl.boxes(0.8), flush=True)
    press(e, '旧水準選択完了')
    print('old done:', wl.boxes(0.8), flush=True)
    press(e, '工程平均')
    print('old process mean:', wl.boxes(0.8), flush=True)
    wl.shot('evaluation-finished')


def confirmation(e):
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    wl.boxes(0.6)
    k = ui.wait_window('まとめ ', timeout=10)
    wl.shot('confirm-arrived')
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '4')
    press(k, 'Ｒ選択')
    press(k, '計算')
    print('計算:', wl.boxes(0.8), flush=True)
    if len(tables) >= 3:
        honto = tables[2]
        for col, value in ((1, '30'), (2, '70')):
            wl.click_table_cell(honto, 0, col)
            wl.xdo('type', '--delay', '80', value)
            wl.xdo('key', 'Return')
    press(k, '計算')
    print('計算 again:', wl.boxes(0.8), flush=True)
    wl.shot('confirm-computed')
    return k


def bar_graph(k):
    ui.click(ui.find(k, role='push button', name='グラフ'), mouse=True)
    b = ui.wait_window(BAR, timeout=8)
    wl.shot('bar-graph')
    ui.click(ui.find(b, role='push button', name='印刷'), mouse=True)
    text = print_to_pdf(os.path.join(out, 'bar.pdf'), 'bar-page')
    wl.check('表示' in text and '1組' in text, f'the bar page reads {text!r}')
    ui.click(ui.find(b, role='push button', name='閉じる'), mouse=True)
    wl.check(BAR not in ui.windows(), 'UNLOAD left the bar graph open')
    wl.check('まとめ ' in ui.windows(), 'UNLOAD closed more than the bar graph')
    wl.shot('bar-closed')


def main():
    wl.launch()
    e = to_evaluation()
    g = band_graph(e)
    finish_evaluation(e, g)
    k = confirmation(e)
    bar_graph(k)
    wl.end(k)


if __name__ == '__main__':
    wl.main(main)
