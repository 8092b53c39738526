#!/usr/bin/env Rscript
# Reference results of the ANOVA screen's steps for random measured data on the L16 array:
# the same error candidates pooled ("○"), the final error terms chosen by the F tests at
# 5 %, the variance ratios and the marks "*" (5 %) and "**" (1 %), with R's aov for the
# sums of squares (strata run, run x R and within) and qf for the critical values; the
# error variances taken as the table shows them (below). Writes
# tests/fixtures/anova/aov_steps_reference.txt (committed; the tests read it, so the build
# needs no R).
#
#   Rscript tools/anova_steps_reference.R [output file]
#
# Each case: the settings, the column symbols, the data cube as in aov_table_reference.txt,
# then "pool" (the symbols marked for pooling), "pooled" rows (name df ss), "error" (the
# final error variance and df of the factor rows and, with R, of the R rows) and one
# "ratio symbol F mark" line per tested row ("-" for no mark).
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/anova/aov_steps_reference.txt"
set.seed(20261212)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

sig <- function(VA, fA, VB, fB) VB != 0 && fA >= 1 && fB >= 1 && VA / VB > qf(0.95, fA, fB)

# The variations unrounded: a pooled row's variation the sum of its rows' (and its df
# theirs). An error variance as the ANOVA table shows it, rounded half away from zero (on
# the value's 15 significant digits): a row's S / df to two decimals, a pooled row's to
# three; which errors pool is judged on those variances, and the error terms are those.
# A ratio is the quotient of the unrounded variances (S over df) and its mark compares it
# unrounded.
shown <- function(x, d) { v <- as.numeric(sprintf("%.14e", x)); sign(v) * floor(abs(v) * 10^d + 0.5 + 1e-7) / 10^d }
held <- function(x) x
row_V <- function(x) if (x[1] > 0) shown(x[2] / x[1], 2) else 0
row_U <- function(x) if (x[1] > 0) x[2] / x[1] else 0
pooled_V <- function(f, S) if (f > 0) shown(S / f, 3) else 0

steps_of <- function(cs) {
  rows <- cs$rows
  used <- cs$symbols[!(cs$symbols %in% c("e", "-"))]
  ss <- sapply(used, function(s) rows[[s]][2])
  pool <- names(sort(ss))[1:3]
  rpool <- character(0)
  if (cs$nR > 1) {
    rs <- sapply(paste0("R", used), function(s) rows[[s]][2])
    rpool <- names(sort(rs))[1:3]
  }
  S_of <- function(s) rows[[s]][2]
  H_of <- function(s) held(rows[[s]][2])
  e1 <- rows[["e1"]]
  f1 <- e1[1] + sum(sapply(pool, function(s) rows[[s]][1])); S1 <- e1[2] + sum(sapply(pool, S_of))
  H1 <- held(e1[2]) + sum(sapply(pool, H_of))
  V1 <- pooled_V(f1, S1)
  res <- list(pool = c(pool, rpool), pooled = list(), ratios = list())
  res$pooled[["(e1)"]] <- c(f1, S1)
  # An error term: its variance to three decimals, its df, its variance unrounded.
  term <- function(f, S, H) c(pooled_V(f, S), f, if (f > 0) H / f else 0)
  if (cs$nR == 1) {
    e2 <- rows[["e2"]]; f2 <- e2[1]; S2 <- e2[2]; H2 <- held(e2[2]); V2 <- row_V(e2)
    if (V2 == 0) { E <- term(f1, S1, H1) }
    else if (V1 == 0) { E <- term(f2, S2, H2); res$pooled[["(e)"]] <- c(f2, S2) }
    else if (sig(V1, f1, V2, f2)) { E <- term(f1, S1, H1) }
    else { E <- term(f1 + f2, S1 + S2, H1 + H2); res$pooled[["(e)"]] <- c(f1 + f2, S1 + S2) }
    E2 <- c(0, 0, 0)
  } else {
    e2 <- rows[["e2"]]
    f2 <- e2[1] + sum(sapply(rpool, function(s) rows[[s]][1])); S2 <- e2[2] + sum(sapply(rpool, S_of))
    H2 <- held(e2[2]) + sum(sapply(rpool, H_of))
    V2 <- pooled_V(f2, S2)
    res$pooled[["(e2)"]] <- c(f2, S2)
    e3 <- rows[["e3"]]; f3 <- e3[1]; S3 <- e3[2]; H3 <- held(e3[2]); V3 <- row_V(e3)
    if (V1 != 0 && V2 != 0) {
      if (sig(V1, f1, V2, f2)) {
        E <- term(f1, S1, H1)
        if (V3 == 0 || sig(V2, f2, V3, f3)) { E2 <- term(f2, S2, H2) }
        else { E2 <- term(f2 + f3, S2 + S3, H2 + H3); res$pooled[["(e)"]] <- c(f2 + f3, S2 + S3) }
      } else {
        fA <- f1 + f2; SA <- S1 + S2; HA <- H1 + H2; VA <- pooled_V(fA, SA)
        if (V3 == 0 || sig(VA, fA, V3, f3)) { E <- E2 <- term(fA, SA, HA); res$pooled[["(e)"]] <- c(fA, SA) }
        else { E <- E2 <- term(fA + f3, SA + S3, HA + H3); res$pooled[["(e)"]] <- c(fA + f3, SA + S3) }
      }
    } else stop("no usable error in a generated case")
  }
  res$error <- c(E[1], E[2], E2[1], E2[2])
  mark <- function(F, f, fe) { if (F > qf(0.99, f, fe)) "**" else if (F > qf(0.95, f, fe)) "*" else "-" }
  for (s in setdiff(used, pool)) {
    x <- rows[[s]]; F <- row_U(x) / E[3]
    res$ratios[[s]] <- c(F, mark(F, x[1], E[2]), qf(0.95, x[1], E[2]), qf(0.99, x[1], E[2]))
  }
  if (cs$nR > 1) for (s in setdiff(c("R", paste0("R", used)), rpool)) {
    x <- rows[[s]]; if (x[1] == 0) next
    F <- row_U(x) / E2[3]
    res$ratios[[s]] <- c(F, mark(F, x[1], E2[2]), qf(0.95, x[1], E2[2]), qf(0.99, x[1], E2[2]))
  }
  res
}

