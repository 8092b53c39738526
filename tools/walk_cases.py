#!/usr/bin/python3
"""Walks the two case studies through the running program as an engineer meets them, under
Xvfb over AT-SPI, from the files of the program folder's データファイル, and lists what falls
short. One phase a run: the driver serves one session per process.

  auto1, auto2  "計画", the case's "コメントつき" (its first message), then the case's
                "オート" and OK to the start question; the demonstration plays itself: a shot
                of every step screen as it comes and of every message over its screen. On
                the ANOVA screen a right click gives guide message 7 (case 1: ○ on AC and
                RD to come) and the script's buttons give 8 to 10, each over the table
                (the ○ marks, the pooled errors, the (e) row); on the evaluation screen a
                right click gives 11, the script's picks and buttons give 12 to 14 over the
                level table and the process means; the confirmation screen as its script
                leaves it (one run, R1 for case 1) and its bar graph. Only the start
                question, the estimate's start and the guide's messages may come.
  back1         auto1, then back and forth over the screens kept across visits: ◀ from the
                confirmation screen, the graph of the evaluation screen's "グラフ表示", ◀ to
                the ANOVA screen (the picks not saved), and forward again: ▶ to the
                evaluation screen (as its first visit showed it) and its graph; each screen
                shot as it comes back, its place and size printed.
  report1       case 1's "オート" (without its guide), the message boxes answered OK, to the
                end of the confirmation screen's script; then ◀ from the confirmation screen to the evaluation screen, whose
                ファイル menu saves the study's workbook ("ブック（.xlsx）で保存(&B)", read back
                by openpyxl) and its report as a PDF ("報告書として保存(&R)", the author typed
                in its dialog; its text read by pdftotext, its first page drawn into
                OUT_DIR/shots by pdftoppm to be looked at) (tools/reportfiles.py).
  hand2         case 2 by hand with "コメントつき": each screen right-clicked for its
                message, and the files opened as the messages name them (the graph and
                level files under their guide names), 確定 and on, the plan not saved, the
                ANOVA screen's three step buttons, on to the evaluation screen:
                "始めます", the picks of message 12 clicked, "新水準選択完了", "工程平均"
                (messages 12 to 14), the line graph of the level means, on to the
                confirmation screen: N = 1, "計算", the bar graph.

Usage: tools/walk_cases.py BUILD_DIR OUT_DIR PHASE
  for p in auto1 auto2 hand2; do tools/walk_cases.py build /tmp/walk-cases $p; done
(one shell starts each phase: a phase started from another Python process found no window of
its program over AT-SPI once a phase had run before it). Uses the helpers of tools/walklib.py
and needs what it needs. Screenshots go to OUT_DIR/shots, what fell short is added to
OUT_DIR/faults.txt (remove it for a fresh walk). The exit status is 1 when OUT_DIR/faults.txt
holds anything.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, check, shot, boxes, centre  # noqa: E402

args = sys.argv[1:]
phases = args[2:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-cases', number_shots=True)

FOLDER = os.path.join(wl.build, 'app', 'dovrane', 'データファイル')
MENU = {1: 'ケーススタディ１（計数３分類値）(&A)', 2: 'ケーススタディ２（計量値）(&B)'}
GUIDED = {1: 'コメントつき(&G)', 2: 'コメントつき(&I)'}
AUTO = {1: 'オート(&F)', 2: 'オート(&H)'}
TITLE = {1: 'Ｌ１６ケーススタディ１', 2: 'Ｌ１６ケーススタディ２'}
START = {1: 'ケーススタディ１ オートラン\u3000を始めます', 2: 'ケーススタディ２ オートラン\u3000を始めます'}
GUIDE = {
    1: {5: 'ファイルより ￥KS16-1_1溶接外観-サンプリング諸元  を開いてください。',
        7: '因子記号\u3000ＡＣ、ＲＤ\u3000を誤差候補に追加', 8: '誤差候補は実験間誤差（ｅ１），（ｅ２）に統合されています。',
        9: 'それらが統合された（ｅ）で評価されています。', 10: 'この時点で有意の判定マーク*印がない場合でも',
        11: '(始めます)ボタンを押して', 12: '選択データ、Ｒ１Ｃ１、Ｄ１、Ｇ１Ｈ２、次に(新水準選択完了)ボタンを押します。',
        13: '(工程平均)ボタンを押します。', 14: '(NEXT)ボタンを押します。ガイドを終わります。'},
    2: {5: 'ファイルより ￥KS16-2_1溶接強度-サンプリング諸元  を開いてください。', 1: '線点図１を選択して',
        2: 'ファイルから\u3000￥KS16-2_2溶接強度_線点図\u3000を開いてください。', 4: '表示された直交表を確認',
        3: 'ファイルから\u3000￥KS16-2_3溶接強度_実験の水準\u3000を開いてください。',
        6: 'ファイルから\u3000￥KS16-2_4溶接強度-データ\u3000を開いてください。',
        7: 'そのまま、最初のボタンを押してください。', 8: '誤差候補は実験間誤差（ｅ１）に統合されています。',
        9: '(寄与率)ボタンを押して下さい。', 10: 'この時点で有意の判定マーク*印がない場合でも',
        11: '(始めます)ボタンを押して', 12: '選択データ、Ａ２Ｈ２、Ａ２Ｃ１、Ｂ２、Ｆ１、Ｉ１、次に(新水準選択完了)ボタンを押します。',
        13: '(工程平均)ボタンを押します。', 14: '(NEXT)ボタンを押します。ガイドを終わります。'},
}
STEP_WINDOWS = {'スペック検討 ': 'conditions', '線点図選択 ': 'graph-choice', '線点図 1': 'graph1',
                '直交表 ': 'array', 'スペックまとめ ': 'levels', 'データインプット ': 'data',
                '分散分析 ': 'anova', '工程平均 ': 'evaluation', 'まとめ ': 'confirmation'}
# The rows of the level table the estimates script clicks, and the level each holds.
PICKS = {1: {21: 'R1C1', 5: 'G1H2', 1: 'D1'}, 2: {7: 'A2H2', 20: 'A2C1', 15: 'I1', 12: 'F1', 10: 'B2'}}


def start_plan():
    app = wl.launch()
    try:
        start = ui.wait_window('計画 or 解析 ', timeout=20)
    except ui.Timeout:
        print('the program said:', app.alive(), app.log(), flush=True)
        raise
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    return c


def guide_box(case, step_no, seen):
    """Whether `seen` holds the guide's message of the step (titled with the case)."""
    return any(title == TITLE[case] and GUIDE[case][step_no] in text for title, text in seen)


