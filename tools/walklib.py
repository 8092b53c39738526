"""What the walk scripts share: they drive dovrane as a user does, under Xvfb over AT-SPI,
through the driver beside this file (uidrive.py).

  import walklib as wl
  wl.setup(build, out, tag='a')        # the program, OUT_DIR/shots, OUT_DIR/faults.txt
  start = wl.start()                    # the program started, its start page
  wl.option(window, '単純計量値')       # an option button (a radio button over AT-SPI)
  wl.file_dialog('save', path)          # Qt's file dialog, in Japanese or in English
  wl.boxes()                            # message boxes answered as they come
  wl.shot('name')
  wl.end(window)                        # ファイル > 終了, the program waited for to end
  wl.main(walk)                         # the one driver: runs the walk (or its named phases), the verdict

No walk sleeps for a fixed time: every click, key and typed text waits for the program to
have handled it (uidrive.sync), and what comes later (a window, a message box, a file, a
cell's text) is waited for with a deadline (ui.wait_window, ui.wait_until, wl.until,
wl.file_written). tests/tools/test_walk_waits.py keeps it so.

The Debian packages they need (xvfb, xdotool, xclip, at-spi2-core, python3-pyatspi,
poppler-utils, imagemagick) are installed the first time a walk runs (tools/deps.sh walks,
run by uidrive.py). Run the scripts with /usr/bin/python3. One session per process: the
AT-SPI side of the driver binds to the first bus it sees, so each start of the program runs
in a process of its own, a phase (wl.phase) with a timeout of its own; the whole walk is one
too (tools/phaserun.py).
"""
import os
import re
import subprocess
import sys
import time
import traceback

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import phaserun  # noqa: E402
import uidrive as ui  # noqa: E402

TITLE = '溶接強度の改善'
START = '計画 or 解析 '
SYMBOLS = {0: 'A', 1: 'B', 2: 'AB', 3: 'C', 4: 'AC', 7: 'D', 14: 'F'}  # graph box -> symbol; the rest 'e'
COLW, ROWH = 1000 / 15, 360 / 15  # pixels of a 1000 x 360 twips cell at 96 dpi

build = os.path.join(here, '..', 'build')
program = None
out = None
shots = None
faults_file = None
tag = ''
numbered = False
session = None
launched = None   # the program started last (launch)
_step = [0]


def setup(build_dir, out_dir, shot_tag='', number_shots=False, watched=True):
    """Where the program is and where the walk keeps what it writes and sees. A walk started
    from the command line (watched) runs again at once as a phase of its own: with the
    timeout WALK_TIMEOUT (seconds, 3600 unless set), and nothing of it left running after."""
    global build, program, out, shots, faults_file, tag, numbered
    build = os.path.abspath(build_dir)
    program = os.path.join(build, 'app', 'dovrane', 'dovrane')
    out = os.path.abspath(out_dir)
    shots = os.path.join(out, 'shots')
    os.makedirs(shots, exist_ok=True)
    faults_file = os.path.join(out, 'faults.txt')
    tag, numbered = shot_tag, number_shots
    _step[0] = 0
    if not os.path.exists(program):
        sys.exit(f'no dovrane in {build}: build it first (cmake --build {build} --target dovrane pikarro)')
    if watched and not os.environ.get('WALK_PHASE'):
        name = os.path.basename(sys.argv[0])
        sys.exit(phaserun.run([sys.executable] + sys.argv, float(os.environ.get('WALK_TIMEOUT', 3600)), name,
                              faults_file))


def phase(argv, name):
    """Runs argv (a walk's own script again, for one start of the program) as a phase: with
    the timeout WALK_PHASE_TIMEOUT (seconds, 900 unless set), listed as a fault when it runs
    out of time or fails without listing one, and nothing of it left running. Its exit
    status."""
    return phaserun.run(argv, float(os.environ.get('WALK_PHASE_TIMEOUT', 900)), name, faults_file)


def set_tag(shot_tag):
    global tag
    tag = shot_tag
    _step[0] = 0


def remove(*paths):
    for p in paths:
        if os.path.exists(p):
            os.remove(p)


# ---------------------------------------------------------------- faults

def fault(text):
    # A program lost on the way: how it ended (a signal from outside, a crash, its own exit)
    # tells a fault of the program from one of the machine; its output is in OUT_DIR.
    ended = launched.ended() if launched else None
    if ended:
        text += f' (the program has ended: {ended}; its output: {launched.log_path})'
    print('FAULT:', text, flush=True)
    with open(faults_file, 'a') as f:
        f.write(text + '\n')


# False while a click goes to a window that another window of the program stands over, where
# the click reaches it: the manager raises it with the click, as it does for a user.
click_needs_top = True


