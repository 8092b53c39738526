# Tolerance design's reference values for tests/analysis/test_tolerance.cpp, written apart
# from the program: the components' levels (m ± σ; m − √(3/2)σ, m, m + √(3/2)σ), the output
# of each run computed from the components' values, R's aov with contr.poly for each
# component's linear and quadratic parts, the output's variance S_T/N and each part's share,
# the loss, every set of grades tried (expand.grid) for the least loss plus cost, and the
# tolerances from the loss function. Run: Rscript tools/tolerance_reference.R
options(digits = 17)
p <- function(...) cat(sprintf("%.17g", c(...)), "\n")

levels3 <- function(m, s) c(m - sqrt(1.5) * s, m, m + sqrt(1.5) * s)
levels2 <- function(m, s) c(m - s, m + s)

# The study: an output computed from its components, analysed about its mean.
study <- function(name, X, comp, f, inter = list(), m0, d0, a0, kind = "nominal",
                  grades, a_factory, a_comp) {
  cat("##", name, "\n")
  vals <- sapply(seq_along(comp), function(i) {
    lv <- if (comp[[i]]$levels == 3) levels3(comp[[i]]$m, comp[[i]]$s) else levels2(comp[[i]]$m, comp[[i]]$s)
    lv[X[, comp[[i]]$col]]
  })
  colnames(vals) <- names(comp)
  y <- apply(vals, 1, f)
  cat("# output by run\n"); p(y)
  N <- length(y)
  d <- data.frame(y = y)
  for (nm in names(comp)) {
    d[[nm]] <- factor(X[, comp[[nm]]$col])
    contrasts(d[[nm]]) <- contr.poly(comp[[nm]]$levels)
  }
  terms <- names(comp)
  for (pr in inter) terms <- c(terms, paste(pr, collapse = ":"))
  fit <- aov(as.formula(paste("y ~", paste(terms, collapse = " + "))), data = d)
  split <- list()
  for (nm in names(comp)) if (comp[[nm]]$levels == 3) split[[nm]] <- list(L = 1, Q = 2)
  tab <- summary(fit, split = split)[[1]]
  ST <- sum((y - mean(y))^2)
  cat("# mean, S_T, variance S_T/N\n"); p(mean(y), ST, ST / N)
  cat("# rows: S, share % (S/S_T*100)\n")
  S <- setNames(tab[["Sum Sq"]], trimws(rownames(tab)))
  for (r in names(S)) { cat(r, ""); p(S[[r]], 100 * S[[r]] / ST) }
  k <- if (kind == "larger") a0 * d0^2 else a0 / d0^2
  loss <- function(v) switch(kind,
    nominal = k * (v + (mean(y) - m0)^2),
    smaller = k * (v + mean(y)^2),
    larger = a0 * d0^2 * (1 + 3 * v / mean(y)^2) / mean(y)^2)
  cat("# k, loss now\n"); p(k, loss(ST / N))
  # Parts by their components: linear r^2, quadratic r^4, interaction r_i^2 r_j^2.
  part <- function(r) {
    v <- 0
    for (nm in names(comp)) {
      if (comp[[nm]]$levels == 3) {
        v <- v + S[[paste0(nm, ": L")]] * r[[nm]]^2 + S[[paste0(nm, ": Q")]] * r[[nm]]^4
      } else v <- v + S[[nm]] * r[[nm]]^2
    }
    for (pr in inter) v <- v + S[[paste(pr, collapse = ":")]] * r[[pr[1]]]^2 * r[[pr[2]]]^2
    e <- if ("Residuals" %in% names(S)) S[["Residuals"]] else 0
    (v + e) / N
  }
  today <- setNames(as.list(rep(1, length(comp))), names(comp))
  cat("# each grade alone: component grade loss-saved cost\n")
  for (nm in names(grades)) for (g in grades[[nm]]) {
    r <- today; r[[nm]] <- g$r
    cat(nm, g$name, ""); p(loss(ST / N) - loss(part(r)), g$cost)
  }
  opts <- lapply(names(comp), function(nm) c(list(list(name = "today", r = 1, cost = 0)), grades[[nm]]))
  names(opts) <- names(comp)
  grid <- expand.grid(lapply(opts, seq_along))
  best <- NULL; bestTotal <- Inf
  for (i in seq_len(nrow(grid))) {
    r <- today; cost <- 0
    for (nm in names(comp)) { g <- opts[[nm]][[grid[i, nm]]]; r[[nm]] <- g$r; cost <- cost + g$cost }
    tot <- loss(part(r)) + cost
    if (tot < bestTotal - 1e-12) { bestTotal <- tot; best <- grid[i, ]; bestLoss <- loss(part(r)); bestCost <- cost }
  }
  cat("# least: grades (1 = today), loss, cost, total, saving a unit\n")
  cat(sapply(names(comp), function(nm) opts[[nm]][[best[[nm]]]]$name), "\n")
  p(bestLoss, bestCost, bestTotal, loss(ST / N) - bestTotal)
  cat("# tolerances: factory, then each component's slope and tolerance\n")
  p(if (kind == "larger") d0 * sqrt(a0 / a_factory) else d0 * sqrt(a_factory / a0))
  for (nm in names(comp)) {
    lv <- if (comp[[nm]]$levels == 3) levels3(comp[[nm]]$m, comp[[nm]]$s) else levels2(comp[[nm]]$m, comp[[nm]]$s)
    means <- tapply(y, X[, comp[[nm]]$col], mean)
    b <- (means[[length(means)]] - means[[1]]) / (lv[length(lv)] - lv[1])
    cat(nm, ""); p(b, sqrt(a_comp[[nm]] / a0) * d0 / abs(b))
  }
}

