"""The whole-study files of a walk: a window's "ブック（.xlsx）で保存(&B)" and "報告書として保存(&R)"
chosen from its ファイル menu with the pointer, the dialogs answered as a user answers them
(the report's title, author and comment typed, OK pressed; the name typed in the file
dialog), each file read back (the workbook by openpyxl, the PDF by pdftotext) and the PDF's
first page drawn by pdftoppm into OUT_DIR/shots to be looked at. Used by
tools/walk_study_report.py and the report phase of tools/walk_cases.py."""
import os
import subprocess

import walklib as wl

ui = wl.ui


def save_workbook(window, item, path, name):
    wl.remove(path)
    ui.menu_select(window, 'ファイル(&F)', item)
    wl.file_dialog('ブック（.xlsx）で保存', path)
    wl.check(not wl.boxes(0.6), f'{name}: saving the workbook brought a message')
    if not wl.check(os.path.exists(path), f'{name}: no workbook {path}'):
        return []
    r = subprocess.run(['/usr/bin/python3', '-c',
                        'import sys, openpyxl; b = openpyxl.load_workbook(sys.argv[1]); '
                        'print("\\n".join(s.title + "\\t" + str(s.max_row) for s in b.worksheets))', path],
                       capture_output=True, text=True, timeout=60)
    wl.check(r.returncode == 0, f'{name}: openpyxl cannot read the workbook: {r.stderr}')
    sheets = [line.split('\t') for line in r.stdout.splitlines() if line]
    print(f'{name}: workbook sheets', sheets, flush=True)
    wl.check(sheets, f'{name}: the workbook has no sheet')
    return [s[0] for s in sheets]


def file_dialog_shown(title='報告書として保存'):
    """Whether the shown window of that title is a file dialog (it has a file name box)."""
    try:
        d = ui.wait_window(title, timeout=1)
        return any(ui.find_all(d, role='text', name=n) for n in ('ファイル名(N):', 'ファイル名:', 'File name:'))
    except Exception:  # noqa: BLE001  (no such window yet, or one that went while it was read)
        return False


def save_report(window, item, path, name, author='品質保証課 山田', expect=()):
    """The report saved: its dialog's author typed, OK, the name; the file read back."""
    wl.remove(path)
    ui.menu_select(window, 'ファイル(&F)', item)
    d = ui.wait_window('報告書として保存', timeout=8)
    boxes = []

    def author_box():
        boxes[:] = [t for t in ui.find_all(d, role='text', name='作成者') if 'showing' in t.states]
        return bool(boxes)

    wl.until(author_box, 5, 'the report dialog\'s 作成者 box')
    if wl.check(boxes, f'{name}: the report dialog has no 作成者 box'):
        ui.click(boxes[0], mouse=True)
        ui.type_text(boxes[0], author)
    sections = [c.name for c in ui.find_all(d, role='check box') if 'showing' in c.states]
    print(f'{name}: report sections', sections, flush=True)
    wl.shot(f'{name}-report-dialog')
    ok = [b for b in ui.find_all(d, role='push button', name='OK') if 'showing' in b.states]
    if not wl.check(ok, f'{name}: the report dialog has no OK'):
        return
    ui.click(ok[0], mouse=True)
    # The file dialog has the report dialog's title: it is told by its file name box.
    wl.until(file_dialog_shown, 10, 'the report\'s file dialog')
    wl.file_dialog('報告書として保存', path)
    wl.file_written(path, 60)
    wl.check(not wl.boxes(0.6), f'{name}: saving the report brought a message')
    if not wl.check(os.path.exists(path), f'{name}: no report {path}'):
        return
    if path.endswith('.pdf'):
        text = subprocess.run(['pdftotext', '-layout', path, '-'], capture_output=True, text=True, timeout=60).stdout
        for t in expect:
            wl.check(t in text, f'{name}: the PDF lacks {t!r}')
        first = os.path.join(wl.shots, f'{name}-pdf-page1')
        subprocess.run(['pdftoppm', '-r', '80', '-png', '-f', '1', '-l', '1', '-singlefile', path, first],
                       check=False, timeout=60)
        wl.check(os.path.exists(first + '.png'), f'{name}: pdftoppm drew no first page')
        print(f'{name}: the PDF\'s first page is {first}.png', flush=True)
