"""Drives a Qt program as a user does, on a screen of its own: Xvfb for the screen, a D-Bus
session with the accessibility bus for reading the widgets (AT-SPI, through gi's Atspi),
xdotool for the pointer and the keys, xclip for the clipboard, ImageMagick for
screenshots. What the walks in this folder use, and no more.

  import uidrive as ui
  ui.start_session(screen='1280x1024x24')
  app = ui.launch(['build/app/dovrane/dovrane'], cwd=out, env={'LANG': 'ja_JP.UTF-8'})
  w = ui.wait_window('計画 or 解析 ', timeout=20)     # a shown top-level window by its title
  ui.click(ui.find(w, role='button', name='計画'), mouse=True)
  box = ui.message_box(timeout=2)                   # (title, text), .buttons, .press(name)
  ui.screenshot('/tmp/shot.png')
  ui.close_box('まとめ ')                            # WM_DELETE_WINDOW, as a window manager sends it
  ui.stop()

Widgets are found by role ('button' stands for 'push button'), accessible name,
description (the tooltip) or the text they hold; names are compared without the "&" of
mnemonics. Tables are read through the table interface: rows and columns counted without
the header rows, columns named by their descriptions. One session per process: the
accessibility library binds to the bus it sees first.

The Debian packages this needs are installed by `tools/deps.sh walks`, which this module
runs when it is first imported.
"""
import os
import atexit
import ctypes
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import time

_here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, _here)
import desktop  # noqa: E402
import phaserun  # noqa: E402


def _ensure_packages():
    try:
        import gi
        gi.require_version('Atspi', '2.0')
        from gi.repository import Atspi  # noqa: F401
        if all(shutil.which(t) for t in ('Xvfb', 'xdotool', 'xclip', 'import', 'dbus-daemon', 'openbox')):
            return
    except (ImportError, ValueError):
        pass
    subprocess.run(['bash', os.path.join(_here, 'deps.sh'), 'walks'], check=True)


_ensure_packages()
import gi  # noqa: E402

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, Gio, GLib  # noqa: E402


class UidriveError(Exception):
    """A widget, window or answer that is not there."""


class Timeout(UidriveError):
    """Something waited for did not come in time."""


def _atspi():
    """The Atspi module itself, for what this driver does not wrap."""
    return Atspi


# ---------------------------------------------------------------- the session

class Session:
    """An X screen, a D-Bus session on it and the accessibility bus; env holds the
    variables a program started on it needs."""

    def __init__(self, screen, wm=None):
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix='uidrive-')
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ('AT_SPI_BUS_ADDRESS', 'WAYLAND_DISPLAY', 'XAUTHORITY', 'QT_QPA_PLATFORM')}
        # A runtime folder of its own: the accessibility bus's socket lies there (else in
        # ~/.cache/at-spi, one for every session of the user, so two walks at once took
        # each other's bus).
        self.env['XDG_RUNTIME_DIR'] = os.path.join(self.tmp, 'run')
        os.makedirs(self.env['XDG_RUNTIME_DIR'], mode=0o700)
        self.display = ':' + self._ready_line(['Xvfb', '-screen', '0', screen, '-dpi', '96', '-nolisten', 'tcp',
                                               '-noreset', '-displayfd', '{fd}'])
        self.env['DISPLAY'] = self.display
        bus = self._ready_line(['dbus-daemon', '--session', '--nofork', '--print-address={fd}'])
        self.env['DBUS_SESSION_BUS_ADDRESS'] = bus
        # The launcher is kept off the screen: it would publish the bus's address on the
        # root window, and a Qt program that finds the address there (or in
        # AT_SPI_BUS_ADDRESS) as root never joins the registry; asked over the session
        # bus, it does.
        self._spawn([_bus_launcher(), '--launch-immediately', '--a11y=1'],
                    env={k: v for k, v in self.env.items() if k != 'DISPLAY'})
        self.a11y_address = self._a11y_address(bus)
        # A window manager (and its panel) on the screen before any program starts.
        try:
            self.wm = desktop.start(wm, self.env, lambda argv, env: self._spawn(argv, env=env)) if wm else None
        except Exception:
            self.stop()
            raise

    def _spawn(self, argv, env=None, **kw):
        p = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def _ready_line(self, argv):
        """Starts argv with a pipe ({fd} in its arguments) for what it writes once ready (a
        display number, a bus address) and returns that line."""
        rfd, wfd = os.pipe()
        self._spawn([a.replace('{fd}', str(wfd)) for a in argv], pass_fds=(wfd,))
        os.close(wfd)
        with os.fdopen(rfd) as f:
            line = f.readline().strip()
        if not line:
            self.stop()
            raise UidriveError(f'{argv[0]} did not start')
        return line

    def _a11y_address(self, session_bus, timeout=10):
        """The accessibility bus's address, with its registry started on it (a program
        that starts first would find no registry to join)."""
        deadline = time.time() + timeout
        while True:
            try:
                address = _bus_call(session_bus, 'org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress')[0]
                _bus_call(address, 'org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
                          'StartServiceByName', GLib.Variant('(su)', ('org.a11y.atspi.Registry', 0)))
                return address
            except GLib.Error:
                if time.time() > deadline:
                    self.stop()
                    raise UidriveError('the accessibility bus did not start')
                time.sleep(0.2)

    def stop(self):
        for p in reversed(self.procs):
            _end(p)
        self.procs = []
        shutil.rmtree(self.tmp, ignore_errors=True)