L9 <- matrix(c(1,1,1,1, 1,2,2,2, 1,3,3,3, 2,1,2,3, 2,2,3,1, 2,3,1,2, 3,1,3,2, 3,2,1,3, 3,3,2,1),
             ncol = 4, byrow = TRUE)
# A voltage divider and an amplifier: y = G·V·R2/(R1 + R2).
study("L9 circuit", L9,
      list(V = list(col = 1, levels = 3, m = 10, s = 0.2), R1 = list(col = 2, levels = 3, m = 1000, s = 30),
           R2 = list(col = 3, levels = 3, m = 1000, s = 30), G = list(col = 4, levels = 3, m = 2, s = 0.04)),
      function(v) v[["G"]] * v[["V"]] * v[["R2"]] / (v[["R1"]] + v[["R2"]]),
      m0 = 10, d0 = 1, a0 = 2000,
      grades = list(V = list(list(name = "B", r = 0.5, cost = 30), list(name = "A", r = 0.25, cost = 90)),
                    R1 = list(list(name = "1%", r = 1/3, cost = 5)),
                    R2 = list(list(name = "1%", r = 1/3, cost = 5)),
                    G = list(list(name = "precise", r = 0.5, cost = 60))),
      a_factory = 200, a_comp = list(V = 50, R1 = 10, R2 = 10, G = 80))

L18 <- matrix(c(1,1,1,1,1,1,1,1, 1,1,2,2,2,2,2,2, 1,1,3,3,3,3,3,3, 1,2,1,1,2,2,3,3, 1,2,2,2,3,3,1,1,
                1,2,3,3,1,1,2,2, 1,3,1,2,1,3,2,3, 1,3,2,3,2,1,3,1, 1,3,3,1,3,2,1,2, 2,1,1,3,3,2,2,1,
                2,1,2,1,1,3,3,2, 2,1,3,2,2,1,1,3, 2,2,1,2,3,1,3,2, 2,2,2,3,1,2,1,3, 2,2,3,1,2,3,2,1,
                2,3,1,3,2,3,1,2, 2,3,2,1,3,1,2,3, 2,3,3,2,1,2,3,1), ncol = 8, byrow = TRUE)
