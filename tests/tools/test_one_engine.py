#!/usr/bin/python3
"""Each computation of the analysis once, in the engine (src/analysis/). Outside it no file
of src/ asks for F's points or its probabilities (pf::Finv, pf::Fdist, or the worksheet's
formulas "=finv(...)", "=fdist(...)"), and no file defines a function that computes a
variation, squares, a contribution ratio or an effective replication, but the sites listed
below with their reasons: the platform's own functions, the writers and readers of a row's
numbers, and the special designs of the L16 road, whose computations stay their own until
a second road needs them. A plain study of the L16 road (measured data without R, split
stages, classes, varying repetitions or pseudo factors) takes its rows from the engine
(anova/PlanDesign, analysis::AnovaOf), and so do one in stages (analysis::SplitAnovaOf) and
one of counts or percentages in ordered classes (analysis::AccumulationAnovaOf): the L16
road's own sums below serve its special designs. Every study in stages pools its stages by
the engine's rule (analysis::StageRunsOf) and sums its limits over the stages by the
engine's (analysis::StagedVarianceOf), on the errors as its table shows them.

Nor does a file outside the engine define a function named for a mean, a half-width, a
weight, an estimate, a gain or a deviation that does arithmetic, nor, whatever the names,
take a square root, square a deviation or divide by the count of a list of values (a mean),
but the sites listed with their reasons (AverageOf, DeviationsOf, HalfWidthFor, GainOf are
the engine's). No function of src/ is over 100 lines.

A site not listed fails; a listed site that is gone fails too (take it off the list)."""
import os
import re
import unittest

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

ENGINE = 'src/analysis/'

# Files that ask for F's points or probabilities: how many times, and why.
F_SITES = {
    'src/platform/worksheet.cpp': (4, "pf::Finv and pf::Fdist themselves, and the worksheet's formula =finv(...)"),
    'src/anova/FinvCells.cpp': (2, "writes the worksheet's formula cells as the sheet held them (=finv); its "
                                'values are the engine\'s (analysis::UpperPoint)'),
}

SPLIT = ('split stages with R, classes, counts, percentages, pseudo factors or varying repetitions (their errors by '
         "blocks of runs); a plain study's stages are the engine's (anova/PlanDesign, analysis::SplitAnovaOf)")
SPECIAL = 'the special designs (R, classes, percentages, pseudo factors, varying repetitions, split stages); a plain study\'s rows are the engine\'s'
OUTER = 'the outer factor R (its rows and errors over the outer levels)'
CLASSES = ('classified data with R, stages, unordered classes or the multi kinds (the cumulative classes, their '
           "weights); a plain study's of counts or percentages in ordered classes are the engine's "
           '(analysis::AccumulationAnovaOf)')
VARYING = 'varying repetitions'

# Functions that compute a variation, squares, a contribution or an effective replication,
# by file and name, and why each is not the engine's.
QUANTITY_SITES = {
    'src/anova/AnovaRows.cpp': {
        'VariationOf': "reads a row's S, which the row keeps: computes nothing",
        'WriteDfAndVariation': "writes a row's φ and S into its cells: computes nothing",
        'WriteContribution': "writes a row's ρ into its cell: computes nothing",
    },
    'src/anova/basMltiR16.cpp': {'WithinRunVariation': VARYING},
    'src/anova/frm5DBfAnova.cpp': {
        'blockSquares': SPLIT + ' and the first error over blocks of runs with R',
        'cellSquares': OUTER,
        'FirstErrorVariation': 'the L16 road\'s e1 over its data cube for ' + SPECIAL,
        'OuterErrorVariation': OUTER,
        'TotalVariation': "the L16 road's St over its data cube for " + SPECIAL,
        'VariationOfSums': SPLIT,
        'StageErrorVariation': SPLIT,
        'BlockSquares': SPLIT,
        'OuterStageErrorVariation': SPLIT + ' with ' + OUTER,
        'CellSquares': SPLIT + ' with ' + OUTER,
    },
    'src/anova/frm6BSEvaluate.cpp': {
        'ContributionRange': "writes the engine's ρ (analysis::ContributionOf) into the L16 road's rows",
        'ContributionWithR': OUTER,
        'SplitContribution': SPLIT,
    },
    'src/classified/basKRBnRuiErrors.cpp': {'SeriesPartSquares': CLASSES},
    'src/datasheet/basGandS2Sums.cpp': {'ColumnOuterVariation': OUTER},
    'src/datasheet/basKRBnRuiSums.cpp': {'weightedSquares': CLASSES, 'weightedCellSquares': CLASSES},
    'src/datasheet/frm5DBfSums.cpp': {
        'sumOfSquares': "the L16 road's level sums over its data cube for " + SPECIAL,
        'classifiedLevelSquares': CLASSES,
        'levelSquares': "the L16 road's level sums over its data cube for " + SPECIAL,
        'computeLevelSquares': "the L16 road's factor rows over its data cube for " + SPECIAL,
        'outerSquares': OUTER,
        'Sx_A': "the L16 road's factor rows over its data cube for " + SPECIAL,
        'Sx_Aab': 'pseudo factors',
        'OuterVariation': OUTER,
        'OuterByColumnVariation': OUTER,
        'PairOuterVariation': OUTER,
        'PairOuterByColumnVariation': OUTER,
        'classifiedPairSquares': CLASSES,
        'PairTableVariation': "the L16 road's interaction rows over its data cube for " + SPECIAL,
        'computePairTableVariation': "the L16 road's interaction rows over its data cube for " + SPECIAL,
        'PairTableVariationR': OUTER,
    },
    'src/processmean/recordnumbers.cpp': {
        'EffectiveReplication': "the L16 record's starred φ summed; the quotient is the engine's "
                                '(analysis::EffectiveReplicationOf)',
        'EffectiveReplicationR': OUTER,
        'EffectiveReplicationStage': SPLIT,
        'ReplicationsOf': "n_e of the L16 road's record by stage",
    },
}

