# Reference values for the search of the levels of least loss (tests/arrays/test_overall.cpp):
# studies of several characteristics on L27(3^13), three observations a run each, whose η and
# mean are predicted by the additive model of every factor (no row pooled), and whose total
# loss (望目 k[μ²·10^(−η/10) + (μ − m)²], 望小 and 望大 k·10^(−η/10), k = A0/Δ0² or A0·Δ0²) is
# searched over every combination of expand.grid.
#   "l27-12": twelve factors A..L on columns 1..12, a 望目 (m 10, Δ0 1, A0 500), a 望小 (Δ0 5,
#   A0 200) and a 望大 (Δ0 20, A0 300): 531441 combinations. A search of one factor at a time
#   from each characteristic's best levels (each factor in turn to its best level, the others
#   held, until none changes) ends above the least, with another level of A.
#   "l27-adjust": five factors A..E on columns 1, 2, 5, 9, 10 and an adjustment factor H on
#   column 12 of values 8, 10, 13 (in the order 13, 8, 10 of its levels: H1 = 13), the 望目's
#   mean brought to its target: for each set of A..E, H is put where the mean's prediction meets
#   m (approx()'s root between the two values bracketing it, the first such pair by value), η
#   and the 望小's η predicted there by the same interpolation, the 望目's loss k·m²·10^(−η/10)
#   after adjustment; where no two levels bracket m, at the level whose mean lies nearest m,
#   unadjusted.
# Run: Rscript tools/least_loss_reference.R > tests/fixtures/arrays/least_loss_reference.txt
options(digits = 17)
three_level <- function(p) {
  runs <- 3^p
  x <- sapply(1:p, function(m) (0:(runs - 1)) %/% 3^(p - m) %% 3)
  vecs <- list()
  for (k in 1:p) {
    v <- rep(0, p); v[k] <- 1; vecs[[length(vecs) + 1]] <- v
    if (k > 1) for (n in 1:(3^(k - 1) - 1)) {
      w <- rep(0, p); w[k] <- 1
      w[1:(k - 1)] <- (n %/% 3^(0:(k - 2))) %% 3
      vecs[[length(vecs) + 1]] <- w
    }
  }
  sapply(vecs, function(v) (x %*% v) %% 3 + 1)
}
L27 <- three_level(3)

etaOf <- list(
  nominal = function(y) { n <- length(y); Sm <- sum(y)^2 / n; Ve <- (sum(y^2) - Sm) / (n - 1); 10 * log10(((Sm - Ve) / n) / Ve) },
  smaller = function(y) -10 * log10(mean(y^2)),
  larger = function(y) -10 * log10(mean(1 / y^2)))

# Each factor's level means less the grand mean, for a value of each run.
effects <- function(v, cols) lapply(cols, function(c) tapply(v, L27[, c], mean) - mean(v))
# The additive prediction at every row of a grid of levels.
predict_grid <- function(v, cols, grid) {
  e <- effects(v, cols); x <- rep(mean(v), nrow(grid))
  for (i in seq_along(cols)) x <- x + e[[i]][grid[, i]]
  x
}

gen <- function(base, eff, spread, sdeff, cols) t(sapply(1:27, function(r) {
  m <- base; s <- spread
  for (i in seq_along(cols)) { l <- L27[r, cols[i]]; m <- m + eff[i, l]; s <- s * sdeff[i, l] }
  round(rnorm(3, m, s), 2)
}))
show <- function(study, name, y) for (r in 1:27) cat(sprintf("data %s %s %d %s\n", study, name, r, paste(sprintf("%.2f", y[r, ]), collapse = " ")))

# The search of one factor at a time (the first of equals kept), from a start.
coordinate <- function(start, lossOf, counts) {
  lv <- start; here <- lossOf(lv)
  repeat {
    changed <- FALSE
    for (f in seq_along(counts)) for (l in 1:counts[f]) {
      if (l == lv[f]) next
      nx <- lv; nx[f] <- l; v <- lossOf(nx)
      if (v < here) { here <- v; lv <- nx; changed <- TRUE }
    }
    if (!changed) break
  }
  list(levels = lv, loss = here)
}

