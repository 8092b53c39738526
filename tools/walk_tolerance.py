#!/usr/bin/python3
"""Walks a tolerance study (許容差設計) on the array road as a user does, under Xvfb with a
window manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI
with the pointer's clicks and the keyboard: the start page's 直交表, L9 with four 3-level
factors A, B, C, D on columns 1 to 4 assigned on the 割り付け tab; データ's "許容差設計...",
"許容差設計にする" and each component's nominal value and σ typed (B's tolerance 90 in place
of its σ, taken as σ = Δ/3); the outputs of tools/tolerance_reference.R's L9 circuit pasted
into the data; the loss data and the grades typed; the 解析 page's parts against R, the
least loss plus cost searched and read against R; the study saved, the window closed, the
study opened again (the same tables), the report saved as HTML and read for its section.

Usage: tools/walk_tolerance.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the study's file and report to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did. Needs Rscript.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
import reportfiles  # noqa: E402
ui = wl.ui

TITLE = wa.TITLE
HERE = os.path.dirname(os.path.abspath(__file__))
# The components' m and σ (B by its tolerance) and their loss A_i.
COMPONENTS = [('10', '0.2', '', '50'), ('1000', '', '90', '10'), ('1000', '30', '', '10'), ('2', '0.04', '', '80')]
LOSS = ['10', '1', '2000', '200']  # m0, Δ0, A0, A
GRADES = [(0, 'B', '0.5', '30'), (0, 'A', '0.25', '90'), (1, 'P1', '0.3333333333333333', '5'),
          (2, 'P1', '0.3333333333333333', '5'), (3, 'P2', '0.5', '60')]


def reference():
    """R's L9 circuit: the outputs by run, each part's S and share, the loss now, the least
    set's grades and total, the saving a unit."""
    out = subprocess.run(['Rscript', os.path.join(HERE, 'tolerance_reference.R')], capture_output=True, text=True,
                         timeout=120).stdout.splitlines()
    ref, at = {'parts': {}}, out.index('## L9 circuit ')
    lines = out[at:out.index('## L18 amplifier ')]
    ref['outputs'] = lines[lines.index('# output by run') + 1].split()
    rows = lines.index('# rows: S, share % (S/S_T*100)')
    for line in lines[rows + 1:]:
        if line.startswith('#'):
            break
        f = line.replace(': ', ':').split()
        name = f[0]
        if name.endswith(':L') or name.endswith(':Q'):
            ref['parts'][name[:-2] + ('（1次）' if name.endswith(':L') else '（2次）')] = (f[1], f[2])
    ref['loss'] = lines[lines.index('# k, loss now') + 1].split()[1]
    least = lines.index('# least: grades (1 = today), loss, cost, total, saving a unit')
    ref['grades'] = lines[least + 1].split()
    ref['total'], ref['saving'] = lines[least + 2].split()[2:4]
    return ref


def type_cell(table, row, col, text):
    wl.click_table_cell(table, row, col)
    wl.xdo('type', '--delay', '30', text)
    wl.xdo('key', 'Return')


def tolerance_tables(t):
    """Both pages' tables, each page brought in front for its own."""
    out = {}
    for page, names in (('部品と等級', ('部品', '等級')), ('解析', ('分散の分解', '等級の効果', '許容差', '損失と費用が最小の等級'))):
        wa.tab(t, page)
        out.update({name: ui.table_texts(x) for name in names if (x := wa.table_named(t, name))})
    return out