def _bus_call(address, name, path, interface, method, args=None):
    conn = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    try:
        return conn.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 5000,
                              None).unpack()
    finally:
        conn.close_sync(None)


def _end(proc):
    """Ends a process started here and what it started in its process group."""
    phaserun.end_group(proc)


def _bus_launcher():
    for p in ('/usr/libexec/at-spi-bus-launcher', '/usr/lib/at-spi2-core/at-spi-bus-launcher'):
        if os.path.exists(p):
            return p
    found = shutil.which('at-spi-bus-launcher')
    if not found:
        raise UidriveError('at-spi-bus-launcher not found (at-spi2-core)')
    return found


class App:
    """A program started on the session."""

    def __init__(self, proc, log_path):
        self.proc = proc
        self.pid = proc.pid
        self.log_path = log_path
        self.stopped = False   # ended by this driver (stop, kill), not by itself

    def alive(self):
        return self.proc.poll() is None

    def ended(self):
        """How the program ended by itself or from outside ('exit status 0', 'signal 11
        (SIGSEGV)'); None while it runs or when this driver ended it."""
        return None if self.stopped else phaserun.how_it_ended(self.proc.poll())

    def log(self):
        try:
            with open(self.log_path, errors='replace') as f:
                return f.read()
        except OSError:
            return ''

    def kill(self):
        self.stopped = self.alive()
        if self.alive():
            self.proc.kill()
        self.proc.wait()

    def wait(self, timeout=None):
        return self.proc.wait(timeout)


_session = None
_apps = []
_inited = [False]


def start_session(screen='1280x1024x24', wm=None):
    """A new screen of that size with its buses, and the window manager `wm` (see
    desktop.py; none without it); the driver reads its widgets from now on."""
    global _session
    if _session:
        stop()
    _session = Session(screen, wm)
    for k in ('DISPLAY', 'DBUS_SESSION_BUS_ADDRESS'):
        os.environ[k] = _session.env[k]
    os.environ['AT_SPI_BUS_ADDRESS'] = _session.a11y_address
    if _inited[0]:
        Atspi.exit()
    Atspi.init()
    _inited[0] = True
    Atspi.set_timeout(3000, 15000)
    return _session


def _env():
    if not _session:
        raise UidriveError('no session: call start_session() first')
    return _session.env


