#!/usr/bin/env Rscript
# Reference analysis-of-variance tables of classified data (the accumulation method for
# ordered classes, the frequency method for unordered ones) from R's aov, on random class
# values on the L16 array. Writes tests/fixtures/classified/classified_reference.txt
# (committed; the tests read it, so the build needs no R).
#
#   Rscript tools/classified_reference.R [output file]
#
# The kinds: "multicount" (多計数値, class counts), "multiamount" (多計量値, class amounts)
# and "share" (計量分類値, class percentages that add up to 100 in every sample). Every
# sample of a run at an outer level is one datum. Ordered classes are cumulated (classes
# 1..c); unordered ones are taken as they are. The classes analysed: 1..C for the two
# multi kinds, 1..C - 1 for ordered shares (the last is the whole), 1..C for unordered
# shares.
#
# For each analysed class c, aov on the (cumulative) class values gives every row's sum
# of squares: the terms of the assigned columns, with the outer factor R every term and
# its interaction with R, and the residuals of the error strata (runs: e1; runs x R: e2;
# without split-plot) or of the nested split-plot strata (blocks of 8, 4, 2 or 1 runs,
# then R). The row of the table is the weighted sum over the classes, sum_c W(c) SS_c,
# with the weight from R's own class totals T(c): W = 16 nR / T(c) for the multi kinds,
# N^2 / (T(c) (N - T(c))) with N = 1600 nR nS (100 per sample) for shares. The degrees of
# freedom are aov's times the class factor g of the table: C for the multi kinds, C - 1 for
# shares (their classes carry C - 1 free proportions, ordered or not).
#
# Each case lists its settings, the column symbols, the class values (one line per outer
# level, sample and run, in that order, the C values of the line) and one line per table
# row: "row symbol df ss".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/classified/classified_reference.txt"
set.seed(20261236)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

# Class values of one sample: counts of 20 items, amounts, or shares of 100 to one decimal.
sample_values <- function(kind, C, pr) {
  if (kind == "multicount") return(as.vector(rmultinom(1, 20, pr)))
  if (kind == "multiamount") return(round(pr * 10 * runif(C, 0.6, 1.4) + runif(C, 0.1, 1), 1))
  as.vector(rmultinom(1, 1000, pr)) / 10
}

# values[[r]][[s]]: a 16 x C matrix of class values.
make_values <- function(kind, C, nR, nS) {
  effect <- rnorm(16, 0, 3)
  lapply(1:nR, function(r) lapply(1:nS, function(s) {
    m <- matrix(0, 16, C)
    for (i in 1:16) {
      pr <- exp(seq_len(C) * (effect[i] + 0.8 * r) / 6 + runif(C, 0, 0.5))
      m[i, ] <- sample_values(kind, C, pr / sum(pr))
    }
    m
  }))
}

# One line per (outer level, sample, run): the class values as typed.
long_values <- function(values, C, nR, nS) {
  rows <- list()
  for (r in 1:nR) for (s in 1:nS) {
    m <- values[[r]][[s]]
    rows[[length(rows) + 1]] <- data.frame(R = r, smp = s, run = 1:16, m)
  }
  d <- do.call(rbind, rows)
  names(d)[4:(3 + C)] <- paste0("k", 1:C)
  for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
  d$b1 <- factor((d$run - 1) %/% 8)
  d$b2 <- factor((d$run - 1) %/% 4)
  d$b3 <- factor((d$run - 1) %/% 2)
  d$R <- factor(d$R)
  d$run <- factor(d$run)
  d
}

# The block factor of each split-plot stage: blocks of 8, 4, 2 or 1 runs for 1, 3, 7 or 15
# columns of the stages so far.
stage_blocks <- function(pattern) {
  sapply(cumsum(pattern), function(C) switch(as.character(C), "1" = "b1", "3" = "b2", "7" = "b3", "15" = "run"))
}

# Sum Sq and Df of every term of every stratum of one response yy.
strata_of <- function(d, terms, nR, efactors) {
  rhs <- paste(terms, collapse = " + ")
  lhs <- if (nR > 1) paste0("yy ~ (", rhs, ") * R") else paste0("yy ~ ", rhs)
  s <- summary(aov(as.formula(paste0(lhs, " + Error(", paste(efactors, collapse = "/"), ")")), data = d))
  res <- list()
  for (st in names(s)) {
    tab <- s[[st]][[1]]
    nm <- trimws(rownames(tab))
    for (i in seq_along(nm)) res[[st]][[nm[i]]] <- c(tab[i, "Df"], tab[i, "Sum Sq"])
  }
  res
}

term_ss <- function(tab, term) {
  x <- c(0, 0)
  for (st in names(tab)) if (!is.null(tab[[st]][[term]])) x <- x + tab[[st]][[term]]
  x
}
stratum_resid <- function(tab, st) {
  x <- tab[[st]][["Residuals"]]
  if (is.null(x)) c(0, 0) else x
}

