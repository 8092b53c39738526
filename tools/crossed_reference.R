#!/usr/bin/env Rscript
# Reference numbers for the crossed ANOVA of a robust design (the control factors between
# the runs, the noise factor and control × noise within them) and the ANOVA of the
# observations, worked out in R apart from the program, on one study measured to 0.1 µm on
# a 10 mm part and the same study with 10^k (k = 0 .. 6) added to every observation: the
# sums of squares of the observations do not move with their common level. Each study's
# observations are written as the program reads them; R takes the numbers those texts
# are, less the shift (exact), so that its QR sees the deviations the program must find.
# The crossed ANOVA by aov(y ~ inner + noise + inner:noise + Error(run)), the ANOVA of the
# observations by aov(y ~ inner) with the within-run error, each with the e/e2 rule, marks
# and ρ. Writes tests/fixtures/arrays/crossed_reference.txt (committed; the tests read it)
# in the lines of tools/robust_reference.R:
#
#   Rscript tools/crossed_reference.R [output file]
#
#   study NAME ARRAY RESPONSE ; compound LEVELS ; noise SYMBOL COLUMN ; percell r
#   factor SYMBOL LEVELS DUMMY COLUMN ; interaction A B ; crossed A×N ; crosspool L
#   second mean ; data RUN y1 .. yn
#   shift VALUE                                     what was added to every observation
#   row second|crossed LABEL df S V F P mark rho    "-" where there is none
#   crossedfinal dfe Ve dfe2 Ve2 ; final second df Ve
#   end
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/arrays/crossed_reference.txt"
set.seed(20261218)
fmt <- function(x) if (is.null(x) || length(x) == 0 || is.na(x)) "-" else sprintf("%.15g", x)
times <- "\u00d7"

# L8 by the bit rule of the 2-level series: column c's level in run r is the parity of r AND
# the bits of c reversed.
L8 <- t(sapply(0:7, function(r) sapply(1:7, function(c) {
  rc <- sum(sapply(0:2, function(i) bitwAnd(bitwShiftR(c, i), 1) * 2^(2 - i)))
  v <- bitwAnd(r, rc); b <- 0
  while (v > 0) { b <- b + bitwAnd(v, 1); v <- bitwShiftR(v, 1) }
  b %% 2 + 1
})))

factors <- list(A = 1, B = 2, C = 4, D = 7)
crossed <- c(paste0("A", times, "N"), paste0("C", times, "N"))
crosspool <- c("D")
percell <- 2; noise_levels <- 2; runs <- 8; n <- noise_levels * percell

# 10 mm and effects of a few µm, measured to 0.1 µm (4 decimals of a mm).
lv <- function(f) L8[, factors[[f]]]
mu <- 10 + 0.0021 * (lv("A") == 2) + 0.0006 * (lv("B") == 2) + 0.0011 * (lv("D") == 2) + 0.0009 * (lv("A") == 2 & lv("B") == 2)
data <- t(sapply(1:runs, function(r) {
  y <- c()
  for (o in 1:noise_levels) {
    noise <- c(-1, 1)[o] * (0.0015 + 0.0008 * (lv("A")[r] == 2) - 0.0004 * (lv("C")[r] == 2))
    y <- c(y, mu[r] + noise + rnorm(percell, 0, 0.0003))
  }
  round(y, 4)
}))

# The ANOVA rows of a table of aov with the e/e2 rule and ρ, as the analysis tab takes them.
rule <- function(eS, edf, wS, wdf) {
  eV <- eS / edf; wV <- wS / wdf
  if (eV / wV > qf(0.95, edf, wdf)) list(apart = TRUE, VeI = eV, dfI = edf, VeW = wV, dfW = wdf)
  else list(apart = FALSE, VeI = (eS + wS) / (edf + wdf), dfI = edf + wdf, VeW = (eS + wS) / (edf + wdf), dfW = edf + wdf)
}
term_line <- function(kind, label, S, df, Ve, dfe, pooled, ST) {
  V <- S / df; F <- NA; P <- NA; mark <- "-"; rho <- NA
  if (!pooled) {
    F <- V / Ve; P <- pf(F, df, dfe, lower.tail = FALSE)
    if (F > qf(0.99, df, dfe)) mark <- "**" else if (F > qf(0.95, df, dfe)) mark <- "*"
    if (mark != "-") rho <- (S - df * Ve) / ST * 100
  }
  list(line = paste("row", kind, label, df, fmt(S), fmt(V), fmt(F), fmt(P), mark, fmt(rho)),
       rho = if (is.na(rho)) 0 else rho)
}

