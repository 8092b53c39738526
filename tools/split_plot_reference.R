#!/usr/bin/env Rscript
# References of the engine's split-plot analysis (tests/analysis/test_split.cpp), written
# apart from it: R's aov with an Error() stratum per stage for a split-plot L8 (two stages,
# two observations a run), L27 (two stages, one a run) and L32 (three stages, two a run),
# each stage's terms, error and the repetitions before any pooling; then the pooling of
# the stages' errors, the tests, the estimate at chosen levels and its limits by the
# formulas below, each written here again.
#
#   Rscript tools/split_plot_reference.R
#
# The arrays, each stage's units and the pooling of the stages' errors: tools/split_strata.R.
# Limits: ±√(Σ_k qf(0.95, 1, φe_k)·Ve_k/n_ek), 1/n_e1 = (1 + Σφ stage 1's terms)/N,
# 1/n_ek = Σφ stage k's terms / N; a confirmation of r adds to each 1/n_ek its share (its
# Σφ of all the terms') of 1/r.
options(digits = 17)
set.seed(20261218)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "split_strata.R"))

# One case: the array, the factors' columns, the interactions, the stages (columns of each,
# last stage's end the array's), n a run, the data, the levels of the estimate.
run_case <- function(name, arr, factors, inters, stage_cols, n, y, levels, confirm_r) {
  runs <- nrow(arr)
  d <- data.frame(y = y)
  for (f in names(factors)) d[[f]] <- factor(arr[rep(1:runs, each = n), factors[[f]]])
  K <- length(stage_cols)
  for (k in 1:(K - 1)) d[[paste0("u", k)]] <- factor(units_of(arr, unlist(stage_cols[1:k]))[rep(1:runs, each = n)])
  d$run <- factor(rep(1:runs, each = n))
  terms <- c(names(factors), sapply(inters, function(i) paste(i, collapse = ":")))
  strata <- paste(c(paste0("u", 1:(K - 1)), "run"), collapse = "/")
  fml <- as.formula(paste("y ~", paste(terms, collapse = " + "), "+ Error(", strata, ")"))
  s <- summary(aov(fml, data = d))
  cat("==", name, "\n")
  print(s)
  # Each stage's error (its stratum's residual) and the repetitions'.
  stage_of <- function(t) {
    cols <- if (grepl(":", t)) NULL else factors[[t]]
    for (k in 1:K) if (!is.null(cols) && all(cols %in% stage_cols[[k]])) return(k)
    # an interaction: its stratum in R's table
    for (k in 1:K) { tab <- s[[k]][[1]]; if (any(trimws(rownames(tab)) == t)) return(k) }
    NA
  }
  err <- lapply(1:K, function(k) { tab <- s[[k]][[1]]; r <- trimws(rownames(tab)) == "Residuals"
    if (any(r)) c(S = tab[r, "Sum Sq"], df = tab[r, "Df"]) else c(S = 0, df = 0) })
  rep_err <- if (n >= 2) { tab <- s[[K + 1]][[1]]; c(S = tab["Residuals", "Sum Sq"], df = tab["Residuals", "Df"]) } else NULL
  for (k in 1:K) cat(sprintf("e%d S %.17g df %d\n", k, err[[k]]["S"], err[[k]]["df"]))
  if (!is.null(rep_err)) cat(sprintf("e%d S %.17g df %d\n", K + 1, rep_err["S"], rep_err["df"]))
  final <- pooled_errors(err, rep_err)
  for (k in 1:K) cat(sprintf("stage %d error S %.17g df %d\n", k, final[[k]]["S"], final[[k]]["df"]))
  for (t in terms) {
    k <- stage_of(t); tab <- s[[k]][[1]]; row <- tab[trimws(rownames(tab)) == t, ]
    Fv <- (row[["Sum Sq"]] / row[["Df"]]) / V(final[[k]])
    cat(sprintf("term %s stage %d S %.17g df %d F %.17g P %.17g\n", t, k, row[["Sum Sq"]], row[["Df"]], Fv,
                pf(Fv, row[["Df"]], final[[k]]["df"], lower.tail = FALSE)))
  }
  # The estimate at `levels` (every factor, the interactions' cells) and its limits.
  N <- nrow(d); m <- mean(d$y); mu <- m
  for (f in names(factors)) mu <- mu + mean(d$y[d[[f]] == levels[[f]]]) - m
  for (i in inters) {
    a <- i[1]; b <- i[2]
    mu <- mu + mean(d$y[d[[a]] == levels[[a]] & d[[b]] == levels[[b]]]) - mean(d$y[d[[a]] == levels[[a]]]) -
      mean(d$y[d[[b]] == levels[[b]]]) + m
  }
  phi <- rep(0, K)
  for (t in terms) { k <- stage_of(t); tab <- s[[k]][[1]]; phi[k] <- phi[k] + tab[trimws(rownames(tab)) == t, "Df"] }
  inv <- phi / N; inv[1] <- inv[1] + 1 / N
  share <- if (sum(phi) > 0) phi / sum(phi) else c(1, rep(0, K - 1))
  half <- function(extra) sqrt(sum(sapply(1:K, function(k) {
    p <- inv[k] + share[k] * extra
    if (p <= 0) 0 else qf(0.95, 1, final[[k]]["df"]) * V(final[[k]]) * p })))
  cat(sprintf("estimate %.17g half %.17g confirmation(r=%d) %.17g\n", mu, half(0), confirm_r, half(1 / confirm_r)))
  invisible(list(d = d, m = m, half = half))
}

