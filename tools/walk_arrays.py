#!/usr/bin/python3
"""Walks the road for every array of dovrane as a user does, under Xvfb with a window manager
(openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the
pointer's clicks and the keyboard: the start page's 直交表, L18 chosen, the factors, a dummy
level and the interaction of columns 1 and 2 assigned by the 割り付け tab's controls, the
observations pasted from the clipboard as a spreadsheet gives them, 解析 with 望目特性 and a row
pooled by a click (its half-normal plot refused, the array having 3-level columns), 推定と確認 with the old levels and a confirmation on each side typed; the
study saved, the window closed to the start page, opened again and the file read back: the
same ANOVA and prediction; the data tab's 表をコピー pasted back into its table over a value
typed since (the observations alone, the same ANOVA again); the ANOVA copied and the
clipboard's text compared with the table the window shows. On the way, what a day's work must not lose:
the data tab's CSVで保存 read back by its CSVから読み込み over a value typed since; 繰り返し数 lowered
and kept by いいえ to its question; 新規 over the changed study answered キャンセル; a file that is
no study opened ten times, its refusal on top and owned by the window (WM_TRANSIENT_FOR) each
time; after the save a confirmation value typed, and 閉じる asking the save question, はい saving
it, so that the file opens to the same numbers. The study is the one tools/arrays_reference.R calls
l18-nominal (tests/fixtures/arrays/arrays_reference.txt), and the ANOVA read on the screen
is compared with R's numbers there.

Usage: tools/walk_arrays.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the study's file to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

# Set up when the walk runs (its helpers are imported by the robust design's walk too).
if __name__ == '__main__':
    args = sys.argv[1:]
    wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-arrays', number_shots=True)
    STUDY = os.path.join(wl.out, 'l18.txt')
    CSV = os.path.join(wl.out, 'l18-data.csv')
    BAD = os.path.join(wl.out, 'not-a-study.txt')
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures', 'arrays',
                         'arrays_reference.txt')
TITLE = '直交表による計画と解析'


def reference(name):
    """The study's lines and what R found, as the fixture holds them."""
    study, inside = {'factor': [], 'interaction': [], 'pool': [], 'data': [], 'row': []}, False
    for line in open(REFERENCE, encoding='utf-8'):
        f = line.split()
        if not f:
            continue
        if f[0] == 'study':
            inside = f[1] == name
            continue
        if inside and f[0] == 'end':
            break
        if inside:
            study.setdefault(f[0], []).append(f[1:])
    return study


def shown(value, decimals):
    if value == '-':
        return ''
    t = f'{float(value):.{decimals}f}'
    return t[1:] if t.startswith('-') and float(t) == 0 else t


def xclip(*a):
    r = subprocess.run(['xclip', '-selection', 'clipboard', '-o', *a], env=wl.session.env, capture_output=True,
                       timeout=10)
    return r.stdout.decode('utf-8', 'replace')


def tab(w, name):
    ui.click(ui.find(w, role='page tab', name=name), mouse=True)


def tables(w):
    return [t for t in ui.find_all(w, role='table') if 'showing' in t.states]


def table_named(w, name):
    found = [t for t in ui.find_all(w, role='table', name=name) if 'showing' in t.states]
    wl.check(found, f'no table {name} shown')
    return found[0] if found else None


def type_into(w, name, text):
    box = wl.text_box(w, name)
    ui.click(box, mouse=True)
    wl.xdo('key', 'ctrl+a')
    wl.xdo('type', '--delay', '40', text)


def combo(w, name, item):
    """The shown combo box labelled `name` (the caption beside it) set to `item`."""
    found = [c for c in ui.find_all(w, role='combo box') if 'showing' in c.states and name in c.labels]
    if wl.check(len(found) == 1, f'no combo box {name}' if not found else f'{len(found)} combo boxes {name}'):
        ui.select_item(found[0], item)


def assign(w, study):
    for symbol, levels, dummy, *columns in study['factor']:
        type_into(w, '因子記号', symbol)
        type_into(w, '列', columns[0])
        # 水準数 by the keyboard, as its narrow list is: Tab from 列, then the digit.
        wl.xdo('key', 'Tab')
        wl.xdo('type', levels)
        if levels == '4':  # its three columns chosen among the free sets offered
            combo(w, '4水準の列', ','.join(columns))
        combo(w, '擬水準', ['なし', '第1水準', '第2水準'][int(dummy)])
        wl.click_button(w, '割り付け', wait=0.4)
        wl.check(not wl.boxes(0.3), f'assigning {symbol} brought a message')
    for first, second in study['interaction']:
        type_into(w, '交互作用の第1因子', first)
        type_into(w, '交互作用の第2因子', second)
        wl.click_button(w, '交互作用を割り付け', wait=0.4)
        wl.check(not wl.boxes(0.3), f'the interaction {first}×{second} brought a message')


