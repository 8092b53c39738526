#!/usr/bin/python3
"""Walks the array window's whole-study files as a user takes a study into a report, under
Xvfb with a window manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN),
over AT-SPI with the pointer's clicks and the keyboard: the start page's 直交表, the robust
design of tests/fixtures/arrays/robust_l18_l4.txt (an L18 inner array crossed with an L4
outer array, 望目特性) opened through ファイル > 開く, then "ブック（.xlsx）で保存(&B)..." (read
back by openpyxl: a sheet for each tab with tables), "報告書として保存(&R)..." as a PDF (its
dialog's author typed; its text read by pdftotext; its first page drawn by pdftoppm into
OUT_DIR/shots to be looked at) and as an HTML file, and "縦長CSVで保存(&L)..." (its header
read back). Case 1's evaluation screen saves its own in tools/walk_cases.py's phase report1.

Usage: tools/walk_study_report.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py and tools/reportfiles.py and needs what they need.
Screenshots go to OUT_DIR/shots, the files the program wrote to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import reportfiles  # noqa: E402
ui = wl.ui

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STUDY = os.path.join(HERE, 'tests', 'fixtures', 'arrays', 'robust_l18_l4.txt')
TITLE = '直交表による計画と解析'


def walk():
    wl.launch(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', STUDY)
    wl.check(not wl.boxes(0.6), 'opening the study brought a message')
    wl.shot('opened')
    sheets = reportfiles.save_workbook(w, 'ブック（.xlsx）で保存(&B)...', os.path.join(wl.out, 'study.xlsx'), 'arrays')
    wl.check(sheets == ['直交表', '割り付け', 'データ', '解析', '推定と確認', '誤差因子の効果'],
             f'the workbook\'s sheets are {sheets}')
    reportfiles.save_report(w, '報告書として保存(&R)...', os.path.join(wl.out, 'study.pdf'), 'arrays',
                            expect=('品質保証課 山田', '分散分析表', '要因効果図', '制御因子×誤差因子'))
    reportfiles.save_report(w, '報告書として保存(&R)...', os.path.join(wl.out, 'study.html'), 'arrays-html')
    longcsv = os.path.join(wl.out, 'long.csv')
    wl.remove(longcsv)
    ui.menu_select(w, 'ファイル(&F)', '縦長CSVで保存(&L)...')
    wl.file_dialog('縦長CSVで保存', longcsv)
    wl.check(not wl.boxes(0.6), 'saving the long CSV brought a message')
    if wl.check(os.path.exists(longcsv), 'no long CSV'):
        with open(longcsv, encoding='utf-8-sig') as f:
            head = f.readline().strip()
        wl.check(head.startswith('run,A,A_value') and head.endswith('repeat,characteristic,value'), f'the long CSV\'s header: {head}')
    wl.shot('saved')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, must=True, answer=True)


if __name__ == '__main__':
    wl.main(walk, out='/tmp/walk-study-report', number_shots=True)
