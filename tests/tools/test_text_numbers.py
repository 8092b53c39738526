#!/usr/bin/python3
"""Computations take numbers, never texts parsed back. Outside the readers of files and
the handlers that read what the user types into the control at hand (and the parsers
themselves), no file of src/ parses a grid cell, a caption, a record cell or a shown text
into a number: no pf::Val, toDouble, CellValue, gridtext::Number or MeanOf.

Every call in src/ is counted per file and compared with the lists below: a file not
listed has none, a listed file exactly as many as it is listed with (a call taken away
lowers its count here; a new reader or handler is listed with its reason)."""
import os
import re
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

# The parsers themselves and the readers of what is not a shown number.
PARSERS = {
    'src/platform/runtime.cpp': (1, 'Val itself'),
    'src/platform/runtime.h': (1, 'Val itself'),
    'src/platform/variant.cpp': (2, 'a Variant of a text as a number, as the language converts it'),
    'src/platform/flexgrid.cpp': (2, "the grid's own sort of its cells' texts"),
    'src/platform/worksheet.cpp': (1, "the worksheet's formulas (\"=finv(...)\") read"),
    'src/platform/fieldtext.cpp': (1, "a file's field read as a number"),
    'src/platform/quotedfile.cpp': (1, "a quoted file's field read as a number"),
    'src/platform/tableexport.cpp': (1, 'a copied cell written to a spreadsheet as a number'),
    'src/platform/picturefile.cpp': (3, "an SVG picture's own attributes read"),
    'src/platform/pdfmarks.cpp': (2, "the PDF the printer wrote read back for its objects' numbers and its pages' height, to add its outline and author"),
    'src/processmean/gridtext.cpp': (1, 'gridtext::Number itself'),
    'src/anova/frm5DBfAnova.cpp': (1, "the grid's generic sort of a column's texts"),
    'src/analysis/Analysis.cpp': (2, 'MeanOf a vector of numbers: no text'),
    'src/analysis/Analysis.h': (1, 'MeanOf a vector of numbers declared: no text'),
    'src/arrays/Robust.cpp': (1, 'MeanOf a vector of observations: no text'),
}

# Readers of files and of the data the user typed (the data sheet, the level values, the
# settings), and the handlers that read what the user types into the control at hand.
READERS = {
    'src/anova/AnovaFile.cpp': (1, "the ANOVA file's row heights"),
    'src/anova/AnovaRows.cpp': (1, "the numbers of a table read from its file's cells"),
    'src/anova/HalfNormal.cpp': (1, "the runs' responses as typed into the data sheet"),
    'src/array/ArrayFile.cpp': (1, "the array file's levels"),
    'src/array/SplitStages.cpp': (1, 'the split-plot pattern as typed'),
    'src/array/frm3Ck.cpp': (1, "the array screen's levels as the user types them"),
    'src/array/basCyk16.cpp': (1, "the array screen's levels as typed, into the working array"),
    'src/arrays/ArraysPages.cpp': (1, 'a typed cell of the array road checked as a number'),
    'src/arrays/DataCsv.cpp': (1, 'the CSV file read'),
    'src/conditions/CountLimits.cpp': (1, "the conditions' counts as typed"),
    'src/conditions/frm4RYN.cpp': (1, "the outer levels' box read by its own option's handler"),
    'src/datasheet/basDateInput.cpp': (1, 'the data sheet as typed'),
    'src/datasheet/basKRBnRuiClasses.cpp': (1, "the classes' shares as typed into the sheet"),
    'src/datasheet/DataSheetGrid.cpp': (1, "the samples per run as typed on the conditions screen"),
    'src/estimates/EvaluationFile.cpp': (1, 'the evaluation file read'),
    'src/graphs/frm7GlfA.cpp': (1, 'the pitch typed into the graph screen'),
    'src/guidance/tipswindow.cpp': (1, 'a setting read'),
    'src/selector/basSelectorRules.cpp': (1, "the selector's typed value"),
    'src/shell/frmPageSetup.cpp': (1, 'the margins typed into the page set-up'),
    'src/snratio/SnGain.cpp': (1, "the confirmation's observations as typed"),
    'src/snratio/SnRatio.cpp': (1, "the signal's level values as typed into the level-value table"),
    'src/assignment/basGandS2_multilevel.cpp': (1, "a level's digit of the array as typed"),
    'src/conditions/basJKD2.cpp': (2, "the array's levels as typed, a pseudo factor's level digit"),
    'src/conditions/frm2SujHyokiTable.cpp': (1, "the array's levels as typed"),
    'src/processmean/mdlKoteiHei.cpp': (1, "the field values typed into the confirmation screen's old row (FieldValueNumber)"),
    'src/processmean/frm8KkGrids.cpp': (1, 'the field value typed, judged for its message'),
    'src/processmean/mdlShinraiGen.cpp': (1, "the confirmation's N as typed"),
}

