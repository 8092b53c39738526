#!/usr/bin/python3
"""Kills dovrane with SIGKILL while a user types, and checks what the next start gives back.
Under Xvfb with a window manager (openbox unless WALK_WM names another) at 1024x768, over
AT-SPI with the pointer and the keyboard, each start of the program a phase of its own with
one recovery folder for all (XDG_STATE_HOME=OUT_DIR/state): the start page's 直交表, the data
tab's cells typed one after another (each value and when its Return was sent kept) until a
random moment, then kill -9; in the third quarter of the rounds the L16 road's data sheet (a
plan made and saved on the planning screens first, called up by "解析" and "呼出"; the
restored array study saved with 名前を付けて保存 before), its cells typed so; in the last
quarter the same study taken on to its confirmation screen (the sheet's data pasted whole, the
ANOVA screen's steps, the evaluation's picks A1 B2 and "工程平均", ▶), its "Ｎ＝" typed over
and over. The next start must say that the last run did not end cleanly and ask
"前回、保存されていない作業があります。復元しますか？"; はい, and the data tab, the sheet or the
confirmation screen shows every value typed up to 2 seconds before the kill (a margin of WALK_RECOVERY_SLACK seconds,
0.5 unless set, for the timer and the disk on a loaded machine) and nothing typed after it. Some
rounds cut the copy short or flip a byte of it after the kill: the start says the copy cannot
be read and moves it to unreadable/, and asks nothing. At the end いいえ moves the copy to
recovered/, 終了 ends cleanly (no copy, no marker left), and the start after it asks nothing.

Usage: tools/walk_recovery.py [BUILD_DIR] [OUT_DIR] [KILLS] [PHASE...]
KILLS (24 unless given) is the number of rounds that end in a kill; the phases (plan,
round-0 .. round-KILLS, declined-0 .. declined-2) run in turn through walklib's driver, each
in a process of its own, all of them unless named. The span between the last value typed
and the kill is held on purpose (wl.hold); every other wait is for its condition. Screenshots go to
OUT_DIR/shots, what fell short to OUT_DIR/faults.txt; the exit status is 1 when anything did.
"""
import glob
import json
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

TITLE = '直交表による計画と解析'
QUESTION = '前回、保存されていない作業があります。復元しますか？'
UNCLEAN = '前回、プログラムは正しく終了しませんでした。'
RUNS = 8  # L8 with one observation a run: the data tab's cells typed in turn
SHEET = 'データインプット '
# The L16 road: runs 1..8 of the sheet's first two sample columns.
SHEET_CELLS = [(run, col) for run in range(1, 9) for col in (1, 2)]
SLACK = float(os.environ.get('WALK_RECOVERY_SLACK', '0.5'))
CONFIRMATION = 'まとめ '
# The windows each road's study is restored in.
RESTORED_IN = {'arrays': TITLE, 'l16': SHEET, 'l16-later': CONFIRMATION}


def state_file():
    return os.path.join(wl.out, 'recovery-walk.json')


def load_state():
    try:
        with open(state_file()) as f:
            return json.load(f)
    except OSError:
        return {'expected': {}, 'typed': [], 'kill': None, 'damaged': None, 'road': 'arrays'}


def save_state(s):
    with open(state_file(), 'w') as f:
        json.dump(s, f)


def start_program():
    env = {'XDG_STATE_HOME': os.path.join(wl.out, 'state')}
    app = wl.launch(env=env, screen=os.environ.get('WALK_SCREEN', '1024x768'))
    ui.wait_window('計画 or 解析 ', timeout=30)
    return app


def data_table(w):
    found = [t for t in ui.find_all(w, role='table', name='データ') if 'showing' in t.states]
    return found[0] if found else None


def to_data_tab(w):
    ui.click(ui.find(w, role='page tab', name='データ'), mouse=True)
    deadline = time.time() + 10
    while time.time() < deadline:
        t = data_table(w)
        if t:
            return t
        time.sleep(0.1)
    wl.fault('the data tab shows no table')
    return None


