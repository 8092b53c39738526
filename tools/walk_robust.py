#!/usr/bin/python3
"""Walks a robust design on the array road as a user does, under Xvfb with a window manager
(openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI with the
pointer's clicks and the keyboard: the start page's 直交表, L18 chosen, the control factors
and the interaction of columns 1 and 2 assigned, the outer side "誤差因子（外側）" chosen as
L4 with three noise factors on its columns, the observations a run set to two at each outer
run (the data tab's columns headed by the noise levels), the observations pasted from the
clipboard, 解析 with 望目特性 and a row pooled by a click: η over every observation of a run,
compared with R's, and beside it the mean's ANOVA with a row of its own pooled by a click, compared
with R's; 感度 S and 標準偏差 ticked beside η and the mean, the graph's rows scrolled through and
each response table compared with R's; 推定と確認's two steps with the adjustment factor D and a target, and a
confirmation of two sets, compared with R's; 誤差因子の効果 with three control × noise terms
ticked and a row pooled: the crossed ANOVA in two strata compared with R's (the interaction
plots and the control × noise plots looked at in the shots); the study saved, the window closed, opened again and the file read back:
the same outer side, headings and ANOVAs. The study is the one tools/robust_reference.R calls
l18-l4-nominal (tests/fixtures/arrays/robust_reference.txt).

Usage: tools/walk_robust.py [BUILD_DIR] [OUT_DIR]
Screenshots go to OUT_DIR/shots, the study's file to OUT_DIR, what fell short to
OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import decimal
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
import walk_arrays as wa  # noqa: E402
ui = wl.ui

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures', 'arrays',
                         'robust_reference.txt')
TITLE = wa.TITLE


def reference(name):
    """The study's lines and what R found, as the fixture holds them."""
    study, inside = {'factor': [], 'interaction': [], 'noise': [], 'data': [], 'row': [], 'pool': [], 'pool2': [],
                     'predict': [], 'adjust': [], 'adjustrow': [], 'nearest': [], 'confirm': [], 'crossed': [],
                     'crosspool': []}, False
    for line in open(REFERENCE, encoding='utf-8'):
        f = line.split()
        if not f:
            continue
        if f[0] == 'study':
            inside = f[1] == name
            continue
        if inside and f[0] == 'end':
            break
        if inside:
            study.setdefault(f[0], []).append(f[1:])
    return study


def headings(w):
    data = wa.table_named(w, 'データ')
    return ui.table_headers(data) if data else []


