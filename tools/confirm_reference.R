#!/usr/bin/env Rscript
# Reference limits of a confirmation experiment from R's lm and predict for measured data
# on the L16 array. Writes tests/fixtures/processmean/confirm_reference.txt (committed; the
# tests read it, so the build needs no R).
#
#   Rscript tools/confirm_reference.R [output file]
#
# Each case is a data cube of one outer level (16 runs of n repetitions) whose grand mean is
# a whole number of hundredths, and a set of marked effects; every other column is pooled
# into the error. For level combinations of the marked effects the process mean is the
# fitted value of lm(y ~ marked terms); the mean of N confirmation runs at those levels
# should fall within qt(0.975, df) * sqrt(se.fit^2 + Ve / N) of it, with se.fit from
# predict(..., se.fit = TRUE) and Ve, df the residual mean square and df of the fit.
#
# Lines: "case name n Ve df", 16 lines "run v1 .. vn", then per combination
# "combo fit count label value df ... limits N1 h1 N2 h2 ..." with the picked terms (a level
# label, the level or cell mean from tapply, the effective df of its row), and "end".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/processmean/confirm_reference.txt"
set.seed(20270114)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

# Column of each factor letter in the standard L16 array.
columns <- c(A = 1, B = 2, C = 4, D = 8)
runs_of_confirmation <- c(1, 3, 4, 10, 25)

make_data <- function(n) {
  cube <- make_cube(1, 1, n)[[1]][, 1:n, drop = FALSE]
  for (i in 1:16) cube[i, ] <- cube[i, ] + 2.5 * (L16[i, 1] == 1) - 1.5 * (L16[i, 2] == 2) + 2 * (L16[i, 8] == 1) +
    1.5 * (L16[i, 1] == 1 & L16[i, 2] == 2)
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
    pr <- predict(fit, newdata = newdata, se.fit = TRUE)
    terms <- character(0)
    for (t in p$terms) {
      sel <- rep(TRUE, nrow(d))
      label <- ""
      for (f in t$factors) {
        sel <- sel & d[[f]] == p$levels[[f]]
        label <- paste0(label, f, p$levels[[f]])
      }
      terms <- c(terms, label, fmt(mean(d$y[sel])), t$df)
    }
    limits <- unlist(lapply(runs_of_confirmation, function(N)
      c(N, fmt(qt(0.975, dfe) * sqrt(pr$se.fit[1]^2 + Ve / N)))))
    writeLines(paste("combo", fmt(pr$fit[1]), length(p$terms), paste(terms, collapse = " "),
                     "limits", paste(limits, collapse = " ")), con)
  }
  writeLines("end", con)
}

all_levels <- function(fs) {
  g <- expand.grid(rep(list(1:2), length(fs)))
  names(g) <- fs
  lapply(seq_len(nrow(g)), function(i) as.list(g[i, , drop = FALSE]))
}

con <- file(out, "w")
# Three main effects, one datum per run.
write_case(con, "main_effects_n1", 1, "y ~ A + B + D",
           lapply(all_levels(c("A", "B", "D")), function(lv)
             list(levels = lv, terms = list(list(factors = "A", df = 1), list(factors = "B", df = 1),
                                            list(factors = "D", df = 1)))))
# A, B, A x B and D, two repetitions: the cell of the A x B table carries the df of A, B and AB.
write_case(con, "interaction_n2", 2, "y ~ A * B + D",
           lapply(all_levels(c("A", "B", "D")), function(lv)
             list(levels = lv, terms = list(list(factors = c("A", "B"), df = 3), list(factors = "D", df = 1)))))
# One main effect, three repetitions.
write_case(con, "one_effect_n3", 3, "y ~ A",
           lapply(all_levels("A"), function(lv) list(levels = lv, terms = list(list(factors = "A", df = 1)))))
close(con)