make_class_case <- function(name, kind, C, ordered, nR, nS, symbols, pattern = c()) {
  values <- make_values(kind, C, nR, nS)
  d <- long_values(values, C, nR, nS)
  raw <- as.matrix(d[, paste0("k", 1:C)])
  cum <- if (ordered) t(apply(raw, 1, cumsum)) else raw
  last <- if (kind == "share" && ordered) C - 1 else C
  g <- if (kind == "share") C - 1 else C
  used <- symbols[symbols != "e"]
  terms <- sapply(used, term_of, symbols = symbols)
  split <- length(pattern) > 0
  ef <- c(if (split) stage_blocks(pattern) else "run", if (nR > 1) "R")
  strata <- sapply(seq_along(ef), function(i) paste0("Error: ", paste(ef[1:i], collapse = ":")))
  ns <- if (split) length(pattern) else 1
  acc <- list()
  addrow <- function(sym, df, ss, first) {
    if (is.null(acc[[sym]])) acc[[sym]] <<- c(0, 0)
    acc[[sym]] <<- acc[[sym]] + c(if (first) g * df else 0, ss)
  }
  Nobs <- 16 * nR * nS
  for (c in 1:last) {
    y <- cum[, c]
    d$yy <- y
    Tc <- sum(y)
    w <- if (kind == "share") { N <- 1600 * nR * nS; N^2 / (Tc * (N - Tc)) } else 16 * nR / Tc
    first <- c == 1
    tab <- strata_of(d, terms, nR, ef)
    addrow("(m)", 1, w * sum(y)^2 / Nobs, first)
    for (i in seq_along(used)) { x <- term_ss(tab, terms[i]); addrow(used[i], x[1], w * x[2], first) }
    for (s in 1:ns) { x <- stratum_resid(tab, strata[s]); addrow(paste0("e", s), x[1], w * x[2], first) }
    within <- stratum_resid(tab, "Error: Within")
    if (nR > 1) {
      x <- term_ss(tab, "R"); addrow("R", x[1], w * x[2], first)
      for (i in seq_along(used)) {
        x <- term_ss(tab, paste0(terms[i], ":R")); addrow(paste0("R", used[i]), x[1], w * x[2], first)
      }
      x <- stratum_resid(tab, strata[ns + 1]); addrow(paste0("e", ns + 1), x[1], w * x[2], first)
      addrow(paste0("e", ns + 2), within[1], w * within[2], first)
    } else {
      addrow(paste0("e", ns + 1), within[1], w * within[2], first)
    }
    addrow("St", Nobs - 1, w * (sum(y^2) - sum(y)^2 / Nobs), first)
  }
  list(name = name, kind = kind, C = C, ordered = ordered, nR = nR, nS = nS, pattern = pattern,
       symbols = symbols, values = values, rows = acc)
}

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %s", cs$kind), con)
  writeLines(sprintf("classes %d", cs$C), con)
  writeLines(sprintf("ordered %d", as.integer(cs$ordered)), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("samples %d", cs$nS), con)
  if (length(cs$pattern) > 0) writeLines(paste("pattern", paste(cs$pattern, collapse = " ")), con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  writeLines("data", con)
  for (r in 1:cs$nR) for (s in 1:cs$nS) for (i in 1:16)
    writeLines(paste(format(cs$values[[r]][[s]][i, ], trim = TRUE), collapse = " "), con)
  for (sym in names(cs$rows)) writeLines(sprintf("row %s %d %.17g", sym, as.integer(round(cs$rows[[sym]][1])), cs$rows[[sym]][2]), con)
  writeLines("end", con)
}

# Split-plot symbols with an error column in every stage of each pattern.
sym_124 <- c("e", "A", "e", "B", "e", "AB", "e", "C", "e", "AC", "e", "BC", "e", "D", "e")
sym_3 <- c("A", "B", "e", "C", "AC", "e", "e", "D", "AD", "e", "e", "CD", "e", "F", "e")

cases <- list()
add <- function(...) cases[[length(cases) + 1]] <<- make_class_case(...)
add("multicount_C3_ordered_R1_S1", "multicount", 3, TRUE, 1, 1, symbols_with_errors)
add("multicount_C4_unordered_R2_S1", "multicount", 4, FALSE, 2, 1, symbols_with_errors)
add("multicount_C3_ordered_R3_S2", "multicount", 3, TRUE, 3, 2, symbols_with_errors)
add("multiamount_C3_ordered_R2_S2", "multiamount", 3, TRUE, 2, 2, symbols_with_errors)
add("multiamount_C3_unordered_R1_S2", "multiamount", 3, FALSE, 1, 2, symbols_with_errors)
add("multiamount_C3_unordered_R3_S1_full", "multiamount", 3, FALSE, 3, 1, symbols_full)
add("share_C4_ordered_R1_S1", "share", 4, TRUE, 1, 1, symbols_with_errors)
add("share_C3_ordered_R1_S2", "share", 3, TRUE, 1, 2, symbols_with_errors)
add("share_C3_unordered_R2_S2", "share", 3, FALSE, 2, 2, symbols_with_errors)
add("share_C4_unordered_R3_S1", "share", 4, FALSE, 3, 1, symbols_with_errors)
add("split2_multicount_C3_ordered_R1_S1", "multicount", 3, TRUE, 1, 1, sym_3, c(3, 4, 8))
add("split1_share_C4_unordered_R1_S2", "share", 4, FALSE, 1, 2, sym_124, c(1, 2, 4, 8))
add("split1_share_C3_ordered_R2_S1", "share", 3, TRUE, 2, 1, sym_124, c(1, 2, 4, 8))
add("split3_multiamount_C3_unordered_R2_S2", "multiamount", 3, FALSE, 2, 2, sym_3, c(3, 12))

con <- file(out, "w")
writeLines("# Generated by tools/classified_reference.R from R's aov; do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
