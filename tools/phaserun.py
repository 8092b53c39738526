#!/usr/bin/python3
"""Runs one phase of a walk (a process of its own) with a timeout, and leaves nothing of it
behind: the phase starts in a session of its own with a mark in its environment that every
process it starts inherits (Xvfb, the D-Bus daemons, the bus launcher, the program), and when
it ends, fails or runs out of time, every process of its session or with its mark is ended,
SIGTERM first, then SIGKILL. A phase that times out, dies of a signal, ends with a status
other than 0 without listing a fault, or leaves processes behind is listed as a fault.

  import phaserun
  rc = phaserun.run([sys.executable, 'tools/walk_study.py', build, out, 'plan', '--keep'],
                    timeout=900, name='plan', faults_file=out + '/faults.txt')

As a command (what the walks' test runs):

  tools/phaserun.py TIMEOUT FAULTS_FILE NAME -- ARGV...

It needs nothing but the standard library (no display, no accessibility bus).
"""
import os
import signal
import subprocess
import sys
import time
import uuid

MARK = 'WALK_PHASE_MARKS'   # the marks of the phases a process runs in, separated by ":"
TIMED_OUT = 124


def _session_of(pid):
    try:
        with open(f'/proc/{pid}/stat', 'rb') as f:
            fields = f.read().rsplit(b')', 1)[1].split()
        return int(fields[3]), fields[0].decode()   # session id, state
    except (OSError, IndexError, ValueError):
        return None, None


def _marked(pid, mark):
    try:
        with open(f'/proc/{pid}/environ', 'rb') as f:
            env = f.read().split(b'\0')
    except OSError:
        return False
    prefix = (MARK + '=').encode()
    return any(e.startswith(prefix) and mark.encode() in e[len(prefix):].split(b':') for e in env)


def processes_of(session, mark):
    """The live processes of that session or with that mark (this process aside)."""
    found = []
    for name in os.listdir('/proc'):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        pid = int(name)
        sid, state = _session_of(pid)
        if state is None or state in ('Z', 'X'):
            continue
        if sid == session or _marked(pid, mark):
            found.append(pid)
    return found


def _command(pid):
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as f:
            return os.path.basename(f.read().split(b'\0')[0].decode(errors='replace')) or str(pid)
    except OSError:
        return str(pid)


def end_all(session, mark, grace=3.0):
    """Ends every process of the session or with the mark; the names of those it found."""
    names = []
    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = processes_of(session, mark)
        if sig == signal.SIGTERM:
            names = sorted(_command(p) for p in pids)
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.time() + grace
        while processes_of(session, mark) and time.time() < deadline:
            time.sleep(0.1)
        if not processes_of(session, mark):
            break
    return names


def _group_has_members(pgid):
    for name in os.listdir('/proc'):
        if not name.isdigit():
            continue
        try:
            with open(f'/proc/{name}/stat', 'rb') as f:
                fields = f.read().rsplit(b')', 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid and fields[0] not in (b'Z', b'X'):
            return True
    return False


def end_group(proc, grace=3.0):
    """Ends a process started in a session of its own (a walk's X server, bus or program) and
    what it started in its process group: SIGTERM, then SIGKILL. Once the process has ended
    and been waited for, its number may belong to another process by now (another walk's X
    server or program), so its group is signalled only while a process of that group still
    lives (which keeps the number from being given out again)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if proc.poll() is None or _group_has_members(proc.pid):
            try:
                os.killpg(proc.pid, sig)
            except ProcessLookupError:
                pass
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            continue
        deadline = time.time() + grace
        while _group_has_members(proc.pid) and time.time() < deadline:
            time.sleep(0.1)
        if not _group_has_members(proc.pid):
            return


def how_it_ended(returncode):
    """A process's end as its status says it: 'exit status N', or the signal that ended it."""
    if returncode is None:
        return None
    if returncode < 0:
        try:
            name = signal.Signals(-returncode).name
        except ValueError:
            name = 'unknown'
        return f'signal {-returncode} ({name})'
    return f'exit status {returncode}'


def _fault(faults_file, text):
    print('FAULT:', text, flush=True)
    if faults_file:
        with open(faults_file, 'a') as f:
            f.write(text + '\n')


def _faults_stamp(faults_file):
    """The faults file's size and time of change; (0, None) when it is missing."""
    try:
        st = os.stat(faults_file)
        return st.st_size, st.st_mtime_ns
    except (OSError, TypeError):
        return 0, None


def run(argv, timeout, name, faults_file=None, env=None):
    """Runs argv as a phase: its exit status, TIMED_OUT when it ran out of time, 128 + N when
    a signal N ended it. Whatever it leaves running is ended."""
    mark = uuid.uuid4().hex
    e = dict(env if env is not None else os.environ)
    e[MARK] = ':'.join(m for m in (e.get(MARK, ''), mark) if m)
    e['WALK_PHASE'] = name
    before = _faults_stamp(faults_file)
    proc = subprocess.Popen(argv, env=e, start_new_session=True)
    started = time.time()
    try:
        rc = proc.wait(timeout)
    except subprocess.TimeoutExpired:
        rc = None
    except BaseException:
        end_all(proc.pid, mark)
        proc.wait()
        raise
    if rc is None:
        end_all(proc.pid, mark)
        proc.wait()
        _fault(faults_file, f'phase {name} ran out of time after {timeout:g} s and was ended')
        return TIMED_OUT
    left = end_all(proc.pid, mark)
    if rc < 0:
        _fault(faults_file, f'phase {name} was ended by signal {-rc} after {time.time() - started:.0f} s')
        rc = 128 - rc
    elif rc != 0 and (_faults_stamp(faults_file)[0] == 0 or _faults_stamp(faults_file) == before):
        _fault(faults_file, f'phase {name} failed with exit status {rc} and listed no fault')
    if left:
        _fault(faults_file, f'phase {name} left processes running: {", ".join(left)} (ended)')
        rc = rc or 1
    return rc


if __name__ == '__main__':
    a = sys.argv[1:]
    if len(a) < 5 or a[3] != '--':
        print('usage: tools/phaserun.py TIMEOUT FAULTS_FILE NAME -- ARGV...', file=sys.stderr)
        sys.exit(2)
    sys.exit(run(a[4:], float(a[0]), a[2], faults_file=a[1] or None))
