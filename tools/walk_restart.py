#!/usr/bin/python3
"""Walks the rest of a new user's road through dovrane and pikarro, under Xvfb over AT-SPI,
each phase a start of its own, and lists what falls short.

  full     the study that tools/walk_study.py planned, typed and saved (its OUT_DIR holds
           plan.txt, data.txt and values.json): "解析", the plan called up, the data file
           opened, the sheet printed to a PDF, "分散分析表へ", the three steps, the next
           button; every level-table row checked against the mean of the typed data at its
           levels; the screen printed; "始めます", the best levels of the marked factors
           picked (R1A2 where RA is marked), "新水準選択完了", "工程平均" against the fitted
           value of the marked terms; printed; the confirmation screen: N = 1, "計算" (the
           limit row of R1), printed; "終了".
  array    a new plan up to the array screen, "確定" and the page printed to a PDF.
  split    the split-plot plan of tools/walk_anova_kinds.py split-r called up with "解析",
           its data pasted and the ANOVA table built: the table must equal the one built
           on the planning road (SPLIT_DIR holds that walk's plan.txt and anova.txt).
  pikarro  pikarro started on its own: 単純計量値, the costs typed and "γ　出力", γ = 2, the
           array screen with a and b typed and "λ" (λ = 0.005: "Ｌ８，Ｌ９、Ｌ１６　から
           選んで下さい"), the screen's file saved, "終了".

Usage: tools/walk_restart.py BUILD_DIR OUT_DIR PHASE [STUDY_DIR] [SPLIT_DIR]
  STUDY_DIR defaults to /tmp/walk-study, SPLIT_DIR to /tmp/walk-anova-split-r.
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
what fell short to OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

build, out, phase = sys.argv[1], sys.argv[2], sys.argv[3]
study_dir = sys.argv[4] if len(sys.argv) > 4 else '/tmp/walk-study'
split_dir = sys.argv[5] if len(sys.argv) > 5 else '/tmp/walk-anova-split-r'
wl.setup(build, out, shot_tag=phase + '-', number_shots=True)
F = {n: os.path.join(out, n) for n in ('plan.txt', 'data.txt', 'values.json')}
SYM = wl.SYMBOLS
COL = {s: i + 1 for i, s in SYM.items()}


def vals():
    return {tuple(map(int, k.split(','))): float(v) for k, v in json.load(open(F['values.json'])).items()}


def mean_at(V, r=None, **lv):
    ys = [y for (run, rr, s), y in V.items()
          if (r is None or rr == r) and all(wl.level(COL[f], run) == l for f, l in lv.items())]
    return sum(ys) / len(ys)


def press(w, name=None, description=None, wait=0.7):
    found = ui.find_all(w, role='button', name=name) if name else ui.find_all(w, role='button', description=description)
    found = [b for b in found if 'showing' in b.states] or found
    if not wl.check(found, f'no button {name or description}'):
        return
    ui.click(found[0], mouse=True)


def cells(t, rows, cols):
    n, m = ui.table_size(t)
    rows, cols = min(rows, n), min(cols, m)
    return [[ui.read_text(ui.table_cell(t, r, c)) for c in range(cols)] for r in range(rows)]


def headed(w, head):
    ts = [t for t in ui.find_all(w, role='table') if 'showing' in t.states]
    found = []
    for t in ts:
        try:
            h = ui.table_headers(t)
        except Exception:
            continue
        if h and h[0] == head:
            found.append(t)
    return sorted(found, key=lambda t: t.extents[1])


def print_pdf_menu(w, path, png, menu):
    wl.remove(path)
    ui.menu_select(w, *menu)
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdf = [i for i in items if 'PDF' in i]
    ui.select_item(combo, pdf[0])
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', path)
    wl.file_written(path)
    print('after print:', wl.boxes(0.5), flush=True)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if not wl.check(os.path.exists(path), 'no PDF ' + path):
        return ''
    subprocess.run(['pdftoppm', '-r', '80', '-png', path, os.path.join(wl.shots, png)], check=True)
    return subprocess.run(['pdftotext', '-layout', path, '-'], capture_output=True, text=True).stdout


def full():
    for n in ('plan.txt', 'data.txt', 'values.json'):
        shutil.copy(os.path.join(study_dir, n), F[n])
    V = vals()
    start = wl.start()
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    wl.file_dialog('open', F['plan.txt'])
    print('call-up:', wl.boxes(0.8), ui.windows(), flush=True)
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='開く'), mouse=True)
    wl.file_dialog('open', F['data.txt'])
    print('open:', wl.boxes(0.8), flush=True)
    wl.shot('data')
    # The data sheet printed to a PDF.
    txt = print_pdf_menu(d, os.path.join(out, 'data.pdf'), 'data-printed', ('ファイル(&F)', '印刷(&P)', '印刷(&P)'))
    print('data pdf text:', txt[:400], flush=True)
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    print('to anova:', wl.boxes(1.0), flush=True)
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.anova_steps(w)
    wl.shot('anova-s3')
    t = wl.save_anova_as(w, os.path.join(out, 'anova.txt'))
    rows = wl.anova_rows(t)
    print(wl.anova_text(t), flush=True)
    marked = [s for s, r in rows.items() if r[6] and s not in ('(m)',)]
    print('marked:', marked, flush=True)
    ui.click(ui.find(w, role='button', description='工程平均算出画面へ'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=10)
    print('eval load:', wl.boxes(0.6), flush=True)
    wl.shot('evaluation')
    grid = wl.sheet_grid(e)
    labels = []
    for r in range(80):
        try:
            lab = ui.read_text(ui.table_cell(grid, r, 0))
        except Exception:
            break
        if not lab and r and not labels[-1]:
            break
        labels.append(lab)
    print('labels:', labels, flush=True)
    bad = []
    for r, lab in enumerate(labels):
        if not lab or lab == '平均':
            continue
        m = re.fullmatch(r'(R(\d))?((?:[A-Z]\d)*)', lab)
        if not m:
            continue
        kw = {f: int(l) for f, l in re.findall(r'([A-Z])(\d)', m.group(3))}
        rq = int(m.group(2)) if m.group(1) else None
        if lab.startswith('R') and not m.group(3) and rq is None:
            continue
        if rq is None and lab.startswith('R') and len(lab) == 2:
            rq = int(lab[1])
        want = mean_at(V, rq, **kw)
        got = ui.read_text(ui.table_cell(grid, r, 1))
        if got != f'{want:.2f}' and not (got and abs(float(got) - want) < 0.006):
            bad.append((lab, got, round(want, 4)))
    print('level table checked rows:', len([l for l in labels if l and l != '平均']), 'bad', bad, flush=True)
    wl.check(not bad, f'level table values differ from the data: {bad}')
    wl.print_pdf(e, os.path.join(out, 'eval0.pdf'), png_name='eval0-printed')
    press(e, '始めます')
    print('start:', wl.boxes(1.0), flush=True)
    picks = []
    if 'RA' in marked:
        picks.append('R1A2B2' if 'RB' in marked or 'AB' in marked else 'R1A2')
    else:
        picks.append('A2')
    for f in ('B', 'C', 'D', 'F'):
        if f in marked and not any(f in p for p in picks):
            picks.append(f + '2')
    for p in picks:
        if p in labels:
            wl.click_table_cell(grid, labels.index(p), 1)
            print('pick', p, wl.boxes(0.8), flush=True)
        else:
            wl.fault(f'no row {p}')
    press(e, '新水準選択完了')
    print('fin:', wl.boxes(0.6), flush=True)
    press(e, '工程平均')
    print('pm:', wl.boxes(0.6), flush=True)
    wl.shot('evaluation-pm')
    pm = headed(e, '工程平均')
    got = cells(pm[0], 2, 2) if pm else []
    print('process means:', got, flush=True)
    g = mean_at(V)
    lv = {f: 2 for p in picks for f in re.findall(r'([A-QS-Z])\d', p)}
    for q in (1, 2):
        want = g
        for f in lv:
            if f == 'A' and 'RA' in marked:
                want += mean_at(V, q, A=2) - g
            else:
                want += mean_at(V, None, **{f: 2}) - g
        if 'RA' not in marked and 'R' in marked:
            want += mean_at(V, q) - g
        ok = got and abs(float(got[q - 1][0]) - want) <= 0.02
        wl.check(ok, f'process mean R{q}: {got}, fitted {want:.4f}')
        print(f'R{q} fitted {want:.4f}', flush=True)
    # Half-widths: F(1, fe) Ve / ne, ne = the number of data over 1 + the df of the terms
    # estimated (every marked row has 1 df here), Ve and fe from the table's (e) row.
    fe, ve = int(rows['(e)'][2]), float(rows['(e)'][3]) / int(rows['(e)'][2])
    f1 = float(subprocess.run(['Rscript', '-e', f'cat(sprintf("%.12g", qf(0.95, 1, {fe})))'],
                              capture_output=True, text=True).stdout)
    ne = len(V) / (1 + len(marked))
    half = (f1 * ve / ne) ** 0.5
    wl.check(got and all(r[1] == f'{half:.2f}' for r in got), f'half-widths {got}, expected {half:.4f}')
    wl.print_pdf(e, os.path.join(out, 'eval.pdf'), png_name='eval-printed')
    press(e, description='確認実験とフイードバック画面へ', wait=1.2)
    print('to confirm:', wl.boxes(0.6), flush=True)
    k = ui.wait_window('まとめ ', timeout=10)
    wl.shot('confirm')
    n_box = wl.text_box(k, 'Ｎ＝')
    ui.type_text(n_box, '1')
    press(k, 'Ｒ選択')
    press(k, '計算')
    print('calc:', wl.boxes(0.8), flush=True)
    ts = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    for t in ts:
        print('grid', cells(t, 3, 3), flush=True)
    limit = cells(ts[1], 1, 3)[0] if len(ts) > 1 else []
    conf = (f1 * ve * (1 / ne + 1)) ** 0.5
    wl.check(limit == ['R1', got[0][0] if got else None, f'±{conf:.2f}'],
             f'the limit row for one run at R1 is {limit}, expected R1, {got[:1]}, ±{conf:.4f}')
    wl.shot('confirm-calc')
    txt = wl.print_pdf(k, os.path.join(out, 'confirm.pdf'), png_name='confirm-printed')
    print('confirm pdf:', txt[:600], flush=True)
    ui.menu_select(k, 'ファイル(&F)', '終了(&X)')
    print('after end:', wl.boxes(1.0), ui.windows(), flush=True)
    ui.stop()


def array():
    start = wl.start()
    wl.conditions(start, outer=2, samples=2)
    wl.graph_choice()
    wl.graph1(SYM)
    a = ui.wait_window('直交表 ', timeout=8)
    wl.boxes(0.5)
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    print('array confirm:', wl.boxes(0.5), flush=True)
    wl.shot('array')
    txt = print_pdf_menu(a, os.path.join(out, 'array.pdf'), 'array-printed', ('ファイル(&F)', '印刷(&P)', '印刷(&P)'))
    print('array pdf:', txt[:800], flush=True)
    wl.check('A' in txt, 'array page lacks heads')
    print('windows:', ui.windows(), flush=True)
    ui.menu_select(a, 'ファイル(&F)', '終了(&X)')
    print('after end:', wl.boxes(1.0), ui.windows(), flush=True)
    ui.stop()


def split():
    src = split_dir
    rows = []
    for run in range(1, 17):
        a = 3 if wl.level(1, run) == 2 else 0
        b = 2 if wl.level(2, run) == 2 else 0
        cells_ = []
        for lev in (1, 2):
            for s_ in (1, 2):
                cells_.append(f'{50 + a + b + lev * 1.5 + ((run * 7 + s_ * 5 + lev) % 9) * 0.4:.1f}')
            cells_.append('2')
        rows.append(cells_)
    start = wl.start()
    ui.click(ui.find(start, role='button', name='解析'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
    wl.file_dialog('open', os.path.join(src, 'plan.txt'))
    print('call-up:', wl.boxes(0.8), ui.windows(), flush=True)
    d = ui.wait_window('データインプット ', timeout=8)
    wl.click_table_cell(wl.sheet_grid(d), 0, 1)
    print('first focus:', wl.boxes(1.0), flush=True)
    wl.paste_block(d, wl.sheet_grid(d), rows, 0, 1)
    print('paste:', wl.boxes(0.5), flush=True)
    wl.shot('split-pasted')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    print('to anova:', wl.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None)), flush=True)
    w = ui.wait_window('分散分析 ', timeout=15)
    wl.shot('split-anova')
    t = wl.save_anova_as(w, os.path.join(out, 'split-anova.txt'))
    t0 = wl.read_anova(os.path.join(src, 'anova.txt'))
    diff = [(r, c, t['cells'][r][c], t0['cells'][r][c]) for r in range(min(len(t['cells']), len(t0['cells'])))
            for c in range(11) if t['cells'][r][c] != t0['cells'][r][c]]
    print('diff:', diff[:20], flush=True)
    wl.check(not diff and t['heights'] == t0['heights'], f'split ANOVA after call-up differs: {diff[:8]}')
    wl.end(w)


def pikarro():
    wl.session = ui.start_session()
    prog = os.path.join(build, 'app', 'dovrane', 'pikarro')
    app = ui.launch([prog], cwd=out, env={'XDG_CONFIG_HOME': os.path.join(out, 'cfg'),
                                          'XDG_STATE_HOME': os.path.join(out, 'state'), 'LANG': 'ja_JP.UTF-8'})
    print('alive', app.alive(), ui.windows(), flush=True)
    s1 = ui.wait_window('特性値の選択', timeout=15)
    print('s1:', wl.boxes(0.8), flush=True)
    wl.shot('p-kind')
    wl.choose(s1, '単純計量値')
    print('kind:', wl.boxes(0.6), flush=True)
    ui.click(ui.find(s1, role='button', name='▶'), mouse=True)
    print('to s2:', wl.boxes(0.6), flush=True)
    s2 = ui.wait_window('繰り返し数の算出', timeout=8)
    ui.type_text(wl.text_box(s2, '実験自体をもう一回行った時のコスト'), '10000')
    ui.type_text(wl.text_box(s2, '繰り返しをもう一回増した時のコスト'), '2000')
    ui.click(ui.find(s2, role='button', name='γ　出力'), mouse=True)
    seen = wl.boxes(1.0)
    print('gamma:', seen, flush=True)
    wl.shot('p-gamma')
    ui.type_text(wl.text_box(s2, 'γ'), '2')
    ui.click(ui.find(s2, role='button', name='▶'), mouse=True)
    print('to s3:', wl.boxes(0.6), flush=True)
    s3 = ui.wait_window('直交表の選択', timeout=8)
    ui.type_text(wl.text_box(s3, '実験一反復あたりのコスト'), '10000')
    ui.type_text(wl.text_box(s3, '仮に誤って悪い方の水準を採用した時の損失'), '2000000')
    ui.click(ui.find(s3, role='button', name='λ'), mouse=True)
    seen = wl.boxes(1.0)
    print('lambda:', seen, flush=True)
    lam = [l.name for l in ui.find_all(s3, role='label') if 'showing' in l.states]
    print('labels:', lam, flush=True)
    wl.check(any('Ｌ８，Ｌ９、Ｌ１６' in t for _, t in seen), f'lambda 0.005 advice: {seen}')
    wl.shot('p-lambda')
    path = os.path.join(out, 'pik.txt')
    wl.remove(path)
    ui.menu_select(s3, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', path)
    print('save:', wl.boxes(0.6), flush=True)
    print('file:', open(path, 'rb').read() if os.path.exists(path) else None, flush=True)
    ui.menu_select(s3, 'ファイル(&F)', '終了')
    print('end:', wl.boxes(1.0), ui.windows(), flush=True)
    ui.stop()


if __name__ == '__main__':
    wl.main({'full': full, 'array': array, 'pikarro': pikarro, 'split': split}, [phase])
