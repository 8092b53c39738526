"""A desktop for the walks: a window manager from Debian (openbox, metacity, xfwm4, or none)
started on the walk's X screen with a panel that takes a strip of the screen at its top
and its bottom, and what the X server says of the program's windows under that manager:
their stacking (_NET_CLIENT_LIST_STACKING), the active one (_NET_ACTIVE_WINDOW), their
frames and the work area (_NET_WORKAREA).

  import desktop
  wm = desktop.start('openbox', env)      # after Xvfb; None for 'none'
  desktop.input_problems('計画 or 解析 ', point)   # [] when that window takes a click there
  desktop.frame_close('まとめ ')             # a click on the × its frame's decoration draws

Used by uidrive.py (the session) and walklib.py (the checks before every pointer click) when
WALK_WM names a manager. `python3 desktop.py panel TOP BOTTOM` is the panel itself.
"""
import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import time

MANAGERS = {
    'openbox': ['openbox', '--sm-disable'],
    'metacity': ['metacity', '--replace'],
    'xfwm4': ['xfwm4', '--replace', '--compositor=off', '--sm-client-disable'],
    'kwin': ['kwin_x11', '--replace'],
    'mutter': ['mutter', '--x11', '--replace'],
}
# The Debian packages of each manager (tools/deps.sh walks installs openbox; the others are
# installed by tools/deps.sh extra when a walk first asks for them). kwin draws no title bar
# and no close box without its decoration.
PACKAGES = {'openbox': ['openbox'], 'metacity': ['metacity'], 'xfwm4': ['xfwm4'],
            'kwin': ['kwin-x11', 'kwin-style-breeze'], 'mutter': ['mutter']}
# kwin composites through OpenGL (software rendering on Xvfb) and animates a window as it
# opens: a screenshot just after a window is shown may lack it, and its × is then not found.
# Without compositing the screen follows the windows at once.
MANAGER_ENV = {'kwin': {'KWIN_COMPOSE': 'N'}}
PANEL_TOP, PANEL_BOTTOM = 24, 40   # pixels the panel's struts take, unless WALK_PANEL says


def panel_strips():
    """The pixels the panel takes at the top and at the bottom of the screen: WALK_PANEL
    ("TOP,BOTTOM", such as "28,0" for a bar on top alone), else PANEL_TOP and PANEL_BOTTOM."""
    given = os.environ.get('WALK_PANEL')
    if not given:
        return PANEL_TOP, PANEL_BOTTOM
    top, bottom = (int(v) for v in given.split(','))
    return top, bottom


class _Attrs(ctypes.Structure):
    _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int), ('height', ctypes.c_int),
                ('border_width', ctypes.c_int), ('depth', ctypes.c_int), ('visual', ctypes.c_void_p),
                ('root', ctypes.c_ulong), ('c_class', ctypes.c_int), ('bit_gravity', ctypes.c_int),
                ('win_gravity', ctypes.c_int), ('backing_store', ctypes.c_int),
                ('backing_planes', ctypes.c_ulong), ('backing_pixel', ctypes.c_ulong),
                ('save_under', ctypes.c_int), ('colormap', ctypes.c_ulong), ('map_installed', ctypes.c_int),
                ('map_state', ctypes.c_int), ('all_event_masks', ctypes.c_long),
                ('your_event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                ('override_redirect', ctypes.c_int), ('screen', ctypes.c_void_p)]


def _lib():
    x = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                     ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attrs)]
    x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong)]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                  ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return x


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


