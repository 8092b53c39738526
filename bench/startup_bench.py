#!/usr/bin/python3
"""Start-up of dovrane against a bare Qt window showing Japanese text, side by side.

Starts dovrane and the yardstick startup_bare (a QMainWindow with one QLabel of Japanese
text) of a build tree, each on its own Xvfb server, ROUNDS times alternating, and measures
  - the time from the start of the process to the first window mapped (MapNotify seen by
    xev on the root window), and the resident memory (VmRSS) 1.5 s after it: the start-up;
  - dovrane's start page apart: it is shown by the main window's timer, 3 s after the
    main window's load by design (that wait is no start-up cost), and its memory is taken
    1.5 s after it is mapped.
Prints the medians of both programs, where their resident memory lies, the font files each
has mapped (and how much of each is resident), and the ratios dovrane / bare, the memory
also without the window buffers (dovrane's main window fills the screen, and its back buffer
grows with the screen).

  /usr/bin/python3 bench/startup_bench.py [build folder] [rounds]

The build folder (default build-release) is used as it is, never built: build it first,
optimised (cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release, then
cmake --build build-release --target dovrane startup_bare).
"""
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-release'))
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
SETTLE = 1.5       # seconds from a window mapped to its memory taken
START_PAGE = 3.0   # the main window's designed wait before the start page


def load():
    return ' '.join(open('/proc/loadavg').read().split()[:3])


def check_build(programs):
    cache = os.path.join(build, 'CMakeCache.txt')
    if os.path.exists(cache):
        kind = re.search(r'^CMAKE_BUILD_TYPE:\w+=(.*)$', open(cache).read(), re.M)
        if not kind or kind.group(1) not in ('Release', 'RelWithDebInfo', 'MinSizeRel'):
            sys.exit(f'startup_bench.py: {build} is a {kind.group(1) if kind else "typeless"} build, '
                     'not an optimised one')
    missing = [cmd[0] for cmd, _ in programs.values() if not os.path.exists(cmd[0])]
    if missing:
        sys.exit(f'startup_bench.py: {", ".join(missing)} missing; build them first: '
                 f'cmake --build {build} --target dovrane startup_bare')


def _x11():
    x = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for f in ('XCloseDisplay', 'XFlush', 'XDefaultRootWindow'):
        getattr(x, f).argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XMapWindow.argtypes = x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    return x


def display_open(display, timeout=20):
    """Waits until the X server :display takes connections; whether it did."""
    x = _x11()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        dpy = x.XOpenDisplay(f':{display}'.encode())
        if dpy:
            x.XCloseDisplay(dpy)
            return True
        time.sleep(0.1)
    return False


def listening(xev, display):
    """Waits until xev reports the root window's events: a window of this script's mapped
    and destroyed, its MapNotify read from xev."""
    x = _x11()
    dpy = x.XOpenDisplay(f':{display}'.encode())
    deadline = time.monotonic() + 20
    try:
        while time.monotonic() < deadline:
            w = x.XCreateSimpleWindow(dpy, x.XDefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)
            x.XMapWindow(dpy, w)
            x.XDestroyWindow(dpy, w)
            x.XFlush(dpy)
            ready, _, _ = select.select([xev.stdout], [], [], 0.5)
            if ready:
                for line in iter(xev.stdout.readline, ''):
                    if line.startswith('DestroyNotify'):
                        return
    finally:
        x.XCloseDisplay(dpy)


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f'/tmp/.X{n}-lock') and not os.path.exists(f'/tmp/.X11-unix/X{n}'):
            return n
    sys.exit('startup_bench.py: no free X display')


def rss_kb(pid):
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


def rss_parts(pid, program):
    """Where the resident memory lies (MB): the window buffers shared with the X server,
    the heap, the program's own code, the fonts and the libraries; and the resident MB of
    each font file mapped."""
    parts = {'window buffers': 0, 'heap': 0, 'program': 0, 'fonts': 0, 'libraries and other': 0}
    fonts = {}
    where = name = None
    with open(f'/proc/{pid}/smaps') as f:
        for line in f:
            fields = line.split()
            if '-' in fields[0] and len(fields) >= 5 and ':' in fields[3]:
                name = fields[5] if len(fields) > 5 else ''
                if name.startswith('/memfd:') or name.startswith('/SYSV'):
                    where = 'window buffers'
                elif name == '[heap]':
                    where = 'heap'
                elif os.path.realpath(name) == os.path.realpath(program):
                    where = 'program'
                elif name.startswith('/usr/share/fonts'):
                    where = 'fonts'
                    fonts.setdefault(os.path.basename(name), 0)
                else:
                    where = 'libraries and other'
            elif fields[0] == 'Rss:':
                parts[where] += int(fields[1]) / 1024
                if where == 'fonts':
                    fonts[os.path.basename(name)] += int(fields[1]) / 1024
    return parts, fonts


def sample(pid, program):
    parts, fonts = rss_parts(pid, program)
    return {'rss': rss_kb(pid) / 1024, 'parts': parts, 'fonts': fonts}


