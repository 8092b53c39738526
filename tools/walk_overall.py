#!/usr/bin/python3
"""Walks a study of three characteristics on the array road as a user does, under Xvfb with a
window manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI
with the pointer's clicks and the keyboard: the start page's 直交表, L18 chosen, A..F assigned
on columns 1..6; on the data tab the strength's observations pasted and named, then "特性を追加"
twice for the bead width and the spatter, each named, its observations pasted and its kind
chosen on 解析 (望大特性, 望目特性, 望小特性); "総合評価..." opened: on its page 特性と水準 the bead
width's target and every characteristic's loss data typed into its table, the units a year,
現行条件 and the levels chosen typed; on 総合評価と損失 the loss table read against R's numbers; 損失最小の水準を探す, its result against
R's exhaustive search, taken by 総合評価に取り込む; the study saved, the window closed, opened again
and the file read back: the same loss table and the same levels. The study and R's numbers are
those of tools/overall_reference.R (tests/fixtures/arrays/overall_reference.txt).

Usage: tools/walk_overall.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the study's file to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
ui = wl.ui

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures', 'arrays',
                         'overall_reference.txt')
TITLE = wa.TITLE
OVERALL = '総合評価'
# (xdotool types no long vowel mark: the bead width is named 溶接幅.)
KINDS = [('強度', '望大特性', 'strength'), ('溶接幅', '望目特性', 'width'), ('スパッタ', '望小特性', 'spatter')]
# Each characteristic's row of the 特性 table: 目標値, Δ0, A0 (columns 3, 4, 5).
LOSS = [(None, '200', '3000'), ('6', '0.5', '1200'), (None, '10', '500')]
CURRENT, CHOSEN, LEAST = '111111', '231232', '222231'


def reference():
    """The observations of each characteristic, a run a line, as R wrote them."""
    data, name = {}, None
    for line in open(REFERENCE, encoding='utf-8'):
        line = line.strip()
        if line in ('strength', 'width', 'spatter'):
            name = line
            data[name] = []
        elif line.startswith('{') and name:
            data[name].append(line.strip('{},').split(', '))
    return data


def type_cell(table, row, col, text):
    """A cell of a table typed into: a click, the text, Return."""
    wl.click_table_cell(table, row, col)
    wl.xdo('type', '--delay', '40', text)
    wl.xdo('key', 'Return')


def cell_text(table, row, col):
    return ui.read_text(ui.table_cell(table, row, col))


def name_shown(w, name):
    wa.type_into(w, '特性名', name)
    wl.xdo('key', 'Tab')


def paste_data(w, rows):
    # The repeats typed as a user types them, and read back before the paste: a box just
    # laid out again (a characteristic added and named) may take the click before it shows,
    # and a user who sees the old number types it again.
    count = str(len(rows[0]))
    for _ in range(3):
        spin = [s for s in ui.find_all(w, role='spin button', name='繰り返し数') if 'showing' in s.states]
        if not wl.check(spin, 'no 繰り返し数'):
            break
        ui.click(spin[0], mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', count)
        wl.xdo('key', 'Return')
        if wl.until(lambda: ui.read_text(spin[0]).strip() == count, timeout=3, what='the repeats'):
            break
    else:
        wl.check(False, f'繰り返し数 does not take {count}')
    wl.to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')


def kind_chosen(w, kind):
    wa.tab(w, '解析')
    wa.combo(w, '特性', kind)
    wa.tab(w, 'データ')


def loss_rows(o):
    wa.tab(o, '総合評価と損失')
    loss = [t for t in ui.find_all(o, role='table', name='品質損失') if 'showing' in t.states]
    if not wl.check(loss, 'no 品質損失 table'):
        return []
    rows, cols = ui.table_size(loss[0])
    return [[cell_text(loss[0], r, c) for c in range(cols)] for r in range(rows)]


def levels_typed(o, digits, col):
    wa.tab(o, '特性と水準')
    table = [t for t in ui.find_all(o, role='table', name='現行条件と選んだ水準') if 'showing' in t.states]
    if wl.check(table, 'no level table'):
        for r, d in enumerate(digits):
            type_cell(table[0], r, col, d)


def levels_read(o, col):
    wa.tab(o, '特性と水準')
    table = [t for t in ui.find_all(o, role='table', name='現行条件と選んだ水準') if 'showing' in t.states]
    if not wl.check(table, 'no level table'):
        return ''
    return ''.join(cell_text(table[0], r, col) for r in range(6))


def close_overall(o):
    """総合評価 closed by Escape, as a dialog is (its page tab clicked first: the window active,
    nothing changed)."""
    wa.tab(o, '特性と水準')
    wl.xdo('key', 'Escape')
    wl.check(wl.window_gone(OVERALL), '総合評価 stays after Escape')


def open_overall(w):
    wa.tab(w, 'データ')
    wl.click_button(w, '総合評価...', wait=0.8)
    return ui.wait_window(OVERALL, timeout=10)


def walk():
    data = reference()
    path = os.path.join(wl.out, 'weld.txt')
    wl.remove(path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L18(2^1×3^7)'), mouse=True)
    wa.tab(w, '割り付け')
    wa.assign(w, {'factor': [[s, '2' if s == 'A' else '3', '0', str(i + 1)] for i, s in enumerate('ABCDEF')],
                  'interaction': []})
    wa.tab(w, 'データ')
    for i, (name, kind, key) in enumerate(KINDS):
        if i > 0:
            wl.click_button(w, '特性を追加', wait=0.5)
        name_shown(w, name)
        paste_data(w, data[key])
        kind_chosen(w, kind)
        wl.shot(f'characteristic-{i + 1}')

    o = open_overall(w)
    wa.tab(o, '特性と水準')
    grid = [t for t in ui.find_all(o, role='table', name='特性') if 'showing' in t.states]
    if wl.check(grid, 'no 特性 table'):
        for row, (target, d0, a0) in enumerate(LOSS):
            if target:
                type_cell(grid[0], row, 3, target)
            type_cell(grid[0], row, 4, d0)
            type_cell(grid[0], row, 5, a0)
    wa.type_into(o, '年間生産数', '50000')
    wl.xdo('key', 'Tab')
    levels_typed(o, CURRENT, 1)
    levels_typed(o, CHOSEN, 2)
    wl.check(not wl.boxes(0.5), 'typing the loss data and levels brought a message')
    wl.shot('overall-typed')
    rows = loss_rows(o)
    wl.shot('overall-and-loss')
    # Sums of money with thousands separators on the screen.
    wl.check(rows and rows[-1][:7] == ['合計', '', '', '1,500.06', '1,205.20', '294.87', '14,743,298.62'],
             f'the loss table\'s total is not R\'s: {rows}')
    wl.check(len(rows) > 1 and rows[0][:9] == ['強度', '望大　L = k·10^(−η/10)', 'k = A0·Δ0² = 120000000', '921.80',
                                               '582.01', '339.80', '16,989,775.27', '2.00', '0.6314'],
             f'the strength\'s loss is not R\'s: {rows}')

    wl.click_button(o, '損失最小の水準を探す', wait=0.2)
    result = [None]

    def found():
        labels = [l for l in ui.find_all(o, role='label') if 'showing' in l.states]
        for l in labels:
            if l.name.startswith('損失最小の水準（'):
                result[0] = l.name
                return True
        return False
    wl.until(found, timeout=60, what='the least loss found')
    wl.check(result[0] == '損失最小の水準（全組合せ、486 通りを評価）: A2 B2 C2 D2 E3 F1　合計損失 794.93 円',
             f'the least loss is not R\'s: {result[0]}')
    wl.click_button(o, '総合評価に取り込む', wait=0.5)
    wl.check(levels_read(o, 2) == LEAST, f'the levels taken are {levels_read(o, 2)}')
    wl.shot('least-loss-taken')
    shown = loss_rows(o)
    wl.shot('least-loss-in-overall')
    close_overall(o)

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', path)
    wl.check(wl.file_written(path), 'the study was not saved')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    wl.window_gone(TITLE)
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', path)
    wl.check(not wl.boxes(0.5), 'reading the study back brought a message')
    o = open_overall(w)
    wl.check(levels_read(o, 2) == LEAST, 'the levels chosen were not read back')
    wl.check(loss_rows(o) == shown, 'the loss table read back differs')
    wl.shot('read-back')
    close_overall(o)
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(walk, out='/tmp/walk-overall', number_shots=True)
