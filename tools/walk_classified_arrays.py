#!/usr/bin/python3
"""Walks a classified study on the array road as a user does, under Xvfb with a window
manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with
the pointer's clicks and the keyboard: the start page's 直交表, L18 chosen, A..E on columns
1..5 by the 割り付け tab's controls; 繰り返し数 4 (the four classes), 特性 計数分類値, the
classes named 優 良 可 不可 in the headings and the counts of tools/accumulation_reference.R's
L18 pasted from the clipboard; a fractional count typed and refused; 解析: each term's S, φ,
F and P値 read on the screen against R's (the textbook's formulas written apart), the band
graph in sight and saved as
a picture from its right click; 推定と確認 at A1 B3 C2 D1 E2 with a confirmation run: the estimate of each
cumulative class and its limits against R's; the study saved, the window closed, opened
again and the file read back: the same ANOVA and prediction.

Usage: tools/walk_classified_arrays.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the study's file to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did. Needs Rscript.
"""
import decimal
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
ui = wl.ui

TITLE = wa.TITLE
HERE = os.path.dirname(os.path.abspath(__file__))
FACTORS = [['A', '2', '0', '1'], ['B', '3', '0', '2'], ['C', '3', '0', '3'], ['D', '3', '0', '4'], ['E', '3', '0', '5']]
CLASSES = ['優', '良', '可', '不可']
LEVELS = {'A': '1', 'B': '3', 'C': '2', 'D': '1', 'E': '2'}


def shown(value, decimals):
    """A value as the tables show it: rounded half away from zero."""
    q = decimal.Decimal(1).scaleb(-decimals)
    return str(decimal.Decimal(repr(float(value))).quantize(q, rounding=decimal.ROUND_HALF_UP))


def reference():
    """R's L18 of four classes: its counts, each term's S, df, F and P, the estimates and half-widths."""
    out = subprocess.run(['Rscript', os.path.join(HERE, 'accumulation_reference.R')], capture_output=True,
                         text=True, timeout=120).stdout
    ref = {'counts': [], 'term': {}, 'test': {}, 'estimate': []}
    inside = counting = False
    for line in out.splitlines():
        f = line.split()
        if line.startswith('== '):
            inside = 'L18' in line
            continue
        if not inside or not f:
            continue
        if f[0] == 'counts:':
            counting = True
        elif counting and all(x.isdigit() for x in f):
            ref['counts'].append(f)
        else:
            counting = False
            if f[0] == 'term':
                ref['term'][f[1]] = dict(S=f[3], df=f[5])
            elif f[0] == 'test':
                ref['test'][f[1]] = dict(F=f[3], P=f[5])
            elif f[0] == 'estimate':
                ref['estimate'].append((f[2], f[4]))
    return ref


