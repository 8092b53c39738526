#!/usr/bin/python3
"""Walks dovrane to the ANOVA screen for one kind of study, as a user does, under Xvfb over
AT-SPI, and keeps what it saw: the conditions typed and clicked, linear graph 1 with its
symbols typed, the array (with the split-plot pattern button pressed once for pattern 1:
groups of 1, 2, 4 and 8 columns), the level values, the plan saved, the data pasted into
the sheet from the clipboard, "分散分析表へ", the table shown, saved as a file and printed
to a PDF. The table's rows are listed and, for the split-plot study, checked against the
rows its layout must have.

Usage: tools/walk_anova_kinds.py CASE [BUILD_DIR] [OUT_DIR]
  CASE: measured (no R, 3 samples), measured-r (R at 2 levels, 2 samples), class3 (counts
  in 3 classes of 10 items, no R), class2 (good items out of 10, no R), split-r (pattern 1 with R at 2 levels, 2 samples).
Uses the helpers of tools/walk_study.py; needs what it needs.
"""
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
case = sys.argv[1]
build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'build'))
out = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-anova-' + case)
sys.argv = [sys.argv[0], build, out, 'plan']
sys.path.insert(0, here)
sys.dont_write_bytecode = True
import walk_study as ws  # noqa: E402
ui = ws.ui

CASES = {
    'measured': dict(kind='単純計量値', classes=None, outer=1, samples=3, split=False),
    'measured-r': dict(kind='単純計量値', classes=None, outer=2, samples=2, split=False),
    'class2': dict(kind='計数分類値', classes=2, outer=1, samples=10, split=False),
    'class3': dict(kind='計数分類値', classes=3, outer=1, samples=10, split=False),
    'split-r': dict(kind='単純計量値', classes=None, outer=2, samples=2, split=True),
}
C = CASES[case]
SPLIT_ROWS = {3: 'e1', 8: 'e2', 15: 'e3', 26: 'e4', 29: 'R', 45: 'e5', 48: 'e6', 51: 'St'}


def conditions(start):
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.type_text(ui.find(c, role='text', text='実験名'), ws.TITLE)
    ui.click(ui.find(c, role='radio button', name=C['kind']), mouse=True)
    if C['classes']:
        ui.type_text(ui.find(c, role='text', name='サンプリングデータの性質'), str(C['classes']))
    ui.click(ui.find(c, role='radio button', name='外側因子有り' if C['outer'] > 1 else '外側因子無し'), mouse=True)
    if C['outer'] > 1:
        ui.type_text(ui.find(c, role='text', name='直交表の外側に因子を置きますか'), str(C['outer']))
    for name in ['使う' if C['split'] else '使わない', '一定', '比較しない']:
        ui.click(ui.find(c, role='radio button', name=name), mouse=True)
    ui.type_text(ui.find(c, role='text', name='サンプリング数（繰り返し数）', states=('showing',)), str(C['samples']))
    ws.shot('conditions-filled')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ws.check(not ws.boxes(0.8), 'the conditions screen complained')
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)


def array_screen():
    a = ui.wait_window('直交表 ', timeout=8)
    time.sleep(0.5)
    ws.boxes(0.5)
    if C['split']:
        ui.click(ui.find(a, role='button', name='分割パターン'), mouse=True)
        time.sleep(0.5)
        ws.boxes(0.5)
    ws.shot('array')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ws.boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)


def file_dialog(kind, path):
    """Qt's file dialog in Japanese ("名前を付けて保存" / "開く"): the name typed, Enter."""
    d = ui.wait_window({'save': '名前を付けて保存', 'open': '開く', 'pdf': 'PDF ファイルに印刷'}[kind], timeout=8)
    box = None
    for name in ('ファイル名(N):', 'ファイル名:', 'File name:'):
        found = ui.find_all(d, role='text', name=name)
        if found:
            box = found[0]
            break
    if box is None:
        print(ui.dump(d), flush=True)
    ui.type_text(box, path)
    ui.press_keys('Return')
    time.sleep(0.8)


def level_values():
    # The level values are not needed for the table: the screen confirmed as it stands.
    lv = ui.wait_window('スペックまとめ ', timeout=8)
    time.sleep(0.5)
    ws.boxes(0.5)
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    time.sleep(0.4)
    print('levels:', ws.boxes(0.5), flush=True)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    time.sleep(0.5)


def save_plan():
    box = ui.message_box(timeout=5)
    print('message:', tuple(box), flush=True)
    box.press('OK')
    hz = ui.wait_window('計画の保存', timeout=5)
    for name in ('保存する', '次のデータ入力画面へ進む'):
        ui.click(ui.find(hz, role='radio button', name=name), mouse=True)
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    plan = os.path.join(out, 'plan.txt')
    if os.path.exists(plan):
        os.remove(plan)
    file_dialog('save', plan)
    seen = ws.boxes(1.0)
    ws.check(any('計画を保存しました' in t for _, t in seen), f'plan save: {seen}')


