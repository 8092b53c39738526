#!/usr/bin/python3
"""The walks' phase runner (tools/phaserun.py) on stub phases that need no display and no
accessibility bus: a phase that hangs, with processes in sessions of their own (as the
walk's X server, buses and program are) and one that ignores SIGTERM, is ended within its
timeout and listed as a fault; a phase that leaves a process behind, one that fails without
listing a fault and one that lists its fault are told apart; no process of any stays. A
process that takes the number of a walk's process that has ended, in a session and group of
its own, is never signalled."""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', 'tools'))
import phaserun  # noqa: E402

# The stub: starts helpers as the walks' driver does (each in a session of its own) and one
# that a program could start with an environment of its own, writes their process ids, then
# does what its first argument says.
STUB = r'''
import os, signal, subprocess, sys, time
pids_file, faults_file, how = sys.argv[1:4]
helpers = [subprocess.Popen(['sleep', '300'], start_new_session=True),
           subprocess.Popen([sys.executable, '-c',
                             'import signal, time; signal.signal(signal.SIGTERM, signal.SIG_IGN); time.sleep(300)'],
                            start_new_session=True),
           # Without the phase's mark, in the phase's session: ended as one of the session.
           subprocess.Popen(['sleep', '300'], env={})]
with open(pids_file, 'w') as f:
    f.write(' '.join([str(p.pid) for p in helpers] + [str(os.getpid())]))
if how == 'hang':
    time.sleep(300)
elif how == 'crash':
    sys.exit(3)
elif how == 'fault':
    with open(faults_file, 'a') as f:
        f.write('a fault of the phase\n')
    sys.exit(1)
elif how == 'leave':
    sys.exit(0)
'''


class WalkMark:
    """This process runs as a walk's phase does: with a mark of its own in its environment,
    which the processes it starts inherit."""

    def __enter__(self):
        self.old = os.environ.get(phaserun.MARK)
        self.mark = uuid.uuid4().hex
        os.environ[phaserun.MARK] = self.mark
        return self.mark

    def __exit__(self, *exc):
        if self.old is None:
            os.environ.pop(phaserun.MARK, None)
        else:
            os.environ[phaserun.MARK] = self.old


class Signals:
    """Records the process groups signalled by number (the group `number`, or every one)
    instead of signalling them."""

    def __init__(self, number=None):
        self.number = number

    def __enter__(self):
        self.sent = []
        self.real = phaserun.os.killpg

        def killpg(pgid, sig):
            if self.number is None or pgid == self.number:
                self.sent.append((pgid, sig))
            else:
                self.real(pgid, sig)

        phaserun.os.killpg = killpg
        return self.sent

    def __exit__(self, *exc):
        phaserun.os.killpg = self.real


def start_as(number, argv, env):
    """Starts argv in a session of its own as process `number`, by setting the number the
    system gave last; None where that number cannot be set, or where other processes took it
    first each time."""
    for _ in range(200):
        try:
            with open('/proc/sys/kernel/ns_last_pid', 'w') as f:
                f.write(str(number - 1))
        except OSError:
            return None
        p = subprocess.Popen(argv, env=env, start_new_session=True)
        if p.pid == number:
            return p
        p.kill()
        p.wait()
    return None


def alive(pid):
    try:
        with open(f'/proc/{pid}/stat', 'rb') as f:
            return f.read().rsplit(b')', 1)[1].split()[0] not in (b'Z', b'X')
    except OSError:
        return False


