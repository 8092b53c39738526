#!/usr/bin/env Rscript
# Reference level-average tables of 3- and 7-level factors in classified studies (計量分類値
# and the multi kinds, with and without the outer factor R), from R. Writes
# tests/fixtures/classified/classified_multilevel_reference.txt (committed; the tests read
# it, so the build needs no R).
#
#   Rscript tools/classified_multilevel_reference.R [output file]
#
# A 3-level factor A is typed "3A" beside the idle column "ア" of column 1: its component
# rows A12 (column 2, levels 1 and 2 on runs 1-8) and A13 (column 3, levels 1 and 3 on
# runs 9-16). A 7-level factor: A14 (column 2, levels 1-4 on runs 1-8) and A17 (column 3,
# levels 1, 5, 6, 7 on runs 9-16), columns 4-7 absorbed. The class average of level j of
# A (over the outer levels, or within one for the table crossed with R) is the fit of
# lm(class value ~ idle column + A) at j averaged over the idle column's two levels; the
# cumulative classes are the cumulative sums of them (ordered classes) or copies
# (unordered); the row "平均" holds the overall class averages. A 2-level factor's averages
# are plain means over its runs.
#
# The half-widths: sqrt(F Ve p (1 - p) / n) x 100 for shares (p the cumulative share, Ve in
# per cent squared / 10000), sqrt(F Ve m / n) for the multi kinds (m the cumulative
# average), F = qf(0.95, 1, phi), p (1 - p) or m replaced by q (1 - q), q = 1 / (2 n), at 0;
# n = runs x nR x nS for factor rows, runs x nS for rows of the outer block, where a multi-
# level factor's runs are those at level 1 of its marked component column (4 for 3
# levels, 2 for 7), as the tables take them. The error terms are given ("errors Ve1 phi1
# Ve2 phi2"). The degrees of freedom beside a level row: the class term (C - 1 for shares,
# C for the multi kinds) times the factor's own: 1 for a 2-level factor, the design's 2
# for 3 levels, and for 7 levels the 4 of the rule of the effective degrees of freedom per
# level (the design would give 6); times phi_R = nR - 1 beside the outer factor.
#
# A case without the outer factor also picks a level of A and one of a 2-level factor for
# the new levels: the process mean of each analysed class combines the picked rows'
# cumulative values and the overall cumulative mean as the screen shows them (two
# decimals): on the omega scale for shares (Ω(p) = 10 log10(p / (100 - p)), the sum turned
# back and rounded to three decimals), as a product over the mean for the multi kinds. Its
# half-width: ne = N / (the starred rows' degrees of freedom + e), N = 16 nS e, e the
# classes analysed (C - 1 for ordered shares, C otherwise), each starred row counting its
# factor's degrees of freedom times the class term (a 3-level factor 2, a 7-level one the
# rule's 4), and h = sqrt(F Ve1 f / ne), f = p (1 - p) for shares (x 100, Ve / 10000) and
# f = m for the multi kinds; a confirmation of Nc runs takes 1 / Nc + 1 / ne for 1 / ne.
# Lines "picks <labels>", "estimate <class> <shown mean> <half-width>" and
# "confirm <Nc> <class> <half-width>".
#
# Each case lists the study as tools/classified_reference.R does (kind, classes, ordered,
# outer, samples, symbols), the relabelled columns ("levels col l1 .. l16", "-" for none),
# the error terms, the marked rows and the lines of the level grid ("line <label>
# <column>:<value> ... df:<value>", MEAN for "平均"), then the data (one line per outer
# level, sample and run: the class values) and "end".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/classified/classified_multilevel_reference.txt"
set.seed(20270420)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

fmt <- function(x) sprintf("%.17g", x)

idle <- "\u30a2"
sym_three <- c(idle, "A12", "A13", "B", "e", "e", "C", "D", "e", "e", "F", "e", "G", "e", "H")
sym_seven <- c(idle, "A14", "A17", "-", "-", "-", "-", "B", "e", "C", "D", "e", "F", "G", "e")
three_columns <- list("2" = c(rep(1, 4), rep(2, 4), rep(NA, 8)), "3" = c(rep(NA, 8), rep(1, 4), rep(3, 4)))
seven_columns <- list("2" = c(rep(1:4, each = 2), rep(NA, 8)), "3" = c(rep(NA, 8), rep(c(1, 5, 6, 7), each = 2)))

multi_level <- function(run, L) {
  i <- L16[run, 1]; a <- L16[run, 2]
  if (L == 3) return(ifelse(i == 2 & a == 2, 3L, a))
  b <- L16[run, 4]
  c(1L, 2L, 3L, 4L, 1L, 5L, 6L, 7L)[4 * (i - 1) + 2 * (a - 1) + (b - 1) + 1]
}

