#!/usr/bin/python3
"""Walks the automatic demonstration through the running program, under Xvfb over AT-SPI,
and lists what falls short.

  The fixture case files of case 2 (written by the screens' own writers in
  test_shell's DemonstrationTest.DISABLED_WriteCaseFilesForTheWalk) are copied into the
  build's データファイル; dovrane starts, "計画", then the menu "ケーススタディ(&K)" >
  "ケーススタディ２（計量値）(&B)" > "オート(&H)" and OK. A shot each second up to the ANOVA
  screen, the pointer marked on it (a red circle), and the button under the pointer
  listed; every screen's OPEN, 確定 and next button must have been under it, in that
  order, and the ANOVA table built. On the ANOVA screen "◀" while its script runs stops
  everything: the pointer must not move in the next 5 s, and the case files keep their
  bytes. The copied files are taken away again (files that were there are put back).

Usage: tools/walk_demo.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
what fell short to OUT_DIR/faults.txt. The exit status is 1 when anything did.
"""
import os
import shutil
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, fault, check, boxes  # noqa: E402

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-demo', number_shots=True)

# What the pointer must rest on, screen by screen (window title, accessible name).
EXPECTED = [
    ('スペック検討 ', '開く'), ('スペック検討 ', '確定'), ('スペック検討 ', '次へ ▶'),
    ('線点図選択 ', '確定'), ('線点図選択 ', '▶'),
    ('線点図 1', '開く'), ('線点図 1', '確定'), ('線点図 1', '▶'),
    ('直交表 ', '確定'), ('直交表 ', '次へ'),
    ('スペックまとめ ', '開く'), ('スペックまとめ ', '確定'), ('スペックまとめ ', '次へ'),
    ('データインプット ', '開く'), ('データインプット ', '分散分析表へ'),
]