class PhaseRunner(unittest.TestCase):
    def test_every_phase_ends_in_time_and_leaves_nothing(self):
        # how the stub ends, timeout, status, what the faults file says afterwards
        cases = [
            ('hang', 3, phaserun.TIMED_OUT, ['phase stub ran out of time after 3 s']),
            ('leave', 30, 1, ['phase stub left processes running: python3, sleep, sleep (ended)']),
            ('crash', 30, 3, ['phase stub failed with exit status 3 and listed no fault',
                              'phase stub left processes running: python3, sleep, sleep (ended)']),
            ('fault', 30, 1, ['a fault of the phase', 'phase stub left processes running: python3, sleep, sleep (ended)']),
        ]
        for how, timeout, status, faults in cases:
            with self.subTest(how), tempfile.TemporaryDirectory() as d:
                stub, pids, faults_file = (os.path.join(d, n) for n in ('stub.py', 'pids', 'faults.txt'))
                with open(stub, 'w') as f:
                    f.write(STUB)
                started = time.time()
                rc = phaserun.run([sys.executable, stub, pids, faults_file, how], timeout, 'stub', faults_file)
                took = time.time() - started
                self.assertEqual(rc, status)
                self.assertLess(took, timeout + 30, 'the phase was not ended in time')
                with open(pids) as f:
                    left = [int(p) for p in f.read().split() if alive(int(p))]
                self.assertEqual(left, [], 'processes of the phase still run')
                with open(faults_file) as f:
                    lines = [line.strip() for line in f]
                self.assertEqual([line.split(' and was ended')[0] if 'ran out' in line else line for line in lines],
                                 faults)

    def test_a_group_is_ended_only_while_its_number_is_its_own(self):
        # A leader that ended and was waited for, with a helper of its group still running
        # that carries the walk's mark: the helper is ended, also while it is still being
        # started. A process in the middle of its exec shows no environment for a moment,
        # and a helper the leader has just told the number of often is: the system's
        # showing is stood in for by one that shows it none for its first reads. One whose
        # group is empty: nothing is signalled, for its number may belong to another walk's
        # X server or program by now.
        real_environ = phaserun._environ
        for blank_reads in (0, 3):
            with self.subTest(blank_reads=blank_reads), WalkMark():
                leader = subprocess.Popen(['sh', '-c', 'sleep 300 & echo $!; exit 0'], stdout=subprocess.PIPE,
                                          stderr=subprocess.DEVNULL, text=True, start_new_session=True)
                helper = int(leader.stdout.readline())
                leader.stdout.close()
                leader.wait()
                reads = []

                def environ(pid):
                    if pid == helper and len(reads) < blank_reads:
                        reads.append(pid)
                        return b''
                    return real_environ(pid)

                phaserun._environ = environ
                try:
                    phaserun.end_group(leader)
                finally:
                    phaserun._environ = real_environ
                still = alive(helper)
                if still:
                    os.kill(helper, signal.SIGKILL)
                self.assertFalse(still, 'the helper left by the leader still runs')
                self.assertEqual(len(reads), blank_reads)

        with WalkMark():
            alone = subprocess.Popen(['true'], start_new_session=True)
            alone.wait()
            with Signals() as sent:
                phaserun.end_group(alone)
            self.assertEqual(sent, [])

        # Not yet waited for: the group is ended whole, the leader waited for.
        leader = subprocess.Popen(['sh', '-c', 'sleep 300 & echo $!; sleep 300'], stdout=subprocess.PIPE, text=True,
                                  start_new_session=True)
        helper = int(leader.stdout.readline())
        leader.stdout.close()
        phaserun.end_group(leader)
        self.assertEqual(leader.returncode, -signal.SIGTERM)
        self.assertFalse(alive(helper), 'the helper of the leader still runs')

    def test_a_process_that_takes_the_number_of_an_ended_one_is_left_alone(self):
        # A walk's process ends and is waited for (as a walk asks whether its program still
        # runs); its number goes to a process started by hand in a session, and so a group,
        # of its own. Neither the group's nor the session's ending touches it. The number is
        # given to it by the system's pid counter where this test may set it, else by a
        # process table in which the stranger holds the number.
        with WalkMark() as mark:
            leader = subprocess.Popen(['true'], start_new_session=True)
            leader.wait()
            number = leader.pid
            env = {k: v for k, v in os.environ.items() if k != phaserun.MARK}
            stranger = start_as(number, ['sleep', '600'], env)
            table = stranger is None
            if table:
                stranger = subprocess.Popen(['sleep', '600'], env=env, start_new_session=True)
            self.addCleanup(stranger.wait)
            self.addCleanup(stranger.kill)
            real_stat = phaserun._stat

            def stat(pid):
                st = real_stat(pid)
                return (st[0], number, number) if st and pid == stranger.pid else st

            if table:
                phaserun._stat = stat
            try:
                with Signals(number) as sent:
                    phaserun.end_group(leader)
                    phaserun.end_all(leader, mark, grace=0.5)
            finally:
                phaserun._stat = real_stat
            self.assertEqual(sent, [], 'the stranger\'s group was signalled')
            self.assertTrue(alive(stranger.pid), 'the stranger was ended' + (' (process table)' if table else ''))

    def test_how_a_process_ended(self):
        for status, said in ((None, None), (0, 'exit status 0'), (3, 'exit status 3'),
                             (-9, 'signal 9 (SIGKILL)'), (-11, 'signal 11 (SIGSEGV)'), (-15, 'signal 15 (SIGTERM)')):
            self.assertEqual(phaserun.how_it_ended(status), said)

    def test_the_command_line_runs_a_phase(self):
        with tempfile.TemporaryDirectory() as d:
            faults_file = os.path.join(d, 'faults.txt')
            tool = os.path.join(here, '..', '..', 'tools', 'phaserun.py')
            r = subprocess.run([sys.executable, tool, '2', faults_file, 'sleeper', '--', 'sleep', '60'],
                               capture_output=True, text=True, timeout=30)
            self.assertEqual(r.returncode, phaserun.TIMED_OUT)
            with open(faults_file) as f:
                self.assertIn('phase sleeper ran out of time', f.read())


if __name__ == '__main__':
    unittest.main()