def input_check(widget, point):
    """The widget's window takes a click at `point` (see launch); a fault with a screenshot
    where it does not."""
    try:
        title = ui.toplevel(widget).name
    except Exception:  # noqa: BLE001  (a window that went while it was read)
        return
    problems = ui.desktop.input_problems(title, point, top=click_needs_top)
    if problems:
        p = shot('NOT-FOR-INPUT')
        for text in problems:
            fault(f'{text} (screen: {p})')


def work_area(what):
    """Every shown window of the program has its title bar within the work area (the
    manager's _NET_WORKAREA, the panel's struts taken off); a fault for each that has not."""
    for text in ui.desktop.all_in_work_area():
        fault(f'{what}: {text}')


def check(cond, text):
    if not cond:
        fault(text)
    return cond


def faulty():
    return os.path.exists(faults_file) and open(faults_file).read().strip() != ''


def fault_count():
    """How many faults OUT_DIR/faults.txt lists."""
    if not os.path.exists(faults_file):
        return 0
    return sum(1 for line in open(faults_file) if line.strip())


def main(walk, phases=None, rerun=None, tags=None, keep=None, out=None, fresh_shots=False, **setup_args):
    """The one driver of the walks: runs the walk and ends the process with its verdict
    (status 1 when this run listed a fault in OUT_DIR/faults.txt).

    walk: a function walking one start of the program, or a dict of named phases (name ->
    function), each a start of the program of its own. phases: the names to run, in order
    (all of the dict's unless given). With more than one and rerun given (the arguments
    the script takes before its phase names, such as [wl.build, wl.out]), each phase runs
    in a process of its own (one session per process): the script again with rerun, the
    name and --keep, under wl.phase's timeout. tags: a phase's shot tag (its name and "-"
    unless given). keep: the faults listed before are kept, this run judged by its own
    (by default when --keep is among the arguments); else the faults file starts empty.

    fresh_shots: the shots of the runs before removed first (not with keep).
    out: the walk's OUT_DIR when none is given; with it, the driver reads BUILD_DIR and
    OUT_DIR from the command line itself and sets the walk up (setup, with setup_args).

    A phase that stops on an exception is listed as a fault with a screenshot (STOPPED),
    and its session is ended whatever happens."""
    if out is not None:
        args = [a for a in sys.argv[1:] if a != '--keep']
        setup(args[0] if args else build, args[1] if len(args) > 1 else out, **setup_args)
    keep = ('--keep' in sys.argv[1:]) if keep is None else keep
    steps = walk if isinstance(walk, dict) else {'walk': walk}
    names = list(phases or steps)
    if not keep:
        remove(faults_file)
        if fresh_shots:
            remove(*(os.path.join(shots, f) for f in os.listdir(shots)))
    before = fault_count()
    if len(names) > 1 and rerun is not None:
        for name in names:
            print(f'---- {name}', flush=True)
            phase([sys.executable, os.path.abspath(sys.argv[0]), *rerun, name, '--keep'], name)
    else:
        for name in names:
            if len(steps) > 1 or tags:
                set_tag((tags or {}).get(name, name + '-'))
            try:
                steps[name]()
            except Exception as e:  # noqa: BLE001
                fault(f'phase {name} stopped: {type(e).__name__}: {e}')
                traceback.print_exc()
                try:
                    shot('STOPPED')
                except Exception:  # noqa: BLE001  (no screen left to take)
                    pass
            finally:
                ui.stop()
    found = fault_count() > before
    print('faults:\n' + open(faults_file).read() if found else 'no faults', flush=True)
    sys.exit(1 if found else 0)


def start(env=None, screen=None, timeout=30):
    """The program started on a session of its own (launch) and its start page, "計画 or
    解析 ", shown and settled."""
    launch(env=env, screen=screen)
    return ui.wait_window(START, timeout=timeout)


def end(window, path=('ファイル(&F)', '終了(&X)'), timeout=20, must=False, answer=False):
    """The program ended as a user ends it: 終了 from the window's menu (answer: the
    questions it brings answered as boxes() answers them), then the program waited for
    until it has ended (must: a fault when it has not within timeout), and the session
    ended. The questions it brought."""
    app = launched
    ui.menu_select(window, *path)
    seen = boxes(1.0, answer if callable(answer) else None) if answer else []
    try:
        ui.wait_until(lambda: not app.alive(), timeout, 'the end of the program after 終了')
    except ui.Timeout:
        left = ui.windows()
        print(f'the program is alive {timeout} s after 終了; windows {left}', flush=True)
        if must:
            fault(f'the program is alive after 終了; windows left: {left}')
    ui.stop()
    return seen


def hold(seconds, why):
    """Lets time pass on purpose, and says why: only where the program runs on a clock of its
    own (a demonstration's scripted pointer) and the walk watches what that clock does over a
    span of time. Every other wait of the walks is for a condition."""
    assert why
    time.sleep(seconds)