def launch(argv, cwd=None, env=None, log=None):
    """Starts a program on the session with its accessibility bridge on; its output goes to
    `log` (added to its end), else to a log of the session's, that App.log() reads. A crash
    leaves a core file where the system's core pattern puts it (in cwd with Debian's)."""
    e = dict(_env(), QT_QPA_PLATFORM='xcb', QT_ACCESSIBILITY='1', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
             NO_AT_BRIDGE='0')
    e.update(env or {})
    log = log or os.path.join(_session.tmp, f'app-{len(_apps)}.log')
    _allow_cores()   # inherited by the program
    with open(log, 'a') as out:
        out.write(f'---- {time.strftime("%H:%M:%S")} {" ".join(argv)}\n')
        out.flush()
        proc = subprocess.Popen(argv, cwd=cwd, env=e, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.STDOUT, start_new_session=True)
    app = App(proc, log)
    _apps.append(app)
    return app


def _allow_cores():
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def stop():
    """Ends the programs started and the session; nothing when there is none."""
    global _session
    for app in _apps:
        app.stopped = app.alive()
        _end(app.proc)
    _apps.clear()
    if _pinger[0]:
        _pinger[0].close()
        _pinger[0] = None
    if _session:
        _session.stop()
        _session = None


atexit.register(stop)


# ---------------------------------------------------------------- widgets

ROLE_ALIASES = {'button': ('push button', 'button')}
# Roles whose children are cells: a search for other roles does not go into them.
CELL_PARENTS = ('table', 'tree table', 'list', 'tree')
CELL_ROLES = ('table cell', 'column header', 'row header', 'table column header', 'table row header',
              'list item', 'tree item')


def _plain(text):
    return (text or '').replace('&', '')


class Widget:
    """One accessible object: its role, name, description, states and place on the screen,
    each read afresh."""

    def __init__(self, acc):
        self.acc = acc

    def __repr__(self):
        try:
            return f'<{self.role} {self.name!r}>'
        except GLib.Error:
            return '<gone>'

    def __eq__(self, other):
        return isinstance(other, Widget) and self.acc == other.acc

    def __hash__(self):
        return hash(self.acc)

    @property
    def name(self):
        return self.acc.get_name() or ''

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def description(self):
        return self.acc.get_description() or ''

    @property
    def states(self):
        return {s.value_nick for s in self.acc.get_state_set().get_states()}

    @property
    def showing(self):
        return 'showing' in self.states

    @property
    def enabled(self):
        return 'enabled' in self.states

    @property
    def checked(self):
        return 'checked' in self.states

    @property
    def labels(self):
        """The captions it is labelled by (a combo box's name on this bus is the item it
        shows; its caption comes as a label)."""
        out = []
        try:
            for rel in self.acc.get_relation_set() or []:
                if rel.get_relation_type() != Atspi.RelationType.LABELLED_BY:
                    continue
                for i in range(rel.get_n_targets()):
                    t = rel.get_target(i)
                    if t is not None:
                        out.append(_plain(t.get_name()))
        except GLib.Error:
            pass
        return out

    @property
    def extents(self):
        try:
            r = Atspi.Component.get_extents(self.acc, Atspi.CoordType.SCREEN)
        except (GLib.Error, TypeError, NotImplementedError):
            return (0, 0, 0, 0)
        return (r.x, r.y, r.width, r.height)

    @property
    def children(self):
        out = []
        for i in range(self.acc.get_child_count()):
            c = self.acc.get_child_at_index(i)
            if c is not None:
                out.append(Widget(c))
        return out

    def interfaces(self):
        return set(self.acc.get_interfaces())


def _pump():
    ctx = GLib.MainContext.default()
    while ctx.iteration(False):
        pass


def _sleep(seconds):
    _pump()
    time.sleep(seconds)


def _apps_on_desktop():
    desktop = Atspi.get_desktop(0)
    desktop.set_cache_mask(Atspi.Cache.NONE)
    out = []
    for i in range(desktop.get_child_count()):
        try:
            a = desktop.get_child_at_index(i)
            if a is not None:
                a.set_cache_mask(Atspi.Cache.NONE)
                out.append(a)
        except GLib.Error:
            pass
    return out


