#!/usr/bin/env Rscript
# Reference sums of squares for the analysis sums, from R's aov on random data laid out
# on the L16 array. Writes tests/fixtures/sums/aov_reference.txt (committed; the tests
# read it, so the build needs no R).
#
#   Rscript tools/sums_reference.R [output file]
#
# Each case gives the data kind, the outer levels, the repetitions or samples per run,
# the dropped classes, the level table (16 runs x 15 columns, "." = no level), the data
# cube (outer level x run lines of the m data columns) and the expected values:
#   Sm                  correction term (sum)^2 / N (weighted per class for class data)
#   Sx col S            factor variation of column col (1-based) with levels 1..S
#   R                   outer-factor variation
#   RxCol col S         R x factor
#   AB colA colB        interaction of two columns (the runs where both hold a level)
#   RAB colA colB       R x A x B
# Counts are expanded into 0/1 observations; for k classes every cumulative class c
# (classes 1..c when ordered, class c alone when not) gives 0/1 indicators whose sums of
# squares are weighted by W(c) = 1 / (p_c (1 - p_c)) and added up.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/sums/aov_reference.txt"
set.seed(20261212)

standard_l16 <- function() {
  rv <- function(j) { b <- as.integer(intToBits(j))[1:4]; sum(b * c(8, 4, 2, 1)) }
  lv <- matrix(0L, 16, 15)
  for (r in 0:15) for (j in 1:15) {
    x <- bitwAnd(r, rv(j)); lv[r + 1, j] <- 1L + (sum(as.integer(intToBits(x))) %% 2L)
  }
  lv
}

# Long format of a case: one row per observation (outer level, run, value).
long_data <- function(cs) {
  rows <- list()
  for (j in 1:cs$nR) for (i in 1:16) {
    v <- cs$cube[[j]][i, ]
    if (cs$k == 1) {
      for (e in 1:cs$n) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = v[e])
    } else if (cs$k == 2) {
      y <- c(rep(1, v[1]), rep(0, cs$n - v[1]))
      rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = y)
    } else {
      cls <- rep(seq_len(cs$k), times = v[1:cs$k])
      rows[[length(rows) + 1]] <- data.frame(R = j, run = i, cls = cls)
    }
  }
  do.call(rbind, rows)
}

# The response columns to analyse with their weights: one y (measured, two-class) or one
# indicator per cumulative class.
responses <- function(cs, d) {
  if (cs$k <= 2) return(list(list(y = d$y, w = 1)))
  res <- list()
  for (c in 1:(cs$k - cs$dropped)) {
    y <- if (cs$unordered) as.numeric(d$cls == c) else as.numeric(d$cls <= c)
    p <- mean(y)
    res[[c]] <- list(y = y, w = 1 / (p * (1 - p)))
  }
  res
}

ss_of <- function(formula_rhs, d, term) {
  s <- summary(aov(as.formula(paste("yy ~", formula_rhs)), data = d))[[1]]
  nm <- trimws(rownames(s))
  if (!(term %in% nm)) return(0)
  s[nm == term, "Sum Sq"]
}

weighted_ss <- function(cs, d, subset, rhs, term) {
  total <- 0
  for (resp in responses(cs, d)) {
    dd <- d
    dd$yy <- resp$y
    dd <- dd[subset, , drop = FALSE]
    total <- total + resp$w * ss_of(rhs, dd, term)
  }
  total
}

correction <- function(cs, d) {
  total <- 0
  for (resp in responses(cs, d)) total <- total + resp$w * sum(resp$y)^2 / length(resp$y)
  total
}