# Random class values: one row per outer level, sample and run (in that order).
make_data <- function(kind, C, nR, nS, L) {
  rows <- list()
  for (r in 1:nR) for (s in 1:nS) for (run in 1:16) {
    a <- multi_level(run, L); b <- L16[run, 4]
    if (kind == "share") {
      c1 <- round(10 + 4 * a + 5 * (b == 2) + 2 * r + runif(1, 0, 6), 1)
      c2 <- round(30 + runif(1, -5, 5), 1)
      v <- c(c1, c2, round(100 - c1 - c2, 1))
    } else if (kind == "multicount") {
      v <- c(rpois(1, 3 + a + r), rpois(1, 5), rpois(1, 4 + (b == 2)))
    } else {
      v <- round(c(2 + 0.5 * a + 0.3 * r + runif(1, 0, 1), 3 + runif(1, 0, 1), 1.5 + runif(1, 0, 1)), 2)
    }
    rows[[length(rows) + 1]] <- v[1:C]
  }
  rows
}

# Two decimals, half away from zero, as "###0.00" shows them.
two <- function(x) sign(x) * floor(abs(x) * 100 + 0.5 + 1e-9) / 100
omega <- function(x) 10 * log10(x / (100 - x))
from_omega <- function(w) 100 / (1 + 10^(-w / 10))