def _top_windows(shown=True):
    out = []
    for app in _apps_on_desktop():
        try:
            for i in range(app.get_child_count()):
                acc = app.get_child_at_index(i)
                if acc is None:  # a window that went while it was read
                    continue
                w = Widget(acc)
                if not shown or 'showing' in w.states:
                    out.append(w)
        except GLib.Error:
            pass
    return out


def windows():
    """The titles of the shown top-level windows of the programs on the session."""
    titles = []
    for w in _top_windows():
        try:
            titles.append(w.name)
        except GLib.Error:
            pass
    return titles


def wait_window(title, timeout=10):
    """The shown top-level window of this title (exactly), once it has settled in its place
    (a window just shown may still be moved)."""
    deadline = time.time() + timeout
    last = None
    while True:
        for w in _top_windows():
            try:
                if w.name == title:
                    place = w.extents
                    if place == last and place[2] > 0:
                        sync()  # what showing it brought (its paint, its first values) done
                        return w
                    last = place
                    break
            except GLib.Error:
                pass
        if time.time() > deadline:
            raise Timeout(f'no window {title!r}; shown: {windows()}')
        _sleep(0.1 if last else 0.2)


def _matches(w, roles, name, description, text):
    if roles and w.role not in roles:
        return False
    if name is not None and w.name != name and _plain(w.name) != _plain(name):
        return False
    if description is not None and w.description != description:
        return False
    if text is not None and read_text(w) != text:
        return False
    return True


def find_all(root, role=None, name=None, description=None, text=None):
    """Every widget under root (root not counted) of this role, name, description and text,
    in the order of the tree. Cells are looked for only when a cell role is asked for."""
    roles = ROLE_ALIASES.get(role, (role,)) if role else None
    into_cells = role in CELL_ROLES
    found = []

    def walk(w):
        try:
            kids = w.children
        except GLib.Error:
            return
        for c in kids:
            try:
                if _matches(c, roles, name, description, text):
                    found.append(c)
                if into_cells or c.role not in CELL_PARENTS:
                    walk(c)
            except GLib.Error:
                continue

    walk(root)
    return found


def find(root, role=None, name=None, description=None, text=None, timeout=2):
    """The first shown widget that matches (else the first that matches), waited for up to
    timeout seconds."""
    deadline = time.time() + timeout
    while True:
        found = find_all(root, role=role, name=name, description=description, text=text)
        if found:
            shown = [w for w in found if 'showing' in w.states]
            return (shown or found)[0]
        if time.time() > deadline:
            what = ', '.join(f'{k}={v!r}' for k, v in (('role', role), ('name', name), ('description', description),
                                                         ('text', text)) if v is not None)
            raise UidriveError(f'no widget {what} in {root!r}')
        _sleep(0.2)


def wait_until(condition, timeout=5, what='the condition'):
    deadline = time.time() + timeout
    while True:
        try:
            if condition():
                return
        except GLib.Error:
            pass
        if time.time() > deadline:
            raise Timeout(f'{what} did not come in {timeout} s')
        _sleep(0.1)


def read_text(w):
    """What a widget holds: the text of a text widget, else its name (a cell's, a label's)."""
    if 'Text' in w.interfaces():
        n = Atspi.Text.get_character_count(w.acc)
        return Atspi.Text.get_text(w.acc, 0, n) or ''
    return w.name


def dump(root, depth=0, limit=12):
    """The tree under root as indented lines (role, name, description, place, states)."""
    lines = []

    def walk(w, d):
        try:
            states = ','.join(sorted(s for s in w.states if s in ('showing', 'enabled', 'focused', 'checked')))
            desc = f' [{w.description}]' if w.description else ''
            lines.append(f'{"  " * d}{w.role} {w.name!r}{desc} {w.extents} {states}')
            if d < limit and w.role not in CELL_PARENTS:
                for c in w.children:
                    walk(c, d + 1)
        except GLib.Error:
            lines.append(f'{"  " * d}(gone)')

    walk(root, depth)
    return '\n'.join(lines)


# ---------------------------------------------------------------- pointer and keys

def _x(*argv, **kw):
    subprocess.run(list(argv), env=_env(), check=True, stdout=subprocess.DEVNULL, **kw)