TO_MOVE = "the L16 road's own, not yet the engine's: "
# Functions named for a mean, a half-width, a weight, an estimate, a gain or a deviation that
# do arithmetic, by file and name, and why each is not the engine's.
MEASURE_SITES = {
    'src/anova/basMltiR16.cpp': {'ReduceRunsToMeans': VARYING + ' (each run reduced to its mean)'},
    'src/arrays/Robust.cpp': {'ConfirmationHalfOf': "picks the engine's half-width (analysis::SplitHalfWidthOf, "
                                                    'HalfWidthOf) and takes 1 / count for its factor'},
    'src/classified/basKRBnRuiTables.cpp': {
        'ConfidenceHalfWidth': TO_MOVE + 'the classified half-width of its level tables for ' + CLASSES,
        'FactorMean': "a multi-level factor's mean over its level table, level 1 counted twice (" + CLASSES + ')',
    },
    'src/classified/basKRKoteiHei.cpp': {'FieldEstimate': "the field estimate of the classified confirmation from "
                                                           'the means as its record holds them (' + CLASSES + ')'},
    'src/datasheet/basKRBnRuiSums.cpp': {
        'WeightedColumnCorrection': CLASSES, 'WeightedPairCorrection': CLASSES,
        'weightedCellSquares': CLASSES, 'weightedSquares': CLASSES,
    },
    'src/datasheet/frm5DatIptB.cpp': {'mean': TO_MOVE + 'the level and two-way means of ' + SPECIAL},
    'src/estimates/EvaluationFile.cpp': {'CheckGrandMeanColumn': "compares a file's grand means with those the "
                                                                 'screen writes: computes none'},
    'src/estimates/basBSto7Blocks.cpp': {'WritePseudoFactorBaseMean': 'pseudo factors'},
    'src/estimates/basBSto7HalfWidths.cpp': {'LevelHalfWidth': TO_MOVE + 'the half-width of its level tables for ' + SPECIAL},
    'src/processmean/basGandS2StepMean.cpp': {'LevelMeanFromFactorTable': "a step's level mean read from the factor "
                                                                          'table of ' + CLASSES},
    'src/processmean/basKRKoteiHeiMeans.cpp': {'ClassMean': "a cumulative class's mean of " + CLASSES},
    'src/processmean/mdlKoteiHei.cpp': {'LevelMean': "the L16 road's level means over its data cube for " + SPECIAL},
    'src/processmean/recordnumbers.cpp': {
        'ConfirmationExtremeHalfWidth': TO_MOVE + "the record's classified confirmation half-width at 0 % or 100 %",
        'ConfirmationHalfWidth': TO_MOVE + "the record's classified confirmation half-width",
        'ExtremeHalfWidth': TO_MOVE + "the record's classified half-width at 0 % or 100 %",
    },
    'src/snratio/SnTables.cpp': {'GrandMean': "the SN window's line of the 16 runs' mean across its response graph"},
}

# Whatever a function's name, the files outside the engine that take a square root (a
# half-width, a standard deviation), square a deviation, (x − m)·(x − m), or divide by the
# count of a list of values (a mean, Σ / n): how many times, and why.
ROOT_SITES = {
    'src/arrays/ClassifiedTables.cpp': (1, "the pitch of a graph's bars: no quantity of the analysis"),
    'src/snratio/SnTables.cpp': (1, "the height of a band of the SN window's printed graphs: no quantity of the analysis"),
    'src/classified/basKRBnRuiTables.cpp': (2, TO_MOVE + 'the classified half-width of its level tables for ' + CLASSES),
    'src/estimates/basBSto7HalfWidths.cpp': (3, TO_MOVE + 'the half-widths of its level tables for ' + SPECIAL),
    'src/platform/printsurface.cpp': (1, "the scale of a painter's transform: no quantity of the analysis"),
    'src/processmean/recordnumbers.cpp': (1, TO_MOVE + "the root of the record's half-widths for " + SPECIAL),
}