multi_case <- function(name, kind, C, ordered, nR, nS, L, marked, picks = character(0)) {
  sym <- if (L == 3) sym_three else sym_seven
  data <- make_data(kind, C, nR, nS, L)
  raw <- do.call(rbind, data)
  d <- expand.grid(run = 1:16, smp = 1:nS, R = 1:nR)
  d$idle <- factor(L16[d$run, 1]); d$A <- factor(multi_level(d$run, L))
  share <- kind == "share"
  D <- if (ordered) 1 else 0
  T <- if (share) D else 0
  S <- 2 * C + 3 - T
  cls <- if (share) C - 1 else C
  Ve1 <- if (share) round(runif(1, 20, 80), 3) else round(runif(1, 0.3, 2), 3)
  Ve2 <- if (share) round(runif(1, 20, 80), 3) else round(runif(1, 0.3, 2), 3)
  phi1 <- sample(4:20, 1); phi2 <- sample(4:20, 1)
  e <- if (L == 3) 2 else 4  # the per-level rule: (8 runs / runs at level 1 - 1) + 1
  n1 <- if (L == 3) 4 else 2
  cumulate <- function(a) if (D == 1) cumsum(a)[1:(C - T)] else a[1:(C - T)]
  half <- function(avg, runs, outer) {
    n <- if (outer) nS * runs else nR * nS * runs
    F <- qf(0.95, 1, if (outer) phi2 else phi1)
    Ve <- if (outer) Ve2 else Ve1
    if (share) {
      p <- avg / 100; Ve <- Ve / 10000
      if (p == 0 || p == 1) { q <- 1 / (2 * n); return(100 * sqrt(F * Ve * q * (1 - q) / n)) }
      return(100 * sqrt(F * Ve * p * (1 - p) / n))
    }
    if (avg == 0) { q <- 1 / (2 * n); return(sqrt(F * Ve * q * (1 - q) / n)) }
    sqrt(F * Ve * avg / n)
  }
  line <- function(label, a, cum, hw = NULL, df = NULL) {
    parts <- c("line", label)
    for (k in 1:C) parts <- c(parts, paste0(k + 2, ":", fmt(a[k])))
    for (n in seq_along(cum)) parts <- c(parts, paste0(C + 2 + n, ":", fmt(cum[n])))
    for (n in seq_along(hw)) parts <- c(parts, paste0(S + n, ":", fmt(hw[n])))
    if (!is.null(df)) parts <- c(parts, paste0("df:", fmt(df)))
    paste(parts, collapse = " ")
  }
  # Level j of A over the observations sel: the fit averaged over the idle column.
  combined <- function(sel, j) sapply(1:C, function(k) {
    dd <- data.frame(y = raw[sel, k], idle = d$idle[sel], A = d$A[sel])
    fit <- lm(y ~ idle + A, data = dd)
    nd <- data.frame(idle = factor(1:2, levels = levels(d$idle)), A = factor(j, levels = levels(d$A)))
    mean(predict(fit, newdata = nd))
  })
  plain <- function(sel) sapply(1:C, function(k) mean(raw[sel, k]))
  all <- rep(TRUE, nrow(d))
  overall <- plain(all)
  mean_line <- function() line("MEAN", overall, cumulate(overall))
  row_line <- function(label, a, runs, outer, df) {
    cu <- cumulate(a)
    line(label, a, cu, sapply(cu, half, runs = runs, outer = outer), df)
  }
  comps <- paste0("A", if (L == 3) c("12", "13") else c("14", "17"))
  lines <- c()
  for (s in sym) {
    if (!(s %in% marked)) next
    if (s %in% comps) {
      for (j in 1:L) lines <- c(lines, row_line(paste0("A", j), combined(all, j), n1, FALSE, cls * e))
    } else {
      col <- which(sym == s)
      for (h in 1:2) lines <- c(lines, row_line(paste0(s, h), plain(L16[d$run, col] == h), 8, FALSE, cls))
    }
    lines <- c(lines, mean_line())
  }
  if (nR > 1) for (s in sym) {
    if (!(paste0("R", s) %in% marked)) next
    for (q in 1:nR) for (j in 1:L)
      lines <- c(lines, row_line(paste0("R", q, "A", j), combined(d$R == q, j), n1, TRUE, (nR - 1) * cls * e))
    lines <- c(lines, mean_line())
  }
  estimate <- c()
  if (length(picks) > 0) {
    # The picked rows' cumulative values and the overall cumulative mean, as shown.
    value_of <- function(p) {
      f <- substr(p, 1, 1); j <- as.integer(substr(p, 2, 2))
      if (f == "A") return(two(cumulate(combined(all, j))))
      two(cumulate(plain(L16[d$run, which(sym == f)] == j)))
    }
    terms <- lapply(picks, value_of)
    base <- two(cumulate(overall))
    e_cls <- C - T
    N <- 16 * nS * e_cls
    df_of <- function(p) cls * (if (substr(p, 1, 1) == "A") e else 1)
    ne <- N / (sum(sapply(picks, df_of)) + e_cls)
    F <- qf(0.95, 1, phi1)
    for (i in 1:(C - T)) {
      x <- sapply(terms, function(t) t[i])
      v <- if (share) as.numeric(sprintf("%.3f", from_omega(sum(omega(x)) - (length(x) - 1) * omega(base[i]))))
           else prod(x) / base[i]^(length(x) - 1)
      shown <- two(v)
      f <- if (share) (shown / 100) * (1 - shown / 100) else shown
      scale <- if (share) 100 else 1
      V <- if (share) Ve1 / 10000 else Ve1
      h <- scale * sqrt(F * V * f / ne)
      estimate <- c(estimate, sprintf("estimate %d %s %s", i, sprintf("%.2f", shown), fmt(h)))
      for (Nc in c(1, 5))
        estimate <- c(estimate, sprintf("confirm %d %d %s", Nc, i, fmt(scale * sqrt((1 / Nc + 1 / ne) * V * F * f))))
    }
  }
  list(name = name, kind = kind, C = C, ordered = ordered, nR = nR, nS = nS, symbols = sym,
       levels = if (L == 3) three_columns else seven_columns, errors = c(Ve1, phi1, Ve2, phi2),
       marked = marked, lines = lines, data = data, picks = picks, estimate = estimate)
}

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %s", cs$kind), con)
  writeLines(sprintf("classes %d", cs$C), con)
  writeLines(sprintf("ordered %d", as.integer(cs$ordered)), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("samples %d", cs$nS), con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) {
    lv <- cs$levels[[col]]
    writeLines(paste("levels", col, paste(ifelse(is.na(lv), "-", lv), collapse = " ")), con)
  }
  writeLines(sprintf("errors %s %d %s %d", fmt(cs$errors[1]), cs$errors[2], fmt(cs$errors[3]), cs$errors[4]), con)
  writeLines(paste("marked", paste(cs$marked, collapse = " ")), con)
  writeLines(cs$lines, con)
  if (length(cs$picks) > 0) {
    writeLines(paste(c("picks", cs$picks), collapse = " "), con)
    writeLines(cs$estimate, con)
  }
  writeLines("data", con)
  for (v in cs$data) writeLines(paste(format(v, trim = TRUE), collapse = " "), con)
  writeLines("end", con)
}

cases <- list(
  multi_case("share_three_R1", "share", 3, TRUE, 1, 2, 3, c("A12", "B"), c("A3", "B2")),
  multi_case("multicount_three_R2", "multicount", 3, FALSE, 2, 2, 3, c("A13", "B", "RA12")),
  multi_case("share_seven_R2", "share", 3, TRUE, 2, 1, 7, c("A14", "C", "RA17")),
  multi_case("multiamount_seven_R1", "multiamount", 3, FALSE, 1, 2, 7, c("A17", "B"), c("A5", "B1"))
)

dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
con <- file(out, "w")
writeLines("# Generated by tools/classified_multilevel_reference.R from R (lm, predict, qf); do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