class Display:
    """One connection to the X server, for reading what it holds now."""

    def __init__(self, name=None):
        self.x = _lib()
        # A window that went while it was read is no error of the walk's.
        self.x.XSetErrorHandler(ctypes.cast(_ERROR_HANDLER, ctypes.c_void_p))
        self.dpy = self.x.XOpenDisplay((name or os.environ['DISPLAY']).encode())
        if not self.dpy:
            raise RuntimeError('the display cannot be opened')
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return self.x.XInternAtom(self.dpy, name.encode(), 0)

    def prop(self, win, name, kind=0):
        """A property's items: numbers (format 32 or 16), else bytes; None when unset."""
        t, fmt = ctypes.c_ulong(), ctypes.c_int()
        n, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.dpy, win, self.atom(name), 0, 65536, 0, kind, ctypes.byref(t),
                                     ctypes.byref(fmt), ctypes.byref(n), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            if fmt.value == 32:
                return list((ctypes.c_ulong * n.value).from_address(data.value))
            if fmt.value == 16:
                return list((ctypes.c_ushort * n.value).from_address(data.value))
            return ctypes.string_at(data.value, n.value)
        finally:
            self.x.XFree(data)

    def title(self, win):
        raw = self.prop(win, '_NET_WM_NAME') or self.prop(win, 'WM_NAME')
        return raw.decode('utf-8', 'replace') if isinstance(raw, bytes) else ''

    def atom_names(self, win, name):
        self.x.XGetAtomName.restype = ctypes.c_void_p
        self.x.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        out = []
        for a in self.prop(win, name) or []:
            p = self.x.XGetAtomName(self.dpy, a)
            if p:
                out.append(ctypes.string_at(p).decode())
                self.x.XFree(p)
        return out

    def children(self, win):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, win, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                                 ctypes.byref(n)):
            return [], 0
        out = [kids[i] for i in range(n.value)]
        if kids:
            self.x.XFree(kids)
        return out, parent.value

    def attrs(self, win):
        a = _Attrs()
        return a if self.x.XGetWindowAttributes(self.dpy, win, ctypes.byref(a)) else None

    def frame(self, win):
        """The window's top-level ancestor (the frame a manager puts round it, or the window
        itself) and the rectangle of the frame as drawn (x, y, width, height): the client's
        with the manager's _NET_FRAME_EXTENTS (a frame may reach further, unseen, for its
        resize handles and shadows), else the ancestor's."""
        w = win
        while True:
            _, parent = self.children(w)
            if not parent or parent == self.root:
                break
            w = parent
        extents = self.prop(win, '_NET_FRAME_EXTENTS')
        client = self.client_rect(win)
        if extents and len(extents) == 4 and client:
            left, right, top, bottom = extents
            return w, (client[0] - left, client[1] - top, client[2] + left + right, client[3] + top + bottom)
        a = self.attrs(w)
        if not a:
            return w, None
        b = a.border_width
        return w, (a.x, a.y, a.width + 2 * b, a.height + 2 * b)

    def client_rect(self, win):
        a = self.attrs(win)
        if not a:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.dpy, win, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                     ctypes.byref(child))
        return x.value, y.value, a.width, a.height

    def _client_in(self, win, depth=0):
        if self.prop(win, 'WM_STATE') is not None:
            return win
        if depth > 3:
            return None
        kids, _ = self.children(win)
        for k in reversed(kids):
            a = self.attrs(k)
            if a and a.map_state == 2:
                c = self._client_in(k, depth + 1)
                if c:
                    return c
        return None

    def client_at(self, point):
        """The managed window a click at this point reaches (the topmost mapped top-level
        window holding the point; menus and tool tips left aside), or None."""
        kids, _ = self.children(self.root)
        for k in reversed(kids):
            a = self.attrs(k)
            if not a or a.map_state != 2 or a.override_redirect:
                continue
            if a.x <= point[0] < a.x + a.width + 2 * a.border_width and \
                    a.y <= point[1] < a.y + a.height + 2 * a.border_width:
                return self._client_in(k)
        return None

    def stacking(self):
        """The managed windows, bottom to top (the mapped top-level clients where no manager
        keeps the list)."""
        listed = self.prop(self.root, '_NET_CLIENT_LIST_STACKING')
        if listed is not None:
            return listed
        out = []
        for k in self.children(self.root)[0]:
            a = self.attrs(k)
            if a and a.map_state == 2 and not a.override_redirect:
                c = self._client_in(k)
                if c:
                    out.append(c)
        return out

    def active(self):
        v = self.prop(self.root, '_NET_ACTIVE_WINDOW')
        return v[0] if v else None

    def workarea(self):
        v = self.prop(self.root, '_NET_WORKAREA')
        if v and len(v) >= 4:
            return tuple(v[:4])
        a = self.attrs(self.root)
        return 0, 0, a.width, a.height

    def managed(self):
        return self.prop(self.root, '_NET_SUPPORTING_WM_CHECK') is not None

    def program_windows(self):
        """The program's windows in the stacking order, bottom to top: every managed window
        but the panel's, shown (not minimised)."""
        out = []
        for w in self.stacking():
            if '_NET_WM_WINDOW_TYPE_DOCK' in self.atom_names(w, '_NET_WM_WINDOW_TYPE'):
                continue
            if '_NET_WM_STATE_HIDDEN' in self.atom_names(w, '_NET_WM_STATE'):
                continue
            a = self.attrs(w)
            if a and a.map_state == 2:
                out.append(w)
        return out

    def find(self, title):
        """The shown managed windows of this title, bottom to top."""
        return [w for w in self.program_windows() if self.title(w) == title]


