#!/usr/bin/python3
"""Walks dovrane on a desktop: Xvfb with a window manager from Debian and a panel whose struts
take a strip at the top and the bottom of the screen (_NET_WORKAREA smaller than the
display). Before every click of the pointer on a widget, its window must be the topmost of
the program's windows (_NET_CLIENT_LIST_STACKING), be active (_NET_ACTIVE_WINDOW), have its
title bar within the work area (its frame's geometry), and the click must reach it (the
window under the point); any of these falling short is a fault. Clicks are the pointer's
(XTest through xdotool) at the centre of a widget, typing goes through the keyboard, and
close boxes are the × the manager draws on the frame.

  desktop  at 1024x768: the start page over the background, 計画, the conditions screen
           minimised and restored by the request a task bar sends (_NET_ACTIVE_WINDOW), a
           message box over it (確定 on the empty screen) on top and active, the blocked
           screen clicked (the box stays on top and active), the screen minimised and
           restored under the box, the box closed by its frame's ×; every window's title
           bar within the work area; the background's × (and its question's ×, which
           cancels) and then the background's × answered: the program ends;
  study    a whole study (tools/walk_study.py plan) at 1280x1024;
  demos    both demonstrations from the conditions screen to the confirmation screen
           (tools/walk_demo.py full1 full2) at 1280x1024;
  closes   the close boxes of the windows viewed from the confirmation screen, each the
           frame's ×, and the background's × at the end (tools/walk_close_boxes.py) at
           1024x768;
  frames   the frame's × of the other windows at 1024x768: the help viewer beside the start
           page waiting at start-up (activated, typed into, closed), the conditions screen's
           graph choice (back to the conditions), the support pop-ups, 印刷設定 and the help
           viewer over the conditions screen, pikarro started by サポート ４, linear graph 1's
           tips window and the graph itself (back to the graph choice), the conditions screen
           (back to the start page) and the start page (the program ends). Each window must
           be on top and active before its ×, and the window under it after; the windows with
           a dialog's fixed border must offer no maximising.
  case1-top, case1-bottom, case2-top, case2-bottom
           at 1024x768 with the panel on top alone (28 pixels) or below alone (40 pixels):
           the case study's demonstration (オート) from the conditions screen to the end of
           the confirmation screen's script, every window of the program (its backdrop
           aside) whole within the work area all the way, its status bar with it (the
           ANOVA screen as its steps grow it, the evaluation screen, every step screen);
           then the confirmation screen's ×, the evaluation screen's グラフ: the graph (case
           1's band graph, case 2's line graph) covers none of the evaluation screen's
           buttons and none of its columns of values, or, where it covers values, it is at
           its smallest (70 %) in a corner of the work area, covering no button; its ×.
  case1-both, case2-both
           the same with panels at the top (24 pixels) and the bottom (40 pixels), where no
           graph may cover a value or a button of the screen it explains: first (case 1, of
           counted classes) on the confirmation screen its グラフ, the process-mean bar graph, which covers none of
           the confirmation screen's buttons (Ｒ選択, 計算, ...), its N, its limits and its
           field values; then the graph of the evaluation screen, which covers none of its
           buttons and none of its columns of values at any scale.

Usage: tools/walk_desktop.py MANAGER [BUILD_DIR] [OUT_DIR] [PHASE...]
MANAGER is openbox, metacity, xfwm4 (kwin and mutter where Debian's start on Xvfb) or none;
the phases default to all nine. The panel takes 24 pixels on top and 40 below unless the
phase or WALK_PANEL ("TOP,BOTTOM" in pixels) says otherwise. WALK_SCREEN (such as 1280x1024) gives every phase that size
in place of its own. Uses the helpers of tools/walklib.py and needs what it needs
(the manager is installed when it is missing). Screenshots go to OUT_DIR/shots (each
phase's walk in OUT_DIR/PHASE), what fell short to OUT_DIR/faults.txt; the exit status is 1
when anything did.
"""
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.dont_write_bytecode = True