def until(condition, timeout=10, what='the condition'):
    """Whether condition() came true within timeout seconds (asked again as the program
    answers); False, no exception, when it did not."""
    try:
        ui.wait_until(condition, timeout, what)
        return True
    except ui.Timeout:
        return False


def file_written(path, timeout=15, since=None):
    """Waits until the file exists (changed after `since`, a modification time, when
    given) and its size has stayed the same over two answers of the program; whether it
    came."""
    last = [None]

    def done():
        try:
            st = os.stat(path)
        except OSError:
            return False
        if since is not None and st.st_mtime <= since:
            return False
        ui.sync()
        now = (st.st_size, st.st_mtime)
        same = now == last[0] and st.st_size > 0
        last[0] = now
        return same

    return until(done, timeout, f'the file {path}')


def window_gone(title, timeout=10):
    """Waits until no shown window has this title; whether it went."""
    return until(lambda: title not in ui.windows(), timeout, f'the window {title!r} to go')


def new_window(before, timeout=10):
    """Waits until a window whose title is not among `before` is shown; the new titles
    (none when none came)."""
    got = []

    def came():
        got[:] = [t for t in ui.windows() if t not in before]
        return bool(got)

    until(came, timeout, 'a new window')
    if got:
        ui.wait_window(got[-1], timeout=timeout)
    return got


# ---------------------------------------------------------------- the session

def launch(env=None, screen=None):
    """A session of its own (Xvfb, D-Bus, AT-SPI) on a screen of that size and the program
    started in OUT_DIR (its output in OUT_DIR/program.log, a core file there if it
    crashes); without a size, WALK_SCREEN's (such as 1024x768), else 1280x1024.
    With WALK_WM naming a window manager (openbox, metacity, xfwm4; none unless set) the
    screen has that manager and a panel, and before every click of the pointer on a widget
    the widget's window must be on top of the program's windows, active and within the
    work area, and the click must reach it (a fault otherwise)."""
    global session, launched
    screen = screen or os.environ.get('WALK_SCREEN', '1280x1024')
    wm = os.environ.get('WALK_WM', 'none')
    session = ui.start_session(screen=screen + 'x24', wm=None if wm == 'none' else wm)
    ui.before_pointer = input_check if wm != 'none' else None
    e = {'XDG_CONFIG_HOME': os.path.join(out, 'cfg'), 'XDG_STATE_HOME': os.path.join(out, 'state'),
         'LANG': 'ja_JP.UTF-8'}
    e.update(env or {})
    app = launched = ui.launch([program], cwd=out, env=e, log=os.path.join(out, f'{tag}program.log'))
    # Its first window (the start page, or what it says first) or its end.
    until(lambda: not app.alive() or ui.windows(), 30, 'the program\'s first window')
    if not app.alive():
        print(app.log())
    return app


def shot(name):
    if numbered:
        _step[0] += 1
        name = f'{_step[0]:02d}-{name}'
    path = os.path.join(shots, f'{tag}{name}.png')
    ui.screenshot(path)
    return path


def xdo(*a):
    """xdotool on the session's screen; the keys and clicks it sends handled by the program
    before it returns."""
    subprocess.run(['xdotool', *a], env=session.env, check=True)
    ui.sync()


def mapped_titles():
    """The titles of the windows the X server shows (mapped), bottom to top, as the screen
    has them; a window the program hid or closed is not among them, whatever the
    accessibility bus says."""
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', ''], env=session.env,
                           capture_output=True, text=True).stdout.split()
    titles = []
    for wid in found:
        name = subprocess.run(['xdotool', 'getwindowname', wid], env=session.env, capture_output=True, text=True)
        if name.returncode == 0 and name.stdout.strip():
            titles.append(name.stdout.strip())
    return titles


def to_clipboard(text):
    ui.to_clipboard(text)


def centre(widget):
    x, y, w, h = widget.extents
    return x + w / 2, y + h / 2


# ---------------------------------------------------------------- messages and notes

def boxes(timeout=1.0, answer=None):
    """Answers the message boxes as they come and returns their (title, text). answer(title,
    text, buttons) picks a button; by default "いいえ" where it is offered, else OK."""
    seen = []
    while True:
        try:
            box = ui.message_box(timeout=timeout)
        except ui.Timeout:
            return seen
        title, text = tuple(box)
        print('message:', repr(title), repr(text), flush=True)
        seen.append((title, text))
        names = [b.name if hasattr(b, 'name') else str(b) for b in box.buttons]
        choice = answer(title, text, names) if answer else None
        if not choice:
            choice = (next((n for n in names if n.startswith('いいえ')), None)
                      or next((n for n in names if n == 'OK'), None) or (names[0] if names else None))
        box.press(choice)


def window_ids(title):
    """The X windows shown under this title, bottom to top."""
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', ''], env=session.env,
                           capture_output=True, text=True).stdout.split()
    out = []
    for wid in found:
        name = subprocess.run(['xdotool', 'getwindowname', wid], env=session.env, capture_output=True, text=True)
        if name.returncode == 0 and name.stdout.strip() == title:
            out.append(int(wid))
    return out


