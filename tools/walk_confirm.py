#!/usr/bin/python3
"""Walks dovrane through a whole study to its confirmation screen "まとめ ", as a user does,
under Xvfb over AT-SPI: the study of walk_anova.py (measured data, two samples per run, the
outer factor R at two levels) with the old levels compared (比較する); the ANOVA screen's
誤差統合, 評価 and 寄与率 and its next button; on the evaluation screen 始めます, the new
levels A1 and B1 picked, 新水準選択完了 and 工程平均, then 旧水準と比較, Ｒ選択, the old levels
A2 and B2, 旧水準選択完了 and 工程平均, and the next button. On the confirmation screen: N
typed, Ｒ選択, 計算, the field value typed into its grid, 計算 again; the inputs saved, typed
over and read back; 計算 and Ｒ選択 after the read (each choice of another outer level empties
the mean and limit of the one before), the screen printed to a PDF, then ◀ (nothing asked:
the inputs are those read) back to the evaluation screen and
forward again. There the study's data file is opened: refused with a message, and 上書き保存
writes the screen's own file while the data file keeps its bytes; then 計算 with an N that is no
count and with a field value that is no number, each refused with its message, no limit or
estimate of an earlier press left beside them. Every state is shot; the numbers on the screen
are checked against the evaluation screen's process means and half-widths.

Usage: tools/walk_confirm.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui
button = wl.button

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-confirm', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'data.txt', 'confirm.txt', 'confirm.pdf')}


def sheet_rows():
    """Two outer levels of (two samples, the count) for each run: A and B strong."""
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


def number(text):
    try:
        return float(text.replace('±', ''))
    except (AttributeError, ValueError):
        return math.nan


def grid_cells(table, rows, cols):
    return [[ui.read_text(ui.table_cell(table, r, c)) for c in range(cols)] for r in range(rows)]


def press(w, name=None, description=None, wait=0.6):
    b = button(w, name, description)
    if b is not None:
        ui.click(b, mouse=True)
    return b


def plan_and_anova():
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=2, samples=2, compare=True)
    wl.graph_choice()
    wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])
    d = ui.wait_window('データインプット ', timeout=8)
    wl.paste_block(d, wl.sheet_grid(d), sheet_rows(), 0, 1)
    wl.boxes(0.5)
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='はい(Y)')
    wl.file_dialog('save', F['data.txt'])
    wl.message('データをセーブしました')
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.anova_steps(w)
    wl.shot('anova-s3')
    return w


def level_rows(e):
    """The level grid's labels by row (0-based, heading row not counted)."""
    grid = wl.sheet_grid(e)
    labels = []
    for r in range(60):
        try:
            label = ui.read_text(ui.table_cell(grid, r, 0))
        except Exception:
            break
        if not label:
            break
        labels.append(label)
    return grid, labels


def pick(e, grid, labels, label):
    if not wl.check(label in labels, f'no level row {label} in {labels}'):
        return
    wl.click_table_cell(grid, labels.index(label), 1)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'the pick of {label} brought {seen}')


def process_mean_grid(e, which):
    """The cells of a process-mean grid ("工程平均" / "信頼限界(±)" heading)."""
    tables = [t for t in ui.find_all(e, role='table') if 'showing' in t.states]
    found = []
    for t in tables:
        try:
            headers = ui.table_headers(t)
        except Exception as x:
            headers = [repr(x)]
        if headers and headers[0] == '工程平均':
            found.append(t)
    found.sort(key=lambda t: t.extents[1])
    return found[which] if len(found) > which else None


def evaluation(w):
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    wl.boxes(0.6)
    wl.shot('evaluation')
    press(e, '始めます')
    wl.boxes(1.0)
    grid, labels = level_rows(e)
    print('level rows:', labels, flush=True)
    for label in ('A1', 'B1'):
        pick(e, grid, labels, label)
    press(e, '新水準選択完了')
    wl.boxes(0.6)
    press(e, '工程平均')
    wl.boxes(0.6)
    wl.shot('evaluation-new-levels')
    ui.click(wl.option(e, '旧水準と比較'), mouse=True)
    wl.boxes(0.6)
    press(e, 'Ｒ選択')
    wl.boxes(0.6)
    for label in ('A2', 'B2'):
        pick(e, grid, labels, label)
    press(e, '旧水準選択完了')
    wl.boxes(0.6)
    press(e, '工程平均')
    wl.boxes(0.6)
    wl.shot('evaluation-old-levels')
    new = process_mean_grid(e, 0)
    old = process_mean_grid(e, 1)
    means = {
        'new': grid_cells(new, 2, 2) if new else [],
        'old': grid_cells(old, 1, 2) if old else [],
    }
    print('process means on the evaluation screen:', means, flush=True)
    return e, means


def to_confirmation(e):
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    wl.boxes(0.6)
    k = ui.wait_window('まとめ ', timeout=10)
    return k


