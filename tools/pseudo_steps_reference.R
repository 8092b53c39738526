#!/usr/bin/env Rscript
# The numbers the evaluation screen should show on one walk through the steps of a pseudo
# factor, computed with R (aggregate, lm, qf) from the study's data alone: measured data, two
# samples per run, no outer factor; A on column 1 of the L16 array, B (2 levels) nested under
# A1 and C (3 levels, from columns 2 and 15) nested under A2, D on column 4, F on column 5.
# Writes tests/fixtures/routes/pseudo_steps_reference.txt (committed; the test reads it, so
# the build needs no R).
#
#   Rscript tools/pseudo_steps_reference.R [output file]
#
# The walk: at step A1 the pick B1; at step A2 the pick C1; at "Total" the picks A1 and D1,
# A1's row holding the estimate of step A1. Each estimate is the fit of a linear model of the
# sources the picks star (the step's own source among them) at the picked levels; its
# half-width sqrt(qf(0.95, 1, phi) Ve / ne) with 1 / ne the fit's variance over that of one
# datum.
# Lines: "level LABEL mean", "error Ve phi", "estimate STEP mean unit".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/routes/pseudo_steps_reference.txt"

# Column c of the standard L16 array at run r: 1 + the parity of the bits of r - 1 under c.
l16 <- function(c, r) {
  b <- as.integer(intToBits(c))[1:4]
  mask <- sum(b * c(8, 4, 2, 1))
  1 + (sum(as.integer(intToBits(bitwAnd(mask, r - 1)))) %% 2)
}

rows <- list()
for (run in 1:16) for (s in 1:2) {
  A <- l16(1, run); c2 <- l16(2, run); c15 <- l16(15, run); D <- l16(4, run); Fc <- l16(5, run)
  C <- if (A == 2) (if (c2 == 1) 1 else if (c15 == l16(15, 13)) 2 else 3) else 0
  a <- if (A == 1) 2.5 else -2.5
  b <- if (A == 1) (if (c2 == 1) 1.8 else -1.8) else 0
  cc <- if (A == 2) c(2.2, -0.4, -1.8)[C] else 0
  d <- if (D == 1) 0.7 else -0.7
  y <- round(40 + a + b + cc + d + ((run * 5 + s * 3) %% 7) * 0.3, 2)
  rows[[length(rows) + 1]] <- data.frame(run = run, A = A, B = if (A == 1) c2 else 0, C = C, D = D, F = Fc,
                                         idle = if (A == 2 && c2 == 1) (if (c15 == 1) 1 else -1) else 0, y = y)
}
d <- do.call(rbind, rows)
# A nested factor with its parent: one factor of the parent's and the child's levels.
d$AB <- factor(paste(d$A, d$B))
d$AC <- factor(paste(d$A, d$C))
N <- nrow(d)
m <- mean(d$y)
lines <- character(0)
level <- function(label, sel) {
  v <- mean(d$y[sel])
  lines <<- c(lines, sprintf("level %s %.6f", label, v))
  v
}
A1 <- level("A1", d$A == 1); A2 <- level("A2", d$A == 2)
B1 <- level("B1", d$B == 1); invisible(level("B2", d$B == 2))
C1 <- level("C1", d$C == 1); invisible(level("C2", d$C == 2)); invisible(level("C3", d$C == 3))
D1 <- level("D1", d$D == 1); invisible(level("D2", d$D == 2))

# The error: every source a source of its own, the errors between and within runs pooled
# (32 - 1 - 7 = 24 degrees of freedom). The half-widths are written as their factor of
# sqrt(Ve), "sqrt(qf(0.95, 1, phi) / ne)", so that they can be checked with the error
# variance the ANOVA screen shows; "error Ve phi" is R's own.
fit <- lm(y ~ AB + AC + factor(D) + factor(F) + idle, data = d)
phi <- df.residual(fit)
Ve <- sum(residuals(fit)^2) / phi
lines <- c(lines, sprintf("error %.8f %d", Ve, phi))

# The estimate of a model of the sources the picks star at the picked levels, and 1 / ne:
# the variance of that estimate over the variance of one datum (x' (X'X)^-1 x).
estimate <- function(step, model, at) {
  f <- lm(model, data = d)
  p <- predict(f, newdata = at, se.fit = TRUE)
  unit <- sqrt(qf(0.95, 1, phi) * (p$se.fit / summary(f)$sigma)^2)
  lines <<- c(lines, sprintf("estimate %s %.6f %.8f", step, p$fit, unit))
}
# Step A1, the pick B1: A (the step's own source) and B nested under A1.
estimate("A1", y ~ AB, data.frame(AB = "1 1"))
# Step A2, the pick C1: A and C nested under A2.
estimate("A2", y ~ AC, data.frame(AC = "2 1"))
# Total: A1 (holding the estimate of step A1) and D1.
estimate("Total", y ~ AB + factor(D), data.frame(AB = "1 1", D = 1))
writeLines(lines, out)