def transient_for(wid):
    """The window that owns X window `wid` (WM_TRANSIENT_FOR); None when none does."""
    out = subprocess.run(['xprop', '-id', str(wid), 'WM_TRANSIENT_FOR'], env=session.env, capture_output=True,
                         text=True).stdout
    return int(out.split('#')[-1].strip(), 16) if '#' in out else None


def owned_box(expect, press, owner, shot_name=None):
    """The next message box: its text holds `expect`, it stands on top of the program's windows
    and takes input, it is owned by the window titled `owner` (WM_TRANSIENT_FOR); `press`
    pressed. Returns its text."""
    # The box of this text (a box just answered may still be on its way out).
    deadline = time.time() + 8
    while True:
        box = ui.message_box(timeout=8)
        title, text = tuple(box)
        if expect in text or time.time() > deadline:
            break
        time.sleep(0.2)
    print('message:', repr(title), repr(text), flush=True)
    check(expect in text, f'the box says {text!r}, not {expect!r}')
    problems = ui.desktop.input_problems(title, None)
    if problems:
        fault(f'the box {text!r} does not stand on top: {problems} (screen: {shot("BOX-UNDER")})')
    owners = [transient_for(b) for b in window_ids(title)]
    windows = window_ids(owner)
    check(owners and windows and owners[-1] in windows,
          f'the box {text!r} is not owned by {owner}: WM_TRANSIENT_FOR {owners}, the window {windows}')
    if shot_name:
        shot(shot_name)
    box.press(press)
    return text


def set_spin(window, name, value):
    """The spin box `name` shown in `window` set as a user sets it: clicked, its text
    selected, `value` typed over it, Return. False (a fault) when no such box shows."""
    spin = [s for s in ui.find_all(window, role='spin button', name=name) if 'showing' in s.states]
    if not check(spin, f'no {name}'):
        return False
    ui.click(spin[0], mouse=True)
    xdo('key', 'ctrl+a')
    xdo('type', str(value))
    xdo('key', 'Return')
    return True

def message(expect=None, press='OK', timeout=5):
    """The next message box: its text checked to hold `expect`, then `press` pressed."""
    box = ui.message_box(timeout=timeout)
    title, text = tuple(box)
    print('message:', repr(title), repr(text), flush=True)
    if expect:
        assert expect in text, text
    box.press(press)
    return title, text


def drain():
    """Closes the notes (message boxes or small note windows) that come, and returns them."""
    seen, quiet = [], 0
    while quiet < 2:
        got = boxes(0.6)
        seen += got
        notes = [t for t in ui.windows() if t in ('dovrane', '注意')]
        if notes and not got:
            w = ui.wait_window(notes[0], timeout=2)
            labels = [label.name for label in ui.find_all(w, role='label')]
            seen.append((notes[0], ' / '.join(labels)))
            print('note window:', notes[0], labels)
            ui.click(ui.find(w, role='button', name='OK'), mouse=True)
            continue
        quiet = 0 if got else quiet + 1
    return seen


# ---------------------------------------------------------------- controls

def button(w, name=None, description=None):
    """A button of a window by its caption or its description (a shown one first); a fault
    when there is none."""
    found = ui.find_all(w, role='button', name=name) if name else ui.find_all(w, role='button', description=description)
    found = [b for b in found if 'showing' in b.states] or found
    check(found, f'no button {name or description} on {w.name}')
    return found[0] if found else None


def option(window, name):
    """An option button by its caption: a radio button over AT-SPI (a check box in older
    builds)."""
    for role in ('radio button', 'check box'):
        found = ui.find_all(window, role=role, name=name)
        if found:
            return found[0]
    return ui.find(window, role='radio button', name=name)


def choose(window, *names):
    """Clicks the option buttons of these captions with the pointer."""
    for name in names:
        ui.click(option(window, name), mouse=True)


def text_box(window, *names, timeout=5):
    """A shown text box by its accessible name (the label beside it); older builds named some
    boxes by their frame, so several names may be given."""
    deadline = time.time() + timeout
    while True:
        for name in names:
            found = [t for t in ui.find_all(window, role='text', name=name) if 'showing' in t.states]
            if found:
                return found[0]
        if time.time() > deadline:
            raise ui.Timeout(f'no shown text box named {names}')
        time.sleep(0.2)


FILE_DIALOGS = {
    'save': ('名前を付けて保存', 'Save As'),
    'open': ('開く', 'Open'),
    'pdf': ('PDF ファイルに印刷', 'Print To File ...', 'Save As'),
}