args = sys.argv[1:]
if not args or args[0] not in ('openbox', 'metacity', 'xfwm4', 'kwin', 'mutter', 'none'):
    sys.exit('usage: tools/walk_desktop.py MANAGER [BUILD_DIR] [OUT_DIR] [PHASE...]')
manager = args[0]
os.environ['WALK_WM'] = manager
keep = '--keep' in args
args = [a for a in args if a != '--keep']
import walklib as wl  # noqa: E402
ui = wl.ui
desktop = ui.desktop

PHASES = ('desktop', 'study', 'demos', 'closes', 'frames', 'case1-top', 'case1-bottom', 'case2-top', 'case2-bottom',
          'case1-both', 'case2-both')
phases = args[3:] or list(PHASES)
wl.setup(args[1] if len(args) > 1 else wl.build, args[2] if len(args) > 2 else f'/tmp/walk-desktop-{manager}',
         number_shots=True)
START, CONDITIONS, MAIN = '計画 or 解析 ', 'スペック検討 ', 'OrvuSp'
HELP, CHOICE, PRINT, TIPS = 'dovrane ヘルプ', '線点図選択 ', '印刷設定', 'ﾜﾝﾎﾟｲﾝﾄ'


def size(own):
    """The phase's own screen size, or WALK_SCREEN's for every phase when it is set."""
    return os.environ.get('WALK_SCREEN') or own


def input_ready(title, what, timeout=5.0):
    """The window `title` on top, active and within the work area."""
    problems = desktop.input_problems(title, timeout=timeout)
    if problems:
        p = wl.shot('NOT-READY')
        for text in problems:
            wl.fault(f'{what}: {text} (screen: {p})')
    return not problems


def minimised(title, timeout=5.0):
    deadline = time.time() + timeout
    while '_NET_WM_STATE_HIDDEN' not in desktop.state(title):
        if time.time() > deadline:
            return False
        time.sleep(0.15)
    return True


def minimise_and_restore(title, front, what):
    """The window `title` minimised by the manager, then brought back by the request a task
    bar sends; `front` (the window itself or a modal window over it) must be on top and
    active again. A manager may refuse to minimise a window under a modal one (xfwm4):
    then nothing is to restore, and `front` must still take input."""
    if manager == 'none':
        return  # nothing minimises a window on a bare X server
    wid = desktop.window_id(title)
    if not wl.check(wid, f'{what}: no window {title!r}'):
        return
    wl.xdo('windowminimize', str(wid))
    if not minimised(title):
        wl.check(front != title, f'{what}: {title!r} not minimised')
        print(f'{what}: the manager keeps {title!r} shown under {front!r}', flush=True)
        input_ready(front, f'{what}, not minimised')
        return
    wl.shot('minimised')
    wl.xdo('windowactivate', '--sync', str(wid))
    wl.check('_NET_WM_STATE_HIDDEN' not in desktop.state(title), f'{what}: {title!r} stayed minimised')
    input_ready(front, f'{what}, restored')
    wl.shot('restored')


def blank_point(title):
    """A point inside the window `title` on no widget: its client area's bottom right corner."""
    with desktop.Display() as d:
        x, y, w, h = d.client_rect(d.find(title)[-1])
    return x + w - 4, y + h - 4


