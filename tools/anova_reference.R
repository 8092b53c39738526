#!/usr/bin/env Rscript
# Reference analysis-of-variance tables from R's aov for random data on the L16 array
# with factors, interactions and error columns assigned. Writes
# tests/fixtures/anova/aov_table_reference.txt (committed; the tests read it, so the build
# needs no R).
#
#   Rscript tools/anova_reference.R [output file]
#
# The model: every assigned column (a letter, or two letters for an interaction) is a
# term; with the outer factor R every term also meets R. Error strata: the runs (e1),
# runs x R (e2 with R) and the repetitions within (the within-run error). Counts are
# expanded into 0/1 observations; for k ordered classes each cumulative class c gives
# 0/1 indicators whose sums of squares are weighted by W(c) = 1 / (p_c (1 - p_c)) and
# added up, their degrees of freedom counted once per class.
#
# Unordered classes (the frequency analysis) take the indicators of the classes 1..k with
# the same weights, every row's degrees of freedom k - 1 times its contrast's. A 4- or
# 8-level factor stands on one column with its levels from the quarters or the pairs of
# runs, its other columns empty ("-"); a 3-level factor beside its idle column "ア" has
# two component rows whose columns hold levels on half of the runs each (see make_case).
#
# Each case lists the settings, the column symbols ("-" for an empty column), the levels
# of the columns the plan relabels ("levels col l1 .. l16", "-" for none), the data cube
# (outer level x run lines of the m data columns) and one line per table row:
# "row symbol df ss".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/anova/aov_table_reference.txt"
set.seed(20261213)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %d", cs$k), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  if (cs$k >= 3 && !cs$ordered) writeLines("dropped 0", con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) {
    lv <- cs$levels[[col]]
    writeLines(paste("levels", col, paste(ifelse(is.na(lv), "-", lv), collapse = " ")), con)
  }
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(format(cs$cube[[j]][i, ], trim = TRUE), collapse = " "), con)
  for (sym in names(cs$rows)) writeLines(sprintf("row %s %d %.17g", sym, as.integer(round(cs$rows[[sym]][1])), cs$rows[[sym]][2]), con)
  writeLines("end", con)
}

cases <- list()
for (nR in 1:3) for (n in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("measured_n%d_R%d", n, nR), 1, nR, n, symbols_with_errors)
for (nR in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("twoclass_f10_R%d", nR), 2, nR, 10, symbols_with_errors)
cases[[length(cases) + 1]] <- make_case("classes3_ordered_R1", 3, 1, 20, symbols_with_errors)
cases[[length(cases) + 1]] <- make_case("classes3_ordered_R2", 3, 2, 20, symbols_with_errors)
cases[[length(cases) + 1]] <- make_case("measured_n3_R3_full", 1, 3, 3, symbols_full)
# Unordered classes with interactions, with and without R; all 15 columns with R at 2.
cases[[length(cases) + 1]] <- make_case("classes3_unordered_R1", 3, 1, 20, symbols_with_errors, ordered = FALSE)
cases[[length(cases) + 1]] <- make_case("classes3_unordered_R2_full", 3, 2, 20, symbols_full, ordered = FALSE)
cases[[length(cases) + 1]] <- make_case("classes4_unordered_R1", 4, 1, 24, symbols_with_errors, ordered = FALSE)
# Four ordered classes with R; three classes with R at three levels.
cases[[length(cases) + 1]] <- make_case("classes4_ordered_R2", 4, 2, 24, symbols_with_errors)
cases[[length(cases) + 1]] <- make_case("classes3_ordered_R3", 3, 3, 20, symbols_with_errors)
cases[[length(cases) + 1]] <- make_case("classes3_unordered_R3", 3, 3, 20, symbols_with_errors, ordered = FALSE)
# A 4-level factor on column 3 (line 1-2) and an 8-level factor on column 3 (columns 1-7).
quarters <- rep(1:4, each = 4)
pairs <- rep(1:8, each = 2)
sym_four <- c("-", "-", "A", "B", "e", "e", "e", "C", "e", "e", "e", "BC", "D", "F", "G")
sym_eight <- c("-", "-", "A", "-", "-", "-", "-", "B", "e", "C", "D", "e", "F", "G", "e")
cases[[length(cases) + 1]] <- make_case("measured_four_R1", 1, 1, 2, sym_four, levels = list("3" = quarters))
cases[[length(cases) + 1]] <- make_case("measured_four_R2", 1, 2, 2, sym_four, levels = list("3" = quarters))
cases[[length(cases) + 1]] <- make_case("classes3_four_R1", 3, 1, 20, sym_four, levels = list("3" = quarters))
cases[[length(cases) + 1]] <- make_case("measured_eight_R1", 1, 1, 3, sym_eight, levels = list("3" = pairs))
cases[[length(cases) + 1]] <- make_case("measured_eight_R2", 1, 2, 2, sym_eight, levels = list("3" = pairs))
# A 3-level factor A beside the idle column "ア" on column 1: its component rows A12
# (column 2: A1 against A2 on runs 1-8) and A13 (column 3: A1 against A3 on runs 9-16).
idle <- "\u30a2"
sym_idle <- c(idle, "A12", "A13", "B", "e", "e", "C", "D", "e", "e", "F", "BD", "G", "e", "H")
a12 <- c(rep(1, 4), rep(2, 4), rep(NA, 8))
a13 <- c(rep(NA, 8), rep(1, 4), rep(3, 4))
idle_parts <- list(space = "c1:c2", rows = c("A12", "A13"))
cases[[length(cases) + 1]] <- make_case("measured_idle_R1", 1, 1, 3, sym_idle, levels = list("2" = a12, "3" = a13),
                                        parts = idle_parts)

con <- file(out, "w")
writeLines("# Generated by tools/anova_reference.R from R's aov; do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