def file_dialog(kind, path, timeout=8):
    """Qt's file dialog ("名前を付けて保存", "開く" or the print-to-file one; English titles
    also): the path typed into its file name box, then Enter."""
    titles = FILE_DIALOGS.get(kind, (kind,))
    d = None
    deadline = time.time() + timeout
    while d is None:
        shown = ui.windows()
        title = next((t for t in titles if t in shown), None)
        if title:
            d = ui.wait_window(title, timeout=2)
        elif time.time() > deadline:
            raise ui.Timeout(f'no file dialog {titles}; windows {shown}')
        else:
            time.sleep(0.2)
    box = None
    for name in ('ファイル名(N):', 'ファイル名:', 'File name:'):
        found = ui.find_all(d, role='text', name=name)
        if found:
            box = found[0]
            break
    if box is None:
        found = [t for t in ui.find_all(d, role='text') if 'showing' in t.states]
        if not found:
            print(ui.dump(d), flush=True)
            raise ui.UidriveError('the file dialog has no file name box')
        box = found[-1]
    ui.type_text(box, path)
    ui.press_keys('Return')
    # The dialog gone, or a message over it (a file to be replaced, a folder missing).
    until(lambda: title not in ui.windows() or any(ui._is_message_box(w) for w in ui._top_windows()), 10,
          f'the file dialog {title} to close')


def sheet_grid(window):
    """The data sheet of the data screen (published as a table)."""
    tables = [t for t in ui.find_all(window, role='table') if 'showing' in t.states]
    return max(tables, key=lambda t: t.extents[2] * t.extents[3])


def grid_of(window, wmin, wmax, hmin, hmax):
    """A grid by its size on the screen."""
    for role in ('table', 'filler'):
        cands = [c for c in ui.find_all(window, role=role)
                 if wmin < c.extents[2] < wmax and hmin < c.extents[3] < hmax]
        if cands:
            return cands[0]
    return None


def click_table_cell(table, row, col):
    """A click with the pointer into a cell of a table (0-based, headers not counted); a
    cell the table has scrolled out of sight is first wheeled into it, as a user does."""
    scroll_into_view(table, row, col)
    ui.mouse_click(centre(ui.table_cell(table, row, col)))


def scroll_into_view(table, row, col, timeout=5.0):
    """The mouse wheel over the table until the cell lies whole within the table's rows in
    sight (above its horizontal scroll bar, allowed for by a bar's height). A row out of
    sight has no place on the screen: it lies below when the first row is in sight."""
    bar = 20
    deadline = time.time() + timeout
    while time.time() < deadline:
        tx, ty, tw, th = table.extents
        if th <= 0:
            return  # a table out of sight takes the click where it is
        x, y, w, h = ui.table_cell(table, row, col).extents
        if h <= 0:
            button = 5 if ui.table_cell(table, 0, col).extents[3] > 0 else 4
        elif y + h > ty + th - bar:
            button = 5  # down
        elif y < ty:
            button = 4  # up
        else:
            return
        ui.mouse_click((tx + tw / 2, ty + th / 2), button=button)
        time.sleep(0.15)
    fault(f'row {row} of a table stays out of sight')


def table_row(table, text, col=1):
    """The row of a table (0-based, headers not counted) whose cell in column `col` reads
    `text`; None when none does. A grid publishes its shown rows only, so a row is found
    by what it holds (the ANOVA table's symbol in column 1), not by its grid row."""
    rows = ui.table_size(table)[0]
    for r in range(rows):
        if ui.read_text(ui.table_cell(table, r, col)) == text:
            return r
    return None


def table_column(table, heading):
    """The column of a table whose header reads `heading` (the first one); None when none
    does. Columns of width 0 are not published, so a column is found by its heading."""
    heads = ui.table_headers(table)
    return heads.index(heading) if heading in heads else None


class LevelColumns:
    """The columns of a classified level table (the evaluation screen's, the back-data
    viewer's) as the table publishes them, found by their headings. The grid's two storage
    columns after the label column have width 0 and are not published, so the grid's column
    3 (class 1) is the table's column 1; the grid's columns serve no reader's numbering.

      class_(k)       "k組", the class average of class k
      cumulative(k)   the first "累積k組" (before "±"), the cumulative class k
      shared          "±", the column between the cumulative classes and the half-widths
      limit(k)        the "累積k組" after "±", the half-width of cumulative class k
    Each is None when the table has no such heading."""

    def __init__(self, table):
        self.heads = ui.table_headers(table)
        self.shared = self.heads.index('±') if '±' in self.heads else None
        self._cols = {}
        for c, h in enumerate(self.heads):
            m = re.fullmatch(r'(累積)?(\d+)組', h.strip())
            if not m:
                continue
            if not m.group(1):
                kind = 'class'
            elif self.shared is None or c < self.shared:
                kind = 'cumulative'
            else:
                kind = 'limit'
            self._cols.setdefault((kind, int(m.group(2))), c)

    def class_(self, k):
        return self._cols.get(('class', k))

    def cumulative(self, k):
        return self._cols.get(('cumulative', k))

    def limit(self, k):
        return self._cols.get(('limit', k))


