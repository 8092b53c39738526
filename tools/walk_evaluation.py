#!/usr/bin/python3
"""Walks dovrane through the evaluation screen "工程平均 ", as a user does, under Xvfb over
AT-SPI, and shoots every state.

  CASE r2: tools/walk_anova.py's study (measured data, 2 samples, the outer factor R at 2
    levels, old levels compared) to the ANOVA screen's last state, then the next button; a
    click on the level table before "始めます"; "始めます"; the new levels clicked in the
    level table, "新水準選択完了", "工程平均"; on the finished side a click on "平均" picks
    nothing and a level is refused with a message; a click on the picks grid's second pick
    clears it and the process mean, the side finished and estimated again; "旧水準と比較",
    "Ｒ選択" twice (R2), the old levels clicked, "旧水準選択完了", "工程平均"; one undo by the toolbar's "F7UNDO" and
    "工程平均" again; the picks saved, cleared by a click on the picks grid and read back;
    the read empties both process means and leaves "工程平均" alone enabled, which gives both
    as before; the study's data file opened there (refused with its message; 上書き保存 then
    writes the screen's own file and the data file keeps its bytes), the saved picks with a
    value of text, with a value 0.01 off the table and with a grand mean 10 lower (each
    refused, naming the cell, the picks and process means as they were);
    the screen printed to a PDF; the next button to the confirmation screen. Before "Ｒ選択"
    the prompt stays hidden and a click picks nothing into the hidden old grid; back from the
    confirmation the box is off and nothing else changed; the line graph opened and ◀: the
    graph goes with the screen; ▶ again: the evaluation screen opens where it first did,
    as new.
  CASE pseudo: a study without R whose linear graph nests B under level 1 and C under level
    2 of the pseudo factor A ("aB2C2"); "始めます" steps A1, A2, each estimated and written
    back with the next button ("A1データ変更"), then "Total"; one undo there goes back to A2
    (its next button "A2データ変更", the rows under A2 coloured again) and the next button on
    to "Total" again; the picks of "Total" saved, ◀ to
    the ANOVA screen and forward again, and the file read into the tables built anew (the step
    rows' estimates are not compared with the fresh means).

  CASE reopen: the program started anew on what CASE r2 left in its OUT_DIR (WALK_R2_DIR,
    else /tmp/walk-evaluation-r2): "解析", its plan called up and its data file opened, the
    ANOVA screen's three steps and the next button; the evaluation file r2 saved opened there:
    the new picks as saved, "始めます" alone enabled; "始めます" keeps them and "工程平均"
    gives the new process means and ± r2 saw; "旧水準と比較" offers the outer-level button at
    R2 (where the file's old picks stand), its press goes on to R1 with the old picks read,
    and "旧水準選択完了", "工程平均" give the old process mean at R1 against the typed data;
    the confirmation screen, and "終了" closes every window.

Screenshots, files and the PDF go to OUT_DIR; the exit status is 1 when anything fell short.

Usage: tools/walk_evaluation.py CASE [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

case = sys.argv[1] if len(sys.argv) > 1 else 'r2'
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build,
         sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-evaluation-' + case, shot_tag=case + '-', number_shots=True)
out = wl.out
EVAL = '工程平均 '
first_place = None  # where the evaluation screen first opened
FINISHED = '選択は完了しています。選び直すときは、選択の表をクリックして消してください。'


def sheet_rows(outer, a_col=1, b_col=2, c_col=None):
    """Measured data, 2 samples per outer level and run, with the effects of the columns."""
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(a_col, run) == 1 else -3
        b = (2 if wl.level(b_col, run) == 1 else -2) if wl.level(a_col, run) == 1 or c_col is None else 0
        c = (2.5 if wl.level(c_col, run) == 1 else -2.5) if c_col and wl.level(a_col, run) == 2 else 0
        cells = []
        for level in range(1, outer + 1):
            for s in (1, 2):
                cells.append(f'{50 + a + b + c + level * 1.5 + ((run * 7 + s * 5 + level) % 9) * 0.4:.1f}')
            cells.append('2')
        rows.append(cells)
    return rows


def to_anova(rows, data_path=None):
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    if data_path:
        wl.remove(data_path)
        ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
        wl.message('データをセーブしますか', press='はい(Y)')
        wl.file_dialog('save', data_path)
        wl.message('データをセーブしました')
        w = ui.wait_window('分散分析 ', timeout=15)
    else:
        w = wl.open_anova(d)
    wl.anova_steps(w)
    wl.shot('anova-s3')
    table = wl.save_anova_as(w, os.path.join(out, 'anova.txt'))
    print(wl.anova_text(table), flush=True)
    return w, table


def to_evaluation(w):
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window(EVAL, timeout=10)
    wl.check(not wl.boxes(0.6), 'the next button brought a message')
    return e


# ---------------------------------------------------------------- the screen's parts

def button(e, name):
    return ui.find(e, role='button', name=name)


def press(e, name, expect=None):
    ui.click(button(e, name), mouse=True)
    seen = wl.boxes(0.8)
    if expect is not None:
        wl.check([t for _, t in seen] == expect, f'"{name}": the messages {seen}, expected {expect}')
    return seen


def enabled(e):
    """The enabled action controls by caption ("next" for the next button)."""
    on = [n for n in ('始めます', '新水準選択完了', 'Ｒ選択', '旧水準選択完了', '工程平均')
          if ui.find_all(e, role='button', name=n) and button(e, n).enabled]
    box = wl.option(e, '旧水準と比較')
    if box.enabled:
        on.append('旧水準と比較')
    if ui.find(e, role='button', description='確認実験とフイードバック画面へ').enabled:
        on.append('next')
    return on


def tables(e):
    """The shown grids, left to right and top to bottom: the level grid is the largest; the
    picks grids and the process-mean grids lie below it."""
    return sorted([t for t in ui.find_all(e, role='table') if 'showing' in t.states],
                  key=lambda t: (t.extents[1], t.extents[0]))


def level_grid(e):
    return wl.sheet_grid(e)


below = wl.below_level_grid


def texts(table, rows, cols):
    """The cells below the heading row: row 0 is the grid's row 1."""
    return [[ui.read_text(ui.table_cell(table, r, c)) for c in range(cols)] for r in range(rows)]