def keys(road):
    if road == 'l16-later':
        return ['N']
    return [str(r) for r in range(1, RUNS + 1)] if road == 'arrays' else [f'{r},{c}' for r, c in SHEET_CELLS]


def shown_cells(w, road):
    """What the road's cells show ('' for none): run r's observation of the data tab ('r'),
    the sheet's run r, column c ('r,c')."""
    cells = {}
    if road == 'l16-later':
        return {'N': ui.read_text(wl.text_box(w, 'Ｎ＝'))}
    if road == 'arrays':
        t = to_data_tab(w)
        rows = ui.table_texts(t) if t else []
        for r in range(1, RUNS + 1):
            cells[str(r)] = rows[r][0] if r < len(rows) and rows[r] else ''
        return cells
    grid = wl.sheet_grid(w)
    for r, c in SHEET_CELLS:
        wl.scroll_into_view(grid, r - 1, c)
        cells[f'{r},{c}'] = ui.read_text(ui.table_cell(grid, r - 1, c))
    return cells


def applied(expected, typed):
    cells = dict(expected)
    for key, value, _ in typed:
        cells[str(key)] = value
    return cells


def same(shown, wanted, road):
    def one(a, b):
        if a == b:
            return True
        try:
            return a != '' and b != '' and float(a) == float(b)
        except ValueError:
            return False
    return all(one(shown.get(k, ''), wanted.get(k, '')) for k in keys(road))


def next_box(timeout=15):
    try:
        box = ui.message_box(timeout=timeout)
    except ui.Timeout:
        return None
    return box


def check_restart(s):
    """The start after a kill: the question (or the words of a damaged copy) and what はい gives."""
    box = next_box()
    if not wl.check(box is not None, f'no question after the kill of round {s["round"] - 1}'):
        return None
    title, text = tuple(box)
    print('message:', repr(title), repr(text), flush=True)
    if s['damaged']:
        wl.check('読み込めません' in text and 'unreadable' in text and QUESTION not in text,
                 f'a damaged copy ({s["damaged"]}) was said as {text!r}')
        box.press('OK')
        wl.check(len(glob.glob(os.path.join(wl.out, 'state', 'dovrane', 'unreadable', '*'))) >= 1,
                 'the damaged copy is not in unreadable/')
        wl.check(next_box(2) is None, 'a question after the damaged copy')
        s['expected'] = {}
        return None
    wl.check(QUESTION in text.split('\n') and UNCLEAN in text.split('\n'), f'the start after the kill said {text!r}')
    box.press('はい(&Y)')
    road = s['road']
    if road == 'l16-later':
        # The restore takes the evaluation's steps again: what they say is answered on the way.
        deadline = time.time() + 30
        while CONFIRMATION not in ui.windows() and time.time() < deadline:
            wl.boxes(0.5)
    w = ui.wait_window(RESTORED_IN[road], timeout=20)
    if road != 'arrays':
        wl.boxes(0.8)
    shown = shown_cells(w, road)
    # What was typed before the kill, as a prefix: every value sent 2 seconds (and the
    # slack) before the kill is there, and nothing after the kill.
    typed = s['typed']
    must = sum(1 for _, _, sent in typed if sent <= s['kill'] - 2.0 - SLACK)
    fits = [k for k in range(len(typed) + 1) if same(shown, applied(s['expected'], typed[:k]), road)]
    if wl.check(fits and max(fits) >= must,
                f'round {s["round"] - 1}: restored {shown}; typed {typed}, killed at {s["kill"]:.2f}; '
                f'{must} values were sent 2 s before the kill, the restored data fit {fits}'):
        late = [s['kill'] - typed[k - 1][2] for k in fits if k > 0]
        print(f'restored the first {max(fits)} of {len(typed)} values typed (the last of them '
              f'{min(late) if late else 0:.2f} s before the kill; {must} needed)', flush=True)
    s['expected'] = shown
    wl.shot(f'restored-{s["round"]}')
    return w


