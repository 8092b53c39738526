#!/usr/bin/env Rscript
# References of the engine's accumulation analysis of classified data
# (tests/analysis/test_classified.cpp), written apart from it: each run's counts in K ordered
# classes expanded to one item a line, each cumulative class j = 1..K-1 an indicator
# (the item in classes 1..j), its sums of squares by the textbook's formula (a factor's:
# Σ over its levels of the level's total² / its items, less T²/N; the runs' the same over
# the runs; with items a run unequal these are not aov's sequential sums), each weighted by
# w_j = 1 / (P_j (1 - P_j)), P_j the share of all items in classes 1..j, and summed: a
# term's S = Σ_j w_j S_j, φ = its φ (K - 1); St = Σ_j w_j S_T,j = N (K - 1), φ (N - 1)(K - 1);
# e between the runs less the terms, e2 within the runs, φ (N - runs)(K - 1). Then e
# against e2 at 5 % (pooled into (e) when not significant), F and P値 against the error.
# The estimate of cumulative class j at chosen levels on the omega scale,
# Ω(p) = -10 log10(1/p - 1): Ω(P_j) + Σ (Ω(level share) - Ω(P_j)), back to a share; its
# half-width sqrt(qf(0.95, 1, φe) Ve p(1 - p) / ne), ne = N / (1 + Σ φ of the factors).
#
#   Rscript tools/accumulation_reference.R
options(digits = 17)
set.seed(20261218)

omega <- function(p) -10 * log10(1 / p - 1)
back <- function(w) 1 / (1 + 10^(-w / 10))

run_case <- function(name, arr, factors, counts, levels) {
  K <- ncol(counts); runs <- nrow(counts)
  cat("==", name, "\n")
  cat("counts:\n"); for (i in 1:runs) cat(counts[i, ], "\n")
  # one item a line
  run <- rep(rep(1:runs, times = K), times = as.vector(counts))
  cls <- rep(rep(1:K, each = runs), times = as.vector(counts))
  o <- order(run, cls); run <- run[o]; cls <- cls[o]
  d <- data.frame(run = factor(run))
  for (f in names(factors)) d[[f]] <- factor(arr[run, factors[[f]]])
  N <- nrow(d)
  S <- setNames(rep(0, length(factors)), names(factors)); between <- 0; total <- 0
  P <- numeric(K - 1); w <- numeric(K - 1)
  for (j in 1:(K - 1)) {
    y <- as.numeric(cls <= j)
    P[j] <- mean(y); w[j] <- 1 / (P[j] * (1 - P[j]))
    # a factor's sum: Σ over its levels of (level total)² / (level's items) less T²/N
    ss <- function(g) sum(tapply(y, g, sum)^2 / tapply(y, g, length)) - sum(y)^2 / N
    for (f in names(factors)) S[f] <- S[f] + w[j] * ss(d[[f]])
    between <- between + w[j] * ss(d$run)
    total <- total + w[j] * sum((y - mean(y))^2)
  }
  cat(sprintf("P %d %.17g w %.17g\n", 1:(K - 1), P, w))
  phi <- sapply(names(factors), function(f) (nlevels(d[[f]]) - 1) * (K - 1))
  e <- between - sum(S); fe <- (runs - 1) * (K - 1) - sum(phi)
  e2 <- total - between; fe2 <- (N - runs) * (K - 1)
  cat(sprintf("term %s S %.17g df %d\n", names(S), S, phi))
  cat(sprintf("e S %.17g df %d\ne2 S %.17g df %d\nSt S %.17g df %d\n", e, fe, e2, fe2, total, (N - 1) * (K - 1)))
  pooled <- !(fe > 0 && (e / fe) / (e2 / fe2) > qf(0.95, fe, fe2))
  Ve <- if (pooled) (e + e2) / (fe + fe2) else e / fe
  dfe <- if (pooled) fe + fe2 else fe
  cat(sprintf("error %s Ve %.17g df %d\n", if (pooled) "(e)" else "e", Ve, dfe))
  for (f in names(S)) {
    Fv <- S[f] / phi[f] / Ve
    cat(sprintf("test %s F %.17g P %.17g\n", f, Fv, pf(Fv, phi[f], dfe, lower.tail = FALSE)))
  }
  # the cumulative shares by level of the first factor
  f1 <- names(factors)[1]
  for (l in levels(d[[f1]])) cat(sprintf("level %s%s cumulative %.17g\n", f1, l, sapply(1:(K - 1), function(j) mean(cls[d[[f1]] == l] <= j))))
  ne <- N / (1 + sum(sapply(names(factors), function(f) nlevels(d[[f]]) - 1)))
  for (j in 1:(K - 1)) {
    m <- omega(P[j])
    for (f in names(levels)) m <- m + omega(mean(cls[d[[f]] == levels[[f]]] <= j)) - omega(P[j])
    p <- back(m)
    cat(sprintf("estimate %d %.17g half %.17g\n", j, p, sqrt(qf(0.95, 1, dfe) * Ve * p * (1 - p) / ne)))
  }
}

l9 <- rbind(c(1,1,1,1), c(1,2,2,2), c(1,3,3,3), c(2,1,2,3), c(2,2,3,1), c(2,3,1,2),
            c(3,1,3,2), c(3,2,1,3), c(3,3,2,1))
n9 <- c(20, 20, 18, 20, 22, 20, 20, 19, 20)
counts9 <- t(sapply(1:9, function(i) {
  p <- c(0.5 + 0.1 * (l9[i, 1] - 2) + 0.08 * (l9[i, 2] - 2), 0.3, 0); p[3] <- 1 - p[1] - p[2]
  as.vector(rmultinom(1, n9[i], p)) }))
run_case("L9, 3 classes", l9, list(A = 1, B = 2, C = 3), counts9, list(A = 3, B = 3, C = 1))

# L18 as printed: column 1 of 2 levels, columns 2..8 of 3.
l18 <- rbind(c(1,1,1,1,1,1,1,1), c(1,1,2,2,2,2,2,2), c(1,1,3,3,3,3,3,3), c(1,2,1,1,2,2,3,3),
             c(1,2,2,2,3,3,1,1), c(1,2,3,3,1,1,2,2), c(1,3,1,2,1,3,2,3), c(1,3,2,3,2,1,3,1),
             c(1,3,3,1,3,2,1,2), c(2,1,1,3,3,2,2,1), c(2,1,2,1,1,3,3,2), c(2,1,3,2,2,1,1,3),
             c(2,2,1,2,3,1,3,2), c(2,2,2,3,1,2,1,3), c(2,2,3,1,2,3,2,1), c(2,3,1,3,2,3,1,2),
             c(2,3,2,1,3,1,2,3), c(2,3,3,2,1,2,3,1))
counts18 <- t(sapply(1:18, function(i) {
  a <- 0.15 * (l18[i, 1] - 1.5) + 0.1 * (l18[i, 2] - 2) - 0.07 * (l18[i, 4] - 2)
  p <- c(0.3 + a, 0.25, 0.2, 0); p[4] <- 1 - sum(p[1:3])
  as.vector(rmultinom(1, 12, p)) }))
run_case("L18, 4 classes", l18, list(A = 1, B = 2, C = 3, D = 4, E = 5), counts18,
         list(A = 1, B = 3, C = 2, D = 1, E = 2))