# ---------------------------------------------------------------- the study's screens

def level(col, run):
    """Level (1 or 2) of L16 column col (1..15) in run (1..16)."""
    mask = int(f'{col:04b}'[::-1], 2)
    return 1 + bin(mask & (run - 1)).count('1') % 2


def conditions(start, kind='単純計量値', outer=1, samples=2, split=False, classes=None, title=TITLE, compare=False):
    """From the start page through the conditions screen to the graph choice; compare: the
    old levels are compared with the new ones (比較する)."""
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.type_text(ui.find(c, role='text', text='実験名'), title)
    choose(c, kind)
    if classes:
        ui.type_text(text_box(c, '分類数を入力してください', 'サンプリングデータの性質'), str(classes))
    choose(c, '外側因子有り' if outer > 1 else '外側因子無し')
    if outer > 1:
        ui.type_text(text_box(c, '水準数', '直交表の外側に因子を置きますか'), str(outer))
    choose(c, '使う' if split else '使わない', '一定', '比較する' if compare else '比較しない')
    ui.type_text(text_box(c, '一定', 'サンプリング数（繰り返し数）'), str(samples))
    shot('conditions-filled')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    check(not boxes(0.8), 'the conditions screen complained about complete answers')
    nxt = ui.find(c, role='button', name='次へ ▶')
    check(nxt.enabled, 'conditions: 次へ is not enabled after 確定')
    ui.click(nxt, mouse=True)
    return c


def graph_choice():
    g = ui.wait_window('線点図選択 ', timeout=8)
    shot('graph-choice')
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)


def graph_boxes(g1):
    """The 15 column boxes of a linear graph in column order, each found by the column number
    drawn above it (or by their accessible names, the column numbers)."""
    named = {}
    for b in ui.find_all(g1, role='text'):
        if 'showing' in b.states and re.fullmatch(r'\d{1,2}', b.name or '') and 1 <= int(b.name) <= 15:
            named.setdefault(int(b.name), b)
    if len(named) == 15:
        return [named[c] for c in sorted(named)]
    texts = [b for b in ui.find_all(g1, role='text') if 'showing' in b.states and b.extents[2] < 80]
    labels = [lb for lb in ui.find_all(g1, role='label') if re.fullmatch(r'\d{1,2}', lb.name or '')]
    by_col = {}
    for b in texts:
        bx, by, _, _ = b.extents
        near = [lb for lb in labels if 0 < by - lb.extents[1] < 40 and abs(lb.extents[0] - bx) < 60]
        if near:
            lab = min(near, key=lambda lb: (by - lb.extents[1]) + abs(lb.extents[0] - bx))
            by_col[int(lab.name)] = b
    return [by_col[c] for c in sorted(by_col)] if len(by_col) == 15 else texts


def graph1(symbols, template=False):
    """Linear graph 1: a click on the graph starts the input (its notes read and closed), the
    symbols typed into their boxes (box index -> symbol); the other boxes get "e", or the
    template "空白欄に因子記号を入力" fills them. Then 確定 and on to the array."""
    g1 = ui.wait_window('線点図 1', timeout=8)
    boxes(0.8)
    shot('graph1-loaded')
    cols = graph_boxes(g1)
    check(len(cols) == 15, f'graph 1 shows {len(cols)} column boxes, not 15')
    ui.mouse_click(centre(cols[0]))
    print('graph notes:', drain(), flush=True)
    typed = {i: symbols.get(i, 'e') for i in range(len(cols)) if i in symbols or not template}
    for i, sym in list(typed.items()):
        # A box the program hid on the way (the interaction column a pseudo factor's entry
        # takes with it) takes no typing: a click where it stood leaves the focus where it was.
        if not cols[i].showing:
            del typed[i]
            continue
        ui.mouse_click(centre(cols[i]))
        seen = boxes(0.3)
        xdo('type', '--delay', '40', sym)
        seen += boxes(0.4)
        check(not seen, f'graph 1: typing "{sym}" into the box of column {i + 1} brought {seen}')
    if template:
        ui.menu_select(g1, 'テンプレート(&T)', '空白欄に因子記号を入力(&S)')
        boxes(0.5)
    got = [ui.read_text(b) for b in cols]
    check(all(got[i] == sym for i, sym in typed.items()) and all(got), f'graph 1 boxes read {got}, typed {typed}')
    shot('graph1-typed')
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    seen = boxes(0.8)
    check(not seen, f'graph 1: 確定 of a complete graph brought {seen}')
    shot('graph1-confirmed')
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)
    return got


def confirm_and_next(title, next_name='次へ'):
    """A step screen confirmed as it stands, then on to the next one."""
    w = ui.wait_window(title, timeout=8)
    boxes(0.5)
    ui.click(ui.find(w, role='button', name='確定'), mouse=True)
    seen = boxes(0.5)
    ui.click(ui.find(w, role='button', name=next_name), mouse=True)
    return w, seen