def sheet_rows():
    """The whole sheet's data: three samples a run, A (column 1) and B (column 2) strong."""
    rows = []
    for run in range(1, 17):
        a = 4 if wl.level(1, run) == 1 else -4
        b = 3 if wl.level(2, run) == 1 else -3
        rows.append([f'{50 + a + b + ((run * 7 + k * 5) % 9) * 0.3:.1f}' for k in (1, 2, 3)])
    return rows


def to_confirmation(d):
    """From the data sheet `d`: the data pasted whole, "分散分析表へ", the ANOVA screen's steps,
    ▶, A1 and B2 picked with their process mean, ▶: the confirmation window."""
    grid = wl.sheet_grid(d)
    # The sheet's first focus after a call-up reminds of the plan: that note answered.
    wl.click_table_cell(grid, 0, 1)
    wl.boxes(0.8)
    wl.xdo('key', 'Escape')
    wl.paste_block(d, grid, sheet_rows(), 0, 1)
    wl.boxes(0.5)
    a = wl.open_anova(d)
    wl.anova_steps(a)
    wl.click_button(a, '▶', wait=1.0)
    e = ui.wait_window('工程平均 ', timeout=15)
    wl.boxes(0.8)
    wl.estimate_new(e, ['A1', 'B2'])
    wl.click_button(e, '▶', wait=1.0)
    wl.boxes(0.8)
    return ui.wait_window(CONFIRMATION, timeout=15)


def type_and_kill(app, w, s, rnd):
    road = s['road']
    if road == 'l16-later':
        type_runs_and_kill(app, w, s, rnd)
        return
    t = to_data_tab(w) if road == 'arrays' else wl.sheet_grid(w)
    if not t:
        return
    if road != 'arrays':
        # The sheet's first focus after a call-up reminds of the plan: that note answered.
        wl.click_table_cell(t, 0, 1)
        wl.boxes(0.8)
        wl.xdo('key', 'Escape')
    length = rnd.uniform(0.3, 7.0)
    start = time.time()
    s['typed'], s['kill'] = [], None
    save_state(s)
    while time.time() - start < length:
        value = f'{rnd.randint(-999, 999)}.{rnd.randint(0, 99):02d}'
        if road == 'arrays':
            key = str(rnd.randint(1, RUNS))
            wl.click_table_cell(t, int(key), 0)
        else:
            run, col = rnd.choice(SHEET_CELLS)
            key = f'{run},{col}'
            wl.click_table_cell(t, run - 1, col)
        wl.xdo('type', '--delay', '20', '--', value)
        wl.xdo('key', 'Return')
        s['typed'].append((key, value, time.time()))
    # Sometimes at once, sometimes after the copy's delay has passed.
    wl.hold(rnd.choice([0.0, 0.1, 0.5, 1.0, 1.9, 2.1, 3.0]),
            'the program writes its copy on a clock of its own (within 2 s of a change): the kill comes '
            'at a chosen moment of that span')
    s['kill'] = time.time()
    app.kill()
    print(f'killed after {len(s["typed"])} values, {s["kill"] - start:.2f} s', flush=True)


def type_runs_and_kill(app, w, s, rnd):
    """The confirmation screen's "Ｎ＝" typed over with one digit after another (each a whole
    value: the text selected and replaced by one key) until a random moment, then kill -9."""
    box = wl.text_box(w, 'Ｎ＝')
    length = rnd.uniform(0.3, 7.0)
    start = time.time()
    s['typed'], s['kill'] = [], None
    save_state(s)
    while time.time() - start < length:
        value = str(rnd.randint(1, 9))
        ui.click(box, mouse=True)
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', '--', value)
        s['typed'].append(('N', value, time.time()))
    wl.hold(rnd.choice([0.0, 0.1, 0.5, 1.0, 1.9, 2.1, 3.0]),
            'the program writes its copy on a clock of its own (within 2 s of a change): the kill comes '
            'at a chosen moment of that span')
    s['kill'] = time.time()
    app.kill()
    print(f'killed after {len(s["typed"])} values, {s["kill"] - start:.2f} s', flush=True)


