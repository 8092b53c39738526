#!/usr/bin/python3
"""tools/screenshot.sh as a machine without a display uses it: by default it starts the
Release build run.sh makes (build-release/app/dovrane/dovrane), and builds it first when it is
missing (a tree where that build fails fails the script); it saves the screen and says so
only when the program showed a window and was still running; a program that ended at once or
never showed a window fails it with status 1, and nothing is saved. It waits for the window
up to a deadline, not for a fixed time, so a loaded machine that starts the program slowly
still gets its picture."""
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, '..', '..', 'tools', 'screenshot.sh')


def run(args, script_path=script, deadline=None):
    env = dict(os.environ)
    if deadline is not None:
        env['DOVRANE_SCREENSHOT_DEADLINE'] = str(deadline)
    return subprocess.run(['bash', script_path] + args, capture_output=True, text=True, timeout=120, env=env)


class Screenshot(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.out = os.path.join(self.dir, 'shot.png')

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_a_program_that_shows_a_window_is_saved(self):
        r = run([self.out, '3', shutil.which('xmessage'), '--', 'a window of its own'])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('saved ' + self.out, r.stdout)
        self.assertTrue(open(self.out, 'rb').read(8).startswith(b'\x89PNG'))

    def test_a_program_that_ends_or_shows_nothing_fails(self):
        for program in (['/bin/true'], ['/bin/false'], ['/bin/sleep', '--', '30']):
            with self.subTest(program=program[0]):
                r = run([self.out, '2'] + program, deadline=5)
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                self.assertNotIn('saved', r.stdout)
                self.assertFalse(os.path.exists(self.out))

    def test_the_default_is_the_release_build_and_a_missing_one_is_built(self):
        tree = os.path.join(self.dir, 'tree')
        os.makedirs(os.path.join(tree, 'tools'))
        copied = os.path.join(tree, 'tools', 'screenshot.sh')
        shutil.copy(script, copied)
        for helper in ('xvfb-own.sh', 'own-child.sh'):
            shutil.copy(os.path.join(os.path.dirname(script), helper), os.path.join(tree, 'tools'))
        # No sources to build from: the build fails, and so does the script.
        r = run([self.out, '2'], copied)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn('build-release', r.stderr)
        self.assertFalse(os.path.exists(self.out))
        # A Release program in its place is the one started.
        program = os.path.join(tree, 'build-release', 'app', 'dovrane', 'dovrane')
        os.makedirs(os.path.dirname(program))
        with open(program, 'w') as f:
            f.write('#!/bin/sh\nexec xmessage "the release build"\n')
        os.chmod(program, os.stat(program).st_mode | stat.S_IXUSR)
        r = run([self.out, '3'], copied)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('saved ' + self.out, r.stdout)


if __name__ == '__main__':
    unittest.main()