def step_screens():
    """The step screens shown now, bottom to top as the X server stacks them. A planning
    screen's next button leaves it open beneath the next one (the linear graph under the
    array, the array under the level values), so the order of the program's windows over
    AT-SPI, which is the order they were made in, does not tell which came last."""
    with wl.ui.desktop.Display() as d:
        return [t for t in (d.title(w) for w in d.program_windows()) if t in STEP_WINDOWS]


def next_screen(until, screens):
    """Waits until the time `until`, or less when a step screen not in `screens` comes: its
    right click has to come before the script's first button, a second after the screen."""
    while time.time() < until:
        try:
            if any(t not in screens for t in step_screens()):
                return
        except Exception:  # noqa: BLE001 (a window went while it was read)
            pass
        time.sleep(0.1)


def right_click(window, where, case, step_no):
    """A right click on the window's own area: its guide message, shot over the screen. The
    window is clicked once its place has held for a moment (a step screen may still grow to
    its rows when it has come, and a click near its foot would land on a button)."""
    ui.mouse_click(own_area(window, settled(window, timeout=3.0)), button=3)
    seen = []
    try:
        box = ui.message_box(timeout=2)
        shot(f'guide-{step_no}-{where}')
        seen.append(tuple(box))
        print('message:', seen[-1], flush=True)
        box.press('OK')
    except ui.Timeout:
        pass
    seen += boxes(0.4)
    check(guide_box(case, step_no, seen), f'{where}: a right click brought {seen}, not guide message {step_no}')
    return seen