l8 <- two_level(3)
u <- units_of(l8, 1:3)
y8 <- round(rep(20 + 3 * (l8[, 1] == 2) - 2 * (l8[, 4] == 2) + rnorm(4, sd = 2)[u] + rnorm(8, sd = 1), each = 2) +
            rnorm(16, sd = 0.5), 1)
cat("L8 data:", y8, "\n")
run_case("L8", l8, list(A = 1, B = 2, C = 4, D = 6), list(c("A", "C")), list(1:3, 4:7), 2, y8,
         list(A = 2, B = 1, C = 1, D = 2), 4)

l27 <- three_level(3)
u <- units_of(l27, 1:4)
y27 <- round(50 + 4 * l27[, 1] - 3 * (l27[, 5] == 3) + 2 * l27[, 9] + rnorm(9, sd = 3)[u] + rnorm(27, sd = 1.5), 1)
cat("L27 data:", y27, "\n")
run_case("L27", l27, list(A = 1, B = 2, C = 5, D = 9), list(c("A", "C")), list(1:4, 5:13), 1, y27,
         list(A = 3, B = 1, C = 2, D = 3), 3)

l32 <- two_level(5)
u1 <- units_of(l32, 1:3); u2 <- units_of(l32, 1:7)
y32 <- round(rep(100 + 5 * (l32[, 1] == 2) + 3 * (l32[, 4] == 2) - 2 * (l32[, 8] == 2) + 1.5 * (l32[, 16] == 1) +
                 rnorm(4, sd = 4)[u1] + rnorm(8, sd = 2)[u2] + rnorm(32, sd = 1), each = 2) + rnorm(64, sd = 0.7), 1)
cat("L32 data:", y32, "\n")
run_case("L32", l32, list(A = 1, B = 2, C = 4, D = 6, E = 8, F = 16, G = 12, H = 31),
         list(c("A", "C"), c("E", "F")), list(1:3, 4:7, 8:31), 2, y32,
         list(A = 2, B = 1, C = 2, D = 1, E = 1, F = 1, G = 2, H = 1), 5)

# Percentages (0-100) on the split L8: the estimate on the omega scale,
# Ω(p) = 10 log10(p / (100 − p)), the level means' (the interaction's cell's) Ω less the grand
# mean's added to the grand mean's; the half-widths of the percentages above carried to Ω by
# dΩ/dp at the grand mean, (10 / ln 10) / (P (1 − P)) / 100 with P the grand mean / 100; each
# end turned back by 100 / (1 + 10^(−Ω/10)).
omega <- function(p) 10 * log10(p / (100 - p))
percent <- function(w) 100 / (1 + 10^(-w / 10))
yp <- c(49.5, 48.0, 44.1, 44.1, 56.7, 56.7, 48.6, 47.1, 59.1, 60.0, 50.7, 51.9, 65.7, 63.6, 63.0, 63.9)
res <- run_case("L8 percentages", l8, list(A = 1, B = 2, C = 4, D = 6), list(c("A", "C")), list(1:3, 4:7), 2, yp,
                list(A = 2, B = 1, C = 1, D = 2), 4)
d <- res$d; m <- res$m; lv <- list(A = 2, B = 1, C = 1, D = 2)
w <- omega(m)
for (f in names(lv)) w <- w + omega(mean(d$y[d[[f]] == lv[[f]]])) - omega(m)
w <- w + omega(mean(d$y[d$A == 2 & d$C == 1])) - omega(mean(d$y[d$A == 2])) - omega(mean(d$y[d$C == 1])) + omega(m)
P <- m / 100
carry <- (10 / log(10)) / (P * (1 - P)) / 100
h <- res$half(0) * carry; hc <- res$half(1 / 4) * carry
cat(sprintf("omega %.17g percent %.17g lower %.17g upper %.17g\n", w, percent(w), percent(w - h), percent(w + h)))
cat(sprintf("confirmation(r=4) lower %.17g upper %.17g\n", percent(w - hc), percent(w + hc)))

# A second characteristic of the split L8 (its own data on the same runs and stages).
y2 <- c(8.1, 8.4, 7.2, 7.0, 9.3, 9.9, 7.7, 7.5, 10.2, 10.6, 8.3, 8.8, 11.0, 10.4, 10.1, 10.7)
run_case("L8 second characteristic", l8, list(A = 1, B = 2, C = 4, D = 6), list(c("A", "C")), list(1:3, 4:7), 2, y2,
         list(A = 2, B = 1, C = 1, D = 2), 3)

# η of 望小特性 of the split L8's runs, −10 log10(Σy²/n) (one a run, so each stage's error is
# that of its columns), and a confirmation of one set.
eta8 <- sapply(1:8, function(r) -10 * log10((y8[2 * r - 1]^2 + y8[2 * r]^2) / 2))
run_case("L8 eta", l8, list(A = 1, B = 2, C = 4, D = 6), list(c("A", "C")), list(1:3, 4:7), 1, eta8,
         list(A = 2, B = 1, C = 1, D = 2), 1)