write_steps <- function(con, cs, st) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %d", cs$k), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) writeLines(paste("levels", col, paste(cs$levels[[col]], collapse = " ")), con)
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(format(cs$cube[[j]][i, ], trim = TRUE), collapse = " "), con)
  writeLines(paste("pool", paste(st$pool, collapse = " ")), con)
  # Every row's variance unrounded (S / df), as the table holds it before pooling.
  for (sym in names(cs$rows)) {
    x <- cs$rows[[sym]]
    if (x[1] > 0 && sym != "St") writeLines(sprintf("variance %s %.17g", sym, x[2] / x[1]), con)
  }
  for (p in names(st$pooled)) writeLines(sprintf("pooled %s %d %.17g", p, as.integer(round(st$pooled[[p]][1])), st$pooled[[p]][2]), con)
  writeLines(sprintf("error %.17g %d %.17g %d", st$error[1], as.integer(st$error[2]), st$error[3], as.integer(st$error[4])), con)
  for (s in names(st$ratios)) {
    r <- st$ratios[[s]]
    writeLines(sprintf("ratio %s %.17g %s %.17g %.17g", s, as.numeric(r[1]), r[2], as.numeric(r[3]), as.numeric(r[4])), con)
  }
  writeLines("end", con)
}

symbols_a <- c("A", "B", "AB", "C", "AC", "e", "D", "F", "AF", "e", "G", "CF", "H", "e", "I")
symbols_b <- c("A", "B", "e", "C", "e", "e", "D", "F", "e", "e", "G", "e", "H", "e", "I")
cases <- list()
for (n in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("steps_n%d_R1", n), 1, 1, n, symbols_a)
for (n in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("steps_n%d_R1_b", n), 1, 1, n, symbols_b)
for (nR in 2:3) for (n in 1:2) cases[[length(cases) + 1]] <- make_case(sprintf("steps_n%d_R%d", n, nR), 1, nR, n, symbols_a)
cases[[length(cases) + 1]] <- make_case("steps_n2_R2_b", 1, 2, 2, symbols_b)

# Two studies of small variances, where a variation held to a few decimals would move the
# ratios: the sensitivity S of a dynamic characteristic (zero-point proportional, its signal
# M at three levels 1, 2, 3) of every run, held to four decimals as the SN study holds its
# datum, with a 4-level factor A on columns 1 to 3; and measured values whose every
# variance is below 0.01.
four_levels <- list("3" = rep(1:4, each = 4))
symbols_d3 <- c("-", "-", "A", "B", "e", "C", "e", "D", "e", "e", "F", "e", "G", "e", "H")
set.seed(98)
M <- c(1, 2, 3)
beta_a <- c(1.00, 1.08, 1.15, 1.21)
sens <- numeric(16)
for (i in 1:16) {
  b <- beta_a[four_levels[["3"]][i]] * (1 + 0.01 * (L16[i, 4] - 1.5)) * (1 + 0.002 * rnorm(1))
  y <- b * M + rnorm(3, 0, 0.01)
  r <- sum(M^2); L <- sum(M * y); Sb <- L^2 / r; ST <- sum(y^2); Ve <- (ST - Sb) / 2
  sens[i] <- round(10 * log10((Sb - Ve) / r), 4)
}
cube_d3 <- list(cbind(sens, 0))
cases[[length(cases) + 1]] <- case_rows("sensitivity_d3", 1, 1, 1, symbols_d3, cube_d3, levels = four_levels)
small <- matrix(0, 16, 3)
for (i in 1:16) small[i, 1:2] <- round(5 + 0.3 * L16[i, 1] + 0.1 * L16[i, 2] + 0.05 * L16[i, 4] + rnorm(2, 0, 0.08), 3)
cases[[length(cases) + 1]] <- case_rows("small_variance", 1, 1, 2, symbols_a, list(small))

con <- file(out, "w")
writeLines("# Generated by tools/anova_steps_reference.R from R's aov and qf; do not edit.", con)
for (cs in cases) write_steps(con, cs, steps_of(cs))
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