def own_area(window, place):
    """A point of the window's own area near its foot, at its left edge, with no control
    under it: a right click on a button gives the button's help instead (a window read while
    it still grew put the point on the evaluation screen's "Total")."""
    x, y, w, h = place
    atspi = ui._atspi()
    for rise in range(40, max(41, h - 40), 24):
        point = (int(x + 6), int(y + h - rise))
        try:
            at = window.acc
            while True:
                child = atspi.Component.get_accessible_at_point(at, point[0], point[1], atspi.CoordType.SCREEN)
                if child is None or child == at:
                    break
                at = child
            role = at.get_role_name()
        except Exception:  # noqa: BLE001 (a window that changed while it was read)
            role = ''
        if 'button' not in role and role not in ('check box', 'menu item', 'page tab'):
            return point
    return (x + 6, y + h - 40)


def settled(window, hold=0.3, timeout=1.0):
    """The window's place once it has not changed for `hold` seconds (at most `timeout`)."""
    place, since = window.extents, time.time()
    deadline = since + timeout
    while time.time() < deadline and time.time() - since < hold:
        time.sleep(0.05)
        now = window.extents
        if now != place:
            place, since = now, time.time()
    return place


def keep(path, name):
    """A screenshot taken before, kept as the next numbered shot."""
    wl._step[0] += 1
    os.replace(path, os.path.join(wl.shots, f'{wl.tag}{wl._step[0]:02d}-{name}.png'))


def answer_shot(name, timeout=1.5):
    """The message boxes that come, each shot over its screen and answered OK."""
    seen = []
    while True:
        try:
            box = ui.message_box(timeout=timeout)
        except ui.Timeout:
            return seen
        seen.append(tuple(box))
        print('message:', seen[-1], flush=True)
        shot(f'{name}-{len(seen)}')
        box.press('OK')
        timeout = 0.6


def level_table(window):
    tables = [t for t in ui.find_all(window, role='table') if 'showing' in t.states]
    return max(tables, key=lambda t: t.extents[2] * t.extents[3])


def click_level(table, row, col):
    """A click on a cell of the level table (AT-SPI row `row`, the grid's row row + 1): the
    table scrolled to its top with the wheel, then down until the cell's bottom shows."""
    tx, ty, tw, th = table.extents
    wl.xdo('mousemove', str(int(tx + tw / 2)), str(int(ty + th / 2)))
    wl.xdo('click', '--repeat', '30', '--delay', '20', '4')
    for _ in range(60):
        x, y, w, h = ui.table_cell(table, row, col).extents
        if h > 0 and y + h <= ty + th - 18:
            ui.mouse_click((x + w / 2, y + h / 2))
            return
        wl.xdo('click', '5')
    raise ui.UidriveError(f'level row {row + 1} never came into view')


def estimate(case, e):
    """"始めます", the guide's picks clicked where the estimates script clicks, "新水準選択完了"
    and "工程平均" (each guide message shot over the screen); the line graph of the level
    means; on to the confirmation screen: one run, "Ｒ選択" for case 1, "計算", the bar graph."""
    ui.mouse_click(centre(ui.find(e, role='button', name='始めます')))
    seen = answer_shot('start')
    check(any(t == 'Totalの工程平均を求めます' for _, t in seen), f'始めます said {seen}')
    check(guide_box(case, 12, seen), f'case {case}: guide message 12 did not come with 始めます ({seen})')
    table = level_table(e)
    # Case 1: the cumulative class 2, its column found by its heading (the grid's storage
    # columns 1 and 2 are hidden and not published); case 2: the value column 1.
    col = wl.LevelColumns(table).cumulative(2) if case == 1 else 1
    if col is None:
        raise ui.UidriveError(f'case {case}: the level table has no cumulative class 2: {ui.table_headers(table)}')
    for row, label in PICKS[case].items():
        click_level(table, row - 1, col)
        got = boxes(0.4)
        check(not got, f'case {case}: the pick of {label} said {got}')
    shot('picked')
    for name, no in (('新水準選択完了', 13), ('工程平均', 14)):
        ui.mouse_click(centre(ui.find(e, role='button', name=name)))
        seen = answer_shot(f'guide-{no}')
        check(guide_box(case, no, seen), f'case {case}: {name} brought {seen}, not guide message {no}')
    shot('process-mean')
    before = set(ui.windows())
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    wl.new_window(before)
    boxes(0.5)
    print('graph windows:', set(ui.windows()) - before, flush=True)
    shot('line-graph')
    for title in set(ui.windows()) - before:
        close = [b for b in ui.find_all(ui.wait_window(title, timeout=2), role='button', name='閉じる') if b.showing]
        if close:
            ui.click(close[0], mouse=True)
    ui.click(ui.find(e, role='button', description='確認実験とフイードバック画面へ'), mouse=True)
    boxes(0.5)
    k = ui.wait_window('まとめ ', timeout=5)
    shot('confirmation')
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '1')
    if case == 1:
        ui.click(ui.find(k, role='button', name='Ｒ選択'), mouse=True)
    ui.click(ui.find(k, role='button', name='計算'), mouse=True)
    seen = boxes(0.8)
    check(not seen, f'case {case}: 計算 said {seen}')
    shot('confirmation-computed')
    graph = ui.find(k, role='push button', name='グラフ')
    if not graph.enabled:
        print('the confirmation screen\'s グラフ is not enabled: no bar graph', flush=True)
        return
    before = set(ui.windows())
    ui.click(graph, mouse=True)
    wl.new_window(before)
    boxes(0.5)
    print('bar graph windows:', set(ui.windows()) - before, flush=True)
    shot('bar-graph')


