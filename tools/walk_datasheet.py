#!/usr/bin/python3
"""Walks dovrane through a study as a user does, under Xvfb over AT-SPI:

1. a plan: conditions (measured data, 3 samples), linear graph 1, the array, the level
   values, the plan saved ("計画を保存しました") and on to the data screen;
2. data typed into the sheet cell by cell with Enter (two columns) and a block pasted
   from the clipboard (the third column, CR LF rows as a spreadsheet gives them);
3. the data saved, the program ended with "終了";
4. the program started again: "解析", the plan called up, the data file opened, every
   value compared with what was typed, and the sheet saved again under another name,
   which must give the same bytes.

Usage: tools/walk_datasheet.py [BUILD_DIR] [OUT_DIR]
Needs xvfb, xdotool, xclip, at-spi2-core and python3-pyatspi, and the driver in
../shared/tools/uidrive (or $UIDRIVE). Screenshots go to OUT_DIR/shots.
"""
import json
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get('UIDRIVE', os.path.join(here, '..', '..', 'shared', 'tools', 'uidrive')))
import uidrive as ui  # noqa: E402

args = [a for a in sys.argv[1:] if a != '--second']
second = '--second' in sys.argv
build = args[0] if args else os.path.join(here, '..', 'build')
out = os.path.abspath(args[1] if len(args) > 1 else '/tmp/walk-datasheet')
program = os.path.abspath(os.path.join(build, 'app', 'dovrane', 'dovrane'))
shots = os.path.join(out, 'shots')
os.makedirs(shots, exist_ok=True)
plan_file = os.path.join(out, 'plan.txt')
data_file = os.path.join(out, 'data.txt')
again_file = os.path.join(out, 'data-again.txt')
for f in (plan_file, data_file, again_file) if not second else ():
    if os.path.exists(f):
        os.remove(f)

TITLE = '溶接強度の改善'
COLW, ROWH = 1000 / 15, 360 / 15  # pixels of a 1000 x 360 twips cell at 96 dpi


def shot(name):
    ui.screenshot(os.path.join(shots, name + '.png'))


def message(expect=None, press='OK'):
    box = ui.message_box(timeout=5)
    title, text = tuple(box)
    print('message:', title, text)
    if expect:
        assert expect in text, text
    box.press(press)


def answer_boxes():
    # Message boxes as they come: "いいえ" where it is offered, else OK.
    while True:
        try:
            box = ui.message_box(timeout=1.5)
        except ui.Timeout:
            return
        title, text = tuple(box)
        print('message:', title, text)
        buttons = ui.dump(title)
        box.press('いいえ(N)' if 'いいえ' in buttons else 'OK')
        time.sleep(0.3)


def file_dialog(title, path):
    d = ui.wait_window(title, timeout=5)
    ui.type_text(ui.find(d, role='text', name='File name:'), path)
    ui.press_keys('Return')
    time.sleep(0.8)


def launch(session):
    app = ui.launch([program], cwd=out, env={'XDG_CONFIG_HOME': os.path.join(out, 'cfg')})
    time.sleep(1)
    if not app.alive():
        print(app.log())
    return app


def xdo(session, *args):
    subprocess.run(['xdotool', *args], env=session.env, check=True)


def sheet_grid(window):
    return [c for c in ui.find_all(window, role='filler') if 300 < c.extents[2] < 600 and 200 < c.extents[3] < 400][0]