def walk():
    ref = reference()
    wl.check(len(ref['outputs']) == 9, f'R gave no outputs: {ref}')
    study_path = os.path.join(wl.out, 'circuit.txt')
    report_path = os.path.join(wl.out, 'circuit.html')
    wl.remove(study_path, report_path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L9(3^4)'), mouse=True)
    wa.tab(w, '割り付け')
    wa.assign(w, {'factor': [[s, '3', '0', str(c)] for c, s in enumerate('ABCD', start=1)], 'interaction': []})
    wl.shot('assigned')

    wa.tab(w, 'データ')
    # The outputs pasted into the data, a run a row.
    wl.to_clipboard('\r\n'.join(ref['outputs']) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('data')
    wl.click_button(w, '許容差設計...', wait=1.0)
    t = ui.wait_window('許容差設計', timeout=10)
    box = [c for c in ui.find_all(t, role='check box', name='許容差設計にする') if 'showing' in c.states]
    if wl.check(box, 'no 許容差設計にする'):
        ui.click(box[0], mouse=True)
    wl.check(not wl.boxes(0.3), 'marking the study brought a message')
    parts = wa.table_named(t, '部品')
    if parts:
        for row, (m, sigma, delta, cost) in enumerate(COMPONENTS):
            type_cell(parts, row, 3, m)
            if sigma:
                type_cell(parts, row, 4, sigma)
            if delta:
                type_cell(parts, row, 5, delta)
            type_cell(parts, row, 10, cost)
    wl.check(not wl.boxes(0.3), 'typing the components brought a message')
    rows = ui.table_texts(parts) if parts else []
    wl.check(rows and rows[1][6] == 'Δ/3', f'B\'s σ is not said to come from its tolerance: {rows[1:2]}')
    wl.shot('components')
    for name, value in zip(['目標値 m0', 'Δ0', 'A0', '工場の損失 A'], LOSS):
        wa.type_into(t, name, value)
        wl.xdo('key', 'Tab')
    for component, name, ratio, cost in GRADES:
        wa.combo(t, '部品', 'ABCD'[component])
        wl.click_button(t, '等級を追加', wait=0.4)
    grades = wa.table_named(t, '等級')
    if grades:
        for row, (component, name, ratio, cost) in enumerate(GRADES):
            type_cell(grades, row, 1, name)
            type_cell(grades, row, 2, ratio)
            type_cell(grades, row, 3, cost)
    wl.check(not wl.boxes(0.3), 'typing the grades brought a message')
    wl.shot('grades')
    # The components' values under the data, each run's, once the study is a tolerance one.
    values = wa.table_named(w, '部品の値')
    rows = ui.table_texts(values) if values else []
    wl.check(len(rows) == 9 and rows[4][1] == '10', f'the data tab shows the components\' values {rows[4:5]}')


    wa.tab(t, '解析')
    variance = wa.table_named(t, '分散の分解')
    by_label = {r[0]: r for r in ui.table_texts(variance)} if variance else {}
    for label, (S, share) in ref['parts'].items():
        label = label.replace('V', 'A').replace('R1', 'B').replace('R2', 'C').replace('G', 'D')
        row = by_label.get(label)
        if wl.check(row, f'no part {label}: {list(by_label)}'):
            wl.check(row[4] == wa.shown(share, 2), f'{label} shares {row[4]}, R gives {wa.shown(share, 2)}')
    summary = [x.name for x in ui.find_all(t, role='label') if 'showing' in x.states and '現在の損失' in x.name]
    wl.check(summary and wa.shown(ref['loss'], 2) in summary[0], f'the loss now reads {summary}, R gives {ref["loss"]}')
    wl.click_button(t, '損失と費用が最小の等級を探す', wait=0.5)
    wl.until(lambda: [x for x in ui.find_all(t, role='label') if 'showing' in x.states and '全組合せ' in x.name],
             timeout=20, what='the search\'s result')
    result = [x.name for x in ui.find_all(t, role='label') if 'showing' in x.states and '全組合せ' in x.name]
    wl.check(result and wa.shown(ref['total'], 2) in result[0] and wa.shown(ref['saving'], 2) in result[0],
             f'the least reads {result}, R gives {ref["total"]} saving {ref["saving"]}')
    least = wa.table_named(t, '損失と費用が最小の等級')
    chosen = [r[1] for r in ui.table_texts(least)[:4]] if least else []
    want = [{'today': '現行', '1%': 'P1', 'precise': 'P2'}.get(g, g) for g in ref['grades']]
    wl.check(chosen == want, f'the least set reads {chosen}, R gives {want}')
    wl.shot('least')
    before = tolerance_tables(t)
    # The window closed by its frame's ×, as a user uncovers the study's window.
    ui.close_box('許容差設計')
    wl.check(wl.window_gone('許容差設計'), 'the window 許容差設計 did not close by its ×')

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', study_path)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(study_path), 'the study was not written')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', study_path)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    wa.tab(w, 'データ')
    wl.click_button(w, '許容差設計...', wait=1.0)
    t = ui.wait_window('許容差設計', timeout=10)
    after = tolerance_tables(t)
    for name in ('部品', '等級', '分散の分解', '等級の効果', '許容差', '損失と費用が最小の等級'):
        wl.check(after.get(name) == before.get(name), f'{name} read back differs:\n{before.get(name)}\n{after.get(name)}')
    wl.shot('read-back')
    ui.close_box('許容差設計')
    reportfiles.save_report(w, '報告書として保存(&R)...', report_path, 'tolerance')
    if os.path.exists(report_path):
        with open(report_path, encoding='utf-8') as f:
            html = f.read()
        wl.check('許容差設計' in html and '分散の分解' in html and '損失と費用が最小の等級' in html,
                 'the report has no section 許容差設計 with its least-cost grades')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    args = sys.argv[1:]
    wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-tolerance', number_shots=True)
    wl.main(walk)