# Still to be made numbers: none.
PENDING_TABLES = {}

CALL = re.compile(r'(?<![\w.:>])(?:pf::)?Val\(|\btoDouble\(|\bCellValue\(|\bgridtext::Number\(|\bMeanOf\(')
BARE_NUMBER = re.compile(r'(?<![\w.:>])Number\(')
PLATFORM_VAL = re.compile(r'(?<![\w.:>])Val\(')


def code_of(text):
    """The text without its comments and string literals."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def counts():
    found = {}
    src = os.path.join(root, 'src')
    for folder, _, names in os.walk(src):
        for name in names:
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            with open(path, encoding='utf-8') as f:
                code = code_of(f.read())
            n = 0
            for line in code.splitlines():
                calls = CALL.findall(line)
                # A bare Val outside pf is another function; a bare Number is gridtext's
                # where the file takes it by a using-declaration.
                if not rel.startswith('src/platform/'):
                    calls = [c for c in calls if c.startswith(('pf::', 'to', 'Cell', 'grid', 'Mean'))]
                n += len(calls)
                if 'using gridtext::Number;' in code:
                    n += len(BARE_NUMBER.findall(line))
            if n:
                found[rel] = n
    return found


class TextNumbers(unittest.TestCase):
    def test_no_shown_text_is_parsed_back_outside_the_readers(self):
        lists = {}
        for listed in (PARSERS, READERS, PENDING_TABLES):
            for path, (n, _) in listed.items():
                self.assertNotIn(path, lists, f'{path} is listed twice')
                lists[path] = n
        found = counts()
        for path, n in sorted(found.items()):
            with self.subTest(path):
                self.assertIn(path, lists, f'{path} parses {n} text(s) into numbers: take the numbers where they are '
                              'computed (a reader of a file or of typed input is listed with its reason)')
                self.assertEqual(n, lists[path], f'{path} has {n} call(s), listed with {lists[path]}')
        for path in sorted(set(lists) - set(found)):
            with self.subTest(path):
                self.fail(f'{path} is listed but parses nothing now: take it off the list')

    def test_the_named_roundings_round_a_number(self):
        # A value rounded as a text shows it is rounded by the one function for it, never
        # by formatting it and reading the text back.
        src = os.path.join(root, 'src')
        format_and_parse = re.compile(r'(?:pf::Val|toDouble|Number)\(\s*(?:pf::)?(?:Format|FixedText|CStr|SheetValue)\(')
        for folder, _, names in os.walk(src):
            for name in names:
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                with open(path, encoding='utf-8') as f:
                    code = code_of(f.read())
                with self.subTest(rel):
                    self.assertIsNone(format_and_parse.search(code), f'{rel} rounds a value by formatting and parsing it')
        with open(os.path.join(src, 'snratio', 'SnRatio.cpp'), encoding='utf-8') as f:
            self.assertFalse('SheetValue(value).toDouble' in f.read(), 'the SN sheet value is rounded through its text')


if __name__ == '__main__':
    unittest.main()