def _problems(d, title, point, active=True, top=True):
    wins = d.program_windows()
    if not wins:
        return ['no window of the program is shown']
    mine = [w for w in wins if d.title(w) == title]
    if not mine:
        return [f'no shown window {title!r}; shown {[d.title(w) for w in wins]}']
    target = mine[-1]
    out = []
    if point is not None:
        at = d.client_at(point)
        if at != target:
            out.append(f'a click at {tuple(int(c) for c in point)} meant for {title!r} reaches '
                       f'{d.title(at) if at else "no window"!r}')
    if top and wins[-1] != target:
        out.append(f'{title!r} is not on top: stacking (bottom to top) {[d.title(w) for w in wins]}')
    if top and active and d.managed() and d.active() != target:
        act = d.active()
        out.append(f'{title!r} is not active: the active window is {d.title(act) if act else "none"!r}')
    out += _area_problems(d, target)
    return out


def _area_problems(d, win, whole=False):
    """The window's title bar within the work area: its frame's top edge and its client's
    top (the bar's bottom) from top to bottom, its client from left to right (a frame's
    border may lie on the edge of a window as wide as the work area). With whole=True the
    whole window: its inside (every control and the status bar) down to the area's bottom."""
    _, rect = d.frame(win)
    client = d.client_rect(win)
    if rect is None or client is None:
        return []
    ax, ay, aw, ah = d.workarea()
    x, y, w, h = rect
    cx, cy, cw, ch = client
    # A manager may lay a maximised window's client a few pixels past the edge (xfwm4
    # maximises a window as large as the work area and shifts it by its border).
    slack = 8
    bottom = cy + ch if whole else max(cy, y + 1)
    if y < ay or bottom > ay + ah or cx < ax - slack or cx + cw > ax + aw + slack:
        what = 'it leaves' if whole else 'its title bar leaves'
        return [f'{d.title(win)!r}: {what} the work area {(ax, ay, aw, ah)}: frame {rect}, client {client}']
    return []


def input_problems(title, point=None, timeout=5.0, active=True, top=True):
    """What keeps the window of this title from taking input: not on top of the program's
    windows, not active, a click at `point` reaching another window, its title bar outside
    the work area. With top=False a window under another of the program's takes the click
    where the point reaches it (the manager raises and activates it with the click, as it
    does for a user). Waited for up to `timeout` seconds (a manager settles a new window a
    moment after it is shown); [] when nothing does."""
    deadline = time.time() + timeout
    with Display() as d:
        while True:
            found = _problems(d, title, point, active, top)
            if not found or time.time() > deadline:
                return found
            time.sleep(0.15)


def all_in_work_area():
    """Every shown window of the program whose title bar leaves the work area."""
    with Display() as d:
        out = []
        for w in d.program_windows():
            out += _area_problems(d, w)
        return out


