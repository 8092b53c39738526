#!/usr/bin/env Rscript
# References of the accumulation analysis's classes and limits (tests/analysis/test_classified.cpp,
# the cases "an empty class", "percentages near 0" and their confirmations), written apart
# from the engine by the textbook's formulas:
# - the units (items counted, or samples of percentages) and each cumulative class j an
#   indicator (an item in classes 1..j) or a sample's cumulative percentage y_j; a class empty
#   in every run makes its cumulative class the same as the one before, which adds nothing
#   to the analysis and is left out: the classes analysed are the distinct cumulative ones,
#   K' of them, and every φ is its plain φ times K';
# - P_j = T_j / (whole N), w_j = 1 / (P_j (1 - P_j)); a term's S = Σ_j w_j (Σ_l T_lj² / n_l - T_j² / N),
#   St = Σ_j w_j (Σ y² - T_j² / N), e the runs' less the terms, e2 within the runs; e against
#   e2 at 5 % (pooled when not significant), Ve and its φ;
# - the estimate of cumulative class j at chosen levels: Ω(P_j) + Σ (Ω(level share) - Ω(P_j)),
#   the level's share itself (taken as 1/(2n) or 1 - 1/(2n) only at exactly 0 or 1), back to
#   a share p; ne = N / (1 + Σ plain φ); the estimate's half-width
#   sqrt(qf(0.95, 1, φe) Ve p (1 - p) / ne) at p itself (Ve of percentages / 100²); a
#   confirmation of r units (its items, or its one sample) sqrt(qf(0.95, 1, φe) Ve p (1 - p)
#   (1/ne + 1/r)), its cumulative shares within it or not.
#
#   Rscript tools/accumulation_limits_reference.R
options(digits = 17)

omega <- function(p) -10 * log10(1 / p - 1)
back <- function(w) 1 / (1 + 10^(-w / 10))
l9 <- rbind(c(1,1,1,1), c(1,2,2,2), c(1,3,3,3), c(2,1,2,3), c(2,2,3,1), c(2,3,1,2),
            c(3,1,3,2), c(3,2,1,3), c(3,3,2,1))

# units: a list of runs, each a matrix of units (rows) by classes of their amounts (an item:
# a row with 1 in its class; a sample: its percentages); whole: 1 or 100.
analyse <- function(name, units, whole, factors, levels, confirmation) {
  cat("==", name, "\n")
  K <- ncol(units[[1]]); runs <- length(units)
  cum <- lapply(units, function(u) t(apply(u, 1, cumsum))[, 1:(K - 1), drop = FALSE])
  Y <- do.call(rbind, cum); run <- rep(1:runs, sapply(cum, nrow)); N <- nrow(Y)
  # the cumulative classes analysed: each unlike the one before in some unit
  kept <- c(1, Filter(function(j) any(Y[, j] != Y[, j - 1]), seq_len(K - 1)[-1]))
  cat("kept", kept, "\n")
  Kp <- length(kept)
  g <- lapply(factors, function(col) l9[run, col])
  ss <- function(y, grp) sum(tapply(y, grp, sum)^2 / tapply(y, grp, length)) - sum(y)^2 / N
  S <- setNames(rep(0, length(factors)), names(factors)); between <- 0; total <- 0
  P <- numeric(K - 1)
  for (j in 1:(K - 1)) P[j] <- sum(Y[, j]) / (whole * N)
  for (j in kept) {
    w <- 1 / (P[j] * (1 - P[j]))
    for (f in names(factors)) S[f] <- S[f] + w * ss(Y[, j], g[[f]])
    between <- between + w * ss(Y[, j], run)
    total <- total + w * (sum(Y[, j]^2) - sum(Y[, j])^2 / N)
  }
  phi <- sapply(names(factors), function(f) 2 * Kp)
  e <- between - sum(S); fe <- (runs - 1) * Kp - sum(phi)
  e2 <- total - between; fe2 <- (N - runs) * Kp
  cat(sprintf("term %s S %.17g df %d\n", names(S), S, phi))
  cat(sprintf("e S %.17g df %d\ne2 S %.17g df %d\nSt S %.17g df %d\n", e, fe, e2, fe2, total, (N - 1) * Kp))
  pooled <- fe2 > 0 && !(fe > 0 && (e / fe) / (e2 / fe2) > qf(0.95, fe, fe2))
  Ve <- if (pooled) (e + e2) / (fe + fe2) else e / fe
  dfe <- if (pooled) fe + fe2 else fe
  cat(sprintf("error %s Ve %.17g df %d\n", if (pooled) "(e)" else "e", Ve, dfe))
  for (f in names(S)) {
    Fv <- S[f] / phi[f] / Ve
    cat(sprintf("test %s F %.17g P %.17g\n", f, Fv, pf(Fv, phi[f], dfe, lower.tail = FALSE)))
  }
  ne <- N / (1 + 2 * length(factors))
  Fq <- qf(0.95, 1, dfe)
  yc <- cumsum(confirmation)[1:(K - 1)] / sum(confirmation)
  r <- if (whole == 1) sum(confirmation) else 1
  cat(sprintf("ne %.17g r %d\n", ne, r))
  for (j in 1:(K - 1)) {
    m <- omega(P[j])
    for (f in names(levels)) {
      at <- g[[f]] == levels[[f]]
      share <- sum(Y[at, j]) / (whole * sum(at))
      q <- 1 / (2 * sum(at))
      if (share == 0) share <- q
      if (share == 1) share <- 1 - q
      m <- m + omega(share) - omega(P[j])
    }
    p <- back(m)
    h <- sqrt(Fq * Ve / whole^2 * p * (1 - p) / ne)
    hc <- sqrt(Fq * Ve / whole^2 * p * (1 - p) * (1 / ne + 1 / r))
    cat(sprintf("estimate %d %.17g half %.17g confirmation %.17g half %.17g %s (within the estimate's: %s)\n",
                j, p, h, yc[j], hc, abs(yc[j] - p) <= hc, abs(yc[j] - p) <= h))
  }
}

items <- function(counts) lapply(seq_len(nrow(counts)), function(i) {
  k <- ncol(counts); do.call(rbind, lapply(1:k, function(c) matrix(rep(diag(k)[c, ], counts[i, c]), ncol = k, byrow = TRUE)))
})

# Four classes, the third empty in every run: the cumulative class III is II again.
counts <- rbind(c(3, 6, 0, 11), c(7, 9, 0, 4), c(6, 6, 0, 6), c(9, 6, 0, 5), c(10, 7, 0, 5),
                c(10, 7, 0, 3), c(12, 6, 0, 2), c(14, 4, 0, 1), c(14, 6, 0, 0))
analyse("L9 counts, four classes, the third empty", items(counts), 1, list(A = 1, B = 2, C = 3),
        list(A = 3, B = 3, C = 1), c(15, 11, 0, 4))

# Percentages, each run one sample, the first class near 0 at A1.
pct <- rbind(c(4, 46, 50), c(8, 40, 52), c(12, 43, 45), c(25, 38, 37), c(33, 35, 32), c(36, 41, 23),
             c(48, 30, 22), c(57, 33, 10), c(62, 28, 10))
analyse("L9 percentages, the first class near 0 at A1", lapply(1:9, function(i) matrix(pct[i, ], nrow = 1)), 100,
        list(A = 1, B = 2, C = 3), list(A = 1, B = 1, C = 1), c(3, 52, 45))
