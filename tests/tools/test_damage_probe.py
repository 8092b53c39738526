#!/usr/bin/python3
"""The step bench's view from the X server: bench/damage_probe.py on a bare Xvfb sees a press
made by xdotool and the rectangles a window draws, by the server's clock; the bench's reading
of such a log takes a try to its last rectangle before the screen stays still, stops at the
next press, and leaves out what the screen draws on its own (a clock, a caret)."""
import ctypes
import ctypes.util
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, '..', '..')
spec = importlib.util.spec_from_file_location('step_bench', os.path.join(root, 'bench', 'step_bench.py'))
step_bench = importlib.util.module_from_spec(spec)
spec.loader.exec_module(step_bench)


def log(lines):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write('ready\n' + '\n'.join(lines) + '\n')
        return f.name


class Reading(unittest.TestCase):
    def test_each_try_ends_at_its_last_rectangle(self):
        path = log([
            'damage 900 5 5 60 10',          # the clock, long before any press
            'press 1000 1',
            'damage 1004 0 0 100 100', 'damage 1012 0 0 50 50',
            'damage 1200 0 0 40 40',         # still within 0.3 s of the last: counts
            'damage 1550 0 0 30 30',         # after 0.35 s still: another matter
            'press 3000 1',
            'damage 3003 0 0 10 10', 'damage 3010 5 5 60 10',  # the clock again: left out
            'press 3100 1',
            'damage 3100 0 0 10 10',         # at the next press: the next try's
            'damage 3150 0 0 10 10',
        ])
        self.addCleanup(os.unlink, path)
        got = step_bench.damage_times(path, {'a': [1, 2], 'b': [3], 'none': [9]})
        self.assertEqual(got, {'a': [200, 3], 'b': [50], 'none': []})


class OnAnXServer(unittest.TestCase):
    def setUp(self):
        missing = [p for p in ('Xvfb', 'xdotool') if not shutil.which(p)]
        if missing:
            self.fail(f'{" and ".join(missing)} not installed (bash tools/deps.sh installs them)')
        rfd, wfd = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(wfd), '-screen', '0', '320x240x24', '-nolisten',
                                      'tcp', '-noreset'], pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(wfd)
        with os.fdopen(rfd) as f:
            self.display = ':' + f.readline().strip()
        self.addCleanup(self.xvfb.wait)
        self.addCleanup(self.xvfb.kill)
        self.out = os.path.join(tempfile.mkdtemp(prefix='damage-probe-'), 'log.txt')
        self.addCleanup(shutil.rmtree, os.path.dirname(self.out))
        self.probe = subprocess.Popen([sys.executable, os.path.join(root, 'bench', 'damage_probe.py'),
                                       self.display, self.out])
        self.addCleanup(self.probe.wait)
        self.addCleanup(self.probe.kill)
        deadline = time.monotonic() + 60
        while not self.lines():
            self.assertLess(time.monotonic(), deadline, 'the probe never got ready')
            time.sleep(0.05)

    def lines(self):
        if not os.path.exists(self.out):
            return []
        with open(self.out) as f:
            return [line.split() for line in f]

    def wait_for(self, seen):
        """The log's lines once SEEN(lines) holds, or after 60 s."""
        deadline = time.monotonic() + 60
        while not seen(self.lines()) and time.monotonic() < deadline:
            time.sleep(0.05)
        return self.lines()

    def test_a_press_and_a_window_drawn_by_the_servers_clock(self):
        x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        dpy = x11.XOpenDisplay(self.display.encode())
        self.assertTrue(dpy)
        window = x11.XCreateSimpleWindow(dpy, x11.XDefaultRootWindow(dpy), 30, 40, 100, 50, 0, 0, 0xff0000)
        x11.XMapWindow(dpy, window)
        x11.XSync(dpy, 0)
        window_drawn = ['damage', '30', '40', '100', '50']
        got = self.wait_for(lambda lines: any(line[:1] + line[2:] == window_drawn for line in lines))
        drawn = [line for line in got if line[:1] + line[2:] == window_drawn]
        self.assertTrue(drawn, got)
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(['xdotool', 'mousemove', '--sync', '50', '60', 'click', '3'], env=env, check=True)
        got = self.wait_for(lambda lines: any(line[0] == 'press' for line in lines))
        presses = [line for line in got if line[0] == 'press']
        self.assertEqual(len(presses), 1, got)
        self.assertEqual(presses[0][2], '3')
        # Both by the server's clock (milliseconds): the press after the window was drawn.
        self.assertGreaterEqual(int(presses[0][1]), int(drawn[0][1]))
        x11.XCloseDisplay(dpy)


if __name__ == '__main__':
    unittest.main()
