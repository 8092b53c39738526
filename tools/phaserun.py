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
import select
import signal
import subprocess
import sys
import time
import uuid

MARK = 'WALK_PHASE_MARKS'   # the marks of the phases a process runs in, separated by ":"
TIMED_OUT = 124

# A number of a process that has ended and been waited for is free, and the system gives it
# to the next process it starts: on a busy machine within minutes, and such a process may
# make a session or group of that number. So a number is taken to be a walk's own only
# while it is held: while the walk's process of that number has not been waited for (an
# ended one stays a zombie and keeps its number, and with it the number of its session and
# group). A process is signalled through a handle on it (a pidfd) once it is known to be
# the walk's own, so that a number given to another process meanwhile is never signalled.


def _stat(pid):
    """State, process group and session of a live process; None when there is none."""
    try:
        with open(f'/proc/{pid}/stat', 'rb') as f:
            fields = f.read().rsplit(b')', 1)[1].split()
        return fields[0].decode(), int(fields[2]), int(fields[3])
    except (OSError, IndexError, ValueError):
        return None


def _environ(pid):
    """The environment of a process as the system shows it (NUL-separated); None when it
    cannot be read."""
    try:
        with open(f'/proc/{pid}/environ', 'rb') as f:
            return f.read()
    except OSError:
        return None


def _marks(pid, env=None):
    """The phase marks in a process's environment."""
    env = _environ(pid) if env is None else env
    if not env:
        return set()
    prefix = (MARK + '=').encode()
    for e in env.split(b'\0'):
        if e.startswith(prefix):
            return {m.decode(errors='replace') for m in e[len(prefix):].split(b':') if m}
    return set()


def _settled_marks(pid, settle=0.5):
    """The phase marks of `pid`, read again for up to `settle` seconds while the process shows
    no environment at all: a process in the middle of an exec shows none for a moment (the
    system has not yet laid out the new program's environment), and one just started by
    fork-and-exec would be taken for a stranger."""
    deadline = time.monotonic() + settle
    while True:
        env = _environ(pid)
        if env is None:
            return set()
        if env or time.monotonic() >= deadline or not _alive(pid):
            return _marks(pid, env)
        time.sleep(0.01)


def _pids():
    return [int(name) for name in os.listdir('/proc') if name.isdigit()]


def _alive(pid):
    st = _stat(pid)
    return st is not None and st[0] not in ('Z', 'X')


def own_marks():
    """The marks of the phases this process runs in (none outside a walk's phase)."""
    return {m for m in os.environ.get(MARK, '').split(':') if m}


def _send(pid, sig, still_ours):
    """Signals `pid` when `still_ours(pid)` holds once a handle on the process is held; a
    process that ended meanwhile, and a number another process took, are left alone."""
    try:
        fd = os.pidfd_open(pid)
    except ProcessLookupError:
        return False
    except OSError:
        fd = None   # a system without pidfds: checked right before the signal
    try:
        if not still_ours(pid):
            return False
        if fd is None:
            os.kill(pid, sig)
        else:
            signal.pidfd_send_signal(fd, sig)
        return True
    except ProcessLookupError:
        return False
    finally:
        if fd is not None:
            os.close(fd)


def _held(leader):
    """Whether the number of `leader` (a subprocess.Popen) is still the walk's own: it has
    not been waited for, so neither its number nor its session's or group's can belong to
    another process."""
    return leader.returncode is None


def _has_ended(leader):
    """Whether `leader` has ended, without waiting for it (it keeps its number)."""
    try:
        return os.waitid(os.P_PID, leader.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
    except ChildProcessError:
        return True


def _wait_held(leader, timeout):
    """Waits up to `timeout` seconds (None: for ever) for `leader` to end without waiting
    for it, so that its number stays held; True when it ended."""
    try:
        fd = os.pidfd_open(leader.pid)
    except OSError:
        fd = None
    if fd is None:
        deadline = None if timeout is None else time.monotonic() + timeout
        while not _has_ended(leader):
            if deadline is not None and time.monotonic() >= deadline:
                return False
            time.sleep(0.05)
        return True
    try:
        p = select.poll()
        p.register(fd, select.POLLIN)
        return bool(p.poll(None if timeout is None else max(0, int(timeout * 1000))))
    finally:
        os.close(fd)


def processes_of(leader, mark):
    """The live processes of the session of `leader` (while its number is held) or with the
    mark, this process aside."""
    session = leader.pid if _held(leader) else None
    found = []
    for pid in _pids():
        if pid == os.getpid():
            continue
        st = _stat(pid)
        if st is None or st[0] in ('Z', 'X'):
            continue
        if st[2] == session or mark in _marks(pid):
            found.append(pid)
    return found


def _command(pid):
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as f:
            return os.path.basename(f.read().split(b'\0')[0].decode(errors='replace')) or str(pid)
    except OSError:
        return str(pid)


def end_all(leader, mark, grace=3.0):
    """Ends every process of the session of `leader` (a phase started in a session of its
    own; its session counts only while `leader` has not been waited for) or with the mark;
    the names of those it found."""
    names = []

    def ours(pid):
        st = _stat(pid)
        return (st is not None and st[0] not in ('Z', 'X')
                and ((_held(leader) and st[2] == leader.pid) or mark in _marks(pid)))

    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = processes_of(leader, mark)
        if sig == signal.SIGTERM:
            names = sorted(_command(p) for p in pids)
        for pid in pids:
            _send(pid, sig, ours)
        deadline = time.time() + grace
        while processes_of(leader, mark) and time.time() < deadline:
            time.sleep(0.1)
        if not processes_of(leader, mark):
            break
    return names


def _group_members(pgid):
    return [pid for pid in _pids() if (st := _stat(pid)) is not None and st[1] == pgid and st[0] not in ('Z', 'X')]


def end_group(proc, grace=3.0):
    """Ends a process started in a session of its own (a walk's X server, bus or program) and
    what it started in its process group: SIGTERM, then SIGKILL, and waits for it. While the
    process has not been waited for, its number is held and the whole group is its own. Once
    it has been waited for (by whoever asked whether it still runs), its number may belong to
    another process by now (another walk's X server, a program started by hand), so of the
    group only the processes with a mark of the phase this walk runs in are ended: none
    outside a phase."""
    pgid = proc.pid
    if _held(proc):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(pgid, sig)
            except ProcessLookupError:
                pass
            deadline = time.time() + grace
            while time.time() < deadline and (not _has_ended(proc) or _group_members(pgid)):
                time.sleep(0.05)
            if _has_ended(proc) and not _group_members(pgid):
                break
        proc.wait()
        return
    marks = own_marks()
    if not marks:
        return

    def ours(pid):
        st = _stat(pid)
        return st is not None and st[1] == pgid and st[0] not in ('Z', 'X') and bool(_settled_marks(pid) & marks)

    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in _group_members(pgid):
            _send(pid, sig, ours)
        deadline = time.time() + grace
        while time.time() < deadline and any(ours(p) for p in _group_members(pgid)):
            time.sleep(0.1)
        if not any(ours(p) for p in _group_members(pgid)):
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
    # The phase is waited for only once what it left is ended: till then its number, and
    # so its session's, cannot be another's.
    try:
        ended = _wait_held(proc, timeout)
    except BaseException:
        end_all(proc, mark)
        proc.wait()
        raise
    if not ended:
        end_all(proc, mark)
        proc.wait()
        _fault(faults_file, f'phase {name} ran out of time after {timeout:g} s and was ended')
        return TIMED_OUT
    left = end_all(proc, mark)
    rc = proc.wait()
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
