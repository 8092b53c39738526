#!/usr/bin/python3
"""The walks run as their heads say: every tools/walk_*.py and bench/step_bench.py is
executable with the system's Python, and its usage line names it as it is run from the
project's root (tools/walk_x.py ..., not through an interpreter)."""
import os
import re
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


class WalkHeads(unittest.TestCase):
    def test_every_walk_is_executable_and_its_usage_line_says_so(self):
        scripts = sorted('tools/' + n for n in os.listdir(os.path.join(root, 'tools'))
                         if n.startswith('walk_') and n.endswith('.py')) + ['bench/step_bench.py']
        self.assertGreater(len(scripts), 1)
        for script in scripts:
            with self.subTest(script):
                path = os.path.join(root, script)
                self.assertTrue(os.access(path, os.X_OK), f'{script} is not executable')
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                self.assertTrue(text.startswith('#!/usr/bin/python3\n'), f'{script} does not start with its interpreter')
                usage = re.findall(r'^\s*(?:Usage: )?([\w./-]*' + re.escape(os.path.basename(script)) + r')(?=\s|$)', text, re.M)
                self.assertTrue(usage, f'{script} has no usage line')
                for u in usage:
                    self.assertEqual(u, script, f'{script} says to run it as {u}')


if __name__ == '__main__':
    unittest.main()
