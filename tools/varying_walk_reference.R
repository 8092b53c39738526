#!/usr/bin/env Rscript
# The numbers the screens show for a study whose sample counts vary by run (measured data,
# no outer factor), from the data alone, written again from the rules of the analysis:
# the ANOVA table after 誤差統合, 評価 and 寄与率, the level table's
# means and half-widths, the process mean of the picked levels with its half-width, and
# the limit of N confirmation runs. Writes tests/fixtures/processmean/varying_walk_reference.txt
# (committed; the tests read it, so the build needs no R).
#
#   Rscript tools/varying_walk_reference.R [output file]
#
# The table: one value per run, the run's mean; a column's variation (T1 - T2)^2 / 16 of
# the run means, "(m)" T^2 / 16; e1 the sum of the error columns; the within-run error
# e2 the squares about each run's mean over the harmonic mean H = 16 / sum(1/n) of the run
# sizes, with sum(n) - 16 degrees of freedom; St the sum of the rows but "(m)". The
# variations unrounded (a pooled row's the sum of its rows'), shown with three decimals;
# a row's variance S / f shown with four (the counts vary), a pooled row's three, below 1
# with four significant figures; the error variance as shown; a ratio two. The
# construction proposes no
# candidate: half the factor block's 15 degrees of freedom (8) less the error columns' 8
# leaves none to mark. (e1) is tested against e2 at
# 5 % (F = qf(0.95, f1, f2)): significant, it is the error; else the two pool into "(e)".
# A ratio is the row's variation over its df divided by the error's variation over its
# df, unrounded; over qf(0.99) it is marked "**", over qf(0.95) "*"; a marked
# row's contribution is (S - f Ve) / St x 100.
#
# The level table: a level's mean is the mean of the run means at it, its half-width
# sqrt(qf(0.95, 1, fe) Ve / (d n)) with d = 1 value per run and n = 8 runs. The picks are
# the higher level of each marked factor; the process mean is their shown means less
# (k - 1) shown grand means, its half-width sqrt(qf(0.95, 1, fe) Ve / ne) with
# ne = 16 / (1 + the picked factors' degrees of freedom); the limit of N runs is
# sqrt((1 / ne + H / N) qf(0.95, 1, fe) Ve).
#
# Lines: "symbols" (the 15 columns), "runs" then 16 lines of the run's values (its count is
# their number), "row symbol df S V F mark contribution" ("-" for an empty cell), "pooled
# symbol df S V" for the pooled error rows, "error Ve fe" (the error of the factor rows),
# "total St", "level label mean half" (MEAN the grand mean), "picks label ...", "pmean mean
# half", "confirm N limit".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/processmean/varying_walk_reference.txt"

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

shown <- function(x, d) { v <- as.numeric(sprintf("%.14e", x)); sign(v) * floor(abs(v) * 10^d + 0.5 + 1e-7) / 10^d }
symbols <- c("A", "B", "AB", "C", "e", "e", "D", "e", "F", "e", "e", "e", "G", "e", "e")
factors <- symbols[symbols != "e"]
fmt <- function(x, d) if (is.na(x)) "-" else formatC(x, format = "f", digits = d)
# A variance as column 4 shows it: S / f to d decimals; below 1 with four significant
# figures.
vtext <- function(S, f, d) {
  u <- S / f
  if (u != 0 && abs(u) < 1) d <- max(d, 3 - floor(log10(abs(u))))
  fmt(shown(u, d), d)
}

study <- function(seed) {
  set.seed(seed)
  counts <- sample(2:5, 16, replace = TRUE)
  lv <- function(col) ifelse(L16[, col] == 1, 1, -1)
  base <- 50 + 3 * lv(1) + 2 * lv(2) + 2.5 * lv(7)
  lapply(1:16, function(i) round(base[i] + rnorm(counts[i], 0, 1.2), 2))
}

