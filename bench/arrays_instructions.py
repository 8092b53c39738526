#!/usr/bin/env python3
"""Instructions of each action of bench/arrays_bench: a speed measure load cannot move.

Runs BUILD/bench/arrays_bench under callgrind (valgrind --tool=callgrind
--collect-atstart=no): the bench takes each action once more after its timing with its
instructions collected and dumps them under the study's and the action's names. Prints per
study and action the instructions executed (callgrind's Ir), in millions, and writes the
dumps to --keep DIR when given (for callgrind_annotate).

  bench/arrays_instructions.py [--build DIR] [--keep DIR] [--array NAME]

--array NAME counts the studies on that array only (e.g. 'L64(2^63)'); 'split' or
'classified' the split L81 or the L81 of a classified characteristic alone.

BUILD is a Release tree with arrays_bench built (default build-rel) where valgrind's headers
were found at configure time (bash tools/deps.sh bench).
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default=os.path.join(ROOT, 'build-rel'))
    ap.add_argument('--keep')
    ap.add_argument('--array')
    args = ap.parse_args()
    program = os.path.join(args.build, 'bench', 'arrays_bench')
    with tempfile.TemporaryDirectory(prefix='arrays-instructions-') as work:
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_HASH_SEED='0', HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, 'config'), DBUS_SESSION_BUS_ADDRESS='disabled:',
                   LC_ALL='C.UTF-8')
        env.pop('QT_ACCESSIBILITY', None)
        out = os.path.join(work, 'callgrind.out')
        run = subprocess.run(['valgrind', '--tool=callgrind', '--collect-atstart=no', '--dump-instr=no',
                              '--compress-strings=no', '--callgrind-out-file=' + out, program, '1'] + ([args.array] if args.array else []),
                             env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr[-3000:])
            return 1
        dumps = []
        for path in glob.glob(out + '.*'):
            text = open(path, encoding='utf-8', errors='replace').read()
            label = re.search(r'^desc: Trigger: Client Request: (.*)$', text, re.M)
            total = re.search(r'^(?:summary|totals): (\d+)', text, re.M)
            part = re.search(r'^part: (\d+)', text, re.M)
            if label and total:
                dumps.append((int(part.group(1)) if part else 0, label.group(1), int(total.group(1)), path))
        dumps.sort()
        study = None
        for _, label, total, path in dumps:
            name, _, action = label.partition(' | ')
            if name != study:
                print(name)
                study = name
            print('  %-44s %10.1f M' % (action, total / 1e6))
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for _, label, total, path in dumps:
                shutil.copy(path, args.keep)
    return 0


if __name__ == '__main__':
    sys.exit(main())
