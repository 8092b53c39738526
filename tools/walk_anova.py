#!/usr/bin/python3
"""Walks dovrane from the start page to the ANOVA screen in its last state (S3), as a
user does, under Xvfb over AT-SPI: a plan of measured data with two samples per run and
the outer factor R at two levels (conditions, linear graph 1 with ten factors, the array,
the level values, the plan saved), the data pasted into the sheet, "分散分析表へ" with the
save question answered, then 誤差統合, 評価 and 寄与率 on the ANOVA screen; the table
saved as a file, printed to a PDF through the print dialog, and the back button pressed
once. Screenshots and the PDF go to OUT_DIR.

Usage: tools/walk_anova.py [BUILD_DIR] [OUT_DIR]
Needs xvfb, xdotool, xclip, at-spi2-core, python3-pyatspi, poppler-utils and the driver
in ../shared/tools/uidrive (or $UIDRIVE).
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
out = os.path.abspath(args[1] if len(args) > 1 else '/tmp/walk-anova')
program = os.path.abspath(os.path.join(build, 'app', 'dovrane', 'dovrane'))
shots = os.path.join(out, 'shots')
os.makedirs(shots, exist_ok=True)
plan_file = os.path.join(out, 'plan.txt')
data_file = os.path.join(out, 'data.txt')
again_file = os.path.join(out, 'data-again.txt')
anova_file = os.path.join(out, 'anova.txt')
pdf_file = os.path.join(out, 'anova.pdf')
for f in (plan_file, data_file, again_file, anova_file, pdf_file):
    if os.path.exists(f):
        os.remove(f)

TITLE = '溶接強度の改善'
PDF_PRINTER = 'PDF ファイル'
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


def drain():
    # Notes the graph screen shows before typing: each one read and closed.
    quiet = 0
    while quiet < 2:
        notes = [t for t in ui.windows() if t in ('dovrane', '注意')]
        if not notes:
            quiet += 1
            time.sleep(0.4)
            continue
        quiet = 0
        try:
            box = ui.message_box(timeout=1)
            print('note:', tuple(box))
            box.press('OK')
        except ui.Timeout:
            ui.click(ui.find(notes[0], role='button', name='OK'), mouse=True)
            print('note window:', notes[0])
        time.sleep(0.5)


def file_dialog(title, path, timeout=8):
    # Qt's file dialogs speak Japanese: "名前を付けて保存", "開く", the name box "ファイル名(N):".
    title = {'Save As': '名前を付けて保存', 'Open': '開く'}.get(title, title)
    d = ui.wait_window(title, timeout=timeout)
    box = next(iter(ui.find_all(d, role='text', name='ファイル名(N):') or ui.find_all(d, role='text', name='File name:')))
    ui.type_text(box, path)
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



def walk():
    s = ui.start_session()
    launch(s)
    start = ui.wait_window('計画 or 解析 ', timeout=15)
    shot('0-start')
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=5)
    ui.type_text(ui.find(c, role='text', text='実験名'), TITLE)
    for name in ['単純計量値', '外側因子有り', '使わない', '一定', '比較しない']:
        ui.click(ui.find(c, role='radio button', name=name), mouse=True)
    ui.type_text(ui.find(c, role='text', label='水準数'), '2')
    ui.type_text(ui.find(c, role='text', name='サンプリング数（繰り返し数）', states=('showing',)), '2')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)
    g = ui.wait_window('線点図選択 ', timeout=5)
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    time.sleep(0.3)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)
    g1 = ui.wait_window('線点図 1', timeout=5)
    boxes = [b for b in ui.find_all(g1, role='text') if 'showing' in b.states][:15]

    def centre(b):
        x, y, w_, h_ = b.extents
        return str(int(x + w_ / 2)), str(int(y + h_ / 2))

    # A click on the graph starts the input; its three notes are closed with the keys.
    xdo(s, 'mousemove', *centre(boxes[0]), 'click', '1')
    time.sleep(0.8)
    for k in ('Return', 'Escape', 'Return'):
        xdo(s, 'key', k)
        time.sleep(0.8)
    for box, letter in zip(boxes[:10], 'ABCDFGHIJK'):
        xdo(s, 'mousemove', *centre(box), 'click', '1')
        time.sleep(0.2)
        xdo(s, 'type', '--delay', '40', letter)
        time.sleep(0.2)
    # The rest filled by the template menu.
    xdo(s, 'key', 'alt+t')
    time.sleep(0.5)
    xdo(s, 'key', 's')
    time.sleep(1)
    shot('graph-typed')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    time.sleep(0.5)
    shot('graph-confirmed')
    while ui.windows() and any(t for t in ui.windows() if t in ('注意', 'dovrane')):
        message()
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
    ui.click(ui.find(hz, role='radio button', name='保存する'), mouse=True)
    ui.click(ui.find(hz, role='radio button', name='次のデータ入力画面へ進む'), mouse=True)
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    file_dialog('Save As', plan_file)
    message('計画を保存しました')
    d = ui.wait_window('データインプット ', timeout=5)
    shot('1-data-screen')
    cx, cy, cw, ch = ui.table_cell(ui.find(d, role='table'), 0, 1).extents
    # The sheet: two outer levels of (two samples, the count); the block pasted at once.
    rows = []
    for run in range(1, 17):
        a_eff = 3 if run <= 8 else -3
        b_eff = 2 if (run - 1) % 8 < 4 else -2
        cells = []
        for level in (1, 2):
            for sample in (1, 2):
                cells.append(f'{50 + a_eff + b_eff + level * 1.5 + ((run * 7 + sample * 5 + level) % 9) * 0.4:.1f}')
            cells.append('2')
        rows.append('\t'.join(cells))
    subprocess.run(['xclip', '-selection', 'clipboard'], input=('\r\n'.join(rows) + '\r\n').encode(), env=s.env, check=True)
    ui.mouse_click((cx + cw / 2, cy + ch / 2))
    time.sleep(0.3)
    for _ in range(5):
        xdo(s, 'key', 'shift+Right')
    for _ in range(15):
        xdo(s, 'key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    time.sleep(0.5)
    shot('2-pasted')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    message('データをセーブしますか', press='はい(Y)')
    file_dialog('Save As', data_file)
    message('データをセーブしました')
    w = ui.wait_window('分散分析 ', timeout=10)
    time.sleep(0.5)
    shot('3-anova-built')
    for name in ('誤差（〇印）を決定後このボタンをクリック', '計算します', '寄与率を表示します'):
        ui.click(ui.find(w, role='button', description=name), mouse=True)
        time.sleep(0.6)
    shot('4-anova-s3')
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('Save As', anova_file)
    ui.menu_select(w, 'ファイル(&F)', '印刷(&P)')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    ui.select_item(combo, PDF_PRINTER)
    shot('5-print-dialog')
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    try:
        file_dialog('PDF ファイルに印刷', pdf_file)
    except ui.Timeout:
        file_dialog('Save As', pdf_file)
    time.sleep(1)
    ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    # Back once: S3 -> S2, the ratios gone.
    ui.click(ui.find(w, role='button', name='◀'), mouse=True)
    time.sleep(0.5)
    shot('6-back-to-s2')
    ui.menu_select(w, 'ファイル(&F)', '終了(&X)')
    time.sleep(1)
    ui.stop()
    text = open(anova_file, 'rb').read().decode('cp932').split('\r\n')
    print('anova file lines:', len(text) - 1, 'title:', text[550])
    subprocess.run(['pdftoppm', '-r', '80', '-png', pdf_file, os.path.join(shots, '7-printed')], check=True)
    print('printed page:', pdf_file)



if __name__ == '__main__':
    walk()
