#!/usr/bin/python3
"""Writes tests/fixtures/finv_reference.csv: upper F quantiles FINV(alpha, d1, d2)
for d1 = 1..7, d2 = 1..30 and alpha = 0.05, 0.01, computed with scipy as an
independent reference for the worksheet's FINV.

Run: /usr/bin/python3 tools/finv_reference.py   (needs Debian's python3-scipy)
"""
import os
from scipy.stats import f

here = os.path.dirname(os.path.abspath(__file__))
target = os.path.join(here, "..", "tests", "fixtures", "finv_reference.csv")
with open(target, "w", newline="\n") as out:
    out.write("alpha,d1,d2,finv\n")
    for alpha in (0.05, 0.01):
        for d1 in range(1, 8):
            for d2 in range(1, 31):
                out.write("%s,%d,%d,%s\n" % (alpha, d1, d2, repr(float(f.isf(alpha, d1, d2)))))
