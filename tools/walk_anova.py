#!/usr/bin/python3
"""Walks dovrane from the start page to the ANOVA screen in its last state (S3), as a
user does, under Xvfb over AT-SPI: a plan of measured data with two samples per run and
the outer factor R at two levels (conditions, linear graph 1 with ten factors, the array,
the level values, the plan saved), the data pasted into the sheet, "分散分析表へ" with the
save question answered, then 誤差統合, 評価 and 寄与率 on the ANOVA screen; the table
saved as a file, printed to a PDF through the print dialog, and the back button pressed
once. Screenshots and the PDF go to OUT_DIR; the exit status is 1 when anything fell short.

Usage: tools/walk_anova.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-anova')
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'data.txt', 'anova.txt', 'anova.pdf')}


def sheet_rows():
    """Two outer levels of (two samples, the count) for each run."""
    rows = []
    for run in range(1, 17):
        a_eff = 3 if run <= 8 else -3
        b_eff = 2 if (run - 1) % 8 < 4 else -2
        cells = []
        for level in (1, 2):
            for sample in (1, 2):
                cells.append(f'{50 + a_eff + b_eff + level * 1.5 + ((run * 7 + sample * 5 + level) % 9) * 0.4:.1f}')
            cells.append('2')
        rows.append(cells)
    return rows


def walk():
    wl.remove(*F.values())
    start = wl.start()
    wl.shot('0-start')
    wl.conditions(start, outer=2, samples=2)
    wl.graph_choice()
    wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = ui.wait_window('データインプット ', timeout=8)
    wl.shot('1-data-screen')
    rows = sheet_rows()
    grid = wl.sheet_grid(d)
    wl.paste_block(d, grid, rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('2-pasted')
    got = [[ui.read_text(ui.table_cell(grid, r, c + 1)) for c in range(len(rows[0]))] for r in (0, 15)]
    wl.check(got == [rows[0], rows[15]], f'the sheet after the paste: {got}')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='はい(Y)')
    wl.file_dialog('save', F['data.txt'])
    wl.message('データをセーブしました')
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.shot('3-anova-built')
    wl.anova_steps(w)
    wl.shot('4-anova-s3')
    table = wl.save_anova_as(w, F['anova.txt'])
    if table:
        print(wl.anova_text(table))
        rows_by = wl.anova_rows(table)
        wl.check(table['title'] == wl.TITLE + '   分散分析表', f'the ANOVA file title is {table["title"]!r}')
        for sym in ('A', 'B'):
            wl.check(sym in rows_by and rows_by[sym][6] in ('*', '**'), f'factor {sym} has no mark: {rows_by.get(sym)}')
            wl.check(sym in rows_by and rows_by[sym][7] != '', f'factor {sym} has no contribution ratio: {rows_by.get(sym)}')
    text = wl.print_pdf(w, F['anova.pdf'], png_name='7-printed')
    wl.check(wl.TITLE in text and '寄与率' in text, 'the printed page lacks the title or the 寄与率 heading')
    # Back once: S3 -> S2, the ratios gone.
    ui.click(ui.find(w, role='button', name='◀'), mouse=True)
    wl.shot('6-back-to-s2')
    wl.check(ui.find(w, role='button', description=wl.ANOVA_STEPS[2]).enabled,
             'back from S3: 寄与率 is not offered again')
    ui.menu_select(w, 'ファイル(&F)', '終了(&X)')
    wl.until(lambda: not ui.windows(), 20)
    wl.check(not ui.windows(), f'windows left after 終了: {ui.windows()}')
    ui.stop()


if __name__ == '__main__':
    wl.main(walk)
