#!/usr/bin/python3
"""Walks 直交表を選ぶ of dovrane as a user does, under Xvfb with a window manager (openbox
unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the pointer's
clicks and the keyboard: the start page's 直交表, on the 直交表 tab one 2-level and six 3-level
factors with A×B asked for, the arrays proposed (L18 first: A on 1, B on 2, the interaction
apart, column 8 left for the error), この割り付けにする taking the proposal into the 割り付け
tab, the observations of the study tools/arrays_reference.R calls l18-nominal pasted from
the clipboard as a spreadsheet gives them and analysed as データ（平均）: every factor, A×B
and the error in the ANOVA; the study saved, the window closed, 直交表 again and the file
opened: the assignment, the observations and the ANOVA as they were; then G taken off and
put back as a 2-level factor on its 3-level column with 擬水準の割り当て "2" (the column's
level 3 run as 2).

Usage: tools/walk_chooser.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is
1 when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-chooser', number_shots=True)
STUDY = os.path.join(wl.out, 'chosen-l18.txt')
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures', 'arrays',
                         'arrays_reference.txt')
TITLE = '直交表による計画と解析'


def observations(name):
    rows, inside = [], False
    for line in open(REFERENCE, encoding='utf-8'):
        f = line.split()
        if f and f[0] == 'study':
            inside = f[1] == name
        elif inside and f and f[0] == 'data':
            rows.append(f[2:])
        elif inside and f and f[0] == 'end':
            break
    return rows


def tab(w, name):
    ui.click(ui.find(w, role='page tab', name=name), mouse=True)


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


def type_into(w, name, text):
    ui.click(wl.text_box(w, name), mouse=True)
    wl.xdo('key', 'ctrl+a')
    wl.xdo('type', '--delay', '40', text)


def tables_shown(w):
    """The 割り付け, データ and 分散分析表 tables as their tabs show them."""
    out = {}
    for page, name in (('割り付け', '割り付け'), ('データ', 'データ'), ('解析', '分散分析表')):
        tab(w, page)
        t = shown_named(w, 'table', name)
        out[name] = [ui.table_headers(t)] + ui.table_texts(t) if t else None
    return out


def saved_and_read_back(w):
    """The study saved, the window closed to the start page (nothing asked), 直交表 again and
    the file opened: the assignment, the observations and the ANOVA as they were."""
    before = tables_shown(w)
    wl.remove(STUDY)
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', STUDY)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(STUDY), 'the study was not written')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    wl.check(not wl.boxes(0.8), 'closing the saved study asked something')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', STUDY)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    after = tables_shown(w)
    for name, table in before.items():
        got = after.get(name)
        diff = [(r, c, x, y) for r, (ra, rb) in enumerate(zip(table or [], got or []))
                for c, (x, y) in enumerate(zip(ra, rb)) if x != y]
        wl.check(table and got and len(table) == len(got) and not diff,
                 f'the {name} table read back differs from the one saved: {diff[:6]}')
    wl.shot('read-back')
    return w


def walk():
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.shot('start')
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)

    set_spin(w, '2水準の因子の数', 1)
    set_spin(w, '3水準の因子の数', 6)
    box = wl.text_box(w, '交互作用（A×B）')
    ui.click(box, mouse=True)
    wl.xdo('type', '--delay', '40', 'AxB')
    wl.click_button(w, '直交表を選ぶ', wait=0.8)
    wl.check(not wl.boxes(0.3), 'choosing brought a message')
    items = [i.name for i in ui.find_all(shown_named(w, 'list', '割り付けの案'), role='list item')]
    print('proposals', items, flush=True)
    wl.check(items and items[0] == 'L18(2^1×3^7)　A 1　B 2　C 3　D 4　E 5　F 6　G 7　A×B 列なし　e 8',
             f'the first proposal reads {items[:1]}')
    wl.shot('proposed')

    wl.click_button(w, 'この割り付けにする', wait=0.8)
    wl.check(not wl.boxes(0.3), 'taking the proposal brought a message')
    assign = shown_named(w, 'table', '割り付け')
    owners = [r[2] for r in ui.table_texts(assign)] if assign else []
    wl.check(owners == ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'e'], f'the 割り付け tab shows {owners}')
    wl.shot('taken')

    tab(w, 'データ')
    rows = observations('l18-nominal')
    set_spin(w, '繰り返し数', len(rows[0]))
    wl.to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    data = shown_named(w, 'table', 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('pasted')

    tab(w, '解析')
    anova = shown_named(w, 'table', '分散分析表')
    labels = [r[0] for r in ui.table_texts(anova)] if anova else []
    print('anova', labels, flush=True)
    for label in ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'A×B', 'e', 'e2']:
        wl.check(label in labels, f'no ANOVA row {label}: {labels}')
    wl.shot('analysed')
    w = saved_and_read_back(w)

    # G taken off and put back as a 2-level factor on its 3-level column, the column's level
    # 3 run as the level typed in 擬水準の割り当て.
    tab(w, '割り付け')
    type_into(w, '因子記号', 'G')
    wl.click_button(w, '外す', wait=0.5)
    type_into(w, '列', '7')
    wl.xdo('key', 'Tab')  # 水準数 by the keyboard, as its narrow list is
    wl.xdo('type', '2')
    type_into(w, '擬水準の割り当て', '2')
    wl.click_button(w, '割り付け', wait=0.5)
    wl.check(not wl.boxes(0.3), 'assigning G with its dummy level brought a message')
    assign = shown_named(w, 'table', '割り付け')
    row7 = ui.table_texts(assign)[6] if assign else []
    print('column 7', row7, flush=True)
    wl.check(row7[:3] == ['7', '2（擬水準：3→2）', 'G'], f'column 7 reads {row7[:3]}')
    wl.shot('dummy')

    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    wl.boxes(1.0)
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(walk)