def level_rows(window):
    """Column 0 of the evaluation screen's level table from row 1 on (the table published
    without its heading row)."""
    tables = [t for t in ui.find_all(window, role='table') if 'showing' in t.states]
    table = max(tables, key=lambda t: t.extents[2] * t.extents[3])
    rows = ui.table_size(table)[0]
    return [ui.read_text(ui.table_cell(table, r, 0)) for r in range(min(rows, 40))]


def auto(case, then=None):
    c = start_plan()
    ui.menu_select(c, 'ケーススタディ(&K)', MENU[case], GUIDED[case])
    seen = boxes(1.5)
    check(guide_box(case, 5, seen), f'guided case {case}: the first message was {seen}')
    ui.menu_select(c, 'ケーススタディ(&K)', MENU[case], AUTO[case], mouse=True)
    title, text = wl.message(START[case])
    check(title == 'ケーススタディ', f'start question titled {title!r}')
    messages, screens = [], []
    last = os.path.join(wl.out, 'last.png')
    wl.remove(last)
    t0 = time.time()
    done_at = None
    for second in range(200):
        next_screen(t0 + second + 1, screens)
        try:
            box = ui.message_box(timeout=0.2)
            got = tuple(box)
            messages.append(got)
            print(f'{second + 1:3d}s message:', got, flush=True)
            shot(f'message-{len(messages):02d}')
            box.press('OK')
        except ui.Timeout:
            pass
        except Exception as e:  # noqa: BLE001 (a window went while it was read: the next second)
            print(f'{second + 1:3d}s {type(e).__name__}: {e}', flush=True)
            continue
        try:
            came = [t for t in step_screens() if t not in screens]
        except Exception as e:  # noqa: BLE001
            print(f'{second + 1:3d}s {type(e).__name__}: {e}', flush=True)
            continue
        for top in came:
            # The screen left, as the script left it (its file read, confirmed, picked),
            # and the one that came: a screen counts once, when it is first shown. Two that
            # came between two looks count in the order they lie, the later on top.
            if screens and os.path.exists(last):
                keep(last, STEP_WINDOWS[screens[-1]] + '-done')
            screens.append(top)
            if top in ('分散分析 ', '工程平均 '):
                # At once: the script presses its first button a second later.
                messages += right_click(ui.wait_window(top, timeout=2), STEP_WINDOWS[top], case,
                                        7 if top == '分散分析 ' else 11)
            shot(STEP_WINDOWS[top])
            print(f'{second + 1:3d}s screen {top}', flush=True)
            if top == 'まとめ ':
                done_at = second + 16  # the confirmation script's 15 ticks and one more
        ui.screenshot(last)
        if done_at is not None and second >= done_at:
            break
    if os.path.exists(last):
        keep(last, 'confirmation-done')
    print('screens:', screens, flush=True)
    check([STEP_WINDOWS[s] for s in screens] ==
          ['conditions', 'graph-choice', 'graph1', 'array', 'levels', 'data', 'anova', 'evaluation', 'confirmation'],
          f'case {case}: the screens came as {screens}')
    others = [m for m in messages if m[0] != TITLE[case] and m[1] != 'Totalの工程平均を求めます']
    check(not others, f'case {case}: messages besides the guide and the start of the estimate: {others}')
    for no in (5, 8, 9, 10, 12, 13, 14):
        check(guide_box(case, no, messages), f'case {case}: guide message {no} did not come ({messages})')
    if not screens or screens[-1] != 'まとめ ':
        return
    k = ui.wait_window('まとめ ', timeout=5)
    graph = ui.find(k, role='push button', name='グラフ')
    if graph.enabled:
        ui.click(graph, mouse=True)
        boxes(0.5)
        shot('bar-graph')
    else:
        print('the confirmation screen\'s グラフ is not enabled: no bar graph', flush=True)
    if then:
        then()
    ui.stop()