def decimal_shown(value, decimals=2):
    """R's value as the tables show it: its decimal digits rounded half away from zero."""
    t = str(decimal.Decimal(value).quantize(decimal.Decimal(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP))
    return t[1:] if t.startswith('-') and float(t) == 0 else t


QUANTITIES = {'mean': '平均', 'eta': 'ＳＮ比 η', 'S': '感度 S', 'beta': 'β', 'sd': '標準偏差'}


def responses_side_by_side(w, study):
    """The 解析 tab's check boxes: 平均 and η ticked at the start, β not offered for 望目特性;
    感度 S and 標準偏差 ticked by the pointer. The graph's rows scrolled through, and each
    quantity's table read against R's, the row of tables scrolled across."""
    boxes = {b.name: b for b in ui.find_all(w, role='check box') if 'showing' in b.states}
    for name in QUANTITIES.values():
        wl.check(name in boxes, f'no check box {name}')
    if not all(name in boxes for name in QUANTITIES.values()):
        return
    ticked = [n for n, b in boxes.items() if 'checked' in b.states]
    wl.check(sorted(ticked) == sorted(['平均', 'ＳＮ比 η']), f'the boxes ticked at the start are {ticked}')
    wl.check('sensitive' not in boxes['β'].states, 'β is offered for 望目特性')
    for name in ('感度 S', '標準偏差'):
        ui.click(boxes[name], mouse=True)
        wl.check(not wl.boxes(0.3), f'ticking {name} brought a message')
    boxes = {b.name: b for b in ui.find_all(w, role='check box') if 'showing' in b.states}
    ticked = [n for n, b in boxes.items() if 'checked' in b.states]
    wl.check(len(ticked) == 4, f'the boxes ticked are {ticked}')
    wl.shot('graph-rows-1')
    # The graph's rows below the first wheeled into sight, one row at a time.
    view = ui.find(w, role='page tab', name='要因効果図')
    x, y, width, height = view.extents
    for k in range(2, 5):
        ui.mouse_click((x + 300, y + height + 100), button=5)  # a turn of the wheel, a row
        wl.shot(f'graph-rows-{k}')
    wa.tab(w, '応答の要因効果表')
    for quantity, name in QUANTITIES.items():
        want = [r[1:] for r in study['effect'] if r[0] == quantity]
        if name == 'β':
            wl.check(not [t for t in ui.find_all(w, role='table', name=f'応答の要因効果表（{name}）')
                          if 'showing' in t.states], 'β\'s table is shown for 望目特性')
            continue
        table = wa.table_named(w, f'応答の要因効果表（{name}）')
        got = ui.table_texts(table) if table else []
        most = max((len(r) - 3 for r in want), default=0)
        want = [[r[0]] + [decimal_shown(m) for m in r[3:]] + [''] * (most - len(r) + 3) + [decimal_shown(r[1]), r[2]]
                for r in want]
        wl.check(got == want, f'the response table of {name} reads {got}, R gives {want}')
    wl.shot('response-tables')
    tables = wa.table_named(w, '応答の要因効果表（標準偏差）')
    if tables:
        tx, ty, tw, th = tables.extents
        for _ in range(12):
            ui.mouse_click((tx + tw / 2, ty - 8), button=7)
        wl.shot('response-tables-across')
    wa.tab(w, '要因効果図')


def walk(out):
    study = reference('l18-l4-nominal')
    path = os.path.join(out, 'robust.txt')
    wl.remove(path)
    start = wl.start(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.click(ui.find(w, role='list item', name='L18(2^1×3^7)'), mouse=True)

    wa.tab(w, '割り付け')
    wa.assign(w, study)
    wl.shot('inner-assigned')
    wa.combo(w, '誤差因子（外側）', 'L4(2^3)')
    outer = wa.table_named(w, '外側の割り付け')
    wl.check(outer and len(ui.table_texts(outer)) == 3, 'the outer table has not the three columns of L4')
    for symbol, column in study['noise']:
        wa.type_into(w, '誤差因子の因子記号', symbol)
        wa.type_into(w, '誤差因子の列', column)
        wl.click_button(w, '誤差因子を割り付け', wait=0.4)
        wl.check(not wl.boxes(0.3), f'assigning the noise factor {symbol} brought a message')
    outer = wa.table_named(w, '外側の割り付け')
    symbols = [r[2] for r in ui.table_texts(outer)] if outer else []
    wl.check(symbols == ['N', 'O', 'P'], f'the outer table shows {symbols}')
    wl.shot('outer-assigned')

    wa.tab(w, 'データ')
    # 繰り返し数 holds the repeats at each outer run.
    per_outer_run = study['percell'][0][0]
    wl.set_spin(w, '繰り返し数', per_outer_run)
    heads = headings(w)
    want = [f'N{n} O{o} P{p}-{r}' for n, o, p in ((1, 1, 1), (1, 2, 2), (2, 1, 2), (2, 2, 1)) for r in (1, 2)]
    wl.check(heads == want, f'the data columns are headed {heads}, not {want}')
    heads = want
    wl.to_clipboard('\r\n'.join('\t'.join(r[1:]) for r in study['data']) + '\r\n')
    data = wa.table_named(w, 'データ')
    if data:
        wl.click_table_cell(data, 1, 0)
        wl.xdo('key', 'Escape')
        wl.xdo('key', 'ctrl+v')
    wl.check(not wl.boxes(0.5), 'the paste brought a message')
    wl.shot('pasted')

    wa.tab(w, '解析')
    wa.combo(w, '特性', '望目特性')
    anova = wa.table_named(w, '分散分析表')
    for (label,) in study['pool']:
        at = [i for i, r in enumerate(ui.table_texts(anova)) if r[0] == label]
        if wl.check(at, f'no row {label} to pool'):
            wl.click_table_cell(anova, at[0], 0)
    before = wa.anova_texts(w)
    eta = {'row': [r[1:] for r in study['row'] if r[0] == 'eta'], 'pool': study['pool']}
    wa.check_anova(before, eta)
    # The second characteristic, 平均, beside η: its own row pooled by a click, as R pooled it.
    second = wa.table_named(w, '第二特性の分散分析表')
    for (label,) in study['pool2']:
        at = [i for i, r in enumerate(ui.table_texts(second)) if r[0] == label] if second else []
        if wl.check(at, f'no row {label} to pool in the second ANOVA'):
            wl.click_table_cell(second, at[0], 0)
    second = wa.table_named(w, '第二特性の分散分析表')
    seconds = [ui.table_headers(second)] + ui.table_texts(second) if second else []
    wa.check_anova(seconds, {'row': [r[1:] for r in study['row'] if r[0] == 'second'], 'pool': study['pool2']})
    wl.check(wa.anova_texts(w) == before, 'pooling in the second ANOVA changed η\'s')
    wl.shot('analysed')
    responses_side_by_side(w, study)
    wl.click_button(w, '交互作用図(&I)', wait=1.0)
    wl.check('交互作用図' in wl.mapped_titles(), 'the interaction plots did not come up')
    wl.shot('interaction-plots')
    wl.xdo('key', 'Escape')

    # 推定と確認: A's level chosen, η's and the mean's estimates at η's best levels of the others, D chosen as the adjustment
    # factor and the target typed, the confirmation's two sets typed.
    wa.tab(w, '推定と確認')
    chosen = dict(zip(study['new'][0][0::2], study['new'][0][1::2])) if study.get('new') else {}
    levels = wa.table_named(w, '予測する水準')
    if levels:
        for r, row in enumerate(ui.table_texts(levels)):
            if row[0] in chosen:
                wl.click_table_cell(levels, r, 1)
                wl.xdo('type', chosen[row[0]])
                wl.xdo('key', 'Return')
    wa.combo(w, '調整因子', study['adjust'][0][0])
    wa.type_into(w, '目標値', study['adjust'][0][1])
    wl.xdo('key', 'Tab')
    wa.type_into(w, '新水準の確認実験', ' '.join(study['confirm'][0][1:]))
    wl.xdo('key', 'Tab')
    wl.check(not wl.boxes(0.3), 'the two steps brought a message')
    two = wa.table_named(w, '二段階設計')
    two_rows = {r[0]: r for r in ui.table_texts(two)} if two else {}
    for kind, ne, half, value in study['predict']:
        column = 2 if kind == 'eta' else 3
        got = two_rows.get('推定値', [''] * 5)[column]
        wl.check(got == wa.shown(value, 2), f'the {kind} estimate reads {got}, R gives {wa.shown(value, 2)}')
    adjust = wa.table_named(w, '調整')
    adjust_rows = ui.table_texts(adjust) if adjust else []
    # The columns by their headings, as the user reads them: the table grew columns before.
    adjust_heads = ui.table_headers(adjust) if adjust else []
    eta_at = adjust_heads.index('ＳＮ比 η の推定値') if 'ＳＮ比 η の推定値' in adjust_heads else -1
    mark_at = adjust_heads.index('目標に最も近い') if '目標に最も近い' in adjust_heads else -1
    wl.check(eta_at > 0 and mark_at > 0, f'the adjustment is headed {adjust_heads}')
    want = [[f'第{level}水準', wa.shown(second, 2), wa.shown(eta, 2)] for level, second, eta in study['adjustrow']]
    got = [[r[0], r[1], r[eta_at]] for r in adjust_rows if r[0].startswith('第')]
    wl.check(got == want, f'the adjustment reads {got}, R gives {want}')
    nearest = [r[0] for r in adjust_rows if r[mark_at] == '◎']
    wl.check(nearest == [f'第{study["nearest"][0][0]}水準'], f'the level nearest the target is {nearest}')
    wl.shot('two-step')
    tuned = [ui.table_texts(two), adjust_rows]

    # 誤差因子の効果: the control × noise terms R took ticked by the keyboard, the row R pooled
    # clicked, the crossed ANOVA read against R's.
    wa.tab(w, '誤差因子の効果')
    terms = [i for i in ui.find_all(w, role='list item') if 'showing' in i.states]
    for (label,) in study['crossed']:
        item = next((i for i in terms if i.name == label), None)
        if wl.check(item, f'no term {label} to tick'):
            ui.click(item, mouse=True)
            wl.xdo('key', 'space')
    crossed = wa.table_named(w, '内側と外側の分散分析表')
    for (label,) in study['crosspool']:
        at = [i for i, r in enumerate(ui.table_texts(crossed)) if r[0] == label] if crossed else []
        if wl.check(at, f'no row {label} to pool in the crossed ANOVA'):
            wl.click_table_cell(crossed, at[0], 0)
    crossed = wa.table_named(w, '内側と外側の分散分析表')
    crossed_rows = [ui.table_headers(crossed)] + ui.table_texts(crossed) if crossed else []
    wa.check_anova(crossed_rows, {'row': [r[1:] for r in study['row'] if r[0] == 'crossed' and r[1] != 'St'],
                                  'pool': study['crosspool']})
    wl.shot('noise-effects')

    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
    wl.file_dialog('save', path)
    wl.check(not wl.boxes(0.6), 'saving brought a message')
    wl.check(os.path.exists(path), 'the study was not written')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=10)
    ui.menu_select(w, 'ファイル(&F)', '新規(&N)')
    ui.menu_select(w, 'ファイル(&F)', '開く(&O)...')
    wl.file_dialog('open', path)
    wl.check(not wl.boxes(0.6), 'reading the study brought a message')
    wl.check(wa.anova_texts(w) == before, 'the ANOVA read back differs')
    second = wa.table_named(w, '第二特性の分散分析表')
    wl.check(second and [ui.table_headers(second)] + ui.table_texts(second) == seconds,
             'the second ANOVA read back differs')
    wa.tab(w, '推定と確認')
    two, adjust = wa.table_named(w, '二段階設計'), wa.table_named(w, '調整')
    wl.check(two and adjust and [ui.table_texts(two), ui.table_texts(adjust)] == tuned,
             'the two steps read back differ')
    wa.tab(w, 'データ')
    wl.check(headings(w) == heads, 'the headings read back differ')
    wa.tab(w, '割り付け')
    outer = wa.table_named(w, '外側の割り付け')
    wl.check(outer and [r[2] for r in ui.table_texts(outer)] == ['N', 'O', 'P'], 'the outer side read back differs')
    wl.shot('read-back')
    ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.end(start, answer=True)


if __name__ == '__main__':
    wl.main(lambda: walk(wl.out), out='/tmp/walk-robust', number_shots=True)
