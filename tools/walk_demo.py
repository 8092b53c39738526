#!/usr/bin/python3
"""Walks the automatic demonstration through the running program, under Xvfb over AT-SPI,
and lists what falls short.

The case files are those the program carries (the build's データファイル). Three walks, each
a start of dovrane of its own:

  back2  "計画", then the menu "ケーススタディ(&K)" > "ケーススタディ２（計量値）(&B)" >
         "オート(&H)" and OK. A shot each second up to the ANOVA screen, the pointer marked on
         it (a red circle) and the button under it listed: every screen's OPEN, 確定 and
         next button must have been under it, in that order, and the ANOVA table built.
         "◀" on the ANOVA screen while its script runs stops everything: the pointer must
         not move in the next 5 s, and the case files keep their bytes.
  full1, full2
         The whole case from the conditions screen to the confirmation screen, a marked
         shot each second. The "始めます" message of the evaluation screen is held open
         for 3 s (the pointer must stay) before its OK. The pointer must rest in turn on
         every planning screen's OPEN, 確定 and next button; on the ANOVA screen's rows AC
         and RD (case 1; both carry ○ before the pooling), Σe, Cal, k% and next; on
         "始めます", each pick's row, 新水準選択完了, 工程平均 and next of the evaluation
         screen (the ANOVA screen after Σe and the evaluation screen with its process mean
         have their title bars within the work area); on N, "Ｒ選択" (case 1) and "計算" of the confirmation screen, which then
         shows N = 1, the process means, the limit row (R1 for case 1) with its "±" limits
         and the focus on "終了". After the last script nothing moves for 3 s; the case
         files keep their bytes. The shots of the evaluation screen with its process mean
         and of the confirmation screen are named.
  guided1, guided2
         The same with the case's guide on ("コメントつき" before "オート"): each guide message
         answered as it comes; the ANOVA screen grows after Σe and after Cal, and the
         pointer must be on the button just clicked when its guide message comes (a marked
         shot of each, named guide-after-Σe and guide-after-Cal), and the ANOVA table's
         column headers read then have no blank one.

Usage: tools/walk_demo.py [BUILD_DIR] [OUT_DIR] [WALK...]   (default: all five)
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots
(each walk's name before the shot's), what fell short to OUT_DIR/faults.txt. The exit status
is 1 when anything did.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, check, boxes  # noqa: E402

WALKS = ('back2', 'full1', 'full2', 'guided1', 'guided2')

# What the pointer must rest on, screen by screen (window title, accessible name).
PLANNING = [
    ('スペック検討 ', '開く'), ('スペック検討 ', '確定'), ('スペック検討 ', '次へ ▶'),
    ('線点図選択 ', '確定'), ('線点図選択 ', '▶'),
    ('線点図 1', '開く'), ('線点図 1', '確定'), ('線点図 1', '▶'),
    ('直交表 ', '確定'), ('直交表 ', '次へ'),
    ('スペックまとめ ', '開く'), ('スペックまとめ ', '確定'), ('スペックまとめ ', '次へ'),
    ('データインプット ', '開く'), ('データインプット ', '分散分析表へ'),
]
ANOVA = {
    1: [('分散分析 ', 'row AC'), ('分散分析 ', 'row RD'),
        ('分散分析 ', 'Σe'), ('分散分析 ', 'Cal'), ('分散分析 ', 'k%'), ('分散分析 ', '▶')],
    2: [('分散分析 ', 'Σe'), ('分散分析 ', 'Cal'), ('分散分析 ', 'k%'), ('分散分析 ', '▶')],
}
PICKS = {1: ['R1C1', 'G1H2', 'D1'], 2: ['A2H2', 'A2C1', 'I1', 'F1', 'B2']}
MENU = {1: ('ケーススタディ１（計数３分類値）(&A)', 'オート(&F)'), 2: ('ケーススタディ２（計量値）(&B)', 'オート(&H)')}
GUIDED = {1: 'コメントつき(&G)', 2: 'コメントつき(&I)'}
QUESTION = {1: 'ケーススタディ１ オートラン\u3000を始めます', 2: 'ケーススタディ２ オートラン\u3000を始めます'}

STEP_WINDOWS = ('スペック検討 ', '線点図選択 ', '線点図 1', '直交表 ', 'スペックまとめ ', 'データインプット ',
                '分散分析 ', '工程平均 ', 'まとめ ')


def case_files():
    folder = os.path.join(wl.build, 'app', 'dovrane', 'データファイル')
    return {f: open(os.path.join(folder, f), 'rb').read() for f in sorted(os.listdir(folder))}


def pointer():
    out = subprocess.run(['xdotool', 'getmouselocation', '--shell'], env=wl.session.env,
                         capture_output=True, text=True, check=True).stdout
    v = dict(line.split('=') for line in out.split())
    return int(v['X']), int(v['Y'])


_buttons = {}


def buttons(title, fresh=False):
    """(name, extents) of the shown buttons and text boxes of a step window, kept until
    `fresh` asks for them again (the look-ups over AT-SPI are slow; a screen that grows
    moves its buttons, and a miss reads them again)."""
    if fresh or title not in _buttons:
        found = []
        try:
            w = ui.wait_window(title, timeout=1)
            for b in ui.find_all(w):
                role = b.role
                if role not in ('push button', 'radio button', 'text'):
                    continue
                x, y, bw, bh = b.extents
                if bw > 0 and bh > 0 and 'showing' in b.states:
                    # A picture button is known by the first words of its tooltip.
                    found.append((b.name or (b.description or '').split('\u3000')[0] or role, (x, y, bw, bh)))
        except Exception:  # noqa: BLE001
            pass
        _buttons[title] = found
    return _buttons[title]


def inside(ext, x, y):
    bx, by, bw, bh = ext
    return bx <= x < bx + bw and by <= y < by + bh


def row_under(title, x, y):
    """'row ' and the label of the grid row under the point: the ANOVA table's symbol
    (column 1), the evaluation screen's level label (column 0); None elsewhere."""
    if title not in ('分散分析 ', '工程平均 '):
        return None
    try:
        w = ui.wait_window(title, timeout=1)
        tables = [t for t in ui.find_all(w, role='table') if 'showing' in t.states and inside(t.extents, x, y)]
        if not tables:
            return None
        t = tables[0]
        col = 1 if title == '分散分析 ' else 0
        rows = ui.table_size(t)[0]

        def hit(r):
            cx, cy, cw, ch = ui.table_cell(t, r, col).extents
            return ch > 0 and cy <= y < cy + ch

        # The rows are of one height: the row the point gives, or one near it.
        x0, y0, w0, h0 = ui.table_cell(t, 0, col).extents
        guess = int((y - y0) // h0) if h0 > 0 else 0
        near = [guess + d for d in (0, -1, 1, -2, 2, -3, 3) if 0 <= guess + d < rows]
        for r in near + [r for r in range(rows) if r not in near]:
            if hit(r):
                return 'row ' + ui.read_text(ui.table_cell(t, r, col))
    except Exception:  # noqa: BLE001
        return None
    return None


def top_step(windows):
    """The step window shown last (on top)."""
    return next((t for t in reversed(windows) if t in STEP_WINDOWS), None)


def under(x, y, title):
    """(window title, name) of the smallest button or box of the step window that holds the
    point, or the grid row under it."""
    if title is None:
        return None
    # A button before a grid row: a bar of buttons may lie over the grid's last rows.
    for fresh in (False, True):
        best = None
        for name, ext in buttons(title, fresh):
            if inside(ext, x, y) and (best is None or ext[2] * ext[3] < best[2]):
                best = (title, name, ext[2] * ext[3])
        if best:
            return best[:2]
    row = row_under(title, x, y)
    # An empty row is the grid's spare space (or a bar over it not yet read): none.
    return (title, row) if row and row != 'row ' else None


class Looker:
    """What lies under the pointer, looked up again only when the pointer or the window on
    top changed (the look-ups over AT-SPI are slow)."""

    def __init__(self):
        self.key, self.found = None, None

    def __call__(self, at, windows):
        key = (at, top_step(windows))
        if key != self.key or self.found is None:
            self.key, self.found = key, under(*at, key[1])
        return self.found


class Watch:
    """The pointer watched five times a second: what lies under it (an entry each time that
    changes) and a marked shot once a second."""

    def __init__(self):
        self.seen, self.look = [], Looker()
        self.t0 = time.time()
        self.next_shot, self.shots = self.t0 + 1, 0

    def sample(self):
        wl.hold(0.2, 'the pointer, moved by the demonstration\'s own timer, is looked at five times a second')
        at = pointer()
        now = time.time()
        if now >= self.next_shot:
            self.shots += 1
            marked_shot(f's{self.shots:03d}', at, wait=False)
            self.next_shot = max(self.next_shot + 1, now + 0.5)
        windows = settled(ui.windows, [])
        u = settled(lambda: self.look(at, windows))
        if u and (not self.seen or self.seen[-1] != u):
            self.seen.append(u)
            print(f'{now - self.t0:6.1f}s pointer {at} on {u}', flush=True)
        return at, windows, u

    def elapsed(self):
        return time.time() - self.t0


_pending = []


def marked_shot(name, at, wait=True):
    """A shot with the pointer marked (a red circle); without `wait` it is taken and marked
    beside the walk, which goes on watching."""
    path = os.path.join(wl.shots, f'{wl.tag}{name}.png')
    x, y = at
    job = subprocess.Popen(['sh', '-c', 'import -window root "$1" && convert "$1" -fill none -stroke red '
                            '-strokewidth 3 -draw "$2" "$1"', 'shot', path, f'circle {x},{y} {x + 9},{y}'],
                           env=wl.session.env)
    _pending.append(job)
    if wait:
        for j in _pending:
            j.wait()
        _pending.clear()
    return path


def start(case, guided=False):
    page = wl.start()
    ui.click(ui.find(page, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    if guided:
        ui.menu_select(c, 'ケーススタディ(&K)', MENU[case][0], GUIDED[case])
        wl.boxes(1.5)  # the conditions screen's guide message
    ui.menu_select(c, 'ケーススタディ(&K)', *MENU[case], mouse=True)
    title, text = wl.message(QUESTION[case])
    check(title == 'ケーススタディ', f'start question titled {title!r}')


def settled(fn, default=None, tries=3):
    """fn() again when the window list changed under it (a tooltip came or went)."""
    for attempt in range(tries):
        try:
            return fn()
        except ui.Timeout:
            return default
        except Exception:  # noqa: BLE001
            if attempt == tries - 1:
                raise
            ui.sync()
    return default


def in_order(seen, expected):
    rest = iter(seen)
    return all(e in rest for e in expected)


def walk_back2():
    """Case 2 up to the ANOVA screen, then ◀ while its script runs."""
    files = case_files()
    start(2)
    watch = Watch()
    anova = None
    while watch.elapsed() < 120:
        at, windows, u = watch.sample()
        if '分散分析 ' in windows and anova is None:
            anova = watch.elapsed()
        # A few steps of the ANOVA script, then "◀" while it runs.
        if anova is not None and watch.elapsed() >= anova + 4:
            break
    seen = watch.seen
    check(in_order(seen, PLANNING), f'the pointer rested on {seen}; expected in this order {PLANNING}')
    check(anova is not None, 'the ANOVA screen did not come')
    if anova is None:
        return
    a = ui.wait_window('分散分析 ', timeout=2)
    table = ui.find(a, role='table')
    check(ui.table_size(table)[0] > 5, 'the ANOVA table is not built')
    check(any(ui.read_text(ui.table_cell(table, r, 1)) == 'St' for r in range(ui.table_size(table)[0])),
          'the ANOVA table has no St row')
    wl.shot('anova')
    back = [b for b in ui.find_all(a, role='button', name='◀') if b.extents[2] > 0]
    ui.click(back[0], mouse=True)
    still = pointer()
    for second in range(5):
        wl.hold(1, 'the stopped script may not move the pointer over five seconds')
        check(pointer() == still, f'the pointer moved {second + 1} s after ◀: {pointer()} from {still}')
    wl.shot('after-back')
    states = {b.name: b.enabled for b in ui.find_all(a, role='button') if b.name in ('Σe', 'Cal', 'k%')}
    print('after ◀:', ui.windows(), states, flush=True)
    check('工程平均 ' not in ui.windows(), 'the estimates screen came after ◀')
    check(list(states.values()).count(True) == 1, f'◀ left the ANOVA steps {states}: not one stage back')
    boxes(0.5)
    check(case_files() == files, 'a case file changed')
    ui.stop()


def anova_table():
    a = ui.wait_window('分散分析 ', timeout=2)
    return max([t for t in ui.find_all(a, role='table') if 'showing' in t.states], key=lambda t: t.extents[3])


def anova_rows():
    """Symbol -> row of the ANOVA table (read while the pointer rests on its first row)."""
    t = anova_table()
    rows = {}
    for r in range(ui.table_size(t)[0]):
        symbol = ui.read_text(ui.table_cell(t, r, 1))
        if symbol:
            rows[symbol] = r
    return rows


def anova_marks(rows, symbols=('AC', 'RD')):
    """Symbol -> the selection column (○) of these rows of the ANOVA table: a few cells only,
    so that the pointer's short rests on the next buttons are not missed while reading."""
    t = anova_table()
    return {s: ui.read_text(ui.table_cell(t, rows[s], 8)) for s in symbols if s in rows}


def hold_start_message(box, text):
    """The "始めます" message held open for 3 s: nothing may move; then OK."""
    at = pointer()
    marked_shot('start-message', at)
    wl.hold(3, 'the script waits while its message is open: the pointer stays for three seconds')
    check(pointer() == at, f'the pointer moved while "{text}" was open: {pointer()} from {at}')
    box.press('OK')


def guide_after_click(watch, guides):
    """A message while the pointer last rested on Σe or Cal of the ANOVA screen (its guide
    message): the pointer must be on that button as the screen now lays it out."""
    last = watch.seen[-1] if watch.seen else None
    if last not in (('分散分析 ', 'Σe'), ('分散分析 ', 'Cal')) or last[1] in guides:
        return
    at = pointer()
    buttons(last[0], fresh=True)  # where the buttons are now, after the screen grew
    now = settled(lambda: under(*at, last[0]))
    marked_shot(f'guide-after-{last[1]}', at)
    guides[last[1]] = now
    print(f'guide message after {last[1]}: the pointer at {at} on {now}', flush=True)
    check(now == last, f'the guide message after {last[1]} came with the pointer on {now}, not on {last[1]}')
    # The script waits on the message: the table is read as a screen reader reads it, its
    # hidden storage columns not among its column headers.
    heads = settled(lambda: ui.table_headers(anova_table()), [])
    print(f'ANOVA column headers: {heads}', flush=True)
    check(heads and all(h.strip() for h in heads), f'the ANOVA table publishes blank column headers: {heads}')


def walk_full(case, guided=False):
    """The whole case to the end of the confirmation screen's script."""
    files = case_files()
    start(case, guided)
    messages = []
    watch = Watch()
    marks = None
    rows = None
    confirm = None
    evaluated = grown = False
    guides = {}
    while watch.elapsed() < 300:
        box = settled(lambda: ui.message_box(timeout=0.05))
        if box is not None:
            title, text = tuple(box)
            print(f'{watch.elapsed():6.1f}s message {title!r} {text!r}', flush=True)
            messages.append(text)
            if guided:
                guide_after_click(watch, guides)
            if text.endswith('の工程平均を求めます'):
                hold_start_message(box, text)
            else:
                box.press('OK')
            continue
        at, windows, u = watch.sample()
        # Case 1's script rests on the table's rows first (time to read them); case 2's
        # goes straight to Σe, and its marks are not checked.
        if case == 1 and u and u[0] == '分散分析 ' and rows is None:
            rows = settled(anova_rows, {})
        if u == ('分散分析 ', 'Σe') and marks is None:
            marks = settled(lambda: anova_marks(rows or {}), {})
            print('○ in the ANOVA table:', marks, flush=True)
        if u == ('分散分析 ', 'Cal') and not grown:
            grown = True  # Σe laid the screen out for its table and moved it
            wl.work_area('the ANOVA screen after Σe')
        if u == ('工程平均 ', '▶') and not evaluated:
            evaluated = True  # the process mean is shown before the next button's click
            wl.shot('evaluation-process-mean')
            wl.work_area('the evaluation screen with its process mean')
        if 'まとめ ' in windows and confirm is None:
            confirm = watch.elapsed()
        if confirm is not None and watch.elapsed() >= confirm + 16:
            break
    seen = watch.seen
    if guided:
        check(set(guides) == {'Σe', 'Cal'}, f'no guide message came after {({"Σe", "Cal"} - set(guides))}')
        check('Totalの工程平均を求めます' in messages, f'messages on the way: {messages}')
    else:
        check(messages == ['Totalの工程平均を求めます'], f'messages on the way: {messages}')
    if case == 1:
        check(marks is not None and marks.get('AC') == '○' and marks.get('RD') == '○',
              f'before the pooling the rows AC and RD do not both carry ○: {marks}')
    estimates = [('工程平均 ', '始めます')] + [('工程平均 ', 'row ' + p) for p in PICKS[case]] + [
        ('工程平均 ', '新水準選択完了'), ('工程平均 ', '工程平均'), ('工程平均 ', '▶')]
    confirmation = [('まとめ ', 'Ｎ＝')] + ([('まとめ ', 'Ｒ選択')] if case == 1 else []) + [('まとめ ', '計算')]
    for part, expected in (('planning', PLANNING), ('ANOVA', ANOVA[case]), ('evaluation', estimates),
                           ('confirmation', confirmation)):
        check(in_order(seen, expected), f'{part}: the pointer rested on {seen}; expected in this order {expected}')
    check(confirm is not None, 'the confirmation screen did not come')
    if confirm is None:
        return
    k = ui.wait_window('まとめ ', timeout=2)
    wl.shot('confirmation')
    tables = sorted([t for t in ui.find_all(k, role='table') if 'showing' in t.states], key=lambda t: t.extents[1])
    limits = tables[1] if len(tables) > 1 else None
    n = [t for t in ui.find_all(k, role='text') if 'showing' in t.states and t.name == 'Ｎ＝']
    check(n and ui.read_text(n[0]) == '1', f'N reads {ui.read_text(n[0]) if n else None!r}')
    if limits is not None:
        row = [ui.read_text(ui.table_cell(limits, 0, c)) for c in range(ui.table_size(limits)[1])]
        print('limit row:', row, flush=True)
        if case == 1:
            check(row[0] == 'R1', f'the limit row is {row[0]!r}, not R1')
        check(len(row) > 2 and row[1] != '' and row[2].startswith('±') and len(row[2]) > 1,
              f'no process mean and limit for one run: {row}')
    means = tables[0] if tables else None
    if means is not None:
        cells = [ui.read_text(ui.table_cell(means, r, 1)) for r in range(ui.table_size(means)[0])]
        print('process means:', cells, flush=True)
        check(any(c for c in cells), 'the confirmation screen got no process mean')
    end = [b for b in ui.find_all(k, role='push button', name='終了') if b.extents[2] > 0]
    check(end and 'focused' in end[0].states, 'the focus is not on 終了')
    still = pointer()
    wl.hold(3, 'after the last script nothing moves for three seconds')
    check(pointer() == still, 'the pointer moved after the last script')
    check('工程平均 ' not in ui.windows() and '分散分析 ' not in ui.windows(), f'windows left: {ui.windows()}')
    check(case_files() == files, 'a case file changed')
    ui.stop()


def one(name):
    if name == 'back2':
        walk_back2()
    else:
        walk_full(int(name[-1]), guided=name.startswith('guided'))


args = [a for a in sys.argv[1:] if a != '--keep']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-demo')
wl.main({n: (lambda n=n: one(n)) for n in WALKS}, [a for a in args[2:] if a in WALKS] or list(WALKS),
        rerun=[wl.build, wl.out])
