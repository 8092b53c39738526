#!/usr/bin/python3
"""Walks the report items of dovrane as a user takes a study into a report, under Xvfb with a
window manager (openbox unless WALK_WM names another) at 1024x768 (WALK_SCREEN), over AT-SPI
with the pointer's clicks and the keyboard: a study of measured data to the ANOVA screen's last
state (tools/walklib.py measured_study), on its data sheet a block copied each way the sheet
copies (Ctrl+C, the 複写 button, ファイル > "表をコピー(&C)", whose HTML marks the sheet's
headings) and pasted back with 貼付 over itself, the sheet's cells as they were each time; there ファイル > "表をコピー(&C)" with the pointer, the
clipboard's formats read with xclip (UTF8_STRING and text/html offered; the text's rows and the
HTML table's cells those the table shows over AT-SPI), a cell clicked and Ctrl+C typed (the same
text), ファイル > "CSVで保存(&V)" through the save dialog (Python's csv module reads the table's
cells, its header row first with nothing above it); then ▶, the higher levels of A and B picked and their process mean,
the graph button: on the line graph a right click on the plot box opens the context menu, whose
"画像として保存(&I)" (its access key typed) saves a PNG and an SVG file through the save dialog
and "画像をコピー(&C)" puts a PNG on the clipboard (xclip); the pictures are kept in OUT_DIR to be
looked at, with a screenshot of every step.

Usage: tools/walk_reports.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
the files the program wrote to OUT_DIR, what fell short to OUT_DIR/faults.txt; the exit
status is 1 when anything did.
"""
import csv
import io
import os
import struct
import subprocess
import sys
from html.parser import HTMLParser

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
os.environ.setdefault('WALK_WM', 'openbox')
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-reports', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'anova.csv', 'line.png', 'line.svg', 'copied.png')}


def xclip(*a, binary=False):
    r = subprocess.run(['xclip', '-selection', 'clipboard', '-o', *a], env=wl.session.env, capture_output=True,
                       timeout=10)
    return r.stdout if binary else r.stdout.decode('utf-8', 'replace')


class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == 'tr':
            self.rows.append([])
        elif tag in ('td', 'th'):
            self.cell = []

    def handle_endtag(self, tag):
        if tag in ('td', 'th') and self.cell is not None:
            self.rows[-1].append(''.join(self.cell))
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def shown_table(w):
    """The ANOVA table as AT-SPI reads it: its headings, then its rows down to "St"."""
    t = wl.sheet_grid(w)
    rows = [ui.table_headers(t)] + ui.table_texts(t)
    end = next((i for i, r in enumerate(rows) if len(r) > 1 and r[1] == 'St'), len(rows) - 1)
    return [[c.strip() for c in r] for r in rows[:end + 1]]


def same_cells(got, want, what):
    trimmed = [[c.strip() for c in r][:len(want[0])] for r in got]
    wl.check(trimmed[:len(want)] == want, f'{what}: {trimmed[:4]} ... not the table {want[:4]} ...')


def png_size(data):
    return struct.unpack('>II', data[16:24]) if data[:8] == b'\x89PNG\r\n\x1a\n' else None


def select_block(grid, row, col, rows, cols):
    wl.click_table_cell(grid, row, col)
    for _ in range(cols - 1):
        wl.xdo('key', 'shift+Right')
    for _ in range(rows - 1):
        wl.xdo('key', 'shift+Down')


def sheet_copies_pasted_back(d):
    """Each way the data sheet copies a block, pasted back over that block with 貼付: the
    sheet's cells stay as they were (a copy's heading row once went into the first run)."""
    grid = wl.sheet_grid(d)
    before = ui.table_texts(grid)
    routes = (('Ctrl+C', lambda: ui.press_keys('ctrl+c')),
              ('複写', lambda: ui.click(ui.find(d, role='button', name='複写'), mouse=True)),
              ('表をコピー', lambda: ui.menu_select(d, 'ファイル(&F)', '表をコピー(&C)')))
    block = None
    for name, copy in routes:
        wl.to_clipboard('nothing')
        select_block(wl.sheet_grid(d), 0, 1, 4, 2)
        copy()
        text = xclip('-t', 'UTF8_STRING')
        if name == 'Ctrl+C':
            block = text
            want = ['\t'.join(r[1:3]) for r in before[:4]]
            wl.check(text.replace('\r\n', '\r').replace('\n', '\r').split('\r') == want,
                     f'Ctrl+C on the sheet copied {text[:60]!r}, not the block {want}')
        elif name == '複写':
            wl.check(text == block, f'複写 copied {text[:60]!r}, Ctrl+C {block[:60]!r}')
        else:
            wl.check('data-source=' in xclip('-t', 'text/html'), '表をコピー of the sheet is not marked as the sheet\'s')
        ui.click(ui.find(d, role='button', name='貼付'), mouse=True)
        wl.boxes(0.5)
        after = ui.table_texts(wl.sheet_grid(d))
        changed = [(r, c, before[r][c], after[r][c]) for r in range(len(before)) for c in range(len(before[r]))
                   if r < len(after) and c < len(after[r]) and after[r][c] != before[r][c]]
        wl.check(not changed, f'{name} pasted back over its block changed the sheet: {changed[:4]}')
    wl.shot('data-sheet-pasted-back')


