#!/usr/bin/python3
"""Walks a split-plot study on the array road as a user does, under Xvfb with a window
manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with
the pointer's clicks and the keyboard: the start page's 直交表, 直交表を選ぶ by stages (four
2-level factors, A×C, A and B named for the first stage) proposing L8 with A on column 1, B
on 2, C on 4, D on 6, A×C on 5 and 分割法 "1群・2群｜3群", the proposal taken (the 割り付け tab and
its 分割法 box show it); 繰り返し数 2 and the observations pasted from the clipboard; the データ tab's
"分割の単位" (stage 1's units the runs 1,2 / 3,4 / 5,6 / 7,8); 解析: each stage's terms and
errors e1, e2 and the repetitions' e3 read on the screen against R's aov with an Error()
stratum per stage (tools/split_plot_reference.R, run here); 推定と確認 at A2 B1 C1 D2 with four
confirmation values: the estimate, the limits of the stages and the confirmation's limits
against the formula R computes there; the study saved, the window closed, opened again and
the file read back: the same ANOVA and prediction.

Usage: tools/walk_split.py [BUILD_DIR] [OUT_DIR]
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
# The chooser's proposal by stages, which is the study R's split-plot L8 takes.
PROPOSAL = 'L8(2^7)　A 1　B 2　C 4　D 6　A×C 5　e 3,7　分割 1群・2群｜3群'


def set_spin(w, name, value):
    spin = [s for s in ui.find_all(w, role='spin button', name=name) if 'showing' in s.states]
    if wl.check(spin, f'no {name}'):
        ui.click(spin[0], mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', str(value))
        wl.xdo('key', 'Tab')


def shown(value, decimals):
    """A value as the tables show it: rounded half away from zero."""
    q = decimal.Decimal(1).scaleb(-decimals)
    return str(decimal.Decimal(repr(float(value))).quantize(q, rounding=decimal.ROUND_HALF_UP))


def reference():
    """R's split-plot L8: its data, each term's and error's S, df, F and P, the estimate and
    the limits."""
    out = subprocess.run(['Rscript', os.path.join(HERE, 'split_plot_reference.R')], capture_output=True, text=True,
                         timeout=120).stdout
    ref, inside = {'term': {}, 'error': {}}, False
    for line in out.splitlines():
        f = line.split()
        if line.startswith('L8 data:'):
            ref['data'] = f[2:]
        elif line.startswith('== '):
            inside = f[1:] == ['L8']
        elif inside and f and f[0] == 'term':
            ref['term'][f[1].replace(':', '×')] = dict(S=f[5], df=f[7], F=f[9], P=f[11])
        elif inside and f and f[0].startswith('e') and len(f) == 5 and f[1] == 'S':
            ref['error'][f[0]] = dict(S=f[2], df=f[4])
        elif inside and f and f[0] == 'estimate':
            ref['estimate'], ref['half'], ref['confirmation'] = f[1], f[3], f[5]
    return ref


def walk():
    ref = reference()
    wl.check(ref.get('data') and len(ref['data']) == 16, f'R gave no L8 data: {ref}')
    study_path = os.path.join(wl.out, 'split-l8.txt')
    wl.remove(study_path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    # 直交表を選ぶ by stages: four 2-level factors, A×C, A and B in the first stage.
    set_spin(w, '2水準の因子の数', 4)
    wa.type_into(w, '交互作用（A×B）', 'AxC')
    wa.type_into(w, '分割法の段ごとの因子', 'A,B')
    wl.click_button(w, '直交表を選ぶ', wait=0.8)
    wl.check(not wl.boxes(0.3), 'choosing by stages brought a message')
    lists = [x for x in ui.find_all(w, role='list', name='割り付けの案') if 'showing' in x.states]
    items = [i.name for i in ui.find_all(lists[0], role='list item')] if lists else []
    print('proposals', items, flush=True)
    wl.check(items and items[0] == PROPOSAL, f'the first proposal reads {items[:1]}')
    wl.shot('proposed-by-stages')
    wl.click_button(w, 'この割り付けにする', wait=0.8)
    wl.check(not wl.boxes(0.3), 'taking the proposal brought a message')

    wa.tab(w, '割り付け')
    assign = wa.table_named(w, '割り付け')
    owners = [r[2] for r in ui.table_texts(assign)] if assign else []
    wl.check(owners == ['A', 'B', 'e', 'C', 'A×C', 'D', 'e'], f'the 割り付け tab shows {owners}')
    stages = [c for c in ui.find_all(w, role='combo box') if 'showing' in c.states and c.name == '1群・2群｜3群']
    wl.check(stages, 'the 分割法 box does not show 1群・2群｜3群')
    wl.shot('stages')

    wa.tab(w, 'データ')
    spin = [s for s in ui.find_all(w, role='spin button', name='繰り返し数') if 'showing' in s.states]
    if wl.check(spin, 'no 繰り返し数'):
        ui.click(spin[0], mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', '2')
        wl.xdo('key', 'Return')
    y = ref.get('data', ['0'] * 16)
    wl.to_clipboard('\r\n'.join(f'{y[2 * r]}\t{y[2 * r + 1]}' for r in range(8)) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    units = wa.table_named(w, '分割の単位')
    rows = ui.table_texts(units) if units else []
    wl.check(rows and rows[0][4] == '1,2 / 3,4 / 5,6 / 7,8', f'the units read {rows}')
    wl.shot('units')

    before = wa.anova_texts(w)
    by_label = {r[0]: r for r in before[1:]}
    for label, t in ref['term'].items():
        row = by_label.get(label)
        if wl.check(row, f'no ANOVA row {label}: {list(by_label)}'):
            want = [label, shown(t['S'], 3), t['df']]
            wl.check(row[:3] == want, f'the row {label} reads {row[:3]}, R gives {want}')
            wl.check(row[4].rstrip('*') == shown(t['F'], 2) and row[5] == shown(t['P'], 4),
                     f'the row {label} tests {row[4:6]}, R gives {shown(t["F"], 2)} {shown(t["P"], 4)}')
    for label, e in ref['error'].items():
        row = by_label.get(label)
        if wl.check(row, f'no error row {label}: {list(by_label)}'):
            wl.check(row[1:3] == [shown(e['S'], 3), e['df']], f'the error {label} reads {row[1:3]}, R gives {e}')
    wl.shot('analysed')

    wa.tab(w, '推定と確認')
    levels = wa.table_named(w, '予測する水準')
    chosen = {'A': '2', 'B': '1', 'C': '1', 'D': '2'}
    if levels:
        for r, row in enumerate(ui.table_texts(levels)):
            wl.click_table_cell(levels, r, 1)
            wl.xdo('type', chosen.get(row[0], ''))
            wl.xdo('key', 'Return')
    wa.type_into(w, '新水準の確認実験', '19.0 20.0 20.5 19.4')
    wl.xdo('key', 'Tab')
    prediction = wa.table_named(w, '推定と確認')
    predicted = {r[0]: r for r in ui.table_texts(prediction)} if prediction else {}
    print('prediction', predicted, flush=True)
    wl.check(predicted.get('推定値', [''] * 2)[1] == shown(ref['estimate'], 2), f'the estimate reads {predicted}')
    wl.check(predicted.get('信頼限界(±)', [''] * 2)[1] == shown(ref['half'], 2), f'the limits read {predicted}')
    wl.check(predicted.get('確認の限界(±)', [''] * 2)[1] == shown(ref['confirmation'], 2),
             f'the confirmation limits read {predicted}')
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
    wa.tab(w, '推定と確認')
    prediction = wa.table_named(w, '推定と確認')
    again = {r[0]: r for r in ui.table_texts(prediction)} if prediction else {}
    wl.check(again == predicted, f'the prediction read back differs:\n{predicted}\n{again}')
    wl.shot('read-back')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    args = sys.argv[1:]
    wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-split', number_shots=True)
    wl.main(walk)