def confirmation(k, means):
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    wl.check(len(tables) == 4, f'the confirmation screen shows {len(tables)} grids, not 4')
    g8, limits, honto, suitei = (tables + [None] * 4)[:4]
    wl.shot('confirm-arrived')
    cells8 = grid_cells(g8, 3, 2)
    print('process means carried over:', cells8, flush=True)
    wl.check([r[0] for r in cells8] == ['R1旧水準', 'R1', 'R2'], f'flxGrid8 labels {cells8}')
    if means['new']:
        wl.check([cells8[1][1], cells8[2][1]] == [means['new'][0][0], means['new'][1][0]],
                 f'new-level means {cells8} against {means["new"]}')
    if means['old']:
        wl.check(cells8[0][1] == means['old'][0][0], f'old-level mean {cells8[0]} against {means["old"]}')

    # "計算" before an outer level is chosen: the prompt, nothing computed.
    n_box = wl.text_box(k, 'Ｎ＝')
    ui.type_text(n_box, '4')
    press(k, '計算')
    seen = wl.boxes(1.0)
    wl.check(seen and 'これをクリックしてＲを選択して下さい' in seen[0][1], f'計算 before Ｒ選択 brought {seen}')
    wl.check(ui.read_text(ui.table_cell(limits, 0, 2)) == '', 'a limit was written before Ｒ選択')
    press(k, 'Ｒ選択')
    press(k, 'R1')
    wl.check(ui.read_text(ui.table_cell(limits, 0, 0)) == 'R2', 'two presses of Ｒ選択 do not give R2')
    press(k, '計算')
    wl.check(not wl.boxes(0.6), '計算 brought a message')
    row = grid_cells(limits, 1, 3)[0]
    print('limit row:', row, flush=True)
    wl.check(row[1] == cells8[2][1] and row[2].startswith('±'), f'limit row {row} for R2 {cells8[2]}')
    wl.shot('confirm-limits')

    # The field value typed into its grid, then "計算" again.
    wl.click_table_cell(honto, 0, 1)
    wl.xdo('type', '--delay', '80', '47.2')
    wl.shot('confirm-typing')
    wl.xdo('key', 'Return')
    wl.check(ui.read_text(ui.table_cell(honto, 0, 1)) == '47.2', 'the typed field value is not in its cell')
    press(k, '計算')
    est = ui.read_text(ui.table_cell(suitei, 0, 1))
    old, new = number(cells8[0][1]), number(cells8[1][1])
    label = ui.read_text(ui.table_cell(suitei, 0, 0))
    print('estimate:', label, est, flush=True)
    src = {'R1新': cells8[1][1], 'R2新': cells8[2][1]}.get(label)
    if wl.check(src is not None, f'the estimate row label {label!r} names no outer level'):
        new = number(src)
        wl.check(est == f'{47.2 - (old - new):.2f}', f'estimate {est} against 47.2 - ({old} - {new})')
    wl.shot('confirm-estimate')
    return tables