def plan_and_data():
    s = ui.start_session()
    launch(s)
    start = ui.wait_window('計画 or 解析 ', timeout=15)
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=5)
    ui.type_text(ui.find(c, role='text', text='実験名'), TITLE)
    for name in ['単純計量値', '外側因子無し', '使わない', '一定', '比較しない']:
        ui.click(ui.find(c, role='check box', name=name), mouse=True)
    ui.type_text(ui.find(c, role='text', name='サンプリング数（繰り返し数）', states=('showing',)), '3')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)
    g = ui.wait_window('線点図選択 ', timeout=5)
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    time.sleep(0.3)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)
    g1 = ui.wait_window('線点図 1', timeout=5)
    # Input starts with its two notes (the one-point tips declined), then the template
    # "空白欄に因子記号を入力" puts a factor letter into every box.
    ui.click(ui.find(g1, role='button', name='入力開始'), mouse=True)
    answer_boxes()
    ui.menu_select(g1, 'テンプレート(&T)', '空白欄に因子記号を入力(&S)')
    time.sleep(0.5)
    answer_boxes()
    shot('0-graph1')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)
    a = ui.wait_window('直交表 ', timeout=5)
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)
    lv = ui.wait_window('スペックまとめ ', timeout=5)
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    time.sleep(0.3)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    message('保存するかを選択')
    hz = ui.wait_window('計画の保存', timeout=5)
    ui.click(ui.find(hz, role='check box', name='保存する'), mouse=True)
    ui.click(ui.find(hz, role='check box', name='次のデータ入力画面へ進む'), mouse=True)
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    file_dialog('Save As', plan_file)
    message('計画を保存しました')
    d = ui.wait_window('データインプット ', timeout=5)
    gx, gy, _, _ = sheet_grid(d).extents
    values = {}
    # Runs 1..16 of columns 1 and 2 typed cell by cell, each value ended with Enter.
    ui.mouse_click((gx + 2 + COLW * 1.5, gy + 2 + ROWH * 1.5))
    time.sleep(0.2)
    for col in (1, 2):
        if col > 1:
            xdo(s, 'key', 'Right')
            for _ in range(15):
                xdo(s, 'key', 'Up')
        for run in range(1, 17):
            v = f'{10 + run * 0.25 + col:.2f}'
            values[f'{run},{col}'] = v
            xdo(s, 'type', '--delay', '30', v)
            xdo(s, 'key', 'Return')
    shot('1-typed')
    # Column 3 pasted as a block: the block selected with Shift+Down, then "貼付".
    block = '\r\n'.join(f'{20 + run * 0.5:.1f}' for run in range(1, 17)) + '\r\n'
    for run in range(1, 17):
        values[f'{run},3'] = f'{20 + run * 0.5:.1f}'
    subprocess.run(['xclip', '-selection', 'clipboard'], input=block.encode(), env=s.env, check=True)
    xdo(s, 'key', 'Right')
    for _ in range(15):
        xdo(s, 'key', 'Up')
    for _ in range(15):
        xdo(s, 'key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    time.sleep(0.5)
    shot('2-pasted')
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    file_dialog('Save As', data_file)
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    time.sleep(1)
    ui.stop()
    return values


def call_up_and_open(values):
    s = ui.start_session()
    launch(s)
    start = ui.wait_window('計画 or 解析 ', timeout=15)
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=5)
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    file_dialog('Open', plan_file)
    d = ui.wait_window('データインプット ', timeout=5)
    labels = [label.name for label in ui.find_all(d, role='label')]
    assert TITLE in labels, labels
    ui.click(ui.find(d, role='button', name='開く'), mouse=True)
    file_dialog('Open', data_file)
    time.sleep(0.5)
    shot('3-called-up-and-opened')
    ui.menu_select(d, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('Save As', again_file)
    ui.stop()
    # Every typed and pasted value is back in its cell.
    raw = open(again_file, 'rb').read().decode('cp932')
    cells = [line.strip('"') for line in raw.split('\r\n')[:-1]]
    cols = 5
    for key, v in values.items():
        run, col = map(int, key.split(','))
        got = cells[(run + 1) * cols + col]
        assert got == v, (key, got, v)
    assert open(again_file, 'rb').read() == open(data_file, 'rb').read()
    print(f'all {len(values)} values back; the sheet saved again is byte for byte the data file')


# Each start of the program gets a session of its own (a process of its own).
if not second:
    json.dump(plan_and_data(), open(os.path.join(out, 'values.json'), 'w'))
    sys.exit(subprocess.run([sys.executable, os.path.abspath(__file__), build, out, '--second']).returncode)
call_up_and_open(json.load(open(os.path.join(out, 'values.json'))))