def heads(table, cols):
    """The heading row (row 0 of the grid): the picks' labels stand there."""
    return ui.table_headers(table)[:cols]


def labels(e):
    return wl.level_labels(e)[1]


def pick(e, label):
    """A click with the pointer on the level table's row of the label (its value cell)."""
    return wl.pick_level(e, label)


def prompt_shown(e):
    return any('showing' in lb.states for lb in ui.find_all(e, role='label', name='　下表のデータをクリック、選択して下さい。　'))


def value(e, label):
    rows = labels(e)
    return ui.read_text(ui.table_cell(level_grid(e), rows.index(label), 1))


def undo(e):
    ui.click(ui.find(e, role='button', description='ピックアップ操作を一つ戻します'), mouse=True)


def print_landscape(e, path):
    """File > 印刷 on the PDF printer turned to landscape with "設定" (the page set-up
    dialog); the page as a PNG beside the screenshots. Returns the PDF's page size line."""
    wl.remove(path)
    ui.menu_select(e, 'ファイル(&F)', '印刷(&P)')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    pdf = [i.name for i in ui.find_all(combo, role='list item') if 'PDF' in i.name]
    if not wl.check(pdf, 'no PDF printer in the print dialog'):
        return ''
    ui.select_item(combo, pdf[0])
    ui.click(ui.find(p, role='button', name='設定'), mouse=True)
    setup = next((t for t in ui.windows() if t in ('ページ設定', 'Page Setup')), None)
    print('page set-up window:', setup, ui.windows(), flush=True)
    d = ui.wait_window(setup, timeout=5)
    across = [b for b in ui.find_all(d, role='radio button') if (b.name or '').startswith(('横', 'Landscape'))]
    if wl.check(across, f'no landscape option in {setup}'):
        ui.click(across[0], mouse=True)
    wl.shot('page-setup')
    ui.click(next(b for b in ui.find_all(d, role='button') if b.name in ('OK', 'Ok')), mouse=True)
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', path)
    wl.file_written(path)
    wl.boxes(0.5)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if not wl.check(os.path.exists(path), 'no landscape PDF written'):
        return ''
    subprocess.run(['pdftoppm', '-r', '80', '-png', path, os.path.join(wl.shots, wl.tag + 'printed-landscape')], check=True)
    info = subprocess.run(['pdfinfo', path], capture_output=True, text=True).stdout
    return next((line for line in info.splitlines() if line.startswith('Page size')), '')


# ---------------------------------------------------------------- CASE r2