write_study <- function(con, shift) {
  w <- function(...) writeLines(paste(...), con)
  texts <- matrix(sprintf("%.4f", data + shift), runs, n)
  w("study", sprintf("l8-compound-%s", if (shift == 0) "0" else sprintf("1e%d", round(log10(shift)))), "L8", "nominal")
  w("compound", noise_levels); w("noise N 1"); w("percell", percell)
  for (f in names(factors)) w("factor", f, 2, 0, factors[[f]])
  w("interaction A B")
  for (p in crossed) w("crossed", p)
  for (p in crosspool) w("crosspool", p)
  w("second mean")
  for (r in 1:runs) w("data", r, paste(texts[r, ], collapse = " "))
  w("shift", fmt(shift))
  # The deviations the texts hold from the shift, as exact as the numbers they are.
  y <- as.vector(t(matrix(as.numeric(texts), runs, n))) - shift
  run <- rep(1:runs, each = n); outer <- rep(rep(1:noise_levels, each = percell), runs)
  d <- data.frame(y = y, run = factor(run), N = factor(outer))
  for (f in names(factors)) d[[f]] <- factor(lv(f)[run])
  ST <- sum((y - mean(y))^2)

  # The ANOVA of the observations: A B C D A:B, e between the runs, e2 within.
  inner <- c("A", "B", "C", "D", "A:B"); inner_labels <- c("A", "B", "C", "D", paste0("A", times, "B"))
  tab <- summary(aov(y ~ A + B + C + D + A:B, data = d))[[1]]; rn <- trimws(rownames(tab))
  get <- function(tab, rn, t, col) { k <- which(rn == t); if (length(k)) tab[k, col] else 0 }
  wS <- sum((y - ave(y, run))^2); wdf <- runs * (n - 1)
  eS <- get(tab, rn, "Residuals", "Sum Sq") - wS; edf <- get(tab, rn, "Residuals", "Df") - wdf
  r <- rule(eS, edf, wS, wdf)
  # e alone tests the rows when it is significant against e2, else e and e2 pooled.
  Ve <- if (r$apart) eS / edf else r$VeI; dfe <- if (r$apart) edf else r$dfI
  taken <- 0
  for (k in seq_along(inner)) {
    t <- term_line("second", inner_labels[k], get(tab, rn, inner[k], "Sum Sq"), 1, Ve, dfe, FALSE, ST)
    w(t$line); taken <- taken + t$rho
  }
  if (r$apart) {
    w("row second e", edf, fmt(eS), fmt(eS / edf), "- - -", fmt(100 - taken - wS / ST * 100))
    w("row second e2", wdf, fmt(wS), fmt(wS / wdf), "- - -", fmt(wS / ST * 100))
  } else {
    w("row second e", edf, fmt(eS), fmt(eS / edf), "- - - -")
    w("row second e2", wdf, fmt(wS), fmt(wS / wdf), "- - - -")
    w("row second (e)", dfe, fmt(eS + wS), fmt(Ve), "- - -", fmt(100 - taken))
  }
  w("final second", dfe, fmt(Ve))

  # The crossed ANOVA in two strata.
  fit <- aov(y ~ A + B + C + D + A:B + N + A:N + C:N + Error(run), data = d)
  sm <- summary(fit)
  bt <- sm[["Error: run"]][[1]]; wt <- sm[["Error: Within"]][[1]]
  brn <- trimws(rownames(bt)); wrn <- trimws(rownames(wt))
  Sruns <- sum(bt[, "Sum Sq"])
  pooledS <- sum(sapply(crosspool, function(l) get(bt, brn, l, "Sum Sq")))
  eS <- get(bt, brn, "Residuals", "Sum Sq") + pooledS; edf <- get(bt, brn, "Residuals", "Df") + length(crosspool)
  e2S <- get(wt, wrn, "Residuals", "Sum Sq"); e2df <- get(wt, wrn, "Residuals", "Df")
  r <- rule(eS, edf, e2S, e2df)
  lines <- c(); taken <- c(0, 0)
  for (k in seq_along(inner)) {
    t <- term_line("crossed", inner_labels[k], get(bt, brn, inner[k], "Sum Sq"), 1, r$VeI, r$dfI,
                   inner_labels[k] %in% crosspool, ST)
    lines <- c(lines, t$line); taken[1] <- taken[1] + t$rho
  }
  wl <- c()
  for (t in list(c("N", "N"), c("A:N", crossed[1]), c("C:N", crossed[2]))) {
    x <- term_line("crossed", t[2], get(wt, wrn, t[1], "Sum Sq"), 1, r$VeW, r$dfW, FALSE, ST)
    wl <- c(wl, x$line); taken[2] <- taken[2] + x$rho
  }
  if (r$apart) {
    lines <- c(lines, paste("row crossed e", edf, fmt(eS), fmt(eS / edf), "- - -", fmt(Sruns / ST * 100 - taken[1])),
               wl, paste("row crossed e2", e2df, fmt(e2S), fmt(e2S / e2df), "- - -", fmt((ST - Sruns) / ST * 100 - taken[2])))
  } else {
    lines <- c(lines, paste("row crossed e", edf, fmt(eS), fmt(eS / edf), "- - - -"), wl,
               paste("row crossed e2", e2df, fmt(e2S), fmt(e2S / e2df), "- - - -"),
               paste("row crossed (e)", edf + e2df, fmt(eS + e2S), fmt(r$VeI), "- - -", fmt(100 - sum(taken))))
  }
  writeLines(c(lines, paste("row crossed St", length(y) - 1, fmt(ST), "- - - - -"),
               paste("crossedfinal", r$dfI, fmt(r$VeI), r$dfW, fmt(r$VeW)), "end"), con)
}

dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
con <- file(out, "w")
writeLines("# Generated by tools/crossed_reference.R; do not edit.", con)
for (shift in c(0, 10^(0:6))) write_study(con, shift)
close(con)