# ---- l27-12
set.seed(2)
cols <- 1:12; fs <- LETTERS[1:12]
effm <- function(sd) matrix(rnorm(36, 0, sd), 12, 3)
effs <- function(sd) matrix(exp(rnorm(36, 0, sd)), 12, 3)
nominal <- gen(10, effm(0.35), 0.3, effs(0.3), cols)
smaller <- abs(gen(3, effm(0.6), 0.8, effs(0.25), cols))
larger <- abs(gen(60, effm(6), 6, effs(0.25), cols))
show("l27-12", "nominal", nominal); show("l27-12", "smaller", smaller); show("l27-12", "larger", larger)
eN <- apply(nominal, 1, etaOf$nominal); mN <- rowMeans(nominal)
eS <- apply(smaller, 1, etaOf$smaller); eL <- apply(larger, 1, etaOf$larger)
kN <- 500 / 1^2; kS <- 200 / 5^2; kL <- 300 * 20^2; m <- 10
grid <- as.matrix(expand.grid(rev(lapply(1:12, function(i) 1:3))))[, 12:1]  # the last factor fastest
total <- function(g) {
  en <- predict_grid(eN, cols, g); mu <- predict_grid(mN, cols, g)
  kN * (mu^2 * 10^(-en / 10) + (mu - m)^2) + kS * 10^(-predict_grid(eS, cols, g) / 10) + kL * 10^(-predict_grid(eL, cols, g) / 10)
}
loss <- total(grid)
best <- which.min(loss)
cat(sprintf("least l27-12 %s %.17g\n", paste(grid[best, ], collapse = ""), loss[best]))
one <- function(lv) total(matrix(lv, 1))
starts <- unique(lapply(list(eN, eS, eL), function(v) sapply(cols, function(c) unname(which.max(tapply(v, L27[, c], mean))))))
ends <- lapply(starts, coordinate, lossOf = one, counts = rep(3, 12))
end <- ends[[which.min(sapply(ends, function(e) e$loss))]]
cat(sprintf("coordinate l27-12 %s %.17g\n", paste(end$levels, collapse = ""), end$loss))
cat(sprintf("better l27-12 %d\n", sum(loss < end$loss)))
stopifnot(end$levels[1] != grid[best, 1], end$loss > loss[best])

# ---- l27-adjust
set.seed(6)
cols <- c(1, 2, 5, 9, 10, 12); values <- c(13, 8, 10)
eff5 <- function(sd) matrix(rnorm(18, 0, sd), 6, 3)
effN <- eff5(0.3); effN[6, ] <- c(1.6, -1.2, 0)   # H moves the mean: 13 up, 8 down
sdN <- matrix(exp(rnorm(18, 0, 0.3)), 6, 3); sdN[6, ] <- c(1.3, 0.8, 1)
nominal <- gen(10, effN, 0.3, sdN, cols)
effS <- eff5(0.5); effS[6, ] <- c(0.8, -0.5, 0)
smaller <- abs(gen(3, effS, 0.8, matrix(exp(rnorm(18, 0, 0.2)), 6, 3), cols))
show("l27-adjust", "nominal", nominal); show("l27-adjust", "smaller", smaller)
eN <- apply(nominal, 1, etaOf$nominal); mN <- rowMeans(nominal); eS <- apply(smaller, 1, etaOf$smaller)
kN <- 500 / 1^2; kS <- 200 / 5^2; m <- 10
grid5 <- as.matrix(expand.grid(rev(lapply(1:5, function(i) 1:3))))[, 5:1]
adjusted <- function(lv) {
  at <- cbind(matrix(lv, 3, 5, byrow = TRUE), 1:3)
  mu <- predict_grid(mN, cols, at); en <- predict_grid(eN, cols, at); es <- predict_grid(eS, cols, at)
  o <- order(values)
  for (j in 1:2) {
    a <- o[j]; b <- o[j + 1]
    if ((mu[a] < m && m < mu[b]) || (mu[b] < m && m < mu[a])) {
      x <- uniroot(function(v) approx(values[c(a, b)], mu[c(a, b)], v)$y - m, sort(values[c(a, b)]), tol = 1e-15)$root
      at_x <- function(q) approx(values[c(a, b)], q[c(a, b)], x)$y
      return(list(loss = kN * m^2 * 10^(-at_x(en) / 10) + kS * 10^(-at_x(es) / 10), value = x, near = 0))
    }
  }
  h <- which.min(abs(mu - m))
  list(loss = kN * (mu[h]^2 * 10^(-en[h] / 10) + (mu[h] - m)^2) + kS * 10^(-es[h] / 10), value = NA, near = h)
}
all <- lapply(1:nrow(grid5), function(i) adjusted(grid5[i, ]))
loss <- sapply(all, function(a) a$loss)
best <- which.min(loss)
cat(sprintf("least l27-adjust %s %.17g H %.17g\n", paste(grid5[best, ], collapse = ""), loss[best], all[[best]]$value))
cat(sprintf("reached l27-adjust %d of %d\n", sum(is.na(sapply(all, function(a) a$value)) == FALSE), length(all)))