def mouse_click(point, button=1):
    """A click of the pointer at a point of the screen."""
    x, y = int(round(point[0])), int(round(point[1]))
    _x('xdotool', 'mousemove', str(x), str(y))
    sync()  # the pointer's arrival handled (the widget under it knows it is hovered)
    _x('xdotool', 'click', str(button))
    sync()


def _centre(w):
    x, y, width, height = w.extents
    if width <= 0 or height <= 0:
        raise UidriveError(f'{w!r} has no place on the screen')
    return x + width / 2, y + height / 2


# Called with a widget and the point of the screen before the pointer clicks there (the
# desktop walk's check that the widget's window takes that click); while it is set, every
# click on a widget is a click of the pointer.
before_pointer = None


def toplevel(w):
    """The top-level window a widget lies in."""
    acc = w.acc
    while True:
        parent = acc.get_parent()
        if parent is None or parent.get_role_name() == 'application':
            return Widget(acc)
        acc = parent


def _pointer_at(w):
    point = _centre(w)
    if before_pointer:
        before_pointer(w, point)
    mouse_click(point)


def click(w, mouse=False):
    """A click on a widget: with the pointer at its centre, or (mouse=False) its first
    action (press, click, toggle), the pointer where it has none."""
    if before_pointer:
        _pointer_at(w)
        return
    if not mouse and 'Action' in w.interfaces():
        n = Atspi.Action.get_n_actions(w.acc)
        names = [Atspi.Action.get_action_name(w.acc, i).lower() for i in range(n)]
        for wanted in ('press', 'click', 'toggle', 'activate', 'setfocus'):
            if wanted in names:
                try:
                    Atspi.Action.do_action(w.acc, names.index(wanted))
                except GLib.Error:
                    pass  # an action that opens a modal window answers late
                sync()
                return
    _pointer_at(w)


def press_keys(*keys):
    """Keys as xdotool names them ('Return', 'ctrl+a'), one after the other."""
    for k in keys:
        _x('xdotool', 'key', k)
        sync()