def line_graph(e, name):
    """The evaluation screen's graph (グラフ表示) shot, then closed."""
    before = set(ui.windows())
    ui.menu_select(e, 'フォームビュウ(&V)', 'グラフ表示(&G)')
    wl.new_window(before)
    boxes(0.5)
    opened = set(ui.windows()) - before
    check(opened, f'{name}: no line graph opened')
    shot(name)
    for title in opened:
        close = [b for b in ui.find_all(ui.wait_window(title, timeout=2), role='button', name='閉じる') if b.showing]
        if close:
            ui.click(close[0], mouse=True)


def back_and_forth():
    """From the confirmation screen back twice and forward again over the kept screens."""

    def came(title, name):
        w = ui.wait_window(title, timeout=8)
        boxes(0.4)
        shot(name)
        print(f'{name}: {title.strip()} at {tuple(w.extents)}', flush=True)
        return w

    # The confirmation screen's bar graph closed (pressed where it lies, partly under the
    # screen).
    for title in [t for t in ui.windows() if t not in STEP_WINDOWS and t != 'OrvuSp']:
        close = [b for b in ui.find_all(ui.wait_window(title, timeout=2), role='button', name='閉じる') if b.showing]
        if close:
            ui.click(close[0])
    k = came('まとめ ', 'confirmation-before-back')
    ui.click(ui.find(k, role='button', name='◀'), mouse=True)
    e = came('工程平均 ', 'back-evaluation')
    line_graph(e, 'back-line-graph')
    ui.click(ui.find(e, role='button', name='◀'), mouse=True)
    boxes(1.0)  # the picks not saved
    a = came('分散分析 ', 'back-anova')
    check('工程平均 ' not in ui.windows() and 'まとめ ' not in ui.windows(), f'after ◀ twice: {ui.windows()}')
    ui.click(ui.find(a, role='button', name='▶'), mouse=True)
    e = came('工程平均 ', 'again-evaluation')
    line_graph(e, 'again-line-graph')


