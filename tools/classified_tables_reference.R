#!/usr/bin/env Rscript
# Reference level-average tables of classified data: for the random class studies of
# tests/fixtures/classified/classified_reference.txt (class values and their weighted
# ANOVA table from aov), with some rows pooled into the errors and some rows marked, every
# cell of the tables the evaluation screen shows. Writes
# tests/fixtures/classified/classified_tables_reference.txt (committed; the tests read it,
# so the build needs no R).
#
#   Rscript tools/classified_tables_reference.R [output file] [class studies file]
#
# The cells: the class averages of a level, a cell of two factors or an outer level by
# tapply of the raw class values over the same runs, outer levels and samples; the
# cumulative classes as cumulative sums of them (ordered classes) or copies (unordered);
# the rows "平均" (overall class means, the plain average of the cells of a two-way table, of
# the outer levels, or of the cells of an outer level x pair table with its cumulative sums
# of its own); the 95 % half-widths qt(0.975, phi) * sqrt(Ve p (1 - p) / n) * 100 for
# shares (p the cumulative share, Ve in per cent squared / 10000) or qt(0.975, phi) *
# sqrt(Ve m / n) for the multi kinds (m the cumulative mean), with p (1 - p) or m replaced
# by q (1 - q), q = 1 / (2 n), at an average of 0 (and a share of 100 %); n = nR nS runs
# for factor rows, nS runs for rows of the outer block. Ve and phi are the final error
# terms after pooling the listed rows as the ANOVA screen pools them: each row's sum of
# squares as the table shows it (three decimals), the pooled variance likewise, and the
# tests between the errors at 5 % (qf). The effective degrees of freedom of a level row:
# the class term (C - 1 for shares, C for the multi kinds) x the level's L / (k / (16 / L))
# - 1 for L levels with k runs, times phi_R = nR - 1 beside the outer factor.
#
# Each case names its study, the rows pooled ("pool"), the final error terms ("errors Ve1
# phi1 Ve2 phi2") and the rows marked ("marked"), then one line per row of the level grid
# in order: "line <label> <column>:<value> ... df:<value>", MEAN standing for "平均".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/classified/classified_tables_reference.txt"
src <- if (length(args) >= 2) args[2] else "tests/fixtures/classified/classified_reference.txt"

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

fmt <- function(x) sprintf("%.17g", x)
shown <- function(x) round(x, 3)  # a sum of squares or variance as the table shows it

read_studies <- function(path) {
  cases <- list(); cur <- NULL; in_data <- FALSE
  for (line in readLines(path)) {
    line <- trimws(line)
    if (line == "" || startsWith(line, "#")) next
    t <- strsplit(line, " +")[[1]]
    key <- t[1]
    if (key == "case") { cur <- list(name = t[2], pattern = c(), data = list(), rows = list()); in_data <- FALSE }
    else if (key == "kind") cur$kind <- t[2]
    else if (key == "classes") cur$C <- as.integer(t[2])
    else if (key == "ordered") cur$ordered <- t[2] == "1"
    else if (key == "outer") cur$nR <- as.integer(t[2])
    else if (key == "samples") cur$nS <- as.integer(t[2])
    else if (key == "pattern") cur$pattern <- as.integer(t[-1])
    else if (key == "symbols") cur$symbols <- t[2:16]
    else if (key == "data") in_data <- TRUE
    else if (key == "row") { in_data <- FALSE; cur$rows[[t[2]]] <- c(as.numeric(t[3]), as.numeric(t[4])) }
    else if (key == "end") cases[[length(cases) + 1]] <- cur
    else if (in_data) cur$data[[length(cur$data) + 1]] <- as.numeric(t)
  }
  cases
}

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "classified_errors.R"))

# The study in long form: one row per (outer level, sample, run) with the raw classes.
long_form <- function(cs) {
  d <- expand.grid(run = 1:16, smp = 1:cs$nS, R = 1:cs$nR)
  d <- d[, c("R", "smp", "run")]
  raw <- do.call(rbind, cs$data)
  list(d = d, raw = raw)
}