F_CALL = re.compile(r'\bpf::F(?:inv|dist)\s*\(|(?<![\w:.>])F(?:inv|dist)\s*\(')
F_FORMULA = re.compile(r'=\s*f(?:inv|dist)\s*\(', re.I)
QUANTITY = re.compile(r'(?i)variation|squares|contribution|replication|^sx_')
DEFINITION = re.compile(r'(?<![\w:.>~])(?:\w+::)*(\w+)\s*\((?:[^;{}()]|\([^;{}()]*\)|\{\})*\)\s*(?:const\s*)?'
                        r'(?:noexcept\s*)?(?:->\s*[\w:<>, ]+\s*)?\{')
MEASURE = re.compile(r'(?i)mean|half(?!normal)|weight|estimate|gain|deviation|spread|^sd$|sdof')
ARITHMETIC = re.compile(r'\bsqrt\s*\(|[^/*]/[^/*=]|[-+*/]=')
ROOT = re.compile(r'\bsqrt\s*\(|/=?\s*(?:double\()?\s*[\w.]+\.size\(\)|\(\s*([\w.\[\]>-]+)\s*-\s*([\w.\[\]>-]+)\s*\)\s*\*\s*\(\s*\1\s*-\s*\2\s*\)')
KEYWORDS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof'}


