#!/usr/bin/python3
"""Walks the road for every array of dovrane at the limits of its numbers, as a user does,
under Xvfb with a window manager (openbox unless WALK_WM names another) at 1024x768
(WALK_SCREEN), over AT-SPI with the pointer's clicks and the keyboard: L8 with A, B and C
assigned, two observations a run of lengths of about 1000 mm measured to 0.1 µm pasted
(tools/arrays_sums_reference.R's study gauge-e on a level of 1000), 解析 read and compared
with R's numbers for the parts below the level; the half-normal plot of the columns' effects
(its |効果| axis labelled with its step's decimals, in the shot); a value beyond a double typed
into a cell and refused; a value of 1e200 and the 解析 tab's refusal naming its run; the
largest double typed, saved, read back the same; a study file holding 1E+309 opened and
refused by its line, the window still there.

Usage: tools/walk_arrays_limits.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the files to OUT_DIR, what fell short to OUT_DIR/faults.txt;
the exit status is 1 when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-arrays-limits', number_shots=True)
SAVED = os.path.join(wl.out, 'limits.txt')
BAD = os.path.join(wl.out, 'beyond.txt')
SUMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures', 'arrays', 'arrays_sums.txt')
TITLE = '直交表による計画と解析'
LEVEL = 1000


def gauge(name):
    """The study's lines and R's rows, as the fixture holds them."""
    study, inside = {'factor': [], 'data': [], 'row': []}, False
    for line in open(SUMS, encoding='utf-8'):
        f = line.split()
        if not f:
            continue
        if f[0] == 'study':
            inside = f[1] == name
            continue
        if inside and f[0] == 'end':
            break
        if inside and f[0] in study:
            study[f[0]].append(f[1:])
    return study


def shown(value, decimals):
    """R's value as the table shows it: the decimal value of 15 digits rounded half away
    from zero."""
    if value == '-':
        return ''
    from decimal import Decimal, ROUND_HALF_UP
    d = Decimal(f'{float(value):.15g}').quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    t = f'{d:f}'
    return t[1:] if t.startswith('-') and float(t) == 0 else t


def squares_shown(value):
    """An S or V as the ANOVA shows it: three decimals, below 0.001 four significant figures."""
    if value == '-':
        return ''
    import math
    v = abs(float(value))
    return shown(value, 3 - math.floor(math.log10(v)) if 0 < v < 0.001 else 3)


def tab(w, name):
    ui.click(ui.find(w, role='page tab', name=name), mouse=True)


def table_named(w, name):
    found = [t for t in ui.find_all(w, role='table', name=name) if 'showing' in t.states]
    wl.check(found, f'no table {name} shown')
    return found[0] if found else None


def type_into(w, name, text):
    box = wl.text_box(w, name)
    ui.click(box, mouse=True)
    wl.xdo('key', 'ctrl+a')
    wl.xdo('type', '--delay', '40', text)


def type_cell(w, run, k, text):
    data = table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, run, k)
        wl.xdo('type', '--delay', '30', text)
        wl.xdo('key', 'Return')


def label_shown(w, text):
    return [x for x in ui.find_all(w, role='label') if 'showing' in x.states and x.name == text]


def walk():
    study = gauge('gauge-e')
    wl.remove(SAVED, BAD)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L8(2^7)'), mouse=True)

    tab(w, '割り付け')
    for symbol, column in study['factor']:
        type_into(w, '因子記号', symbol)
        type_into(w, '列', column)
        wl.click_button(w, '割り付け', wait=0.4)
        wl.check(not wl.boxes(0.3), f'assigning {symbol} brought a message')

    tab(w, 'データ')
    wl.set_spin(w, '繰り返し数', len(study['data'][0]) - 1)
    rows = [[f'{LEVEL + float(v):.4f}' for v in r[1:]] for r in study['data']]
    wl.to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    data = table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('gauge-pasted')

    # The ANOVA of lengths on a level of 1000: R's numbers of the parts below it.
    tab(w, '解析')
    anova = table_named(w, '分散分析表')
    texts = ui.table_texts(anova) if anova else []
    print('anova', texts, flush=True)
    by_label = {r[0]: r for r in texts}
    for label, df, S, V, F, P, mark in study['row']:
        row = by_label.get(label)
        if not wl.check(row, f'no ANOVA row {label}: {list(by_label)}'):
            continue
        want = [label, squares_shown(S), df, squares_shown(V), (shown(F, 2) + ('' if mark == '-' else mark)) if F != '-' else '',
                shown(P, 4)]
        wl.check(row[:6] == want, f'the row {label} reads {row[:6]}, R gives {want}')
    wl.shot('gauge-analysed')

    # The half-normal plot of the seven columns: its axis in the shot.
    names = [b.name for b in ui.find_all(w, role='button') if 'showing' in b.states]
    half = next((n for n in names if n.startswith('効果の半正規プロット')), None)
    if wl.check(half, f'no half-normal button among {names}'):
        wl.click_button(w, half, wait=1.0)
        wl.check(not wl.boxes(0.5), 'the half-normal plot brought a message')
        plot = ui.wait_window('効果の半正規プロット  L8(2^7)', timeout=5)
        wl.shot('half-normal')
        ui.click(plot, mouse=False)
        wl.xdo('key', 'alt+F4')
        wl.until(lambda: '効果の半正規プロット' not in ' '.join(wl.mapped_titles()), 10)
        wl.check('効果の半正規プロット' not in ' '.join(wl.mapped_titles()), 'the plot stays after alt+F4')

    # A value beyond a double typed into a cell: refused, the cell as it was.
    tab(w, 'データ')
    type_cell(w, 1, 0, '1e309')
    said = wl.boxes(2.0)
    wl.check([t for _, t in said] == ['実験ＮＯ1 の 1 番目「1e309」は数値ではありません。'], f'typing 1e309 said {said}')
    data = table_named(w, 'データ')
    wl.check(data and ui.table_cell(data, 1, 0).name.strip() == rows[0][0].rstrip('0').rstrip('.'),
             f'the cell no longer shows {rows[0][0]}')

    # 1e200 in run 3: 解析 names the run, no "nan" anywhere.
    type_cell(w, 3, 0, '1e200')
    wl.check(not wl.boxes(0.5), 'typing 1e200 brought a message')
    tab(w, '解析')
    wl.check(label_shown(w, '実験ＮＯ3 の値が大きすぎるため、分散分析できません。'), '解析 does not name run 3')
    for t in [t for t in ui.find_all(w, role='table') if 'showing' in t.states]:
        for row in ui.table_texts(t):
            wl.check(not any('nan' in c.lower() or 'inf' in c.lower() for c in row), f'a table shows {row}')
    wl.shot('too-large')

    # The largest double typed, saved, read back the same.
    tab(w, 'データ')
    type_cell(w, 3, 0, '1.7976931348623157e308')
    wl.check(not wl.boxes(0.5), 'typing the largest double brought a message')
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', SAVED)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    written = open(SAVED, 'rb').read().decode('cp932') if os.path.exists(SAVED) else ''
    wl.check('\r\n1.7976931348623157E+308,' in written, 'the largest double is not written in 17 digits')
    before = ui.table_texts(table_named(w, 'データ'))
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    wl.boxes(0.6)
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', SAVED)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    tab(w, 'データ')
    after = ui.table_texts(table_named(w, 'データ'))
    wl.check(after == before, f'the data read back differ:\n{before}\n{after}')
    wl.shot('largest-read-back')

    # A file holding 1E+309: refused by its line, the window and its study still there.
    with open(BAD, 'wb') as f:
        f.write(written.replace('\r\n1.7976931348623157E+308,', '\r\n1E+309,').encode('cp932'))
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', BAD)
    box = ui.message_box(timeout=5)
    title, text = tuple(box)
    print('message:', repr(title), repr(text), flush=True)
    wl.shot('beyond-refused')
    wl.check(text == '「beyond.txt」の 9 行目を読み込めません。「1E+309」は大きすぎて数値として扱えません。',
             f'opening a file with 1E+309 said {text}')
    box.press('OK')
    wl.check(not [x for x in ui.windows() if x == 'dovrane'], 'the refusal stays after its OK')
    wl.check(TITLE in ' '.join(wl.mapped_titles()), 'the window is gone after the refusal')
    tab(w, 'データ')
    wl.check(ui.table_texts(table_named(w, 'データ')) == before, 'the study on screen changed after the refusal')

    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    wl.boxes(0.6)
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(walk)
