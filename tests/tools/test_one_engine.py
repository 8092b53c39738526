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

F_CALL = re.compile(r'\bpf::F(?:inv|dist)\s*\(|(?<![\w:.>])F(?:inv|dist)\s*\(')
F_FORMULA = re.compile(r'=\s*f(?:inv|dist)\s*\(', re.I)
QUANTITY = re.compile(r'(?i)variation|squares|contribution|replication|^sx_')
DEFINITION = re.compile(r'(?<![\w:.>~])(?:\w+::)*(\w+)\s*\((?:[^;{}()]|\([^;{}()]*\))*\)\s*(?:const\s*)?'
                        r'(?:noexcept\s*)?(?:->\s*[\w:<>, ]+\s*)?\{')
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

    def test_no_function_of_the_engine_is_over_100_lines(self):
        for path, text in sources():
            if not path.startswith(ENGINE):
                continue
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


if __name__ == '__main__':
    unittest.main()
