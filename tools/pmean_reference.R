#!/usr/bin/env Rscript
# Reference process means and confidence half-widths from R's lm and predict for measured
# data on the L16 array. Writes tests/fixtures/processmean/pmean_reference.txt (committed;
# the tests read it, so the build needs no R).
#
#   Rscript tools/pmean_reference.R [output file]
#
# Each case is a data cube of one outer level (16 runs of n repetitions) whose grand mean
# is a whole number of hundredths (one value is moved by the difference), and a set of
# marked effects; every other column is pooled into the error. For level combinations of
# the marked effects the process mean is the fitted value of lm(y ~ marked terms) and the
# half-width that of predict(..., interval = "confidence") at the 95 % level; the error
# variance and its df are the residual mean square and df of the same fit.
#
# Lines: "case name n Ve df", 16 lines "run v1 .. vn", then per combination
# "combo fit half count label value df ..." with the picked terms (a level label, the
# level or cell mean from tapply, the effective df of its row), and "end". Then "omega p Ω"
# lines with Ω = 10 log10(p / (100 - p)).
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/processmean/pmean_reference.txt"
set.seed(20261230)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

# Column of each factor letter in the standard L16 array.
columns <- c(A = 1, B = 2, C = 4, D = 8)

make_data <- function(n) {
  cube <- make_cube(1, 1, n)[[1]][, 1:n, drop = FALSE]
  # Factor effects on top of the run effects, so that the fit has something to find.
  for (i in 1:16) cube[i, ] <- cube[i, ] + 3 * (L16[i, 1] == 1) - 2 * (L16[i, 2] == 2) + 1.5 * (L16[i, 4] == 1) +
    2 * (L16[i, 1] == 1 & L16[i, 2] == 1)
  cube <- round(cube, 2)
  total <- sum(cube)
  N <- 16 * n
  cube[1, 1] <- round(cube[1, 1] + round(total / N, 2) * N - total, 2)
  cube
}

long_of <- function(cube) {
  n <- ncol(cube)
  d <- data.frame(run = rep(1:16, each = n), y = as.vector(t(cube)))
  for (f in names(columns)) d[[f]] <- factor(L16[d$run, columns[[f]]])
  d
}

fmt <- function(x) sprintf("%.17g", x)

write_case <- function(con, name, n, formula, picks) {
  cube <- make_data(n)
  d <- long_of(cube)
  fit <- lm(as.formula(formula), data = d)
  Ve <- summary(fit)$sigma^2
  dfe <- fit$df.residual
  writeLines(sprintf("case %s %d %s %d", name, n, fmt(Ve), dfe), con)
  for (i in 1:16) writeLines(paste(i, paste(fmt(cube[i, ]), collapse = " ")), con)
  for (p in picks) {
    newdata <- as.data.frame(lapply(p$levels, function(v) factor(v, levels = 1:2)))
    pr <- predict(fit, newdata = newdata, interval = "confidence", level = 0.95)
    terms <- character(0)
    for (t in p$terms) {
      fs <- t$factors
      sel <- rep(TRUE, nrow(d))
      label <- ""
      for (f in fs) {
        sel <- sel & d[[f]] == p$levels[[f]]
        label <- paste0(label, f, p$levels[[f]])
      }
      terms <- c(terms, label, fmt(mean(d$y[sel])), t$df)
    }
    writeLines(paste("combo", fmt(pr[1, "fit"]), fmt(pr[1, "upr"] - pr[1, "fit"]), length(p$terms),
                     paste(terms, collapse = " ")), con)
  }
  writeLines("end", con)
}

all_levels <- function(fs) {
  g <- expand.grid(rep(list(1:2), length(fs)))
  names(g) <- fs
  lapply(seq_len(nrow(g)), function(i) as.list(g[i, , drop = FALSE]))
}

con <- file(out, "w")
# Four main effects, one datum per run.
picks1 <- lapply(all_levels(c("A", "B", "C", "D")), function(lv)
  list(levels = lv, terms = list(list(factors = "A", df = 1), list(factors = "B", df = 1),
                                 list(factors = "C", df = 1), list(factors = "D", df = 1))))
write_case(con, "main_effects_n1", 1, "y ~ A + B + C + D", picks1)
# A, B, A x B and C, two repetitions: the cell of the A x B table carries the df of A, B and AB.
picks2 <- lapply(all_levels(c("A", "B", "C")), function(lv)
  list(levels = lv, terms = list(list(factors = c("A", "B"), df = 3), list(factors = "C", df = 1))))
write_case(con, "interaction_n2", 2, "y ~ A * B + C", picks2)
# Two main effects, two repetitions.
picks3 <- lapply(all_levels(c("A", "C")), function(lv)
  list(levels = lv, terms = list(list(factors = "A", df = 1), list(factors = "C", df = 1))))
write_case(con, "two_effects_n2", 2, "y ~ A + C", picks3)
for (p in c(0.001, 0.5, 1, 5, 12.34, 20, 25, 30, 50, 75.5, 90, 99, 99.999))
  writeLines(paste("omega", fmt(p), fmt(10 * log10(p / (100 - p)))), con)
close(con)
