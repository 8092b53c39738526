#!/usr/bin/env Rscript
# Reference process means of classified data: for the class studies of
# tests/fixtures/classified/classified_reference.txt without split-plot, with marked rows
# that hold every lower source of a marked interaction, the levels picked on the new side
# (one value per outer level and cumulative class) and on the old side (the same picks at
# one outer level), what "新水準選択完了" / "旧水準選択完了" and "工程平均" must give. Writes
# tests/fixtures/classified/classified_estimates_reference.txt (committed; the tests read
# it, so the build needs no R).
#
#   Rscript tools/classified_estimates_reference.R [output file] [class studies file]
#
# For each cumulative class (the running sum of the raw classes for ordered classes, the
# class itself for unordered ones; classes 1 .. C - 1 for ordered shares) y is one value per
# outer level, sample and run:
# - linear: predict(lm(y ~ the marked terms)) at the picked levels (and the outer level);
# - the weights: the prediction of a balanced design written as a weighted sum of the
#   marginal means m_S of y at the picked levels (S a subset of the factors of a marked
#   term, R among them), by the Moebius inversion of the marked terms' effects; the script
#   stops unless this sum equals predict;
# - shown: the weights applied to the marginal means as the screens show them (tapply
#   means, rounded half away from zero to two decimals; the grand and outer-level means of
#   the old side with an outer factor to one decimal): for shares plogis of the weighted
#   qlogis in decibels (0 % and 100 % taken as 1e-11 and 0.999999999999), the percentage
#   rounded to three decimals and shown with two; for the multi kinds exp of the weighted
#   log (a mean of 0 with a negative weight: "empty"); two decimals.
# - tol: how far the picks' weighted sum may lie from `linear` through the rounding of the
#   terms (sum of |weight| x the rounding of each term).
#
# Each case names the study and, per pick set, the marked rows, the side, the chosen outer
# level (old side; 0 without R) and the picks, then "expect <outer level> <class> <linear>
# <tol> <shown>" in the order of the process-mean grid's rows.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/classified/classified_estimates_reference.txt"
src <- if (length(args) >= 2) args[2] else "tests/fixtures/classified/classified_reference.txt"

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

fmt <- function(x) sprintf("%.17g", x)
# Rounding half away from zero, as the screens' display formats do.
round_half <- function(x, d) sign(x) * floor(abs(x) * 10^d + 0.5 + 1e-9) / 10^d

read_studies <- function(path) {
  cases <- list(); cur <- NULL; in_data <- FALSE
  for (line in readLines(path)) {
    line <- trimws(line)
    if (line == "" || startsWith(line, "#")) next
    t <- strsplit(line, " +")[[1]]
    key <- t[1]
    if (key == "case") { cur <- list(name = t[2], pattern = c(), data = list()); in_data <- FALSE }
    else if (key == "kind") cur$kind <- t[2]
    else if (key == "classes") cur$C <- as.integer(t[2])
    else if (key == "ordered") cur$ordered <- t[2] == "1"
    else if (key == "outer") cur$nR <- as.integer(t[2])
    else if (key == "samples") cur$nS <- as.integer(t[2])
    else if (key == "pattern") cur$pattern <- as.integer(t[-1])
    else if (key == "symbols") cur$symbols <- t[2:16]
    else if (key == "data") in_data <- TRUE
    else if (key == "row") in_data <- FALSE
    else if (key == "end") cases[[length(cases) + 1]] <- cur
    else if (in_data) cur$data[[length(cur$data) + 1]] <- as.numeric(t)
  }
  cases
}

# The factor letters of a marked source ("RAB" -> R, A, B).
letters_of <- function(sym) strsplit(sym, "")[[1]]

# The lm term of a marked source.
model_term <- function(sym, symbols) {
  if (sym == "R") return("R")
  if (substr(sym, 1, 1) == "R") return(paste0("R:", term_of(substr(sym, 2, nchar(sym)), symbols)))
  term_of(sym, symbols)
}

# The weights w[S] of the marginal means m_S: the sum over the marked terms T (and the empty
# term) of the effect of T at the picked levels, each effect the alternating sum of the means
# over the subsets of T.
moebius_weights <- function(marked) {
  w <- list()
  add <- function(S, v) { key <- if (length(S) == 0) "_" else paste(sort(S), collapse = ""); w[[key]] <<- (if (is.null(w[[key]])) 0 else w[[key]]) + v }
  add(character(0), 1)
  for (sym in marked) {
    T <- letters_of(sym)
    for (k in 0:length(T)) {
      subsets <- if (k == 0) list(character(0)) else combn(T, k, simplify = FALSE)
      for (S in subsets) add(S, (-1)^(length(T) - k))
    }
  }
  w[sapply(w, function(v) v != 0)]
}

# The levels the picks name: letter -> level ("R2A1B2" names R 2, A 1, B 2).
picked_levels <- function(picks) {
  lv <- list()
  for (p in picks) for (i in seq(1, nchar(p), by = 2)) lv[[substr(p, i, i)]] <- as.integer(substr(p, i + 1, i + 1))
  lv
}

