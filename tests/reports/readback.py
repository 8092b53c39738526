#!/usr/bin/python3
"""Reads back what the program copied or saved, as a spreadsheet or a word processor reads it,
and prints what it found as JSON on standard output.

  readback.py tsv FILE    the clipboard's text (tab-separated, UTF-8): a list of rows
  readback.py csv FILE    a CSV file (UTF-8 with its byte-order mark, RFC 4180): a list of rows
  readback.py html FILE   the clipboard's HTML: a list of tables, each {"caption", "rows",
                          "heads", "attrs"} with a list per row of its cells, of whether
                          each is a th, and of each cell's attributes (style, class, x:num,
                          sdval, sdnum, colspan) with the style's mso-number-format read as
                          CSS reads a string (its escapes undone) into "mso", and the
                          mso-number-format of the cell's class in the document's style
                          sheet so read into "class-mso"
  readback.py pandas FILE a CSV file read by pandas.read_csv with its defaults: {"names",
                          "rows"}, each cell "N:" and its number, "S:" and its text, or "NA"
  readback.py pandas-files FILE...  several CSV files so, read by one process (pandas takes
                          most of a second to load): a list of what each gives
  readback.py xlsx FILE   a workbook read by openpyxl: a list of sheets, each {"name", "rows"}
                          with a list per row of its cells, each {"type" ("n" a number, "s" a
                          text, "" none), "format" (its number format), "bold", "shown" (the
                          text a spreadsheet shows for it, its format applied here: decimals,
                          an exponent, quoted literals before and after)}
  readback.py report-html FILE  a report's HTML file: {"tables": a list of tables, each a list
                          of rows of cell texts (th and td alike), "svgs": how many svg
                          elements it holds, "valid": how many of them parse as XML on their
                          own, "texts": the text of every heading and paragraph}
  readback.py pdf-words FILE    pdftotext -bbox of a PDF file: {"pages": [{"width", "height",
                          "words": [[text, xMin, yMin, xMax, yMax], ...]}, ...]} in points
  readback.py odt FILE    an ODF text document's content.xml: {"tables": a list of tables,
                          each a list of rows of cell texts, "images": how many pictures
                          it draws, "texts": the text of every paragraph outside a table}
  readback.py svg FILE    an SVG file parsed as XML: {"width", "height", "texts", "placed"}
                          with the text of every text element, and each with where it
                          starts in the picture's pixels (its x and y through the
                          transforms of the groups around it)

A file that its reader refuses (a CSV without the byte-order mark, a quote left open, XML
that is not well formed) ends with status 1 and the reason on standard error.
"""
import csv
import io
import json
import re
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser


def css_string(s):
    """A CSS string's content with its escapes undone: a backslash and up to six hex digits
    (and one blank after them) is that character, a backslash and another character is it."""
    out, i = [], 0
    while i < len(s):
        if s[i] != '\\':
            out.append(s[i])
            i += 1
            continue
        m = re.match(r'[0-9a-fA-F]{1,6}', s[i + 1:])
        if m:
            out.append(chr(int(m.group(0), 16)))
            i += 1 + len(m.group(0))
            if i < len(s) and s[i] in ' \t\n':
                i += 1
        else:
            out.append(s[i + 1:i + 2])
            i += 2
    return ''.join(out)


def matrix_of(element):
    m = re.match(r'\s*matrix\(([^)]*)\)', element.get('transform') or '')
    if not m:
        return (1, 0, 0, 1, 0, 0)
    return tuple(float(v) for v in re.split(r'[ ,]+', m.group(1).strip()))


def times(p, q):
    """The transform p applied after q (SVG's matrix(a,b,c,d,e,f))."""
    a, b, c, d, e, f = p
    a2, b2, c2, d2, e2, f2 = q
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e,
            b * e2 + d * f2 + f)


def placed_texts(element, ns, transform=(1, 0, 0, 1, 0, 0)):
    transform = times(transform, matrix_of(element))
    out = []
    if element.tag == ns + 'text':
        x, y = float(element.get('x', 0)), float(element.get('y', 0))
        a, b, c, d, e, f = transform
        out.append({'text': ''.join(element.itertext()), 'x': a * x + c * y + e, 'y': b * x + d * y + f})
    for child in element:
        out.extend(placed_texts(child, ns, transform))
    return out


def cell_attributes(attrs, classes):
    out = {k: v for k, v in attrs.items() if k in ('style', 'class', 'x:num', 'sdval', 'sdnum', 'colspan')}
    m = re.search(r"mso-number-format:\s*(['\"])(.*?)\1\s*(;|$)", attrs.get('style') or '')
    if m:
        out['mso'] = css_string(m.group(2))
    if attrs.get('class') in classes:
        out['class-mso'] = classes[attrs['class']]
    return out