def to_clipboard(text):
    """The clipboard holds `text` (xclip serves it until the screen ends)."""
    subprocess.run(['xclip', '-selection', 'clipboard'], input=text.encode(), env=_env(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def type_text(w, text, how='keys'):
    """The widget's text replaced by `text`: clicked into, all of it selected and the new
    text typed (text that is not ASCII is pasted from the clipboard); how='set' sets it
    through the accessibility interface instead, as an input method would."""
    if how == 'set':
        if not Atspi.EditableText.set_text_contents(w.acc, text):
            raise UidriveError(f'{w!r} refused its text')
        sync()
        return
    _pointer_at(w)
    press_keys('ctrl+a')
    if not text:
        press_keys('Delete')  # the selection typed over with nothing
    elif text.isascii():
        _x('xdotool', 'type', '--delay', '25', '--', text)
    else:
        to_clipboard(text)
        press_keys('ctrl+v')
    sync()


def screenshot(path):
    """The whole screen as a PNG."""
    _x('import', '-window', 'root', path)
    return path


# ---------------------------------------------------------------- the close box

class _XClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('l', ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [('xclient', _XClientMessage), ('pad', ctypes.c_long * 24)]


_XWindowAttributes = desktop._Attrs


def _xlib():
    x = desktop._lib()
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    return x


def _x_title(x, dpy, win, atom, utf8):
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x.XGetWindowProperty(dpy, win, atom, 0, 4096, 0, utf8, ctypes.byref(kind), ctypes.byref(fmt),
                            ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    if not data.value:
        return None
    try:
        return ctypes.string_at(data.value, count.value).decode('utf-8', 'replace')
    finally:
        x.XFree(data)


def _x_shown_windows(x, dpy, title):
    """The mapped X windows whose title (_NET_WM_NAME) is `title`, searched down the tree."""
    name, utf8 = x.XInternAtom(dpy, b'_NET_WM_NAME', 0), x.XInternAtom(dpy, b'UTF8_STRING', 0)
    found = []

    def walk(win, depth):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x.XQueryTree(dpy, win, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                            ctypes.byref(n)):
            return
        children = [kids[i] for i in range(n.value)]
        if kids:
            x.XFree(kids)
        for child in children:
            attrs = _XWindowAttributes()
            if not x.XGetWindowAttributes(dpy, child, ctypes.byref(attrs)) or attrs.map_state != 2:
                continue
            if _x_title(x, dpy, child, name, utf8) == title:
                found.append(child)
            elif depth < 3:
                walk(child, depth + 1)

    walk(x.XDefaultRootWindow(dpy), 0)
    return found


def close_box(title):
    """The close box of the shown top-level window of this title: under a window manager a
    click of the pointer on the × its frame draws; else a WM_DELETE_WINDOW client message
    sent to the window, as a window manager sends it for its close button or Alt+F4."""
    if _session and _session.wm:
        shot = os.path.join(_session.tmp, 'close-box.png')
        screenshot(shot)
        before = windows()
        mouse_click(desktop.close_button(title, shot))
        # The manager passes the click on to the program as its own message, a moment
        # later: waited for until the window has gone, a question or another window has
        # come, or the program has answered for a while without either (a × it refuses).
        deadline = time.time() + 5
        while time.time() < deadline:
            now = windows()
            if title not in now or now != before or any(_is_message_box(w) for w in _top_windows()):
                break
            _sleep(0.1)
        sync()
        return
    x = _xlib()
    dpy = x.XOpenDisplay(_env()['DISPLAY'].encode())
    if not dpy:
        raise UidriveError('the display cannot be opened')
    try:
        targets = _x_shown_windows(x, dpy, title)
        if not targets:
            raise UidriveError(f'no X window {title!r}; shown: {windows()}')
        protocols = x.XInternAtom(dpy, b'WM_PROTOCOLS', 0)
        delete = x.XInternAtom(dpy, b'WM_DELETE_WINDOW', 0)
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.send_event = 1
        ev.xclient.display = dpy
        ev.xclient.window = targets[0]
        ev.xclient.message_type = protocols
        ev.xclient.format = 32
        ev.xclient.l[0] = delete
        ev.xclient.l[1] = 0  # CurrentTime
        x.XSendEvent(dpy, targets[0], 0, 0, ctypes.byref(ev))
        x.XFlush(dpy)
    finally:
        x.XCloseDisplay(dpy)
    sync()


# ---------------------------------------------------------------- the program's answer

class _Pinger:
    """A connection to the X server that asks the program's windows the window manager's
    ping (_NET_WM_PING) and reads the answers on the root window. A Qt program answers from
    its event loop, in the order its X events came: the answer tells that every click and
    key sent before has been handled, and what they did at once (a window shown, a cell
    written, a message box opened) is done."""

    def __init__(self, display):
        self.x = desktop._lib()
        x = self.x
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(_XEvent)]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler(ctypes.cast(desktop._ERROR_HANDLER, ctypes.c_void_p))
        self.display = display
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise UidriveError('the display cannot be opened')
        self.root = x.XDefaultRootWindow(self.dpy)
        # The answers come there (Qt sends them for the structure or the substructure masks).
        x.XSelectInput(self.dpy, self.root, (1 << 17) | (1 << 19))
        self.fd = x.XConnectionNumber(self.dpy)
        self.protocols = x.XInternAtom(self.dpy, b'WM_PROTOCOLS', 0)
        self.ping = x.XInternAtom(self.dpy, b'_NET_WM_PING', 0)
        self.serial = 0
        self.d = desktop.Display(display)
        self.cache, self.cache_pids = None, None

    def close(self):
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None
        self.d.close()

    def windows(self, pids):
        """One window for each of these processes that takes the ping (a shown one first)."""
        found = {}

        def walk(win, depth):
            for k in self.d.children(win)[0]:
                pid = self.d.prop(k, '_NET_WM_PID')
                if pid and pid[0] in pids and self.ping in (self.d.prop(k, 'WM_PROTOCOLS') or []):
                    a = self.d.attrs(k)
                    shown = bool(a and a.map_state == 2)
                    if pid[0] not in found or (shown and not found[pid[0]][1]):
                        found[pid[0]] = (k, shown)
                elif depth < 2:
                    walk(k, depth + 1)

        walk(self.root, 0)
        return [w for w, _ in found.values()]

    def ask(self, win, timeout):
        """Pings one window; whether its program answered within timeout seconds."""
        self.serial += 1
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.send_event = 1
        ev.xclient.display = self.dpy
        ev.xclient.window = win
        ev.xclient.message_type = self.protocols
        ev.xclient.format = 32
        ev.xclient.l[0] = self.ping
        ev.xclient.l[1] = self.serial
        ev.xclient.l[2] = win
        self.x.XSendEvent(self.dpy, win, 0, 0, ctypes.byref(ev))
        self.x.XFlush(self.dpy)
        deadline = time.monotonic() + timeout
        got = _XEvent()
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(got))
                c = got.xclient
                if c.type == 33 and c.message_type == self.protocols and c.l[0] == self.ping \
                        and c.l[1] == self.serial and c.l[2] == win:
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.fd], [], [], left)


