#!/usr/bin/python3
"""Kills dovrane with SIGKILL while a user types, and checks what the next start gives back.
Under Xvfb with a window manager (openbox unless WALK_WM names another) at 1024x768, over
AT-SPI with the pointer and the keyboard, each start of the program a phase of its own with
one recovery folder for all (XDG_STATE_HOME=OUT_DIR/state): the start page's 直交表, the data
tab's cells typed one after another (each value and when its Return was sent kept) until a
random moment, then kill -9. The next start must say that the last run did not end cleanly
and ask "前回、保存されていない作業があります。復元しますか？"; はい, and the data tab shows every
value typed up to 2 seconds before the kill (a margin of WALK_RECOVERY_SLACK seconds, 0.5
unless set, for the timer and the disk on a loaded machine) and nothing typed after it. Some
rounds cut the copy short or flip a byte of it after the kill: the start says the copy cannot
be read and moves it to unreadable/, and asks nothing. At the end いいえ moves the copy to
recovered/, 終了 ends cleanly (no copy, no marker left), and the start after it asks nothing.

Usage: tools/walk_recovery.py [BUILD_DIR] [OUT_DIR] [KILLS]
KILLS (24 unless given) is the number of rounds that end in a kill. Screenshots go to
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
SLACK = float(os.environ.get('WALK_RECOVERY_SLACK', '0.5'))


def state_file():
    return os.path.join(wl.out, 'recovery-walk.json')


def load_state():
    try:
        with open(state_file()) as f:
            return json.load(f)
    except OSError:
        return {'expected': {}, 'typed': [], 'kill': None, 'damaged': None}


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


def shown_cells(w):
    """Run r's observation as the data tab shows it ('' for none), r = 1..RUNS."""
    t = to_data_tab(w)
    rows = ui.table_texts(t) if t else []
    cells = {}
    for r in range(1, RUNS + 1):
        cells[str(r)] = rows[r][0] if r < len(rows) and rows[r] else ''
    return cells


def applied(expected, typed):
    cells = dict(expected)
    for run, value, _ in typed:
        cells[str(run)] = value
    return cells


def same(shown, wanted):
    return all((shown.get(str(r), '') == wanted.get(str(r), '')) or
               (wanted.get(str(r), '') and shown.get(str(r), '') and
                float(shown[str(r)]) == float(wanted[str(r)])) for r in range(1, RUNS + 1))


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
    w = ui.wait_window(TITLE, timeout=15)
    shown = shown_cells(w)
    # What was typed before the kill, as a prefix: every value sent 2 seconds (and the
    # slack) before the kill is there, and nothing after the kill.
    typed = s['typed']
    must = sum(1 for _, _, sent in typed if sent <= s['kill'] - 2.0 - SLACK)
    fits = [k for k in range(len(typed) + 1) if same(shown, applied(s['expected'], typed[:k]))]
    if wl.check(fits and max(fits) >= must,
                f'round {s["round"] - 1}: restored {shown}; typed {typed}, killed at {s["kill"]:.2f}; '
                f'{must} values were sent 2 s before the kill, the restored data fit {fits}'):
        late = [s['kill'] - typed[k - 1][2] for k in fits if k > 0]
        print(f'restored the first {max(fits)} of {len(typed)} values typed (the last of them '
              f'{min(late) if late else 0:.2f} s before the kill; {must} needed)', flush=True)
    s['expected'] = shown
    wl.shot(f'restored-{s["round"]}')
    return w


def type_and_kill(app, w, s, rnd):
    t = to_data_tab(w)
    if not t:
        return
    length = rnd.uniform(0.3, 7.0)
    start = time.time()
    s['typed'], s['kill'] = [], None
    save_state(s)
    while time.time() - start < length:
        run = rnd.randint(1, RUNS)
        value = f'{rnd.randint(-999, 999)}.{rnd.randint(0, 99):02d}'
        wl.click_table_cell(t, run, 0)
        wl.xdo('type', '--delay', '20', value)
        wl.xdo('key', 'Return')
        s['typed'].append((run, value, time.time()))
    # Sometimes at once, sometimes after the copy's delay has passed.
    time.sleep(rnd.choice([0.0, 0.1, 0.5, 1.0, 1.9, 2.1, 3.0]))
    s['kill'] = time.time()
    app.kill()
    print(f'killed after {len(s["typed"])} values, {s["kill"] - start:.2f} s', flush=True)


