#!/usr/bin/env python3
"""Runs the ctest part of ./test.sh on a loaded machine: ctest pinned to two cores
(taskset) beside four busy processes pinned to the same cores, so that each test process
gets about a third of a core. Reports the whole run's time, the load average at its start and
end, the slowest tests with their ctest limits, every test that took more than a quarter of
its limit, the slowest route test and whether every test passed; the exit status is ctest's.

    tools/loaded_ci.py [build folder] [--cores 0,1] [--busy 4] [--slowest 15] [--log file] [-- ctest arguments]
    tools/loaded_ci.py [build folder] --summary LOG     (the report of a run's log, nothing run)
    tools/loaded_ci.py [build folder] --walk [--cores 0,1] [--busy 4] -- tools/walk_sn.py build /tmp/walk-sn

With --walk it runs the command after "--" (a walk) instead of ctest, pinned to the cores
beside the busy processes, and reports its exit status (the walk's verdict), its time and
the load average: a walk gives the same verdict under load as on a quiet machine.

The busy processes are this script's own children, ended by their process ids when the run
ends (or is interrupted). Interrupted (SIGTERM, Ctrl-C), it ends ctest's process group (ctest
and the tests it started) and reports what ran so far. ctest's own output goes to <build>/loaded_ci.log (or the file
--log names, so that two runs on other cores can share a build folder), a line as it comes.
"""
import argparse
import fcntl
import json
import os
import re
import signal
import subprocess
import sys
import time

RESULT = re.compile(r'^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(\*{0,3}\S.*?)\s+([0-9.]+) sec\s*$')
BUSY = 'while True:\n    pass\n'


def is_skipped(result):
    """Whether a result ctest printed is a skip: a test that skipped itself or a disabled one."""
    return result.lstrip('*').startswith(('Skipped', 'Not Run (Disabled)'))


def limits(build, env, cores):
    """Each test's ctest limit (its TIMEOUT property) in seconds, as ctest lists the tests;
    a test without one is left out."""
    listed = subprocess.run(['taskset', '-c', cores, 'ctest', '--show-only=json-v1'], cwd=build, env=env,
                            capture_output=True, text=True)
    try:
        tests = json.loads(listed.stdout)['tests']
    except (ValueError, KeyError):
        return {}
    found = {}
    for t in tests:
        for p in t.get('properties', []):
            if p.get('name') == 'TIMEOUT':
                found[t['name']] = float(p['value'])
    return found


def list_tests(build, env, cores):
    """Has ctest list the tests once, one run at a time: after a build ctest writes each test
    program's list of tests as it first lists them, and two runs starting together on one build
    folder would both write the same list, each test then registered twice."""
    with open(os.path.join(build, '.loaded_ci.lock'), 'w') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        subprocess.run(['taskset', '-c', cores, 'ctest', '-N'], cwd=build, env=env, capture_output=True)