_pinger = [None]


def _family(pids):
    """These processes and every process they started (pikarro started by dovrane)."""
    out = set(pids)
    try:
        stats = []
        for name in os.listdir('/proc'):
            if name.isdigit():
                try:
                    with open(f'/proc/{name}/stat') as f:
                        stats.append((int(name), int(f.read().rsplit(')', 1)[1].split()[1])))
                except (OSError, IndexError, ValueError):
                    pass
        grew = True
        while grew:
            grew = False
            for pid, parent in stats:
                if parent in out and pid not in out:
                    out.add(pid)
                    grew = True
    except OSError:
        pass
    return out


def sync(timeout=30, rounds=2):
    """Waits until every program started on the session has handled what was sent to it
    (the clicks and keys before), and what that posted for later in its event loop: `rounds`
    pings answered in turn. A program with no window (ended, or not yet shown) is not
    waited for. Timeout when a program does not answer within `timeout` seconds."""
    if not _session:
        return
    pids = {a.pid for a in _apps if a.alive()}
    if pids:
        answered(_session.display, pids, timeout, rounds)
        _pump()


def answered(display, pids, timeout=30, rounds=2):
    """sync() for programs on any display (no session of this driver needed): the
    processes `pids` and those they started answer `rounds` pings in turn."""
    if _pinger[0] is None or _pinger[0].display != display:
        if _pinger[0]:
            _pinger[0].close()
        _pinger[0] = _Pinger(display)
    p = _pinger[0]
    deadline = time.monotonic() + timeout
    for _ in range(rounds):
        waiting = None
        while True:
            # The windows asked last time, while they are there; else found again.
            family = _family(pids)
            wins = p.cache if p.cache and p.cache_pids == family and all(p.d.attrs(w) for w in p.cache) else None
            if not wins:
                wins = p.windows(family)
                p.cache, p.cache_pids = wins, family
            if not wins:
                return
            if all(p.ask(w, min(1.0, max(0.1, deadline - time.monotonic()))) for w in wins):
                break
            p.cache = None
            # A window that went while it was asked (closed by the click) answers no more:
            # the program is asked again on the windows it has now.
            waiting = wins
            if time.monotonic() > deadline:
                raise Timeout(f'the program did not answer in {timeout} s (windows {waiting})')


# ---------------------------------------------------------------- menus and lists

def _shown(w):
    try:
        return 'showing' in w.states and w.extents[2] > 0
    except GLib.Error:
        return False