def damage(s, rnd):
    copies = glob.glob(os.path.join(wl.out, 'state', 'dovrane', '*.dvrec'))
    s['damaged'] = None
    if not copies:
        return
    how = 'cut' if (s['round'] // 7) % 2 == 0 else 'flip'
    with open(copies[0], 'rb') as f:
        data = f.read()
    if how == 'cut':
        data = data[:rnd.randint(0, len(data) - 1)]
    else:
        i = rnd.randint(0, len(data) - 1)
        data = data[:i] + bytes([data[i] ^ 0x10]) + data[i + 1:]
    with open(copies[0], 'wb') as f:
        f.write(data)
    s['damaged'] = how


def round_phase(number, kills):
    s = load_state()
    s['round'] = number
    rnd = random.Random(1000 + number)
    app = start_program()
    w = None
    if number > 0:
        w = check_restart(s)
    if number == kills:
        # The last start: いいえ to nothing more; the copy given up by いいえ at a question
        # is tested by the next phase's start, so here the study is ended without saving.
        # The restored data is changed: the end asks, いいえ ends the program cleanly.
        if w:
            ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)' if s['road'] == 'arrays' else '終了(&X)')
            box = next_box(10)
            if wl.check(box is not None and 'セーブしますか？' in tuple(box)[1], 'ending over a restored study asked nothing'):
                box.press('いいえ(&N)')
            if s['road'] == 'l16-later':
                # The sheet's data, the picks and the inputs: each asked about in turn.
                print('asked at the end:', wl.boxes(2.0), flush=True)
        if s['road'] == 'arrays' or not w:
            start = ui.wait_window('計画 or 解析 ', timeout=10)
            ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
            wl.boxes(1.0)
        app.wait(20)
        left = os.listdir(os.path.join(wl.out, 'state', 'dovrane'))
        wl.check(not [f for f in left if f.endswith('.dvrec') or f.startswith('running-')],
                 f'the clean end left {left}')
        save_state(s)
        return
    road = 'arrays' if number < kills // 2 else 'l16' if number < 3 * kills // 4 else 'l16-later'
    if w is not None and s['road'] == 'arrays' and road != 'arrays':
        # To the other road: the restored array study saved (its copy goes with it), then its
        # window closed without a question. (Changes given up by いいえ stay with the window
        # while the program runs, and so does their copy.)
        study = os.path.join(wl.out, 'arrays-study.txt')
        wl.remove(study)
        ui.menu_select(w, 'ファイル(&F)', '名前を付けて保存(&A)...')
        wl.file_dialog('save', study)
        wl.boxes(0.6)
        wl.check(wl.file_written(study), 'the restored array study was not saved')
        copies = os.path.join(wl.out, 'state', 'dovrane', '*.dvrec')
        wl.until(lambda: not glob.glob(copies), 10, 'the copy to go after the save')
        left = glob.glob(copies)
        wl.check(not left, f'the copy stays after the save: {left}')
        ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
        seen = wl.boxes(1.0)
        wl.check(not seen, f'closing a saved study brought {seen}')
        w, s['expected'] = None, {}
    if w is not None and s['road'] == 'l16' and road == 'l16-later':
        # The restored sheet taken on to the confirmation screen.
        w, s['expected'] = to_confirmation(w), {}
    s['road'] = road
    if w is None:
        start = ui.wait_window('計画 or 解析 ', timeout=10)
        if road == 'arrays':
            wl.click_button(start, '直交表', wait=1.0)
            w = ui.wait_window(TITLE, timeout=15)
        else:
            ui.click(ui.find(start, role='button', name='解析'), mouse=True)
            d = ui.wait_window(SHEET, timeout=10)
            ui.click(ui.find(d, role='button', name='呼出'), mouse=True)
            wl.file_dialog('open', os.path.join(wl.out, 'plan.txt'))
            wl.boxes(0.6)
            w = ui.wait_window(SHEET, timeout=10)
            if road == 'l16-later':
                w = to_confirmation(w)
    type_and_kill(app, w, s, rnd)
    if number % 7 == 5:
        damage(s, rnd)
    else:
        s['damaged'] = None
    save_state(s)


