#!/usr/bin/python3
"""Start-up of dovrane against a bare Qt window showing Japanese text, side by side.

Builds (in a Release build folder) dovrane and the yardstick startup_bare, a QMainWindow
with one QLabel of Japanese text, then starts each in turn on its own Xvfb server, ROUNDS
times alternating, and measures
  - the time from the start of the process to the first window mapped (MapNotify seen by
    xev on the root window), and
  - the resident memory (VmRSS) 4 s after the start.
Prints the medians of both programs, where their resident memory lies, and the ratios
dovrane / bare, the memory also without the window buffers (dovrane's main window fills
the screen, and its back buffer grows with the screen).

  /usr/bin/python3 bench/startup_bench.py [release build folder] [rounds]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-rel'))
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
RSS_AFTER = 4.0


def build_type():
    try:
        for line in open(os.path.join(build, 'CMakeCache.txt')):
            if line.startswith('CMAKE_BUILD_TYPE:'):
                return line.split('=', 1)[1].strip()
    except OSError:
        return ''
    return ''


def prepare():
    if not os.path.exists(os.path.join(build, 'build.ninja')):
        subprocess.run(['cmake', '-S', ROOT, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release'],
                       check=True, stdout=subprocess.DEVNULL)
    if build_type() not in ('Release', 'RelWithDebInfo', 'MinSizeRel'):
        sys.exit(f'startup_bench.py: {build} is a {build_type() or "typeless"} build, not an optimised one')
    subprocess.run(['cmake', '--build', build, '--target', 'dovrane', 'startup_bare', '-j3'], check=True,
                   stdout=subprocess.DEVNULL)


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
    the heap, the program's own code, the fonts and the libraries."""
    parts = {'window buffers': 0, 'heap': 0, 'program': 0, 'fonts': 0, 'libraries and other': 0}
    where = None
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
                else:
                    where = 'libraries and other'
            elif fields[0] == 'Rss:':
                parts[where] += int(fields[1]) / 1024
    return parts


def one_start(cmd, cwd, display, config):
    """Seconds to the first window mapped, the VmRSS in MB 4 s after the start and where
    it lies."""
    env = dict(os.environ, DISPLAY=f':{display}', QT_QPA_PLATFORM='xcb', XDG_CONFIG_HOME=config,
               DBUS_SESSION_BUS_ADDRESS='disabled:', QT_ACCESSIBILITY='0')
    env.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
    xev = subprocess.Popen(['xev', '-display', f':{display}', '-root', '-event', 'substructure'],
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    time.sleep(0.5)  # xev listens before the program starts
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    for line in xev.stdout:
        if line.startswith('MapNotify'):
            mapped = time.monotonic() - t0
            break
    xev.kill()
    xev.wait()
    time.sleep(max(0.0, t0 + RSS_AFTER - time.monotonic()))
    rss = rss_kb(p.pid) / 1024
    parts = rss_parts(p.pid, cmd[0])
    p.kill()
    p.wait()
    return mapped, rss, parts


def main():
    prepare()
    programs = {
        'bare': ([os.path.join(build, 'bench', 'startup_bare')], os.path.join(build, 'bench')),
        'dovrane': ([os.path.join(build, 'app', 'dovrane', 'dovrane')], os.path.join(build, 'app', 'dovrane')),
    }
    display = free_display()
    xvfb = subprocess.Popen(['Xvfb', f':{display}', '-screen', '0', '1280x1024x24', '-dpi', '96', '-nolisten', 'tcp'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    config = tempfile.mkdtemp(prefix='startup-bench-')
    results = {name: {'mapped': [], 'rss': [], 'parts': []} for name in programs}
    try:
        time.sleep(1.0)
        print(f'load average before: {" ".join(open("/proc/loadavg").read().split()[:3])}')
        # One start of each to warm the file cache, not counted.
        for name, (cmd, cwd) in programs.items():
            one_start(cmd, cwd, display, config)
        for i in range(rounds):
            for name, (cmd, cwd) in programs.items():
                mapped, rss, parts = one_start(cmd, cwd, display, config)
                results[name]['mapped'].append(mapped)
                results[name]['rss'].append(rss)
                results[name]['parts'].append(parts)
                print(f'round {i + 1} {name:8s} first window {mapped * 1000:7.1f} ms   VmRSS {rss:6.1f} MB', flush=True)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(config, ignore_errors=True)
    med = {name: (statistics.median(r['mapped']), statistics.median(r['rss'])) for name, r in results.items()}
    for name, (m, r) in med.items():
        print(f'median   {name:8s} first window {m * 1000:7.1f} ms   VmRSS {r:6.1f} MB')
    for part in results['bare']['parts'][0]:
        b = statistics.median(p[part] for p in results['bare']['parts'])
        d = statistics.median(p[part] for p in results['dovrane']['parts'])
        print(f'  {part:20s} bare {b:6.1f} MB   dovrane {d:6.1f} MB   ({d - b:+.1f})')
    print(f'ratio dovrane / bare: first window {med["dovrane"][0] / med["bare"][0]:.2f}x, '
          f'VmRSS {med["dovrane"][1] / med["bare"][1]:.2f}x')
    # dovrane's main window fills the screen and holds a back buffer of width x height x 4
    # bytes that a small window does not; without the window buffers of either program:
    own = {name: statistics.median(r - p['window buffers'] for r, p in zip(results[name]['rss'], results[name]['parts']))
           for name in results}
    print(f'ratio dovrane / bare without the window buffers: VmRSS {own["dovrane"] / own["bare"]:.2f}x '
          f'({own["dovrane"]:.1f} MB against {own["bare"]:.1f} MB)')
    print(f'load average after: {" ".join(open("/proc/loadavg").read().split()[:3])}')


if __name__ == '__main__':
    main()
