#!/usr/bin/env python3
"""Instructions of each step action, against a baseline: a speed check load cannot move.

Runs bench/step_profile under callgrind on the fixed study of bench/study/ (plan.txt,
data.txt): the program's own start, "解析", the plan called up, the data opened, then
ROUNDS round trips over the analysis screens (bench/step_bench.py's actions); each action
of the last round (its click, the events and the paints it brings) is counted apart, in
instructions executed (callgrind's Ir). The earlier rounds warm what a first visit builds
once. Prints per action the baseline's count, this build's and their ratio (now /
baseline); below 1 is fewer instructions than the baseline.

  bench/step_instructions.py [--build DIR] [--rounds N] [--write-baseline]

BUILD is an optimised tree with bench/step_profile built (default build-release):
  bash tools/deps.sh bench       # valgrind
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build-release -j3 --target step_profile
--write-baseline writes this build's counts to bench/step_instructions_baseline.txt, to
be committed with a change that moves them on purpose. A benchmark, not a test: it fails
nothing on a count; it exits non-zero only when it cannot measure.
"""
import argparse
import datetime
import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
STUDY = os.path.join(HERE, 'study')
BASELINE = os.path.join(HERE, 'step_instructions_baseline.txt')


def count(program, rounds):
    """{action: Ir} of the last round, in the order the actions were taken."""
    with tempfile.TemporaryDirectory(prefix='step-instructions-') as work:
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_HASH_SEED='0', HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, 'config'), DBUS_SESSION_BUS_ADDRESS='disabled:',
                   LC_ALL='C.UTF-8')
        env.pop('QT_ACCESSIBILITY', None)
        out = os.path.join(work, 'callgrind.out')
        run = subprocess.run(['valgrind', '--tool=callgrind', '--collect-atstart=no', '--dump-instr=no',
                              '--compress-strings=no', '--callgrind-out-file=' + out, program,
                              os.path.join(STUDY, 'plan.txt'), os.path.join(STUDY, 'data.txt'), str(rounds), 'each'],
                             cwd=work, env=env, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f'step_instructions.py: step_profile failed ({run.returncode}):\n{run.stderr[-3000:]}')
        counts = []
        for path in sorted(glob.glob(out + '.*'), key=lambda p: int(p.rsplit('.', 1)[1])):
            text = open(path, encoding='utf-8', errors='replace').read()
            trigger = re.search(r'^desc: Trigger: Client Request: (.*)$', text, re.M)
            total = re.search(r'^(?:totals|summary): (\d+)', text, re.M)
            if trigger and total:
                counts.append((trigger.group(1), int(total.group(1))))
        if not counts:
            sys.exit('step_instructions.py: callgrind wrote no counts; is this step_profile built with '
                     "valgrind's headers?")
        return dict(counts)


def read_baseline():
    if not os.path.exists(BASELINE):
        return {}
    base = {}
    for line in open(BASELINE, encoding='utf-8'):
        if line.strip() and not line.startswith('#'):
            ir, name = line.rstrip('\n').split('\t', 1)
            base[name] = int(ir)
    return base


def main():
    a = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    a.add_argument('--build', default=os.path.join(ROOT, 'build-release'))
    a.add_argument('--rounds', type=int, default=2, help='round trips, the last one counted (default 2)')
    a.add_argument('--write-baseline', action='store_true', help='write these counts as the baseline')
    o = a.parse_args()
    build = os.path.abspath(o.build)
    program = os.path.join(build, 'bench', 'step_profile')
    if not os.path.exists(program):
        sys.exit(f'step_instructions.py: no bench/step_profile in {build}; see the help (-h) for the build')
    cache = os.path.join(build, 'CMakeCache.txt')
    kind = re.search(r'^CMAKE_BUILD_TYPE:\w+=(\w*)$', open(cache).read(), re.M) if os.path.exists(cache) else None
    kind = kind.group(1) if kind else 'unknown'
    if kind not in ('Release', 'RelWithDebInfo', 'MinSizeRel'):
        print(f'step_instructions.py: {build} is a {kind} build; its counts do not compare with an optimised one')
    counts = count(program, max(2, o.rounds))
    if o.write_baseline:
        commit = subprocess.run(['git', '-C', ROOT, 'rev-parse', '--short', 'HEAD'], capture_output=True,
                                text=True).stdout.strip()
        with open(BASELINE, 'w', encoding='utf-8') as f:
            f.write(f'# Instructions (callgrind Ir) of each step action of the last of {max(2, o.rounds)} rounds\n'
                    f'# on bench/study/, written by bench/step_instructions.py --write-baseline:\n'
                    f'# commit {commit}, a {kind} build, {datetime.date.today()}.\n')
            for name, ir in counts.items():
                f.write(f'{ir}\t{name}\n')
        print(f'baseline written: {os.path.relpath(BASELINE, ROOT)}')
    base = read_baseline()
    print(f'{build} ({kind}), instructions of the last of {max(2, o.rounds)} rounds; ratio = now / baseline')
    print(f'  {"action":28s} {"baseline":>14s} {"now":>14s}  ratio')
    for name, ir in list(counts.items()) + [('all actions', sum(counts.values()))]:
        b = base.get(name) if name != 'all actions' else (sum(base.values()) if base else None)
        ratio = f'{ir / b:6.3f}' if b else '     -'
        shown = f'{b:14,d}' if b else f'{"-":>14s}'
        # The names are Japanese in part: pad by display width.
        pad = 28 - sum(2 if ord(c) > 0x2e80 else 1 for c in name)
        print(f'  {name}{" " * max(1, pad)} {shown} {ir:14,d}  {ratio}')
    missing = [n for n in base if n not in counts]
    if missing:
        print('in the baseline but not counted now: ' + ', '.join(missing))


if __name__ == '__main__':
    main()