def anova_texts(w):
    tab(w, '解析')
    t = table_named(w, '分散分析表')
    return [ui.table_headers(t)] + ui.table_texts(t) if t else []


def check_anova(rows, study):
    by_label = {r[0]: r for r in rows[1:]}
    for label, df, S, V, F, P, mark, rho in study['row']:
        shown_label = f'({label})' if [label] in study['pool'] else label
        row = by_label.get(shown_label)
        if not wl.check(row, f'no ANOVA row {shown_label}: {list(by_label)}'):
            continue
        want = [shown_label, shown(S, 3), df, shown(V, 3),
                (shown(F, 2) + ('' if mark == '-' else mark)) if F != '-' else '', shown(P, 4), shown(rho, 2)]
        wl.check(row[:7] == want, f'the row {shown_label} reads {row[:7]}, R gives {want}')


def owned_box(expect, press, shot=None):
    """The next message box, owned by the window (walklib's owned_box); `press` pressed."""
    return wl.owned_box(expect, press, TITLE, shot)


def data_texts(w):
    t = table_named(w, 'データ')
    return ui.table_texts(t) if t else []


def walk():
    study = reference('l18-nominal')
    wl.remove(STUDY)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.shot('start')
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    wl.check('計画 or 解析 ' not in wl.mapped_titles(), 'the start page stays beside the window')
    ui.click(ui.find(w, role='list item', name='L18(2^1×3^7)'), mouse=True)
    wl.shot('l18')

    tab(w, '割り付け')
    assign(w, study)
    wl.shot('assigned')

    tab(w, 'データ')
    wl.set_spin(w, '繰り返し数', len(study['data'][0]) - 1)
    rows = [r[1:] for r in study['data']]
    wl.to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    data = table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('pasted')
    pasted = data_texts(w)

    # The data tab's own CSV read back over a value typed since.
    wl.remove(CSV)
    ui.menu_select(w, 'ファイル(&F)', 'CSVで保存(&V)...')
    wl.file_dialog('CSVで保存', CSV)
    wl.check(not wl.boxes(0.5), 'saving the CSV brought a message')
    wl.check(os.path.exists(CSV), 'the CSV was not written')
    data = table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('type', '999')
        wl.xdo('key', 'Return')
    wl.check(data_texts(w) != pasted, 'a value typed over did not change the data table')
    wl.click_button(w, 'CSVから読み込み...', wait=0.5)
    wl.file_dialog('open', CSV)
    wl.check(not wl.boxes(0.6), 'reading the CSV back brought a message')
    wl.check(data_texts(w) == pasted, f'the CSV read back differs:\n{pasted}\n{data_texts(w)}')
    wl.shot('csv-read-back')

    # 繰り返し数 lowered: the question, いいえ, and nothing lost.
    if wl.set_spin(w, '繰り返し数', 1):
        n = len(study['data'][0]) - 1
        owned_box(f'繰り返し数を 1 にすると、{len(study["data"]) * (n - 1)} 個のデータが消えます。よろしいですか？', 'いいえ(&N)',
                  'repeats-question')
        wl.check(data_texts(w) == pasted, 'いいえ to the question did not keep the observations')

    tab(w, '解析')
    combo(w, '特性', '望目特性')
    anova = table_named(w, '分散分析表')
    for (label,) in study['pool']:
        rows_now = ui.table_texts(anova)
        at = [i for i, r in enumerate(rows_now) if r[0] == label]
        if wl.check(at, f'no row {label} to pool'):
            wl.click_table_cell(anova, at[0], 0)
    before = anova_texts(w)
    check_anova(before, study)
    wl.shot('analysed')
    # L18's 3-level columns have no half-normal plot: the button says so.
    names = [b.name for b in ui.find_all(w, role='button') if 'showing' in b.states]
    half = next((n for n in names if n.startswith('効果の半正規プロット')), None)
    if wl.check(half, f'no half-normal button among {names}'):
        wl.click_button(w, half, wait=0.5)
        said = wl.boxes(2.0)
        wl.check([t for _, t in said] == ['効果の半正規プロットは、２水準の列だけの計画で描けます。'],
                 f'the half-normal button on L18 said {said}')

    tab(w, '推定と確認')
    levels = table_named(w, '予測する水準')
    old = dict(zip(study['old'][0][0::2], study['old'][0][1::2])) if study.get('old') else {}
    if levels:
        for r, row in enumerate(ui.table_texts(levels)):
            wl.click_table_cell(levels, r, 2)
            wl.xdo('type', old.get(row[0], ''))
            wl.xdo('key', 'Return')
    for side, name in (('new', '新水準の確認実験'), ('old', '旧水準の確認実験')):
        values = next((c[1:] for c in study['confirm'] if c and c[0] == side), [])
        type_into(w, name, ' '.join(values))
        wl.xdo('key', 'Tab')
    prediction = table_named(w, '推定と確認')
    predicted = ui.table_texts(prediction) if prediction else []
    print('prediction', predicted, flush=True)
    wl.check(any(r[0] == '再現性' and r[3].endswith('%') for r in predicted), f'no 再現性 shown: {predicted}')
    wl.shot('predicted')

    # 新規 over the changed study: the save question, キャンセル, and the study stays.
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    owned_box('データをセーブしますか？', 'キャンセル', 'new-asks')
    wl.check(anova_texts(w) == before, '新規 answered キャンセル did not keep the study')

    # A file that is no study, opened ten times (いいえ to the save question first): its
    # refusal stands on top of the window each time, and the study stays.
    with open(BAD, 'w', encoding='utf-8') as f:
        f.write('not a study\n')
    for i in range(10):
        ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
        owned_box('データをセーブしますか？', 'いいえ(&N)')
        wl.file_dialog('open', BAD)
        owned_box('直交表による計画と解析のファイルではありません。', 'OK', 'bad-file-refused' if i in (0, 9) else None)
    wl.check(anova_texts(w) == before, 'the refused file changed the study')

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', STUDY)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(STUDY), 'the study was not written')
    # A confirmation value typed after the save: 閉じる asks, はい saves it.
    tab(w, '推定と確認')
    values = next((c[1:] for c in study['confirm'] if c and c[0] == 'new'), [])
    type_into(w, '新水準の確認実験', ' '.join(values + ['50.00']))
    wl.xdo('key', 'Tab')
    prediction = table_named(w, '推定と確認')
    changed = ui.table_texts(prediction) if prediction else []
    wl.check(changed != predicted, 'a confirmation value typed did not change the prediction')
    predicted = changed
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    owned_box('データをセーブしますか？', 'はい(&Y)', 'close-asks')
    owned_box('データをセーブしました', 'OK')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.check(TITLE not in wl.mapped_titles(), 'the window stays after 閉じる')
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', STUDY)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    after = anova_texts(w)
    wl.check(after == before, f'the ANOVA read back differs:\n{before}\n{after}')
    tab(w, '推定と確認')
    prediction = table_named(w, '推定と確認')
    wl.check(prediction and ui.table_texts(prediction) == predicted, 'the prediction read back differs')
    wl.shot('read-back')

    # The data tab's report copy pasted back: a value typed over, the copy pasted from run 1's
    # first cell, and the numbers are those of the file again.
    tab(w, 'データ')
    ui.menu_select(w, 'ファイル(&F)', '表をコピー(&C)')
    wl.check(xclip('-t', 'UTF8_STRING').startswith('実験ＮＯ\t'), 'the data copy has no heading row')
    data = table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('type', '999')
        wl.xdo('key', 'Return')
        wl.check(anova_texts(w) != before, 'a value typed over did not change the ANOVA')
        tab(w, 'データ')
        data = table_named(w, 'データ')
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
        wl.check(not wl.boxes(0.5), 'pasting the data copy back brought a message')
        wl.shot('data-pasted-back')
        wl.check(anova_texts(w) == before, 'the data copy pasted back does not give the ANOVA again')

    tab(w, '解析')
    ui.menu_select(w, 'ファイル(&F)', '表をコピー(&C)')
    text = xclip('-t', 'UTF8_STRING')
    copied = [line.split('\t') for line in text.replace('\r', '').split('\n')]
    for row in before:
        wl.check(row in copied, f'the copy lacks the row {row}')
    wl.check('text/html' in xclip('-t', 'TARGETS').split(), 'the copy offers no HTML')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(walk)