def menu_select(window, *path, mouse=True, timeout=3):
    """A menu item chosen with the pointer: the menu bar's title, then each item down the
    path (names with or without their "&"); mouse=False: the last item's action, no menu
    opened."""
    bars = find_all(window, role='menu bar')
    here = [b for b in bars if _shown(b)] or bars
    if not here:
        raise UidriveError(f'{window!r} has no menu bar')
    if not mouse:
        for step in path:
            here = [m for root in here for m in find_all(root, name=step) if m.role.endswith('menu item')][:1]
            if not here:
                raise UidriveError(f'no menu item {step!r} in {window!r}')
        click(here[0])
        return
    for step in path:
        deadline = time.time() + timeout
        while True:
            items = [m for root in here for m in find_all(root, name=step)
                     if m.role in ('menu item', 'menu', 'check menu item', 'radio menu item')]
            shown = [m for m in items if _shown(m)]
            if shown:
                break
            if time.time() > deadline:
                if items:  # never shown: chosen through its action
                    click(items[0])
                    return
                raise UidriveError(f'no menu item {step!r} in {window!r}')
            _sleep(0.15)
        mouse_click(_centre(shown[0]))
        here = [shown[0]]


def select_item(combo, name, timeout=3):
    """A combo box's item chosen as a user does: the list opened and the item clicked."""
    mouse_click(_centre(combo))
    deadline = time.time() + timeout
    while True:
        items = [i for i in find_all(combo, role='list item') if _plain(i.name) == _plain(name)]
        shown = [i for i in items if _shown(i)]
        if shown:
            mouse_click(_centre(shown[0]))
            return
        if time.time() > deadline:
            press_keys('Escape')
            raise UidriveError(f'no item {name!r} in the list of {combo!r}')
        _sleep(0.15)


# ---------------------------------------------------------------- tables

def table_size(table):
    """(rows, columns) of a table, the header rows not counted."""
    return Atspi.Table.get_n_rows(table.acc), Atspi.Table.get_n_columns(table.acc)


def table_cell(table, row, col):
    """The cell of a table at row, column (0-based, header rows not counted)."""
    c = Atspi.Table.get_accessible_at(table.acc, row, col)
    if c is None:
        raise UidriveError(f'no cell ({row}, {col}) in {table!r} of {table_size(table)}')
    return Widget(c)


def table_headers(table):
    """The heading of every column of a table."""
    return [Atspi.Table.get_column_description(table.acc, c) or '' for c in range(table_size(table)[1])]


def table_texts(table):
    """Every cell's text, row by row."""
    rows, cols = table_size(table)
    return [[read_text(table_cell(table, r, c)) for c in range(cols)] for r in range(rows)]


# ---------------------------------------------------------------- message boxes

class MessageBox:
    """A shown message box: tuple(box) is (title, text); buttons; press(name)."""

    def __init__(self, widget):
        self.widget = widget
        self.title = widget.name
        labels = [w for w in find_all(widget, role='label') if w.name.strip()]
        self.text = '\n'.join(w.name for w in labels)
        self.buttons = [b for b in find_all(widget, role='button') if _shown(b)]

    def __iter__(self):
        return iter((self.title, self.text))

    def press(self, name):
        """The button of this caption (with or without its "&") clicked with the pointer."""
        for b in self.buttons:
            if b.name == name or _plain(b.name) == _plain(name):
                _pointer_at(b)
                return
        raise UidriveError(f'no button {name!r} in the message box {self.title!r}: {[b.name for b in self.buttons]}')


def message_box(timeout=5):
    """The message box shown (the last one when several are), waited for up to timeout."""
    deadline = time.time() + timeout
    while True:
        boxes = [w for w in _top_windows() if _is_message_box(w)]
        if boxes:
            return MessageBox(boxes[-1])
        if time.time() > deadline:
            raise Timeout('no message box')
        _sleep(0.1)


def _is_message_box(w):
    try:
        return w.role == 'alert'
    except GLib.Error:
        return False


if __name__ == '__main__':
    # uidrive.py answered PID: waits until the program PID on $DISPLAY has handled what was
    # sent to it (tools/walk.sh, after each step).
    if len(sys.argv) == 3 and sys.argv[1] == 'answered':
        try:
            answered(os.environ['DISPLAY'], {int(sys.argv[2])})
        except Timeout as e:
            sys.exit(f'uidrive.py: {e}')
        sys.exit(0)
    sys.exit('uidrive is a module for the walks in this folder (see its head)')
