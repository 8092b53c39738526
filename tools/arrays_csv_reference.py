#!/usr/bin/python3
"""The CSV files pandas' to_csv writes for the data table of the window for any array, from
the observations tools/arrays_csv_reference.R wrote to expected.txt: with the defaults (the
index 0..7, NaN as an empty field), with the default column names 0, 1, 2, with a byte-order
mark and no index, and in CP932.
Usage: tools/arrays_csv_reference.py [OUT_DIR]"""
import os
import sys

import pandas as pd

out = sys.argv[1] if len(sys.argv) > 1 else 'tests/fixtures/arrays/csv'
rows = [[float(v) if v != 'NA' else float('nan') for v in line.split()]
        for line in open(os.path.join(out, 'expected.txt'), encoding='utf-8')]
named = pd.DataFrame(rows, columns=['N1', '温度, 高\n2回目', 'N"3"'])
named.to_csv(os.path.join(out, 'pandas_default.csv'))
pd.DataFrame(rows).to_csv(os.path.join(out, 'pandas_intcolumns.csv'))
named.to_csv(os.path.join(out, 'pandas_bom_noindex.csv'), encoding='utf-8-sig', index=False)
named.to_csv(os.path.join(out, 'pandas_cp932.csv'), encoding='cp932')