analyse <- function(runs) {
  n <- sapply(runs, length)
  y <- sapply(runs, mean)
  H <- 16 / sum(1 / n)
  S <- list()
  for (j in 1:15) if (symbols[j] != "e") S[[symbols[j]]] <- c(1, (sum(y[L16[, j] == 1]) - sum(y[L16[, j] == 2]))^2 / 16)
  ecol <- which(symbols == "e")
  stopifnot(round(15 / 2) - length(ecol) <= 0)  # no candidate proposed
  S[["e1"]] <- c(length(ecol), sum(sapply(ecol, function(j) (sum(y[L16[, j] == 1]) - sum(y[L16[, j] == 2]))^2 / 16)))
  within <- sum(sapply(runs, function(x) sum((x - mean(x))^2)))
  S[["e2"]] <- c(sum(n) - 16, within / H)
  St <- c(15 + sum(n) - 16, sum(sapply(S, function(r) r[2])))
  m <- c(1, sum(y)^2 / 16)
  rowV <- function(r) shown(r[2] / r[1], 4)
  # The errors as 誤差統合 and 評価 leave them.
  f1 <- S$e1[1]; S1 <- S$e1[2]; V1 <- shown(S1 / f1, 3)
  f2 <- S$e2[1]; S2 <- S$e2[2]; V2 <- rowV(S$e2)
  pooled <- !(V1 / V2 > qf(0.95, f1, f2))
  if (pooled) { fe <- f1 + f2; Ve <- shown((S1 + S2) / fe, 3); Ue <- (S1 + S2) / fe } else { fe <- f1; Ve <- V1; Ue <- S1 / f1 }
  rows <- list()
  mark <- function(F, f) if (F > qf(0.99, f, fe)) "**" else if (F > qf(0.95, f, fe)) "*" else "-"
  add <- function(sym, r, tested, contribution) {
    V <- vtext(r[2], r[1], 4)
    Fu <- r[2] / r[1] / Ue
    F <- if (tested) shown(Fu, 2) else NA
    mk <- if (tested) mark(Fu, r[1]) else "-"
    rho <- if (contribution && mk != "-") shown((r[2] - r[1] * Ve) / St[2] * 100, 2) else NA
    rows[[length(rows) + 1]] <<- list(sym = sym, df = r[1], S = shown(r[2], 3), V = V, F = F, mark = mk, rho = rho)
  }
  add("(m)", m, TRUE, FALSE)
  for (s in factors) add(s, S[[s]], TRUE, TRUE)
  add("e1", S$e1, FALSE, FALSE)
  add("e2", S$e2, FALSE, FALSE)
  marked <- sapply(rows, function(r) r$mark != "-" && r$sym != "(m)")
  errs <- list(c("(e1)", f1, shown(S1, 3), vtext(S1, f1, 3)))
  if (pooled) errs[[2]] <- c("(e)", fe, shown(S1 + S2, 3), vtext(S1 + S2, fe, 3))
  list(runs = runs, y = y, H = H, rows = rows, Ve = Ve, fe = fe, pooled = pooled, errs = errs,
       marked = sapply(rows[marked], function(r) r$sym), St = shown(St[2], 3))
}

# A study whose marked rows are the three main effects given to the data, and no other.
seed <- 20261214
repeat {
  a <- analyse(study(seed))
  if (setequal(a$marked, c("A", "B", "D"))) break
  seed <- seed + 1
}

Fe <- qf(0.95, 1, a$fe)
level_mean <- function(col, l) mean(a$y[L16[, col] == l])
col_of <- function(s) which(symbols == s)
con <- file(out, "w")
writeLines(sprintf("# Generated by tools/varying_walk_reference.R (seed %d); do not edit.", seed), con)
writeLines(paste("symbols", paste(symbols, collapse = " ")), con)
writeLines("runs", con)
for (x in a$runs) writeLines(paste(formatC(x, format = "f", digits = 2), collapse = " "), con)
for (r in a$rows)
  writeLines(sprintf("row %s %d %s %s %s %s %s", r$sym, as.integer(r$df), fmt(r$S, 3), r$V, fmt(r$F, 2), r$mark,
                     fmt(r$rho, 2)), con)
for (e in a$errs)
  writeLines(sprintf("pooled %s %d %s %s", e[1], as.integer(e[2]), fmt(as.numeric(e[3]), 3), e[4]), con)
writeLines(sprintf("error %s %d", fmt(a$Ve, 3), as.integer(a$fe)), con)
writeLines(sprintf("total %s", fmt(a$St, 3)), con)
picks <- character(0)
for (s in a$marked) {
  means <- sapply(1:2, function(l) level_mean(col_of(s), l))
  for (l in 1:2) writeLines(sprintf("level %s%d %s %s", s, l, fmt(shown(means[l], 2), 2), fmt(shown(sqrt(Fe * a$Ve / 8), 2), 2)), con)
  picks <- c(picks, sprintf("%s%d", s, which.max(means)))
}
grand <- shown(mean(a$y), 2)
writeLines(sprintf("level MEAN %s -", fmt(grand, 2)), con)
writeLines(paste("picks", paste(picks, collapse = " ")), con)
pm <- sum(sapply(picks, function(p) shown(level_mean(col_of(substr(p, 1, 1)), as.integer(substr(p, 2, 2))), 2))) -
  (length(picks) - 1) * grand
ne <- 16 / (1 + length(picks))
writeLines(sprintf("pmean %s %s", fmt(shown(pm, 2), 2), fmt(shown(sqrt(Fe * a$Ve / ne), 2), 2)), con)
for (N in c(1, 3)) writeLines(sprintf("confirm %d %s", N, fmt(shown(sqrt((1 / ne + a$H / N) * Fe * a$Ve), 2), 2)), con)
close(con)
cat(sprintf("seed %d, marked %s, error %s, written to %s\n", seed, paste(a$marked, collapse = " "),
            if (a$pooled) "pooled" else "e1", out))