def fixture_files():
    """The case files of case 2 from the test program, into OUT_DIR/cases."""
    cases = os.path.join(wl.out, 'cases')
    shutil.rmtree(cases, ignore_errors=True)
    os.makedirs(cases)
    test = os.path.join(wl.build, 'tests', 'test_shell')
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', DBUS_SESSION_BUS_ADDRESS='disabled:',
               DOVRANE_CASE_DIR=cases)
    subprocess.run([test, '--gtest_also_run_disabled_tests',
                    '--gtest_filter=DemonstrationTest.DISABLED_WriteCaseFilesForTheWalk'],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    folder = os.path.join(cases, 'データファイル')
    return [os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.startswith('KS16-2_')]


def pointer():
    out = subprocess.run(['xdotool', 'getmouselocation', '--shell'], env=wl.session.env,
                         capture_output=True, text=True, check=True).stdout
    v = dict(line.split('=') for line in out.split())
    return int(v['X']), int(v['Y'])


STEP_WINDOWS = ('スペック検討 ', '線点図選択 ', '線点図 1', '直交表 ', 'スペックまとめ ', 'データインプット ',
                '分散分析 ')


_buttons = {}


def buttons(title):
    """(name, extents) of the shown buttons of a step window, read once per window (the step
    windows stay where they are while the script runs; the ANOVA screen is read again
    while it settles)."""
    if title not in _buttons or title == '分散分析 ':
        found = []
        try:
            w = ui.wait_window(title, timeout=1)
            for role in ('push button', 'radio button'):
                for b in ui.find_all(w, role=role):
                    x, y, bw, bh = b.extents
                    if bw > 0 and bh > 0 and b.showing:
                        found.append((b.name, (x, y, bw, bh)))
        except Exception:  # noqa: BLE001
            pass
        _buttons[title] = found
    return _buttons[title]


def under(x, y, windows):
    """(window title, name) of the smallest button of a shown step window that holds the
    point, the windows taken from the last shown (the one on top)."""
    for title in reversed([t for t in windows if t in STEP_WINDOWS]):
        best = None
        for name, (bx, by, bw, bh) in buttons(title):
            if bx <= x < bx + bw and by <= y < by + bh and (best is None or bw * bh < best[2]):
                best = (title, name, bw * bh)
        if best:
            return best[:2]
    return None


def marked_shot(name, at):
    path = wl.shot(name)
    x, y = at
    subprocess.run(['convert', path, '-fill', 'none', '-stroke', 'red', '-strokewidth', '3',
                    '-draw', f'circle {x},{y} {x + 9},{y}', path], check=True)
    return path


def walk():
    files = fixture_files()
    check(len(files) == 4, f'fixture files: {files}')
    target = os.path.join(wl.build, 'app', 'dovrane', 'データファイル')
    os.makedirs(target, exist_ok=True)
    kept = {}
    for f in files:
        dest = os.path.join(target, os.path.basename(f))
        if os.path.exists(dest):
            kept[dest] = open(dest, 'rb').read()
        shutil.copyfile(f, dest)
    try:
        run(target, files)
    finally:
        for f in files:
            dest = os.path.join(target, os.path.basename(f))
            if dest in kept:
                open(dest, 'wb').write(kept[dest])
            elif os.path.exists(dest):
                os.remove(dest)


def run(target, files):
    wl.launch()
    start = ui.wait_window('計画 or 解析 ', timeout=20)
    time.sleep(0.5)
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    time.sleep(0.5)
    ui.menu_select(c, 'ケーススタディ(&K)', 'ケーススタディ２（計量値）(&B)', 'オート(&H)', mouse=True)
    title, text = wl.message('ケーススタディ２ オートラン\u3000を始めます')
    check(title == 'ケーススタディ', f'start question titled {title!r}')
    seen = []
    t0 = time.time()
    anova = None
    for second in range(90):
        time.sleep(max(0.0, t0 + second + 1 - time.time()))
        at = pointer()
        windows = ui.windows()
        u = under(*at, windows)
        marked_shot(f's{second + 1:02d}', at)
        print(f'{second + 1:3d}s pointer {at} on {u} windows {windows}', flush=True)
        if u and (not seen or seen[-1] != u):
            seen.append(u)
        if '分散分析 ' in windows and anova is None:
            anova = second
        # A few steps of the ANOVA script, then "◀" while it runs.
        if anova is not None and second >= anova + 4:
            break
    rest = iter(seen)
    check(all(e in rest for e in EXPECTED), f'the pointer rested on {seen}; expected in this order {EXPECTED}')
    check(anova is not None, 'the ANOVA screen did not come')
    if not anova:
        return
    a = ui.wait_window('分散分析 ', timeout=2)
    table = ui.find(a, role='table')
    check(ui.table_size(table)[0] > 5, 'the ANOVA table is not built')
    check(any(ui.read_text(ui.table_cell(table, r, 1)) == 'St' for r in range(ui.table_size(table)[0])),
          'the ANOVA table has no St row')
    wl.shot('anova')
    back = [b for b in ui.find_all(a, role='button', name='◀') if b.extents[2] > 0]
    ui.click(back[0], mouse=True)
    time.sleep(0.3)
    still = pointer()
    for second in range(5):
        time.sleep(1)
        check(pointer() == still, f'the pointer moved {second + 1} s after ◀: {pointer()} from {still}')
    wl.shot('after-back')
    states = {b.name: b.enabled for b in ui.find_all(a, role='button') if b.name in ('Σe', 'Cal', 'k%')}
    print('after ◀:', ui.windows(), states, flush=True)
    check('工程平均 ' not in ui.windows(), 'the estimates screen came after ◀')
    check(list(states.values()).count(True) == 1, f'◀ left the ANOVA steps {states}: not one stage back')
    boxes(0.5)
    for f in files:
        dest = os.path.join(target, os.path.basename(f))
        check(open(dest, 'rb').read() == open(f, 'rb').read(), f'{dest} changed')
    ui.stop()


try:
    walk()
except Exception as e:  # noqa: BLE001
    fault(f'walk failed: {type(e).__name__}: {e}')
    traceback.print_exc()
print('faults:' if wl.faulty() else 'no faults', open(wl.faults_file).read() if wl.faulty() else '')
sys.exit(1 if wl.faulty() else 0)