def save_plan(path):
    """The note before the save question, "保存する" and "次のデータ入力画面へ進む", the
    plan saved to `path`; returns the messages that followed."""
    message('保存するかを選択')
    hz = ui.wait_window('計画の保存', timeout=5)
    shot('plan-save-question')
    choose(hz, '保存する', '次のデータ入力画面へ進む')
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    remove(path)
    file_dialog('save', path)
    seen = boxes(1.0)
    check(any('計画を保存しました' in t for _, t in seen), f'plan save: no "計画を保存しました" ({seen})')
    check(os.path.exists(path), 'plan file not written')
    return seen


def paste_block(window, grid, rows, row=0, col=0):
    """Rows of cells (lists of texts) put on the clipboard as a spreadsheet gives them (tabs,
    CR LF), the block from cell (row, col) selected with the keys, then "貼付"."""
    to_clipboard('\r\n'.join('\t'.join(r) for r in rows) + '\r\n')
    click_table_cell(grid, row, col)
    for _ in range(len(rows[0]) - 1):
        xdo('key', 'shift+Right')
    for _ in range(len(rows) - 1):
        xdo('key', 'shift+Down')
    ui.click(ui.find(window, role='button', name='貼付'), mouse=True)


# ---------------------------------------------------------------- the ANOVA screen

def read_anova(path):
    """The ANOVA file: 11 columns x 50 rows of cell texts (column-major), the title, 50 heights,
    then the rows past 50, each as 11 texts and its height."""
    raw = open(path, 'rb').read()
    text = subprocess.run(['iconv', '-f', 'CP932', '-t', 'UTF-8'], input=raw, capture_output=True).stdout.decode()
    lines = text.split('\r\n')
    if lines and lines[-1] == '':
        lines.pop()
    vals = [v[1:-1].replace('""', '"') if v.startswith('"') else v for v in lines]
    cells = [[vals[c * 50 + r] for c in range(11)] for r in range(50)]
    heights = [int(float(h)) for h in vals[551:601]]
    for j in range(601, len(vals) - 11, 12):
        cells.append(vals[j:j + 11])
        heights.append(int(float(vals[j + 11])))
    return {'cells': cells, 'title': vals[550] if len(vals) > 550 else None,
            'heights': heights, 'count': len(vals)}


def anova_rows(table):
    return {row[1]: row for row in table['cells'][1:] if row[1]}


def anova_text(table):
    return '\n'.join(f'{r:3d} ' + ' | '.join(f'{v:>9}' for v in row[:10])
                     for r, (row, h) in enumerate(zip(table['cells'], table['heights'])) if h and any(row[:10]))


ANOVA_STEPS = ('誤差（〇印）を決定後このボタンをクリック', '計算します', '寄与率を表示します')


def open_anova(d):
    """"分散分析表へ" on the data sheet, the data left unsaved ("いいえ"): the ANOVA window."""
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None))
    w = ui.wait_window('分散分析 ', timeout=15)
    return w


def anova_steps(w, each=None):
    """The ANOVA screen's three steps in turn, each with the messages it brings printed;
    each() after every step."""
    for hint in ANOVA_STEPS:
        ui.click(ui.find(w, role='button', description=hint), mouse=True)
        print('step', hint, boxes(0.8), flush=True)
        if each:
            each()


def save_anova_as(w, path):
    remove(path)
    ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&N)')
    file_dialog('save', path)
    seen = boxes(0.6)
    check(not seen, f'saving the ANOVA table brought {seen}')
    if check(os.path.exists(path), f'ANOVA file {path} not written'):
        return read_anova(path)
    return None


def print_pdf(w, path, png_name='printed', resolution=80):
    """File > 印刷: the print dialog, its PDF printer, the file name; the page as a PNG
    beside the screenshots. Returns the PDF's text."""
    remove(path)
    ui.menu_select(w, 'ファイル(&F)', '印刷(&P)')
    p = ui.wait_window('印刷設定', timeout=5)
    combo = ui.find(p, role='combo box')
    items = [i.name for i in ui.find_all(combo, role='list item')]
    pdf = [i for i in items if 'PDF' in i]
    if check(pdf, f'no PDF printer in the print dialog: {items}'):
        ui.select_item(combo, pdf[0])
    shot('print-dialog')
    ui.click(ui.find(p, role='button', name='印刷'), mouse=True)
    file_dialog('pdf', path)
    file_written(path)
    boxes(0.5)
    if '印刷設定' in ui.windows():
        ui.click(ui.find(p, role='button', name='キャンセル'), mouse=True)
    if not check(os.path.exists(path), 'no PDF written by the print dialog'):
        return ''
    subprocess.run(['pdftoppm', '-r', str(resolution), '-png', path, os.path.join(shots, tag + png_name)], check=True)
    return subprocess.run(['pdftotext', '-layout', path, '-'], capture_output=True, text=True).stdout