def phase_desktop():
    start = wl.start(screen=size('1024x768'))
    app = wl.launched
    wl.shot('start')
    input_ready(START, 'the start page over the background')
    wl.work_area('the start page')
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window(CONDITIONS, timeout=8)
    input_ready(CONDITIONS, 'the conditions screen')
    wl.work_area('the conditions screen')
    wl.shot('conditions')
    minimise_and_restore(CONDITIONS, CONDITIONS, 'the conditions screen')

    # A message box over the screen: 確定 with nothing answered.
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    box = ui.message_box(timeout=5)
    wl.shot('message-box')
    input_ready(box.title, 'the message box over the conditions screen')
    wl.work_area('the message box')
    # The blocked screen clicked: the box stays in front and keeps the input.
    ui.mouse_click(blank_point(CONDITIONS))
    input_ready(box.title, 'the message box after a click on the screen it blocks')
    minimise_and_restore(CONDITIONS, box.title, 'the conditions screen under its message box')
    ui.close_box(box.title)
    wl.check(not [w for w in ui._top_windows() if ui._is_message_box(w)], "the message box stayed after its frame's ×")
    input_ready(CONDITIONS, "the conditions screen after its message box's ×")

    # The background's ×: it asks as 終了 does; a question's × cancels it.
    ui.close_box(MAIN)
    try:
        box = ui.message_box(timeout=3)
    except ui.Timeout:
        box = None
    if box:
        print('the background asks:', tuple(box), flush=True)
        input_ready(box.title, "the question of the background's ×")
        ui.close_box(box.title)
        wl.check(app.alive(), "the question's × ended the program")
        ui.close_box(MAIN)
        wl.boxes(1.5, answer=lambda title, text, names: next((n for n in names if n.startswith(('はい', 'OK'))), None))
    wl.until(lambda: not app.alive(), 20)
    wl.check(not app.alive(), f"the program still runs after the background's ×; windows {ui.windows()}")
    wl.shot('ended')


def shown(title):
    return desktop.window_id(title) is not None


def offers_no_maximising(title, what):
    """A window with a dialog's fixed border: the manager lets it be neither maximised nor
    resized (_NET_WM_ALLOWED_ACTIONS)."""
    if manager == 'none':
        return
    with desktop.Display() as d:
        found = d.find(title)
        actions = d.atom_names(found[-1], '_NET_WM_ALLOWED_ACTIONS') if found else []
    wl.check(not [a for a in actions if 'MAXIMIZE' in a or a.endswith('_RESIZE')],
             f'{what}: the manager offers {actions}')


def frame_close(title, back, what, ends=False):
    """The window `title` closed by its frame's ×: it goes, and the window `back` is then on
    top and active (or, ends: the program ends)."""
    input_ready(title, what)
    ui.close_box(title)
    deadline = time.time() + 5
    while shown(title) and time.time() < deadline:
        time.sleep(0.2)
    wl.check(not shown(title), f"{what}: still shown after its frame's ×")
    if back:
        input_ready(back, f"{what}: after its frame's ×")
    wl.shot(what.replace(' ', '-') + '-closed')


def pop_up(window, button, title, what, dialog=True):
    """A window opened by a button of `window` (a real click), then closed by its frame's ×."""
    ui.click(ui.find(window, role='button', name=button), mouse=True)
    ui.wait_window(title, timeout=10)
    wl.shot(what.replace(' ', '-'))
    if dialog:
        offers_no_maximising(title, what)
    frame_close(title, CONDITIONS, what)