def all_wholly_in_work_area():
    """(title, text) of every shown window of the program that does not lie whole within the
    work area."""
    with Display() as d:
        return [(d.title(w), text) for w in d.program_windows() for text in _area_problems(d, w, whole=True)]


def geometry(title):
    """The frame (x, y, width, height) and the inside of the shown window of this title, and
    the work area; None when no such window is shown."""
    with Display() as d:
        found = d.find(title)
        if not found:
            return None
        _, rect = d.frame(found[-1])
        return rect, d.client_rect(found[-1]), d.workarea()


def window_id(title):
    with Display() as d:
        found = d.find(title)
        return found[-1] if found else None


def state(title):
    """The _NET_WM_STATE names of the window of this title (shown or minimised)."""
    with Display() as d:
        for w in reversed(d.stacking()):
            if d.title(w) == title:
                return d.atom_names(w, '_NET_WM_STATE')
    return []


def title_bar(title):
    """The title bar of the frame round the shown window of this title: (x, y, width,
    height) on the screen, and the x where its part to the right that no window above it
    covers begins."""
    with Display() as d:
        found = d.find(title)
        if not found:
            raise RuntimeError(f'no shown window {title!r}')
        win = found[-1]
        _, (fx, fy, fw, fh) = d.frame(win)
        cy = d.client_rect(win)[1]
        free = fx
        stack = d.program_windows()
        for above in stack[stack.index(win) + 1:]:
            _, r = d.frame(above)
            if r and r[1] < cy and r[1] + r[3] > fy and r[0] + r[2] < fx + fw:
                free = max(free, r[0] + r[2])
    if cy - fy < 8:
        raise RuntimeError(f'{title!r} has no title bar ({cy - fy} pixels)')
    return fx, fy, fw, cy - fy, free


def close_button(title, shot):
    """Where the × on the title bar round the window of this title is, read from `shot` (a
    PNG of the whole screen): the rightmost run of columns, on the bar's middle rows, whose
    pixels differ from the bar's own colour (every manager here draws its × rightmost)."""
    fx, fy, fw, bar, free = title_bar(title)
    rows = subprocess.run(['convert', shot, '-crop', f'{fw}x{bar}+{fx}+{fy}', '+repage', '-depth', '8', 'txt:-'],
                          capture_output=True, text=True, check=True).stdout.splitlines()
    px = {}
    for line in rows[1:]:
        pos, _, rest = line.partition(':')
        cx, cy = (int(v) for v in pos.split(','))
        px[(cx, cy)] = rest.split()[0]
    mid = bar // 2
    band = range(max(mid - 3, 0), min(mid + 4, bar))
    # Each row's own colour (a bar may be shaded from top to bottom): its commonest, on the
    # part of the bar no other window covers.
    colour = {}
    for r in band:
        row = [px.get((c, r)) for c in range(free - fx, fw)]
        colour[r] = max(set(row), key=row.count)
    edge = 3  # the frame's border
    busy = [c for c in range(max(edge, free - fx), fw - edge) if any(px.get((c, r)) != colour[r] for r in band)]
    if not busy:
        raise RuntimeError(f'no button on the title bar of {title!r}')
    right = busy[-1]
    left = right
    for c in reversed(busy):
        if left - c > 2:
            break
        left = c
    return fx + (left + right) / 2, fy + mid


# ---------------------------------------------------------------- the manager and the panel# ---------------------------------------------------------------- the manager and the panel

def _installed(name):
    return shutil.which(MANAGERS[name][0]) is not None and all(
        subprocess.run(['dpkg-query', '-W', '-f=${Status}', p], capture_output=True,
                       text=True).stdout.endswith('install ok installed') for p in PACKAGES[name])