make_case <- function(name, k, nR, n, dropped = 0, unordered = FALSE, levels = standard_l16(),
                      factors = 1:15, pairs = list(c(1, 2), c(1, 4), c(3, 12), c(8, 15))) {
  m <- if (k == 1) n + 1 else if (k == 2) 2 else k + 1
  effect <- rnorm(16, 0, 3)
  cube <- list()
  for (j in 1:nR) {
    mat <- matrix(0, 16, m)
    for (i in 1:16) {
      if (k == 1) {
        mat[i, 1:n] <- round(50 + effect[i] + 2 * j + rnorm(n, 0, 2), 2)
      } else if (k == 2) {
        p <- plogis(effect[i] / 3 + 0.2 * j)
        mat[i, 1] <- rbinom(1, n, p)
      } else {
        pr <- exp(seq_len(k) * effect[i] / 6 + runif(k, 0, 0.5))
        mat[i, 1:k] <- as.vector(rmultinom(1, n, pr / sum(pr)))
      }
    }
    cube[[j]] <- mat
  }
  cs <- list(name = name, k = k, nR = nR, n = n, dropped = dropped, unordered = unordered,
             levels = levels, cube = cube, m = m)
  d <- long_data(cs)
  lev <- levels
  d$.run <- d$run
  for (col in 1:15) d[[paste0("c", col)]] <- factor(lev[d$run, col])
  d$R <- factor(d$R)
  ex <- c(sprintf("Sm %.17g", correction(cs, d)))
  has <- function(col) lev[d$run, col] != 0
  for (col in factors) {
    S <- max(lev[, col])
    f <- paste0("c", col)
    ex <- c(ex, sprintf("Sx %d %d %.17g", col, S, weighted_ss(cs, d, has(col), f, f)))
  }
  if (nR > 1) {
    ex <- c(ex, sprintf("R %.17g", weighted_ss(cs, d, rep(TRUE, nrow(d)), "R", "R")))
    for (col in factors) {
      S <- max(lev[, col])
      f <- paste0("c", col)
      ex <- c(ex, sprintf("RxCol %d %d %.17g", col, S,
                          weighted_ss(cs, d, has(col), paste0("R*", f), paste0("R:", f))))
    }
  }
  for (p in pairs) {
    a <- paste0("c", p[1]); b <- paste0("c", p[2])
    sub <- has(p[1]) & has(p[2])
    ex <- c(ex, sprintf("AB %d %d %.17g", p[1], p[2],
                        weighted_ss(cs, d, sub, paste0(a, "*", b), paste0(a, ":", b))))
    if (nR > 1)
      ex <- c(ex, sprintf("RAB %d %d %.17g", p[1], p[2],
                          weighted_ss(cs, d, sub, paste0("R*", a, "*", b), paste0("R:", a, ":", b))))
  }
  cs$expect <- ex
  cs
}

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %d", cs$k), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  writeLines(sprintf("dropped %d", cs$dropped), con)
  writeLines(sprintf("unordered %d", if (cs$unordered) -1 else 0), con)
  writeLines("levels", con)
  for (i in 1:16) writeLines(paste(ifelse(cs$levels[i, ] == 0, ".", cs$levels[i, ]), collapse = " "), con)
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(format(cs$cube[[j]][i, ], nsmall = 0, trim = TRUE), collapse = " "), con)
  for (e in cs$expect) writeLines(paste("expect", e), con)
  writeLines("end", con)
}

cases <- list()
for (nR in 1:3) for (n in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("measured_n%d_R%d", n, nR), 1, nR, n)
for (nR in 1:3) cases[[length(cases) + 1]] <- make_case(sprintf("twoclass_f10_R%d", nR), 2, nR, 10)
cases[[length(cases) + 1]] <- make_case("classes3_ordered_R1", 3, 1, 20, dropped = 1)
cases[[length(cases) + 1]] <- make_case("classes3_ordered_R2", 3, 2, 20, dropped = 1)
cases[[length(cases) + 1]] <- make_case("classes3_unordered_R1", 3, 1, 12, dropped = 0, unordered = TRUE)
cases[[length(cases) + 1]] <- make_case("classes3_unordered_R3", 3, 3, 12, dropped = 0, unordered = TRUE)

# A 4-level factor merged from columns 1 and 2 into column 3 (levels 2(A - 1) + B, the end
# columns empty), and column 4 empty in runs 1..8.
special <- standard_l16()
special[, 3] <- 2L * (special[, 1] - 1L) + special[, 2]
special[, 1] <- 0L
special[, 2] <- 0L
special[1:8, 4] <- 0L
for (spec in list(list(1, 2, 1), list(1, 2, 2), list(2, 10, 2), list(3, 20, 2)))
  cases[[length(cases) + 1]] <- make_case(
    sprintf("merged_k%d_n%d_R%d", spec[[1]], spec[[2]], spec[[3]]), spec[[1]], spec[[3]], spec[[2]],
    dropped = if (spec[[1]] >= 3) 1 else 0, levels = special, factors = 3:15,
    pairs = list(c(3, 4), c(3, 8), c(4, 8), c(5, 6)))