def file_and_print(k, tables):
    g8, limits, honto, suitei = tables
    ui.menu_select(k, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', F['confirm.txt'])
    wl.check(not wl.boxes(0.6), 'the save brought a message')
    with open(F['confirm.txt'], 'rb') as fh:
        saved = fh.read().decode('cp932')
    print('confirmation file:', repr(saved), flush=True)
    wl.check(saved == '"R2"\r\n"R2"\r\n"4"\r\n"47.2"\r\n', f'the confirmation file holds {saved!r}')
    # Typed over, then read back: the inputs return, nothing computed.
    n_box = wl.text_box(k, 'Ｎ＝')
    ui.type_text(n_box, '9')
    wl.click_table_cell(honto, 0, 1)
    wl.xdo('type', '50')
    wl.xdo('key', 'Return')
    ui.menu_select(k, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['confirm.txt'])
    wl.check(not wl.boxes(0.6), 'the read brought a message')
    wl.check(ui.read_text(n_box) == '4', f'N after the read: {ui.read_text(n_box)!r}')
    wl.check(ui.read_text(ui.table_cell(honto, 0, 1)) == '47.2', 'the field value was not read back')
    wl.shot('confirm-read-back')
    # After the read: 計算 gives R2's mean and limit; Ｒ選択 (R1) empties them, as they were
    # R2's, and 計算 gives R1's; Ｒ選択 again (R2) empties those.
    cells8 = grid_cells(g8, 3, 2)
    for caption, level, mean in (('R2', 'R1', cells8[1][1]), ('R1', 'R2', cells8[2][1])):
        press(k, '計算')
        wl.check(not wl.boxes(0.6), '計算 after the read brought a message')
        row = grid_cells(limits, 1, 3)[0]
        wl.check(row[0] == caption and row[1] != '' and row[2].startswith('±'), f'計算 at {caption} gave {row}')
        press(k, caption)
        row = grid_cells(limits, 1, 3)[0]
        wl.check(row == [level, '', ''], f'Ｒ選択 to {level} left {row}')
        wl.shot(f'confirm-read-{level}-chosen')
        press(k, '計算')
        row = grid_cells(limits, 1, 3)[0]
        wl.check(row[1] == mean and row[2].startswith('±'), f'計算 at {level} gave {row}, its mean is {mean}')
        wl.shot(f'confirm-read-{level}-computed')
    text = wl.print_pdf(k, F['confirm.pdf'], png_name='confirm-printed')
    wl.check('工程平均' in text and '信頼限界' in text, f'the printed page lacks the headings: {text[:200]!r}')
    wl.shot('confirm-after-print')


def back_and_forward(k):
    # The inputs are those read (Ｒ選択 came back to the file's R2): ◀ asks nothing.
    press(k, '◀', wait=1.0)
    seen = wl.boxes(0.6)
    wl.check(not seen, f'◀ after the read asked {seen}')
    e = ui.wait_window('工程平均 ', timeout=8)
    wl.check('まとめ ' not in ui.windows(), 'the confirmation screen stays after ◀')
    wl.shot('back-to-evaluation')
    k = to_confirmation(e)
    n_box = wl.text_box(k, 'Ｎ＝')
    wl.check(ui.read_text(n_box) == '', 'the confirmation screen came back with its old N')
    wl.shot('forward-again')
    return k


def foreign_file_and_bad_inputs(k):
    """On the screen as it comes again (its file kept from before the ◀): the study's data
    file opened there is refused with a message, and 上書き保存 writes the screen's own file,
    the data file byte for byte as it was; then 計算 with an N that is no count and with a field value that
    is no number: each refused by its message, and no limit or estimate of an earlier press
    stays beside them."""
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    g8, limits, honto, suitei = (tables + [None] * 4)[:4]
    data_bytes = open(F['data.txt'], 'rb').read()
    ui.menu_select(k, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['data.txt'])
    wl.shot('confirm-data-file-refused')
    seen = wl.boxes(1.0)
    wl.check(len(seen) == 1 and 'この計画の確認実験のファイルではない' in seen[0][1],
             f'the data file opened on the confirmation screen brought {seen}')
    wl.check(ui.read_text(ui.table_cell(limits, 0, 0)) == '新水準', 'the refused file changed the limit row')
    # 上書き保存 writes the screen's own file, which it keeps across the ◀ (its inputs now
    # those of a fresh screen), never the refused one.
    ui.menu_select(k, 'ファイル(&F)', '上書き保存(&S)')
    dialogs = [t for t in ui.windows() if t in wl.FILE_DIALOGS['save']]
    wl.check(not dialogs, f'上書き保存 asked for a name though the screen has its file: {dialogs}')
    wl.check(not wl.boxes(0.5), '上書き保存 brought a message')
    wl.shot('confirm-overwritten')
    wl.check(open(F['data.txt'], 'rb').read() == data_bytes, 'the data file changed on the confirmation screen')
    with open(F['confirm.txt'], 'rb') as fh:
        saved = fh.read().decode('cp932')
    wl.check(saved == '"Ｒ選択"\r\n"新水準"\r\n""\r\n""\r\n', f'上書き保存 wrote {saved!r} into its file')

    press(k, 'Ｒ選択')
    n_box = wl.text_box(k, 'Ｎ＝')

    def calculate(n, actual, expect):
        ui.type_text(n_box, n)
        wl.click_table_cell(honto, 0, 1)
        wl.xdo('key', 'Delete')
        if actual:
            wl.xdo('type', '--delay', '60', actual)
        wl.xdo('key', 'Return')
        b = button(k, '計算')
        ui.click(b, mouse=True)
        seen = [t for _, t in wl.boxes(1.0)]
        wl.check(seen == expect, f'計算 with N {n!r} and the field value {actual!r} brought {seen}, not {expect}')
        return ui.read_text(ui.table_cell(limits, 0, 2)), ui.read_text(ui.table_cell(suitei, 0, 1))

    limit, est = calculate('4', '47.2', [])
    wl.check(limit.startswith('±') and est != '', f'a good 計算 gave {limit!r} and {est!r}')
    limit, est = calculate('abc', '47.2', ['Ｎは1以上の整数を入力してください。'])
    wl.shot('confirm-n-refused')
    wl.check(limit == '' and est != '', f'N refused: the limit reads {limit!r}, the estimate {est!r}')
    calculate('4', '47.2', [])
    limit, est = calculate('4', '47.2abc',
                           ['現場工程平均（旧）の「工程平均」の値「47.2abc」は数値ではありません。数値を入力してください。'])
    wl.shot('confirm-value-refused')
    wl.check(limit.startswith('±') and est == '', f'the value refused: the limit reads {limit!r}, the estimate {est!r}')
    limit, est = calculate('', '47.2', [])
    wl.check(limit == '' and est != '', f'no N: the limit reads {limit!r}, the estimate {est!r}')
    wl.shot('confirm-no-n')


def main():
    wl.remove(*F.values())
    wl.launch()
    w = plan_and_anova()
    e, means = evaluation(w)
    k = to_confirmation(e)
    tables = confirmation(k, means)
    file_and_print(k, tables)
    k = back_and_forward(k)
    foreign_file_and_bad_inputs(k)
    wl.end(k)


if __name__ == '__main__':
    wl.main(main)