def start(name, env, spawn):
    """The manager `name` started on env's display through spawn(argv, env) (a process the
    session ends with it), with the panel; waited for until it manages the screen. None for
    'none'."""
    if not name or name == 'none':
        return None
    if name not in MANAGERS:
        raise RuntimeError(f'no window manager {name!r}: one of none, {", ".join(MANAGERS)}')
    if not _installed(name):
        subprocess.run(['bash', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'deps.sh'), 'extra',
                        *PACKAGES[name]], check=True)
    log = os.path.join(os.environ.get('TMPDIR', '/tmp'), f'desktop-{name}-{os.getpid()}.log')

    def logged(argv):
        return ['sh', '-c', 'exec "$@" >>"$0" 2>&1', log] + argv

    # The manager first, then the panel: a window mapped while a manager starts may be
    # missed by it. The manager stays off the accessibility bus (a manager asked there
    # while it handles the screen answers late or never).
    wm_env = dict(env, NO_AT_BRIDGE='1', GTK_A11Y='none', QT_ACCESSIBILITY='0', **MANAGER_ENV.get(name, {}))
    wm_env.pop('AT_SPI_BUS_ADDRESS', None)
    proc = spawn(logged(MANAGERS[name]), wm_env)
    panel = None
    deadline = time.time() + 30
    with Display(env['DISPLAY']) as d:
        full = d.attrs(d.root)
        while True:
            running = d.prop(d.root, '_NET_SUPPORTING_WM_CHECK') is not None
            if running and panel is None:
                top, bottom = panel_strips()
                panel = spawn(logged([sys.executable, os.path.abspath(__file__), 'panel', str(top), str(bottom)]),
                              env)
            area = d.workarea()
            if running and area[3] < full.height:
                break
            if proc.poll() is not None or time.time() > deadline:
                raise RuntimeError(f'{name} did not start (work area {area}): {open(log).read()[-2000:]}')
            time.sleep(0.2)
    # The work area is smaller by the panel's struts: the manager has taken the panel in.
    return proc


def panel(top, bottom):
    """Two dock windows across the screen, one at its top and one at its bottom, whose
    struts keep windows off them (a desktop's panel and task bar); runs until ended."""
    x = _lib()
    dpy = x.XOpenDisplay(os.environ['DISPLAY'].encode())
    root = x.XDefaultRootWindow(dpy)
    a = _Attrs()
    x.XGetWindowAttributes(dpy, root, ctypes.byref(a))
    width, height = a.width, a.height

    def atom(n):
        return x.XInternAtom(dpy, n.encode(), 0)

    for y, h, strut in ((0, top, (0, 0, top, 0, 0, 0, 0, 0, 0, width - 1, 0, 0)),
                        (height - bottom, bottom, (0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, width - 1))):
        if h <= 0:
            continue
        w = x.XCreateSimpleWindow(dpy, root, 0, y, width, h, 0, 0, 0x404040)
        dock = (ctypes.c_ulong * 1)(atom('_NET_WM_WINDOW_TYPE_DOCK'))
        x.XChangeProperty(dpy, w, atom('_NET_WM_WINDOW_TYPE'), 4, 32, 0, dock, 1)  # XA_ATOM, replace
        partial = (ctypes.c_ulong * 12)(*strut)
        x.XChangeProperty(dpy, w, atom('_NET_WM_STRUT_PARTIAL'), 6, 32, 0, partial, 12)  # XA_CARDINAL
        x.XChangeProperty(dpy, w, atom('_NET_WM_STRUT'), 6, 32, 0, partial, 4)
        # Its place given (USPosition, USSize): a manager places a window without one.
        hints = (ctypes.c_ulong * 18)(1 | 2 | 4 | 8, 0, y, width, h, width, h, width, h)
        x.XChangeProperty(dpy, w, 40, 41, 32, 0, hints, 18)  # WM_NORMAL_HINTS, WM_SIZE_HINTS
        x.XMapWindow(dpy, w)
    x.XFlush(dpy)
    while True:
        signal.pause()  # the panel's windows live as long as this process


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'panel':
        panel(int(sys.argv[2]), int(sys.argv[3]))
    else:
        sys.exit('desktop is a module for the walks in this folder (see its head)')