# A non-inverting amplifier with an offset: y = A·(1 + B/C)·D − E·F/G + H; A the 2-level one.
study("L18 amplifier", L18,
      list(A = list(col = 1, levels = 2, m = 1, s = 0.01), B = list(col = 2, levels = 3, m = 9000, s = 90),
           C = list(col = 3, levels = 3, m = 1000, s = 10), D = list(col = 4, levels = 3, m = 0.5, s = 0.005),
           E = list(col = 5, levels = 3, m = 0.2, s = 0.004), F = list(col = 6, levels = 3, m = 100, s = 2),
           G = list(col = 7, levels = 3, m = 50, s = 1), H = list(col = 8, levels = 3, m = 0.1, s = 0.01)),
      function(v) v[["A"]] * (1 + v[["B"]] / v[["C"]]) * v[["D"]] - v[["E"]] * v[["F"]] / v[["G"]] + v[["H"]],
      m0 = 4.7, d0 = 0.3, a0 = 800, kind = "nominal",
      grades = list(A = list(list(name = "g", r = 0.5, cost = 2)), B = list(list(name = "0.5%", r = 0.5, cost = 3)),
                    C = list(list(name = "0.5%", r = 0.5, cost = 3)), D = list(list(name = "ref", r = 0.4, cost = 8)),
                    E = list(), F = list(), G = list(), H = list(list(name = "trim", r = 0.2, cost = 1))),
      a_factory = 100, a_comp = list(A = 5, B = 2, C = 2, D = 6, E = 1, F = 1, G = 1, H = 1))

# L27 by its basic columns X1, X2, X3 (the runs the full factorial, X1 the slowest): the
# columns X1, X2, X1+X2, 2X1+X2, X3, then v1·X1 + v2·X2 + X3 for v = (1,0), (2,0), (0,1),
# (1,1), (2,1), (0,2), (1,2), (2,2), X1 the fastest digit.
g <- expand.grid(x3 = 0:2, x2 = 0:2, x1 = 0:2)
col <- function(a, b, c) (a * g$x1 + b * g$x2 + c * g$x3) %% 3 + 1
L27 <- cbind(col(1,0,0), col(0,1,0), col(1,1,0), col(2,1,0), col(0,0,1),
             col(1,0,1), col(2,0,1), col(0,1,1), col(1,1,1), col(2,1,1), col(0,2,1), col(1,2,1), col(2,2,1))
# A smaller-the-better output with two interactions (A×B on columns 3, 4; A×C on 6, 7), D
# on 9, E on 10, the columns 8, 11, 12, 13 the error.
study("L27 smaller", L27,
      list(A = list(col = 1, levels = 3, m = 2, s = 0.1), B = list(col = 2, levels = 3, m = 3, s = 0.15),
           C = list(col = 5, levels = 3, m = 1, s = 0.05), D = list(col = 9, levels = 3, m = 4, s = 0.2),
           E = list(col = 10, levels = 3, m = 0.5, s = 0.05)),
      function(v) (v[["A"]] - 2) * (v[["B"]] - 3) * 4 + 0.1 * v[["B"]] + (v[["A"]] - 2) * (v[["C"]] - 1) * 6 + v[["C"]]^2 / v[["D"]] +
                  0.3 * v[["E"]] + 0.02 * sin(7 * v[["D"]] * v[["E"]]),
      inter = list(c("A", "B"), c("A", "C")),
      m0 = 0, d0 = 0.5, a0 = 300, kind = "smaller",
      grades = list(A = list(list(name = "A1", r = 0.5, cost = 0.5)), B = list(list(name = "B1", r = 0.5, cost = 0.4)),
                    C = list(list(name = "C1", r = 0.5, cost = 0.1), list(name = "C2", r = 0.2, cost = 1.5)),
                    D = list(list(name = "D1", r = 0.3, cost = 0.2)), E = list()),
      a_factory = 30, a_comp = list(A = 1, B = 1, C = 1, D = 1, E = 1))