# Classified data: nS samples per run and outer level, each with nC class values (shares
# in per cent for classified measured values, amounts for the multi kinds). Cumulative
# class c (ordered) or class c itself (unordered) is the response; its sums of squares
# are weighted by W(c) = M^2 / ((M - T_c) T_c), M = 1600 nR nS (classified measured: 100
# for every sample), or by 16 nR / T_c (multi kinds), and added up over the class range.
make_classified <- function(name, kind, nR, nS, nC, unordered, dropped,
                            pairs = list(c(1, 2), c(1, 4), c(3, 12))) {
  effect <- rnorm(16, 0, 3)
  vals <- array(0, c(nR, nS, nC, 16))
  for (j in 1:nR) for (s in 1:nS) for (i in 1:16) {
    pr <- exp(seq_len(nC) * effect[i] / 6 + runif(nC, 0, 0.5))
    if (kind == 1) { v <- round(100 * pr / sum(pr), 1); v[nC] <- round(100 - sum(v[-nC]), 1) }
    else v <- round(runif(nC, 0, 10) + effect[i], 2)
    vals[j, s, , i] <- v
  }
  rows <- list()
  for (j in 1:nR) for (s in 1:nS) for (i in 1:16) {
    v <- vals[j, s, , i]
    cum <- if (unordered) v else cumsum(v)
    rows[[length(rows) + 1]] <- data.frame(R = j, s = s, run = i, t(setNames(cum, paste0("y", 1:nC))))
  }
  d <- do.call(rbind, rows)
  lev <- standard_l16()
  for (col in 1:15) d[[paste0("c", col)]] <- factor(lev[d$run, col])
  d$R <- factor(d$R)
  last <- if (kind == 1) nC - dropped else nC
  weights <- numeric(last)
  for (c in 1:last) {
    tc <- sum(d[[paste0("y", c)]])
    weights[c] <- if (kind == 1) { M <- 1600 * nR * nS; M^2 / ((M - tc) * tc) } else 16 * nR / tc
  }
  wss <- function(rhs, term) {
    total <- 0
    for (c in 1:last) { d$yy <- d[[paste0("y", c)]]; total <- total + weights[c] * ss_of(rhs, d, term) }
    total
  }
  ex <- c(sprintf("Sm %.17g", sum(sapply(1:last, function(c) weights[c] * sum(d[[paste0("y", c)]])^2)) / (16 * nR * nS)))
  for (col in 1:15) ex <- c(ex, sprintf("Sx %d 2 %.17g", col, wss(paste0("c", col), paste0("c", col))))
  for (p in pairs) {
    a <- paste0("c", p[1]); b <- paste0("c", p[2])
    ex <- c(ex, sprintf("AB %d %d %.17g", p[1], p[2], wss(paste0(a, "*", b), paste0(a, ":", b))))
    if (nR > 1) ex <- c(ex, sprintf("RAB %d %d %.17g", p[1], p[2], wss(paste0("R*", a, "*", b), paste0("R:", a, ":", b))))
  }
  list(name = name, kind = kind, nR = nR, nS = nS, nC = nC, unordered = unordered, dropped = dropped,
       levels = lev, vals = vals, expect = ex)
}

write_classified <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("classified %d", cs$kind), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("samples %d", cs$nS), con)
  writeLines(sprintf("classes %d", cs$nC), con)
  writeLines(sprintf("dropped %d", cs$dropped), con)
  writeLines(sprintf("unordered %d", if (cs$unordered) -1 else 0), con)
  writeLines("levels", con)
  for (i in 1:16) writeLines(paste(cs$levels[i, ], collapse = " "), con)
  writeLines("classdata", con)
  for (j in 1:cs$nR) for (s in 1:cs$nS) for (i in 1:16)
    writeLines(paste(format(cs$vals[j, s, , i], trim = TRUE), collapse = " "), con)
  for (e in cs$expect) writeLines(paste("expect", e), con)
  writeLines("end", con)
}

classified_cases <- list(
  make_classified("classified_measured_R1", 1, 1, 1, 3, FALSE, 1),
  make_classified("classified_measured_R2_s2", 1, 2, 2, 4, FALSE, 1),
  make_classified("multi_measured_R2_s3", 2, 2, 3, 3, TRUE, 0))

con <- file(out, "w")
writeLines("# Generated by tools/sums_reference.R from R's aov; do not edit.", con)
for (cs in cases) write_case(con, cs)
for (cs in classified_cases) write_classified(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases) + length(classified_cases), out))