def walk_r2():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=2, samples=2, compare=True)
    wl.graph_choice()
    wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))
    data_path = os.path.join(out, 'data.txt')
    w, table = to_anova(sheet_rows(2), data_path)
    e = to_evaluation(w)
    global first_place
    first_place = e.extents
    wl.shot('loaded')
    wl.check(enabled(e) == ['始めます'], f'loaded: enabled {enabled(e)}')
    rows = labels(e)
    print('level rows:', rows, flush=True)
    # A click before the start.
    seen = pick(e, rows[0])
    wl.check([t for _, t in seen] == ['始めます　をクリックしてください'], f'a click before the start brought {seen}')
    press(e, '始めます', ['Totalの工程平均を求めます'])
    wl.check(ui.find_all(e, role='button', name='Total'), 'the start button does not read "Total"')
    wl.check(enabled(e) == ['新水準選択完了'], f'started: enabled {enabled(e)}')
    wl.shot('started')
    # The better level of A and of B.
    new = [max((s + '1', s + '2'), key=lambda lb: float(value(e, lb))) for s in ('A', 'B')]
    for lb in new:
        seen = pick(e, lb)
        wl.check(not seen, f'picking {lb} brought {seen}')
    (picks_new, means_new), = below(e)
    got = [heads(picks_new, 4)] + texts(picks_new, 2, 4)
    print('new picks:', got, flush=True)
    wl.check(got[0][2:4] == new, f'the new picks read {got[0]}')
    wl.shot('new-picked')
    press(e, '新水準選択完了', [])
    wl.check(enabled(e) == ['工程平均'], f'new levels chosen: enabled {enabled(e)}')
    press(e, '工程平均', [])
    ks = [heads(means_new, 2)] + texts(means_new, 2, 2)
    print('new process means:', ks, flush=True)
    m = float(value(e, '平均'))
    for j in (1, 2):
        want = float(value(e, new[0])) + float(value(e, new[1])) + float(value(e, f'R{j}')) - 2 * m
        wl.check(abs(float(ks[j][0] or 'nan') - want) < 0.011, f'the process mean at R{j} is {ks[j][0]}, not {want:.2f}')
        wl.check(ks[j][1] != '', f'no half-width at R{j}')
    wl.check(enabled(e) == ['旧水準と比較', 'next'], f'new estimate shown: enabled {enabled(e)}')
    wl.shot('new-estimate')
    # The finished side takes no pick: "平均" is no level and picks nothing; a level is
    # refused with a message; the picks, the process mean and the buttons stay.
    picked = [heads(picks_new, 6)] + texts(picks_new, 2, 6)
    seen = pick(e, '平均')
    wl.check(not seen, f'a click on 平均 brought {seen}')
    seen = pick(e, new[0])
    wl.check([t for _, t in seen] == [FINISHED], f'a pick on the finished side brought {seen}')
    wl.check([heads(picks_new, 6)] + texts(picks_new, 2, 6) == picked, 'a refused pick changed the picks')
    wl.check([heads(means_new, 2)] + texts(means_new, 2, 2) == ks, 'a refused pick changed the process mean')
    wl.check(enabled(e) == ['旧水準と比較', 'next'], f'after the refused picks: enabled {enabled(e)}')
    # A click on the second pick clears it and the finishing's terms: the process mean goes,
    # the next button waits; the side is finished and estimated again, as before.
    wl.click_table_cell(picks_new, 0, 3)
    wl.check(heads(picks_new, 4)[2:4] == [new[0], ''], f'the cleared picks read {heads(picks_new, 4)}')
    wl.check(texts(means_new, 2, 2) == [['', ''], ['', '']], f'the cleared side shows {texts(means_new, 2, 2)}')
    wl.check(enabled(e) == ['新水準選択完了', '旧水準と比較'], f'picks cleared: enabled {enabled(e)}')
    wl.shot('new-cleared')
    seen = pick(e, new[1])
    wl.check(not seen, f'picking {new[1]} again brought {seen}')
    press(e, '新水準選択完了', [])
    press(e, '工程平均', [])
    wl.check([heads(means_new, 2)] + texts(means_new, 2, 2) == ks, 'the process mean estimated again differs')
    wl.check(enabled(e) == ['旧水準と比較', 'next'], f'estimated again: enabled {enabled(e)}')
    # The comparison with the old levels at R2.
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.5)
    wl.check(enabled(e) == ['Ｒ選択'], f'comparing: enabled {enabled(e)}')
    wl.shot('comparing')
    # The old picks grid shows at "Ｒ選択": before it the prompt to pick stays hidden, and a
    # click on the table picks nothing into the hidden grid but says what to press.
    wl.check(not prompt_shown(e), 'the prompt to pick shows before Ｒ選択')
    seen = pick(e, new[0])
    wl.check([t for _, t in seen] == ['Ｒ選択　をクリックしてください'], f'a click before Ｒ選択 brought {seen}')
    wl.check(len(below(e)) == 1, 'the old grids show before Ｒ選択')
    press(e, 'Ｒ選択', [])
    wl.check(prompt_shown(e), 'no prompt to pick after Ｒ選択')
    press(e, 'R1', [])
    wl.check(ui.find_all(e, role='button', name='R2'), 'Ｒ選択 twice does not read R2')
    wl.check(enabled(e) == ['R2', '旧水準選択完了'] or '旧水準選択完了' in enabled(e), f'R2 chosen: enabled {enabled(e)}')
    old = [s + '1' if lb == s + '2' else s + '2' for s, lb in zip('AB', new)]
    for lb in old:
        seen = pick(e, lb)
        wl.check(not seen, f'picking the old {lb} brought {seen}')
    (_, _), (picks_old, means_old) = below(e)
    got = [heads(picks_old, 4)] + texts(picks_old, 1, 4)
    print('old picks:', got, flush=True)
    wl.check(got[1][1] == 'R2' and got[0][2:4] == old, f'the old picks read {got}')
    wl.shot('old-picked')
    press(e, '旧水準選択完了', [])
    press(e, '工程平均', [])
    kr = [heads(means_old, 2)] + texts(means_old, 1, 2)
    print('old process mean:', kr, flush=True)
    want = float(value(e, old[0])) + float(value(e, old[1])) + float(value(e, 'R2')) - 2 * m
    wl.check(abs(float(kr[1][0] or 'nan') - want) < 0.011, f'the old process mean is {kr[1][0]}, not {want:.2f}')
    wl.check(enabled(e) == ['next'], f'old estimate shown: enabled {enabled(e)}')
    wl.shot('old-estimate')
    # One undo: the old process mean gone, "工程平均" offered again.
    undo(e)
    wl.check(texts(means_old, 1, 1)[0][0] == '', 'the undo left the old process mean')
    wl.check(enabled(e) == ['工程平均'], f'after the undo: enabled {enabled(e)}')
    wl.shot('undone')
    press(e, '工程平均', [])
    wl.check(texts(means_old, 1, 1)[0][0] == kr[1][0], 'the old process mean again differs')
    # The picks saved, cleared and read back.
    path = os.path.join(out, 'evaluation.txt')
    wl.remove(path)
    ui.menu_select(e, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', path)
    wl.check(not wl.boxes(0.6), 'the save brought a message')
    if wl.check(os.path.exists(path), 'no evaluation file'):
        lines = open(path, 'rb').read().count(b'\r\n')
        wl.check(lines == 3 * 50 + 4 * 50 + 400 * 5, f'the evaluation file has {lines} lines')
    wl.click_table_cell(picks_new, 0, 2)
    wl.check(heads(picks_new, 4)[2:4] == ['', ''], 'a click on the picks grid cleared nothing')
    wl.shot('picks-cleared')
    ui.menu_select(e, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', path)
    wl.check(not wl.boxes(0.6), 'the open brought a message')
    wl.check(heads(picks_new, 4)[2:4] == new, f'the picks read back: {heads(picks_new, 4)}')
    wl.shot('read-back')
    # The process means of the picks before are gone, and the next button with them until
    # "工程平均" estimates the picks read: both sides, as before.
    wl.check(texts(means_new, 2, 2) == [['', ''], ['', '']], f'after the read the new process means read {texts(means_new, 2, 2)}')
    wl.check(texts(means_old, 1, 2) == [['', '']], f'after the read the old process mean reads {texts(means_old, 1, 2)}')
    wl.check(enabled(e) == ['工程平均'], f'after the read: enabled {enabled(e)}')
    press(e, '工程平均', [])
    wl.check(texts(means_new, 2, 2) == ks[1:], f'the new process means read {texts(means_new, 2, 2)}, not {ks[1:]}')
    wl.check(texts(means_old, 1, 2) == kr[1:], f'the old process mean reads {texts(means_old, 1, 2)}, not {kr[1:]}')
    wl.check(enabled(e) == ['next'], f'read and estimated: enabled {enabled(e)}')
    wl.shot('read-back-estimated')
    with open(os.path.join(out, 'seen.json'), 'w') as fh:
        json.dump({'new': new, 'old': old, 'new_means': ks[1:], 'old_means': kr[1:]}, fh, ensure_ascii=False)
    refused_files(e, path, data_path, picks_new, new)
    grand_mean_refused(e, path, picks_new, new)
    wl.check(texts(means_old, 1, 2) == kr[1:], f'after the refusals the old process mean reads {texts(means_old, 1, 2)}')
    text = wl.print_pdf(e, os.path.join(out, 'evaluation.pdf'), png_name='printed')
    wl.check('工程平均算出' in text and '信頼限界' in text, 'the printed page lacks the title or the headings')
    wl.check(ui.find_all(e, role='label', name='　下表のデータをクリック、選択して下さい。　'), 'no prompt label after printing')
    wl.shot('after-print')
    size = print_landscape(e, os.path.join(out, 'evaluation-landscape.pdf'))
    print('landscape page:', size, flush=True)
    wl.check('842 x 595' in size, f'the landscape page is {size}')
    wl.check(ui.find_all(e, role='label', name='　下表のデータをクリック、選択して下さい。　'), 'no prompt label after printing')
    wl.shot('after-landscape-print')
    prompt_before = prompt_shown(e)  # shown again by the print, as the print leaves it
    ui.click(ui.find(e, role='button', description='確認実験とフイードバック画面へ'), mouse=True)
    k = ui.wait_window('まとめ ', timeout=10)
    wl.boxes(0.5)
    wl.check(EVAL not in ui.windows() or not ui.find_all(e, role='button', name='工程平均'), 'the evaluation screen stays')
    wl.shot('confirmation')
    # Back from the confirmation: the box went off on the way, and only that; the old grids,
    # their picks and estimate and the next button are as they were.
    ui.click(ui.find(k, role='button', name='◀'), mouse=True)
    wl.check(not wl.boxes(0.6), 'the back move from the untouched confirmation asked something')
    e = ui.wait_window(EVAL, timeout=8)
    wl.shot('back-from-confirmation')
    wl.check(not wl.option(e, '旧水準と比較').checked, 'the box is checked after the way and back')
    wl.check(enabled(e) == ['next'], f'back from the confirmation: enabled {enabled(e)}')
    wl.check(prompt_shown(e) == prompt_before, 'the prompt to pick changed on the way and back')
    grids = below(e)
    if wl.check(len(grids) == 2, f'back from the confirmation: {len(grids)} rows of grids below the table'):
        (_, _), (picks_old, means_old) = grids
        wl.check(heads(picks_old, 4)[2:4] == old, f'the old picks after the way and back: {heads(picks_old, 4)}')
        wl.check(texts(means_old, 1, 1)[0][0] == kr[1][0], 'the old process mean after the way and back')
    # The line graph opened, then ◀: it goes with the evaluation screen.
    ui.click(ui.find(e, role='button', description='グラフ表示'), mouse=True)
    wl.boxes(0.6)
    graphs = [t for t in ui.windows() if t.strip() == '折れ線グラフ']
    wl.check(graphs, f'no line graph after グラフ: {ui.windows()}')
    wl.shot('graph-open')
    # The graph stands over the evaluation screen, its ◀ in sight beside it: the click
    # reaches the screen's button and the manager raises the screen with it.
    wl.click_needs_top = False
    ui.click(ui.find(e, role='button', name='◀'), mouse=True)
    wl.click_needs_top = True
    print('the evaluation\'s back move:', wl.boxes(0.8), flush=True)
    ui.wait_window('分散分析 ', timeout=8)
    wl.check(EVAL not in ui.windows(), 'the evaluation screen stays after ◀')
    wl.check(not [t for t in ui.windows() if t.strip() == '折れ線グラフ'], f'the line graph stays after ◀: {ui.windows()}')
    wl.shot('back-graph-closed')
    # ▶ again: the evaluation screen opens where and as large as at its first opening, as
    # new: "始めます" alone enabled.
    a = ui.wait_window('分散分析 ', timeout=8)
    again = to_evaluation(a)
    wl.shot('evaluation-again')
    wl.check(again.extents == first_place, f'the evaluation screen opened again at {again.extents}, first at {first_place}')
    wl.check(enabled(again) == ['始めます'], f'opened again: enabled {enabled(again)}')
    return k


def open_refused(e, path, expect, picks_new, new, shot):
    """File > 開く with a file the screen refuses: one message containing `expect`, the picks
    as they were."""
    ui.menu_select(e, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', path)
    wl.shot(shot)
    seen = wl.boxes(1.0)
    print('opened', os.path.basename(path), seen, flush=True)
    wl.check(len(seen) == 1 and expect in seen[0][1], f'{os.path.basename(path)} brought {seen}')
    wl.check(heads(picks_new, 4)[2:4] == new, f'a refused file changed the picks: {heads(picks_new, 4)}')


def refused_files(e, path, data_path, picks_new, new):
    """The study's data file and two changed copies of the saved picks, each refused."""
    data_bytes = open(data_path, 'rb').read()
    open_refused(e, data_path, '」は工程平均のファイルではないため、読み込めません。', picks_new, new, 'data-file-refused')
    # 上書き保存 writes the screen's own file, never the refused one.
    saved = open(path, 'rb').read()
    ui.menu_select(e, 'ファイル(&F)', '上書き保存(&S)')
    dialogs = [t for t in ui.windows() if t in wl.FILE_DIALOGS['save']]
    wl.check(not dialogs, f'上書き保存 asked for a name though the screen has its file: {dialogs}')
    wl.check(not wl.boxes(0.5), '上書き保存 brought a message')
    wl.check(open(data_path, 'rb').read() == data_bytes, 'the data file changed on the evaluation screen')
    wl.check(open(path, 'rb').read() == saved, '上書き保存 wrote other picks than those read back')
    # Line 52: the first new pick's value at R1 (rows of 50 cells; row 1, column 2).
    lines = saved.split(b'\r\n')
    first = lines[52].decode('cp932').strip('"')
    print('the first pick at R1 in the file:', first, flush=True)
    for name, text, expect in (('text.txt', 'abc', '」の値「abc」は数値でないため、読み込めません。'),
                               ('off.txt', f'{float(first) + 0.01:.2f}', '保存した後でデータが変わっています。')):
        changed = list(lines)
        changed[52] = f'"{text}"'.encode('cp932')
        bad = os.path.join(out, name)
        with open(bad, 'wb') as fh:
            fh.write(b'\r\n'.join(changed))
        open_refused(e, bad, expect, picks_new, new, 'refused-' + name[:-4])


def grand_mean_refused(e, path, picks_new, new):
    """The saved picks with the new levels' grand mean 10 lower at R1: refused, naming the
    term, its value and the study's grand mean."""
    lines = open(path, 'rb').read().split(b'\r\n')
    heads_new = [lines[c].decode('cp932').strip('"') for c in range(50)]
    col = next(c for c, h in enumerate(heads_new) if h.endswith('*Heikin'))
    cell = lines[50 + col].decode('cp932').strip('"')
    m, mean = cell.split('*')
    lower = f'{m}*{float(mean) - 10:g}'
    print('grand-mean term:', heads_new[col], cell, '->', lower, flush=True)
    lines[50 + col] = f'"{lower}"'.encode('cp932')
    bad = os.path.join(out, 'grand-mean.txt')
    with open(bad, 'wb') as fh:
        fh.write(b'\r\n'.join(lines))
    open_refused(e, bad, f'「{heads_new[col]}」の値「{lower}」が、この計画のデータの平均「{float(mean):g}」と違うため',
                 picks_new, new, 'refused-grand-mean')


# ---------------------------------------------------------------- CASE pseudo

def walk_pseudo():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=1, samples=2)
    wl.graph_choice()
    # The pseudo-factor entry takes the interaction column 3 with it: its box is hidden (the
    # walk types nothing there) and stays empty, which the shared graph-1 check would count
    # as a fault.
    check = wl.check
    wl.check = lambda cond, text: cond or text.startswith('graph 1 boxes read') or check(cond, text)
    got = wl.graph1({0: 'A', 1: 'aB2C2', 3: 'D', 4: 'F', 7: 'G'})
    wl.check = check
    wl.check(got[:5] == ['A', 'aB2C2', '', 'D', 'F'], f'graph 1 boxes read {got}')
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(out, 'plan.txt'))
    w, table = to_anova(sheet_rows(1, a_col=1, b_col=2, c_col=2))
    e = to_evaluation(w)
    rows = labels(e)
    print('level rows:', rows, flush=True)
    wl.shot('loaded')
    steps = []
    for n in range(6):
        seen = press(e, [c for c in ('始めます', 'A1', 'A2', 'Total') if ui.find_all(e, role='button', name=c)][0]) \
            if n == 0 else []
        caption = next((c for c in ('A1', 'A2', 'Total') if ui.find_all(e, role='button', name=c)), None)
        steps.append(caption)
        print('step', n, caption, seen, flush=True)
        wl.shot(f'step-{caption}')
        if caption == 'Total':
            break
        # The level of B (under A1) or of C (under A2).
        sub = 'B' if caption == 'A1' else 'C'
        for lb in (sub + '1',):
            got = pick(e, lb)
            wl.check(not got, f'{caption}: picking {lb} brought {got}')
        press(e, '新水準選択完了', [])
        press(e, '工程平均', [])
        (_, means), = below(e)
        pm = texts(means, 1, 2)[0]
        wl.shot(f'step-{caption}-estimate')
        nxt = ui.find(e, role='button', description='確認実験とフイードバック画面へ')
        wl.check(nxt.name == caption + 'データ変更', f'{caption}: the next button reads {nxt.name!r}')
        ui.click(nxt, mouse=True)
        seen = wl.boxes(0.8)
        wl.check(value(e, caption) == pm[0], f'{caption}: row {caption} reads {value(e, caption)}, the estimate {pm[0]}')
    wl.check(steps == ['A1', 'A2', 'Total'], f'the steps were {steps}')
    # One undo at "Total": back at A2 with its next button and its rows' colours, then on to
    # "Total" again.
    undo(e)
    wl.check(bool(ui.find_all(e, role='button', name='A2')), 'the undo at Total did not go back to A2')
    nxt = ui.find(e, role='button', description='確認実験とフイードバック画面へ')
    wl.check(nxt.name == 'A2データ変更', f'after the undo the next button reads {nxt.name!r}')
    wl.shot('undo-A2')
    ui.click(nxt, mouse=True)
    wl.boxes(0.8)
    wl.check(bool(ui.find_all(e, role='button', name='Total')), 'the next button after the undo did not reach Total')
    wl.shot('undo-Total-again')
    # The whole experiment at A1, its mean now the estimate of step A1.
    got = pick(e, 'A1')
    wl.check(not got, f'Total: picking A1 brought {got}')
    press(e, '新水準選択完了', [])
    press(e, '工程平均', [])
    (_, means), = below(e)
    wl.check(texts(means, 1, 1)[0][0] == value(e, 'A1'), f'Total: the process mean {texts(means, 1, 1)}')
    wl.check(ui.find(e, role='button', description='確認実験とフイードバック画面へ').name == '▶',
             'Total: the next button is not read as its picture ▶')
    wl.shot('total-estimate')
    wl.check('next' in enabled(e), f'Total estimate: enabled {enabled(e)}')
    # The picks of Total saved; back to the ANOVA screen and forward again: the tables are
    # built anew (A1 shows its mean, no step's estimate), and the file reads into them.
    path = os.path.join(out, 'evaluation.txt')
    wl.remove(path)
    ui.menu_select(e, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', path)
    wl.check(not wl.boxes(0.6), 'the save brought a message')
    stepped = value(e, 'A1')
    ui.click(ui.find(e, role='button', description='前の画面に戻ります。画面内のバックステップは左の矢印ボタンを操作してください。'),
             mouse=True)
    print('back:', wl.boxes(0.8), flush=True)
    w = ui.wait_window('分散分析 ', timeout=10)
    e = to_evaluation(w)
    fresh = value(e, 'A1')
    print('A1 after the steps', stepped, 'anew', fresh, flush=True)
    wl.check(fresh != stepped, f'A1 reads {fresh} anew as after the steps')
    ui.menu_select(e, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', path)
    seen = wl.boxes(1.0)
    wl.check(not seen, f'the picks of Total brought {seen} into the tables built anew')
    (picks, _), = below(e)
    wl.check(heads(picks, 3)[1:3] == ['A1', ''] or heads(picks, 3)[1] == 'A1', f'the picks read: {heads(picks, 3)}')
    wl.shot('total-read-anew')
    return e


# ---------------------------------------------------------------- CASE reopen

def data_mean(rows, a=None, b=None, r=None):
    """The mean of the typed data (sheet_rows(2): two samples at each outer level, then a
    count) over the runs at level a of column 1, b of column 2 and outer level r."""
    ys = []
    for run, cells in enumerate(rows, 1):
        if (a and wl.level(1, run) != a) or (b and wl.level(2, run) != b):
            continue
        for q in (1, 2):
            if not r or r == q:
                ys += [float(cells[3 * (q - 1)]), float(cells[3 * (q - 1) + 1])]
    return sum(ys) / len(ys)


def walk_reopen():
    """CASE r2's study in a session of its own: its plan, data and evaluation file read back."""
    r2 = os.environ.get('WALK_R2_DIR', '/tmp/walk-evaluation-r2')
    seen = json.load(open(os.path.join(r2, 'seen.json')))
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    wl.file_dialog('open', os.path.join(r2, 'plan.txt'))
    wl.check(not wl.boxes(0.8), 'the plan\'s call-up brought a message')
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='開く'), mouse=True)
    wl.file_dialog('open', os.path.join(r2, 'data.txt'))
    wl.check(not wl.boxes(0.8), 'the data file brought a message')
    wl.shot('data')
    w = wl.open_anova(d)
    wl.anova_steps(w)
    e = to_evaluation(w)
    wl.check(enabled(e) == ['始めます'], f'loaded anew: enabled {enabled(e)}')
    # The file read into a screen not yet started: the picks as saved, the old ones in their
    # hidden grid, the screen still to be started.
    ui.menu_select(e, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', os.path.join(r2, 'evaluation.txt'))
    got = wl.boxes(0.8)
    wl.check(not got, f'the saved evaluation brought {got}')
    wl.shot('read-anew')
    (picks_new, means_new), = below(e)
    wl.check(heads(picks_new, 4)[2:4] == seen['new'], f'the new picks read anew: {heads(picks_new, 4)}')
    wl.check(enabled(e) == ['始めます'], f'read anew: enabled {enabled(e)}')
    # "始めます" keeps the picks read, and "工程平均" gives the process means r2 saw.
    press(e, '始めます', ['Totalの工程平均を求めます'])
    wl.check(heads(picks_new, 4)[2:4] == seen['new'], f'the start dropped the picks read: {heads(picks_new, 4)}')
    wl.check(enabled(e) == ['工程平均'], f'read anew and started: enabled {enabled(e)}')
    press(e, '工程平均', [])
    wl.check(texts(means_new, 2, 2) == seen['new_means'], f'the new process means read anew {texts(means_new, 2, 2)}, not {seen["new_means"]}')
    wl.check(enabled(e) == ['旧水準と比較', 'next'], f'new side estimated: enabled {enabled(e)}')
    wl.shot('new-estimated')
    # The comparison: the outer-level button shows the level the file's old picks stand at
    # (R2); its press goes on to R1, where the old picks read are estimated anew.
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.check(not wl.boxes(0.8), 'the comparison box brought a message')
    wl.check(ui.find_all(e, role='button', name='R2') and button(e, 'R2').enabled, 'no enabled button R2 after the box')
    wl.shot('comparing')
    ui.click(button(e, 'R2'), mouse=True)
    wl.check(not wl.boxes(0.8), 'the outer-level button brought a message')
    grids = below(e)
    if not wl.check(len(grids) == 2, f'after the outer-level button: {len(grids)} rows of grids below the table'):
        return e
    (_, _), (picks_old, means_old) = grids
    wl.check(heads(picks_old, 4)[2:4] == seen['old'], f'the old picks read anew: {heads(picks_old, 4)}')
    wl.check(texts(picks_old, 1, 2)[0][1] == 'R1', f'the old picks stand at {texts(picks_old, 1, 2)}')
    press(e, '旧水準選択完了', [])
    press(e, '工程平均', [])
    rows = sheet_rows(2)
    a, b = (int(seen['old'][0][1]), int(seen['old'][1][1]))
    want = data_mean(rows, a=a) + data_mean(rows, b=b) + data_mean(rows, r=1) - 2 * data_mean(rows)
    got = texts(means_old, 1, 2)[0]
    print('old process mean at R1:', got, 'from the data', round(want, 4), flush=True)
    wl.check(abs(float(got[0] or 'nan') - want) < 0.006, f'the old process mean at R1 is {got[0]}, not {want:.2f}')
    wl.check(got[1] == seen['old_means'][0][1], f'the old half-width at R1 is {got[1]}, not {seen["old_means"][0][1]}')
    wl.check(enabled(e) == ['next'], f'old side estimated: enabled {enabled(e)}')
    wl.shot('old-estimated')
    ui.click(ui.find(e, role='button', description='確認実験とフイードバック画面へ'), mouse=True)
    k = ui.wait_window('まとめ ', timeout=10)
    wl.check(not wl.boxes(0.6), 'the confirmation brought a message')
    wl.shot('confirmation')
    ui.menu_select(k, 'ファイル(&F)', '終了(&X)')
    asked = wl.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    print('終了:', asked, flush=True)
    try:
        ui.wait_until(lambda: not ui.windows(), timeout=10, what='the end of the program')
    except ui.Timeout:
        pass
    wl.until(lambda: not ui.windows(), 20)
    wl.check(not ui.windows(), f'windows left after 終了: {ui.windows()}')
    return k

def main():
    wl.launch()
    if case == 'pseudo':
        walk_pseudo()
    elif case == 'reopen':
        walk_reopen()
    else:
        walk_r2()


if __name__ == '__main__':
    wl.main(main)
