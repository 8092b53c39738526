#!/usr/bin/python3
"""Walks a study of percentages on the array road as a user does, under Xvfb with a window
manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the
pointer's clicks and the keyboard: the start page's 直交表, L9 chosen, three factors assigned,
two observations a run, the percentages pasted from the clipboard, 解析 with "％データ（オメガ
変換）" chosen: the ANOVA of the percentages compared with R's; a cell typed beyond 100 refused
by a box the window owns, the cell kept; 推定と確認 with the new and old levels typed and each
side's confirmation: the estimates in percent and in dB, the limits turned back end by end and
the confirmation compared with R's; the study saved, the window closed, opened again and the
file read back to the same tables. The study is the one tools/robust_reference.R calls
l9-percent (tests/fixtures/arrays/robust_reference.txt).

Usage: tools/walk_percent.py [BUILD_DIR] [OUT_DIR]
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
import walk_robust as wr  # noqa: E402
ui = wl.ui

TITLE = wa.TITLE


def prediction_rows(w):
    t = wa.table_named(w, '推定と確認')
    return {r[0]: r for r in ui.table_texts(t)} if t else {}


def walk(out):
    study = wr.reference('l9-percent')
    path = os.path.join(out, 'percent.txt')
    wl.remove(path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L9(3^4)'), mouse=True)

    wa.tab(w, '割り付け')
    wa.assign(w, study)
    wl.shot('assigned')

    wa.tab(w, 'データ')
    per_run = len(study['data'][0]) - 1
    wl.set_spin(w, '繰り返し数', per_run)
    wl.to_clipboard('\r\n'.join('\t'.join(r[1:]) for r in study['data']) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    pasted = wa.data_texts(w)

    wa.tab(w, '解析')
    wa.combo(w, '特性', '％データ（オメガ変換）')
    wl.check(not wl.boxes(0.3), 'choosing the percentages brought a message')
    before = wa.anova_texts(w)
    wa.check_anova(before, {'row': [r[1:] for r in study['row'] if r[0] == 'eta'], 'pool': []})
    wl.shot('analysed')

    # A cell typed beyond 100: refused by a box the window owns, the percentage kept.
    wa.tab(w, 'データ')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('type', '120')
        wl.xdo('key', 'Return')
        wa.owned_box('実験ＮＯ1 の 1 番目のデータ 120 は 0〜100 の％ではありません。', 'OK', 'not-a-percent')
    wl.check(wa.data_texts(w) == pasted, 'the refused cell changed the data')

    wa.tab(w, '推定と確認')
    levels = wa.table_named(w, '予測する水準')
    new = dict(zip(study['new'][0][0::2], study['new'][0][1::2]))
    old = dict(zip(study['old'][0][0::2], study['old'][0][1::2]))
    if levels:
        for r, row in enumerate(ui.table_texts(levels)):
            for column, chosen in ((1, new), (2, old)):
                wl.click_table_cell(levels, r, column)
                wl.xdo('type', chosen[row[0]])
                wl.xdo('key', 'Return')
    for side, name in (('new', '新水準の確認実験'), ('old', '旧水準の確認実験')):
        values = next((c[1:] for c in study['confirm'] if c and c[0] == side), [])
        wa.type_into(w, name, ' '.join(values))
        wl.xdo('key', 'Tab')
    wl.check(not wl.boxes(0.3), 'the prediction brought a message')
    rows = prediction_rows(w)
    print('prediction', rows, flush=True)
    omega, percent, lower, upper, _ = study['percent'][0]
    o_omega, o_percent, o_lower, o_upper = study['percentold'][0]
    want = {'推定値': [wa.shown(percent, 2), wa.shown(o_percent, 2)],
            '推定値 Ω(db)': [wa.shown(omega, 2), wa.shown(o_omega, 2)],
            '信頼限界': [f'{wa.shown(lower, 2)}〜{wa.shown(upper, 2)}', f'{wa.shown(o_lower, 2)}〜{wa.shown(o_upper, 2)}']}
    for side, value, lo, hi, inside, _ in study['percentconfirmed']:
        column = 0 if side == 'new' else 1
        want.setdefault('確認実験', ['', ''])[column] = wa.shown(value, 2)
        want.setdefault('確認の限界', ['', ''])[column] = f'{wa.shown(lo, 2)}〜{wa.shown(hi, 2)}'
        want.setdefault('判定', ['', ''])[column] = '範囲内' if inside == '1' else '範囲外'
    for label, cells in want.items():
        got = rows.get(label, ['', '', ''])[1:3]
        wl.check(got == cells, f'{label} reads {got}, R gives {cells}')
    gain, confirmed, reproduced = study['percentgain'][0]
    wl.check(rows.get('推定値 Ω(db)', [''] * 4)[3] == wa.shown(gain, 2), f'the gain reads {rows.get("推定値 Ω(db)")}')
    wl.check(rows.get('利得（確認）', [''] * 4)[3] == wa.shown(confirmed, 2), f'the confirmed gain reads {rows.get("利得（確認）")}')
    wl.check(rows.get('再現性', [''] * 4)[3] == wa.shown(reproduced, 1) + '%', f'the reproducibility reads {rows.get("再現性")}')
    wl.shot('predicted')
    predicted = rows

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', path)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(path), 'the study was not written')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', path)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    wl.check(wa.anova_texts(w) == before, 'the ANOVA read back differs')
    wl.shot('read-back-analysis')
    wa.tab(w, '推定と確認')
    wl.check(prediction_rows(w) == predicted, 'the prediction read back differs')
    wl.shot('read-back')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(lambda: walk(wl.out), out='/tmp/walk-percent', number_shots=True)