def one_start(cmd, cwd, display, config, windows):
    """Seconds to each of the first `windows` windows mapped, and the memory 1.5 s after
    each."""
    env = dict(os.environ, DISPLAY=f':{display}', QT_QPA_PLATFORM='xcb', XDG_CONFIG_HOME=config, XDG_STATE_HOME=config,
               DBUS_SESSION_BUS_ADDRESS='disabled:', QT_ACCESSIBILITY='0')
    env.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
    xev = subprocess.Popen(['xev', '-display', f':{display}', '-root', '-event', 'substructure'],
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    listening(xev, display)  # xev listens before the program starts
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped, memory = [], []
    for line in xev.stdout:
        if line.startswith('MapNotify'):
            mapped.append(time.monotonic() - t0)
            if len(mapped) == 1 or len(mapped) == windows:
                # The memory of the first window is taken before the start page comes.
                wait = mapped[-1] + SETTLE - (time.monotonic() - t0)
                if len(mapped) == 1 and windows > 1:
                    wait = min(wait, mapped[0] + START_PAGE - 0.5 - (time.monotonic() - t0))
                # The memory is measured at a set time after the window came (SETTLE): a
                # moment of the program's start, not a condition to wait for.
                time.sleep(max(0.0, wait))
                memory.append(sample(p.pid, cmd[0]))
            if len(mapped) == windows:
                break
    xev.kill()
    xev.wait()
    p.kill()
    p.wait()
    return mapped, memory


def median_parts(samples):
    return {part: statistics.median(s['parts'][part] for s in samples) for part in samples[0]['parts']}


def median_fonts(samples):
    names = sorted({n for s in samples for n in s['fonts']})
    return {n: statistics.median(s['fonts'].get(n, 0) for s in samples) for n in names}


def own(samples):
    """VmRSS without the window buffers."""
    return statistics.median(s['rss'] - s['parts']['window buffers'] for s in samples)


def main():
    programs = {
        'bare': ([os.path.join(build, 'bench', 'startup_bare')], os.path.join(build, 'bench')),
        'dovrane': ([os.path.join(build, 'app', 'dovrane', 'dovrane')], os.path.join(build, 'app', 'dovrane')),
    }
    check_build(programs)
    windows = {'bare': 1, 'dovrane': 2}
    display = free_display()
    xvfb = subprocess.Popen(['Xvfb', f':{display}', '-screen', '0', '1280x1024x24', '-dpi', '96', '-nolisten', 'tcp'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    config = tempfile.mkdtemp(prefix='startup-bench-')
    results = {name: {'mapped': [], 'memory': []} for name in programs}
    try:
        if not display_open(display):
            sys.exit(f'startup_bench.py: the X server :{display} did not start')
        print(f'{build}, {rounds} rounds, load average before: {load()}')
        # One start of each to warm the file cache, not counted.
        for name, (cmd, cwd) in programs.items():
            one_start(cmd, cwd, display, config, windows[name])
        for i in range(rounds):
            for name, (cmd, cwd) in programs.items():
                mapped, memory = one_start(cmd, cwd, display, config, windows[name])
                results[name]['mapped'].append(mapped)
                results[name]['memory'].append(memory)
                line = f'round {i + 1} {name:8s} first window {mapped[0] * 1000:7.1f} ms   VmRSS {memory[0]["rss"]:6.1f} MB'
                if len(mapped) > 1:
                    line += (f'   start page {(mapped[1] - mapped[0]) * 1000:7.1f} ms after it'
                             f'   VmRSS {memory[1]["rss"]:6.1f} MB')
                print(line + f'   load {load()}', flush=True)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(config, ignore_errors=True)

    first = {name: [m[0] for m in r['memory']] for name, r in results.items()}
    page = [m[1] for m in results['dovrane']['memory']]
    t_first = {name: statistics.median(m[0] for m in r['mapped']) for name, r in results.items()}
    t_page = statistics.median(m[1] - m[0] for m in results['dovrane']['mapped'])
    rss = {name: statistics.median(s['rss'] for s in first[name]) for name in first}
    print('start-up (to the first window; memory 1.5 s after it):')
    for name in programs:
        print(f'  median {name:8s} first window {t_first[name] * 1000:7.1f} ms   VmRSS {rss[name]:6.1f} MB')
    parts = {name: median_parts(first[name]) for name in first}
    for part in parts['bare']:
        b, d = parts['bare'][part], parts['dovrane'][part]
        print(f'    {part:20s} bare {b:6.1f} MB   dovrane {d:6.1f} MB   ({d - b:+.1f})')
    for name in programs:
        fonts = median_fonts(first[name])
        print(f'    font files of {name}: ' + ', '.join(f'{n} {mb:.2f} MB' for n, mb in fonts.items()))
    print(f'  ratio dovrane / bare: first window {t_first["dovrane"] / t_first["bare"]:.2f}x, '
          f'VmRSS {rss["dovrane"] / rss["bare"]:.2f}x')
    o = {name: own(first[name]) for name in first}
    print(f'  ratio dovrane / bare without the window buffers: VmRSS {o["dovrane"] / o["bare"]:.2f}x '
          f'({o["dovrane"]:.1f} MB against {o["bare"]:.1f} MB)')
    page_rss = statistics.median(s['rss'] for s in page)
    print(f'the start page (shown by the main window\'s timer, {START_PAGE * 1000:.0f} ms after its load by design):')
    print(f'  median mapped {t_page * 1000:7.1f} ms after the first window   VmRSS {page_rss:6.1f} MB '
          f'({page_rss - rss["dovrane"]:+.1f} MB with the start page)')
    fonts = median_fonts(page)
    print('    font files: ' + ', '.join(f'{n} {mb:.2f} MB' for n, mb in fonts.items()))
    print(f'  ratio dovrane with its start page / bare: VmRSS {page_rss / rss["bare"]:.2f}x, without the window '
          f'buffers {own(page) / o["bare"]:.2f}x')
    print(f'load average after: {load()}')


if __name__ == '__main__':
    main()