def walk():
    wl.remove(*F.values())
    wl.launch(screen=os.environ.get('WALK_SCREEN', '1024x768'))
    w = wl.measured_study(F['plan.txt'], wl.two_factor_rows(), on_sheet=sheet_copies_pasted_back)
    wl.shot('anova-s3')
    table = shown_table(w)
    # The ファイル menu opened: the two items before "トップへ".
    menus = [m for m in ui.find_all(w, name='ファイル(&F)') if m.role in ('menu', 'menu item') and 'showing' in m.states]
    wl.check(menus, 'no ファイル menu on the ANOVA screen')
    ui.mouse_click(wl.centre(menus[0]))
    wl.shot('anova-file-menu')
    ui.press_keys('Escape')

    # The copy: both formats on the clipboard, the table's cells in each.
    ui.menu_select(w, 'ファイル(&F)', '表をコピー(&C)')
    targets = xclip('-t', 'TARGETS').split()
    wl.check('text/html' in targets and ('UTF8_STRING' in targets or 'text/plain' in targets),
             f'the clipboard offers {targets}')
    text = xclip('-t', 'UTF8_STRING')
    same_cells(list(csv.reader(io.StringIO(text), dialect='excel-tab')), table, 'the copied text')
    html = Cells()
    html.feed(xclip('-t', 'text/html'))
    same_cells(html.rows, table, 'the copied HTML')

    # Ctrl+C on a cell of the table: the same text.
    wl.to_clipboard('nothing')
    wl.click_table_cell(wl.sheet_grid(w), 2, 3)
    ui.press_keys('ctrl+c')
    wl.check(xclip('-t', 'UTF8_STRING') == text, 'Ctrl+C on the table copied another text')

    # The CSV file: the table, its header row first with nothing above it.
    ui.menu_select(w, 'ファイル(&F)', 'CSVで保存(&V)')
    wl.file_dialog('CSVで保存', F['anova.csv'])
    wl.check(not wl.boxes(0.6), 'saving the CSV brought a message')
    if wl.check(os.path.exists(F['anova.csv']), 'no CSV file written'):
        data = open(F['anova.csv'], 'rb').read()
        wl.check(data.startswith(b'\xef\xbb\xbf'), 'the CSV file has no byte-order mark')
        rows = list(csv.reader(io.StringIO(data.decode('utf-8-sig'), newline='')))
        same_cells(rows, table, 'the CSV file')

    # On to the evaluation screen, a process mean, and its line graph.
    wl.click_button(w, '▶')
    e = ui.wait_window('工程平均 ', timeout=15)
    wl.boxes(0.8)
    wl.estimate_new(e, ['A1', 'B1'])
    wl.shot('evaluation')
    wl.click_button(e, description='グラフ表示')
    g = ui.wait_window('折れ線グラフ', timeout=10)
    wl.shot('line-graph')
    x, y, width, height = g.extents
    plot = (x + width // 2, y + height // 3)

    def context(key, dialog_path=None):
        ui.mouse_click(plot, button=3)
        wl.shot(f'context-menu-{key}')
        ui.press_keys(key)
        if dialog_path:
            wl.file_dialog('画像として保存', dialog_path)
            wl.check(not wl.boxes(0.6), f'saving {dialog_path} brought a message')

    context('i', F['line.png'])
    context('i', F['line.svg'])
    if wl.check(os.path.exists(F['line.png']), 'no PNG written'):
        size = png_size(open(F['line.png'], 'rb').read())
        wl.check(size and size[0] > 600, f'the PNG is {size} pixels')
    if wl.check(os.path.exists(F['line.svg']), 'no SVG written'):
        svg = open(F['line.svg'], encoding='utf-8').read()
        wl.check('<svg' in svg and wl.TITLE in svg, 'the SVG lacks its title')
        subprocess.run(['rsvg-convert', '-o', os.path.join(wl.out, 'line.svg.png'), F['line.svg']], check=False)
    context('c')
    copied = xclip('-t', 'image/png', binary=True)
    wl.check(png_size(copied) is not None, 'no PNG on the clipboard after 画像をコピー')
    if os.path.exists(F['line.png']):
        saved = png_size(open(F['line.png'], 'rb').read())
        wl.check(png_size(copied) == saved, f'the copied picture is {png_size(copied)} pixels, the saved one {saved}')
    open(F['copied.png'], 'wb').write(copied)
    wl.end(e, answer=True)


if __name__ == '__main__':
    wl.main(walk)
