#!/usr/bin/env Rscript
# References of a split-plot study whose interaction has its columns in two stages
# (tests/analysis/test_split.cpp, tests/arrays/test_splitplot.cpp), written apart from the
# code: R's aov with an Error() stratum per stage, which shows such an interaction in each
# stratum its columns lie in, each part with its own degrees of freedom, tested against
# its stratum's residuals; then the pooling of the stages' errors, the tests, the estimate
# at chosen levels and its limits and a confirmation's by the rules written again below.
#
#   Rscript tools/split_straddle_reference.R
#
# L27(3^13): A 1, B 2, C 5, D 9, E 6, F 7, C×D (columns 3 and 13), stages 1群・2群 (columns
# 1-4) and 3群 (5-13), one observation a run: C×D has 2 degrees of freedom in the first
# stage (column 3) and 2 in the second (column 13).
# L32(2^31): A 1, E 2, a 4-level D on columns 8, 16, 24, B 20, D×B (columns 4, 12, 28),
# stages 1群・2群・3群 (columns 1-7) and 4群・5群 (8-31), two observations a run: D×B has 1
# degree of freedom in the first stage (column 4) and 2 in the second (12 and 28).
#
# The arrays, each stage's units and the pooling of the stages' errors: tools/split_strata.R.
# Each term's part tests against its stage's error. Limits: ±√(Σ_k qf(0.95, 1, φe_k)·Ve_k/n_ek),
# 1/n_e1 = (1 + Σφ of stage 1's parts)/N, 1/n_ek = Σφ of stage k's parts/N; a confirmation
# of r adds to each 1/n_ek its share (its Σφ of all the parts') of 1/r.
options(digits = 17)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "split_strata.R"))

# levels: each factor's level at every run; inters: pairs; stage_cols: the columns of each
# stage; n a run; y run-major; at: the levels of the estimate; r: the confirmation's size.
run_case <- function(name, arr, levels, inters, stage_cols, n, y, at, r) {
  runs <- nrow(arr); K <- length(stage_cols)
  d <- data.frame(y = y)
  for (f in names(levels)) d[[f]] <- factor(levels[[f]][rep(1:runs, each = n)])
  for (k in seq_len(K - 1)) d[[paste0("u", k)]] <- factor(units_of(arr, unlist(stage_cols[1:k]))[rep(1:runs, each = n)])
  d$run <- factor(rep(1:runs, each = n))
  terms <- c(names(levels), sapply(inters, function(i) paste(i, collapse = ":")))
  strata <- c(paste0("u", seq_len(K - 1)), if (n >= 2) "run")
  fml <- as.formula(paste("y ~", paste(terms, collapse = " + "), "+ Error(", paste(strata, collapse = "/"), ")"))
  s <- summary(aov(fml, data = d))
  cat("==", name, "\n"); print(s)
  # Stratum k (1..K) is stage k; K + 1 the repetitions.
  tab <- function(k) s[[k]][[1]]
  rowsof <- function(k, t) { tb <- tab(k); tb[trimws(rownames(tb)) == t, , drop = FALSE] }
  err <- lapply(1:K, function(k) { e <- rowsof(k, "Residuals")
    if (nrow(e)) c(S = e[["Sum Sq"]], df = e[["Df"]]) else c(S = 0, df = 0) })
  rep_err <- if (n >= 2) { e <- rowsof(K + 1, "Residuals"); c(S = e[["Sum Sq"]], df = e[["Df"]]) } else NULL
  for (k in 1:K) cat(sprintf("e%d S %.17g df %d\n", k, err[[k]]["S"], err[[k]]["df"]))
  if (!is.null(rep_err)) cat(sprintf("e%d S %.17g df %d\n", K + 1, rep_err["S"], rep_err["df"]))
  final <- pooled_errors(err, rep_err)
  for (k in 1:K) cat(sprintf("stage %d error S %.17g df %d\n", k, final[[k]]["S"], final[[k]]["df"]))
  phi <- rep(0, K)
  for (k in 1:K) for (t in terms) {
    row <- rowsof(k, t); if (!nrow(row)) next
    Fv <- (row[["Sum Sq"]] / row[["Df"]]) / V(final[[k]])
    phi[k] <- phi[k] + row[["Df"]]
    cat(sprintf("term %s stage %d S %.17g df %d F %.17g P %.17g\n", t, k, row[["Sum Sq"]], row[["Df"]], Fv,
                pf(Fv, row[["Df"]], final[[k]]["df"], lower.tail = FALSE)))
  }
  cat(sprintf("St %.17g\n", sum((y - mean(y))^2)))
  N <- nrow(d); m <- mean(d$y); mu <- m
  for (f in names(levels)) mu <- mu + mean(d$y[d[[f]] == at[[f]]]) - m
  for (i in inters) {
    a <- i[1]; b <- i[2]
    mu <- mu + mean(d$y[d[[a]] == at[[a]] & d[[b]] == at[[b]]]) - mean(d$y[d[[a]] == at[[a]]]) -
      mean(d$y[d[[b]] == at[[b]]]) + m
  }
  inv <- phi / N; inv[1] <- inv[1] + 1 / N
  share <- phi / sum(phi)
  half <- function(extra) sqrt(sum(sapply(1:K, function(k) qf(0.95, 1, final[[k]]["df"]) * V(final[[k]]) * (inv[k] + share[k] * extra))))
  cat(sprintf("n_e %.17g\n", 1 / sum(inv)))
  cat(sprintf("estimate %.17g half %.17g confirmation(r=%d) %.17g\n", mu, half(0), r, half(1 / r)))
}

set.seed(20261219)
l27 <- three_level(3)
u <- units_of(l27, 1:4)
y27 <- round(50 + 2 * l27[, 1] - 3 * (l27[, 5] == 3) + 1.5 * l27[, 9] + 2 * (l27[, 3] == 2) +
             rnorm(9, sd = 3)[u] + rnorm(27, sd = 1), 1)
cat("L27 data:", y27, "\n")
lv27 <- list(A = l27[, 1], B = l27[, 2], C = l27[, 5], D = l27[, 9], E = l27[, 6], F = l27[, 7])
run_case("L27 C×D across stages", l27, lv27, list(c("C", "D")), list(1:4, 5:13), 1, y27,
         list(A = 3, B = 1, C = 1, D = 3, E = 2, F = 1), 2)

l32 <- two_level(5)
u1 <- units_of(l32, 1:7)
D <- 2 * (l32[, 8] - 1) + (l32[, 16] - 1) + 1
y32 <- round(rep(30 + 2 * (l32[, 1] == 2) + c(0, 1.5, 3, 2)[D] - 1.2 * (l32[, 20] == 2) + 1.5 * (l32[, 4] == 2) +
                 rnorm(8, sd = 1.5)[u1] + rnorm(32, sd = 0.8), each = 2) + rnorm(64, sd = 0.5), 1)
cat("L32 data:", y32, "\n")
lv32 <- list(A = l32[, 1], E = l32[, 2], D = D, B = l32[, 20])
run_case("L32 D×B across stages", l32, lv32, list(c("D", "B")), list(1:7, 8:31), 2, y32,
         list(A = 2, E = 1, D = 3, B = 1), 3)
