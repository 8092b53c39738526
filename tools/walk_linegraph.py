#!/usr/bin/python3
"""Walks dovrane to the line graph of level means, as a user does, under Xvfb over AT-SPI:
the plan, the data pasted, the ANOVA table to its last step, the next button to the
evaluation screen, then its view menu "グラフ表示(&G)". On the graph: a level label clicked
before the evaluation was started (the message), "始めます" on the evaluation screen, a
label clicked again and its pick read in the evaluation screen's pick grid, "グラフ拡大"
twice, "Ｘ軸目盛り変更" answered with 15, the preview and its "閉じる", "印刷" to a PDF
whose page is kept as a PNG; every step leaves a screenshot in OUT_DIR. The exit status is
1 when anything fell short.

Usage: tools/walk_linegraph.py CASE [BUILD_DIR] [OUT_DIR]
  CASE: measured-r (measured data, 2 samples, R at 2 levels), class2 (two-class counts of
  10 items, no R).
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

case = sys.argv[1]
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build,
         sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-linegraph-' + case, shot_tag=case + '-', number_shots=True)
out = wl.out

CASES = {
    'measured-r': dict(kind='単純計量値', classes=None, outer=2, samples=2),
    'class2': dict(kind='計数分類値', classes=2, outer=1, samples=10),
}
C = CASES[case]
GRAPH = '折れ線グラフ'


def sheet_rows():
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(1, run) == 2 else 0
        b = 2 if wl.level(2, run) == 2 else 0
        cells = []
        for level in range(1, C['outer'] + 1):
            if C['classes']:
                first = 2 + (run % 3) + (3 if a else 0)
                cells += [str(first), str(C['samples'] - first), str(C['samples'])]
            else:
                for s in range(1, C['samples'] + 1):
                    cells.append(f'{50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4:.1f}')
                cells.append(str(C['samples']))
        rows.append(cells)
    return rows


def to_evaluation():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, kind=C['kind'], outer=C['outer'], samples=C['samples'], classes=C['classes'])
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
    return e


def labels(g):
    """The level labels of the graph: push buttons named by their captions."""
    return [b for b in ui.find_all(g, role='push button') if 'showing' in b.states and b.name and
            b.name not in ('印刷', 'プレビュウ', '閉じる', 'Ｘ軸目盛り変更', 'グラフ拡大', 'グラフ縮小')]


def press(window, name):
    ui.click(ui.find(window, role='button', name=name), mouse=True)


def pick_grid_texts(e):
    """Row 0 of the evaluation screen's new-level pick grid."""
    tables = [t for t in ui.find_all(e, role='table') if 'showing' in t.states]
    found = []
    for t in tables:
        rows, cols = ui.table_size(t)
        head = [ui.read_text(ui.table_cell(t, 0, c)) for c in range(min(cols, 8))] if rows else []
        found.append(head)
    return found


def graph_walk(e):
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    g = ui.wait_window(GRAPH, timeout=8)
    wl.shot('graph-opened')
    names = [b.name for b in labels(g)]
    print('graph labels:', names, flush=True)
    wl.check(names and names[0] == 'A1', f'the graph shows the labels {names}')
    # Before the start: the message, nothing picked.
    ui.mouse_click(wl.centre(labels(g)[0]))
    seen = wl.boxes(1.0)
    wl.check(any('最初に，評価と工程平均」の画面でボタン(始めます)をクリックしてください' in t for _, t in seen),
             f'a label before the start brought {seen}')
    # The start, then A1 picked from the graph.
    start = ui.find(e, role='button', name='始めます')
    ui.mouse_click(wl.centre(start))
    wl.boxes(0.8)
    before = pick_grid_texts(e)
    ui.mouse_click(wl.centre(labels(g)[0]))
    seen = wl.boxes(1.0)
    after = pick_grid_texts(e)
    print('pick grids before:', before, 'after:', after, 'messages:', seen, flush=True)
    wl.check(after != before or seen, f'the click on {names[0]} picked nothing and said nothing: {after}')
    wl.shot('evaluation-after-pick')
    # Zoom twice, the pitch 15.
    for _ in range(2):
        press(g, 'グラフ拡大')
        g = ui.wait_window(GRAPH, timeout=8)
    wl.shot('zoomed-twice')
    press(g, 'Ｘ軸目盛り変更')
    q = ui.wait_window('Ｘ軸設定', timeout=5)
    wl.shot('pitch-question')
    ui.type_text([t for t in ui.find_all(q, role='text') if 'showing' in t.states][0], '15')
    ui.click(ui.find(q, role='button', name='OK'), mouse=True)
    g = ui.wait_window(GRAPH, timeout=8)
    wl.shot('pitch-15')
    # The preview and back.
    press(g, 'プレビュウ')
    p = ui.wait_window('印刷プレビュー', timeout=5)
    wl.shot('preview')
    shown = [b for b in ui.find_all(p, role='push button', name='閉じる') if 'showing' in b.states]
    ui.mouse_click(wl.centre(shown[0]))
    g = ui.wait_window(GRAPH, timeout=8)
    wl.shot('preview-closed')
    # Printed to a PDF.
    pdf = os.path.join(out, 'graph.pdf')
    wl.remove(pdf)
    press(g, '印刷')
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
    if wl.check(os.path.exists(pdf), 'no PDF written'):
        subprocess.run(['pdftoppm', '-r', '80', '-png', pdf, os.path.join(wl.shots, case + '-page')], check=True)
        text = subprocess.run(['pdftotext', '-layout', pdf, '-'], capture_output=True, text=True).stdout
        wl.check('因子記号' in text and names[0] in text, f'the page reads {text!r}')
    wl.shot('after-print')
    return g


def main():
    wl.launch()
    e = to_evaluation()
    wl.shot('evaluation')
    graph_walk(e)
    wl.end(e)


if __name__ == '__main__':
    wl.main(main)