omega <- function(p) {  # p in per cent
  q <- p / 100
  if (q == 0) q <- 1e-11
  if (q == 1) q <- 0.999999999999
  10 * qlogis(q) / log(10)
}

pick_set <- function(cs, marked, side, chosen, picks) {
  C <- cs$C; nR <- cs$nR; nS <- cs$nS
  share <- cs$kind == "share"
  T <- if (share && cs$ordered) 1 else 0
  raw <- do.call(rbind, cs$data)
  d <- expand.grid(run = 1:16, smp = 1:nS, R = 1:nR)
  for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
  letter_col <- function(l) paste0("c", which(cs$symbols == l))
  w <- moebius_weights(marked)
  lv <- picked_levels(picks)
  outers <- if (side == "new") 1:nR else chosen
  lines <- c()
  for (r in outers) {
    lv$R <- r
    for (cls in 1:(C - T)) {
      y <- if (cs$ordered) rowSums(raw[, 1:cls, drop = FALSE]) else raw[, cls]
      d$y <- y
      dd <- d; dd$R <- factor(dd$R)
      f <- as.formula(paste("y ~", paste(sapply(marked, model_term, symbols = cs$symbols), collapse = " + ")))
      fit <- lm(f, data = dd)
      nd <- dd[1, ]
      nd$R <- factor(r, levels = levels(dd$R))
      for (l in setdiff(names(lv), "R")) nd[[letter_col(l)]] <- factor(lv[[l]], levels = levels(dd[[letter_col(l)]]))
      linear <- as.numeric(predict(fit, newdata = nd))
      # The marginal means at the picked levels.
      sum_w <- 0; tol <- 0; terms <- list()
      for (key in names(w)) {
        S <- if (key == "_") character(0) else letters_of(key)
        sel <- rep(TRUE, nrow(d))
        for (l in S) sel <- sel & (if (l == "R") d$R == lv$R else d[[letter_col(l)]] == lv[[l]])
        m <- mean(y[sel])
        sum_w <- sum_w + w[[key]] * m
        # The grand and outer-level means of the old side with R are shown to one decimal.
        base <- length(S) == 0 || identical(S, "R")
        digits <- if (side == "old" && nR > 1 && base) 1 else 2
        tol <- tol + abs(w[[key]]) * 0.5 * 10^-digits
        terms[[length(terms) + 1]] <- c(w[[key]], round_half(m, digits))
      }
      if (abs(sum_w - linear) > 1e-8 * max(1, abs(linear))) stop("weights do not give predict in ", cs$name)
      if (share) {
        om <- sum(sapply(terms, function(t) t[1] * omega(t[2])))
        shown <- sprintf("%.2f", round_half(round_half(100 * plogis(om * log(10) / 10), 3), 2))
      } else {
        zero <- any(sapply(terms, function(t) t[2] == 0 && t[1] < 0))
        shown <- if (zero) "empty" else sprintf("%.2f", round_half(exp(sum(sapply(terms, function(t) t[1] * log(t[2])))), 2))
      }
      lines <- c(lines, sprintf("expect %d %d %s %s %s", r, cls, fmt(linear), fmt(tol + 1e-9), shown))
    }
  }
  c(sprintf("pickset %s %d %s", side, chosen, paste(picks, collapse = " ")), paste("marked", paste(marked, collapse = " ")),
    lines, "endset")
}

studies <- read_studies(src)
con <- file(out, "w")
writeLines("# Generated by tools/classified_estimates_reference.R from R (lm, predict, tapply, qlogis, plogis); do not edit.", con)
written <- 0
for (cs in studies) {
  if (length(cs$pattern) > 0) next
  writeLines(sprintf("case %s", cs$name), con)
  if (cs$nR == 1) {
    m1 <- c("A", "B", "AB", "C", "AC", "D"); p1 <- c("A1B2", "A1C2", "D2")
    m2 <- c("A", "B", "AB", "D"); p2 <- c("A2B1", "D1")
    writeLines(pick_set(cs, m1, "new", 0, p1), con)
    writeLines(pick_set(cs, m1, "old", 0, p1), con)
    writeLines(pick_set(cs, m2, "new", 0, p2), con)
  } else {
    m1 <- c("A", "B", "AB", "C", "AC", "D", "R", "RA", "RB", "RC", "RAB", "RAC", "RD")
    m2 <- c("A", "B", "AB", "D", "R", "RA")
    writeLines(pick_set(cs, m1, "new", 0, c("R1A1B2", "R1A1C2", "R1D2")), con)
    k <- cs$nR
    writeLines(pick_set(cs, m1, "old", k, c(sprintf("R%dA1B2", k), sprintf("R%dA1C2", k), sprintf("R%dD2", k))), con)
    writeLines(pick_set(cs, m2, "new", 0, c("A2B1", "R1A2", "D1")), con)
    writeLines(pick_set(cs, m2, "old", 1, c("A2B1", "R1A2", "D1")), con)
  }
  writeLines("end", con)
  written <- written + 1
}
close(con)
cat(sprintf("%d cases written to %s\n", written, out))