def walk():
    ref = reference()
    wl.check(len(ref['counts']) == 18 and len(ref['estimate']) == 3, f'R gave no L18: {ref}')
    study_path = os.path.join(wl.out, 'classified-l18.txt')
    wl.remove(study_path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L18(2^1×3^7)'), mouse=True)

    wa.tab(w, '割り付け')
    wa.assign(w, {'factor': FACTORS, 'interaction': []})
    wl.check(not wl.boxes(0.5), 'assigning brought a message')

    wa.tab(w, 'データ')
    spin = [s for s in ui.find_all(w, role='spin button', name='繰り返し数') if 'showing' in s.states]
    if wl.check(spin, 'no 繰り返し数'):
        ui.click(spin[0], mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', '4')
        wl.xdo('key', 'Return')
    wa.tab(w, '解析')
    wa.combo(w, '特性', '計数分類値')
    wl.check(not wl.boxes(0.5), 'choosing 計数分類値 brought a message')

    wa.tab(w, 'データ')
    data = wa.table_named(w, 'データ')
    if data:
        for k, name in enumerate(CLASSES):
            # A name the keyboard's mapping dropped on its way is typed again, once.
            for _ in range(2):
                wl.click_table_cell(data, 0, k)
                wl.xdo('type', '--delay', '40', name)
                wl.xdo('key', 'Return')
                if ui.table_texts(data)[0][k] == name:
                    break
                print(f'the class {name} typed reads {ui.table_texts(data)[0][k]!r}: typed again', flush=True)
        wl.check(ui.table_texts(data)[0][:4] == CLASSES, f'the classes read {ui.table_texts(data)[0]}')
        wl.to_clipboard('\r\n'.join('\t'.join(run) for run in ref['counts']) + '\r\n')
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('counts')
    # A fractional count: refused where typed, the cell as it was.
    if data:
        wl.click_table_cell(data, 3, 1)
        wl.xdo('type', '2.5')
        wl.xdo('key', 'Return')
        wl.message('実験ＮＯ3 の 2 番目の度数 2.5 は 0 以上の整数ではありません。')
        rows = ui.table_texts(data)
        wl.check(len(rows) > 3 and rows[3][1] == ref['counts'][2][1], f'the refused cell reads {rows[3:4]}')

    before = wa.anova_texts(w)
    by_label = {r[0]: r for r in before[1:]}
    for label, t in ref['term'].items():
        row = by_label.get(label)
        if wl.check(row, f'no ANOVA row {label}: {list(by_label)}'):
            want = [label, shown(t['S'], 3), t['df']]
            wl.check(row[:3] == want, f'the row {label} reads {row[:3]}, R gives {want}')
            test = ref['test'][label]
            wl.check(row[4].rstrip('*') == shown(test['F'], 2) and row[5] == shown(test['P'], 4),
                     f'the row {label} tests {row[4:6]}, R gives {shown(test["F"], 2)} {shown(test["P"], 4)}')
    graph = [g for g in ui.find_all(w, name='帯グラフ') if 'showing' in g.states]
    wl.check(graph, 'no band graph in sight')
    wl.shot('analysed')
    # The band graph saved as a picture from its right click (画像として保存, its access key).
    picture = os.path.join(wl.out, 'band-graph.png')
    wl.remove(picture)
    if graph:
        x, y, width, height = graph[0].extents
        ui.mouse_click((x + width // 2, y + min(height, 100) // 2), button=3)
        ui.press_keys('i')
        wl.file_dialog('画像として保存', picture)
        wl.check(wl.file_written(picture), 'the band graph was not saved')

    wa.tab(w, '推定と確認')
    levels = wa.table_named(w, '予測する水準')
    if levels:
        for r, row in enumerate(ui.table_texts(levels)):
            wl.click_table_cell(levels, r, 1)
            wl.xdo('type', LEVELS.get(row[0], ''))
            wl.xdo('key', 'Return')
    wa.type_into(w, '新水準の確認実験', '3 2 4 3')
    wl.xdo('key', 'Tab')
    wl.check(not wl.boxes(0.5), 'the confirmation brought a message')
    prediction = wa.table_named(w, '推定と確認')
    predicted = ui.table_texts(prediction) if prediction else []
    print('prediction', predicted, flush=True)
    # Each cumulative class's row (a confirmation's limits stand in a row of their own under it).
    estimated = [row for row in predicted if row and row[0].startswith('累積 ')]
    for j, (p, h) in enumerate(ref['estimate']):
        row = estimated[j] if j < len(estimated) else []
        lower = max(0.0, float(p) - float(h)) * 100
        upper = min(1.0, float(p) + float(h)) * 100
        want = [shown(float(p) * 100, 2), f'{shown(lower, 2)}〜{shown(upper, 2)}']
        wl.check(row[1:3] == want, f'cumulative class {j + 1} reads {row[1:3]}, R gives {want}')
    wl.shot('predicted')

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', study_path)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(study_path), 'the study was not written')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', study_path)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    after = wa.anova_texts(w)
    wl.check(after == before, f'the ANOVA read back differs:\n{before}\n{after}')
    wl.shot('read-back-analysis')
    wa.tab(w, '推定と確認')
    prediction = wa.table_named(w, '推定と確認')
    again = ui.table_texts(prediction) if prediction else []
    wl.check(again == predicted, f'the prediction read back differs:\n{predicted}\n{again}')
    wl.shot('read-back')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    args = sys.argv[1:]
    wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-classified-arrays',
             number_shots=True)
    wl.main(walk)