def sheet_rows():
    """The 16 rows of the sheet, one outer level after the other, as a spreadsheet gives them."""
    rows = []
    for run in range(1, 17):
        a = 3 if ws.level(1, run) == 2 else 0
        b = 2 if ws.level(2, run) == 2 else 0
        cells = []
        for level in range(1, C['outer'] + 1):
            if C['classes'] == 2:
                cells += [str(2 + (run % 3) + (4 if a else 0)), str(C['samples'])]
            elif C['classes']:
                first = 2 + (run % 3) + (2 if a else 0)
                second = 3 + (run % 2)
                cells += [str(first), str(second), str(C['samples'] - first - second), str(C['samples'])]
            else:
                for s in range(1, C['samples'] + 1):
                    cells.append(f'{1000 * (50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4):.1f}'
                                 if case == 'measured' else
                                 f'{50 + a + b + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4:.1f}')
                cells.append(str(C['samples']))
        rows.append(cells)
    return rows


def data_screen():
    d = ui.wait_window('データインプット ', timeout=8)
    time.sleep(0.5)
    ws.boxes(0.8)
    ws.shot('data-loaded')
    grid = ui.find(d, role='table')
    rows = sheet_rows()
    cell = ui.table_cell(grid, 0, 0)
    print('first cell', cell.extents, repr(ui.read_text(cell)), ui.session().table_size(grid), flush=True)
    subprocess.run(['xclip', '-selection', 'clipboard'],
                   input=('\r\n'.join('\t'.join(r) for r in rows) + '\r\n').encode(), env=ws.session.env, check=True)
    x, y, w, h = cell.extents
    ui.mouse_click((x + w / 2, y + h / 2))
    time.sleep(0.3)
    for _ in range(len(rows[0]) - 1):
        ws.xdo('key', 'shift+Right')
    for _ in range(15):
        ws.xdo('key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    time.sleep(0.5)
    ws.check(not ws.boxes(0.5), 'the paste brought a message')
    ws.shot('data-pasted')
    return d


def read_values(path):
    raw = open(path, 'rb').read()
    text = subprocess.run(['iconv', '-f', 'CP932', '-t', 'UTF-8'], input=raw, capture_output=True).stdout.decode()
    return [v[1:-1] if v.startswith('"') else v for v in text.split('\r\n')[:-1]]


def anova(d):
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    time.sleep(0.8)
    seen = ws.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    print('to ANOVA:', seen, flush=True)
    w = ui.wait_window('分散分析 ', timeout=15)
    time.sleep(0.8)
    ws.shot('anova-built')
    path = os.path.join(out, 'anova.txt')
    if os.path.exists(path):
        os.remove(path)
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('save', path)
    ws.boxes(0.5)
    vals = read_values(path)
    table = {r: [vals[c * 50 + r] for c in range(11)] for r in range(50)}
    for j in range(601, len(vals), 12):
        table[50 + (j - 601) // 12] = vals[j:j + 11]
    heights = {r: int(vals[551 + r]) for r in range(50)}
    for j in range(601, len(vals), 12):
        heights[50 + (j - 601) // 12] = int(vals[j + 11])
    for r in sorted(table):
        if any(table[r][:10]) and heights.get(r, 0):
            print(f'{r:3d} ' + ' | '.join(f'{v:>12}' for v in table[r][:10]), flush=True)
    if C['split']:
        got = {r: table[r][1] for r in SPLIT_ROWS}
        ws.check(got == SPLIT_ROWS, f'split-plot rows {got}, expected {SPLIT_ROWS}')
    for name in ('誤差（〇印）を決定後このボタンをクリック', '計算します', '寄与率を表示します'):
        ui.click(ui.find(w, role='button', description=name), mouse=True)
        time.sleep(0.8)
        print('step', name, ws.boxes(0.8), flush=True)
    ws.shot('anova-s3')
    print_pdf(w)
    # The table as built read back from its file over the finished one, and saved again.
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    file_dialog('open', path)
    ws.check(not ws.boxes(0.5), 'reading the ANOVA file brought a message')
    ws.shot('anova-read-back')
    again = os.path.join(out, 'anova-again.txt')
    if os.path.exists(again):
        os.remove(again)
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('save', again)
    ws.boxes(0.5)
    ws.check(read_values(again) == vals, 'the ANOVA file read back and saved again differs from the file read')
    ui.menu_select(w, 'ファイル(&F)', '終了(&X)')
    time.sleep(1)


def print_pdf(w):
    ui.menu_select(w, 'ファイル(&F)', '印刷(&P)')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdf = [i for i in items if 'PDF' in i]
    if ws.check(pdf, f'no PDF printer in the print dialog: {items}'):
        ui.select_item(combo, pdf[0])
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    path = os.path.join(out, 'anova.pdf')
    if os.path.exists(path):
        os.remove(path)
    file_dialog('pdf', path)
    time.sleep(1.5)
    ws.boxes(0.5)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if ws.check(os.path.exists(path), 'no PDF written'):
        subprocess.run(['pdftoppm', '-r', '110', '-png', path, os.path.join(ws.shots, case + '-printed')], check=True)


def main():
    if os.path.exists(ws.faults_file):
        os.remove(ws.faults_file)
    ws.phases_tag = case + '-'
    ws.launch()
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    time.sleep(0.5)
    conditions(start)
    ws.graph_choice()
    ws.graph1()
    array_screen()
    level_values()
    save_plan()
    d = data_screen()
    anova(d)
    ui.stop()
    sys.exit(1 if os.path.exists(ws.faults_file) and open(ws.faults_file).read().strip() else 0)


if __name__ == '__main__':
    try:
        main()
    except Exception:
        ws.shot('STOPPED')
        raise
