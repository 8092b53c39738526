#!/usr/bin/python3
"""Walks dovrane as a user does, under Xvfb over AT-SPI, through the close boxes of the windows
viewed from the confirmation screen "まとめ ": a measured study (two samples, no outer factor)
to the confirmation screen with N typed and its limits computed (after each ANOVA step every
window's title bar within the work area); then

  フォームビュウ > 分散分析表, its close box (a WM_DELETE_WINDOW message, as a window manager
    sends it): no question, the confirmation screen back with its limits;
  フォームビュウ > 要因評価, its close box: the same;
  フォームビュウ > 要因評価, ファイル > 印刷 with real clicks to the PDF printer: the page
    written and turned into a PNG; フォームビュウ > グラフ表示 (every window's title bar
    within the work area, the evaluation screen moved aside too) and the graph's close box: the
    graph gone from the screen (the X server's mapped windows, not only the accessibility
    bus's); the evaluation's own 閉じる: the confirmation screen again, every window on the
    screen as before the view;
  the evaluation viewed once more, its selection cleared by a click on the picks grid and B1
    picked alone, its close box: the confirmation screen shows the new process mean and no
    limits beside it;
  the confirmation's close box (its ◀) answered いいえ; over the evaluation screen
    フォームビュウ > バックデータ and > 分散分析表, each closed by its close box; the evaluation's
    close box (its back move) to the ANOVA screen, whose table stands; the main window's
    close box asks nothing more and ends the program, which leaves no process behind.

Usage: tools/walk_close_boxes.py [BUILD_DIR] [OUT_DIR] [MANAGER]
MANAGER: a window manager the screen has (openbox, metacity, xfwm4; none unless given, or
WALK_WM's), whose frame's × is then clicked for each close box (see tools/desktop.py).
Uses the helpers of tools/walklib.py; needs what it needs. Shots in OUT_DIR; the exit status
is 1 when anything fell short (OUT_DIR/faults.txt).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
if len(args) > 2:
    os.environ['WALK_WM'] = args[2]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-close-boxes', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'viewed.pdf')}
EVAL, CONF, ANOVA, START, DATA = '工程平均 ', 'まとめ ', '分散分析 ', '計画 or 解析 ', 'データインプット '
VIEW = 'フォームビュウ(&V)'
MAIN = 'OrvuSp'  # the main window behind the screens


click = wl.click_button


def new_selection(e, labels):
    """The finished selection cleared by a click on its picks grid (the table under the level
    grid), then the labels picked, 新水準選択完了 and 工程平均."""
    below = wl.below_level_grid(e)
    if not wl.check(below, 'no picks grid under the level grid'):
        return
    wl.click_table_cell(below[0][0], 0, 1)
    wl.boxes(0.8)
    for label in labels:
        wl.pick_level(e, label)
    click(e, '新水準選択完了')
    click(e, '工程平均')
    wl.boxes(0.6)


def grid_texts(w):
    return [ui.table_texts(t) for t in ui.find_all(w, role='table') if 'showing' in t.states]


def no_question(what, wait=0.8):
    seen = wl.boxes(wait)
    wl.check(not seen, f'{what} brought {seen}')


def shown_alone(title, what, timeout=6):
    """The window `title` is shown and no other screen of the study is."""
    try:
        ui.wait_window(title, timeout=timeout)
    except ui.Timeout:
        wl.fault(f'{what}: {title!r} not shown; windows {ui.windows()}')
        return None
    others = [t for t in ui.windows() if t in (EVAL, CONF, ANOVA, START, DATA) and t != title]
    wl.check(not others, f'{what}: {others} shown beside {title!r}')
    return ui.wait_window(title, timeout=2)


def study():
    w = wl.measured_study(F['plan.txt'], wl.two_factor_rows())
    click(w, description='工程平均算出画面へ', wait=1.0)
    e = ui.wait_window(EVAL, timeout=10)
    wl.boxes(0.6)
    wl.estimate_new(e, ('A1', 'B1'))
    click(e, description='確認実験とフイードバック画面へ', wait=1.2)
    wl.boxes(0.6)
    k = ui.wait_window(CONF, timeout=10)
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '4')
    click(k, '計算', wait=1.0)
    wl.boxes(0.6)
    return k


def view(k, item, title):
    ui.menu_select(k, VIEW, item)
    w = shown_alone(title, f'フォームビュウ > {item}')
    no_question(f'フォームビュウ > {item}')
    return w


def closed_over(e, item):
    """フォームビュウ > item over the evaluation screen: the window it opens, closed by its
    close box, leaves the evaluation screen shown alone."""
    before = set(ui.windows())
    ui.menu_select(e, VIEW, item)
    wl.new_window(before)
    opened = [t for t in ui.windows() if t not in before]
    wl.shot('over-evaluation-' + item[:2])
    if not wl.check(len(opened) == 1, f'フォームビュウ > {item}: not one window opened: {opened}; windows {ui.windows()}'):
        return
    ui.close_box(opened[0])
    no_question(f'the close box of {opened[0]!r} over the evaluation screen')
    wl.check(opened[0].strip() not in wl.mapped_titles(), f'{opened[0]!r} stayed on the screen after its close box')
    shown_alone(EVAL, f'the close box of {opened[0]!r} over the evaluation screen')


def main():
    k = study()
    wl.shot('confirmation')
    screens = wl.mapped_titles()
    print('windows on the screen:', screens, flush=True)
    before = grid_texts(k)
    print('confirmation grids:', before, flush=True)

    for item, title, name in (('分散分析表(&B)', ANOVA, 'anova'), ('要因評価(&C)', EVAL, 'evaluation')):
        w = view(k, item, title)
        if not w:
            continue
        wl.shot(f'{name}-viewed')
        ui.close_box(title)
        no_question(f'the close box of the viewed {name}')
        k = shown_alone(CONF, f'the close box of the viewed {name}')
        wl.shot(f'{name}-closed')
        wl.check(wl.mapped_titles() == screens, f'the screens shown changed: {wl.mapped_titles()}, not {screens}')
        if k:
            wl.check(grid_texts(k) == before, f'the confirmation after the viewed {name} closed: {grid_texts(k)}')
    if not k:
        return

    # Printed and graphed over the viewed evaluation screen, with real clicks.
    e = view(k, '要因評価(&C)', EVAL)
    if e:
        text = wl.print_pdf(e, F['viewed.pdf'], png_name='viewed-printed', resolution=70)
        wl.check('印刷設定' not in ui.windows(), 'the print dialog stayed open')
        wl.check(text.strip(), 'the PDF of the viewed evaluation holds no text')
        # The graph is the window the menu item opened (the screens of the plan stay shown
        # under the study's: a title outside the study's screens is not enough).
        before = set(ui.windows())
        ui.menu_select(e, VIEW, 'グラフ表示(&G)')
        wl.new_window(before)
        graphs = [t for t in ui.windows() if t not in before]
        wl.shot('graph-over-viewed')
        # The graph may move the evaluation screen aside, towards a corner of the display:
        # its title bar stays within the work area.
        wl.work_area('the evaluation screen and its graph')
        if wl.check(len(graphs) == 1, f'not one graph over the viewed evaluation: {graphs}; windows {ui.windows()}'):
            ui.close_box(graphs[0])
            wl.window_gone(graphs[0])
            wl.check(graphs[0] not in ui.windows(), f'the graph {graphs[0]!r} stayed after its close box')
            wl.check(graphs[0].strip() not in wl.mapped_titles(), f'the graph {graphs[0]!r} stayed on the screen')
            wl.shot('graph-closed')
        ui.menu_select(e, VIEW, '閉じる(&S)')
        k = shown_alone(CONF, 'the viewed evaluation closed by 閉じる')
        if k:
            wl.check(wl.mapped_titles() == screens, f'the screens shown changed: {wl.mapped_titles()}, not {screens}')
    if not k:
        return

    # A new selection on the viewed evaluation, carried back by its close box.
    e = view(k, '要因評価(&C)', EVAL)
    if e:
        new_selection(e, ('B1',))
        wl.shot('viewed-new-selection')
        ui.close_box(EVAL)
        no_question('the close box after a new selection')
        k = shown_alone(CONF, 'the close box after a new selection')
        if k:
            wl.shot('confirmation-new-means')
            wl.check(wl.mapped_titles() == screens, f'the screens shown changed: {wl.mapped_titles()}, not {screens}')
            after = grid_texts(k)
            print('confirmation grids after:', after, flush=True)
            wl.check(after != before, 'the confirmation kept the process means of the picks before')
            limits = after[1] if len(after) > 1 else []
            wl.check(all(not c for row in limits[1:] for c in row[1:]), f'limits beside the new means: {limits}')
    if not k:
        return

    # Back out: the confirmation's close box (its ◀: いいえ to its question); over the
    # evaluation screen the back data and the ANOVA table viewed, each closed by its close
    # box; the evaluation's close box.
    ui.close_box(CONF)
    wl.boxes(1.0)
    e = shown_alone(EVAL, 'the close box of the confirmation screen')
    if e:
        for item in ('バックデータ(&D)', '分散分析表（＆Ｂ）'):
            closed_over(e, item)
        ui.close_box(EVAL)
        wl.boxes(1.0)
        w = shown_alone(ANOVA, 'the close box of the evaluation screen')
        if w:
            wl.shot('anova-after-evaluation-close-box')
            tables = [t for t in grid_texts(w) if t]
            wl.check(tables and any(any(c for c in row) for row in tables[0][1:]), 'the ANOVA table is blank')

    # The main window's close box: the data screen's question (いいえ), then the end.
    ui.close_box(MAIN)
    wl.boxes(1.5)
    wl.until(lambda: not app.alive(), 20)
    wl.check(not app.alive(), f'the program still runs after the main window closed; windows {ui.windows()}')


def walk():
    global app
    wl.remove(*F.values())
    app = wl.launch()
    main()


if __name__ == '__main__':
    wl.main(walk)
