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

Usage: tools/walk_desktop.py MANAGER [BUILD_DIR] [OUT_DIR] [PHASE...]
MANAGER is openbox, metacity, xfwm4 (kwin and mutter where Debian's start on Xvfb) or none;
the phases default to all five. WALK_SCREEN (such as 1280x1024) gives every phase that size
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

PHASES = ('desktop', 'study', 'demos', 'closes', 'frames')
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
    wl.xdo('windowactivate', str(wid))
    time.sleep(0.5)
    wl.check('_NET_WM_STATE_HIDDEN' not in desktop.state(title), f'{what}: {title!r} stayed minimised')
    input_ready(front, f'{what}, restored')
    wl.shot('restored')


def blank_point(title):
    """A point inside the window `title` on no widget: its client area's bottom right corner."""
    with desktop.Display() as d:
        x, y, w, h = d.client_rect(d.find(title)[-1])
    return x + w - 4, y + h - 4


def phase_desktop():
    app = wl.launch(screen=size('1024x768'))
    start = ui.wait_window(START, timeout=20)
    time.sleep(0.8)
    wl.shot('start')
    input_ready(START, 'the start page over the background')
    wl.work_area('the start page')
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window(CONDITIONS, timeout=8)
    time.sleep(0.5)
    input_ready(CONDITIONS, 'the conditions screen')
    wl.work_area('the conditions screen')
    wl.shot('conditions')
    minimise_and_restore(CONDITIONS, CONDITIONS, 'the conditions screen')

    # A message box over the screen: 確定 with nothing answered.
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    box = ui.message_box(timeout=5)
    time.sleep(0.5)
    wl.shot('message-box')
    input_ready(box.title, 'the message box over the conditions screen')
    wl.work_area('the message box')
    # The blocked screen clicked: the box stays in front and keeps the input.
    ui.mouse_click(blank_point(CONDITIONS))
    time.sleep(0.5)
    input_ready(box.title, 'the message box after a click on the screen it blocks')
    minimise_and_restore(CONDITIONS, box.title, 'the conditions screen under its message box')
    ui.close_box(box.title)
    time.sleep(0.6)
    wl.check(not [w for w in ui._top_windows() if ui._is_message_box(w)], "the message box stayed after its frame's ×")
    input_ready(CONDITIONS, "the conditions screen after its message box's ×")

    # The background's ×: it asks as 終了 does; a question's × cancels it.
    ui.close_box(MAIN)
    time.sleep(0.8)
    try:
        box = ui.message_box(timeout=3)
    except ui.Timeout:
        box = None
    if box:
        print('the background asks:', tuple(box), flush=True)
        input_ready(box.title, "the question of the background's ×")
        ui.close_box(box.title)
        time.sleep(1.0)
        wl.check(app.alive(), "the question's × ended the program")
        ui.close_box(MAIN)
        time.sleep(0.8)
        wl.boxes(1.5, answer=lambda title, text, names: next((n for n in names if n.startswith(('はい', 'OK'))), None))
    time.sleep(1.5)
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
        time.sleep(0.4)
        input_ready(back, f"{what}: after its frame's ×")
    wl.shot(what.replace(' ', '-') + '-closed')


def pop_up(window, button, title, what, dialog=True):
    """A window opened by a button of `window` (a real click), then closed by its frame's ×."""
    ui.click(ui.find(window, role='button', name=button), mouse=True)
    ui.wait_window(title, timeout=10)
    time.sleep(0.5)
    wl.shot(what.replace(' ', '-'))
    if dialog:
        offers_no_maximising(title, what)
    frame_close(title, CONDITIONS, what)


def phase_frames():
    app = wl.launch(screen=size('1024x768'))
    start = ui.wait_window(START, timeout=20)
    time.sleep(0.8)
    # The help viewer beside the start page waiting at start-up: brought forward by the
    # request a task bar sends, typed into, closed by its ×; the start page waits on.
    ui.menu_select(start, 'ヘルプ(&H)', 'トピックの検索(&S)')
    viewer = ui.wait_window(HELP, timeout=8)
    time.sleep(0.5)
    input_ready(HELP, 'the help viewer over the start page')
    ui.mouse_click(blank_point(START))
    time.sleep(0.4)
    wl.xdo('windowactivate', str(desktop.window_id(HELP)))
    time.sleep(0.5)
    input_ready(HELP, 'the help viewer activated beside the start page')
    fields = [t for t in ui.find_all(viewer, role='text') if 'showing' in t.states and t.enabled]
    if wl.check(fields, 'the help viewer shows no box to type into'):
        ui.click(fields[0], mouse=True)
        wl.xdo('type', '--delay', '40', 'L16')
        time.sleep(0.4)
        wl.check('L16' in (ui.read_text(fields[0]) or ''), 'the help viewer did not take typing')
    wl.shot('help-beside-start-page')
    frame_close(HELP, START, 'the help viewer beside the start page')

    # The conditions screen and its graph choice, whose × goes back as its ◀ does.
    c = wl.conditions(start)
    ui.wait_window(CHOICE, timeout=8)
    time.sleep(0.5)
    frame_close(CHOICE, CONDITIONS, 'the graph choice')

    # Over the conditions screen: the support pop-ups, 印刷設定, the help viewer, pikarro.
    for n, title in (('１', 'サンプリングデータに関するサポート'), ('２', '外側因子設定に関するサポート'),
                     ('３', '分割法の設定について'), ('５', '旧水準との比較設定について')):
        pop_up(c, f'サポート {n}', title, f'support {n}')
    ui.menu_select(c, 'ファイル(&F)', '印刷(&P)')
    ui.wait_window(PRINT, timeout=8)
    time.sleep(0.5)
    offers_no_maximising(PRINT, '印刷設定')
    frame_close(PRINT, CONDITIONS, '印刷設定')
    ui.menu_select(c, 'ヘルプ(&H)', 'トピックの検索(&S)')
    ui.wait_window(HELP, timeout=8)
    time.sleep(0.5)
    frame_close(HELP, CONDITIONS, 'the help viewer over the conditions screen')
    pop_up(c, 'サポート ４', '特性値の選択', 'pikarro', dialog=False)

    # On to linear graph 1 again: its tips window's ×, then the graph's (back to the choice).
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    time.sleep(0.4)
    wl.boxes(0.6)
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)
    wl.graph_choice()
    g1 = ui.wait_window('線点図 1', timeout=8)
    time.sleep(0.5)
    wl.boxes(0.6)
    ui.click(ui.find(g1, role='button', name='入力開始'), mouse=True)
    wl.message('先ずはメニューからワンポイントを軽く一読しましょう', press='はい(Y)')
    ui.wait_window(TIPS, timeout=5)
    time.sleep(0.5)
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
    time.sleep(1.5)
    wl.check(not app.alive(), f"the program still runs after the start page's ×; windows {ui.windows()}")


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
}


def fault_count():
    return len(open(wl.faults_file).read().splitlines()) if os.path.exists(wl.faults_file) else 0


if __name__ == '__main__' and not keep:
    wl.remove(wl.faults_file)
    for ph in phases:
        wl.phase([sys.executable, os.path.abspath(__file__), manager, wl.build, wl.out, ph, '--keep'], ph)
    sys.exit(1 if wl.faulty() else 0)

if __name__ == '__main__':
    # The faults file holds those of the phases before: this run fails for its own alone.
    before = fault_count()
    for ph in phases:
        wl.set_tag(ph + '-')
        try:
            RUN[ph]()
        except Exception as e:  # noqa: BLE001
            wl.fault(f'phase {ph} stopped: {type(e).__name__}: {e}')
            import traceback
            traceback.print_exc()
            try:
                wl.shot('STOPPED')
            except Exception:  # noqa: BLE001
                pass
        finally:
            ui.stop()
    sys.exit(1 if fault_count() > before else 0)