# ---------------------------------------------------------------- a measured study to its results

def click_button(w, name=None, description=None, wait=None):
    """A click with the pointer on the shown button of that name (or description), handled
    by the program when it returns (`wait` is left from when it slept; nothing now)."""
    found = ui.find_all(w, role='button', name=name) if name else ui.find_all(w, role='button', description=description)
    found = [b for b in found if 'showing' in b.states] or found
    if check(found, f'no button {name or description} on {w.name}'):
        ui.click(found[0], mouse=True)


def two_factor_rows(shift=0):
    """Measured data, two samples a run: A (column 1) and B (column 2) strong, every value
    raised by `shift`."""
    rows = []
    for run in range(1, 17):
        a = 3 if level(1, run) == 1 else -3
        b = 2 if level(2, run) == 1 else -2
        rows.append([f'{50 + shift + a + b + ((run * 7 + s * 5) % 9) * 0.4:.1f}' for s in (1, 2)] + ['2'])
    return rows


def measured_study(plan, rows, on_sheet=None):
    """From the start page: a study of two samples without an outer factor, A to K on
    linear graph 1, the plan saved to `plan`, `rows` pasted into the data sheet (then
    on_sheet(data window), if given) and the ANOVA screen's three steps; returns the ANOVA
    window."""
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    conditions(start, outer=1, samples=2)
    graph_choice()
    graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    confirm_and_next('直交表 ')
    confirm_and_next('スペックまとめ ')
    save_plan(plan)
    d = ui.wait_window('データインプット ', timeout=8)
    boxes(0.8)
    paste_block(d, sheet_grid(d), rows, 0, 1)
    boxes(0.5)
    if on_sheet:
        on_sheet(d)
    w = open_anova(d)
    # Each step lays the screen out for its table again and moves it: its title bar stays
    # within the work area.
    anova_steps(w, each=lambda: work_area('the ANOVA screen after a step'))
    return w


def level_labels(e):
    """The evaluation screen's level grid and its row labels, from the top to the first
    empty one."""
    g = sheet_grid(e)
    labels = []
    for r in range(60):
        t = ui.read_text(ui.table_cell(g, r, 0))
        if not t:
            break
        labels.append(t)
    return g, labels


def pick_level(e, label, wait=0.6):
    """A click with the pointer on the level grid's row of the label (its value cell); the
    messages it brought."""
    g, labels = level_labels(e)
    if not check(label in labels, f'no level row {label} in {labels}'):
        return []
    click_table_cell(g, labels.index(label), 1)
    return boxes(wait)


def estimate_new(e, labels):
    """始めます, the labels picked (none may bring a message), 新水準選択完了 and 工程平均."""
    click_button(e, '始めます')
    boxes(0.8)
    for label in labels:
        seen = pick_level(e, label)
        check(not seen, f'the pick of {label} brought {seen}')
    click_button(e, '新水準選択完了')
    click_button(e, '工程平均')
    boxes(0.6)


def sn_evaluation_to_confirmation(anova):
    """From the SN study's ANOVA screen: ▶, the evaluation with A1 B1 new and A2 B2 old
    (旧水準と比較 clicked), its shot, ▶ to the confirmation screen and its shot; that screen."""
    click_button(anova, '▶')
    e = ui.wait_window('工程平均 ', timeout=15)
    boxes(0.8)
    estimate_new(e, ['A1', 'B1'])
    compare = [c for c in ui.find_all(e, role='check box', name='旧水準と比較') if 'showing' in c.states]
    if check(compare, 'no 旧水準と比較 on the evaluation screen'):
        ui.click(compare[0], mouse=True)
        boxes(0.6)
        for label in ('A2', 'B2'):
            seen = pick_level(e, label)
            check(not seen, f'the old pick of {label} brought {seen}')
        click_button(e, '旧水準選択完了')
        click_button(e, '工程平均')
        boxes(0.6)
    shot('sn-evaluation')
    click_button(e, '▶', wait=1.0)
    boxes(0.8)
    c = ui.wait_window('まとめ ', timeout=15)
    shot('sn-confirmation')
    return c


def below_level_grid(e):
    """The grids below the evaluation screen's level grid, row by row, each row from the
    left: [(picks, means)] for the new and, when shown, the old levels."""
    lg = sheet_grid(e)
    rest = [t for t in ui.find_all(e, role='table') if 'showing' in t.states and t is not lg
            and t.extents[1] > lg.extents[1] + 10 and t.extents[3] > 5]
    rows = {}
    for t in rest:
        rows.setdefault(t.extents[1], []).append(t)
    return [sorted(ts, key=lambda t: t.extents[0]) for _, ts in sorted(rows.items())]