def code_of(text):
    """The text without its comments and string literals."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def without_comments(text):
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'/\*.*?\*/', '', text, flags=re.S)


def sources():
    src = os.path.join(root, 'src')
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith(('.cpp', '.h')):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as f:
                    yield os.path.relpath(path, root).replace(os.sep, '/'), f.read()


def f_calls(text):
    return len(F_CALL.findall(code_of(text))) + len(F_FORMULA.findall(without_comments(text)))


def quantity_functions(text):
    return sorted({m.group(1) for m in DEFINITION.finditer(code_of(text))
                   if m.group(1) not in KEYWORDS and QUANTITY.search(m.group(1))})


def bodies(text):
    """Each function defined in the text with its body."""
    code = code_of(text)
    for m in DEFINITION.finditer(code):
        if m.group(1) in KEYWORDS:
            continue
        depth, end = 0, len(code)
        for i in range(m.end() - 1, len(code)):
            depth += {'{': 1, '}': -1}.get(code[i], 0)
            if depth == 0:
                end = i
                break
        yield m.group(1), code[m.end():end]


def measure_functions(text):
    return sorted({name for name, body in bodies(text) if MEASURE.search(name) and ARITHMETIC.search(body)})


def roots(text):
    return len(ROOT.findall(code_of(text)))


def function_lengths(text):
    """Each function defined in the text, with its lines from its name to its closing brace."""
    code = code_of(text)
    out = []
    for m in DEFINITION.finditer(code):
        if m.group(1) in KEYWORDS:
            continue
        depth, end = 0, len(code)
        for i in range(m.end() - 1, len(code)):
            depth += {'{': 1, '}': -1}.get(code[i], 0)
            if depth == 0:
                end = i
                break
        out.append((m.group(1), code.count('\n', m.start(), end) + 1))
    return out


class OneEngine(unittest.TestCase):
    def test_no_file_outside_the_engine_asks_for_f_but_those_listed(self):
        found = {}
        for path, text in sources():
            if path.startswith(ENGINE) or path == 'src/platform/worksheet.h':
                continue
            n = f_calls(text)
            if n:
                found[path] = n
        for path, n in sorted(found.items()):
            with self.subTest(path):
                self.assertIn(path, F_SITES, f'{path} asks for F {n} time(s): take its points and probabilities from '
                              'the engine (analysis::UpperPoint, analysis::TestRow)')
                self.assertEqual(n, F_SITES[path][0], f'{path} asks for F {n} time(s), listed with {F_SITES[path][0]}')
        for path in sorted(set(F_SITES) - set(found)):
            with self.subTest(path):
                self.fail(f'{path} is listed but asks for F no more: take it off the list')

    def test_no_file_outside_the_engine_computes_its_quantities_but_those_listed(self):
        found = {}
        for path, text in sources():
            if path.startswith(ENGINE):
                continue
            names = quantity_functions(text)
            if names:
                found[path] = names
        for path, names in sorted(found.items()):
            listed = QUANTITY_SITES.get(path, {})
            for name in names:
                with self.subTest(f'{path} {name}'):
                    self.assertIn(name, listed, f'{path} defines {name}, a variation, squares, a contribution or an '
                                  'effective replication: compute it in the engine (src/analysis/), or list a special '
                                  'design with its reason')
        for path, listed in sorted(QUANTITY_SITES.items()):
            for name, reason in listed.items():
                with self.subTest(f'{path} {name}'):
                    self.assertGreater(len(reason), 10, f'{path} {name} needs its reason')
                    self.assertIn(name, found.get(path, []), f'{path} {name} is listed but defined no more there: '
                                  'take it off the list')

    def test_no_file_outside_the_engine_computes_its_measures_but_those_listed(self):
        found = {}
        for path, text in sources():
            if path.startswith(ENGINE):
                continue
            names = measure_functions(text)
            if names:
                found[path] = names
        for path, names in sorted(found.items()):
            listed = MEASURE_SITES.get(path, {})
            for name in names:
                with self.subTest(f'{path} {name}'):
                    self.assertIn(name, listed, f'{path} defines {name}, a mean, a half-width, a weight, an estimate, a '
                                  'gain or a deviation: compute it in the engine (src/analysis/: AverageOf, '
                                  'DeviationsOf, HalfWidthFor, GainOf, ...), or list a special design with its reason')
        for path, listed in sorted(MEASURE_SITES.items()):
            for name, reason in listed.items():
                with self.subTest(f'{path} {name}'):
                    self.assertGreater(len(reason), 10, f'{path} {name} needs its reason')
                    self.assertIn(name, found.get(path, []), f'{path} {name} is listed but computes no more there: '
                                  'take it off the list')

    def test_no_file_outside_the_engine_takes_roots_or_deviations_but_those_listed(self):
        found = {}
        for path, text in sources():
            if path.startswith(ENGINE):
                continue
            n = roots(text)
            if n:
                found[path] = n
        for path, n in sorted(found.items()):
            with self.subTest(path):
                self.assertIn(path, ROOT_SITES, f'{path} takes {n} square root(s), squared deviation(s) or mean(s): '
                              'take half-widths, deviations and means from the engine (analysis::HalfWidthFor, '
                              'DeviationsOf, AverageOf)')
                self.assertEqual(n, ROOT_SITES[path][0], f'{path} takes {n}, listed with {ROOT_SITES[path][0]}')
        for path in sorted(set(ROOT_SITES) - set(found)):
            with self.subTest(path):
                self.fail(f'{path} is listed but takes no root, deviation or mean any more: take it off the list')

    def test_no_function_is_over_100_lines(self):
        for path, text in sources():
            for name, lines in function_lengths(text):
                with self.subTest(f'{path} {name}'):
                    self.assertLessEqual(lines, 100, f'{path} {name} has {lines} lines')

    def test_the_guard_sees_a_second_computation(self):
        text = ('// VariationOf(x) { in a comment\n'
                'double TotalVariation(const Ctx& a)\n{\n    return 0;\n}\n'
                'static double cellSquares(const A& a, int n) const {\n}\n'
                'double rho = Contribution(a, b);\n'
                'if (Replication(a)) {\n}\n'
                'std::optional<double> f = pf::Finv(0.05, 1, 2);\n'
                'sheet.setCell(1, 5, QStringLiteral("=FINV(a1,b1,c1)"));\n')
        self.assertEqual(quantity_functions(text), ['TotalVariation', 'cellSquares'])
        self.assertEqual(f_calls(text), 2)
        self.assertEqual(function_lengths('int Long()\n{\n' + 'x;\n' * 99 + '}\n'), [('Long', 102)])
        self.assertEqual(function_lengths('int Long(int a = {})\n{\n' + 'x;\n' * 99 + '}\n'), [('Long', 102)])
        # A mean, a half-width or a deviation by name and arithmetic, or by its square root or
        # squared deviation whatever its name; a name alone, or the half-normal plot, is none.
        text = ('double LevelMean(const V& v)\n{\n    double s = 0;\n    for (double x : v) s += x;\n'
                '    return s / v.size();\n}\n'
                'void MeanClicked(int row)\n{\n    show(row);\n}\n'
                'double HalfNormalOf(int n)\n{\n    return n / 2;\n}\n'
                'double ResidualSpread(const V& v, double m)\n{\n    double s = 0;\n'
                '    for (double x : v) s += (x - m) * (x - m);\n    return std::sqrt(s);\n}\n')
        self.assertEqual(measure_functions(text), ['LevelMean', 'ResidualSpread'])
        self.assertEqual(roots(text.replace('ResidualSpread', 'Residual')), 3)
        self.assertEqual(roots('double m = 0;\nfor (double v : y) m += v;\nm /= double(y.size());\n'), 1)


if __name__ == '__main__':
    unittest.main()