def report_from_evaluation():
    """From the confirmation screen back to the evaluation screen, which saves the workbook
    and the report of the study."""
    import reportfiles
    for title in [t for t in ui.windows() if t not in STEP_WINDOWS and t != 'OrvuSp']:
        close = [b for b in ui.find_all(ui.wait_window(title, timeout=2), role='button', name='閉じる') if b.showing]
        if close:
            ui.click(close[0])
            check(wl.window_gone(title, 5), f'case 1: {title} stays after 閉じる')
    k = ui.wait_window('まとめ ', timeout=8)
    ui.click(ui.find(k, role='button', name='◀'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=8)
    boxes(0.4)
    shot('report-evaluation')
    sheets = reportfiles.save_workbook(e, 'ブック（.xlsx）で保存(&B)', os.path.join(wl.out, 'case1.xlsx'), 'case1')
    check(len(sheets) == 1, f'case 1: the evaluation\'s workbook has sheets {sheets}')
    reportfiles.save_report(e, '報告書として保存(&R)', os.path.join(wl.out, 'case1.pdf'), 'case1',
                            expect=('品質保証課 山田', '工程平均'))
    shot('report-saved')


def report1():
    case = 1
    c = start_plan()
    ui.menu_select(c, 'ケーススタディ(&K)', MENU[case], AUTO[case], mouse=True)
    wl.message(START[case])
    end = None
    deadline = time.time() + 300
    while time.time() < deadline and (end is None or time.time() < end):
        try:
            ui.message_box(timeout=0.5).press('OK')
        except ui.Timeout:
            pass
        except Exception as e:  # noqa: BLE001 (a window went while it was read)
            print(f'{type(e).__name__}: {e}', flush=True)
        if end is None and 'まとめ ' in ui.windows():
            end = time.time() + 16  # the confirmation script's 15 ticks and one more
    check(end is not None, f'case 1: the demonstration did not reach the confirmation screen: {ui.windows()}')
    if end is not None:
        report_from_evaluation()
    ui.stop()


def open_file(window, name):
    """"開く" on the step toolbar and the file typed into the dialog: read without a word."""
    ui.click(ui.find(window, role='button', name='開く'), mouse=True)
    wl.file_dialog('open', os.path.join(FOLDER, name))
    seen = boxes(0.8)
    check(not seen, f'opening {name} brought {seen}')


def hand2():
    case = 2
    c = start_plan()
    ui.menu_select(c, 'ケーススタディ(&K)', MENU[case], GUIDED[case])
    seen = boxes(1.5)
    check(guide_box(case, 5, seen), f'guided case 2: the first message was {seen}')
    open_file(c, 'KS16-2_1溶接強度-サンプリング諸元.txt')
    shot('conditions-opened')
    wl.confirm_and_next('スペック検討 ', '次へ ▶')
    g = ui.wait_window('線点図選択 ', timeout=8)
    right_click(g, 'graph-choice', case, 1)
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)
    g1 = ui.wait_window('線点図 1', timeout=8)
    boxes(0.8)
    right_click(g1, 'graph1', case, 2)
    open_file(g1, 'KS16-2_2溶接強度_線点図.txt')
    shot('graph1-opened')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    check(not boxes(0.8), 'graph 1: 確定 of the case graph brought messages')
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)
    a = ui.wait_window('直交表 ', timeout=8)
    boxes(0.5)
    right_click(a, 'array', case, 4)
    shot('array')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)
    lv = ui.wait_window('スペックまとめ ', timeout=8)
    boxes(0.5)
    right_click(lv, 'levels', case, 3)
    open_file(lv, 'KS16-2_3溶接強度_実験の水準.txt')
    shot('levels-opened')
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    wl.message('保存するかを選択')
    hz = ui.wait_window('計画の保存', timeout=5)
    wl.choose(hz, '保存しない', '次のデータ入力画面へ進む')
    ui.click(ui.find(hz, role='button', name='計画を保存せずデータインプット画面へ進みます'), mouse=True)
    d = ui.wait_window('データインプット ', timeout=8)
    boxes(0.8)
    right_click(d, 'data', case, 6)
    open_file(d, 'KS16-2_4溶接強度-データ.txt')
    shot('data-opened')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    seen = boxes(1.0)
    check(not seen, f'分散分析表へ brought {seen}')
    w = ui.wait_window('分散分析 ', timeout=15)
    right_click(w, 'anova', case, 7)
    for no, hint in ((8, '誤差（〇印）を決定後このボタンをクリック'), (9, '計算します'), (10, '寄与率を表示します')):
        ui.click(ui.find(w, role='button', description=hint), mouse=True)
        try:
            box = ui.message_box(timeout=1.5)
            shot(f'guide-{no}-anova')
            got = tuple(box)
            box.press('OK')
        except ui.Timeout:
            got = None
        check(got is not None and guide_box(case, no, [got]), f'ANOVA step {no}: the message was {got}')
        boxes(0.5)
    shot('anova-evaluated')
    ui.click(ui.find(w, role='button', name='▶'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=8)
    boxes(0.8)
    right_click(e, 'evaluation', case, 11)
    labels = level_rows(e)
    for row, label in PICKS[case].items():
        check(row - 1 < len(labels) and labels[row - 1] == label, f'case 2 by hand: level row {row} is not {label}: {labels}')
    shot('evaluation-levels')
    estimate(case, e)
    ui.stop()


if __name__ == '__main__':
    if len(phases) != 1 or phases[0] not in ('auto1', 'auto2', 'back1', 'report1', 'hand2'):
        sys.exit(__doc__)
    wl.main({'auto1': lambda: auto(1), 'auto2': lambda: auto(2), 'back1': lambda: auto(1, back_and_forth),
             'report1': report1, 'hand2': hand2}, phases)
