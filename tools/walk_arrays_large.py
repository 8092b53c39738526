#!/usr/bin/python3
"""Walks a large study of dovrane's array road as a user does, under Xvfb with a window manager
(openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the
pointer's clicks and the keyboard: the start page's 直交表, on the 直交表 tab twenty 2-level
factors with fifteen 2-level interactions asked for (L64(2^63) proposed first), the proposal
taken, five observations a run pasted from the clipboard as a spreadsheet gives them, 解析
as データ（平均）, then 望目特性 (the graph's rows 平均 and ＳＮ比 η), a row of the ANOVA pooled
by a click and given back, and データ（平均） again: after each action the screen shows the
tables and the graph of the characteristic chosen. The window closed without saving.

Usage: tools/walk_arrays_large.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is
1 when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-arrays-large', number_shots=True)
TITLE = '直交表による計画と解析'
RUNS, REPEATS = 64, 5


def observation(run, k):
    # A level of its own for each run (the first columns' effects among them) and a spread
    # within the run: numbers of three decimals, as a spreadsheet holds them.
    return '%.3f' % (50 + 0.75 * (run % 2) - 0.5 * (run // 2 % 2) + 0.25 * ((run * 7 + k * 3) % 11) / 11 + 0.1 * k)


def shown_named(w, role, name):
    found = [t for t in ui.find_all(w, role=role, name=name) if 'showing' in t.states]
    wl.check(found, f'no {role} {name} shown')
    return found[0] if found else None


def set_spin(w, name, value):
    spin = shown_named(w, 'spin button', name)
    if spin:
        ui.click(spin, mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', str(value))
        wl.xdo('key', 'Tab')


def anova_labels(w):
    anova = shown_named(w, 'table', '分散分析表')
    return [r[0] for r in ui.table_texts(anova)] if anova else []


def walk():
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)

    set_spin(w, '2水準の因子の数', 20)
    set_spin(w, '2水準どうしの交互作用の数', 15)
    wl.click_button(w, '直交表を選ぶ', wait=0.8)
    wl.check(not wl.boxes(0.3), 'choosing brought a message')
    items = [i.name for i in ui.find_all(shown_named(w, 'list', '割り付けの案'), role='list item')]
    print('proposals', items[:2], flush=True)
    wl.check(items and items[0].startswith('L64(2^63)　'), f'the first proposal reads {items[:1]}')
    wl.shot('proposed')

    wl.click_button(w, 'この割り付けにする', wait=0.8)
    wl.check(not wl.boxes(0.3), 'taking the proposal brought a message')
    assign = shown_named(w, 'table', '割り付け')
    owners = [r[2] for r in ui.table_texts(assign)] if assign else []
    wl.check(len(owners) == 63 and owners[0] == 'A', f'the 割り付け tab shows {owners[:3]} of {len(owners)} columns')
    wl.shot('taken')

    wa.tab(w, 'データ')
    set_spin(w, '繰り返し数', REPEATS)
    rows = [[observation(r, k) for k in range(REPEATS)] for r in range(RUNS)]
    wl.to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    data = shown_named(w, 'table', 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('pasted')

    wa.tab(w, '解析')
    labels = anova_labels(w)
    print('anova', labels[:4], '...', labels[-3:], flush=True)
    wl.check('A' in labels and 'T' in labels and 'e' in labels, f'the ANOVA rows read {labels}')
    wl.shot('analysed-mean')

    wa.combo(w, '特性', '望目特性')
    wl.check(not wl.boxes(0.3), '望目特性 brought a message')
    wl.check('A' in anova_labels(w), '望目特性 left no ANOVA')
    wl.shot('analysed-nominal')

    anova = shown_named(w, 'table', '分散分析表')
    if anova:
        wl.click_table_cell(anova, 0, 0)
        wl.shot('pooled')
        wl.click_table_cell(anova, 0, 0)
    wl.check(not wl.boxes(0.3), 'pooling brought a message')

    wa.combo(w, '特性', 'データ（平均）')
    wl.shot('mean-again')

    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    said = wl.boxes(2.0)  # いいえ to the save question
    print('closing said', said, flush=True)
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(walk)
