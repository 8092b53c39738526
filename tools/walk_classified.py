#!/usr/bin/python3
"""Walks dovrane through two studies of classified data as a user does, under Xvfb over
AT-SPI, and keeps what it saw:

1. counts  多計数値, 3 ordered classes, 2 samples of 20 items, the outer factor R at 2
   levels: the conditions, linear graph 1, the array, the level values, the plan saved;
   the class block pasted into the class input grid; the print preview and the sheet
   printed to a PDF; the data saved; "分散分析表へ"; 誤差統合, 評価 and 寄与率; the
   ANOVA table saved as a file and read back.
2. shares  計量分類値, 4 unordered classes (the conditions read from a specification file
   that answers "分類間に順位がありますか" with "無し"), one sample, the split-plot
   pattern of groups 1, 2, 4 and 8: the plan, the percentages pasted, first with one run
   whose shares add up to 150.4: "分散分析表へ" refuses it with a message naming the run
   and sample, no ANOVA window comes and the sheet stays as pasted; then the percentages
   mended, "分散分析表へ", the pooling and evaluation, the table saved.

Each table's file is compared with the rows that the weighted sums of the cumulative
classes give, computed here from the data typed (numpy-free, for the rows checked).

Usage: tools/walk_classified.py STUDY [BUILD_DIR] [OUT_DIR]
  STUDY: counts or shares.
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

study = sys.argv[1] if len(sys.argv) > 1 else 'counts'
wl.setup(sys.argv[2] if len(sys.argv) > 2 else wl.build,
         sys.argv[3] if len(sys.argv) > 3 else '/tmp/walk-classified-' + study,
         shot_tag=study + '-', number_shots=True)
out = wl.out
F = {name: os.path.join(out, name) for name in
     ('plan.txt', 'spec.txt', 'data.txt', 'anova.txt', 'anova-again.txt', 'sheet.pdf')}

STUDIES = {
    'counts': dict(kind='多計数値', classes=3, ordered=True, outer=2, samples=2, split=False,
                   title='外観不良の改善'),
    'shares': dict(kind='計量分類値', classes=4, ordered=False, outer=1, samples=1, split=True,
                   title='粒度分布の改善'),
}
S = STUDIES[study]
C, NS, NR = S['classes'], S['samples'], S['outer']


def values():
    """values[(r, s, run)] = the C class values typed: counts of 20 items, or percentages of
    a whole to one decimal; factor A (column 1) and R move the classes."""
    v = {}
    for r in range(1, NR + 1):
        for s in range(1, NS + 1):
            for run in range(1, 17):
                a = wl.level(1, run) == 2
                b = wl.level(2, run) == 2
                if study == 'counts':
                    c1 = 4 + (3 if a else 0) + r + (run + s) % 3
                    c2 = 5 + (run * s + r) % 3 + (2 if b else 0)
                    v[(r, s, run)] = [c1, c2, 20 - c1 - c2]
                else:
                    c1 = 12.5 + (6 if a else 0) + (run % 4) * 1.5
                    c2 = 30.0 + (4 if b else 0) - (run % 3) * 2.5
                    c3 = 25.0 + (run % 5) * 1.2
                    v[(r, s, run)] = [round(c1, 1), round(c2, 1), round(c3, 1), round(100 - c1 - c2 - c3, 1)]
    return v


def text_of(x):
    return f'{x:g}' if isinstance(x, float) else str(x)


def sheet_rows(v):
    """The 16 runs as the class input grid holds them: outer levels, samples, classes."""
    return [[text_of(x) for r in range(1, NR + 1) for s in range(1, NS + 1) for x in v[(r, s, run)]]
            for run in range(1, 17)]


# ---------------------------------------------------------------- the plan

def conditions(start):
    if study == 'counts':
        return wl.conditions(start, kind=S['kind'], outer=NR, samples=NS, split=S['split'], classes=C,
                             title=S['title'])
    # The shares: the conditions filled in and saved as a specification file, which is then
    # given the answer "無し" to the ordered-classes question (a field the screen does not
    # show) and read back before the confirm.
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.type_text(ui.find(c, role='text', text='実験名'), S['title'])
    wl.choose(c, S['kind'])
    ui.type_text(wl.text_box(c, '分類数を入力してください', 'サンプリングデータの性質'), str(C))
    wl.choose(c, '外側因子無し', '使う' if S['split'] else '使わない', '一定', '比較しない')
    ui.type_text(wl.text_box(c, '一定', 'サンプリング数（繰り返し数）'), str(NS))
    wl.remove(F['spec.txt'])
    ui.menu_select(c, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', F['spec.txt'])
    wl.boxes(0.6)
    wl.check(os.path.exists(F['spec.txt']), 'the specification file was not written')
    lines = open(F['spec.txt'], 'rb').read().split(b'\r\n')
    # Line 1 is the memo; value k stands on line k + 1: 22 "有り", 23 "無し".
    wl.check(lines[17:19] == [b'#FALSE#', b'#FALSE#'], f'the ordered-classes answers read {lines[17:19]}')
    lines[17], lines[18] = b'#FALSE#', b'#TRUE#'

    open(F['spec.txt'], 'wb').write(b'\r\n'.join(lines))
    ui.menu_select(c, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['spec.txt'])
    wl.check(not wl.boxes(0.6), 'reading the specification file brought a message')
    wl.shot('conditions-read')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    wl.check(not wl.boxes(0.8), 'the conditions screen complained about complete answers')
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)
    return c


def array_screen():
    a = ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    if S['split']:
        ui.click(ui.find(a, role='button', name='分割パターン'), mouse=True)
        wl.boxes(0.5)
    wl.shot('array')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    wl.boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)


SYMBOLS = {'counts': wl.SYMBOLS,
           # Split pattern 1, 2, 4, 8: an error column in every stage.
           'shares': {1: 'A', 3: 'B', 5: 'AB', 7: 'C', 9: 'AC', 11: 'BC', 13: 'D'}}


def plan():
    start = wl.start()
    conditions(start)
    wl.graph_choice()
    wl.graph1(SYMBOLS[study])
    array_screen()
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(F['plan.txt'])


# ---------------------------------------------------------------- the data screen

def data_screen(v):
    d = ui.wait_window('データインプット ', timeout=8)
    wl.boxes(0.8)
    wl.shot('data-loaded')
    grid = wl.sheet_grid(d)
    heads = ui.table_headers(grid) if hasattr(ui, 'table_headers') else None
    print('sheet headers:', heads, flush=True)
    rows = sheet_rows(v)
    wl.paste_block(d, grid, rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('data-pasted')
    got = [ui.read_text(ui.table_cell(grid, 15, c + 1)) for c in range(len(rows[0]))]
    wl.check(got == rows[15], f'the last run after the paste: {got}, pasted {rows[15]}')
    return d, grid


def preview(d):
    ui.menu_select(d, 'ファイル(&F)', '印刷(&P)', '印刷位置調整(&V)')
    wl.boxes(0.5)
    wl.shot('preview')
    names = [b.name for b in ui.find_all(d, role='button')]
    print('preview buttons:', names, flush=True)
    nxt = [b for b in ui.find_all(d, role='button') if (b.name or '').endswith('ページ') and 'showing' in b.states]
    if nxt and nxt[0].enabled:
        ui.click(nxt[0], mouse=True)
        wl.shot('preview-page')
    ui.click(ui.find(d, role='button', name='閉じる'), mouse=True)


def print_sheet(d):
    """File > 印刷 > 印刷: the print dialog, its PDF printer, the file name; the pages as PNGs."""
    wl.remove(F['sheet.pdf'])
    ui.menu_select(d, 'ファイル(&F)', '印刷(&P)', '印刷(&P)')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdf = [i for i in items if 'PDF' in i]
    if wl.check(pdf, f'no PDF printer in the print dialog: {items}'):
        ui.select_item(combo, pdf[0])
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', F['sheet.pdf'])
    wl.file_written(F['sheet.pdf'])
    wl.boxes(0.5)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if not wl.check(os.path.exists(F['sheet.pdf']), 'no PDF of the sheet'):
        return ''
    subprocess.run(['pdftoppm', '-r', '100', '-png', F['sheet.pdf'], os.path.join(wl.shots, study + '-sheet')],
                   check=True)
    info = subprocess.run(['pdfinfo', F['sheet.pdf']], capture_output=True, text=True).stdout
    print(info, flush=True)
    return subprocess.run(['pdftotext', '-layout', F['sheet.pdf'], '-'], capture_output=True, text=True).stdout


def shares_refused(d, grid, v):
    """Run 7 pasted with shares of 150.4: "分散分析表へ" names the run and the sample, builds
    nothing, and leaves the sheet as it was."""
    rows = sheet_rows(v)
    rows[6] = ['50', '50', '50', '0.4']
    wl.paste_block(d, grid, rows, 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='いいえ(N)')
    wl.shot('shares-refused')
    wl.message('分散分析表を作成できませんでした。\n実験 7、1回の分類値の合計が 150.4 です。'
               '各サンプルの分類値は合計が 100 になるように入力してください。')
    wl.check(not wl.boxes(0.8), 'more messages after the refusal')
    wl.check('分散分析 ' not in ui.windows(), 'an ANOVA window came up for shares of 150.4')
    wl.check('データインプット ' in ui.windows(), 'the data screen went away after the refusal')
    got = [ui.read_text(ui.table_cell(grid, 6, c + 1)) for c in range(C)]
    wl.check(got == rows[6], f'run 7 after the refusal: {got}, pasted {rows[6]}')
    wl.click_table_cell(grid, 15, 1)   # run 16, then up to run 7, into view
    for _ in range(9):
        wl.xdo('key', 'Up')
    wl.shot('shares-refused-sheet')
    for _ in range(6):
        wl.xdo('key', 'Up')
    # Mended: the percentages as computed, pasted from run 1 on.
    wl.paste_block(d, grid, sheet_rows(v), 0, 1)
    wl.check(not wl.boxes(0.5), 'the paste brought a message')


# ---------------------------------------------------------------- the ANOVA screen

def anova(d):
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='はい(Y)')
    wl.remove(F['data.txt'])
    wl.file_dialog('save', F['data.txt'])
    wl.message('データをセーブしました')
    seen = wl.boxes(1.0)
    wl.check(not seen, f'"分散分析表へ" brought {seen}')
    w = ui.wait_window('分散分析 ', timeout=20)
    wl.shot('anova-built')
    built = wl.save_anova_as(w, F['anova.txt'])
    print(wl.anova_text(built), flush=True)
    wl.anova_steps(w, each=lambda: wl.shot('anova-step'))
    final = wl.save_anova_as(w, F['anova-again.txt'])
    print(wl.anova_text(final), flush=True)
    # The table as built, read back from its file over the finished one.
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['anova.txt'])
    wl.check(not wl.boxes(0.5), 'reading the ANOVA file brought a message')
    wl.shot('anova-read-back')
    return w, built, final


# ---------------------------------------------------------------- the sums, recomputed

def expected_rows(v):
    """(m), the main effects of the assigned letters, e1 (or the stage errors) and, with R,
    R: the weighted sums of the cumulative classes, by their definitions."""
    cum = {}
    for key, xs in v.items():
        acc, out_ = 0.0, []
        for x in xs:
            acc += x
            out_.append(acc if S['ordered'] else x)
        cum[key] = out_
    last = C - 1 if (S['kind'] == '計量分類値' and S['ordered']) else C
    n_all = 16 * NR * NS
    rows = {}
    total = {c: sum(cum[k][c] for k in cum) for c in range(last)}
    if S['kind'] == '計量分類値':
        big = 1600 * NR * NS
        w = {c: big * big / (total[c] * (big - total[c])) for c in range(last)}
    else:
        w = {c: 16 * NR / total[c] for c in range(last)}

    def ss(cellof):
        s = 0.0
        for c in range(last):
            t, n = {}, {}
            for k, xs in cum.items():
                cell = cellof(k)
                t[cell] = t.get(cell, 0.0) + xs[c]
                n[cell] = n.get(cell, 0) + 1
            s += w[c] * sum(t[x] ** 2 / n[x] for x in t)
        return s

    sm = ss(lambda k: 0)
    rows['(m)'] = sm
    letters = {sym: box + 1 for box, sym in SYMBOLS[study].items() if len(sym) == 1}
    for sym, col in letters.items():
        rows[sym] = ss(lambda k, col=col: wl.level(col, k[2])) - sm
    if NR > 1:
        rows['R'] = ss(lambda k: k[0]) - sm
    return rows


def compare(table, rows):
    got = wl.anova_rows(table)
    for sym, value in rows.items():
        if wl.check(sym in got, f'no row {sym} in the table'):
            shown = float(got[sym][3])
            wl.check(abs(shown - value) <= 0.0011, f'row {sym}: {got[sym][3]}, the sums give {value:.4f}')


def main():
    wl.remove(*F.values())
    v = values()
    plan()
    d, grid = data_screen(v)
    preview(d)
    text = print_sheet(d)
    print(text, flush=True)
    for t in [S['title'], '実験ＮＯ', '1組', f'{C}組', '1回'] + (['Ｒ1', 'Ｒ2'] if NR > 1 else []):
        wl.check(t in text, f'the printed sheet lacks {t}')
    if study == 'shares':
        shares_refused(d, grid, v)
    w, built, final = anova(d)
    compare(built, expected_rows(v))
    wl.check(built['title'] == S['title'] + '   分散分析表', f'the ANOVA file title is {built["title"]!r}')
    wl.end(w)


if __name__ == '__main__':
    wl.main(main)