def style_classes(sheet):
    """The mso-number-format of each class rule of a style sheet, read as CSS reads it."""
    return {m.group(1): css_string(m.group(3))
            for m in re.finditer(r"\.([\w-]+)\s*\{\s*mso-number-format:\s*(['\"])(.*?)\2\s*;?\s*\}", sheet)}


def pandas_cells(path):
    import math
    import pandas
    d = pandas.read_csv(path)
    rows = []
    for values in d.itertuples(index=False):
        row = []
        for v in values:
            if isinstance(v, float) and math.isnan(v):
                row.append('NA')
            elif isinstance(v, str):
                row.append('S:' + v)
            else:
                row.append('N:%.15g' % float(v))
        rows.append(row)
    return {'names': [str(n) for n in d.columns], 'rows': rows}


class Tables(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = []
        self.cell = None
        self.caption = None
        self.sheet = None
        self.classes = {}

    def handle_starttag(self, tag, attrs):
        if tag == 'style':
            self.sheet = []
        elif tag == 'table':
            self.tables.append({'caption': '', 'rows': [], 'heads': [], 'attrs': []})
        elif tag == 'tr' and self.tables:
            self.tables[-1]['rows'].append([])
            self.tables[-1]['heads'].append([])
            self.tables[-1]['attrs'].append([])
        elif tag in ('td', 'th') and self.tables and self.tables[-1]['rows']:
            self.cell = []
            self.tables[-1]['heads'][-1].append(tag == 'th')
            self.tables[-1]['attrs'][-1].append(cell_attributes(dict(attrs), self.classes))
        elif tag == 'br' and self.cell is not None:
            self.cell.append('\n')
        elif tag == 'caption':
            self.caption = []

    def handle_endtag(self, tag):
        if tag == 'style' and self.sheet is not None:
            self.classes.update(style_classes(''.join(self.sheet)))
            self.sheet = None
        elif tag in ('td', 'th') and self.cell is not None:
            self.tables[-1]['rows'][-1].append(''.join(self.cell))
            self.cell = None
        elif tag == 'caption' and self.caption is not None:
            self.tables[-1]['caption'] = ''.join(self.caption)
            self.caption = None

    def handle_data(self, data):
        if self.sheet is not None:
            self.sheet.append(data)
        elif self.cell is not None:
            self.cell.append(data)
        elif self.caption is not None:
            self.caption.append(data)


def shown_by_format(value, fmt):
    """The text a spreadsheet shows for a number in a format of the codes 0, 0.00, 0.0E+00
    with literals in double quotes before or after ("±"0.00, 0.00"**"); General as Python
    writes the shortest text."""
    if fmt in (None, 'General'):
        return repr(value) if not float(value).is_integer() else str(int(value))
    m = re.fullmatch(r'((?:"[^"]*")*)(0(?:\.(0+))?)(E\+(0+))?((?:"[^"]*")*)', fmt)
    if not m:
        raise ValueError('format not understood: ' + fmt)
    before = ''.join(re.findall(r'"([^"]*)"', m.group(1)))
    after = ''.join(re.findall(r'"([^"]*)"', m.group(6)))
    decimals = len(m.group(3) or '')
    if m.group(4):
        text = '%.*E' % (decimals, value)
        mant, exp = text.split('E')
        sign = '-' if int(exp) < 0 else '+'
        text = mant + 'E' + sign + str(abs(int(exp))).rjust(len(m.group(5)), '0')
    else:
        text = '%.*f' % (decimals, value)
        if text.startswith('-') and float(text) == 0:
            text = text[1:]
    return before + text + after


def xlsx_cells(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    out = []
    for sheet in book.worksheets:
        rows = []
        for row in sheet.iter_rows():
            cells = []
            for c in row:
                if c.value is None:
                    cells.append({'type': '', 'format': c.number_format, 'bold': False, 'shown': ''})
                elif isinstance(c.value, (int, float)):
                    cells.append({'type': 'n', 'format': c.number_format, 'bold': bool(c.font.b),
                                  'shown': shown_by_format(c.value, c.number_format)})
                else:
                    cells.append({'type': 's', 'format': c.number_format, 'bold': bool(c.font.b),
                                  'shown': str(c.value)})
            rows.append(cells)
        out.append({'name': sheet.title, 'rows': rows})
    return out


class ReportHtml(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.texts = [], []
        self.row = self.cell = self.text = None

    def handle_starttag(self, tag, attrs):
        if tag == 'table':
            self.tables.append([])
        elif tag == 'tr':
            self.row = []
        elif tag in ('td', 'th'):
            self.cell = []
        elif tag in ('h1', 'h2', 'h3', 'p', 'figcaption'):
            self.text = []

    def handle_endtag(self, tag):
        if tag in ('td', 'th') and self.cell is not None:
            self.row.append(''.join(self.cell))
            self.cell = None
        elif tag == 'tr' and self.row is not None:
            self.tables[-1].append(self.row)
            self.row = None
        elif tag in ('h1', 'h2', 'h3', 'p', 'figcaption') and self.text is not None:
            self.texts.append(''.join(self.text))
            self.text = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)
        elif self.text is not None:
            self.text.append(data)


def report_html(data):
    text = data.decode('utf-8')
    p = ReportHtml()
    p.feed(text)
    p.close()
    svgs = re.findall(r'<svg\b.*?</svg>', text, re.S)
    valid = 0
    for svg in svgs:
        try:
            ET.fromstring(svg)
            valid += 1
        except ET.ParseError:
            pass
    return {'tables': p.tables, 'svgs': len(svgs), 'valid': valid, 'texts': p.texts}


def pdf_words(path):
    import subprocess
    html = subprocess.run(['pdftotext', '-bbox', path, '-'], check=True, capture_output=True).stdout.decode('utf-8')
    pages = []
    for page in re.finditer(r'<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>', html, re.S):
        words = []
        for w in re.finditer(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*?)</word>', page.group(3)):
            import html as h
            words.append([h.unescape(w.group(5))] + [float(w.group(i)) for i in range(1, 5)])
        pages.append({'width': float(page.group(1)), 'height': float(page.group(2)), 'words': words})
    return {'pages': pages}


def odf_text(element):
    """An element's text as an ODF reader takes it: every run of blanks, tabs and line breaks
    one blank, none at the ends of a paragraph; text:s the blanks it counts, text:tab a tab,
    text:line-break a line break; each paragraph of a cell on a line of its own."""
    x = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'

    def walk(e):
        out = [re.sub(r'[ \t\r\n]+', ' ', e.text or '')]
        for c in e:
            if c.tag == x + 's':
                out.append('\x00' * int(c.get(x + 'c', '1')))
            elif c.tag == x + 'tab':
                out.append('\t')
            elif c.tag == x + 'line-break':
                out.append('\n')
            elif c.tag in (x + 'p', x + 'h'):
                out.append('\x01' + walk(c) + '\x01')
            else:
                out.append(walk(c))
            out.append(re.sub(r'[ \t\r\n]+', ' ', c.tail or ''))
        return ''.join(out)

    text = walk(element)
    parts = [re.sub(r' +', ' ', p).strip(' ') for p in text.split('\x01')]
    return '\n'.join(p for p in parts if p).replace('\x00', ' ')


def odt_content(path):
    import zipfile
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read('content.xml'))
        names = z.namelist()
    t = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
    x = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
    d = '{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}'
    tables = []
    for table in root.iter(t + 'table'):
        rows = []
        for row in table.iter(t + 'table-row'):
            rows.append([odf_text(c) for c in row if c.tag in (t + 'table-cell', t + 'covered-table-cell')])
        tables.append(rows)
    in_table = set()
    for table in root.iter(t + 'table'):
        for e in table.iter():
            in_table.add(id(e))
    texts = [odf_text(e) for e in root.iter() if e.tag in (x + 'p', x + 'h') and id(e) not in in_table]
    images = [e for e in root.iter(d + 'image')]
    missing = [e.get('{http://www.w3.org/1999/xlink}href') for e in images
               if e.get('{http://www.w3.org/1999/xlink}href') not in names]
    return {'tables': tables, 'images': len(images), 'missing': missing, 'texts': texts}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == 'pandas-files':
        json.dump([pandas_cells(p) for p in sys.argv[2:]], sys.stdout, ensure_ascii=False)
        return
    data = open(path, 'rb').read()
    if kind == 'csv':
        if not data.startswith(b'\xef\xbb\xbf'):
            sys.exit('no byte-order mark')
        out = list(csv.reader(io.StringIO(data.decode('utf-8-sig'), newline=''), strict=True))
    elif kind == 'tsv':
        out = list(csv.reader(io.StringIO(data.decode('utf-8'), newline=''), dialect='excel-tab', strict=True))
    elif kind == 'html':
        p = Tables()
        p.feed(data.decode('utf-8'))
        p.close()
        out = p.tables
    elif kind == 'pandas':
        out = pandas_cells(path)
    elif kind == 'report-html':
        out = report_html(data)
    elif kind == 'odt':
        out = odt_content(path)
    elif kind == 'pdf-words':
        out = pdf_words(path)
    elif kind == 'xlsx':
        out = xlsx_cells(path)
    elif kind == 'svg':
        root = ET.fromstring(data)
        ns = '{http://www.w3.org/2000/svg}'
        texts = [''.join(t.itertext()) for t in root.iter(ns + 'text')]
        out = {'width': root.get('width'), 'height': root.get('height'), 'texts': texts,
               'placed': placed_texts(root, ns)}
    else:
        sys.exit('unknown kind ' + kind)
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    try:
        main()
    except (csv.Error, ET.ParseError, UnicodeDecodeError) as e:
        sys.exit(str(e))