def declined_phase(step):
    """A copy declined is not offered again: a value typed and killed past the copy's delay
    (step 0), いいえ to the question (1), a start that asks nothing (2); each start of the
    program a phase of its own."""
    app = start_program()
    if step == 0:
        start = ui.wait_window('計画 or 解析 ', timeout=10)
        wl.click_button(start, '直交表', wait=1.0)
        w = ui.wait_window(TITLE, timeout=15)
        t = to_data_tab(w)
        wl.click_table_cell(t, 1, 0)
        wl.xdo('type', '42')
        wl.xdo('key', 'Return')
        copy = os.path.join(wl.out, 'state', 'dovrane', f'arrays-{app.pid}.dvrec')
        wl.check(wl.file_written(copy, 10), 'no copy of the value typed within 10 s')
        app.kill()
        return
    if step == 1:
        box = next_box()
        if wl.check(box is not None and QUESTION in tuple(box)[1], 'no question after the last kill'):
            box.press('いいえ(&N)')
        wl.check(glob.glob(os.path.join(wl.out, 'state', 'dovrane', 'recovered', '*.dvrec')),
                 'いいえ left nothing in recovered/')
    else:
        box = next_box(4)
        wl.check(box is None, f'the declined copy was offered again: {tuple(box) if box else ""}')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
    wl.boxes(1.0)
    app.wait(20)


def plan_phase():
    """The L16 road's plan, made on the planning screens and saved, for the rounds to call up."""
    wl.launch(screen=os.environ.get('WALK_SCREEN', '1024x768'),
              env={'XDG_STATE_HOME': os.path.join(wl.out, 'state-plan')})
    start = ui.wait_window('計画 or 解析 ', timeout=30)
    wl.conditions(start, samples=3)
    wl.graph_choice()
    wl.graph1({}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(wl.out, 'plan.txt'))
    d = ui.wait_window(SHEET, timeout=10)
    wl.boxes(0.5)
    ui.menu_select(d, 'ファイル(&F)', '終了(&X)')
    wl.boxes(1.0)
    wl.check(os.path.exists(os.path.join(wl.out, 'plan.txt')), 'the plan was not saved')


args = [a for a in sys.argv[1:] if not a.startswith('--')]
KILLS = int(args[2]) if len(args) > 2 else 24
# The phases, each a start of the program: the plan, the rounds (all but the last end in a
# kill) and the three starts of a declined copy.
PHASES = {'plan': plan_phase}
PHASES.update({f'round-{n}': (lambda n=n: round_phase(n, KILLS)) for n in range(KILLS + 1)})
PHASES.update({f'declined-{n}': (lambda n=n: declined_phase(n)) for n in range(3)})
phases = [a for a in args[3:] if a in PHASES] or list(PHASES)
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-recovery')


if __name__ == '__main__':
    if '--keep' not in sys.argv[1:]:
        # A walk from the start: one recovery folder for all its starts, begun empty.
        import shutil
        wl.remove(state_file())
        shutil.rmtree(os.path.join(wl.out, 'state'), ignore_errors=True)
    wl.main(PHASES, phases, rerun=[wl.build, wl.out, str(KILLS)])
