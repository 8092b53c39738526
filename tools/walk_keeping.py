#!/usr/bin/python3
"""Walks what the array window keeps and tells, as a user does, under Xvfb with a window
manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with
the pointer's clicks and the keyboard: on L8 A and B assigned with A×B and the outer side
"誤差因子（外側）" L4; 繰り返し数 holds the repeats at each outer run (13 refused in words, 2
taken: two columns at each outer run), the observations pasted; 1因子（2水準） chosen: the
question says how many observations go, いいえ keeps them; 解析: the response graph's
"画像として保存" to a name the program keeps (its refusal) and the interaction plots' to a file
that exists (the replace question, いいえ, the dialog cancelled), each box on top of the
program's windows and owned by the plot's window (WM_TRANSIENT_FOR); 閉じる answered いいえ,
then the start page's 終了: the save question about the study, over the window, いいえ, and
the program ends.

Usage: tools/walk_keeping.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is 1
when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
ui = wl.ui

TITLE = wa.TITLE
PLOTS = '交互作用図'


def picture_save(point):
    """画像として保存 from the right click at `point` (its access key typed)."""
    ui.mouse_click(point, button=3)
    ui.press_keys('i')


def walk():
    wl.launch(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    wa.tab(w, '割り付け')
    wa.assign(w, {'factor': [['A', '2', '0', '1'], ['B', '2', '0', '2']], 'interaction': [['A', 'B']]})
    wa.combo(w, '誤差因子（外側）', 'L4(2^3)')
    wl.check(not wl.boxes(0.3), 'the outer side brought a message')

    # 繰り返し数: the repeats at each outer run, 100 / 4 = 25 at most on L4.
    wa.tab(w, 'データ')
    wl.set_spin(w, '繰り返し数', 26)
    wl.owned_box('繰り返し数を 26 にできません。1回の実験のデータは 100 個までです（104 個になります）。', 'OK', TITLE,
                 'repeats-refused')
    wl.set_spin(w, '繰り返し数', 2)
    heads = wa.table_named(w, 'データ')
    heads = ui.table_headers(heads) if heads else []
    want = [f'外側{o}-{r}' for o in (1, 2, 3, 4) for r in (1, 2)]
    wl.check(heads == want, f'the data columns are headed {heads}, not {want}')
    wl.to_clipboard('\r\n'.join('\t'.join(f'{10 + run + k / 10:.1f}' for k in range(8)) for run in range(8)) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('pasted')

    # Another outer side: the question says how many observations go; いいえ keeps them.
    wa.tab(w, '割り付け')
    wa.combo(w, '誤差因子（外側）', '1因子（2水準）')
    wl.owned_box('誤差因子（外側）を変更すると、データの並びが変わり、32 個のデータが消えます。よろしいですか？', 'いいえ(&N)', TITLE,
                 'outer-question')
    wa.tab(w, 'データ')
    data = wa.table_named(w, 'データ')
    rows = ui.table_texts(data) if data else []
    wl.check(len(rows) == 9 and all(len([c for c in r if c.strip()]) == 8 for r in rows[1:]),
             f'the data after いいえ: {rows}')

    # The plots' picture saves: every box owned by the plot's window.
    wa.tab(w, '解析')
    view = ui.find(w, role='page tab', name='要因効果図')
    x, y, width, height = view.extents
    kept = os.path.join(os.path.dirname(wl.program), 'データファイル', 'picture.png')
    picture_save((x + 300, y + height + 100))
    wl.file_dialog('画像として保存', kept)
    wl.owned_box('ここには保存できません', 'OK', TITLE, 'graph-refusal')
    existing = os.path.join(wl.out, 'there.png')
    open(existing, 'wb').close()
    wl.click_button(w, '交互作用図(&I)', wait=1.0)
    plots = ui.wait_window(PLOTS, timeout=8)
    px, py, pw, ph = plots.extents
    picture_save((px + pw // 2, py + ph // 2))
    wl.file_dialog('画像として保存', existing)
    wl.owned_box('置き換えますか', 'いいえ(&N)', PLOTS, 'plots-replace')
    wl.check('画像として保存' in ui.windows(), 'the save dialog did not come back after いいえ')
    ui.press_keys('Escape')
    wl.xdo('key', 'Escape')  # the plots' window

    # 閉じる answered いいえ: the study stays changed, and the program's end asks about it.
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    wl.owned_box('データをセーブしますか？', 'いいえ(&N)', TITLE, 'close-question')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
    wl.owned_box('データをセーブしますか？', 'いいえ(&N)', TITLE, 'end-question')
    ended = wl.until(lambda: not wl.launched.alive(), 20, 'the end of the program')
    wl.check(ended, 'the program did not end after いいえ')
    ui.stop()


if __name__ == '__main__':
    wl.main(walk, out='/tmp/walk-keeping', number_shots=True)