def phase_frames():
    start = wl.start(screen=size('1024x768'))
    app = wl.launched
    # The help viewer beside the start page waiting at start-up: brought forward by the
    # request a task bar sends, typed into, closed by its ×; the start page waits on.
    ui.menu_select(start, 'ヘルプ(&H)', 'トピックの検索(&S)')
    viewer = ui.wait_window(HELP, timeout=8)
    input_ready(HELP, 'the help viewer over the start page')
    ui.mouse_click(blank_point(START))
    wl.xdo('windowactivate', '--sync', str(desktop.window_id(HELP)))
    input_ready(HELP, 'the help viewer activated beside the start page')
    fields = [t for t in ui.find_all(viewer, role='text') if 'showing' in t.states and t.enabled]
    if wl.check(fields, 'the help viewer shows no box to type into'):
        ui.click(fields[0], mouse=True)
        wl.xdo('type', '--delay', '40', 'L16')
        wl.check('L16' in (ui.read_text(fields[0]) or ''), 'the help viewer did not take typing')
    wl.shot('help-beside-start-page')
    frame_close(HELP, START, 'the help viewer beside the start page')

    # The conditions screen and its graph choice, whose × goes back as its ◀ does.
    c = wl.conditions(start)
    ui.wait_window(CHOICE, timeout=8)
    frame_close(CHOICE, CONDITIONS, 'the graph choice')

    # Over the conditions screen: the support pop-ups, 印刷設定, the help viewer, pikarro.
    for n, title in (('１', 'サンプリングデータに関するサポート'), ('２', '外側因子設定に関するサポート'),
                     ('３', '分割法の設定について'), ('５', '旧水準との比較設定について')):
        pop_up(c, f'サポート {n}', title, f'support {n}')
    ui.menu_select(c, 'ファイル(&F)', '印刷(&P)')
    ui.wait_window(PRINT, timeout=8)
    offers_no_maximising(PRINT, '印刷設定')
    frame_close(PRINT, CONDITIONS, '印刷設定')
    ui.menu_select(c, 'ヘルプ(&H)', 'トピックの検索(&S)')
    ui.wait_window(HELP, timeout=8)
    frame_close(HELP, CONDITIONS, 'the help viewer over the conditions screen')
    pop_up(c, 'サポート ４', '特性値の選択', 'pikarro', dialog=False)

    # On to linear graph 1 again: its tips window's ×, then the graph's (back to the choice).
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    wl.boxes(0.6)
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)
    wl.graph_choice()
    g1 = ui.wait_window('線点図 1', timeout=8)
    wl.boxes(0.6)
    ui.click(ui.find(g1, role='button', name='入力開始'), mouse=True)
    wl.message('先ずはメニューからワンポイントを軽く一読しましょう', press='はい(Y)')
    ui.wait_window(TIPS, timeout=5)
    offers_no_maximising(TIPS, 'the tips window')
    frame_close(TIPS, '線点図 1', 'the tips window')
    wl.boxes(0.6)
    frame_close('線点図 1', CHOICE, 'linear graph 1')
    wl.boxes(0.6)
    frame_close(CHOICE, CONDITIONS, 'the graph choice again')
    wl.boxes(0.6)
    frame_close(CONDITIONS, START, 'the conditions screen')
    wl.boxes(0.6)
    frame_close(START, None, 'the start page')
    wl.boxes(1.0, answer=lambda title, text, names: next((n for n in names if n.startswith(('はい', 'OK'))), None))
    wl.until(lambda: not app.alive(), 20)
    wl.check(not app.alive(), f"the program still runs after the start page's ×; windows {ui.windows()}")


# The case studies over a panel: its struts at the top or at the bottom of the screen.
PANELS = {'top': '28,0', 'bottom': '0,40', 'both': '24,40'}
CASE_MENU = {1: ('ケーススタディ１（計数３分類値）(&A)', 'オート(&F)'), 2: ('ケーススタディ２（計量値）(&B)', 'オート(&H)')}
CASE_GRAPH = {1: '帯グラフ', 2: '折れ線グラフ'}
# The graphs' designed inner widths in pixels (twips / 15), and the smallest they open at.
GRAPH_WIDTH = {1: 7000 / 15, 2: 10065 / 15}
SMALLEST = 0.7
EVALUATION, CONFIRMATION = '工程平均 ', 'まとめ '
STEPS = ('スペック検討 ', '線点図選択 ', '線点図 1', '直交表 ', 'スペックまとめ ', 'データインプット ', '分散分析 ',
         EVALUATION, CONFIRMATION)
# The label columns of the evaluation screen's grids (its other columns hold values).
LABEL_HEADINGS = ('因子名', '新旧の別', 'Ｒ', '組')


class WholeInArea:
    """Every shown window of the program lies whole within the work area (its controls and
    its status bar with it), looked at again and again as the screens come, grow and move: a
    window found outside twice running (not only while it moves) is a fault, once. The
    program's backdrop (the full screen, behind every window, its title bar within the work
    area) is left aside."""

    def __init__(self, what):
        self.what, self.last, self.told = what, set(), set()

    def look(self):
        now = {t: text for t, text in desktop.all_wholly_in_work_area() if t != MAIN}
        for title, text in now.items():
            if title in self.last and title not in self.told:
                self.told.add(title)
                wl.fault(f'{self.what}: {text} (screen: {wl.shot("OUTSIDE")})')
        self.last = set(now)


