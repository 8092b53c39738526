#!/usr/bin/python3
"""Walks dovrane through a study as a user does, under Xvfb over AT-SPI:

1. a plan: conditions (measured data, 3 samples), linear graph 1, the array, the level
   values, the plan saved ("計画を保存しました") and on to the data screen;
2. data typed into the sheet cell by cell with Enter (two columns) and a block pasted
   from the clipboard (the third column, CR LF rows as a spreadsheet gives them);
3. the data saved, the program ended with "終了";
4. the program started again: "解析", the plan called up, the data file opened, every
   value compared with what was typed, and the sheet saved again under another name,
   which must give the same bytes;
5. 77 typed into run 1, then "開く": the save question first; キャンセル keeps 77 and opens
   no dialog, いいえ reads the data file (run 1 its own value again), after which "終了"
   ends the program without a question.

Usage: tools/walk_datasheet.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs. Screenshots go to OUT_DIR/shots;
the exit status is 1 when anything fell short.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = [a for a in sys.argv[1:] if a not in ('--second', '--keep')]
second = '--second' in sys.argv or args[2:] == ['second']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-datasheet')
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'data.txt', 'data-again.txt', 'values.json')}


def plan_and_data():
    start = wl.start()
    wl.conditions(start, samples=3)
    wl.graph_choice()
    wl.graph1({}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.5)
    grid = wl.sheet_grid(d)
    values = {}
    # Runs 1..16 of columns 1 and 2 typed cell by cell, each value ended with Enter.
    wl.click_table_cell(grid, 0, 1)
    for col in (1, 2):
        if col > 1:
            wl.xdo('key', 'Right')
            for _ in range(15):
                wl.xdo('key', 'Up')
        for run in range(1, 17):
            v = f'{10 + run * 0.25 + col:.2f}'
            values[f'{run},{col}'] = v
            wl.xdo('type', '--delay', '30', v)
            wl.xdo('key', 'Return')
    wl.check(not wl.boxes(0.5), 'typing into the sheet brought a message')
    wl.shot('1-typed')
    # Column 3 pasted as a block: the block selected with Shift+Down, then "貼付".
    block = [[f'{20 + run * 0.5:.1f}'] for run in range(1, 17)]
    for run in range(1, 17):
        values[f'{run},3'] = block[run - 1][0]
    # The sheet scrolled down with the typing: the cursor goes there with the keys.
    wl.to_clipboard('\r\n'.join(r[0] for r in block) + '\r\n')
    wl.xdo('key', 'Right')
    for _ in range(15):
        wl.xdo('key', 'Up')
    for _ in range(15):
        wl.xdo('key', 'shift+Down')
    ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('2-pasted')
    ui.click(ui.find(d, role='button', name='保存'), mouse=True)
    wl.remove(F['data.txt'])
    wl.file_dialog('save', F['data.txt'])
    wl.boxes(0.6)
    wl.check(os.path.exists(F['data.txt']), 'the data file was not written')
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    wl.until(lambda: not ui.windows(), 20)
    wl.check(not ui.windows(), f'windows left after 終了: {ui.windows()}')
    ui.stop()
    return values


def save_question(act, answer, shot):
    """act() brings the save question; it is shot while open and answered by the button whose
    caption begins with `answer`."""
    act()
    try:
        box = ui.message_box(timeout=5)
    except ui.Timeout:
        wl.fault(f'{shot}: no save question; windows {ui.windows()}')
        return
    title, text = tuple(box)
    names = [b.name if hasattr(b, 'name') else str(b) for b in box.buttons]
    print(f'{shot}: {title!r} {text!r} {names}', flush=True)
    wl.check(text == 'データをセーブしますか？' and title == 'セーブの確認', f'{shot}: the question reads {title!r} {text!r}')
    wl.shot(shot)
    choice = next((n for n in names if n.startswith(answer)), None)
    wl.check(choice, f'{shot}: no button {answer} in {names}')
    box.press(choice or names[-1])


def open_over_typed(d, values):
    grid = wl.sheet_grid(d)
    # The sheet's first focus after a call-up reminds of the plan: that note answered first.
    wl.click_table_cell(grid, 0, 1)
    print('the first click on the sheet:', wl.boxes(0.8), flush=True)
    wl.click_table_cell(grid, 0, 1)
    wl.xdo('type', '--delay', '30', '77')
    wl.xdo('key', 'Return')
    run1 = lambda: ui.read_text(ui.table_cell(grid, 0, 1))  # noqa: E731
    wl.check(run1() == '77', f'run 1 reads {run1()!r} after typing 77')
    wl.shot('4-typed-77')
    open_button = lambda: ui.click(ui.find(d, role='button', name='開く'), mouse=True)  # noqa: E731
    save_question(open_button, 'キャンセル', '5-open-asks')
    opened = [t for t in ui.windows() if t in wl.FILE_DIALOGS['open']]
    wl.check(not opened, f'キャンセル went on to the file dialog: {opened}')
    wl.check(run1() == '77', f'キャンセル: run 1 reads {run1()!r}')
    save_question(open_button, 'いいえ', '6-open-asks-again')
    wl.file_dialog('open', F['data.txt'])
    wl.check(not wl.boxes(0.6), 'the data file brought a message')
    wl.check(run1() == values['1,1'], f'いいえ: run 1 reads {run1()!r}, not {values["1,1"]}')
    wl.shot('7-opened-over-typed')
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    seen = wl.boxes(0.8)
    wl.check(not seen, f'終了 after the read asked {seen}')
    wl.until(lambda: not ui.windows(), 20)
    wl.check(not ui.windows(), f'windows left after 終了: {ui.windows()}')


def call_up_and_open(values):
    start = wl.start()
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    wl.file_dialog('open', F['plan.txt'])
    wl.boxes(0.6)
    d = ui.wait_window('データインプット ', timeout=8)
    labels = [label.name for label in ui.find_all(d, role='label')]
    wl.check(wl.TITLE in labels, f'the plan called up does not show its title: {labels}')
    ui.click(ui.find(d, role='button', name='開く'), mouse=True)
    wl.file_dialog('open', F['data.txt'])
    wl.boxes(0.6)
    wl.shot('3-called-up-and-opened')
    ui.menu_select(d, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.remove(F['data-again.txt'])
    wl.file_dialog('save', F['data-again.txt'])
    wl.boxes(0.6)
    open_over_typed(d, values)
    ui.stop()
    # Every typed and pasted value is back in its cell.
    raw = open(F['data-again.txt'], 'rb').read()
    text = subprocess.run(['iconv', '-f', 'CP932', '-t', 'UTF-8'], input=raw, capture_output=True).stdout.decode()
    cells = [line.strip('"') for line in text.split('\r\n')[:-1]]
    cols = 5
    bad = []
    for key, v in values.items():
        run, col = map(int, key.split(','))
        got = cells[(run + 1) * cols + col]
        if got != v:
            bad.append((key, got, v))
    wl.check(not bad, f'values read back differ from those typed: {bad[:5]}')
    wl.check(raw == open(F['data.txt'], 'rb').read(), 'the sheet saved again differs from the data file')
    if not wl.faulty():
        print(f'all {len(values)} values back; the sheet saved again is byte for byte the data file')


def first():
    wl.remove(*F.values())
    json.dump(plan_and_data(), open(F['values.json'], 'w'))


if __name__ == '__main__':
    # Each start of the program gets a session of its own (a process of its own).
    wl.main({'first': first, 'second': lambda: call_up_and_open(json.load(open(F['values.json'])))},
            [a for a in args[2:] if a in ('first', 'second')] or (['second'] if second else ['first', 'second']), rerun=[wl.build, wl.out], tags={'first': '', 'second': ''})
