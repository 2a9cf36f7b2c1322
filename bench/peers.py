#!/usr/bin/env python3
"""Pemrin beside other editors: whole processes under Xvfb, measured until idle.

Run through bench/peers.sh, which starts the X server and a private session bus and passes
their addresses in the environment (PEERS_DISPLAY, DBUS_SESSION_BUS_ADDRESS, PEERS_DIR).

Method.  Each editor is started with a file on its command line, as its own process with a
home of its own copied fresh before every run from a copy warmed by one start; no window
manager, no input method, LANG=ja_JP.UTF-8.  The editor's process tree (the root and every
process of its session) is sampled every 20 ms: CPU = utime + stime of them all from
/proc/PID/stat (and the root's children that ended).  Idle = no CPU growth for 1 s and no
thread runnable; wall = time of the last growth.  RSS = VmRSS of the root when idle.
Typing: the window is resized to 1000 x 700, Ctrl+End, idle, then 100 characters typed by
xdotool with 30 ms between keys; the CPU until idle again, over 100, is the CPU per key.
Editors alternate in the innermost loop (A B C A B C ...); each figure is the median of the
rounds.  A run that does not go idle within 60 s (90 s for typing) is marked with '>'.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

WORK = os.environ['PEERS_DIR']
DISPLAY = os.environ['PEERS_DISPLAY']
BIN = os.path.abspath(os.environ.get('PEERS_BIN', 'build/bin'))
ROUNDS = int(os.environ.get('PEERS_ROUNDS', '3'))
HZ = os.sysconf('SC_CLK_TCK')
SAMPLE, IDLE_FOR, OPEN_LIMIT, TYPE_LIMIT = 0.020, 1.0, 60.0, 90.0
TEXT = ('abc def ghi jkl mno pqr stu vwx yz ' * 3)[:100]
FILES = {'10mb': 'a_10mb.html', '1mb': 'b_1mb.html', '1mb-line': 'c_1mb_line.html',
         '1kb': 'k_1kb.html'}


def command(editor, path):
    return {
        'pemrin': [WORK + '/pemrin/pemrin', path],
        'kwrite': ['kwrite', path],
        'geany': ['geany', '-i', '-s', path],
        'featherpad': ['featherpad', '--standalone', path],
    }[editor]


def make_files():
    row = '<TR><TD CLASS="c">日本語のセル</TD><TD><A HREF="x.html">リンク</A></TD></TR>\r\n'
    head = '<HTML><HEAD><TITLE>テスト</TITLE></HEAD><BODY><TABLE>\r\n'.encode('cp932')
    tail = b'</TABLE></BODY></HTML>\r\n'

    def make(n, breaks=True):
        r = row.encode('cp932') if breaks else row.encode('cp932').rstrip(b'\r\n')
        body = bytearray(head if breaks else head.rstrip(b'\r\n'))
        end = tail if breaks else tail.rstrip(b'\r\n')
        while len(body) + len(r) + len(end) <= n:
            body += r
        return bytes(body + end)

    sizes = {'10mb': (10_000_000, True), '1mb': (1_000_000, True),
             '1mb-line': (1_000_000, False), '1kb': (1_000, True)}
    for key, (n, breaks) in sizes.items():
        with open(f'{WORK}/{FILES[key]}', 'wb') as f:
            f.write(make(n, breaks))


# --- Processes ------------------------------------------------------------------------------

def stat(pid):
    try:
        with open(f'/proc/{pid}/stat') as f:
            s = f.read()
    except OSError:
        return None
    rest = s[s.rfind(')') + 2:].split()
    return dict(sid=int(rest[3]), ticks=sum(int(x) for x in rest[11:13]),
                children=sum(int(x) for x in rest[13:15]))


def session(sid):
    pids = []
    for name in os.listdir('/proc'):
        if name.isdigit():
            st = stat(int(name))
            if st and st['sid'] == sid:
                pids.append(int(name))
    return pids


def status_mb(pid, key):
    try:
        with open(f'/proc/{pid}/status') as f:
            for line in f:
                if line.startswith(key + ':'):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def runnable(pid):
    try:
        for tid in os.listdir(f'/proc/{pid}/task'):
            with open(f'/proc/{pid}/task/{tid}/stat') as f:
                s = f.read()
            if s[s.rfind(')') + 2] == 'R':
                return True
    except OSError:
        pass
    return False


class Tree:
    """CPU ticks of an editor: its root process and every process of its session."""

    def __init__(self, root):
        self.root, self.pids, self.seen = root, {root}, 0.0

    def ticks(self):
        if time.monotonic() - self.seen > 0.5:
            self.pids = set(session(self.root)) | {self.root}
            self.seen = time.monotonic()
        total = 0
        for pid in list(self.pids):
            st = stat(pid)
            if st is None:
                self.pids.discard(pid)
                continue
            total += st['ticks'] + (st['children'] if pid == self.root else 0)
        return total


def wait_idle(tree, t0, limit, window=None):
    last, t_last, shown = tree.ticks(), time.monotonic(), window is None
    while True:
        time.sleep(SAMPLE)
        now = time.monotonic()
        if stat(tree.root) is None:
            return False, t_last
        cur = tree.ticks()
        if cur != last:
            last, t_last = cur, now
        if not shown:
            shown = bool(window())
        if shown and now - t_last >= IDLE_FOR and not runnable(tree.root):
            return True, t_last
        if now - t0 > limit:
            return False, t_last


def xdo(*args):
    env = dict(os.environ, DISPLAY=DISPLAY)
    try:
        return subprocess.run(['xdotool', *args], capture_output=True, text=True, env=env,
                              timeout=120).stdout.strip()
    except subprocess.TimeoutExpired:
        return ''


def main_window(pid):
    best = None
    for w in xdo('search', '--onlyvisible', '--pid', str(pid)).split():
        g = dict(l.split('=', 1) for l in xdo('getwindowgeometry', '--shell', w).splitlines()
                 if '=' in l)
        area = int(g.get('WIDTH', 0)) * int(g.get('HEIGHT', 0))
        if best is None or area > best[0]:
            best = (area, w)
    return best[1] if best else None


# --- Runs -----------------------------------------------------------------------------------

def home(editor):
    return f'{WORK}/home/{editor}'


def environment(editor):
    h = home(editor)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(('LC_', 'QT_', 'GTK_', 'WAYLAND', 'XDG_'))}
    env.update(HOME=h, XDG_CONFIG_HOME=h + '/.config', XDG_CACHE_HOME=h + '/.cache',
               XDG_DATA_HOME=h + '/.local/share', XDG_STATE_HOME=h + '/.local/state',
               XDG_RUNTIME_DIR=h + '/run', LANG='ja_JP.UTF-8', LANGUAGE='', DISPLAY=DISPLAY,
               NO_AT_BRIDGE='1', GTK_IM_MODULE='gtk-im-context-simple', QT_IM_MODULE='compose',
               XMODIFIERS='@im=none')
    return env


def fresh_home(editor):
    h = home(editor)
    shutil.rmtree(h, ignore_errors=True)
    if os.path.isdir(h + '.warm'):
        shutil.copytree(h + '.warm', h, symlinks=True)
    os.makedirs(h + '/run', mode=0o700, exist_ok=True)
    if editor == 'pemrin':
        with open(WORK + '/pemrin/pemrin.ini', 'wb') as f:
            f.write(b'[SET]\r\nSPW=0\r\n')


def stop(p):
    pids = set(session(p.pid)) | {p.pid}
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids | set(session(p.pid)):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        try:
            p.wait(timeout=3)
        except subprocess.TimeoutExpired:
            pass


def run(editor, key, typing):
    fresh_home(editor)
    t0 = time.monotonic()
    p = subprocess.Popen(command(editor, f'{WORK}/{FILES[key]}'), env=environment(editor),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         stdin=subprocess.DEVNULL, start_new_session=True, cwd=WORK)
    tree = Tree(p.pid)
    idle, t_last = wait_idle(tree, t0, OPEN_LIMIT, window=lambda: main_window(p.pid))
    out = dict(idle=idle, wall=t_last - t0, cpu=tree.ticks() / HZ,
               rss=status_mb(p.pid, 'VmRSS'))
    window = main_window(p.pid)
    if typing and window:
        xdo('windowsize', window, '1000', '700')
        xdo('windowmove', window, '0', '0')
        xdo('windowfocus', '--sync', window)
        wait_idle(tree, time.monotonic(), 30)
        xdo('key', 'ctrl+End')
        wait_idle(tree, time.monotonic(), 30)
        before = tree.ticks()
        xdo('type', '--delay', '30', TEXT)
        typed_idle, _ = wait_idle(tree, time.monotonic(), TYPE_LIMIT)
        out.update(key_ms=(tree.ticks() - before) / HZ * 1000 / len(TEXT), key_idle=typed_idle)
    stop(p)
    return out


def warm_up(editor):
    h = home(editor)
    shutil.rmtree(h, ignore_errors=True)
    shutil.rmtree(h + '.warm', ignore_errors=True)
    fresh_home(editor)
    if editor == 'geany':
        os.makedirs(h + '/.config/geany', exist_ok=True)
        with open(h + '/.config/geany/geany.conf', 'w') as f:
            f.write('[geany]\npref_editor_default_open_encoding=SHIFT_JIS\n')
    run(editor, '1kb', False)
    shutil.copytree(h, h + '.warm', symlinks=True)


# --- Report ---------------------------------------------------------------------------------

def median(runs, field, idle_field='idle'):
    values = [r[field] for r in runs if field in r]
    if not values:
        return '-'
    value = statistics.median(values)
    slow = any(r.get(idle_field) is False for r in runs if field in r)
    return ('>' if slow else '') + (f'{value:.2f}' if value < 100 else f'{value:.0f}')


def report(results, editors):
    columns = [('10mb', 'wall', 'idle'), ('10mb', 'cpu', 'idle'), ('10mb', 'rss', 'idle'),
               ('1mb', 'cpu', 'idle'), ('1mb', 'rss', 'idle'), ('1mb', 'key_ms', 'key_idle'),
               ('1mb-line', 'cpu', 'idle'), ('1mb-line', 'key_ms', 'key_idle'),
               ('1kb', 'cpu', 'idle'), ('1kb', 'rss', 'idle')]
    units = {'wall': 's', 'cpu': 's CPU', 'rss': 'MB', 'key_ms': 'ms CPU/key'}
    print('| editor | ' + ' | '.join(f'{k} {units[f]}' for k, f, _ in columns) + ' |')
    print('|---' * (len(columns) + 1) + '|')
    for editor in editors:
        cells = [median([r for r in results if r['editor'] == editor and r['file'] == k], f, i)
                 for k, f, i in columns]
        print(f'| {editor} | ' + ' | '.join(cells) + ' |')


def main():
    editors = [e for e in os.environ.get('PEERS_EDITORS', 'pemrin,kwrite,geany,featherpad')
               .split(',') if e == 'pemrin' or shutil.which(e)]
    shutil.rmtree(WORK + '/pemrin', ignore_errors=True)
    shutil.copytree(BIN, WORK + '/pemrin', symlinks=True,
                    ignore=shutil.ignore_patterns('*_tests', 'pemrin-bench', 'pemrin.ini'))
    make_files()
    for editor in editors:
        warm_up(editor)
    results = []
    for r in range(ROUNDS):
        for key in ('10mb', '1mb', '1mb-line', '1kb'):
            for editor in editors:
                res = run(editor, key, typing=key != '10mb')
                res.update(editor=editor, file=key, round=r)
                results.append(res)
                print(f'round {r} {key} {editor}: ' +
                      ' '.join(f'{k}={v:.2f}' if isinstance(v, float) else f'{k}={v}'
                               for k, v in res.items() if k not in ('editor', 'file', 'round')),
                      file=sys.stderr, flush=True)
    print(f'load average at the end: {os.getloadavg()[0]:.2f}; {ROUNDS} rounds, medians')
    report(results, editors)


if __name__ == '__main__':
    main()
