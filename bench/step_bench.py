#!/usr/bin/python3
"""How long the step windows take to open, and what a round trip over them keeps.

Drives dovrane on Xvfb (1280x1024) through ROUNDS round trips over the analysis screens of
one study, each click a real pointer click, and prints for each action the time from the
click to the last paint it brought (the program's paint probe, DOVRANE_PAINT_PROBE: the
time to the end of the last paint followed by 0.6 s without one, a blinking caret left
out, the paints after the pointer moves on to answer a note left to the move), the same
presses as the X server saw them (bench/damage_probe.py, a process of its own: the time from the
press to the last rectangle the server drew before the screen stayed still 0.3 s, both by the
server's clock; the log kept in WORK_DIR/damage.txt), and the memory after each round:

  data sheet  "分散分析表へ"                          -> the ANOVA window
  ANOVA       steps 1 to 3 (誤差統合, 評価, 寄与率), next -> the evaluation window
  evaluation  "始めます" (its note answered), "新水準選択完了", "工程平均", the line graph
              (toolbar "グラフ"), next                -> the confirmation window
  back        ◀ from the confirmation, ◀ from the evaluation, ◀ four times from the
              ANOVA window (step by step to the data sheet)

The study (measured data, two samples per run, the outer factor R at two levels) is
planned once through the program and kept in WORK_DIR (plan.txt, data.txt). Where each
control lies is learned once over AT-SPI (a run with the accessibility bridge on, through
tools/uidrive.py); the measured runs click those points with xdotool (and look up the
windows shown, a process for each, only once the probe has told the click's time), the bridge
off unless --bridge on (then the program publishes its widgets to a running AT-SPI bus, as
it does for a screen reader). A run starts the program, "解析", calls up the plan, opens
the data, then takes the rounds.

  bench/step_bench.py [--build DIR] [--rounds N] [--bridge off|on]
                      [--recovery on|off] [--work DIR] [--relearn]

With --recovery off the program runs without its recovery copies (DOVRANE_RECOVERY=off), to
compare with the copies made as every run makes them (on, the default).

BUILD is an optimised build tree (default build-release, which ./run.sh configures and
builds), used as it is; on a machine where none was built: cmake -S . -B build-release -G
Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target dovrane. Without the paint probe in the program
(an older build) the times are left out and the memory is still measured. Prints the load
average with every round. Needs what tools/walklib.py needs.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tools'))
sys.dont_write_bytecode = True

SCREEN = '1280x1024x24'
DATA_SHEET, ANOVA, EVALUATION, CONFIRMATION = 'データインプット ', '分散分析 ', '工程平均 ', 'まとめ '
LINE_GRAPH = '折れ線グラフ'

# The round: (label, window, how the control is found, window shown after, timed).
ROUND = [
    ('分散分析表へ', DATA_SHEET, {'name': '分散分析表へ'}, ANOVA, True),
    ('ANOVA step 1', ANOVA, {'description': '誤差（〇印）を決定後このボタンをクリック'}, ANOVA, True),
    ('ANOVA step 2', ANOVA, {'description': '計算します'}, ANOVA, True),
    ('ANOVA step 3', ANOVA, {'description': '寄与率を表示します'}, ANOVA, True),
    ('next to the evaluation', ANOVA, {'description': '工程平均算出画面へ'}, EVALUATION, True),
    ('始めます', EVALUATION, {'name': '始めます'}, EVALUATION, False),
    ('新水準選択完了', EVALUATION, {'name': '新水準選択完了'}, EVALUATION, False),
    ('工程平均', EVALUATION, {'name': '工程平均'}, EVALUATION, False),
    ('line graph', EVALUATION, {'name': 'グラフ'}, LINE_GRAPH, True),
    ('next to the confirmation', EVALUATION, {'description': '確認実験とフイードバック画面へ'}, CONFIRMATION, True),
    ('◀ from the confirmation', CONFIRMATION, {'name': '◀'}, EVALUATION, True),
    ('◀ from the evaluation', EVALUATION, {'name': '◀'}, ANOVA, True),
    ('◀ from ANOVA step 3', ANOVA, {'name': '◀'}, ANOVA, True),
    ('◀ from ANOVA step 2', ANOVA, {'name': '◀'}, ANOVA, True),
    ('◀ from ANOVA step 1', ANOVA, {'name': '◀'}, ANOVA, True),
    ('◀ from the ANOVA table', ANOVA, {'name': '◀'}, DATA_SHEET, True),
]


def load():
    return ' '.join(open('/proc/loadavg').read().split()[:3])


# ---------------------------------------------------------------- the study, planned once

def sheet_rows():
    """Two outer levels of (two samples, the count) for each run: A and B strong."""
    rows = []
    for run in range(1, 17):
        a_eff = 3 if run <= 8 else -3
        b_eff = 2 if (run - 1) % 8 < 4 else -2
        cells = []
        for level in (1, 2):
            for sample in (1, 2):
                cells.append(f'{50 + a_eff + b_eff + level * 1.5 + ((run * 7 + sample * 5 + level) % 9) * 0.4:.1f}')
            cells.append('2')
        rows.append(cells)
    return rows


def plan_study(build, work):
    import walklib as wl
    ui = wl.ui
    wl.setup(build, work, watched=False)
    wl.launch({'XDG_CONFIG_HOME': os.path.join(work, 'cfg-study')})
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    wl.conditions(start, outer=2, samples=2)
    wl.graph_choice()
    wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    wl.confirm_and_next('直交表 ')
    wl.confirm_and_next('スペックまとめ ')
    wl.save_plan(os.path.join(work, 'plan.txt'))
    d = ui.wait_window(DATA_SHEET, timeout=8)
    wl.paste_block(d, wl.sheet_grid(d), sheet_rows(), 0, 1)
    wl.boxes(0.5)
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    wl.message('データをセーブしますか', press='はい(Y)')
    wl.file_dialog('save', os.path.join(work, 'data.txt'))
    wl.message('データをセーブしました')
    ui.wait_window(ANOVA, timeout=15)
    ui.stop()
    if wl.faulty():
        sys.exit('step_bench.py: planning the study fell short; see ' + wl.faults_file)


# ---------------------------------------------------------------- where the controls lie

def learn(build, work):
    """One run over AT-SPI: the point of every control the runs click, and the notes and
    dialogs that come on the way, saved to WORK/points.json."""
    import walklib as wl
    ui = wl.ui
    wl.setup(build, work, watched=False)
    wl.launch({'XDG_CONFIG_HOME': os.path.join(work, 'cfg-learn')})
    steps = []

    def point(widget):
        x, y, w, h = widget.extents
        return [x + w // 2, y + h // 2]

    def followups():
        """The notes that come now, each answered by the pointer: [(title, point)]."""
        got = []
        while True:
            try:
                box = ui.message_box(timeout=1.0)
            except ui.Timeout:
                return got
            title, text = tuple(box)
            buttons = [b for b in ui.find_all(box.widget, role='button') if 'showing' in b.states]
            names = [b.name for b in buttons]
            choice = next((n for n in names if n.startswith('いいえ')), None) or next(
                (n for n in names if n == 'OK'), names[0])
            target = buttons[names.index(choice)]
            got.append({'note': title, 'text': text, 'point': point(target)})
            ui.click(target, mouse=True)

    def open_file(path):
        """The open dialog: the point of its file name box; the path typed there."""
        d = ui.wait_window('開く', timeout=8)
        box = next((b for name in ('ファイル名(N):', 'ファイル名:', 'File name:')
                    for b in ui.find_all(d, role='text', name=name)), None)
        if box is None:
            box = [t for t in ui.find_all(d, role='text') if 'showing' in t.states][-1]
        p = point(box)
        ui.mouse_click(tuple(p))
        wl.xdo('key', 'ctrl+a')
        wl.xdo('type', '--delay', '20', path)
        wl.xdo('key', 'Return')
        wl.window_gone('開く')
        return {'dialog': '開く', 'point': p, 'file': os.path.basename(path)}

    def step(label, window, find, after, timed, setup=False, dialog=None):
        w = ui.wait_window(window, timeout=15)
        found = [b for b in ui.find_all(w, role='button', **find) if 'showing' in b.states]
        if not found:
            found = [b for b in ui.find_all(w, **find) if 'showing' in b.states]
        if not found:
            sys.exit(f'step_bench.py: no control {find} on {window!r}')
        p = point(found[0])
        ui.click(found[0], mouse=True)
        s = {'label': label, 'window': window, 'point': p, 'after': after, 'timed': timed, 'setup': setup,
             'then': []}
        if dialog:
            s['then'].append(open_file(os.path.join(work, dialog)))
        s['then'] += followups()
        ui.wait_window(after, timeout=15)
        s['then'] += followups()
        print(f'{label:28s} {p} then {s["then"]}', flush=True)
        steps.append(s)

    step('解析', '計画 or 解析 ', {'name': '解析'}, DATA_SHEET, False, setup=True)
    step('呼出', DATA_SHEET, {'name': '呼出'}, DATA_SHEET, False, setup=True, dialog='plan.txt')
    step('開く', DATA_SHEET, {'name': '開く'}, DATA_SHEET, False, setup=True, dialog='data.txt')
    for label, window, find, after, timed in ROUND:
        step(label, window, find, after, timed)
    ui.screenshot(os.path.join(work, 'learned-end.png'))
    ui.stop()
    with open(os.path.join(work, 'points.json'), 'w') as f:
        json.dump(steps, f, ensure_ascii=False, indent=1)


# ---------------------------------------------------------------- the measured runs

class Screen:
    """The X display of a measured run: its own Xvfb, or a session of the walks' driver (with
    the AT-SPI bus) when the bridge is on."""

    def __init__(self, bridge):
        self.session = None
        if bridge:
            from walklib import ui
            self.session = ui.start_session(screen=SCREEN)
            self.env = dict(self.session.env, QT_ACCESSIBILITY='1', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
            self.display = self.session.display
            return
        rfd, wfd = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(wfd), '-screen', '0', SCREEN, '-nolisten', 'tcp',
                                      '-noreset'], pass_fds=(wfd,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(wfd)
        with os.fdopen(rfd) as f:
            self.display = ':' + f.readline().strip()
        self.env = {k: v for k, v in os.environ.items() if k not in ('QT_LINUX_ACCESSIBILITY_ALWAYS_ON',
                                                                      'AT_SPI_BUS_ADDRESS')}
        self.env.update(DISPLAY=self.display, QT_ACCESSIBILITY='0', DBUS_SESSION_BUS_ADDRESS='disabled:')

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True).stdout

    def shown(self):
        """The titles of the viewable top-level windows."""
        titles = []
        for line in self.x('xwininfo', '-root', '-children').splitlines():
            m = re.match(r'\s+(0x[0-9a-f]+) "(.*)":', line)
            if m:
                info = self.x('xwininfo', '-id', m.group(1))
                if 'IsViewable' in info:
                    titles.append(m.group(2))
        return titles

    def wait_shown(self, title, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if title in self.shown():
                return True
            time.sleep(0.1)
        return False

    def answered(self):
        """The program has handled what was sent to it and painted what that brought (its
        answers to the pings of the walks' driver)."""
        from walklib import ui
        ui.answered(self.display, {self.pid})

    def click(self, p):
        self.x('xdotool', 'mousemove', '--sync', str(p[0]), str(p[1]))
        self.answered()  # the hover repaint before the press
        self.x('xdotool', 'click', '1')

    def stop(self):
        if self.session:
            self.session.stop()
        else:
            self.xvfb.kill()
            self.xvfb.wait()


def memory(pid):
    out = {}
    for line in open(f'/proc/{pid}/status'):
        key, _, value = line.partition(':')
        if key in ('VmRSS', 'RssAnon', 'RssFile', 'RssShmem'):
            out[key] = int(value.split()[0]) / 1024
    return out


def measure(build, work, rounds, bridge, recovery=True):
    steps = json.load(open(os.path.join(work, 'points.json')))
    program = os.path.join(build, 'app', 'dovrane', 'dovrane')
    screen = Screen(bridge)
    probe = tempfile.NamedTemporaryFile(prefix='step-bench-', suffix='.txt', delete=False).name
    config = tempfile.mkdtemp(prefix='step-bench-cfg-')
    env = dict(screen.env, QT_QPA_PLATFORM='xcb', XDG_CONFIG_HOME=config, XDG_STATE_HOME=config, LANG='ja_JP.UTF-8',
               DOVRANE_PAINT_PROBE=probe)
    if not recovery:
        env['DOVRANE_RECOVERY'] = 'off'
    damage_log = os.path.join(work, 'damage.txt')  # the X server's own view of the run
    damage = subprocess.Popen([sys.executable, os.path.join(ROOT, 'bench', 'damage_probe.py'), screen.display,
                               damage_log], env=screen.env)
    deadline = time.monotonic() + 10
    while not (os.path.exists(damage_log) and open(damage_log).readline()) and time.monotonic() < deadline:
        time.sleep(0.05)
    app = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    screen.pid = app.pid
    presses = [0]

    def reports():
        with open(probe) as f:
            return [line.split() for line in f if line.startswith('click ')]

    def settled(timeout=15.0):
        """The probe's line of the last press (None from a program without the probe)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            r = reports()
            if len(r) >= presses[0]:
                return r[presses[0] - 1]
            time.sleep(0.05)
        return None

    probe_on = [True]

    def quiet():
        """Waits for the probe's line of the last press (the screen has stopped drawing what
        it brought): the windows shown are looked up only then, so that the lookups (a
        process started for each window) take nothing from the two cores while a step is
        being drawn."""
        if probe_on[0] and settled() is None:
            probe_on[0] = False

    def take(s):
        """One step: the click, its notes and dialog, the window it leads to; the probe's
        milliseconds of the click (None without the probe)."""
        screen.click(s['point'])
        presses[0] += 1
        mine = presses[0]
        for t in s['then']:
            quiet()
            if 'dialog' in t:
                screen.wait_shown(t['dialog'])
                screen.answered()
                screen.click(t['point'])
                presses[0] += 1
                screen.x('xdotool', 'key', 'ctrl+a')
                screen.x('xdotool', 'type', '--delay', '20', os.path.join(work, t['file']))
                screen.x('xdotool', 'key', 'Return')
            else:
                if not screen.wait_shown(t['note']):
                    sys.exit(f'step_bench.py: no note {t["note"]!r} after {s["label"]}; shown {screen.shown()}')
                screen.answered()
                screen.click(t['point'])
                presses[0] += 1
        quiet()
        if not screen.wait_shown(s['after']):
            sys.exit(f'step_bench.py: no window {s["after"]!r} after {s["label"]}; shown {screen.shown()}')
        if probe_on[0]:
            line = settled()
            if line is None:
                probe_on[0] = False
            else:
                r = reports()
                return float(r[mine - 1][r[mine - 1].index('painted') + 1])
        screen.answered()
        return None

    times = {s['label']: [] for s in steps if s['timed']}
    pressed = {s['label']: [] for s in steps if s['timed']}  # the press of each try, counted from 1
    mem = []
    try:
        if not screen.wait_shown('計画 or 解析 ', timeout=30):
            sys.exit('step_bench.py: the start page did not come')
        screen.answered()
        for s in (s for s in steps if s['setup']):
            take(s)
        mem.append(memory(app.pid))
        print(f'opened   VmRSS {mem[-1]["VmRSS"]:6.1f} MB   load {load()}', flush=True)
        for i in range(rounds):
            for s in (s for s in steps if not s['setup']):
                first = presses[0] + 1
                ms = take(s)
                if s['timed']:
                    pressed[s['label']].append(first)
                    if ms is not None:
                        times[s['label']].append(ms)
            mem.append(memory(app.pid))
            m = mem[-1]
            print(f'round {i + 1:2d} VmRSS {m["VmRSS"]:6.1f} MB ({m["VmRSS"] - mem[-2]["VmRSS"]:+5.2f})'
                  f'   anonymous {m["RssAnon"]:6.1f} MB ({m["RssAnon"] - mem[-2]["RssAnon"]:+5.2f})'
                  f'   window buffers {m["RssShmem"]:5.1f} MB   load {load()}', flush=True)
    finally:
        app.kill()
        app.wait()
        damage.kill()
        damage.wait()
        screen.stop()
        shutil.move(probe, os.path.join(work, 'probe.txt'))  # the probe's lines of the last run
        shutil.rmtree(config, ignore_errors=True)
    return times, mem, damage_times(damage_log, pressed)


def damage_times(log, pressed, quiet=300):
    """From the damage probe's log: for each try, the milliseconds from its press to the last
    rectangle drawn before the screen stayed still QUIET ms (or the next press came), by the
    X server's clock. A rectangle the screen also draws on its own, more than a second after any
    press (the status bar's clock, a blinking caret), is left out wherever it comes."""
    presses, events = [], []
    with open(log) as lines:
        for line in lines:
            f = line.split()
            if f[0] == 'press':
                presses.append(int(f[1]))
            elif f[0] == 'damage':
                events.append((int(f[1]), tuple(f[2:6]), presses[-1] if presses else None))
    own = {rect for t, rect, before in events if before is None or t - before > 1000}
    drawn = [t for t, rect, before in events if rect not in own]
    out = {}
    for label, numbers in pressed.items():
        out[label] = []
        for n in numbers:
            if n > len(presses):
                continue
            t0 = presses[n - 1]
            end = presses[n] if n < len(presses) else float('inf')
            last = t0
            for t in drawn:
                if t < t0:
                    continue
                if t >= end or t - last > quiet:
                    break
                last = t
            out[label].append(last - t0)
    return out


def table(title, times):
    print(title)
    for label, t in times.items():
        if t:
            print(f'  {label:28s} {statistics.median(t):7.1f}  ({min(t):6.1f} - {max(t):6.1f})'
                  f'   first {t[0]:6.1f}   later median {statistics.median(t[1:] or t):7.1f}')


def main():
    a = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    a.add_argument('--build', default=os.path.join(ROOT, 'build-release'))
    a.add_argument('--rounds', type=int, default=6)
    a.add_argument('--bridge', choices=('off', 'on'), default='off')
    a.add_argument('--work', default='/tmp/step-bench')
    a.add_argument('--relearn', action='store_true')
    a.add_argument('--recovery', choices=('off', 'on'), default='on')
    a.add_argument('--phase', choices=('study', 'learn'), help=argparse.SUPPRESS)
    o = a.parse_args()
    build, work = os.path.abspath(o.build), os.path.abspath(o.work)
    if o.phase == 'study':
        return plan_study(build, work)
    if o.phase == 'learn':
        return learn(build, work)
    if not os.path.exists(os.path.join(build, 'app', 'dovrane', 'dovrane')):
        sys.exit(f'step_bench.py: no dovrane in {build}; build an optimised tree first: ./run.sh, or\n'
                 f'  cmake -S {ROOT} -B {build} -G Ninja -DCMAKE_BUILD_TYPE=Release && '
                 f'cmake --build {build} --target dovrane')
    cache = os.path.join(build, 'CMakeCache.txt')
    if os.path.exists(cache) and not re.search(r'^CMAKE_BUILD_TYPE:\w+=(Release|RelWithDebInfo|MinSizeRel)$',
                                               open(cache).read(), re.M):
        sys.exit(f'step_bench.py: {build} is not an optimised build')
    os.makedirs(work, exist_ok=True)
    # Each phase over AT-SPI in a process of its own: the driver binds to the first bus it sees.
    if not all(os.path.exists(os.path.join(work, f)) for f in ('plan.txt', 'data.txt')):
        subprocess.run([sys.executable, __file__, '--phase', 'study', '--build', build, '--work', work], check=True)
    if o.relearn or not os.path.exists(os.path.join(work, 'points.json')):
        subprocess.run([sys.executable, __file__, '--phase', 'learn', '--build', build, '--work', work], check=True)
    print(f'{build}, {o.rounds} rounds, accessibility bridge {o.bridge}, recovery copies {o.recovery}, '
          f'load {load()}', flush=True)
    times, mem, drawn = measure(build, work, o.rounds, o.bridge == 'on', o.recovery == 'on')
    if any(times.values()):
        table('click to the last paint, ms: median (min - max) over the rounds; the first round apart', times)
    else:
        print('no paint probe in this build: times left out')
    table('by the X server: press to the last rectangle drawn (DAMAGE), ms; the same rounds', drawn)
    if len(mem) > 3:
        grow = (mem[-1]['VmRSS'] - mem[2]['VmRSS']) / (len(mem) - 3)
        anon = (mem[-1]['RssAnon'] - mem[2]['RssAnon']) / (len(mem) - 3)
        print(f'kept a round after the second: VmRSS {grow * 1024:+.0f} KB, anonymous {anon * 1024:+.0f} KB')
    print(f'load average after: {load()}')


if __name__ == '__main__':
    main()