make_tables <- function(cs, pool, rpool, marked) {
  C <- cs$C; nR <- cs$nR; nS <- cs$nS
  share <- cs$kind == "share"
  D <- if (cs$ordered) 1 else 0
  T <- if (share) D else 0
  S <- 2 * C + 3 - T
  cls <- if (share) C - 1 else C
  lf <- long_form(cs); d <- lf$d; raw <- lf$raw
  level <- function(sym) L16[d$run, which(cs$symbols == sym)]
  err <- final_errors(cs, pool, rpool)
  qt1 <- qt(0.975, err[2]); qt2 <- if (nR > 1) qt(0.975, err[4]) else NA
  Ve1 <- err[1]; Ve2 <- err[3]
  # Class averages of the selected observations, and their cumulative classes.
  averages <- function(sel) sapply(1:C, function(k) tapply(raw[, k], sel, mean)[["TRUE"]])
  cumulate <- function(a) if (D == 1) cumsum(a)[1:(C - T)] else a[1:(C - T)]
  half <- function(avg, runs, outer) {
    n <- if (outer) nS * runs else nR * nS * runs
    t <- if (outer) qt2 else qt1
    Ve <- if (outer) Ve2 else Ve1
    if (share) {
      p <- avg / 100; Ve <- Ve / 10000
      if (p == 0 || p == 1) { q <- 1 / (2 * n); return(100 * t * sqrt(Ve * q * (1 - q) / n)) }
      return(100 * t * sqrt(Ve * p * (1 - p) / n))
    }
    if (avg == 0) { q <- 1 / (2 * n); return(t * sqrt(Ve * q * (1 - q) / n)) }
    t * sqrt(Ve * avg / n)
  }
  line <- function(label, a, cum, hw = NULL, df = NULL) {
    parts <- c("line", label)
    for (k in 1:C) parts <- c(parts, paste0(k + 2, ":", fmt(a[k])))
    for (n in seq_along(cum)) parts <- c(parts, paste0(C + 2 + n, ":", fmt(cum[n])))
    for (n in seq_along(hw)) parts <- c(parts, paste0(S + n, ":", fmt(hw[n])))
    if (!is.null(df)) parts <- c(parts, paste0("df:", fmt(df)))
    paste(parts, collapse = " ")
  }
  leveldf <- function(sym, h) {
    lv <- L16[, which(cs$symbols == sym)]
    L <- length(unique(lv)); k <- sum(lv == h)
    L / (k / (16 / L)) - 1
  }
  all <- rep(TRUE, nrow(d))
  overall <- averages(all)
  overall_line <- function() line("MEAN", overall, cumulate(overall))
  level_row <- function(label, sel, runs, outer, df) {
    a <- averages(sel); cu <- cumulate(a)
    list(a = a, text = line(label, a, cu, sapply(cu, half, runs = runs, outer = outer), df))
  }
  lines <- c()
  # The factor rows in the order of the columns.
  for (sym in cs$symbols) {
    if (!(sym %in% marked)) next
    if (nchar(sym) == 1) {
      for (h in 1:2) lines <- c(lines, level_row(paste0(sym, h), level(sym) == h, 8, FALSE, cls * leveldf(sym, h))$text)
      lines <- c(lines, overall_line())
    } else {
      A <- substr(sym, 1, 1); B <- substr(sym, 2, 2)
      cells <- c()
      for (i in 1:2) for (j in 1:2) {
        r <- level_row(paste0(A, i, B, j), level(A) == i & level(B) == j, 4, FALSE, cls * leveldf(A, i) * leveldf(B, j))
        lines <- c(lines, r$text); cells <- rbind(cells, r$a)
      }
      lines <- c(lines, line("MEAN", colMeans(cells), cumulate(overall)))
    }
  }
  if (nR > 1) {
    if ("R" %in% marked) {
      levs <- c()
      for (q in 1:nR) {
        r <- level_row(paste0("R", q), d$R == q, 16, TRUE, (nR - 1) * cls)
        lines <- c(lines, r$text); levs <- rbind(levs, r$a)
      }
      lines <- c(lines, line("MEAN", colMeans(levs), cumulate(overall)))
    }
    for (sym in cs$symbols) {
      if (!(paste0("R", sym) %in% marked)) next
      if (nchar(sym) == 1) {
        for (q in 1:nR) for (h in 1:2)
          lines <- c(lines, level_row(paste0("R", q, sym, h), d$R == q & level(sym) == h, 8, TRUE,
                                      (nR - 1) * cls * leveldf(sym, h))$text)
        lines <- c(lines, overall_line())
      } else {
        A <- substr(sym, 1, 1); B <- substr(sym, 2, 2)
        cells <- c()
        for (q in 1:nR) for (i in 1:2) for (j in 1:2) {
          r <- level_row(paste0("R", q, A, i, B, j), d$R == q & level(A) == i & level(B) == j, 4, TRUE,
                         (nR - 1) * cls * leveldf(A, i) * leveldf(B, j))
          lines <- c(lines, r$text); cells <- rbind(cells, r$a)
        }
        m <- colMeans(cells)
        lines <- c(lines, line("MEAN", m, cumulate(m)))
      }
    }
  }
  list(errors = err, lines = lines)
}

studies <- read_studies(src)
con <- file(out, "w")
writeLines("# Generated by tools/classified_tables_reference.R from R (tapply means, qt, qf); do not edit.", con)
written <- 0
for (cs in studies) {
  if (length(cs$pattern) > 0) next  # split-plot studies: their stage errors are tested by hand
  pool <- c("G", "H", "I")
  rpool <- if (cs$nR > 1) paste0("R", pool) else character(0)
  marked <- c("A", "B", "AB", "D", "AF", if (cs$nR > 1) c("R", "RA", "RAB", "RD"))
  tb <- make_tables(cs, pool, rpool, marked)
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(paste("pool", paste(c(pool, rpool), collapse = " ")), con)
  writeLines(sprintf("errors %s %d %s %d", fmt(tb$errors[1]), as.integer(tb$errors[2]), fmt(tb$errors[3]),
                     as.integer(tb$errors[4])), con)
  writeLines(paste("marked", paste(marked, collapse = " ")), con)
  writeLines(tb$lines, con)
  writeLines("end", con)
  written <- written + 1
}
close(con)
cat(sprintf("%d cases written to %s\n", written, out))