def damage(s, rnd):
    copies = glob.glob(os.path.join(wl.out, 'state', 'dovrane', '*.dvrec'))
    s['damaged'] = None
    if not copies:
        return
    how = rnd.choice(['cut', 'flip'])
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
        if w:
            ui.menu_select(w, 'ファイル(&F)', '閉じる(&X)')
            box = next_box(10)
            if wl.check(box is not None and 'データをセーブしますか？' in tuple(box)[1], 'closing a restored study asked nothing'):
                box.press('いいえ(&N)')
        start = ui.wait_window('計画 or 解析 ', timeout=10)
        ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
        wl.boxes(1.0)
        app.wait(20)
        left = os.listdir(os.path.join(wl.out, 'state', 'dovrane'))
        wl.check(not [f for f in left if f.endswith('.dvrec') or f.startswith('running-')],
                 f'the clean end left {left}')
        save_state(s)
        return
    if w is None:
        start = ui.wait_window('計画 or 解析 ', timeout=10)
        wl.click_button(start, '直交表', wait=1.0)
        w = ui.wait_window(TITLE, timeout=15)
    type_and_kill(app, w, s, rnd)
    if number % 7 == 5:
        damage(s, rnd)
    else:
        s['damaged'] = None
    save_state(s)


def declined_phase():
    """A copy declined is not offered again."""
    s = load_state()
    app = start_program()
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    wl.click_button(start, '直交表', wait=1.0)
    w = ui.wait_window(TITLE, timeout=15)
    t = to_data_tab(w)
    wl.click_table_cell(t, 1, 0)
    wl.xdo('type', '42')
    wl.xdo('key', 'Return')
    time.sleep(3.0)  # past the copy's delay: the copy is on the disk
    app.kill()
    app = start_program()
    box = next_box()
    if wl.check(box is not None and QUESTION in tuple(box)[1], 'no question after the last kill'):
        box.press('いいえ(&N)')
    wl.check(glob.glob(os.path.join(wl.out, 'state', 'dovrane', 'recovered', '*.dvrec')), 'いいえ left nothing in recovered/')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
    wl.boxes(1.0)
    app.wait(20)
    app = start_program()
    box = next_box(4)
    wl.check(box is None, f'the declined copy was offered again: {tuple(box) if box else ""}')
    start = ui.wait_window('計画 or 解析 ', timeout=10)
    ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
    app.wait(20)
    save_state(s)


def walk(kills):
    for number in range(kills + 1):
        wl.phase([sys.executable, os.path.abspath(__file__), wl.build, wl.out, str(kills), '--round', str(number)],
                 f'round-{number}')
    wl.phase([sys.executable, os.path.abspath(__file__), wl.build, wl.out, str(kills), '--declined'], 'declined')


if __name__ == '__main__':
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    inner = [a for a in sys.argv[1:] if a.startswith('--')]
    kills = int(args[2]) if len(args) > 2 else 24
    if not inner:
        wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-recovery', number_shots=False)
        wl.remove(wl.faults_file, state_file())
        import shutil
        shutil.rmtree(os.path.join(wl.out, 'state'), ignore_errors=True)
        walk(kills)
        sys.exit(1 if wl.faulty() else 0)
    wl.setup(args[0], args[1], shot_tag=f'{sys.argv[-1]}-', watched=False)
    try:
        if inner[0] == '--declined':
            declined_phase()
        else:
            round_phase(int(sys.argv[-1]), kills)
    except Exception:
        wl.shot('STOPPED')
        raise
    finally:
        ui.stop()
