#!/usr/bin/python3
"""Walks the SN ratios of dovrane as a user does, under Xvfb with a window manager (openbox
unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the pointer's clicks
and the keyboard: a study of measured data planned on the screens with the old levels compared
(tools/walklib.py), its plan and data saved; the data screen's 解析 > ＳＮ比と感度, the window
with 望大特性 chosen (its tables read over AT-SPI), コピー (the clipboard's text and HTML read with
xclip), 印刷 to a PDF file (its page kept as a picture), a value typed on the sheet and
ＳＮ比を解析 with its save question; the SN study's data screen, its ANOVA, the evaluation with
the new and the old levels, the confirmation screen's フォームビュウ > 利得と確認実験, the
observations of a confirmation typed, the gain read, its file saved and read back on a fresh
window; the study's plan and data files compared byte for byte with what they were.

Usage: tools/walk_sn.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the files the program wrote to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-sn', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'data.txt', 'gain.txt', 'sn.pdf')}


def xclip(*a):
    r = subprocess.run(['xclip', '-selection', 'clipboard', '-o', *a], env=wl.session.env, capture_output=True,
                       timeout=10)
    return r.stdout.decode('utf-8', 'replace')


def table_rows(t, count):
    return [[c.strip() for c in r] for r in ([ui.table_headers(t)] + ui.table_texts(t))[:count]]


def type_cell(table, row, col, text):
    wl.click_table_cell(table, row, col)
    wl.xdo('type', '--delay', '60', text)
    wl.xdo('key', 'Return')


def print_window(w, path):
    """印刷 of the window: the print dialog, its PDF printer, the file name; the page as a PNG
    beside the screenshots. Returns the PDF's text."""
    wl.remove(path)
    wl.click_button(w, '印刷')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    pdf = [i.name for i in ui.find_all(combo, role='list item') if 'PDF' in i.name]
    if wl.check(pdf, 'no PDF printer in the print dialog'):
        ui.select_item(combo, pdf[0])
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', path)
    wl.file_written(path)
    wl.boxes(0.5)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if not wl.check(os.path.exists(path), 'no PDF written by 印刷'):
        return ''
    subprocess.run(['pdftoppm', '-r', '80', '-png', path, os.path.join(wl.shots, 'sn-printed')], check=True)
    return subprocess.run(['pdftotext', '-layout', path, '-'], capture_output=True, text=True).stdout


def walk():
    wl.remove(*F.values())
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.conditions(start, outer=1, samples=2, compare=True)
    wl.graph_choice()
    wl.graph1(wl.SYMBOLS)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), wl.two_factor_rows(), 0, 1)
    wl.boxes(0.5)
    ui.menu_select(d, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', F['data.txt'])
    wl.boxes(0.8)
    wl.check(os.path.exists(F['data.txt']), 'the data file was not written')
    before = {k: open(F[k], 'rb').read() for k in ('plan.txt', 'data.txt') if os.path.exists(F[k])}
    # A value typed after the save: the data are unsaved again.
    wl.click_table_cell(wl.sheet_grid(d), 0, 1)
    wl.xdo('type', '--delay', '60', '57.5')
    wl.xdo('key', 'Return')

    # The window of the SN ratios from the data screen's menu.
    ui.menu_select(d, '解析(&A)', 'ＳＮ比と感度(&N)')
    w = ui.wait_window('ＳＮ比と感度', timeout=10)
    wl.shot('sn-window')
    wl.choose(w, '望大特性')
    wl.check(not wl.boxes(0.5), 'the larger-the-better ratios brought a message')
    wl.shot('sn-larger')
    grids = ui.find_all(w, role='table')
    wl.check(len(grids) >= 2, f'the window shows {len(grids)} tables')
    if grids:
        runs = table_rows(grids[0], 17)
        print('runs', runs[:3], flush=True)
        wl.check(runs and runs[0][:5] == ['実験ＮＯ', 'ｎ', '平均', '標準偏差', 'ＳＮ比 η(db)'],
                 f'the run table heads {runs[:1]}')
    wl.click_button(w, 'コピー')
    text = xclip('-t', 'UTF8_STRING')
    wl.check('実験ＮＯ\tｎ\t平均\t標準偏差\tＳＮ比 η(db)' in text and '要因効果表' in text,
             f'the copy holds {text[:120]!r}')
    wl.check('text/html' in xclip('-t', 'TARGETS').split(), 'the copy offers no HTML')
    printed = print_window(w, F['sn.pdf'])
    wl.check('要因効果図' in printed and '実験ＮＯ' in printed, f'the printed page reads {printed[:200]!r}')
    wl.choose(w, '望目特性')
    wl.boxes(0.5)
    wl.shot('sn-nominal')
    wl.choose(w, '望大特性')
    wl.boxes(0.5)

    # The SN study: the plan has its file; the data typed since their save are asked for
    # ("いいえ": the study's data file stays as it was).
    wl.click_button(w, 'ＳＮ比を解析', wait=1.0)
    seen = wl.boxes(0.8)
    wl.check([t for _, t in seen] == ['データをセーブしますか？'], f'ＳＮ比を解析 asked {seen}')
    d = ui.wait_window('データインプット ', timeout=8)
    wl.shot('sn-study-data')
    labels = [l.name for l in ui.find_all(d, role='label') if 'ＳＮ比' in (l.name or '')]
    wl.check(any(l.endswith('（ＳＮ比　望大特性）') for l in labels), f'the data screen is titled {labels}')
    a = wl.open_anova(d)
    wl.anova_steps(a)
    wl.shot('sn-anova')
    c = wl.sn_evaluation_to_confirmation(a)

    # The gain window, the observations typed, saved and read back.
    ui.menu_select(c, 'フォームビュウ(&V)', '利得と確認実験(&G)')
    g = ui.wait_window('利得と確認実験', timeout=10)
    tables = ui.find_all(g, role='table')
    if wl.check(tables, 'the gain window shows no table'):
        data = tables[0]
        for row, value in enumerate(['61.2', '58.4', '60.1']):
            type_cell(data, row, 1, value)
        for row, value in enumerate(['52.0', '55.3']):
            type_cell(data, row, 2, value)
    wl.shot('gain')
    texts = [t.name for t in ui.find_all(g, role='text')] + [ui.read_text(t) for t in ui.find_all(g, role='text')]
    print('gain texts', texts, flush=True)
    wl.check(any(str(t).endswith(' db') for t in texts), f'no gain in db on the window: {texts}')
    wl.click_button(g, '保存')
    wl.file_dialog('save', F['gain.txt'])
    wl.check(not wl.boxes(0.6), 'saving the gain brought a message')
    wl.check(os.path.exists(F['gain.txt']), 'the gain file was not written')
    wl.click_button(g, '閉じる')
    ui.menu_select(c, 'フォームビュウ(&V)', '利得と確認実験(&G)')
    g = ui.wait_window('利得と確認実験', timeout=10)
    wl.click_button(g, '開く')
    wl.file_dialog('open', F['gain.txt'])
    wl.check(not wl.boxes(0.6), 'reading the gain brought a message')
    wl.shot('gain-read-back')
    again = [ui.read_text(t) for t in ui.find_all(g, role='text')]
    wl.check(any(str(t).endswith(' db') for t in again), f'the file read back shows {again}')
    wl.click_button(g, '閉じる')

    for k, old in before.items():
        wl.check(open(F[k], 'rb').read() == old, f'the study\'s {k} changed')
    wl.end(c, answer=True)


if __name__ == '__main__':
    wl.main(walk)