def meets(a, b):
    """Two rectangles (x, y, width, height) share more than an edge."""
    return a[0] < b[0] + b[2] - 1 and b[0] < a[0] + a[2] - 1 and a[1] < b[1] + b[3] - 1 and b[1] < a[1] + a[3] - 1


def clip(r, inside):
    """The part of rectangle r within the rectangle `inside`; None when nothing is."""
    left, top = max(r[0], inside[0]), max(r[1], inside[1])
    right, bottom = min(r[0] + r[2], inside[0] + inside[2]), min(r[1] + r[3], inside[1] + inside[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def screen_parts(e, inside):
    """A screen's buttons (name, rectangle), its text boxes and its value columns (table,
    heading, rectangle of its shown cells that hold a text, within the screen's inside
    `inside`), read over AT-SPI."""
    buttons, columns = evaluation_parts(e, inside)
    for t in ui.find_all(e, role='text'):
        if 'showing' in t.states and t.extents[2] > 0 and t.extents[3] > 0:
            buttons.append((t.name or 'text box', t.extents))
    return buttons, columns


def bar_graph_check(what):
    """On the confirmation screen its グラフ: the process-mean bar graph covers none of the
    screen's buttons, text boxes and value columns (the limits, the field values)."""
    k = ui.wait_window(CONFIRMATION, timeout=5)
    ui.click(ui.find(k, role='push button', name='グラフ'), mouse=True)
    # Its title: the graph's name, then the study's.
    deadline = time.time() + 10
    titles = []
    while not titles and time.time() < deadline:
        titles = [t for t in ui.windows() if t.startswith('工程平均のグラフ')]
        time.sleep(0.3)
    if not wl.check(titles, f'{what}: the bar graph did not open; shown: {ui.windows()}'):
        return
    title = titles[0]
    wl.boxes(0.5)
    shot = wl.shot('bar-graph-over-the-confirmation-screen')
    graph = desktop.geometry(title)
    if not wl.check(graph, f'{what}: no window {title!r} on the screen'):
        return
    frame = graph[0]
    confirmation = desktop.geometry(CONFIRMATION)
    buttons, columns = screen_parts(ui.wait_window(CONFIRMATION, timeout=5),
                                    confirmation[1] if confirmation else graph[2])
    hidden = [name for name, r in buttons if meets(frame, r)]
    covered = [f'{head or "?"} of grid {n}' for n, head, r in columns if meets(frame, r)]
    print(f'{what}: {title} at {frame} over the confirmation screen at {confirmation and confirmation[0]} covers '
          f'buttons {hidden}, value columns {covered}', flush=True)
    wl.check(not hidden and not covered,
             f'{what}: {title} covers the confirmation screen\'s buttons {hidden}, values {covered} (screen: {shot})')
    ui.close_box(title)


def evaluation_parts(e, inside):
    """The evaluation screen's buttons (name, rectangle) and value columns (table, heading,
    rectangle of its shown cells that hold a text, within the screen's inside `inside`),
    read over AT-SPI; a label column (a heading of LABEL_HEADINGS, or a grid's fixed column,
    whose cells are row headers) is not one."""
    buttons = [(b.name or b.description, b.extents) for role in ('push button', 'check box', 'radio button')
               for b in ui.find_all(e, role=role) if 'showing' in b.states and b.extents[2] > 0 and b.extents[3] > 0]
    columns = []
    for n, t in enumerate(t for t in ui.find_all(e, role='table') if 'showing' in t.states and t.extents[3] > 5):
        heads = ui.table_headers(t)
        rows, cols = ui.table_size(t)
        for c in range(cols):
            head = heads[c] if c < len(heads) else ''
            if head.strip() in LABEL_HEADINGS:
                continue
            cells = [ui.table_cell(t, r, c) for r in range(rows)]
            # A grid's fixed columns name its rows: labels, as the headings above are.
            if cells and all(x.role in ('row header', 'table row header') for x in cells):
                continue
            cells = [clip(x.extents, inside) for x in cells if ui.read_text(x)]
            cells = [x for x in cells if x and x[2] > 0 and x[3] > 0]
            if not cells:
                continue
            left, top = min(x[0] for x in cells), min(x[1] for x in cells)
            right, bottom = max(x[0] + x[2] for x in cells), max(x[1] + x[3] for x in cells)
            columns.append((n, head, (left, top, right - left, bottom - top)))
    return buttons, columns


def print_graph(title, what):
    """The graph's 印刷 to the print dialog's PDF printer: the page as a PNG beside the
    screenshots (to be looked at: the page is laid out as designed whatever size the window
    opened at), and the window back at its place and size afterwards."""
    before = desktop.geometry(title)
    pdf = os.path.join(wl.out, wl.tag + 'graph.pdf')
    wl.remove(pdf)
    ui.click(ui.find(ui.wait_window(title, timeout=5), role='button', name='印刷'), mouse=True)
    pd = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(pd, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdfs = [i for i in items if 'PDF' in i]
    if not wl.check(pdfs, f'{what}: no PDF printer in the print dialog: {items}'):
        return
    ui.select_item(combo, pdfs[0])
    ui.click(ui.find(pd, role='button', name='印刷'), mouse=True)
    wl.file_dialog('pdf', pdf)
    wl.file_written(pdf)
    deadline = time.time() + 10
    while not os.path.exists(pdf) and time.time() < deadline:
        time.sleep(0.2)
    seen = wl.boxes(0.5)
    wl.check(not seen, f'{what}: printing {title} brought {seen}')
    if '印刷設定' in ui.windows():
        ui.click(ui.find(pd, role='button', name='キャンセル'), mouse=True)
    if wl.check(os.path.exists(pdf), f'{what}: {title} printed no PDF'):
        subprocess.run(['pdftoppm', '-r', '80', '-png', pdf, os.path.join(wl.shots, wl.tag + 'graph-page')], check=True)
    after = desktop.geometry(title)
    wl.check(before and after and before[0] == after[0],
             f'{what}: {title} at {before and before[0]} before its print, at {after and after[0]} after')


def phase_case(case, panel):
    """Case `case`'s demonstration from the conditions screen to the confirmation screen
    under the panel `panel`, every window whole within the work area all the way (the ANOVA
    screen after its steps, the evaluation screen, every step screen); then the confirmation
    screen's ×, the evaluation screen's グラフ: the graph covers none of its buttons and none of
    its value columns, or where it must, it opens at its smallest in a corner of the work
    area, still covering no button."""
    os.environ['WALK_PANEL'] = PANELS[panel]
    what = f'case {case} under the {panel} panel'
    start = wl.start(screen=size('1024x768'))
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window(CONDITIONS, timeout=8)
    ui.menu_select(c, 'ケーススタディ(&K)', *CASE_MENU[case], mouse=True)
    wl.message('オートラン')
    whole = WholeInArea(what)
    steps, confirm = set(), None
    deadline = time.time() + 300
    while time.time() < deadline:
        try:
            box = ui.message_box(timeout=0.3)
            print('message:', tuple(box), flush=True)
            box.press('OK')
            continue
        except ui.Timeout:
            pass
        shown = [t.strip() for t in wl.mapped_titles()]
        for title in STEPS:
            if title.strip() in shown and title not in steps:
                steps.add(title)
                time.sleep(0.6)
                wl.shot(title.strip().replace(' ', '-'))
        whole.look()
        if CONFIRMATION.strip() in shown and confirm is None:
            confirm = time.time()
        if confirm is not None and time.time() > confirm + 16:
            break
    wl.check(set(STEPS) <= steps, f'{what}: the demonstration did not show {set(STEPS) - steps}')
    if confirm is None:
        return
    whole.look()
    whole.look()
    strict = panel == 'both'
    if strict and case == 1:
        bar_graph_check(what)
    # The confirmation screen's ×: back to the evaluation screen, its graph from its tool bar.
    ui.close_box(CONFIRMATION)
    wl.boxes(1.0)
    e = ui.wait_window(EVALUATION, timeout=8)
    input_ready(EVALUATION, f'{what}: the evaluation screen after the confirmation screen\'s ×')
    ui.click(ui.find(e, role='button', name='グラフ'), mouse=True)
    title = CASE_GRAPH[case]
    ui.wait_window(title, timeout=10)
    wl.boxes(0.5)
    shot = wl.shot('graph-over-the-evaluation-screen')
    whole.look()
    whole.look()
    graph = desktop.geometry(title)
    if not wl.check(graph, f'{what}: no window {title!r} on the screen'):
        return
    frame, inside, area = graph
    evaluation = desktop.geometry(EVALUATION)
    buttons, columns = evaluation_parts(ui.wait_window(EVALUATION, timeout=5), evaluation[1] if evaluation else inside)
    hidden = [name for name, r in buttons if meets(frame, r)]
    covered = [f'{head or "?"} of grid {n}' for n, head, r in columns if meets(frame, r)]
    scale = inside[2] / GRAPH_WIDTH[case]
    print(f'{what}: {title} at {frame} (scale {scale:.2f}) over the evaluation screen covers buttons {hidden}, '
          f'value columns {covered}', flush=True)
    wl.check(not hidden, f'{what}: {title} covers the evaluation screen\'s buttons {hidden} (screen: {shot})')
    wl.check(not (strict and covered),
             f'{what}: {title} covers the evaluation screen\'s value columns {covered} (screen: {shot})')
    if covered and not strict:
        ax, ay, aw, ah = area
        x, y, w, h = frame
        corner = (abs(x - ax) <= 8 or abs(x + w - ax - aw) <= 8) and (abs(y - ay) <= 8 or abs(y + h - ay - ah) <= 8)
        wl.check(scale <= SMALLEST + 0.02 and corner,
                 f'{what}: {title} covers the value columns {covered} at the scale {scale:.2f}, frame {frame} in the '
                 f'work area {area}: not at its smallest in a corner (screen: {shot})')
    input_ready(title, f'{what}: {title}')
    print_graph(title, what)
    ui.close_box(title)
    wl.check(not desktop.window_id(title), f'{what}: {title} stays after its ×')


def walk(script, phase_args, screen):
    """One of the other walks, under this manager and its checks."""
    out = os.path.join(wl.out, script.split('_', 1)[1].split('.')[0])
    env = dict(os.environ, WALK_WM=manager, WALK_SCREEN=screen)
    env.pop('WALK_PHASE', None)
    r = subprocess.run([sys.executable, os.path.join(here, script), wl.build, out, *phase_args], env=env)
    faults = os.path.join(out, 'faults.txt')
    if os.path.exists(faults) and open(faults).read().strip():
        for line in open(faults).read().strip().splitlines():
            wl.fault(f'{script}: {line}')
    elif r.returncode:
        wl.fault(f'{script} {" ".join(phase_args)} ended with status {r.returncode}')


RUN = {
    'desktop': phase_desktop,
    'study': lambda: walk('walk_study.py', ['plan'], size('1280x1024')),
    'demos': lambda: walk('walk_demo.py', ['full1', 'full2'], size('1280x1024')),
    'closes': lambda: walk('walk_close_boxes.py', [], size('1024x768')),
    'frames': phase_frames,
    'case1-top': lambda: phase_case(1, 'top'),
    'case1-bottom': lambda: phase_case(1, 'bottom'),
    'case2-top': lambda: phase_case(2, 'top'),
    'case2-bottom': lambda: phase_case(2, 'bottom'),
    'case1-both': lambda: phase_case(1, 'both'),
    'case2-both': lambda: phase_case(2, 'both'),
}


def fault_count():
    return len(open(wl.faults_file).read().splitlines()) if os.path.exists(wl.faults_file) else 0


if __name__ == '__main__':
    wl.main(RUN, phases, rerun=[manager, wl.build, wl.out])
