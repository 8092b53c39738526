#!/usr/bin/python3
"""The walks wait for what they need, so that their verdict and their time do not move with
the machine's load, and they share one driver.

- Every tools/walk_*.py runs through walklib's driver (wl.main): none carries a driver of
  its own (the try around the walk with its STOPPED shot, its own phases started as
  processes, its own exit with the verdict, the faults file removed by hand).
- No script of tools/, bench/ or tests/tools/ sleeps for a fixed time: a sleep is the pause
  of a loop that polls against a clock (a deadline), or one of the places listed below with
  the reason time must pass there; wl.hold, the walks' one way to let time pass on purpose,
  is always given its reason.
- The shell scripts of tools/ sleep only inside a loop that polls."""
import ast
import glob
import os
import re
import unittest

root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

# (file, function the sleep lies in): why time passes there.
ALLOWED = {
    ('tools/uidrive.py', '_sleep'): "the pause of the driver's polling loops (each caller polls against a deadline)",
    ('tools/walklib.py', 'hold'): 'wl.hold itself: the span of time a walk watches on purpose, its reason given',
    ('bench/startup_bench.py', 'one_start'): 'the memory is measured at a set time after a window came',
}

# Shell scripts of tools/: how many sleeps outside a polling loop they hold, and why.
ALLOWED_SHELL = {}

# The parts of a driver of its own, as the walks carried them.
OWN_DRIVER = [
    (re.compile(r"""shot\(\s*['"]STOPPED['"]"""), 'a STOPPED shot of its own'),
    (re.compile(r'\bwl\.phase\('), 'phases started as processes of its own'),
    (re.compile(r'sys\.exit\([^)\n]*faulty\(\)'), 'an exit with the verdict of its own'),
    (re.compile(r'remove\(\s*wl\.faults_file'), 'the faults file removed by hand'),
    (re.compile(r"""['"]--one['"]"""), 'a --one phase of its own'),
]


def python_scripts():
    names = glob.glob(os.path.join(root, 'tools', '*.py')) + glob.glob(os.path.join(root, 'bench', '*.py')) \
        + glob.glob(os.path.join(root, 'tests', 'tools', '*.py'))
    return sorted(os.path.relpath(p, root) for p in names)


def polling_loops(tree, src):
    """The lines of each loop that asks a clock (a deadline, time.time(), monotonic())."""
    out, lines = [], src.splitlines()
    for n in ast.walk(tree):
        if isinstance(n, (ast.While, ast.For)):
            if re.search(r'deadline|time\.time\(\)|monotonic\(\)', '\n'.join(lines[n.lineno - 1:n.end_lineno])):
                out.append((n.lineno, n.end_lineno))
    return out


def sleeps(src, path='<source>'):
    """[(line, function, kind)] of the fixed sleeps of a Python source: kind is 'sleep' for a
    time.sleep or _sleep outside a polling loop, 'hold' for a wl.hold without its reason."""
    tree = ast.parse(src, path)
    polls = polling_loops(tree, src)
    found = []

    def visit(node, function):
        for child in ast.iter_child_nodes(node):
            inner = child.name if isinstance(child, (ast.FunctionDef, ast.AsyncFunctionDef)) else function
            if isinstance(child, ast.Call):
                f = child.func
                name = f.attr if isinstance(f, ast.Attribute) else getattr(f, 'id', '')
                if name == 'hold':
                    why = child.args[1] if len(child.args) > 1 else None
                    if not (isinstance(why, ast.Constant) and isinstance(why.value, str) and why.value.strip()):
                        found.append((child.lineno, function, 'hold'))
                elif name in ('sleep', '_sleep') and not any(a <= child.lineno <= b for a, b in polls):
                    found.append((child.lineno, function, 'sleep'))
            visit(child, inner)

    visit(tree, None)
    return found


