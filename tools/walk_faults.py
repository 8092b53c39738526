#!/usr/bin/python3
"""Walks dovrane as a user does, under Xvfb over AT-SPI, through the faults that once lost
data or showed wrong tables:

1. "解析" from the start page and "分散分析表へ" with no plan called up: the message
   "計画を呼び出してから分散分析表へ進んでください。" and no ANOVA window;
2. a plan (measured data, 2 samples, linear graph 1, the plan saved) and data pasted on the
   sheet with 1e308 in one cell: "分散分析表へ" gives "分散分析表を作成できませんでした。"
   and the overflow, no ANOVA window, the sheet usable; the cell mended, the table is built;
3. back on the data screen: the data saved; the plan file opened as data is refused and
   stays as it was; "保存" writes the data file, not the plan file; the program's "終了"
   with typed data asks "データをセーブしますか？", Cancel stays, "いいえ" ends.

Usage: tools/walk_faults.py [BUILD_DIR] [OUT_DIR] [--second]
Uses tools/walklib.py. Screenshots go to OUT_DIR/shots; the exit status is 1 when anything
fell short.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = [a for a in sys.argv[1:] if a not in ('--second', '--keep')]
second = '--second' in sys.argv or args[2:] == ['second']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-faults', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'data.txt')}


def no_plan():
    """Item: 解析, then 分散分析表へ without a plan."""
    wl.set_tag('noplan-')
    start = wl.start()
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.6)
    wl.shot('data-screen')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.shot('message')
    seen = wl.boxes(1.0)
    wl.check(any('計画を呼び出してから分散分析表へ進んでください。' in t for _, t in seen),
             f'分散分析表へ without a plan: no message ({seen})')
    wl.check('分散分析 ' not in ui.windows(), f'an ANOVA window came up without a plan: {ui.windows()}')
    wl.check('データインプット ' in ui.windows(), 'the data screen went away')
    ui.stop()


def data_rows(big=None):
    """Rows of the sheet's three data columns and the count column (2 samples)."""
    rows = []
    for run in range(1, 17):
        a = 50 + 3 * (wl.level(1, run) - 1) + 2 * (wl.level(2, run) - 1)
        rows.append([f'{a + 0.25 * (run % 5):.2f}', f'{a + 0.5 + 0.25 * (run % 3):.2f}'])
    if big:
        rows[4][0] = big
    return rows


def overflow_and_files():
    wl.set_tag('study-')
    start = wl.start()
    wl.conditions(start, samples=2)
    wl.graph_choice()
    wl.graph1({}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    plan_bytes = open(F['plan.txt'], 'rb').read()
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.5)
    grid = wl.sheet_grid(d)

    # 1e308 in one cell: the build stops with the overflow, the sheet stays.
    wl.paste_block(d, grid, data_rows('1e308'), row=1, col=1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    seen = wl.boxes(1.0)  # the save question: いいえ
    wl.shot('overflow')
    wl.check(any('分散分析表を作成できませんでした。' in t and 'オーバーフロー' in t for _, t in seen),
             f'1e308: no overflow message ({seen})')
    wl.check('分散分析 ' not in ui.windows(), 'an ANOVA window came up for 1e308')
    wl.check('データインプット ' in ui.windows(), 'the data screen went away after the overflow')

    # The cell mended: the table is built.
    wl.paste_block(d, grid, data_rows(), row=1, col=1)
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    wl.remove(F['data.txt'])
    wl.file_dialog('save', F['data.txt'])
    wl.boxes(0.6)
    wl.check(os.path.exists(F['data.txt']), 'the data file was not written')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    seen = wl.boxes(1.0)
    wl.check(not seen, f'the mended sheet brought {seen}')
    w = ui.wait_window('分散分析 ', timeout=8)
    wl.shot('anova-built')
    ui.click(ui.find(w, role='button', name='◀'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)

    # The plan file opened as data: refused, and it stays the plan file; 保存 writes the
    # data file.
    data_bytes = open(F['data.txt'], 'rb').read()
    ui.menu_select(d, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['plan.txt'])
    seen = wl.boxes(1.0)
    wl.shot('plan-opened-as-data')
    wl.check(len(seen) == 1, f'the plan file opened as data: {seen}')
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    dialogs = [t for t in ui.windows() if t in wl.FILE_DIALOGS['save']]
    wl.check(not dialogs, f'保存 asked for a name though the data file stood: {dialogs}')
    wl.boxes(0.5)
    wl.check(open(F['plan.txt'], 'rb').read() == plan_bytes, 'the plan file was overwritten by the data')
    wl.check(open(F['data.txt'], 'rb').read() == data_bytes, 'the data file changed though the sheet did not')

    # Typed data, then 終了: the save question; Cancel stays, いいえ ends.
    grid = wl.sheet_grid(d)
    wl.click_table_cell(grid, 15, 2)  # run 16, shown at the foot of the scrolled sheet
    wl.xdo('type', '--delay', '30', '77.5')
    wl.xdo('key', 'Return')
    wl.shot('typed')
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    wl.shot('end-question')
    seen = wl.boxes(1.0, answer=lambda title, text, names: 'キャンセル' if 'キャンセル' in names else None)
    wl.check(any('データをセーブしますか？' in t for _, t in seen), f'終了 with typed data: no save question ({seen})')
    wl.check('データインプット ' in ui.windows(), 'Cancel on the save question ended the program')
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    wl.boxes(1.0)  # いいえ
    wl.until(lambda: not ui.windows(), 20)
    wl.check(not ui.windows(), f'windows left after 終了 and いいえ: {ui.windows()}')
    ui.stop()


def first():
    wl.remove(*F.values())
    no_plan()


if __name__ == '__main__':
    # Each start of the program gets a session of its own (a process of its own).
    wl.main({'first': first, 'second': overflow_and_files}, [a for a in args[2:] if a in ('first', 'second')] or (['second'] if second else ['first', 'second']),
            rerun=[wl.build, wl.out])