def report(lines, build, env, args, wall, status, log_path):
    """Prints what a run's ctest output says: the tests, their verdicts and times beside their
    limits. Returns the run's status: 0 when every test passed (or skipped itself)."""
    results = []
    for line in lines:
        m = RESULT.match(line)
        if m:
            results.append((float(m.group(3)), m.group(1), m.group(2)))
    passed = sum(1 for r in results if r[2].startswith('Passed'))
    # A test that skips itself (a display or a printer queue it needs is missing) and one
    # disabled by its name are no failure, as ctest counts them.
    skipped = [r for r in results if not r[2].startswith('Passed') and is_skipped(r[2])]
    failed = [r for r in results if not r[2].startswith('Passed') and not is_skipped(r[2])]
    timeouts = [r for r in failed if 'Timeout' in r[2]]
    took = f'in {wall:.0f} s' if wall is not None else 'in the log'
    listed = [int(m.group(1)) for m in (re.match(r'^\s*\d+/(\d+) Test', l) for l in lines) if m]
    if listed and listed[-1] != len(results):
        took += f' of the {listed[-1]} the run lists'
    state = f'ctest status {status}' if status is not None else 'the run ' + (
        'ended' if any(l.startswith('Total Test time') for l in lines) else 'not ended (still running, or cut short)')
    print(f'[ loaded ] {len(results)} tests {took}: {passed} passed, {len(skipped)} skipped or disabled, '
          f'{len(failed)} failed ({len(timeouts)} timed out); {state}; its output in {log_path}')
    print(f'[ loaded ] load average {open("/proc/loadavg").read().split()[0]} ' + ('at the end' if wall is not None else 'now'))
    limit = limits(build, env, args.cores)

    def of(name):
        return f'limit {limit[name]:.0f} s' if name in limit else 'no limit'

    print(f'[ loaded ] the {min(args.slowest, len(results))} slowest:')
    for seconds, name, result in sorted(results, reverse=True)[:args.slowest]:
        print(f'    {seconds:7.1f} s  {name}  {result} ({of(name)})')
    above = [r for r in results if r[1] in limit and r[0] > limit[r[1]] / 4]
    unlimited = [r[1] for r in results if r[1] not in limit]
    print(f'[ loaded ] {len(above)} tests above a quarter of their limit' + (':' if above else ''))
    for seconds, name, result in sorted(above, reverse=True):
        print(f'    {seconds:7.1f} s  {name}  {result} ({of(name)})')
    if unlimited:
        print(f'[ loaded ] {len(unlimited)} tests without a limit: {" ".join(sorted(unlimited))}')
    routes = [r for r in results if r[1].split('.')[0].split('/')[-1].endswith('Routes')]
    if routes:
        seconds, name, result = max(routes)
        print(f'[ loaded ] {len(routes)} route tests, {sum(r[0] for r in routes):.0f} s in all; '
              f'the slowest {name} {seconds:.1f} s ({result})')
    for seconds, name, result in failed:
        print(f'[ loaded ] FAILED {name}: {result} ({seconds:.1f} s)')
    return 0 if status in (0, None) and not failed else 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build', nargs='?', default=os.path.join(here, '..', 'build'))
    parser.add_argument('--cores', default='0,1', help='the cores ctest and the load share (taskset -c)')
    parser.add_argument('--busy', type=int, default=4, help='busy processes beside ctest')
    parser.add_argument('--slowest', type=int, default=15, help='the slowest tests listed')
    parser.add_argument('--log', help="ctest's output (<build>/loaded_ci.log)")
    parser.add_argument('--walk', action='store_true', help='runs the command after -- (a walk) instead of ctest')
    parser.add_argument('--summary', metavar='LOG',
                        help="runs nothing: reports what a run's log says (a run cut short too)")
    argv = sys.argv[1:]
    extra = argv[argv.index('--') + 1:] if '--' in argv else []
    args = parser.parse_args(argv[:argv.index('--')] if '--' in argv else argv)
    build = os.path.abspath(args.build)
    if not args.walk and not os.path.exists(os.path.join(build, 'CTestTestfile.cmake')):
        sys.exit(f'loaded_ci.py: {build} is no build folder (cmake -S . -B build ... && cmake --build build)')
    cores = [c for c in args.cores.split(',') if c]
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', DBUS_SESSION_BUS_ADDRESS='disabled:')
    if args.summary:
        with open(args.summary, encoding='utf-8', errors='replace') as f:
            return report([l.rstrip('\n') for l in f], build, env, args, None, None, os.path.abspath(args.summary))
    log_path = os.path.abspath(args.log) if args.log else os.path.join(build, 'loaded_ci.log')
    busy = []
    ctest = []
    status = 1
    started = time.monotonic()
    lines = []

    class Interrupted(Exception):
        pass

    def end_busy():
        for p in busy:
            if p.poll() is None:
                p.kill()
        for p in busy:
            p.wait()

    def end_ctest():
        # ctest runs in a process group of its own with the tests it started: the group is
        # ended, first asked, then killed.
        for p in ctest:
            if p.poll() is not None:
                continue
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(p.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    p.wait(timeout=10)
                    break
                except subprocess.TimeoutExpired:
                    pass

    def interrupted(*_):
        raise Interrupted()

    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)
    cut = False
    try:
        if not args.walk:
            list_tests(build, env, args.cores)
        for _ in range(args.busy):
            busy.append(subprocess.Popen(['taskset', '-c', args.cores, sys.executable, '-c', BUSY]))
        print(f'[ loaded ] {"the walk" if args.walk else "ctest -j" + str(len(cores))} on cores {args.cores} beside {len(busy)} busy processes '
              f'(pids {" ".join(str(p.pid) for p in busy)}); load average {open("/proc/loadavg").read().split()[0]}',
              flush=True)
        command = ['taskset', '-c', args.cores, 'ctest', '--output-on-failure', '-j', str(len(cores))] + extra
        if args.walk:
            if not extra:
                sys.exit('loaded_ci.py: --walk needs the walk after --')
            command = ['taskset', '-c', args.cores] + extra
        with open(log_path, 'w') as log:
            ctest.append(subprocess.Popen(command, cwd=None if args.walk else build, env=os.environ if args.walk else env,
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                          start_new_session=True))
            for line in ctest[0].stdout:
                log.write(line)
                log.flush()
                lines.append(line.rstrip('\n'))
                m = RESULT.match(lines[-1])
                if args.walk and lines[-1].startswith(('FAULT', 'faults', 'no faults', '----')):
                    print(lines[-1], flush=True)
                elif m and not m.group(2).startswith('Passed') and not is_skipped(m.group(2)):
                    print(lines[-1], flush=True)
            status = ctest[0].wait()
    except Interrupted:
        # Cut short: what ran so far is reported, the run counts as failed.
        cut = True
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        end_ctest()
        end_busy()
    wall = time.monotonic() - started
    if args.walk:
        print(f'[ loaded ] {" ".join(extra)}: ' + ('cut short' if cut else f'status {status}') +
              f' in {wall:.0f} s; load average {open("/proc/loadavg").read().split()[0]} at the end; its output in {log_path}',
              flush=True)
        return 1 if cut else status
    if cut:
        print(f'[ loaded ] cut short after {wall:.0f} s', flush=True)
        report(lines, build, env, args, wall, None, log_path)
        return 1
    return report(lines, build, env, args, wall, status, log_path)


if __name__ == '__main__':
    sys.exit(main())