def shell_sleeps(text):
    """The lines of a shell script that sleep outside a polling loop: a while or until loop,
    or a counted loop that breaks out when its condition comes (such a loop's sleep is its
    pause between two looks at its condition)."""
    loops, out = [], []  # each open loop: [kind, breaks out on a condition, its sleeps]
    for i, line in enumerate(text.splitlines(), 1):
        code = line.split('#', 1)[0]
        m = re.search(r'(?:^|[;&|]\s*)\s*(while|until|for)\b', code)
        if m:
            loops.append([m.group(1), False, []])
        if loops and re.search(r'\bbreak\b', code):
            loops[-1][1] = True
        if re.search(r'\bsleep\b', code):
            (loops[-1][2] if loops else out).append(i)
        if re.search(r'\bdone\b', code) and loops:
            kind, breaks, slept = loops.pop()
            if kind not in ('while', 'until') and not breaks:
                (loops[-1][2] if loops else out).extend(slept)
    return sorted(out)


class WalkWaits(unittest.TestCase):
    def test_every_walk_runs_through_the_one_driver(self):
        walks = sorted(glob.glob(os.path.join(root, 'tools', 'walk_*.py')))
        self.assertGreater(len(walks), 30)
        for path in walks:
            name = os.path.relpath(path, root)
            with self.subTest(name):
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                self.assertEqual(len(re.findall(r'\bwl\.main\(', text)), 1, f'{name} does not end through wl.main once')
                for pattern, what in OWN_DRIVER:
                    self.assertIsNone(pattern.search(text), f'{name} carries {what}')

    def test_no_fixed_sleep_outside_the_listed_places(self):
        scripts = python_scripts()
        self.assertIn('tools/walklib.py', scripts)
        for name in scripts:
            with self.subTest(name):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    src = f.read()
                bad = [(line, function, kind) for line, function, kind in sleeps(src, name)
                       if kind == 'hold' or (name, function) not in ALLOWED]
                self.assertEqual(bad, [], f'{name}: fixed sleeps (line, function) outside a polling loop; wait '
                                          'for the condition instead, or list the place with its reason')

    def test_the_listed_places_still_sleep(self):
        # A place listed that sleeps no more is taken off the list.
        for (name, function), why in ALLOWED.items():
            with self.subTest(name=name, function=function):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    src = f.read()
                self.assertTrue(why)
                tree = ast.parse(src)
                funcs = [n for n in ast.walk(tree) if isinstance(n, ast.FunctionDef) and n.name == function]
                self.assertTrue(funcs, f'{name} has no function {function}')
                self.assertRegex(ast.get_source_segment(src, funcs[0]), r'\bsleep\(')

    def test_no_shell_script_of_the_tools_sleeps_outside_a_polling_loop(self):
        for path in sorted(glob.glob(os.path.join(root, 'tools', '*.sh'))):
            name = os.path.relpath(path, root)
            with self.subTest(name):
                with open(path, encoding='utf-8') as f:
                    found = shell_sleeps(f.read())
                self.assertEqual(len(found), ALLOWED_SHELL.get(name, (0, ''))[0], f'{name}: sleeps at lines {found}')

    def test_the_check_tells_a_fixed_sleep_from_a_polling_one(self):
        # What the checks above rely on, on small sources.
        fixed = ('import time\n'
                 'def f(w):\n'
                 '    click(w)\n'
                 '    time.sleep(0.5)\n')
        polling = ('import time\n'
                   'def f(w):\n'
                   '    deadline = time.time() + 5\n'
                   '    while not ready(w):\n'
                   '        if time.time() > deadline:\n'
                   '            raise TimeoutError\n'
                   '        time.sleep(0.1)\n')
        counted = ('import time\n'
                   'def f(w):\n'
                   '    for _ in range(10):\n'
                   '        click(w)\n'
                   '        time.sleep(0.2)\n')
        self.assertEqual(sleeps(fixed), [(4, 'f', 'sleep')])
        self.assertEqual(sleeps(polling), [])
        self.assertEqual(sleeps(counted), [(5, 'f', 'sleep')])
        self.assertEqual(sleeps("wl.hold(3, '')\n"), [(1, None, 'hold')])
        self.assertEqual(sleeps("wl.hold(3, 'the demonstration plays on its own clock')\n"), [])
        self.assertEqual(shell_sleeps('xdotool click 1; sleep 0.3\n'), [1])
        self.assertEqual(shell_sleeps('while [ -z "$x" ]; do\n  sleep 0.1\ndone\n'), [])
        self.assertEqual(shell_sleeps('for step in "$@"; do\n  xdotool key "$step"; sleep 0.3\ndone\n'), [2])


if __name__ == '__main__':
    unittest.main()
